#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/window.h"
#include "records/ARCUSTOMER.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/PSTRANSHDR.h"
#include "records/QJTRTYPE.h"
#include "records/VRETURN_PS.h"
#include "records/VSO_BATCH_OUTSTANDING.h"
#include "records/VSO_BATCH_SHIPPED.h"
#include "records/VSO_OUTSTANDING.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

// The demo company's orders: SO00001, SO00002, SO00021 and SO00025 are C001's at Jakarta, SO00005 and
// SO00023 carry the project P-TOWER, SO00007 is a drop shipment, SO00009 waits for approval, DO00001 and
// WO00001 are a delivery and a work order. SO00031 (partly), SO00032 (a gift) and SO00033 (P-SCHOOL) were
// shipped from Surabaya.

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// The sort button beside the "Sort By:" list shows only its icon.
constexpr std::string_view sortButton = "Click again for reverse sorting,|without changing the sort by.";

/// The cells of one column of a window's list, top to bottom.
std::vector<std::string> column(const Screen& screen, std::string_view title, std::size_t list = 0)
{
    const auto& shown = *screen.window().lists().at(list);
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < shown.columns().size(); ++c)
        if (shown.columns()[c].title == title)
            for (std::size_t row = 0; row < shown.rowCount(); ++row) cells.push_back(shown.cellText(row, c));
    return cells;
}

class OrderPickers : public ScreenTest {
protected:
    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
    QJTRTYPE& type = buffer<QJTRTYPE>();

    /// A document of C001's being entered today, whose form holds its type in the type buffer.
    void document(const char* trType, short transCode)
    {
        header.clear();
        line.clear();
        header.TrType = trType;
        header.TransCode = transCode;
        header.TrDate = Date::today();
        header.EntityID = "NSD";
        header.CustBillTo = header.CustSellTo = header.CustTaxTo = "C001";
        header.CurrencyID = "IDR";
        header.TaxCalc = "E";
        header.SalesRepID = "AGUS";
        header.TOP_ID = "N30";
        type.fetch(trType);
    }
    void shipment(const char* trType = "SHP") { document(trType, 3); }
    void salesReturn(const char* trType = "SRT") { document(trType, 4); }

    void withhold(std::string_view accessName, std::string_view right)
    {
        execute(
            "INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ('CLERK', $1, $2, 0)",
            std::string{accessName}, std::string{right});
    }

    /// Opens a chooser or picker with the select request, as the forms' lookups do.
    WindowResponse pick(const std::function<void()>& procedure, const Screen::Story& story)
    {
        return open(procedure, story, WindowRequest::Select);
    }
};

