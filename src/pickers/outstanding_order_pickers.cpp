/*
 * Lists what a shipment may still deliver, as order lines or as whole orders, in windows that
 * differ by project and layout. Each entry point builds a description and hands it to runWindow;
 * the filter inside it runs when the window opens and reads the caller's shipment header, so that
 * header must be filled in first. The record buffers are shared between the lists, the filters and
 * the caller. The picker that shows an order together with its lines keeps a second list and a
 * ship-to panel in step with the cursor in the first.
 */
#include "platform/suite/globals.h"
#include "records/ARCUSTOMER.h"
#include "records/ARCUSTOMER5.h"
#include "records/ARCUSTOMER6.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/PSTRANSHDR.h"
#include "records/QJTRTYPE.h"
#include "records/VSO_BATCH_OUTSTANDING.h"
#include "records/VSO_OUTSTANDING.h"
#include "src/pickers/order_picker.h"
#include "src/pickers/pickers.h"
#include "src/shared/trans_code.h"

// The orders and order lines that a shipment may still deliver.

namespace kestramole::pickers {
namespace {

// Asked as a subquery, so the test needs no join to QJTRTYPE, whose buffer holds the shipment's
// own type while the filter is made. A line whose type has no row fails EXISTS and is not listed.
const SqlCondition usesNoOrder{"EXISTS (SELECT FROM QJTRTYPE t WHERE t.TrType = $1 AND t.UseOrder = 0)"};
// In SQL a comparison with NULL is not true, so a row whose joined column is null fails this test
// just as one with a value other than 0 does.
const SqlCondition isZero{"$1 = 0"};

// ---- Outstanding lines across the orders that fit the shipment header ----

OrderPickerKind outstandingLinesOfMatchingOrders(std::string procedureName, Project project)
{
    // The filter below captures this reference, which binds it to the shared buffer and not to the
    // local name, so it can still run after this function has returned.
    auto& line = buffer<VSO_OUTSTANDING>();
    auto& shipTo = buffer<ARCUSTOMER>();
    // Read once while the description is built and used for both quantity columns. A setting of
    // "4" gives them "@n-25.4", any other value "@n-21.2".
    const auto quantity = quantityPicture("IN_QtyFormat3");
    return {
        .procedureName = std::move(procedureName),
        .title = "Select Sales Order",
        .listed = line,
        .joins = {{&shipTo, same(shipTo.CustID, line.CustShipTo)}},
        .columns =
            {
                {"Manual Ref", line.TRManualRef, "@s25", 45},
                {"Manual Ref 2", line.TRManualRef2, "@s25", 45},
                {"Date", line.TRDate, "@d6-", 45},
                {"Order No", line.TRNo, "@s15", 65},
                {"No", line.LineNo, "@n-14", 15},
                {"Item ID", line.ItemID, "@s30", 80},
                {"Item Description", line.Description, "@s255", 90},
                {"OutStanding QT", line.QTOutStanding, quantity, 65},
                {"", line.UnitID, "@s5", 22},
                {"OutStanding Qty", line.QtyOutStanding, quantity, 65},
                {"", line.QtyUnit, "@s5", 22},
                {"TOP ID", line.TOP_ID, "@s10", 40},
                {"Cust Ship To", line.CustShipTo, "@s10", 48},
                {"Cust Ship To Name", shipTo.CustName, "@s50", 80},
                {"Remarks", line.Remarks, "@s100", 100},
            },
        .sortEntries =
            {
                {"Manual Ref", line.TRManualRef},
                {"Manual Ref 2", line.TRManualRef2},
                {"Date", line.TRDate},
                {"Order No", line.TRNo},
                {"No", line.LineNo},
                {"Item ID", line.ItemID},
                {"Item Description", line.Description},
                {"Outstanding QT", line.QTOutStanding},
                {"Outstanding Qty", line.QtyOutStanding},
                {"Cust Ship To", line.CustShipTo},
                {"Cust Ship To Name", shipTo.CustName},
                {"Remarks", line.Remarks},
            },
        .filter =
            [&line, project] {
                // The filter reads the header itself when it runs, and does not take its values
                // from the time the description was built.
                const auto& header = buffer<INTRANSHDR>();
                auto& type = buffer<QJTRTYPE>();
                // An unknown type reads as one without orders: its shipments take sales orders.
                type.fetch(header.TrType);
                // Must follow the fetch, since UseOrder is that of the shipment's type. A value of
                // 2 lists delivery orders; 0, 1 and the rest list sales orders.
                const int orderCode = type.UseOrder == 2 ? TransCode::DeliveryOrder : TransCode::SalesOrder;
                // Every part must hold, so a line that differs from the header in the tax
                // calculation alone is not offered. The date is an upper limit: for a shipment of
                // 10 May, an order of 10 May is listed and one of 11 May is not. The last two
                // parts may be empty and then narrow nothing.
                return is(line.TransCode, orderCode) && projectCondition(line.ProjectID, project) &&
                       is(line.UseDropShipment, 0) && sql(usesNoOrder, columnOf(line.TRType)) &&
                       is(line.CurrencyID, header.CurrencyID) && is(line.CustSellTo, header.CustSellTo) &&
                       is(line.CustBillTo, header.CustBillTo) && is(line.CustTaxTo, header.CustTaxTo) &&
                       is(line.TaxCalc, header.TaxCalc) && is(line.SalesRepID, header.SalesRepID) &&
                       atMost(line.TRDate, header.TrDate) && is(line.EntityID, header.EntityID) &&
                       ofLoginSite(line.SiteID) &&
                       barcodeItem(line.ItemID, TransCode::Shipment, GLO.SHIPMENTBC);
            },
    };
}

// ---- Outstanding lines of the header's own order ----

OrderPickerKind outstandingLinesOfTheOrder(std::string procedureName, Project project, long orderCode,
                                           std::string itemEntry)
{
    // The two callers differ in the project rule and in how the item is spelt in "Sort By:", which
    // is why that text is a parameter.
    auto& line = buffer<VSO_OUTSTANDING>();
    const auto quantity = quantityPicture("IN_QtyFormat3");
    return {
        .procedureName = std::move(procedureName),
        .title = "Select Line No from Sales Order",
        .listed = line,
        .columns =
            {
                {"Manual Ref", line.TRManualRef, "@s25", 50},
                {"Manual Ref 2", line.TRManualRef2, "@s25", 50},
                {"Line No", line.LineNo, "@n-14", 32},
                {"Item ID", line.ItemID, "@s30", 80},
                {"Description", line.Description, "@s255", 100},
                {"OutStanding QT", line.QTOutStanding, quantity, 65},
                {"", line.UnitID, "@s5", 24},
                {"OutStanding Qty", line.QtyOutStanding, quantity, 65},
                {"", line.QtyUnit, "@s5", 24},
                {"Remarks", line.Remarks, "@s100", 100},
            },
        .sortEntries =
            {
                {"Manual Ref", line.TRManualRef},
                {"Manual Ref 2", line.TRManualRef2},
                {"Line No", line.LineNo},
                {std::move(itemEntry), line.ItemID},
                {"Description", line.Description},
                {"Outstanding QT", line.QTOutStanding},
                {"Outstanding Qty", line.QtyOutStanding},
                {"Remarks", line.Remarks},
            },
        .filter =
            [&line, project, orderCode] {
                // The order is already named in the header, so its number takes the place of the
                // comparisons of customer, currency and date that the list across orders makes.
                // orderCode was copied into the filter, while OrderNo is read as the window opens.
                const auto& header = buffer<INTRANSHDR>();
                return is(line.TransCode, orderCode) && projectCondition(line.ProjectID, project) &&
                       is(line.UseDropShipment, 0) && is(line.TRNo, header.OrderNo) &&
                       barcodeItem(line.ItemID, TransCode::Shipment, GLO.SHIPMENTBC);
            },
        .sortFirst = true,
    };
}

// ---- Outstanding orders, for the shipment header's order number ----

struct OrderKindTexts {
    // Both pointers refer to string literals, which last as long as the program, so the struct can
    // be copied and returned freely.
    const char* title;
    const char* numberHeading;
};

OrderKindTexts textsOf(long orderCode)
{
    // A code that is neither a sales nor a delivery order falls through to the work order texts,
    // so a new order kind needs its own test here.
    if (orderCode == TransCode::SalesOrder) return {"Select Order No", "Order No"};
    if (orderCode == TransCode::DeliveryOrder) return {"Select Delivery Order No", "Delivery Order No"};
    return {"Select Work Order No", "Work Order No"};
}

// Holds references to the shared buffers and no data, so making another one is cheap and reaches
// the same records. Sell-to and bill-to customers have a record each, because one row shows both
// names.
struct OutstandingOrderRecords {
    VSO_BATCH_OUTSTANDING& order = buffer<VSO_BATCH_OUTSTANDING>();
    PSTRANSHDR& header = buffer<PSTRANSHDR>();
    QJTRTYPE& type = buffer<QJTRTYPE>();
    ARCUSTOMER6& sellTo = buffer<ARCUSTOMER6>();
    ARCUSTOMER5& billTo = buffer<ARCUSTOMER5>();

