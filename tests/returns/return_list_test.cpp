#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/request.h"
#include "platform/ui/rights.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/returns/return_list.h"
#include "src/returns/returns.h"
#include "tests/support/screen.h"

#include <filesystem>

namespace kestramole {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The tests hold on to Sys rather than the number, because a number can change under them, as it
// does in the ':77' case of the approval test.
int sysOf(std::string_view trNo)
{
    return query<int>("SELECT Sys FROM INTRANSHDR WHERE SiteID = 'JKT' AND TrNo = $1", std::string{trNo});
}

/// The tower's second chair came back too, a copy of the first return: entered, numbered and waiting for
/// Ann or Bob.
int enterSecondChairReturn()
{
    // One above the site's highest key is free. jsonb_populate_record starts from the row of
    // SRJ00001 and overwrites just the five named columns, so everything else, such as the
    // customer and the period, stays as in the original. The names are in lower case because
    // PostgreSQL folds unquoted column names.
    const auto sys = query<int>("SELECT max(Sys) + 1 FROM INTRANSHDR WHERE SiteID = 'JKT'");
    // The header brings the order's chair still to be returned, and its link to the shipment, with it, as
    // the form downloads them.
    execute("INSERT INTO INTRANSHDR SELECT (jsonb_populate_record(h, jsonb_build_object('sys', $1::integer,"
            " 'trno', 'SRJ00002', 'approved', 0, 'netamt', 0, 'controltotal', 0))).*"
            " FROM INTRANSHDR h WHERE SiteID = 'JKT' AND TrNo = 'SRJ00001'",
            sys);
    // The lines exist only once the header has been inserted, so this cannot move up.
    execute("UPDATE INTRANSDTL SET ReasonID = 1 WHERE SiteID = 'JKT' AND Sys = $1", sys);
    // The number SRJ00002 was written by hand, so the counter of its type has to be moved on to
    // stay in step with it.
    execute("UPDATE QJNUMBERING SET Counter = Counter + 1 WHERE TrType = 'SRJ'");
    // Comes after the lines, because who must approve depends on the amount. A test that changes
    // the quantity has to call this again.
    buildApprovalRows(sys);
    return sys;
}

// The column's position as isNarrowed counts it. It is narrowed for a login without the Price
// right.
constexpr std::size_t netAmountColumn = 12;

// A column name cannot be a bound parameter, so it is joined into the statement while the key is
// bound. Pass a column name written in the code, as in flag("Posted", approvedReturn).
int flag(std::string_view column, int sys)
{
    return query<int>(std::string{"SELECT "} + std::string{column} +
                          " FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                      sys);
}

// Counts approvers, not the header's own flag: where two must approve, a count of 1 stands beside
// Approved = 0 in the header.
int approvedRows(int sys)
{
    return query<int>(
        "SELECT count(*) FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1 AND Approved = 1", sys);
}

// A row with Granted = 0 takes the right away; a login without such a row has it. RestrictChangeNo
// works the other way round: granting it takes Change No away.
void withhold(std::string_view login, std::string_view right)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ($1, 'TSalesReturn', "
            "$2, 0)",
            std::string{login}, std::string{right});
}

/// The user prints the company's forms by form set, which offers the four other prints.
void printByFormSet(const std::string& login)
{
    setConfig("KVL_UserLimited", "1");
    // The value is stored under the login, so it must be the one that opens the list afterwards.
    execute("INSERT INTO QJPRESERVED (UserID, Module, Preserved, Value_) VALUES ($1, 'IN', 'Glo:UseFormSet', "
            "'1')",
            login);
}

/// Ann comes first and Bob second, each taking his turn.
void takeTurns()
{
    // There is no WHERE, so every approval set changes. The approval rows that SetUp has built are
    // not rebuilt for it.
    execute("UPDATE QJAPPROVALSETDTL SET Sequential = 1, GroupApproval = 0");
}

/// Stands in for the return's header form: notes what it was asked, and answers as a clerk would.
struct FormStandIn {
    // Static, because form() is a plain function with no object to keep its notes in. The notes
    // therefore outlive a test.
    static inline std::vector<std::pair<WindowRequest, short>> calls;
    // Set to Cancelled, it makes a deletion leave the row where it is.
    static inline WindowResponse response = WindowResponse::Completed;
    static void form(short viewFlag)
    {
        // Noted before anything is done, so a cancelled call is recorded too.
        calls.emplace_back(GLOBALREQUEST, viewFlag);
        // Deletes the row that the shared INTRANSHDR buffer holds, so the list must have loaded
        // the highlighted return there before it calls the form. Insert and Change leave the
        // database alone.
        if (GLOBALREQUEST == WindowRequest::Delete && response == WindowResponse::Completed)
            execute("DELETE FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2",
                    buffer<INTRANSHDR>().SiteID.str(), buffer<INTRANSHDR>().Sys);
        GLOBALRESPONSE = response;
    }
};

// A test may put another form, or none, into returns::returnForm and need not put it back.
class ReturnList : public ScreenTest {
protected:
    int approvedReturn = 0; // SRJ00001, the tower's first chair: approved, not posted
    int enteredReturn = 0;  // SRJ00002, the second chair: waiting for Ann or Bob
    int voidReturn = 0;     // SRD00001

