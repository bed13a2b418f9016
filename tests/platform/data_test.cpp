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
    ASSERT_FALSE(Sql::all().empty());
    for (const auto& statement : Sql::all())
        EXPECT_EQ(failureOf([&] { connection().prepare(statement); }), "") << statement;
}

TEST_F(Records, AStaleBufferWritesOnlyWhatItChanged)
{
    auto login = fetched<QJLOGIN>("clerk");
    execute("UPDATE QJLOGIN SET UserGroup = 'SALES' WHERE LoginID = 'CLERK'");
    login.Name_ = "O'Brien $1; --";
    login.update();
    EXPECT_THAT(queryRows("SELECT Name_, UserGroup FROM QJLOGIN WHERE LoginID = 'CLERK'"),
                ElementsAre("O'Brien $1; --|SALES"));
    EXPECT_EQ(login.UserGroup, "SALES");
}

TEST_F(Records, AnEmptyReferenceIsNullAndStillEqualsEmpty)
{
    ARSALESREP rep;
    rep.SalesRepID = "NOBOSS";
    rep.insert();
    EXPECT_TRUE(query<bool>("SELECT SpvID IS NULL FROM ARSALESREP WHERE SalesRepID = 'NOBOSS'"));

    const auto mine = is(rep.SalesRepID, "noboss");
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
        failureOf([] { execute("SELECT 1 / 0"); });
    }),
                 DatabaseError);
    EXPECT_NE(reload(login).Name_, "Edited");

    login.update();
    EXPECT_EQ(reload(login).Name_, "Edited");
}

TEST_F(Connections, AfterALossTheActionFailsAndTheNextOneReconnects)
{
    auto login = fetched<QJLOGIN>("CLERK");
    Connection{"dbname=postgres"}.execute("SELECT pg_terminate_backend($1, 5000)",
                                          {query<int>("SELECT pg_backend_pid()")});
    login.Name_ = "Edited";
    EXPECT_THROW(login.update(), DatabaseError);
    EXPECT_NE(reload(login).Name_, "Edited");

    login.update();
    EXPECT_EQ(reload(login).Name_, "Edited");
}

} // namespace
} // namespace kestramole
