/*
 * Runs shipments through their life in the database with plain SQL and checks what tables and
 * views hold afterwards. A test inserts a header, which brings its lines along when it names an
 * order and otherwise gets them from the test. It then draws a number, approves, and calls
 * IN_Posting, IN_CreateRP, IN_UnPosting or IN_Void, while small helpers read back the journal, the
 * stock and the order's progress. The steps depend on their order: approval rows must exist before
 * they are approved, and a posted document is undone by unposting, withdrawing the approval and
 * then voiding. The ShipmentsAtOnce tests set such steps against one another in concurrent
 * sessions.
 */
#include "tests/support/database.h"

#include <set>
#include <tuple>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// A shipment of this month at JKT, written the way the header form writes it: downloading its order.
int newShipment(const std::string& type, const std::string& order, const std::string& customer,
                const std::string& currency = "IDR")
{
    // Period 2 is the month the stock helper reads as well, so the two must change together. The
    // returned Sys identifies the document together with the site, which is why later statements
    // name both.
    return query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc,"
        " CurrencyID, OrderNo, CreatedBy)"
        " VALUES ('JKT', 2, 3, $1, current_date, 2, 102, 'NSD', $2, $2, $2, $2, 'N30', 30, 'E', $3,"
        " $4, 'CLERK') RETURNING Sys",
        type, customer, currency, order);
}

std::string numberOf(int sys)
{
    // Writes the number and returns it in one statement. Journals and invoices are looked up by
    // this number, so a test draws it before posting or invoicing.
    return query<std::string>("UPDATE INTRANSHDR SET TrNo = next_document_number(TrType, PeriodID)"
                              " WHERE SiteID = 'JKT' AND Sys = $1 RETURNING TrNo",
                              sys);
}

void approveAs(const char* approver, int sys, int approved = 1)
{
    // An UPDATE that matches no row raises no error, so without approval rows this would quietly
    // approve nothing. Passing 0 for approved withdraws an approval given before.
    execute("UPDATE INTRANSHDRAPPROVAL SET Approved = $3, ApprovedDate = current_date"
            " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = $2",
            sys, approver, approved);
}

void approve(int sys)
{
    // The rows have to be built first, since approveAs changes existing rows and adds none. Ann's
    // approval alone is enough for the shipments of these tests to be posted.
    buildApprovalRows(sys);
    approveAs("ANN", sys);
}

std::vector<std::string> journalOf(const std::string& number)
{
    // Debit and Credit are in rupiah, while CurrencyAmt is in the currency of the line and
    // negative for a credit: a sale of USD 200 at 15,000 reads 0, 3000000, USD, -200.
    return queryRows("SELECT COAID, Debit, Credit, CurrencyID, CurrencyAmt FROM GLTRDTL JOIN GLTRHDR USING"
                     " (JournalID) WHERE SourceNo = $1 ORDER BY LineNo",
                     number);
}

Decimal stockOf(const char* item, const char* location, const char* lot = "")
{
    // Called without a lot, this gives the whole balance of the item at the location, lots
    // included: after five inks are shipped it is 43, made up of 21, 10 and 12 in three lots.
    return query<Decimal>(
        "SELECT EndQty FROM VSTOCKBYPERIOD WHERE ItemID = $1 AND LocationID = $2 AND LotID = $3"
        " AND PeriodID = 2",
        item, location, lot);
}

std::vector<std::string> shippedOf(const char* order)
{
    // Quantities are in the inventory unit, not the unit ordered: 10 boxes of 12 pens show as 120
    // shipped.
    return queryRows(
        "SELECT LineNo, QtyShipped, QtyReturned FROM PSTRANSDTL JOIN PSTRANSHDR USING (SiteID, Sys)"
        " WHERE TrNo = $1 ORDER BY LineNo",
        order);
}

/// A shipment dated the first day of the period.
int shipmentIn(int period)
{
    // The date comes from the period's own row, so a period that QJPERIOD does not hold inserts no
    // header at all. The exchange rate periods stay those of this month whatever the period, and
    // no order is named, so the document starts without lines.
    return query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID,"
        " CreatedBy) SELECT 'JKT', PeriodID, 3, 'SHD', Date1, 2, 102, 'NSD', 'C001', 'C001', 'C001', 'C001',"
        " 'N30', 30, 'E', 'IDR', 'CLERK' FROM QJPERIOD WHERE PeriodID = $1 RETURNING Sys",
        period);
}

void ship(int sys, const char* item, const char* location, int quantity)
{
    // Using the item's inventory unit lets QT and Qty be the same number. An unknown item selects
    // no row and therefore ships nothing, without an error.
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
            " SELECT 'JKT', $1, ItemID, $2, $3, Inventory_Unit, $3 FROM INITEM WHERE ItemID = $4",
            sys, location, quantity, item);
}

using ShipmentLife = DatabaseTest;

