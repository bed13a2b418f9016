#pragma once

#include "platform/ui/layout.h"
#include "src/lines/return_order_line.h"

// The rules of a sales-return line that differ from a shipment line's: the goods come back from the
// customer on the shipped order line that they left on, bounded by what it may still give back, priced
// as they left and taxed by their item. The shared parts of the line form take these as their policies;
// the return's order line is its own part.

namespace kestramole::lines {

class LineForm;
struct OrderLineTerms;
struct PriceValues;

class ReturnRules {
public:
    explicit ReturnRules(LineForm& form);

    /// What the quantity entry and a changed price test a return's quantity by.
    bool quantityAllowed();
    bool readPricingOrderLine(OrderLineTerms& terms) const { return order.readPricingOrderLine(terms); }
    /// The change-price dialog of returns.
    void changePriceByHand(const PriceValues& reference);

    LineForm& form;
    ReturnOrderLine order;

    /// The "New Lot" box: the lot pages follow it.
    Answer acceptNewLot();

private:
    /// A line whose lots would leave stock below nothing where they came in keeps its location.
    bool mayLeaveLocation();
    /// Nor does it give up the item of such lots for another.
    bool mayChangeItem();
    /// Another unit of the item's set for the line's quantity, within what the order line may give back.
    Answer changeUnit();
};

} // namespace kestramole::lines
