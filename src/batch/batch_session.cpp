#include "src/batch/batch_session.h"

namespace kestramole::batch {
namespace {

// Held until the number is taken and its placeholder stored; windows of other tables do not wait.
const Sql lockSessionNumbers{"SELECT pg_advisory_xact_lock(hashtext('batch session ' || lower($1::text)))"};

} // namespace

void BatchSession::lockTable() const
{
    lockSessionNumbers.run(std::string{table_.name});
}

} // namespace kestramole::batch