TEST_F(ShipmentLife, AnOrderIsDownloadedApprovedPostedAndInvoiced)
{
    const int sys = newShipment("SHP", "SO00001", "C001");
    // 10 boxes of 12 pens at 60,000 a box, and 20 reams of paper at 50,000 less 10 %, both with 10 % VAT.
    EXPECT_THAT(queryRows("SELECT ItemID, QT, UnitID, Qty, GrossAmt, DiscAmt, Taxable, TaxAmt, NetAmt FROM"
                          " INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY LineNo",
                          sys),
                ElementsAre("PEN|10|BOX|120|600000|0|600000|60000|660000",
                            "PAPER|20|REAM|20|1000000|100000|900000|90000|990000"));
    // The header adds up its lines without being told to: 660,000 for the pens and 990,000 for the
    // paper.
    EXPECT_EQ(query<Decimal>("SELECT NetAmt FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys),
              1650000);
    // The control total counts quantities as they were entered, 10 boxes and 20 reams, and not the
    // 140 inventory units they stand for.
    EXPECT_EQ(query<Decimal>("SELECT ControlTotal FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys),
              30);
    // The lines' VAT is also kept in tax rows by type: 60,000 and 90,000 make the 150,000 that the
    // journal books below.
    EXPECT_THAT(queryRows("SELECT TypeID, sum(TaxAmt) FROM INTRANSTAXDTL WHERE SiteID = 'JKT' AND Sys = $1"
                          " GROUP BY 1",
                          sys),
                ElementsAre("PPN|150000"));

    // Stock and the order move at once, before approval. Pens go at their average over all locations,
    // (600 x 3,000 + 120 x 3,100 + 10 x 3,000) / 730, and in dollars (600 x 0.2 + 120 x 0.2067 + 10 x 0.2)
    // / 730; paper at its oldest layer.
    EXPECT_EQ(stockOf("PEN", "MAIN"), 480);
    // The 20 reams come off the 200 in stock.
    EXPECT_EQ(stockOf("PAPER", "MAIN"), 180);
    EXPECT_THAT(shippedOf("SO00001"), ElementsAre("1|120|0", "2|20|0"));
    // The second cost is in dollars. The average for pens is 2,202,000 / 730 = 3,016.4384, and
    // paper at 40,000 a ream is 2.6667 at a rate of 15,000.
    EXPECT_THAT(queryRows("SELECT COGSUnit, COGSUnit2 FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1"
                          " ORDER BY LineNo",
                          sys),
                ElementsAre("3016.4384|0.2011", "40000|2.6667"));
    // Two layers of 100 reams were there, and the older one gave all 20. Sorting by date puts it
    // first.
    EXPECT_THAT(queryRows("SELECT Qty FROM INFIFOBALANCE WHERE ItemID = 'PAPER' ORDER BY FIFO_Date"),
                ElementsAre("80", "100"));

    // The number has to be in hand before posting, because the journal carries it as its source.
    const auto number = numberOf(sys);
    approve(sys);
    execute("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", sys);
    // 120 x 3,016.4384 + 20 x 40,000 of cost; sales of 1,600,000 less 100,000 discount, and 150,000 VAT.
    EXPECT_THAT(journalOf(number),
                ElementsAre("1210|1650000|0|IDR|1650000", "4400|100000|0|IDR|100000",
                            "5100|1161972.608|0|IDR|1161972.608", "1300|0|1161972.608|IDR|-1161972.608",
                            "2200|0|150000|IDR|-150000", "4100|0|1600000|IDR|-1600000"));

    // This invoice is asked for by hand, as posting a shipment of type SHP makes none. The row
    // below shows that the header got the invoice's number and that both lines went over, with the
    // full amount still due.
    execute("SELECT IN_CreateRP('JKT', $1, 'INV', 0, 'CLERK')", sys);
    EXPECT_THAT(
        queryRows("SELECT i.NetAmt, i.DueAmt, i.TrNo = h.InvoiceNo, count(d.*) FROM RPTRANSHDR i"
                  " JOIN RPTRANSDTL d USING (SiteID, Sys) JOIN INTRANSHDR h ON h.TrNo = d.ShipmentTRNo"
                  " WHERE h.Sys = $1 GROUP BY 1, 2, 3",
                  sys),
        ElementsAre("1650000|1650000|t|2"));
    // The header keeps its invoice number, so a second call must be refused or the customer would
    // be billed twice.
    EXPECT_THAT(failureOf([&] { execute("SELECT IN_CreateRP('JKT', $1, 'INV', 0, 'CLERK')", sys); }),
                HasSubstr("already been invoiced"));
}

// Walks a posted shipment backwards, trying the wrong order first. At the end stock, order, cost
// layers and average costs have to equal what they were before the shipment existed.
TEST_F(ShipmentLife, UnpostingUnapprovingAndVoidingGiveEverythingBack)
{
    // Taken before the header is inserted, because downloading the order already moves stock and
    // costs.
    const auto before = queryRows("SELECT ItemID, Qty, Value1, COGSUnit FROM INITEMCOST ORDER BY 1");
    const int sys = newShipment("SHP", "SO00001", "C001");
    const auto number = numberOf(sys);
    approve(sys);
    execute("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", sys);
    // Both shortcuts are refused: an approved document cannot be voided, and a posted one cannot
    // lose its approval. That leaves unposting, withdrawing the approval and voiding as the way
    // back.
    EXPECT_THAT(failureOf([&] { execute("SELECT IN_Void('JKT', $1, 'CLERK')", sys); }),
                HasSubstr("approved"));
    EXPECT_THAT(failureOf([&] { approveAs("ANN", sys, 0); }), HasSubstr("posted"));

    execute("SELECT IN_UnPosting('JKT', $1, 'CLERK')", sys);
    // Unposting removes the journal lines instead of booking a reversal next to them.
    EXPECT_THAT(journalOf(number), IsEmpty());
    approveAs("ANN", sys, 0);
    execute("SELECT IN_Void('JKT', $1, 'CLERK')", sys);

    EXPECT_EQ(stockOf("PEN", "MAIN"), 600);
    EXPECT_EQ(stockOf("PAPER", "MAIN"), 200);
    // The order's lines remain, with nothing shipped, so the goods can be shipped again on another
    // document.
    EXPECT_THAT(shippedOf("SO00001"), ElementsAre("1|0|0", "2|0|0"));
    // The 20 reams went back into the layer they came from, and did not form a new one.
    EXPECT_THAT(queryRows("SELECT Qty FROM INFIFOBALANCE WHERE ItemID = 'PAPER' ORDER BY FIFO_Date"),
                ElementsAre("100", "100"));
    EXPECT_EQ(queryRows("SELECT ItemID, Qty, Value1, COGSUnit FROM INITEMCOST ORDER BY 1"), before);
    // Voiding is final as far as posting goes: the document cannot be booked afterwards.
    EXPECT_THAT(failureOf([&] { execute("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", sys); }),
                HasSubstr("void"));
}

// Paper costs by FIFO: a change that moves no goods keeps what a line drew from the layers, one that
// changes its quantity gives the layers back and draws anew, each line judged by itself within one statement.
TEST_F(ShipmentLife, ALineKeepsItsLayersUntilItsGoodsChange)
{
    const int sys = newShipment("SHP", "SO00001", "C001");
    // Includes FIFO_ID, so a line that gave its layer back and drew from another one would show
    // even if quantity and cost stayed the same.
    const auto drawn = [sys] {
        return queryRows(
            "SELECT d.ItemID, f.FIFO_ID, f.QT, f.COGSUnit FROM INTRANSFIFODTL f"
            " JOIN INTRANSDTL d USING (SiteID, Sys, LineNo) WHERE f.SiteID = 'JKT' AND f.Sys = $1"
            " ORDER BY 1, 2",
            sys);
    };
    const auto layers = [] {
        return queryRows("SELECT Qty FROM INFIFOBALANCE WHERE ItemID = 'PAPER' ORDER BY FIFO_Date");
    };
    const auto before = drawn();
    // One row, although the shipment has two lines: pens are costed at their average and draw from
    // no layer. The checks below compare against this state, so the test stops here if it is
    // wrong.
    ASSERT_THAT(before, SizeIs(1));
    ASSERT_THAT(layers(), ElementsAre("80", "100"));

    execute("UPDATE INTRANSDTL SET Remarks = 'checked' WHERE SiteID = 'JKT' AND Sys = $1", sys);
    EXPECT_EQ(drawn(), before);
    EXPECT_THAT(layers(), ElementsAre("80", "100"));

    // One statement touches both lines, but the CASE gives the pens back their own quantity. A
    // decision made for the statement as a whole would treat the pens as changed goods too.
    execute("UPDATE INTRANSDTL SET Qty = CASE WHEN ItemID = 'PAPER' THEN 15 ELSE Qty END,"
            " QT = CASE WHEN ItemID = 'PAPER' THEN 15 ELSE QT END, Remarks = 'counted again'"
            " WHERE SiteID = 'JKT' AND Sys = $1",
            sys);
    EXPECT_THAT(drawn(), ElementsAre(HasSubstr("PAPER|")));
    // Drawn anew, the line holds a single row of 15. If it had kept the old draw and added a
    // correction, there would be rows of 20 and -5 or a wrong sum.
    EXPECT_THAT(
        queryRows("SELECT f.QT, f.COGSUnit FROM INTRANSFIFODTL f WHERE f.SiteID = 'JKT' AND f.Sys = $1", sys),
        ElementsAre("15|40000"));
    // The old 20 came back, making 100 again, and 15 went out, leaving 85. The newer layer is
    // untouched.
    EXPECT_THAT(layers(), ElementsAre("85", "100"));
    // Stock follows the same change, 200 less 15, while the pens stay at 600 less 120.
    EXPECT_EQ(stockOf("PAPER", "MAIN"), 185);
    EXPECT_EQ(stockOf("PEN", "MAIN"), 480);
}

TEST_F(ShipmentLife, AForeignCurrencyPostsAtItsRatesAndCostsInBoth)
{
    // 50 reams at USD 4, zero-rated, to Singapore; the commercial rate is 15,000.
    const int sys = newShipment("SHP", "SO00003", "C004", "USD");
    // 50 reams at USD 4 make 200 in the currency of the document, while the costs are kept per
    // ream in rupiah and in dollars whatever the customer pays in.
    EXPECT_THAT(queryRows("SELECT Qty, NetAmt, TaxAmt, COGSUnit, COGSUnit2 FROM INTRANSDTL"
                          " WHERE SiteID = 'JKT' AND Sys = $1",
                          sys),
                ElementsAre("50|200|0|40000|2.6667"));
    const auto number = numberOf(sys);
    approve(sys);
    execute("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", sys);
    // The sale is 200 x 15,000 = 3,000,000 and keeps its dollars beside it. The cost, 50 x 40,000
    // = 2,000,000, is booked in rupiah, and there is no VAT line since the tax is zero.
    EXPECT_THAT(journalOf(number), ElementsAre("1210|3000000|0|USD|200", "5100|2000000|0|IDR|2000000",
                                               "1300|0|2000000|IDR|-2000000", "4100|0|3000000|USD|-200"));

    // The customer is billed in the dollars of the shipment.
    execute("SELECT IN_CreateRP('JKT', $1, 'INV', 0, 'CLERK')", sys);
    EXPECT_THAT(
        queryRows("SELECT i.CurrencyID, i.NetAmt, i.DueAmt, d.QT, d.UnitPrice, d.NetAmt, d.ShipmentLineNo"
                  " FROM RPTRANSHDR i JOIN RPTRANSDTL d USING (SiteID, Sys) WHERE d.ShipmentTRNo = $1",
                  number),
        ElementsAre("USD|200|200|50|4|200|1"));
}

// A shipment of type SHA gets its invoice from IN_Posting itself. The test follows that invoice
// into existence and out of it again, along with the lots the line was taken from.
TEST_F(ShipmentLife, ALotItemIsInvoicedAtPostingAndTakenBackThroughUnposting)
{
    // Read before the ink line exists, to be compared once the shipment has been voided.
    const auto costsBefore = queryRows("SELECT ItemID, Qty, Value1, COGSUnit FROM INITEMCOST ORDER BY 1");
    // 5 inks at 100,000 with 10 % VAT, three of lot INK-2401 and two of INK-2402.
    const int sys = newShipment("SHA", "", "C001");
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, UnitPrice, GrossAmt,"
            " Taxable, TaxAmt, NetAmt) VALUES ('JKT', $1, 'INK', 'MAIN', 5, 'PCS', 5, 100000, 500000, 500000,"
            " 50000, 550000)",
            sys);
    // The line form writes the line's tax rows with it.
    execute(
        "INSERT INTO INTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) VALUES ('JKT', $1, 1, 'PPN', 50000)",
        sys);
    // The lots split the line's five units, 3 and 2. They refer to it by line number, so the line
    // has to be inserted first.
    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 1, 'INK-2401', 3, 'PCS', 3), ('JKT', $1, 1, 'INK-2402', 2, 'PCS', 2)",
            sys);
    const auto stock = [] {
        return std::vector{stockOf("INK", "MAIN"), stockOf("INK", "MAIN", "INK-2401"),
                           stockOf("INK", "MAIN", "INK-2402")};
    };
    // The line takes 5 of the 48 inks at MAIN, and the lots take 3 of 24 and 2 of 12.
    EXPECT_THAT(stock(), ElementsAre(43, 21, 10));
    const auto number = numberOf(sys);
    approve(sys);
    execute("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", sys);
    // Ink leaves at its average, (24 x 60,000 + 12 x 62,000) / 36 = 60,666.6667, five times.
    EXPECT_THAT(journalOf(number),
                ElementsAre("1210|550000|0|IDR|550000", "5100|303333.3335|0|IDR|303333.3335",
                            "1300|0|303333.3335|IDR|-303333.3335", "2200|0|50000|IDR|-50000",
                            "4100|0|500000|IDR|-500000"));
    // IN_CreateRP has not been called, so the number found here was written by posting.
    const auto invoice =
        query<std::string>("SELECT InvoiceNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys);
    EXPECT_THAT(
        queryRows("SELECT i.AutoInvoice, i.NetAmt, d.ItemID, d.QT, d.TaxAmt, d.NetAmt FROM RPTRANSHDR i"
                  " JOIN RPTRANSDTL d USING (SiteID, Sys) WHERE i.TrNo = $1",
                  invoice),
        ElementsAre("1|550000|INK|5|50000|550000"));
    // An invoice made by posting blocks a second one just as one made by hand does.
    EXPECT_THAT(failureOf([&] { execute("SELECT IN_CreateRP('JKT', $1, 'INV', 0, 'CLERK')", sys); }),
                HasSubstr("already been invoiced"));

    // Unposting takes away the journal and the automatic invoice together, and clears the invoice
    // number in the header. A number left behind would point at an invoice that no longer exists.
    execute("SELECT IN_UnPosting('JKT', $1, 'CLERK')", sys);
    EXPECT_THAT(journalOf(number), IsEmpty());
    EXPECT_EQ(query<int>("SELECT count(*) FROM RPTRANSHDR WHERE TrNo = $1", invoice), 0);
    EXPECT_EQ(query<std::string>("SELECT InvoiceNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys),
              "");
    // Unposted, the lots still count as taken until the shipment is unapproved and voided.
    EXPECT_THAT(stock(), ElementsAre(43, 21, 10));
    // The approval goes first, as an approved document refuses to be voided. Only the void gives
    // the 5 inks back to the item and to their lots.
    approveAs("ANN", sys, 0);
    execute("SELECT IN_Void('JKT', $1, 'CLERK')", sys);
    EXPECT_THAT(stock(), ElementsAre(48, 24, 12));
    EXPECT_EQ(queryRows("SELECT ItemID, Qty, Value1, COGSUnit FROM INITEMCOST ORDER BY 1"), costsBefore);
}

// A form opened before another user approved, posted or voided the document must not change its lines: the
// journal and the approvals are of the lines as they stood. What a line does not count may still change.
TEST_F(ShipmentLife, TheLinesOfASettledDocumentStayAsTheyWere)
{
    // Three documents, one for each settled state: posted, approved but not posted, and void
    // without ever having been approved. The last one shows that being void is reason enough for a
    // refusal.
    const int posted = newShipment("SHP", "SO00001", "C001");
    numberOf(posted);
    approve(posted);
    execute("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", posted);
    const int approved = newShipment("SHP", "SO00004", "C003");
    numberOf(approved);
    approve(approved);
    const int voided = newShipment("SHP", "SO00008", "C002");
    numberOf(voided);
    execute("SELECT IN_Void('JKT', $1, 'CLERK')", voided);
    const std::string addLine =
        "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, UnitPrice, GrossAmt,"
        " Taxable, NetAmt) VALUES ('JKT', $1, 'PEN', 'MAIN', 1, 'PCS', 1, 5000, 5000, 5000, 5000)";
    // An empty refusal marks a statement that has to go through. The change of remarks is such a
    // case, even on the posted document, because it touches neither quantity nor amount.
    const struct {
        std::string statement;
        int sys;
        std::string refusal;
    } cases[] = {
        {addLine, posted, "has been approved: its lines cannot be changed"},
        {"UPDATE INTRANSDTL SET QT = 1, Qty = 12 WHERE SiteID = 'JKT' AND Sys = $1", approved,
         "has been approved"},
        {"DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", posted, "has been approved"},
        {"DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", voided, "is void"},
        {"UPDATE INTRANSDTL SET Remarks = 'Left at the gate' WHERE SiteID = 'JKT' AND Sys = $1", posted, ""},
    };
    // failureOf gives the database's message, or an empty text when the statement succeeds, so
    // both kinds of case can be checked from the same result. The statement is printed on failure
    // to tell the cases apart.
    for (const auto& each : cases)
        undoing([&] {
            const auto failure = failureOf([&] { execute(each.statement, each.sys); });
            if (each.refusal.empty())
                EXPECT_EQ(failure, "") << each.statement;
            else
                EXPECT_THAT(failure, HasSubstr(each.refusal)) << each.statement;
        });
}

TEST_F(ShipmentLife, LotsMoveTheirOwnStockAndCannotGoBelowNothing)
{
    const int sys = newShipment("SHD", "", "C001");
    execute(
        "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, UnitPrice, GrossAmt,"
        " Taxable, NetAmt) VALUES ('JKT', $1, 'INK', 'MAIN', 5, 'PCS', 5, 100000, 500000, 500000, 500000)",
        sys);
    // The whole line is put on one lot, so the balance of the item and that of the lot both go
    // down by 5, independently of each other.
    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 1, 'INK-2401', 5, 'PCS', 5)",
            sys);
    // The demo company has received 18 more ink in INK-2403 and shipped 6 of them.
    EXPECT_EQ(stockOf("INK", "MAIN"), 43);
    EXPECT_EQ(stockOf("INK", "MAIN", "INK-2401"), 19);
    // Read a month later, the lot's balance carries on what this month left: 24 less 5.
    EXPECT_EQ(query<Decimal>("SELECT EndQty FROM VINLOT WHERE ItemID = 'INK' AND LotID = 'INK-2401'"
                             " AND PeriodID = 3"),
              19);
    // (24 x 60,000 + 12 x 62,000) / 36
    EXPECT_EQ(query<Decimal>("SELECT COGSUnit FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", sys),
              60666.6667_d);

    // The lot holds 12 and is asked for 13. The item as a whole still has 43 at MAIN, so the
    // refusal has to come from the lot's own balance.
    EXPECT_THAT(failureOf([&] {
                    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
                            " VALUES ('JKT', $1, 1, 'INK-2402', 13, 'PCS', 13)",
                            sys);
                }),
                HasSubstr("not enough stock of INK, lot INK-2402 at MAIN"));
    // A change moves the difference: the lot gets its 5 back and gives 2, leaving 22 of 24.
    execute("UPDATE INTRANSLOT SET QT = 2, Qty = 2 WHERE SiteID = 'JKT' AND Sys = $1", sys);
    EXPECT_EQ(stockOf("INK", "MAIN", "INK-2401"), 22);

    // Deleting the header alone is enough to give back what its lines and lots had taken.
    execute("DELETE FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys);
    EXPECT_EQ(stockOf("INK", "MAIN"), 48);
    EXPECT_EQ(stockOf("INK", "MAIN", "INK-2401"), 24);
}

