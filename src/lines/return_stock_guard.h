#pragma once

// A sales-return line brings its lots into stock; taking them out again, by moving the line to another
// order line, location or item, or by making it a trailer, must not leave a lot below nothing where it
// was counted in.

namespace kestramole::lines {

class LineForm;

/// What a change would take the line's lots away from.
enum class ReturnChange { Trailer, Order, Location, Item };

/// Whether the line's lots may leave stock for the change: always when the line brings nothing back or
/// is a service. Tells the clerk when they may not.
bool lotsMayLeaveStock(LineForm& form, ReturnChange change);

} // namespace kestramole::lines
