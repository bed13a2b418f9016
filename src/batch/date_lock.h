#pragma once

#include "platform/values/date.h"

#include <string>

// How far a batch window lets its user move the document date away from the server's date. A user with the
// window's "Change Date" right, a supervisor, or everybody while IN_ENFORCE_SERVER_DATE is 0, dates freely
// within the working period. Otherwise, with IN_ENFORCE_SERVER_DATE at 1, the date must lie within
// ShipmentBackdated days before and ShipmentPostdated days after the server's date; with any other value
// no such limit applies.

namespace kestramole::batch {

class DateLock {
public:
    DateLock() = default;
    /// Decides the lock when the window opens, from the right and the settings as they are then.
    DateLock(bool holdsChangeDate, Date serverDate);

    /// Whether the window accepts its date once as it opens, so that the date's own rules run at once.
    bool checksOpeningDate() const { return !on_ || enforced_; }
    /// Whether the back-dating and post-dating limits hold the date.
    bool limits() const { return on_ && enforced_; }

    /// Why the date is refused: the limits, read again, leave it out. Empty when it passes.
    std::string refusal(Date date) const;

private:
    bool on_ = false;
    bool enforced_ = false;
    Date serverDate_;
};

} // namespace kestramole::batch
