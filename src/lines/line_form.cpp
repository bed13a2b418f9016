/*
 * Holds what the line forms of a document have in common: it joins the parts for item, location,
 * quantities, prices, extra fields, lists and dialogs into one window, and decides what may still
 * change. A new line gets its keys from the header and starts from startFreshLine. A stored one
 * goes through readStoredLine, which notes the opening values, and then lockStoredLine, which
 * relies on what was read. The parts work on the same line, header and item buffers through the
 * form, so the order of reads matters throughout.
 */
#include "src/lines/line_form.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "records/INUNITSETDTL.h"
#include "records/QJPERIOD.h"
#include "records/QJPROJECTS.h"
#include "records/VINITEMBALANCE.h"
#include "src/lines/line_ok_checks.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

namespace kestramole::lines {
namespace {

const Sql detailsApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};

} // namespace

short LineArguments::orderCode() const
{
    // A work order wins over useOrder: orderKind 1 with useOrder 2 still gives the work order
    // code. With useOrder 0 the answer is the sales order code, so ask followsOrders first where
    // no order may be in use.
    if (orderKind == 1) return TransCode::WorkOrder;
    return useOrder == 2 ? TransCode::DeliveryOrder : TransCode::SalesOrder;
}

// The parts receive the form while it is still being built. The dialogs set handlers on controls
// of the item part at once, so the item part must be declared before them.
LineForm::LineForm(std::string procedureName, std::string title, LineArguments given, LineListForms forms)
    : Form{std::move(procedureName), std::move(title), buffer<INTRANSDTL>()}, arguments{std::move(given)},
      itemPart{*this}, location{*this},
      quantities{*this}, prices{*this}, extra{*this}, lists{*this, forms}, dialogs{*this}
{
    // The line is written as soon as it is primed, so that its lots, taxes and remarks can name it; a
    // cancelled new line takes them all away again.
    storesOnPrime = true;
    // A higher unit price may ask more of the stock, or of the order line, than the quantity alone did.
    prices.stockTest = [this] { return quantityAllowed(); };
}

bool LineForm::onOrderLine() const
{
    // Delivery orders are told by their own line number: with useOrder 2, a line with ROTLineNo 0
    // and OrderLineNo 5 is not on an order line.
    if (arguments.useOrder == 2) return line.ROTLineNo != 0;
    return (arguments.useOrder == 1 || arguments.orderKind == 1) && line.OrderLineNo != 0;
}

bool LineForm::documentApproved() const
{
    return header.Approved == 1 || askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1;
}

// Wider than documentApproved, as a closed period or a void document locks too. The period is read
// into a record of its own, so the shared buffer that publishPeriod fills is left alone. The
// server is asked last, only when nothing at hand has settled the answer.
bool LineForm::documentLocked() const
{
    QJPERIOD period;
    period.fetch(GLO.CURRENTPERIOD);
    return header.Approved == 1 || period.Closed == 1 || period.Closed == 2 || header.Void_ == 1 ||
           askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1;
}

void LineForm::ruleWarning(std::string_view text, Icon icon) const
{
    warn(text, ruleIcon(icon));
}

bool LineForm::readItem()
{
    return item.fetch(line.ItemID);
}

void LineForm::publishPeriod()
{
    buffer<QJPERIOD>().fetch(GLO.CURRENTPERIOD);
}

void LineForm::primeFields()
{
    line.SiteID = header.SiteID;
    line.Sys = header.Sys;
    line.TransCode = header.TransCode;
    line.PeriodID = header.PeriodID;
}

void LineForm::afterEvent()
{
    // The globals are copies: they follow a change of the line's key only when this runs again.
    GLO.SITEID = line.SiteID;
    GLO.SYS = line.Sys;
    GLO.LINENO = line.LineNo;
    GLO.APP = "IN";
}

Answer LineForm::takeNewSelection(Browse& list)
{
    if (&list == &lists.lots) lists.followLot();
    return Answer::GoOn;
}

Answer LineForm::takeAccepted(Control& control)
{
    // Choosing the page of lots or of cost layers puts the keyboard in its list.
    if (&control == &tabs && !acceptingAll()) {
        // Pages count from 0 in the order of lineLayout: lots are 2 and cost layers 4. A page
        // added before them shifts these numbers, and the one in goToLots.
        if (tabs.current() == 2) lists.lots.resetToTop();
        if (tabs.current() == 4) lists.layers.resetToTop();
    }
    return Answer::GoOn;
}

void LineForm::showLots(bool shown)
{
    lotsPage.hide(!shown);
    lists.lotDetailGroup.hide(!shown || config("IN_INTransLotDtl").text() == "0");
}

void LineForm::goToLots()
{
    tabs.choose(2);
    post(lists.insertLot);
}

void LineForm::save()
{
    Form::save();
    // Both kinds of line go on record under the same source.
    logPriceChange(*this, "Shipment");
}

