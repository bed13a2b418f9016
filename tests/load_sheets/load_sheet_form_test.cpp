/*
 * Drives the load sheet form as a user would and checks both what it shows and what it stores. A
 * test signs a user on with as(), bends the demo's rows by SQL, opens the form through the list or
 * through change(), and acts on it in a story, the callback that works on the open window. Queries
 * then read sheets, lines, approvals and log back from the tables. Record buffer, GLO and message
 * queue are shared state, so order counts: an answer is set before the press that raises its
 * question, and the message is checked after it.
 */
#include "platform/suite/globals.h"
#include "platform/ui/translator.h"
#include "records/INLOADSHEET.h"
#include "src/frame/frame.h"
#include "src/load_sheets/load_sheets.h"
#include "src/load_sheets/sheet_rules.h"
#include "tests/support/screen.h"

#include <memory>

namespace kestramole {
namespace {

using testing::ElementsAre;

// The demo's load sheet LS00001 (JKT, Sys 1): the north round's truck B9001 with Eko and Joko, carrying
// SHJ00001 (line 1) and SHD00001 (line 2), both in delivery; Ann and then Bob approve.
constexpr int demoSheet = 1;

// Gives one text per line, the columns joined by a bar, in the order of LineNo: a fresh demo sheet
// gives "SHJ00001|1", "SHD00001|1". The status numbers match the form's entries so: 1 In Delivery,
// 2 Delivered, 3 Cancelled, 4 Partial Delivery.
std::vector<std::string> linesOf(int sys)
{
    return queryRows(
        "SELECT ShipmentNo, Status FROM INLOADSHEETDTL WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY LineNo",
        sys);
}

// Writes the approval row directly, past the form's checks of turn and right, so a test can start
// from a half or fully approved sheet. The Approved column of the sheet itself is left as it was.
void approveAs(const char* login)
{
    execute("UPDATE INLOADSHEETAPPROVAL SET Approved = 1 WHERE Sys = $1 AND ApproverID = $2", demoSheet,
            std::string{login});
}

// Stores an explicit refusal (Granted 0) of one right. The tests sign the user on with as() after
// this call and before the form opens.
void withhold(const char* login, const char* access, const char* right)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ($1, $2, $3, 0)",
            std::string{login}, std::string{access}, std::string{right});
}

class LoadSheetForm : public ScreenTest {
protected:
    // The base set-up runs first, so that the clerk and the dispatch filter chosen here have the
    // last word. A test that needs another user calls as() again.
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        GLO.FILTERBYDISPATCH = 0;
    }

    // Loads the demo sheet into the shared buffer and opens the form on it for a change. A failed
    // fetch ends only this helper, not the test that called it, so the checks after the call still
    // run. With mayConfirm at 0 the caller denies the confirm button whatever the user's rights
    // are.
    void change(const Screen::Story& story, long mayConfirm = 1)
    {
        ASSERT_TRUE(buffer<INLOADSHEET>().fetch("JKT", demoSheet));
        open([=] { FINLOADSHEET(mayConfirm); }, story, WindowRequest::Change);
    }

    // Takes the highest Sys as the sheet just inserted. Ask only after a successful save: when
    // nothing was stored, this names an older sheet.
    int newestSheet() { return query<int>("SELECT max(Sys) FROM INLOADSHEET WHERE SiteID = 'JKT'"); }
};