TEST_F(ShipmentLife, OnlyALocationThatAllowsItGoesBelowNothing)
{
    const int sys = newShipment("SHD", "", "C001");
    // Tries to take pens from a location and returns the message of the refusal, or an empty text
    // if the pens were taken.
    const auto take = [&](const char* location, int quantity) {
        return failureOf([&] {
            execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
                    " VALUES ('JKT', $1, 'PEN', $2, $3, 'PCS', $3)",
                    sys, location, quantity);
        });
    };
    // SBY has 120 pens: one more than that is refused, while taking exactly all of them is
    // allowed, as zero is not below nothing.
    EXPECT_THAT(take("SBY", 121), HasSubstr("not enough stock of PEN at SBY"));
    EXPECT_EQ(take("SBY", 120), "");
    // The yard has 10 pens and may go negative, so 25 leave it at -15. The view carries that
    // balance on to period 12.
    EXPECT_EQ(take("YARD", 25), "");
    EXPECT_EQ(stockOf("PEN", "YARD"), -15);
    EXPECT_EQ(query<Decimal>("SELECT EndQty FROM VINITEMBALANCE WHERE ItemID = 'PEN' AND LocationID = 'YARD'"
                             " AND PeriodID = 12"),
              -15);
}

TEST_F(ShipmentLife, LinesOfSeveralPeriodsSavedAtOnceMoveEachBalanceByWhatCameBeforeIt)
{
    // Pens at MAIN have 600 from last month's opening stock; shipments of 10 and 20 follow in periods 4
    // and 5. Then lines of periods 2, 4 and 6 are saved in one statement: period 2 and 6 get balances of
    // their own, period 4's moves, and period 5 only ends lower.
    ship(shipmentIn(4), "PEN", "MAIN", 10);
    ship(shipmentIn(5), "PEN", "MAIN", 20);
    // The document of period 4 is a new one beside the one shipped above, so the balance of that
    // period has to add up two documents.
    const int documents[] = {shipmentIn(2), shipmentIn(4), shipmentIn(6)};
    // The two arrays are unnested side by side, which pairs the documents with 1, 2 and 4 pens in
    // that order. The triple braces leave one literal pair around the numbers, as a PostgreSQL
    // array is written.
    execute(
        "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
        " SELECT 'JKT', Sys, 'PEN', 'MAIN', Qty, 'PCS', Qty FROM unnest($1::integer[], '{1, 2, 4}'::int[])"
        " AS l (Sys, Qty)",
        fmt::format("{{{},{},{}}}", documents[0], documents[1], documents[2]));

    // Period 4 now has 10 + 2 going out of 599, which leaves 587. Period 5 still ships its own 20
    // but opens lower, and period 6 ends at 567 less 4.
    EXPECT_THAT(queryRows("SELECT PeriodID, OpeningQty, OutQty, EndQty FROM INSTOCK"
                          " WHERE ItemID = 'PEN' AND LocationID = 'MAIN' AND LotID = '' ORDER BY PeriodID"),
                ElementsAre("1|600|0|600", "2|0|1|599", "4|0|12|587", "5|0|20|567", "6|0|4|563"));
    // Periods 3 and 7 have no balance of their own, and the view answers for them with the latest
    // one before: 599 and 563.
    EXPECT_THAT(queryRows("SELECT EndQty FROM VSTOCKBYPERIOD WHERE ItemID = 'PEN' AND LocationID = 'MAIN'"
                          " AND LotID = '' AND PeriodID BETWEEN 2 AND 7 ORDER BY PeriodID"),
                ElementsAre("599", "599", "587", "567", "563", "563"));
}

