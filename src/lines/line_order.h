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

    LineForm& form;
    VSO_OUTSTANDING& outstanding = buffer<VSO_OUTSTANDING>();
    VSO_OUTSTANDING2& outstandingLine = buffer<VSO_OUTSTANDING2>();

    /// The order reference that the form last accepted, which a refused one gives way to again.
    Code<15> savedOrderNo;
    int savedOrderLineNo = 0;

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
};

} // namespace kestramole::lines
