#include "src/lines/line_order.h"

#include "platform/data/sql.h"
#include "src/lines/line_form.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

/// The secondary quantity that an order line ordered.
const Sql orderedSecondary{
    "SELECT coalesce(d.Qty2, 0) FROM PSTRANSHDR h JOIN PSTRANSDTL d USING (SiteID, Sys)"
    " WHERE h.TrNo = $1 AND d.LineNo = $2"};

} // namespace

LineOrder::LineOrder(LineForm& owner)
    : form{owner}, orderPrompt{"Order No:"}, orderNo{"", form.line.OrderNo, "@s15"}, orderLookup{"..."},
      linePrompt{"Order Line No:"}, orderLineNo{"", form.line.OrderLineNo, "@n10"}, lineLookup{"..."},
      deliveryOrderNo{"", form.line.ROTNo, "@s15", Hidden}, deliveryOrderLookup{"...", Hidden},
      deliveryLineNo{"", form.line.ROTLineNo, "@n10", Hidden}, deliveryLineLookup{"...", Hidden}
{
    // The order pickers leave their row in the outstanding-order buffers; the entries' own rules take the
    // order line from there.
    orderLookup.accepted = [this] {
        form.lookUp(orderNo, outstanding.TRNo, SELECT_OUT_ORDERNO);
        return Answer::Handled;
    };
    deliveryOrderLookup.accepted = [this] {
        form.lookUp(deliveryOrderNo, outstanding.TRNo, SELECT_OUT_ORDERNO);
        return Answer::Handled;
    };
    const auto lineLookUp = [this](Control& entry) {
        form.lookUp(entry, outstanding.LineNo, [this] { SELECT_OUT_ORDERLINENO(form.arguments.orderKind); });
        return Answer::Handled;
    };
    lineLookup.accepted = [this, lineLookUp] { return lineLookUp(orderLineNo); };
    deliveryLineLookup.accepted = [this, lineLookUp] { return lineLookUp(deliveryLineNo); };
}

Layout LineOrder::layout()
{
    return Column{
        Row{orderPrompt, orderNo, orderLookup, deliveryOrderNo, deliveryOrderLookup, Stretch{}},
        Row{linePrompt, orderLineNo, lineLookup, deliveryLineNo, deliveryLineLookup, Stretch{}},
    };
}

void LineOrder::showAll(bool shown)
{
    for (Control* control : std::initializer_list<Control*>{
             &orderPrompt, &orderNo, &orderLookup, &linePrompt, &orderLineNo, &lineLookup, &deliveryOrderNo,
             &deliveryOrderLookup, &deliveryLineNo, &deliveryLineLookup, &form.quantities.outstandingGroup})
        control->hide(!shown);
}

void LineOrder::layOut()
{
    const auto& arguments = form.arguments;
    form.itemPart.changeUnit.hide();
    if (!arguments.followsOrders()) {
        showAll(false);
        return;
    }
    showAll(true);
    if (arguments.headerNamesOrder() && !form.header.OrderNo.empty()) {
        // The header fixes the order of every line.
        orderLookup.hide();
    } else if (arguments.useOrder == 2) {
        deliveryOrderLookup.hide();
        orderNo.hide();
        orderLookup.hide();
        orderLineNo.hide();
    }
    if (arguments.useOrder != 2) {
        deliveryOrderNo.hide();
        deliveryOrderLookup.hide();
        deliveryLineNo.hide();
        deliveryLineLookup.hide();
    }
    lineLookup.hide();
}

void LineOrder::primeNewLine()
{
    auto& line = form.line;
    const auto& arguments = form.arguments;
    if (arguments.headerNamesOrder()) {
        line.OrderNo = form.header.OrderNo;
    } else {
        line.OrderNo = "";
        if (arguments.useOrder == 2) line.ROTNo = form.header.OrderNo;
    }
    line.OrderLineNo = 0;
    savedOrderNo = arguments.useOrder == 2 ? line.ROTNo : line.OrderNo;
    savedOrderLineNo = arguments.useOrder == 2 ? line.ROTLineNo : line.OrderLineNo;
}

bool LineOrder::readOrderLine()
{
    const auto& line = form.line;
    const auto& arguments = form.arguments;
    auto& quantities = form.quantities;
    const bool delivery = arguments.useOrder == 2 && arguments.orderKind != 1;
    if (!outstandingLine.fetch(delivery ? line.ROTNo.str() : line.OrderNo.str(),
                               delivery ? line.ROTLineNo : line.OrderLineNo, arguments.orderCode()))
        return false;
    quantities.tolerance = form.item.Tolerance * outstandingLine.Qty / 100_d;
    quantities.outstanding = outstandingLine.QtyOutStanding + quantities.openingQty;
    quantities.outstandingTotal = quantities.outstanding + quantities.tolerance;
    if (quantities.outstandingTotal < quantities.maxQty) {
        quantities.maxQty = quantities.outstandingTotal;
        quantities.maxQtyBeforeLot = quantities.maxQty;
        quantities.openingMaxQty = quantities.maxQty;
    }
    form.prices.referenceFromOrderLine(outstandingLine);
    if (form.item.PriceByUnit2_ == 1) {
        secondaryOrdered = askServerOrEmpty<Amount>(orderedSecondary, line.OrderNo, line.OrderLineNo);
        secondaryTolerance = form.item.Tolerance * secondaryOrdered / 100_d;
    }
    return true;
}

} // namespace kestramole::lines
