#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// The company's database as the program finds it at start: the schema is created on the first start,
// and a database that a newer program has made is refused.

namespace kestramole::host {

/// The version of the schema that this program was built with.
int programSchemaVersion();

/// A sentence that tells the user why the database cannot be used.
class DatabaseRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Creates the schema from the files of `folder` when the database has none yet, all in one transaction.
/// Several programs may start at once: one creates it, the others wait and then find it. Throws
/// DatabaseRefused when the schema is newer than this program.
void installSchema(const std::filesystem::path& folder);

/// What a first start has to do before anybody can sign in.
struct FirstStart {
    bool needsSupervisor = false; ///< no supervisor has a password
    bool needsCompany = false;    ///< there is no company at all
};

FirstStart firstStart();

/// Gives the supervisor ADMIN its password and, when there is no company, fills in the demo company
/// (whose logins get the same password) or just enough to sign in. Answers false when another program
/// has done so meanwhile; then nothing is changed.
bool setUpCompany(std::string_view supervisorPassword, bool withDemo, const std::filesystem::path& folder);

} // namespace kestramole::host
