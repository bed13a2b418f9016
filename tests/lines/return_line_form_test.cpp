/*
 * These tests drive the sales return line form as a clerk would and check its messages, its
 * enabled controls and the rows it leaves in the database. A test stores a return, loads it into
 * the shared header and line buffers, and opens the form on them through a procedure and a window
 * request. The form works on those same buffers, so a change stored by SQL reaches it only after a
 * reload, while a value set in a buffer reaches it at once. Several tests use that difference to
 * play another user who changes the document while the form is open. Global values and the
 * location of the line saved last outlive a test, so the fixture sets them back before each one.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/frame/frame.h"
#include "src/lines/line_form.h"
#include "src/lines/lines.h"
#include "tests/support/screen.h"

#include <gmock/gmock.h>

namespace kestramole {
namespace {

// Passed as the form's first argument, but it does not decide between adding and changing:
// directLine passes it for new lines too, and the window request makes the form say "Record Will
// Be Added".
constexpr short changing = 2;

// Stores a refusal of one right on the return line form for CLERK. The row alone changes nothing
// for a clerk already logged in: call as("CLERK") afterwards, or let an open form regain the
// focus, so that the rights are read again.
void withhold(std::string_view right)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'fSalesReturnDtl', $1, 0)",
            std::string{right});
}

// The fixture gives every test a clerk's login and the two record buffers. The helpers build on
// each other: storedPenLine starts with directReturn, and both leave the new return in header,
// whose Sys the later SQL of a test uses as its key.
class ReturnLine : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        // The barcode test sets this to 2, which sends the keyboard to the barcode. Tests that
        // expect the focus on "Item ID:" need it back at 0.
        GLO.SALESRETURNBC = 0;
        // The location of the line saved last lives as long as the module: each test starts without one.
        lastReturnLineLocation() = {};
        // The demo's colour must come from its list; these returns need none.
        execute("UPDATE QJSETUP SET DtlLookup1 = 0");
    }

    /// A direct return of Budi Karya's, typed today and not yet approved.
    void directReturn()
    {
        // The database numbers the document, and the returned Sys is the key for everything stored
        // under it. TrNo and PriceID are left out: a test that needs either updates the row and
        // then reloads header.
        const int sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID,"
            " CounterCOAID, CreatedBy)"
            " VALUES ('JKT', 2, 4, 'SRD', current_date, 2, 102, 'NSD', 'C002', 'C002', 'C002', 'C002', 'N30',"
            " 30, 'E', 'IDR', 1, 'CLERK') RETURNING Sys");
        header.fetch("JKT", sys);
    }

    /// The direct return with four pens brought back to the main store, damaged, at 5,000 each with 10 %
    /// VAT.
    void storedPenLine()
    {
        // The line needs the Sys of its document, so the header comes first. A second call in the
        // same test makes a second return and moves both buffers to it.
        directReturn();
        // The amounts agree with each other: 4 x 5,000 = 20,000 gross, 2,000 tax, 22,000 net.
        // Reason 1 is the one listed as "Damaged in transit". Changed_by is not given, so a test
        // can tell from it whether the form has written the line.
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, PeriodID, LineType, ItemID, Description,"
            " LocationID, QT, Qty, UnitID, ShippingQty, ShippingUnit, UnitPrice, GrossAmt, Taxable, TaxAmt,"
            " NetAmt, ReasonID)"
            " VALUES ('JKT', $1, 1, 4, 2, 'N', 'PEN', 'Pen', 'MAIN', 4, 4, 'PCS', 4, 'PCS', 5000, 20000,"
            " 20000, 2000, 22000, 1)",
            header.Sys);
        // A failed ASSERT leaves only this helper, not the test that called it; the test then runs
        // on with whatever the line buffer holds.
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    }

    /// The demo's approved return of a chair damaged on its way to the tower project.
    void approvedReturnLine()
    {
        // The search is by content because the demo data chose the key. The check after it makes
        // sure that a return was found before its key is used for the line.
        header.fetchWhere(is(header.TransCode, 4) && is(header.Approved, 1) && is(header.TrType, "SRJ"));
        ASSERT_TRUE(header.isStored());
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    }

    // The zeros leave off what other tests switch on in calls of their own: the second, third and
    // tenth arguments for a return with a price list, the fourth for one made from an order, the
    // sixth for a project's list of items, the eighth for the till.
    static void directLine() { FSALESRETURNDTL(changing, 0, 0, 0, 0, 0, 0, 0, "C", 0); }

    // Reads the rows from the database and not from the buffer, so it shows what was really saved.
    // A line that the form never wrote ends with an empty Changed_by, as in "1|PEN|MAIN|4|PCS|1|".
    std::vector<std::string> storedLines()
    {
        return queryRows("SELECT LineNo, ItemID, LocationID, QT, UnitID, ReasonID, Changed_by FROM INTRANSDTL"
                         " WHERE SiteID = $1 AND Sys = $2 ORDER BY LineNo",
                         header.SiteID, header.Sys);
    }

    // These are references to the buffers that the form itself uses. Setting header.Approved here
    // is therefore seen by an open form, although the stored row stays as it was.
    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(ReturnLine, TheRulesOfGoodsGoingOutStayWithTheShipment)
{
    // A return untaxed by its document may bring an advance back, and its freight has no trailer type.
    execute("INSERT INTO QJCONFIG (Key_, Value_) VALUES ('QJ_UseTrailerType', '1')"
            " ON CONFLICT (Key_, Scope, Qualifier) DO UPDATE SET Value_ = '1'");
    directReturn();
    // Set in the buffer alone; the stored return keeps its "E". A reload of header before the form
    // opens would undo it.
    header.TaxCalc = "N";
    open(
        directLine,
        [&](Screen form) {
            form.type("Item ID:", "ADVANCE");
            EXPECT_EQ(form.value("Item ID:"), "ADVANCE");
            form.chooseEntry("Line Type:", "Trailer").type("Item ID:", "FREIGHT");
            EXPECT_EQ(form.value("Item ID:"), "FREIGHT");
            EXPECT_FALSE(form.isVisible("Trailer &Type"));
            EXPECT_FALSE(form.isVisible("Calculator"));
            // The answer has to be waiting before the button that raises the question is pressed.
            answer(Button::Yes);
            form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
}

TEST_F(ReturnLine, ADirectReturnLineIsTypedAndSavedOnlyWithItsReason)
{
    directReturn();
    const auto response = open(
        directLine,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "Record Will Be Added");
            EXPECT_TRUE(form.hasFocus("Item ID:"));
            form.type("Item ID:", "PEN").type("Location ID:", "MAIN").type("Qty:", "4");
            form.press("OK");
            // The refused OK must do three things: say why, keep the form open with what was
            // typed, and put the keyboard where the missing value belongs. The rest of the test
            // depends on the form still being open.
            form.expectMessage("Warning!", "Reason must be filled.");
            EXPECT_TRUE(form.hasFocus("Reason of Return :"));
            form.chooseEntry("Reason of Return :", "Wrong item delivered");
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_EQ(response, WindowResponse::Completed);
    // The clerk typed neither a line number nor a unit; the saved line has 1 and PCS all the same.
    // The 2 is the stored number of "Wrong item delivered", and CLERK shows that the save stamped
    // the line.
    EXPECT_THAT(storedLines(), testing::ElementsAre("1|PEN|MAIN|4|PCS|2|CLERK"));
    // The next return line may start where this one went.
    EXPECT_EQ(lastReturnLineLocation(), "MAIN");
}

TEST_F(ReturnLine, QuickFormStartsTheNextLineAtTheLocationOfTheLineSavedLast)
{
    // The two settings work together: the first keeps the form open for another line after OK, the
    // second lets a new line take the location of the line saved last.
    setConfig("IN_QuickForm4", "1");
    setConfig("IN_Default_LocID_4", "2");
    directReturn();
    open(
        directLine,
        [&](Screen form) {
            // Nothing has been saved yet and SetUp emptied the remembered location, so the same
            // rule gives no location here. After the first OK it gives MAIN.
            EXPECT_EQ(form.value("Location ID:"), "");
            form.type("Item ID:", "PEN").type("Location ID:", "MAIN").type("Qty:", "4");
            form.chooseEntry("Reason of Return :", "Damaged in transit").type("Remarks:", "torn box");
            form.press("OK");
            // The form stays open on the next new line, empty but for the place it goes to.
            EXPECT_EQ(form.title(), "Record Will Be Added");
            EXPECT_EQ(form.value("Item ID:"), "");
            EXPECT_EQ(form.value("Location ID:"), "MAIN");
            EXPECT_EQ(form.value("Reason of Return :"), "");
            EXPECT_TRUE(form.hasFocus("Item ID:"));
            // The history key repeats what the line saved last had.
            form.focus("Remarks:").key("Ctrl+'");
            EXPECT_EQ(form.value("Remarks:"), "torn box");
            // The second line was begun but never saved, so the form asks before dropping it. The
            // check after the form finds only the first line stored.
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
    EXPECT_THAT(storedLines(), testing::ElementsAre("1|PEN|MAIN|4|PCS|1|CLERK"));
}

TEST_F(ReturnLine, AnItemTakenGivesTheLineItsLocationByTheCompanysRule)
{
    struct Case {
        const char* rule;
        const char* expected;
    };
    // Set directly instead of by saving a line first. YARD differs from the item's own MAIN, so
    // the result shows which of the two rules was used.
    lastReturnLineLocation() = "YARD";
    directReturn();
    // 1 the item's own (the main store for all the demo's goods), 2 the line saved last, else none.
    for (const auto& [rule, expected] : {Case{"1", "MAIN"}, Case{"2", "YARD"}, Case{"0", ""}}) {
        // The last pass leaves the rule at "0", and the part after the loop relies on that. A case
        // added after it would change what that part tests.
        setConfig("IN_Default_LocID_4", rule);
        open(
            directLine,
            [&](Screen form) {
                form.type("Item ID:", "PEN");
                EXPECT_EQ(form.value("Location ID:"), expected) << rule;
                form.press("Cancel");
                form.expectMessage("Cancel", "Are you sure you want to cancel?");
            },
            WindowRequest::Insert);
    }
    // Without a rule, another item keeps the location that the clerk gave.
    open(
        directLine,
        [&](Screen form) {
            form.type("Item ID:", "PEN").type("Location ID:", "YARD").type("Item ID:", "STAPLER");
            // The stapler has no stock record at the yard for this period. The form announces that
            // it creates one, and this notice must not cost the line its location.
            form.expectMessage("Information",
                               "Item Balance for ItemID=STAPLER LocationID=YARD PeriodID=2 does"
                               " not exist|It will be created now.");
            EXPECT_EQ(form.value("Location ID:"), "YARD");
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
}

TEST_F(ReturnLine, WithoutAccessNoLineOpensAndANewOneLeavesNothingBehind)
{
    // SetUp has already logged the clerk in with the right still granted. The refusal is stored
    // first and the login repeated, so that the new login reads it.
    withhold("Access");
    as("CLERK");
    storedPenLine();
    // No window is expected, so the procedure is called directly instead of through open: the
    // request goes in by one global and the outcome comes back in another.
    GLOBALREQUEST = WindowRequest::Change;
    directLine();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    // Without this the refusal of the change would still be listed, and the count of one message
    // after the insert would fail.
    messages().clear();

    GLOBALREQUEST = WindowRequest::Insert;
    directLine();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
    // The pen line stands as it was stored, with no clerk's stamp, and the refused insert has left
    // no second row.
    EXPECT_THAT(storedLines(), testing::ElementsAre("1|PEN|MAIN|4|PCS|1|"));
}

TEST_F(ReturnLine, RightsHideOrDisableWhatTheyGovern)
{
    // One right can govern several controls: withholding "AllPrice" hides the unit price, the net
    // amount and the tax details. The other two rights each take one control, by disabling the
    // description and by hiding the additional remarks.
    for (const auto* right : {"AllPrice", "Description", "Additional Remarks"}) withhold(right);
    as("CLERK");
    storedPenLine();
    open(directLine, [&](Screen form) {
        EXPECT_FALSE(form.isVisible("Unit Price:"));
        EXPECT_FALSE(form.isVisible("Net Amt:"));
        // The line's tax amounts are prices too.
        EXPECT_FALSE(form.isVisible("Tax &Details"));
        EXPECT_FALSE(form.isEnabled("Description:"));
        EXPECT_TRUE(form.isEnabled("Unit ID:"));
        EXPECT_FALSE(form.isVisible("Additional Remarks"));
        EXPECT_TRUE(form.isEnabled("Qty:"));
        // A right withdrawn meanwhile counts once the window is come back to, when the rights are read,
        // lifted and applied again.
        withhold("UnitID");
        // Because the rights are lifted before they are applied again, the checks look both ways:
        // the newly withheld unit must now be disabled, the prices must still be hidden, and the
        // quantity must still be open.
        form.window().windowEvent(WindowEvent::FocusRegained);
        EXPECT_FALSE(form.isEnabled("Unit ID:"));
        EXPECT_FALSE(form.isVisible("Tax &Details"));
        EXPECT_FALSE(form.isVisible("Unit Price:"));
        EXPECT_TRUE(form.isEnabled("Qty:"));
        form.press("Cancel");
    });
}

// This right works the other way round from the others: being granted it takes something away.
// CLERK with 1 loses the rounding field and with 0 keeps it, while ADMIN keeps it even with 1.
TEST_F(ReturnLine, RoundingIsHiddenOnlyFromAClerkWhomItsRightRestricts)
{
    struct Case {
        const char* login;
        bool restricted;
        bool shown;
    };
    for (const auto& [login, restricted, shown] :
         {Case{"CLERK", true, false}, Case{"CLERK", false, true}, Case{"ADMIN", true, true}}) {
        // Each pass starts without rows for this form, so the one inserted next is the only one
        // that can count.
        execute("DELETE FROM QJLOGINRIGHT WHERE AccessName = 'fSalesReturnDtl'");
        execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
                " VALUES ($1, 'fSalesReturnDtl', 'Restrict Rounding', $2)",
                std::string{login}, restricted ? 1 : 0);
        // The login follows the insert because rights are read at login.
        as(login);
        // The return is made on the first pass only; the later ones open the same line under
        // another login.
        if (!header.isStored()) storedPenLine();
        open(directLine, [&](Screen form) {
            EXPECT_EQ(form.isVisible("Rounding:"), shown) << login << " " << restricted;
            form.press("Cancel");
        });
    }
}

TEST_F(ReturnLine, ALineThatIsOnlySeenClosesWithOkAndWritesNothing)
{
    storedPenLine();
    // Without its reason the line could not be saved, but it is only seen.
    execute("UPDATE INTRANSDTL SET ReasonID = NULL WHERE SiteID = $1 AND Sys = $2", header.SiteID,
            header.Sys);
    // Brings the missing reason into the buffer. Without it the form would open with the old
    // reason and the test would not show that OK skips the check.
    line.reload();
    bool closedByOk = false;
    open(
        directLine,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "View Record");
            form.type("Remarks:", "seen only");
            ASSERT_TRUE(form.isEnabled("OK"));
            form.press("OK");
            // Noted right after OK, so that it is this button, and nothing that happens later,
            // that is seen to have closed the form.
            closedByOk = !form.window().isOpen();
        },
        WindowRequest::View);
    EXPECT_TRUE(closedByOk);
    // reload reads the stored row back into the buffer, so the check of Changed_by after it also
    // looks at what the database holds and not at what was typed.
    EXPECT_EQ(reload(line).Remarks, "");
    EXPECT_EQ(line.Changed_by, "");
}

TEST_F(ReturnLine, ALineOfAnApprovedReturnOpensReadOnlyAndStaysSo)
{
    approvedReturnLine();
    open(directLine, [&](Screen form) {
        EXPECT_EQ(form.title(), "Record Will Be Changed");
        // Either way of closing a field will do: the check fails only for a control that is both
        // enabled and open to typing.
        for (const auto* caption :
             {"OK", "Qty:", "Unit Price:", "Location ID:", "Remarks:", "Reason of Return :"})
            EXPECT_FALSE(form.isEnabled(caption) && !form.isReadOnly(caption)) << caption;
        EXPECT_FALSE(form.isVisible("Change &Price"));
        EXPECT_TRUE(form.isEnabled("Cancel"));
        // Coming back to the window lifts and applies the clerk's rights again. That must not open
        // the controls that the approval has closed.
        form.window().windowEvent(WindowEvent::FocusRegained);
        EXPECT_FALSE(form.isEnabled("OK"));
        EXPECT_FALSE(form.isEnabled("Qty:"));
        form.press("Cancel");
    });
}

TEST_F(ReturnLine, AnApprovedLineWritesItsExtraFieldsAndNothingElse)
{
    // SetUp switched this off for the other tests. With it on, the colour typed in the editor is
    // checked against its list, and BLUE is on it.
    execute("UPDATE QJSETUP SET DtlLookup1 = 1");
    storedPenLine();
    // Ink that came back without its lots yet, on a return approved since.
    execute("UPDATE INTRANSDTL SET ItemID = 'INK', Description = 'Ink', QT = 0, Qty = 0, NewLot_ = 0"
            " WHERE SiteID = $1 AND Sys = $2",
            header.SiteID, header.Sys);
    line.reload();
    header.Approved = 1; // as the return form holds it
    open(directLine, [&](Screen form) {
        EXPECT_FALSE(form.isEnabled("OK"));
        EXPECT_FALSE(form.isEnabled("New Lot "));
        // Whatever else stands in the line's buffer is not the editor's to save.
        line.UnitPrice = 1_d;
        // The price of 1 was put into the buffer just before. The editor must write its own fields
        // and leave that price out, or the check for 5,000 at the end fails.
        form.press("&Edit Extra Fields", [](Screen editor) { editor.type("Colour", "BLUE").press("OK"); });
        // The editor has already stored the colour by now, so dropping the line does not take BLUE
        // back.
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    EXPECT_EQ(reload(line).String1, "BLUE");
    EXPECT_EQ(line.UnitPrice, 5000_d);
    EXPECT_EQ(line.NewLot_, 0);
}

TEST_F(ReturnLine, ALineOfAVoidReturnOrOfAClosedPeriodOpensReadOnlyWithoutNewRemarks)
{
    storedPenLine();
    execute("INSERT INTO QJADDITIONALREMARKSDETAIL (SiteID, Sys, LineNo, App, Number, Remarks)"
            " VALUES ($1, $2, 1, 'IN', 1, 'torn box')",
            header.SiteID, header.Sys);
    // The two passes keep the causes apart: the first has a void return in an open period, the
    // second a valid return in a closed one. Each must close the line by itself.
    for (const bool voided : {true, false}) {
        SCOPED_TRACE(voided ? "void" : "closed period");
        execute("UPDATE INTRANSHDR SET Void_ = $3 WHERE SiteID = $1 AND Sys = $2", header.SiteID, header.Sys,
                voided ? 1 : 0);
        execute("UPDATE QJPERIOD SET Closed = $2 WHERE PeriodID = $1", GLO.CURRENTPERIOD, voided ? 0 : 1);
        // The form judges the return by its buffer, so the new state has to be read in before the
        // form opens.
        header.reload();
        open(directLine, [&](Screen form) {
            // A cast to a reference throws if the window is of another type, so the list buttons
            // are never read from a wrong form.
            const auto& returnLine = dynamic_cast<lines::LineForm&>(form.window());
            EXPECT_FALSE(form.isEnabled("OK"));
            EXPECT_TRUE(form.isEnabled("Cancel"));
            EXPECT_TRUE(returnLine.lists.insertRemark.disabled());
            EXPECT_TRUE(returnLine.lists.deleteRemark.disabled());
            // Changing stays open because it is also the way to look at a remark; the remark's own
            // form then keeps its OK disabled.
            EXPECT_FALSE(returnLine.lists.changeRemark.disabled());
            // Its remarks are shown, and none of them can be changed any more.
            form.press("&Edit", [](Screen remark) {
                EXPECT_EQ(remark.value("Remarks:"), "torn box");
                EXPECT_FALSE(remark.isEnabled("OK"));
                remark.press("Cancel");
            });
            form.press("Cancel");
        });
    }
}

TEST_F(ReturnLine, ALineOfAHeldPriceListOpensReadOnlyAndOneThatItNoLongerPricesDoesNotOpen)
{
    storedPenLine();
    execute("UPDATE INTRANSHDR SET PriceID = 'RETAIL' WHERE SiteID = $1 AND Sys = $2", header.SiteID,
            header.Sys);
    header.reload();
    // The return now carries a price list, and this call tells the form so. With it the line opens
    // read-only even though the return is neither approved nor void.
    const auto heldList = [] { FSALESRETURNDTL(changing, 1, 1, 0, 0, 0, 0, 0, "C", 1); };
    open(heldList, [&](Screen form) {
        EXPECT_FALSE(form.isEnabled("OK"));
        EXPECT_FALSE(form.isEnabled("Qty:") && !form.isReadOnly("Qty:"));
        form.press("Cancel");
    });
    // The list has no price for pens in that unit any more.
    execute("UPDATE INTRANSDTL SET UnitID = 'BOX12' WHERE SiteID = $1 AND Sys = $2", header.SiteID,
            header.Sys);
    line.reload();
    // As the line is not expected to open, the procedure is called directly and the outcome is
    // read from the global response.
    GLOBALREQUEST = WindowRequest::Change;
    heldList();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().text, "Price List is not available");
    EXPECT_EQ(messages().front().caption, "Warning");
    EXPECT_EQ(messages().front().icon, Icon::Exclamation);
    messages().clear();
    // Only seen, the line opens as it was saved.
    open([] { FSALESRETURNDTL(changing, 1, 1, 0, 0, 0, 0, 0, "C", 1); },
         [&](Screen form) {
             // The price comes from the saved line. The list has none for the unit any more, which
             // stops a change but not a look.
             EXPECT_EQ(form.value("Unit Price:"), "5,000.00");
             form.press("OK");
         },
         WindowRequest::View);
}

TEST_F(ReturnLine, OkRefusesALineOfAReturnThatTheDatabaseHoldsApprovedOrVoid)
{
    struct Case {
        const char* change;
        const char* text;
    };
    storedPenLine();
    // Each change is the text of an SQL assignment that is joined into the statement below, so it
    // has to be a complete "column = value".
    for (const auto& [change, text] :
         {Case{"Approved = 1", "Cannot insert/update approved transaction detail"},
          Case{"Void_ = 1", "Cannot insert/update voided transaction detail"}}) {
        open(directLine, [&](Screen form) {
            // Another user approves or voids the return while this clerk is on its line.
            execute(std::string{"UPDATE INTRANSHDR SET "} + change + " WHERE SiteID = $1 AND Sys = $2",
                    header.SiteID, header.Sys);
            // The header buffer still shows an open return, so typing is allowed. The change is
            // found out only when OK asks the database.
            form.type("Remarks:", "too late");
            form.press("OK");
            form.expectMessage("", text);
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
        // Clears both flags, so that the second case meets a return that is void but not approved
        // and gets its own message.
        execute("UPDATE INTRANSHDR SET Approved = 0, Void_ = 0 WHERE SiteID = $1 AND Sys = $2", header.SiteID,
                header.Sys);
    }
    EXPECT_EQ(reload(line).Remarks, "");
}

TEST_F(ReturnLine, ARuleThatOnlyWantsAnotherValueWarnsWithTheIconItCallsFor)
{
    directReturn();
    // With a limit of nothing, even a rounding of 1 is too much, and this brings up the last
    // warning of the test.
    GLO.ROUNDINGPROTECTIONLIMIT = 0_d;
    open(
        directLine,
        [&](Screen form) {
            form.type("Item ID:", "NOSUCH")
                .expectMessage("Warning", "Item is not found in Item master or is blocked",
                               Icon::Exclamation);
            form.type("Item ID:", "PEN").type("Location ID:", "NOWHERE");
            form.expectMessage("Warning", "Location ID \"NOWHERE\" unqualified", Icon::Exclamation);
            form.type("Location ID:", "MAIN").type("Qty:", "4");
            // Below the pen's price of 5,000, and a discount beside none, ask for Change Price.
            form.type("Unit Price:", "4000")
                .expectMessage("Warning", "Use \"Change Price\" button to change unit price",
                               Icon::Information);
            // The refused 4,000 is not left in the field: the old price is put back, so the line's
            // amounts still rest on 5,000.
            EXPECT_EQ(form.value("Unit Price:"), "5,000.00");
            form.type("Disc. Amount:", "100")
                .expectMessage("Warning", "Use \"Change Price\" Button", Icon::Information);
            form.type("Rounding:", "1")
                .expectMessage("Warning", "Net amount cannot be rounded.", Icon::Information);
            // The new line has been filled in by now, so Cancel will ask, and the answer must be
            // ready.
            answer(Button::Yes);
            form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
}

TEST_F(ReturnLine, ALineOfAnApprovedReturnIsNotDeletedAndADeleteIsStamped)
{
    // Runs one delete from start to end: it sets the answer, calls the procedure and gives back
    // the messages as "caption: text". It empties the message list before returning, so each call
    // reports only its own.
    const auto deleteLine = [&](Button answered) {
        answer(answered);
        GLOBALREQUEST = WindowRequest::Delete;
        directLine();
        std::vector<std::string> seen;
        for (const auto& message : messages()) {
            seen.push_back(message.caption + ": " + message.text);
            // A refused delete wants nothing typed again: it warns with the exclamation icon.
            if (message.caption == "Warning") {
                EXPECT_EQ(message.icon, Icon::Exclamation);
            }
        }
        messages().clear();
        return seen;
    };
    approvedReturnLine();
    // The refusal comes instead of the question, so the answer given here is not used to confirm
    // anything, and the line is not stamped either.
    EXPECT_THAT(deleteLine(Button::Ok), testing::ElementsAre("Warning: It cannot be deleted."));
    EXPECT_EQ(reload(line).Changed_by, "");

    storedPenLine();
    EXPECT_THAT(
        deleteLine(Button::No),
        testing::ElementsAre("Confirm Delete: Are you sure you want to delete the highlighted record?"));
    // The clerk said No and the line is still there, yet it bears the clerk's name: the stamp is
    // written before the question is answered.
    EXPECT_EQ(reload(line).Changed_by, "CLERK");
    deleteLine(Button::Yes);
    EXPECT_TRUE(storedLines().empty());
}

TEST_F(ReturnLine, ALotLineTakesItsQuantityFromItsLotsAndKeepsItsKindOfLotsWhileItHasAny)
{
    storedPenLine();
    // Ink comes back to the main store, which keeps lots: as a new lot, not one the ink already has.
    execute("UPDATE INTRANSDTL SET ItemID = 'INK', Description = 'Ink', QT = 0, Qty = 0, NewLot_ = 1"
            " WHERE SiteID = $1 AND Sys = $2",
            header.SiteID, header.Sys);
    line.reload();
    open(directLine, [&](Screen form) {
        // The quantity of a line with lots is the sum of its lots, so it is not typed. The steps
        // below follow it from 3 to 2 and then to 0.
        EXPECT_TRUE(form.isReadOnly("Qty:"));
        EXPECT_TRUE(form.isEnabled("New Lot "));
        form.type("Remarks:", "three came back");
        form.press("ADD", [&](Screen lot) {
            // The line's NewLot_ chooses the form behind ADD: with 1 it is this one, which takes
            // lot numbers that the ink does not have yet; with 0 it is fINTransLotAll, as the end
            // of the test shows.
            EXPECT_EQ(lot.window().procedureName(), "fINTransLot2");
            lot.type("Lot ID:", "INK-2403");
            lot.expectMessage("Warning", "Lot ID = INK-2403 for this item is already exist");
            lot.type("Lot ID:", "INK-R7").type("Quantity:", "3").press("OK");
        });
        EXPECT_EQ(form.value("Qty:"), "3.00");
        // One lot is enough to fix the kind of lots. It becomes free again further down, when the
        // last lot is deleted.
        EXPECT_FALSE(form.isEnabled("New Lot "));
        form.press("OK");
    });
    // The line was written before the lot form saw it, with what the clerk had typed.
    EXPECT_EQ(reload(line).Remarks, "three came back");
    // The unit is the piece, in which the stock is counted too, so the quantity in the line's unit
    // and the one in the inventory unit are both 3.
    EXPECT_EQ(line.Qty, 3_d);
    EXPECT_EQ(line.QT, 3_d);

    // One bottle was counted twice: the lot is mended, and the line follows it with what was typed on it.
    open(directLine, [&](Screen form) {
        form.type("Remarks:", "two came back");
        // The lot must be chosen first, because Edit works on the highlighted row.
        form.choose("INK-R7").press("Edit", [](Screen lot) { lot.type("Quantity:", "2").press("OK"); });
        EXPECT_EQ(form.value("Qty:"), "2.00");
        EXPECT_EQ(form.value("Remarks:"), "two came back");
        form.press("OK");
    });
    EXPECT_EQ(reload(line).Remarks, "two came back");
    EXPECT_EQ(line.Qty, 2_d);

    open(directLine, [&](Screen form) {
        answer(Button::Yes);
        form.choose("INK-R7").press("Delete");
        form.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        EXPECT_EQ(form.value("Qty:"), "0.00");
        // Without lots the line may bring lots of the other kind.
        EXPECT_TRUE(form.isEnabled("New Lot "));
        // Lots are stored at once: the line that changed with them is not dropped but mended and saved.
        EXPECT_FALSE(form.isEnabled("Cancel"));
    });
    // Only the lot was deleted, not the line: it remains stored with a quantity of nothing.
    EXPECT_EQ(reload(line).Qty, 0_d);

    // Lots that the ink already has come back in their own form.
    execute("UPDATE INTRANSDTL SET NewLot_ = 0 WHERE SiteID = $1 AND Sys = $2", header.SiteID, header.Sys);
    line.reload();
    open(directLine, [&](Screen form) {
        form.press("ADD", [&](Screen lot) {
            EXPECT_EQ(lot.window().procedureName(), "fINTransLotAll");
            lot.press("Cancel");
        });
    });
}

TEST_F(ReturnLine, LotsAreNeitherAddedToNorTakenFromAReturnThatTheDatabaseHoldsApprovedOrVoid)
{
    struct Case {
        const char* change;
        const char* state;
    };
    storedPenLine();
    // Switches on the details below a lot, which the buttons marked #2 further down work on.
    setConfig("IN_INTransLotDtl", "1");
    // Three bottles of ink came back as a new lot, with the serial of one of them.
    execute("UPDATE INTRANSDTL SET ItemID = 'INK', Description = 'Ink', QT = 3, Qty = 3, NewLot_ = 1"
            " WHERE SiteID = $1 AND Sys = $2",
            header.SiteID, header.Sys);
    execute(
        "INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty) VALUES ($1, $2, 1, 'INK-R7',"
        " 3, 'PCS', 3)",
        header.SiteID, header.Sys);
    execute("INSERT INTO INTRANSLOTDTL (SiteID, Sys, LineNo, LotID, DtlID, Qty) VALUES ($1, $2, 1, 'INK-R7',"
            " 'R7-1', 1)",
            header.SiteID, header.Sys);
    line.reload();
    // The second word of each case goes into the four expected messages, which are the same for
    // both states apart from it.
    for (const auto& [change, state] : {Case{"Approved = 1", "approved"}, Case{"Void_ = 1", "voided"}}) {
        SCOPED_TRACE(state);
        open(directLine, [&](Screen form) {
            // Another user approves or voids the return while this clerk is on its lots.
            execute(std::string{"UPDATE INTRANSHDR SET "} + change + " WHERE SiteID = $1 AND Sys = $2",
                    header.SiteID, header.Sys);
            // Gives Edit, Delete and the detail buttons a lot to work on, so that a refusal comes
            // from the state of the document and not from an empty choice.
            form.choose("INK-R7");
            form.press("ADD").expectMessage("", std::string{"Cannot insert lot to "} + state +
                                                    " transaction detail");
            form.press("Delete").expectMessage("", std::string{"Cannot delete lot from "} + state +
                                                       " transaction detail");
            form.press("ADD#2").expectMessage("", std::string{"Cannot insert lot detail to "} + state +
                                                      " transaction detail");
            form.press("Delete#2")
                .expectMessage("",
                               std::string{"Cannot delete lot detail from "} + state + " transaction detail");
            // A lot is still looked at in its own form, which knows the document cannot change.
            form.press("Edit", [](Screen lot) { lot.press("Cancel"); });
            form.press("Cancel");
            // Whether the form asks before closing is not what this test is about, so both ways
            // are accepted. A question that was asked must still be taken off the list.
            if (!messages().empty()) form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
        execute("UPDATE INTRANSHDR SET Approved = 0, Void_ = 0 WHERE SiteID = $1 AND Sys = $2", header.SiteID,
                header.Sys);
    }
    // The lot and its serial have outlived all eight attempts. The quantity reads 3.0000 because
    // the database itself joins the text here and keeps the column's decimals.
    EXPECT_THAT(
        queryRows("SELECT l.LotID || ' ' || l.Qty || ' ' || d.DtlID FROM INTRANSLOT l JOIN INTRANSLOTDTL d"
                  " USING (SiteID, Sys, LineNo, LotID) WHERE SiteID = $1 AND Sys = $2",
                  header.SiteID, header.Sys),
        testing::ElementsAre("INK-R7 3.0000 R7-1"));
}

TEST_F(ReturnLine, ALineThatCannotBeLinkedToItsShipmentIsNotSavedAndASecondOkLinksItOnce)
{
    // Sinar Jaya returns tape of SO00031, of which 12 pieces were shipped.
    header.fetch("JKT",
                 query<int>("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate,"
                            " XRPeriod, XRPeriodTax, EntityID, CustBillTo, CustSellTo, CustShipTo,"
                            " CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID, OrderNo, CounterCOAID,"
                            " CreatedBy) VALUES ('JKT', 2, 4, 'SRT', current_date, 2, 102, 'NSD', 'C001',"
                            " 'C001', 'C001', 'C001', 'N30', 30, 'E', 'IDR', 'SO00031', 0, 'CLERK')"
                            " RETURNING Sys"));
    // The database cannot link the line for now.
    execute(
        "ALTER FUNCTION IN_InsertFromShipment(Code, integer, integer, Code, integer, numeric, numeric, Code,"
        " numeric, numeric, numeric) RENAME TO links_that_work");
    // Takes the place of the renamed function under its own name. It raises an error while the
    // setting is '1' and otherwise hands all its arguments on to the real one, so the same form
    // can meet both a failure and a success.
    execute(
        "CREATE FUNCTION IN_InsertFromShipment(a Code, b integer, c integer, d Code, e integer, f numeric,"
        " g numeric, h Code, i numeric, j numeric, k numeric) RETURNS void LANGUAGE plpgsql AS $$ BEGIN"
        " IF current_setting('test.links_fail', true) = '1' THEN RAISE 'The shipment is being posted.';"
        " END IF; PERFORM links_that_work(a, b, c, d, e, f, g, h, i, j, k); END $$");
    // The false makes the setting last for the session and not just for one transaction, so it
    // still holds when the form saves.
    execute("SELECT set_config('test.links_fail', '1', false)");
    const auto links = [&] {
        return queryRows("SELECT ShipmentNo, Qty FROM INRETURNDTL WHERE SiteID = 'JKT' AND Sys = $1",
                         header.Sys);
    };
    // The fourth argument tells the form that the return comes from an order, which gives it the
    // order line number typed below.
    const auto response = open([] { FSALESRETURNDTL(1, 0, 0, 1, 0, 0, 0, 0, "C", 0); },
                               [&](Screen form) {
                                   // The order line brings the tape and its location with it. The
                                   // 5 typed is within the 12 pieces shipped.
                                   form.type("Order Line No", "1").type("Qty:", "5");
                                   form.chooseEntry("Reason of Return :", "Damaged in transit");
                                   form.press("OK");
                                   form.expectMessage("File Error", "The shipment is being posted.");
                                   // After the failure the form must still count the line as new.
                                   // Otherwise the second OK would try to change a row instead of
                                   // adding one.
                                   EXPECT_EQ(form.title(), "Record Will Be Added");
                                   EXPECT_TRUE(links().empty());
                                   execute("SELECT set_config('test.links_fail', '', false)");
                                   form.press("OK");
                               },
                               WindowRequest::Insert);
    EXPECT_EQ(response, WindowResponse::Completed);
    // One link of 5 pieces and one line: the first, failed attempt has left nothing that the
    // second could double.
    EXPECT_THAT(links(), testing::ElementsAre("SHS202600001|5"));
    EXPECT_THAT(storedLines(), testing::ElementsAre("1|TAPE|YARD|5|PCS|1|CLERK"));
}

TEST_F(ReturnLine, APriceChangedByHandIsLoggedOnceTheLineIsSaved)
{
    const auto logged = [&] {
        return queryRows("SELECT LogText, Source FROM QJEXCEPTIONLOG ORDER BY LogID");
    };
    storedPenLine();
    // The log names the document by its number, and a direct return made by the helper has none.
    execute("UPDATE INTRANSHDR SET TrNo = 'SRD00042' WHERE SiteID = $1 AND Sys = $2", header.SiteID,
            header.Sys);
    header.reload();
    // Clears what is already in the log, so that the entries found later come from the steps
    // below.
    execute("DELETE FROM QJEXCEPTIONLOG");
    const auto changePrice = [](Screen form) {
        // The price goes through its own dialog because the field on the line refuses a lower one.
        // At 4,500 the four pens come to 18,000.
        form.press("Change &Price",
                   [](Screen dialog) { dialog.type("Unit Price#2", "4500").press("E&xit"); });
        EXPECT_EQ(form.value("Gross Amount:"), "18,000.00");
    };
    // Dropped: nothing is on record.
    open(directLine, [&](Screen form) {
        changePrice(form);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    // The change was made and shown on the line but never saved, so an entry here would report
    // something that did not happen.
    EXPECT_TRUE(logged().empty());
    open(directLine, [&](Screen form) {
        changePrice(form);
        form.press("OK");
    });
    // One entry in spite of two price changes: the dropped one does not count. It gives the old
    // and the new price because the price itself was changed.
    EXPECT_THAT(logged(), testing::ElementsAre("User CLERK changes INTransDtl (No=SRD00042 ItemID=PEN)"
                                               " UnitPrice:5000 to 4500|Shipment"));
}

TEST_F(ReturnLine, ALineWhosePercentageDiscountMovedWithItsQuantityIsLoggedByItsDocumentAlone)
{
    const auto logged = [&] { return queryRows("SELECT LogText FROM QJEXCEPTIONLOG ORDER BY LogID"); };
    directReturn();
    // The list is needed for the price and its percentage, the number for the text of the log.
    // Both are stored first and then read into the buffer with the reload.
    execute("UPDATE INTRANSHDR SET TrNo = 'SRD00043', PriceID = 'RETAIL' WHERE SiteID = $1 AND Sys = $2",
            header.SiteID, header.Sys);
    header.reload();
    // Two reams of paper at the retail list's 48,000 less its 5 %.
    execute(
        "INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, PeriodID, LineType, ItemID, Description,"
        " LocationID, QT, Qty, UnitID, UnitPrice, DiscPct_, DiscPct, GrossAmt, DiscAmt, Taxable, NetAmt,"
        " ReasonID)"
        " VALUES ('JKT', $1, 1, 4, 2, 'N', 'PAPER', 'Paper', 'MAIN', 2, 2, 'REAM', 48000, 1, 5, 96000, 4800,"
        " 91200, 91200, 1)",
        header.Sys);
    ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    execute("DELETE FROM QJEXCEPTIONLOG");
    open([] { FSALESRETURNDTL(changing, 1, 0, 0, 0, 0, 0, 0, "C", 1); },
         [&](Screen form) {
             // Three reams are 3 x 48,000 = 144,000, and 5 % of that is 7,200. The two stored
             // reams had 4,800 on 96,000.
             form.type("Qty:", "3");
             EXPECT_EQ(form.value("Disc. Amount:"), "7,200.00");
             form.press("OK");
         });
    EXPECT_EQ(query<std::string>("SELECT DiscAmt::text FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2",
                                 header.SiteID, header.Sys),
              "7200.0000");
    // The price and the percentage stand, within the same break: the entry names the line alone.
    EXPECT_THAT(logged(), testing::ElementsAre("User CLERK changes INTransDtl (No=SRD00043 ItemID=PAPER)"));
}

TEST_F(ReturnLine, AnItemThatDoesNotFitTheLineIsACautionAndOkStaysOnTheItem)
{
    struct Case {
        const char* story;
        std::function<void()> prepare;
        std::function<void()> procedure;
        const char* text;
    };
    // The first case changes the line and the second the document, each in the buffer only. The
    // second also needs its own call, whose sixth argument makes the form check the item against
    // the project's list.
    const Case cases[] = {
        {"pens as a trailer", [&] { line.LineType = "T"; }, directLine,
         "Item ID is not available for Trailer Type"},
        {"pens for a tower whose list has none", [&] { header.ProjectID = "P-TOWER"; },
         [] { FSALESRETURNDTL(changing, 0, 0, 0, 0, 1, 0, 0, "C", 0); },
         "Item ID is not available for Project = P-TOWER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // The order matters: storedPenLine loads both buffers afresh, so it would wipe out what
        // prepare sets if it ran after it.
        storedPenLine();
        c.prepare();
        open(c.procedure, [&](Screen form) {
            form.press("OK");
            // Checked before expectMessage, so that the icon is read from the one message there
            // is; front() on an empty list would be undefined.
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages().front().icon, Icon::Exclamation);
            form.expectMessage("Warning", c.text);
            EXPECT_TRUE(form.hasFocus("Item ID:"));
            EXPECT_TRUE(form.window().isOpen());
            form.press("Cancel");
            if (!messages().empty()) form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
        // A missing stamp may be stored as null, which coalesce turns into an empty text. Either
        // way it shows that OK wrote nothing.
        EXPECT_EQ(query<std::string>("SELECT coalesce(Changed_by, '') FROM INTRANSDTL WHERE SiteID = $1"
                                     " AND Sys = $2",
                                     header.SiteID, header.Sys),
                  "");
    }
}

TEST_F(ReturnLine, TheLineShowsTheExtraFieldsThatTheCompanyUsesOnSalesReturns)
{
    // The grade is kept on shipments only; the colour must come from its list.
    execute("DELETE FROM QJDETAILTRANSACTION WHERE ID = 'DT4' AND Transcode = 'Sales Return'");
    execute("UPDATE QJSETUP SET DtlLookup1 = 1");
    storedPenLine();
    open(directLine, [&](Screen form) {
        const auto& returnLine = dynamic_cast<lines::LineForm&>(form.window());
        const auto& codes = returnLine.extra.codes;
        EXPECT_FALSE(returnLine.extraPage.hidden());
        EXPECT_TRUE(returnLine.extra.general.hidden());
        // The three codes cover the three ways a field can appear: the first with its list, the
        // second as free text without one, and the third not at all, because it is not set up for
        // returns.
        EXPECT_FALSE(codes[0].pageGroup.hidden());
        EXPECT_FALSE(codes[0].pageLookup.hidden());
        EXPECT_FALSE(codes[1].pageGroup.hidden());
        EXPECT_TRUE(codes[1].pageLookup.hidden());
        EXPECT_TRUE(codes[2].pageGroup.hidden());
        // A colour that its list has blocked is not taken.
        form.type("Colour", "GREEN");
        EXPECT_EQ(form.value("Colour"), "");
        form.type("Colour", "BLUE").type("Packing", "LOOSE");
        form.press("OK");
    });
    EXPECT_EQ(reload(line).String1, "BLUE");
    EXPECT_EQ(line.String2, "LOOSE");

    // Moves the same fields from their own page to the general part of the form. The third code
    // stays hidden there too, as the place does not change which fields a return uses.
    setConfig("Extrafield_infront", "1");
    open(directLine, [&](Screen form) {
        const auto& returnLine = dynamic_cast<lines::LineForm&>(form.window());
        EXPECT_TRUE(returnLine.extraPage.hidden());
        EXPECT_FALSE(returnLine.extra.general.hidden());
        EXPECT_TRUE(returnLine.extra.codes[2].generalGroup.hidden());
        form.press("Cancel");
    });
}

TEST_F(ReturnLine, ACancelledChangeGivesAnOpenReturnsLineItsTaxRowsBack)
{
    // A function and not a stored result, since the rows are read at several moments of the test.
    const auto taxRows = [&] {
        return queryRows(
            "SELECT TypeID, TaxAmt FROM INTRANSTAXDTL WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1"
            " ORDER BY TypeID",
            header.SiteID, header.Sys);
    };
    storedPenLine();
    open(directLine, [&](Screen form) {
        // What editing wrote, as the tax rows stand while the line is being changed.
        execute("DELETE FROM INTRANSTAXDTL WHERE SiteID = $1 AND Sys = $2", header.SiteID, header.Sys);
        // The tax rows were deleted behind the form's back, so it must work them out again from
        // the stored line and not merely leave them alone.
        form.press("Cancel");
    });
    // Pens bear 10 % VAT: 2,000 on the stored 20,000.
    EXPECT_THAT(taxRows(), testing::ElementsAre("PPN|2000"));

    // An approved return keeps its tax rows as they are.
    approvedReturnLine();
    const auto stored = taxRows().size();
    // With no rows at all the comparison at the end would be 0 = 0 and would prove nothing.
    ASSERT_GT(stored, 0u);
    open(directLine, [&](Screen form) {
        // The amount of 1 serves as a mark: if cancelling rebuilt the rows, it would be replaced
        // by the real tax and the count below would fall short.
        execute("UPDATE INTRANSTAXDTL SET TaxAmt = 1 WHERE SiteID = $1 AND Sys = $2", header.SiteID,
                header.Sys);
        form.press("Cancel");
    });
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSTAXDTL WHERE SiteID = $1 AND Sys = $2 AND TaxAmt = 1",
                         header.SiteID, header.Sys),
              static_cast<int>(stored));
}

TEST_F(ReturnLine, TheTaxDetailsShowTheTaxOfTheQuantityJustTyped)
{
    storedPenLine();
    // The return's second line, a ream of paper, is taxed on its own.
    execute(
        "INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, PeriodID, LineType, ItemID, Description,"
        " LocationID, QT, Qty, UnitID, UnitPrice, GrossAmt, Taxable, TaxAmt, NetAmt, ReasonID)"
        " VALUES ($1, $2, 2, 4, 2, 'N', 'PAPER', 'Paper', 'MAIN', 1, 1, 'REAM', 48000, 48000, 48000, 4800,"
        " 52800, 1)",
        header.SiteID, header.Sys);
    execute("INSERT INTO INTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) VALUES ($1, $2, 2, 'PPN', 4800)",
            header.SiteID, header.Sys);
    open(directLine, [&](Screen form) {
        // Six pens at 5,000 are 30,000, and 10 % VAT on them 3,000.
        form.type("Qty:", "6");
        EXPECT_EQ(form.value("Tax Amount:"), "3,000.00");
        EXPECT_EQ(form.value("Net Amt:"), "33,000.00");
        form.press("Tax &Details", [](Screen taxes) {
            EXPECT_EQ(taxes.title(), "Inventory Tax Details");
            // The one row shows two things: the tax is the 3,000 of the six pens and not the 2,000
            // stored before, and the paper's 4,800 on the second line is not added to it.
            EXPECT_THAT(taxes.rows(), testing::ElementsAre("PPN|3,000.0000"));
            taxes.press("E&xit");
        });
        EXPECT_EQ(form.value("Qty:"), "6.00");
        form.press("OK");
    });
    // 30,000 plus 3,000 tax; looking at the tax details in between must not have cost the line its
    // new quantity.
    EXPECT_EQ(reload(line).NetAmt, 33000_d);
}

TEST_F(ReturnLine, QuantitiesAndAmountsShowTheDecimalsThatTheCompanyOrTheTillAsksFor)
{
    struct Case {
        short posMode;
        const char* setting;
        const char* qty;
        const char* net;
    };
    storedPenLine();
    // The first setting counts outside the till and the two POS ones at the till. The last case
    // sets a POS one outside the till, where the quantity must keep its usual two decimals.
    for (const auto& [posMode, setting, qty, net] :
         {Case{0, "IN_QtyFormat4", "4.0000", "22,000.00"},
          Case{1, "POS_QtyReturnPrecision", "4.0000", "22,000.00"},
          Case{1, "POS_PricePrecision", "4.00", "22,000.0000"},
          Case{0, "POS_QtyReturnPrecision", "4.00", "22,000.00"}}) {
        SCOPED_TRACE(setting);
        // Removes all three settings, so that each pass sees the effect of its own alone.
        execute("DELETE FROM QJCONFIG WHERE Key_ IN ('IN_QtyFormat4', 'POS_QtyReturnPrecision', "
                "'POS_PricePrecision')");
        // The settings do not take the same values: one is given 4 and the others 1, yet each
        // leads to four decimals.
        setConfig(setting, std::string_view{setting} == "IN_QtyFormat4" ? "4" : "1");
        // posMode is the eighth argument, which tells the form that it is opened from the till.
        open([posMode] { FSALESRETURNDTL(changing, 0, 0, 0, 0, 0, 0, posMode, "C", 0); },
             [&](Screen form) {
                 EXPECT_EQ(form.value("Qty:"), qty);
                 EXPECT_EQ(form.value("Net Amt:"), net);
                 form.press("Cancel");
             });
    }
}

TEST_F(ReturnLine, AScannerOfBarcodesTypesIntoTheBarcodeInTheItemsPlace)
{
    GLO.SALESRETURNBC = 2;
    directReturn();
    open(
        directLine,
        [&](Screen form) {
            EXPECT_TRUE(form.isVisible("Barcode:"));
            EXPECT_TRUE(form.hasFocus("Barcode:"));
            // The line type hands the keyboard on to the barcode once; after that it keeps it.
            form.focus("Line Type:");
            // The first visit is sent on to the barcode and the second is not. Without that limit
            // the line type could never be reached.
            EXPECT_TRUE(form.hasFocus("Barcode:"));
            form.focus("Line Type:");
            EXPECT_TRUE(form.hasFocus("Line Type:"));
            form.press("Cancel");
        },
        WindowRequest::Insert);
}

TEST_F(ReturnLine, AReturnAtTheTillEarnsThePointsOfThePromotionRecordedOnIt)
{
    // The points promotion recorded on the return has ended since; what is recorded still counts.
    directReturn();
    // Records the promotion on this return. The next statement ends it as of yesterday, so points
    // can come only from this record and not from the promotions running today.
    execute("INSERT INTO POS_SALESPROMO (SiteID, Sys, PromoID) VALUES ('JKT', $1, 'POINTS')", header.Sys);
    execute("UPDATE POS_PROMO SET End_Date = current_date - 1 WHERE PromoID = 'POINTS'");
    // A return at the till belongs to a station and a shift, so both are set before the form
    // opens.
    GLO.CURRENTSTATIONID = "TILL1";
    GLO.CURRENTSHIFTID = 1;
    open([] { FSALESRETURNDTL(1, 0, 0, 0, 0, 0, 0, 1, "O", 0); },
         [&](Screen form) {
             form.type("Item ID:", "PAPER").type("Location ID:", "MAIN").type("Qty:", "3");
             form.chooseEntry("Reason of Return :", "Damaged in transit");
             // The form stays open for the next line after this OK, and Cancel is then needed to
             // close it.
             form.press("OK");
             form.press("Cancel");
         },
         WindowRequest::Insert);
    // Paper earns 2 points a ream.
    EXPECT_EQ(queryRows("SELECT ItemID, QT, PromoPoints FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1",
                        header.Sys),
              std::vector<std::string>{"PAPER|3|6"});
}

TEST_F(ReturnLine, ALocationIsNotChangedOnceTheReturnIsApproved)
{
    storedPenLine();
    open(directLine, [&](Screen form) {
        // Another user approves the return while the line is open.
        header.Approved = 1;
        form.type("Location ID:", "YARD");
        form.expectMessage("", "It cannot be changed.", Icon::None);
        EXPECT_EQ(form.value("Location ID:"), "MAIN");
        // The refusal goes beyond the one field: from here on the whole line can only be looked at
        // and left with Cancel.
        EXPECT_FALSE(form.isEnabled("OK"));
        EXPECT_TRUE(form.isEnabled("Cancel"));
        form.press("Cancel");
    });
    // Neither the location nor the stamp has changed, so the attempt has written nothing.
    EXPECT_THAT(storedLines(), testing::ElementsAre("1|PEN|MAIN|4|PCS|1|"));
}

} // namespace
} // namespace kestramole