    void SetUp() override
    {
        ScreenTest::SetUp();
        // The test of Insert, Change and Delete compares the whole record of calls, so a call left
        // over from an earlier test would fail it.
        FormStandIn::calls.clear();
        FormStandIn::response = WindowResponse::Completed;
        returns::returnForm = FormStandIn::form;
        approvedReturn = sysOf("SRJ00001");
        // Copies SRJ00001, so that return must still be as the demo data has it.
        enteredReturn = enterSecondChairReturn();
        voidReturn = sysOf("SRD00001");
    }
    void TearDown() override
    {
        returns::returnForm = FSALESRETURN;
        ScreenTest::TearDown();
    }
};

TEST_F(ReturnList, ListsThePeriodsReturnsOnlyAndRegistersItsRights)
{
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        EXPECT_EQ(list.title(), "Sales Return");
        const auto rows = list.rows();
        // Two returns of the demo and the one from SetUp. With the count fixed, the three numbers
        // below leave no room for a fourth row.
        EXPECT_EQ(rows.size(), 3u);
        for (const auto* number : {"SRJ00001", "SRJ00002", "SRD00001"})
            EXPECT_THAT(rows, Contains(HasSubstr(number)));
        // Shipments lie in the same table as returns, so only the list's own filter keeps them
        // out.
        EXPECT_THAT(rows, Not(Contains(HasSubstr("SHD"))));
        EXPECT_THAT(rows, Contains(HasSubstr("Bumi Karya")));
        ASSERT_NE(list.window().rights(), nullptr);
        // The places between the bars count, the empty ones too: the sixth and the eleventh hold
        // no name. A right that moves to another place fails here even if no name is lost.
        EXPECT_EQ(list.window().rights()->list(),
                  "Access|Insert|Change|Delete|Print||Post/Unpost|Void|RestrictChangeNo|Price||Print2|Print3|"
                  "Print4|Print5|Approve|Preview|Reprint|Create Invoice|||||||||||||");
        // 4 is the TransCode that the returns carry, here and in the deletion log.
        EXPECT_EQ(GLO.TRANSCODE, 4);
    });
    // A point-of-sale return is listed only where the company includes them.
    execute("UPDATE INTRANSHDR SET POS_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", voidReturn);
    // Opened anew, so that the list reads the changed row. IN_IncludePOS is not switched on here,
    // unlike in the point-of-sale test.
    as("CLERK").open(TSALESRETURN,
                     [&](Screen list) { EXPECT_THAT(list.rows(), Not(Contains(HasSubstr("SRD00001")))); });
}

TEST_F(ReturnList, TheSuitesRefreshShowsAReturnEnteredElsewhereMeanwhile)
{
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        ASSERT_EQ(list.rows().size(), 3u);
        // Another clerk saves a new return while the list stays open.
        execute(
            "INSERT INTO INTRANSHDR SELECT (jsonb_populate_record(h, jsonb_build_object('sys', max_sys + 1,"
            " 'trno', 'SRJ00003', 'netamt', 0, 'controltotal', 0))).*"
            " FROM INTRANSHDR h,"
            " (SELECT max(Sys) AS max_sys FROM INTRANSHDR WHERE SiteID = 'JKT') m"
            " WHERE SiteID = 'JKT' AND Sys = $1",
            enteredReturn);
        // Proves that the open list does not pick up the row by itself, so its appearance below is
        // the work of refresh().
        EXPECT_THAT(list.rows(), Not(Contains(HasSubstr("SRJ00003"))));
        list.window().refresh();
        EXPECT_THAT(list.rows(), Contains(HasSubstr("SRJ00003")));
        // The row must be more than shown: it can be highlighted and the buttons follow it. As a
        // copy of the unapproved SRJ00002 it offers Void.
        list.choose("SRJ00003");
        EXPECT_TRUE(list.isEnabled("Void"));
    });
}

