#pragma once

#include "platform/ui/control.h"

#include <span>
#include <string_view>
#include <vector>

// The suite's configuration keys that the company's default-settings window maintains, each with the
// value that the window assumes while a key has none, its form and the control that edits it.

namespace kestramole::settings {

enum class KeyForm {
    Whole,   ///< flags and codes of a few values, stored as their decimal text
    Text,    ///< at most `width` characters
    Decimal, ///< a rounding step such as 0.01
};

enum class KeyControl { Check, List, Options, Entry, TableList };

struct ConfigurationKey {
    std::string_view key;
    std::string_view fallback;
    KeyForm form;
    KeyControl control;
    std::string_view caption;
    std::vector<Choice> choices = {};
    int width = 0;
};

/// Every key, in the order in which the window reads and writes them.
std::span<const ConfigurationKey> configurationKeys();

/// The keys of one family, whose names hold its part, such as "IN_QtyFormat" or "DisplaySecQty" (of the
/// modules PS and IN), in the order in which the window shows them.
std::vector<const ConfigurationKey*> family(std::string_view part);

} // namespace kestramole::settings
