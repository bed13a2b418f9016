/*
 * Keeps one process-wide object with the module's error object, settings and state, built while
 * the library loads and reached through the accessors below. INIT puts the host's objects in force
 * where it gives them and then starts the suite libraries; KILL stops them. Both act on their
 * first call only, and since neither flag is reset, INIT after KILL does nothing. The Indonesian
 * texts wait until KESMOTRANSLATOR adds them.
 */
#include "src/frame/module.h"

#include "platform/suite/globals.h"
#include "platform/ui/environment.h"
#include "platform/ui/translator.h"
#include "src/frame/frame.h"

namespace kestramole {
namespace {

constexpr SuiteLibrary suiteLibraries[] = {SuiteLibrary::FENRU, SuiteLibrary::DALSO, SuiteLibrary::ZOVEK,
                                           SuiteLibrary::MIRTU};

/// What loading the library builds, and unloading takes down again.
struct LoadedModule {
    ErrorClass errors;
    IniClass settings{"kestramole.INI"};
    KestramoleModuleState state;

    LoadedModule()
    {
        // Built first, the translator outlives the module, whose unloading empties it.
        moduleTranslator();
        state.translations = &translationTable();
        state.settings = &settings;
        if (!state.errors) state.errors = &errors;
        AppNameDesc = "tovra";
        windowEnvironment() = {state.errors, state.settings};
    }

    ~LoadedModule()
    {
        moduleTranslator().clear();
        state.settings = nullptr;
        state.errors = nullptr;
        windowEnvironment() = {};
    }
};

LoadedModule& loaded()
{
    // Built on first use, so a static initializer elsewhere that runs before `builtAtLoad` still
    // gets a finished module.
    static LoadedModule module;
    return module;
}

// Loading the library builds its objects before the host calls anything.
[[maybe_unused]] const auto& builtAtLoad = loaded();

} // namespace

KestramoleModuleState& moduleState()
{
    return loaded().state;
}

IniClass& moduleSettings()
{
    return loaded().settings;
}

Code<10>& lastShipmentLineLocation()
{
    return moduleState().lastShipmentLineLocation;
}

Code<10>& lastReturnLineLocation()
{
    return moduleState().lastReturnLineLocation;
}

} // namespace kestramole

using namespace kestramole;

void KESTRAMOLE::INIT(ErrorClass* errors, IniClass* settings)
{
    auto& state = moduleState();
    if (state.started) return;
    state.started = true;
    // A null argument leaves the pointer set by the constructor, so with only settings given, the
    // module's own error object stays in use.
    if (errors) state.errors = errors;
    if (settings) state.settings = settings;
    windowEnvironment() = {state.errors, state.settings};
    // The libraries get the host's arguments as passed, null included, not the objects in force
    // here.
    for (const auto library : suiteLibraries) startLibrary(library, {errors, settings});
}

void KESTRAMOLE::KILL()
{
    auto& state = moduleState();
    if (state.stopped) return;
    state.stopped = true;
    for (const auto library : suiteLibraries) stopLibrary(library);
}

extern "C" void KESMOTRANSLATOR()
{
    const auto& table = *moduleState().translations;
    // Bounded by `counted`, not by the span's size, so `counted` must not exceed the number of
    // pairs.
    for (std::size_t pair = 0; pair < table.counted; ++pair)
        moduleTranslator().add(table.pairs[pair].english, table.pairs[pair].indonesian);
    for (const auto& [english, indonesian] : laterTranslations()) moduleTranslator().add(english, indonesian);
}
