/*
 * Drives the windows that post a till's closed shift to the ledger and take it back, and checks
 * the tables as well as the messages. A typical test fills in the station and shift, for posting
 * also the batch, presses OK, reads the two counts told and then queries which documents are
 * posted. Refusals come in two kinds: a missing entry moves the focus and leaves OK usable, while
 * a shift or default that cannot be posted disables OK until the window is opened anew.
 * Arrangements go straight into the database, mostly before the window opens.
 */
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "src/pos/pos.h"
#include "src/settings/settings.h"
#include "tests/support/screen.h"

#include <fmt/format.h>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The demo company's TILL1 has closed shift 1: four approved documents (three sales and a refund) and one
// sale never approved. TILL2 is still in its shift 1.

std::vector<std::string> postedDocuments()
{
    // POS_ marks a till's document, not its number: SHD00007 is one of them. The sort by TrNo
    // gives ElementsAre a fixed order to compare with.
    return queryRows("SELECT TrNo FROM INTRANSHDR WHERE POS_ = 1 AND Posted = 1 ORDER BY TrNo");
}

void postTheShift()
{
    // Calls the database function without the window, so that the unposting test begins with a
    // posted shift. The arguments are positional: after station, shift, login and batch come,
    // further on, the invoice and return types, the credit and debit adjustments, the receipt,
    // cheque and disbursement types and the contra list.
    execute("SELECT POS_BatchPosting('TILL1', 1, 'ADMIN', 'SALES', 6, 1, 'INV', 'CRN', 'ARC', 'ARD', 'CR',"
            " 'CQ', 'CD', 'RETURNS')");
}

/// Counting the shift's documents fails from the start, or once the till's first settlement is written:
/// the posting itself picks its documents before it writes any.
void countsFail(bool fromTheStart)
{
    // With true the function raises on its first call. Otherwise it returns true until CATRANSHDR
    // holds a row and raises from then on, which lets the count before the run succeed and the one
    // after it fail.
    execute(fmt::format("CREATE FUNCTION pg_temp.failing_kind(p_code integer) RETURNS boolean"
                        " LANGUAGE plpgsql AS $$ BEGIN IF {} THEN RAISE 'The count was cut short.'; END IF;"
                        " RETURN true; END $$",
                        fromTheStart ? "true" : "EXISTS (SELECT FROM CATRANSHDR)"));
    // The rename has to come first: two functions of the same name and argument types cannot exist
    // together.
    execute("ALTER FUNCTION of_pos_kind(integer, integer) RENAME TO real_of_pos_kind");
    // As failing_kind returns true whenever it does not raise, the AND leaves the real function's
    // answer unchanged.
    execute("CREATE FUNCTION of_pos_kind(p_code integer, p_kind integer) RETURNS boolean LANGUAGE sql"
            " RETURN pg_temp.failing_kind(p_code) AND real_of_pos_kind(p_code, p_kind)");
}

class ShiftPosting : public ScreenTest {
protected:
    /// Fills the window for TILL1's shift 1.
    static void chooseTheShift(Screen& window, std::string_view kind = "All")
    {
        // The station goes in before the shift, because the shift field offers the closed shifts
        // of the station already given. The batch is left to the test, for unposting is run
        // without one.
        window.chooseEntry("POS Transaction:", kind)
            .type("POS Station ID:", "TILL1")
            .type("POS Shift ID:", "1");
    }
};

TEST_F(ShiftPosting, PostsTheShiftAndTellsWhatWasPostedAndWhatFailed)
{
    open(POS_BATCHPOST, [&](Screen window) {
        EXPECT_EQ(window.title(), "POS Post to GL");
        EXPECT_FALSE(window.isVisible("Backend Processing ....... Please wait !"));
        // The journals of the settlement are on when the window opens, so a press on this box
        // turns them off.
        EXPECT_EQ(window.value("Create Journal for AR and CA transactions"), "1");
        chooseTheShift(window);
        window.chooseEntry("New Batch ID:", "Sales journals").press("OK");
        // The sale that was never approved counts as failed.
        window.expectMessage("Posting POS Transactions",
                             "4 Transaction(s) posted successfully.|1 Transaction(s) failed to be posted.");
        // After a run the window closes by itself, even when some documents failed.
        EXPECT_FALSE(window.window().isOpen());
    });
    EXPECT_THAT(postedDocuments(), ElementsAre("SHD00007", "TILL1-0001", "TILL1-0002", "TILL1-0004"));
    // DISTINCT folds the shift's journals into one row, so a single result shows that they all
    // went to the same batch under the same login. The list was given the batch's description; the
    // journals carry its ID, SALES.
    EXPECT_THAT(queryRows("SELECT DISTINCT BatchID, CreatedBy FROM GLTRHDR WHERE SourceNo LIKE 'TILL1-%'"),
                ElementsAre("SALES|ADMIN"));
}

