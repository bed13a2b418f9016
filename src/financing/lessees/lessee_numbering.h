#pragma once

#include <optional>
#include <string>
#include <string_view>

// New lessees take their customer IDs from a counter of their site: a prefix, then the number zero-filled
// to the site's count of digits.

namespace kestramole::lessees {

/// The customer ID of a number: the prefix (its first 5 characters, without trailing blanks) and the
/// number, zero-filled to `digits` (0: as many as it needs). None when the number has outgrown its digits
/// or the ID would be longer than 10 characters, where cutting it would give a number that was given before.
std::optional<std::string> lesseeIdOf(std::string_view prefix, long number, int digits);

struct DrawnLesseeID {
    std::string id;    ///< empty when none could be drawn
    std::string error; ///< what the clerk is told then
};

/// Draws the next free customer ID of the site, passing over those that a customer or a lessee holds, and
/// advances the site's counter past every number tried.
DrawnLesseeID drawLesseeID(std::string_view site);

} // namespace kestramole::lessees
