#pragma once

#include "platform/values/decimal.h"

#include <array>

// The header discount of a document, given as up to five percentages that each take their share of what
// the ones before them left.

namespace kestramole {

/// The largest share that one percentage may take.
inline const Decimal fullDiscount = 100_d;

/// The discount of the five percentages over the base (the document's gross amount less its line
/// discounts). A percentage of 0 is passed over; each step is kept to four places before the next, as
/// the header stores it.
Amount invoiceDiscount(const Amount& base, const std::array<Percent, 5>& percentages);

} // namespace kestramole
