/*
 * Drives the shipment list through its screen and compares its buttons, messages, rows and prints
 * with what the database holds. The tests arrange rows and settings by SQL and setConfig, open the
 * list with a lambda that plays the user, and read INTRANSHDR back by query or flag. Shipments are
 * chosen on the screen by TrNo but read back mostly by Sys, so the constants and the number
 * strings must keep naming the same rows. SQL run before open shapes what the list first reads,
 * while SQL run inside the lambda plays a change made while the list stands open.
 */
#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/native.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

#include <fmt/format.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <ranges>

namespace kestramole {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The demo company's shipments at Jakarta, by their Sys.
constexpr int postedShipment = 4;  // SHD00001, approved and posted, not invoiced
constexpr int voidShipment = 6;    // SHD00003
// Some SQL below writes this number out as Sys = 7, and one constraint writes the posted
// shipment's as Sys <> 4, so the constants and those texts must change together.
constexpr int enteredShipment = 7; // SHD00004, waiting for approval

/// Gives the shipment its approvers, of whom Ann comes first and Bob second, each taking his turn.
void awaitApprovers(int sys)
{
    // There is no WHERE: each approval set becomes sequential and ungrouped. This comes before the
    // rows are built, so that they are built under the changed setup.
    execute("UPDATE QJAPPROVALSETDTL SET Sequential = 1, GroupApproval = 0");
    buildApprovalRows(sys);
}

// Reads one whole-number column of a Jakarta shipment. The column is pasted into the statement,
// because a column name cannot be a bound parameter, so pass literals only; the Sys is bound as
// $1.
int flag(std::string_view column, int sys)
{
    return query<int>(std::string{"SELECT "} + std::string{column} +
                          " FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                      sys);
}

// With this setting on, the tests press &Post or &Unpost and read the Posted flag straight
// afterwards, without a posting window to answer.
void postWithoutJournal()
{
    setConfig("KVL_IN_PostWithoutJurnal", "1");
}

class ShipmentList : public ScreenTest {};

// No login is named by as() here, so the list opens for the one the test starts with.
TEST_F(ShipmentList, ListsThePeriodsShipmentsOfTheLoginsTypes)
{
    open(TSHIPMENT, [&](Screen list) {
        EXPECT_EQ(list.title(), "Shipment");
        const auto rows = list.rows();
        EXPECT_THAT(rows, Contains(HasSubstr("SHD00004")));
        EXPECT_THAT(rows, Contains(HasSubstr("SHJ00001")));
        // Nothing but shipments: the receivings of the period stay out.
        EXPECT_THAT(rows, Not(Contains(HasSubstr("RCV"))));
        EXPECT_TRUE(list.isEnabled("Insert"));
        EXPECT_TRUE(list.isEnabled("Change"));
        EXPECT_TRUE(list.isVisible("Search:"));
        // Each hot key of the list's buttons opens one of them only.
        std::map<char, std::string> hotKeys;
        // Hidden buttons are compared too, as nothing here asks whether a control is visible. A
        // caption without a mark claims no key and is passed over.
        for (const auto* control : list.window().controls()) {
            const auto& caption = control->caption();
            const auto mark = caption.find('&');
            if (control->kind() != Control::Kind::Button || mark == std::string::npos) continue;
            // "Create I&nv Sch" has its mark at index 8, so its key is the n at index 9. Lower
            // case makes "&Post" and "&post" claim the same key, and the cast to unsigned char
            // keeps tolower from a negative value, for which it is undefined.
            const auto key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[mark + 1])));
            // emplace leaves the first owner of a key in place and returns false for the second,
            // so the failure text can name both captions.
            EXPECT_TRUE(hotKeys.emplace(key, caption).second) << caption << " and " << hotKeys[key];
        }
    });
}

TEST_F(ShipmentList, ButtonsFollowTheHighlightedShipment)
{
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        // The shipment still waits for approval, so it may be voided but neither posted nor
        // invoiced.
        list.choose("SHD00004");
        EXPECT_TRUE(list.isEnabled("Void"));
        EXPECT_FALSE(list.isEnabled("&Post"));
        EXPECT_FALSE(list.isEnabled("Create &Invoice"));

        // An approved and posted shipment turns this round: it may be unposted or invoiced, but no
        // longer voided or renumbered.
        list.choose("SHD00001");
        EXPECT_FALSE(list.isEnabled("Void"));
        EXPECT_FALSE(list.isEnabled("Change No"));
        EXPECT_TRUE(list.isEnabled("&Unpost"));
        EXPECT_TRUE(list.isEnabled("Create &Invoice"));

        // A void shipment can still be previewed, but no longer printed.
        list.choose("SHD00003");
        EXPECT_TRUE(list.isEnabled("Pre&view"));
        EXPECT_FALSE(list.isEnabled("Void"));

        // Another user has removed the shipment since the list was read.
        execute("DELETE FROM INTRANSHDR WHERE SiteID = 'JKT' AND TrNo = 'SHD00005'");
        // The row can still be chosen because the list was read before the delete. The buttons
        // must follow the database and not the row on the screen; with the delete ahead of open
        // there would be no row to choose.
        list.choose("SHD00005");
        for (const auto* button : {"Pre&view", "Print", "Void", "Change No", "&Approve"})
            EXPECT_FALSE(list.isEnabled(button)) << button;
    });
}

