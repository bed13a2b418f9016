/*
 * Sets up the database in two stages: the schema from script files, then the supervisor and a
 * first company. Both stages take the same advisory lock at the start of their transaction and
 * only then look at what is already there, so of several programs one does the work and the others
 * find it done. firstStart only asks, without the lock; setUpCompany therefore asks again.
 */
#include "host/company_database.h"

#include "platform/access/password.h"
#include "platform/data/sql.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace kestramole::host {
namespace {

namespace fs = std::filesystem;

// One key for every program of the suite that sets up a database, so that only one does at a time.
const Sql waitForOtherSetUps{"SELECT pg_advisory_xact_lock(hashtext('kestramole set-up'))"};
// to_regclass answers null for an unknown table instead of failing, so this also works in an empty
// database.
const Sql hasSchema{"SELECT to_regclass('dba.schemaversion') IS NOT NULL"};
const Sql needsSupervisor{
    "SELECT NOT EXISTS (SELECT FROM QJLOGIN WHERE UserLevel = 3 AND PasswordHash <> '')"};
const Sql needsCompany{"SELECT NOT EXISTS (SELECT FROM QJSETUP)"};
// If ADMIN exists already, only its level and password hash change; its name and AllRights stay as
// they are.
const Sql storeSupervisor{R"(
    INSERT INTO QJLOGIN (LoginID, Name_, UserLevel, AllRights, PasswordHash)
    VALUES ('ADMIN', 'System Supervisor', 3, 1, $1)
    ON CONFLICT (LoginID) DO UPDATE SET UserLevel = 3, PasswordHash = excluded.PasswordHash)"};
const Sql loginsWithoutPassword{"SELECT LoginID FROM QJLOGIN WHERE PasswordHash = '' ORDER BY 1"};
const Sql storePassword{"UPDATE QJLOGIN SET PasswordHash = $2 WHERE LoginID = $1"};

std::string contentOf(const fs::path& file)
{
    std::ifstream input{file, std::ios::binary};
    if (!input) throw DatabaseRefused{fmt::format("The file {} cannot be read.", file.string())};
    std::ostringstream content;
    content << input.rdbuf();
    return content.str();
}

/// A file, or the .sql files of a folder in the order of their names.
std::vector<fs::path> scriptsOf(const fs::path& path)
{
    // A path that is no folder is returned untested, so a missing file is reported by contentOf.
    if (!fs::is_directory(path)) return {path};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator{path})
        if (entry.path().extension() == ".sql") files.push_back(entry.path());
    // A directory is iterated in no set order. The sort is by characters, not by number: 10.sql
    // would run before 2.sql.
    std::ranges::sort(files);
    return files;
}

void runScripts(const fs::path& folder, std::initializer_list<std::string_view> parts)
{
    for (const auto part : parts)
        for (const auto& file : scriptsOf(folder / part)) {
            try {
                connection().executeScript(contentOf(file));
            } catch (const DatabaseError& error) {
                // Puts the script's name before the message and keeps the SQLSTATE for callers
                // that look at it.
                throw DatabaseError{fmt::format("{}: {}", file.filename().string(), error.what()),
                                    error.sqlState()};
            }
        }
}

const Sql schemaVersion{"SELECT max(Version) FROM SchemaVersion"};

} // namespace

int programSchemaVersion()
{
    return KESTRAMOLE_SCHEMA_VERSION;
}

void installSchema(const fs::path& folder)
{
    inTransaction([&] {
        // The lock lasts until the transaction ends, so a program that waited here checks for the
        // schema after the other's commit. Checking first would let two programs both start
        // creating it.
        waitForOtherSetUps.run();
        if (!hasSchema.value<bool>()) runScripts(folder, {"types.sql", "tables", "routines", "views"});
    });
    // The schema's files leave the session checking routines as they are created.
    connection().executeScript("RESET check_function_bodies");
    const auto version = schemaVersion.value<int>();
    // Only a higher version is refused: a program that knows 6 stops at 7 but goes on with 5 or 6.
    if (version > programSchemaVersion())
        throw DatabaseRefused{
            fmt::format("The database was made by a newer Kestramole (schema version {}, this "
                        "program knows {}); please update the program.",
                        version, programSchemaVersion())};
}

FirstStart firstStart()
{
    return {needsSupervisor.value<bool>(), needsCompany.value<bool>()};
}

bool setUpCompany(std::string_view supervisorPassword, bool withDemo, const fs::path& folder)
{
    if (supervisorPassword.empty()) throw DatabaseRefused{"The supervisor needs a password."};
    // Hashed ahead of the transaction, so that the others do not wait for it at the lock.
    const auto supervisorHash = hashPassword(supervisorPassword);
    bool done = false;
    inTransaction([&] {
        waitForOtherSetUps.run();
        // Leaves only the lambda; `done` stays false and becomes the answer.
        if (!needsSupervisor.value<bool>()) return;
        storeSupervisor.run(supervisorHash);
        if (needsCompany.value<bool>()) {
            // The demo is a folder, all of whose .sql files run; the other choice is a single
            // file. Logins that the scripts leave with an empty hash get their password next.
            runScripts(folder, {withDemo ? "demo" : "minimal.sql"});
            // Each login its own salt, though the password is the same.
            for (const auto& login : loginsWithoutPassword.values<std::string>())
                storePassword.run(login, hashPassword(supervisorPassword));
        }
        done = true;
    });
    return done;
}

} // namespace kestramole::host
