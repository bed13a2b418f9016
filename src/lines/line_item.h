#pragma once

#include "platform/ui/layout.h"
#include "platform/values/text.h"

// What a line ships: its type (normal or trailer), its item by ID or barcode, its description and remarks,
// and the choices to leave the order aside or add a trailer to it.

namespace kestramole::lines {

class LineForm;

class LineItem {
public:
    explicit LineItem(LineForm& form);

    Layout layout();
    Layout trailerLayout();

    LineForm& form;

    /// The item, barcode and line type for which the item check last ran.
    Code<30> savedItemID;
    Code<30> savedBarcode;
    Code<1> savedLineType;
    /// The item is a service, which a trailer line must be.
    bool serviceItem = false;
    /// The document's project lets its normal lines take only the items of its list.
    bool projectRestrictsItems = false;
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
};

} // namespace kestramole::lines
