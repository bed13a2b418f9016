/*
 * Tests how a company database comes into being: installing the schema, setting up the company
 * with or without the demo, and signing in afterwards. The fixture gives a test its own database,
 * and some tests run two clients at once to show that the work is done by one of them. A separate
 * test reads the schema's SQL files and needs no database.
 */
#include "host/company_database.h"
#include "platform/access/password.h"
#include "platform/suite/globals.h"
#include "platform/values/share_folder.h"
#include "tests/support/database.h"

#include <atomic>
#include <fstream>
#include <regex>

namespace kestramole::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const auto schemaFiles = std::filesystem::path{shareFolder()} / "db";

class CompanyDatabase : public testing::Test {
protected:
    // A test calls this before its first query. It names the database to copy: "template0",
    // PostgreSQL's bare template, for a start without a schema, or "schema" for one that has it.
    void use(std::string_view original) { useDatabase(copyOfDatabase(original)); }
    void TearDown() override { connection().disconnect(); }
};

TEST_F(CompanyDatabase, TwoProgramsStartingAtOnceCreateTheSchemaOnce)
{
    use("template0");
    // Both calls have to succeed: the program that comes second must find the schema in place
    // instead of failing on tables that exist already. The single version row then shows that one
    // installation was recorded.
    EXPECT_THAT(concurrently(2, [](int) { installSchema(schemaFiles); }), IsEmpty());
    EXPECT_THAT(queryRows("TABLE SchemaVersion"), ElementsAre(std::to_string(programSchemaVersion())));
    const auto tables = "SELECT count(*) FROM pg_tables WHERE schemaname = 'dba'";
    const auto created = query<int>(tables);
    connection().disconnect();
    // From here on queries go to the "schema" database, whose table count is the measure for what
    // was just created.
    useDatabase("dbname=schema");
    EXPECT_EQ(created, query<int>(tables));
}

TEST_F(CompanyDatabase, ASchemaOfANewerProgramIsRefused)
{
    use("schema");
    installSchema(schemaFiles);
    // One above the program's own version is the smallest value that counts as newer.
    execute("UPDATE SchemaVersion SET Version = $1", programSchemaVersion() + 1);
    EXPECT_THAT(failureOf([] { installSchema(schemaFiles); }),
                HasSubstr(fmt::format("newer Kestramole (schema version {}", programSchemaVersion() + 1)));
}

TEST_F(CompanyDatabase, WithoutTheDemoTheSupervisorCanSignInToAnEmptyCompany)
{
    use("schema");
    EXPECT_TRUE(firstStart().needsSupervisor);
    EXPECT_TRUE(firstStart().needsCompany);
    ASSERT_TRUE(setUpCompany("first secret", false, schemaFiles));
    EXPECT_FALSE(firstStart().needsSupervisor);
    EXPECT_FALSE(firstStart().needsCompany);
    // The login is stored as ADMIN, so this also shows that the case of the name does not matter
    // when signing in.
    EXPECT_TRUE(checkPassword("admin", "first secret"));
    EXPECT_THAT(queryRows("SELECT LoginID, UserLevel, AllRights FROM QJLOGIN"), ElementsAre("ADMIN|3|1"));

    const auto place = defaultLoginPlace("ADMIN");
    EXPECT_EQ(fmt::format("{} {}", place.site, place.entity), "MAIN MAIN");
    EXPECT_TRUE(query<bool>("SELECT current_date BETWEEN Date1 AND Date2 FROM QJPERIOD WHERE PeriodID = $1",
                            place.period));
    loadLoginValues("ADMIN", place);
    EXPECT_EQ(GLO.CCY1, "IDR");

    // Asks for the demo and another password, so a second run that took effect would show in the
    // password check or the number of sites below.
    EXPECT_FALSE(setUpCompany("second secret", true, schemaFiles)) << "the supervisor is set already";
    EXPECT_TRUE(checkPassword("ADMIN", "first secret"));
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJSITE"), 1);
}

TEST_F(CompanyDatabase, TheDemoCompanysLoginsTakeTheSupervisorsPassword)
{
    use("schema");
    ASSERT_TRUE(setUpCompany("demo secret", true, schemaFiles));
    const auto logins = queryRows("SELECT LoginID FROM QJLOGIN ORDER BY 1");
    EXPECT_THAT(logins, ElementsAre("ADMIN", "ANN", "BOB", "CLERK"));
    for (const auto& login : logins) EXPECT_TRUE(checkPassword(login, "demo secret")) << login;
    // The four logins share one password, so without separate salts their hashes would be equal
    // and the count would be 1.
    EXPECT_EQ(query<int>("SELECT count(DISTINCT PasswordHash) FROM QJLOGIN"), 4) << "each its own salt";
    EXPECT_EQ(query<std::string>("SELECT Name_ FROM QJLOGIN WHERE LoginID = 'ADMIN'"), "System Supervisor");
}

TEST_F(CompanyDatabase, OfTwoFirstStartsAtOnceOneSetsTheCompanyUp)
{
    use("schema");
    // Atomic because both clients may add to it at the same time. Either of them may win, so the
    // test counts the successes and does not ask whose password was set.
    std::atomic<int> setUps = 0;
    EXPECT_THAT(concurrently(2,
                             [&](int number) {
                                 if (setUpCompany(fmt::format("secret {}", number), false, schemaFiles))
                                     ++setUps;
                             }),
                IsEmpty());
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJSITE"), 1);
}

// A trigger's function is told by the trigger that calls it; every other stored routine is a contract with
// its callers, said in the comment directly above it.
TEST(SchemaFiles, EveryRoutineButATriggersStatesItsContractAboveIt)
{
    // Anchored to the start of a line, so an indented or commented CREATE is not taken for a
    // routine. The third group is the name, with its schema if it has one.
    const std::regex creation{R"(^CREATE (OR REPLACE )?(FUNCTION|PROCEDURE) ([\w.]+))", std::regex::icase};
    int routines = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator{schemaFiles}) {
        if (entry.path().extension() != ".sql") continue;
        std::ifstream file{entry.path()};
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            std::smatch created;
            // The demo's loading helpers last only as long as its session.
            if (!std::regex_search(lines[index], created, creation) ||
                created[3].str().starts_with("pg_temp."))
                continue;
            ++routines;
            std::string signature;
            // A declaration may run over several lines, so they are joined up to the one with
            // LANGUAGE; RETURNS trigger can then be found wherever it stands in between.
            for (auto next = index; next < lines.size() && signature.find("LANGUAGE") == signature.npos;
                 ++next)
                signature += lines[next] + " ";
            if (signature.find("RETURNS trigger") != signature.npos) continue;
            // The index is tested first because a routine on the first line of a file has no line
            // above it to read.
            EXPECT_TRUE(index > 0 && lines[index - 1].starts_with("--"))
                << created[3] << " in " << entry.path().filename() << " line " << index + 1;
        }
    }
    // Guards the test itself: if the pattern matched nothing, the loop would pass without checking
    // a routine. Trigger functions are included in this count.
    EXPECT_GT(routines, 100);
}

} // namespace
} // namespace kestramole::host