TEST_F(LoadSheetForm, ANewSheetTakesTheRoundsShipmentsUntilTheVehicleIsFullAndItsNumberAtOk)
{
    execute("INSERT INTO QJCONFIG (Key_, Value_) VALUES ('IN_ShipmentByDispatch', '1')");
    // The south round then waits for SHD00002 (0.35 m3) and SHD00006 (no volume).
    execute("UPDATE ARCUSTOMERDISPATCH SET DispatchID = 'SOUTH' WHERE CustID = 'C003'");
    // One capacity for vehicle B9002, with the lines that the saved sheet must then hold.
    struct Case {
        double capacity;
        std::vector<std::string> lines;
    };
    // With 2.5 the load stands at 0.35 after SHD00002, still below capacity, so SHD00006 follows.
    // With 0 that same 0.35 is already too much, and even a shipment without volume stays behind.
    const Case cases[] = {
        {2.5, {"SHD00002|1", "SHD00006|1"}},
        // The shipment that fills the vehicle past its capacity still goes; none follows it.
        {0, {"SHD00002|1"}},
    };
    // Each case runs inside undoing(), so the second starts from the same free shipments and
    // numbers. Without it the second sheet could not be LS00002 again.
    for (const auto& each : cases)
        undoing([&] {
            execute("UPDATE QJVEHICLE SET Capacity = $1 WHERE VehicleID = 'B9002'", each.capacity);
            // The leading colons pick the global window procedure; the plain name means the record
            // type here, as in buffer<INLOADSHEET>().
            open(::INLOADSHEET, [&](Screen list) {
                list.press("&Insert", [&](Screen form) {
                    EXPECT_EQ(form.title(), "New Load Sheet");
                    // Choosing the round is all that is typed: vehicle, driver, assistant and
                    // shipments must follow from it.
                    form.chooseEntry("Type:", "Load sheet").type("Dispatch ID:", "SOUTH");
                    EXPECT_EQ(form.value("Vehicle ID:"), "B9002");
                    EXPECT_EQ(form.value("Driver ID:"), "BUDI");
                    EXPECT_EQ(form.value("Assistant ID:"), "ADI");
                    // The total is the same in both cases, since SHD00006 would add nothing to it.
                    EXPECT_EQ(form.value("Total Volume:"), "0.35");
                    // An overloaded vehicle is shown in red.
                    EXPECT_EQ(form.isInRed("Remaining Capacity:"), each.capacity < 0.35);
                    form.press("OK");
                });
            });
            const int sys = newestSheet();
            EXPECT_THAT(linesOf(sys), testing::ElementsAreArray(each.lines)) << each.capacity;
            EXPECT_EQ(
                query<std::string>("SELECT SheetNo || '/' || CreatedBy FROM INLOADSHEET WHERE Sys = $1", sys),
                "LS00002/CLERK");
            // Saving also gives the sheet its approval rows, one for each of the two approvers.
            EXPECT_THAT(
                queryRows("SELECT ApproverID FROM INLOADSHEETAPPROVAL WHERE Sys = $1 ORDER BY 1", sys),
                ElementsAre("ANN", "BOB"));
        });
}

TEST_F(LoadSheetForm, ACancelledOrRefusedNewSheetLeavesNothingBehind)
{
    const auto sheets = [] { return query<int>("SELECT count(*) FROM INLOADSHEET"); };
    open(::INLOADSHEET, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            form.chooseEntry("Type:", "Load sheet");
            // The line is added while the sheet is still unsaved, so cancelling has both a header
            // and a line to clear away.
            form.press("ADD", [&](Screen line) { line.type("Shipment No:", "SHD00002").press("OK"); });
            answer(Button::Yes);
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
    });
    // What remains is the demo's own sheet with its two lines.
    EXPECT_EQ(sheets(), 1);
    EXPECT_EQ(query<int>("SELECT count(*) FROM INLOADSHEETDTL"), 2);

    withhold("CLERK", "fINLoadSheet", "Access");
    as("CLERK");
    // The form is called without open() and a story because no window may appear. The request that
    // open() otherwise takes as its last argument is therefore set by hand.
    GLOBALREQUEST = WindowRequest::Insert;
    FINLOADSHEET(1);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
    EXPECT_EQ(sheets(), 1);
}

