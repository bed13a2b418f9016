#include "src/returns/return_approval.h"

#include "platform/access/user.h"
#include "platform/suite/globals.h"
#include "platform/values/text.h"
#include "records/QJAPPROVALSET.h"
#include "records/QJAPPROVALSETDTL.h"
#include "src/returns/return_form.h"
#include "src/shared/server_calls.h"

namespace kestramole::returns {
namespace {

const Sql applicableSetRow{"SELECT GetPK_Approval($1, $2, 'IN')"};
const Sql invoiceOfReturn{"SELECT coalesce(InvoiceNo, '') FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2"};
const Sql rebuildApprovalRows{"SELECT INCreate_INTransHdr_Approval($1, $2, $3, $4)"};

// What the approval at save asks, in its order; it tells each refusal and the save goes on.
constexpr ApprovalCheck approvalAtSave[] = {
    checks::hasRealNumber,       checks::hasLines,         checks::everyLineHasQuantity,
    checks::returnLinksComplete, checks::invoiceTypeValid, checks::inApprovalOrder,
};

bool sameLogin(std::string_view login)
{
    return upper(login) == upper(GLO.CURRENTLOGIN.str());
}

/// Writes a row; a refusal of the database is shown and answers false.
bool written(Record& record)
{
    try {
        record.update();
        return true;
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return false;
    }
}

} // namespace

ReturnApproval::ReturnApproval(ReturnForm& owner)
    : form{owner}, panel{""}, approvals{row,
                                        {
                                            .name = "SQL16",
                                            .columns =
                                                {
                                                    {"A", row.Approved, "@n3", 12, false, {}, checkedIcon},
                                                    {"Group No", row.GroupNo, "@n3"},
                                                    {"Approver No", row.ApproverNo, "@n5"},
                                                    {"Approver ID", row.ApproverID, "@s12"},
                                                    {"Approved Date", row.ApprovedDate, "@d6-"},
                                                },
                                        }},
      characteristics{"Approval Characteristics"}, setDescription{"Approval Description"},
      sequence{"Sequential"}, partialText{"Partial"}, approve{"Approve", Disabled}
{
}

Layout ReturnApproval::layout()
{
    return Group{
        panel,
        {approvals, Group{characteristics, {setDescription, sequence, partialText}}, Buttons{approve}}};
}

void ReturnApproval::setUp()
{
    approvals.setFilter(is(row.SiteID, form.header.SiteID) && is(row.Sys, form.header.Sys));
    approvals.resetToTop();
}

void ReturnApproval::showCharacteristics()
{
    const auto& header = form.header;
    // When no set applies, or the database cannot say which, the return is neither sequential nor
    // grouped: nothing of another document's set is kept.
    scheme = {};
    partial = 0;
    minimum = 0;
    setKey = askServerOrEmpty<int>(applicableSetRow, header.SiteID, header.Sys);
    QJAPPROVALSETDTL set;
    if (setKey == 0 || !set.fetch(setKey)) {
        setKey = 0;
        characteristics.hide();
        return;
    }
    characteristics.unhide();
    scheme = {set.Sequential, set.GroupApproval};
    partial = set.Partial_;
    minimum = set.Minimum;
    sequence.setCaption(scheme.sequential == 1
                            ? (scheme.grouped != 0 ? "Sequential, Group" : "Sequential, No Group")
                            : "Not Sequential");
    partialText.setCaption(partial == 1 ? "Partial, Minimal = " + std::to_string(minimum) : "Not Partial");
    QJAPPROVALSET named;
    if (named.fetch(form.type.approvalSetID)) setDescription.setCaption(std::string{named.Description});
}

void ReturnApproval::followSelection()
{
    // A new return has nobody to approve it yet: the button stays as the form primed it.
    if (form.openedWith() == WindowRequest::Insert) return;
    const auto& header = form.header;
    selectedApproverNo = row.ApproverNo;
    selectedGroupNo = row.GroupNo;
    approve.setCaption(row.Approved == 1 ? "Unapprove" : "Approve");
    const bool invoiced = !askServer<std::string>(invoiceOfReturn, header.SiteID, header.Sys).empty();
    const bool mayAct =
        row.isStored() && (sameLogin(row.ApproverID.str()) || (isSupervisor() && row.Approved == 1));
    // Once invoiced, posted or void, the return's approval is what those rest on.
    const bool settled = workingPeriodClosed() || invoiced || header.Posted == 1 || header.Void_ == 1 ||
                         panel.disabled() || form.onlyShown();
    approve.enable(mayAct && !settled);
}

void ReturnApproval::approveAtSave()
{
    auto& header = form.header;
    if (form.immediateApprove != 1 || form.immediate.hidden()) return;
    INTRANSHDRAPPROVAL own;
    if (!own.fetchWhere(is(own.SiteID, header.SiteID) && is(own.Sys, header.Sys) &&
                        is(own.ApproverID, GLO.CURRENTLOGIN)))
        return;
    selectedApproverNo = own.ApproverNo;
    selectedGroupNo = own.GroupNo;
    try {
        if (!written(header)) return;
        scheme = applicableScheme(header).value_or(ApprovalScheme{});
        const ApprovalRequest request{header, selectedApproverNo, selectedGroupNo, scheme,
                                      invoicingOf(header.TrType.str())};
        if (const auto refusal = firstRefusal(approvalAtSave, request)) {
            tell(*refusal);
        } else {
            INTRANSHDRAPPROVAL chosen;
            if (chosen.fetch(header.SiteID, header.Sys, selectedApproverNo)) {
                chosen.Approved = 1;
                chosen.ApprovedDate = Date::today();
                written(chosen);
            }
        }
    } catch (const AbandonedAction&) {
        // A question that the database could not answer refuses the approval, not the save.
    }
    // The save that follows must not write back the Approved that the database may have just set.
    header.reload();
}

bool ReturnApproval::rebuild()
{
    auto& header = form.header;
    if (header.Approved == 1 || workingPeriodClosed() || form.linesApproved()) return true;
    // The amount that decides the approvers is that of the header as shown, its tax calculation included.
    if (!written(header)) return false;
    form.totals.fetch(header.SiteID, header.Sys);
    return callRoutine(rebuildApprovalRows, header.SiteID, header.Sys, header.TrType, form.totals.NetAmt1);
}

} // namespace kestramole::returns
