#pragma once

#include "platform/ui/control.h"
#include "platform/values/decimal.h"

// The order line that a detail line follows, as the parts of the line form see it: a shipment line ships
// an outstanding order line, a sales-return line gives back a shipped one. Each member of the family has
// its own order reference; the item, quantity and price rules reach it through this.

namespace kestramole::lines {

class OrderReference {
public:
    virtual ~OrderReference() = default;

    /// Shows the order controls that the document's type uses.
    virtual void layOut() = 0;
    /// The entry of the order's number, where a line that must name its order line is sent back to.
    virtual Control& numberEntry() = 0;
    /// Shows or hides every order control.
    virtual void showControls(bool shown) = 0;
    /// The line follows its orders again after a trailer or an ignored order: the order controls that
    /// the type uses.
    virtual void followOrdersAgain(bool /*afterTrailer*/) { layOut(); }
    /// The line's order reference differs from the one last accepted.
    virtual bool referenceChanged() const = 0;
    /// The line's order reference, as it stands, is the one last accepted.
    virtual void keepReference() = 0;
    /// Finds the order line of an item that was scanned before any order line was taken, and posts it to
    /// the order entry, whose rules take it. False when no order line holds the item.
    virtual bool findLineOfItem() = 0;
    /// A new item on the order line takes the order line's location and figures.
    virtual void takeOrderLineFigures() = 0;
    /// Whether the line may leave its order line, as adding a trailer does: false when the clerk was told
    /// why not.
    virtual bool mayLeaveOrderLine() { return true; }

    /// The order line's quantity in the item's secondary unit, and its tolerance, as the form read them
    /// with the order line.
    Amount secondaryOrdered;
    Amount secondaryTolerance;
};

} // namespace kestramole::lines