void LineForm::cancelled()
{
    // A new line has nothing stored to go back to. For a changed one the stored amounts must be
    // back in the buffer before the tax is worked out, or it would follow the abandoned typing. A
    // void or approved document keeps its taxes as they are.
    if (!isChange() || !line.reload()) return;
    if (header.Void_ == 1 || documentApproved()) return;
    prices.computeTax();
}

Answer LineForm::guardDelete()
{
    if (documentApproved()) {
        ruleWarning("It cannot be deleted.", Icon::Exclamation);
        return Answer::Refused;
    }
    // The line is stored once more before the delete goes on, so that the row names the user who
    // deletes it.
    line.Changed_by = GLO.CURRENTLOGIN;
    line.update();
    return Answer::GoOn;
}

/// The picked item gives the line both its ID and its barcode, and the item entry's rules take it, so that
/// an item without a barcode is never looked for by an empty one.
Answer LineForm::lookUpItem(Control& entry, Field key)
{
    update();
    // The picker's key takes what was typed in the entry. If the picker is left without a choice,
    // the line keeps its item and barcode.
    key.assign(entry.field().text());
    if (runPicker([this] { IN_CHOOSE_ITEM2(arguments.priceVersion); }) != WindowResponse::Completed)
        return Answer::Handled;
    line.ItemID = item.ItemID;
    line.Barcode = item.Barcode;
    display();
    post(itemPart.itemID);
    return Answer::Handled;
}

void LineForm::setUpLists()
{
    quantities.fillUnits();
    lists.setUp();
    const bool percentages = line.DiscPct_ == 1;
    prices.percentageGroup.enable(percentages);
    prices.amountGroup.enable(!percentages);
}

void LineForm::layOutExtraFields(const std::string& transactionKind)
{
    itemPart.taxDetails.enable(header.TaxCalc != "N");
    extra.arrange(transactionKind);
    auto& part = itemPart;
    // Mode 2 has the clerk enter the barcode and shows the item beside it; modes 0 and 1 have the
    // item entered. Another value leaves the controls as they were.
    if (barcodeMode() == 2) {
        part.barcode.unhide();
        part.barcodeLookup.unhide();
        part.itemID.hide();
        part.itemLookup.hide();
        part.itemShown.unhide();
    } else if (barcodeMode() == 0 || barcodeMode() == 1) {
        part.barcode.hide();
        part.barcodeLookup.hide();
        part.itemShown.hide();
        part.itemID.unhide();
    }
}

bool LineForm::excludedBySecondaryUnit() const
{
    // True for an item priced by its second unit when that unit is not in its unit set. The flag
    // for the set is worked out in readStoredLine, so for a stored line this must be asked after
    // it.
    return item.PriceByUnit2_ == 1 && !quantities.unit2InSet;
}

Layout LineForm::lineLayout(std::initializer_list<Layout> general, std::initializer_list<Layout> overLots)
{
    Layout lots = Tab{lotsPage, overLots};
    lots.children.push_back(lists.lotsLayout());
    return Column{
        Tabs{tabs,
             {
                 Tab{generalPage, general},
                 Tab{volumePage, {quantities.volumeLayout()}},
                 std::move(lots),
                 Tab{extraPage, {extra.pageLayout()}},
                 Tab{fifoPage, {lists.fifoLayout()}},
                 Tab{remarksPage, {lists.remarksLayout()}},
             }},
        // Below the pages: the fields of an approved line are edited whichever page shows them.
        Buttons{extra.editExtraFields},
        OkCancel{},
    };
}

std::vector<Right> LineForm::lineRights(std::initializer_list<Right> own)
{
    // One right may act on several controls by repeating its number, as 9 does for the price
    // group, the tax details and two cost columns. The calling form's own rights are added at the
    // end.
    std::vector<Right> rights{
        {1, "UnitPrice", disables(prices.unitPrice)},
        {2, "DiscPct", disables(prices.percentage1)},
        {3, "DiscPct2", disables(prices.percentage2)},
        {4, "DiscPct3", disables(prices.percentage3)},
        {5, "DiscPct4", disables(prices.percentage4)},
        {6, "DiscPct5", disables(prices.percentage5)},
        {7, "DiscAmt", disables(prices.discountAmount)},
        {8, "ChgPrice", disables(prices.changePrice)},
        {9, "AllPrice", hides(prices.group)},
        // The tax details show the line's amounts: who may see no price sees none of them.
        {9, "AllPrice", hides(itemPart.taxDetails)},
        {9, "AllPrice", narrows(lists.layers, lists.layer.COGSUnit)},
        {9, "AllPrice", narrows(lists.layers, lists.layer.COGSUnit2)},
        {10, "FlagDisc", disables(prices.usePercentages)},
        {11, "ExtraField", disables(extra.general, extra.page, extraPage, extra.editExtraFields)},
        {12, "UnitID", disables(quantities.unit)},
    };
    rights.insert(rights.end(), own);
    return rights;
}