TEST_F(ReturnList, ButtonsFollowTheHighlightedReturn)
{
    // Goods Back is one of the prints that the form set offers, and it is checked below.
    printByFormSet("ADMIN");
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        // The three rows are visited in an order that flips the buttons: Void and Change No go
        // from enabled to disabled, Post and Create Invoice from disabled to enabled, Goods Back
        // from enabled to disabled. A state left over from the previous row would show.
        list.choose("SRJ00002");
        EXPECT_TRUE(list.isEnabled("Void"));
        EXPECT_TRUE(list.isEnabled("Change No"));
        EXPECT_FALSE(list.isEnabled("&Post"));
        EXPECT_FALSE(list.isEnabled("Create &Invoice"));

        list.choose("SRJ00001");
        EXPECT_FALSE(list.isEnabled("Void"));
        EXPECT_FALSE(list.isEnabled("Change No"));
        EXPECT_TRUE(list.isEnabled("&Post"));
        EXPECT_TRUE(list.isEnabled("Create &Invoice"));
        EXPECT_TRUE(list.isEnabled("Goods Back"));

        // A void return can be previewed, no longer printed, voided or renumbered.
        list.choose("SRD00001");
        EXPECT_TRUE(list.isEnabled("Pre&view"));
        EXPECT_FALSE(list.isEnabled("Void"));
        EXPECT_FALSE(list.isEnabled("Change No"));
        EXPECT_FALSE(list.isEnabled("Print"));
        EXPECT_FALSE(list.isEnabled("Goods Back"));
    });
}

TEST_F(ReturnList, APointOfSaleReturnCanOnlyBeShownAndPrinted)
{
    // Without this the list would leave the row out and there would be nothing to choose.
    setConfig("IN_IncludePOS", "1");
    // The return is otherwise one that offers Void and Change No to ADMIN, so their loss below
    // comes from the point-of-sale mark.
    execute("UPDATE INTRANSHDR SET POS_ = 1, POS_StationID = 'TILL1' WHERE SiteID = 'JKT' AND Sys = $1",
            enteredReturn);
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00002");
        EXPECT_TRUE(list.isEnabled("Pre&view"));
        EXPECT_TRUE(list.isEnabled("Print"));
        for (const auto* button : {"&Delete", "&Approve", "&Post", "Create &Invoice", "Void", "Change No"})
            EXPECT_FALSE(list.isEnabled(button)) << button;
        // The till's own columns are shown.
        EXPECT_THAT(list.highlightedRow().value_or(""), HasSubstr("TILL1"));
    });
}

TEST_F(ReturnList, LinesApprovedUnderAnUnapprovedHeaderOfferNeitherPostNorInvoice)
{
    // Three chairs are over five million, which both approvers must approve: Ann has, Bob not yet.
    execute("SELECT requantify_line(h, 1, 3) FROM INTRANSHDR h WHERE SiteID = 'JKT' AND Sys = $1",
            enteredReturn);
    // The rows from SetUp were built for one chair. A return of one chair is summarised at
    // 2,600,000, so three come to 7,800,000, over the limit, and Bob is needed as well as Ann.
    buildApprovalRows(enteredReturn);
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 1 WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = 'ANN'",
        enteredReturn);
    // The premise of the test: one approval has been given, yet the header still counts as
    // unapproved.
    ASSERT_EQ(flag("Approved", enteredReturn), 0);
    // The row before keeps both enabled.
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001");
        ASSERT_TRUE(list.isEnabled("Create &Invoice"));
        list.choose("SRJ00002");
        EXPECT_FALSE(list.isEnabled("&Post"));
        EXPECT_FALSE(list.isEnabled("Create &Invoice"));
        // An unapproved return normally offers Void; the first approver's mark is enough to take
        // that away.
        EXPECT_FALSE(list.isEnabled("Void"));
    });
}

