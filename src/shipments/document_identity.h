#pragma once

#include "platform/ui/layout.h"
#include "records/QJENTITY.h"
#include "records/QJPROJECTS.h"
#include "src/shared/document_type.h"

#include <optional>
#include <string>

// Who a shipment is and when: its number, its transaction type, the entity it belongs to, its date and
// time, its references and its project. The type decides most of what the rest of the header may hold,
// its invoice discount included, so the rules that follow from it live here.

namespace kestramole::shipments {

class ShipmentForm;

class DocumentIdentity {
public:
    explicit DocumentIdentity(ShipmentForm& form);

    Layout layout();
    Layout projectLayout();
    /// Fills the type lists: a new document's offers the login's shipment types, a stored one's only its own,
    /// taken from `ownRead` when the form has just read it.
    void fillTypes(bool clearEntity, bool forSalesOrdersOnly, const DocumentType* ownRead = nullptr);
    void fillEntities();
    /// Reads the rows whose descriptions the entries show.
    void readShown();

    /// A new document's date is held to the days around the server's date for a user who may not change
    /// it, where the company enforces the server's date.
    bool dateHeldToServer() const;

    ShipmentForm& form;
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
    Entry projectID;
    PushButton projectLookup;
    Entry projectName;

private:
    Answer checkNumber();
    Answer changeType(DropList& list);
    /// Shows what the type draws on (an order, a project) and unlocks what it leaves to the user.
    void showOrderAndProject();
    void showInvoiceDiscountBox();
    Answer changeEntity();
    Answer changeDate();
    /// Why the date cannot be taken, none when it can; an empty text when the refusal has been told.
    std::optional<std::string> dateRefusal();
    Answer changeProject();
    Answer lookUpProject();
    Answer changeInvoiceDiscountByHand();
    Answer openInvoiceDiscount();
};

} // namespace kestramole::shipments