TEST_F(LoadSheetForm, ANewSheetWithoutANumberToDrawIsNotSavedAndStaysOpen)
{
    // This setting makes the draw of a number fail for type LS, which brings two messages at OK:
    // first the numbering's own, then the form's.
    execute("UPDATE QJTRTYPE SET Digits = 15 WHERE TrType = 'LS'");
    open(::INLOADSHEET, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            form.chooseEntry("Type:", "Load sheet").type("Dispatch ID:", "SOUTH").press("OK");
            // Stops the story before the pop below, which would be undefined on an empty queue.
            ASSERT_FALSE(messages().empty());
            messages().pop_front(); // why the numbering failed
            form.expectMessage("Warning",
                               "No number could be drawn for this load sheet.|It is kept without a "
                               "number and not saved.");
            EXPECT_EQ(form.title(), "New Load Sheet");
            answer(Button::Yes);
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
    });
    EXPECT_EQ(query<int>("SELECT count(*) FROM INLOADSHEET"), 1);
    // Approval rows belong to a saved sheet, so the failed save may not leave any behind under
    // another Sys.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INLOADSHEETAPPROVAL WHERE Sys <> $1", demoSheet), 0);
}

TEST_F(LoadSheetForm, TheHeaderRefusesATakenNumberAChangedTypeAndADateOutsideThePeriodOrBeforeItsShipments)
{
    // Fetches the first day, the last day and the day before the first as one text. Each date
    // takes 10 characters and a bar parts them, so they start at 0, 11 and 22.
    const auto period = queryRows("SELECT to_char(Date1, 'DD-MM-YYYY'), to_char(Date2, 'DD-MM-YYYY'),"
                                  " to_char(Date1 - 1, 'DD-MM-YYYY') FROM QJPERIOD WHERE PeriodID = 2")
                            .front();
    const auto start = period.substr(0, 10);
    const auto end = period.substr(11, 10);
    open(::INLOADSHEET, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            form.chooseEntry("Type:", "Load sheet numbered by hand");
            form.type("Sheet No:", "LS00001");
            form.expectMessage("Warning", "Sheet No already exists");
            EXPECT_EQ(form.value("Sheet No:"), "");
            // A line goes onto the sheet before the type is changed. The form then refuses the new
            // type and puts the old one back, where a refused number or date is emptied instead.
            form.press("ADD", [&](Screen line) { line.type("Shipment No:", "SHD00002").press("OK"); });
            form.chooseEntry("Type:", "Load sheet");
            form.expectMessage("Warning", "Transaction Type cannot be changed.");
            EXPECT_EQ(form.value("Type:"), "Load sheet numbered by hand");
            // The day before the period starts is the nearest date that must be refused.
            form.type("Date/Time:", period.substr(22, 10));
            form.expectMessage("Warning", "Transaction Date must be between " + start + " and " + end +
                                              " for this period");
            EXPECT_EQ(form.value("Date/Time:"), "");
            answer(Button::Yes);
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
    });
    // Working in last month, a new sheet of today is told so as soon as it opens on its date.
    GLO.CURRENTPERIOD = 1;
    const auto lastMonth =
        queryRows("SELECT to_char(Date1, 'DD-MM-YYYY') || ' and ' || to_char(Date2, 'DD-MM-YYYY')"
                  " FROM QJPERIOD WHERE PeriodID = 1")
            .front();
    // The warning is already waiting when the story begins, before anything is typed, and the date
    // has been emptied.
    open([] { FINLOADSHEET(1); },
         [&](Screen form) {
             form.expectMessage("Warning",
                                "Transaction Date must be between " + lastMonth + " for this period");
             EXPECT_EQ(form.value("Date/Time:"), "");
         },
         WindowRequest::Insert);
    // Back to the period in which the demo sheet is dated, since the rest works on that sheet.
    GLO.CURRENTPERIOD = 2;
    // On the first day of the period no earlier date lies within it, so the check against the
    // shipments cannot be reached. The skip marks the whole test as skipped, though the checks
    // above have run.
    if (start == Date::today().dayMonthYear()) GTEST_SKIP() << "The period starts today.";
    // The sheet's shipments are of today: it cannot be dated before them.
    change([&](Screen form) {
        // The start of the period passes the period check, so it is the comparison with the
        // shipments that refuses it.
        form.type("Date/Time:", start);
        form.expectMessage("Warning", "Load Sheet date must be later than or equal with order date (" +
                                          Date::today().dayMonthYear() + ")");
        EXPECT_EQ(form.value("Date/Time:"), Date::today().dayMonthYear());
    });
}

