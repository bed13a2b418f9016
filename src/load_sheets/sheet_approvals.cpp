/*
 * Runs the approval page of the load sheet form: it lists the sheet's approval rows, lets a login
 * approve or withdraw, and turns the sheet's confirmation on and off. showCharacteristic() reads
 * the approval rules into flags, and takeApprover() takes the numbers of the highlighted row;
 * approving and withdrawing work from both, so these must have run before. After a successful step
 * afterApproval() rereads the sheet, since the database settles its approved state, and refreshes
 * the form from the result.
 */
#include "platform/access/user.h"
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "platform/values/text.h"
#include "records/QJAPPROVALSET.h"
#include "records/QJTRTYPE.h"
#include "src/load_sheets/load_sheet_form.h"
#include "src/shared/exception_log.h"
#include "src/shared/server_calls.h"

namespace kestramole::load_sheets {
namespace {

const Sql groupMayUnapprove{"SELECT QJ_AllowedToUnapprove($1, $2, 'ILS', $3)"};

constexpr auto denied = "Access denied !|";

// Case does not matter here: an ApproverID of "clerk1" belongs to the login "CLERK1".
bool isLogin(const INLOADSHEETAPPROVAL& row)
{
    return upper(row.ApproverID.str()) == upper(GLO.CURRENTLOGIN.str());
}

} // namespace

// The list starts with a filter that matches nothing, so it stays empty until listSheet() names
// the sheet.
SheetApprovals::SheetApprovals(LoadSheetForm& form)
    : form{form}, confirmButton{"&Confirm", [this] { return confirmOrUnconfirm(); }},
      approvals{approver,
                {
                    .name = "SQL9",
                    .columns =
                        {
                            {"A", approver.Approved, "@n3", 12, false, {}, checkedIcon},
                            {"Group No", approver.GroupNo, "@n3"},
                            {"No", approver.ApproverNo, "@n7"},
                            {"Approver ID", approver.ApproverID, "@s12"},
                            {"Approved Date", approver.ApprovedDate, "@d6-"},
                        },
                    .filter = never(),
                }},
      approveButton{"&Approve", [this] { return approveOrUnapprove(); }}
{
}

Layout SheetApprovals::layout()
{
    return Row{approvals,
               Column{Group{characteristic, {orderText, partialText, setText}}, Buttons{approveButton}}};
}

void SheetApprovals::listSheet()
{
    approvals.setFilter(is(approver.SiteID, form.sheet.SiteID) && is(approver.Sys, form.sheet.Sys));
}

void SheetApprovals::showCharacteristic()
{
    flags = approvalFlagsOf(form.sheet.TrType.str());
    characteristic.hide(!flags.found);
    // Grouping has a meaning just for sequential approval, so it is looked at second: with
    // sequential 0 and grouped 1 the caption is still "Not Sequential".
    orderText.setCaption(flags.sequential != 1 ? "Not Sequential"
                         : flags.grouped == 1  ? "Sequential, Group"
                                               : "Sequential, No Group");
    partialText.setCaption(flags.partial == 1 ? translatedWith("Partial, Minimal = {}", flags.minimum)
                                              : "Not Partial");
    // Goes through two records: the sheet's TrType leads to an ApprovalSetID, and that set holds
    // the description.
    setText.setCaption(
        fetched<QJAPPROVALSET>(fetched<QJTRTYPE>(form.sheet.TrType).ApprovalSetID).Description.str());
}

/// The confirm button as the stored sheet stands, for those whom the list lets confirm.
void SheetApprovals::showState(bool voided)
{
    const auto& sheet = form.sheet;
    page.setCaption(sheet.Approved == 1 ? "Approved" : "Approval");
    // A void sheet's approvals are history: nobody chooses among them any more.
    approvals.enable(!voided);
    // Judges the sheet as a whole. takeApprover() narrows this further by who owns the highlighted
    // row.
    approveButton.enable(!voided && !periodClosed());
    confirmButton.enable(!voided && !periodClosed() && sheet.Approved == 1);
    confirmButton.setCaption(sheet.Confirmed == 1 ? "&Unconfirm" : "&Confirm");
    // Hiding depends on the login and enabling on the sheet, so someone who may not confirm sees
    // no button even on an approved sheet.
    confirmButton.hide(form.mayConfirm != 1);
}

void SheetApprovals::takeApprover()
{
    // An empty list gives 0, so that the numbers of the approver highlighted before do not linger.
    ownApproverNo = approvals.hasRows() ? approver.ApproverNo : 0;
    ownGroupNo = approvals.hasRows() ? approver.GroupNo : 0;
    INLOADSHEETAPPROVAL row;
    // Caption and state come from the stored row, as the list's copy may be out of date. If there
    // is no such row, the button stays as it is.
    if (!row.fetch(form.sheet.SiteID.str(), form.sheet.Sys, ownApproverNo)) return;
    approveButton.setCaption(row.Approved == 1 ? "Unapprove" : "Approve");
    // An approver acts on their own row; a supervisor may also withdraw another's approval.
    approveButton.enable(form.sheet.Void_ != 1 && !periodClosed() &&
                         (isLogin(row) || (isSupervisor() && row.Approved == 1)));
}

/// The row's stored state, not the button's caption, says whether it is approved or withdrawn.
Answer SheetApprovals::approveOrUnapprove()
{
    INLOADSHEETAPPROVAL row;
    const bool approved =
        row.fetch(form.sheet.SiteID.str(), form.sheet.Sys, ownApproverNo) && row.Approved == 1;
    // unapprove() changes and saves the very row read above. A refusal returns false, and the form
    // is then not refreshed.
    if (approved ? unapprove(row) : approve()) afterApproval();
    return Answer::Handled;
}

bool SheetApprovals::approve()
{
    // The approving rule writes the sheet once it approves; a refusal leaves the stored sheet as it was.
    if (form.selectMissingField()) return false;
    // Approves as the row that takeApprover() last took, so that method has to follow the
    // highlight.
    return approveRow(form.sheet, ownApproverNo, ownGroupNo, flags);
}

// Withdrawing runs against the order of approving. A confirmed sheet is refused outright,
// approvals without a sequence need no further test, and within a sequence nobody may withdraw
// while the one after them still stands approved.
bool SheetApprovals::unapprove(INLOADSHEETAPPROVAL& row)
{
    const auto& sheet = form.sheet;
    if (sheet.Confirmed == 1) {
        warn(std::string{denied} + "This Load Sheet is confirmed.");
        return false;
    }
    if (flags.sequential == 1) {
        if (flags.grouped != 0) {
            // For groups the server judges the order; an answer of 0 means that another group has
            // to go first.
            if (askServer<int>(groupMayUnapprove, sheet.SiteID, sheet.Sys, ownGroupNo) == 0) {
                warn(std::string{denied} + "Another group must unapprove first.");
                return false;
            }
        } else {
            INLOADSHEETAPPROVAL after;
            // Looks one number ahead: approver 2 is refused while approver 3 is approved. For the
            // last approver no further row is found, so the withdrawal goes on.
            if (after.fetch(sheet.SiteID.str(), sheet.Sys, ownApproverNo + 1) && after.Approved == 1) {
                showError(std::string{denied} + "Another user must unapprove first.");
                return false;
            }
        }
    }
    const auto login = std::string{clip(GLO.CURRENTLOGIN.str())};
    row.Approved = 0;
    row.ApprovedDate = {};
    // The wording follows whose row it is: the login's own row is logged as a user's act,
    // another's as a supervisor's. takeApprover() enables the button for just these two cases.
    ExceptionLogEntry{(isLogin(row) ? "User " + login : "Supervisor (" + login + ")") +
                          " unapprove SheetNo: " + sheet.SheetNo.str(),
                      "Transactions", "Approve"}
        .write();
    row.update();
    return true;
}

/// The database has decided whether the sheet is approved now; the form shows its answer.
void SheetApprovals::afterApproval()
{
    // Comes first, because the steps below judge form.sheet. Rights are applied again before
    // showLockedState(), which so has the last word over the controls.
    form.sheet.reload();
    if (!countsAsApproved(form.sheet)) form.applyRightsAgain();
    form.showLockedState();
    approvals.reset();
    takeApprover();
    form.display();
}

/// Confirms an unconfirmed sheet and unconfirms a confirmed one, as stored.
Answer SheetApprovals::confirmOrUnconfirm()
{
    auto& sheet = form.sheet;
    sheet.reload();
    // The approval may have been withdrawn elsewhere since the button was drawn. The button is
    // then closed and the sheet stays as it is.
    if (sheet.Approved != 1) {
        confirmButton.disable();
        return Answer::Handled;
    }
    confirmButton.enable();
    if (turnConfirmed(sheet,
                      "Can not confirm Load Sheet because there is a shipment with in delivery status."))
        form.showLockedState();
    return Answer::Handled;
}

} // namespace kestramole::load_sheets
