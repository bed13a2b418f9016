/*
 * Works the shipment form's header fields through their on-screen captions and checks what one
 * change refuses, accepts or carries over to other fields. Tests prepare types, rates and setup
 * rows with SQL, then open the form with a story, a callback that runs while the window is open.
 * For a stored shipment the row is first fetched into the shared INTRANSHDR buffer, which is how
 * the form learns which one to show; for a new one the form makes the row itself. Stories may also
 * write to the database behind the open form, to see whether it looks again. Expected messages are
 * listed in the order they are raised.
 */
#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
#include "records/QJPERIOD.h"
#include "src/shipments/shipment_form.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

// The demo company's shipments at Jakarta: a chair waiting for either approver, with its lines, and an
// installation that Ann has approved and that waits for Bob.
constexpr std::string_view waitingChair = "SHD00004";

// Runs the tests as the clerk login. Dates are worked out from the current period's own row
// instead of being written out, so the limits tried follow whatever period the database has.
class HeaderFields : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        // Fetched last, so it follows whatever period is current once the base set-up and the
        // login are done.
        period.fetch(GLO.CURRENTPERIOD);
    }

    // Opens the form on a stored shipment. FSHIPMENT receives no key, so the row must be in the
    // buffer before the window opens. The check on isStored does not stop the test: a wrong number
    // is reported by name and the form still opens.
    WindowResponse change(std::string_view trNo, const Screen::Story& story)
    {
        header.fetchWhere(is(header.SiteID, "JKT") && is(header.TrNo, trNo));
        EXPECT_TRUE(header.isStored()) << trNo;
        return open([] { FSHIPMENT(0); }, story, WindowRequest::Change);
    }

    // Nothing is fetched here, because the form stores a new row as it opens. Its SiteID and Sys
    // are therefore usable inside the story, which addLine depends on.
    WindowResponse enter(const Screen::Story& story)
    {
        return open([] { FSHIPMENT(0); }, story, WindowRequest::Insert);
    }

    // Gives access to parts that a caption cannot reach, such as hidden groups and description
    // texts. The cast is to a reference, so a window of another class throws std::bad_cast instead
    // of yielding a null pointer. The tests call it only inside a story, while the window is open.
    static shipments::ShipmentForm& formOf(Screen screen)
    {
        return dynamic_cast<shipments::ShipmentForm&>(screen.window());
    }

    /// A line of the item on the header now in the buffer, as the line form would have stored it.
    void addLine(std::string_view item)
    {
        // Unit and description come from the item's own row. Because the values are selected from
        // INITEM, an unknown item inserts no line and raises no error. One unit at 100000 gives
        // 100000 for both gross and net.
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, UnitPrice, GrossAmt,"
            " NetAmt, Description) SELECT $1, $2, ItemID, 'MAIN', 1, Inventory_Unit, 1, 100000, 100000,"
            " 100000, Description FROM INITEM WHERE ItemID = $3",
            header.SiteID, header.Sys, item);
    }

    // A reference, not a copy: it shows what the form writes while it is open, and fetching
    // through it changes what the next form sees.
    INTRANSHDR& header = buffer<INTRANSHDR>();
    QJPERIOD period;
};

TEST_F(HeaderFields, DateOutsideTheLoginsPeriodIsRefusedAndAnAcceptedOneMovesTheExpectedDates)
{
    // The demo shipment bears today's date, so this is the value the field must return to after a
    // refusal.
    const auto today = Date::today().dayMonthYear();
    change(waitingChair, [&](Screen form) {
        // One day past the end is the nearest date that must fail: for a period ending on 31
        // January, 1 February is tried.
        form.type("Date:", (period.Date2 + 1).dayMonthYear());
        form.expectMessage("Warning", "Transaction Date must be between " + period.Date1.dayMonthYear() +
                                          " and " + period.Date2.dayMonthYear() + " for this period");
        EXPECT_EQ(form.value("Date:"), today);

        // The first day of the period is itself allowed, so the lower limit is inclusive. Both
        // expected dates must follow it without being typed.
        form.type("Date:", period.Date1.dayMonthYear());
        EXPECT_EQ(form.value("Expected Delivery:"), period.Date1.dayMonthYear());
        EXPECT_EQ(form.value("Expected Arrival:"), period.Date1.dayMonthYear());
    });
}