TEST_F(ReturnList, AClosedPeriodLeavesOnlyChangeAndPrinting)
{
    // Period 2 is the one the returns belong to. The period is closed before the list opens.
    execute("UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = 2");
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        // Void and Change No are enabled on this row while the period is open, so it is the
        // closing that disables them.
        list.choose("SRJ00002");
        for (const auto* button :
             {"Insert", "&Delete", "&Post", "Create &Invoice", "Change No", "Void", "&Approve"})
            EXPECT_FALSE(list.isEnabled(button)) << button;
        EXPECT_TRUE(list.isEnabled("&Change"));
        EXPECT_TRUE(list.isEnabled("Print"));
    });
}

TEST_F(ReturnList, RightsHideWhatTheyWithhold)
{
    // The four rights are taken away together. Shipments stays visible, so losing Print2 does not
    // take the other prints along.
    for (const auto* right : {"Price", "Approve", "Print2", "Create Invoice"}) withhold("CLERK", right);
    execute("UPDATE QJLOGIN SET UserGroup = 'ChangeNo' WHERE LoginID = 'CLERK'");
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        EXPECT_FALSE(list.isVisible("Sort By:"));
        EXPECT_FALSE(list.isVisible("&Approve"));
        EXPECT_FALSE(list.isVisible("Goods Back"));
        EXPECT_FALSE(list.isVisible("Create &Invoice"));
        EXPECT_TRUE(list.isVisible("Shipments"));
        // The group's name in any capitals gives Change No.
        EXPECT_TRUE(list.isVisible("Change No"));
        EXPECT_TRUE(list.window().lists().front()->isNarrowed(netAmountColumn));
    });
    // Gives the four rights back, but the login stays in its group, which by itself would show
    // Change No. That the button is hidden below means the restriction outweighs the group.
    execute("DELETE FROM QJLOGINRIGHT WHERE LoginID = 'CLERK'");
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'TSalesReturn', 'RestrictChangeNo', 1)");
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        EXPECT_FALSE(list.isVisible("Change No"));
        EXPECT_TRUE(list.isVisible("Sort By:"));
        EXPECT_FALSE(list.window().lists().front()->isNarrowed(netAmountColumn));
    });
}

TEST_F(ReturnList, WhoMayReprintButNotPrintSeesPrintOnPrintedReturnsOnly)
{
    withhold("CLERK", "Print");
    // The mark decides which right counts: on a printed return the button reads Reprint and needs
    // that right, on an unprinted one it reads Print and needs the other.
    execute("UPDATE INTRANSHDR SET Printed = 1 WHERE SiteID = 'JKT' AND Sys = $1", approvedReturn);
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001");
        EXPECT_TRUE(list.isVisible("Reprint"));
        list.choose("SRJ00002");
        EXPECT_FALSE(list.isVisible("Print"));
    });
    // Without either right there is no printing at all.
    withhold("CLERK", "Reprint");
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001");
        EXPECT_FALSE(list.isVisible("Reprint"));
    });
}

TEST_F(ReturnList, InsertChangeAndDeleteOpenTheHeaderFormAndADeletionIsLogged)
{
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        list.press("Insert");
        list.choose("SRJ00002").press("&Change");
        list.choose("SRD00001").press("&Delete");
        EXPECT_THAT(list.rows(), Not(Contains(HasSubstr("SRD00001"))));
    });
    // One entry for each press, in the order of the presses; the second value is the view flag
    // handed to the form. Comparing the whole vector also catches a form opened twice.
    const std::vector<std::pair<WindowRequest, short>> expected{
        {WindowRequest::Insert, 0}, {WindowRequest::Change, 0}, {WindowRequest::Delete, 0}};
    EXPECT_EQ(FormStandIn::calls, expected);
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJEDITDELETELOG WHERE App = 'IN' AND TransCode = 4"
                         " AND TrType = 'SRD' AND TrNo = 'SRD00001' AND LoginID = 'CLERK'"),
              1);
}

TEST_F(ReturnList, ChangeOpensTheHighlightedReturnInItsHeaderForm)
{
    returns::returnForm = FSALESRETURN;
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00002").press("&Change", [&](Screen form) {
            EXPECT_EQ(form.title(), "Sales Return - Record Will Be Changed");
            EXPECT_EQ(form.value("No:"), "SRJ00002");
            form.key("Escape");
        });
        // Leaving the form must bring the user back to the same row, not to the top of the list.
        EXPECT_THAT(list.highlightedRow().value_or(""), HasSubstr("SRJ00002"));
    });
}

