#pragma once

#include "platform/ui/layout.h"
#include "records/QJENTITY.h"
#include "records/QJPROJECTS.h"

// Who a shipment is and when: its number, its transaction type, the entity it belongs to, its date and
// time, its references and its project.

namespace kestramole {
class HeaderForm;
} // namespace kestramole

namespace kestramole::shipments {

class DocumentIdentity {
public:
    explicit DocumentIdentity(HeaderForm& form);

    Layout layout();
    Layout projectLayout();
    /// Fills the type lists: a new document's offers the login's shipment types, a stored one's only its own.
    void fillTypes(bool clearEntity, bool forSalesOrdersOnly);
    void fillEntities();
    /// Reads the rows whose descriptions the entries show.
    void readShown();

    HeaderForm& form;
    QJENTITY& entity = buffer<QJENTITY>();
    QJPROJECTS& project = buffer<QJPROJECTS>();
    Text<40> typeDescription;
    Text<50> entityDescription;

    Entry trNo;
    DropList newType;
    DropList ownType;
    Panel entityGroup;
    DropList entityList;
    Entry entityName;
    Entry date;
    Entry time;
    Entry manualRef;
    Entry otherRef;
    Prompt projectPrompt;
    Entry projectID;
    PushButton projectLookup;
    Entry projectName;
};

} // namespace kestramole::shipments
