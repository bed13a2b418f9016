/*
 * Drives the shipment header form through simulated screens and checks in the database what
 * approving, unapproving and saving left behind. A typical test arranges rows with SQL, sets the
 * login, opens the form with a story of choices and button presses, then queries the approval rows
 * or the header. The form works on a shared INTRANSHDR buffer, so data and login must be in place
 * before it opens. Table-driven tests run their cases inside undoing, because the cases alter the
 * same demo shipment in conflicting ways. Approval lives in two places, one row per approver and a
 * flag on the header, and the tests read whichever of them the rule concerns.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/shipments/shipments.h"
#include "tests/shipments/shipment_forms.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

// The demo company's shipments at Jakarta, by their Sys.
constexpr int postedShipment = 4;  // SHD00001, approved by both and posted
// Several SQL strings below spell this Sys out as 7 and its number as SHD00004, so changing the
// constant alone would leave those arrangements pointing at the old shipment.
constexpr int enteredShipment = 7; // SHD00004, 2,000,000: either approver will do
constexpr int halfApproved = 8;    // SHD00005, over five million: Ann has approved, Bob follows

// Folds a shipment's approval rows into one string in approver order, so a single comparison
// covers who is listed and who has approved: "ANN=1,BOB=0" means Ann has and Bob has not.
const std::string approvalsOf{"SELECT string_agg(ApproverID || '=' || Approved, ',' ORDER BY ApproverNo)"
                              " FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1"};

// Reads one integer column of the header. The column name is joined into the SQL because a bound
// parameter can stand for a value but not for an identifier; pass literal column names here.
int flag(std::string_view column, int sys)
{
    return query<int>("SELECT " + std::string{column} + " FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                      sys);
}

std::string numberOf(int sys)
{
    return query<std::string>("SELECT TrNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys);
}

// Returns the newest log entry, by highest LogID, as text, category and source joined with
// slashes. Call it right after the action under test, since a later entry would take its place.
std::string lastLogText()
{
    return query<std::string>("SELECT LogText || '/' || Category || '/' || Source FROM QJEXCEPTIONLOG"
                              " ORDER BY LogID DESC LIMIT 1");
}

/// Gives the shipment its approvers again, Ann and then Bob, each waiting for the one before.
void inTurns(int sys, bool byGroup = false)
{
    // The settings change before buildApprovalRows runs, so the new rows are built under them.
    // With byGroup the turn passes between groups instead of single approvers, which changes the
    // refusal text the form gives.
    execute("UPDATE QJAPPROVALSETDTL SET Sequential = 1, GroupApproval = $1", byGroup ? 1 : 0);
    // Gives approvers with different numbers different groups, so that Ann and Bob do not share
    // one and the group variant also makes Bob wait.
    execute("UPDATE QJAPPROVER SET GroupNo = ApproverNo");
    // Drops the old rows first, and with them any approval already given. A test that needs an
    // approval must give it again after this call.
    execute("DELETE FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1", sys);
    buildApprovalRows(sys);
}

// Sets an approver's row directly, past the form and its refusals, and without changing the login.
// Tests use it to reach an approved state that the form is then asked to undo.
void approveAs(const char* login, int sys)
{
    execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date"
            " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = $2",
            sys, std::string{login});
}

// Adds to the screen fixture the one step most tests share: loading an existing shipment and
// opening its form for change.
class HeaderApproval : public ScreenTest {
protected:
    /// Opens the shipment's header form to change it, as the list does.
    void change(int sys, const Screen::Story& story)
    {
        // The form is given no key, so the record must be in the shared buffer before it opens. A
        // failed fetch leaves this helper without opening the form, but the ASSERT returns from
        // the helper alone and the calling test goes on.
        auto& header = buffer<INTRANSHDR>();
        ASSERT_TRUE(header.fetch("JKT", sys));
        open([] { FSHIPMENT(0); }, story, WindowRequest::Change);
    }
};

// Follows one approval there and back: another approver's row offers no Approve, approving locks
// the entry fields, and unapproving opens them again.
TEST_F(HeaderApproval, AnApproverApprovesHisOwnRowWithWhatTheScreenShowsAndTheFormLocks)
{
    as("ANN");
    change(enteredShipment, [&](Screen form) {
        form.choose("BOB");
        EXPECT_FALSE(form.isEnabled("Approve"));
        form.choose("ANN");
        ASSERT_TRUE(form.isEnabled("Approve"));
        // OK is never pressed in this story, so the reference found in the database at the end
        // must have been stored by the approval buttons.
        form.type("Manual Ref.:", "PO 4471");
        form.press("Approve");
        // Either approver is enough, so the database has approved the shipment.
        EXPECT_EQ(flag("Approved", enteredShipment), 1);
        EXPECT_TRUE(form.isEnabled("Approved")) << "the page is captioned so";
        EXPECT_FALSE(form.isEnabled("Date:"));
        EXPECT_FALSE(form.isEnabled("Manual Ref.:"));
        EXPECT_FALSE(form.isEnabled("Currency:"));
        EXPECT_TRUE(form.isEnabled("Unapprove"));

        form.press("Unapprove");
        EXPECT_EQ(flag("Approved", enteredShipment), 0);
        // The log names the login and the transaction number, here SHD00004, under the category
        // and source that lastLogText appends.
        EXPECT_EQ(lastLogText(), "User ANN unapprove trno: SHD00004/Transactions/Approve");
        EXPECT_TRUE(form.isEnabled("Approval"));
        EXPECT_TRUE(form.isEnabled("Date:"));
        EXPECT_TRUE(form.isEnabled("Approve"));
    });
    EXPECT_EQ(query<std::string>(approvalsOf, enteredShipment), "ANN=0,BOB=0");
    EXPECT_EQ(query<std::string>("SELECT TrManualRef FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                                 enteredShipment),
              "PO 4471");
}

// No login is set here, so the form runs under the fixture's own, which the log entry shows to be
// ADMIN. A supervisor may withdraw another's approval but may not give one in his place.
TEST_F(HeaderApproval, ASupervisorWithdrawsAnotherApproversRowAndTheLogSaysSo)
{
    const auto number = numberOf(halfApproved);
    change(halfApproved, [&](Screen form) {
        form.choose("BOB");
        EXPECT_FALSE(form.isEnabled("Approve")) << "a supervisor approves no row of another";
        form.choose("ANN");
        ASSERT_TRUE(form.isEnabled("Unapprove"));
        form.press("Unapprove");
    });
    EXPECT_EQ(query<std::string>(approvalsOf, halfApproved), "ANN=0,BOB=0");
    EXPECT_EQ(lastLogText(), "Supervisor (ADMIN) unapprove trno: " + number + "/Transactions/Approve");
}

// Starts from Ann's approval already given. Bob's press completes the set, and the caption and the
// locked Time field must change while the form is still open, not at the next opening.
TEST_F(HeaderApproval, TheLastApprovalLocksTheFormAtOnce)
{
    as("BOB");
    change(halfApproved, [&](Screen form) {
        EXPECT_TRUE(form.isEnabled("&Approval")) << "half approved is not approved";
        form.choose("BOB").press("Approve");
        EXPECT_TRUE(form.isEnabled("Approved"));
        EXPECT_FALSE(form.isEnabled("Time:"));
    });
    EXPECT_EQ(flag("Approved", halfApproved), 1);
}

TEST_F(HeaderApproval, NoApprovalChangesOnceTheShipmentWentFurther)
{
    skipConsistencyCheck(); // the invoice and the return below stand for no real ones
    struct Case {
        const char* state;
        int sys;
        std::function<void()> arrange;
    };
    // Wraps an arrangement so that Ann's approval comes first, leaving her a row to withdraw. The
    // inner lambda captures by value because it runs long after this call's parameter is gone.
    const auto approvedThen = [](std::function<void()> arrange) {
        return [=] {
            approveAs("ANN", enteredShipment);
            arrange();
        };
    };
    const Case cases[] = {
        {"posted", postedShipment, [] {}},
        {"void", enteredShipment, [] { execute("SELECT IN_Void('JKT', 7, 'CLERK')"); }},
        {"closed period", enteredShipment,
         approvedThen([] { execute("UPDATE QJPERIOD SET Closed = 2 WHERE PeriodID = 2"); })},
        {"invoiced", enteredShipment, approvedThen([] {
             execute(
                 "INSERT INTO RPTRANSHDR (SiteID, Sys, TrNo, TrType, TransCode, TrDate, DueDate, PeriodID,"
                 " EntityID, CustID, CurrencyID) VALUES ('JKT', 900, 'INVX', 'INV', 3, current_date,"
                 " current_date, 2, 'NSD', 'C002', 'IDR')");
             execute("INSERT INTO RPTRANSDTL (SiteID, Sys, LineNo, ShipmentTRNo, ShipmentLineNo, ItemID, QT,"
                     " UnitPrice, Taxable, TaxAmt, NetAmt) VALUES ('JKT', 900, 1, 'SHD00004', 1, 'CHAIR', 1, "
                     "0, 0,"
                     " 0, 0)");
         })},
        {"returned", enteredShipment, approvedThen([] {
             // Borrows the key of an existing return header of type SRJ, so the line has a parent.
             // Should the demo data hold no such header, the SELECT would insert nothing and the
             // shipment would not be returned.
             execute("INSERT INTO INRETURNDTL (SiteID, Sys, LineNo, ShipmentNo, ShipmentLineNo, QT, Qty,"
                     " COGSUnit, COGSUnit2) SELECT SiteID, Sys, 1, 'SHD00004', 1, 1, 1, 0, 0 FROM INTRANSHDR"
                     " WHERE TrType = 'SRJ' LIMIT 1");
         })},
    };
    for (const auto& each : cases)
        undoing([&] {
            // The arrangement runs before the form opens, so the buffer is fetched with the
            // arranged state already in it.
            each.arrange();
            as("ANN");
            change(each.sys, [&](Screen form) {
                form.choose("ANN");
                // Ann's row is approved in every case but the void one, which nobody approved.
                EXPECT_FALSE(form.isEnabled(std::string_view{each.state} == "void" ? "Approve" : "Unapprove"))
                    << each.state;
            });
        });
}

// Each case spoils one condition of approval, presses Approve as the given login and expects one
// message, with no approval row set afterwards.
TEST_F(HeaderApproval, ApprovalRefusesWhatIsNotReadyAndWritesNothing)
{
    struct Case {
        const char* login;
        std::function<void()> arrange;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {"ANN", [] { execute("UPDATE INTRANSHDR SET TrNo = ':77' WHERE SiteID = 'JKT' AND Sys = 7"); },
         "Warning", "Cannot approve document with malformed transaction number (:nnn...)."},
        {"ANN", [] { execute("DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = 7"); }, "Warning",
         "Access denied !|Transaction detail is empty."},
        {"ANN", [] { execute("UPDATE INTRANSDTL SET QT = 0 WHERE SiteID = 'JKT' AND Sys = 7"); }, "Warning",
         "Access denied !|One or more item(s) has no quantity."},
        // A credit note cannot bill a shipment.
        {"ANN",
         [] { execute("UPDATE QJTRTYPE SET AutoInvoice = 1, InvoiceTrType = 'CRN' WHERE TrType = 'SHD'"); },
         "Warning", "Access denied !|Invoice Type is not valid."},
        {"ANN",
         [] {
             // This refusal needs both parts: the setup value that ties the extra field to the
             // cost centers, and a field text that is not among them.
             execute("UPDATE QJSETUP SET Column_5 = '2'");
             execute("UPDATE INTRANSHDR SET String1 = 'EXPORT' WHERE SiteID = 'JKT' AND Sys = 7");
         },
         "Warning", "Extra Field : Department must be in Cost Center Details"},
        // The form tells a waiting approver under a warning, where the list tells him under an error.
        {"BOB", [] { inTurns(enteredShipment); }, "Warning",
         "Access denied !|Another user must approve first."},
        {"BOB", [] { inTurns(enteredShipment, true); }, "Warning",
         "Access denied !|Another group must approve first."},
    };
    for (const auto& each : cases)
        undoing([&] {
            each.arrange();
            as(each.login);
            change(enteredShipment, [&](Screen form) {
                // The login doubles as the row to choose, so each approver acts on his own row and
                // the refusal comes from the arranged condition, not from choosing someone else's.
                form.choose(each.login).press("Approve");
                form.expectMessage(each.caption, each.text);
            });
            // Looks for "=1" anywhere in the joined rows, so an approval wrongly written for
            // either approver fails the case.
            EXPECT_THAT(query<std::string>(approvalsOf, enteredShipment),
                        testing::Not(testing::HasSubstr("=1")))
                << each.text;
        });
}

// The change falls between choosing the row and pressing Approve, so the form still holds the old
// group. It has to notice that the stored row differs and ask again rather than approve.
TEST_F(HeaderApproval, ARowGivenToAnotherSinceItWasChosenIsNotApproved)
{
    as("ANN");
    change(enteredShipment, [&](Screen form) {
        form.choose("ANN");
        execute("UPDATE INTRANSHDRAPPROVAL SET GroupNo = 2 WHERE SiteID = 'JKT' AND Sys = 7 AND ApproverID = "
                "'ANN'");
        form.press("Approve");
        form.expectMessage("Information", "Approval list changed, Please approve again!");
    });
    EXPECT_EQ(query<std::string>(approvalsOf, enteredShipment), "ANN=0,BOB=0");
}

TEST_F(HeaderApproval, WhileTheApprovalSetCannotBeToldNoApproverTakesATurn)
{
    inTurns(enteredShipment);
    // The database cannot say which approval set applies, as while its function is being replaced.
    execute("ALTER FUNCTION GetPK_Approval(Code, integer, Code) RENAME TO GetPK_Approval_Away");
    as("BOB");
    change(enteredShipment, [&](Screen form) {
        // The failed lookup is already reported while the form opens. That message is taken off
        // the queue so that the next front message can be told to come from pressing Approve.
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().front().caption, "File Error");
        messages().pop_front();
        form.choose("BOB").press("Approve");
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().front().caption, "File Error");
        messages().pop_front();
        EXPECT_EQ(query<std::string>(approvalsOf, enteredShipment), "ANN=0,BOB=0");

        // Once the database answers again, Bob waits for Ann.
        execute("ALTER FUNCTION GetPK_Approval_Away(Code, integer, Code) RENAME TO GetPK_Approval");
        // The same chosen row is tried again in the same window, which shows that the earlier
        // failure was not remembered and that the normal turn rule applies once the function has
        // its name back.
        form.press("Approve");
        form.expectMessage("Warning", "Access denied !|Another user must approve first.");
    });
    EXPECT_EQ(query<std::string>(approvalsOf, enteredShipment), "ANN=0,BOB=0");
}

TEST_F(HeaderApproval, AnEmptyRequiredExtraFieldHoldsTheApprovalWithoutAWord)
{
    // Makes an extra field required that the demo shipment leaves empty. No message is expected,
    // so the untouched approval rows are what shows the refusal.
    execute("UPDATE QJSETUP SET lookup2 = 1");
    as("ANN");
    change(enteredShipment, [&](Screen form) { form.choose("ANN").press("Approve"); });
    EXPECT_EQ(query<std::string>(approvalsOf, enteredShipment), "ANN=0,BOB=0");
}

// Starts each case from Ann's approval and lets one other record lean on the shipment. A text in
// the case means refusal and the row staying at 1; an empty text means the row goes back to 0.
TEST_F(HeaderApproval, UnapprovalRefusesWhileOthersRelyOnTheApproval)
{
    const auto shipment = numberOf(enteredShipment);
    struct Case {
        std::function<void()> arrange;
        const char* text; ///< empty: the approval may be withdrawn
    };
    // Builds an arrangement that puts the shipment on a load sheet with the given line status,
    // sheet confirmation and void flag. The inner lambda copies these arguments, since it runs
    // after this one has returned.
    const auto sheetLine = [&](int status, int confirmed, int voided) {
        return [=] {
            execute("INSERT INTO INLOADSHEET (SiteID, Sys, PeriodID, SheetNo, Confirmed, Void_)"
                    " VALUES ('JKT', 900, 2, 'LS9', $1, $2)",
                    confirmed, voided);
            execute("INSERT INTO INLOADSHEETDTL (SiteID, Sys, LineNo, ShipmentNo, Status)"
                    " VALUES ('JKT', 900, 1, $1, $2)",
                    shipment, status);
        };
    };
    // A live purchase request for the shipment blocks unapproval, while a voided one does not; the
    // two cases below differ in this argument alone.
    const auto purchaseRequest = [&](int voided) {
        return [=] {
            execute(
                "INSERT INTO PRTRANSHDR (SiteID, Sys, TrNo, PeriodID, Void_) VALUES ('JKT', 900, 'PR0042', "
                "2, $1)",
                voided);
            execute("INSERT INTO PRTRANSDTL (SiteID, Sys, LineNo, ShipmentTRNo) VALUES ('JKT', 900, 1, $1)",
                    shipment);
        };
    };
    // The shipment's order is a work order of the customer of that queue entry.
    const auto orderOfQueueEntry = [&](const char* queueNo) {
        return [=] {
            // The queue entry is reached in two steps: the shipment names the order SO00004, and
            // that order's own OrderNo carries the queue number.
            execute("UPDATE PSTRANSHDR SET OrderNo = $1 WHERE TrNo = 'SO00004'", std::string{queueNo});
            execute("UPDATE INTRANSHDR SET OrderNo = 'SO00004' WHERE SiteID = 'JKT' AND Sys = 7");
        };
    };
    // Shared by the three refused sheet cases: status 1 or 4 on an unconfirmed sheet, and status 2
    // on a confirmed one. Status 4 once confirmed, status 3, and status 1 on a voided sheet let
    // the approval go.
    constexpr auto onSheet = "Cannot unapprove this shipment, because it's already on load sheet";
    const Case cases[] = {
        {purchaseRequest(0), "Cannot unapprove transaction! |See IN Purchase Request no. PR0042 (period 2)."},
        {purchaseRequest(1), ""},
        // The demo's queue: the customer of QIN0004 has been queued out, the one of QIN0002 still waits.
        {orderOfQueueEntry("QIN0004"),
         "Cannot unapprove this shipment, because in QueueLog no.QIN0004 is Closed"},
        {orderOfQueueEntry("QIN0002"), ""},
        {[] {
             // inTurns deletes the approval the loop gave Ann beforehand, so she approves again
             // here and Bob follows. With Bob's later approval standing, Ann may not withdraw hers
             // first.
             inTurns(enteredShipment);
             approveAs("ANN", enteredShipment);
             approveAs("BOB", enteredShipment);
         },
         "Access denied !|Another user must unapprove first."},
        {sheetLine(1, 0, 0), onSheet},
        {sheetLine(2, 1, 0), onSheet},
        {sheetLine(4, 0, 0), onSheet},
        {sheetLine(4, 1, 0), ""},
        {sheetLine(3, 0, 0), ""},
        {sheetLine(1, 0, 1), ""},
    };
    for (const auto& each : cases)
        undoing([&] {
            approveAs("ANN", enteredShipment);
            each.arrange();
            as("ANN");
            change(enteredShipment, [&](Screen form) {
                form.choose("ANN").press("Unapprove");
                if (*each.text) form.expectMessage("Warning", each.text);
            });
            // Reads Ann's row alone, because in the case approved in turns Bob's row is also 1 and
            // stays so.
            EXPECT_EQ(query<int>("SELECT Approved FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = 7"
                                 " AND ApproverID = 'ANN'"),
                      *each.text ? 1 : 0)
                << each.text;
        });
}

// The approval happens during the save, with the header still in the form's buffer as unapproved.
// The test guards the order of writes: the buffer must not overwrite the flag that the approval
// has just set.
TEST_F(HeaderApproval, ImmediateApprovalAtSaveApprovesTheNewShipmentAndTheSaveKeepsIt)
{
    as("ANN");
    // Both globals are set before the form opens: the type decides which kind of shipment it
    // inserts, and the other turns on the approval at saving.
    GLO.INTRTYPE = "SHD";
    GLO.IMMEDIATEAPPROVE = 1;
    int sys = 0;
    open(
        [] { FSHIPMENT(0); },
        [&](Screen form) {
            // The new record has its Sys as soon as the form is open. It is kept outside the story
            // because the detail line and the checks after closing both need it.
            sys = buffer<INTRANSHDR>().Sys;
            billToDemoCustomer(form);
            // Without a detail line the approval would be refused, as the next test shows. One
            // chair at 100,000 also keeps the amount low enough for a single approver to do.
            execute(
                "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, UnitPrice,"
                " GrossAmt, NetAmt) VALUES ('JKT', $1, 'CHAIR', 'MAIN', 1, 'PCS', 1, 100000, 100000, 100000)",
                sys);
            // The form ticks it from the login's setting.
            if (form.value("Immediate Approve") != "1") form.press("Immediate Approve");
            form.press("OK");
        },
        WindowRequest::Insert);
    ASSERT_NE(sys, 0);
    EXPECT_THAT(numberOf(sys), testing::StartsWith("SHD"));
    // One row of two is set, yet the header counts as approved, since for this amount either
    // approver is enough.
    EXPECT_EQ(query<std::string>(approvalsOf, sys), "ANN=1,BOB=0");
    EXPECT_EQ(flag("Approved", sys), 1) << "the save wrote back the buffer's unapproved header";
}

// The same save as above but without a detail line. The refusal affects the approval alone: the
// shipment still gets its number, and both rows wait.
TEST_F(HeaderApproval, ARefusedApprovalAtSaveIsToldAndTheShipmentIsSavedUnapproved)
{
    as("ANN");
    GLO.INTRTYPE = "SHD";
    GLO.IMMEDIATEAPPROVE = 1;
    int sys = 0;
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             sys = buffer<INTRANSHDR>().Sys;
             billToDemoCustomer(form);
             if (form.value("Immediate Approve") != "1") form.press("Immediate Approve");
             form.press("OK");
             form.expectMessage("Warning", "Access denied !|Transaction detail is empty.");
         },
         WindowRequest::Insert);
    EXPECT_THAT(numberOf(sys), testing::StartsWith("SHD"));
    EXPECT_EQ(query<std::string>(approvalsOf, sys), "ANN=0,BOB=0");
}

// The shipment stands at 2,000,000 rupiah, under the limit set here. Changing the currency on the
// screen lifts it over 2,600,000, so OK must build rows from the new amount, not from the stored
// one.
TEST_F(HeaderApproval, OkBuildsTheApprovalRowsFromTheAmountOnTheScreen)
{
    // Up to 2,600,000 rupiah either approver will do; above, Ann and then Bob.
    execute("UPDATE QJAPPROVALSETDTL SET Amount = 2600000 WHERE PK = 1");
    as("CLERK");
    change(enteredShipment, [&](Screen form) {
        // Priced in dollars, the chair comes to a little more in rupiah.
        form.chooseEntry("Currency:", "USD");
        form.expectMessage("", "Changes will be refreshed after window is reopened");
        form.press("OK");
    });
    EXPECT_EQ(query<std::string>("SELECT CurrencyID FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                                 enteredShipment),
              "USD");
    // The lowest SetPK being 2 proves that the rows of the first level, PK 1, are gone and not
    // merely joined by the new ones.
    EXPECT_EQ(query<int>("SELECT min(SetPK) FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1",
                         enteredShipment),
              2);
    EXPECT_EQ(query<std::string>("SELECT ChangedBy FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                                 enteredShipment),
              "CLERK");
}

// Each case breaks one thing OK checks before saving. The form must stay open, and an empty
// ChangedBy shows that no save took place, as the demo shipment has never been changed.
TEST_F(HeaderApproval, OkRefusesWhatTheShipmentLacks)
{
    struct Case {
        std::function<void()> arrange;
        const char* text; ///< empty: refused without a word
    };
    const Case cases[] = {
        {[] { execute("UPDATE QJTRTYPE SET ApprovalSetID = '0' WHERE TrType = 'SHD'"); },
         "Access denied !|Approval Set for \" 0 \" is not valid."},
        {[] { execute("UPDATE QJAPPROVALSET SET Valid_ = 0 WHERE AppSetID = 'SALES'"); },
         "Access denied !|Approval Set for \" SALES \" is not valid."},
        {[] { execute("UPDATE QJSETUP SET Column_5 = '2'"); },
         "Extra Field : Department must be in Cost Center Details"},
        {[] { execute("UPDATE QJSETUP SET lookup3 = 1"); }, ""},
    };
    for (const auto& each : cases)
        undoing([&] {
            each.arrange();
            as("CLERK");
            change(enteredShipment, [&](Screen form) {
                form.press("OK");
                if (*each.text) form.expectMessage("Warning", each.text);
                EXPECT_TRUE(form.window().isOpen()) << each.text;
            });
            EXPECT_EQ(query<std::string>("SELECT ChangedBy FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = 7"),
                      "")
                << each.text;
        });
}

// With two days allowed, the range runs from the server's date less two up to that date itself. If
// the server says the 10th, the 7th typed here is refused and the message names the 8th and the
// 10th.
TEST_F(HeaderApproval, ANewShipmentIsDatedWithinTheDaysAroundTheServersThatTheCompanyAllows)
{
    setConfig("IN_ENFORCE_SERVER_DATE", "1");
    setConfig("ShipmentBackdated", "2");
    // Stores the clerk's right to change the transaction date as 0, so the limit is tested on a
    // login without that right.
    execute("INSERT INTO QJLOGINRIGHT VALUES ('CLERK', 'fShipment', 'Change TrDate', 0)");
    as("CLERK");
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             // Today comes from the database rather than the local clock, because the rule is
             // measured against the server's date and the two may differ around midnight.
             const auto today = query<Date>("SELECT current_date");
             form.type("Date:", (today - 3).dayMonthYear());
             form.expectMessage("Warning", "Transaction Date must be between " + (today - 2).dayMonthYear() +
                                               " and " + today.dayMonthYear() + " for this transaction");
             EXPECT_TRUE(form.hasFocus("Date:"));
             // After the refusal the field holds today's date again and keeps the focus, so the
             // rejected entry cannot be carried on into the save.
             EXPECT_EQ(form.value("Date:"), today.dayMonthYear());
         },
         WindowRequest::Insert);
}

TEST_F(HeaderApproval, ANewShipmentOfAnOrderKeepsNoLotLineWithoutQuantity)
{
    as("CLERK");
    GLO.INTRTYPE = "SHP";
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             // The order's own lines stay out, and a lot line without quantity comes in instead.
             form.press("Do not auto-download from SO");
             form.type("Order No:#2", "SO00004");
             // The line is written straight to the table under the Sys of the shipment still being
             // entered, with both quantities at 0, so OK has to find it in the database.
             execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
                     " VALUES ('JKT', $1, 'INK', 'MAIN', 0, 'PCS', 0)",
                     buffer<INTRANSHDR>().Sys);
             form.press("OK");
             form.expectMessage("Warning",
                                "There are some details using lots have empty qty.|It must be filled.");
             EXPECT_TRUE(form.window().isOpen());
         },
         WindowRequest::Insert);
}

// Shipments of this type get no number from the program. With the customer filled in, OK leaves
// the number empty and the window open, waiting for the user to type one.
TEST_F(HeaderApproval, AHandNumberedShipmentWaitsForItsNumber)
{
    as("CLERK");
    GLO.INTRTYPE = "SHH";
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             billToDemoCustomer(form);
             form.press("OK");
             EXPECT_EQ(form.value("Transaction No:"), "");
             EXPECT_TRUE(form.window().isOpen());
         },
         WindowRequest::Insert);
}

} // namespace
} // namespace kestramole