TEST_F(ReturnList, ACancelledDeletionLogsNothingButKeepsWhoTouchedTheReturn)
{
    // Set after SetUp, which has just reset it to Completed.
    FormStandIn::response = WindowResponse::Cancelled;
    as("CLERK").open(TSALESRETURN, [&](Screen list) { list.choose("SRJ00002").press("&Delete"); });
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJEDITDELETELOG WHERE TrNo = 'SRJ00002'"), 0);
    EXPECT_EQ(query<std::string>("SELECT ChangedBy FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                                 enteredReturn),
              "CLERK");
}

TEST_F(ReturnList, WithoutTheHeaderFormTheUpdateButtonsStayDisabled)
{
    // A null pointer means that there is no form to call, so the list has to test it before it
    // enables the three buttons. Void works without the form and stays enabled.
    returns::returnForm = nullptr;
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00002");
        EXPECT_FALSE(list.isEnabled("Insert"));
        EXPECT_FALSE(list.isEnabled("&Change"));
        EXPECT_FALSE(list.isEnabled("&Delete"));
        EXPECT_TRUE(list.isEnabled("Void"));
    });
}

TEST_F(ReturnList, ApprovalTakesTheApproversTurnAndMarksTheLoginsOwnRowOnly)
{
    takeTurns();
    as("BOB").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00002").press("&Approve");
        list.expectMessage("Error", "Access denied !|Another user must approve first.");
    });
    // The refusal must come before anything is written.
    EXPECT_EQ(approvedRows(enteredReturn), 0);
    as("ANN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00002").press("&Approve");
        // The button follows the login, not the return: Ann has nothing left to approve although
        // Bob's turn is still to come.
        EXPECT_FALSE(list.isEnabled("&Approve"));
    });
    EXPECT_EQ(query<std::string>("SELECT string_agg(ApproverID || '=' || Approved, ',' ORDER BY ApproverNo)"
                                 " FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1",
                                 enteredReturn),
              "ANN=1,BOB=0");
    // PostgreSQL gives a true comparison as the text "t". The date must be filled in together with
    // the mark.
    EXPECT_EQ(query<std::string>("SELECT ApprovedDate::text = current_date::text FROM INTRANSHDRAPPROVAL"
                                 " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = 'ANN'",
                                 enteredReturn),
              "t");
}

TEST_F(ReturnList, ApprovalRefusesAReturnThatIsNotReady)
{
    // Builds a step that runs later with the entered return's key as $1. Keeping only the pointer
    // to the statement is enough, because the statements are literals.
    const auto onReturn = [this](const char* statement) {
        return [this, statement] { execute(statement, enteredReturn); };
    };
    // For statements without a $1: PostgreSQL rejects a bound value that the statement has no
    // place for.
    const auto alone = [](const char* statement) { return [statement] { execute(statement); }; };
    // The cases run one after another on the same data, so each needs a step that takes its change
    // back. The row is the number under which the list shows the return at that moment, which the
    // first case changes.
    struct Case {
        std::function<void()> arrange;
        std::function<void()> undo;
        const char* row;
        const char* text;
    };
    const Case cases[] = {
        {onReturn("UPDATE INTRANSHDR SET TrNo = ':77' WHERE SiteID = 'JKT' AND Sys = $1"),
         onReturn("UPDATE INTRANSHDR SET TrNo = 'SRJ00002' WHERE SiteID = 'JKT' AND Sys = $1"), ":77",
         "Cannot approve document with malformed transaction number (:nnn...)."},
        {onReturn("UPDATE INTRANSDTL SET QT = 0 WHERE SiteID = 'JKT' AND Sys = $1"),
         onReturn("UPDATE INTRANSDTL SET QT = 1 WHERE SiteID = 'JKT' AND Sys = $1"), "SRJ00002",
         "Access denied !|One or more item(s) has no quantity."},
        {onReturn("UPDATE INRETURNDTL SET Qty = 0 WHERE SiteID = 'JKT' AND Sys = $1"),
         onReturn("UPDATE INRETURNDTL SET Qty = 1 WHERE SiteID = 'JKT' AND Sys = $1"), "SRJ00002",
         "Access denied !|Return detail qty cannot be zero or Shipment No returned is unspecified"},
        // A receiving's number is no shipment's.
        {onReturn(
             "UPDATE INRETURNDTL SET ShipmentNo = (SELECT TrNo FROM INTRANSHDR WHERE TransCode = 1 LIMIT 1)"
             " WHERE SiteID = 'JKT' AND Sys = $1"),
         onReturn("UPDATE INRETURNDTL SET ShipmentNo = 'SHJ00001' WHERE SiteID = 'JKT' AND Sys = $1"),
         "SRJ00002",
         "Access denied !|Return detail qty cannot be zero or Shipment No returned is unspecified"},
        // Shipments' invoice type cannot credit a return.
        {alone("UPDATE QJTRTYPE SET AutoInvoice = 1, InvoiceTrType = 'INV' WHERE TrType = 'SRJ'"),
         alone("UPDATE QJTRTYPE SET AutoInvoice = 0, InvoiceTrType = '' WHERE TrType = 'SRJ'"), "SRJ00002",
         "Access denied !|Invoice Type is not valid."},
    };
    // Each list is opened after its arrangement, so that it shows the changed return. Were a
    // change not taken back, a later case could stop at the earlier one's message.
    for (const auto& each : cases) {
        each.arrange();
        as("ANN").open(TSALESRETURN, [&](Screen list) {
            list.choose(each.row).press("&Approve");
            list.expectMessage("Warning", each.text);
        });
        EXPECT_EQ(approvedRows(enteredReturn), 0) << each.text;
        each.undo();
    }
    // Ready again, the return is approved.
    as("ANN").open(TSALESRETURN, [&](Screen list) { list.choose("SRJ00002").press("&Approve"); });
    // Also shows that the undo steps have restored all that approval looks at.
    EXPECT_EQ(approvedRows(enteredReturn), 1);
}

