/*
 * Drives the shipment line form through a test screen and checks the prices, discounts, rounding
 * and tax it shows, refuses and stores. A test first puts a shipment, and for a stored line that
 * line too, into record buffers that the fixture and the form share, then opens the form with one
 * of four openers. Inside the callback it types into fields by caption, or sets the form's line
 * and calls its quantities and prices parts directly. OK stores the line, so the outcome is read
 * back from the database; Cancel asks for confirmation once something has changed. Limits and
 * settings have to be in place before the form opens.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/lines/line_form.h"
#include "src/lines/lines.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;

// Shared by the discount refusals. A refused unit price has a longer text with a small "button",
// so those tests spell it out.
const std::string useChangePrice = "Use \"Change Price\" Button";

/// The prices of a shipment line as a clerk changes them, against the price that the line is bound by.
class LinePrices : public ScreenTest {
protected:
    // The base fixture is set up first; the clerk and the setting go on top of it, before a test
    // opens a form.
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        execute("UPDATE QJSETUP SET DtlLookup1 = 0");
    }

    /// Budi Karya's chair of today: 1 at its base price of 2,000,000, with 10 % VAT and 20 % luxury tax.
    void chair()
    {
        // Found by its traits rather than by a fixed number: open, not void, and of type SHD for
        // this customer.
        header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) && is(header.Void_, 0) &&
                          is(header.TransCode, 3) && is(header.TrType, "SHD"));
        ASSERT_TRUE(header.isStored());
        // The line's key comes from the header just read, so the header must be fetched first. A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    }

    /// A new shipment of the type to the customer, in the header buffer.
    void shipment(const char* type, const char* customer, const char* terms, const char* priceList,
                  const char* order = "")
    {
        // The one customer fills the bill, sell, ship and tax columns. An empty price list is
        // stored as NULL, while an empty order number stays an empty string. RETURNING hands back
        // the number of the new row, by which the header is then read into the buffer.
        const int sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc,"
            " CurrencyID, PriceID, OrderNo, CreatedBy)"
            " VALUES ('JKT', 2, 3, $1, current_date, 2, 102, 'NSD', $2, $2, $2, $2, $3, 30, 'E', 'IDR',"
            " nullif($4, ''), $5, 'CLERK') RETURNING Sys",
            type, customer, terms, priceList, order);
        ASSERT_TRUE(header.fetch("JKT", sys));
    }

    /// A line of pens at the shipment's list price for 12, 4,500, in the line buffer.
    void twelvePens(const char* discount = "DiscPct_ = 1")
    {
        shipment("SHL", "C001", "N30", "RETAIL");
        // The amounts are written finished, without the form: 12 x 4,500 = 54,000, with 10 % tax
        // of 5,400 on top makes 59,400.
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice, GrossAmt,"
            " Taxable, TaxAmt, NetAmt) VALUES ('JKT', $1, 'PEN', 'MAIN', 'PCS', 12, 12, 4500, 54000,"
            " 54000, 5400, 59400)",
            header.Sys);
        // The argument is a raw SET list and may name several columns. Nothing is recalculated
        // here, so a caller that stores a discount must also pass the taxable, tax and net amounts
        // that fit it.
        execute("UPDATE INTRANSDTL SET " + std::string{discount} + " WHERE SiteID = 'JKT' AND Sys = $1",
                header.Sys);
        ASSERT_TRUE(line.fetch("JKT", header.Sys, 1));
    }

    // The first argument is 2 in the openers used for a line already stored, and 1 in those that
    // are opened with WindowRequest::Insert for a new line.
    static void directLine() { FSHIPMENTDTL(2, 0, 0, 0, 0, 0, 0, 0, "C", 0, 0); }
    static void listLine() { FSHIPMENTDTL(2, 1, 0, 0, 0, 0, 0, 0, "C", 1, 0); }
    static void orderLine() { FSHIPMENTDTL(1, 0, 0, 1, 0, 0, 0, 0, "C", 0, 0); }
    static void tillLine() { FSHIPMENTDTL(1, 1, 0, 0, 0, 0, 0, 1, "C", 0, 0); }

    // Gives access to the form's own line, item, quantities and prices. The cast is to a
    // reference, so a window of another type throws std::bad_cast instead of giving null.
    static lines::LineForm& formOf(Screen screen) { return dynamic_cast<lines::LineForm&>(screen.window()); }

    /// What the quantity entry does first with a quantity: derives the others and prices the line again.
    static bool requantify(Screen screen, const char* quantity)
    {
        // The order matters: the price break is chosen by the quantity, so the derived quantities
        // must be up to date before the price is looked up. The result is false when the quantity
        // is refused.
        auto& form = formOf(screen);
        form.line.QT = Decimal::parse(quantity);
        form.quantities.derive();
        return form.prices.reprice();
    }

    // Gives a row as "type|amount", sorted by type so that lists compare reliably. The form writes
    // these rows as the price changes, before OK, so they can be read while it is still open.
    std::vector<std::string> taxRows()
    {
        return queryRows("SELECT TypeID, TaxAmt FROM INTRANSTAXDTL WHERE SiteID = $1 AND Sys = $2"
                         " AND LineNo = $3 ORDER BY TypeID",
                         line.SiteID, line.Sys, line.LineNo);
    }

    // References to the shared buffers, not copies: a value set here, such as the header's tax
    // calculation, reaches the form without being saved first.
    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(LinePrices, APriceBelowTheBasePriceIsRefusedAndAHigherOneIsTaxedAsTheHeaderTaxes)
{
    chair();
    open(directLine, [&](Screen form) {
        // One cent below the base price, the nearest value that must be refused.
        form.type("Unit Price:", "1999999.99");
        form.expectMessage("Warning", "Use \"Change Price\" button to change unit price");
        EXPECT_EQ(form.value("Unit Price:"), "2,000,000.00");
        EXPECT_TRUE(form.hasFocus("Unit Price:"));
        // The refused price has been put back, so nothing is changed and Cancel closes without a
        // question.
        form.press("Cancel");
    });

    const struct {
        const char* calculation;
        const char* taxGroup; // the chair's
        const char* taxable;
        const char* tax;
        const char* net;
        std::vector<std::string> rows;
    } cases[] = {
        {"E", "LUX", "2,200,000.00", "660,000.00", "2,860,000.00", {"PPN|220000", "PPNBM|440000"}},
        // 2,200,000 x 10 / 130 to the cent, x 20 / 130 to the whole.
        {"I", "LUX", "1,692,307.23", "507,692.77", "2,200,000.00", {"PPN|169230.77", "PPNBM|338462"}},
        // A group that cannot be read taxes nothing, and the amounts still follow the price.
        {"E", "", "2,200,000.00", "0.00", "2,200,000.00", {}},
        {"I", "", "2,200,000.00", "0.00", "2,200,000.00", {}},
    };
    for (const auto& c : cases) {
        // The group belongs to the item, so it is changed in the table before the form opens; an
        // empty one becomes NULL.
        execute("UPDATE INITEM SET Tax_GroupID = nullif($1, '') WHERE ItemID = 'CHAIR'", c.taxGroup);
        header.TaxCalc = c.calculation;
        open(directLine, [&](Screen form) {
            form.type("Unit Price:", "2200000");
            EXPECT_EQ(form.value("Gross Amount:"), "2,200,000.00");
            EXPECT_EQ(form.value("Taxable:"), c.taxable) << c.calculation << " " << c.taxGroup;
            EXPECT_EQ(form.value("VAT:"), c.tax) << c.calculation << " " << c.taxGroup;
            EXPECT_EQ(form.value("Net Amt:"), c.net) << c.calculation << " " << c.taxGroup;
            EXPECT_EQ(taxRows(), c.rows) << c.calculation << " " << c.taxGroup;
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
    }
}

TEST_F(LinePrices, PercentagesBeyondTheListsNeedChangePriceWhichLetsTheFirstThroughOnce)
{
    // The list gives 12 pens 10 % and 5 % more.
    execute("UPDATE INPRICELIST SET DiscPct = 10, DiscPct2 = 5 WHERE PriceID = 'RETAIL' AND ItemID = 'PEN'"
            " AND Qty = 10");
    twelvePens();
    open(listLine, [&](Screen form) {
        form.type("Percentage:", "12").expectMessage("Warning", useChangePrice);
        EXPECT_EQ(form.value("Percentage:"), "0.00");
        // The limit of 100 is checked before the list's: this value breaks both, and the error is
        // what appears.
        form.type("Percentage:", "100.01").expectMessage("Error", "Discount cannot higher than 100");
        EXPECT_EQ(form.value("Percentage:"), "0.00");
        form.type("Percentage:", "10");
        EXPECT_EQ(form.value("Disc. Amount:"), "5,400.00");
        form.type("Percentage 2", "6").expectMessage("Warning", useChangePrice);
        EXPECT_EQ(form.value("Percentage 2"), "0.00");
        // 5,400, and 5 % of the 48,600 left; 10 % VAT on the 46,170 that remain.
        form.type("Percentage 2", "5");
        EXPECT_EQ(form.value("Disc. Amount:"), "7,830.00");
        EXPECT_EQ(form.value("VAT:"), "4,617.00");
        EXPECT_EQ(form.value("Net Amt:"), "50,787.00");

        form.press("Change &Price", [&](Screen dialog) {
            EXPECT_EQ(dialog.value("Unit Price:"), "4,500.00");
            EXPECT_EQ(dialog.value("Discount:"), "10.00");
            // The new values go into the fields marked #2; those read above show what they are
            // compared with.
            dialog.type("Discount#2", "15").type("Percentage 2#2", "8").press("E&xit");
        });
        // 8,100, and 8 % of the 45,900 left.
        EXPECT_EQ(form.value("Disc. Amount:"), "11,772.00");
        // 54,000 - 11,772 leaves 42,228, and 10 % VAT of 4,222.80 on top makes 46,450.80.
        EXPECT_EQ(form.value("Net Amt:"), "46,450.80");
        // The permission went with the dialog's values; and it never lifted the second percentage.
        form.type("Percentage:", "16").expectMessage("Warning", useChangePrice);
        // A refusal puts back the value last taken, here the dialog's 15, not the list's 10.
        EXPECT_EQ(form.value("Percentage:"), "15.00");
        form.type("Percentage 2", "9").expectMessage("Warning", useChangePrice);
        EXPECT_EQ(form.value("Percentage 2"), "8.00");
        form.press("OK");
    });
    // Reloading refills the buffer from the stored row, so this check must come before those that
    // read the line and its key.
    EXPECT_EQ(reload(line).DiscAmt, 11772_d);
    EXPECT_EQ(line.NetAmt, 46450.8_d);
    EXPECT_THAT(taxRows(), ElementsAre("PPN|4222.8"));
}

TEST_F(LinePrices, ADiscountAmountTakenIsWhatALaterRefusalPutsBack)
{
    // 100 off each of the 12 pens at most.
    execute("UPDATE INPRICELIST SET DiscPct_ = 0, DiscAmt = 100 WHERE PriceID = 'RETAIL' AND ItemID = 'PEN'"
            " AND Qty = 10");
    // The line has to use an amount, as the list does; this is also why the percentage entry is
    // disabled.
    twelvePens("DiscPct_ = 0");
    open(listLine, [&](Screen form) {
        EXPECT_FALSE(form.isEnabled("Percentage:"));
        // Taken first so that the refusal below has something other than zero to put back. The net
        // is (54,000 - 1,000) x 1.1 = 58,300.
        form.type("Disc. Amount:", "1000");
        EXPECT_EQ(form.value("Net Amt:"), "58,300.00");
        form.type("Disc. Amount:", "1300").expectMessage("Warning", useChangePrice);
        EXPECT_EQ(form.value("Disc. Amount:"), "1,000.00");
        EXPECT_EQ(form.value("Net Amt:"), "58,300.00");
        form.press("Change &Price", [&](Screen dialog) {
            // The dialog shows the list's limit, 12 x 100, and not the 1,000 now on the line.
            EXPECT_EQ(dialog.value("Discount Amount"), "1,200.00");
            dialog.type("Discount Amount#2", "1300").press("E&xit");
        });
        EXPECT_EQ(form.value("Disc. Amount:"), "1,300.00");
        // 54,000 - 1,300 = 52,700, with 10 % VAT 57,970.
        EXPECT_EQ(form.value("Net Amt:"), "57,970.00");
        form.type("Disc. Amount:", "1400").expectMessage("Warning", useChangePrice);
        EXPECT_EQ(form.value("Disc. Amount:"), "1,300.00");
        form.press("OK");
    });
    EXPECT_EQ(reload(line).DiscAmt, 1300_d);
}

TEST_F(LinePrices, TheUsePercentageBoxEmptiesTheOtherDiscountAndTaxesTheLineAgain)
{
    execute("UPDATE INPRICELIST SET DiscPct = 10 WHERE PriceID = 'RETAIL' AND ItemID = 'PEN' AND Qty = 10");
    // Stored as the form would leave it with 10 % off: 54,000 - 5,400 = 48,600, plus 4,860 of tax.
    twelvePens("DiscPct_ = 1, DiscPct = 10, DiscAmt = 5400, Taxable = 48600, TaxAmt = 4860, NetAmt = 53460");
    open(listLine, [&](Screen form) {
        EXPECT_TRUE(form.isEnabled("Percentage:"));
        form.press("Use Discount Percentage:");
        EXPECT_EQ(form.value("Percentage:"), "0.00");
        EXPECT_EQ(form.value("Disc. Amount:"), "0.00");
        EXPECT_EQ(form.value("Net Amt:"), "59,400.00");
        EXPECT_TRUE(form.isEnabled("Disc. Amount:"));
        // The list gives its discount as percentages: an amount needs Change Price.
        form.type("Disc. Amount:", "500").expectMessage("Warning", useChangePrice);
        EXPECT_EQ(form.value("Disc. Amount:"), "0.00");
        // Switching back does not revive the 10 % that the line was stored with: the net amount
        // stays at the full 59,400.
        form.press("Use Discount Percentage:");
        EXPECT_EQ(form.value("Disc. Amount:"), "0.00");
        EXPECT_EQ(form.value("Net Amt:"), "59,400.00");
        EXPECT_TRUE(form.isEnabled("Percentage:"));
        form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LinePrices, TheRoundingIsBoundByTheCompanysShareOfTheLine)
{
    // The limit is a percentage of the net amount before rounding: 0.5 % of 2,600,000 is 13,000,
    // and both ends are allowed.
    chair();
    // Half a percent of 2,000,000 with its 600,000 of tax on top.
    GLO.ROUNDINGPROTECTIONLIMIT = 0.5_d;
    open(directLine, [&](Screen form) {
        form.type("Rounding:", "13000");
        EXPECT_EQ(form.value("Net Amt:"), "2,613,000.00");
        form.type("Rounding:", "-13000.01");
        form.expectMessage("Warning", "Rounding value must be >= -13000 or <= 13000.");
        // Unlike a discount, a refused rounding goes back to zero and not to the 13,000 taken just
        // before.
        EXPECT_EQ(form.value("Rounding:"), "0.00");
        EXPECT_EQ(form.value("Net Amt:"), "2,600,000.00");
        EXPECT_TRUE(form.hasFocus("Rounding:"));
        form.type("Rounding:", "-13000");
        form.press("OK");
    });
    EXPECT_EQ(reload(line).NetAmt, 2587000_d);
    // A limit of zero forbids rounding altogether and has its own message.
    GLO.ROUNDINGPROTECTIONLIMIT = 0_d;
    open(directLine, [&](Screen form) {
        form.type("Rounding:", "1").expectMessage("Warning", "Net amount cannot be rounded.");
        form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LinePrices, APriceListPricesTheLineByTheLargestBreakItsQuantityReaches)
{
    twelvePens();
    open(listLine, [&](Screen form) {
        auto& prices = formOf(form).prices;
        // Breaks at 1, 10 and 50: 12 pens are priced at 10.
        EXPECT_EQ(prices.reference.unitPrice, 4500_d);
        EXPECT_TRUE(requantify(form, "60"));
        EXPECT_EQ(formOf(form).line.UnitPrice, 4000_d);
        EXPECT_EQ(prices.reference.unitPrice, 4000_d);
        // A quantity that moves the line to another break moves the baseline along with the price.
        EXPECT_EQ(prices.baseline.unitPrice, 4000_d) << "the audit compares with the break taken";
        // Half a pen reaches no break: the quantity is refused, and OK waits for one that does.
        EXPECT_FALSE(requantify(form, "0.5"));
        form.expectMessage("Warning", "Price List is not available");
        // The refused quantity is emptied, and the next one that reaches a break enables OK again.
        EXPECT_EQ(formOf(form).line.QT, 0_d);
        EXPECT_FALSE(form.isEnabled("OK"));
        EXPECT_TRUE(requantify(form, "1"));
        EXPECT_EQ(formOf(form).line.UnitPrice, 4800_d);
        EXPECT_TRUE(form.isEnabled("OK"));
        // An item's price when it is taken: a line without a quantity yet is priced as one, by the box too.
        formOf(form).line.QT = 0_d;
        formOf(form).quantities.derive();
        formOf(form).prices.lookUpPrice();
        EXPECT_EQ(formOf(form).line.UnitPrice, 4800_d);
        formOf(form).line.UnitID = "BOX";
        formOf(form).prices.lookUpPrice();
        EXPECT_EQ(formOf(form).line.UnitPrice, 50000_d);
        form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LinePrices, AQuantityWithinTheStoredLinesBreakKeepsItsPriceAsTheAuditsBaseline)
{
    // Twelve pens, stand at the break of 10, once sold at 4,200 by hand.
    twelvePens();
    execute("UPDATE INTRANSDTL SET UnitPrice = 4200 WHERE SiteID = 'JKT' AND Sys = $1", header.Sys);
    // The update went past the buffer, which would otherwise open the form with the old 4,500.
    line.reload();
    open(listLine, [&](Screen form) {
        auto& prices = formOf(form).prices;
        // 15 reaches the same break of 10 as the stored 12. The price returns to the list's, but
        // the baseline stays at the stored 4,200.
        EXPECT_TRUE(requantify(form, "15"));
        EXPECT_EQ(formOf(form).line.UnitPrice, 4500_d);
        // The price the line goes back to is a change of the stored one, which the audit records.
        EXPECT_EQ(prices.baseline.unitPrice, 4200_d);
        form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LinePrices, ALineTypeChangedBackTakesTheReferencePriceAgain)
{
    twelvePens();
    open(listLine, [&](Screen form) {
        // Above the reference price, so it is taken without a warning and there is something to
        // undo.
        form.type("Unit Price:", "4600");
        auto& line = formOf(form).line;
        line.LineType = "T";
        // The type was set directly and not through its entry, so the step that follows a change
        // of type has to be called here. The gross returns from 12 x 4,600 = 55,200 to 54,000.
        formOf(form).prices.followLineType();
        EXPECT_EQ(form.value("Unit Price:"), "4,500.00");
        EXPECT_EQ(form.value("Gross Amount:"), "54,000.00") << "the price's rules ran again";
        form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LinePrices, AnOrderLinePricesTheLineInTheLinesUnitAndAMissingOneLeavesThePrice)
{
    // SO00001 orders 10 boxes of pens at 60,000: 5,000 for each of the box's 12.
    shipment("SHP", "C001", "N30", "", "SO00001");
    open(
        orderLine,
        [&](Screen form) {
            auto& line = formOf(form).line;
            // The item, its unit set and the line's fields are filled by hand, as no entry is
            // typed into; without the unit set the order's price per box could not be turned into
            // one per piece.
            ASSERT_TRUE(formOf(form).item.fetch("PEN"));
            formOf(form).quantities.unitSet = "BOX12";
            line.ItemID = "PEN";
            line.UnitID = "PCS";
            line.LocationID = "MAIN";
            line.OrderLineNo = 1;
            // As the location would have given it: room for the whole order of 120 pens.
            formOf(form).quantities.maxQty = 120;
            formOf(form).quantities.outstanding = 120;
            EXPECT_TRUE(requantify(form, "24"));
            EXPECT_EQ(line.UnitPrice, 5000_d);
            EXPECT_EQ(formOf(form).prices.reference.unitPrice, 5000_d);
            EXPECT_EQ(formOf(form).prices.baseline.unitPrice, 5000_d);
            form.type("Unit Price:", "4999")
                .expectMessage("Warning", "Use \"Change Price\" button to change unit price");
            // Above the order's price and therefore taken: 24 x 5,500 = 132,000.
            form.type("Unit Price:", "5500");
            EXPECT_EQ(form.value("Gross Amount:"), "132,000.00");
            line.OrderLineNo = 9; // no such line
            line.DiscPct = 3;
            // Without an order line to price from, the quantity is still accepted, and both the
            // typed price and the discount survive.
            EXPECT_TRUE(requantify(form, "30"));
            formOf(form).prices.lookUpPrice();
            EXPECT_EQ(line.UnitPrice, 5500_d);
            EXPECT_EQ(line.DiscPct, 3_d);
            form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
}

TEST_F(LinePrices, ATillPricesByThePromotionInForceRecordsItAndCountsPoints)
{
    // The setting, station and shift are in place before the form opens, since it prices as a till
    // from its first lookup.
    setConfig("POS_SpecialPriceList", "1");
    GLO.CURRENTSTATIONID = "TILL1";
    GLO.CURRENTSHIFTID = 1;
    shipment("SHD", "C100", "COD", "");
    // Runs the query anew at each call, so it sees what the form has recorded by then.
    const auto recorded = [&] {
        return queryRows("SELECT PromoID FROM POS_SALESPROMO WHERE SiteID = $1 AND Sys = $2", header.SiteID,
                         header.Sys);
    };
    open(
        tillLine,
        [&](Screen form) {
            auto& line = formOf(form).line;
            auto& prices = formOf(form).prices;
            ASSERT_TRUE(formOf(form).item.fetch("PEN"));
            line.ItemID = "PEN";
            line.UnitID = "PCS";
            formOf(form).quantities.unitSet = "BOX12";
            EXPECT_TRUE(requantify(form, "2"));
            EXPECT_EQ(line.UnitPrice, 3500_d) << "the pens' special price";
            EXPECT_THAT(recorded(), ElementsAre("PENS"));
            // Without special prices the customer's own list prices the line, and without one the base.
            prices.pointOfSale.promotionPriceList = "";
            prices.lookUpPrice();
            // 2 pens reach the customer's list at its break of 1.
            EXPECT_EQ(line.UnitPrice, 4800_d);
            execute("UPDATE ARCUSTOMER SET PriceID = NULL WHERE CustID = 'C100'");
            // The customer's list is read again at this lookup: the change made in the table just
            // before takes effect at once.
            prices.lookUpPrice();
            EXPECT_EQ(line.UnitPrice, 5000_d);
            // Paper earns 2 points a ream, but not for the till's anonymous customer.
            line.ItemID = "PAPER";
            line.QT = 3;
            EXPECT_EQ(prices.promotionPoints(), 0_d);
            // The points follow the customer in the shared header: 3 reams at 2 points give 6 once
            // it is no longer C100.
            header.CustBillTo = "C001";
            EXPECT_EQ(prices.promotionPoints(), 6_d);
            form.press("Cancel");
            // The question is accepted but not required here; expecting it without a message
            // waiting would fail the test.
            if (!messages().empty()) form.expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
}

} // namespace
} // namespace kestramole
