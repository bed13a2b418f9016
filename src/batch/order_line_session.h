#pragma once

#include "src/batch/batch_session.h"

namespace kestramole::batch {

/// The sales-order lines offered to a run of the shipment-creation window (SOToShip). Its placeholder row
/// names order "0" and line 0, which every statement leaves alone; the count is of orders, not lines.
extern const SessionTable orderLineSession;

} // namespace kestramole::batch
