/*
 * Answers from the shared record buffers without reading the database, so the caller must have
 * loaded its header, and for "IN" its period, beforehand.
 */
#include "src/shared/remarks_lock.h"

#include "records/INTRANSHDR.h"
#include "records/PRTRANSHDR.h"
#include "records/PSTRANSHDR.h"
#include "records/QJPERIOD.h"

namespace kestramole {

bool remarksLocked(std::string_view module)
{
    if (module == "IN") {
        const auto& header = buffer<INTRANSHDR>();
        return header.Posted == 1 || header.Void_ == 1 || buffer<QJPERIOD>().Closed != 0;
    }
    // Unlike "IN", approval alone locks here, and the period is not asked.
    if (module == "PR") {
        const auto& request = buffer<PRTRANSHDR>();
        return request.Approved == 1 || request.Void_ == 1;
    }
    if (module == "PS") {
        const auto& order = buffer<PSTRANSHDR>();
        return order.Approved == 1 || order.Closed == 1 || order.Void_ == 1;
    }
    // An unlisted module code never locks.
    return false;
}

} // namespace kestramole