TEST_F(ShiftPosting, SalesAloneWithoutTheJournalsOfTheSettlement)
{
    open(POS_BATCHPOST, [&](Screen window) {
        chooseTheShift(window, "Sales");
        window.press("Create Journal for AR and CA transactions")
            .chooseEntry("New Batch ID:", "Sales journals");
        window.press("OK");
        // The refund falls out of the run, so 4 becomes 3. The document never approved is a sale
        // and still counts as failed.
        window.expectMessage("Posting POS Transactions",
                             "3 Transaction(s) posted successfully.|1 Transaction(s) failed to be posted.");
    });
    EXPECT_THAT(postedDocuments(), ElementsAre("SHD00007", "TILL1-0001", "TILL1-0002"));
    // With the box off, the stock journals of source IN are all that the till's numbers lead to;
    // the AR and CA ones are not written.
    EXPECT_THAT(queryRows("SELECT DISTINCT Source FROM GLTRHDR WHERE SourceNo LIKE 'TILL1-%'"),
                ElementsAre("IN"));
}

TEST_F(ShiftPosting, WhatIsMissingKeepsTheWindowOnItWithoutAWord)
{
    open(POS_BATCHPOST, [&](Screen window) {
        // The fields are asked for in the order station, shift, batch: each OK gets one step
        // further than the last.
        window.press("OK");
        EXPECT_TRUE(window.hasFocus("POS Station ID:"));
        window.type("POS Station ID:", "TILL1").press("OK");
        EXPECT_TRUE(window.hasFocus("POS Shift ID:"));
        window.type("POS Shift ID:", "1").press("OK");
        EXPECT_TRUE(window.hasFocus("New Batch ID:"));
        // OK stays usable, since the user can supply what is missing in the same window.
        EXPECT_TRUE(window.isEnabled("OK"));
    });
    // A batch without a description cannot be told from no batch at all.
    execute("INSERT INTO GLBATCH (BatchID, Description) VALUES ('NAMELESS', '')");
    execute("INSERT INTO GLBATCHUSERS (BatchID, LoginID) VALUES ('NAMELESS', 'ADMIN')");
    open(POS_BATCHPOST, [&](Screen window) {
        chooseTheShift(window);
        window.chooseEntry("New Batch ID:", "").press("OK");
        EXPECT_TRUE(window.hasFocus("New Batch ID:"));
        EXPECT_TRUE(window.window().isOpen());
    });
    // Neither of the two windows reached the posting.
    EXPECT_THAT(postedDocuments(), IsEmpty());
}

