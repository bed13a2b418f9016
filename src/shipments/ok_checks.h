#pragma once

#include "platform/ui/request.h"

// The checks that a shipment header form runs when OK is pressed, before the form takes it: the first
// that fails keeps the form open, with the focus on what is missing.

namespace kestramole::shipments {

class ShipmentForm;

Answer checkBeforeOk(ShipmentForm& form);

} // namespace kestramole::shipments
