#include "platform/suite/settings.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/lines/line_form.h"
#include "src/lines/lines.h"
#include "tests/support/screen.h"

// A clerk moves shipment lines between locations and types their quantities. The demo company's pens
// are in stock at MAIN (600), at the loading yard, which may go below nothing (10), and at Surabaya;
// its ink is kept by lots at MAIN: INK-2401 24, INK-2402 and INK-2403 12 pieces each, 12 to a box.

namespace kestramole {
namespace {

constexpr short changing = 2;

class LineQuantities : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        // The demo's colour must come from its list; these lines need none.
        execute("UPDATE QJSETUP SET DtlLookup1 = 0");
    }

    /// A stored line of a new document of this month at JKT, of the type.
    void lineOf(const char* type, const char* item, const char* location, const char* qt, const char* unit,
                const char* qty)
    {
        documentOf(type, "");
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, Qty2, Description)"
                " SELECT 'JKT', $1, $2::text, $3, $4::numeric, $5, $6::numeric, $6::numeric, Description"
                " FROM INITEM WHERE ItemID = $2::text",
                header.Sys, item, location, qt, unit, qty);
        line.fetch("JKT", header.Sys, 1);
    }

    /// A new document of the type that ships the order, with the lines that the database gave it from
    /// the order; its first line in the buffer.
    void orderLineOf(const char* type, const char* order)
    {
        documentOf(type, order);
        line.fetch("JKT", header.Sys, 1);
    }

    void documentOf(const char* type, const char* order)
    {
        const int sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID,"
            " OrderNo, CreatedBy)"
            " SELECT 'JKT', 2, t.TransCode, t.TrType, current_date, 2, 102, 'NSD', c, c, c, c, 'N30', 30, "
            "'E',"
            " 'IDR', $2::text, 'CLERK'"
            " FROM QJTRTYPE t, coalesce((SELECT CustBillTo FROM PSTRANSHDR WHERE TrNo = $2::text), 'C001') "
            "AS c"
            " WHERE t.TrType = $1 RETURNING Sys",
            type, order);
        header.fetch("JKT", sys);
    }

    /// The line form as the header form opens it on a direct shipment, or on one from a sales order.
    static void directLine() { FSHIPMENTDTL(changing, 0, 0, 0, 0, 0, 0, 0, "C", 0, 0); }
    static void orderLine() { FSHIPMENTDTL(changing, 0, 0, 1, 0, 0, 0, 0, "C", 0, 0); }

    std::vector<std::string> storedLots()
    {
        return queryRows("SELECT LotID, QT, UnitID, Qty FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1"
                         " ORDER BY LotID",
                         line.Sys);
    }

    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(LineQuantities, ALocationThatCannotServeTheLineIsRefusedAndLeavesNoMinusStockBehind)
{
    lineOf("SHD", "PEN", "MAIN", "5", "PCS", "5");
    open(directLine, [&](Screen form) {
        // Unknown, blocked, under inspection, in transit, of another site, of the shop's entity (which lets
        // its stock go below nothing), and without pens.
        for (const auto* refused : {"NOPE", "OLD", "QA", "TRANSIT", "SBY", "SHOP", "WIP"}) {
            form.type("Location ID:", refused);
            form.expectMessage("Warning", fmt::format("Location ID \"{}\" unqualified", refused));
            EXPECT_EQ(form.value("Location ID:"), "MAIN") << refused;
        }
        EXPECT_FALSE(form.isVisible("( Allow minus )"));
        // MAIN's stock, which counts the line's own pieces as gone.
        form.type("Quantity:", "606");
        form.expectMessage(
            "Warning",
            "Item's quantity in this location is not enough.|Maximum available quantity = 600 PCS");
        EXPECT_EQ(form.value("Quantity:"), "0.00");
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });

    // A user kept to warehouses before WH-JKT.
    setConfig("KVL_UserLimited", "1");
    setPreserved("IN:RangeLoc2", "WH-I");
    open(directLine, [&](Screen form) {
        form.type("Location ID:", "YARD");
        form.expectMessage("Warning", "Location ID \"YARD\" unqualified");
        // Nothing changed: the line goes without a question.
        form.press("Cancel");
    });
}

