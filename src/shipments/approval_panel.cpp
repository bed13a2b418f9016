#include "src/shipments/approval_panel.h"

#include "records/QJAPPROVALSET.h"
#include "records/QJAPPROVALSETDTL.h"
#include "src/shared/header_form.h"
#include "src/shared/server_calls.h"

namespace kestramole::shipments {
namespace {

const Sql applicableSetRow{"SELECT GetPK_Approval($1, $2, 'IN')"};
// The rows follow the document's amount in the home currency.
const Sql rebuildApprovalRows{
    "SELECT INCreate_INTransHdr_Approval(h.SiteID, h.Sys, h.TrType, coalesce(v.NetAmt1, 0))"
    " FROM INTRANSHDR h LEFT JOIN VSUMINTRANSDTL v USING (SiteID, Sys)"
    " WHERE h.SiteID = $1 AND h.Sys = $2"};

} // namespace

ApprovalPanel::ApprovalPanel(HeaderForm& owner)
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
      characteristics{"Approval Characteristics"}, setDescription{""}, sequence{""},
      partialText{""}, approve{"Approve", Disabled}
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
    setKey = askServerOrEmpty<int>(applicableSetRow, header.SiteID, header.Sys);
    QJAPPROVALSETDTL set;
    if (setKey == 0 || !set.fetch(setKey)) {
        setKey = 0;
        scheme = {};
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
    named.fetch(form.type.approvalSetID);
    setDescription.setCaption(std::string{named.Description});
}

void ApprovalPanel::rowSelected()
{
    selectedApproverNo = row.ApproverNo;
    selectedGroupNo = row.GroupNo;
    approve.setCaption(row.Approved == 1 ? "Unapprove" : "Approve");
}

void ApprovalPanel::approveImmediately()
{
    static constexpr ApprovalCheck atSave[] = {checks::hasRealNumber, checks::hasLines,
                                               checks::everyLineHasQuantity, checks::invoiceTypeValid,
                                               checks::inApprovalOrder};
    const auto& header = form.header;
    const ApprovalRequest request{header, selectedApproverNo, selectedGroupNo,
                                  applicableScheme(header).value_or(ApprovalScheme{}),
                                  invoicingOf(header.TrType.str())};
    if (const auto refusal = firstRefusal(atSave, request)) {
        message(refusal->text, refusal->caption, Icon::Stop);
        return;
    }
    INTRANSHDRAPPROVAL own;
    if (!own.fetch(header.SiteID, header.Sys, selectedApproverNo)) return;
    own.Approved = 1;
    own.ApprovedDate = Date::today();
    own.update();
}

void ApprovalPanel::rebuildRows()
{
    if (form.locked()) return;
    form.writeHeader();
    callRoutine(rebuildApprovalRows, form.header.SiteID, form.header.Sys);
}

} // namespace kestramole::shipments