TEST_F(ShiftPosting, AShiftThatCannotBePostedIsRefusedForTheLifeOfTheWindow)
{
    struct Case {
        // An SQL statement run before the window opens. 'SELECT 1' changes nothing, for a case
        // that the demo data already holds.
        const char* arrange;
        const char* station;
        const char* shift;
        const char* caption;
        const char* text;
    };
    // In the second case shift 7 exists, but at TILL2, and TILL1 is asked for it. A number that no
    // station has would open the shift picker from the field; this one passes the field, and OK
    // refuses it.
    for (const auto& [arrange, station, shift, caption, text] :
         {Case{"SELECT 1", "TILL2", "1", "Warning",
               "POS Station ID TILL2 Shift No 1 not yet closed.|Please close it first."},
          Case{"INSERT INTO POS_STATIONBAL VALUES ('TILL2', 7, 'RUDI', 1)", "TILL1", "7", "Warning",
               "POS Station ID TILL1 Shift No 7 not yet opened.|Please open it first."},
          Case{"UPDATE QJPERIOD SET ClosingRateID = NULL", "TILL1", "1", "Warning",
               "There is no closing rate in previous period."},
          // The station's sales type serves as its own invoice type, which the receivables cannot bill.
          Case{"UPDATE QJTRTYPE SET InvoiceAsTrType = 1 WHERE TrType = 'SHD'", "TILL1", "1", "Warning",
               "Access denied !|Sales Invoice Type is not valid."},
          Case{"UPDATE QJTRTYPE SET InvoiceAsTrType = 1 WHERE TrType = 'SRD'", "TILL1", "1", "Warning",
               "Access denied !|Return Invoice Type is not valid."}}) {
        execute(arrange);
        open(POS_BATCHPOST, [&](Screen window) {
            window.type("POS Station ID:", station).type("POS Shift ID:", shift);
            window.chooseEntry("New Batch ID:", "Sales journals").press("OK");
            window.expectMessage(caption, text);
            // The entries could still be corrected, but the refusal stands until the window is
            // opened again.
            EXPECT_FALSE(window.isEnabled("OK")) << text;
            // Nor does its key try again.
            window.focus("POS Station ID:").key("Ctrl+Return");
            EXPECT_TRUE(window.window().isOpen());
        });
        // The third case cleared the rate of every period. Giving period 1 its rate back is enough
        // for the two cases after it to reach their own messages.
        execute("UPDATE QJPERIOD SET ClosingRateID = 1 WHERE PeriodID = 1");
        // A flag left on SHD could bring up the sales message in the case that is meant for the
        // return type SRD.
        execute("UPDATE QJTRTYPE SET InvoiceAsTrType = 0");
    }
    EXPECT_THAT(postedDocuments(), IsEmpty());
}

TEST_F(ShiftPosting, AStationTypeThatBillsItselfPassesWhenTheReceivablesCanBillIt)
{
    // The counterpart of the refusal above: the receivables now have a type SHD with TransCode 3,
    // the code of an invoice. Numbering '1' means numbered by hand, so the bill can take the
    // till's number.
    execute("INSERT INTO RPTRTYPE (TrType, Description, TransCode, Numbering) VALUES ('SHD', 'Till sale', 3, "
            "'1')");
    execute("UPDATE QJTRTYPE SET InvoiceAsTrType = 1 WHERE TrType = 'SHD'");
    open(POS_BATCHPOST, [&](Screen window) {
        chooseTheShift(window, "Sales");
        window.chooseEntry("New Batch ID:", "Sales journals").press("OK");
        window.expectMessage("Posting POS Transactions",
                             "3 Transaction(s) posted successfully.|1 Transaction(s) failed to be posted.");
    });
    // The till's own number bills the sale.
    EXPECT_EQ(query<std::string>("SELECT InvoiceNo FROM INTRANSHDR WHERE TrNo = 'TILL1-0001'"), "TILL1-0001");
}

TEST_F(ShiftPosting, AMissingOrUnknownDefaultKeepsOkDisabled)
{
    // One default is removed altogether and the other names a contra list that does not exist;
    // both have to be noticed.
    for (const char* arrange : {"DELETE FROM QJCONFIG WHERE Key_ = 'POS_CAChecksType'",
                                "UPDATE QJCONFIG SET Value_ = 'NONE' WHERE Key_ = 'POS_ReturnContraAcc'"}) {
        execute(arrange);
        open(POS_BATCHPOST, [&](Screen window) {
            // The message comes up on opening, before anything has been entered.
            window.expectMessage(
                "Warning",
                "Some default transaction type for AR and CA not valid! Please rewrite POS Default");
            EXPECT_FALSE(window.isEnabled("OK")) << arrange;
        });
    }
}

