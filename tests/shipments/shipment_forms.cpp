/*
 * Chooses the customer by its code, then expects OK to be enabled.
 */
#include "tests/shipments/shipment_forms.h"

namespace kestramole {

void billToDemoCustomer(Screen form)
{
    form.type("Bill To Customer:", "C002");
    EXPECT_TRUE(form.isEnabled("OK")) << "the demo customer should complete the header";
}

} // namespace kestramole
