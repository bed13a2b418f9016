#pragma once

#include "platform/ui/browse.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "src/shipments/approval_checks.h"

// The "Approval" page of a shipment header form: the document's approval rows, how its approval set
// orders them, and the button with which an approver approves or unapproves his own row.

namespace kestramole {
class HeaderForm;
} // namespace kestramole

namespace kestramole::shipments {

class ApprovalPanel {
public:
    explicit ApprovalPanel(HeaderForm& form);

    Layout layout();
    /// Shows how the approval set that applies to the document orders its approvers; none hides it.
    void showCharacteristics();
    /// Lists the rows of the header now in the buffer.
    void setUp();
    /// The approver chose a row: the button approves or unapproves it.
    void rowSelected();
    /// The login approves the row of the selected approver as the new document is saved; a refusal is
    /// told, and the document is saved unapproved.
    void approveImmediately();
    /// Has the database build the document's approval rows again for its amount, unless it is locked.
    void rebuildRows();

    HeaderForm& form;
    INTRANSHDRAPPROVAL& row = buffer<INTRANSHDRAPPROVAL>();
    /// The set's row that applies now; 0 for none, which makes the document neither sequential nor grouped.
    int setKey = 0;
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
};

} // namespace kestramole::shipments
