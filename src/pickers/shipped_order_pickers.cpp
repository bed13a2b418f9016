/*
 * Builds the lists from which a sales return picks a shipped sales order or its shipped lines.
 * Three functions each put together an OrderPickerKind (listed record, columns, filter), and the
 * entry points at the end hand one to an OrderPicker window with a procedure name and a project
 * rule. The return's INTRANSHDR buffer must be filled before a list is filtered, because the
 * filters compare their rows with it. They read it when they are called, not when the kind is
 * built.
 */
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "records/ARCUSTOMER5.h"
#include "records/ARCUSTOMER6.h"
#include "records/INTRANSHDR.h"
#include "records/PSTRANSHDR.h"
#include "records/QJTRTYPE.h"
#include "records/VRETURN_PS.h"
#include "records/VSO_BATCH_SHIPPED.h"
#include "src/pickers/order_picker.h"
#include "src/pickers/pickers.h"
#include "src/shared/trans_code.h"

// The sales orders and order lines that a sales return may give back.

namespace kestramole::pickers {
namespace {

/// The day so many months before a date, as the calendar counts them: a month back from 31 March is the
/// last day of February.
const Sql monthsBefore{"SELECT to_char($1::date - make_interval(months => abs($2::integer)), 'YYYY-MM-DD')"};

/// Returns are taken from recent orders only, unless the company says otherwise.
Condition recentEnough(Field orderDate)
{
    // Any value but 1 switches the whole limit off. The empty Condition drops the upper bound too,
    // which is why the calling filter keeps its own atMost on the return's date.
    if (config("IN_OnlyUseSalOrdFrom", "1").decimal() != 1) return {};
    const auto& header = buffer<INTRANSHDR>();
    // The SQL takes the absolute value, so 6 and -6 mean the same: a return of 15 June then
    // reaches back to 15 December. With 0 both bounds fall on the return's own date and just that
    // day's orders are left.
    const int months = config("IN_OnlyUseSalOrdMonth", "12").number();
    std::string earliest;
    try {
        earliest = monthsBefore.value<std::string>(header.TrDate, months);
    } catch (const DatabaseError& error) {
        // Without a lower bound the list still offers every order up to the return's date.
        showError(error.what());
    }
    // An empty string is no date to compare with, so a failed lookup goes in as a null parameter.
    return atLeast(orderDate, earliest.empty() ? Parameter{std::nullopt} : Parameter{earliest}) &&
           atMost(orderDate, header.TrDate);
}

// ---- Shipped orders, for the sales-return header's order number ----

/// The gift marker of an order: the project pickers mark only the orders whose bonus is a gift.
using GiftRule = bool (*)(short bonus);

// Joins the shipped orders to their transaction header and, through that, to both customers. The
// gift rule decides just what the Gift column shows; it takes no order off the list.
OrderPickerKind shippedOrders(std::string procedureName, Project project, GiftRule isGift)
{
    // The filter below outlives this call. It may capture order by reference because order is
    // itself a reference to the buffer's record, not a local object.
    auto& order = buffer<VSO_BATCH_SHIPPED>();
    auto& header = buffer<PSTRANSHDR>();
    auto& billTo = buffer<ARCUSTOMER5>();
    auto& sellTo = buffer<ARCUSTOMER6>();
    // Governs the column and the sort entry alike, so the list never offers a sort by project
    // without showing it.
    const bool withProject = project == Project::Any;

    std::vector<ListColumn> columns{
        {"Order No", order.TRNo, "@s15", 60},
        {"Date", order.TRDate, "@d6-", 45},
        {"Manual Ref", header.TrManualRef, "@s25", 60},
        {"Manual Ref 2", header.TrManualRef2, "@s25", 60},
        {"Customer Bill To", billTo.CustName, "@s50", 60},
        {"Customer Sell To", sellTo.CustName, "@s50", 60},
        {.title = "Gift",
         .field = order.Bonus_,
         .picture = "@n-24.0",
         .width = 20,
         .icon = [isGift](std::string_view bonus) -> std::string {
             // The field arrives as text, and text that is no number is taken as 0, which neither
             // gift rule marks. A 3 gives "yes" under both rules, a 1 only in the picker without
             // projects.
             return isGift(static_cast<short>(Decimal::parseOrZero(bonus).toLong())) ? "yes" : "";
         }},
    };
    // Appended in steps because the columns stand in the order of the vector: Project ID has to
    // come between Gift and TOP ID.
    if (withProject) columns.push_back({"Project ID", order.ProjectID, "@s9", 40});
    columns.push_back({"TOP ID", header.TOP_ID, "@s10", 40});
    columns.push_back({"Ccy", header.CurrencyID, "@s3", 19});
    columns.push_back({"Net Amount", header.NetAmt, "@n-21.2", 100});

    std::vector<SortEntry> sortEntries{
        {"Order No", order.TRNo},
        {"Date", order.TRDate},
        {"Manual Ref", order.TRManualRef},
        {"Customer Bill To", billTo.CustName},
        {"CustomerSell To", sellTo.CustName},
    };
    if (withProject) sortEntries.emplace_back("Project ID", order.ProjectID);
    sortEntries.emplace_back("TOP ID", header.TOP_ID);
    sortEntries.emplace_back("Ccy", header.CurrencyID);
    sortEntries.emplace_back("Net Amount", header.NetAmt);

    // The customer joins compare with fields of header, so header is joined first. Bill-to and
    // sell-to use two customer records, which lets one row show both names.
    return {
        .procedureName = std::move(procedureName),
        .title = "Select Order No",
        .listed = order,
        .joins =
            {
                {&header, same(header.SiteID, order.SiteID) && same(header.Sys, order.Sys)},
                {&billTo, same(billTo.CustID, header.CustBillTo)},
                {&sellTo, same(sellTo.CustID, header.CustSellTo)},
            },
        .columns = std::move(columns),
        .sortEntries = std::move(sortEntries),
        .filter =
            [&order, project] {
                const auto& salesReturn = buffer<INTRANSHDR>();
                // Read for the callers that look at the return's type after the pick.
                buffer<QJTRTYPE>().fetch(salesReturn.TrType);
                // Customer and currency are not compared here, unlike in the list of matching
                // lines, so orders of different customers can stand side by side.
                return is(order.TransCode, TransCode::SalesOrder) &&
                       projectCondition(order.ProjectID, project) &&
                       atMost(order.TRDate, salesReturn.TrDate) && is(order.EntityID, salesReturn.EntityID) &&
                       ofLoginSite(order.SiteID) && recentEnough(order.TRDate);
            },
    };
}

// ---- Shipped lines across the orders that fit the sales-return header ----

OrderPickerKind shippedLinesOfMatchingOrders(std::string procedureName, Project project)
{
    // Lists single lines instead of whole orders and needs no joins, since the one record carries
    // the order's number, date and currency along with the item.
    auto& line = buffer<VRETURN_PS>();
    const auto quantity = quantityPicture("IN_QtyFormat4");
    return {
        .procedureName = std::move(procedureName),
        .title = "Select Sales Order",
        .listed = line,
        .columns =
            {
                {"Manual Ref", line.TRManualRef, "@s25", 50},
                {"Manual Ref 2", line.TRManualRef2, "@s25", 50},
                {"Date", line.TRDate, "@d6-", 45},
                {"Order No", line.TRNo, "@s15", 65},
                {"No", line.LineNo, "@n-14", 20},
                {"Item ID", line.ItemID, "@s30", 100},
                {"Item Description", line.Description, "@s255", 100},
                {"Shipped QT", line.QTShipped, quantity, 65},
                {"Unit", line.UnitID, "@s5", 25},
                {"Shipped Qty", line.QtyShipped, quantity, 65},
            },
        .filter =
            [&line, project] {
                const auto& salesReturn = buffer<INTRANSHDR>();
                // The lines may come from several orders, so they must agree with the return's own
                // header in currency, customer, TOP_ID, TaxCalc and entity. The month limit of
                // recentEnough does not apply: a line shipped three years ago is listed if the
                // rest fits. The barcode check goes by the sales return's code, although the lines
                // themselves carry the sales order's.
                return is(line.TransCode, TransCode::SalesOrder) &&
                       projectCondition(line.ProjectID, project) &&
                       is(line.CurrencyID, salesReturn.CurrencyID) &&
                       is(line.CustSellTo, salesReturn.CustSellTo) && is(line.TOP_ID, salesReturn.TOP_ID) &&
                       is(line.TaxCalc, salesReturn.TaxCalc) && atMost(line.TRDate, salesReturn.TrDate) &&
                       is(line.EntityID, salesReturn.EntityID) && ofLoginSite(line.SiteID) &&
                       barcodeItem(line.ItemID, TransCode::SalesReturn, GLO.SALESRETURNBC);
            },
    };
}

// ---- Shipped lines of the sales-return header's order ----

OrderPickerKind shippedLinesOfTheOrder(std::string procedureName, Project project)
{
    // Serves a return that already names its order. OrderNo must be in the INTRANSHDR buffer
    // before the filter runs, as it is what ties the lines to that order.
    auto& line = buffer<VRETURN_PS>();
    const auto quantity = quantityPicture("IN_QtyFormat4");
    // The sort entries repeat the column titles; Manual Ref 2 is the one column without an entry.
    return {
        .procedureName = std::move(procedureName),
        .title = "Select Sales Order",
        .listed = line,
        .columns =
            {
                {"Manual Ref", line.TRManualRef, "@s25", 50},
                {"Manual Ref 2", line.TRManualRef2, "@s25", 50},
                {"Line No", line.LineNo, "@n-14", 32},
                {"Item ID", line.ItemID, "@s30", 80},
                {"Description", line.Description, "@s255", 100},
                {"Shipped QT", line.QTShipped, quantity, 70},
                {"Unit", line.UnitID, "@s5", 25},
                {"Shipped Qty", line.QtyShipped, quantity, 70},
                {"Remarks", line.Remarks, "@s100", 100},
            },
        .sortEntries = {"Manual Ref", "Line No", "Item ID", "Description", "Shipped QT", "Unit",
                        "Shipped Qty", "Remarks"},
        .filter =
            [&line, project] {
                const auto& salesReturn = buffer<INTRANSHDR>();
                // Date, customer, currency and entity are not compared, so changing one of them on
                // the return's header leaves this list as it is.
                return is(line.TransCode, TransCode::SalesOrder) &&
                       projectCondition(line.ProjectID, project) && is(line.TRNo, salesReturn.OrderNo) &&
                       ofLoginSite(line.SiteID) &&
                       barcodeItem(line.ItemID, TransCode::SalesReturn, GLO.SALESRETURNBC);
            },
    };
}

} // namespace
} // namespace kestramole::pickers

