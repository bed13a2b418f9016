#pragma once

#include "platform/ui/browse.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "src/shared/approval_checks.h"

// The "Approval" page of a shipment header form: the document's approval rows, how its approval set
// orders them, and the button with which an approver approves or unapproves his own row (a supervisor
// may also withdraw another's). The panel also gives a new document its approval at save, and has the
// database build the approval rows again when OK is pressed.

namespace kestramole::shipments {

class ShipmentForm;

class ApprovalPanel {
public:
    explicit ApprovalPanel(ShipmentForm& form);

    Layout layout();
    /// Shows how the approval set that applies to the document orders its approvers; none hides it.
    void showCharacteristics();
    /// Lists the rows of the header now in the buffer.
    void setUp();

    /// Follows the row highlighted in the approval list: the button's caption says what pressing it does
    /// to that row, and it is enabled for the approver's own row, or a supervisor's withdrawal, while the
    /// shipment has gone no further than approval.
    void followSelection();

    /// At the save of a new document on which "Immediate Approve" is ticked: the login approves his own
    /// row, when he has one and the approval's checks pass. A refusal is told and the save goes on; the
    /// header buffer then holds what the database made of the approval.
    void approveAtSave();

    /// At OK, while the document may still change: writes the header, so that its amount is the one
    /// shown, and has the database build its approval rows for that amount. False when a write failed,
    /// which has been told; the form then stays open.
    bool rebuildAtOk();

    ShipmentForm& form;
    INTRANSHDRAPPROVAL& row = buffer<INTRANSHDRAPPROVAL>();
    /// The set's row that applies now; 0 for none, which makes the document neither sequential nor grouped.
    int setKey = 0;
    /// Whether the database said which set applies; until it has, no approver may act.
    bool schemeKnown = false;
    ApprovalScheme scheme;
    short partial = 0;
    int minimum = 0;
    short selectedApproverNo = 0;
    short selectedGroupNo = 0;
    bool invoiced = false;
    bool returned = false;

    Panel panel;
    Browse approvals;
    Panel characteristics;
    Prompt setDescription;
    Prompt sequence;
    Prompt partialText;
    PushButton approve;

private:
    Answer press();
    /// Marks or clears the selected row, then locks or unlocks the header as the database now counts it.
    void write(bool approving);
    void lockHeader();
    void unlockHeader();
    ApprovalRequest requestFor(const InvoicingOfType& invoicing) const;
};

} // namespace kestramole::shipments