TEST_F(ReturnList, RequiredExtraFieldsAreThoseThatReturnsUse)
{
    // Gives the first extra header field a name. HT1 stands for that field in the table of uses,
    // and String1 holds its value on the return.
    execute("UPDATE QJSETUP SET Hdr1Name = 'Warehouse Note', lookup1 = 1 WHERE ID = 1");
    // Clears the uses already there, so that only those inserted below decide.
    execute("DELETE FROM QJHEADERTRANSACTION WHERE ID = 'HT1'");
    // Shipments require the field, returns do not.
    execute("INSERT INTO QJHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Shipment')");
    execute("UPDATE INTRANSHDR SET String1 = '' WHERE SiteID = 'JKT' AND Sys = $1", enteredReturn);
    as("ANN").open(TSALESRETURN, [&](Screen list) { list.choose("SRJ00002").press("&Approve"); });
    EXPECT_EQ(approvedRows(enteredReturn), 1);

    // Takes Ann's approval back, date included, so that she can press Approve a second time on the
    // same return.
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND Sys = $1",
        enteredReturn);
    execute("INSERT INTO QJHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Sales Return')");
    as("ANN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00002").press("&Approve");
        list.expectMessage("Warning", "Access denied !|One or more extra fields has not been set.");
    });
    EXPECT_EQ(approvedRows(enteredReturn), 0);
}

TEST_F(ReturnList, PostingWithoutJournalSetsAndClearsTheFlag)
{
    // With this setting Post only sets the flag: no posting window opens, unlike in the test that
    // posts through the windows.
    setConfig("KVL_IN_PostWithoutJurnal", "1");
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001").press("&Post");
        EXPECT_EQ(flag("Posted", approvedReturn), 1);
        // The button's caption has changed on the spot; the row is not chosen again.
        list.press("&Unpost");
        EXPECT_EQ(flag("Posted", approvedReturn), 0);
    });
}

TEST_F(ReturnList, AReturnUnapprovedSinceItWasHighlightedIsNotPosted)
{
    setConfig("KVL_IN_PostWithoutJurnal", "1");
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001");
        ASSERT_TRUE(list.isEnabled("&Post"));
        // Changed behind the open list, which still shows Post enabled from when the row was
        // highlighted.
        execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND "
                "Sys = $1",
                approvedReturn);
        // The press has to look at the return again. Going by the enabled button alone would post
        // a return that is no longer approved.
        list.press("&Post");
        EXPECT_FALSE(list.isEnabled("&Post"));
    });
    EXPECT_EQ(flag("Posted", approvedReturn), 0);
}

