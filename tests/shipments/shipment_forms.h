#pragma once

#include "tests/support/screen.h"

// What the scenario tests of the shipment forms share.

namespace kestramole {

/// Bills a new shipment to the demo's customer C002, whose terms, currency and rates give the header
/// what its lines need, so that lines may be entered and OK pressed.
void billToDemoCustomer(Screen form);

} // namespace kestramole
