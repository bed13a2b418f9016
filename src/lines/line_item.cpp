#include "src/lines/line_item.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/values/expression.h"
#include "records/INGLGROUP.h"
#include "records/INLOCATION.h"
#include "records/INUNITSETDTL.h"
#include "records/QJPROJECTS.h"
#include "records/VPROJECTITEMS.h"
#include "src/lines/line_form.h"
#include "src/lines/order_reference.h"
#include "src/shared/conversion.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

/// An advance payment carries no tax of its own: its tax comes with the invoice it is set against.
const Sql taxedGroup{"SELECT EXISTS (SELECT FROM INTAXDETAIL WHERE ID = $1 AND Rate <> 0)"};
/// Whether the document's price list, in its version and terms, prices the item at all.
const Sql listPricesItem{"SELECT EXISTS (SELECT FROM INPRICELIST WHERE PriceID = $1 AND VersionNo = $2"
                         " AND TOP_ID = $3 AND ItemID = $4)"};
/// A new item's taxes are computed afresh.
const Sql dropLineTaxes{"DELETE FROM INTRANSTAXDTL WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3"};

bool serviceOfGroupWithoutAdvance(const INITEM& item)
{
    INGLGROUP group;
    return item.ItemType == 3 && group.fetch(item.GL_GroupID.str()) && group.X == 0;
}

} // namespace

LineItem::LineItem(LineForm& owner)
    : form{owner},
      lineTypeGroup{""}, lineType{"Line Type:", form.line.LineType, {{"Normal", "N"}, {"Trailer", "T"}}},
      ignoreOrderGroup{"", Hidden}, ignoreOrderBox{"Ignore Order", ignoreOrder}, addTrailerGroup{"", Hidden},
      addTrailerBox{"Add New Trailer", addTrailer}, itemID{"Item ID:", form.line.ItemID, "@s30"},
      itemLookup{"..."}, barcode{"Barcode:", form.line.Barcode, "@s30", Hidden},
      barcodeLookup{"...", Hidden}, itemShown{"Item ID:", form.line.ItemID, "@s30", ReadOnly | Skip | Hidden},
      secondaryUnitPricing{
          "Automatic price lookup unavailable when price calculation is based on secondary unit"},
      descriptionGroup{""}, description{"Description:", form.line.Description, "@s1000"},
      remarks{"Remarks:", form.line.Remarks, "@s100"}, userDefined{""},
      userDefinedText{"", userDefinedDescription, "@s500", ReadOnly | Skip}, trailerType{"Trailer &Type",
                                                                                         Hidden},
      calculator{"Calculator", Hidden}, taxDetails{"Tax &Details"}, changeUnit{"Change &Unit ID", Hidden}
{
    secondaryUnitPricing.hide();
    description.lines = 3;
    itemLookup.tip = "Choose the item";
    barcodeLookup.tip = "Choose the item by its barcode";
    itemID.accepted = [this] { return acceptItem(); };
    barcode.accepted = [this] { return acceptBarcode(); };
    ignoreOrderBox.accepted = [this] { return leaveOrderAside(false); };
    addTrailerBox.accepted = [this] { return leaveOrderAside(true); };
    lineType.accepted = [this] { return acceptLineType(); };
}

Layout LineItem::layout()
{
    return Column{
        Row{Group{lineTypeGroup, {lineType}}, Group{ignoreOrderGroup, {ignoreOrderBox}},
            Group{addTrailerGroup, {addTrailerBox}}},
        Row{itemID, itemLookup, barcode, barcodeLookup},
        itemShown,
        secondaryUnitPricing,
        Group{descriptionGroup, {description}},
        Row{userDefined, userDefinedText},
    };
}

Layout LineItem::trailerLayout()
{
    return Buttons{trailerType, calculator, taxDetails};
}

Entry& LineItem::itemEntry()
{
    return form.barcodeMode() == 2 ? barcode : itemID;
}

// ---- The item entries ----

/// A typed or scanned item ID: the line takes it as the item master spells it, with its barcode.
Answer LineItem::acceptItem()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& item = form.item;
    if (item.fetch(form.line.ItemID.str())) {
        form.line.Barcode = item.Barcode;
        form.line.ItemID = item.ItemID;
    }
    checkItem();
    return Answer::GoOn;
}