TEST_F(HeaderFields, ShipmentCannotLeaveBeforeItsOrderWasTaken)
{
    // The chair's lines came from a sales order of the day after the first of the month.
    execute("UPDATE QJTRTYPE SET UseOrder = 1, MultipleOrder = 1 WHERE TrType = 'SHD'");
    // If the period starts on the 1st, the order is dated the 2nd. A shipment on the 1st is then
    // inside the period but a day too early for its order, so only the order check can refuse it.
    execute("UPDATE PSTRANSHDR SET TrDate = $1 WHERE TrNo = 'SO00023'", period.Date1 + 1);
    change(waitingChair, [&](Screen form) {
        // The lines are tied to the order after the window has opened, so the date check has to
        // find the order through the stored lines when the date is typed.
        execute("UPDATE INTRANSDTL SET OrderNo = 'SO00023', OrderLineNo = 1 WHERE SiteID = $1 AND Sys = $2",
                header.SiteID, header.Sys);
        form.type("Date:", period.Date1.dayMonthYear());
        form.expectMessage("Warning", "Shipment date must be later than or equal with order date (" +
                                          (period.Date1 + 1).dayMonthYear() + ")");
        // The order's own date passes, since the rule is later than or equal.
        form.type("Date:", (period.Date1 + 1).dayMonthYear());
        EXPECT_EQ(form.value("Date:"), (period.Date1 + 1).dayMonthYear());
    });
}

TEST_F(HeaderFields, ChoosingTheTypeFindsItsRatePeriodsForTheDate)
{
    enter([&](Screen form) {
        form.chooseEntry("Type:", "Direct shipment");
        EXPECT_EQ(form.value("Exchange Rate ID:"), "2");
        // The suffix #2 picks the second control with the same caption. One choice of type
        // therefore fills two rate periods, each with its own standard rate.
        EXPECT_EQ(form.value("Exchange Rate ID:#2"), "102");
        EXPECT_EQ(form.value("Standard Exchange Rate:"), "15,000.0000");
        EXPECT_EQ(form.value("Standard Exchange Rate:#2"), "15,500.0000");
        EXPECT_TRUE(form.isEnabled("Exchange Rate ID:#2"));
        EXPECT_EQ(form.value("Tax Calculation:"), "Exclude");
        // The project belongs to other types; the project shipment used further down does show
        // this field.
        EXPECT_FALSE(form.isVisible("Project ID:"));
    });
}

TEST_F(HeaderFields, ATypeWithoutRatesOrACurrencyWithoutARateLeavesTheDocumentWithoutThem)
{
    execute("INSERT INTO QJXRTYPE (XRType, Description, ForTax) VALUES ('NONE', 'Not yet quoted', 0)");
    // The hand-numbered type now points to a rate type for which no period exists, so looking one
    // up must come back empty.
    execute("UPDATE QJTRTYPE SET XRType = 'NONE' WHERE TrType = 'SHH'");
    // Period 2 is the one the direct shipment type finds. The period stays and only its dollar
    // rate goes, which separates a missing rate from a missing period.
    execute("DELETE FROM QJXRATE WHERE XRPeriod = 2 AND Ccy2 = 'USD'");
    // The new shipment starts without a type, and so without rates.
    GLO.INTRTYPE = "";
    enter([&](Screen form) {
        form.chooseEntry("Type:", "Shipment numbered by hand");
        form.expectMessage("Warning", "There is no appropriate Exchange Rate ID for this type.");
        // Zero means that no period was found. The type itself is still accepted, which matters
        // below, where it is the one to return to.
        EXPECT_EQ(form.value("Exchange Rate ID:"), "0");

        // A dollar document finds this month's period, but no dollar rate in it: it loses its currency.
        form.chooseEntry("Currency:", "USD");
        form.chooseEntry("Type:", "Direct shipment");
        // The standard rate and the currency rate are looked up separately, so one missing dollar
        // row brings two warnings, the standard one first.
        form.expectMessage("Warning",
                           "Commercial Standard Rate for Exchange Rate Period = 2 had not been set");
        form.expectMessage("Warning",
                           "Commercial Currency Rate for Exchange Rate Period = 2 had not been set");
        EXPECT_EQ(form.value("Currency:"), "");
        // The two fields recover differently: the type returns to the last one accepted, while the
        // currency is emptied and not put back.
        EXPECT_EQ(form.value("Type:"), "Shipment numbered by hand");
        EXPECT_FALSE(form.isEnabled("OK"));
    });
}

