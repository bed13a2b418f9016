#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a supervisor does with logins: adds them and grants them the registered rights. Every call
// refuses unless the signed-in login is a supervisor.

namespace kestramole {

struct NewLogin {
    std::string loginID;
    std::string name;
    int level = 1; ///< 3 is a supervisor
    std::string password;
};

/// A new login holds no rights until they are granted. Throws ValueError for a login that exists or a
/// blank password.
void addLogin(const NewLogin& login);

struct LoginEntry {
    std::string loginID;
    std::string name;
    int level = 1;
    bool allRights = false;
};

std::vector<LoginEntry> logins();

/// "Everything": every right whose name does not begin with "Restrict", unless a grant of the login's
/// own says otherwise.
void grantAllRights(std::string_view login, bool granted);

struct RegisteredRight {
    std::string name;
    int position = 0;
};

/// The access names under which procedures have registered rights, in order.
std::vector<std::string> accessNames();
/// The rights registered under an access name, by their place in the list.
std::vector<RegisteredRight> registeredRights(std::string_view accessName);
/// Whether the login holds the right, by a grant of its own or by holding everything.
bool holdsRight(std::string_view login, std::string_view accessName, std::string_view rightName);

} // namespace kestramole