TEST_F(LoadSheetForm, AClerkWorkingInIndonesianIsToldOfAVehicleOnAnotherSheetInIndonesian)
{
    // The rival sheet is open, numbered and of today, which is what makes its vehicle count as
    // taken.
    execute("INSERT INTO INLOADSHEET (SiteID, PeriodID, TrDate, TrType, SheetNo, VehicleID)"
            " VALUES ('JKT', 2, current_date, 'LS', 'LS00009', 'B9002')");
    // Must come before the form opens, since the story finds its entries by their Indonesian
    // prompts. The guard below uses the translator's address merely as a value that is not null,
    // because a unique_ptr skips its deleter for a null pointer. It clears the texts when the test
    // is left early, too.
    KESMOTRANSLATOR();
    // The tests after this one see the English texts again, whatever becomes of it.
    const std::unique_ptr<void, void (*)(void*)> backToEnglish{&moduleTranslator(),
                                                               [](void*) { moduleTranslator().clear(); }};
    change([&](Screen form) {
        form.type("ID Kendaraan:", "B9002");
        form.expectMessage("Kendaraan", "Kendaraan B9002 sudah dipakai oleh No Lembar LS00009");
        EXPECT_EQ(form.value("ID Kendaraan:"), "");
    });
}

TEST_F(LoadSheetForm, ACrewOrVehicleOnAnotherOpenSheetOfTheDayIsRefusedWhateverSheetSortsFirst)
{
    // A numbered rival whose number sorts after the sheet's own, and one not numbered yet.
    execute("INSERT INTO INLOADSHEET (SiteID, PeriodID, TrDate, TrType, SheetNo, VehicleID, DriverID)"
            " VALUES ('JKT', 2, current_date, 'LS', 'LS00009', 'B9002', 'BUDI')");
    // This rival holds only the assistant and has no sheet number, in contrast to the one above.
    execute("INSERT INTO INLOADSHEET (SiteID, PeriodID, TrDate, TrType, AssistantID)"
            " VALUES ('JKT', 2, current_date, 'LS', 'ADI')");
    change([&](Screen form) {
        form.type("Driver ID:", "BUDI");
        form.expectMessage("Vehicle", "Driver BUDI already occupied by Sheet No LS00009");
        EXPECT_EQ(form.value("Driver ID:"), "");
        EXPECT_TRUE(form.hasFocus("Driver ID:"));
        // The refusal emptied the entry, so the sheet's own driver is typed back before the
        // vehicle is tried; the vehicle is restored likewise.
        form.type("Driver ID:", "EKO");
        form.type("Vehicle ID:", "B9002");
        form.expectMessage("Vehicle", "Vehicle B9002 already occupied by Sheet No LS00009");
        EXPECT_EQ(form.value("Vehicle ID:"), "");
        form.type("Vehicle ID:", "B9001");
        form.type("Assistant ID:", "ADI");
        // Adi is accepted although another sheet of the day carries him: a sheet without a number
        // does not occupy its crew.
        EXPECT_EQ(form.value("Assistant ID:"), "ADI");
        // Hari is off the road: the picker is offered, and leaving it empties the entry.
        expectWindow([](Screen picker) { picker.press("E&xit"); });
        form.type("Assistant ID:", "HARI");
        EXPECT_EQ(form.value("Assistant ID:"), "");
        form.type("Assistant ID:", "JOKO").press("OK");
    });
    EXPECT_EQ(query<std::string>("SELECT AssistantID || '/' || ChangedBy FROM INLOADSHEET WHERE Sys = $1",
                                 demoSheet),
              "JOKO/CLERK");
}