TEST_F(HeaderFields, TypeResetsProjectAndTaxUntilLinesHoldItAndChoosingItAgainThenChangesNothing)
{
    enter([&](Screen form) {
        form.chooseEntry("Type:", "Project shipment from an order");
        EXPECT_TRUE(form.isVisible("Order No:"));
        EXPECT_TRUE(form.isVisible("Project ID:"));
        form.chooseEntry("Tax Calculation:", "Include");
        form.type("Project ID:", "P-TOWER");
        // Without lines, choosing the type already shown still counts as a choice and resets
        // project and tax calculation.
        form.chooseEntry("Type:", "Project shipment from an order");
        EXPECT_EQ(form.value("Project ID:"), "");
        EXPECT_EQ(form.value("Tax Calculation:"), "Exclude");

        // This project is turned down by emptying the field, with no message expected.
        form.type("Project ID:", "P-DONE");
        EXPECT_EQ(form.value("Project ID:"), "");
        form.type("Project ID:", "P-TOWER");
        // The line goes straight into the database and the form is not told. The next choice of
        // type must find it there.
        addLine("CHAIR");
        form.chooseEntry("Type:", "Project shipment from an order");
        EXPECT_EQ(form.value("Project ID:"), "P-TOWER");

        // With a line present, a different type is refused and the old one comes back, whereas the
        // same type just above passed without a message and kept the project.
        form.chooseEntry("Type:", "Direct shipment");
        form.expectMessage("Warning",
                           "Cannot change transaction type because this transaction has detail(s)");
        EXPECT_EQ(form.value("Type:"), "Project shipment from an order");
        // The line holds the project as well as the type, so even another project is put back to
        // P-TOWER.
        form.type("Project ID:", "P-SCHOOL");
        form.expectMessage("Warning", "It cannot be changed");
        EXPECT_EQ(form.value("Project ID:"), "P-TOWER");
    });
}

TEST_F(HeaderFields, HandNumberedTypeRefusesANumberInUse)
{
    enter([&](Screen form) {
        EXPECT_FALSE(form.isEnabled("Transaction No:"));
        form.chooseEntry("Type:", "Shipment numbered by hand");
        EXPECT_TRUE(form.isEnabled("Transaction No:"));
        form.type("Transaction No:", std::string{waitingChair});
        form.expectMessage("Warning", "Transaction No already exists");
        // A number in use empties the field and does not restore what stood there before, so the
        // clerk has to enter another.
        EXPECT_EQ(form.value("Transaction No:"), "");
        form.type("Transaction No:", "SHH-0001");
        EXPECT_EQ(form.value("Transaction No:"), "SHH-0001");
    });
}

