#pragma once

#include "platform/ui/browse.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "src/shared/approval_checks.h"

#include <functional>
#include <span>
#include <string_view>

// The "Approval" page of a header form: the document's approval rows, how its approval set orders them,
// and the button with which an approver approves or withdraws his own row (a supervisor may also withdraw
// another's). The panel also gives a new document its approval at save, with "Immediate Approve", and has
// the database build the approval rows again when OK is pressed. Each form states how its approval differs
// in the panel's Rules; what the approval does to the rest of the form, the form wires through Links.

namespace kestramole {

class HeaderForm;
class ExtraFieldsPanel;
class ApprovalPanel;

/// One step of an approval: a shared check, told in a box, or a question that tells the user itself or
/// only puts the focus where something is missing. False stops the approval.
using ApprovalStep = bool (*)(ApprovalPanel&, const ApprovalRequest&);

class ApprovalPanel {
public:
    struct Rules {
        /// The steps of an approval, of a withdrawal and of the approval at save, each in its order.
        std::span<const ApprovalStep> approve;
        std::span<const ApprovalStep> unapprove;
        std::span<const ApprovalStep> atSave;
        /// What the characteristics show before an approval set has been read.
        std::string_view descriptionCaption;
        std::string_view sequenceCaption;
        std::string_view partialCaption;
        /// A void document is left as it stands: the button does nothing, nothing is approved at save and
        /// OK builds no rows. Otherwise approved lines keep the rows at OK.
        bool leavesVoidAlone = false;
    };

    struct Links {
        /// The header's extra fields, which an approval may require to be filled.
        ExtraFieldsPanel& extra;
        /// Whether something that rests on the approval (an invoice, a return) keeps it as it stands.
        std::function<bool()> settledElsewhere;
        /// Reads again what the form shows, once the approval rows or the header have changed.
        std::function<void()> reread;
        /// Locks or opens the form as the database now counts the header's approval.
        std::function<void()> followApproval;
    };

    ApprovalPanel(HeaderForm& form, Rules rules, Links links);

    Layout layout();
    /// Shows how the approval set that applies to the document orders its approvers; none hides it.
    void showCharacteristics();
    /// Lists the rows of the header now in the buffer, the first one selected.
    void setUp();

    /// Follows the row highlighted in the approval list: the button's caption says what pressing it does
    /// to that row, and it is enabled for the approver's own row, or a supervisor's withdrawal, while the
    /// document has gone no further than approval.
    void followSelection();

    /// At the save of a new document on which "Immediate Approve" is ticked: the login approves his own
    /// row, when he has one and the approval's steps pass. A refusal is told and the save goes on; the
    /// header buffer then holds what the database made of the approval.
    void approveAtSave();

    /// At OK, while the document may still change: writes the header, so that its amount is the one
    /// shown, and has the database build its approval rows for that amount.
    void rebuildAtOk();

    /// Tells why an approval is refused; a warning carries the icon of the form's warnings.
    void tell(const Refusal& refusal) const;

    /// Readies "Immediate Approve" for a new document, as the login's setting says.
    void primeImmediate();
    /// A stored document is approved on its list, not at save.
    void withdrawImmediate();

    HeaderForm& form;
    const Rules rules;
    const Links links;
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
    short immediateApprove = 0;

    Panel panel;
    Browse approvals;
    Panel characteristics;
    Prompt setDescription;
    Prompt sequence;
    Prompt partialText;
    PushButton approve;
    CheckBox immediate;

private:
    Answer press();
    /// Marks or clears the selected row, then has the form follow the header as the database now counts it.
    void write(bool approving);
    bool allPass(std::span<const ApprovalStep> steps, const ApprovalRequest& request);
    ApprovalRequest requestFor(const InvoicingOfType& invoicing) const;
};

namespace approval_steps {
/// A shared check, told in a box when it refuses; a warning carries the icon of the form's warnings.
template <ApprovalCheck check>
bool passes(ApprovalPanel& panel, const ApprovalRequest& request)
{
    const auto refusal = check(request);
    if (refusal) panel.tell(*refusal);
    return !refusal;
}
/// A shared check whose refusal is told with the stop icon, whatever icon the form's warnings carry.
template <ApprovalCheck check>
bool passesOrStops(ApprovalPanel&, const ApprovalRequest& request)
{
    const auto refusal = check(request);
    if (refusal) kestramole::tell(*refusal);
    return !refusal;
}
/// The extra fields that stand for cost centres name open ones.
bool costCentresOpen(ApprovalPanel& panel, const ApprovalRequest& request);
/// The extra fields that the document's kind uses and must take from their lists are filled; the focus
/// goes to the first that is not.
bool requiredCodesSet(ApprovalPanel& panel, const ApprovalRequest& request);
/// Another approver, or a rebuild since the row was highlighted, may have given the row to someone else.
bool rowStillTheApprovers(ApprovalPanel& panel, const ApprovalRequest& request);
} // namespace approval_steps

} // namespace kestramole
