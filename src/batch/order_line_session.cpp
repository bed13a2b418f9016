/*
 * Defines the SQL with which a batch session numbers, marks, counts and deletes its SOTOSHIP rows,
 * gathered in one SessionTable.
 */
#include "src/batch/order_line_session.h"

namespace kestramole::batch {
namespace {

// Coalesce turns the null maximum of an empty table into 0.
const Sql highestSession{"SELECT coalesce(max(SessionID), 0) FROM SOTOSHIP"};
const Sql storePlaceholder{"INSERT INTO SOTOSHIP (SessionID, SONo, LineNo) VALUES ($1, '0', 0)"};
const Sql toggleLine{"UPDATE SOTOSHIP SET Selected = CASE WHEN Selected = 0 THEN 1 ELSE 0 END"
                     " WHERE SessionID = $1 AND SONo = $2 AND LineNo = $3 AND LineNo <> 0"};
const Sql markLines{"UPDATE SOTOSHIP SET Selected = 1 WHERE SessionID = $1 AND Selected = 0 AND LineNo <> 0"};
const Sql unmarkLines{
    "UPDATE SOTOSHIP SET Selected = 0 WHERE SessionID = $1 AND Selected = 1 AND LineNo <> 0"};
// Three marked lines of two orders count as 2.
const Sql countMarkedOrders{
    "SELECT count(DISTINCT SONo) FROM SOTOSHIP WHERE SessionID = $1 AND Selected = 1 AND LineNo <> 0"};
const Sql deleteSession{"DELETE FROM SOTOSHIP WHERE SessionID = $1"};

} // namespace

// Matched by position and all of type Sql: markLines and unmarkLines swapped would still compile.
const SessionTable orderLineSession{"SOToShip", highestSession, storePlaceholder,  toggleLine,
                                    markLines,  unmarkLines,    countMarkedOrders, deleteSession};

} // namespace kestramole::batch
