#pragma once

#include "platform/ui/layout.h"
#include "records/INLOCATION.h"

// Where a line's goods leave from or come back to: the location, checked against the document's site and
// entity and the user's range of warehouses.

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
    bool allowsMinus = false;
    /// The user's range of locations.
    Code<10> rangeFrom;
    Code<10> rangeTo;

    Panel group;
    Entry locationID;
    PushButton lookup;
    Entry name;
    Prompt allowMinus;
};

} // namespace kestramole::lines