TEST_F(ShipmentList, APointOfSaleShipmentKeepsDeleteFromItselfOnly)
{
    // Without this setting the list leaves SHD00007 out, so it must be set before the list opens.
    setConfig("IN_IncludePOS", "1");
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        // SHD00007 was sold at the till: it can be shown and printed, nothing more.
        list.choose("SHD00007");
        EXPECT_FALSE(list.isEnabled("Delete"));
        EXPECT_FALSE(list.isEnabled("&Approve"));
        EXPECT_TRUE(list.isEnabled("Pre&view"));
        // Going from the till's sale to an ordinary shipment must give Delete back: the row
        // disables the button only while it is highlighted.
        list.choose("SHD00004");
        EXPECT_TRUE(list.isEnabled("Delete"));
        EXPECT_TRUE(list.isEnabled("Insert"));
    });
    // A right that is withheld stays withheld, whatever shipment is highlighted.
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'TShipment', 'Delete', 0)");
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        // The order of the two rows matters. The till's sale disables Delete, and moving on to
        // SHD00004 would enable it again if the row alone decided; the withheld right has to win.
        list.choose("SHD00007").choose("SHD00004");
        EXPECT_FALSE(list.isEnabled("Delete"));
        EXPECT_TRUE(list.isEnabled("Change"));
    });
}

TEST_F(ShipmentList, ApprovalTakesTheApproversTurnAndTheLoginsOwnRowOnly)
{
    awaitApprovers(enteredShipment);
    // Bob is second in turn and Ann has not approved yet, so his press is refused.
    as("BOB").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00004").press("&Approve");
        list.expectMessage("Error", "Access denied !|Another user must approve first.");
    });
    // The refusal must come before anything is stored: no row is approved, neither Bob's nor
    // Ann's.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1 AND "
                         "Approved = 1",
                         enteredShipment),
              0);
    as("ANN").open(TSHIPMENT, [&](Screen list) { list.choose("SHD00004").press("&Approve"); });
    // The rows are joined in the approvers' order, as in "ANN=1,BOB=0", and the first five
    // characters are the part for Ann.
    EXPECT_EQ(query<std::string>("SELECT string_agg(ApproverID || '=' || Approved, ',' ORDER BY ApproverNo)"
                                 " FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1",
                                 enteredShipment)
                  .substr(0, 5),
              "ANN=1");
}