TEST_F(ShipmentLife, WhatALaterPeriodHasShippedCannotBeTakenEarlier)
{
    // Period 3 ships all but 50 of the 600 pens at MAIN: period 2 may take those 50, but not one more.
    ship(shipmentIn(3), "PEN", "MAIN", 550);
    const int earlier = shipmentIn(2);
    // Period 2 itself would still have 549 pens. It is period 3 that would fall from 50 to -1, so
    // the check has to look at the later balances too.
    EXPECT_THAT(failureOf([&] { ship(earlier, "PEN", "MAIN", 51); }),
                HasSubstr("There is not enough stock of PEN at MAIN: it would come to -1.00."));
    // With 50 taken, period 3 ends at exactly nothing, which is allowed.
    EXPECT_EQ(failureOf([&] { ship(earlier, "PEN", "MAIN", 50); }), "");
    EXPECT_THAT(queryRows("SELECT PeriodID, EndQty FROM INSTOCK WHERE ItemID = 'PEN' AND LocationID = 'MAIN'"
                          " AND LotID = '' ORDER BY PeriodID"),
                ElementsAre("1|600", "2|550", "3|0"));
}

TEST_F(ShipmentLife, APeriodCarriedToThousandsOfLinesMovesTheirBalancesInTime)
{
    // Six thousand items each came in this month and in two months. Their lines of this month move to
    // two months' time at once, as a header's new period carried to its lines moves them: the balances
    // of both months move in a few seconds, not in a time that grows with the square of the lines. Only
    // the balances are moved here, without items or documents behind them.
    skipConsistencyCheck();
    // Builds one call that crosses the given pairs of period and quantity with 6,000 item names,
    // so two pairs make 12,000 moves in a single statement.
    const auto moves = [](const char* periods) {
        return fmt::format(
            "SELECT apply_stock_moves(ARRAY(SELECT ('BULK' || n, 'MAIN', '', p, 0, q, 0)::stock_move"
            " FROM generate_series(1, 6000) n, (VALUES {}) m (p, q)))",
            periods);
    };
    // Puts one unit of each item into both periods, so that the timed call below meets existing
    // balances instead of making them.
    execute(moves("(3, 1), (5, 1)"));
    // PostgreSQL cancels a statement that runs longer than this, which turns slowness into a
    // failure message. SET LOCAL lasts no longer than the current transaction.
    execute("SET LOCAL statement_timeout = '5s'");
    EXPECT_EQ(failureOf([&] { execute(moves("(3, -1), (5, 1)")); }), "");
    execute("RESET statement_timeout");
    // Period 3 received 1 and gave it back, so it ends at 0. Period 5 received 1 + 1 and ends at
    // 2, as nothing comes from period 3 any more. A single group of 6,000 per period shows that no
    // item differs.
    EXPECT_THAT(queryRows("SELECT PeriodID, InQty, EndQty, count(*) FROM INSTOCK WHERE ItemID LIKE 'BULK%'"
                          " GROUP BY 1, 2, 3 ORDER BY 1"),
                ElementsAre("3|0|0|6000", "5|2|2|6000"));
}

