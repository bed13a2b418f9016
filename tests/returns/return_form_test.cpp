/*
 * Drives the sales return form through opening, editing, saving, cancelling, approving and
 * deleting, and compares what it shows with what reaches the database. newReturn opens it to
 * insert a return of the type in GLO.INTRTYPE; storedReturn writes a finished one by SQL, which
 * openReturn loads into the header buffer and opens for change. A test's story runs while the form
 * is open, and the checks after it see the state left behind. The form shares globals with its
 * callers: the header buffer, GLOBALREQUEST, GLOBALRESPONSE and returnLineForm, which some tests
 * replace.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "records/QJTRTYPE.h"
#include "src/lines/lines.h"
#include "src/returns/return_form.h"
#include "src/returns/returns.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::StartsWith;

// Counts returns of every site and state, the demo's own included, so tests compare it with a
// count taken before they start.
int returnCount()
{
    return query<int>("SELECT count(*) FROM INTRANSHDR WHERE TransCode = 4");
}

/// A direct return of chairs by the demo's customer C002 at Jakarta, numbered, with its approval rows: Ann
/// alone up to five million rupiah, Ann and then Bob above.
int storedReturn(int chairs, std::string_view number = "SRD09001")
{
    // EntryDone_ is 1 and the number is not a temporary one, so the form takes this for a return
    // already saved. A second return in the same test is given a number of its own.
    const int sys = query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrNo, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, SalesRepID, TaxCalc,"
        " CurrencyID, CounterCOAID, CreatedBy, EntryDone_)"
        " VALUES ('JKT', 2, 4, 'SRD', $1, current_date, 2, 102, 'NSD', 'C002', 'C002', 'C002', 'C002', "
        "'N30', 30,"
        " 'AGUS', 'E', 'IDR', 1, 'CLERK', 1) RETURNING Sys",
        std::string{number});
    // A chair costs 2,000,000 before tax, so one stays within the five million and three, at
    // 6,000,000, go over it. With 0 chairs only the header is written.
    if (chairs > 0) {
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, ShippingUnit,"
            " ShippingQty, UnitPrice, GrossAmt, Taxable, TaxAmt, NetAmt, Description)"
            " SELECT 'JKT', $1, i.ItemID, 'MAIN', $2, i.Inventory_Unit, $2, i.Inventory_Unit, $2, 2000000,"
            " $2 * 2000000, a.Taxable, a.TaxAmt, a.NetAmt, i.Description"
            " FROM INITEM i, INTRANSHDR h, line_amounts(h.TaxCalc, i.Tax_GroupID, $2 * 2000000.0, 0, 0) a"
            " WHERE i.ItemID = 'CHAIR' AND h.SiteID = 'JKT' AND h.Sys = $1",
            sys, chairs);
        // The tax rows are worked out from the line, so it must be stored before them; the
        // approval rows come last because the amount decides who has to approve.
        execute("SELECT write_line_taxes(h) FROM INTRANSHDR h WHERE h.SiteID = 'JKT' AND h.Sys = $1", sys);
    }
    buildApprovalRows(sys);
    return sys;
}

std::string approvalsOf(int sys)
{
    // string_agg over no rows gives NULL; coalesce turns that into a text, so a return without
    // approval rows can be compared like the others.
    return query<std::string>("SELECT coalesce(string_agg(ApproverID || '=' || Approved, ',' ORDER BY"
                              " ApproverNo), '') FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1",
                              sys);
}

/// The demo's approved return of a damaged project chair.
int approvedReturn()
{
    return query<int>("SELECT Sys FROM INTRANSHDR WHERE TransCode = 4 AND TrType = 'SRJ' AND Approved = 1");
}

/// Bills a new direct return to the demo's customer C002, whose terms, currency and rates give the header
/// what its lines need.
void billToDemoCustomer(Screen form)
{
    // Suits types that ask for nothing beyond the customer. Where a project is required OK stays
    // disabled, so such a test types the customer itself.
    form.type("Bill To Customer:", "C002");
    EXPECT_TRUE(form.isEnabled("OK")) << "the demo customer should complete the header";
}

// The form stores the new record as it opens, so a story can read its Sys from the header buffer
// from its first line on.
WindowResponse newReturn(ScreenTest& test, const Screen::Story& story)
{
    return test.open([] { FSALESRETURN(0); }, story, WindowRequest::Insert);
}

/// Opens the form on a stored return as the list's Change button does.
WindowResponse openReturn(ScreenTest& test, int sys, const Screen::Story& story, short viewOnly = 0)
{
    // FSALESRETURN takes the record from the header buffer, so the fetch has to come before the
    // open. A viewOnly of 1 still goes in as a Change request.
    buffer<INTRANSHDR>().fetch("JKT", sys);
    return test.open([viewOnly] { FSALESRETURN(viewOnly); }, story, WindowRequest::Change);
}

class ReturnForm : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Set after the base set-up. Tests that change the login and then insert a return set it
        // once more after as().
        GLO.INTRTYPE = "SRD";
    }
    void TearDown() override
    {
        // The line form is global state; without this a replacement from one test would serve the
        // next. TearDown runs even after a failed ASSERT.
        returns::returnLineForm = FSALESRETURNDTL;
        ScreenTest::TearDown();
    }
};

TEST_F(ReturnForm, ANewReturnIsStoredAtOnceAndTakesItsNumberAtSave)
{
    const auto before = returnCount();
    int sys = 0;
    const auto response = newReturn(*this, [&](Screen form) {
        // Kept in a variable because the checks after the form has closed need the key, when the
        // buffer may hold something else.
        sys = buffer<INTRANSHDR>().Sys;
        EXPECT_EQ(form.title(), "Sales Return - Record Will Be Added");
        EXPECT_THAT(form.value("No:"), StartsWith(":"));
        EXPECT_EQ(form.value("Type:"), "Direct sales return");
        EXPECT_EQ(form.value("Date/Time:"), Date::today().dayMonthYear());
        EXPECT_EQ(returnCount(), before + 1);
        EXPECT_EQ(headerColumn("EntryDone_", sys), "0");
        // Nothing can be saved before the header has what its lines need.
        EXPECT_FALSE(form.isEnabled("OK"));
        billToDemoCustomer(form);
        form.type("Manual Ref.:", "RMA-12").press("OK");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    // Still one more than before: OK completes the row stored at opening and adds none.
    EXPECT_EQ(returnCount(), before + 1);
    EXPECT_THAT(headerColumn("TrNo", sys), StartsWith("SRD"));
    EXPECT_EQ(headerColumn("TransCode", sys), "4");
    EXPECT_EQ(headerColumn("TrManualRef", sys), "RMA-12");
    EXPECT_EQ(headerColumn("EntryDone_", sys), "1");
}

TEST_F(ReturnForm, ACancelledNewReturnLeavesNothingBehind)
{
    const auto before = returnCount();
    newReturn(*this, [&](Screen form) {
        billToDemoCustomer(form);
        // A number after # picks a later control with the same caption: here the Insert of the
        // remarks, not that of the lines.
        form.press("&Insert#2",
                   [&](Screen remark) { remark.type("Remarks:", "Box was opened").press("OK"); });
        // The answer is laid ready before the press, because Cancel asks its question while the
        // press is still running.
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    EXPECT_EQ(returnCount(), before);
    // Looks for remarks whose return is gone. Counting the returns alone would miss a remark that
    // was stored under the cancelled one.
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJADDITIONALREMARKS r WHERE NOT EXISTS"
                         " (SELECT FROM INTRANSHDR h WHERE h.SiteID = r.SiteID AND h.Sys = r.Sys)"),
              0);
}

TEST_F(ReturnForm, WithoutAccessNoFormOpensAndNothingIsLeft)
{
    withholdRight("CLERK", "fSalesReturn", "Access");
    as("CLERK");
    GLO.INTRTYPE = "SRD";
    const auto before = returnCount();
    // Called directly, since no form appears in which a story could run; the request that the
    // helper passes along is set by hand.
    GLOBALREQUEST = WindowRequest::Insert;
    FSALESRETURN(0);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages().front().text,
              "You have no right to open this window.|Ask your supervisor to grant it.");
    // expectMessage belongs to an open form, so the message is checked and taken off here by hand.
    messages().pop_front();
    EXPECT_EQ(returnCount(), before);
}

TEST_F(ReturnForm, AReturnWithoutANumberIsNotSavedAndTakesOneOnTheNextOk)
{
    // The type has run out of numbers that fit.
    execute("UPDATE QJTRTYPE SET Digits = 15 WHERE TrType = 'SRD'");
    // Puts the counter at 5 whether or not the demo has drawn a number of this type yet.
    execute("INSERT INTO QJNUMBERING (TrType, PeriodKey, Counter) VALUES ('SRD', '', 5)"
            " ON CONFLICT (TrType, PeriodKey) DO UPDATE SET Counter = 5");
    int sys = 0;
    const auto response = newReturn(*this, [&](Screen form) {
        sys = buffer<INTRANSHDR>().Sys;
        billToDemoCustomer(form);
        form.press("OK");
        form.expectMessage("", "Sequence update failure|Type SRD has run out of numbers of 15 characters.");
        form.expectMessage("Warning", "No number could be drawn for this sales return.|It is kept under its "
                                      "temporary number and not saved.");
        EXPECT_THAT(form.value("No:"), StartsWith(":"));
        EXPECT_EQ(headerColumn("EntryDone_", sys), "0");
        // The type is mended while the form stays open. The second OK draws with the new setting,
        // so the draw reads the type afresh and not as it was at opening.
        execute("UPDATE QJTRTYPE SET Digits = 5 WHERE TrType = 'SRD'");
        form.press("OK");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_THAT(headerColumn("TrNo", sys), StartsWith("SRD"));
    EXPECT_EQ(headerColumn("EntryDone_", sys), "1");
}

TEST_F(ReturnForm, AQuickFormPrimesTheNextReturnAfterEachSave)
{
    setConfig("IN_QuickForm4", "1");
    const auto before = returnCount();
    int first = 0;
    newReturn(*this, [&](Screen form) {
        // After OK the buffer belongs to the next return, so the key of the one being saved is
        // kept now.
        first = buffer<INTRANSHDR>().Sys;
        billToDemoCustomer(form);
        // Gives the saved return an amount; without one, a gross of 0.00 on the next return would
        // prove nothing.
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, QT, UnitID, Qty, LocationID, UnitPrice, GrossAmt,"
            " Taxable, NetAmt) VALUES ('JKT', $1, 'CHAIR', 1, 'PCS', 1, 'MAIN', 2000000, 2000000, 2000000,"
            " 2000000)",
            first);
        form.type("Manual Ref.:", "FIRST").press("OK");
        EXPECT_NE(buffer<INTRANSHDR>().Sys, first);
        // Nothing of the return saved stays on the screen: neither its totals nor its customers.
        EXPECT_EQ(form.value("Gross:"), "0.00");
        EXPECT_THAT(form.value("No:"), StartsWith(":"));
        EXPECT_EQ(form.value("Manual Ref.:"), "");
        EXPECT_EQ(form.value("Bill To Customer:"), "");
        // Nor the rate of its currency: the next return has none yet.
        EXPECT_EQ(form.value("Currency Rate:"), "0.0000");
        EXPECT_EQ(form.value("Currency Rate:#2"), "0.0000");
        EXPECT_EQ(form.value("Type:"), "Direct sales return");
        EXPECT_EQ(form.value("Date/Time:"), Date::today().dayMonthYear());
        EXPECT_TRUE(form.rows().empty());
        EXPECT_FALSE(form.isEnabled("OK"));
        // The history key repeats what the saved return said.
        form.focus("Manual Ref.:").key("Ctrl+'");
        EXPECT_EQ(form.value("Manual Ref.:"), "FIRST");
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    // Two returns were stored and the cancelled one is gone, which leaves the one saved.
    EXPECT_EQ(returnCount(), before + 1);
    EXPECT_THAT(headerColumn("TrNo", first), StartsWith("SRD"));
    EXPECT_EQ(headerColumn("TrManualRef", first), "FIRST");
}

TEST_F(ReturnForm, AnApprovedReturnOpensLockedAndCannotBeDeleted)
{
    const int sys = approvedReturn();
    openReturn(*this, sys, [&](Screen form) {
        EXPECT_EQ(form.title(), "Sales Return - Record Will Be Changed");
        // "...#9" looks up the commercial rate period.
        for (const auto* caption : {"Date/Time:", "Manual Ref.:", "Bill To Customer:", "Sales Rep.:",
                                    "Header Note:", "Currency:", "Type:", "Exchange Rate ID:", "...#9"})
            EXPECT_FALSE(form.isEnabled(caption)) << caption;
        EXPECT_TRUE(form.isEnabled("Approved"));
        // The approval locks the lines but leaves the way to look at them: Change stays, Insert
        // and Delete do not.
        EXPECT_TRUE(form.isEnabled("&Change"));
        EXPECT_FALSE(form.isEnabled("&Insert"));
        EXPECT_FALSE(form.isEnabled("&Delete"));
        // Its lines may be looked at from both buttons, which refuse what the approval forbids.
        EXPECT_TRUE(form.isEnabled("Fr&om Shipment"));
        form.press("Fr&om Shipment", [](Screen links) {
            EXPECT_EQ(links.title(), "From Shipment:");
            links.press("E&xit");
        });
        EXPECT_TRUE(form.isEnabled("Invoice &Discount"));
        form.press("Cancel");
    });
    // The list's row still shows it open: the database says otherwise, and no window opens.
    buffer<INTRANSHDR>().fetch("JKT", sys);
    buffer<INTRANSHDR>().Approved = 0;
    GLOBALREQUEST = WindowRequest::Delete;
    FSALESRETURN(0);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages().front().caption, "Warning");
    EXPECT_EQ(messages().front().text, "It cannot be deleted.");
    EXPECT_EQ(messages().front().icon, Icon::Exclamation);
    messages().pop_front();
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys), 1);
}

TEST_F(ReturnForm, AnOpenReturnIsDeletedFromAWindowWithoutACaption)
{
    const int sys = storedReturn(1);
    buffer<INTRANSHDR>().fetch("JKT", sys);
    // openReturn asks for a Change, so the delete goes through open itself. OK is the
    // confirmation.
    const auto response = open([] { FSALESRETURN(0); },
                               [&](Screen form) {
                                   EXPECT_EQ(form.title(), "");
                                   form.press("OK");
                               },
                               WindowRequest::Delete);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys), 0);
}

TEST_F(ReturnForm, ANewReturnShowsItsTypesSettingsOnlyWhenTheLoginMayUseIt)
{
    execute("UPDATE QJTRTYPE SET UseProject = 1 WHERE TrType = 'SRD'");
    newReturn(*this, [&](Screen form) {
        EXPECT_EQ(form.value("Type:"), "Direct sales return");
        EXPECT_TRUE(form.isVisible("Project ID:"));
        EXPECT_FALSE(form.isVisible("Order No:"));
        // The type's use of projects holds for the new return: its lines and OK wait for the project.
        form.type("Bill To Customer:", "C002");
        EXPECT_FALSE(form.isEnabled("OK"));
        form.type("Project ID:", "P-TOWER");
        EXPECT_TRUE(form.isEnabled("OK"));
        EXPECT_TRUE(form.isEnabled("&Insert"));
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    // Takes the login off the type's user list. The form then opens without a type, so the project
    // setting of SRD must not show through either.
    execute("DELETE FROM QJTRTYPEUSERS WHERE TrType = 'SRD' AND LoginID = 'ADMIN'");
    newReturn(*this, [&](Screen form) {
        EXPECT_EQ(form.value("Type:"), "");
        EXPECT_FALSE(form.isVisible("Project ID:"));
        EXPECT_FALSE(form.isEnabled("OK"));
        // Nothing has been typed, so Cancel closes without a question and no answer is laid ready.
        form.press("Cancel");
    });
    // A type that returns against one order shows the order and its download box.
    GLO.INTRTYPE = "SRT";
    newReturn(*this, [&](Screen form) {
        EXPECT_TRUE(form.isVisible("Order No:"));
        EXPECT_TRUE(form.isEnabled("Download all shipped item from SO"));
        form.press("Cancel");
    });
}

TEST_F(ReturnForm, TheOrderLookupOffersTheShippedOrdersOfTheTypesUseOfProjects)
{
    // Whatever an earlier window left in the type buffer, the return's own type decides.
    buffer<QJTRTYPE>().fetch("SRT");
    GLO.INTRTYPE = "SRJ";
    newReturn(*this, [&](Screen form) {
        form.press("Look up the order", [&](Screen picker) {
            EXPECT_EQ(picker.window().procedureName(), "Select_SOBatchShipped_Project");
            // A row is its columns joined by a bar, so a match on the beginning finds an order by
            // its number.
            EXPECT_THAT(picker.rows(), testing::Contains(StartsWith("SO00033")));
            picker.choose("SO00033").press("&Select");
        });
        EXPECT_EQ(form.value("Order No:"), "SO00033");
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    GLO.INTRTYPE = "SRT";
    newReturn(*this, [&](Screen form) {
        form.press("Look up the order", [&](Screen picker) {
            EXPECT_EQ(picker.window().procedureName(), "Select_SOBatchShipped_NoProject");
            picker.press("E&xit");
        });
        EXPECT_EQ(form.value("Order No:"), "");
        form.press("Cancel");
    });
}

TEST_F(ReturnForm, WithoutTheDateRightOnlyANewReturnsDateIsOpenAndOnlyWhileTheServerDateIsNotEnforced)
{
    withholdRight("CLERK", "fSalesReturn", "TrDate");
    as("CLERK");
    GLO.INTRTYPE = "SRD";
    for (const auto* enforced : {"0", "1"}) {
        setConfig("IN_ENFORCE_SERVER_DATE", enforced);
        newReturn(*this, [&](Screen form) {
            // Compared as a string_view because == on two char pointers would compare addresses.
            // The date is open for "0" and read-only for "1".
            EXPECT_EQ(form.isReadOnly("Date/Time:"), std::string_view{enforced} == "1") << enforced;
            form.press("Cancel");
        });
    }
    // With the server date no longer enforced, a stored return's date is still read-only, so here
    // the missing right alone locks it.
    setConfig("IN_ENFORCE_SERVER_DATE", "0");
    openReturn(*this, storedReturn(1), [&](Screen form) {
        EXPECT_TRUE(form.isReadOnly("Date/Time:"));
        form.press("Cancel");
    });
}

TEST_F(ReturnForm, TheSettingsShapeTheLineListAndTheControlTotal)
{
    struct Case {
        const char* secondQuantity;
        const char* quantityFormat;
        bool totalShown;
        const char* total;
    };
    // Returns hide the control total with 1, where shipments show it.
    for (const auto& [secondQuantity, quantityFormat, totalShown, total] :
         {Case{"0", "2", true, "1.00"}, Case{"1", "4", false, "1.0000"}, Case{"2", "3", true, "1.00"}}) {
        // Both settings are written before the form opens, once per case. The total is read even
        // when hidden: format 4 shows the quantity of 1 as 1.0000, while 2 and 3 both give 1.00.
        setConfig("IN_DisplaySecQty4", secondQuantity);
        setConfig("IN_QtyFormat4", quantityFormat);
        openReturn(*this, approvedReturn(), [&](Screen form) {
            EXPECT_EQ(form.isVisible("Qty Control Total:"), totalShown) << secondQuantity;
            EXPECT_EQ(form.value("Qty Control Total:"), total) << quantityFormat;
            form.press("Cancel");
        });
    }
}

TEST_F(ReturnForm, MissingRightsHideAndLockTheirControls)
{
    for (const auto* right : {"Insert", "AllPrice", "TrTime", "Remarks", "Immediate"})
        withholdRight("CLERK", "fSalesReturn", right);
    as("CLERK");
    openReturn(*this, storedReturn(1), [&](Screen form) {
        // A missing right takes away its own controls and not the form: with Insert withheld
        // Change stays, and the manual reference can still be typed in.
        EXPECT_FALSE(form.isVisible("&Insert"));
        EXPECT_TRUE(form.isVisible("&Change"));
        EXPECT_FALSE(form.isVisible("Gross:"));
        EXPECT_FALSE(form.isVisible("Invoice &Discount"));
        EXPECT_FALSE(form.isVisible("Remarks"));
        EXPECT_FALSE(form.isVisible("Immediate Approve"));
        EXPECT_TRUE(form.isEnabled("Manual Ref.:"));
        form.press("Cancel");
    });
}

TEST_F(ReturnForm, ViewOnlyWritesNothing)
{
    const int sys = storedReturn(1);
    // An unfinished entry gives a stray save something to change: completing the return would turn
    // the 0 into 1.
    execute("UPDATE INTRANSHDR SET EntryDone_ = 0 WHERE SiteID = 'JKT' AND Sys = $1", sys);
    bool pickerRan = false;
    openReturn(
        *this, sys,
        [&](Screen form) {
            EXPECT_FALSE(form.isEnabled("OK"));
            EXPECT_FALSE(form.isEnabled("Date/Time:"));
            // The picker's callback must not run at all. The form answers Cancelled in its place,
            // so the caller sees a lookup that chose nothing.
            EXPECT_EQ(form.window().runPicker([&] { pickerRan = true; }), WindowResponse::Cancelled);
            form.press("Cancel");
        },
        1);
    EXPECT_FALSE(pickerRan);
    EXPECT_EQ(headerColumn("EntryDone_", sys), "0");
    EXPECT_EQ(headerColumn("Void_", sys), "0");
}

TEST_F(ReturnForm, AViewClosesByOkAndWritesNothing)
{
    const int sys = storedReturn(1);
    execute("UPDATE INTRANSHDR SET EntryDone_ = 0 WHERE SiteID = 'JKT' AND Sys = $1", sys);
    buffer<INTRANSHDR>().fetch("JKT", sys);
    const auto response = open([] { FSALESRETURN(0); },
                               [&](Screen form) {
                                   EXPECT_EQ(form.title(), "View Record");
                                   EXPECT_EQ(form.value("No:"), "SRD09001");
                                   form.press("OK");
                               },
                               WindowRequest::View);
    // OK on a view reports Cancelled, so to the caller it looks like a form that was left without
    // a change.
    EXPECT_EQ(response, WindowResponse::Cancelled);
    EXPECT_EQ(headerColumn("EntryDone_", sys), "0");
}

TEST_F(ReturnForm, RemarksNeedTheirRights)
{
    withholdRight("CLERK", "fSalesReturn", "Change Remarks");
    as("CLERK");
    const int sys = storedReturn(1);
    execute("INSERT INTO QJADDITIONALREMARKS (SiteID, Sys, App, Number, Remarks) VALUES ('JKT', $1, 'IN', 1,"
            " 'Box was opened')",
            sys);
    openReturn(*this, sys, [&](Screen form) {
        // One right is withheld, not the whole list: Change is gone, yet Insert adds a second
        // remark to the one stored above.
        EXPECT_FALSE(form.isVisible("&Change#2"));
        form.press("&Insert#2", [&](Screen remark) { remark.type("Remarks:", "Seal broken").press("OK"); });
        EXPECT_EQ(
            query<int>("SELECT count(*) FROM QJADDITIONALREMARKS WHERE SiteID = 'JKT' AND Sys = $1", sys), 2);
        form.press("Cancel");
    });
}

struct LineFormCall {
    WindowRequest request = WindowRequest::None;
    short headerRequest = 0;
    int calls = 0;
};
// Global because the replacement line form is a plain function, which cannot capture a test's
// variables. It outlives the test, so a test that reads it resets it first.
LineFormCall lastLineFormCall;

// Has the parameter list of the real line form. It changes no line and reports Completed, so the
// return form carries on as if the work were done.
void recordingLineForm(short headerRequest, short, short, short, short, short, short, short, const char*, int)
{
    lastLineFormCall.request = GLOBALREQUEST;
    lastLineFormCall.headerRequest = headerRequest;
    ++lastLineFormCall.calls;
    GLOBALRESPONSE = WindowResponse::Completed;
}

TEST_F(ReturnForm, TheLineListAsksTheDatabaseWhetherTheReturnStillTakesLines)
{
    returns::returnLineForm = recordingLineForm;
    lastLineFormCall = {};
    const int sys = storedReturn(1);
    // Another name than the login's, so that the stamp put on the line by the delete can be seen.
    execute("UPDATE INTRANSDTL SET Changed_by = 'BOB' WHERE SiteID = 'JKT' AND Sys = $1", sys);
    openReturn(*this, sys, [&](Screen form) {
        form.press("&Delete");
        EXPECT_EQ(lastLineFormCall.request, WindowRequest::Delete);
        // The two requests differ: the global one is about the line, the argument about the
        // return, which is open for change.
        EXPECT_EQ(lastLineFormCall.headerRequest, static_cast<short>(WindowRequest::Change));
        // The line form deleted nothing here: the line shows who asked for its delete.
        EXPECT_EQ(
            query<std::string>("SELECT Changed_by FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", sys),
            "ADMIN");
        // Another user approves the return meanwhile: the form, which still shows it open, refuses.
        execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date"
                " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = 'ANN'",
                sys);
        // The header's flag follows from the approval row in the database. Were it still 0, the
        // refusals below would be checked on an open return.
        ASSERT_EQ(headerColumn("Approved", sys), "1");
        form.press("&Insert");
        form.expectMessage("", "Cannot insert approved transaction");
        form.press("&Delete");
        form.expectMessage("", "Cannot delete approved transaction");
        // Still the one call from the first delete: both refusals came before the line form was
        // reached.
        EXPECT_EQ(lastLineFormCall.calls, 1);
        form.press("Cancel");
    });
}

/// A line form that adds two chairs to the return in the header buffer, as a clerk would.
void addingTwoChairs(short, short, short, short, short, short, short, short, const char*, int)
{
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, QT, UnitID, Qty, LocationID, UnitPrice, GrossAmt,"
            " Taxable, NetAmt) VALUES ('JKT', $1, 'CHAIR', 2, 'PCS', 2, 'MAIN', 2000000, 4000000, 4000000,"
            " 4000000)",
            buffer<INTRANSHDR>().Sys);
    GLOBALRESPONSE = WindowResponse::Completed;
}

TEST_F(ReturnForm, AChangedReturnsApprovalRowsFollowItsLinesAndANewOnesWaitForOk)
{
    // Set 1 is the one where either approver will do, set 2 the one where Ann goes before Bob. min
    // only folds the rows of a return into one value.
    const auto setOf = [](int sys) {
        return query<int>("SELECT min(SetPK) FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1", sys);
    };
    returns::returnLineForm = addingTwoChairs;
    const int stored = storedReturn(1);
    ASSERT_EQ(setOf(stored), 1);
    openReturn(*this, stored, [&](Screen form) {
        // One chair and two more make 6,000,000, over the limit, so the rows move from set 1 to
        // set 2 while the form is open.
        form.press("&Insert");
        // Over five million, Ann and then Bob approve.
        EXPECT_EQ(setOf(stored), 2);
        EXPECT_EQ(form.rows().size(), 2U);
        // The totals that the new line changed are not the clerk's to keep or drop.
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    int fresh = 0;
    newReturn(*this, [&](Screen form) {
        fresh = buffer<INTRANSHDR>().Sys;
        billToDemoCustomer(form);
        form.press("&Insert");
        // The line is stored, yet the new return has no approval rows: OK builds them, once the
        // amount is settled.
        EXPECT_EQ(approvalsOf(fresh), "");
        form.press("OK");
    });
    // Two chairs come to four million: either approver will do.
    EXPECT_EQ(setOf(fresh), 1);
    EXPECT_EQ(approvalsOf(fresh), "ANN=0,BOB=0");
}

TEST_F(ReturnForm, ImmediateApprovalAtSaveApprovesTheLoginsOwnRowOrSaysWhyNot)
{
    as("ANN");
    GLO.INTRTYPE = "SRD";
    GLO.IMMEDIATEAPPROVE = 1;
    // A number that exists but belongs to a receiving, so the last case is refused for the kind of
    // document and not for an unknown number.
    const auto receiving = query<std::string>("SELECT TrNo FROM INTRANSHDR WHERE TransCode = 1 LIMIT 1");
    constexpr auto refused =
        "Access denied !|Return detail qty cannot be zero or Shipment No returned is unspecified";
    struct Case {
        std::string documentNo; ///< that the line's return link names; empty: the line has none
        int quantity;
        const char* refusal; ///< empty: approved
    };
    const Case cases[] = {
        {"", 0, ""},
        {"SHD00001", 1, ""},
        {"SHD00001", 0, refused},
        // Less than nothing taken back is no quantity either.
        {"SHD00001", -1, refused},
        // A receiving's line is no shipment's.
        {receiving, 1, refused},
    };
    for (const auto& [documentNo, quantity, refusal] : cases) {
        int sys = 0;
        newReturn(*this, [&](Screen form) {
            sys = buffer<INTRANSHDR>().Sys;
            billToDemoCustomer(form);
            execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, QT, UnitID, Qty, LocationID)"
                    " VALUES ('JKT', $1, 'CHAIR', 1, 'PCS', 1, 'MAIN')",
                    sys);
            // The link copies its LineNo from the line just stored, which ties the two together.
            // The case's quantity goes in as both QT and Qty.
            if (!documentNo.empty())
                execute(
                    "INSERT INTO INRETURNDTL (SiteID, Sys, LineNo, ShipmentNo, ShipmentLineNo, QT, Qty,"
                    " COGSUnit, COGSUnit2) SELECT SiteID, Sys, LineNo, $2, 1, $3, $3, 0, 0 FROM INTRANSDTL"
                    " WHERE SiteID = 'JKT' AND Sys = $1",
                    sys, documentNo, quantity);
            EXPECT_EQ(form.value("Immediate Approve"), "1");
            form.press("OK");
            if (*refusal) {
                ASSERT_FALSE(messages().empty());
                EXPECT_EQ(messages().front().icon, Icon::Exclamation);
                form.expectMessage("Warning", refusal);
            }
        });
        // A refusal stops the approval, not the save: the return has its number in all the cases,
        // and only Ann's row differs.
        EXPECT_THAT(headerColumn("TrNo", sys), StartsWith("SRD")) << documentNo << quantity;
        EXPECT_EQ(approvalsOf(sys), *refusal ? "ANN=0,BOB=0" : "ANN=1,BOB=0") << documentNo << quantity;
        // The next case starts from a company without this return's links.
        execute("DELETE FROM INRETURNDTL WHERE SiteID = 'JKT' AND Sys = $1", sys);
    }
}

TEST_F(ReturnForm, ASecondApproverWaitsForTheFirstAtSave)
{
    as("BOB");
    GLO.INTRTYPE = "SRD";
    GLO.IMMEDIATEAPPROVE = 1;
    int sys = 0;
    newReturn(*this, [&](Screen form) {
        sys = buffer<INTRANSHDR>().Sys;
        billToDemoCustomer(form);
        // Three chairs come to more than five million: Ann approves first, then Bob.
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, QT, UnitID, Qty, LocationID, UnitPrice, GrossAmt,"
            " Taxable, NetAmt) VALUES ('JKT', $1, 'CHAIR', 3, 'PCS', 3, 'MAIN', 2000000, 6000000, 6000000,"
            " 6000000)",
            sys);
        form.press("OK");
        form.expectMessage("Warning", "Access denied !|Another user must approve first.");
    });
    // The rows exist, so OK went on to build them for the 6,000,000; only Bob's approval was held
    // back.
    EXPECT_EQ(approvalsOf(sys), "ANN=0,BOB=0");
}

TEST_F(ReturnForm, TheApproveButtonFollowsTheHighlightedRow)
{
    const int sys = storedReturn(3);
    execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date"
            " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = 'ANN'",
            sys);
    // Guards the starting point: Ann has approved and Bob is waiting, so the highlighted row
    // decides what the button offers.
    ASSERT_EQ(approvalsOf(sys), "ANN=1,BOB=0");
    as("ANN");
    openReturn(*this, sys, [&](Screen form) {
        form.choose("ANN");
        EXPECT_TRUE(form.isEnabled("Unapprove"));
        form.choose("BOB");
        // Ann cannot act on Bob's row, though the same button was open to her on her own.
        EXPECT_FALSE(form.isEnabled("Approve"));
        form.press("Cancel");
    });
    // A supervisor may withdraw another's approval, never give it.
    as("ADMIN");
    openReturn(*this, sys, [&](Screen form) {
        form.choose("ANN");
        EXPECT_TRUE(form.isEnabled("Unapprove"));
        form.choose("BOB");
        EXPECT_FALSE(form.isEnabled("Approve"));
        form.press("Cancel");
    });
}

TEST_F(ReturnForm, TheRepresentativesOfferedAreTheShipTosWhateverTheOtherCustomerPickersShowed)
{
    // Where representatives are paired with customers, the return's are those of its ship-to customer:
    // C003 is served by Dewi alone, its parent C002 by Dewi and Rina, C001 by Agus.
    setConfig("AR_UseMultiSalesRepCust", "1");
    const int sys = storedReturn(1);
    execute("UPDATE INTRANSHDR SET CustShipTo = 'C003' WHERE SiteID = 'JKT' AND Sys = $1", sys);
    // Opens the representative lookup and wants exactly one row, then leaves by Escape so that
    // nothing is chosen. It runs again after the other pickers, because one that loads the
    // accounts of its highlighted customer could change what is offered here; the text in after
    // names the step in a failure.
    const auto offersTheShipTosRepresentative =
        [](Screen form, const char* after, std::string_view representative = "DEWI|Dewi Anggraini|HEN") {
            form.press("...#7", [&](Screen picker) {
                EXPECT_EQ(picker.rows(), std::vector<std::string>{std::string{representative}}) << after;
                picker.key("Escape");
            });
        };
    openReturn(*this, sys, [&](Screen form) {
        offersTheShipTosRepresentative(form, "opening");
        // The bill-to picker shows the accounts of the customer it highlights, then is cancelled.
        form.press("...#3", [](Screen picker) {
            EXPECT_EQ(picker.title(), "Select Bill To Customer");
            picker.choose("C001").key("Escape");
        });
        offersTheShipTosRepresentative(form, "a cancelled bill-to picker");
        // A return with lines keeps its bill-to customer, whoever was chosen.
        form.press("...#3", [](Screen picker) { picker.choose("C001").press("&Select"); });
        // Selecting, unlike Escape, is refused with a message, and the ship-to must come out of it
        // unchanged.
        form.expectMessage("Warning",
                           "Cannot change \"customer bill to\" whether sales return details is exists");
        offersTheShipTosRepresentative(form, "a refused bill-to");
        // The sell-to and tax-to pickers show their highlighted customer's accounts alike; the ship-to's
        // lists that buffer itself.
        for (const auto* lookup : {"...#4", "...#5", "...#6"}) {
            form.press(lookup, [](Screen picker) { picker.choose("C001").key("Escape"); });
            offersTheShipTosRepresentative(form, lookup);
        }
        form.press("Cancel");
    });
    // Without lines the bill-to chosen is taken, and ships the goods back himself.
    execute("DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", sys);
    openReturn(*this, sys, [&](Screen form) {
        form.press("...#3", [](Screen picker) { picker.choose("C001").press("&Select"); });
        // The chosen bill-to also becomes the ship-to, replacing C003, so the representative on
        // offer changes from Dewi to Agus.
        EXPECT_EQ(form.value("Ship To:"), "C001");
        offersTheShipTosRepresentative(form, "a new bill-to", "AGUS|Agus Pratama|HEN");
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(ReturnForm, ATaxCalculationWaitsForTheLinesUnlessTheyWereApprovedMeanwhile)
{
    const int sys = storedReturn(3);
    as("ANN");
    openReturn(*this, sys, [&](Screen form) {
        form.chooseEntry("Tax Calculation:", "Include");
        // A plain notice: OK writes the new calculation and the lines are taxed anew.
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages().front().icon, Icon::None);
        form.expectMessage("", "Changes will be refreshed after window is reopened");
        // Until the lines are taxed anew no line may be added, but OK stays open since it is what
        // stores the new calculation.
        EXPECT_FALSE(form.isEnabled("&Insert"));
        EXPECT_TRUE(form.isEnabled("OK"));
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    // The first pass was cancelled, so the return is unapproved and still at Exclude when it opens
    // again.
    openReturn(*this, sys, [&](Screen form) {
        EXPECT_TRUE(form.isEnabled("Approve"));
        // Ann approves at her desk while the form is open here.
        execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date"
                " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = 'ANN'",
                sys);
        form.chooseEntry("Tax Calculation:", "Include");
        form.expectMessage("Warning", "It cannot be changed");
        // The form looks at the database when the field changes: it puts Exclude back and locks
        // itself, including the Approve button that was open a moment ago.
        EXPECT_EQ(form.value("Tax Calculation:"), "Exclude");
        for (const auto* caption : {"Date/Time:", "Bill To Customer:", "&Insert", "&Change", "OK", "Approve"})
            EXPECT_FALSE(form.isEnabled(caption)) << caption;
        form.press("Cancel");
    });
    // E is Exclude: the cancelled change and the refused one both left the stored value alone.
    EXPECT_EQ(headerColumn("TaxCalc", sys), "E");
}

TEST_F(ReturnForm, ComingBackToTheFormOpensTheEntityOnlyOfAReturnThatMayStillChange)
{
    // The user chooses the entity where the type leaves it open.
    setConfig("UseClearEntityOnTRType_", "1");
    const int open = storedReturn(1);
    const int voided = storedReturn(1, "SRD09002");
    execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", voided);
    for (const int sys : {open, voided}) {
        openReturn(*this, sys, [&](Screen form) {
            const bool mayChange = sys == open;
            EXPECT_EQ(form.isEnabled("Entity ID:"), mayChange) << sys;
            // Coming back to the window must not open the entity of the voided return, nor lock
            // that of the open one, so the same check runs before and after the event.
            form.window().windowEvent(WindowEvent::FocusRegained);
            EXPECT_EQ(form.isEnabled("Entity ID:"), mayChange) << sys;
            form.press("Cancel");
        });
    }
}

} // namespace
} // namespace kestramole
