#pragma once

#include <string_view>

// What a shipment line must be when OK is pressed, and the audit of a price that a clerk changed.

namespace kestramole::lines {

class LineForm;

/// The checks of OK, in their order: the first that fails keeps the window open, with the focus on what
/// is to be mended, and the line is not saved. The line leaves with who changed it last and the quantity
/// that the line lists show.
bool shipmentLinePassesOk(LineForm& form);

/// Writes to the exception log what the line just saved changed of its unit price and discounts against
/// the price it started from, naming the document as its header form knows it; nothing when it changed
/// none of them. `source` names the kind of document ("Shipment").
void logPriceChange(const LineForm& form, std::string_view source);

} // namespace kestramole::lines
