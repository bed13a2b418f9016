#include "src/lines/line_order.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "records/PSTRANSDTL.h"
#include "records/QJPROJECTS.h"
#include "src/lines/line_form.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

#include <algorithm>
#include <functional>

namespace kestramole::lines {
namespace {

/// The secondary quantity that an order line ordered.
const Sql orderedSecondary{
    "SELECT coalesce(d.Qty2, 0) FROM PSTRANSHDR h JOIN PSTRANSDTL d USING (SiteID, Sys)"
    " WHERE h.TrNo = $1 AND d.LineNo = $2"};
/// The rounding that the sales-order line agreed, which its shipment keeps.
const Sql orderLineRounding{"SELECT d.Rounding FROM PSTRANSHDR h JOIN PSTRANSDTL d USING (SiteID, Sys)"
                            " WHERE h.TrNo = $1 AND d.LineNo = $2"};
/// The first outstanding line of the item on the header's own order.
const Sql itemLineOnOrder{
    "SELECT LineNo FROM VSO_OUTSTANDING WHERE TRNo = $1 AND ItemID = $2 ORDER BY LineNo LIMIT 1"};
/// The oldest outstanding sales-order line of the item among the orders that the shipment's header fits:
/// its customer, terms, tax, representative, currency, entity and project, dated no later than the
/// shipment, of the login's site where the login is kept to it, and not shipped by the supplier.
const Sql itemLineOnOpenOrders{
    "SELECT TRNo, LineNo FROM VSO_OUTSTANDING WHERE TransCode = 52 AND ItemID = $1"
    " AND coalesce(ProjectID, '') = $2 AND CurrencyID = $3 AND CustSellTo = $4 AND TOP_ID = $5"
    " AND TaxCalc = $6 AND SalesRepID = $7 AND EntityID = $8 AND TRDate <= $9"
    " AND ($10 <> 1 OR SiteID = $11) AND UseDropShipment = 0"
    " ORDER BY TRDate, TRNo, LineNo LIMIT 1"};
const Sql copyOrderLineRemarks{"SELECT CopyAdditionalRemarksDtl('PS', $1, $2, $3, 'IN', $4, $5, $6)"};

/// Order lines that no shipment takes, whoever asks: of another site for a login kept to its own site,
/// any for a login with a site limit of another kind, and drop shipments, which the supplier delivers.
bool outOfReach(const VSO_OUTSTANDING& orderLine)
{
    const bool refusals[] = {
        GLO.SITEIDLIMITED == 1 && orderLine.SiteID != GLO.CURRENTSITEID,
        GLO.SITEIDLIMITED != 0 && GLO.SITEIDLIMITED != 1,
        orderLine.UseDropShipment != 0,
    };
    return std::ranges::any_of(refusals, std::identity{});
}

} // namespace

LineOrder::LineOrder(LineForm& owner)
    : form{owner}, orderPrompt{"Order No:"}, orderNo{"", form.line.OrderNo, "@s15"}, orderLookup{"..."},
      linePrompt{"Order Line No:"}, orderLineNo{"", form.line.OrderLineNo, "@n10"}, lineLookup{"..."},
      deliveryOrderNo{"", form.line.ROTNo, "@s15", Hidden}, deliveryOrderLookup{"...", Hidden},
      deliveryLineNo{"", form.line.ROTLineNo, "@n10", Hidden}, deliveryLineLookup{"...", Hidden}
{
    orderNo.tip = "Order No";
    orderLineNo.tip = "Order Line No";
    orderLookup.tip = "Choose the order line";
    lineLookup.tip = "Choose the line of the order";
    deliveryOrderNo.tip = "Delivery Order No";
    deliveryLineNo.tip = "Delivery Order Line No";
    deliveryOrderLookup.tip = "Choose the delivery-order line";
    deliveryLineLookup.tip = "Choose the line of the delivery order";
    orderNo.accepted = [this] { return acceptNumber(salesOrWorkOrder()); };
    orderLineNo.accepted = [this] { return acceptLineNo(salesOrWorkOrder()); };
    orderLookup.accepted = [this] { return lookUpNumber(salesOrWorkOrder()); };
    lineLookup.accepted = [this] { return lookUpLineNo(salesOrWorkOrder()); };
    deliveryOrderNo.accepted = [this] { return acceptNumber(deliveryOrder()); };
    deliveryLineNo.accepted = [this] { return acceptLineNo(deliveryOrder()); };
    deliveryOrderLookup.accepted = [this] { return lookUpNumber(deliveryOrder()); };
    deliveryLineLookup.accepted = [this] { return lookUpLineNo(deliveryOrder()); };
}

LineOrder::Reference LineOrder::salesOrWorkOrder()
{
    const short code = form.arguments.orderKind == 1 ? TransCode::WorkOrder : TransCode::SalesOrder;
    return {false, form.line.OrderNo, form.line.OrderLineNo, orderNo, orderLineNo, code};
}

LineOrder::Reference LineOrder::deliveryOrder()
{
    return {true,           form.line.ROTNo,         form.line.ROTLineNo, deliveryOrderNo,
            deliveryLineNo, TransCode::DeliveryOrder};
}

Layout LineOrder::layout()
{
    return Column{
        Row{orderPrompt, orderNo, orderLookup, deliveryOrderNo, deliveryOrderLookup, Stretch{}},
        Row{linePrompt, orderLineNo, lineLookup, deliveryLineNo, deliveryLineLookup, Stretch{}},
    };
}

void LineOrder::showControls(bool shown)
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
        showControls(false);
        return;
    }
    showControls(true);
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