TEST_F(ShiftPosting, PostsWithTheDefaultsLastChosenInTheSettingsWindow)
{
    setConfig("IN_IncludePOS", "1");
    // Stores an empty disbursement type. The posting window opened next must refuse it, which
    // shows that it goes by the defaults as last saved.
    open(SETINDEFAULT_OLD, [&](Screen window) { window.type("Cash Disbursement Type:", "").press("OK"); });
    open(POS_BATCHPOST, [&](Screen window) {
        window.expectMessage(
            "Warning", "Some default transaction type for AR and CA not valid! Please rewrite POS Default");
        EXPECT_FALSE(window.isEnabled("OK"));
    });

    // The sales are now settled as cheques received, the refund as before from its list.
    open(SETINDEFAULT_OLD, [&](Screen window) {
        // The answer is set up before the press, because that press is what opens the picker.
        expectWindow([](Screen picker) { picker.choose("CD").press("&Select"); });
        window.press("...#7");
        // CQ differs from the demo's receipt type CR, so the cash documents queried below tell the
        // new default from the old.
        window.type("Cash Receipt Type:", "CQ").press("OK");
    });
    open(POS_BATCHPOST, [&](Screen window) {
        chooseTheShift(window);
        window.chooseEntry("New Batch ID:", "Sales journals").press("OK");
        window.expectMessage("Posting POS Transactions",
                             "4 Transaction(s) posted successfully.|1 Transaction(s) failed to be posted.");
    });
    // Three sales give three CQ and the refund gives CD. The order comes from the TransCode of the
    // till's document; sorted by cash type alone, CD would stand first.
    EXPECT_THAT(queryRows("SELECT c.TrType FROM CATRANSHDR c JOIN INTRANSHDR h ON h.TrNo = c.SourceNo"
                          " WHERE h.POS_ShiftID = 1 ORDER BY h.TransCode, c.TrType"),
                ElementsAre("CQ", "CQ", "CQ", "CD"));
}

TEST_F(ShiftPosting, ACountThatFailsShowsTheErrorAndNoFigures)
{
    // Before the run: nothing starts, and the window stays.
    countsFail(true);
    open(POS_BATCHPOST, [&](Screen window) {
        chooseTheShift(window);
        window.chooseEntry("New Batch ID:", "Sales journals").press("OK");
        window.expectMessage("File Error", "The count was cut short.");
        // Nothing has been posted yet, so the window stays open for another try.
        EXPECT_TRUE(window.window().isOpen());
    });
    EXPECT_THAT(postedDocuments(), IsEmpty());
}

TEST_F(ShiftPosting, ACountThatFailsAfterTheRunShowsTheErrorAndNoFigures)
{
    // The count before the run must succeed, so the failure is tied to the first cash document
    // that the run writes.
    countsFail(false);
    // A sale of last month, which is closed, stays to be counted.
    execute("UPDATE INTRANSHDR SET PeriodID = 1, TrDate = current_date - 40 WHERE TrNo = 'TILL1-0002'");
    open(POS_BATCHPOST, [&](Screen window) {
        chooseTheShift(window);
        window.chooseEntry("New Batch ID:", "Sales journals").press("OK");
        window.expectMessage("File Error", "The count was cut short.");
        // The run itself is over, so the window closes although the figures could not be told.
        EXPECT_FALSE(window.window().isOpen());
    });
    // Of the four approved documents TILL1-0002 is held back by its closed period, which leaves 3.
    // The failed count does not undo them.
    EXPECT_EQ(postedDocuments().size(), 3);
}

TEST_F(ShiftPosting, UnpostingTakesTheShiftBack)
{
    postTheShift();
    open(POS_BATCHUNPOST, [&](Screen window) {
        EXPECT_EQ(window.title(), "POS Unpost from GL");
        // Limits the run to the refund. The three sales stay posted, as the query after it shows,
        // and the next window works on those.
        chooseTheShift(window, "Sales Return");
        window.press("OK");
        window.expectMessage(
            "Unposting POS Transactions",
            "1 Transaction(s) unposted successfully.|0 Transaction(s) failed to be unposted.");
    });
    EXPECT_THAT(postedDocuments(), ElementsAre("SHD00007", "TILL1-0001", "TILL1-0002"));
    // What the ledger has taken stays posted, and counts as failed.
    execute("UPDATE GLTRHDR SET Posted = 1 WHERE SourceNo = 'TILL1-0002' AND Source = 'IN'");
    // Three documents are still posted. SHD00007 and TILL1-0001 come back, while TILL1-0002 is
    // held by its ledger journal: 2 and 1.
    open(POS_BATCHUNPOST, [&](Screen window) {
        chooseTheShift(window);
        window.press("OK");
        window.expectMessage(
            "Unposting POS Transactions",
            "2 Transaction(s) unposted successfully.|1 Transaction(s) failed to be unposted.");
    });
    EXPECT_THAT(postedDocuments(), ElementsAre("TILL1-0002"));
}

TEST_F(ShiftPosting, UnpostingRefusesAShiftStillOpenWithItsOwnWording)
{
    open(POS_BATCHUNPOST, [&](Screen window) {
        window.type("POS Station ID:", "TILL2").type("POS Shift ID:", "1").press("OK");
        // This text has an "and" between station and shift that the posting window's text lacks,
        // so the two cannot share one wording.
        window.expectMessage("Warning",
                             "POS Station ID TILL2 and Shift No 1 not yet closed.|Please close it first.");
        EXPECT_FALSE(window.isEnabled("OK"));
    });
}