// Runs one refusal after another from a table. Each case spoils the shipment in its own way,
// presses &Approve and expects that one message, with no approval row changed.
TEST_F(ShipmentList, ApprovalRefusesWhatIsNotReady)
{
    awaitApprovers(enteredShipment);
    // Makes the first extra field fail the cost centre check. The second case uses it alone; the
    // first adds a temporary number to it, which shows which of the two refusals is told first.
    const auto costCentreClosed = [] {
        execute("UPDATE QJSETUP SET Column_5 = '2'");
        execute("UPDATE INTRANSHDR SET String1 = 'EXPORT' WHERE SiteID = 'JKT' AND Sys = 7");
    };
    struct Case {
        const char* login;
        std::function<void()> arrange;
        // The number to look for after arrange has run. The first case renames the shipment, so
        // there it is ":77" and no longer "SHD00004".
        const char* row;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        // The temporary number is told before a cost centre, unlike the form.
        {"ANN",
         [&] {
             // Both faults are present at once, and only the message about the number is expected.
             costCentreClosed();
             execute("UPDATE INTRANSHDR SET TrNo = ':77' WHERE SiteID = 'JKT' AND Sys = 7");
         },
         ":77", "Warning", "Cannot approve document with malformed transaction number (:nnn...)."},
        {"ANN", costCentreClosed, "SHD00004", "Warning",
         "Extra Field : Department must be in Cost Center Details"},
        // The list alone asks for the extra fields that shipments must have.
        {"ANN",
         [] {
             execute("UPDATE QJSETUP SET Hdr1Name = 'Warehouse Note', lookup1 = 1 WHERE ID = 1");
             // Deleting first lets the insert succeed whether or not a row HT1 is there already.
             execute("DELETE FROM QJHEADERTRANSACTION WHERE ID = 'HT1'");
             execute("INSERT INTO QJHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Shipment')");
             // The field that the setup above asks for is emptied, so the shipment has lines and
             // approvers but lacks a required extra field.
             execute("UPDATE INTRANSHDR SET String1 = '' WHERE SiteID = 'JKT' AND Sys = 7");
         },
         "SHD00004", "Warning", "Access denied !|One or more extra fields has not been set."},
        {"ANN", [] { execute("DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = 7"); }, "SHD00004",
         "Warning", "Access denied !|Transaction detail is empty."},
        {"ANN", [] { execute("UPDATE INTRANSDTL SET QT = -QT WHERE SiteID = 'JKT' AND Sys = 7"); },
         "SHD00004", "Warning", "Access denied !|One or more item(s) has no quantity."},
        // A credit note cannot bill a shipment.
        {"ANN",
         [] { execute("UPDATE QJTRTYPE SET AutoInvoice = 1, InvoiceTrType = 'CRN' WHERE TrType = 'SHD'"); },
         "SHD00004", "Warning", "Access denied !|Invoice Type is not valid."},
        {"BOB",
         [] {
             execute("UPDATE QJAPPROVALSETDTL SET GroupApproval = 1");
             // awaitApprovers built these rows with grouping off, so the groups are filled in by
             // hand. Taking ApproverNo as GroupNo puts each approver in a group of his own, and
             // Bob now waits for Ann's group instead of for Ann.
             execute("UPDATE INTRANSHDRAPPROVAL SET GroupNo = ApproverNo WHERE SiteID = 'JKT' AND Sys = 7");
         },
         "SHD00004", "Warning", "Access denied !|Another group must approve first."},
    };
    // The cases would spoil one another: once the lines are deleted, the next case has no
    // quantities left to negate. Each therefore runs inside undoing and starts from what
    // awaitApprovers left.
    for (const auto& each : cases)
        undoing([&] {
            each.arrange();
            as(each.login).open(TSHIPMENT, [&](Screen list) {
                list.choose(each.row).press("&Approve");
                list.expectMessage(each.caption, each.text);
            });
            EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = 7"
                                 " AND Approved = 1"),
                      0)
                << each.text;
        });
}

TEST_F(ShipmentList, PostingWithoutJournalSetsAndClearsTheFlagOfAnApprovedShipmentOnly)
{
    postWithoutJournal();
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        // The demo's shipment is posted already, so &Unpost has to come first; &Post then brings
        // it back to where it began.
        list.choose("SHD00001").press("&Unpost");
        // Read while the list is still open, so the press itself must have stored the flag, not
        // the closing of the window.
        EXPECT_EQ(flag("Posted", postedShipment), 0);
        list.press("&Post");
        EXPECT_EQ(flag("Posted", postedShipment), 1);
    });
}

TEST_F(ShipmentList, AShipmentUnapprovedMeanwhileIsNotPosted)
{
    postWithoutJournal();
    // Clearing the flag by SQL leaves the shipment approved but not posted, the state in which the
    // list offers &Post.
    execute("UPDATE INTRANSHDR SET Posted = 0 WHERE SiteID = 'JKT' AND Sys = $1", postedShipment);
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001");
        // The button must be on at first, or its being off at the end would prove nothing. A
        // failed ASSERT leaves only this lambda, so the check after open still runs.
        ASSERT_TRUE(list.isEnabled("&Post"));
        // Bob's approval is withdrawn before Ann's, the reverse of the turns that awaitApprovers
        // sets up.
        for (const auto* approver : {"BOB", "ANN"})
            execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL"
                    " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = $2",
                    postedShipment, std::string{approver});
        // The buttons follow the shipment as it now stands before the press is taken.
        list.press("&Post");
        EXPECT_FALSE(list.isEnabled("&Post"));
    });
    EXPECT_EQ(flag("Posted", postedShipment), 0);
}

