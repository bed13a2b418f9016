#pragma once

#include "platform/ui/layout.h"
#include "platform/values/text.h"

#include <functional>

// What a line ships: its type (normal or trailer), its item by ID or barcode, its description and remarks,
// and the choices to leave the order aside or add a trailer to it.

namespace kestramole::lines {

class LineForm;

class LineItem {
public:
    explicit LineItem(LineForm& form);

    Layout layout();
    Layout trailerLayout();

    /// Decides whether the item in the item buffer may stand on the line and takes it with its unit,
    /// description, location and price; on order types a scanned item first finds its order line. Runs
    /// only when the item, barcode or order reference changed since it last ran.
    void checkItem();
    /// The information line that the company configures about the item.
    void showItemInformation();
    /// "Trailer Type" and "Calculator" are for trailer lines of services that are not advances.
    void showTrailerButtons();
    /// The entry that the clerk types or scans the item into, by the barcode mode.
    Entry& itemEntry();

    LineForm& form;

    /// The item, barcode and line type for which the item check last ran.
    Code<30> savedItemID;
    Code<30> savedBarcode;
    Code<1> savedLineType;
    /// The item is a service, which a trailer line must be.
    bool serviceItem = false;
    /// The document's project lets its normal lines take only the items of its list.
    bool projectRestrictsItems = false;
    /// Whether the line may give up the item it has for another: false when the clerk was told why not.
    /// Any item may be changed when there is no such rule.
    std::function<bool()> mayChangeItem;
    /// A scanned code that no item has as its barcode may be the item's ID, where the user searches
    /// both ways.
    bool barcodeMayBeItemID = false;
    /// What only goods going out know: an advance payment refused on an untaxed document, and the trailer
    /// types that account for the freight of a shipment.
    bool shipsGoods = true;
    short ignoreOrder = 0;
    short addTrailer = 0;
    Text<50> userDefinedLabel;
    Text<500> userDefinedDescription;

    Panel lineTypeGroup;
    DropList lineType;
    Panel ignoreOrderGroup;
    CheckBox ignoreOrderBox;
    Panel addTrailerGroup;
    CheckBox addTrailerBox;
    Entry itemID;
    PushButton itemLookup;
    Entry barcode;
    PushButton barcodeLookup;
    Entry itemShown;
    Prompt secondaryUnitPricing;
    Panel descriptionGroup;
    TextBox description;
    Entry remarks;
    Prompt userDefined;
    Entry userDefinedText;
    PushButton trailerType;
    PushButton calculator;
    PushButton taxDetails;
    PushButton changeUnit;

private:
    Answer acceptItem();
    Answer acceptBarcode();
    Answer leaveOrderAside(bool addingTrailer);
    Answer acceptLineType();

    /// The item, barcode or order reference differs from those the item check last ran for.
    bool itemOrOrderChanged() const;
    /// Why a line may not take the item, tested in this order; none when it may.
    bool advanceWithTax() const;
    bool outsidePriceList() const;
    bool trailerOfGoods() const;
    bool outsideProject() const;
    /// A refused item gives way to the one the line had, without a word.
    void putBackSavedItem();
    /// A refused item that the line had no claim to leaves it without any.
    void forgetItem();
    /// The item is taken: its description, unit, location and, from an order line, the order's figures.
    void takeItem();
    /// After the item: the quantity, or the location where there is none yet; the item read afresh.
    void moveOn();
    /// The item buffer holds the line's item, by the key that the barcode mode types.
    void readItemAgain();
    void describeItem();
};

} // namespace kestramole::lines
