#include "src/shipments/approval_panel.h"

#include "platform/access/user.h"
#include "platform/suite/globals.h"
#include "platform/values/text.h"
#include "records/QJAPPROVALSET.h"
#include "records/QJAPPROVALSETDTL.h"
#include "src/shared/exception_log.h"
#include "src/shared/server_calls.h"
#include "src/shipments/shipment_form.h"

namespace kestramole::shipments {
namespace {

const Sql applicableSetRow{"SELECT GetPK_Approval($1, $2, 'IN')"};
// Billed: an invoice that stands, made by hand or by posting.
const Sql shipmentInvoiced{"SELECT EXISTS (SELECT FROM RPTRANSDTL d JOIN RPTRANSHDR i USING (SiteID, Sys)"
                           " WHERE d.ShipmentTRNo = $1 AND i.Void_ = 0 AND i.AutoInvoice IN (0, 1))"};
const Sql shipmentReturned{"SELECT EXISTS (SELECT FROM INRETURNDTL r JOIN INTRANSHDR h USING (SiteID, Sys)"
                           " WHERE r.ShipmentNo = $1 AND h.Void_ = 0)"};
const Sql onAnyLoadSheet{"SELECT EXISTS (SELECT FROM INLOADSHEETDTL d JOIN INLOADSHEET s USING (SiteID, Sys)"
                         " WHERE d.ShipmentNo = $1 AND s.Void_ = 0)"};
const Sql rebuildApprovalRows{"SELECT INCreate_INTransHdr_Approval($1, $2, $3, $4)"};

// A chain of an approval: the questions of the shared checks, told in a box, and the form's own, which
// tell the user themselves or only put the focus where something is missing.
using Step = bool (*)(ApprovalPanel&, const ApprovalRequest&);

template <ApprovalCheck check>
bool passes(ApprovalPanel&, const ApprovalRequest& request)
{
    const auto refusal = check(request);
    if (refusal) tell(*refusal);
    return !refusal;
}

bool costCentresOpen(ApprovalPanel& panel, const ApprovalRequest&)
{
    return panel.form.extra.costCentresOpen();
}

bool requiredCodesSet(ApprovalPanel& panel, const ApprovalRequest&)
{
    return panel.form.extra.requiredCodesSet();
}

/// Another approver, or a rebuild since the row was highlighted, may have given the row to someone else.
bool rowStillTheApprovers(ApprovalPanel& panel, const ApprovalRequest& request)
{
    INTRANSHDRAPPROVAL now;
    now.fetch(request.header.SiteID, request.header.Sys, request.approverNo);
    if (now.isStored() && upper(now.ApproverID.str()) == upper(GLO.CURRENTLOGIN.str()) &&
        now.GroupNo == request.groupNo)
        return true;
    message("Approval list changed, Please approve again!", "Information", Icon::Information);
    panel.form.readShown();
    panel.form.refresh();
    return false;
}

struct Chains {
    std::span<const Step> approve;
    std::span<const Step> unapprove;
    /// The approval at save, which is not told of what the user can still mend on the screen.
    std::span<const Step> atSave;
};

constexpr Step shipmentApproval[] = {
    costCentresOpen,          passes<checks::hasRealNumber>,        requiredCodesSet,
    passes<checks::hasLines>, passes<checks::everyLineHasQuantity>, passes<checks::invoiceTypeValid>,
    rowStillTheApprovers,     passes<checks::inApprovalOrder>,
};
constexpr Step shipmentUnapproval[] = {
    passes<checks::noPurchaseRequest>,
    passes<checks::queueEntryOpen>,
    passes<checks::inUnapprovalOrder>,
    passes<checks::notOutForDelivery>,
};
constexpr Step approvalAtSave[] = {
    passes<checks::hasRealNumber>,    passes<checks::hasLines>,        passes<checks::everyLineHasQuantity>,
    passes<checks::invoiceTypeValid>, passes<checks::inApprovalOrder>,
};
// The customer form asks for no extra field and knows neither purchase requests nor the queue; any line
// on a load sheet keeps its shipment approved.
constexpr Step customerApproval[] = {
    costCentresOpen,
    passes<checks::hasRealNumber>,
    passes<checks::hasLines>,
    passes<checks::everyLineHasQuantity>,
    passes<checks::invoiceTypeValid>,
    rowStillTheApprovers,
    passes<checks::inApprovalOrder>,
};
constexpr Step customerUnapproval[] = {
    passes<checks::inUnapprovalOrder>,
    passes<checks::onNoLoadSheet>,
};

constexpr Chains shipmentChains{shipmentApproval, shipmentUnapproval, approvalAtSave};
constexpr Chains customerChains{customerApproval, customerUnapproval, approvalAtSave};

bool allPass(std::span<const Step> chain, ApprovalPanel& panel, const ApprovalRequest& request)
{
    for (const auto step : chain)
        if (!step(panel, request)) return false;
    return true;
}

/// Writes a row; a refusal of the database is shown and answers false, with the row as stored.
bool written(Record& record)
{
    try {
        record.update();
        return true;
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        record.reload();
        return false;
    }
}

bool sameLogin(std::string_view login)
{
    return upper(login) == upper(GLO.CURRENTLOGIN.str());
}

/// What the header's approval locks: what the approvers approved, and the lines that make its amount.
std::vector<Control*> lockedByApproval(ShipmentForm& form)
{
    auto locked = form.headerFields();
    locked.insert(locked.end(), {&form.changeInvoiceDiscount, &form.identity.entityList, &form.insertLine,
                                 &form.deleteLine});
    // The customer form leaves its extra fields open to the end.
    if (!form.kind.forCustomer) {
        for (auto& code : form.extra.codes) {
            locked.push_back(&code.entry);
            locked.push_back(&code.lookup);
        }
        locked.push_back(&form.extra.number);
        locked.push_back(&form.extra.date);
    }
    return locked;
}

} // namespace

ApprovalPanel::ApprovalPanel(ShipmentForm& owner)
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
      partialText{""}, approve{"Approve", Disabled, [this] { return press(); }}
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
    scheme = {};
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
    partialText.setCaption(partial == 1 ? "Partial, Minimal = " + std::to_string(minimum) : "Not Partial");
    QJAPPROVALSET named;
    named.fetch(form.type.approvalSetID);
    setDescription.setCaption(std::string{named.Description});
}

