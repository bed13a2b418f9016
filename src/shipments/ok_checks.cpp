#include "src/shipments/ok_checks.h"

#include "src/shipments/shipment_form.h"

namespace kestramole::shipments {

Answer checkBeforeOk(ShipmentForm&)
{
    return Answer::GoOn;
}

} // namespace kestramole::shipments
