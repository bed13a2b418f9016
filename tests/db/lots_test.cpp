/*
 * Checks how lots reach a shipment and how new lot numbers are drawn. Lots come either from
 * IN_AutoDownloadLot, which fills a saved line with what expires first or with what the order
 * names, or from scans, which add one lot at a time and may create or grow the line. Both change
 * the stock that lotStock reads, so the order of calls within a test matters. The last tests draw
 * lot IDs from a shared counter, alone and from four workers at once.
 */
#include "tests/support/database.h"

#include <set>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// A shipment of this month at JKT for C001, downloading its order when it names one.
int newShipment(const std::string& type, const std::string& order = "")
{
    // With an order number the insert of this header alone brings in the order's lines, so tests
    // read or fill them straight away. An empty number leaves the shipment without lines.
    return query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc,"
        " CurrencyID, OrderNo, CreatedBy)"
        " VALUES ('JKT', 2, 3, $1, current_date, 2, 102, 'NSD', 'C001', 'C001', 'C001', 'C001', 'N30', 30,"
        " 'E', 'IDR', $2, 'CLERK') RETURNING Sys",
        type, order);
}

std::vector<std::string> lotsOf(int sys)
{
    // Sorting by line and then by lot makes the result independent of the order in which the lots
    // were written.
    return queryRows(
        "SELECT LineNo, LotID, Qty FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY 1, 2", sys);
}

std::vector<std::string> linesOf(int sys)
{
    return queryRows(
        "SELECT LineNo, ItemID, QT, Qty, NetAmt FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1"
        " ORDER BY LineNo",
        sys);
}

Decimal downloadLots(int sys, const char* unit, int wanted)
{
    return query<Decimal>(
        "SELECT IN_AutoDownloadLot('JKT', $1, 1, 'SO00002', 1, 'INK', 'MAIN', $2, $3, 'CLERK')", sys, wanted,
        unit);
}

std::string scan(int sys, const char* lot, int qty = 1)
{
    // A refused scan comes back as a sentence, not as an error, so the tests compare the text.
    // "Success" is the one good answer.
    return query<std::string>("SELECT IN_ShipmentInsertLot($1, 'JKT', $2, $3, 1)", lot, sys, qty);
}

Decimal lotStock(const char* lot)
{
    // Asks about ink at MAIN in period 2, the period that newShipment books into, so a shipment's
    // lots show up here at once.
    return query<Decimal>("SELECT EndQty FROM VINLOT WHERE ItemID = 'INK' AND LocationID = 'MAIN' AND LotID "
                          "= $1 AND PeriodID = 2",
                          lot);
}

using LotDownload = DatabaseTest;

TEST_F(LotDownload, WhatExpiresFirstGoesFirstAndTheLotsAreReplaced)
{
    // SO00002 downloads 12 ink without lots; INK-2401 (24) expires before INK-2402 (12).
    const int sys = newShipment("SHP", "SO00002");
    // 30 pieces are wanted: all 24 of INK-2401 and 6 of INK-2402. At 12 to a box that is 2.5
    // boxes. INK-2402 keeps 12 - 6 = 6.
    EXPECT_EQ(downloadLots(sys, "BOX", 30), 2.5_d);
    EXPECT_THAT(lotsOf(sys), ElementsAre("1|INK-2401|24", "1|INK-2402|6"));
    EXPECT_EQ(lotStock("INK-2402"), 6);

    // The line's earlier lots are given back before new ones are chosen. INK-2401 therefore has
    // its 24 again and can cover the 12 alone, and INK-2402 is back at 12.
    EXPECT_EQ(downloadLots(sys, "PCS", 12), 12);
    EXPECT_THAT(lotsOf(sys), ElementsAre("1|INK-2401|12"));
    EXPECT_EQ(lotStock("INK-2401"), 12);
    EXPECT_EQ(lotStock("INK-2402"), 12);
}

