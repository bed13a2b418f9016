#pragma once

#include "platform/ui/layout.h"
#include "platform/values/decimal.h"
#include "records/PSTRANSHDR.h"
#include "records/VSO_BATCH_OUTSTANDING.h"

// The order that a shipment delivers, by its number in the header, with the choice not to download its
// lines; and the scanning of lots into the shipment's lines from the header, where a scanner types the
// lot ID and ends it with Enter.

namespace kestramole::shipments {

class ShipmentForm;

class OrderReference {
public:
    explicit OrderReference(ShipmentForm& form);

    Layout layout();
    Layout scanLayout();
    /// Enables the lines and OK only when the header has what its lines need, and downloads the lines of
    /// the order that the header names while it has none.
    void checkLinesAllowed();
    /// Shows the scan-lot area when the shipment may take scanned lots now and the user scans them.
    void checkScanning();

    ShipmentForm& form;
    VSO_BATCH_OUTSTANDING& outstanding = buffer<VSO_BATCH_OUTSTANDING>();
    PSTRANSHDR& orderHeader = buffer<PSTRANSHDR>();

    Prompt prompt;
    Entry orderNo;
    PushButton lookup;
    CheckBox noDownload;

    /// Whether lots scanned in the header go into the lines: the document allows it and the user wants it.
    bool scanning = false;
    Code<30> lotID;
    Decimal lotQuantity = 1_d;
    Panel scanGroup;
    Entry scanLot;
    Entry scanQuantity;
    PushButton add;

private:
    Answer acceptOrderNo();
    /// Why the order cannot be shipped by this document; false when it can.
    bool refusesOrder();
    void takeOrder();
    Answer addLot();
    /// Warns of the lines that the download will skip or leave without their lots.
    void forecastDownload();
};

} // namespace kestramole::shipments