TEST_F(ShipmentList, AFailedSaveWithoutJournalIsShownAndLeavesTheFlag)
{
    postWithoutJournal();
    // The flag goes to 0 first so that &Post is offered. NOT VALID in the constraint below spares
    // the rows already stored from the check, but later updates are checked: posting Sys 4 sets
    // Posted to 1, which fails both halves of the OR, while other shipments pass by their Sys.
    execute("UPDATE INTRANSHDR SET Posted = 0 WHERE SiteID = 'JKT' AND Sys = $1", postedShipment);
    // The database refuses the posted flag of this shipment, as a rule of the company's own might.
    execute("ALTER TABLE INTRANSHDR ADD CONSTRAINT kept_unposted CHECK (Posted = 0 OR Sys <> 4) NOT VALID");
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001").press("&Post");
        // Stops here when no message came, since front() on an empty queue is undefined.
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().front().caption, "File Error");
        // The wording is the database's, so only the constraint's name is looked for in it.
        EXPECT_THAT(messages().front().text, HasSubstr("kept_unposted"));
        messages().pop_front();
        // The list shows the shipment as the database holds it: still to be posted.
        EXPECT_TRUE(list.isEnabled("&Post"));
    });
    EXPECT_EQ(flag("Posted", postedShipment), 0);
}

TEST_F(ShipmentList, MinusLinesAndWorkOrderTypesAreRefusedBeforeTheirWindowsOpen)
{
    execute("UPDATE INTRANSHDR SET Posted = 0 WHERE SiteID = 'JKT' AND Sys = $1", postedShipment);
    // Every line of the shipment is marked, though the message speaks of some details.
    execute("UPDATE INTRANSDTL SET Minus_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", postedShipment);
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001").press("&Post");
        list.expectMessage("Warning",
                           "There are some details that have minus quantity.|It must be recalculate first.");
    });
    // No window handler was given to the press: the refusal has to come before the posting window
    // would open.
    EXPECT_EQ(flag("Posted", postedShipment), 0);

    // A shipment that issues to a work order is billed through the work order, whatever its type invoices.
    execute("UPDATE INTRANSHDR SET TrType = 'SHW' WHERE SiteID = 'JKT' AND Sys = $1", postedShipment);
    // The lines are still marked minus from the first half, yet the message expected is the one
    // about the work order.
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001").press("Create &Invoice");
        list.expectMessage("Warning", "Access denied !|Cannot create invoice for Shipment use Work Order.");
    });
    // coalesce turns a missing invoice number into empty text, so NULL and '' both count as not
    // invoiced.
    EXPECT_EQ(
        query<std::string>("SELECT coalesce(InvoiceNo, '') FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                           postedShipment),
        "");
}

TEST_F(ShipmentList, TheChangeNoGroupRenumbersFromTheListUnlessRestricted)
{
    // The group is what shows Change No to this login; the last test of the file finds the button
    // hidden for the same clerk without it.
    execute("UPDATE QJLOGIN SET UserGroup = 'ChangeNo' WHERE LoginID = 'CLERK'");
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00004");
        ASSERT_TRUE(list.isVisible("Change No"));
        // The answer must be registered before the press, because the press opens the window that
        // it fills in.
        expectWindow([](Screen window) { window.type("Change with TRNo", "SHD-PHONE-1").press("OK"); });
        list.press("Change No");
        // The open list must have read its rows again: the new number is there and the old one is
        // gone.
        EXPECT_THAT(list.rows(), Contains(HasSubstr("SHD-PHONE-1")));
        EXPECT_THAT(list.rows(), Not(Contains(HasSubstr("SHD00004"))));
    });
    // Looked up by Sys, which stays the same when the number changes.
    EXPECT_EQ(
        query<std::string>("SELECT TrNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment),
        "SHD-PHONE-1");
    // This right works the other way round from those withheld further down: it is granted with 1,
    // and having it hides the button even from a member of the group.
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'TShipment', 'RestrictChangeNo', 1)");
    as("CLERK").open(TSHIPMENT, [&](Screen list) { EXPECT_FALSE(list.isVisible("Change No")); });
}

TEST_F(ShipmentList, VoidAsksFirstAndNoChangesNothing)
{
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        // No answer has been set yet, so the question is not answered with Yes and the flag below
        // must still be 0.
        list.choose("SHD00004").press("Void");
        list.expectMessage("Void",
                           "Are you sure you want to void this record ?|Voided records can not be restored.");
        EXPECT_EQ(flag("Void_", enteredShipment), 0);
        // Set before the second press, since the question is asked during it.
        answer(Button::Yes);
        list.press("Void");
        list.expectMessage("Void",
                           "Are you sure you want to void this record ?|Voided records can not be restored.");
        EXPECT_FALSE(list.isEnabled("Void"));
    });
    EXPECT_EQ(flag("Void_", enteredShipment), 1);
    // The shipment that was void from the start is still void.
    EXPECT_EQ(flag("Void_", voidShipment), 1);
}