TEST_F(ShiftPosting, AnUnknownStationOrShiftIsLookedUp)
{
    open(POS_BATCHPOST, [&](Screen window) {
        // Expected before the typing, since leaving the field with an unknown station opens the
        // picker.
        expectWindow([](Screen picker) {
            EXPECT_EQ(picker.title(), "POS Station");
            picker.choose("TILL1").press("&Select");
        });
        // TILL is the beginning of two stations but the ID of neither, so the field looks it up
        // instead of completing it.
        window.type("POS Station ID:", "TILL");
        EXPECT_EQ(window.value("POS Station ID:"), "TILL1");
        // A shift that no station opened: the station's closed shifts are offered, and leaving them
        // without a choice keeps the number typed.
        expectWindow([](Screen picker) {
            EXPECT_EQ(picker.title(), "POS Station Shift");
            // Shift 1 is offered although 9 was typed: the list goes by the station, not by the
            // number.
            EXPECT_THAT(picker.rows(), ElementsAre("1|Citra Lestari"));
            picker.press("E&xit");
        });
        window.type("POS Shift ID:", "9");
        EXPECT_TRUE(window.hasFocus("POS Shift ID:"));
        EXPECT_EQ(window.value("POS Shift ID:"), "9");
    });
}

TEST_F(ShiftPosting, TheLookupButtonsOfferTheStationsAndTheStationsClosedShifts)
{
    // TILL2 has no closed shift in the demo data; without this row its shift picker would be
    // empty.
    execute(
        "INSERT INTO POS_STATIONBAL (StationID, ShiftID, CashierID, Closed_) VALUES ('TILL2', 5, 'RUDI', 1)");
    open(POS_BATCHUNPOST, [&](Screen window) {
        window.type("POS Station ID:", "TILL1");
        window.press("...", [](Screen picker) {
            // The picker starts on the station already typed.
            EXPECT_EQ(picker.highlightedRow(), "TILL1|Shop counter");
            picker.choose("TILL2").press("&Select");
        });
        EXPECT_EQ(window.value("POS Station ID:"), "TILL2");
        // The second button captioned "..." looks up the shift. It goes by the station just
        // picked, TILL2, and leaves out that station's shift 1, which is still open.
        window.press("...#2", [](Screen picker) {
            EXPECT_THAT(picker.rows(), ElementsAre("5|Rudi Hartono"));
            picker.press("&Select");
        });
        EXPECT_EQ(window.value("POS Shift ID:"), "5");
        // Leaving the picker by its exit keeps the station that was there.
        window.press("...", [](Screen picker) { picker.press("E&xit"); });
        EXPECT_EQ(window.value("POS Station ID:"), "TILL2");
    });
}

TEST_F(ShiftPosting, AWindowOpenedToViewPostsNothing)
{
    for (const auto procedure : {POS_BATCHPOST, POS_BATCHUNPOST})
        open(
            procedure,
            [&](Screen window) {
                // Here OK is shown but disabled; a login without the OK right does not see it at
                // all.
                EXPECT_FALSE(window.isEnabled("OK"));
                // Nor does it open the pickers.
                window.press("...");
            },
            WindowRequest::View);
}

TEST_F(ShiftPosting, WithoutTheOkRightThereIsNoOkAndWithoutAccessNoWindow)
{
    // Granted 0 takes the right away. The two windows are guarded under separate access names, so
    // each needs its own row.
    for (const char* access : {"Batch Posting", "Batch Unpost"})
        execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ('CLERK', $1, "
                "'OK', 0)",
                std::string{access});
    as("CLERK");
    for (const auto procedure : {POS_BATCHPOST, POS_BATCHUNPOST})
        open(procedure, [&](Screen window) { EXPECT_FALSE(window.isVisible("OK")); });

    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'Batch Unpost', 'Access', 0)");
    // The request is set and the procedure called by hand, because no window will appear for
    // open() to hand to a callback.
    GLOBALREQUEST = WindowRequest::Change;
    POS_BATCHUNPOST();
    // To the caller a denied window answers like one that was cancelled.
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
}

} // namespace
} // namespace kestramole