void ApprovalPanel::followSelection()
{
    // A new document has nobody to approve it yet: the button stays as the form primed it.
    if (form.openedWith() == WindowRequest::Insert) return;
    const auto& header = form.header;
    selectedApproverNo = row.ApproverNo;
    selectedGroupNo = row.GroupNo;
    approve.setCaption(row.Approved == 1 ? "Unapprove" : "Approve");
    invoiced = askServer<bool>(shipmentInvoiced, header.TrNo);
    returned = askServer<bool>(shipmentReturned, header.TrNo);
    const bool mayAct = (row.isStored() && sameLogin(row.ApproverID.str())) ||
                        (isSupervisor() && row.isStored() && row.Approved == 1);
    // Once shipped on, billed or taken back, the shipment's approval is what those rest on.
    const bool settled = workingPeriodClosed() || invoiced || returned || header.Posted == 1 ||
                         header.Void_ != 0 || panel.disabled() || form.onlyShown();
    approve.enable(mayAct && !settled);
}

ApprovalRequest ApprovalPanel::requestFor(const InvoicingOfType& invoicing) const
{
    return {form.header, selectedApproverNo, selectedGroupNo, scheme, invoicing};
}

Answer ApprovalPanel::press()
{
    form.update();
    // The customer form does nothing for a document that it shows as void.
    if (form.kind.forCustomer && form.header.Void_ != 0) return Answer::Handled;
    // Whose turn it is cannot be told without the approval set: it is asked again, and refused while the
    // database cannot answer.
    if (!schemeKnown) {
        showCharacteristics();
        if (!schemeKnown) return Answer::Handled;
    }
    const auto& chains = form.kind.forCustomer ? customerChains : shipmentChains;
    const bool approving = approve.caption() == "Approve";
    const auto request = requestFor(invoicingOf(form.header.TrType.str()));
    if (!allPass(approving ? chains.approve : chains.unapprove, *this, request)) return Answer::Handled;
    write(approving);
    return Answer::Handled;
}

void ApprovalPanel::write(bool approving)
{
    // A form that only shows its document never approves it, whatever its list offers.
    if (form.onlyShown()) return;
    auto& header = form.header;
    INTRANSHDRAPPROVAL chosen;
    if (chosen.fetch(header.SiteID, header.Sys, selectedApproverNo)) {
        if (approving) {
            // What the approver saw on the screen is what he approves.
            if (!written(header)) return;
            chosen.Approved = 1;
            chosen.ApprovedDate = Date::today();
            if (!written(chosen)) {
                approvals.reset();
                return;
            }
        } else {
            const auto login = std::string{GLO.CURRENTLOGIN.str()};
            const auto text = sameLogin(chosen.ApproverID.str())
                                  ? "User " + login + " unapprove trno: " + header.TrNo.str()
                                  : "Supervisor (" + login + ") unapprove trno: " + header.TrNo.str();
            chosen.Approved = 0;
            chosen.ApprovedDate = {};
            // Logged once the database has taken the withdrawal, so that the log tells only what happened.
            if (!written(chosen)) {
                approvals.reset();
                return;
            }
            ExceptionLogEntry{text, "Transactions", "Approve"}.write();
        }
    }
    approvals.reset();
    header.reload();
    if (header.Approved == 1 || form.linesApproved())
        lockHeader();
    else
        unlockHeader();
    if (form.kind.forCustomer)
        for (auto* button : {&form.remarks.insert, &form.remarks.remove}) button->enable(header.Posted != 1);
    else if (header.Posted == 1 || header.Void_ != 0 || workingPeriodClosed())
        for (auto* button : {&form.remarks.insert, &form.remarks.remove}) button->disable();
    form.readShown();
    form.refresh();
    if (header.Approved != 1 && !form.kind.forCustomer) form.extra.lookUpDescriptions();
    form.display();
}