/// A scanned barcode names its item; one that no item has leaves the line without an item, which the item
/// check then refuses. An Enter on the empty entry names nothing: it must not take an item that has no
/// barcode yet.
Answer LineItem::acceptBarcode()
{
    if (form.acceptingAll() || form.line.Barcode.empty()) return Answer::GoOn;
    auto& line = form.line;
    auto& item = form.item;
    if (item.fetchWhere(is(item.Barcode, line.Barcode))) {
        line.Barcode = item.Barcode;
        line.ItemID = item.ItemID;
    } else if (barcodeMayBeItemID && form.barcodeMode() == 2 && GLO.DUALSEARCH == 1 &&
               item.fetch(line.Barcode.str())) {
        line.ItemID = item.ItemID;
    } else {
        line.ItemID = "";
    }
    form.post(itemID);
    return Answer::GoOn;
}

// ---- The item check ----

bool LineItem::itemOrOrderChanged() const
{
    const auto& line = form.line;
    if (line.ItemID != savedItemID || line.Barcode != savedBarcode) return true;
    const auto* order = form.orderReference();
    return order && order->referenceChanged();
}

void LineItem::checkItem()
{
    auto& line = form.line;
    auto& item = form.item;
    const auto& arguments = form.arguments;
    if (!itemOrOrderChanged()) {
        readItemAgain();
        return;
    }
    const std::string key = item.ItemID.str();
    // A refusal of the change has told the clerk why already.
    const bool mayChange = !mayChangeItem || mayChangeItem();
    if (!mayChange || !item.fetch(key) || item.Blocked != 0) {
        if (mayChange) form.ruleWarning("Item is not found in Item master or is blocked", Icon::Exclamation);
        putBackSavedItem();
        moveOn();
        return;
    }
    describeItem();
    if (shipsGoods && advanceWithTax()) {
        warn("Cannot choose advance item that have tax rate in no tax calculation transaction.");
        forgetItem();
        return;
    }
    INUNITSETDTL units;
    form.quantities.unit2InSet =
        item.PriceByUnit2_ == 1 &&
        units.exists(is(units.UnitSetID, item.UnitSetID) && is(units.UnitID, item.Unit2));

    // On order types a scanned item brings its order line: of the header's order, or of any open order
    // that fits the header.
    auto* order = form.orderReference();
    const bool waitsForOrderLine = arguments.followsOrders() && !form.onOrderLine();
    if (order && waitsForOrderLine && addTrailer == 0 && ignoreOrder == 0 && form.barcodeMode() != 0) {
        if (!order->findLineOfItem()) {
            form.ruleWarning("Item is not found in Order", Icon::Exclamation);
            forgetItem();
            return;
        }
        form.prices.lookUpPrice();
        moveOn();
        return;
    }

    if (outsidePriceList()) {
        putBackSavedItem();
        return;
    }
    form.fifoPage.hide(item.ValueMtd != "FIFO" && item.ValueMtd != "LIFO");
    serviceItem = item.ItemType == 3;
    if (serviceItem) line.QT = 1_d;
    if (trailerOfGoods()) {
        putBackSavedItem();
        return;
    }
    showTrailerButtons();
    if (outsideProject()) {
        putBackSavedItem();
        form.prices.lookUpPrice();
        moveOn();
        return;
    }
    takeItem();
    form.prices.lookUpPrice();
    moveOn();
}

bool LineItem::advanceWithTax() const
{
    const auto& item = form.item;
    INGLGROUP group;
    return form.header.TaxCalc == "N" && group.fetch(item.GL_GroupID.str()) && group.X == 2 &&
           askServer<bool>(taxedGroup, item.Tax_GroupID);
}

/// A type that prices from its list takes only the items that the list prices; an order line, a work
/// order and a project's own list say otherwise.
bool LineItem::outsidePriceList() const
{
    const auto& line = form.line;
    const auto& item = form.item;
    const auto& arguments = form.arguments;
    const bool orderPrices = arguments.followsOrders() && (form.onOrderLine() || line.LineType != "T");
    const bool workOrderLine = arguments.orderKind == 1 && line.OrderLineNo != 0;
    const bool projectPrices = arguments.useProject == 1 && projectRestrictsItems && line.LineType == "N";
    if (!config("IN_ItemUsePL", "0").isOn() || !arguments.pricesFromList() ||
        (item.PriceByUnit2_ == 1 && !form.quantities.unit2InSet) || form.quantities.priceQty == 0_d ||
        orderPrices || workOrderLine || projectPrices)
        return false;
    return !listPricesItem.value<bool>(form.header.PriceID, arguments.priceVersion, form.header.TOP_ID,
                                       item.ItemID);
}

/// A trailer line charges for a service, never for goods.
bool LineItem::trailerOfGoods() const
{
    return form.line.LineType == "T" && !serviceItem;
}

