#pragma once

// How a caller and the window it opens talk: the request goes in, the response comes back. Both are the
// calling thread's, as every window of a thread runs nested inside its caller.

namespace kestramole {

enum class WindowRequest : short { None = 0, Insert = 1, Change = 2, Delete = 3, Select = 4, View = 6 };
enum class WindowResponse : short { Running = 0, Completed = 1, Cancelled = 2 };

extern thread_local WindowRequest GLOBALREQUEST;
extern thread_local WindowResponse GLOBALRESPONSE;

/// What an overridden operation of a window answers.
enum class Answer : short {
    GoOn = 0,    ///< the standard handling follows
    End = 3,     ///< the window closes now
    Refused = 4, ///< from a window's set-up: the window does not open
    Handled = 5, ///< the event is finished here, or the action was refused
};

/// Runs a window procedure's window with a request, as a list calls its form, and answers its response.
template <class Procedure>
WindowResponse call(Procedure&& procedure, WindowRequest request)
{
    GLOBALREQUEST = request;
    procedure();
    return GLOBALRESPONSE;
}

} // namespace kestramole