void LineForm::startFreshLine()
{
    openingPass = false;
    prices.startFreshLine();
    itemPart.savedItemID = "";
    itemPart.savedBarcode = "";
    quantities.unitSet = "";
    line.LocationID = defaultLocation();
    location.accepted = line.LocationID;
    location.location.fetch(line.LocationID.str());
    line.ProjectID = header.ProjectID;
    itemPart.projectRestrictsItems = fetched<QJPROJECTS>(header.ProjectID.str()).Use_Budget == 1;
}

void LineForm::readStoredLine()
{
    itemPart.savedLineType = line.LineType;
    prices.followLineType();
    // Type, item and barcode are fixed once the line is stored; the values kept here are what
    // later changes are compared with.
    itemPart.lineType.disable();
    for (auto* entry : {&itemPart.itemID, &itemPart.barcode}) entry->setEditable(false);
    for (auto* lookup : {&itemPart.itemLookup, &itemPart.barcodeLookup}) lookup->disable();
    location.opening = line.LocationID;
    location.accepted = line.LocationID;
    storedLocationRead(location.location.fetch(line.LocationID.str()));
    itemPart.projectRestrictsItems = fetched<QJPROJECTS>(header.ProjectID.str()).Use_Budget == 1;
    quantities.openingQty = line.Qty;
    // A change of unit converts the lot control quantity from the unit the line had.
    quantities.previousUnit = line.UnitID;
    if (readItem()) {
        fifoPage.hide(item.ValueMtd != "FIFO" && item.ValueMtd != "LIFO");
        itemPart.serviceItem = item.ItemType == 3;
        itemPart.savedItemID = item.ItemID;
        itemPart.savedBarcode = item.Barcode;
        quantities.unitSet = item.UnitSetID;
        // Both sides must ask for lots: an item with Lot_ 2 at a location with UseLot_ 0 is not
        // lot controlled. The location therefore has to be read before this.
        quantities.lotControlled = (item.Lot_ == 1 || item.Lot_ == 2) && location.location.UseLot_ == 1;
        setUpStoredItem();
    }
    prices.keepOpening();
    INUNITSETDTL units;
    quantities.unit2InSet = item.PriceByUnit2_ == 1 &&
                            units.exists(is(units.UnitSetID, item.UnitSetID) && is(units.UnitID, item.Unit2));
}

void LineForm::lockStoredLine()
{
    // A price list whose version is held locks the line even in an open document, unless the item
    // is excluded by its secondary unit.
    if (documentLocked() ||
        (arguments.pricesFromList() && !excludedBySecondaryUnit() && arguments.priceVersionHeld == 1))
        lock();
    QJPERIOD period;
    period.fetch(GLO.CURRENTPERIOD);
    // Remarks have a looser rule than the line: in an approved document that is neither posted nor
    // void, with Closed 0, the line is locked but its remarks can still be added and deleted.
    if (header.Posted == 1 || header.Void_ == 1 || period.Closed != 0)
        for (auto* button : {&lists.insertRemark, &lists.deleteRemark}) button->disable();
}

void LineForm::lock()
{
    // The editor of extra fields asks for this flag to decide whether to reload the line first;
    // its button is left enabled here.
    locked_ = true;
    location.locationID.setEditable(false);
    location.lookup.disable();
    extra.lockEntries();
    if (!lotsPage.hidden()) {
        for (auto* button :
             {&lists.insertLot, &lists.deleteLot, &lists.insertLotDetail, &lists.deleteLotDetail})
            button->disable();
        quantities.controlQuantity.disable();
    }
    for (Control* control : std::initializer_list<Control*>{
             &itemPart.description, &prices.usePercentages, &prices.discountAmount, &prices.percentage1,
             &prices.percentage2, &prices.percentage3, &prices.percentage4, &prices.percentage5,
             &prices.unitPrice, &quantities.quantity, &quantities.secondaryQuantity, &quantities.unit,
             &prices.rounding, &itemPart.remarks, &prices.priceSubgroup, &itemPart.calculator})
        control->disable();
    prices.changePrice.hide();
    ok.disable();
}

void LineForm::readStockLimit()
{
    VINITEMBALANCE balance;
    // Without a balance row for this item, location and period, the limits stay as they were.
    if (!balance.fetch(line.ItemID, line.LocationID, line.PeriodID)) return;
    quantities.stockOnHand = balance.EndQty;
    // The line's own quantity is added back to the balance: with 30 left and 5 on the line, up to
    // 35 may be entered, while stockOnHand stays 30.
    quantities.maxQty = balance.EndQty + line.Qty;
    quantities.maxQtyBeforeLot = quantities.maxQty;
    quantities.openingMaxQty = quantities.maxQty;
}

} // namespace kestramole::lines