void LineOrder::followOrdersAgain(bool afterTrailer)
{
    layOut();
    if (afterTrailer && form.arguments.useOrder == 2) deliveryOrderLookup.unhide();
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
    keepReference();
}

bool LineOrder::referenceChanged() const
{
    const auto& line = form.line;
    if (form.arguments.useOrder == 2) return line.ROTNo != savedOrderNo || line.ROTLineNo != savedOrderLineNo;
    return line.OrderNo != savedOrderNo || line.OrderLineNo != savedOrderLineNo;
}

void LineOrder::keepReference()
{
    const auto& line = form.line;
    const bool delivery = form.arguments.useOrder == 2;
    savedOrderNo = delivery ? line.ROTNo : line.OrderNo;
    savedOrderLineNo = delivery ? line.ROTLineNo : line.OrderLineNo;
}

bool LineOrder::readOrderLine()
{
    const auto& line = form.line;
    const auto& arguments = form.arguments;
    auto& quantities = form.quantities;
    const bool delivery = arguments.orderCode() == TransCode::DeliveryOrder;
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

// ---- A scanned item's order line ----

bool LineOrder::findLineOfItem()
{
    auto& line = form.line;
    const auto& header = form.header;
    const auto& itemID = form.item.ItemID;
    if (form.arguments.headerNamesOrder() && !line.OrderNo.empty()) {
        const auto found = itemLineOnOrder.value<int>(line.OrderNo, itemID);
        if (found == 0) return false;
        line.OrderLineNo = found;
        savedOrderLineNo = found;
    } else {
        // One ordered question gives the order and its line together.
        const auto [number, lineNo] = itemLineOnOpenOrders.row<Code<15>, int>(
            itemID, header.ProjectID, header.CurrencyID, header.CustSellTo, header.TOP_ID, header.TaxCalc,
            header.SalesRepID, header.EntityID, header.TrDate, GLO.SITEIDLIMITED, GLO.CURRENTSITEID);
        if (lineNo == 0) return false;
        line.OrderNo = number;
        line.OrderLineNo = lineNo;
        savedOrderNo = number;
        savedOrderLineNo = lineNo;
    }
    form.post(orderNo);
    return true;
}

void LineOrder::takeOrderLineFigures()
{
    auto& line = form.line;
    const auto& item = form.item;
    auto& quantities = form.quantities;
    line.LocationID = outstanding.LocationID;
    quantities.outstanding = outstanding.QtyOutStanding;
    quantities.tolerance = item.Tolerance * outstanding.Qty / 100_d;
    quantities.outstandingTotal = quantities.outstanding + quantities.tolerance;
    keepReference();
    if (!item.Unit2.empty()) {
        secondaryOrdered = askServerOrEmpty<Amount>(orderedSecondary, line.OrderNo, line.OrderLineNo);
        secondaryTolerance = item.Tolerance * secondaryOrdered / 100_d;
    }
}

// ---- The order entries and their lookups ----

/// An order reference typed or picked: the line takes the order line when the shipment may ship it.
Answer LineOrder::acceptNumber(const Reference& reference)
{
    if (form.acceptingAll()) return Answer::GoOn;
    const auto& header = form.header;
    if (!outstanding.fetch(reference.number.str(), reference.lineNo, reference.orderCode) ||
        outOfReach(outstanding))
        return putBack(reference);
    // The shipment's header decides terms and destination; an order line that differs waits until the
    // header is changed.
    if (reference.delivery || (form.arguments.useOrder == 1 && form.arguments.multipleOrder == 1)) {
        const struct {
            bool differs;
            const char* warning;
        } headerTerms[] = {
            {outstanding.TOP_ID != header.TOP_ID, "Different TOP ID, please change TOP ID in Shipment"},
            {outstanding.CustShipTo != header.CustShipTo,
             "Different Customer Ship To, please change Customer Ship To in Shipment"},
        };
        bool refused = false;
        for (const auto& [differs, warning] : headerTerms) {
            if (!differs) continue;
            warn(warning);
            refused = true;
        }
        if (refused) return putBack(reference);
    }
    // A project's shipment ships only that project's orders.
    if (!header.ProjectID.empty() && outstanding.ProjectID != header.ProjectID) {
        reference.number = "";
        savedOrderNo = "";
        form.display();
        form.select(reference.numberEntry);
        return Answer::Handled;
    }
    takeOrderLine(reference);
    return Answer::GoOn;
}

Answer LineOrder::putBack(const Reference& reference)
{
    reference.number = savedOrderNo;
    reference.lineNo = savedOrderLineNo;
    readOutstandingLine(reference);
    form.display();
    return Answer::Handled;
}

void LineOrder::readOutstandingLine(const Reference& reference)
{
    outstandingLine.fetch(reference.number.str(), reference.lineNo, reference.orderCode);
}

/// The line ships the order line: its item, unit, dimensions, type, price and remarks, and it stays with
/// them; only "Ignore Order" or "Add New Trailer" lets the line go its own way again.
void LineOrder::takeOrderLine(const Reference& reference)
{
    auto& line = form.line;
    auto& item = form.itemPart;
    const auto orderLine = outstanding;
    reference.lineNo = orderLine.LineNo;
    line.ItemID = orderLine.ItemID;
    line.Remarks = orderLine.Remarks;
    line.UnitID = orderLine.UnitID;
    form.quantities.previousUnit = orderLine.UnitID;
    line.Length_ = orderLine.Length_;
    line.Width_ = orderLine.Width_;
    line.Height = orderLine.Height;
    line.LineType = orderLine.LineType;
    if (reference.delivery) {
        // A delivery order delivers sales-order lines: the shipment line also names the one behind it.
        PSTRANSDTL delivered;
        if (delivered.fetch(orderLine.SiteID.str(), orderLine.Sys, orderLine.LineNo)) {
            line.OrderNo = delivered.OrderNo;
            line.OrderLineNo = delivered.OrderLineNo;
        }
    }
    callRoutine(copyOrderLineRemarks, orderLine.SiteID, orderLine.Sys, orderLine.LineNo, line.SiteID,
                line.Sys, line.LineNo);
    form.lists.remarks.reset();

    form.item.ItemID = line.ItemID;
    item.checkItem();
    form.location.locationID.setEditable();
    form.location.lookup.enable();

    line.ProjectID = orderLine.ProjectID;
    buffer<QJPROJECTS>().fetch(line.ProjectID.str());
    line.ShippingUnit = line.UnitID;
    line.ShippingQty = line.QT;
    line.Description = orderLine.Description;
    line.Diameter = orderLine.Diameter;
    const PriceValues ordered{
        orderLine.UnitPrice,
        orderLine.DiscPct_,
        {orderLine.DiscPct, orderLine.DiscPct2, orderLine.DiscPct3, orderLine.DiscPct4, orderLine.DiscPct5},
        orderLine.DiscAmt};
    line.UnitPrice = ordered.unitPrice;
    line.DiscPct_ = ordered.usesPercentages;
    line.DiscAmt = ordered.discountAmount;
    line.DiscPct = ordered.percentages[0];
    line.DiscPct2 = ordered.percentages[1];
    line.DiscPct3 = ordered.percentages[2];
    line.DiscPct4 = ordered.percentages[3];
    line.DiscPct5 = ordered.percentages[4];
    item.lineType.disable();
    line.PriceLock_ = orderLine.PriceLock_;
    item.savedLineType = line.LineType;
    line.Rounding = askServerOrEmpty<Amount>(orderLineRounding, line.OrderNo, line.OrderLineNo);
    form.prices.followLineType();
    item.showTrailerButtons();
    // The order line's price is the reference, what a refusal puts back and what the audit compares with.
    form.prices.reference = ordered;
    form.prices.lastAccepted = ordered;
    form.prices.baseline = ordered;
    keepReference();

    for (auto* entry : {&item.itemID, &item.barcode}) {
        entry->setEditable(false);
        entry->disable();
    }
    item.itemLookup.disable();
    item.barcodeLookup.disable();
    if (GLO.SHIPMENTBC == 1 || GLO.SHIPMENTBC == 2) {
        // A scanned line stays with its order: the next scan is the next order line.
        item.addTrailerGroup.hide();
        item.ignoreOrderGroup.hide();
        if (reference.delivery) {
            deliveryOrderLookup.disable();
        } else {
            orderLookup.disable();
            lineLookup.disable();
        }
    }
    if (PSTRANSDTL ordering; ordering.fetch(orderLine.SiteID.str(), orderLine.Sys, orderLine.LineNo)) {
        line.String1 = ordering.String1;
        line.String2 = ordering.String2;
        line.String3 = ordering.String3;
        line.String4 = ordering.String4;
        line.Numeric1 = ordering.Numeric1;
    }
    readOutstandingLine(reference);

    auto& quantities = form.quantities;
    if (quantities.lotControlled && (GLO.SHIPMENTBC == 1 || GLO.SHIPMENTBC == 2)) {
        form.tabs.choose(2);
        form.post(form.lists.insertLot);
    } else {
        form.select(quantities.quantity);
    }
    if (line.PriceLock_ != 0) form.prices.group.disable();
    form.display();
    form.lists.lots.reset();
}

/// An order line number: one that the order does not have opens the order's lines to choose from.
Answer LineOrder::acceptLineNo(const Reference& reference)
{
    if (form.acceptingAll()) return Answer::GoOn;
    if (reference.lineNo != 0 || reference.lineEntry.required()) {
        if (!outstanding.fetch(reference.number.str(), reference.lineNo, reference.orderCode)) {
            outstanding.TRNo = reference.number;
            outstanding.LineNo = reference.lineNo;
            outstanding.TransCode = reference.orderCode;
            if (form.runPicker([this] { SELECT_OUT_ORDERLINENO(form.arguments.orderKind); }) !=
                WindowResponse::Completed) {
                form.select(reference.lineEntry);
                return Answer::Handled;
            }
            reference.lineNo = outstanding.LineNo;
        }
    }
    form.display();
    if (lineEntryTakesLine(reference)) form.post(reference.numberEntry);
    return Answer::GoOn;
}

bool LineOrder::lineEntryTakesLine(const Reference& reference) const
{
    if (reference.delivery) return form.arguments.useOrder == 2;
    return form.arguments.headerNamesOrder();
}

/// The orders' picker gives the order and its line at once.
Answer LineOrder::lookUpNumber(const Reference& reference)
{
    form.update();
    outstanding.TRNo = reference.number;
    if (form.runPicker(SELECT_OUT_ORDERNO) != WindowResponse::Completed) {
        focusLookups(reference);
        return Answer::Handled;
    }
    reference.number = outstanding.TRNo;
    reference.lineNo = outstanding.LineNo;
    form.display();
    form.post(reference.numberEntry);
    return Answer::Handled;
}

Answer LineOrder::lookUpLineNo(const Reference& reference)
{
    form.update();
    outstanding.TRNo = reference.number;
    outstanding.LineNo = reference.lineNo;
    const auto answer = form.runPicker([this] { SELECT_OUT_ORDERLINENO(form.arguments.orderKind); });
    const bool takes = lineEntryTakesLine(reference);
    if (answer != WindowResponse::Completed) {
        if (takes) focusLookups(reference);
        return Answer::Handled;
    }
    reference.lineNo = outstanding.LineNo;
    form.display();
    if (takes) form.post(reference.numberEntry);
    return Answer::Handled;
}

void LineOrder::focusLookups(const Reference& reference)
{
    if (reference.delivery) {
        if (!deliveryLineLookup.hidden()) form.select(deliveryLineLookup);
        return;
    }
    if (!orderLookup.hidden()) form.select(orderLookup);
    if (!lineLookup.hidden()) form.select(lineLookup);
}

} // namespace kestramole::lines
