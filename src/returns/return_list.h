#pragma once

#include "src/returns/returns.h"

// What the sales-return list opens for Insert, Change and Delete.

namespace kestramole::returns {

/// The return's header form, given the request in GLOBALREQUEST and the view flag 0; tests may put another
/// in its place. Without one the list's Insert, Change and Delete stay disabled.
using ReturnForm = void (*)(short viewFlag);
inline ReturnForm returnForm = FSALESRETURN;

} // namespace kestramole::returns