TEST_F(LotDownload, LotsThatTheOrderNamesComeAsFarAsOtherLinesHaveNotTakenThem)
{
    execute(
        "INSERT INTO PSTRANSLOT SELECT SiteID, Sys, 1, 'INK-2402', 5 FROM PSTRANSHDR WHERE TrNo = 'SO00002'");
    // This shipment takes 3 of the 5 that the order names of INK-2402.
    const int first = newShipment("SHD");
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, OrderNo, OrderLineNo)"
            " VALUES ('JKT', $1, 'INK', 'MAIN', 3, 'PCS', 3, 'SO00002', 1)",
            first);
    EXPECT_EQ(query<Decimal>("SELECT IN_AutoDownloadLot('JKT', $1, 1, 'SO00002', 1, 'INK', 'MAIN', 3, 'PCS',"
                             " 'CLERK')",
                             first),
              3);
    const int second = newShipment("SHP", "SO00002");
    // 12 are wanted, but 5 - 3 = 2 is all that is left of the named lot. INK-2401 has stock and
    // expires sooner, yet it does not fill the gap because the order does not name it.
    EXPECT_EQ(downloadLots(second, "PCS", 12), 2);
    EXPECT_THAT(lotsOf(second), ElementsAre("1|INK-2402|2"));
}

TEST_F(LotDownload, ALotLineThatTheDatabaseWritesCarriesWhatIsKnownOfItsLot)
{
    // The lot's expiry date, unique IDs and receiving reference, as they stand on the lot at MAIN.
    execute("UPDATE INLOTINFO SET UniqueID1 = 'U-1', UniqueID2 = 'U-2', ManualRef = 'GRN/0815'"
            " WHERE ItemID = 'INK' AND LotID = 'INK-2402'");
    // The expiry date is read as a number of days from today, so the expected 180 and 365 hold on
    // whatever day the test runs.
    const std::string facts = "SELECT LineNo, LotID, Expired - current_date, UniqueID1, UniqueID2, ManualRef"
                              " FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY 1, 2";
    const int downloaded = newShipment("SHP", "SO00002");
    // 30 is more than INK-2401 holds, which forces the second lot, the one with the facts set
    // above, onto the line.
    downloadLots(downloaded, "PCS", 30);
    EXPECT_THAT(queryRows(facts, downloaded),
                ElementsAre("1|INK-2401|180|||", "1|INK-2402|365|U-1|U-2|GRN/0815"));

    // Scanning is another way in and must fill in the same facts. The printer's lot has no expiry
    // date, hence the empty place after its ID.
    const int scanned = newShipment("SHD");
    EXPECT_EQ(scan(scanned, "INK-2402"), "Success");
    EXPECT_EQ(scan(scanned, "PRN-1004"), "Success");
    EXPECT_THAT(queryRows(facts, scanned),
                ElementsAre("1|INK-2402|365|U-1|U-2|GRN/0815", "2|PRN-1004||E-8004|F-10004|"));
}

TEST_F(LotDownload, AVoidDocumentOrAnUnsavedLineIsRefused)
{
    const int sys = newShipment("SHD");
    EXPECT_THAT(failureOf([&] { downloadLots(sys, "PCS", 1); }), HasSubstr("Save the line"));
    // The line is still missing, but now the answer is about the void document, so that is looked
    // at first.
    execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", sys);
    EXPECT_THAT(failureOf([&] { downloadLots(sys, "PCS", 1); }), HasSubstr("void"));
}

using LotScanning = DatabaseTest;

TEST_F(LotScanning, ScansFillTheOrderLineAndGrowItOnlyWithinTheOrder)
{
    const int sys = newShipment("SHP", "SO00002");
    EXPECT_EQ(scan(sys, "PRN-1001"), "Success");
    // The lot is found whatever the case of its letters, and the lot list below shows it in
    // capitals.
    EXPECT_EQ(scan(sys, "prn-1002"), "Success");
    // The order asks for 2 printers and both are scanned, so 2 - 2 = 0 are left. The next scan, of
    // PRN-1001 again, fails for another reason: its single unit is already on this shipment.
    EXPECT_EQ(scan(sys, "PRN-1003"), "Order SO00002 has no more than 0.00 of PRINTER left to ship.");
    EXPECT_EQ(scan(sys, "PRN-1001"), "Lot ID PRN-1001 is not in stock for order SO00002.");
    EXPECT_EQ(scan(sys, "PRN-1004", 2), "A serial number is scanned one at a time.");
    EXPECT_EQ(scan(sys, "NO-SUCH-LOT"), "Lot ID NO-SUCH-LOT is not in stock for order SO00002.");
    EXPECT_EQ(scan(sys, "INK-2401", 0), "The quantity must be more than nothing.");
    // None of the refused scans may leave a trace: there are two lots, and no line has grown. The
    // printer line came with 2 from the order, and the scans filled it without adding to it.
    EXPECT_THAT(lotsOf(sys), ElementsAre("2|PRN-1001|1", "2|PRN-1002|1"));
    EXPECT_THAT(linesOf(sys),
                ElementsAre("1|INK|12|12|1320000", "2|PRINTER|2|2|6600000", "3|INSTALL|1|1|275000"));

    // The order names other lots of ink than the one scanned.
    execute("INSERT INTO PSTRANSLOT SELECT SiteID, Sys, 1, 'INK-2402', 12 FROM PSTRANSHDR WHERE TrNo = "
            "'SO00002'");
    // INK-2401 is in stock, but once the order names a lot for this line, others are turned away.
    EXPECT_EQ(scan(sys, "INK-2401"), "Order SO00002 asks for other lots of INK.");
}

