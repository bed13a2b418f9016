#pragma once

#include "platform/values/decimal.h"

#include <string_view>

/// Conversion between units and between currencies, and the test whether a document has lines.
/// Each leaves the row that it read last in the thread's buffer of that table.
namespace kestramole {

/// The quantity in another unit of the set; 0 when the set has only one of the two units.
Amount convertUnit(std::string_view unitSet, std::string_view from, std::string_view to,
                   const Decimal& quantity);

/// The amount in another currency, by way of the home currency; 0 when the period lacks either rate.
Amount convertCurrency(int ratePeriod, std::string_view from, std::string_view to, const Decimal& amount);

// The suite's other modules pass and expect reals. This module's own code uses the exact forms above.
extern "C" {
double INGETCONVUNIT(std::string_view unitSet, std::string_view from, std::string_view to, double quantity);
double INGETCONVCURR(int ratePeriod, std::string_view from, std::string_view to, double amount);

/// 1 when the document has a line, else 0.
short INDETAILSEXIST(std::string_view site, int sys);
}

} // namespace kestramole
