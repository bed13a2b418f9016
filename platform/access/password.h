#pragma once

#include <string>
#include <string_view>

// Passwords of logins. Only a salted Argon2id hash is stored; the password itself never is.

namespace kestramole {

/// A new hash with its own salt, in the text form that passwordMatches() reads.
std::string hashPassword(std::string_view password);
/// False for an empty or unreadable hash: such a login cannot sign in.
bool passwordMatches(std::string_view hash, std::string_view password);

/// Whether the login exists and the password is its own. Letter case of the login does not matter.
bool checkPassword(std::string_view login, std::string_view password);

} // namespace kestramole