// Sessions of PostgreSQL do not see one another's uncommitted rows, so documents that several of
// them work on have to be committed first.
class ShipmentsAtOnce : public CommittingTest {};

TEST_F(ShipmentsAtOnce, OfTwoTakersOfTheLastUnitsOneIsRefused)
{
    const int first = newShipment("SHD", "", "C001");
    const int second = newShipment("SHD", "", "C002");
    // Both sessions want 30 of the 50 staplers, so either fits alone but not the two together.
    // Which of them wins is left open, and failures lists just the messages of those that failed.
    const auto failures = concurrently(2, [&](int n) {
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
                " VALUES ('JKT', $1, 'STAPLER', 'MAIN', 30, 'PCS', 30)",
                n == 0 ? first : second);
    });
    EXPECT_THAT(failures, ElementsAre(HasSubstr("not enough stock of STAPLER at MAIN")));
    // The refused session must leave no trace: 50 less 30, and not less 60.
    EXPECT_EQ(stockOf("STAPLER", "MAIN"), 20);
}

TEST_F(ShipmentsAtOnce, NoNumberOrSysIsDrawnTwice)
{
    const int before = query<int>("SELECT count(*) FROM INTRANSHDR WHERE SiteID = 'JKT'");
    std::vector<std::vector<std::string>> drawn(4);
    const auto failures = concurrently(4, [&](int n) {
        // A session writes to its own element of drawn, so the vectors need no lock between the
        // threads.
        for (int i = 0; i < 10; ++i) drawn[n].push_back(numberOf(newShipment("SHD", "", "C001")));
    });
    EXPECT_THAT(failures, IsEmpty());
    // A set drops duplicates, so a number drawn twice would leave fewer than the 40 that 4
    // sessions with 10 documents each must have.
    std::set<std::string> numbers;
    for (const auto& each : drawn) numbers.insert(each.begin(), each.end());
    EXPECT_THAT(numbers, SizeIs(40));
    EXPECT_EQ(query<int>("SELECT count(DISTINCT Sys) FROM INTRANSHDR WHERE SiteID = 'JKT'"), before + 40);
}