TEST_F(LineQuantities, ALocationSetsTheStockLimitAndAMinusStockLocationTakesMore)
{
    lineOf("SHD", "PEN", "MAIN", "5", "PCS", "5");
    const auto response = open(directLine, [&](Screen form) {
        form.type("Quantity:", "606");
        form.expectMessage(
            "Warning",
            "Item's quantity in this location is not enough.|Maximum available quantity = 600 PCS");
        form.type("Location ID:", "YARD");
        EXPECT_TRUE(form.isVisible("( Allow minus )"));
        EXPECT_EQ(form.value("Quantity:"), "0.00");
        // Back where it was, the line may take the stock and its own pieces again.
        form.type("Location ID:", "MAIN");
        EXPECT_FALSE(form.isVisible("( Allow minus )"));
        form.type("Quantity:", "606");
        form.expectMessage(
            "Warning",
            "Item's quantity in this location is not enough.|Maximum available quantity = 600 PCS");
        form.type("Quantity:", "600");
        EXPECT_EQ(form.value("Gross Amount:"), "3,000,000.00");
        // The yard holds 10, and may give 12.
        form.type("Location ID:", "YARD");
        form.type("Quantity:", "12");
        EXPECT_EQ(form.value("Gross Amount:"), "60,000.00");
        form.press("OK");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    const auto saved = reload(line);
    EXPECT_EQ(saved.LocationID, "YARD");
    EXPECT_EQ(saved.Qty, 12_d);
    EXPECT_EQ(saved.MinusStock_, 1);
}

TEST_F(LineQuantities, AServiceNeedsNoStock)
{
    lineOf("SHD", "FREIGHT", "MAIN", "1", "JOB", "1");
    open(directLine, [&](Screen form) {
        form.type("Location ID:", "YARD");
        form.expectMessage("Information",
                           "Item Balance for ItemID=FREIGHT LocationID=YARD PeriodID=2 does not "
                           "exist|It will be created now.");
        form.type("Quantity:", "3");
        EXPECT_EQ(form.value("Quantity:"), "3.00");
        EXPECT_EQ(form.value("Gross Amount:"), "300,000.00");
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LineQuantities, AnOrderLineIsLimitedByWhatIsOutstandingWithItsToleranceAndProposedByTheStock)
{
    // Budi Karya ordered 100 pens; 5 % more may go.
    execute("UPDATE INITEM SET Tolerance = 5 WHERE ItemID = 'PEN'");
    orderLineOf("SHP", "SO00008");
    open(orderLine, [&](Screen form) {
        form.type("Quantity:", "106");
        form.expectMessage("Warning", "Maximum outstanding order quantity = 105 PCS");
        EXPECT_EQ(form.value("Quantity:"), "0.00");
        form.type("Quantity:", "105");
        EXPECT_EQ(form.value("Gross Amount:"), "525,000.00");
        // The yard has 10 and may go below nothing: the whole order is proposed.
        form.type("Location ID:", "YARD");
        EXPECT_EQ(form.value("Quantity:"), "100.00");
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    // Without minus stock, the yard's 10 are proposed and are all it gives.
    execute("UPDATE INLOCATION SET AllowMinus = 0 WHERE LocationID = 'YARD'");
    open(orderLine, [&](Screen form) {
        form.type("Location ID:", "YARD");
        EXPECT_EQ(form.value("Quantity:"), "10.00");
        form.type("Quantity:", "11");
        form.expectMessage(
            "Warning", "Item's quantity in this location is not enough.|Maximum available quantity = 10 PCS");
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LineQuantities, ALotItemTakesItsOrderLinesLotsWithAControlQuantityThatTheLotsBound)
{
    setConfig("IN_UseLotControlQtyShipment", "1");
    // Mitra Jaya's 12 pieces of ink, to go from the yard, which has none.
    orderLineOf("SHP", "SO00002");
    execute("DELETE FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", header.Sys);
    execute("UPDATE INTRANSDTL SET LocationID = 'YARD', QT = 0, Qty = 0 WHERE SiteID = 'JKT' AND Sys = $1"
            " AND LineNo = 1",
            header.Sys);
    line.fetch("JKT", header.Sys, 1);
    ASSERT_EQ(line.ItemID, "INK");
    open(orderLine, [&](Screen form) {
        form.type("Location ID:", "MAIN");
        // What expires first goes first.
        EXPECT_THAT(storedLots(), testing::ElementsAre("INK-2401|12|PCS|12"));
        EXPECT_EQ(form.value("Quantity:"), "12.00");
        EXPECT_TRUE(form.isReadOnly("Quantity:"));
        EXPECT_EQ(form.value("Control Qty of Lot:"), "12.00");
        EXPECT_EQ(form.value("Total Allocated:"), "12.00");
        EXPECT_EQ(form.value("Unallocated Qty:"), "0.00");

        form.type("Control Qty of Lot:", "13");
        form.expectMessage("Warning", "Maximum control quantity of lot = 12 PCS  ");
        EXPECT_EQ(form.value("Control Qty of Lot:"), "12.00");
        form.type("Control Qty of Lot:", "10");
        form.expectMessage("Warning", "Control quantity of lot must be greater than or equal with total "
                                      "allocated quantity (= 12 PCS  )");
        EXPECT_EQ(form.value("Control Qty of Lot:"), "12.00");

        // The lots hold the pieces; in boxes the line is one box of 1,200,000.
        form.chooseEntry("Unit ID:", "BOX");
        EXPECT_EQ(form.value("Quantity:"), "1.00");
        EXPECT_EQ(form.value("Inv Qty:"), "12.00");
        EXPECT_EQ(form.value("Control Qty of Lot:"), "1.00");
        EXPECT_EQ(form.value("Unit Price:"), "1,200,000.00");
        EXPECT_EQ(form.value("Gross Amount:"), "1,200,000.00");
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LineQuantities, MovingALineLeavesItsLotsBehindAtOnce)
{
    // Some pens that came in under a lot number of their own.
    execute("INSERT INTO INOPENINGSTOCK (ItemID, LocationID, PeriodID, Qty, COGSUnit, COGSUnit2, LotID,"
            " UniqueID1, UniqueID2) VALUES ('PEN', 'MAIN', 2, 5, 3000, 0.2, 'P-1', '', '')");
    lineOf("SHD", "PEN", "MAIN", "5", "PCS", "5");
    execute(
        "INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty) VALUES ('JKT', $1, 1, 'P-1',"
        " 5, 'PCS', 5)",
        line.Sys);
    open(directLine, [&](Screen form) {
        form.type("Location ID:", "YARD");
        // Stored already, whatever the clerk does next.
        EXPECT_TRUE(storedLots().empty());
        EXPECT_THAT(queryRows("SELECT LocationID, QT, Qty FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1",
                              line.Sys),
                    testing::ElementsAre("YARD|0|0"));
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LineQuantities, ASecondaryQuantityInTheInventoryUnitMayFallShortOnlyByTheTolerance)
{
    // Paper is also counted in reams, its inventory unit, and may weigh in 2 % light: 10 cartons of
    // 5 reams are at least 49 reams.
    execute("UPDATE INITEM SET Unit2 = 'REAM', Tolerance = 2 WHERE ItemID = 'PAPER'");
    lineOf("SHD", "PAPER", "MAIN", "10", "CTN", "50");
    open(directLine, [&](Screen form) {
        form.type("Secondary Qty:", "48.9");
        form.expectMessage("Warning", "Minimum available quantity = 49 REAM");
        EXPECT_EQ(form.value("Secondary Qty:"), "0.00");
        form.type("Secondary Qty:", "49");
        EXPECT_EQ(form.value("Inv Qty:"), "49.00");
        // MAIN's 200 reams: the line's own 50 are counted as gone, and come back to it.
        form.type("Secondary Qty:", "201");
        form.expectMessage(
            "Warning",
            "Item's quantity in this location is not enough.|Maximum available quantity = 200 REAM");
        EXPECT_EQ(form.value("Inv Qty:"), "0.00");
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LineQuantities, AUnitPriceTypedAfterASecondaryQuantityTakesItOnceAndALaterQuantityCountsAgain)
{
    // Paper counted in reams, its inventory unit: 10 cartons are weighed in at 49 reams, then priced.
    execute("UPDATE INITEM SET Unit2 = 'REAM', Tolerance = 2 WHERE ItemID = 'PAPER'");
    lineOf("SHD", "PAPER", "MAIN", "10", "CTN", "50");
    open(directLine, [&](Screen form) {
        form.type("Secondary Qty:", "49");
        form.type("Unit Price:", "900000");
        EXPECT_EQ(form.value("Inv Qty:"), "49.00");
        // The weighed reams were used up by the price: 12 cartons are 60 reams again.
        form.type("Quantity:", "12");
        EXPECT_EQ(form.value("Inv Qty:"), "60.00");
        EXPECT_EQ(form.value("Secondary Qty:"), "60.00");
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LineQuantities, AnOrderLineThatCanNoLongerBeReadStillBoundsTheLineAtItsNewLocation)
{
    // Mitra Jaya's ten boxes of pens, to go from the yard.
    orderLineOf("SHP", "SO00001");
    execute("UPDATE INTRANSDTL SET LocationID = 'YARD' WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = 1",
            header.Sys);
    line.fetch("JKT", header.Sys, 1);
    ASSERT_EQ(line.ItemID, "PEN");
    open(orderLine, [&](Screen form) {
        // Someone takes the order back for review while the clerk works on the line.
        execute("UPDATE PSTRANSHDR SET Approved = 0 WHERE TrNo = 'SO00001'");
        // MAIN holds 600 pieces, far more than the order's 120.
        form.type("Location ID:", "MAIN");
        EXPECT_EQ(form.value("Quantity:"), "10.00");
        form.type("Quantity:", "11");
        form.expectMessage("Warning", "Maximum outstanding order quantity = 120 PCS");
        EXPECT_EQ(form.value("Quantity:"), "0.00");
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LineQuantities, AnItemPricedByWeightShipsWhatTheOrderLineOrderedByWeight)
{
    // Mitra Jaya also ordered four rolls of film, which weigh 10 kg and are priced by the kilogram.
    execute("INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, Description, LocationID, QT,"
            " UnitID, Qty, Qty2, UnitPrice, DiscPct_, GrossAmt, Tax_GroupID)"
            " SELECT SiteID, Sys, 3, TransCode, 'FILM', 'Stretch film', 'MAIN', 4, 'ROLL', 4, 10, 10000, 1,"
            " 100000, 'VAT' FROM PSTRANSHDR WHERE TrNo = 'SO00001'");
    orderLineOf("SHP", "SO00001");
    ASSERT_TRUE(
        line.fetchWhere(is(line.SiteID, "JKT") && is(line.Sys, header.Sys) && is(line.ItemID, "FILM")));
    open(orderLine, [&](Screen form) {
        // Someone takes the order back for review while the clerk weighs the rolls.
        execute("UPDATE PSTRANSHDR SET Approved = 0 WHERE TrNo = 'SO00001'");
        form.type("Secondary Qty:", "11");
        form.expectMessage("Warning", "Maximum outstanding order secondary quantity = 10 KG");
        EXPECT_EQ(form.value("Secondary Qty:"), "0.00");
        form.type("Secondary Qty:", "9.5");
        EXPECT_EQ(form.value("Secondary Qty:"), "9.50");
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(LineQuantities, AWorkOrderLineOfALotItemCarriesItsLotControlQuantity)
{
    setConfig("IN_UseLotControlQtyShipment", "1");
    // The printer set-up also takes a dozen pieces of ink, kept by lots at MAIN.
    execute("INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, Description, LocationID, QT,"
            " UnitID, Qty, UnitPrice, DiscPct_, GrossAmt, Tax_GroupID)"
            " SELECT SiteID, Sys, 3, TransCode, 'INK', 'Printer ink', 'MAIN', 12, 'PCS', 12, 100000, 1,"
            " 1200000, 'VAT' FROM PSTRANSHDR WHERE TrNo = 'WO00001'");
    orderLineOf("SHW", "WO00001");
    ASSERT_TRUE(
        line.fetchWhere(is(line.SiteID, "JKT") && is(line.Sys, header.Sys) && is(line.ItemID, "INK")));
    execute("UPDATE INTRANSDTL SET Qty2_Inv = 12 WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = $2",
            header.Sys, line.LineNo);
    line.reload();
    const auto workOrderLine = [] { FSHIPMENTDTL(changing, 0, 0, 0, 0, 0, 0, 0, "C", 0, 1); };
    open(workOrderLine, [&](Screen form) {
        dynamic_cast<lines::LineForm&>(form.window()).tabs.choose(2);
        EXPECT_TRUE(form.isVisible("Control Qty of Lot:"));
        EXPECT_EQ(form.value("Control Qty of Lot:"), "12.00");
        form.press("Cancel");
    });
}

} // namespace
} // namespace kestramole
