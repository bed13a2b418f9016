#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A document of this month at JKT for C001, approved at once when it is a shipment.
int newDocument(const char* type, int transCode, const char* order, int download)
{
    const int sys = query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TaxCalc, CurrencyID, OrderNo,"
        " CounterCOAID) VALUES ('JKT', 2, $2, $1, current_date, 2, 102, 'NSD', 'C001', 'C001', 'C001', "
        "'C001',"
        " 'N30', 'E', 'IDR', $3, $4) RETURNING Sys",
        type, transCode, order, download);
    execute("UPDATE INTRANSHDR SET TrNo = next_document_number(TrType, PeriodID) WHERE SiteID = 'JKT'"
            " AND Sys = $1",
            sys);
    return sys;
}

std::vector<std::string> linksOf(int sys)
{
    return queryRows("SELECT r.LineNo, s.Sys, r.ShipmentLineNo, r.QT, r.Qty, r.COGSUnit FROM INRETURNDTL r"
                     " JOIN INTRANSHDR s ON s.TrNo = r.ShipmentNo WHERE r.SiteID = 'JKT' AND r.Sys = $1"
                     " ORDER BY 1, 2, 3",
                     sys);
}

Decimal costOf(int sys, int line)
{
    return query<Decimal>("SELECT COGSUnit FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = $2",
                          sys, line);
}

using SalesReturn = DatabaseTest;

TEST_F(SalesReturn, GoodsComeBackAtTheCostOfTheShipmentsTheyCameFromNewestFirst)
{
    // Cut to five boxes, the pens go at the average that the order's ten had left, (2,202,000 - 120 x
    // 3,016.4384) / 610; then dearer stock raises it, and five more go.
    const int first = newDocument("SHP", 3, "SO00001", 0);
    execute("UPDATE INTRANSDTL SET QT = 5, Qty = 60 WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = 1", first);
    execute("INSERT INTO INOPENINGSTOCK (ItemID, LocationID, PeriodID, Qty, COGSUnit, COGSUnit2)"
            " VALUES ('PEN', 'YARD', 2, 330, 5000, 0.33)");
    const int second = newDocument("SHP", 3, "SO00001", 0);
    EXPECT_EQ(costOf(first, 1), 3016.4383_d);
    EXPECT_EQ(costOf(second, 1), 3671.0137_d); // (670 x 3,016.4383 + 330 x 5,000) / 1,000

    // A line of seven boxes, primed before the form stores it.
    const int back = newDocument("SRT", 4, "SO00001", 0);
    const int line =
        query<int>("INSERT INTO INTRANSDTL (SiteID, Sys) VALUES ('JKT', $1) RETURNING LineNo", back);
    execute("SELECT IN_InsertFromShipment('JKT', $1, $2, 'SO00001', 1, 7, 84, 'BOX', 0, 0, 0)", back, line);
    EXPECT_THAT(linksOf(back), ElementsAre(fmt::format("1|{}|1|2|24|3016.4383", first),
                                           fmt::format("1|{}|1|5|60|3671.0137", second)));
    execute("UPDATE INTRANSDTL SET ItemID = 'PEN', LocationID = 'MAIN', QT = 7, UnitID = 'BOX', Qty = 84,"
            " OrderNo = 'SO00001', OrderLineNo = 1 WHERE SiteID = 'JKT' AND Sys = $1",
            back);
    // (60 x 3,671.0137 + 24 x 3,016.4383) / 84
    EXPECT_EQ(costOf(back, 1), 3483.9922_d);

    // Called again for the line, the links are drawn anew; what others have returned is no longer open.
    execute("SELECT IN_InsertFromShipment('JKT', $1, 1, 'SO00001', 1, 1, 12, 'BOX', 0, 0, 0)", back);
    EXPECT_THAT(linksOf(back), ElementsAre(fmt::format("1|{}|1|1|12|3671.0137", second)));
    EXPECT_EQ(costOf(back, 1), 3671.0137_d) << "what is not linked comes back at the same cost";
    const int other = newDocument("SRT", 4, "SO00001", 0);
    execute("INSERT INTO INTRANSDTL (SiteID, Sys) VALUES ('JKT', $1)", other);
    execute("SELECT IN_InsertFromShipment('JKT', $1, 1, 'SO00001', 1, 10, 120, 'BOX', 0, 0, 0)", other);
    EXPECT_THAT(linksOf(other), ElementsAre(fmt::format("1|{}|1|5|60|3016.4383", first),
                                            fmt::format("1|{}|1|4|48|3671.0137", second)));
}