bool LineItem::outsideProject() const
{
    VPROJECTITEMS listed;
    return form.arguments.useProject == 1 && projectRestrictsItems && form.line.LineType == "N" &&
           !listed.fetch(form.header.ProjectID.str(), form.item.ItemID.str());
}

void LineItem::showTrailerButtons()
{
    if (!shipsGoods) return;
    const auto& item = form.item;
    const bool shown = form.line.LineType == "T" && item.isStored() && serviceOfGroupWithoutAdvance(item) &&
                       config("QJ_UseTrailerType").isOn();
    trailerType.hide(!shown);
    calculator.hide(!shown);
    if (!shown) form.line.TrailerType = 0;
}

void LineItem::putBackSavedItem()
{
    form.line.Barcode = savedBarcode;
    form.line.ItemID = savedItemID;
    if (savedItemID.empty()) userDefinedDescription = "";
    form.select(itemEntry());
}

void LineItem::forgetItem()
{
    auto& line = form.line;
    line.ItemID = "";
    line.Barcode = "";
    savedItemID = "";
    savedBarcode = "";
    userDefinedDescription = "";
    form.display();
    form.select(itemEntry());
}

void LineItem::takeItem()
{
    auto& line = form.line;
    const auto& item = form.item;
    const auto& arguments = form.arguments;
    auto& quantities = form.quantities;
    secondaryUnitPricing.hide(
        !(arguments.pricesFromList() && item.PriceByUnit2_ == 1 && !quantities.unit2InSet));
    savedItemID = item.ItemID;
    savedBarcode = item.Barcode;
    line.Description = item.Description;
    dropLineTaxes.run(line.SiteID, line.Sys, line.LineNo);
    quantities.unitSet = item.UnitSetID;
    quantities.fillUnits();
    // A line taken from an order keeps the order line's unit: 5 boxes ordered are 5 boxes shipped.
    const bool fromOrderLine =
        arguments.followsOrders() && addTrailer == 0 && ignoreOrder == 0 && form.onOrderLine();
    const bool volume = item.Volume_ == 1;
    if (!fromOrderLine) line.UnitID = volume ? item.Volume_Unit : item.Selling_Unit;
    quantities.displayUnit = volume ? item.Volume_Unit : item.Inventory_Unit;
    form.volumePage.hide(!volume);
    quantities.previousUnit = line.UnitID;
    line.Qty = line.UnitID == item.Inventory_Unit ? Amount{line.QT}
                                                  : convertUnit(quantities.unitSet.str(), line.UnitID.str(),
                                                                item.Inventory_Unit.str(), line.QT);
    // Projects may keep their goods at a location of the project's own name.
    if (GLO.LOCATIONID_IS_PROJECTID == 1 && !form.header.ProjectID.empty()) {
        INLOCATION projectLocation;
        if (projectLocation.fetch(form.header.ProjectID.str())) line.LocationID = projectLocation.LocationID;
    } else {
        line.LocationID = form.defaultLocation();
    }
    if (fromOrderLine)
        if (auto* order = form.orderReference()) order->takeOrderLineFigures();
    // The location's rules run again for the new item.
    form.location.accepted = "";
    form.post(form.location.locationID);
}

void LineItem::moveOn()
{
    if (form.line.LocationID.empty())
        form.select(form.location.lookup);
    else
        form.select(form.quantities.quantity);
    form.display();
    readItemAgain();
}

void LineItem::readItemAgain()
{
    const auto& line = form.line;
    auto& item = form.item;
    if (form.barcodeMode() == 2)
        item.fetchWhere(is(item.Barcode, line.Barcode));
    else
        item.fetch(line.ItemID.str());
}

// ---- The item's information line ----

void LineItem::showItemInformation()
{
    userDefined.setCaption(config("IN_UserDefinedLabel", "").text());
    userDefined.hide(userDefined.caption().empty());
    userDefinedText.hide(userDefined.caption().empty());
    if (!form.readItem()) {
        userDefinedDescription = "";
        return;
    }
    describeItem();
}

/// The company's expression over the item and the line gives the text.
void LineItem::describeItem()
{
    const auto expression = config("IN_UserDefinedDesc", "").text();
    if (expression.empty()) {
        userDefinedDescription = "";
        return;
    }
    const auto& item = form.item;
    const auto& line = form.line;
    BoundNames names;
    for (const auto& column : item.table().columns)
        names.bind("INI26:" + std::string{column.name}, item.field(column));
    for (const auto& column : line.table().columns)
        names.bind("INT2:" + std::string{column.name}, line.field(column));
    const auto evaluation = evaluate(expression, names);
    Setting{evaluation.failed() ? "" : evaluation.value.text()}.assignTo(userDefinedDescription);
}

