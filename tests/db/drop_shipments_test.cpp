/*
 * Tests how a sales order whose goods are bought for it becomes a receiving and a shipment, made
 * and voided as a pair. The helpers call the database functions and read back rows as text with
 * the fields joined by |, so that whole documents can be compared. The cases are built around
 * SO00007 and its purchase order PO00002, whose received quantities must move together.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gives the count of shipments made: 1 for an order shipped, 0 when there is nothing it can ship;
// a wrong kind, site or entity raises an error instead. The order comes first here but is bound to
// $3, after site and entity.
int createFor(const char* order, const char* site = "JKT", const char* entity = "NSD")
{
    return query<int>("SELECT IN_CreateDropshipment($1, $2, 2, current_date::text, 0, 'SHX', 2, 'RCX', 2, $3,"
                      " 'CLERK')",
                      site, entity, order);
}

// Gives 1 when the shipment and its receiving were voided and 0 when nothing was.
int voidShipment(const char* number)
{
    return query<int>("SELECT IN_VoidDropshipment($1, 'CLERK')", number);
}

std::vector<std::string> dropShipments()
{
    // Supplier and customer share a column through coalesce, as a receiving fills the one and a
    // shipment the other. Sorting by number puts RCX before SHX.
    return queryRows(
        "SELECT h.TrNo, h.TransCode, h.TrDate = current_date, h.OrderNo, h.ShipToNote,"
        " coalesce(h.SuppID, h.CustBillTo), h.NetAmt, h.Void_, d.ItemID, d.QT, d.UnitID, d.Qty,"
        " d.LocationID, d.COGSUnit, d.OrderNo, d.OrderLineNo,"
        " (SELECT count(*) FROM INTRANSHDRAPPROVAL a WHERE (a.SiteID, a.Sys) = (h.SiteID, h.Sys))"
        " FROM INTRANSHDR h JOIN INTRANSDTL d USING (SiteID, Sys) WHERE h.TrType IN ('SHX', 'RCX')"
        " ORDER BY h.TrNo, d.LineNo");
}

std::vector<std::string> received()
{
    return queryRows("SELECT o.TrNo, d.QtyShipped FROM PSTRANSDTL d JOIN PSTRANSHDR o USING (SiteID, Sys)"
                     " WHERE o.TrNo IN ('SO00007', 'PO00002') ORDER BY 1");
}

Decimal paperAtMain()
{
    return query<Decimal>("SELECT EndQty FROM VSTOCKBYPERIOD WHERE ItemID = 'PAPER' AND LocationID = 'MAIN'"
                          " AND LotID = '' AND PeriodID = 2");
}

using DropShipments = DatabaseTest;

TEST_F(DropShipments, TheOrderIsReceivedFromItsSupplierAndShippedOnAtOnce)
{
    EXPECT_THAT(queryRows("SELECT TRNo, CustBillTo, MinPODate - current_date FROM VSO_PODROPSHIPMENT"),
                ElementsAre("SO00007|C001|-6"));
    // The 100 REAM come in and go out at once, so the balance must end where it began, whatever
    // the sample data holds.
    const auto stock = paperAtMain();
    EXPECT_EQ(createFor("SO00007"), 1);
    // 20 CTN of 5 REAM: bought at 200,000 a carton, 40,000 a ream, and sold at 240,000, with VAT of 10 %.
    EXPECT_THAT(
        dropShipments(),
        ElementsAre("RCX00001|1|t|PO00002||S001|4400000|0|PAPER|20|CTN|100|MAIN|40000|PO00002|1|2",
                    "SHX00001|3|t|SO00007|RCX00001|C001|5280000|0|PAPER|20|CTN|100|MAIN|40000|SO00007|1|2"));
    EXPECT_THAT(received(), ElementsAre("PO00002|100", "SO00007|100"));
    EXPECT_EQ(paperAtMain(), stock);
    // Nothing is left to drop-ship: the order leaves the list, and a second run makes nothing.
    EXPECT_THAT(queryRows("SELECT TRNo FROM VSO_PODROPSHIPMENT"), IsEmpty());
    EXPECT_EQ(createFor("SO00007"), 0);
    EXPECT_THAT(queryRows("SELECT TrNo, ShipToNote FROM VIN_DROPSHIPTOVOID"),
                ElementsAre("SHX00001|RCX00001"));
}

TEST_F(DropShipments, AnOrderThatItsPurchaseOrdersDoNotBuyInFullMakesNothing)
{
    // 10 CTN of 5 REAM are 50 of the 100 that the order sells, so it is neither listed nor shipped
    // in part.
    execute("UPDATE PSTRANSDTL d SET Qty = 50, QT = 10 FROM PSTRANSHDR o"
            " WHERE (o.SiteID, o.Sys) = (d.SiteID, d.Sys) AND o.TrNo = 'PO00002'");
    EXPECT_THAT(queryRows("SELECT TRNo FROM VSO_PODROPSHIPMENT"), IsEmpty());
    EXPECT_EQ(createFor("SO00007"), 0);
    EXPECT_THAT(dropShipments(), IsEmpty());
}

TEST_F(DropShipments, AnOrderOfAnotherKindSiteOrEntityIsRefused)
{
    // Each row departs from the valid call in one respect only. The first spells out std::tuple
    // because the braced rows after it have no type of their own.
    for (const auto& [order, site, entity] :
         {std::tuple{"SO00001", "JKT", "NSD"}, {"SO00007", "SBY", "NSD"}, {"SO00007", "JKT", "NSR"}})
        EXPECT_THAT(failureOf([&] { createFor(order, site, entity); }), testing::HasSubstr("drop-shipment"))
            << order << site << entity;
    EXPECT_THAT(dropShipments(), IsEmpty());
}

TEST_F(DropShipments, TheShipmentAndItsReceivingAreVoidedTogetherOrNotAtAll)
{
    createFor("SO00007");
    // Once the receiving is approved neither is voided.
    execute("UPDATE INTRANSHDRAPPROVAL a SET Approved = 1 FROM INTRANSHDR h"
            " WHERE (h.SiteID, h.Sys) = (a.SiteID, a.Sys) AND h.TrNo = 'RCX00001'");
    EXPECT_EQ(voidShipment("SHX00001"), 0);
    EXPECT_THAT(queryRows("SELECT TrNo, Void_ FROM INTRANSHDR WHERE TrType IN ('SHX', 'RCX') ORDER BY 1"),
                ElementsAre("RCX00001|0", "SHX00001|0"));
    execute("UPDATE INTRANSHDRAPPROVAL a SET Approved = 0 FROM INTRANSHDR h"
            " WHERE (h.SiteID, h.Sys) = (a.SiteID, a.Sys) AND h.TrNo = 'RCX00001'");
    EXPECT_EQ(voidShipment("SHX00001"), 1);
    EXPECT_THAT(queryRows("SELECT TrNo, Void_ FROM INTRANSHDR WHERE TrType IN ('SHX', 'RCX') ORDER BY 1"),
                ElementsAre("RCX00001|1", "SHX00001|1"));
    // The order is open again, and neither number is a drop shipment to void any more.
    EXPECT_THAT(received(), ElementsAre("PO00002|0", "SO00007|0"));
    EXPECT_THAT(queryRows("SELECT TRNo FROM VSO_PODROPSHIPMENT"), ElementsAre("SO00007"));
    EXPECT_EQ(voidShipment("SHX00001"), 0);
    EXPECT_EQ(voidShipment("SHD00004"), 0);
}

TEST_F(DropShipments, ARenumberedReceivingIsStillVoidedWithItsShipment)
{
    createFor("SO00007");
    execute("SELECT IN_PSChangeTRNo('RCX00001', 'RCX-OWN', 1, 'CLERK')");
    EXPECT_THAT(queryRows("SELECT TrNo, ShipToNote FROM VIN_DROPSHIPTOVOID"),
                ElementsAre("SHX00001|RCX-OWN"));
    EXPECT_EQ(voidShipment("SHX00001"), 1);
    EXPECT_EQ(query<int>("SELECT Void_ FROM INTRANSHDR WHERE TrNo = 'RCX-OWN'"), 1);
}

/// Ink for SO00007 line 2, with the lots it names, bought on PO00002 line 2.
void orderInk(const char* lots)
{
    execute(
        "INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, LocationID, QT, UnitID, Qty, "
        "UnitPrice,"
        " GrossAmt, NetAmt, OrderNo, OrderLineNo)"
        " SELECT SiteID, Sys, 2, TransCode, 'INK', 'MAIN', 5, 'PCS', 5, price, 5 * price, 5 * price,"
        "        CASE TransCode WHEN 51 THEN 'SO00007' ELSE '' END, CASE TransCode WHEN 51 THEN 2 ELSE 0 END"
        " FROM PSTRANSHDR, (VALUES (51, 60000), (52, 100000)) p (code, price)"
        " WHERE TrNo IN ('SO00007', 'PO00002') AND TransCode = code");
    // Unquoted LotID folds to lotid in PostgreSQL and jsonb_to_recordset matches keys by exact
    // case, so the JSON keys must be in lower case. The lots go on the sales order alone.
    execute(
        "INSERT INTO PSTRANSLOT (SiteID, Sys, LineNo, LotID, Qty) SELECT h.SiteID, h.Sys, 2, l.LotID, l.Qty"
        " FROM PSTRANSHDR h, jsonb_to_recordset($1::jsonb) l (LotID text, Qty numeric) WHERE h.TrNo = "
        "'SO00007'",
        std::string{lots});
}

TEST_F(DropShipments, GoodsKeptByLotComeInAndGoOutUnderTheLotsTheOrderNames)
{
    orderInk(R"([{"lotid": "INK-2501", "qty": 2}, {"lotid": "INK-2502", "qty": 3}])");
    EXPECT_EQ(createFor("SO00007"), 1);
    EXPECT_THAT(queryRows("SELECT h.TrNo, x.LineNo, x.LotID, x.Qty FROM INTRANSLOT x JOIN INTRANSHDR h"
                          " USING (SiteID, Sys) WHERE h.TrType IN ('SHX', 'RCX') ORDER BY 1, 2, 3"),
                ElementsAre("RCX00001|2|INK-2501|2", "RCX00001|2|INK-2502|3", "SHX00001|2|INK-2501|2",
                            "SHX00001|2|INK-2502|3"));
}

TEST_F(DropShipments, GoodsKeptByLotWithoutAllTheirLotsAreNotDropShipped)
{
    orderInk(R"([{"lotid": "INK-2501", "qty": 2}])");
    EXPECT_EQ(createFor("SO00007"), 0);
    EXPECT_THAT(dropShipments(), IsEmpty());
}

using DropShipmentsAtOnce = CommittingTest;

TEST_F(DropShipmentsAtOnce, TwoWorkstationsCreatingAtOnceShipTheOrderOnce)
{
    std::vector<int> made(2);
    // Each call writes its own element of made, which is sized beforehand, so they need no lock.
    // The one that comes second must get 0, not an error.
    const auto failures = concurrently(2, [&](int n) { made[n] = createFor("SO00007"); });
    EXPECT_THAT(failures, IsEmpty());
    EXPECT_EQ(made[0] + made[1], 1);
    EXPECT_THAT(received(), ElementsAre("PO00002|100", "SO00007|100"));
}

} // namespace
} // namespace kestramole