TEST_F(LoadSheetForm, ApproversApproveInTurnAndTheApprovedSheetIsConfirmedOnceDelivered)
{
    // Bob comes second, so with Ann's approval still open he is out of turn.
    as("BOB");
    change([&](Screen form) {
        // A refused approval writes nothing of what was typed.
        form.type("Manual Ref.:", "NOT KEPT");
        form.turnTo("Approval").choose("BOB");
        form.press("Approve");
        form.expectMessage("Error", "Access denied !|Another user must approve first.");
    });
    EXPECT_EQ(query<std::string>("SELECT ManualRef FROM INLOADSHEET WHERE Sys = $1", demoSheet),
              "Morning round");
    // Ann's turn is settled directly in the table, which leaves Bob's as the last approval needed.
    approveAs("ANN");
    change([&](Screen form) {
        form.turnTo("Approval").choose("BOB").press("Approve");
        // The page's caption tells the state: it reads Approval while one is still open and
        // Approved once both are given.
        EXPECT_TRUE(form.isVisible("Approved"));
        EXPECT_FALSE(form.isEnabled("Dispatch ID:"));
        EXPECT_FALSE(form.isEnabled("ADD"));
        // Approval locks the header and the adding of lines, yet lines stay editable, since their
        // delivery status is filled in after the approval.
        EXPECT_TRUE(form.isEnabled("Edit"));
        // Both lines are still in delivery here, and one would be enough to refuse.
        form.press("&Confirm");
        form.expectMessage("Warning",
                           "Can not confirm Load Sheet because there is a shipment with in delivery status.");
        // The quick update goes from line to line.
        form.choose("SHJ00001")
            .chooseEntry(" Status:", "Delivered")
            .press("Save changes and go to the next row");
        EXPECT_EQ(form.value(" Shipment No:"), "SHD00001");
        // A partial delivery counts as settled: with the lines at 2 and 4 the sheet can be
        // confirmed.
        form.chooseEntry(" Status:", "Partial Delivery").press("Save changes and go to the next row");
        form.press("&Confirm");
        EXPECT_TRUE(form.isVisible("&Unconfirm"));
        EXPECT_FALSE(form.isEnabled(" Status:"));
        form.press("OK");
    });
    EXPECT_EQ(
        query<std::string>("SELECT Approved || '/' || Confirmed FROM INLOADSHEET WHERE Sys = $1", demoSheet),
        "1/1");
    EXPECT_THAT(linesOf(demoSheet), ElementsAre("SHJ00001|2", "SHD00001|4"));
}

TEST_F(LoadSheetForm, TheQuickUpdateWritesToTheLineClickedAndTakesNoCancelledShipmentBackFromTheRoad)
{
    change([&](Screen form) {
        // The second line is chosen on purpose: a write that went to the first would show as a
        // changed SHJ00001 below.
        form.choose("SHD00001").chooseEntry(" Status:", "Partial Delivery");
        form.press("Save changes and go to the next row");
        EXPECT_THAT(linesOf(demoSheet), ElementsAre("SHJ00001|1", "SHD00001|4"));
        // Once changed before, a change is logged.
        form.choose("SHD00001")
            .chooseEntry(" Status:", "Cancelled")
            .press("Save changes and go to the next row");
        EXPECT_EQ(query<std::string>("SELECT LogText FROM QJEXCEPTIONLOG ORDER BY LogID DESC LIMIT 1"),
                  "User CLERK changes INLoadSheetDtl(SheetNo=LS00001 ShipmentNo=SHD00001) Status : Partial "
                  "Delivery "
                  "to Canceled");
        // Two changes were saved and one is logged: the first, away from In Delivery, left no
        // entry.
        EXPECT_EQ(query<int>("SELECT count(*) FROM QJEXCEPTIONLOG"), 1);

        // Another sheet now has the shipment as delivered. It is inserted while the form is open,
        // so the refusal shows that saving looks at the tables as they are at that moment.
        execute("INSERT INTO INLOADSHEET (SiteID, Sys, PeriodID, TrDate, TrType, SheetNo)"
                " VALUES ('JKT', 50, 2, current_date, 'LS', 'LS00050')");
        execute(
            "INSERT INTO INLOADSHEETDTL (SiteID, Sys, ShipmentNo, Status) VALUES ('JKT', 50, 'SHD00001', 2)");
        form.choose("SHD00001")
            .chooseEntry(" Status:", "Delivered")
            .press("Save changes and go to the next row");
        form.expectMessage("Warning", load_sheets::cancelledLoadedElsewhere);
        EXPECT_EQ(form.value(" Status:"), "Cancelled");
    });
    // The refused change reached neither the screen nor the table: the line is still cancelled.
    EXPECT_THAT(linesOf(demoSheet), ElementsAre("SHJ00001|1", "SHD00001|3"));
}

