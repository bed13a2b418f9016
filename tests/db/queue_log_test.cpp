/*
 * Checks how customers enter and leave the queue: the test of who is in it, the filing of arrivals
 * and of new customers, the closing of entries and the printing of tickets. queueIn and queueOut
 * wrap the two database calls that write the log, and the tests read INQUEUELOG back or match the
 * text of a refusal. The cases lean on the demo entries described below, so a change to those rows
 * shifts the expected answers and counts. New entries mostly take numbers from QIN0901 up, clear
 * of the demo's own.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The demo company's queue this morning: C001 (3171-0001, QIN0002) waits for the open work order WO00002;
// C002 (3171-0002, QIN0003) has WO00003 closed and WO00004 listed as open but done (CloseSQ 1); C003
// (3171-0003) has left; C005 (3578-0005, QIN0001) is registered ahead, expected at 15:00.

void queueIn(const std::string& ourID, const std::string& custID, const std::string& custName,
             const std::string& queueNo = "", const std::string& at = "10:00", int ahead = 0,
             const std::string& type = "QIN", int daysAgo = 0)
{
    // Builds today's date, less daysAgo, at the given time as text. The arguments follow the
    // numbers of the placeholders, not their order in the statement: $1 is the time and $2 the
    // days.
    const auto moment =
        query<std::string>("SELECT ((current_date - $2::integer) + $1::time)::text", at, daysAgo);
    // The same moment, $6, is passed twice, as the entry and as the expected arrival, so a test
    // that sets ahead finds the two equal.
    execute("SELECT IN_InsertQueueLog('JKT', 'NSD', $1, $2, $3, $4, $5, $6, 'CLERK', 'note', $6, $7)", type,
            queueNo, ourID, custID, custName, moment, ahead);
}

// The end is fixed at 17:00 today, which is why tests can expect that exact EndTime and today's
// EndDate.
void queueOut(const std::string& ourID)
{
    execute("SELECT IN_CloseQueueLog($1, (current_date + '17:00'::time)::text, 'CLERK')", ourID);
}

using QueueLog = DatabaseTest;

TEST_F(QueueLog, TheQueueCheckTellsWhoIsInTheQueueAndWhoIsExpected)
{
    // The answers are 0 for not in the queue, 1 for waiting, 2 for registered ahead and 3 for an
    // empty Our ID. Entries that were closed count as not being in the queue.
    const std::pair<const char*, int> cases[] = {
        {"3171-0001", 1}, // waiting
        {"3578-0005", 2}, // registered ahead
        {"3171-0003", 0}, // has left
        {"3171-0004", 0}, // came last month and left
        {"9999-0000", 0}, // never came
        {"", 3},          // names nobody
    };
    for (const auto& [ourID, answer] : cases)
        EXPECT_EQ(query<int>("SELECT IN_CheckQueueIn($1)", std::string{ourID}), answer) << ourID;
}

TEST_F(QueueLog, AnArrivalIsFiledInThePeriodOfItsEntryDateWithItsExpectedArrival)
{
    queueIn("3171-0100", "C100", "", "QIN0901", "10:00");
    queueIn("3171-0004", "C004", "", "QIN0902", "10:05", 1);
    // Both calls pass an expected moment, but it is stored only for the arrival with ahead set;
    // the other leaves the expected date and time empty and ChangeExpected_ at 0.
    EXPECT_THAT(
        queryRows("SELECT QueueNo, PeriodID, CustID, EntryTime, ExpectedDate = EntryDate, ExpectedTime,"
                  " ChangeExpected_, Closed, Note, LoginID FROM INQUEUELOG WHERE QueueNo >= 'QIN0901'"
                  " ORDER BY QueueNo"),
        ElementsAre("QIN0901|2|C100|10:00:00|||0|0|note|CLERK",
                    "QIN0902|2|C004|10:05:00|t|10:05:00|1|0|note|CLERK"));
    // Period 0 means that no period covers the date. The refusal of an arrival dated 100 days back
    // rests on the same gap.
    EXPECT_EQ(query<int>("SELECT GetPeriod(current_date - 100)"), 0);
}

TEST_F(QueueLog, ACustomerWhoComesForTheFirstTimeIsFiledFromTheLoginsTemplate)
{
    const auto id =
        query<std::string>("SELECT QJGetNewMasterID('ARCustomer', 'NSD', 'JKT', 'Sari', 'WEST', '1',"
                           " '1', '1', '1', '', '', '', '', '', '', '', '', '', '', '', '')");
    EXPECT_EQ(id, "Q00001");
    // The customer need not exist beforehand: an unknown ID that comes with a name is filed along
    // with the arrival and becomes its own parent. The name stored is the one given here, Sari
    // Dewi, not the Sari passed when the ID was drawn.
    queueIn("3171-0777", id, "Sari Dewi", "QIN0901");
    EXPECT_THAT(queryRows("SELECT c.CustName, c.OurID, c.AreaID, c.GroupA_ID, c.GroupD_ID, c.GL_GroupID,"
                          " c.CurrencyID, c.ParentID FROM INQUEUELOG q JOIN ARCUSTOMER c USING (CustID)"
                          " WHERE q.QueueNo = 'QIN0901'"),
                ElementsAre("Sari Dewi|3171-0777|WEST|1|1|TRADE|IDR|Q00001"));
    // The next one is not given the same ID.
    EXPECT_EQ(
        query<std::string>("SELECT QJGetNewMasterID('ARCustomer', '', '', '', '', '0', '0', '0', '0', '',"
                           " '', '', '', '', '', '', '', '', '', '', '')"),
        "Q00002");
}

TEST_F(QueueLog, NewCustomerIDsPassOverIDsInUseAndAreEmptyWithoutANumberingRow)
{
    const auto newID = [] {
        return query<std::string>(
            "SELECT QJGetNewMasterID('ARCustomer', '', '', '', '', '0', '0', '0', '0', '',"
            " '', '', '', '', '', '', '', '', '', '', '')");
    };
    execute("UPDATE QJMASTERNUMBERING SET Prefix = 'C', Digits = 3, NextNo = 4");
    EXPECT_EQ(newID(), "C010"); // C004 to C009 are customers, and C010 is not
    // The counter is left alone here. Having passed C010 it stands at 11, so six digits after the
    // prefix give QUEUE000011, eleven characters long.
    execute("UPDATE QJMASTERNUMBERING SET Prefix = 'QUEUE', Digits = 6");
    EXPECT_EQ(newID(), "QUEUE000011"); // answered as it is, for the window to refuse
    // Without a numbering row the answer is an empty ID and not an error, so a caller has to check
    // for it.
    execute("DELETE FROM QJMASTERNUMBERING");
    EXPECT_EQ(newID(), "");
}

TEST_F(QueueLog, AnArrivalIsRefusedWhileInTheQueueWithoutAPeriodOrWithANumberInUse)
{
    EXPECT_THAT(failureOf([] { queueIn("3171-0001", "C001", "", "QIN0901"); }),
                HasSubstr("Our ID is already in the queue list."));
    // Being registered ahead blocks a second entry just as waiting does, although the queue check
    // tells the two apart.
    EXPECT_THAT(failureOf([] { queueIn("3578-0005", "C005", "", "QIN0901"); }),
                HasSubstr("Our ID is already in the queue list."));
    EXPECT_THAT(failureOf([] { queueIn("3171-0100", "C100", "", "QIN0901", "10:00", 0, "QIN", 100); }),
                HasSubstr("Period ID for this current date has not been set."));
    EXPECT_THAT(failureOf([] { queueIn("3171-0100", "C100", "", "QIN0002"); }),
                HasSubstr("Queue No already exist"));
    EXPECT_THAT(failureOf([] { queueIn("3171-0100", "NEW01", ""); }),
                HasSubstr("A new customer needs a name."));
    // Removing a single template entry is enough to refuse a new customer, even one with a name.
    execute("DELETE FROM QJPRESERVED WHERE Module = 'AR' AND Preserved = 'CustTpl:GL_GroupID'");
    EXPECT_THAT(failureOf([] { queueIn("3171-0100", "NEW01", "Sari"); }),
                HasSubstr("The customer template of CLERK is incomplete"));
    // Five are the demo's own entries: the four of this morning and the one of 3171-0004 from last
    // month. No refused arrival has left a row behind.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INQUEUELOG"), 5);
}

TEST_F(QueueLog, QueuesNumberedByHandMayLeaveTheNumberEmptyAndHaveNoWorkOrders)
{
    queueIn("3171-0100", "C100", "", "", "10:00", 0, "QHD");
    queueIn("3171-0004", "C004", "", "", "10:01", 0, "QHD");
    // An empty number is stored as null, so the second arrival is not refused as a duplicate of
    // the first.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INQUEUELOG WHERE QueueNo IS NULL"), 2);
    // WO00001 has no queue number and is open: it belongs to no entry.
    queueOut("3171-0100");
    // Queue out goes by Our ID, so the other entry stays open although neither has a number to
    // tell them apart.
    EXPECT_THAT(queryRows("SELECT OurID, Closed, EndTime, EndLoginID FROM INQUEUELOG WHERE TrType = 'QHD'"
                          " ORDER BY OurID"),
                ElementsAre("3171-0004|0||", "3171-0100|1|17:00:00|CLERK"));
}

TEST_F(QueueLog, QueueOutWaitsForTheWorkOrdersAndClosesOnlyOpenEntries)
{
    EXPECT_THAT(failureOf([] { queueOut("3171-0001"); }),
                HasSubstr("Cannot Queue Out because there is Work Order have not been close"));
    // The entry of 3171-0003 exists but is closed, and a closed entry is treated like a missing
    // one, so its end cannot be overwritten.
    EXPECT_THAT(failureOf([] { queueOut("3171-0003"); }), HasSubstr("is not exist in the queue list"));
    // A work order closed at CloseSQ 1 or 2 holds nobody back.
    queueOut("3171-0002");
    EXPECT_THAT(queryRows("SELECT OurID, Closed FROM INQUEUELOG WHERE Closed = 0 ORDER BY OurID"),
                ElementsAre("3171-0001|0", "3578-0005|0"));
    EXPECT_EQ(query<std::string>("SELECT EndDate = current_date FROM INQUEUELOG WHERE OurID = '3171-0002'"),
              "t");
}

TEST_F(QueueLog, ATicketIsPrintedWhileTheCustomerIsInTheQueueAndEachPrintCounts)
{
    const auto permission = [](const char* queueNo) {
        return query<int>("SELECT QJ_PermissionReportID('4500012', $1, 'INQL', 2)", std::string{queueNo});
    };
    // 0 lets the ticket be printed; 2 refuses it.
    EXPECT_EQ(permission("QIN0002"), 0);
    EXPECT_EQ(permission("QIN0004"), 2); // the customer has left
    const auto sys = query<int>("SELECT Sys FROM INQUEUELOG WHERE QueueNo = 'QIN0003'");
    // Reads the print count of the document in INTRANSHDR that has the same Sys as the queue
    // entry, since Sys alone does not tell the two tables apart.
    const auto documentPrints = [&] {
        return queryRows("SELECT Printed FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys);
    };
    const auto before = documentPrints();
    // The call answers with the new count, and the next check confirms that the same value was
    // stored with the entry.
    EXPECT_EQ(query<int>("SELECT count_print('INQL', 'JKT', $1)", sys), 1);
    EXPECT_EQ(query<int>("SELECT Printed FROM INQUEUELOG WHERE QueueNo = 'QIN0003'"), 1);
    EXPECT_EQ(documentPrints(), before); // the document of the same Sys is not the ticket
}

} // namespace
} // namespace kestramole