void ApprovalPanel::lockHeader()
{
    for (auto* control : lockedByApproval(form)) control->disable();
    if (form.header.Approved == 1) form.approvalPage.setCaption("Approved");
    if (form.kind.forCustomer)
        for (auto* button : {&form.remarks.insert, &form.remarks.remove}) button->enable();
}

void ApprovalPanel::unlockHeader()
{
    auto& header = form.header;
    auto& identity = form.identity;
    auto& customers = form.customers;
    auto& rates = form.rates;
    const bool customerForm = form.kind.forCustomer;
    form.changeInvoiceDiscount.enable();
    if (customerForm)
        for (auto* button : {&form.remarks.insert, &form.remarks.remove}) button->enable();
    if (form.price.blocksLines()) {
        warn("Price ID " + std::string{header.PriceID.str()} + " for transaction date " +
             header.TrDate.dayMonthYear() + " has been held");
    } else {
        // A shipment on its way on a load sheet takes no more lines; the customer form does not ask.
        form.enableLineButtons(customerForm || !askServer<bool>(onAnyLoadSheet, header.TrNo),
                               !form.changeLine.disabled(), true);
    }
    form.approvalPage.setCaption("Approval");
    if (form.settings.clearEntity) identity.entityList.enable();
    for (auto* control : std::initializer_list<Control*>{
             &identity.date, &identity.time, &identity.manualRef, &identity.otherRef, &rates.taxPeriod,
             &rates.taxPeriodLookup, &customers.billTo, &customers.sellTo, &customers.shipTo,
             &customers.taxTo, &customers.salesRep, &customers.delivery, &customers.deliveryLookup,
             &form.expectedDelivery, &form.expectedArrival, &form.shipToNote, &form.headerNote,
             &form.footerNote})
        control->enable();
    if (customerForm) {
        customers.shipToLookup.enable();
        customers.taxToLookup.enable();
    } else {
        for (auto& code : form.extra.codes) {
            code.entry.enable();
            code.lookup.enable();
        }
        form.extra.number.enable();
        form.extra.date.enable();
    }
    // Where the order decides the currency, terms and customers, they stay as the order gave them.
    const bool orderDecides = customerForm ? form.type.useOrder != 0 : form.type.showsOrderNumber();
    if (!orderDecides) {
        for (auto* control : std::initializer_list<Control*>{
                 &rates.currency, &customers.terms, &rates.taxCalculation, &customers.billToLookup,
                 &customers.sellToLookup, &customers.salesRepLookup})
            control->enable();
        if (!customerForm) {
            customers.shipToLookup.enable();
            customers.taxToLookup.enable();
        }
    }
    form.rights.apply();
}

void ApprovalPanel::approveAtSave()
{
    auto& header = form.header;
    if (form.immediateApprove != 1 || form.immediate.hidden()) return;
    if (form.kind.forCustomer && header.Void_ != 0) return;
    INTRANSHDRAPPROVAL own;
    if (!own.fetchWhere(is(own.SiteID, header.SiteID) && is(own.Sys, header.Sys) &&
                        is(own.ApproverID, GLO.CURRENTLOGIN)))
        return;
    selectedApproverNo = own.ApproverNo;
    selectedGroupNo = own.GroupNo;
    try {
        if (!written(header)) return;
        // A document that no approval set covers takes its approvals in any order.
        scheme = applicableScheme(header).value_or(ApprovalScheme{});
        const auto chains = form.kind.forCustomer ? customerChains : shipmentChains;
        if (!allPass(chains.atSave, *this, requestFor(invoicingOf(header.TrType.str())))) return;
        INTRANSHDRAPPROVAL chosen;
        if (chosen.fetch(header.SiteID, header.Sys, selectedApproverNo)) {
            chosen.Approved = 1;
            chosen.ApprovedDate = Date::today();
            written(chosen);
        }
    } catch (const AbandonedAction&) {
        // A question that the database could not answer refuses the approval, not the save.
    }
    // The save that follows must not write back the Approved that the database has just set.
    header.reload();
}

bool ApprovalPanel::rebuildAtOk()
{
    auto& header = form.header;
    const bool locked = header.Approved == 1 || workingPeriodClosed() ||
                        (form.kind.forCustomer ? header.Void_ != 0 : form.linesApproved());
    if (locked) return true;
    // A tax calculation chosen just now changes the amount that decides the approvers.
    if (!written(header)) return false;
    auto& totals = form.totals;
    totals.fetch(header.SiteID, header.Sys);
    return callRoutine(rebuildApprovalRows, header.SiteID, header.Sys, header.TrType, totals.NetAmt1);
}

} // namespace kestramole::shipments
