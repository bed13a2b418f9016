/*
 * Adds a log entry by calling a database routine with text, category and source, in that order.
 */
#include "src/shared/exception_log.h"

#include "src/shared/server_calls.h"

namespace kestramole {
namespace {

const Sql addToExceptionLog{"SELECT QJInsert_QJExceptionLog(0, $1, 'IN', $2, $3)"};

} // namespace

bool ExceptionLogEntry::write() const
{
    return callRoutine(addToExceptionLog, text, category, source);
}

} // namespace kestramole
