/*
 * Takes the module through load, start, repeated start, stop, and a further stop and start, in one
 * test because the steps share process-wide state and build on one another. After the steps it
 * compares the objects in force and the growing record of library calls with what is expected.
 */
#include "platform/suite/module_objects.h"
#include "platform/ui/environment.h"
#include "src/frame/frame.h"
#include "src/frame/module.h"

#include <gmock/gmock.h>

// The module is started and stopped once in a process, so this program tells that whole story alone.

namespace kestramole {
namespace {

// Starts and stops both follow this order; the stops do not run in reverse.
constexpr SuiteLibrary suiteOrder[] = {SuiteLibrary::FENRU, SuiteLibrary::DALSO, SuiteLibrary::ZOVEK,
                                       SuiteLibrary::MIRTU};

std::vector<LibraryCall> eachLibrary(bool start)
{
    std::vector<LibraryCall> calls;
    for (const auto library : suiteOrder) calls.push_back({library, start});
    return calls;
}

// Compares addresses, not contents, so a module that worked with a copy of the host's object would
// fail here. Module state and window environment have to name the same pair.
void expectInForce(const ErrorClass* errors, const IniClass* settings)
{
    EXPECT_EQ(moduleState().errors, errors);
    EXPECT_EQ(moduleState().settings, settings);
    EXPECT_EQ(windowEnvironment().errors, errors);
    EXPECT_EQ(windowEnvironment().settings, settings);
}

TEST(ModuleStart, TheHostsObjectsServeTheModuleAndItsLibrariesWhichStartAndStopOnceInTheSuitesOrder)
{
    // Loaded, the module works with objects of its own.
    const auto* ownErrors = moduleState().errors;
    ASSERT_NE(ownErrors, nullptr);
    expectInForce(ownErrors, &moduleSettings());
    ASSERT_TRUE(libraryCalls().empty());

    ErrorClass hostErrors;
    IniClass hostSettings{"host.INI"};
    KESTRAMOLE::INIT(&hostErrors, &hostSettings);
    expectInForce(&hostErrors, &hostSettings);
    const auto starts = eachLibrary(true);
    EXPECT_EQ(libraryCalls(), starts);
    for (const auto library : suiteOrder) {
        EXPECT_TRUE(isStarted(library));
        EXPECT_EQ(objectsOf(library).errors, &hostErrors);
        EXPECT_EQ(objectsOf(library).settings, &hostSettings);
    }
    EXPECT_TRUE(moduleState().started);
    EXPECT_FALSE(moduleState().stopped);

    // A second start changes nothing, whatever it is given.
    ErrorClass otherErrors;
    // Separate objects with their own addresses, so a second INIT that took them would show up as
    // changed pointers.
    IniClass otherSettings{"other.INI"};
    KESTRAMOLE::INIT(&otherErrors, &otherSettings);
    expectInForce(&hostErrors, &hostSettings);
    EXPECT_EQ(libraryCalls(), starts);
    EXPECT_EQ(objectsOf(SuiteLibrary::MIRTU).errors, &hostErrors);

    KESTRAMOLE::KILL();
    auto startsAndStops = starts;
    // The record is not emptied between the steps, so the four stops are expected behind the four
    // starts, eight entries in total.
    for (const auto& stop : eachLibrary(false)) startsAndStops.push_back(stop);
    EXPECT_EQ(libraryCalls(), startsAndStops);
    for (const auto library : suiteOrder) EXPECT_FALSE(isStarted(library));
    EXPECT_TRUE(moduleState().stopped);

    // Stopped, the module is neither stopped again nor started anew.
    KESTRAMOLE::KILL();
    KESTRAMOLE::INIT(&otherErrors, &otherSettings);
    EXPECT_EQ(libraryCalls(), startsAndStops);
    for (const auto library : suiteOrder) EXPECT_FALSE(isStarted(library));
    // KILL does not bring the module's own objects back, and the late INIT does not bring in the
    // others.
    expectInForce(&hostErrors, &hostSettings);
}

} // namespace
} // namespace kestramole
