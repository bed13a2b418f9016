#include "src/batch/batch_window.h"

#include "platform/data/sql.h"
#include "platform/ui/message.h"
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

Text<50> descriptionOfEntity(const Code<10>& entityID)
{
    QJENTITY entity;
    return !entityID.empty() && entity.fetch(entityID) ? entity.Description : Text<50>{};
}

} // namespace kestramole::batch
