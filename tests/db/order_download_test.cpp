/*
 * Checks what a shipment takes over from its order at the moment its header is inserted: lines,
 * lots and the links back to the order. A test first sets the scene with earlier shipments, named
 * lots or stock, then calls newShipment with an order number and reads the lines and lots that
 * appeared. Since the download happens in that one insert, whatever should limit it has to be in
 * place before.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A shipment of this month, or of the given period, at JKT, downloading its order when it names one.
int newShipment(const std::string& type, const std::string& order, int period = 2)
{
    // The date is the first one of the chosen period, read from QJPERIOD, so it always fits the
    // period. The tax period is 100 more than the period, 102 for period 2. A period without a row
    // there inserts nothing and returns no number.
    return query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc,"
        " CurrencyID, OrderNo, CreatedBy)"
        " SELECT 'JKT', $3, 3, $1, Date1, $3, 100 + $3, 'NSD', 'C001', 'C001', 'C001', 'C001', 'N30', 30,"
        " 'E', 'IDR', $2, 'CLERK' FROM QJPERIOD WHERE PeriodID = $3 RETURNING Sys",
        type, order, period);
}

void addLine(int sys, const char* item, int quantity, const char* order = "", int orderLine = 0)
{
    // The unit is the item's own inventory unit, so one number can serve as both QT and Qty. An
    // unknown item adds no line and raises no error here.
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, OrderNo, OrderLineNo)"
            " SELECT 'JKT', $1, ItemID, 'MAIN', $3, Inventory_Unit, $3, $4, $5 FROM INITEM WHERE ItemID = $2",
            sys, item, quantity, order, orderLine);
}

std::vector<std::string> linesOf(int sys)
{
    return queryRows("SELECT LineNo, ItemID, Qty, OrderNo, OrderLineNo, ROTNo, ROTLineNo FROM INTRANSDTL"
                     " WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY LineNo",
                     sys);
}

std::vector<std::string> lotsOf(int sys)
{
    return queryRows(
        "SELECT LineNo, LotID, Qty FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY 1, 2", sys);
}

std::vector<std::string> shippedOf(const char* order)
{
    // Reads the order's own record of what has been shipped, which the tests never write
    // themselves.
    return queryRows("SELECT LineNo, QtyShipped FROM PSTRANSDTL JOIN PSTRANSHDR USING (SiteID, Sys)"
                     " WHERE TrNo = $1 ORDER BY LineNo",
                     order);
}

using OrderDownload = DatabaseTest;

TEST_F(OrderDownload, ANamedLotComesAsFarAsOtherShipmentsLeftItAndNoFurtherThanTheLine)
{
    // SO00002 asks for its 12 ink as 6 of each lot; an earlier shipment took 5 of the first lot.
    execute("INSERT INTO PSTRANSLOT SELECT SiteID, Sys, 1, lot, 6 FROM PSTRANSHDR,"
            " unnest(ARRAY['INK-2401', 'INK-2402']) lot WHERE TrNo = 'SO00002'");
    const int first = newShipment("SHD", "");
    addLine(first, "INK", 5, "SO00002", 1);
    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 1, 'INK-2401', 5, 'PCS', 5)",
            first);

    const int second = newShipment("SHP", "SO00002");
    // 12 - 5 = 7 are left on the order line. Of INK-2401 there are 6 - 5 = 1 still to come and of
    // INK-2402 the full 6, together 7.
    EXPECT_EQ(linesOf(second).front(), "1|INK|7|SO00002|1||0");
    EXPECT_THAT(lotsOf(second), ElementsAre("1|INK-2401|1", "1|INK-2402|6"));
}

TEST_F(OrderDownload, ALotThatAnotherLineTookThroughTheDeliveryOrderCountsOnceHoweverThatLineNamesIt)
{
    // Puts as much of each lot in stock as the order names, so stock is not what limits the lots.
    execute("INSERT INTO INOPENINGSTOCK (ItemID, LocationID, PeriodID, Qty, COGSUnit, COGSUnit2, LotID)"
            " VALUES ('PEN', 'MAIN', 1, 30, 3000, 0.2, 'PEN-A'), ('PEN', 'MAIN', 1, 10, 3000, 0.2, 'PEN-B')");
    execute("INSERT INTO PSTRANSLOT SELECT SiteID, Sys, 1, lot, qty FROM PSTRANSHDR,"
            " unnest(ARRAY['PEN-A', 'PEN-B'], ARRAY[30, 10]) AS l (lot, qty) WHERE TrNo = 'DO00001'");
    // Two earlier lines on the delivery order's line: one names it both as its order and as the order it
    // serves, the other only as the order it serves. What is left of the line bounds the second lot.
    const int earlier = newShipment("SHD", "");
    addLine(earlier, "PEN", 5, "DO00001", 1);
    addLine(earlier, "PEN", 2, "SO00008", 1);
    // No line number is given, so both earlier lines now serve DO00001. The first also has it as
    // its order, while the second keeps SO00008 there.
    execute("UPDATE INTRANSDTL SET ROTNo = 'DO00001', ROTLineNo = 1 WHERE SiteID = 'JKT' AND Sys = $1",
            earlier);
    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 1, 'PEN-A', 5, 'PCS', 5), ('JKT', $1, 2, 'PEN-B', 2, 'PCS', 2)",
            earlier);

    const int sys = newShipment("SHO", "DO00001");
    // 5 of the 30 of PEN-A are gone, which leaves 25. Counting that line once under each name
    // would leave 20.
    EXPECT_THAT(lotsOf(sys), ElementsAre("1|PEN-A|25", "1|PEN-B|3"));
}

TEST_F(OrderDownload, ADownloadedLotLineCarriesWhatIsKnownOfItsLot)
{
    execute("UPDATE INLOTINFO SET UniqueID1 = 'U-1', UniqueID2 = 'U-2', ManualRef = 'GRN/0815'"
            " WHERE ItemID = 'INK' AND LotID = 'INK-2402'");
    execute("INSERT INTO PSTRANSLOT SELECT SiteID, Sys, 1, lot, 6 FROM PSTRANSHDR,"
            " unnest(ARRAY['INK-2401', 'INK-2402']) lot WHERE TrNo = 'SO00002'");
    // The lots are written here by the insert of the header, without a call to download them, and
    // must carry the same facts: days to expiry, both unique IDs and the reference. INK-2401 has
    // just its date.
    const int sys = newShipment("SHP", "SO00002");
    EXPECT_THAT(queryRows("SELECT LineNo, LotID, Expired - current_date, UniqueID1, UniqueID2, ManualRef"
                          " FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY 1, 2",
                          sys),
                ElementsAre("1|INK-2401|180|||", "1|INK-2402|365|U-1|U-2|GRN/0815"));
}

TEST_F(OrderDownload, StockIsWeighedOverAllLinesOfAnItemAndEveryLaterPeriod)
{
    // SO00004 asks for 10 and 45 staplers at MAIN, which holds 50.
    execute("UPDATE PSTRANSDTL d SET ItemID = 'STAPLER', QT = 45, Qty = 45, Qty2 = 0 FROM PSTRANSHDR o"
            " WHERE (o.SiteID, o.Sys, o.TrNo) = (d.SiteID, d.Sys, 'SO00004') AND d.LineNo = 2");
    struct Case {
        const char* what;
        bool shortAllowed;
        int takenNextMonth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"what does not fit after the first line is left", false, 0, {"1|STAPLER|10|SO00004|1||0"}},
        {"a line that may go short takes the rest",
         true,
         0,
         {"1|STAPLER|10|SO00004|1||0", "2|STAPLER|40|SO00004|2||0"}},
        {"next month's shipment leaves only 5", false, 45, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case is undone before the next.
        EXPECT_EQ(failureOf([&] {
                      inTransaction([&] {
                          if (each.shortAllowed)
                              execute("INSERT INTO LOG_INTRANSNEGSTOCK VALUES ('SO00004', 2)");
                          // The shipment in period 3 has to exist before the download, which then
                          // looks ahead and leaves its stock alone.
                          if (each.takenNextMonth > 0)
                              addLine(newShipment("SHD", "", 3), "STAPLER", each.takenNextMonth);
                          // Checked inside the transaction, because the lines are gone after it.
                          EXPECT_EQ(linesOf(newShipment("SHP", "SO00004")), each.lines);
                          throw std::runtime_error("undone");
                      });
                  }),
                  "undone");
    }
}

TEST_F(OrderDownload, ADeliveryOrderShipsTheSalesOrderLineThatItServes)
{
    const int sys = newShipment("SHO", "DO00001");
    // The line goes to the sales order as its order and keeps the delivery order in the ROT
    // columns. That double link lets the 40 count as shipped on both.
    EXPECT_THAT(linesOf(sys), ElementsAre("1|PEN|40|SO00008|1|DO00001|1"));
    EXPECT_THAT(shippedOf("DO00001"), ElementsAre("1|40"));
    EXPECT_THAT(shippedOf("SO00008"), ElementsAre("1|40"));

    // What is left of the sales order is 60, and the delivery order has nothing left.
    EXPECT_THAT(linesOf(newShipment("SHO", "DO00001")), IsEmpty());
    // Shipped straight from the sales order, the line has no delivery order: ROTNo is empty and
    // ROTLineNo is 0.
    EXPECT_THAT(linesOf(newShipment("SHP", "SO00008")), ElementsAre("1|PEN|60|SO00008|1||0"));
}

} // namespace
} // namespace kestramole
