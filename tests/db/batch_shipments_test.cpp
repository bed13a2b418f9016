/*
 * Checks the database functions that turn open sales order lines into shipments in one batch. A
 * session's rows in SOTOSHIP carry the work: a fill offers the open lines, a test marks some of
 * them, and the create step ships the marked ones and removes them from the session. Lines that
 * could not be shipped stay there, still marked. The tests then compare the shipments, the shipped
 * quantities on the orders, the rows left in the session and the stock. Two of them work from
 * ranges instead of marked lines, and the last runs two sessions at the same time.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A session offered the open lines of the approved sales orders of type SO of the customers, as the
/// shipment-creation window fills one.
int offeredSession(int session, const char* fromCustomer, const char* toCustomer)
{
    execute("INSERT INTO SOTOSHIP (SessionID, SONo, LineNo) VALUES ($1, '0', 0)", session);
    return query<int>(
        "SELECT SOToShip($1, 'JKT', 'NSD', $2, $3, current_date - 30, current_date, 'SO', 'SO', 0,"
        " '', 'CLERK')",
        session, fromCustomer, toCustomer);
}

// Has to follow offeredSession() for the same session: the UPDATE finds nothing, and says nothing,
// if the line was not offered.
void mark(int session, const char* order, int line)
{
    execute("UPDATE SOTOSHIP SET Selected = 1 WHERE SessionID = $1 AND SONo = $2 AND LineNo = $3", session,
            order, line);
}

// Returns how many shipments were made, not how many lines. A line that can no longer be shipped
// merely lowers the result, while a wrong type or a closed period raises an error.
int create(int session, const char* type = "SHM")
{
    return query<int>("SELECT IN_CreateShipment($1, 'JKT', 'NSD', 2, current_date, $2, 'CLERK', 2, '0', '')",
                      session, type);
}

// Reads only type SHM, the default of create(). The last column counts the approval rows that each
// shipment was given. OrderNo is expected to be empty on the header, since a batch shipment can
// join several orders and the numbers are kept on its lines.
std::vector<std::string> batchShipments()
{
    return queryRows(
        "SELECT TrNo, CustSellTo, NetAmt, DiscAmt, OrderNo, CreatedBy,"
        " (SELECT count(*) FROM INTRANSHDRAPPROVAL a WHERE (a.SiteID, a.Sys) = (h.SiteID, h.Sys))"
        " FROM INTRANSHDR h WHERE TrType = 'SHM' ORDER BY TrNo");
}

// QT is counted in the line's own unit and Qty in pieces, so 10 BOX reads as 120. The last column
// adds up the line's separate tax rows and should equal the TaxAmt on the line itself.
std::vector<std::string> linesOf(const char* number)
{
    return queryRows("SELECT d.LineNo, d.ItemID, d.QT, d.UnitID, d.Qty, d.GrossAmt, d.DiscAmt, d.InvDiscAmt,"
                     " d.TaxAmt, d.NetAmt, d.OrderNo, d.OrderLineNo,"
                     " (SELECT sum(t.TaxAmt) FROM INTRANSTAXDTL t WHERE (t.SiteID, t.Sys, t.LineNo)"
                     "  = (d.SiteID, d.Sys, d.LineNo))"
                     " FROM INTRANSDTL d JOIN INTRANSHDR h USING (SiteID, Sys) WHERE h.TrNo = $1 ORDER BY 1",
                     number);
}

// The result is in base units: after 10 boxes of 12 have gone out it is 120, not 10.
Decimal shipped(const char* order, int line)
{
    return query<Decimal>("SELECT d.QtyShipped FROM PSTRANSDTL d JOIN PSTRANSHDR o USING (SiteID, Sys)"
                          " WHERE o.TrNo = $1 AND d.LineNo = $2",
                          order, line);
}

std::vector<std::string> sessionRows(int session)
{
    return queryRows("SELECT SONo, LineNo, Selected FROM SOTOSHIP WHERE SessionID = $1 ORDER BY 1, 2",
                     session);
}

// Reads period 2, the one that create() ships in. Tests compare the figure before and after, so
// they don't depend on how much stock there was to begin with.
Decimal penAtMain()
{
    return query<Decimal>("SELECT EndQty FROM VSTOCKBYPERIOD WHERE ItemID = 'PEN' AND LocationID = 'MAIN'"
                          " AND LotID = '' AND PeriodID = 2");
}

using BatchShipments = DatabaseTest;

TEST_F(BatchShipments, TheSessionIsOfferedWhatIsLeftOfTheApprovedOrdersInTheRanges)
{
    // SO00009 is not approved, SO00007 is a drop shipment, and C002's orders lie outside the range.
    EXPECT_EQ(offeredSession(1, "C001", "C001"), 8);
    // Nine rows for the eight lines counted above, because the session's '0' row is among them.
    // Everything starts with Selected at 0, so nothing ships until it is marked.
    EXPECT_THAT(queryRows("SELECT SONo, LineNo, QT, UnitID, Selected FROM SOTOSHIP WHERE SessionID = 1"
                          " ORDER BY 1, 2"),
                ElementsAre("0|0|0||0", "SO00001|1|10|BOX|0", "SO00001|2|20|REAM|0", "SO00002|1|12|PCS|0",
                            "SO00002|2|2|PCS|0", "SO00002|3|1|JOB|0", "SO00021|1|100|PCS|0",
                            "SO00021|2|10|REAM|0", "SO00025|1|24|PCS|0"));
    // A second fill of the same session adds nothing twice.
    EXPECT_EQ(query<int>("SELECT SOToShip(1, 'JKT', 'NSD', 'C001', 'C001', current_date - 30, current_date,"
                         " 'SO', 'SO', 0, '', 'CLERK')"),
              0);
}

TEST_F(BatchShipments, OneShipmentPerCustomerAndTermsFromTheMarkedLinesOnly)
{
    const auto penBefore = penAtMain();
    offeredSession(1, "C001", "C003");
    mark(1, "SO00001", 1);
    mark(1, "SO00001", 2);
    mark(1, "SO00021", 1);
    mark(1, "SO00004", 1);
    // An empty answer means that no currency among the marked lines lacks a rate for period 2.
    EXPECT_EQ(query<std::string>("SELECT IN_CheckRateShp(1, 2)"), "");
    EXPECT_EQ(create(1), 2);

    // C001: 10 BOX of PEN at 60,000 = 600,000 + 10 % tax; 20 REAM of PAPER at 50,000 less 10 % = 900,000
    // + 90,000; 100 PEN of SO00021 at 5,000 = 500,000 + 50,000: 2,200,000 in all. C003: 10 STAPLER at
    // 30,000 = 300,000 less its 5 % share of the order's invoice discount, 15,000, + 28,500 tax.
    EXPECT_THAT(batchShipments(),
                ElementsAre("SHM00001|C001|2200000|0||CLERK|2", "SHM00002|C003|313500|15000||CLERK|2"));
    EXPECT_THAT(linesOf("SHM00001"),
                ElementsAre("1|PEN|10|BOX|120|600000|0|0|60000|660000|SO00001|1|60000",
                            "2|PAPER|20|REAM|20|1000000|100000|0|90000|990000|SO00001|2|90000",
                            "3|PEN|100|PCS|100|500000|0|0|50000|550000|SO00021|1|50000"));
    EXPECT_THAT(linesOf("SHM00002"),
                ElementsAre("1|STAPLER|10|PCS|10|300000|0|15000|28500|313500|SO00004|1|28500"));
    EXPECT_EQ(shipped("SO00001", 1), 120);
    EXPECT_EQ(shipped("SO00021", 2), 0);
    // The lines shipped leave the session; the one left unmarked stays for another try.
    EXPECT_THAT(sessionRows(1),
                ElementsAre("0|0|0", "SO00002|1|0", "SO00002|2|0", "SO00002|3|0", "SO00004|2|0",
                            "SO00008|1|0", "SO00021|2|0", "SO00022|1|0", "SO00025|1|0"));
    // Both pen lines leave from MAIN: 10 boxes of 12 make 120, and the 100 loose pens of SO00021
    // bring it to 220.
    EXPECT_EQ(penAtMain() - penBefore, -220);
}

TEST_F(BatchShipments, NoOrderLineIsShippedTwice)
{
    // Two windows offered the same line; the second creates after the first.
    offeredSession(1, "C001", "C001");
    // Both sessions must be filled before either creates. Filled later, the second would not be
    // offered the line at all, and the check made at creation would go untested.
    offeredSession(2, "C001", "C001");
    mark(1, "SO00021", 1);
    mark(2, "SO00021", 1);
    EXPECT_EQ(create(1), 1);
    EXPECT_EQ(create(2), 0);
    EXPECT_EQ(shipped("SO00021", 1), 100);
    // The refused line is neither removed nor unmarked, so the session still shows what was asked
    // for and not shipped.
    EXPECT_THAT(sessionRows(2), testing::Contains("SO00021|1|1"));
    // Nor is a line that has been shipped offered again.
    EXPECT_EQ(query<int>("SELECT count(*) FROM SOTOSHIP WHERE SessionID = 3"), 0);
    offeredSession(3, "C001", "C001");
    EXPECT_EQ(
        query<int>("SELECT count(*) FROM SOTOSHIP WHERE SessionID = 3 AND SONo = 'SO00021' AND LineNo = 1"),
        0);
}

TEST_F(BatchShipments, StockThatForbidsMinusIsSharedAcrossTheBatch)
{
    // MAIN holds 50 staplers: C002's 45 come first, and C003's 10 find only 5 left.
    execute("UPDATE PSTRANSDTL d SET QT = 45, Qty = 45 FROM PSTRANSHDR o"
            " WHERE (o.SiteID, o.Sys) = (d.SiteID, d.Sys) AND o.TrNo = 'SO00022'");
    offeredSession(1, "C002", "C003");
    mark(1, "SO00022", 1);
    mark(1, "SO00004", 1);
    mark(1, "SO00004", 2);
    EXPECT_EQ(create(1), 2);
    EXPECT_THAT(linesOf("SHM00002"), ElementsAre(testing::StartsWith("1|TAPE|70|")));
    EXPECT_EQ(shipped("SO00004", 1), 0);
    EXPECT_THAT(sessionRows(1), testing::Contains("SO00004|1|1"));
}

TEST_F(BatchShipments, AShipmentThatFailsIsLeftOutWholeAndTheOthersAreMade)
{
    execute("CREATE FUNCTION refuse_c003() RETURNS trigger LANGUAGE plpgsql AS"
            " $$ BEGIN RAISE 'C003 is on hold.'; END $$");
    // Makes the database refuse the header of any shipment to C003, so the failure strikes in the
    // middle of the batch and not in the checks before it.
    execute("CREATE TRIGGER refuse_c003 BEFORE INSERT ON INTRANSHDR FOR EACH ROW"
            " WHEN (NEW.CustSellTo = 'C003') EXECUTE FUNCTION refuse_c003()");
    offeredSession(1, "C001", "C003");
    mark(1, "SO00004", 1);
    mark(1, "SO00004", 2);
    mark(1, "SO00021", 1);
    mark(1, "SO00022", 1);
    EXPECT_EQ(create(1), 2);
    // The numbers follow on without a gap where C003's shipment would have been.
    EXPECT_THAT(batchShipments(),
                ElementsAre(testing::StartsWith("SHM00001|C001|"), testing::StartsWith("SHM00002|C002|")));
    EXPECT_EQ(shipped("SO00004", 1), 0);
    EXPECT_EQ(shipped("SO00004", 2), 0);
    // Both of C003's lines remain marked, so creating again for this session would try them once
    // more.
    EXPECT_THAT(sessionRows(1), testing::IsSupersetOf({"SO00004|1|1", "SO00004|2|1"}));
}

TEST_F(BatchShipments, TheLotsThatAnOrderLineNamesComeWithIt)
{
    execute("INSERT INTO PSTRANSLOT SELECT SiteID, Sys, 1, lot, 6 FROM PSTRANSHDR,"
            " unnest(ARRAY['INK-2401', 'INK-2402']) lot WHERE TrNo = 'SO00002'");
    offeredSession(1, "C001", "C001");
    mark(1, "SO00002", 1);
    EXPECT_EQ(create(1), 1);
    EXPECT_THAT(queryRows("SELECT l.LineNo, l.LotID, l.Qty, l.OrderRefNo FROM INTRANSLOT l"
                          " JOIN INTRANSHDR h USING (SiteID, Sys) WHERE h.TrNo = 'SHM00001' ORDER BY 1, 2"),
                ElementsAre("1|INK-2401|6|SO00002", "1|INK-2402|6|SO00002"));
}

TEST_F(BatchShipments, ATypeNumberedByHandOrAClosedPeriodIsRefused)
{
    offeredSession(1, "C001", "C001");
    mark(1, "SO00021", 1);
    EXPECT_THAT(failureOf([] { create(1, "SHH"); }), testing::HasSubstr("numbered by hand"));
    EXPECT_THAT(failureOf([] { create(1, "SRT"); }), testing::HasSubstr("SRT is not a shipment type."));
    // The period is closed only after the two type checks, so each refusal has a single cause.
    execute("UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = 2");
    EXPECT_THAT(failureOf([] { create(1); }), testing::HasSubstr("cannot be made in period 2"));
    EXPECT_EQ(shipped("SO00021", 1), 0);
}

TEST_F(BatchShipments, RatesMissingForACurrencyAreNamed)
{
    execute("DELETE FROM QJXRATE WHERE XRPeriod = 2 AND Ccy2 = 'USD'");
    offeredSession(1, "C001", "C004");
    mark(1, "SO00021", 1);
    // SO00003 is already in the session but not marked, and its missing USD rate is not reported.
    // Only once it is marked does the check name the currency.
    EXPECT_EQ(query<std::string>("SELECT IN_CheckRateShp(1, 2)"), "");
    mark(1, "SO00003", 1);
    EXPECT_EQ(query<std::string>("SELECT IN_CheckRateShp(1, 2)"), "USD");
    EXPECT_EQ(
        query<std::string>("SELECT IN_CheckRate(2, 'C004', 'C004', current_date - 30, current_date, 'SO',"
                           " 'SO', 'N30', 'N30', 'E', '')"),
        "USD");
    // The same check by ranges instead of by session: with C001 alone in the range no rate is
    // missing, while the range of C004 above names USD.
    EXPECT_EQ(
        query<std::string>("SELECT IN_CheckRate(2, 'C001', 'C001', current_date - 30, current_date, 'SO',"
                           " 'SO', 'N30', 'N30', 'E', '')"),
        "");
}

TEST_F(BatchShipments, ByRangesATypeOfOneOrderShipsEachOrderWhole)
{
    const auto before = query<int>("SELECT count(*) FROM SOTOSHIP");
    // Type SHP makes one shipment per order where SHM joins them, so C001's four open orders give
    // four shipments. Nothing is marked first: the ranges choose the orders, and all their open
    // lines go, 2 + 3 + 2 + 1 = 8.
    EXPECT_EQ(
        query<int>("SELECT IN_ProcessShipment(current_date, 'SHP', 2, 'CLERK', 'C001', 'C001',"
                   " current_date - 30, current_date, 'SO', 'SO', 'N30', 'N30', 'E', '', 'JKT', 'NSD')"),
        4);
    EXPECT_THAT(queryRows("SELECT h.OrderNo, count(*) FROM INTRANSHDR h JOIN INTRANSDTL d USING (SiteID, Sys)"
                          " WHERE h.TrType = 'SHP' AND h.CreatedBy = 'CLERK' AND h.TrDate = current_date"
                          " AND h.OrderNo <> '' GROUP BY 1 ORDER BY 1"),
                testing::IsSupersetOf({"SO00001|2", "SO00002|3", "SO00021|2", "SO00025|1"}));
    EXPECT_EQ(shipped("SO00002", 3), 1);
    // Working from ranges must leave no session rows behind, so the count has to be what it was
    // before the call.
    EXPECT_EQ(query<int>("SELECT count(*) FROM SOTOSHIP"), before);
}

using BatchShipmentsAtOnce = CommittingTest;

TEST_F(BatchShipmentsAtOnce, TwoWorkstationsCreatingAtOnceShipALineOnce)
{
    offeredSession(1, "C001", "C001");
    offeredSession(2, "C001", "C001");
    for (int session : {1, 2})
        execute("UPDATE SOTOSHIP SET Selected = 1 WHERE SessionID = $1 AND LineNo <> 0", session);
    // Sized before the calls start, so each one writes to an element of its own and the vector
    // never grows while both run. Call n works on session n + 1.
    std::vector<int> made(2);
    const auto failures = concurrently(2, [&](int n) { made[n] = create(n + 1); });
    EXPECT_THAT(failures, IsEmpty());
    // Either call may win, so only the sum is fixed: one makes the single shipment for C001 and
    // the other makes none. The empty list of failures shows that the loser ends normally, without
    // an error.
    EXPECT_EQ(made[0] + made[1], 1);
    EXPECT_THAT(
        queryRows(
            "SELECT d.LineNo, d.Qty, d.QtyShipped FROM PSTRANSDTL d JOIN PSTRANSHDR o USING (SiteID, Sys)"
            " WHERE o.TrNo = 'SO00002' ORDER BY 1"),
        ElementsAre("1|12|12", "2|2|2", "3|1|1"));
}

} // namespace
} // namespace kestramole
