/*
 * Checks that changing the terms on a shipment's header, such as discount, tax calculation or
 * currency, recomputes its lines, tax rows and totals in the database. A test makes a header with
 * newShipment, fills it with addLine unless it names an order whose lines it takes over, changes
 * it through setHeader and reads the result back as text. With tax excluded the amounts follow one
 * chain: gross less the line's share of the invoice discount is taxable, and the tax on that is
 * added to give the net.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A shipment of this month at JKT with 10 % VAT excluded from its prices, downloading its order if any.
int newShipment(const std::string& type, const std::string& order, const std::string& customer)
{
    return query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc,"
        " CurrencyID, PriceID, OrderNo, CreatedBy)"
        " VALUES ('JKT', 2, 3, $1, current_date, 2, 102, 'NSD', $2, $2, $2, $2, 'N30', 30, 'E', 'IDR',"
        " 'RETAIL', $3, 'CLERK') RETURNING Sys",
        type, customer, order);
}

// Inserts the line with no discount or tax, as quantity times price in the item's Inventory_Unit;
// the database works out the rest. LineNo is left out too, so lines are numbered in the order of
// the calls. An item missing from INITEM adds no line.
void addLine(int sys, const char* item, int quantity, int price)
{
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, UnitPrice, GrossAmt,"
            " Taxable, NetAmt) SELECT 'JKT', $1, ItemID, 'YARD', q, Inventory_Unit, q, p, q * p, q * p, q * p"
            " FROM INITEM, (VALUES ($2::numeric, $3::numeric)) v (q, p) WHERE ItemID = $4",
            sys, quantity, price, item);
}

// The assignments become part of the SQL text, so several columns change in one UPDATE, which
// matters where a flag and its amount belong together. Values are written as literals; only the
// key is bound.
void setHeader(int sys, const std::string& assignments)
{
    execute("UPDATE INTRANSHDR SET " + assignments + " WHERE SiteID = 'JKT' AND Sys = $1", sys);
}

std::vector<std::string> linesOf(int sys)
{
    return queryRows("SELECT UnitPrice, GrossAmt, InvDiscAmt, Taxable, TaxAmt, NetAmt FROM INTRANSDTL"
                     " WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY LineNo",
                     sys);
}

// Throws std::out_of_range through at(0) when the document does not exist. The first field,
// DiscPct_, tells whether the percentage (1) or the amount (0) rules the discount.
std::string discountOf(int sys)
{
    return queryRows("SELECT DiscPct_, DiscPct, DiscAmt, NetAmt FROM INTRANSHDR WHERE SiteID = 'JKT'"
                     " AND Sys = $1",
                     sys)
        .at(0);
}

std::vector<std::string> taxRowsOf(int sys)
{
    return queryRows("SELECT LineNo, TypeID, TaxAmt FROM INTRANSTAXDTL WHERE SiteID = 'JKT' AND Sys = $1"
                     " ORDER BY LineNo, TypeID",
                     sys);
}

using HeaderTerms = DatabaseTest;

TEST_F(HeaderTerms, AnOrdersDiscountChangedByHandIsSpreadAndClearingItRestoresTheOrders)
{
    // 10 staplers at 30,000 and 70 tapes at 10,000, with the order's 5 % off the whole.
    const int sys = newShipment("SHP", "SO00004", "C003");
    EXPECT_EQ(discountOf(sys), "1|5|50000|1045000");
    EXPECT_THAT(linesOf(sys), ElementsAre("30000|300000|15000|285000|28500|313500",
                                          "10000|700000|35000|665000|66500|731500"));

    // DiscPct_ = 0 makes the amount rule. The 100 is split by gross, 300,000 to 700,000, giving 30
    // and 70; 999,900 with 10 % tax is 1,099,890.
    setHeader(sys, "INVDISCCHANGED = 1, DiscPct_ = 0, DiscPct = 0, DiscAmt = 100");
    EXPECT_THAT(linesOf(sys),
                ElementsAre("30000|300000|30|299970|29997|329967", "10000|700000|70|699930|69993|769923"));
    EXPECT_EQ(discountOf(sys), "0|0|100|1099890");

    // The 5 % was overwritten on the header, so it has to come from the order again.
    setHeader(sys, "INVDISCCHANGED = 0");
    EXPECT_EQ(discountOf(sys), "1|5|50000|1045000");
    EXPECT_THAT(taxRowsOf(sys), ElementsAre("1|PPN|28500", "2|PPN|66500"));
}

TEST_F(HeaderTerms, TheSharesOfADiscountAddUpToItExactly)
{
    const int sys = newShipment("SHD", "", "C001");
    for (int i = 0; i < 3; ++i) addLine(sys, "PEN", 1, 5000);
    addLine(sys, "PEN", 2, 0); // nothing to carry a share of
    setHeader(sys, "DiscAmt = 100");
    // Rounding the running total gives these shares: 33.3333, then 66.6667 - 33.3333 = 33.3334,
    // then 100 - 66.6667 = 33.3333. Rounding each share alone would lose 0.0001.
    EXPECT_THAT(
        queryRows("SELECT InvDiscAmt FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY LineNo", sys),
        ElementsAre("33.3333", "33.3334", "33.3333", "0"));

    // Percentages cascade over the lines less their own discounts: 10 % of 15,000, then 5 % of the rest.
    setHeader(sys, "DiscPct_ = 1, DiscPct = 10, DiscPct2 = 5");
    // That is 1,500 and then 5 % of 13,500, or 675. Adding the rates up to 15 % would give 2,250.
    EXPECT_EQ(query<Decimal>("SELECT sum(InvDiscAmt) FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", sys),
              2175);
    EXPECT_EQ(discountOf(sys), "1|10|2175|14107.5");
}

TEST_F(HeaderTerms, LinesThatAreAddedChangedOrDeletedShareTheDiscountAgain)
{
    // A price list's bracket: 1,200,000 reaches 2 %, 5,400,000 reaches 5 %.
    const int listed = newShipment("SHL", "", "C001");
    addLine(listed, "STAPLER", 40, 30000);
    EXPECT_EQ(discountOf(listed), "1|2|24000|1293600");
    addLine(listed, "STAPLER", 140, 30000);
    EXPECT_EQ(discountOf(listed), "1|5|270000|5643000");
    execute("DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = 2", listed);
    EXPECT_EQ(discountOf(listed), "1|2|24000|1293600");

    // A header's amount is shared among the lines there now are, and its percentage follows them.
    const int direct = newShipment("SHD", "", "C001");
    for (int i = 0; i < 2; ++i) addLine(direct, "PEN", 1, 5000);
    setHeader(direct, "DiscAmt = 100");
    addLine(direct, "PEN", 1, 5000);
    // Each tax is rounded to the cent.
    EXPECT_THAT(linesOf(direct), ElementsAre("5000|5000|33.3333|4966.6667|496.67|5463.3367",
                                             "5000|5000|33.3334|4966.6666|496.67|5463.3366",
                                             "5000|5000|33.3333|4966.6667|496.67|5463.3367"));
    // The three taxes of 496.67 come to 1,490.01, a cent above 10 % of the 14,900 taxable, and the
    // header takes the sum of its lines.
    EXPECT_EQ(discountOf(direct), "0|0|100|16390.01");
    setHeader(direct, "DiscPct_ = 1, DiscPct = 10");
    execute("UPDATE INTRANSDTL SET QT = 3, Qty = 3, GrossAmt = 15000 WHERE SiteID = 'JKT' AND Sys = $1"
            " AND LineNo = 3",
            direct);
    EXPECT_EQ(discountOf(direct), "1|10|2500|24750");
}

TEST_F(HeaderTerms, APriceListDocumentReturnsToItsBracket)
{
    const int sys = newShipment("SHL", "", "C001");
    addLine(sys, "STAPLER", 40, 30000); // 1,200,000 reaches the 2 % bracket, not the 5 %
    setHeader(sys, "INVDISCCHANGED = 1, DiscPct_ = 0, DiscPct = 0, DiscAmt = 1000");
    EXPECT_EQ(discountOf(sys), "0|0|1000|1318900");
    setHeader(sys, "INVDISCCHANGED = 0");
    EXPECT_EQ(discountOf(sys), "1|2|24000|1293600");

    execute("DELETE FROM ININVOICEDISCOUNT");
    // The flag is already 0 from the step before, so it is raised first to make clearing it a
    // change.
    setHeader(sys, "INVDISCCHANGED = 1");
    setHeader(sys, "INVDISCCHANGED = 0");
    EXPECT_EQ(discountOf(sys), "0|0|0|1320000") << "no bracket, no discount";
}

TEST_F(HeaderTerms, ANewTaxCalculationRecomputesTheLinesAndTheirTaxRows)
{
    const int sys = newShipment("SHD", "", "C001");
    addLine(sys, "CHAIR", 1, 2000000); // 10 % VAT and 20 % luxury tax
    addLine(sys, "PEN", 3, 5001);
    // Included: 2,000,000 x 10 / 130 to the cent and x 20 / 130 to the rupiah; 15,003 x 10 / 110 is
    // 1,363.909...
    setHeader(sys, "TaxCalc = 'I'");
    EXPECT_THAT(linesOf(sys), ElementsAre("2000000|2000000|0|1538461.85|461538.15|2000000",
                                          "5001|15003|0|13639.09|1363.91|15003"));
    EXPECT_THAT(taxRowsOf(sys), ElementsAre("1|PPN|153846.15", "1|PPNBM|307692", "2|PPN|1363.91"));
    setHeader(sys, "TaxCalc = 'E'");
    EXPECT_THAT(linesOf(sys),
                ElementsAre("2000000|2000000|0|2000000|600000|2600000", "5001|15003|0|15003|1500.3|16503.3"));
    setHeader(sys, "TaxCalc = 'N'");
    EXPECT_THAT(linesOf(sys),
                ElementsAre("2000000|2000000|0|2000000|0|2000000", "5001|15003|0|15003|0|15003"));
    EXPECT_THAT(taxRowsOf(sys), testing::IsEmpty());
}

TEST_F(HeaderTerms, EveryTaxOfALinesGroupHasItsRowEvenWhenItComesToNothing)
{
    execute("UPDATE INITEM SET Tax_GroupID = 'ZERO' WHERE ItemID = 'PEN'");
    const int sys = newShipment("SHD", "", "C001");
    addLine(sys, "PEN", 3, 5000); // a group whose only tax is at 0 %
    addLine(sys, "CHAIR", 1, 0);  // a line given away: both its taxes come to nothing
    // The one line with tax to pay: 30,000 x 10 / 110 is 2,727.27 when included, and 3,000 when
    // excluded.
    addLine(sys, "STAPLER", 1, 30000);
    setHeader(sys, "TaxCalc = 'I'");
    EXPECT_THAT(taxRowsOf(sys), ElementsAre("1|PPN|0", "2|PPN|0", "2|PPNBM|0", "3|PPN|2727.27"));
    setHeader(sys, "TaxCalc = 'E'");
    EXPECT_THAT(taxRowsOf(sys), ElementsAre("1|PPN|0", "2|PPN|0", "2|PPNBM|0", "3|PPN|3000"));
}

TEST_F(HeaderTerms, ANewCurrencyConvertsThePricesAtTheCommercialRate)
{
    const int sys = newShipment("SHD", "", "C004");
    addLine(sys, "PEN", 10, 5000);
    setHeader(sys, "DiscAmt = 1500");
    setHeader(sys, "CurrencyID = 'USD'");
    // 5,000 / 15,000 a pen, and the discount of 1,500 becomes 0.10.
    EXPECT_THAT(linesOf(sys), ElementsAre("0.3333|3.333|0.1|3.233|0.32|3.553"));
    EXPECT_EQ(discountOf(sys), "0|0|0.1|3.553");
}

TEST_F(HeaderTerms, AnApprovedDocumentKeepsItsTerms)
{
    const int sys = newShipment("SHP", "SO00001", "C001");
    // The approver rows must exist before the UPDATE below, which would otherwise match nothing
    // and leave the document open to change.
    execute("SELECT INCreate_INTransHdr_Approval('JKT', $1, 'SHP', 0)", sys);
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 1 WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = 'ANN'",
        sys);
    EXPECT_THAT(failureOf([&] { setHeader(sys, "TaxCalc = 'I'"); }), HasSubstr("cannot change"));
    EXPECT_THAT(failureOf([&] { setHeader(sys, "INVDISCCHANGED = 1, DiscAmt = 5"); }),
                HasSubstr("cannot change"));
    EXPECT_EQ(failureOf([&] { setHeader(sys, "HeaderNote = 'Ring first'"); }), "");
}

TEST_F(HeaderTerms, TheLineFormsQuestionsAreAnswered)
{
    // SO00004's 70 tapes carry 35,000 of its invoice discount, so 14 carry a fifth of it.
    EXPECT_EQ(query<Decimal>("SELECT IN_CountDiscGift('SO00004', 2, 'TAPE', 'PCS', 14)"), 7000);
    EXPECT_EQ(query<Decimal>("SELECT IN_CountDiscGift('SO00004', 2, 'STAPLER', 'PCS', 14)"), 0);
    EXPECT_THAT(queryRows("SELECT TrType, IN_CheckINInvoiceDisc(TrType, 'IN') FROM QJTRTYPE"
                          " WHERE TrType IN ('SHP', 'SHO', 'SHD', 'SHL') ORDER BY 1"),
                ElementsAre("SHD|0", "SHL|0", "SHO|1", "SHP|1"));
    execute("UPDATE PSTRANSDTL SET Tax_GroupID = 'ZERO' WHERE LineNo = 2 AND (SiteID, Sys) IN"
            " (SELECT SiteID, Sys FROM PSTRANSHDR WHERE TrNo = 'SO00004')");
    EXPECT_THAT(queryRows("SELECT GetTaxGroupID('JKT', 0, 0, 'SO00004', n, 2) FROM generate_series(1, 3) n"),
                ElementsAre("VAT", "ZERO", ""));
}

} // namespace
} // namespace kestramole
