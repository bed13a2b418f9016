/*
 * Lists sales orders of the customer, or purchase orders of the supplier, that the shared buffer
 * holds. The four entry points differ in partner, title and whether all orders or just the
 * outstanding ones are wanted. They all end in showOrders, which owns the order record and asks a
 * callback for the condition that picks the partner's orders.
 */
#include "platform/suite/suite_windows.h"
#include "records/APSUPPLIER.h"
#include "records/ARCUSTOMER.h"
#include "records/PSTRANSHDR.h"

using namespace kestramole;

namespace {

constexpr short salesOrder = 52;
constexpr short purchaseOrder = 51;

/// The customer billed for the order or the one it is sold to.
const SqlCondition billedOrSoldTo{"($1 = $3 OR $2 = $3)"};
// One line with goods left is enough: an order with lines shipped 10 of 10 and 3 of 5 counts as
// outstanding, one with 10 of 10 and 5 of 5 does not.
const SqlCondition hasGoodsLeft{
    "EXISTS (SELECT FROM PSTRANSDTL d WHERE d.SiteID = $1 AND d.Sys = $2 AND d.QtyShipped < d.Qty)"};

enum class Orders { All, Outstanding };

/// The orders of one customer or supplier, `whose` telling which from the order's fields.
void showOrders(const char* procedureName, const std::string& title, Orders which,
                const std::function<Condition(PSTRANSHDR&)>& whose)
{
    // The callback receives this record because its condition must name the fields of the same
    // record that the window lists.
    PSTRANSHDR order;
    auto filter = whose(order);
    // For Orders::All the partner's condition stands alone, so unapproved, closed and void orders
    // are listed too, and the last three columns tell them apart. The outstanding ones must pass
    // all four further tests. columnOf passes the order's columns, not their present values, so
    // the subquery is tied to the row being tested.
    if (which == Orders::Outstanding)
        filter = filter && is(order.Approved, 1) && is(order.Void_, 0) && is(order.Closed, 0) &&
                 sql(hasGoodsLeft, columnOf(order.SiteID), columnOf(order.Sys));
    runWindow<RowsWindow>(procedureName, title, order,
                          Browse::Description{
                              .columns =
                                  {
                                      {"Order No", order.TrNo, "@s15"},
                                      {"Date", order.TrDate, "@d6-"},
                                      {"Reference", order.TrManualRef, "@s25"},
                                      {"Currency", order.CurrencyID, "@s3"},
                                      {"Amount", order.NetAmt, "@n-21.2"},
                                      {"Approved", order.Approved, "@n1"},
                                      {"Closed", order.Closed, "@n1"},
                                      {"Void", order.Void_, "@n1"},
                                  },
                              .filter = std::move(filter),
                          });
}

void showCustomerOrders(const char* procedureName, const char* title, Orders which)
{
    const auto& customer = buffer<ARCUSTOMER>();
    // The parentheses make the right-hand side a std::string first; title and " - " are both plain
    // character pointers, which cannot be added.
    showOrders(procedureName, title + (" - " + customer.CustID.str() + " " + customer.CustName.str()), which,
               [&](PSTRANSHDR& order) {
                   // $3 is the customer's ID and serves both comparisons. An order billed to C1
                   // and sold to C2 thus appears in the history of either customer.
                   return is(order.TransCode, salesOrder) && sql(billedOrSoldTo, columnOf(order.CustBillTo),
                                                                 columnOf(order.CustSellTo), customer.CustID);
               });
}

void showSupplierOrders(const char* procedureName, const char* title, Orders which)
{
    const auto& supplier = buffer<APSUPPLIER>();
    showOrders(procedureName, title + (" - " + supplier.SuppID.str() + " " + supplier.SuppName.str()), which,
               [&](PSTRANSHDR& order) {
                   // A purchase order has a single supplier field to match, so no SQL condition is
                   // needed here.
                   return is(order.TransCode, purchaseOrder) && is(order.SuppID, supplier.SuppID);
               });
}

} // namespace

extern "C" void TM_SOHISTORY()
{
    showCustomerOrders("TM_SOHistory", "Sales History", Orders::All);
}

extern "C" void TM_SOOUTSTANDING()
{
    showCustomerOrders("TM_SOOutstanding", "Outstanding Sales Orders", Orders::Outstanding);
}

extern "C" void TM_POHISTORY()
{
    showSupplierOrders("TM_POHistory", "Purchase History", Orders::All);
}

extern "C" void TM_POOUTSTANDING()
{
    showSupplierOrders("TM_POOutstanding", "Outstanding Purchase Orders", Orders::Outstanding);
}
