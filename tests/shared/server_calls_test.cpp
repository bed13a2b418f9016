/*
 * Checks what callers of the database helpers get when a call fails or yields no value: a false
 * result, an empty value or an exception, together with the message shown. The queries defined
 * first provoke these cases, and tests that expect a message clear it before they end.
 */
#include "src/shared/server_calls.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

const Sql failingRoutine{"SELECT IN_Void('NOSITE', -1, 'ADMIN')"};
const Sql missingRow{"SELECT Approved FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2"};
const Sql nullAnswer{"SELECT NULL::integer"};
// Divides by its parameter, so passing 0 makes the server raise "division by zero".
const Sql brokenQuestion{"SELECT 1 / $1::integer"};

using ServerCalls = ScreenTest;

TEST_F(ServerCalls, AFailedRoutineIsShownAndReportedAsFailed)
{
    EXPECT_FALSE(callRoutine(failingRoutine));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "File Error");
    messages().clear();
}

TEST_F(ServerCalls, NoRowAndNullAnswerTheEmptyValue)
{
    EXPECT_EQ(askServer<int>(missingRow, "JKT", -1), 0);
    EXPECT_EQ(askServer<int>(nullAnswer), 0);
}

TEST_F(ServerCalls, AFailedQuestionStopsTheActionUnlessTheUserEndsTheProgram)
{
    // The exception abandons the caller's action, whereas askServerOrEmpty shows its message and
    // carries on with 0.
    EXPECT_THROW(askServer<int>(brokenQuestion, 0), AbandonedAction);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Stop");
    EXPECT_THAT(messages().front().text, testing::HasSubstr("division by zero"));
    messages().clear();
}

TEST_F(ServerCalls, AFailedDescriptionIsShownAndLeftEmpty)
{
    EXPECT_EQ(askServerOrEmpty<int>(brokenQuestion, 0), 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "File Error");
    messages().clear();
}

} // namespace
} // namespace kestramole