TEST_F(OrderPickers, ShipmentHeaderIsOfferedTheOutstandingOrdersOfItsKindEntityAndDate)
{
    shipment();
    buffer<VSO_BATCH_OUTSTANDING>().TRNo = "SO00002";
    const auto response =
        pick([] { SELECT_ORDERNO(52); },
             [&](Screen picker) {
                 EXPECT_EQ(picker.title(), "Select Order No");
                 // Not the project orders, the drop shipment, the unapproved order, nor
                 // the delivery, work and purchase orders.
                 EXPECT_THAT(column(picker, "Order No"),
                             ElementsAre("SO00001", "SO00002", "SO00003", "SO00004", "SO00006", "SO00008",
                                         "SO00021", "SO00022", "SO00024", "SO00025", "SO00031"));
                 EXPECT_EQ(picker.highlightedRow().value().substr(0, 7), "SO00002");
                 picker.choose("SO00004").press("&Select");
             });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<VSO_BATCH_OUTSTANDING>().TRNo, "SO00004");
    EXPECT_EQ(buffer<PSTRANSHDR>().CustShipTo, "C003");
    EXPECT_EQ(type.TrType, "SO"); // the chosen order's type, as its row left it

    // An order dated after the shipment waits; so does every order of another entity.
    shipment();
    header.TrDate = Date::today() - 21; // the day before the oldest
    pick([] { SELECT_ORDERNO(52); }, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
    shipment();
    header.EntityID = "NSR";
    pick([] { SELECT_ORDERNO(52); }, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
}

TEST_F(OrderPickers, OrderKindSetsTheCaptionAndTheOrdersAndProjectTypesSeeOnlyProjectOrders)
{
    struct Case {
        const char* type;
        long orderCode;
        const char* title;
        const char* heading;
        std::vector<std::string> orders;
    };
    const Case cases[] = {
        {"SHJ", 52, "Select Order No", "Order No", {"SO00005"}}, // SO00023 has been shipped in full
        {"SHO", 55, "Select Delivery Order No", "Delivery Order No", {"DO00001"}},
        {"SHW", 54, "Select Work Order No", "Work Order No", {"WO00001"}},
        // Any other code is passed on as it is.
        {"SHD", 51, "Select Work Order No", "Work Order No", {"PO00001"}},
    };
    for (const auto& each : cases) {
        shipment(each.type);
        pick([&] { SELECT_ORDERNO(each.orderCode); },
             [&](Screen picker) {
                 EXPECT_EQ(picker.title(), each.title);
                 EXPECT_EQ(column(picker, each.heading), each.orders) << each.type;
             });
    }
}

TEST_F(OrderPickers, WithCustomerChosenFirstOnlyThatBillToIsOfferedAndSiteLimitKeepsTheLoginsSite)
{
    shipment();
    GLO.CHOOSECUSTOMERFIRST = 1;
    header.CustBillTo = "C004";
    pick([] { SELECT_ORDERNO(52); },
         [&](Screen picker) { EXPECT_THAT(column(picker, "Order No"), ElementsAre("SO00003", "SO00024")); });
    GLO.CHOOSECUSTOMERFIRST = 0;
    GLO.SITEIDLIMITED = 1;
    GLO.CURRENTSITEID = "SBY";
    pick([] { SELECT_ORDERNO(52); },
         [&](Screen picker) { EXPECT_THAT(column(picker, "Order No"), ElementsAre("SO00006", "SO00031")); });
}

TEST_F(OrderPickers, WithoutPriceTheAmountIsUnseenAndWithoutAccessNothingOpens)
{
    withhold("Select_SOBatchOut_NoProject", "Price");
    as("CLERK");
    shipment();
    pick([] { SELECT_ORDERNO(52); },
         [&](Screen picker) {
             const auto& list = *picker.window().lists().front();
             EXPECT_TRUE(list.isNarrowed(list.columns().size() - 1));
             EXPECT_EQ(list.columns().back().title, "Net Amount");
             picker.choose("SO00021").press("&Select");
         });
    EXPECT_EQ(buffer<VSO_BATCH_OUTSTANDING>().TRNo, "SO00021");

    withhold("Select_SOBatchOut_NoProject", "Access");
    buffer<VSO_BATCH_OUTSTANDING>().TRNo = "SO00002";
    GLOBALREQUEST = WindowRequest::Select;
    SELECT_ORDERNO(52);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
    EXPECT_EQ(buffer<VSO_BATCH_OUTSTANDING>().TRNo, "SO00002");
}

TEST_F(OrderPickers, SortEntrySortsByItsFieldAndTheSortButtonReverses)
{
    shipment();
    pick([] { SELECT_ORDERNO(52); },
         [&](Screen picker) {
             // "Manual Ref" sorts by the order's reference, which the view carries beside the shown one.
             picker.chooseEntry("Sort By:", "Manual Ref");
             EXPECT_EQ(column(picker, "Manual Ref").front(), "BK/2190");
             picker.press(sortButton);
             EXPECT_EQ(column(picker, "Manual Ref").front(), "ST-88");
             picker.press(sortButton);
             EXPECT_EQ(column(picker, "Manual Ref").front(), "BK/2190");
         });
}

TEST_F(OrderPickers, PickerWithLinesShowsTheLinesAndShipToOfTheOrderUnderTheCursor)
{
    setPreserved("SO_Lookup_Bremtal", "1");
    shipment("SHJ"); // a project type, which the picker with lines ignores
    buffer<VSO_BATCH_OUTSTANDING>().TRNo = "SO00021";
    const auto response =
        pick([] { SELECT_ORDERNO(52); },
             [&](Screen picker) {
                 EXPECT_EQ(picker.title(), "Select Order No");
                 EXPECT_THAT(column(picker, "Order No"), testing::Not(testing::Contains("SO00005")));
                 EXPECT_EQ(picker.value("Customer Ship To:"), "Toko Maju Jaya");
                 EXPECT_THAT(column(picker, "Item ID", 1), ElementsAre("PEN", "PAPER"));
                 picker.choose("SO00004");
                 EXPECT_THAT(column(picker, "Item ID", 1), ElementsAre("STAPLER", "TAPE"));
                 EXPECT_THAT(column(picker, "Qty", 1), ElementsAre("10.00", "70.00"));
                 EXPECT_EQ(picker.value("Customer Ship To:"), "PT Bumi Karya, Cakung");
                 EXPECT_EQ(picker.value("Phones:"), "021-555-0003");
                 EXPECT_EQ(picker.value("Expected Delivery:"), Picture{"@d6-"}.show(Date::today().text()));

                 // The sort entries sort, and the sort button reverses.
                 picker.chooseEntry("Sort By:", "Customer Bill To");
                 EXPECT_EQ(column(picker, "Cust. Bill To").front(), "CV Sinar Timur");
                 picker.press(sortButton);
                 EXPECT_EQ(column(picker, "Cust. Bill To").front(), "Toko Maju Jaya");
                 picker.choose("SO00008").press("&Select");
             });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<VSO_BATCH_OUTSTANDING>().TRNo, "SO00008");
    EXPECT_EQ(buffer<ARCUSTOMER>().CustID, "C002");

    // With no order to offer, no lines show.
    header.EntityID = "NSR";
    pick([] { SELECT_ORDERNO(52); },
         [&](Screen picker) { EXPECT_THAT(column(picker, "Item ID", 1), IsEmpty()); });
}

