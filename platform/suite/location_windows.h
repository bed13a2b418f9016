#pragma once

// The inventory module's lists of locations and lots, which this module's windows open.

extern "C" {
/// The stock locations with their warehouses; with the select request it leaves the chosen one in the
/// INLOCATION buffer.
void TINLOCATION();
/// The lots in stock of the item in the INITEM buffer at the location in the INLOCATION buffer, in the
/// login's period.
void TINLOT2();
}
