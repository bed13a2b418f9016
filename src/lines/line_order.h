#pragma once

#include "platform/ui/layout.h"
#include "records/VSO_OUTSTANDING.h"
#include "records/VSO_OUTSTANDING2.h"
#include "src/lines/order_reference.h"

// The order line that a shipment line ships from: a line of a sales or work order by its number and line,
// or a line of a delivery order, with the sales-order line behind it.

namespace kestramole::lines {

class LineForm;

class LineOrder : public OrderReference {
public:
    Control& numberEntry() override { return orderNo; }
    explicit LineOrder(LineForm& form);

    Layout layout();
    /// Shows the order controls that the document's type uses: none without orders, the delivery order's
    /// for delivery orders, and no order lookup where the header names the one order of every line.
    void layOut() override;
    /// Shows or hides every order control with the outstanding figures.
    void showControls(bool shown) override;
    /// Back from a trailer, a line of a delivery-order type chooses its delivery order again.
    void followOrdersAgain(bool afterTrailer) override;
    /// A new line's order: the header's where it names the one order of every line.
    void primeNewLine();
    /// A stored line on an order line: the order's outstanding quantity, with its tolerance, bounds what
    /// the line may take, and the order line's price is the line's reference. False when the order line
    /// is not outstanding any more.
    bool readOrderLine();

    /// The line's order reference differs from the one last accepted.
    bool referenceChanged() const override;
    /// The line's order reference, as it stands, is the one last accepted.
    void keepReference() override;
    /// Finds the outstanding order line of an item that was scanned before any order line was taken: on
    /// the header's order where it names one, else on the open orders that fit the header. The order
    /// number entry's rules then take it. False when no such line is outstanding.
    bool findLineOfItem() override;
    /// A new item on the order line: it leaves from the order line's location, and the order's
    /// outstanding quantity with its tolerance bounds it.
    void takeOrderLineFigures() override;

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

private:
    /// What differs between a sales or work order's reference and a delivery order's.
    struct Reference {
        bool delivery;
        Code<15>& number;
        int& lineNo;
        Entry& numberEntry;
        Entry& lineEntry;
        short orderCode;
    };
    Reference salesOrWorkOrder();
    Reference deliveryOrder();

    Answer acceptNumber(const Reference& reference);
    Answer acceptLineNo(const Reference& reference);
    Answer lookUpNumber(const Reference& reference);
    Answer lookUpLineNo(const Reference& reference);
    /// The line entry sends its line on to the number entry, whose rules take it.
    bool lineEntryTakesLine(const Reference& reference) const;
    /// After a picker that was left without a choice, the lookup stays at hand.
    void focusLookups(const Reference& reference);
    /// A refused order reference gives way to the one last accepted.
    Answer putBack(const Reference& reference);
    void takeOrderLine(const Reference& reference);
    void readOutstandingLine(const Reference& reference);
};

} // namespace kestramole::lines
