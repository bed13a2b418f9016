#pragma once

// What the sales-return list opens for Insert, Change and Delete.

namespace kestramole::returns {

/// The return's header form, given the request in GLOBALREQUEST and the view flag 0. Without one the
/// list's Insert, Change and Delete stay disabled.
using ReturnForm = void (*)(short viewFlag);
inline ReturnForm returnForm = nullptr;

} // namespace kestramole::returns