TEST_F(LoadSheetForm, TheLineFormLoadsOnlyWhatMayBeLoadedAndStartsItInDelivery)
{
    change([&](Screen form) {
        form.press("ADD", [&](Screen line) {
            EXPECT_EQ(line.title(), "New Load Sheet Detail");
            EXPECT_EQ(line.value("Status:"), "In Delivery");
            // Not approved, already on the road, of last month's sheet: refused without a word.
            for (const auto* refused : {"SHD00004", "SHD00001"}) {
                // A refusal shows only as an emptied entry, so that is what is checked for each
                // number.
                line.type("Shipment No:", refused);
                EXPECT_EQ(line.value("Shipment No:"), "") << refused;
            }
            line.type("Shipment No:", "SHD00006").press("OK");
        });
        // On an existing line the shipment is fixed and only its status can change.
        form.choose("SHD00006").press("Edit", [&](Screen line) {
            EXPECT_FALSE(line.isEnabled("Shipment No:"));
            line.chooseEntry("Status:", "Cancelled").press("OK");
        });
    });
    EXPECT_THAT(linesOf(demoSheet), ElementsAre("SHJ00001|1", "SHD00001|1", "SHD00006|3"));
    // Unapproved meanwhile, the shipment may not go back on the road.
    execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 0 WHERE SiteID = 'JKT' AND Sys = 9");
    change([&](Screen form) {
        form.choose("SHD00006").press("Edit", [&](Screen line) {
            // The status is judged at OK, not when it is chosen. The line form stays open, puts
            // the stored status back and returns the focus to it.
            line.chooseEntry("Status:", "Delivered").press("OK");
            line.expectMessage("Warning", load_sheets::cancelledVoidOrUnapproved);
            EXPECT_EQ(line.value("Status:"), "Cancelled");
            EXPECT_TRUE(line.hasFocus("Status:"));
        });
    });
    EXPECT_THAT(linesOf(demoSheet), ElementsAre("SHJ00001|1", "SHD00001|1", "SHD00006|3"));
}

TEST_F(LoadSheetForm, TheConfirmButtonActsOnTheStoredStateAndNeedsItsRightAsWellAsTheList)
{
    approveAs("ANN");
    approveAs("BOB");
    // Delivered lines leave the confirm button nothing to object to.
    execute("UPDATE INLOADSHEETDTL SET Status = 2");
    execute("UPDATE INLOADSHEET SET Confirmed = 1 WHERE Sys = $1", demoSheet);
    change([&](Screen form) {
        // Unconfirming turns the button back into Confirm and frees the status of the lines at
        // once, without reopening the form.
        form.press("&Unconfirm");
        EXPECT_TRUE(form.isVisible("&Confirm"));
        EXPECT_TRUE(form.isEnabled(" Status:"));
    });
    EXPECT_EQ(query<int>("SELECT Confirmed FROM INLOADSHEET WHERE Sys = $1", demoSheet), 0);
    // Here the user has the right but the caller passes 0; below, the caller passes 1 but the
    // right is withheld. Either one alone hides the button.
    change([&](Screen form) { EXPECT_FALSE(form.isVisible("&Confirm")); }, 0);
    withhold("CLERK", "fINLoadSheet", "Confirm/Unconfirm");
    as("CLERK");
    change([&](Screen form) { EXPECT_FALSE(form.isVisible("&Confirm")); });
}