TEST_F(HeaderFields, TaxCalculationOfADocumentWithLines)
{
    // The SQL in arrange runs before the window opens, and only if there is any. The choice made
    // is chosen, the message it must raise is caption with text, and kept is what the field shows
    // afterwards: equal to chosen when the change was taken, the old value when it was refused.
    struct Case {
        const char* story;
        const char* arrange;
        std::string_view trNo;
        const char* chosen;
        const char* caption;
        const char* text;
        const char* kept;
    };
    // The order of the cases matters, because what arrange writes stays for those that follow.
    // What a story chooses does not stay, since it ends without pressing OK: the first case takes
    // Include, yet the second finds Exclude again.
    const Case cases[] = {
        {"taken, the lines waiting for the window to open again", "", waitingChair, "Include", "Information",
         "Changes will be refreshed after window is reopened", "Include"},
        {"an advance with tax keeps the tax",
         "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID)"
         " SELECT SiteID, Sys, 'ADVANCE', 'MAIN', 'JOB' FROM INTRANSHDR WHERE TrNo = 'SHD00004'",
         waitingChair, "No Tax Calculation", "Warning",
         "Cannot change tax calculation into No Tax Calculation.|This transaction has one or more advance "
         "details that have tax rate.",
         "Exclude"},
        // A type that names its order in the header does not offer the list at all.
        {"lines from several orders follow them",
         "UPDATE QJTRTYPE SET UseOrder = 1, MultipleOrder = 1 WHERE TrType = 'SHD'", waitingChair, "Include",
         "Warning", "It cannot be changed", "Exclude"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.story);
        if (*each.arrange) execute(each.arrange);
        change(each.trNo, [&](Screen form) {
            form.chooseEntry("Tax Calculation:", each.chosen);
            form.expectMessage(each.caption, each.text);
            EXPECT_EQ(form.value("Tax Calculation:"), each.kept);
        });
    }
    // Lines approved by another user meanwhile lock what the header could still change.
    execute("UPDATE QJTRTYPE SET UseOrder = 0, MultipleOrder = 0 WHERE TrType = 'SHD'");
    change(waitingChair, [&](Screen form) {
        // Builds the approval rows from the summed net amount of the lines, so that there is a
        // first approver's row to mark as approved. All of this happens while the form is already
        // open.
        execute("SELECT INCreate_INTransHdr_Approval(SiteID, Sys, TrType, NetAmt1)"
                " FROM INTRANSHDR JOIN VSUMINTRANSDTL USING (SiteID, Sys) WHERE TrNo = $1",
                waitingChair);
        execute(
            "UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date"
            " WHERE (SiteID, Sys) = (SELECT SiteID, Sys FROM INTRANSHDR WHERE TrNo = $1) AND ApproverNo = 1",
            waitingChair);
        // Trying the change is what makes the form notice the approval. It then locks more than
        // the field that was tried: OK and the customer go too.
        form.chooseEntry("Tax Calculation:", "Include");
        form.expectMessage("Warning", "It cannot be changed");
        EXPECT_FALSE(form.isEnabled("OK"));
        EXPECT_FALSE(form.isEnabled("Sell To:"));
        EXPECT_FALSE(form.isEnabled("Tax Calculation:"));
    });
}

TEST_F(HeaderFields, CurrencyOfADocumentWithLinesNeedsItsRateAndTheWindowOpenedAgain)
{
    execute("DELETE FROM QJXRATE WHERE XRPeriod = 2 AND Ccy2 = 'USD'");
    change(waitingChair, [&](Screen form) {
        form.chooseEntry("Currency:", "USD");
        form.expectMessage("Warning",
                           "Commercial Currency Rate for Exchange Rate Period = 2 had not been set");
        EXPECT_EQ(form.value("Currency:"), "IDR");

        // The rate arrives while the window stays open. The same choice now succeeds, so the rate
        // is looked up at each choice and not once at opening.
        execute("INSERT INTO QJXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (2, 'IDR', 'USD', 15100)");
        form.chooseEntry("Currency:", "USD");
        form.expectMessage("", "Changes will be refreshed after window is reopened");
        EXPECT_EQ(form.value("Currency:"), "USD");
        EXPECT_EQ(form.value("Currency Rate:"), "15,100.0000");
        EXPECT_TRUE(form.isEnabled("OK"));
    });
    // A type that names its order in the header does not offer the list at all.
    execute("UPDATE QJTRTYPE SET UseOrder = 1, MultipleOrder = 1 WHERE TrType = 'SHD'");
    change(waitingChair, [&](Screen form) {
        form.chooseEntry("Currency:", "USD");
        form.expectMessage("Warning", "Cannot change currency in use order transaction");
        // The dollar accepted in the story before was not saved, so the shipment still stands in
        // IDR.
        EXPECT_EQ(form.value("Currency:"), "IDR");
    });
}

