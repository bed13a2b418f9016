#include "src/lines/line_location.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/INITEMBALANCE.h"
#include "records/INWAREHOUSE.h"
#include "records/VINITEMBALANCE.h"
#include "records/VSO_OUTSTANDING2.h"
#include "src/lines/line_form.h"
#include "src/shared/conversion.h"
#include "src/shared/server_calls.h"

#include <algorithm>
#include <fmt/format.h>

namespace kestramole::lines {
namespace {

const Sql removeLineLots{
    "DELETE FROM INTRANSLOT WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3 RETURNING LotID"};
/// The database gives the line the lots of its order line, and answers the quantity they cover.
const Sql downloadLots{"SELECT IN_AutoDownloadLot($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"};

/// A location and its warehouse, as a line would take it.
struct Candidate {
    const LineForm& form;
    const LineLocation& part;
    bool found;
    const INLOCATION& location;
    bool warehouseFound;
    const INWAREHOUSE& warehouse;
};

bool ofTheDocumentsEntity(const Candidate& candidate)
{
    switch (candidate.form.arguments.orderLookupSetting) {
    case 0: return candidate.warehouse.EntityID == candidate.form.header.EntityID;
    case 1: return candidate.warehouse.EntityID >= GLO.ENTITY1 && candidate.warehouse.EntityID <= GLO.ENTITY2;
    default: return false;
    }
}

/// What a location must be to serve a line, in the order they are tested.
const std::array<bool (*)(const Candidate&), 8> locationRules{
    [](const Candidate& c) { return c.found; },
    [](const Candidate& c) { return c.location.Blocked == 0; },
    // Goods under inspection, and goods in transit, are not there to be shipped; what comes back may go
    // to inspection.
    [](const Candidate& c) { return c.form.bringsGoodsBack() || c.location.QA_ == 0; },
    [](const Candidate& c) { return c.location.LocationType != 2; },
    [](const Candidate& c) { return c.warehouseFound; },
    [](const Candidate& c) { return c.warehouse.SiteID == c.form.line.SiteID; },
    ofTheDocumentsEntity,
    // The user's range of warehouses bounds what leaves them; goods that come back may go to any.
    [](const Candidate& c) {
        return c.form.bringsGoodsBack() ||
               (c.warehouse.ID >= c.part.rangeFrom && c.warehouse.ID <= c.part.rangeTo);
    },
};

} // namespace

LineLocation::LineLocation(LineForm& owner)
    : form{owner}, group{""}, locationID{"Location ID:", form.line.LocationID, "@s10"}, lookup{"..."},
      name{"", location.Description, "@s40", ReadOnly | Skip}, allowMinus{"( Allow minus )"}
{
    allowMinus.hide();
    locationID.accepted = [this] { return accept(); };
}

Layout LineLocation::layout()
{
    return Group{group, {Row{locationID, lookup, name, allowMinus}}};
}

Answer LineLocation::accept()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    if (line.LocationID == accepted) {
        moveOn();
        return Answer::GoOn;
    }
    if (form.documentApproved()) {
        message("It cannot be changed.");
        form.cancelButton()->enable();
        form.okButton()->disable();
        line.LocationID = accepted;
        form.display();
        return Answer::Handled;
    }
    // A line whose lots would leave stock below nothing at the old location stays there; the guard
    // told the clerk why.
    if (mayLeave && !mayLeave()) {
        line.LocationID = accepted;
        form.select(locationID);
        moveOn();
        return Answer::Handled;
    }
    if (!qualifies()) return refuseUnqualified();
    const auto& item = form.item;
    const bool serviceItem = item.ItemType == 3;
    if (line.ItemID.empty() && line.Barcode.empty()) return refuseUnqualified();
    if (form.bringsGoodsBack()) return takeReturned();
    const bool balanced = INITEMBALANCE{}.fetch(line.ItemID.str(), line.LocationID.str(), line.PeriodID);
    if (!balanced && !serviceItem) return refuseUnqualified();

    // Only a location that the line takes may let its stock go below nothing.
    allowsMinus = location.AllowMinus == 1;
    allowMinus.hide(!allowsMinus);
    accepted = line.LocationID;
    if (!balanced)
        inform(
            translatedWith("Item Balance for ItemID={} LocationID={} PeriodID={} does not exist|It will be "
                           "created now.",
                           line.ItemID, line.LocationID, line.PeriodID));

    VINITEMBALANCE balance;
    const Amount onHand = balance.fetch(line.ItemID.str(), line.LocationID.str(), line.PeriodID)
                              ? Amount{balance.EndQty}
                              : Amount{};
    auto& quantities = form.quantities;
    quantities.stockOnHand = onHand;
    quantities.maxQty = onHand;
    quantities.maxQtyBeforeLot = onHand;
    line.MinusStock_ = 0;
    const auto proposal = limitByStockAndOrder(onHand, serviceItem);
    if (line.LocationID == opening) quantities.maxQty = quantities.openingMaxQty;