TEST_F(ShipmentsAtOnce, PostingTwiceAtOnceIsDoneOnce)
{
    const int sys = newShipment("SHA", "", "C001");
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, UnitPrice, GrossAmt,"
            " Taxable, NetAmt) VALUES ('JKT', $1, 'PEN', 'MAIN', 10, 'PCS', 10, 5000, 50000, 50000, 50000)",
            sys);
    const auto number = numberOf(sys);
    approve(sys);
    // Number and approval are settled beforehand, so the two sessions compete over the posting
    // alone.
    const auto failures =
        concurrently(2, [&](int) { execute("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", sys); });
    EXPECT_THAT(failures, ElementsAre(HasSubstr("already been posted")));
    // The refusal by itself would not prove that the loser wrote nothing, so journal and invoice
    // are counted too. The invoice is there because type SHA is invoiced at posting.
    EXPECT_EQ(query<int>("SELECT count(*) FROM GLTRHDR WHERE SourceNo = $1", number), 1);
    EXPECT_EQ(query<int>("SELECT count(DISTINCT Sys) FROM RPTRANSDTL WHERE ShipmentTRNo = $1", number), 1);
}

TEST_F(ShipmentsAtOnce, AMovementInALaterPeriodStartsFromTheEarlierOneBeingMoved)
{
    // While one clerk's line of this period is not yet saved, another ships the same item next month,
    // where it has no balance yet: next month's balance must start from this month's after both. Pens at
    // MAIN have an earlier balance; paper at YARD has none at all.
    for (const auto& [item, location, before] :
         {std::tuple{"PEN", "MAIN", 600}, std::tuple{"PAPER", "YARD", 0}}) {
        const int thisMonth = shipmentIn(2);
        const int nextMonth = shipmentIn(3);
        const auto failures = concurrently(2, [&](int n) {
            // The transaction keeps the first line unsaved for 0.6 seconds, and the other session
            // ships 0.2 seconds in, while it is still open. Without the pauses the two might
            // simply run one after the other.
            if (n == 0)
                inTransaction([&] {
                    ship(thisMonth, item, location, 10);
                    execute("SELECT pg_sleep(0.6)");
                });
            else {
                execute("SELECT pg_sleep(0.2)");
                ship(nextMonth, item, location, 5);
            }
        });
        EXPECT_THAT(failures, IsEmpty());
        // Pens must come to 600 - 10 - 5 = 585. Had next month's balance started from what was
        // saved at the time, the 10 would be missing and it would read 595. Paper comes to -15,
        // which the yard allows.
        EXPECT_EQ(query<Decimal>("SELECT EndQty FROM VSTOCKBYPERIOD WHERE ItemID = $1 AND LocationID = $2"
                                 " AND LotID = '' AND PeriodID = 3",
                                 item, location),
                  before - 15)
            << item << " at " << location;
    }
}