using namespace kestramole;
using pickers::OrderPicker;
using pickers::Project;

extern "C" void SELECT_SOBATCHSHIPPED_PROJECT()
{
    // Just a bonus of 3 is marked as a gift here. The lambda captures nothing, as it must to
    // convert to the plain function pointer GiftRule.
    runWindow<OrderPicker>(pickers::shippedOrders("Select_SOBatchShipped_Project", Project::Any,
                                                  [](short bonus) { return bonus == 3; }));
}

extern "C" void SELECT_SOBATCHSHIPPED_NOPROJECT()
{
    // Here a bonus other than 0 is marked, and Project::None also leaves out the Project ID column
    // and its sort entry.
    runWindow<OrderPicker>(pickers::shippedOrders("Select_SOBatchShipped_NoProject", Project::None,
                                                  [](short bonus) { return bonus != 0; }));
}

extern "C" void SELECTNO_SOSHIPPED_PROJECT()
{
    // The line pickers pass Project::Header where the order picker passes Project::Any. The value
    // goes to projectCondition and changes no column.
    runWindow<OrderPicker>(
        pickers::shippedLinesOfMatchingOrders("SelectNo_SOShipped_Project", Project::Header));
}

extern "C" void SELECTNO_SOSHIPPED_NOPROJECT()
{
    runWindow<OrderPicker>(
        pickers::shippedLinesOfMatchingOrders("SelectNo_SOShipped_NoProject", Project::None));
}

extern "C" void SELECTLINE_SOSHIPPED_PROJECT()
{
    runWindow<OrderPicker>(pickers::shippedLinesOfTheOrder("SelectLine_SOShipped_Project", Project::Header));
}

extern "C" void SELECTLINE_SOSHIPPED_NOPROJECT()
{
    // Differs from the picker above in the procedure name and the project rule alone; title,
    // columns and the other conditions come from the same builder.
    runWindow<OrderPicker>(pickers::shippedLinesOfTheOrder("SelectLine_SOShipped_NoProject", Project::None));
}