    startAfresh();
    if ((item.Lot_ == 1 || item.Lot_ == 2) && location.UseLot_ == 1)
        takeLots(proposal, serviceItem);
    else
        takeProposal(proposal);

    line.Qty = convertUnit(quantities.unitSet.str(), line.UnitID.str(), item.Inventory_Unit.str(), line.QT);
    quantities.derive();
    if (quantities.lotControlled && (form.barcodeMode() == 1 || form.barcodeMode() == 2)) form.goToLots();
    form.post(quantities.quantity);
    form.lists.lots.reset();
    moveOn();
    return Answer::GoOn;
}

/// Goods that come back may go to any location that qualifies, stock or none: its lots, when it keeps
/// them for the item, are the ones the line brings.
Answer LineLocation::takeReturned()
{
    auto& line = form.line;
    const auto& item = form.item;
    auto& quantities = form.quantities;
    accepted = line.LocationID;
    if (!line.ItemID.empty() &&
        !INITEMBALANCE{}.fetch(line.ItemID.str(), line.LocationID.str(), line.PeriodID))
        inform(
            translatedWith("Item Balance for ItemID={} LocationID={} PeriodID={} does not exist|It will be "
                           "created now.",
                           line.ItemID, line.LocationID, line.PeriodID));
    if (line.LocationID == opening) quantities.returnable = quantities.openingReturnable;
    const bool wasLotControlled = quantities.lotControlled;
    line.GrossAmt = 0_d;
    startAfresh();
    const bool keepsLots = (item.Lot_ == 1 || item.Lot_ == 2) && location.UseLot_ == 1;
    // A stored line whose lots were taken away must be saved with its new ones, or kept as it was when
    // nothing may change.
    if (form.opensStoredLine() && (keepsLots || wasLotControlled)) {
        const bool stays = form.header.Approved == 1 || form.header.Void_ == 1 || form.documentApproved();
        form.cancelButton()->enable(stays);
    }
    quantities.lotControlled = keepsLots;
    quantities.quantity.setEditable(!keepsLots);
    if (!keepsLots) line.NewLot_ = 0;
    form.showLots(keepsLots);
    line.Qty =
        convertUnit(quantities.unitSet.str(), line.UnitID.str(), quantities.displayUnit.str(), line.QT);
    quantities.derive();
    if (keepsLots && (form.barcodeMode() == 1 || form.barcodeMode() == 2)) form.goToLots();
    form.post(quantities.quantity);
    form.lists.lots.reset();
    moveOn();
    return Answer::GoOn;
}

bool LineLocation::qualifies()
{
    const bool found = location.fetch(form.line.LocationID.str());
    INWAREHOUSE warehouse;
    const bool warehouseFound = found && warehouse.fetch(location.WarehouseID.str());
    const Candidate candidate{form, *this, found, location, warehouseFound, warehouse};
    return std::ranges::all_of(locationRules, [&](auto rule) { return rule(candidate); });
}

Answer LineLocation::refuseUnqualified()
{
    form.ruleWarning(fmt::format("Location ID \"{}\" unqualified", form.line.LocationID), Icon::Exclamation);
    form.line.LocationID = accepted;
    form.select(locationID);
    moveOn();
    return Answer::Handled;
}

LineLocation::Proposal LineLocation::limitByStockAndOrder(const Amount& onHand, bool serviceItem)
{
    Proposal proposal;
    if (!form.onOrderLine()) return proposal;
    auto& quantities = form.quantities;
    const auto& line = form.line;
    const auto& item = form.item;
    // The order's figures as the form took them with the order line: they bound the line even when the
    // order line can no longer be read.
    const Amount total = quantities.outstanding + quantities.tolerance;
    if (total < quantities.maxQty) {
        quantities.maxQty = total;
        quantities.maxQtyBeforeLot = total;
    }
    VSO_OUTSTANDING2 orderLine;
    quantities.readOrderLine(orderLine);
    // The line's own quantity counts as shipped on the order already: what it may still take is the
    // order's outstanding quantity with its own, in the line's unit.
    const auto inLineUnit = [&](const Amount& inventoryQuantity) -> Amount {
        if (item.Volume_ != 1)
            return convertUnit(quantities.unitSet.str(), item.Inventory_Unit.str(), line.UnitID.str(),
                               inventoryQuantity);
        // Whole pieces of the order line's size, as many as the quantity covers.
        const Decimal volume = orderLine.Length_ * orderLine.Width_ * orderLine.Height;
        return volume.isZero() ? Decimal{} : (inventoryQuantity / volume).floor();
    };
    proposal.qty = quantities.outstanding;
    if (!serviceItem && quantities.outstanding > onHand) {
        if (allowsMinus)
            form.line.MinusStock_ = 1;
        else
            proposal.qty = onHand;
    }
    proposal.qt = inLineUnit(proposal.qty);
    // The secondary quantity in the order line's proportion; an order line that ordered nothing has none.
    if (proposal.qt != 0_d && proposal.qty != 0_d && orderLine.Qty != 0_d)
        proposal.qty2 = proposal.qty / orderLine.Qty * orderLine.Qty2;
    return proposal;
}