TEST_F(ShipmentsAtOnce, InvoicingTwiceAtOnceIsDoneOnce)
{
    const int sys = newShipment("SHD", "", "C001");
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, UnitPrice, GrossAmt,"
            " Taxable, NetAmt) VALUES ('JKT', $1, 'PEN', 'MAIN', 10, 'PCS', 10, 5000, 50000, 50000, 50000)",
            sys);
    const auto number = numberOf(sys);
    approve(sys);
    // The shipment is approved but not posted, which is enough for an invoice, and type SHD gets
    // none by itself. So one of the two calls has to make it and the other has to be refused.
    const auto failures =
        concurrently(2, [&](int) { execute("SELECT IN_CreateRP('JKT', $1, 'INV', 0, 'CLERK')", sys); });
    EXPECT_THAT(failures, ElementsAre(HasSubstr("already been invoiced")));
    EXPECT_EQ(query<int>("SELECT count(DISTINCT Sys) FROM RPTRANSDTL WHERE ShipmentTRNo = $1", number), 1);
    // The header has to name the invoice that really holds the shipment's lines, not one from the
    // call that was refused.
    EXPECT_EQ(query<std::string>("SELECT InvoiceNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys),
              query<std::string>("SELECT i.TrNo FROM RPTRANSHDR i JOIN RPTRANSDTL d USING (SiteID, Sys)"
                                 " WHERE d.ShipmentTRNo = $1",
                                 number));
}

