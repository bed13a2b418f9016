/*
 * Checks how record buffers and connections behave against a real database: which columns an
 * update writes, how empty references compare, and what survives a failed transaction, a lost
 * connection or a deadlock. A buffer keeps its edits apart from the stored row, so several tests
 * change that row behind its back, with plain SQL or a second buffer, and then compare the two.
 */
#include "records/ARSALESREP.h"
#include "records/QJLOGIN.h"
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Records = DatabaseTest;
using Connections = CommittingTest;

TEST_F(Records, EveryNamedStatementFitsTheSchema)
{
    // An empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(Sql::all().empty());
    // Preparing makes the server parse a statement and look up its tables and columns without
    // running it.
    for (const auto& statement : Sql::all())
        EXPECT_EQ(failureOf([&] { connection().prepare(statement); }), "") << statement;
}

TEST_F(Records, AStaleBufferWritesOnlyWhatItChanged)
{
    auto login = fetched<QJLOGIN>("clerk");
    execute("UPDATE QJLOGIN SET UserGroup = 'SALES' WHERE LoginID = 'CLERK'");
    // The quote, the parameter mark and the comment mark must be stored as typed, not read as SQL.
    login.Name_ = "O'Brien $1; --";
    login.update();
    EXPECT_THAT(queryRows("SELECT Name_, UserGroup FROM QJLOGIN WHERE LoginID = 'CLERK'"),
                ElementsAre("O'Brien $1; --|SALES"));
    // The buffer was fetched before the group changed, so this value can only have come back with
    // the update.
    EXPECT_EQ(login.UserGroup, "SALES");
}

TEST_F(Records, AnEmptyReferenceIsNullAndStillEqualsEmpty)
{
    ARSALESREP rep;
    rep.SalesRepID = "NOBOSS";
    rep.insert();
    EXPECT_TRUE(query<bool>("SELECT SpvID IS NULL FROM ARSALESREP WHERE SalesRepID = 'NOBOSS'"));

    const auto mine = is(rep.SalesRepID, "noboss");
    // In plain SQL a comparison with NULL is not true. These conditions take NULL as an empty
    // text: it equals "", differs from "X" and sorts before "zzzz", but also before "0", hence
    // outside the range.
    EXPECT_TRUE(rep.exists(mine && is(rep.SpvID, "")));
    EXPECT_TRUE(rep.exists(mine && isNot(rep.SpvID, "X") && atMost(rep.SpvID, "zzzz")));
    EXPECT_FALSE(rep.exists(mine && between(rep.SpvID, "0", "zzzz")));
}

TEST_F(Records, AChangedKeyMovesTheRowAndAVanishedRowIsAnError)
{
    ARSALESREP rep;
    rep.SalesRepID = "OLD";
    rep.insert();
    rep.SalesRepID = "NEW";
    // The row has to be found by the key it was stored under, OLD, not by the one now in the
    // field.
    rep.update();
    EXPECT_FALSE(fetched<ARSALESREP>("OLD").isStored());

    fetched<ARSALESREP>("NEW").remove();
    EXPECT_THAT(failureOf([&] { rep.update(); }), HasSubstr("deleted by another user"));
    EXPECT_FALSE(rep.fetch("NEW"));
    EXPECT_EQ(rep.SalesRepID, "");
}

TEST_F(Connections, AFailedTransactionKeepsTheEditsForTheNextTry)
{
    auto login = fetched<QJLOGIN>("CLERK");
    login.Name_ = "Edited";
    EXPECT_THROW(login.atomically([&] {
        login.update();
        // The error is swallowed here, but PostgreSQL has already aborted the transaction, so
        // atomically() must report the failure itself.
        failureOf([] { execute("SELECT 1 / 0"); });
    }),
                 DatabaseError);
    EXPECT_NE(reload(login).Name_, "Edited");

    // Name_ must still count as changed after the rollback, or this update would not write it.
    login.update();
    EXPECT_EQ(reload(login).Name_, "Edited");
}

TEST_F(Connections, AfterALossTheActionFailsAndTheNextOneReconnects)
{
    auto login = fetched<QJLOGIN>("CLERK");
    // The second connection waits up to 5000 ms for the first one's server process to end, so the
    // update below meets a dead connection.
    Connection{"dbname=postgres"}.execute("SELECT pg_terminate_backend($1, 5000)",
                                          {query<int>("SELECT pg_backend_pid()")});
    login.Name_ = "Edited";
    EXPECT_THROW(login.update(), DatabaseError);
    EXPECT_NE(reload(login).Name_, "Edited");

    login.update();
    EXPECT_EQ(reload(login).Name_, "Edited");
}

// Two users take the same two rows in opposite orders. The server undoes the one that waited first, and
// its work runs again with what it had typed, so neither user sees the deadlock.
TEST_F(Connections, WorkThatDeadlocksWithAnotherUsersRunsAgainUnseen)
{
    long retried[2] = {};
    const auto failures = concurrently(2, [&](int user) {
        if (user == 0) {
            auto login = fetched<QJLOGIN>("CLERK");
            login.Name_ = "Typed";
            login.atomically([&] {
                login.update();
                // Holds Clerk's row while the other user takes Ann's. User 0 asks for Ann's after
                // about 0.1 s, user 1 for Clerk's after 0.3 s, which closes the circle.
                execute("SELECT pg_sleep(0.1)");
                execute("UPDATE QJLOGIN SET UserGroup = 'FIRST' WHERE LoginID = 'ANN'");
            });
        } else {
            // One statement that takes Ann's row, and Clerk's a moment later.
            execute("WITH ann AS (UPDATE QJLOGIN SET Name_ = 'Second' WHERE LoginID = 'ANN'"
                    " RETURNING pg_sleep(0.3)) UPDATE QJLOGIN SET UserGroup = 'SECOND' FROM ann"
                    " WHERE LoginID = 'CLERK'");
        }
        retried[user] = connection().conflictsRetried();
    });
    EXPECT_THAT(failures, testing::IsEmpty());
    EXPECT_EQ(retried[0] + retried[1], 1);
    EXPECT_THAT(queryRows("SELECT LoginID, Name_, UserGroup FROM QJLOGIN WHERE LoginID IN ('ANN', 'CLERK')"
                          " ORDER BY 1"),
                ElementsAre(retried[0] ? "ANN|Second|FIRST" : "ANN|Second|SECOND",
                            retried[0] ? "CLERK|Typed|SECOND" : "CLERK|Typed|FIRST"));
}

} // namespace
} // namespace kestramole