void LineLocation::startAfresh()
{
    auto& line = form.line;
    auto& quantities = form.quantities;
    location.fetch(line.LocationID.str());
    const auto zeroQuantities = [&] {
        line.QT = 0_d;
        line.Qty = 0_d;
        line.Qty2 = 0_d;
    };
    line.Qty2_Inv = 0_d;
    quantities.clearLotFigures();
    zeroQuantities();
    form.display();
    form.post(quantities.quantity);
    // Lots belong to their location: the database forgets the line's lots, and the line with them, both
    // or neither, so that a stored line never keeps a quantity that no lot holds.
    bool removed = false;
    inTransaction([&] {
        removed = removeLineLots.run(line.SiteID, line.Sys, line.LineNo).rowCount() > 0;
        if (removed) line.update();
    });
    if (removed) {
        line.reload();
        zeroQuantities();
    }
}

void LineLocation::takeLots(const Proposal& proposal, bool serviceItem)
{
    auto& line = form.line;
    auto& quantities = form.quantities;
    const auto& arguments = form.arguments;
    quantities.quantity.setEditable(false);
    form.lotsPage.unhide();
    form.lists.lotDetailGroup.hide(config("IN_INTransLotDtl").text() == "0");
    quantities.lotControlled = true;

    if (arguments.headerNamesOrder() && line.OrderLineNo != 0) {
        const Amount total = quantities.outstanding + quantities.tolerance;
        Amount wanted = proposal.qty;
        if (wanted > quantities.maxQty) {
            if (wanted > total)
                wanted = total;
            else if (!serviceItem && wanted != 0_d && !allowsMinus)
                wanted = quantities.maxQty;
        }
        if (wanted != 0_d) {
            line.update();
            form.keepOrderReference();
            const bool delivery = arguments.useOrder == 2;
            line.QT = askServerOrEmpty<Amount>(downloadLots, line.SiteID, line.Sys, line.LineNo,
                                               delivery ? line.ROTNo : line.OrderNo,
                                               delivery ? line.ROTLineNo : line.OrderLineNo, line.ItemID,
                                               line.LocationID, wanted, line.UnitID, GLO.CURRENTLOGIN);
            if (quantities.carriesLotControlQty() && line.Qty2_Inv == 0_d) {
                line.Qty2_Inv = line.QT;
                quantities.ctrlQtyLimit = line.QT;
            }
            form.display();
            form.lists.lots.reset();
        } else {
            line.QT = 0_d;
            line.Qty = 0_d;
            line.Qty2 = 0_d;
        }
    }
    if (quantities.carriesLotControlQty()) {
        quantities.lotControlGroup.unhide();
        quantities.lotControlSums();
    } else {
        quantities.lotControlGroup.hide();
        line.Qty2_Inv = 0_d;
        quantities.ctrlQtyLimit = 0_d;
        quantities.clearLotFigures();
    }
}

void LineLocation::takeProposal(const Proposal& proposal)
{
    auto& line = form.line;
    auto& quantities = form.quantities;
    const auto& arguments = form.arguments;
    const bool proposes = (arguments.headerNamesOrder() && line.OrderLineNo != 0) ||
                          (arguments.useOrder == 2 && line.ROTLineNo != 0);
    if (proposes) {
        line.QT = proposal.qt;
        line.Qty = proposal.qty;
        if (!form.item.Unit2.empty()) line.Qty2 = proposal.qty2;
    }
    quantities.quantity.setEditable();
    form.lotsPage.hide();
    form.lists.lotDetailGroup.hide();
    line.Qty2_Inv = 0_d;
    quantities.ctrlQtyLimit = 0_d;
    quantities.clearLotFigures();
    quantities.lotControlled = false;
}

void LineLocation::moveOn()
{
    location.fetch(form.line.LocationID.str());
    if (form.line.LocationID.empty())
        form.select(lookup);
    else
        form.select(form.quantities.quantity);
}

} // namespace kestramole::lines
