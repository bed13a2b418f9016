/*
 * Takes the shipment form through its life: opened from the list or directly, entered, saved,
 * cancelled, viewed, approved and deleted. A stored shipment reaches the form through the shared
 * INTRANSHDR buffer; a new one is stored by the form as it opens, and its Sys is read from that
 * buffer inside the story. Most tests check the window while the story runs and the stored rows
 * after it closes, since the two can differ. The form also depends on global state: the GLO
 * settings, the request and response globals, and the pointer to the line form, which a test sets
 * before it touches lines.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "records/INTRANSHDR.h"
#include "src/lines/lines.h"
#include "src/shipments/shipment_form.h"
#include "src/shipments/shipments.h"
#include "tests/shipments/shipment_forms.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::StartsWith;

// The demo company's shipments at Jakarta, by their Sys.
constexpr int postedShipment = 4;  // SHD00001, approved and posted
// Sys and the printed number are separate: Sys 7 carries number 4. The list is searched by number,
// while the helpers and queries here go by Sys.
constexpr int enteredShipment = 7; // SHD00004, waiting for approval

// Counts the shipments of all sites, so tests compare it with an earlier count and not with a
// fixed figure.
int shipmentCount()
{
    return query<int>("SELECT count(*) FROM INTRANSHDR WHERE TransCode = 3");
}

/// Opens the form on a stored shipment as the list's Change button does.
WindowResponse openShipment(ScreenTest& test, int sys, const Screen::Story& story, short viewFlag = 0)
{
    // Site and Sys together identify the shipment. The form reads it from the buffer, so this must
    // come before opening.
    buffer<INTRANSHDR>().fetch("JKT", sys);
    // A view flag of 1 makes the form view-only even though the request remains Change.
    return test.open([viewFlag] { FSHIPMENT(viewFlag); }, story, WindowRequest::Change);
}

// Lets new shipments start as type SHD, which the form shows as "Direct shipment". With no type in
// GLO.INTRTYPE, a new shipment would start without one.
class ShipmentForm : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        GLO.INTRTYPE = "SHD";
    }
    void TearDown() override
    {
        // The pointer is global and outlives the test. Left set, it would hand one test's line
        // form to the next.
        shipments::shipmentLineForm = nullptr;
        ScreenTest::TearDown();
    }
};

TEST_F(ShipmentForm, ChangeShowsTheStoredShipmentAndSavesWhatWasTyped)
{
    // Goes through the list, not through openShipment, so that the list's own Change button has to
    // pick the right row.
    open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00004").press("Change", [&](Screen form) {
            EXPECT_EQ(form.title(), "Shipment - Record Will Be Changed");
            EXPECT_EQ(form.value("Transaction No:"), "SHD00004");
            EXPECT_FALSE(form.isEnabled("Transaction No:"));
            // A stored shipment keeps its type: only its own is shown, and cannot be chosen.
            EXPECT_FALSE(form.isVisible("Type:"));
            EXPECT_FALSE(form.isEnabled("Type:#2"));
            EXPECT_FALSE(form.isEnabled("Immediate Approve"));
            form.type("Manual Ref.:", "PO-77").press("OK");
        });
        // The list was open all the time, so finding the typed text in its row shows that it was
        // refreshed after the save.
        EXPECT_THAT(*list.highlightedRow(), testing::HasSubstr("PO-77"));
    });
    EXPECT_EQ(headerColumn("TrManualRef", enteredShipment), "PO-77");
    // No login is chosen in this test, so the stamp is that of the default one, ADMIN.
    EXPECT_EQ(headerColumn("ChangedBy", enteredShipment), "ADMIN");
}

TEST_F(ShipmentForm, AnApprovedShipmentIsLockedWhileAnOpenOneIsNot)
{
    openShipment(*this, postedShipment, [&](Screen form) {
        for (const auto* caption :
             {"Date:", "Manual Ref.:", "Bill To Customer:", "Header Note:", "Currency:"})
            EXPECT_FALSE(form.isEnabled(caption)) << caption;
        // The approval page says so.
        EXPECT_TRUE(form.isEnabled("Approved"));
    });
    openShipment(*this, enteredShipment, [&](Screen form) {
        // The same captions as above apart from the currency, with the opposite result: the
        // approval locks them, not the form as such.
        for (const auto* caption : {"Date:", "Manual Ref.:", "Bill To Customer:", "Header Note:"})
            EXPECT_TRUE(form.isEnabled(caption)) << caption;
        // A stored shipment shows its own type, which it cannot change.
        EXPECT_FALSE(form.isVisible("Type:"));
        EXPECT_EQ(form.value("Type:#2"), "Direct shipment");
        EXPECT_FALSE(form.isEnabled("Type:#2"));
    });
}

TEST_F(ShipmentForm, ViewOnlyShowsTheShipmentAsVoidAndWritesNothing)
{
    // Kept for comparison at the end, where an unchanged stamp is part of the proof that viewing
    // writes nothing.
    const auto changedBy = headerColumn("ChangedBy", enteredShipment);
    bool pickerRan = false;
    openShipment(
        *this, enteredShipment,
        [&](Screen form) {
            EXPECT_FALSE(form.isEnabled("OK"));
            EXPECT_FALSE(form.isEnabled("Date:"));
            EXPECT_FALSE(form.isEnabled("Approve"));
            // Every lookup answers cancelled, without a picker.
            EXPECT_EQ(form.window().runPicker([&] { pickerRan = true; }), WindowResponse::Cancelled);
            // Void is only how the window presents the shipment. The flag in the buffer stays 0,
            // as does the stored one checked after closing, so nothing can carry it into the row.
            EXPECT_EQ(buffer<INTRANSHDR>().Void_, 0);
            form.press("Cancel");
        },
        1);
    EXPECT_FALSE(pickerRan);
    EXPECT_EQ(headerColumn("Void_", enteredShipment), "0");
    EXPECT_EQ(headerColumn("ChangedBy", enteredShipment), changedBy);
}

TEST_F(ShipmentForm, ALookupReadsTheRightsAgain)
{
    as("CLERK");
    openShipment(*this, enteredShipment, [&](Screen form) {
        EXPECT_FALSE(form.isReadOnly("Time:"));
        // A supervisor withdraws a right while the clerk is in a picker.
        const auto response = form.window().runPicker([] {
            // The right goes while runPicker is still running. The field was open before and is
            // read-only afterwards, so the rights are read again once the picker returns.
            withholdRight("CLERK", "fShipment", "TrTime");
            // A picker reports its outcome through this global, and runPicker passes it on as its
            // result.
            GLOBALRESPONSE = WindowResponse::Completed;
        });
        EXPECT_EQ(response, WindowResponse::Completed);
        EXPECT_TRUE(form.isReadOnly("Time:"));
    });
}

TEST_F(ShipmentForm, MissingRightsHideAndLockTheirControls)
{
    // Withheld before the login and the opening, so the form starts without them. Their effects
    // differ: a missing Insert right hides that button and leaves Change, while TrTime leaves its
    // field visible but read-only.
    for (const auto* right : {"Insert", "AllPrice", "TrTime", "Remarks"})
        withholdRight("CLERK", "fShipment", right);
    as("CLERK");
    openShipment(*this, enteredShipment, [&](Screen form) {
        EXPECT_FALSE(form.isVisible("&Insert"));
        EXPECT_TRUE(form.isVisible("&Change"));
        EXPECT_FALSE(form.isVisible("Gross:"));
        EXPECT_FALSE(form.isVisible("Invoice &Discount"));
        EXPECT_TRUE(form.isReadOnly("Time:"));
        EXPECT_FALSE(form.isVisible("Remarks"));
    });
}

TEST_F(ShipmentForm, ANewShipmentIsStoredAtOnceAndCancelLeavesNothingBehind)
{
    const auto before = shipmentCount();
    open(TSHIPMENT, [&](Screen list) {
        list.press("Insert", [&](Screen form) {
            EXPECT_EQ(form.title(), "Shipment - Record Will Be Added");
            // A leading colon marks a temporary number. The real one is drawn only at save, so a
            // cancelled shipment uses none up.
            EXPECT_THAT(form.value("Transaction No:"), StartsWith(":"));
            EXPECT_EQ(form.value("Type:"), "Direct shipment");
            // The reverse of a stored shipment: here the list of types shows and the fixed display
            // of the type is hidden.
            EXPECT_FALSE(form.isVisible("Type:#2"));
            // The clerk types at once into the first field, not into the row of tabs.
            EXPECT_TRUE(form.hasFocus("Type:"));
            EXPECT_EQ(form.value("Date:"), Date::today().dayMonthYear());
            // Nothing can be saved before the header has what its lines need.
            EXPECT_FALSE(form.isEnabled("OK"));
            // The row exists before anything is saved, so that lines and remarks have a Sys to
            // belong to. With 10 shipments before, there are 11 while the form is open and 10
            // again after Cancel.
            EXPECT_EQ(shipmentCount(), before + 1);
            // The second Insert button belongs to the remarks. The remark gives Cancel a dependent
            // row to remove along with the header.
            form.press("&Insert#2",
                       [&](Screen remark) { remark.type("Remarks:", "Call before delivery").press("OK"); });
            form.press("Cancel");
        });
    });
    EXPECT_EQ(shipmentCount(), before);
    // Looks for remarks whose shipment no longer exists. Joining on the site as well as Sys
    // matters, since both make up the key.
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJADDITIONALREMARKS r WHERE NOT EXISTS"
                         " (SELECT FROM INTRANSHDR h WHERE h.SiteID = r.SiteID AND h.Sys = r.Sys)"),
              0);
}

TEST_F(ShipmentForm, WithoutAccessNoFormOpensAndNothingIsLeft)
{
    withholdRight("CLERK", "fShipment", "Access");
    as("CLERK");
    const auto before = shipmentCount();
    open(TSHIPMENT, [&](Screen list) {
        // No story is given because no form is to open; the message comes up over the list itself.
        list.press("Insert");
        list.expectMessage("Access Denied",
                           "You have no right to open this window.|Ask your supervisor to grant it.");
    });
    EXPECT_EQ(shipmentCount(), before);
}

TEST_F(ShipmentForm, ANewShipmentTakesItsNumberAtSaveOrStaysOpenWhenNoneCanBeDrawn)
{
    // The type has run out of numbers that fit.
    execute("UPDATE QJTRTYPE SET Digits = 15 WHERE TrType = 'SHD'");
    // Works whether or not the type already has a counter row: an existing one is set to 5 instead
    // of causing a duplicate key error. With 15 digits, SHD would need 18 characters, more than
    // the 15 the message allows.
    execute("INSERT INTO QJNUMBERING (TrType, PeriodKey, Counter) VALUES ('SHD', '', 5)"
            " ON CONFLICT (TrType, PeriodKey) DO UPDATE SET Counter = 5");
    // Declared outside the story because the number is looked up after the window has closed.
    int sys = 0;
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             sys = buffer<INTRANSHDR>().Sys;
             billToDemoCustomer(form);
             form.type("Manual Ref.:", "PO 5521");
             form.press("OK");
             form.expectMessage("",
                                "Sequence update failure|Type SHD has run out of numbers of 15 characters.");
             form.expectMessage("Warning", "No number could be drawn for this shipment.|It is kept under its "
                                           "temporary number and not saved.");
             // The failed save leaves the window open with its temporary number, so the story can
             // put the type right and press OK again. With 5 digits the number takes 8 characters
             // and fits.
             EXPECT_THAT(form.value("Transaction No:"), StartsWith(":"));
             execute("UPDATE QJTRTYPE SET Digits = 5 WHERE TrType = 'SHD'");
             form.press("OK");
         },
         WindowRequest::Insert);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_THAT(headerColumn("TrNo", sys), StartsWith("SHD"));
    // The next shipment may repeat what the saved one said, but not its customers.
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             // This key repeats the field's value from the shipment saved last. Customers are left
             // out, so the billing field stays empty below.
             form.focus("Manual Ref.:").key("Ctrl+'");
             EXPECT_EQ(form.value("Manual Ref.:"), "PO 5521");
             form.focus("Bill To Customer:").key("Ctrl+'");
             EXPECT_EQ(form.value("Bill To Customer:"), "");
             // What the clerk may not type, as a time kept from him, the key does not fill in either.
             auto& identity = dynamic_cast<shipments::ShipmentForm&>(form.window()).identity;
             form.type("Time:", "06:30:00");
             // Locks the field on the form object itself, and the display that follows brings the
             // window up to date before the time is read. The key must then leave that time as it
             // is.
             identity.time.setReadOnly();
             form.window().display();
             const auto time = form.value("Time:");
             form.focus("Time:").key("Ctrl+'");
             EXPECT_EQ(form.value("Time:"), time);
         },
         WindowRequest::Insert);
}

TEST_F(ShipmentForm, AQuickFormPrimesTheNextShipmentAfterEachSave)
{
    setConfig("IN_QuickForm3", "1");
    const auto before = shipmentCount();
    int first = 0;
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             // Has to be taken before OK, because after the save the buffer already holds the next
             // shipment.
             first = buffer<INTRANSHDR>().Sys;
             billToDemoCustomer(form);
             form.type("Manual Ref.:", "FIRST").press("OK");
             // OK does not close the window here: the same story goes on with a fresh row that has
             // a new Sys and a temporary number.
             EXPECT_NE(buffer<INTRANSHDR>().Sys, first);
             EXPECT_THAT(form.value("Transaction No:"), StartsWith(":"));
             EXPECT_EQ(form.value("Manual Ref.:"), "");
             EXPECT_EQ(form.value("Type:"), "Direct shipment");
             // The new shipment has no customer yet, and its reference was emptied too, so it
             // cannot be saved as it stands.
             EXPECT_FALSE(form.isEnabled("OK"));
             form.press("Cancel");
         },
         WindowRequest::Insert);
    // Two rows were stored while the form was open. Cancel removes only the second, which leaves
    // one more than before.
    EXPECT_EQ(shipmentCount(), before + 1);
    EXPECT_THAT(headerColumn("TrNo", first), StartsWith("SHD"));
    EXPECT_EQ(headerColumn("TrManualRef", first), "FIRST");
}

TEST_F(ShipmentForm, AnImmediateApprovalAtSaveIsKept)
{
    as("ANN");
    // Set again after the change of login, so that this value and the next are the ones in force
    // when the form opens.
    GLO.INTRTYPE = "SHD";
    GLO.IMMEDIATEAPPROVE = 1;
    int sys = 0;
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             sys = buffer<INTRANSHDR>().Sys;
             billToDemoCustomer(form);
             // The row is already stored under this Sys, so a line can be added to it before the
             // first save.
             execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, QT, UnitID, Qty, LocationID)"
                     " VALUES ('JKT', $1, 'PEN', 2, 'PCS', 2, 'MAIN')",
                     sys);
             EXPECT_EQ(form.value("Immediate Approve"), "1");
             form.type("Manual Ref.:", "AT ONCE").press("OK");
         },
         WindowRequest::Insert);
    EXPECT_EQ(headerColumn("Approved", sys), "1");
    // Approval and typed text go through the same OK. Checking both shows that neither write
    // undoes the other.
    EXPECT_EQ(headerColumn("TrManualRef", sys), "AT ONCE");
    EXPECT_EQ(query<int>("SELECT Approved FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1 AND "
                         "ApproverID = 'ANN'",
                         sys),
              1);
}

TEST_F(ShipmentForm, ListDeletesOnlyWhatIsNotApprovedAndLogsTheDeletion)
{
    open(TSHIPMENT, [&](Screen list) {
        // The refusal comes before any question, so no answer is prepared for this deletion, only
        // for the next one.
        list.choose("SHD00001").press("Delete");
        list.expectMessage("Warning", "Approved transaction cannot be deleted.");
        answer(Button::Yes);
        list.choose("SHD00004").press("Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        EXPECT_THAT(list.rows(), testing::Not(testing::Contains(testing::HasSubstr("SHD00004"))));
    });
    // The refused deletion still names who tried it.
    EXPECT_EQ(headerColumn("ChangedBy", postedShipment), "ADMIN");
    EXPECT_EQ(
        query<int>("SELECT count(*) FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment), 0);
    EXPECT_EQ(
        query<int>("SELECT count(*) FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment), 0);
    // All entries of the log are joined into one text, so an exact match also proves that the
    // refused deletion was not logged.
    EXPECT_EQ(
        query<std::string>("SELECT string_agg(App || ' ' || TransCode || ' ' || TrType || ' ' || TrNo || ' ' "
                           "|| LoginID, ',') FROM QJEDITDELETELOG"),
        "IN 3 SHD SHD00004 ADMIN");
}

/// What the line form was asked last, and the line it added.
struct LineFormCall {
    WindowRequest request = WindowRequest::None;
    short headerRequest = 0;
    // Held as a string of its own because the line form is handed a bare character pointer, which
    // need not stay valid after the call.
    std::string kind;
};
// Kept outside the function so that tests can read it after the call. Nothing resets it between
// tests, so it means something only after a press in the same test.
LineFormCall lastLineFormCall;

// Takes the place of the real line form and therefore has the same parameters. It notes how it was
// called, stores a line on Insert, and on other requests changes nothing while still reporting
// success.
void lineFormThatAddsALine(short headerRequest, short, short, short, short, short, short, short,
                           const char* kind, int, short)
{
    lastLineFormCall = {GLOBALREQUEST, headerRequest, kind};
    const auto& header = buffer<INTRANSHDR>();
    if (GLOBALREQUEST == WindowRequest::Insert)
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, QT, UnitID, Qty, LocationID)"
                " VALUES ($1, $2, 'PEN', 1, 'PCS', 1, 'MAIN')",
                header.SiteID, header.Sys);
    GLOBALRESPONSE = WindowResponse::Completed;
}

TEST_F(ShipmentForm, TheLineListOpensTheLineFormOnlyWhileTheShipmentTakesLines)
{
    shipments::shipmentLineForm = lineFormThatAddsALine;
    const auto lines = [] {
        return query<int>("SELECT count(*) FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1",
                          enteredShipment);
    };
    const auto before = lines();
    openShipment(*this, enteredShipment, [&](Screen form) {
        form.press("&Insert");
        EXPECT_EQ(lastLineFormCall.request, WindowRequest::Insert);
        // The line form is told the header's request apart from its own: the line is inserted
        // while the shipment is being changed.
        EXPECT_EQ(lastLineFormCall.headerRequest, static_cast<short>(WindowRequest::Change));
        EXPECT_EQ(lastLineFormCall.kind, "C");
        EXPECT_EQ(lines(), before + 1);
        // The list in the form must show the added line at once, not only the database.
        EXPECT_EQ(form.rows().size(), static_cast<std::size_t>(before + 1));

        // Someone approves the shipment meanwhile: the database, not the form, is asked.
        execute("UPDATE INTRANSHDR SET Approved = 1 WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment);
        form.press("&Insert");
        form.expectMessage("", "Cannot insert approved transaction detail");
        form.press("&Delete");
        form.expectMessage("", "Cannot delete approved transaction detail");
        // Takes the approval back before the window closes, so that closing meets an open shipment
        // again.
        execute("UPDATE INTRANSHDR SET Approved = 0 WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment);
    });
    EXPECT_EQ(lines(), before + 1);
}

TEST_F(ShipmentForm, DeletingALineStampsEveryLineWithTheLogin)
{
    // This line form deletes nothing, so the lines are still there afterwards to be checked for
    // their stamp.
    shipments::shipmentLineForm = lineFormThatAddsALine;
    as("CLERK");
    openShipment(*this, enteredShipment, [&](Screen form) { form.press("&Delete"); });
    EXPECT_EQ(lastLineFormCall.request, WindowRequest::Delete);
    // DISTINCT folds equal stamps into one, so a lone CLERK means that no line carries another
    // login, however many lines there are.
    EXPECT_EQ(query<std::string>("SELECT string_agg(DISTINCT Changed_by, ',') FROM INTRANSDTL"
                                 " WHERE SiteID = 'JKT' AND Sys = $1",
                                 enteredShipment),
              "CLERK");
}

} // namespace
} // namespace kestramole

namespace kestramole {
namespace {

TEST_F(ShipmentForm, ANewShipmentShowsTheCompanysExtraFields)
{
    // The demo company names its header fields; a new shipment offers them as a stored one does.
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             // The page is not the one shown: the form says whether it offers it.
             const auto& shipment = dynamic_cast<shipments::ShipmentForm&>(form.window());
             EXPECT_FALSE(shipment.extraPage.hidden());
             EXPECT_FALSE(shipment.extra.codes[0].group.hidden());
             EXPECT_EQ(shipment.extra.codes[0].entry.caption(), "Department");
         },
         WindowRequest::Insert);
}

TEST_F(ShipmentForm, AViewOnlyShipmentShowsItsLinesWithoutLettingThemChange)
{
    // The real line form is used here, because the test is about view-only being passed on from
    // the header to the line window.
    shipments::shipmentLineForm = FSHIPMENTDTL;
    // A line without remarks counts as an empty text; string_agg would otherwise skip it, and the
    // comparison would miss that line.
    const auto remarks = [] {
        return query<std::string>("SELECT string_agg(coalesce(Remarks, ''), ',') FROM INTRANSDTL"
                                  " WHERE SiteID = 'JKT' AND Sys = $1",
                                  enteredShipment);
    };
    const auto before = remarks();
    openShipment(
        *this, enteredShipment,
        [&](Screen form) {
            form.press("&Change", [&](Screen line) {
                EXPECT_EQ(line.title(), "View Record");
                EXPECT_TRUE(line.isReadOnly("Quantity:"));
                EXPECT_FALSE(line.isVisible("OK"));
                // The remark can be typed although the quantity is locked, so it takes the
                // comparison after closing to show that nothing was stored.
                line.type("Remarks:", "seen only").press("Cancel");
            });
            form.press("Cancel");
        },
        1);
    EXPECT_EQ(remarks(), before);
}

TEST_F(ShipmentForm, AViewOnlyShipmentIsNotApprovedWhenTheApproverMovesToHisRow)
{
    // Creates the approvers' rows first; without them there would be no row for the approver to
    // choose.
    buildApprovalRows(enteredShipment);
    as("ANN");
    openShipment(
        *this, enteredShipment,
        [&](Screen form) {
            // Moving to one's own row is the step that could offer or give approval, so it must
            // have no effect in a view-only form.
            form.choose("ANN");
            EXPECT_FALSE(form.isEnabled("Approve"));
            form.press("Cancel");
        },
        1);
    // Counts over all approvers of the shipment, so an approval entered under another name would
    // show as well.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1"
                         " AND Approved = 1",
                         enteredShipment),
              0);
}

} // namespace
} // namespace kestramole
