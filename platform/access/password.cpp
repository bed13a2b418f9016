/*
 * Hashes passwords with libsodium and compares a typed one with the hash stored for a login. Both
 * directions start the library first.
 */
#include "platform/access/password.h"

#include "platform/data/sql.h"

#include <sodium.h>

#include <stdexcept>

namespace kestramole {
namespace {

const Sql hashOfLogin{"SELECT PasswordHash FROM QJLOGIN WHERE LoginID = $1"};

void startSodium()
{
    // Runs once, on the first call; a failed start is remembered and throws on each later call
    // too.
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error{"The password library cannot start."};
}

} // namespace

std::string hashPassword(std::string_view password)
{
    startSodium();
    char hash[crypto_pwhash_STRBYTES];
    // The interactive limits keep a sign-in well under a second on a clerk's computer.
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error{"There is not enough memory to protect the password."};
    return hash;
}

bool passwordMatches(std::string_view hash, std::string_view password)
{
    startSodium();
    // crypto_pwhash_STRBYTES counts the closing zero, so text of that length or more cannot be a
    // hash from hashPassword().
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    // The library needs a zero-terminated string, which a string_view does not promise.
    const std::string terminated{hash};
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

bool checkPassword(std::string_view login, std::string_view password)
{
    return passwordMatches(hashOfLogin.value<std::string>(login), password);
}

} // namespace kestramole
