#pragma once

#include "platform/ui/control.h"

#include <string_view>

// What the customer and supplier pickers share in the panel that shows the highlighted partner.

namespace kestramole::pickers {

/// A panel value is there to be read; Tab passes it by.
inline constexpr States Shown = ReadOnly | Skip;

/// What a partner's credit status reads; `other`, the panel's initial text, for a status outside the three.
constexpr std::string_view creditStatusText(short status, std::string_view other)
{
    switch (status) {
    case 1: return "Normal";
    case 2: return "Doubtful";
    case 3: return "Account Closed";
    default: return other;
    }
}

} // namespace kestramole::pickers
