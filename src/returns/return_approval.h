#pragma once

#include "platform/ui/browse.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "src/shared/approval_checks.h"

// The "Approval" page of the sales-return form: the return's approval rows, how its approval set orders
// them, and the button with which an approver approves or withdraws his own row. The page also gives a
// new return its approval at save, and has the database build the approval rows again at OK and after
// each change of the lines of a stored return.

namespace kestramole::returns {

class ReturnForm;

class ReturnApproval {
public:
    explicit ReturnApproval(ReturnForm& form);

    Layout layout();
    /// Shows how the approval set that applies to the return orders its approvers; none hides it.
    void showCharacteristics();
    /// Lists the rows of the header now in the buffer, the first one selected.
    void setUp();

    /// Follows the row highlighted in the list: the button says what pressing it does to that row, and
    /// is enabled for the approver's own row, or a supervisor's withdrawal, while the return has gone no
    /// further than approval.
    void followSelection();

    /// At the save of a new return on which "Immediate Approve" is ticked: the login approves his own row,
    /// when he has one and the approval's checks pass. A refusal is told and the save goes on.
    void approveAtSave();

    /// While the return may still change: has the database build its approval rows for the amount now
    /// written. False when a write failed, which has been told.
    bool rebuild();

    ReturnForm& form;
    INTRANSHDRAPPROVAL& row = buffer<INTRANSHDRAPPROVAL>();
    /// The set's row that applies now; 0 for none, which makes the return neither sequential nor grouped.
    int setKey = 0;
    ApprovalScheme scheme;
    short partial = 0;
    int minimum = 0;
    short selectedApproverNo = 0;
    short selectedGroupNo = 0;

    Panel panel;
    Browse approvals;
    Panel characteristics;
    Prompt setDescription;
    Prompt sequence;
    Prompt partialText;
    PushButton approve;
};

} // namespace kestramole::returns
