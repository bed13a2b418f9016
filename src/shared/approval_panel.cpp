#include "src/shared/approval_panel.h"

#include "platform/access/user.h"
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "platform/values/text.h"
#include "records/QJAPPROVALSET.h"
#include "records/QJAPPROVALSETDTL.h"
#include "records/VSUMINTRANSDTL.h"
#include "src/shared/exception_log.h"
#include "src/shared/extra_fields_panel.h"
#include "src/shared/header_form.h"

namespace kestramole {
namespace {

const Sql applicableSetRow{"SELECT GetPK_Approval($1, $2, 'IN')"};
const Sql rebuildApprovalRows{"SELECT INCreate_INTransHdr_Approval($1, $2, $3, $4)"};

bool sameLogin(std::string_view login)
{
    return upper(login) == upper(GLO.CURRENTLOGIN.str());
}

} // namespace

namespace approval_steps {

bool costCentresOpen(ApprovalPanel& panel, const ApprovalRequest&)
{
    return panel.links.extra.costCentresOpen();
}

bool requiredCodesSet(ApprovalPanel& panel, const ApprovalRequest&)
{
    return panel.links.extra.requiredCodesSet();
}

bool rowStillTheApprovers(ApprovalPanel& panel, const ApprovalRequest& request)
{
    INTRANSHDRAPPROVAL now;
    now.fetch(request.header.SiteID, request.header.Sys, request.approverNo);
    if (now.isStored() && sameLogin(now.ApproverID.str()) && now.GroupNo == request.groupNo) return true;
    message("Approval list changed, Please approve again!", "Information", Icon::Information);
    panel.links.reread();
    return false;
}

} // namespace approval_steps

ApprovalPanel::ApprovalPanel(HeaderForm& owner, Rules given, Links wiring)
    : form{owner}, rules{given}, links{std::move(wiring)}, panel{""},
      approvals{row,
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
      characteristics{"Approval Characteristics"}, setDescription{std::string{rules.descriptionCaption}},
      sequence{std::string{rules.sequenceCaption}}, partialText{std::string{rules.partialCaption}},
      approve{"Approve", Disabled, [this] { return press(); }}, immediate{"Immediate Approve",
                                                                          immediateApprove}
{
}

Layout ApprovalPanel::layout()
{
    return Group{
        panel,
        {approvals, Group{characteristics, {setDescription, sequence, partialText}}, Buttons{approve}}};
}

void ApprovalPanel::setUp()
{
    approvals.setFilter(is(row.SiteID, form.header.SiteID) && is(row.Sys, form.header.Sys));
    approvals.resetToTop();
}

void ApprovalPanel::showCharacteristics()
{
    const auto& header = form.header;
    // When no set applies, or the database cannot say which, the document is neither sequential nor
    // grouped: nothing of another document's set is kept.
    scheme = {};
    partial = 0;
    minimum = 0;
    try {
        setKey = applicableSetRow.value<int>(header.SiteID, header.Sys);
        schemeKnown = true;
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        setKey = 0;
        schemeKnown = false;
    }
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
    partialText.setCaption(partial == 1 ? translatedWith("Partial, Minimal = {}", minimum) : "Not Partial");
    QJAPPROVALSET named;
    setDescription.setCaption(named.fetch(form.type.approvalSetID) ? std::string{named.Description}
                                                                   : std::string{rules.descriptionCaption});
}

void ApprovalPanel::followSelection()
{
    // A new document has nobody to approve it yet: the button stays as the form primed it.
    if (form.openedWith() == WindowRequest::Insert) return;
    const auto& header = form.header;
    selectedApproverNo = row.ApproverNo;
    selectedGroupNo = row.GroupNo;
    approve.setCaption(row.Approved == 1 ? "Unapprove" : "Approve");
    const bool mayAct =
        row.isStored() && (sameLogin(row.ApproverID.str()) || (isSupervisor() && row.Approved == 1));
    // Once posted, void, or carried on by what rests on its approval, the document keeps its approval.
    const bool settled = workingPeriodClosed() || links.settledElsewhere() || header.Posted == 1 ||
                         header.Void_ != 0 || panel.disabled() || form.onlyShown();
    approve.enable(mayAct && !settled);
}

ApprovalRequest ApprovalPanel::requestFor(const InvoicingOfType& invoicing) const
{
    return {form.header, selectedApproverNo, selectedGroupNo, scheme, invoicing};
}

bool ApprovalPanel::allPass(std::span<const ApprovalStep> steps, const ApprovalRequest& request)
{
    for (const auto step : steps)
        if (!step(*this, request)) return false;
    return true;
}

Answer ApprovalPanel::press()
{
    // A form that only shows its document never approves it, whatever its list offers.
    if (form.onlyShown()) return Answer::Handled;
    form.update();
    if (rules.leavesVoidAlone && form.header.Void_ != 0) return Answer::Handled;
    // Whose turn it is cannot be told without the approval set: it is asked again, and refused while the
    // database cannot answer.
    if (!schemeKnown) {
        showCharacteristics();
        if (!schemeKnown) return Answer::Handled;
    }
    const bool approving = approve.caption() == "Approve";
    const auto request = requestFor(invoicingOf(form.header.TrType.str()));
    if (!allPass(approving ? rules.approve : rules.unapprove, request)) return Answer::Handled;
    write(approving);
    return Answer::Handled;
}

void ApprovalPanel::write(bool approving)
{
    auto& header = form.header;
    INTRANSHDRAPPROVAL chosen;
    if (chosen.fetch(header.SiteID, header.Sys, selectedApproverNo)) {
        if (approving) {
            // What the approver saw on the screen is what he approves.
            form.writeHeader();
            chosen.Approved = 1;
            chosen.ApprovedDate = Date::today();
            chosen.update();
        } else {
            const auto login = std::string{GLO.CURRENTLOGIN.str()};
            const auto text = sameLogin(chosen.ApproverID.str())
                                  ? "User " + login + " unapprove trno: " + header.TrNo.str()
                                  : "Supervisor (" + login + ") unapprove trno: " + header.TrNo.str();
            chosen.Approved = 0;
            chosen.ApprovedDate = {};
            // Logged once the database has taken the withdrawal, so that the log tells only what happened.
            chosen.update();
            ExceptionLogEntry{text, "Transactions", "Approve"}.write();
        }
    }
    approvals.reset();
    // The header's own flag is the database's, which counts the approvers' rows.
    if (header.reload()) links.followApproval();
    links.reread();
    form.display();
}

void ApprovalPanel::tell(const Refusal& refusal) const
{
    if (refusal.caption == "Warning")
        form.showWarning(refusal.text);
    else
        kestramole::tell(refusal);
}

void ApprovalPanel::primeImmediate()
{
    immediateApprove = GLO.IMMEDIATEAPPROVE;
    immediate.enable(GLO.IMMEDIATEAPPROVE != 0);
}

void ApprovalPanel::withdrawImmediate()
{
    immediateApprove = 0;
    immediate.disable();
}

void ApprovalPanel::approveAtSave()
{
    auto& header = form.header;
    if (immediateApprove != 1 || immediate.hidden()) return;
    if (rules.leavesVoidAlone && header.Void_ != 0) return;
    INTRANSHDRAPPROVAL own;
    if (!own.fetchWhere(is(own.SiteID, header.SiteID) && is(own.Sys, header.Sys) &&
                        is(own.ApproverID, GLO.CURRENTLOGIN)))
        return;
    selectedApproverNo = own.ApproverNo;
    selectedGroupNo = own.GroupNo;
    // A refusal, or a write that the database refuses, is told: it refuses the approval, not the save.
    try {
        header.update();
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return;
    }
    try {
        // A document that no approval set covers takes its approvals in any order.
        scheme = applicableScheme(header).value_or(ApprovalScheme{});
        if (allPass(rules.atSave, requestFor(invoicingOf(header.TrType.str())))) {
            INTRANSHDRAPPROVAL chosen;
            if (chosen.fetch(header.SiteID, header.Sys, selectedApproverNo)) {
                chosen.Approved = 1;
                chosen.ApprovedDate = Date::today();
                chosen.update();
            }
        }
    } catch (const AbandonedAction&) {
    } catch (const DatabaseError& error) {
        showFileError(error.what());
    }
    // The save that follows must not write back the Approved that the database may have just set.
    header.reload();
}

void ApprovalPanel::rebuildAtOk()
{
    auto& header = form.header;
    const bool locked = header.Approved == 1 || workingPeriodClosed() ||
                        (rules.leavesVoidAlone ? header.Void_ != 0 : form.linesApproved());
    if (locked) return;
    // The amount that decides the approvers is that of the header as shown, its tax calculation included.
    header.update();
    auto& totals = buffer<VSUMINTRANSDTL>();
    totals.fetch(header.SiteID, header.Sys);
    rebuildApprovalRows.run(header.SiteID, header.Sys, header.TrType, totals.NetAmt1);
}

} // namespace kestramole