TEST_F(HeaderFields, ExtraFieldsShowAsTheCompanyNamedThemAndListedCodesMustBeOpen)
{
    // Two ways for a field to drop out: the third loses its name here, the second loses its row
    // for shipments in the next statement. Codes are counted from 0, so these are codes[2] and
    // codes[1].
    execute("UPDATE QJSETUP SET Hdr3Name = '', lookup1 = 1 WHERE ID = 1");
    execute("DELETE FROM QJHEADERTRANSACTION WHERE ID = 'HT2' AND Transcode = 'Shipment'");
    change(waitingChair, [&](Screen form) {
        auto& extra = formOf(form).extra;
        EXPECT_FALSE(extra.codes[0].group.hidden());
        EXPECT_TRUE(extra.codes[1].group.hidden());
        EXPECT_TRUE(extra.codes[2].group.hidden());
        EXPECT_FALSE(extra.codes[3].group.hidden());
        EXPECT_FALSE(extra.codes[0].lookup.hidden());
        EXPECT_TRUE(extra.codes[3].lookup.hidden());
        EXPECT_FALSE(extra.dateGroup.hidden());

        // The function returns the address of the entry itself, or nullptr once nothing required
        // is missing, so pointers are compared here and not texts.
        EXPECT_EQ(extra.firstMissingRequired(), &extra.codes[0].entry);
        // A code that exists but is blocked and one that is not in the list end the same way, with
        // the field emptied.
        form.type("Department", "EXPORT");
        EXPECT_EQ(form.value("Department"), "");
        form.type("Department", "NOWHERE");
        EXPECT_EQ(form.value("Department"), "");
        form.type("Department", "SALES");
        EXPECT_EQ(form.value("Department"), "SALES");
        EXPECT_EQ(extra.firstMissingRequired(), nullptr);
        // A code that need not come from its list is the clerk's own text.
        form.type("Priority", "Before noon");
        EXPECT_EQ(form.value("Priority"), "Before noon");
    });
    // The customer shipment form takes a blocked code, and knows no date field.
    open([] { FSHIPMENTCUST(0); },
         [&](Screen form) {
             form.type("Department", "EXPORT");
             EXPECT_EQ(form.value("Department"), "EXPORT");
             EXPECT_TRUE(formOf(form).extra.dateGroup.hidden());
         });
}

// The descriptions beside the codes are left out where the form does not show them, and a blank reference
// shows nothing of the row that the shipment opened before had named.
TEST_F(HeaderFields, DescriptionsShowForListedCodesAndNamedReferencesOnly)
{
    // The first code is checked against its list and the fourth is free text, so only the first
    // has a description to show, although both hold a value.
    execute("UPDATE QJSETUP SET lookup1 = 1, lookup4 = 0 WHERE ID = 1");
    execute("UPDATE INTRANSHDR SET String1 = 'SERVICE', String4 = 'Before noon', DlvMtdID = 'TRUCK'"
            " WHERE TrNo = $1",
            waitingChair);
    change(waitingChair, [&](Screen form) {
        auto& shipment = formOf(form);
        EXPECT_EQ(shipment.extra.codes[0].description.field().text(), "After-sales service");
        EXPECT_EQ(shipment.extra.codes[3].description.field().text(), "");
        EXPECT_EQ(shipment.customers.deliveryName.field().text(), "Our own truck");
    });
    execute("UPDATE INTRANSHDR SET String1 = '', DlvMtdID = NULL WHERE TrNo = $1", waitingChair);
    change(waitingChair, [&](Screen form) {
        auto& shipment = formOf(form);
        EXPECT_EQ(shipment.extra.codes[0].description.field().text(), "");
        EXPECT_EQ(shipment.customers.deliveryName.field().text(), "");
    });
}