    std::vector<Query::Join> joins() const
    {
        // The header comes first because the three joins after it use its columns. It is found by
        // site and Sys together. The type joined here is that of the order, not that of the
        // shipment.
        return {
            {&header, same(header.SiteID, order.SiteID) && same(header.Sys, order.Sys)},
            {&type, same(type.TrType, header.TrType)},
            {&sellTo, same(sellTo.CustID, header.CustSellTo)},
            {&billTo, same(billTo.CustID, header.CustBillTo)},
        };
    }

    /// The orders that a shipment of the header may deliver.
    static std::function<Condition()> filter(long orderCode, Project project)
    {
        // Captures two plain values and no records, so the filter does not depend on the struct of
        // the function that built it.
        return [orderCode, project] {
            // const fixes the references, not the records behind them, so the type can still be
            // fetched through this object.
            const OutstandingOrderRecords r;
            auto& order = r.order;
            auto& type = r.type;
            // Two types meet in this filter: the fetch fills the buffer with the shipment's type,
            // while columnOf names the joined column, which the database tests for the type of
            // each order. The fetched value therefore plays no part in the condition.
            const auto& shipment = buffer<INTRANSHDR>();
            // The caller's type is read again, for the buffer that the shipment form relies on.
            type.fetch(shipment.TrType);
            // An order whose type is missing is no order to ship.
            auto condition = is(order.TransCode, orderCode) && atMost(order.TRDate, shipment.TrDate) &&
                             projectCondition(order.ProjectID, project) &&
                             is(order.EntityID, shipment.EntityID) &&
                             sql(isZero, columnOf(type.UseDropShipment)) && ofLoginSite(order.SiteID);
            // With the setting on, orders are limited to the shipment's bill-to customer; the
            // sell-to customer is not compared. With it at 0, orders of other customers are
            // offered too.
            if (GLO.CHOOSECUSTOMERFIRST != 0)
                condition = condition && is(r.header.CustBillTo, shipment.CustBillTo);
            // The finished condition carries the header's values as they stood when the window
            // opened.
            return condition;
        };
    }
};

OrderPickerKind outstandingOrders(const std::string& accessName, Project project, long orderCode)
{
    // The columns and sort entries below name fields of the shared buffers, so nothing in the
    // returned description refers to this local object.
    const OutstandingOrderRecords r;
    const auto texts = textsOf(orderCode);
    // The caller passes Any or None. Any adds the project as a column and as a sort entry, since
    // the listed orders may then belong to different projects; with None it would be blank in each
    // row.
    const bool withProject = project == Project::Any;
    std::vector<ListColumn> columns{
        {texts.numberHeading, r.order.TRNo, "@s15", 65},
        {"Date", r.order.TRDate, "@d6-", 45},
        {"Manual Ref", r.header.TrManualRef, "@s25", 60},
        {"Manual Ref 2", r.header.TrManualRef2, "@s25", 60},
        {"Customer Bill To", r.billTo.CustName, "@s50", 60},
        {"Customer Sell To", r.sellTo.CustName, "@s50", 60},
        {"TOP ID", r.header.TOP_ID, "@s10", withProject ? 39 : 40},
    };
    // Appended at this point to stand between "TOP ID" and "Ccy"; the order of these calls is the
    // order on the screen.
    if (withProject) columns.push_back({"Project ID", r.order.ProjectID, "@s9", 40});
    columns.push_back({"Ccy", r.header.CurrencyID, "@s3", 20});
    columns.push_back({"Net Amount", r.order.NetAmt, "@n-21.2", 100});

    // Net Amount has no entry here, so the "Sort By:" list does not offer the amount that the
    // price right governs.
    std::vector<SortEntry> sortEntries{
        {"Order No", r.order.TRNo},
        {"Date", r.order.TRDate},
        {"Manual Ref", r.order.TRManualRef},
        {"Customer Bill To", r.billTo.CustName},
        {"CustomerSell To", r.sellTo.CustName},
        {"TOP ID", r.header.TOP_ID},
    };
    if (withProject) sortEntries.emplace_back("Project ID", r.order.ProjectID);
    sortEntries.emplace_back("Ccy", r.header.CurrencyID);

    // One name serves both as procedure name and as access name. Because it is not empty, the
    // OrderPicker constructor sets up the "Price" right, and priceColumn tells it which column
    // that right governs.
    return {
        .procedureName = accessName,
        .title = texts.title,
        .listed = r.order,
        .joins = r.joins(),
        .columns = std::move(columns),
        .sortEntries = std::move(sortEntries),
        .filter = r.filter(orderCode, project),
        .accessName = accessName,
        .priceColumn = r.order.NetAmt,
    };
}

// ---- Outstanding orders beside their lines and their ship-to address ----

OrderPickerKind outstandingOrdersWithLines(long orderCode)
{
    // Differs from the plain list of orders: there is no amount column and no access name, hence
    // no price right, and orders with a project are left out whatever the caller's type.
    const OutstandingOrderRecords r;
    auto& shipTo = buffer<ARCUSTOMER>();
    auto joins = r.joins();
    // Added last because it is keyed on the ship-to customer of the order's header, which the
    // first join brings in.
    joins.push_back({&shipTo, same(shipTo.CustID, r.header.CustShipTo)});
    return {
        .procedureName = "Select_SODetail",
        .title = textsOf(orderCode).title,
        .listed = r.order,
        .joins = std::move(joins),
        .columns =
            {
                {textsOf(orderCode).numberHeading, r.order.TRNo, "@s15", 59},
                {"Date", r.order.TRDate, "@d6-", 45},
                {"Manual Ref.", r.header.TrManualRef, "@s25", 55},
                {"Manual Ref 2", r.header.TrManualRef2, "@s25", 60},
                {"Cust. Bill To", r.billTo.CustName, "@s50", 59},
                {"Address", r.billTo.Address, "@s200", 90},
                {"Cust. Sell To", r.sellTo.CustName, "@s50", 59},
                {"TOP ID", r.header.TOP_ID, "@s10", 39},
            },
        .sortEntries =
            {
                {"Order No", r.order.TRNo},
                {"Date", r.order.TRDate},
                {"Customer Bill To", r.billTo.CustName},
                {"Address", r.billTo.Address},
                {"CustomerSell To", r.sellTo.CustName},
                {"TOP ID", r.header.TOP_ID},
            },
        .filter = r.filter(orderCode, Project::None),
    };
}

// A master and detail window. The inherited list of orders leads: a new selection there refilters
// the lines, and after each event the panel is read again for the order in the buffer. Both work
// from the order's buffer, so the highlighted row must be in it.
class OrderWithLinesPicker : public OrderPicker {
public:
    explicit OrderWithLinesPicker(long orderCode) : OrderPicker{outstandingOrdersWithLines(orderCode)} {}

private:
    // These references must stay above the list and the entries, which use them in their own
    // initialisers; members are initialised in the order they are declared.
    VSO_OUTSTANDING& line = buffer<VSO_OUTSTANDING>();
    ARCUSTOMER& shipTo = buffer<ARCUSTOMER>();
    PSTRANSHDR& orderHeader = buffer<PSTRANSHDR>();
    VSO_BATCH_OUTSTANDING& order = buffer<VSO_BATCH_OUTSTANDING>();