TEST_F(SalesReturn, ADownloadedReturnIsLinkedToWhatWasShipped)
{
    const int shipment = newDocument("SHP", 3, "SO00001", 0);
    const int back = newDocument("SRT", 4, "SO00001", 1);
    EXPECT_THAT(linksOf(back), ElementsAre(fmt::format("1|{}|1|10|120|3016.4384", shipment),
                                           fmt::format("2|{}|2|20|20|40000", shipment)));
    EXPECT_EQ(costOf(back, 2), 40000);
    // The paper goes back into a layer of its own at the cost at which it left.
    EXPECT_THAT(queryRows("SELECT Qty, COGSUnit FROM INFIFOBALANCE WHERE ItemID = 'PAPER' ORDER BY FIFO_ID"),
                ElementsAre("80|40000", "100|42000", "20|40000"));

    execute("UPDATE INTRANSHDR SET Approved = 1 WHERE SiteID = 'JKT' AND Sys = $1", back);
    EXPECT_THAT(failureOf([&] {
                    execute("SELECT IN_InsertFromShipment('JKT', $1, 1, 'SO00001', 1, 1, 12, 'BOX', 0, 0, 0)",
                            back);
                }),
                HasSubstr("approved"));
    skipConsistencyCheck(); // approved here without its approvers
}

// Even a voided return keeps its links to the shipment lines it named.
TEST_F(SalesReturn, AShipmentLineThatComesBackStays)
{
    const int shipment = newDocument("SHP", 3, "SO00001", 0);
    const int back = newDocument("SRT", 4, "SO00001", 1);
    const std::string statements[] = {
        "DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = 1",
        "UPDATE INTRANSDTL SET QT = 1, Qty = 12 WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = 1",
    };
    for (const bool voided : {false, true}) {
        if (voided) execute("SELECT IN_Void('JKT', $1, 'CLERK')", back);
        for (const auto& statement : statements)
            EXPECT_THAT(failureOf([&] { execute(statement, shipment); }), HasSubstr("Goods of line 1 of SHP"))
                << statement;
    }
    execute("UPDATE INTRANSDTL SET Remarks = 'Dented' WHERE SiteID = 'JKT' AND Sys = $1", shipment);
}

/// Two clerks at the same order at once: the first keeps its transaction open a while once its work is
/// stored, and the second acts meanwhile, on the shipment of the order that was stored before.
struct Crossing {
    const char* name;
    std::function<void(int shipment)> first;
    std::function<void(int shipment)> second;
    const char* refusal; // of the second; empty when it goes through
};

void PrintTo(const Crossing& crossing, std::ostream* out)
{
    *out << crossing.name;
}

void downloadReturn(int)
{
    newDocument("SRT", 4, "SO00001", 1);
}

void downloadShipment(int)
{
    newDocument("SHP", 3, "SO00001", 0);
}

void voidDocument(int sys)
{
    execute("SELECT IN_Void('JKT', $1, 'CLERK')", sys);
}

void deleteFirstLine(int sys)
{
    execute("DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = 1", sys);
}

const Crossing crossings[] = {
    {"ShipmentLineDeletedWhileAReturnOfItIsStored", downloadReturn, deleteFirstLine,
     "Goods of line 1 of SHP"},
    {"ShipmentVoidedWhileAReturnOfItIsStored", downloadReturn, voidDocument, "have been returned"},
    {"ReturnDownloadedWhileTheShipmentIsVoided", voidDocument, downloadReturn, ""},
    {"TwoReturnsDownloaded", downloadReturn, downloadReturn, ""},
    {"TwoShipmentsDownloaded", downloadShipment, downloadShipment, ""},
};

class ReturnsAtOnce : public CommittingTest, public testing::WithParamInterface<Crossing> {};

// Whichever comes first, the order never ships more than was ordered nor takes back more than was shipped,
// and a return never names a shipment that is gone.
TEST_P(ReturnsAtOnce, NeverTakeBackMoreThanWasShipped)
{
    const int shipment = newDocument("SHP", 3, "SO00001", 0);
    const auto failures = concurrently(2, [&](int clerk) {
        if (clerk == 0) {
            inTransaction([&] {
                GetParam().first(shipment);
                execute("SELECT pg_advisory_xact_lock(4711)");
                execute("SELECT pg_sleep(0.3)");
            });
        } else {
            while (!query<bool>(
                "SELECT EXISTS (SELECT FROM pg_locks WHERE locktype = 'advisory' AND objid = 4711"
                " AND granted)"))
                execute("SELECT pg_sleep(0.01)");
            GetParam().second(shipment);
        }
    });
    if (*GetParam().refusal)
        EXPECT_THAT(failures, ElementsAre(HasSubstr(GetParam().refusal)));
    else
        EXPECT_THAT(failures, ElementsAre());
    EXPECT_THAT(
        queryRows("SELECT d.LineNo, d.Qty, d.QtyShipped, d.QtyReturned FROM PSTRANSHDR h JOIN"
                  " PSTRANSDTL d USING (SiteID, Sys) WHERE h.TrNo = 'SO00001' AND (d.QtyShipped > d.Qty"
                  " OR d.QtyReturned > d.QtyShipped)"),
        ElementsAre());
    EXPECT_THAT(queryRows("SELECT r.Sys, r.LineNo FROM INRETURNDTL r JOIN INTRANSHDR h USING (SiteID, Sys)"
                          " JOIN INTRANSHDR s ON s.TrNo = r.ShipmentNo WHERE h.Void_ = 0 AND s.Void_ = 1"),
                ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(Crossings, ReturnsAtOnce, testing::ValuesIn(crossings),
                         [](const auto& crossing) { return std::string{crossing.param.name}; });

} // namespace
} // namespace kestramole