TEST_F(ReturnList, UnpostingIsRefusedWhileTheGeneratedJournalIsPosted)
{
    // Posts through the database function, which also generates the journal. The journal carries
    // the return's number as its SourceNo and has a Posted flag of its own.
    execute("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", approvedReturn);
    ASSERT_EQ(flag("Posted", approvedReturn), 1);
    execute("UPDATE GLTRHDR SET Posted = 1 WHERE SourceNo = 'SRJ00001'");
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001").press("&Unpost");
        list.expectMessage(
            "Unposting IN Sales Return",
            "Error : Cannot unpost because computer generated journal in G/L has been posted.");
    });
    EXPECT_EQ(flag("Posted", approvedReturn), 1);
    // With the journal open again the same press succeeds, so the journal's flag was all that
    // stood in the way.
    execute("UPDATE GLTRHDR SET Posted = 0 WHERE SourceNo = 'SRJ00001'");
    as("ADMIN").open(TSALESRETURN, [&](Screen list) { list.choose("SRJ00001").press("&Unpost"); });
    EXPECT_EQ(flag("Posted", approvedReturn), 0);
}

TEST_F(ReturnList, AnApprovedReturnIsPostedAndCreditedThroughTheirWindows)
{
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        // The setting for posting without a journal is off here, so the button opens a window that
        // asks for the batch.
        list.choose("SRJ00001").press("&Post", [&](Screen posting) {
            EXPECT_EQ(posting.title(), "Post Transaction");
            posting.chooseEntry("Batch ID:", "Stock journals").press("OK");
        });
        EXPECT_TRUE(list.isEnabled("&Unpost"));
        list.press("Create &Invoice", [&](Screen invoicing) {
            invoicing.chooseEntry("Invoice Type:", "Project credit note").press("OK");
        });
        // Credited once: the return cannot be invoiced again.
        EXPECT_FALSE(list.isEnabled("Create &Invoice"));
        // A credit note that exists but is not posted does not yet prevent unposting.
        EXPECT_TRUE(list.isEnabled("&Unpost"));
    });
    EXPECT_EQ(flag("Posted", approvedReturn), 1);
    // The return's InvoiceNo is the credit note's number. The join finds the note by it, and CRJ
    // is the code behind the entry chosen above.
    EXPECT_EQ(query<std::string>("SELECT i.TrType FROM INTRANSHDR h JOIN RPTRANSHDR i ON i.TrNo = h.InvoiceNo"
                                 " WHERE h.SiteID = 'JKT' AND h.Sys = $1",
                                 approvedReturn),
              "CRJ");
}

TEST_F(ReturnList, UnpostingIsRefusedWhileTheCreditNoteIsPosted)
{
    execute("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", approvedReturn);
    // Has to come before the update below, which finds the credit note by the InvoiceNo that this
    // call leaves on the return.
    execute("SELECT IN_CreateRP('JKT', $1, 'CRJ', 0, 'CLERK')", approvedReturn);
    execute("UPDATE RPTRANSHDR SET Posted = 1 WHERE TrNo = (SELECT InvoiceNo FROM INTRANSHDR"
            " WHERE SiteID = 'JKT' AND Sys = $1)",
            approvedReturn);
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001").press("&Unpost");
        list.expectMessage("Unposting Inventory Transaction",
                           "Error : Sales Return Invoice has been posted.");
    });
    EXPECT_EQ(flag("Posted", approvedReturn), 1);
}

TEST_F(ReturnList, CreateInvoiceUnderTheTypesOwnCodeNeedsAValidInvoiceType)
{
    // The invoice is to take the return's own type, so there is nothing to choose and no window
    // opens. SRJ is not a type for invoices, hence the refusal.
    execute("UPDATE QJTRTYPE SET InvoiceAsTrType = 1 WHERE TrType = 'SRJ'");
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001").press("Create &Invoice");
        list.expectMessage("Warning", "Access denied !|Invoice Type is not valid.");
    });
    EXPECT_EQ(
        query<std::string>("SELECT coalesce(InvoiceNo, '') FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                           approvedReturn),
        "");
}

TEST_F(ReturnList, VoidAsksFirstAndNoChangesNothing)
{
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00002").press("Void");
        list.expectMessage("Void",
                           "Are you sure you want to void this record ?|Voided records can not be restored.");
        // Unless told otherwise, the question is answered with No.
        EXPECT_EQ(flag("Void_", enteredReturn), 0);
        // The answer is laid ready before the press, because the question is asked and answered
        // while the press runs.
        answer(Button::Yes);
        list.press("Void");
        list.expectMessage("Void",
                           "Are you sure you want to void this record ?|Voided records can not be restored.");
        EXPECT_FALSE(list.isEnabled("Void"));
    });
    EXPECT_EQ(flag("Void_", enteredReturn), 1);
}

