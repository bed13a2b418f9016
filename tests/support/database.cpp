/*
 * Gives tests a database to work on and helpers to arrange and inspect it. SetUp calls the virtual
 * openDatabase last, so the fixture decides between a copy shared by the process and one of its
 * own. TearDown queries the consistency views before it disconnects, while the test's writes can
 * still be seen.
 */
#include "tests/support/database.h"

#include <unistd.h>

#include <filesystem>
#include <latch>
#include <thread>

namespace kestramole {
namespace {

namespace fs = std::filesystem;

fs::path workingFolder()
{
    return fs::temp_directory_path() / fmt::format("kestramole-test-{}", getpid());
}

void expectConsistency()
{
    for (const auto& rule : queryRows("SELECT viewname FROM pg_views WHERE viewname ~ '^broken_'"))
        EXPECT_THAT(queryRows("SELECT problem FROM " + rule + " LIMIT 5"), testing::IsEmpty()) << rule;
}

} // namespace

void DatabaseTest::SetUp()
{
    fs::create_directories(workingFolder());
    fs::current_path(workingFolder());
    Clock::reset();
    clearBuffers();
    openDatabase();
}

void DatabaseTest::TearDown()
{
    if (checksConsistency_) {
        // An exception becomes a failed expectation, so the disconnect and the folder's removal
        // below still run.
        EXPECT_EQ(failureOf(expectConsistency), "");
    }
    connection().disconnect();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(workingFolder());
}

void DatabaseTest::openDatabase()
{
    static const auto shared = copyOfDatabase("demo");
    useDatabase(shared);
    connection().beginRehearsal();
}

void CommittingTest::openDatabase()
{
    useDatabase(copyOfDatabase("demo"));
}

std::string copyOfDatabase(std::string_view original)
{
    static int copies = 0;
    // The process id keeps test programs running side by side apart, the counter the copies within
    // one: test_4711_1, then test_4711_2.
    const auto name = fmt::format("test_{}_{}", getpid(), ++copies);
    Connection{"dbname=postgres"}.executeScript(
        fmt::format("CREATE DATABASE {} TEMPLATE {}", name, original));
    return "dbname=" + name;
}

std::vector<std::string> concurrently(int count, const std::function<void(int)>& work)
{
    std::vector<std::string> failures(count);
    std::latch allConnected{count};
    {
        std::vector<std::jthread> threads;
        for (int number = 0; number < count; ++number)
            threads.emplace_back([&, number] {
                // Goes to the database before the latch, so that connecting does not stagger the
                // work. A failure is kept as text, so the thread still arrives and the others are
                // not left waiting.
                failures[number] = failureOf([] { execute("SELECT"); });
                allConnected.arrive_and_wait();
                failures[number] += failureOf([&] { work(number); });
            });
    }
    // The threads have joined at the end of the block above. Successes drop out, so an index no
    // longer tells the thread: if only work(2) fails, its message is at 0.
    std::erase(failures, "");
    return failures;
}

std::string failureOf(const std::function<void()>& action)
try {
    action();
    return "";
} catch (const std::exception& error) {
    return error.what();
}

void withholdRight(std::string_view login, std::string_view accessName, std::string_view right)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ($1, $2, $3, 0)",
            std::string{login}, std::string{accessName}, std::string{right});
}

void buildApprovalRows(int sys)
{
    execute("SELECT INCreate_INTransHdr_Approval('JKT', $1, TrType, NetAmt1)"
            " FROM INTRANSHDR JOIN VSUMINTRANSDTL USING (SiteID, Sys) WHERE SiteID = 'JKT' AND Sys = $1",
            sys);
}

std::string headerColumn(std::string_view name, int sys)
{
    // A column name cannot be a parameter, so it is joined into the statement. A missing row gives
    // an empty text, as null does.
    return query<std::string>("SELECT coalesce(" + std::string{name} +
                                  "::text, '') FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                              sys);
}

void undoing(const std::function<void()>& work)
{
    struct Undone {};
    try {
        connection().transaction([&] {
            work();
            // Leaves the transaction by an exception even when the work succeeds; other exceptions
            // pass on to the caller.
            throw Undone{};
        });
    } catch (const Undone&) {
    }
}

std::vector<std::string> rowTexts(const Result& result)
{
    std::vector<std::string> rows(result.rowCount());
    for (int row = 0; row < result.rowCount(); ++row)
        for (int column = 0; column < result.columnCount(); ++column) {
            const auto text = result.text(row, column);
            const bool decimal = result.columnKind(column) == FieldKind::Decimal && !text.empty();
            rows[row].append(column > 0 ? "|" : "").append(decimal ? Decimal::parse(text).text() : text);
        }
    return rows;
}

} // namespace kestramole