TEST_F(LoadSheetForm, AnApprovalIsWithdrawnInTurnAndNeverOnAConfirmedSheet)
{
    approveAs("ANN");
    approveAs("BOB");
    execute("UPDATE INLOADSHEETDTL SET Status = 2");
    execute("UPDATE INLOADSHEET SET Confirmed = 1 WHERE Sys = $1", demoSheet);
    as("ANN");
    change([&](Screen form) {
        // Ann is also out of turn, as Bob's approval still stands, but the message names the
        // confirmation: that is checked first.
        form.turnTo("Approved").choose("ANN").press("Unapprove");
        form.expectMessage("Warning", "Access denied !|This Load Sheet is confirmed.");
    });
    // With the confirmation gone, the same press now meets the check of the turn. Approvals are
    // withdrawn in reverse order, Bob before Ann.
    execute("UPDATE INLOADSHEET SET Confirmed = 0 WHERE Sys = $1", demoSheet);
    change([&](Screen form) {
        form.turnTo("Approved").choose("ANN").press("Unapprove");
        form.expectMessage("Error", "Access denied !|Another user must unapprove first.");
        // Bob's row is not Ann's to withdraw.
        form.choose("BOB");
        EXPECT_FALSE(form.isEnabled("Unapprove"));
    });
    // Neither refused attempt has touched the two approvals.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INLOADSHEETAPPROVAL WHERE Approved = 1"), 2);
    as("BOB");
    change([&](Screen form) {
        form.turnTo("Approved").choose("BOB").press("Unapprove");
        // One missing approval is enough to turn the page's caption back and to disable
        // confirming.
        EXPECT_TRUE(form.isVisible("Approval"));
        EXPECT_FALSE(form.isEnabled("&Confirm"));
        // Ann's approval still stands, so the sheet stays locked until it goes too.
        EXPECT_FALSE(form.isEnabled("Dispatch ID:"));
    });
    // The supervisor may withdraw another's approval, not give it; the log says who withdrew.
    as("ADMIN");
    change([&](Screen form) {
        form.turnTo("Approval").choose("BOB");
        EXPECT_FALSE(form.isEnabled("Approve"));
        form.choose("ANN").press("Unapprove");
        // No approval is left now, so header and lines can be edited again.
        EXPECT_TRUE(form.isEnabled("Dispatch ID:"));
        EXPECT_TRUE(form.isEnabled("ADD"));
    });
    // Two entries for two withdrawals: the refused attempts are not logged.
    EXPECT_THAT(
        queryRows("SELECT LogText FROM QJEXCEPTIONLOG ORDER BY LogID"),
        ElementsAre("User BOB unapprove SheetNo: LS00001", "Supervisor (ADMIN) unapprove SheetNo: LS00001"));
    EXPECT_EQ(query<int>("SELECT Approved FROM INLOADSHEET WHERE Sys = $1", demoSheet), 0);
}

TEST_F(LoadSheetForm, TheApproverWhoSavesANewSheetApprovesItAtOnceOnlyWithTheRight)
{
    execute("INSERT INTO QJCONFIG (Key_, Value_) VALUES ('IN_ShipmentByDispatch', '1')");
    execute("UPDATE ARCUSTOMERDISPATCH SET DispatchID = 'SOUTH' WHERE CustID = 'C003'");
    // Runs the whole insertion and returns each approver with the flag behind the name, in order
    // of turn: "ANN1,BOB0" means that Ann has approved and Bob has not. The flag for immediate
    // approval is set after the sign-on.
    const auto insertAsAnn = [&] {
        as("ANN");
        GLO.IMMEDIATEAPPROVE = 1;
        open(::INLOADSHEET, [&](Screen list) {
            list.press("&Insert", [&](Screen form) {
                form.chooseEntry("Type:", "Load sheet").type("Dispatch ID:", "SOUTH").press("OK");
            });
        });
        return query<std::string>("SELECT string_agg(ApproverID || Approved, ',' ORDER BY ApproverNo)"
                                  " FROM INLOADSHEETAPPROVAL WHERE Sys = $1",
                                  newestSheet());
    };
    // The first sheet is undone because it takes the round's shipments; the second run must find
    // them free, so that only the withheld right differs.
    undoing([&] { EXPECT_EQ(insertAsAnn(), "ANN1,BOB0"); });
    withhold("ANN", "fINLoadSheet", "Immediate");
    EXPECT_EQ(insertAsAnn(), "ANN0,BOB0");
}