TEST_F(ShipmentList, SortsByTheBillToNameWithEqualNamesInShipmentOrderAndNoCustomerAsAnEmptyName)
{
    // A second customer of Bumi Karya's name in capitals bills the office installation, and the voided
    // shipment has lost its customer.
    execute("INSERT INTO ARCUSTOMER (CustID, CustName, GroupA_ID, GL_GroupID, CurrencyID)"
            " SELECT 'C077', upper(CustName), GroupA_ID, GL_GroupID, CurrencyID FROM ARCUSTOMER"
            " WHERE CustID = 'C002'");
    execute("UPDATE INTRANSHDR SET CustBillTo = 'C077' WHERE TrNo = 'SHD00005'");
    execute("UPDATE INTRANSHDR SET CustBillTo = NULL WHERE TrNo = 'SHD00003'");
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.chooseEntry("Sort By:", "Bill to Customer");
        std::vector<std::string> numbers;
        // A row is one text with its cells parted by '|', so "a|b|c" gives three cells. The number
        // is the eighth, index 7, and at() throws if a row has fewer; a new column before it would
        // move the index.
        for (const auto& row : list.rows()) {
            std::vector<std::string> cells;
            for (const auto cell : std::views::split(row, '|')) cells.emplace_back(cell.begin(), cell.end());
            numbers.push_back(cells.at(7)); // "No"
        }
        // The database sorts just the numbers that the list showed, so this compares their order
        // and not which shipments are listed. The numbers go in as one array text such as
        // {SHD00003,SHJ00001}. lower() makes both spellings one name, coalesce turns no customer
        // into an empty name, and SiteID and Sys settle equal names.
        const auto expected = queryRows(
            "SELECT h.TrNo FROM INTRANSHDR h LEFT JOIN ARCUSTOMER c ON c.CustID = h.CustBillTo"
            " WHERE h.TrNo = ANY ($1::text[]) ORDER BY lower(coalesce(c.CustName, '')), h.SiteID, h.Sys",
            fmt::format("{{{}}}", fmt::join(numbers, ",")));
        EXPECT_THAT(numbers, testing::ElementsAreArray(expected));
        // The one without a customer first; Bumi Karya's, under either spelling, by site and number.
        EXPECT_THAT(std::vector(numbers.begin(), numbers.begin() + 5),
                    testing::ElementsAre("SHD00003", "SHJ00001", "SHD00004", "SHD00005", "SHS202600003"));
    });
}

TEST_F(ShipmentList, SettingsShapeTheColumnsAndTheInvoiceScheduleButton)
{
    // Columns are addressed by position, so a column added before one of these shifts it.
    // Narrowing shifts nothing: the quantity is column 14 in both halves, although column 9 is
    // narrowed only in the first.
    constexpr std::size_t otherRefColumn = 9;
    constexpr std::size_t quantityColumn = 14;
    constexpr std::size_t posColumn = 17;
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        // The reference belongs to this opening of the window, so the second opening below fetches
        // its own.
        const auto& shipments = *list.window().lists().front();
        EXPECT_TRUE(shipments.isNarrowed(otherRefColumn));
        EXPECT_TRUE(shipments.isNarrowed(posColumn));
        EXPECT_FALSE(list.isVisible("Create I&nv Sch"));
        EXPECT_THAT(list.rows(), Not(Contains(HasSubstr("SHD00007"))));
        // A row must be highlighted before highlighted() is dereferenced on the next line.
        list.choose("SHD00004");
        EXPECT_THAT(shipments.cellText(*shipments.highlighted(), quantityColumn), Not(HasSubstr(".0000")));
    });
    // The settings change between two openings; the list is opened anew to take them up.
    setConfig("OtherRef_IN_Shipment", "1");
    setConfig("IN_IncludePOS", "1");
    // With 4 the quantity is shown with four decimals, so a whole number ends in .0000, which the
    // first half found missing.
    setConfig("IN_QtyFormat3", "4");
    setConfig("UsePF_and_InvSch", "1");
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        const auto& shipments = *list.window().lists().front();
        EXPECT_FALSE(shipments.isNarrowed(otherRefColumn));
        EXPECT_FALSE(shipments.isNarrowed(posColumn));
        EXPECT_TRUE(list.isVisible("Create I&nv Sch"));
        // The till's sales are listed beside the others.
        EXPECT_THAT(list.rows(), Contains(HasSubstr("SHD00007")));
        list.choose("SHD00004");
        EXPECT_THAT(shipments.cellText(*shipments.highlighted(), quantityColumn), HasSubstr(".0000"));
    });
}

