/*
 * Calls INIT with two null pointers and checks which objects are in force afterwards. The module
 * and the window environment stay with the module's own error object and settings, while the four
 * libraries are started in their order and hold null for both.
 */
#include "platform/suite/module_objects.h"
#include "platform/ui/environment.h"
#include "src/frame/frame.h"
#include "src/frame/module.h"

#include <gmock/gmock.h>

// A host without objects of its own starts the module; the start runs once in a process, so alone here.

namespace kestramole {
namespace {

using testing::ElementsAre;

TEST(ModuleStartAlone, WithoutTheHostsObjectsTheModuleKeepsItsOwnAndStartsItsLibrariesWithNone)
{
    // Taken before INIT: read afterwards, the pointer could not show whether the object was kept
    // or replaced.
    auto* ownErrors = moduleState().errors;
    ASSERT_NE(ownErrors, nullptr);
    KESTRAMOLE::INIT(nullptr, nullptr);

    EXPECT_EQ(moduleState().errors, ownErrors);
    EXPECT_EQ(moduleState().settings, &moduleSettings());
    EXPECT_EQ(windowEnvironment().errors, ownErrors);
    EXPECT_EQ(windowEnvironment().settings, &moduleSettings());
    EXPECT_THAT(libraryCalls(),
                ElementsAre(LibraryCall{SuiteLibrary::FENRU, true}, LibraryCall{SuiteLibrary::DALSO, true},
                            LibraryCall{SuiteLibrary::ZOVEK, true}, LibraryCall{SuiteLibrary::MIRTU, true}));
    for (const auto library :
         {SuiteLibrary::FENRU, SuiteLibrary::DALSO, SuiteLibrary::ZOVEK, SuiteLibrary::MIRTU}) {
        EXPECT_TRUE(isStarted(library));
        // The libraries are not handed the module's own objects in place of the missing ones.
        EXPECT_EQ(objectsOf(library).errors, nullptr);
        EXPECT_EQ(objectsOf(library).settings, nullptr);
    }
}

} // namespace
} // namespace kestramole
