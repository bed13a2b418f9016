#pragma once

#include "platform/suite/module_objects.h"
#include "platform/values/text.h"

#include <span>

// The module's own objects and its record of the process, which every window of the module uses.

namespace kestramole {

struct TranslationPair {
    std::string_view english;
    std::string_view indonesian; ///< empty: the text stays as it is
};

/// The Indonesian texts of the module's windows; pairs past `counted` are kept but take no effect.
struct TranslationTable {
    std::span<const TranslationPair> pairs;
    std::size_t counted;
};

const TranslationTable& translationTable();

/// The Indonesian texts of the windows built after that table, kept apart so that it stays as it was
/// counted; every one of these pairs takes effect.
std::span<const TranslationPair> laterTranslations();

/// The module's record of the process, shared by all threads.
struct KestramoleModuleState {
    const TranslationTable* translations = nullptr;
    IniClass* settings = nullptr; ///< the settings object in force
    ErrorClass* errors = nullptr; ///< the error object in force
    Code<10> lastReturnLineLocation;
    Code<10> lastShipmentLineLocation;
    short shipmentByDispatch = 0; ///< the load-sheet windows' copy of IN_ShipmentByDispatch
    bool stopped = false;
    bool started = false;
};

KestramoleModuleState& moduleState();

/// The module's own objects, which stay built while the library is loaded, whatever the host gives.
ErrorClass& moduleErrors();
IniClass& moduleSettings();

} // namespace kestramole
