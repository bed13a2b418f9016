#pragma once

#include "platform/ui/layout.h"
#include "records/VSO_OUTSTANDING.h"
#include "records/VSO_OUTSTANDING2.h"

// The order line that a shipment line ships from: a line of a sales or work order by its number and line,
// or a line of a delivery order, with the sales-order line behind it.

namespace kestramole::lines {

class LineForm;

class LineOrder {
public:
    explicit LineOrder(LineForm& form);

    Layout layout();
    /// Shows the order controls that the document's type uses: none without orders, the delivery order's
    /// for delivery orders, and no order lookup where the header names the one order of every line.
    void layOut();
    /// A new line's order: the header's where it names the one order of every line.
    void primeNewLine();
    /// A stored line on an order line: the order's outstanding quantity, with its tolerance, bounds what
    /// the line may take, and the order line's price is the line's reference. False when the order line
    /// is not outstanding any more.
    bool readOrderLine();

    LineForm& form;
    VSO_OUTSTANDING& outstanding = buffer<VSO_OUTSTANDING>();
    VSO_OUTSTANDING2& outstandingLine = buffer<VSO_OUTSTANDING2>();

    /// The order reference that the form last accepted, which a refused one gives way to again.
    Code<15> savedOrderNo;
    int savedOrderLineNo = 0;
    /// The order line's quantity in the item's secondary unit, and its tolerance.
    Amount secondaryOrdered;
    Amount secondaryTolerance;

    Prompt orderPrompt;
    Entry orderNo;
    PushButton orderLookup;
    Prompt linePrompt;
    Entry orderLineNo;
    PushButton lineLookup;
    Entry deliveryOrderNo;
    PushButton deliveryOrderLookup;
    Entry deliveryLineNo;
    PushButton deliveryLineLookup;

private:
    void showAll(bool shown);
};

} // namespace kestramole::lines
