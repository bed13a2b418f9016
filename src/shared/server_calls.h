#pragma once

#include "platform/data/sql.h"
#include "platform/ui/message.h"

// How windows ask the database server for work that spans several tables, and for single answers.

namespace kestramole {

/// Runs a routine that answers nothing. When it fails the user sees "File Error" with the server's
/// message, and the answer is false, so that no success is reported after it.
bool callRoutine(const Sql& routine, const auto&... arguments)
{
    try {
        routine.run(arguments...);
        return true;
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return false;
    }
}

/// The one answer of a function or query, the empty value when there is none. A failure is the
/// runtime's stop: the program may end, or the action under way is abandoned, so that a guard whose
/// question failed never counts as passed and never uses an earlier answer.
template <class T>
T askServer(const Sql& question, const auto&... arguments)
{
    try {
        return question.value<T>(arguments...);
    } catch (const DatabaseError& error) {
        stop(error.what());
    }
}

/// An answer that decides nothing, such as a caption or a description: a failure shows "File Error" and
/// answers the empty value, and the window goes on.
template <class T>
T askServerOrEmpty(const Sql& question, const auto&... arguments)
{
    try {
        return question.value<T>(arguments...);
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return T{};
    }
}

} // namespace kestramole