TEST_F(OrderPickers, ShipmentLineIsOfferedTheOutstandingLinesOfTheOrdersThatFitItsHeader)
{
    shipment();
    const auto response = pick(SELECT_OUT_ORDERNO, [&](Screen picker) {
        EXPECT_EQ(picker.title(), "Select Sales Order");
        // Of C001's orders for AGUS in rupiah: not the drop shipment, not the work order.
        EXPECT_THAT(column(picker, "Order No"),
                    UnorderedElementsAre("SO00001", "SO00001", "SO00002", "SO00002", "SO00002", "SO00021",
                                         "SO00021", "SO00025", "SO00031"));
        EXPECT_THAT(column(picker, "Cust Ship To Name"), testing::Each(testing::Eq("Toko Maju Jaya")));
        picker.choose("PRINTER").press("&Select");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<VSO_OUTSTANDING>().TRNo, "SO00002");
    EXPECT_EQ(buffer<VSO_OUTSTANDING>().LineNo, 2);

    // Barcode entry keeps to the line's item; a typed quote is only a character of the value.
    GLO.SHIPMENTBC = 2;
    line.ItemID = "PAPER";
    pick(SELECT_OUT_ORDERNO, [&](Screen picker) {
        EXPECT_THAT(column(picker, "Order No"), UnorderedElementsAre("SO00001", "SO00021"));
    });
    header.CustTaxTo = "C0'01";
    pick(SELECT_OUT_ORDERNO, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });

    // A delivery-order type takes delivery orders, but not one that was made from sales orders itself;
    // four places when the company counts so.
    shipment("SHO");
    header.CustBillTo = header.CustSellTo = header.CustTaxTo = "C002";
    header.SalesRepID = "DEWI";
    pick(SELECT_OUT_ORDERNO, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
    execute("UPDATE QJTRTYPE SET UseOrder = 0 WHERE TrType = 'DO'");
    setConfig("IN_QtyFormat3", "4");
    pick(SELECT_OUT_ORDERNO, [&](Screen picker) {
        EXPECT_THAT(column(picker, "Order No"), ElementsAre("DO00001"));
        EXPECT_THAT(column(picker, "OutStanding Qty"), ElementsAre("40.0000"));
    });
}

TEST_F(OrderPickers, ShipmentLineIsOfferedTheLinesOfItsHeadersOrderOfTheKindAsked)
{
    shipment();
    header.OrderNo = "SO00002";
    const auto response =
        pick([] { SELECT_OUT_ORDERLINENO(0); },
             [&](Screen picker) {
                 EXPECT_EQ(picker.title(), "Select Line No from Sales Order");
                 EXPECT_THAT(column(picker, "Item ID"), ElementsAre("INK", "PRINTER", "INSTALL"));
                 picker.choose("INSTALL").press("&Select");
             });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<VSO_OUTSTANDING>().LineNo, 3);

    // The work-order kind finds the number only among work orders; a project header only its project's.
    pick([] { SELECT_OUT_ORDERLINENO(1); }, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
    header.OrderNo = "WO00001";
    pick([] { SELECT_OUT_ORDERLINENO(1); },
         [&](Screen picker) { EXPECT_THAT(column(picker, "Item ID"), ElementsAre("TAPE", "INSTALL")); });
    header.ProjectID = "P-TOWER";
    header.OrderNo = "SO00005";
    pick([] { SELECT_OUT_ORDERLINENO(0); },
         [&](Screen picker) { EXPECT_THAT(column(picker, "Item ID"), ElementsAre("CHAIR")); });
    header.ProjectID = "P-SCHOOL";
    pick([] { SELECT_OUT_ORDERLINENO(0); }, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
    header.ProjectID.clear();
    header.OrderNo.clear();
    pick([] { SELECT_OUT_ORDERLINENO(0); }, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
}

TEST_F(OrderPickers, ReturnHeaderIsOfferedTheShippedOrdersWithinTheMonthsThatTheCompanyAllows)
{
    execute("UPDATE PSTRANSHDR SET Bonus_ = 1 WHERE TrNo IN ('SO00031', 'SO00033')");
    salesReturn();
    buffer<VSO_BATCH_SHIPPED>().TRNo = "SO00032";
    const auto response = pick(SELECT_SO_SHIPPED, [&](Screen picker) {
        EXPECT_EQ(picker.title(), "Select Order No");
        EXPECT_THAT(column(picker, "Order No"), ElementsAre("SO00031", "SO00032"));
        // Any bonus is marked here.
        const auto& list = *picker.window().lists().front();
        EXPECT_EQ(list.cellIcon(0, 6), "yes");
        EXPECT_EQ(list.cellIcon(1, 6), "yes");
        picker.choose("SO00032").press("&Select");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<VSO_BATCH_SHIPPED>().Bonus_, 3);

    // In the project picker only a gift is marked.
    salesReturn("SRJ");
    header.CustBillTo = header.CustSellTo = header.CustTaxTo = "C002";
    pick(SELECT_SO_SHIPPED, [&](Screen picker) {
        EXPECT_THAT(column(picker, "Project ID"), ElementsAre("P-TOWER", "P-SCHOOL"));
        EXPECT_EQ(picker.window().lists().front()->cellIcon(0, 6), "");
    });

    // The orders were dated 20, 15 and 10 days ago.
    struct Case {
        const char* from;
        const char* months;
        int daysLater;
        std::vector<std::string> orders;
    };
    const Case cases[] = {
        {"1", "0", 0, {}},
        {"1", "-1", 0, {"SO00031", "SO00032"}},
        {"1", "1", 12, {"SO00032"}},
        {"0", "1", 60, {"SO00031", "SO00032"}},
    };
    for (const auto& each : cases) {
        setConfig("IN_OnlyUseSalOrdFrom", each.from);
        setConfig("IN_OnlyUseSalOrdMonth", each.months);
        salesReturn();
        header.TrDate = Date::today() + each.daysLater;
        pick(SELECT_SO_SHIPPED, [&](Screen picker) {
            EXPECT_EQ(column(picker, "Order No"), each.orders) << each.from << " " << each.months;
        });
    }

    // A window the calendar cannot count back says why, and the picker still offers the orders up to the
    // return's date.
    setConfig("IN_OnlyUseSalOrdFrom", "1");
    setConfig("IN_OnlyUseSalOrdMonth", "100000");
    salesReturn();
    pick(SELECT_SO_SHIPPED,
         [&](Screen picker) { EXPECT_THAT(column(picker, "Order No"), ElementsAre("SO00031", "SO00032")); });
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Error");
    messages().clear();
}

TEST_F(OrderPickers, ReturnLineIsOfferedTheShippedLinesOfTheOrdersThatFitItsHeader)
{
    salesReturn();
    buffer<VRETURN_PS>().TRNo = "SO00031";
    const auto response = pick(SELECT_SONO_SHIPPED2, [&](Screen picker) {
        EXPECT_EQ(picker.title(), "Select Sales Order");
        EXPECT_THAT(column(picker, "Item ID"), ElementsAre("TAPE", "FOAM", "TAPE"));
        EXPECT_THAT(column(picker, "Shipped Qty"), ElementsAre("12.00", "3.00", "24.00"));
        picker.choose("FOAM").press("&Select");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<VRETURN_PS>().TRNo, "SO00031");
    EXPECT_EQ(buffer<VRETURN_PS>().LineNo, 2);

    GLO.SALESRETURNBC = 1;
    line.ItemID = "TAPE";
    setConfig("IN_QtyFormat4", "4");
    pick(SELECT_SONO_SHIPPED2, [&](Screen picker) {
        EXPECT_THAT(column(picker, "Shipped Qty"), ElementsAre("12.0000", "24.0000"));
    });

    // Other terms of payment, or a project of the header's, find other orders.
    GLO.SALESRETURNBC = 0;
    header.TOP_ID = "N60";
    pick(SELECT_SONO_SHIPPED2, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
    salesReturn("SRJ");
    header.CustBillTo = header.CustSellTo = header.CustTaxTo = "C002";
    header.ProjectID = "P-SCHOOL";
    pick(SELECT_SONO_SHIPPED2,
         [&](Screen picker) { EXPECT_THAT(column(picker, "Order No"), ElementsAre("SO00033")); });
}

TEST_F(OrderPickers, ReturnLineIsOfferedTheShippedLinesOfItsHeadersOrder)
{
    salesReturn();
    header.OrderNo = "SO00031";
    const auto response = pick(SELECT_SOLINENO_SHIPPED, [&](Screen picker) {
        EXPECT_THAT(column(picker, "Line No"), ElementsAre("1", "2"));
        picker.choose("FOAM").press("&Select");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<VRETURN_PS>().LineNo, 2);

    // Exit hands nothing back; a header without an order, or of another project, is offered nothing.
    EXPECT_EQ(pick(SELECT_SOLINENO_SHIPPED, [&](Screen picker) { picker.press("E&xit"); }),
              WindowResponse::Cancelled);
    header.ProjectID = "P-SCHOOL";
    pick(SELECT_SOLINENO_SHIPPED, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
    header.OrderNo = "SO00033";
    pick(SELECT_SOLINENO_SHIPPED,
         [&](Screen picker) { EXPECT_THAT(column(picker, "Item ID"), ElementsAre("FOAM")); });
    header.ProjectID.clear();
    header.OrderNo.clear();
    pick(SELECT_SOLINENO_SHIPPED, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
}

TEST_F(OrderPickers, ChoosersOpenTheVariantOfTheSettingTheTypeOrTheHeadersProject)
{
    // The choice with lines is on only at exactly 1; a type uses projects only at exactly 1; the line
    // form's choosers go by the header's own project, whatever its type.
    const struct {
        const char* lines;
        const char* trType;
        short useProject;
        const char* project;
        std::function<void()> chooser;
        const char* opened;
    } cases[] = {
        {"1", "SHP", 1, "", [] { SELECT_ORDERNO(52); }, "Select_SODetail"},
        {"2", "SHP", 1, "", [] { SELECT_ORDERNO(52); }, "Select_SOBatchOut_Project"},
        {"", "SHP", 2, "P-TOWER", [] { SELECT_ORDERNO(52); }, "Select_SOBatchOut_NoProject"},
        {"0", "SHP", 1, "", SELECT_OUT_ORDERNO, "SelectNo_OutStandSO_NoProject"},
        {"0", "SHP", 0, "P-TOWER", [] { SELECT_OUT_ORDERLINENO(-1); }, "SelectLine_OutStandSO_Project"},
        {"0", "SRT", 2, "", SELECT_SO_SHIPPED, "Select_SOBatchShipped_NoProject"},
        {"0", "SRT", 0, "P-TOWER", SELECT_SONO_SHIPPED2, "SelectNo_SOShipped_Project"},
        {"0", "SRT", 1, "", SELECT_SOLINENO_SHIPPED, "SelectLine_SOShipped_NoProject"},
    };
    for (const auto& each : cases) {
        setPreserved("SO_Lookup_Bremtal", each.lines);
        execute("UPDATE QJTRTYPE SET UseProject = $1 WHERE TrType = $2", each.useProject,
                std::string{each.trType});
        document(each.trType, each.trType[1] == 'H' ? 3 : 4);
        header.ProjectID = each.project;
        std::string seen = "none";
        expectWindow([&](Screen picker) {
            seen = picker.window().procedureName();
            picker.press("E&xit");
        });
        GLOBALREQUEST = WindowRequest::Select;
        each.chooser();
        EXPECT_EQ(seen, each.opened);
        EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled) << each.opened;
    }
}

TEST_F(OrderPickers, PickerWithLinesLeftWithoutAChoiceGivesTheCallerItsCustomerBack)
{
    // The shipment form shows its ship-to customer from the customer buffer, which the panel fills.
    setPreserved("SO_Lookup_Bremtal", "1");
    shipment();
    buffer<ARCUSTOMER>().fetch("C002");
    buffer<PSTRANSHDR>().clear();
    buffer<VSO_BATCH_OUTSTANDING>().TRNo = "SO00021";
    const auto response = pick([] { SELECT_ORDERNO(52); },
                               [&](Screen picker) {
                                   EXPECT_EQ(picker.value("Customer Ship To:"), "Toko Maju Jaya");
                                   picker.choose("SO00004").press("E&xit");
                               });
    EXPECT_EQ(response, WindowResponse::Cancelled);
    EXPECT_EQ(buffer<ARCUSTOMER>().CustID, "C002");
    EXPECT_EQ(buffer<PSTRANSHDR>().TrNo, "");
    EXPECT_EQ(buffer<VSO_BATCH_OUTSTANDING>().TRNo, "SO00021");
}

} // namespace
} // namespace kestramole