    // Starts with a filter that matches nothing, so no lines appear before an order has been
    // selected.
    Browse lines{line,
                 {
                     .name = "SQL8",
                     .columns =
                         {
                             {"Line No", line.LineNo, "@n-14", 35},
                             {"Item ID", line.ItemID, "@s30", 100},
                             {"Description", line.Description, "@s255", 200},
                             {"Qty", line.QtyOutStanding, quantityPicture("IN_QtyFormat3"), 70},
                             {"Qty Unit", line.QtyUnit, "@s5", 20},
                         },
                     .filter = never(),
                 }};

    // The entries are bound to the buffers that showShipTo fills, so a fetch there is what changes
    // the panel. They are read-only because they show the order's data and are not for input.
    Entry shipToName{"Customer Ship To:", shipTo.CustName, "@s50", ReadOnly};
    Entry shipToAddress{"Address:", shipTo.Address, "@s200", ReadOnly};
    Entry shipToCity{"", shipTo.City, "@s25", ReadOnly};
    Entry shipToPhones{"Phones:", shipTo.Phones, "@s25", ReadOnly};
    Entry expectedDelivery{"Expected Delivery:", orderHeader.Expected_Dlv, "@d6-", ReadOnly};

    Layout layout() override
    {
        // Replaces the base layout altogether, so the sortFirst choice of the description has no
        // effect in this window.
        return Column{
            Row{locator, clearLocator, Stretch{}, sortList, reverseSort},
            orders,
            Row{Column{shipToName, shipToAddress, shipToCity}, Column{shipToPhones, expectedDelivery}},
            lines,
            Buttons{insertButton, changeButton, deleteButton, selectButton, exitButton},
        };
    }

