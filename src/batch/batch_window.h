#pragma once

#include "src/batch/date_lock.h"
#include "src/batch/rate_period.h"

// What the batch windows share beside their session: the server's date that they open on, and the
// descriptions they show.

namespace kestramole::batch {

/// The database server's date; a failure shows "File Error" and answers the empty date.
Date serverDateOrEmpty();
/// Whether a sell-to customer may bound a batch: on file, not blocked for sale, and within the login's
/// customer groups.
bool maySellTo(const Code<10>& customerID);
/// The entity's description; empty when it is not on file.
Text<50> descriptionOfEntity(const Code<10>& entityID);

} // namespace kestramole::batch
