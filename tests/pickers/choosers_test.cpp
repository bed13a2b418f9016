#include "platform/suite/globals.h"
#include "platform/suite/item_list.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/ARCUSTOMER.h"
#include "records/ARSALESREP.h"
#include "records/INITEM.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/PSTRANSDTL.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

/// The line in hand decides which picker its item lookup opens.
class Choosers : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        header.clear();
        line.clear();
        buffer<PSTRANSDTL>().clear();
        header.TransCode = 3;
        header.TrType = "SHD";
        line.LineType = "N";
    }

    /// The procedure of the picker that the chooser opens, and the title it shows.
    std::string opened(const std::function<void()>& chooser)
    {
        std::string seen = "none";
        expectWindow([&](Screen picker) {
            seen = picker.window().procedureName() + ": " + picker.title();
            picker.press("E&xit");
        });
        GLOBALREQUEST = WindowRequest::Select;
        chooser();
        return seen;
    }

    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(Choosers, TheItemChooserGoesByLineTypeAndBarcodeMode)
{
    GLO.SHIPMENTBC = 2;
    EXPECT_EQ(opened(IN_CHOOSE_ITEM), "SelectItem_Barcode: Select Item");
    GLO.SHIPMENTBC = 1;
    EXPECT_EQ(opened(IN_CHOOSE_ITEM), "TINItem: Items");
    line.LineType = "T";
    EXPECT_EQ(opened(IN_CHOOSE_ITEM), "SelectServiceItem2: Select Service/Cost Item");
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
}

TEST_F(Choosers, TheBarcodeModeIsTheDocumentKinds)
{
    GLO.SHIPMENTBC = 0;
    GLO.RECEIPTBC = 2;
    GLO.PRODUCTIONBC = 0;
    GLO.PRODBUDGETBC = 2;
    const struct {
        short code;
        const char* type;
        const char* picker;
    } cases[] = {
        {1, "RCV", "SelectItem_Barcode"},
        {3, "SHD", "TINItem"},
        {7, "SIM", "SelectItem_Barcode"},
        {7, "CNV", "TINItem"},
        {60, "", "TINItem"},
    };
    execute("UPDATE QJTRTYPE SET Budget_ = 1 WHERE TrType = 'SIM'");
    for (const auto& [code, type, picker] : cases) {
        header.TransCode = code;
        header.TrType = type;
        const auto seen = opened(IN_CHOOSE_ITEM);
        EXPECT_EQ(seen.substr(0, seen.find(':')), picker) << code << " " << type;
    }
}

TEST_F(Choosers, TheShipmentLinesChooserKnowsPriceListsAndProjectBudgets)
{
    setConfig("IN_ItemUsePL", "1");
    header.PriceID = "RETAIL";
    header.TOP_ID = "N30";
    const struct {
        const char* story;
        short code;
        const char* type;
        const char* project;
        const char* lineType;
        int orderLine;
        const char* picker;
    } cases[] = {
        {"price list", 3, "SHL", "", "N", 0, "SelectINItemPL"},
        {"price list of a return", 4, "SHL", "", "T", 0, "SelectINItemPL"},
        {"no price list", 3, "SHD", "", "T", 0, "SelectServiceItem2"},
        {"budgeted project", 3, "SHK", "P-TOWER", "N", 0, "SelectQJProjectItem_Ship"},
        {"project without budget", 3, "SHK", "P-SCHOOL", "N", 0, "SelectINItemPL"},
        {"order's own line", 3, "SHP", "", "N", 0, "TINItem"},
        {"receiving", 1, "SHL", "", "N", 0, "TINItem"},
    };
    execute("UPDATE QJTRTYPE SET UsePriceList = 1 WHERE TrType IN ('SHK', 'SHP')");
    for (const auto& [story, code, type, project, lineType, orderLine, picker] : cases) {
        header.TransCode = code;
        header.TrType = type;
        header.ProjectID = project;
        line.LineType = lineType;
        line.OrderLineNo = orderLine;
        const auto seen = opened([] { IN_CHOOSE_ITEM2(1); });
        EXPECT_EQ(seen.substr(0, seen.find(':')), picker) << story;
    }

    // On a type of sales orders a trailer line of its own takes the price list; one on an order line does
    // not.
    header.TransCode = 3;
    header.TrType = "SHP";
    header.ProjectID.clear();
    line.LineType = "T";
    EXPECT_EQ(opened([] { IN_CHOOSE_ITEM2(1); }), "SelectINItemPL: Select Item from Price List");
    line.OrderLineNo = 1;
    EXPECT_EQ(opened([] { IN_CHOOSE_ITEM2(1); }), "SelectServiceItem2: Select Service/Cost Item");
}

TEST_F(Choosers, ThePriceListPickerGetsTheHeadersListAndTheVersion)
{
    setConfig("POS_UsePriceList", "1");
    header.TrType = "SHL";
    header.PriceID = "RETAIL";
    header.TOP_ID = "N30";
    line.LineType = "T";
    for (const auto& [version, rows] : {std::pair{1, 1u}, std::pair{2, 0u}}) {
        expectWindow([&](Screen picker) {
            EXPECT_EQ(picker.value("Price ID:"), "RETAIL");
            EXPECT_EQ(picker.rows().size(), rows) << version;
            picker.press("E&xit");
        });
        GLOBALREQUEST = WindowRequest::Select;
        IN_CHOOSE_ITEM2(version);
    }
}

TEST_F(Choosers, TheBarcodeChooserGoesByLineTypeAndProject)
{
    EXPECT_EQ(opened(IN_CHOOSE_BARCODE), "SelectItem_Barcode: Select Item");
    header.ProjectID = "P-TOWER";
    EXPECT_EQ(opened(IN_CHOOSE_BARCODE),
              "SelectQJProjectItem_Ship_Barcode: Select Item for Project = P-TOWER");
    header.ProjectID = "P-SCHOOL";
    EXPECT_EQ(opened(IN_CHOOSE_BARCODE), "SelectItem_Barcode: Select Item");
    line.LineType = "T";
    EXPECT_EQ(opened(IN_CHOOSE_BARCODE), "SelectServiceItem2_Barcode: Select Service/Cost Item");
}

TEST_F(Choosers, TheChosenItemReachesTheCallerThroughTheInventorysItemList)
{
    line.ItemID = "STAPLER";
    buffer<INITEM>().ItemID = "STAPLER";
    expectWindow([](Screen list) {
        EXPECT_EQ(list.highlightedRow(), "STAPLER|Desk stapler|8990000000003|1|1|PCS|0");
        list.choose("TAPE").press("&Select");
    });
    GLOBALREQUEST = WindowRequest::Select;
    IN_CHOOSE_ITEM();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_EQ(buffer<INITEM>().ItemID, "TAPE");
}

TEST_F(Choosers, TheRepresentativeChooserFollowsTheCustomerSetting)
{
    buffer<ARCUSTOMER>().fetch("C002");
    EXPECT_EQ(opened(CHOOSE_SALESREP_RETURN), "TARSalesRep2: Sales Representative");
    setConfig("AR_UseMultiSalesRepCust", "1");
    expectWindow([](Screen picker) { picker.choose("RINA").press("&Select"); });
    GLOBALREQUEST = WindowRequest::Select;
    CHOOSE_SALESREP_RETURN();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_EQ(buffer<ARSALESREP>().SalesRepID, "RINA");
}

} // namespace
} // namespace kestramole