TEST_F(LotScanning, WithoutAnOrderALineComesAtTheBasePriceAndGrowsWithEachScan)
{
    const int sys = newShipment("SHD");
    EXPECT_EQ(scan(sys, "INK-2402", 2), "Success");
    EXPECT_EQ(scan(sys, "INK-2402", 3), "Success");
    // INK-2402 starts with 12 and 5 are scanned, so 7 remain. The scan of 30 is refused as a whole
    // and does not take those 7.
    EXPECT_EQ(scan(sys, "INK-2402", 30), "Only 7.00 of lot INK-2402 is in stock at MAIN.");
    // 5 at 100,000 with 10 % VAT.
    EXPECT_THAT(linesOf(sys), ElementsAre("1|INK|5|5|550000"));
    // Both scans of the same lot end in one row of 5, on one line.
    EXPECT_THAT(lotsOf(sys), ElementsAre("1|INK-2402|5"));
    // The scans also keep the header and the tax rows up to date: 500,000 of goods plus 50,000 of
    // tax makes 550,000.
    EXPECT_EQ(query<Decimal>("SELECT NetAmt FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys), 550000);
    EXPECT_THAT(queryRows("SELECT TypeID, TaxAmt FROM INTRANSTAXDTL WHERE SiteID = 'JKT' AND Sys = $1", sys),
                ElementsAre("PPN|50000"));
    EXPECT_EQ(lotStock("INK-2402"), 7);
}

TEST_F(LotScanning, OnlyAnOpenShipmentOfOneOrderOrNoneTakesScannedLots)
{
    // The status is what GetStatusScanLot tells beforehand, and the refusal is the text that a
    // scan then gives, or "Success".
    struct Case {
        const char* type;
        const char* order;
        int status;
        const char* refusal;
    };
    const Case cases[] = {
        {"SHP", "SO00002", 1, "Success"},
        {"SHD", "", 1, "Success"},
        {"SHP", "", 0, "Choose the order before scanning its lots."},
        {"SHM", "", 0, "Lots cannot be scanned into a shipment of several orders."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const int sys = newShipment(c.type, c.order);
        // Both answers are asked for the same shipment because they must agree: status 1 goes with
        // a scan that works, 0 with one that is refused.
        EXPECT_EQ(query<int>("SELECT GetStatusScanLot('JKT', $1)", sys), c.status);
        EXPECT_EQ(scan(sys, "INK-2401"), c.refusal);
    }
    const int sys = newShipment("SHD");
    execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", sys);
    EXPECT_EQ(query<int>("SELECT GetStatusScanLot('JKT', $1)", sys), 0);
    // A document that does not exist gives 0 as well, without an error.
    EXPECT_EQ(query<int>("SELECT GetStatusScanLot('JKT', -1)"), 0);
}

using LotNumbers = DatabaseTest;

std::string newLotID(const char* item = "INK")
{
    // The date is fixed, so the expected IDs do not depend on the day of the test.
    return query<std::string>("SELECT IN_GetNewLotID($1, '2025-03-04', 'JKT', 'NSD')", item);
}

TEST_F(LotNumbers, ADrawPassesOverLotsGivenByHandAndWidensItsCounter)
{
    // As long as there is no row of numbering rules the check says 0, and a draw fails instead of
    // making up an ID.
    EXPECT_EQ(query<int>("SELECT IN_CheckAutonumberLotID()"), 0);
    EXPECT_THAT(failureOf([] { newLotID(); }), HasSubstr("numbering of lots"));
    execute("INSERT INTO INLOTAUTONUMBER (ID, Apply2Receiving_, Prefix, DateFormat, Digits)"
            " VALUES (1, 1, '{entity}-', 'YYMM', 1)");
    EXPECT_EQ(query<int>("SELECT IN_CheckAutonumberLotID()"), 1);

    // The prefix becomes "NSD-", March 2025 as YYMM gives "2503", and the first number in one
    // digit is "1".
    EXPECT_EQ(newLotID(), "NSD-25031");
    // The lot is written in small letters and belongs to another item, yet it still uses up number
    // 2. The next draw has to pass on to 3.
    execute("INSERT INTO INOPENINGSTOCK (ItemID, LocationID, PeriodID, Qty, COGSUnit, COGSUnit2, LotID)"
            " VALUES ('PRINTER', 'MAIN', 1, 1, 0, 0, 'nsd-25032')");
    EXPECT_EQ(newLotID(), "NSD-25033");
    // After 9 comes 10, which needs two digits though the rules say one: Digits is the least
    // width, not a limit.
    execute("UPDATE INLOTCOUNTER SET LastNumber = 9");
    EXPECT_EQ(newLotID(), "NSD-250310");

    // A counter that no longer fits in 30 characters fails rather than cut.
    execute("UPDATE INLOTAUTONUMBER SET Prefix = 'XXXX{site}', DateFormat = 'YYYYMMDDYY'");
    // The counter is kept under the text that comes before the number, here 4 + 10 + 10 = 24
    // characters. Six digits fill the 30, so 999999 is the last number that fits and 1000000 is
    // refused.
    execute("INSERT INTO INLOTCOUNTER VALUES ('XXXXABCDEFGHIJ2025030425', 999998)");
    const std::string longLot{"SELECT IN_GetNewLotID('INK', '2025-03-04', 'ABCDEFGHIJ', 'NSD')"};
    EXPECT_EQ(query<std::string>(longLot), "XXXXABCDEFGHIJ2025030425999999");
    EXPECT_THAT(failureOf([&] { query<std::string>(longLot); }), HasSubstr("have run out"));
}

TEST_F(LotNumbers, AUniqueIDIsTakenByAnotherLotOfTheItemInTheSamePlace)
{
    // PRN-1001 carries E-8001 first and F-10001 second.
    struct Case {
        const char* lot;
        const char* unique;
        int which;
        int taken;
    };
    // A match ignores the case of letters, but counts just within the same one of the two IDs:
    // E-8001 is a first ID and is free as a second. A lot does not clash with itself, and a blank
    // ID is never taken.
    const Case cases[] = {
        {"PRN-1002", "E-8001", 1, 1}, {"PRN-1002", "e-8001", 1, 1},  {"PRN-1001", "E-8001", 1, 0},
        {"PRN-1002", "E-8001", 2, 0}, {"PRN-1002", "F-10001", 2, 1}, {"PRN-1002", "E-9999", 1, 0},
        {"PRN-1002", "", 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(query<int>("SELECT IN_CheckUniqueID('PRINTER', 2, $1, $2, $3)", c.lot, c.unique, c.which),
                  c.taken)
            << c.lot << " " << c.unique << " " << c.which;
    // The same ID is free for ink, since it belongs to a printer.
    EXPECT_EQ(query<int>("SELECT IN_CheckUniqueID('INK', 2, 'X', 'E-8001', 1)"), 0);
}

// In PostgreSQL a session sees the rows of another just when they are committed. Numbering rules
// that several sessions share therefore need a fixture other than DatabaseTest.
class LotNumbersAtOnce : public CommittingTest {};

TEST_F(LotNumbersAtOnce, NoLotIDIsDrawnTwice)
{
    execute("INSERT INTO INLOTAUTONUMBER (ID, Apply2Receiving_, Prefix, DateFormat, Digits)"
            " VALUES (1, 1, 'L', 'YYMM', 4)");
    // The four places exist before the workers start, and each worker adds to its own one, so no
    // lock is needed.
    std::vector<std::vector<std::string>> drawn(4);
    const auto failures = concurrently(4, [&](int n) {
        // Ink and printers draw in turn from the same counter, so an ID given twice across items
        // would show up too.
        for (int i = 0; i < 25; ++i) drawn[n].push_back(newLotID(n % 2 == 0 ? "INK" : "PRINTER"));
    });
    EXPECT_THAT(failures, IsEmpty());
    std::set<std::string> lots;
    for (const auto& each : drawn) lots.insert(each.begin(), each.end());
    // The set drops repeats, so 4 x 25 = 100 entries means that no ID came twice. With L25030100
    // as the greatest, numbers 1 to 100 were used without a gap; comparing as text works because
    // the IDs are equally long.
    EXPECT_THAT(lots, SizeIs(100));
    EXPECT_EQ(*lots.rbegin(), "L25030100");
}

} // namespace
} // namespace kestramole