TEST_F(ShipmentList, AShipmentTakenBackKeepsItsApproverFromApproving)
{
    awaitApprovers(enteredShipment);
    // Ann comes first and may approve at this point, which shows that the later refusal stems from
    // the linked return line and not from her turn.
    as("ANN").open(TSHIPMENT,
                   [&](Screen list) { EXPECT_TRUE(list.choose("SHD00004").isEnabled("&Approve")); });
    // A line of one of the returns links back to the shipment, which rests on its approval.
    execute("INSERT INTO INRETURNDTL (SiteID, Sys, LineNo, ShipmentNo, ShipmentLineNo, QT, Qty, COGSUnit, "
            "COGSUnit2) SELECT SiteID, Sys, LineNo, 'SHD00004', 1, 0, 0, 0, 0 FROM INRETURNDTL ORDER BY Sys "
            "LIMIT 1");
    as("ANN").open(TSHIPMENT,
                   [&](Screen list) { EXPECT_FALSE(list.choose("SHD00004").isEnabled("&Approve")); });
}

TEST_F(ShipmentList, EachPrintButtonPrintsItsOwnReportOfTheHighlightedShipment)
{
    std::vector<std::string> previews;
    // The observer takes a plain function and a context pointer, so the lambda captures nothing
    // and reaches the vector through context, which must be cast back to the type of &previews.
    observePreviews(
        [](PreviewSeen& preview, void* context) {
            // The title comes first and ends with a line break. That break in the expected texts
            // tells "IN Shipment\n" from "IN Shipment 2\n", which would otherwise match as well.
            std::string text;
            for (const auto& page : preview.pageTexts()) text += page + "\n";
            static_cast<std::vector<std::string>*>(context)->push_back(preview.title() + "\n" + text);
        },
        &previews);
    printInto(std::filesystem::absolute("printer.pdf").string());
    // The four other prints are there for who prints by form set.
    setConfig("KVL_UserLimited", "1");
    execute("INSERT INTO QJPRESERVED (UserID, Module, Preserved, Value_)"
            " VALUES ('ADMIN', 'IN', 'Glo:UseFormSet', '1')");
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001");
        for (const auto* button :
             {"Pre&view", "Print", "Packing List", "Picking Slip", "Goods Issue", "Summary"}) {
            // Information messages are cleared after each press so that they do not pile up. A
            // message with another caption ends that loop and stays in the queue.
            list.press(button);
            while (!messages().empty() && messages().front().caption == "Information") messages().pop_front();
        }
    });
    // The observer holds the address of a local vector, so it is removed before the test returns;
    // the printer file is reset with it.
    observePreviews(nullptr, nullptr);
    printInto({});
    // One entry for each button, in the order pressed: the title, the report's heading and the
    // shipment's number.
    const std::vector<std::vector<const char*>> expected = {
        {"Shipment\n", "DELIVERY NOTE", "SHD00001"},     {"IN Shipment\n", "DELIVERY NOTE", "SHD00001"},
        {"IN Shipment 2\n", "PACKING LIST", "SHD00001"}, {"IN Shipment 3\n", "PICKING SLIP", "SHD00001"},
        {"IN Shipment 4\n", "GOODS ISSUE", "SHD00001"},  {"IN Shipment 5\n", "SHIPMENT SUMMARY", "SHD00001"},
    };
    // The loop indexes expected by the position in previews, so unequal counts must stop the test
    // here.
    ASSERT_EQ(previews.size(), expected.size());
    for (std::size_t each = 0; each < previews.size(); ++each)
        for (const auto* text : expected[each]) EXPECT_THAT(previews[each], HasSubstr(text)) << each;
}

TEST_F(ShipmentList, TheSearchTakesDatesAsYearMonthDayAndTheKeysOpenTheShipmentFoundOrANewOne)
{
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        // The date is typed as year, month, day but shown the other way round: 2026-12-28 must
        // find rows with 28-12-2026.
        list.type("Search:", "2026-12-28");
        const auto rows = list.rows();
        // With no rows the loop below would pass without having checked anything.
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) EXPECT_THAT(row, HasSubstr("28-12-2026"));
        // The sort is switched to the number before a number is searched for; the date was
        // searched under the order in which the list opens.
        list.chooseEntry("Sort By:", "No");
        // Registered ahead of the search because Enter opens the form of the shipment found.
        expectWindow([&](Screen form) {
            EXPECT_EQ(form.value("Transaction No:"), "SHD00004");
            form.key("Esc");
        });
        // Typed in small letters, yet it must find SHD00004.
        list.typeAndEnter("Search:", "shd00004");
        list.key("Ins", [&](Screen form) {
            EXPECT_EQ(form.title(), "Shipment - Record Will Be Added");
            form.press("Cancel");
        });
    });
}

