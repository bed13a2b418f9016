#pragma once

#include "platform/ui/layout.h"
#include "records/VRETURN_PS.h"
#include "src/lines/order_reference.h"

// The shipped sales-order line that a sales-return line gives back: its order number and line, what of it
// may still come back, and the price at which it left.

namespace kestramole::lines {

class LineForm;
struct OrderLineTerms;

class ReturnOrderLine : public OrderReference {
public:
    Control& numberEntry() override { return orderNo; }
    explicit ReturnOrderLine(LineForm& form);

    Layout layout();
    /// Shows the order controls that the type uses: with sales orders, the lookup of the orders' shipped
    /// lines, or of the header's own order's lines where the header names the order.
    void layOut() override;
    void showControls(bool shown) override;
    /// A new line's order: the header's, unless a return may take lines from several orders.
    void primeNewLine();
    /// A stored line on a shipped order line: what it may still give back, what the order's other
    /// documents leave of it, and its price as the reference. A stored line on none shows no order.
    void setUpStoredLine();
    /// The shipped order line that the line names, in the terms that price a line.
    bool readPricingOrderLine(OrderLineTerms& terms) const;

    bool referenceChanged() const override;
    void keepReference() override;
    /// A scanned item's shipped order line, of the header's order, or of the orders that fit the header.
    bool findLineOfItem() override;
    /// The goods come back to where the order line was shipped from.
    void takeOrderLineFigures() override;
    /// A line with lots whose removal would leave stock below nothing does not become a trailer.
    bool mayLeaveOrderLine() override;

    LineForm& form;
    VRETURN_PS& shipped = buffer<VRETURN_PS>();

    /// The order reference that the form last accepted, which a refused one gives way to again.
    Code<15> savedOrderNo;
    int savedOrderLineNo = 0;

    Entry orderNo;
    PushButton orderLookup;
    Entry orderLineNo;
    PushButton lineLookup;

private:
    Answer acceptNumber();
    Answer acceptLineNo();
    Answer lookUpNumber();
    Answer lookUpLineNo();
    /// After a picker that was left without a choice, the lookup stays at hand.
    Answer focusLookups();
    /// A refused order reference gives way to the one last accepted.
    Answer putBack();
    /// The line gives back the shipped line: its item, unit, dimensions, type, remarks, location and price.
    void takeShippedLine();
    void readSecondaryOrdered();
};

} // namespace kestramole::lines
