/*
 * Answers small questions from the database for the batch windows, and turns a failed date query
 * into an empty date once the user has been told.
 */
#include "src/batch/batch_window.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "records/ARCUSTOMER4.h"
#include "records/QJENTITY.h"

namespace kestramole::batch {

Date serverDateOrEmpty()
{
    try {
        return serverDate();
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return Date{};
    }
}

bool maySellTo(const Code<10>& customerID)
{
    // The fields are compared after fetch has filled the record; both group bounds are inclusive.
    ARCUSTOMER4 customer;
    return customer.fetch(customerID) && customer.BlockSale_ != 1 &&
           customer.GroupA_ID >= GLO.FROMCUSTGROUP && customer.GroupA_ID <= GLO.TOCUSTGROUP;
}

Text<50> descriptionOfEntity(const Code<10>& entityID)
{
    QJENTITY entity;
    return !entityID.empty() && entity.fetch(entityID) ? entity.Description : Text<50>{};
}

} // namespace kestramole::batch