TEST_F(ReturnList, EachPrintButtonPrintsItsOwnReportOfTheHighlightedReturn)
{
    // Copies of what a preview showed, which can be compared after its window has closed.
    struct Seen {
        std::string title;
        std::string text;
    };
    std::vector<Seen> previews;
    // The observer is a plain function with a context pointer, so the lambda may capture nothing
    // and receives the vector through that pointer.
    observePreviews(
        [](PreviewSeen& preview, void* context) {
            std::string text;
            // All pages are joined, so a text counts wherever the report breaks its pages.
            for (const auto& page : preview.pageTexts()) text += page + "\n";
            static_cast<std::vector<Seen>*>(context)->push_back({preview.title(), text});
        },
        &previews);
    printInto(std::filesystem::absolute("printer.pdf").string());
    printByFormSet("ADMIN");
    as("ADMIN").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001");
        // No customer has a form of its own: the preview says so and shows the company's.
        list.press("Pre&view")
            .expectMessage("Information", "Specified Printout Form not found, using default form");
        // Together with the preview this makes six reports, and their order must match the
        // expected ones below.
        for (const auto* button : {"Print", "Goods Back", "Shipments", "Lots", "Summary"}) list.press(button);
    });
    // The observer holds a pointer to the local vector, so it is removed before the test can end.
    // It comes ahead of the checks because a failing ASSERT leaves the function at once.
    observePreviews(nullptr, nullptr);
    printInto({});
    // The loop below takes its length from the previews and indexes the expected reports with it,
    // so a seventh preview would read past their end.
    ASSERT_EQ(previews.size(), 6u);
    const std::pair<const char*, std::vector<const char*>> expected[] = {
        {"RETURN NOTE", {"SRJ00001", "PT Bumi Karya", "Damaged in transit"}},
        {"RETURN NOTE", {"SRJ00001"}},
        // The chair comes back at what it cost when it was shipped.
        {"GOODS BACK", {"Return SRJ00001", "1,200,000.00"}},
        {"RETURNED SHIPMENTS", {"Shipment SHJ00001 line 1", "1,200,000.00"}},
        {"RETURNED LOTS", {"Return SRJ00001", "CHAIR"}},
        {"SALES RETURN SUMMARY", {"Return SRJ00001", "2,600,000.00"}},
    };
    for (std::size_t each = 0; each < previews.size(); ++each) {
        EXPECT_THAT(previews[each].text, HasSubstr(expected[each].first)) << previews[each].title;
        for (const auto* text : expected[each].second)
            EXPECT_THAT(previews[each].text, HasSubstr(text)) << expected[each].first;
    }
}

TEST_F(ReturnList, ARightClickOnAPrintButtonPrintsTheReturnsFromTheHighlightedOneInBatch)
{
    const auto printer = std::filesystem::absolute("batch.pdf");
    // A file left by an earlier run would otherwise satisfy the check for its existence.
    std::filesystem::remove(printer);
    printInto(printer.string());
    as("CLERK").open(TSALESRETURN, [&](Screen list) {
        list.choose("SRJ00001");
        // The right click goes to the control itself, so it is looked up by its caption among the
        // window's controls.
        Control* print = nullptr;
        for (auto* control : list.window().controls())
            if (control->caption() == "Print") print = control;
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(print->tip, "Right click to batch print.");
        // Must stand before the right click, because the batch window opens during that call.
        expectWindow([&](Screen batch) {
            EXPECT_EQ(batch.title(), "IN Batch Print1 Sales Return");
            EXPECT_EQ(batch.value("From Transaction No:"), "SRJ00001");
            // The range begins with the highlighted return. Ending it at the same number leaves
            // one return to print, so SRJ00002 must stay unmarked below.
            batch.type("to:", "SRJ00001").press("OK");
        });
        print->rightClicked();
    });
    printInto({});
    EXPECT_TRUE(std::filesystem::exists(printer));
    EXPECT_EQ(flag("Printed", approvedReturn), 1);
    EXPECT_EQ(flag("Printed", enteredReturn), 0);
}

} // namespace
} // namespace kestramole