TEST_F(ShipmentList, AnInvoicedShipmentStaysPostedWhileItsJournalOrItsInvoiceIsPosted)
{
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001").press("Create &Invoice", [&](Screen invoicing) {
            EXPECT_EQ(invoicing.title(), "Create Invoice");
            invoicing.chooseEntry("Invoice Type:", "Sales invoice").press("OK");
        });
        // Invoiced once: the shipment cannot be invoiced again.
        EXPECT_FALSE(list.isEnabled("Create &Invoice"));
    });
    // The invoice is found through this number in the update below, which would change no row if
    // it were missing.
    ASSERT_NE(
        query<std::string>("SELECT coalesce(InvoiceNo, '') FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                           postedShipment),
        "");
    // The journal is looked at before the invoice.
    execute("UPDATE GLTRHDR SET Posted = 1 WHERE SourceNo = 'SHD00001'");
    execute("UPDATE RPTRANSHDR SET Posted = 1 WHERE TrNo = (SELECT InvoiceNo FROM INTRANSHDR"
            " WHERE SiteID = 'JKT' AND Sys = $1)",
            postedShipment);
    // Both the journal and the invoice are posted now, so the first message shows which is checked
    // first.
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001").press("&Unpost");
        list.expectMessage(
            "Unposting IN Shipment",
            "Error : Cannot unpost because computer generated journal in G/L has been posted.");
        // The journal is released while the list stays open, so the second press must look at the
        // database again and then meets the invoice.
        execute("UPDATE GLTRHDR SET Posted = 0 WHERE SourceNo = 'SHD00001'");
        list.press("&Unpost");
        list.expectMessage("Unposting Inventory Transaction", "Error : Shipment Invoice has been posted.");
    });
    EXPECT_EQ(flag("Posted", postedShipment), 1);
}

TEST_F(ShipmentList, TheSearchStillTakesTheListsHotKeysOnceAWindowOverTheListHasClosed)
{
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001").press("Create &Invoice", [](Screen invoicing) { invoicing.press("Cancel"); });
        // Nothing is clicked or typed in the list in between: the keyboard has come back to it by itself.
        EXPECT_TRUE(list.window().native()->isActiveWindow());
        // The key comes from the mark in "Create &Invoice". With the focus in the search field, it
        // must still open the window, and the field must stay empty.
        list.focus("Search:").key("Alt+I", [](Screen invoicing) {
            EXPECT_EQ(invoicing.title(), "Create Invoice");
            invoicing.press("Cancel");
        });
        EXPECT_EQ(list.value("Search:"), "");
    });
}

TEST_F(ShipmentList, TheHotKeyOfAButtonThatTheRowDisablesTypesNothingIntoTheSearch)
{
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        // Waiting for approval: nothing to invoice yet.
        list.choose("SHD00004");
        ASSERT_FALSE(list.isEnabled("Create &Invoice"));
        list.focus("Search:").key("Alt+I").key("Alt+Q");
        EXPECT_EQ(list.value("Search:"), "");
    });
}

TEST_F(ShipmentList, ATypeThatInvoicesUnderItsOwnCodeInvoicesWithoutTheWindow)
{
    // The invoice type bears the same code as the shipment type, SHD, which InvoiceAsTrType below
    // relies on.
    execute("INSERT INTO RPTRTYPE (TrType, Description, TransCode, UseProject, Numbering, EntityID)"
            " VALUES ('SHD', 'Invoice as shipped', 3, 0, '1', 'NSD')");
    // Gives the new type to every login, the clerk included.
    execute("INSERT INTO RPTRTYPEUSERS (TrType, LoginID) SELECT 'SHD', LoginID FROM QJLOGIN");
    execute("UPDATE QJTRTYPE SET InvoiceAsTrType = 1 WHERE TrType = 'SHD'");
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        // No handler is passed, unlike where the invoice type is picked in the window: the invoice
        // must be made by the press alone.
        list.choose("SHD00001").press("Create &Invoice");
        EXPECT_FALSE(list.isEnabled("Create &Invoice"));
    });
    // The type is read from the invoice that the shipment now points to, so this also fails if no
    // invoice was made.
    EXPECT_EQ(
        query<std::string>("SELECT i.TrType FROM INTRANSHDR h"
                           " JOIN RPTRANSHDR i ON i.TrNo = h.InvoiceNo WHERE h.SiteID = 'JKT' AND h.Sys = $1",
                           postedShipment),
        "SHD");
}

