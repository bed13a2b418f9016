#pragma once

#include "platform/ui/layout.h"
#include "platform/values/decimal.h"
#include "records/VSO_BATCH_OUTSTANDING.h"

// The order that a shipment delivers, by its number in the header, with the choice not to download its
// lines; and the scanning of lots into the shipment's lines from the header.

namespace kestramole {
class HeaderForm;
} // namespace kestramole

namespace kestramole::shipments {

class OrderReference {
public:
    explicit OrderReference(HeaderForm& form);

    Layout layout();
    Layout scanLayout();
    /// Enables the lines and OK only when the header has what its lines need, and downloads the lines of
    /// the order that the header names while it has none.
    void checkLinesAllowed();
    /// Turns the scanning of lots on where the document and the user's setting allow it, and shows it.
    void checkLotScanning();

    HeaderForm& form;
    VSO_BATCH_OUTSTANDING& outstanding = buffer<VSO_BATCH_OUTSTANDING>();

    Prompt prompt;
    Entry orderNo;
    PushButton lookup;
    CheckBox noDownload;

    /// Whether lots scanned in the header go into the lines: the document allows it and the user wants it.
    bool scanning = false;
    /// Enter in the scan entries adds the lot once the focus has moved on.
    bool pressAdd = false;
    Code<30> lotID;
    Decimal lotQuantity = 1_d;
    Panel scanGroup;
    Entry scanLot;
    Entry scanQuantity;
    PushButton add;
};

} // namespace kestramole::shipments