// ---- Leaving the order aside, and the line type ----

/// "Ignore Order" lets any item stand on a work order's shipment; "Add New Trailer" adds a charge of a
/// service. Either leaves the order line and starts the line's item afresh; clearing it again goes back
/// to the order.
Answer LineItem::leaveOrderAside(bool addingTrailer)
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    const auto& arguments = form.arguments;
    const bool ticked = (addingTrailer ? addTrailer : ignoreOrder) != 0;
    auto* order = form.orderReference();
    if (ticked && order && !order->mayLeaveOrderLine()) {
        (addingTrailer ? addTrailer : ignoreOrder) = 0;
        form.display();
        return Answer::Handled;
    }
    if (ticked) {
        (addingTrailer ? ignoreOrder : addTrailer) = 0;
        line.LineType = addingTrailer ? "T" : "N";
        // The line no longer ships the order line, nor counts against it.
        line.OrderLineNo = 0;
        if (arguments.useOrder == 2) line.ROTLineNo = 0;
        if (order) order->keepReference();
        form.showLots(false);
        line.Qty2_Inv = 0_d;
        auto& quantities = form.quantities;
        quantities.ctrlQtyLimit = 0_d;
        quantities.lotInventoryQty = 0_d;
        quantities.lotAllocated = 0_d;
        quantities.lotUnallocated = 0_d;
        for (auto* entry : {&itemID, &barcode}) {
            entry->setEditable();
            entry->enable();
        }
        itemLookup.enable();
        barcodeLookup.enable();
        if (order) order->showControls(false);
        (form.barcodeMode() == 2 ? barcodeLookup : itemLookup).unhide();
    } else {
        line.LineType = "N";
        if (form.barcodeMode() == 0) {
            itemID.setReadOnly();
            barcode.setReadOnly();
        }
        if (order) order->followOrdersAgain(addingTrailer);
        itemLookup.disable();
        barcodeLookup.disable();
        (form.barcodeMode() == 2 ? barcodeLookup : itemLookup).hide();
        trailerType.hide();
        calculator.hide();
    }
    // Leaving the order keeps the price as it stands; a trailer takes its reference price.
    if (!addingTrailer) savedLineType = line.LineType;
    form.prices.followLineType();
    line.ItemID = "";
    savedItemID = "";
    savedBarcode = "";
    line.Description = "";
    form.item.fetch("");
    line.QT = 0_d;
    form.post(form.quantities.quantity);
    form.display();
    form.select(itemEntry());
    return Answer::GoOn;
}

/// A new line's type: on order types a normal line comes from an order line, so it is emptied until one
/// is taken, while a trailer may take any service.
Answer LineItem::acceptLineType()
{
    auto& line = form.line;
    if (form.acceptingAll() || form.opensStoredLine() || line.LineType == savedLineType) return Answer::GoOn;
    form.readItem();
    showTrailerButtons();
    if (form.arguments.followsOrders()) {
        auto& location = form.location;
        const bool trailerWithoutOrderLine = line.LineType == "T" && !form.onOrderLine() &&
                                             (form.arguments.useOrder == 1 || form.arguments.useOrder == 2);
        if (trailerWithoutOrderLine) {
            for (auto* entry : {&itemID, &location.locationID}) {
                entry->setEditable();
            }
            itemLookup.enable();
            location.lookup.enable();
        } else {
            line.LocationID = "";
            location.accepted = "";
            location.location.clear();
            line.ItemID = "";
            savedItemID = "";
            line.Barcode = "";
            savedBarcode = "";
            line.Description = "";
            line.ProjectID = "";
            buffer<QJPROJECTS>().clear();
            auto& quantities = form.quantities;
            line.UnitID = "";
            quantities.displayUnit = "";
            quantities.unitSet = "";
            quantities.previousUnit = "";
            line.Length_ = 0_d;
            line.Width_ = 0_d;
            line.Height = 0_d;
            line.UnitPrice = 0_d;
            line.QT = 0_d;
            form.post(itemID);
            form.post(quantities.quantity);
            for (auto* entry : {&itemID, &location.locationID}) {
                entry->setEditable(false);
            }
            itemLookup.disable();
            location.lookup.disable();
        }
    }
    form.prices.followLineType();
    return Answer::GoOn;
}

} // namespace kestramole::lines
