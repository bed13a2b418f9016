/*
 * Tests the numbers that batch sessions take and the marks they set on offered order lines.
 * Sessions that are open together must hold different numbers, also when they open at the same
 * moment. Marks are counted by order, not by line.
 */
#include "src/batch/order_line_session.h"
#include "tests/support/database.h"

#include <mutex>

namespace kestramole {
namespace {

using testing::ElementsAre;

const auto& orderLines = batch::orderLineSession;

/// Offers the session three lines of one order and one of another.
void offerLines(int session)
{
    // Gives four rows in two orders, so a count of rows and a count of orders differ.
    execute("INSERT INTO SOTOSHIP (SessionID, SONo, LineNo) SELECT $1, o, l"
            " FROM (VALUES ('SO00001', 1), ('SO00001', 2), ('SO00001', 3), ('SO00002', 1)) v (o, l)",
            session);
}

using BatchSessions = DatabaseTest;

TEST_F(BatchSessions, AnEmptyTableGivesOneAndEachWindowTheNextNumber)
{
    batch::BatchSession first{orderLines};
    first.open();
    EXPECT_EQ(first.number(), 1);
    batch::BatchSession second{orderLines};
    second.open();
    EXPECT_EQ(second.number(), 2);
    // Number 1 is given up while 2 is still held, and the next session must get 3, not the gap.
    first.end();
    // A window that opens later still passes the numbers that others hold.
    batch::BatchSession third{orderLines};
    third.open();
    EXPECT_EQ(third.number(), 3);
}

TEST_F(BatchSessions, MarksCountOrdersAndNeverTheirPlaceholder)
{
    batch::BatchSession session{orderLines};
    session.open();
    offerLines(session.number());
    session.markAll();
    EXPECT_EQ(session.countMarked(), 2);
    session.toggle(Code<15>{"SO00002"}, 1);
    EXPECT_EQ(session.countMarked(), 1);
    session.unmarkAll();
    EXPECT_EQ(session.countMarked(), 0);
    session.toggle(Code<15>{"0"}, 0);
    session.markAll();
    EXPECT_THAT(queryRows("SELECT SONo, LineNo, Selected FROM SOTOSHIP WHERE LineNo = 0"),
                ElementsAre("0|0|0"));
    session.end();
    EXPECT_EQ(query<int>("SELECT count(*) FROM SOTOSHIP"), 0);
}

using ConcurrentBatchSessions = CommittingTest;

TEST_F(ConcurrentBatchSessions, WindowsOpeningAtOnceNeverShareANumber)
{
    std::mutex guard;
    std::vector<int> numbers;
    const auto failures = concurrently(8, [&](int) {
        batch::BatchSession session{orderLines};
        // Opened outside the lock so that openings can overlap; the lock covers only the shared
        // vector.
        session.open();
        const std::lock_guard lock{guard};
        numbers.push_back(session.number());
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    std::ranges::sort(numbers);
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

} // namespace
} // namespace kestramole