TEST_F(ShipmentList, APeriodClosedEitherWayLeavesOnlyChangeAndPrinting)
{
    // The second pass simply overwrites 1 with 2, so nothing needs undoing in between.
    for (const int closed : {1, 2}) {
        execute("UPDATE QJPERIOD SET Closed = $1 WHERE PeriodID = 2", closed);
        as("ADMIN").open(TSHIPMENT, [&](Screen list) {
            list.choose("SHD00004");
            for (const auto* button : {"Insert", "Delete", "&Approve", "Void", "Change No"})
                EXPECT_FALSE(list.isEnabled(button)) << button << " " << closed;
            EXPECT_TRUE(list.isEnabled("Change")) << closed;
            EXPECT_TRUE(list.isEnabled("Print")) << closed;
            // Neither posted nor invoiced while the period is closed, approved as it is.
            list.choose("SHD00001");
            EXPECT_FALSE(list.isEnabled("&Post")) << closed;
            EXPECT_FALSE(list.isEnabled("Create &Invoice")) << closed;
        });
    }
}

TEST_F(ShipmentList, AskedToPickTheListHandsBackTheShipmentChosen)
{
    const auto response = open(
        TSHIPMENT,
        [&](Screen list) {
            EXPECT_TRUE(list.isVisible("Select"));
            list.choose("SHD00005").press("Select");
        },
        WindowRequest::Select);
    // The response tells only that a choice was made; the shipment itself comes back in the shared
    // INTRANSHDR buffer, read next.
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<INTRANSHDR>().TrNo.str(), "SHD00005");
}

TEST_F(ShipmentList, EachRightWithheldTakesAwayItsButton)
{
    // Create I&nv Sch is hidden without this setting, and the first pass below would fail on it.
    setConfig("UsePF_and_InvSch", "1");
    // Names of rights and captions of buttons often differ, as Print2_ and Packing List do, so
    // both are listed.
    const struct {
        const char* right;
        const char* button;
        bool hides; ///< else it disables
    } cases[] = {
        {"Insert", "Insert", false},
        {"Change", "Change", false},
        {"Delete", "Delete", false},
        {"Post/Unpost", "&Post", true},
        {"Void", "Void", true},
        {"Print2_", "Packing List", true},
        {"Print3", "Picking Slip", true},
        {"Print4", "Goods Issue", true},
        {"Print5", "Summary", true},
        {"Approve", "&Approve", true},
        {"Create Dropship", "Create &DropShp", true},
        {"Void Dropship", "Void DropShp", true},
        {"Preview", "Pre&view", true},
        {"Create Shipment", "Create &Shipment", true},
        {"Create InvSch", "Create I&nv Sch", true},
        {"Create Invoice", "Create &Invoice", true},
    };
    // First with no right withheld: every button must be there, or one missing for another reason
    // would pass the check that follows.
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00004");
        for (const auto& [right, button, hides] : cases)
            EXPECT_TRUE(hides ? list.isVisible(button) : list.isEnabled(button)) << right;
    });
    // Each right is withheld alone and given back by undoing, so a button cannot vanish on account
    // of an earlier case.
    for (const auto& [right, button, hides] : cases)
        undoing([&] {
            execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
                    " VALUES ('CLERK', 'TShipment', $1, 0)",
                    std::string{right});
            as("CLERK").open(TSHIPMENT, [&](Screen list) {
                list.choose("SHD00004");
                EXPECT_FALSE(hides ? list.isVisible(button) : list.isEnabled(button)) << right;
            });
        });
    // The amounts and the sorting by them go with the price.
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'TShipment', 'Price', 0)");
    // Price stands outside the table because it takes away no button: it hides the sort choice and
    // narrows column 12.
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        EXPECT_FALSE(list.isVisible("Sort By:"));
        EXPECT_TRUE(list.window().lists().front()->isNarrowed(12));
    });
}

TEST_F(ShipmentList, ASupervisorPrintsAndReprintsAndRenumbersWithoutTheRights)
{
    for (const auto* right : {"Print", "Reprint"})
        execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
                " VALUES ('CLERK', 'TShipment', $1, 0)",
                std::string{right});
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        // No printing at all.
        list.choose("SHD00006");
        EXPECT_FALSE(list.isVisible("Print"));
        EXPECT_FALSE(list.isVisible("Change No"));
    });
    // The two withheld rights stay in place, so what the clerk sees from here on comes from the
    // level.
    execute("UPDATE QJLOGIN SET UserLevel = 3 WHERE LoginID = 'CLERK'");
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        // SHD00006 has been printed once; SHD00004 not yet.
        list.choose("SHD00006");
        EXPECT_TRUE(list.isVisible("Reprint"));
        list.choose("SHD00004");
        EXPECT_TRUE(list.isVisible("Print"));
        EXPECT_TRUE(list.isVisible("Change No"));
    });
}

} // namespace
} // namespace kestramole