TEST_F(LoadSheetForm, AClosedPeriodStopsApprovingAndConfirming)
{
    approveAs("ANN");
    approveAs("BOB");
    execute("UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = 2");
    as("ANN");
    // Elsewhere these two buttons can be pressed even when the action is then refused by a
    // message, for a wrong turn or a line in delivery. Here they are disabled outright, and the
    // closed period is the reason.
    change([&](Screen form) {
        form.turnTo("Approved").choose("ANN");
        EXPECT_FALSE(form.isEnabled("Unapprove"));
        EXPECT_FALSE(form.isEnabled("&Confirm"));
    });
}

TEST_F(LoadSheetForm, AVoidSheetIsOnlyLookedAt)
{
    execute("UPDATE INLOADSHEET SET Void_ = 1 WHERE Sys = $1", demoSheet);
    execute("UPDATE INLOADSHEETDTL SET Status = 3 WHERE Sys = $1", demoSheet);
    as("ANN");
    change([&](Screen form) {
        form.turnTo("Approval").choose("ANN");
        // Ann would be first to approve, so her Approve button is locked by the void sheet and not
        // by the turn.
        for (const auto* locked : {"Dispatch ID:", "ADD", "Delete", "Approve", "&Confirm", " Status:"})
            EXPECT_FALSE(form.isEnabled(locked)) << locked;
        // The list of shipments stays open for reading, while that of the approvers is closed.
        EXPECT_FALSE(form.isListEnabled("Approver ID"));
        EXPECT_TRUE(form.isListEnabled("Shipment No"));
    });
}

TEST_F(LoadSheetForm, ADateThatCannotBeCheckedAgainstItsShipmentsIsNotTaken)
{
    change([&](Screen form) {
        // The view goes away only once the form is open, so that opening works and the date check
        // is what fails.
        execute("ALTER VIEW VSHIPMENTLOADSHEET RENAME TO VSHIPMENTLOADSHEET_AWAY");
        // Picks a day next to today that is still in the period: tomorrow, or yesterday when today
        // is its last day. The period check thus passes and the failing look-up is reached.
        form.type("Date/Time:",
                  query<std::string>("SELECT to_char(CASE WHEN current_date < Date2 THEN"
                                     " current_date + 1 ELSE current_date - 1 END, 'DD-MM-YYYY')"
                                     " FROM QJPERIOD WHERE PeriodID = 2"));
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().front().caption, "File Error");
        messages().pop_front();
        execute("ALTER VIEW VSHIPMENTLOADSHEET_AWAY RENAME TO VSHIPMENTLOADSHEET");
        // A check that could not be made counts as a refusal: the old date returns and the focus
        // stays on the entry.
        EXPECT_EQ(form.value("Date/Time:"), Date::today().dayMonthYear());
        EXPECT_TRUE(form.hasFocus("Date/Time:"));
    });
}

TEST_F(LoadSheetForm, AnApprovedSheetIsNotDeletedAndADeletedOneTakesItsLines)
{
    // One approval of the two is enough to prevent the deletion.
    approveAs("ANN");
    open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001").press("&Delete");
        list.expectMessage("Warning", "Approved transaction cannot be deleted.");
    });
    execute("UPDATE INLOADSHEETAPPROVAL SET Approved = 0");
    open(::INLOADSHEET, [&](Screen list) {
        answer(Button::Yes);
        list.choose("LS00001").press("&Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    });
    // Counts cannot be negative, so a sum of 0 means that both tables are empty. This holds
    // because the demo has no other sheet.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INLOADSHEET") +
                  query<int>("SELECT count(*) FROM INLOADSHEETDTL"),
              0);
}

} // namespace
} // namespace kestramole
