#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The access-control library: which of a procedure's rights the signed-in login holds.
//
// A procedure has an access name and a rights list of 32 positions separated by "|", the first always
// "Access". Grants are kept by access name and right name, so two procedures that register one access
// name with different lists share the grants of the names they have in common and lose none.

namespace kestramole {

/// Bit i is set when the login holds the right at position i of the list.
using AccessRightsMask = std::uint32_t;

/// The names of a rights list, by position; an empty position has an empty name.
std::vector<std::string> rightNames(std::string_view rightsList);

/// Whether a right restricts when it is held: its name begins with "Restrict".
bool isRestriction(std::string_view rightName);

/// Registers the rights of an access name, so that a supervisor can grant them. Rights registered
/// earlier under the name, by this list or another, are kept.
void ds_SetAccess(std::string_view accessName, std::string_view rightsList);

/// The rights of the list that the signed-in login holds. A login with all rights holds every right
/// whose name does not begin with "Restrict", unless a grant of its own says otherwise.
AccessRightsMask ds_Allowed(std::string_view accessName, std::string_view rightsList);

/// The same for any login.
AccessRightsMask rightsOf(std::string_view login, std::string_view accessName, std::string_view rightsList);

/// Shows the library's message for a key; "AccessRestricted" is the refusal of a window.
void ds_AccessMessage(std::string_view key);

/// Grants or withdraws one right of a login. Only a supervisor may.
void grantRight(std::string_view login, std::string_view accessName, std::string_view rightName,
                bool granted);

} // namespace kestramole
