#pragma once

#include "src/shared/customer_roles.h"

// How a sales return checks its customers, representative and terms: as a shipment against sales orders
// does, with the return's own rules (see CustomerRoles::Rules::forReturns), and the pickers it opens.

namespace kestramole::returns {

inline constexpr CustomerRoles::Rules returnCustomers{
    .billToChangesWithLines = false,
    .requiresSellTo = true,
    .salesOrdersOnly = true,
    .linesName = "sales return",
    .forReturns = true,
};

/// The pickers of a return's parties; the representative's lists those of the customer where the company
/// pairs them.
CustomerRoles::Pickers returnPartyPickers();

} // namespace kestramole::returns
