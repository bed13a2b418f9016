#pragma once

#include <string_view>

// What a shipment or sales-return line must be when OK is pressed, and the audit of a price that a clerk
// changed.

namespace kestramole {
class Control;
}

namespace kestramole::lines {

class LineForm;

/// The checks of OK, in their order: the first that fails keeps the window open, with the focus on what
/// is to be mended, and the line is not saved. The line leaves with who changed it last and the quantity
/// that the line lists show.
bool shipmentLinePassesOk(LineForm& form);

/// The reason that a return line gives, with the list that it is chosen in.
struct ReturnReason {
    Control& list;
    /// The list shows one of its reasons for the line's reason code.
    bool chosen;
};

/// The checks of OK of a sales-return line, in their order, as for a shipment line; a return must also
/// say why the goods came back.
bool returnLinePassesOk(LineForm& form, const ReturnReason& reason);

/// Writes to the exception log what the line just saved changed of its unit price and discounts against
/// the price it started from, naming the document as its header form knows it; nothing when it changed
/// none of them. `source` names the kind of document ("Shipment").
void logPriceChange(const LineForm& form, std::string_view source);

} // namespace kestramole::lines
