#include "src/lines/return_order_line.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "records/PSTRANSDTL.h"
#include "records/VRETURN_PS2.h"
#include "src/lines/line_form.h"
#include "src/lines/return_stock_guard.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

namespace kestramole::lines {
namespace {

/// How the line's order is delivered: 2 through delivery orders.
const Sql orderUseOfLinesOrder{
    "SELECT t.UseOrder FROM PSTRANSHDR h JOIN QJTRTYPE t USING (TrType) WHERE h.TrNo = $1"
    " ORDER BY h.SiteID, h.Sys LIMIT 1"};
/// What delivery orders, or the documents of this module, have taken of the line's order for the item,
/// beside the return itself.
const Sql takenByDeliveryOrders{
    "SELECT coalesce(sum(Qty), 0) FROM VSO_DO WHERE OrderNo = $1 AND ItemID = $2 AND TrNo <> $3"};
const Sql takenByDocuments{
    "SELECT coalesce(sum(Qty), 0) FROM VPS_IN WHERE OrderNo = $1 AND ItemID = $2 AND TrNo <> $3"};
/// The item's shipped line on the header's own order.
const Sql itemLineOnOrder{"SELECT LineNo FROM VRETURN_PS WHERE TransCode = 52 AND TRNo = $1 AND ItemID = $2"
                          " ORDER BY LineNo LIMIT 1"};
/// The item's oldest shipped line among the orders that the return's header fits: its project, currency,
/// customer, terms, tax and entity, dated no later than the return, of the login's site where the login is
/// kept to it.
const Sql itemLineOnShippedOrders{
    "SELECT TRNo, LineNo FROM VRETURN_PS WHERE TransCode = 52 AND coalesce(ProjectID, '') = coalesce($1, '')"
    " AND CurrencyID = $2 AND CustSellTo = $3 AND TOP_ID = $4 AND TaxCalc = $5 AND TRDate <= $6"
    " AND EntityID = $7 AND ItemID = $8 AND ($9 <> 1 OR SiteID = $10)"
    " ORDER BY TRDate, TRNo, LineNo LIMIT 1"};
const Sql copyOrderLineRemarks{"SELECT CopyAdditionalRemarksDtl('PS', $1, $2, $3, 'IN', $4, $5, $6)"};

constexpr short deliveredByDeliveryOrders = 2;

} // namespace

ReturnOrderLine::ReturnOrderLine(LineForm& owner)
    : form{owner}, orderNo{"Order No:", form.line.OrderNo, "@s15"}, orderLookup{"..."},
      orderLineNo{"Order Line No:", form.line.OrderLineNo, "@n10"}, lineLookup{"..."}
{
    orderNo.tip = "Order No";
    orderLineNo.tip = "Order Line No";
    orderLookup.tip = "Choose the shipped order line";
    lineLookup.tip = "Choose the shipped line of the order";
    orderNo.accepted = [this] { return acceptNumber(); };
    orderLineNo.accepted = [this] { return acceptLineNo(); };
    orderLookup.accepted = [this] { return lookUpNumber(); };
    lineLookup.accepted = [this] { return lookUpLineNo(); };
}

Layout ReturnOrderLine::layout()
{
    return Column{
        Row{orderNo, orderLookup, Stretch{}},
        Row{orderLineNo, lineLookup, Stretch{}},
    };
}

void ReturnOrderLine::showControls(bool shown)
{
    for (Control* control :
         std::initializer_list<Control*>{&orderNo, &orderLookup, &orderLineNo, &lineLookup})
        control->hide(!shown);
}

void ReturnOrderLine::layOut()
{
    const auto& arguments = form.arguments;
    if (arguments.useOrder != 1) {
        showControls(false);
        return;
    }
    showControls(true);
    // Where the header names the order of every line, only its lines are offered; a new line of a
    // header without one picks the order's line at once.
    const bool linesOfOneOrder =
        arguments.multipleOrder != 1 && (form.opensStoredLine() || !form.header.OrderNo.empty());
    orderLookup.hide(linesOfOneOrder);
    lineLookup.hide(!linesOfOneOrder);
}

void ReturnOrderLine::primeNewLine()
{
    auto& line = form.line;
    form.quantities.returnable = 0_d;
    form.quantities.minReturnBound = 0_d;
    line.OrderNo = form.arguments.multipleOrder == 1 ? Code<15>{} : form.header.OrderNo;
    line.OrderLineNo = 0;
    keepReference();
}

void ReturnOrderLine::setUpStoredLine()
{
    auto& line = form.line;
    auto& quantities = form.quantities;
    const auto& header = form.header;
    if (form.arguments.useOrder != 1) return;
    if (line.OrderLineNo == 0) {
        showControls(false);
        return;
    }
    // A stored line stays with the order line it gives back.
    orderNo.setEditable(false);
    orderLookup.disable();
    lineLookup.disable();
    keepReference();
    VRETURN_PS2 orderLine;
    if (!orderLine.fetch(line.OrderNo.str(), line.OrderLineNo, TransCode::SalesOrder)) return;
    // The line's own quantity has been counted as returned already: it may give it back again.
    quantities.returnable = orderLine.QtyReturnable + line.Qty;
    quantities.openingReturnable = quantities.returnable;
    OrderLineTerms terms;
    readPricingOrderLine(terms);
    form.prices.referenceFromOrderTerms(terms);
    if (PSTRANSDTL ordered; ordered.fetch(orderLine.SiteID.str(), orderLine.Sys, orderLine.LineNo)) {
        // The least that the line may come to: a question that failed bounds nothing, so the line is
        // not opened on a guess.
        // The line's own order: a return that takes lines of several orders names none in its header.
        const bool delivered =
            askServer<short>(orderUseOfLinesOrder, line.OrderNo) == deliveredByDeliveryOrders;
        const auto taken = askServer<Amount>(delivered ? takenByDeliveryOrders : takenByDocuments,
                                             line.OrderNo, line.ItemID, header.TrNo);
        quantities.minReturnBound = ordered.Qty - taken;
    }
    if (form.item.PriceByUnit2_ == 1) readSecondaryOrdered();
}

void ReturnOrderLine::readSecondaryOrdered()
{
    VRETURN_PS2 orderLine;
    const auto& line = form.line;
    secondaryOrdered = orderLine.fetch(line.OrderNo.str(), line.OrderLineNo, TransCode::SalesOrder)
                           ? Amount{orderLine.Qty2}
                           : Amount{};
    secondaryTolerance = form.item.Tolerance * secondaryOrdered / 100_d;
}

bool ReturnOrderLine::readPricingOrderLine(OrderLineTerms& terms) const
{
    VRETURN_PS2 orderLine;
    const auto& line = form.line;
    if (!orderLine.fetch(line.OrderNo.str(), line.OrderLineNo, TransCode::SalesOrder)) return false;
    terms = termsOf(orderLine);
    return true;
}

bool ReturnOrderLine::referenceChanged() const
{
    return form.line.OrderNo != savedOrderNo || form.line.OrderLineNo != savedOrderLineNo;
}

void ReturnOrderLine::keepReference()
{
    savedOrderNo = form.line.OrderNo;
    savedOrderLineNo = form.line.OrderLineNo;
}

bool ReturnOrderLine::findLineOfItem()
{
    auto& line = form.line;
    const auto& header = form.header;
    const auto& itemID = form.item.ItemID;
    // The order entry's rules take the line found, with what it may give back; the order reference
    // last accepted stays until they have.
    if (form.arguments.multipleOrder == 1 || line.OrderNo.empty()) {
        const auto [number, lineNo] = itemLineOnShippedOrders.row<Code<15>, int>(
            header.ProjectID, header.CurrencyID, header.CustSellTo, header.TOP_ID, header.TaxCalc,
            header.TrDate, header.EntityID, itemID, GLO.SITEIDLIMITED, GLO.CURRENTSITEID);
        if (lineNo == 0) return false;
        line.OrderNo = number;
        line.OrderLineNo = lineNo;
    } else {
        const auto found = itemLineOnOrder.value<int>(line.OrderNo, itemID);
        if (found == 0) return false;
        line.OrderLineNo = found;
    }
    form.post(orderNo);
    return true;
}

void ReturnOrderLine::takeOrderLineFigures()
{
    form.line.LocationID = shipped.LocationID;
    if (!form.item.Unit2.empty()) readSecondaryOrdered();
}

bool ReturnOrderLine::mayLeaveOrderLine()
{
    if (savedOrderNo.empty() || savedOrderLineNo == 0) return true;
    return lotsMayLeaveStock(form, ReturnChange::Trailer);
}

// ---- The order entries and their lookups ----

/// A shipped order line typed or picked: the line gives it back when the return may take it.
Answer ReturnOrderLine::acceptNumber()
{
    if (form.acceptingAll() || !referenceChanged()) return Answer::GoOn;
    const auto& line = form.line;
    const bool lotsMayLeave =
        savedOrderNo.empty() || savedOrderLineNo == 0 || lotsMayLeaveStock(form, ReturnChange::Order);
    if (!lotsMayLeave || !shipped.fetch(line.OrderNo.str(), line.OrderLineNo, TransCode::SalesOrder) ||
        (GLO.SITEIDLIMITED == 1 && shipped.SiteID != GLO.CURRENTSITEID))
        return putBack();
    // A project's return gives back only what that project's orders shipped.
    const auto& header = form.header;
    if (!header.ProjectID.empty() && shipped.ProjectID != header.ProjectID) {
        form.line.OrderNo = "";
        savedOrderNo = "";
        form.display();
        form.select(orderNo);
        return Answer::Handled;
    }
    takeShippedLine();
    return Answer::GoOn;
}

Answer ReturnOrderLine::putBack()
{
    form.line.OrderNo = savedOrderNo;
    form.line.OrderLineNo = savedOrderLineNo;
    shipped.fetch(savedOrderNo.str(), savedOrderLineNo, TransCode::SalesOrder);
    form.display();
    return Answer::Handled;
}

void ReturnOrderLine::takeShippedLine()
{
    auto& line = form.line;
    auto& item = form.itemPart;
    auto& prices = form.prices;
    const auto orderLine = shipped;
    line.OrderLineNo = orderLine.LineNo;
    line.ItemID = orderLine.ItemID;
    line.UnitID = orderLine.UnitID;
    form.quantities.previousUnit = orderLine.UnitID;
    line.Remarks = orderLine.Remarks;
    line.Length_ = orderLine.Length_;
    line.Width_ = orderLine.Width_;
    line.Height = orderLine.Height;
    line.Diameter = orderLine.Diameter;
    line.LineType = orderLine.LineType;
    item.lineType.disable();
    if (callRoutine(copyOrderLineRemarks, orderLine.SiteID, orderLine.Sys, orderLine.LineNo, line.SiteID,
                    line.Sys, line.LineNo))
        form.lists.remarks.reset();

    form.item.ItemID = line.ItemID;
    item.checkItem();
    line.ShippingUnit = line.UnitID;
    line.ShippingQty = line.QT;
    form.location.locationID.setEditable();
    form.location.lookup.enable();
    // Where the goods were shipped from.
    line.LocationID2 = orderLine.LocationID;
    line.Description = orderLine.Description;
    const PriceValues given = termsOf(orderLine).price;
    line.UnitPrice = given.unitPrice;
    line.DiscPct_ = given.usesPercentages;
    line.DiscAmt = given.discountAmount;
    line.DiscPct = given.percentages[0];
    line.DiscPct2 = given.percentages[1];
    line.DiscPct3 = given.percentages[2];
    line.DiscPct4 = given.percentages[3];
    line.DiscPct5 = given.percentages[4];
    auto& quantities = form.quantities;
    quantities.returnable = orderLine.QtyReturnable;
    // What the line gives back is priced as it left: the bound of changes by hand, what a refusal puts
    // back and what the audit compares with.
    prices.reference = given;
    prices.lastAccepted = given;
    prices.baseline = given;
    keepReference();
    item.savedLineType = line.LineType;
    prices.followLineType();

    if (PSTRANSDTL ordering; ordering.fetch(orderLine.SiteID.str(), orderLine.Sys, orderLine.LineNo)) {
        line.String1 = ordering.String1;
        line.String2 = ordering.String2;
        line.String3 = ordering.String3;
        line.String4 = ordering.String4;
        line.Numeric1 = ordering.Numeric1;
    }

    for (auto* entry : {&item.itemID, &item.barcode}) {
        entry->setEditable(false);
        entry->disable();
    }
    item.itemLookup.disable();
    item.barcodeLookup.disable();
    const bool scanning = form.barcodeMode() == 1 || form.barcodeMode() == 2;
    if (scanning) {
        // A scanned line stays with its order line: the next scan is the next line.
        item.addTrailerGroup.hide();
        orderLookup.disable();
        lineLookup.disable();
    }
    if (scanning && quantities.lotControlled)
        form.goToLots();
    else
        form.select(quantities.quantity);
    form.display();
}

/// An order line number: one that the order has not shipped opens the order's shipped lines.
Answer ReturnOrderLine::acceptLineNo()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    if (line.OrderLineNo != 0 || orderLineNo.required()) {
        if (!shipped.fetch(line.OrderNo.str(), line.OrderLineNo, TransCode::SalesOrder)) {
            shipped.TRNo = line.OrderNo;
            shipped.LineNo = line.OrderLineNo;
            shipped.TransCode = TransCode::SalesOrder;
            if (form.runPicker(SELECT_SOLINENO_SHIPPED) != WindowResponse::Completed) {
                form.select(orderLineNo);
                return Answer::Handled;
            }
            line.OrderLineNo = shipped.LineNo;
        }
    }
    form.display();
    form.post(orderNo);
    return Answer::GoOn;
}

/// The shipped lines across orders give the order and its line at once.
Answer ReturnOrderLine::lookUpNumber()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    form.update();
    shipped.TRNo = line.OrderNo;
    shipped.LineNo = line.OrderLineNo;
    if (form.runPicker(SELECT_SONO_SHIPPED2) != WindowResponse::Completed) return focusLookups();
    line.OrderNo = shipped.TRNo;
    line.OrderLineNo = shipped.LineNo;
    form.display();
    form.post(orderNo);
    return Answer::Handled;
}

Answer ReturnOrderLine::lookUpLineNo()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    form.update();
    shipped.TRNo = line.OrderNo;
    shipped.LineNo = line.OrderLineNo;
    if (form.runPicker(SELECT_SOLINENO_SHIPPED) != WindowResponse::Completed) return focusLookups();
    line.OrderNo = shipped.TRNo;
    line.OrderLineNo = shipped.LineNo;
    form.display();
    form.post(orderNo);
    return Answer::Handled;
}

Answer ReturnOrderLine::focusLookups()
{
    if (!orderLookup.hidden()) form.select(orderLookup);
    if (!lineLookup.hidden()) form.select(lineLookup);
    return Answer::Handled;
}

} // namespace kestramole::lines