TEST_F(HeaderFields, CodesThatStandForCostCentresMustNameOpenOnes)
{
    execute("UPDATE QJSETUP SET Column_5 = '2' WHERE ID = 1");
    execute("INSERT INTO GLCOSTCENTERNAMES VALUES (3, 'Campaign'), (4, 'Priority')");
    // With these two, the third and fourth codes set below have open cost centres. EXPORT in the
    // first is then the only one to fail, as the later check shows: it passes once EXPORT alone is
    // replaced.
    execute("INSERT INTO GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES (3, 'SCHOOL', '', 0),"
            " (4, 'NORMAL', '', 0)");
    execute(
        "UPDATE INTRANSHDR SET String1 = 'EXPORT', String2 = 'NORTH', String3 = 'SCHOOL', String4 = 'NORMAL'"
        " WHERE TrNo = $1",
        waitingChair);
    change(waitingChair, [&](Screen form) {
        auto& extra = formOf(form).extra;
        // The call does more than answer: on failure it also warns, empties the field at fault and
        // moves the focus there.
        EXPECT_FALSE(extra.costCentresOpen());
        form.expectMessage("Warning", "Extra Field : Department must be in Cost Center Details");
        EXPECT_EQ(form.value("Department"), "");
        EXPECT_TRUE(form.hasFocus("Department"));

        form.type("Department", "SALES");
        EXPECT_TRUE(extra.costCentresOpen());
        // The call before this one passed, so failing now shows that the codes are checked afresh
        // on each call, and the message names the field at fault this time.
        form.type("Priority", "");
        EXPECT_FALSE(extra.costCentresOpen());
        form.expectMessage("Warning", "Extra Field : Priority must be in Cost Center Details");
    });
}

TEST_F(HeaderFields, ClearingTheHandSetDiscountAsksFirst)
{
    execute("UPDATE INTRANSHDR SET INVDISCCHANGED = 1 WHERE TrNo = $1", waitingChair);
    change(waitingChair, [&](Screen form) {
        // Shown by hand so that the press can reach it, whatever the clerk's set-up would display.
        formOf(form).changeInvoiceDiscount.unhide();
        // The answer has to be given before the press, because the question comes up during it.
        answer(Button::No);
        form.press("Change Invoice Discount");
        form.expectMessage("Question", "Invoice Discount will be returned to default.|All previous discount "
                                       "will be overwritten.|Do you want to continue?");
        EXPECT_EQ(query<int>("SELECT INVDISCCHANGED FROM INTRANSHDR WHERE TrNo = $1", waitingChair), 1);
        EXPECT_EQ(form.value("Change Invoice Discount"), "1");

        answer(Button::Yes);
        form.press("Change Invoice Discount");
        form.expectMessage("Question", "Invoice Discount will be returned to default.|All previous discount "
                                       "will be overwritten.|Do you want to continue?");
        // Read from the database while the window is still open: Yes takes effect at once and does
        // not wait for OK.
        EXPECT_EQ(query<int>("SELECT INVDISCCHANGED FROM INTRANSHDR WHERE TrNo = $1", waitingChair), 0);

        form.press("Invoice &Discount", [&](Screen discount) {
            EXPECT_EQ(discount.title(), "Invoice Discount");
            discount.press("E&xit");
        });
    });
}

} // namespace
} // namespace kestramole