    /// The lines list shows the lines of the order under the cursor, and none while there is none.
    Answer takeNewSelection(Browse& list) override
    {
        // A selection in the lines list must not refilter that same list, which would throw its
        // cursor back to the top.
        if (&list != &orders) return Answer::GoOn;
        // Site and Sys together identify the order, the same pair that joins an order to its
        // header.
        if (orders.highlighted())
            lines.setFilter(is(line.SiteID, order.SiteID) && is(line.Sys, order.Sys));
        else
            lines.setFilter(never());
        // Comes after both branches, so the list is read again under its new filter and starts at
        // the first line, or is emptied when no order is highlighted.
        lines.resetToTop();
        return Answer::GoOn;
    }

    // The panel follows the highlighted order, whose row brings its header and ship-to customer; it reads
    // nothing before the caller's rows are kept, nor once Exit has put them back.
    void afterEvent() override
    {
        if (isOpen()) showShipTo();
    }

    /// The ship-to customer of the order under the cursor; an order that is gone leaves the last one shown.
    void showShipTo()
    {
        // The header must be fetched first, since its CustShipTo is the key for the customer. The
        // same fetch also refreshes the expected delivery date in the panel.
        if (orderHeader.fetchWhere(is(orderHeader.TrNo, order.TRNo))) shipTo.fetch(orderHeader.CustShipTo);
    }
};

} // namespace
} // namespace kestramole::pickers

