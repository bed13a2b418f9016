/*
 * Checks the views that pickers, sums and pending lists read from. Most tests insert a document
 * through newDocument, which fills itself from an order if one is named, and then compare the rows
 * of a view before and after. The DemoCompany tests insert nothing and check that the demo data
 * holds the documents the lists need. Expected figures therefore rest on that data, such as order
 * SO00001 and the opening stock, and change with it.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A document of this month at JKT for C001 that downloads its order when it names one.
int newDocument(const char* type, int transCode, const char* order = "")
{
    // A document with TransCode 4, the return, also gets a counter account; the others get 0.
    return query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TaxCalc, CurrencyID, OrderNo,"
        " CounterCOAID) VALUES ('JKT', 2, $2, $1, current_date, 2, 102, 'NSD', 'C001', 'C001', 'C001',"
        " 'C001', 'N30', 'E', 'IDR', $3, $4) RETURNING Sys",
        type, transCode, order, transCode == 4 ? 1 : 0);
}

std::vector<std::string> orderLines(const char* view)
{
    // The name of a view cannot be bound as a parameter, so it is formatted into the statement. QT
    // columns count in the unit of the order and Qty columns in the inventory unit: 10 boxes are
    // 120 pieces.
    return queryRows(
        fmt::format("SELECT LineNo, QT, UnitID, Qty, QtyUnit, QTOutStanding, QtyShipped,"
                    " QTReturnable, QtyReturnable FROM {} WHERE TRNo = 'SO00001' ORDER BY LineNo",
                    view));
}

using OrderViews = DatabaseTest;

TEST_F(OrderViews, ShippedAndReturnedLinesStayWhereTheirPickersNeedThem)
{
    EXPECT_THAT(orderLines("VSO_OUTSTANDING"),
                ElementsAre("1|10|BOX|120|PCS|10|0|0|0", "2|20|REAM|20|REAM|20|0|0|0"));
    EXPECT_THAT(orderLines("VRETURN_PS2"), IsEmpty());

    // The shipment downloads the whole order, so nothing remains outstanding and both lines leave
    // the first view at once.
    newDocument("SHP", 3, "SO00001");
    EXPECT_THAT(orderLines("VSO_OUTSTANDING"), IsEmpty());
    // The two views have to agree: nothing outstanding, all 120 pieces and 20 reams shipped, and
    // all of it still returnable.
    const auto shipped = ElementsAre("1|10|BOX|120|PCS|0|120|10|120", "2|20|REAM|20|REAM|0|20|20|20");
    EXPECT_THAT(orderLines("VSO_OUTSTANDING2"), shipped);
    EXPECT_THAT(orderLines("VRETURN_PS"), shipped);
    EXPECT_EQ(query<int>("SELECT count(*) FROM VSO_BATCH_SHIPPED WHERE TRNo = 'SO00001'"), 1);

    // The return takes back everything. VRETURN_PS drops the lines, while VRETURN_PS2 keeps them
    // with nothing returnable. Shipped stays at 120 and outstanding at 0, so a return does not
    // reopen the order.
    newDocument("SRT", 4, "SO00001");
    EXPECT_THAT(orderLines("VRETURN_PS"), IsEmpty());
    EXPECT_THAT(orderLines("VRETURN_PS2"),
                ElementsAre("1|10|BOX|120|PCS|0|120|0|0", "2|20|REAM|20|REAM|0|20|0|0"));
    EXPECT_EQ(query<int>("SELECT count(*) FROM VSO_BATCH_SHIPPED WHERE TRNo = 'SO00001'"), 0);
}

using DocumentViews = DatabaseTest;

TEST_F(DocumentViews, SumsHaveARowOnlyWhereThereIsSomethingToSum)
{
    // Without an order the document has no lines yet, and the view must then give no row, not a
    // row of zeros.
    const int sys = newDocument("SHD", 3);
    EXPECT_EQ(query<int>("SELECT count(*) FROM VSUMINTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", sys), 0);
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, GrossAmt, NetAmt)"
            " VALUES ('JKT', $1, 'INK', 'MAIN', 3, 'PCS', 3, 300000, 300000)",
            sys);
    // NetAmt2 is the amount in dollars, 300,000 / 15,000 = 20, and the control total is the
    // quantity of 3.
    EXPECT_THAT(queryRows("SELECT GrossAmt, NetAmt, NetAmt2, ControlTotal FROM VSUMINTRANSDTL"
                          " WHERE SiteID = 'JKT' AND Sys = $1",
                          sys),
                ElementsAre("300000|300000|20|3"));
    EXPECT_THAT(queryRows("SELECT * FROM VSUMINTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", sys), IsEmpty());
    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty) VALUES"
            " ('JKT', $1, 1, 'INK-2401', 1, 'PCS', 1), ('JKT', $1, 1, 'INK-2402', 2, 'PCS', 2)",
            sys);
    // The two lots add up to 1 + 2 = 3, the quantity of their line.
    EXPECT_THAT(queryRows("SELECT LineNo, Qty FROM VSUMINTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", sys),
                ElementsAre("1|3"));
}

using StockViews = DatabaseTest;

TEST_F(StockViews, EveryItemBalanceHasItsRowOfNetStockEvenAtNothing)
{
    // 600 pens at MAIN less the 320 that SO00001, SO00008 and SO00021 still want; the yard's 10 all go.
    const int sys = newDocument("SHD", 3);
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 'PEN', 'YARD', 10, 'PCS', 10)",
            sys);
    EXPECT_THAT(queryRows("SELECT LocationID, NetStock FROM VSTOCKNET WHERE PeriodID = 2 AND ItemID = 'PEN'"
                          " ORDER BY LocationID"),
                ElementsAre("MAIN|280", "SBY|96", "YARD|0"));
    // Equal counts show that no balance lost its row, not even the yard's, which is down to zero.
    EXPECT_EQ(query<int>("SELECT count(*) FROM VSTOCKNET"),
              query<int>("SELECT count(*) FROM VINITEMBALANCE"));
}

using DemoCompany = DatabaseTest;

TEST_F(DemoCompany, HoldsADocumentInEachStateAClerkMeets)
{
    // Entered and not yet saved, half approved, printed, in the closed period, and from the till.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE TrNo LIKE ':%'"), 1);
    // Half approved means that the header is still open although at least one of its approval rows
    // is signed. Exactly one is expected, the one that tells the two pending lists apart.
    EXPECT_EQ(
        query<int>("SELECT count(*) FROM INTRANSHDR h WHERE Approved = 0 AND Void_ = 0"
                   " AND EXISTS (SELECT FROM INTRANSHDRAPPROVAL a WHERE (a.SiteID, a.Sys) = (h.SiteID, h.Sys)"
                   "             AND a.Approved = 1)"),
        1);
    EXPECT_GE(query<int>("SELECT count(*) FROM INTRANSHDR WHERE Printed > 0"), 1);
    EXPECT_GE(query<int>("SELECT count(*) FROM INTRANSHDR JOIN QJPERIOD USING (PeriodID) WHERE Closed = 1"
                         " AND Posted = 1"),
              1);
    EXPECT_GE(query<int>("SELECT count(*) FROM INTRANSHDR WHERE POS_ = 1"), 1);
    // Counts the offenders: expected times must be filled in, with delivery not before the
    // document's date and arrival not before delivery.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE TrTime IS NULL OR Expected_Dlv IS NULL"
                         " OR Expected_Arv IS NULL OR Expected_Arv < Expected_Dlv OR Expected_Dlv < TrDate"),
              0);

    // Whoever opens the pending list finds the documents waiting for them: the chair for either approver,
    // the installation, which Ann has approved, for Bob alone, and a document of each other kind for both.
    const auto pendingFor = [](const char* approver) {
        // A row waits for its approver if neither it nor the whole document is approved or void,
        // and if QJ_AllowedToApprove says it is that approver's turn.
        return queryRows("SELECT h.TrNo FROM INTRANSHDRAPPROVAL a JOIN INTRANSHDR h USING (SiteID, Sys)"
                         " WHERE a.ApproverID = $1 AND a.Approved = 0 AND h.Approved = 0 AND h.Void_ = 0"
                         " AND QJ_AllowedToApprove(a.SiteID, a.Sys, 'IN', a.ApproverNo, a.GroupNo) = 1"
                         " ORDER BY 1",
                         approver);
    };
    EXPECT_THAT(pendingFor("ANN"), ElementsAre("ADI00001", "ADO00001", "CNV00001", "PRT00001", "RCV00002",
                                               "SHD00004", "SIM00001", "TRF00001"));
    // The list differs from Ann's by SHD00005 alone.
    EXPECT_THAT(pendingFor("BOB"), ElementsAre("ADI00001", "ADO00001", "CNV00001", "PRT00001", "RCV00002",
                                               "SHD00004", "SHD00005", "SIM00001", "TRF00001"));
}

TEST_F(DemoCompany, OnlyASavedShipmentCanBeReturned)
{
    const auto unsaved =
        query<std::string>("SELECT TrNo FROM INTRANSHDR WHERE TrNo LIKE ':%' AND TransCode = 3");
    // Without an unsaved shipment to look for, the count of zero below would prove nothing.
    ASSERT_FALSE(unsaved.empty());
    EXPECT_EQ(query<int>("SELECT count(*) FROM VSHIPMENT WHERE TRNo = $1", unsaved), 0);
    // The counterpart: a saved shipment is offered, though its approval is still pending.
    EXPECT_EQ(query<int>("SELECT count(*) FROM VSHIPMENT WHERE TRNo = 'SHD00004'"), 1);
}

} // namespace
} // namespace kestramole