TEST_F(ShipmentsAtOnce, DocumentsEnteredInOppositeOrderChangeTheirLinesAtOnceWithoutDeadlock)
{
    // Each clerk enters the same items line by line, one in the opposite order of the other, and then
    // changes all the lines of the document in one go, over and over.
    const int documents[] = {newShipment("SHD", "", "C001"), newShipment("SHD", "", "C002")};
    const std::vector<std::string> items = {"PEN", "PAPER", "TAPE", "STAPLER", "FOAM"};
    // The second document runs through the list from its end, so its line numbers are in the
    // opposite order. Updating balances in the order of the lines would make the two sessions lock
    // them crosswise.
    for (int n = 0; n < 2; ++n)
        for (std::size_t i = 0; i < items.size(); ++i)
            execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
                    " SELECT 'JKT', $1, ItemID, 'YARD', 1, Inventory_Unit, 1 FROM INITEM WHERE ItemID = $2",
                    documents[n], items[n == 0 ? i : items.size() - 1 - i]);
    const auto failures = concurrently(2, [&](int n) {
        for (int round = 0; round < 30; ++round)
            execute("UPDATE INTRANSDTL SET QT = QT + 1, Qty = Qty + 1 WHERE SiteID = 'JKT' AND Sys = $1",
                    documents[n]);
    });
    // PostgreSQL ends a deadlock by cancelling one of the sessions, which would show up here as a
    // failure.
    EXPECT_THAT(failures, IsEmpty());
    // Both documents start with 1 pen and add 1 in each of 30 rounds, so they take 31 each from
    // the 10 in the yard.
    EXPECT_EQ(stockOf("PEN", "YARD"), 10 - 2 * 31);
}

TEST_F(ShipmentsAtOnce, TheSameItemsInOppositeOrderDoNotDeadlock)
{
    const int first = newShipment("SHD", "", "C001");
    const int second = newShipment("SHD", "", "C002");
    const auto failures = concurrently(2, [&](int n) {
        const char* items[] = {"PEN", "PAPER", "TAPE", "STAPLER"};
        for (int round = 0; round < 20; ++round)
            inTransaction([&] {
                // The pairs are PEN and STAPLER, PAPER and TAPE, then the same two again swapped.
                // Locks last until the transaction ends, so a session holds the earlier pairs
                // while it asks for the next. With $3 true the rows are sorted by item upwards;
                // otherwise the CASE is null for all of them and ItemID DESC decides, so the two
                // sessions insert the same pair in opposite order.
                for (int i = 0; i < 4; ++i)
                    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
                            " SELECT 'JKT', $1, ItemID, 'YARD', 1, Inventory_Unit, 1 FROM INITEM"
                            " WHERE ItemID = ANY ($2::text[]) ORDER BY CASE WHEN $3 THEN ItemID END,"
                            " ItemID DESC",
                            n == 0 ? first : second, fmt::format("{{{},{}}}", items[i], items[3 - i]),
                            n == 0);
            });
    });
    EXPECT_THAT(failures, IsEmpty());
    // A pen is in the first and the last pair, so a round takes 2 of them: 2 sessions x 20 rounds
    // x 2 = 80 from the 10 in the yard.
    EXPECT_EQ(stockOf("PEN", "YARD"), 10 - 2 * 20 * 2);
}

} // namespace
} // namespace kestramole