using namespace kestramole;
using pickers::OrderPicker;
using pickers::Project;

extern "C" void SELECTNO_OUTSTANDSO_PROJECT()
{
    // Opened when the header has a project, so the comparison is with a project that is filled in.
    runWindow<OrderPicker>(
        pickers::outstandingLinesOfMatchingOrders("SelectNo_OutStandSO_Project", Project::Header));
}

extern "C" void SELECTNO_OUTSTANDSO_NOPROJECT()
{
    runWindow<OrderPicker>(
        pickers::outstandingLinesOfMatchingOrders("SelectNo_OutStandSO_NoProject", Project::None));
}

extern "C" void SELECTLINE_OUTSTANDSO_PROJECT(long orderCode)
{
    // The order code comes from the shipment line's order kind: kind 1 asks for work orders, 2 for
    // delivery orders, any other for sales orders.
    runWindow<OrderPicker>(pickers::outstandingLinesOfTheOrder("SelectLine_OutStandSO_Project",
                                                               Project::Header, orderCode, "ItemID"));
}

extern "C" void SELECTLINE_OUTSTANDSO_NOPROJECT(long orderCode)
{
    runWindow<OrderPicker>(pickers::outstandingLinesOfTheOrder("SelectLine_OutStandSO_NoProject",
                                                               Project::None, orderCode, "Item ID"));
}

extern "C" void SELECT_SOBATCHOUT_PROJECT(long orderCode)
{
    // Any, not Header: the choice of this picker rests on the type's use of projects, so orders of
    // different projects are listed and the header's own project is not compared.
    runWindow<OrderPicker>(pickers::outstandingOrders("Select_SOBatchOut_Project", Project::Any, orderCode));
}

extern "C" void SELECT_SOBATCHOUT_NOPROJECT(long orderCode)
{
    runWindow<OrderPicker>(
        pickers::outstandingOrders("Select_SOBatchOut_NoProject", Project::None, orderCode));
}

extern "C" void SELECT_SODETAIL(long orderCode)
{
    // runWindow gets the code and not a description, because this picker's constructor builds its
    // own.
    runWindow<pickers::OrderWithLinesPicker>(orderCode);
}
