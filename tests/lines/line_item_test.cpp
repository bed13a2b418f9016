#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "records/INITEM.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/lines/lines.h"
#include "tests/support/screen.h"

// A clerk fills a new shipment line: from the order line that it ships, or with an item typed or scanned.
// C001 (Toko Maju Jaya) has ordered on SO00001 ten boxes of pens at 60,000 a box and twenty reams of paper
// with 10 % off; WO00001 is a work order of two rolls of tape and an installation; SO00007 is delivered by
// its supplier.

namespace kestramole {
namespace {

/// How the shipment's type orders and prices its lines, as its header form passes it on.
struct TypeOfShipment {
    short useOrder = 0;
    short multipleOrder = 0;
    short useProject = 0;
    short orderKind = 0;
};

constexpr TypeOfShipment direct{};
constexpr TypeOfShipment fromOneOrder{.useOrder = 1};
constexpr TypeOfShipment fromSeveralOrders{.useOrder = 1, .multipleOrder = 1};
constexpr TypeOfShipment forAWorkOrder{.orderKind = 1};
constexpr TypeOfShipment directForAProject{.useProject = 1};

class ShipmentLineItem : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        GLO.SHIPMENTBC = 0;
    }

    /// A new shipment of C001's, entered today; the header form holds the order that it names, which the
    /// database has not downloaded.
    void shipment(const char* trType, const char* orderNo = "")
    {
        const int sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, SalesRepID, TaxCalc,"
            " CurrencyID, CreatedBy) VALUES ('JKT', 2, 3, $1, current_date, 2, 102, 'NSD', 'C001', 'C001',"
            " 'C001', 'C001', 'N30', 30, 'AGUS', 'E', 'IDR', 'CLERK') RETURNING Sys",
            std::string{trType});
        ASSERT_TRUE(header.fetch("JKT", sys));
        header.OrderNo = orderNo;
    }

    /// Opens a new line of the shipment in the header's buffer.
    WindowResponse newLine(TypeOfShipment type, const Screen::Story& story)
    {
        return open(
            [type] {
                FSHIPMENTDTL(1, 0, 0, type.useOrder, type.multipleOrder, type.useProject, 0, 0, "C", 1,
                             type.orderKind);
            },
            story, WindowRequest::Insert);
    }

    std::vector<std::string> lineRemarks()
    {
        return queryRows("SELECT Remarks FROM QJADDITIONALREMARKSDETAIL WHERE App = 'IN' AND SiteID = $1"
                         " AND Sys = $2 AND LineNo = $3 ORDER BY Number",
                         line.SiteID, line.Sys, line.LineNo);
    }

    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(ShipmentLineItem, AnOrderLineIsTakenWithItsItemUnitPriceRemarksAndExtraFields)
{
    shipment("SHP", "SO00001");
    execute("INSERT INTO QJADDITIONALREMARKSDETAIL (SiteID, Sys, LineNo, App, Number, Remarks)"
            " SELECT SiteID, Sys, 1, 'PS', 1, 'Deliver before noon' FROM PSTRANSHDR WHERE TrNo = 'SO00001'");
    execute("UPDATE PSTRANSDTL d SET String2 = 'RUSH', Rounding = 0.5 FROM PSTRANSHDR h"
            " WHERE (h.SiteID, h.Sys) = (d.SiteID, d.Sys) AND h.TrNo = 'SO00001' AND d.LineNo = 1");
    newLine(fromOneOrder, [&](Screen form) {
        // The header names the order: the item comes from its line, not from the clerk.
        EXPECT_TRUE(form.isReadOnly("Item ID:"));
        EXPECT_FALSE(form.isVisible("Choose the order line"));
        form.type("Order Line No", "1");
        EXPECT_EQ(form.value("Item ID:"), "PEN");
        EXPECT_EQ(line.Description, "Ballpoint pen, 0.7 mm");
        // Ten boxes ordered are shipped in boxes, at the order's price of a box.
        EXPECT_EQ(line.UnitID, "BOX");
        EXPECT_EQ(line.UnitPrice, 60000_d);
        EXPECT_EQ(line.LocationID, "MAIN");
        EXPECT_EQ(line.String2, "RUSH");
        EXPECT_EQ(line.Rounding, 0.5_d);
        EXPECT_EQ(form.value("Outstanding Order:"), "120.00");
        EXPECT_THAT(lineRemarks(), testing::ElementsAre("Deliver before noon"));
        // The line stays with its order line.
        EXPECT_TRUE(form.isReadOnly("Item ID:"));
        EXPECT_FALSE(form.isEnabled("Line Type:"));
        EXPECT_TRUE(form.hasFocus("Quantity:"));
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(ShipmentLineItem, AnOrderLineThatTheShipmentMayNotShipIsRefusedWithoutAWord)
{
    struct Case {
        const char* why;
        const char* order;
        std::function<void()> arrange;
        const char* orderAfter;
    };
    const Case cases[] = {
        {"a drop shipment, which the supplier delivers", "SO00007", [] {}, "SO00007"},
        {"a login with a site limit of an unknown kind", "SO00001", [] { GLO.SITEIDLIMITED = 2; }, "SO00001"},
        // A project's shipment ships only the project's orders; the order number is emptied.
        {"an order of no project", "SO00001", [this] { header.ProjectID = "P-TOWER"; }, ""},
    };
    for (const auto& [why, order, arrange, orderAfter] : cases) {
        shipment("SHP", order);
        arrange();
        newLine(fromOneOrder, [&](Screen form) {
            form.type("Order Line No", "1");
            EXPECT_EQ(line.OrderNo, orderAfter) << why;
            EXPECT_EQ(line.ItemID, "") << why;
            EXPECT_EQ(line.UnitPrice, 0_d) << why;
        });
        GLO.SITEIDLIMITED = 0;
    }
}

TEST_F(ShipmentLineItem, ALineThatTheOrderDoesNotHaveOffersTheOrdersLines)
{
    shipment("SHP", "SO00001");
    newLine(fromOneOrder, [&](Screen form) {
        expectWindow([](Screen picker) {
            EXPECT_EQ(picker.title(), "Select Line No from Sales Order");
            picker.key("Escape");
        });
        form.type("Order Line No", "9");
        EXPECT_EQ(line.ItemID, "");
        EXPECT_TRUE(form.hasFocus("Order Line No"));
    });
    newLine(fromOneOrder, [&](Screen form) {
        expectWindow([](Screen picker) { picker.choose("PAPER").press("&Select"); });
        form.type("Order Line No", "8");
        EXPECT_EQ(line.OrderLineNo, 2);
        EXPECT_EQ(line.ItemID, "PAPER");
        EXPECT_EQ(line.DiscPct, 10_d);
    });
}

TEST_F(ShipmentLineItem, AnOrderOfOtherTermsOrAnotherAddressWaitsForTheHeaderToChange)
{
    shipment("SHM");
    header.TOP_ID = "COD";
    header.CustShipTo = "C004";
    newLine(fromSeveralOrders, [&](Screen form) {
        form.press("Choose the order line", [](Screen picker) { picker.choose("INK").press("&Select"); });
        form.expectMessage("Warning", "Different TOP ID, please change TOP ID in Shipment");
        form.expectMessage("Warning",
                           "Different Customer Ship To, please change Customer Ship To in Shipment");
        EXPECT_EQ(line.OrderNo, "");
        EXPECT_EQ(line.OrderLineNo, 0);
        EXPECT_EQ(line.ItemID, "");
    });
    // With the header's terms the picked line is the line's, order and line together.
    shipment("SHM");
    newLine(fromSeveralOrders, [&](Screen form) {
        form.press("Choose the order line", [](Screen picker) { picker.choose("INK").press("&Select"); });
        EXPECT_EQ(line.OrderNo, "SO00002");
        EXPECT_EQ(line.OrderLineNo, 1);
        EXPECT_EQ(line.ItemID, "INK");
    });
}

TEST_F(ShipmentLineItem, APickerLeftEarlierDoesNotLetATypedOrderLineThroughUnchecked)
{
    shipment("SHP", "SO00007");
    newLine(fromOneOrder, [&](Screen form) {
        // The location's picker is left without a choice, and so answers cancelled.
        form.press("...#3", [](Screen picker) { picker.key("Escape"); });
        ASSERT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
        form.type("Order Line No", "1");
        EXPECT_EQ(line.OrderLineNo, 0);
        EXPECT_EQ(line.ItemID, "");
    });
}

TEST_F(ShipmentLineItem, IgnoreOrderLetsAWorkOrdersShipmentTakeAnyItemAndClearingItGoesBackToTheOrder)
{
    shipment("SHW", "WO00001");
    newLine(forAWorkOrder, [&](Screen form) {
        form.type("Order Line No", "1");
        ASSERT_EQ(line.ItemID, "TAPE");
        form.press("Ignore Order");
        EXPECT_EQ(line.OrderLineNo, 0);
        EXPECT_EQ(line.ItemID, "");
        EXPECT_EQ(line.Description, "");
        EXPECT_EQ(line.QT, 0_d);
        EXPECT_FALSE(form.isVisible("Order Line No"));
        EXPECT_FALSE(form.isReadOnly("Item ID:"));
        EXPECT_TRUE(form.hasFocus("Item ID:"));
        form.type("Item ID:", "STAPLER");
        EXPECT_EQ(line.Description, "Desk stapler");
        EXPECT_EQ(line.UnitID, "PCS");
        EXPECT_EQ(line.UnitPrice, 30000_d);
        form.press("Ignore Order");
        EXPECT_EQ(line.LineType, "N");
        EXPECT_TRUE(form.isVisible("Order Line No"));
        EXPECT_TRUE(form.isReadOnly("Item ID:"));
    });
}

TEST_F(ShipmentLineItem, ANewTrailerChargesForAServiceAtItsOwnPrice)
{
    setConfig("QJ_UseTrailerType", "1");
    shipment("SHP", "SO00001");
    newLine(fromOneOrder, [&](Screen form) {
        form.type("Order Line No", "1");
        form.press("Add New Trailer");
        EXPECT_EQ(line.LineType, "T");
        EXPECT_EQ(line.OrderLineNo, 0);
        EXPECT_EQ(line.ItemID, "");
        // Goods are no trailer: the item is refused without a word.
        form.type("Item ID:", "PEN");
        EXPECT_EQ(line.ItemID, "");
        form.type("Item ID:", "FREIGHT");
        EXPECT_EQ(line.ItemID, "FREIGHT");
        EXPECT_EQ(line.QT, 1_d);
        EXPECT_EQ(line.UnitID, "JOB");
        EXPECT_EQ(line.UnitPrice, 100000_d);
        EXPECT_TRUE(form.isVisible("Trailer &Type"));
        EXPECT_TRUE(form.isVisible("Calculator"));
    });
}

TEST_F(ShipmentLineItem, ADeliveryOrderLineLeftForATrailerNoLongerCountsAgainstTheDeliveryOrder)
{
    shipment("SHO");
    header.CustBillTo = header.CustSellTo = header.CustShipTo = header.CustTaxTo = "C002";
    header.SalesRepID = "DEWI";
    header.OrderNo = "DO00001";
    newLine({.useOrder = 2, .orderKind = 2}, [&](Screen form) {
        form.type("Delivery Order Line No", "1");
        ASSERT_EQ(line.ItemID, "PEN");
        // The delivery order delivers a sales-order line, which the shipment line names too.
        EXPECT_EQ(line.OrderNo, "SO00008");
        EXPECT_EQ(line.OrderLineNo, 1);
        form.press("Add New Trailer");
        EXPECT_EQ(line.ROTLineNo, 0);
        EXPECT_EQ(line.OrderLineNo, 0);
        EXPECT_FALSE(form.isVisible("Choose the delivery-order line"));
        // Without the trailer the line is chosen from a delivery order again.
        form.press("Add New Trailer");
        EXPECT_EQ(line.LineType, "N");
        EXPECT_TRUE(form.isVisible("Delivery Order No"));
        EXPECT_TRUE(form.isVisible("Choose the delivery-order line"));
        EXPECT_TRUE(form.isVisible("Delivery Order Line No"));
        EXPECT_FALSE(form.isVisible("Order No"));
        EXPECT_FALSE(form.isVisible("Choose the order line"));
    });
}

TEST_F(ShipmentLineItem, TheLineTypeShowsTheTrailerButtonsForAServiceOnly)
{
    setConfig("QJ_UseTrailerType", "1");
    shipment("SHD");
    newLine(direct, [&](Screen form) {
        form.type("Item ID:", "FREIGHT");
        EXPECT_FALSE(form.isVisible("Trailer &Type"));
        form.chooseEntry("Line Type:", "Trailer");
        EXPECT_TRUE(form.isVisible("Trailer &Type"));
        EXPECT_TRUE(form.isVisible("Calculator"));
        line.TrailerType = 2;
        form.chooseEntry("Line Type:", "Normal");
        EXPECT_FALSE(form.isVisible("Trailer &Type"));
        EXPECT_EQ(line.TrailerType, 0);
    });
}

TEST_F(ShipmentLineItem, TheItemCheckTakesAKnownItemAndRefusesTheOthers)
{
    setConfig("IN_Default_LocID_3", "1");
    shipment("SHD");
    newLine(direct, [&](Screen form) {
        form.type("Item ID:", "pen");
        EXPECT_EQ(form.value("Item ID:"), "PEN");
        EXPECT_EQ(line.Barcode, "8990000000001");
        EXPECT_EQ(line.Description, "Ballpoint pen, 0.7 mm");
        EXPECT_EQ(line.UnitID, "PCS");
        EXPECT_EQ(line.UnitPrice, 5000_d);
        EXPECT_EQ(line.LocationID, "MAIN"); // the item's own
        EXPECT_TRUE(form.hasFocus("Quantity:"));
        // A refused item gives the line its last item back, and the clerk goes on with its quantity.
        for (const auto* refused : {"FAX", "NOSUCH"}) {
            form.type("Item ID:", refused);
            form.expectMessage("Warning", "Item is not found in Item master or is blocked");
            EXPECT_EQ(line.ItemID, "PEN") << refused;
            EXPECT_TRUE(form.hasFocus("Quantity:")) << refused;
        }
        // Another item brings its own unit and price.
        form.type("Item ID:", "INK");
        EXPECT_EQ(line.UnitID, "PCS");
        EXPECT_EQ(line.UnitPrice, 100000_d);
    });
    // An advance with a taxed group on a shipment without tax is cleared away.
    shipment("SHD");
    header.TaxCalc = "N";
    newLine(direct, [&](Screen form) {
        form.type("Item ID:", "ADVANCE");
        form.expectMessage(
            "Warning", "Cannot choose advance item that have tax rate in no tax calculation transaction.");
        EXPECT_EQ(line.ItemID, "");
    });
    // A project that keeps to its list refuses other items without a word.
    shipment("SHK");
    header.ProjectID = "P-TOWER";
    newLine(directForAProject, [&](Screen form) {
        form.type("Item ID:", "PEN");
        EXPECT_EQ(line.ItemID, "");
        form.type("Item ID:", "PAPER");
        EXPECT_EQ(line.ItemID, "PAPER");
        EXPECT_EQ(line.UnitID, "REAM");
    });
}

TEST_F(ShipmentLineItem, AScannedItemFindsItsLineOnTheHeadersOrderAndTheNextKeysGoToTheQuantity)
{
    GLO.SHIPMENTBC = 1;
    shipment("SHP", "SO00001");
    newLine(fromOneOrder, [&](Screen form) {
        EXPECT_TRUE(form.hasFocus("Item ID:"));
        form.scan("PAPER\n5\t");
        EXPECT_EQ(line.OrderLineNo, 2);
        EXPECT_EQ(line.UnitID, "REAM");
        EXPECT_EQ(line.DiscPct, 10_d);
        EXPECT_EQ(line.QT, 5_d);
        // A scanned line stays with its order.
        EXPECT_FALSE(form.isVisible("Add New Trailer"));
    });
    shipment("SHP", "SO00001");
    newLine(fromOneOrder, [&](Screen form) {
        form.scan("CHAIR\n");
        form.expectMessage("Warning", "Item is not found in Order");
        EXPECT_EQ(line.ItemID, "");
        EXPECT_EQ(line.OrderLineNo, 0);
        EXPECT_TRUE(form.hasFocus("Item ID:"));
    });
}

TEST_F(ShipmentLineItem, AScannedBarcodeFindsTheOldestOpenOrderLineThatFitsTheHeader)
{
    GLO.SHIPMENTBC = 2;
    // SO00021 was ordered before SO00001; both hold paper.
    execute("UPDATE PSTRANSHDR SET TrDate = current_date - 30 WHERE TrNo = 'SO00021'");
    shipment("SHM");
    newLine(fromSeveralOrders, [&](Screen form) {
        EXPECT_TRUE(form.hasFocus("Barcode:"));
        form.scan("8990000000002\n");
        EXPECT_EQ(line.OrderNo, "SO00021");
        EXPECT_EQ(line.OrderLineNo, 2);
        EXPECT_EQ(line.ItemID, "PAPER");
        EXPECT_TRUE(form.hasFocus("Quantity:"));
    });
    // A barcode that no item has leaves the line without an item, and so does an Enter on the empty
    // entry, though the advance payment has no barcode.
    shipment("SHM");
    newLine(fromSeveralOrders, [&](Screen form) {
        form.scan("\n");
        EXPECT_EQ(line.ItemID, "");
        form.focus("Barcode:").scan("0000\n");
        form.expectMessage("Warning", "Item is not found in Item master or is blocked");
        EXPECT_EQ(line.ItemID, "");
        // Without an item the line has no location either, which is chosen next.
        EXPECT_TRUE(form.hasFocus("...#3")); // the location's lookup
    });
}

TEST_F(ShipmentLineItem, AnItemPickedByTheBarcodeLookupIsTakenEvenWithoutABarcode)
{
    GLO.SHIPMENTBC = 2;
    // Neither the stapler nor the chair has been labelled yet.
    execute("UPDATE INITEM SET Barcode = '' WHERE ItemID IN ('STAPLER', 'CHAIR')");
    shipment("SHD");
    newLine(direct, [&](Screen form) {
        form.press("Choose the item by its barcode",
                   [](Screen picker) { picker.choose("CHAIR").press("&Select"); });
        EXPECT_EQ(line.ItemID, "CHAIR");
        EXPECT_EQ(line.Barcode, "");
        EXPECT_EQ(line.Description, "Executive chair, leather");
        form.press("Choose the item by its barcode",
                   [](Screen picker) { picker.choose("PEN").press("&Select"); });
        EXPECT_EQ(line.ItemID, "PEN");
        EXPECT_EQ(line.Barcode, "8990000000001");
    });
}

} // namespace
} // namespace kestramole
