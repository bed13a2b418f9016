#pragma once

#include "platform/ui/layout.h"
#include "records/INLOCATION.h"

#include <functional>

// Where a line's goods leave from or come back to: the location, checked against the document's site and
// entity and the user's range of warehouses. Accepting a location sets how much of the item the line may
// ship from it, proposes what the order line still wants, and gives the line the lots of its new place.

namespace kestramole::lines {

class LineForm;

class LineLocation {
public:
    explicit LineLocation(LineForm& form);

    Layout layout();

    LineForm& form;
    INLOCATION& location = buffer<INLOCATION>();

    /// The last accepted location, which a refused one gives way to again.
    Code<10> accepted;
    /// The location that the line had when the form opened, and the largest quantity it could take there.
    Code<10> opening;
    /// The accepted location lets its stock go below nothing.
    bool allowsMinus = false;
    /// Whether the line may leave the location it has: false when the clerk was told why not. Any
    /// location may be left when there is no such rule.
    std::function<bool()> mayLeave;
    /// The user's range of locations.
    Code<10> rangeFrom;
    Code<10> rangeTo;

    Panel group;
    Entry locationID;
    PushButton lookup;
    Entry name;
    Prompt allowMinus;

private:
    /// What the order line of the line wants at the new location, in the line's, the inventory and the
    /// secondary unit.
    struct Proposal {
        Amount qt;
        Amount qty;
        Amount qty2;
    };

    Answer accept();
    /// The location may serve this document and this user.
    bool qualifies();
    Answer refuseUnqualified();
    /// The location of a line whose goods come back.
    Answer takeReturned();
    /// The line's stock limit at the location, capped by its order line, and what that order line wants.
    Proposal limitByStockAndOrder(const Amount& onHand, bool serviceItem);
    /// A line moved to another location starts from nothing there: its lots stay behind.
    void startAfresh();
    /// For a lot or serial item at a location that keeps lots: the order line's lots come with it.
    void takeLots(const Proposal& proposal, bool serviceItem);
    void takeProposal(const Proposal& proposal);
    /// Leaves the keyboard where the clerk goes next.
    void moveOn();
};

} // namespace kestramole::lines
