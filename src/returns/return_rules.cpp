#include "src/returns/return_rules.h"

#include "platform/access/user.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/values/text.h"
#include "records/ARSALESREPDTL.h"
#include "records/QJTRTYPE.h"
#include "records/QJXRATE.h"
#include "src/pickers/pickers.h"
#include "src/returns/return_form.h"
#include "src/returns/return_order.h"
#include "src/shared/exception_log.h"
#include "src/shared/server_calls.h"

namespace kestramole::returns {
namespace {

const Sql approvalSetCovers{"SELECT QJApproval_PK($1, coalesce((SELECT NetAmt1 FROM VSUMINTRANSDTL"
                            " WHERE SiteID = $2 AND Sys = $3), 0))"};
const Sql usedByReturns{
    "SELECT EXISTS (SELECT FROM QJHEADERTRANSACTION WHERE ID = $1 AND Transcode = 'Sales Return')"};

constexpr std::string_view cannotChange = "It cannot be changed";

/// A value that the order gives stays as the order has it.
void lockToOrder(Entry& entry, PushButton& lookup)
{
    entry.setEditable(false);
    lookup.disable();
}

} // namespace

ReturnRules::ReturnRules(ReturnForm& owner) : form{owner}
{
    form.orderNo.accepted = [this] { return acceptOrderNo(); };
    form.orderLookup.accepted = [this] { return lookUpOrder(); };
    form.projectID.accepted = [this] { return acceptProject(); };
    form.projectLookup.accepted = [this] { return lookUpProject(); };
    form.approval.approve.accepted = [this] { return pressApprove(); };
    // Ticking the box downloads the order's goods, once the header is complete.
    form.download.accepted = [this] {
        if (!form.acceptingAll()) lineEntryReadiness();
        return Answer::GoOn;
    };
}

void ReturnRules::lineEntryReadiness()
{
    auto& header = form.header;
    const auto& type = form.type;
    const LineEntryState state{
        .useOrder = type.useOrder,
        .multipleOrder = type.multipleOrder,
        .usePriceID = form.price.usesPriceID,
        .priceHeld = form.price.held,
        .useProject = type.useProject,
        .standardRate = form.rates.commercialStandardRate,
        .currencyRate = form.rates.commercialCurrencyRate,
    };
    if (!readyForLines(header, state)) {
        form.enableLines(false);
        return;
    }
    // A return that is only looked at downloads nothing.
    if (type.useOrder == 1 && type.multipleOrder == 0 && !header.OrderNo.empty() && !form.onlyShown() &&
        !form.hasLines()) {
        if (header.CounterCOAID == 1)
            if (const int byHand = linesNeedingLots(header.OrderNo.str()); byHand > 0)
                warn(std::to_string(byHand) + " item(s) requires manual entry for lot/serial number");
        form.writeHeader();
        if (form.hasLines() && header.CounterCOAID == 1) form.download.disable();
        header.reload();
        form.readShown();
        form.reloadLines();
        form.display();
    }
    form.enableLines(!form.onlyShown());
}

Answer ReturnRules::acceptOrderNo()
{
    auto& header = form.header;
    auto& orderNo = form.orderNo;
    if (form.acceptingAll()) return Answer::GoOn;
    const auto refusal = refusalOfOrder(header);
    if (refusal == OrderRefusal::Gift) {
        warn("Can not return from SO with gift");
        header.OrderNo.clear();
        form.display();
        return Answer::Handled;
    }
    if (header.OrderNo == orderNo.lastAccepted()) return Answer::GoOn;
    if (form.hasLines()) return form.refuse(orderNo, cannotChange);
    if (refusal != OrderRefusal::None) {
        orderNo.restoreAccepted();
        form.display();
        return Answer::Handled;
    }
    orderNo.keepAccepted();
    shippedOrder.fetch(header.OrderNo, 52);
    orderHeader.fetch(shippedOrder.SiteID, shippedOrder.Sys);
    takeOrderOfHeader();
    form.display();
    lineEntryReadiness();
    return Answer::GoOn;
}

void ReturnRules::takeOrderOfHeader()
{
    auto& header = form.header;
    auto& customers = form.customers;
    auto& rates = form.rates;
    takeOrder(header, orderHeader);

    for (Control* taken : std::initializer_list<Control*>{
             &customers.billTo, &customers.sellTo, &customers.shipTo, &customers.taxTo, &customers.terms,
             &rates.taxCalculation, &customers.salesRep, &rates.currency, &form.projectID})
        taken->keepAccepted();
    lockToOrder(customers.billTo, customers.billToLookup);
    lockToOrder(customers.sellTo, customers.sellToLookup);
    lockToOrder(customers.salesRep, customers.salesRepLookup);
    customers.terms.disable();
    rates.taxCalculation.disable();
    rates.currency.disable();
    customers.readShown();
    customers.fillTerms();
    form.project.fetch(header.ProjectID);

    // The order's customer prices the return, from the list version of the return's date.
    if (auto& price = form.price; price.usesPriceID == 1) {
        const auto& priceID = customers.sellToCustomer.PriceID;
        const auto version = PriceVersion::lookUp(priceID, header.TrDate);
        if (const auto warning = PriceVersion::warning(version, priceID, header.TrDate); !warning.empty())
            warn(warning);
        if (version.outcome == PriceVersion::Outcome::Found ||
            version.outcome == PriceVersion::Outcome::Held) {
            if (header.PriceID != priceID || price.differsFrom(version)) {
                header.PriceID = priceID;
                price.take(version);
            }
        } else {
            if (version.outcome != PriceVersion::Outcome::Unanswered) header.PriceID.clear();
            price.versionNo = 0;
        }
    }
    // The ship-to's own rule looks at the customer that the order ships to.
    form.post(customers.shipTo);

    // The order's currency needs its rate in the periods that the return already has; none is 0.
    QJXRATE rate;
    if (header.XRPeriod != 0) {
        if (rate.fetch(header.XRPeriod, GLO.CCY1, header.CurrencyID)) {
            rates.commercialCurrencyRate = rate.Rate;
        } else {
            rates.commercialCurrencyRate = 0;
            warn("Commercial Currency Rate for Exchange Rate Period = " + std::to_string(header.XRPeriod) +
                 " had not been set");
        }
    }
    if (header.XRPeriodTax != 0)
        rates.taxCurrencyRate = rate.fetch(header.XRPeriodTax, GLO.CCY1, header.CurrencyID) ? rate.Rate : 0;
}

Answer ReturnRules::lookUpOrder()
{
    form.update();
    // The shipped-order chooser picks its variant by the type in the type's buffer.
    buffer<QJTRTYPE>().fetch(form.header.TrType);
    form.lookUp(form.orderNo, shippedOrder.TRNo, SELECT_SO_SHIPPED);
    return Answer::GoOn;
}

Answer ReturnRules::acceptProject()
{
    auto& header = form.header;
    auto& projectID = form.projectID;
    if (form.acceptingAll() || header.ProjectID == projectID.lastAccepted()) return Answer::GoOn;
    if (form.hasLines()) {
        const auto answer = form.refuse(projectID, cannotChange);
        form.project.fetch(header.ProjectID);
        return answer;
    }
    if (!form.project.fetch(header.ProjectID) || form.project.Closed != 0) {
        projectID.restoreAccepted();
        form.project.fetch(header.ProjectID);
        form.display();
        return Answer::Handled;
    }
    projectID.keepAccepted();
    lineEntryReadiness();
    // A project's returns draw on its orders: the order may now be chosen.
    const auto& type = form.type;
    if (type.useProject != 0 && type.useOrder != 0 && type.multipleOrder == 0 && !header.ProjectID.empty()) {
        form.orderNo.enable();
        form.orderLookup.enable();
    }
    return Answer::GoOn;
}

Answer ReturnRules::lookUpProject()
{
    form.lookUp(form.projectID, form.project.ProjectID, [] { SELECTQJPROJECTS_SHIP(); });
    return Answer::GoOn;
}

Answer ReturnRules::checkBeforeOk()
{
    auto& header = form.header;
    const bool inserting = form.request() == WindowRequest::Insert;
    const auto type = DocumentType::of(header.TrType.str());
    if (inserting && type.handNumbered() && (header.TrNo.empty() || header.TrNo.str().starts_with(':'))) {
        header.TrNo.clear();
        form.display();
        form.select(form.trNo);
        return Answer::Handled;
    }
    if (inserting && !header.OrderNo.empty() && !orderStillReturnable(header)) {
        warn("Cannot choose invalid order no!");
        form.select(form.orderNo);
        return Answer::Handled;
    }
    if (type.useOrder == 1 && inserting && lotLineWithoutQuantity(header)) {
        warn("There are some details using lots have empty value.|It must be filled.");
        return Answer::Handled;
    }
    if (header.Void_ == 0 && !form.linesApproved())
        if (auto* missing = requiredFieldMissing()) {
            form.select(*missing);
            return Answer::Handled;
        }
    if (!form.extra.costCentresOpen()) return Answer::Handled;
    if (header.Approved != 1 && !workingPeriodClosed()) {
        const auto set = type.approvalSetID;
        if (set == "0" || askServer<int>(approvalSetCovers, set, header.SiteID, header.Sys) == 0) {
            warn("Access denied !|Approval Set for \" " + std::string{set.str()} + " \" is not valid.");
            return Answer::Handled;
        }
    }
    if (form.settings.repFromTerms) {
        ARSALESREPDTL rep;
        if (rep.fetch(header.SalesRepID.str()) && rep.Blocked == 1) {
            warn("Sales Rep can not be chosen, because in blocked");
            form.select(form.customers.terms);
            return Answer::Handled;
        }
    }
    return Answer::GoOn;
}

Control* ReturnRules::requiredFieldMissing()
{
    // Each field is held to its own row of the setup and of the fields that returns use.
    auto& setup = form.extra.setup;
    setup.fetch(1);
    const std::array<short, 4> fromList{setup.lookup1, setup.lookup2, setup.lookup3, setup.lookup4};
    for (int index = 0; index < 4; ++index) {
        auto& code = form.extra.codes[index];
        if (fromList[index] == 1 && code.entry.field().text().empty() &&
            askServer<bool>(usedByReturns, "HT" + std::to_string(index + 1)))
            return &code.entry;
    }
    return nullptr;
}

Answer ReturnRules::pressApprove()
{
    auto& header = form.header;
    auto& approval = form.approval;
    // A return that is only looked at is never approved, whatever its list offers.
    if (form.onlyShown()) return Answer::Handled;
    form.update();
    const bool approving = approval.approve.caption() == "Approve";
    const ApprovalRequest request{header, approval.selectedApproverNo, approval.selectedGroupNo,
                                  approval.scheme, invoicingOf(header.TrType.str())};
    const auto refused = [](std::optional<Refusal> refusal) {
        if (refusal) tell(*refusal);
        return refusal.has_value();
    };
    if (approving) {
        if (!form.extra.costCentresOpen()) return Answer::Handled;
        if (refused(checks::hasRealNumber(request))) return Answer::Handled;
        if (auto* missing = requiredFieldMissing()) {
            form.select(*missing);
            return Answer::Handled;
        }
        constexpr ApprovalCheck documentChecks[] = {checks::hasLines, checks::everyLineHasQuantity,
                                                    checks::returnLinksComplete, checks::invoiceTypeValid};
        if (refused(firstRefusal(documentChecks, request))) return Answer::Handled;
        // Another approver, or a rebuild since the row was highlighted, may have given it to someone else.
        INTRANSHDRAPPROVAL now;
        if (!now.fetch(header.SiteID, header.Sys, approval.selectedApproverNo) ||
            upper(now.ApproverID.str()) != upper(GLO.CURRENTLOGIN.str()) ||
            now.GroupNo != approval.selectedGroupNo) {
            message("Approval list changed, Please approve again!", "Information", Icon::Information);
            form.refreshShown();
            return Answer::Handled;
        }
    }
    if (refused(approving ? checks::inApprovalOrder(request) : checks::inUnapprovalOrder(request)))
        return Answer::Handled;

    INTRANSHDRAPPROVAL chosen;
    if (chosen.fetch(header.SiteID, header.Sys, approval.selectedApproverNo)) {
        if (approving) {
            // What the approver saw on the screen is what he approves.
            form.writeHeader();
            chosen.Approved = 1;
            chosen.ApprovedDate = Date::today();
            chosen.update();
        } else {
            const auto login = std::string{GLO.CURRENTLOGIN.str()};
            const auto text = upper(chosen.ApproverID.str()) == upper(login)
                                  ? "User " + login + " unapprove trno: " + header.TrNo.str()
                                  : "Supervisor (" + login + ") unapprove trno: " + header.TrNo.str();
            chosen.Approved = 0;
            chosen.ApprovedDate = {};
            // Logged once the database has taken the withdrawal, so that the log tells only what happened.
            chosen.update();
            ExceptionLogEntry{text, "Transactions", "Approve"}.write();
        }
    }
    approval.approvals.reset();
    // The header's own flag is the database's, which counts the approvers' rows.
    if (header.reload()) {
        if (header.Approved == 1 || form.linesApproved())
            lockAfterApproval();
        else
            unlockAfterApproval();
        if (header.Posted == 1 || header.Void_ == 1 || workingPeriodClosed()) {
            form.remarks.insert.disable();
            form.remarks.remove.disable();
        }
    }
    form.refreshShown();
    if (header.Approved != 1) form.extra.lookUpDescriptions();
    form.display();
    return Answer::Handled;
}

void ReturnRules::lockAfterApproval()
{
    for (auto* control : form.lockedControls()) control->disable();
    form.insertLine.disable();
    form.deleteLine.disable();
    if (form.header.Approved == 1) form.approvalPage.setCaption("Approved");
}

void ReturnRules::unlockAfterApproval()
{
    auto& header = form.header;
    auto& customers = form.customers;
    auto& rates = form.rates;
    form.changeInvoiceDiscount.enable();
    if (form.settings.clearEntity) form.entityList.enable();
    if (form.price.blocksLines()) {
        warn("Price ID " + std::string{header.PriceID.str()} + " for transaction date " +
             header.TrDate.dayMonthYear() + " has been held");
    } else {
        form.insertLine.enable();
        form.deleteLine.enable();
    }
    form.approvalPage.setCaption("Approval");
    for (auto* control : std::initializer_list<Control*>{&form.date,
                                                         &form.time,
                                                         &form.manualRef,
                                                         &form.otherRef,
                                                         &rates.taxPeriod,
                                                         &rates.taxPeriodLookup,
                                                         &customers.billTo,
                                                         &customers.sellTo,
                                                         &customers.salesRep,
                                                         &customers.shipTo,
                                                         &customers.shipToLookup,
                                                         &customers.taxTo,
                                                         &customers.taxToLookup,
                                                         &customers.delivery,
                                                         &customers.deliveryLookup,
                                                         &form.expectedDelivery,
                                                         &form.expectedArrival,
                                                         &form.shipToNote,
                                                         &form.headerNote,
                                                         &form.footerNote,
                                                         &form.extra.number,
                                                         &form.extra.date})
        control->enable();
    for (auto& code : form.extra.codes) {
        code.entry.enable();
        code.lookup.enable();
    }
    // Where the order decides the currency, terms and customers, they stay as the order gave them.
    if (form.type.useOrder == 0)
        for (auto* control : std::initializer_list<Control*>{
                 &rates.currency, &customers.terms, &rates.taxCalculation, &customers.billToLookup,
                 &customers.sellToLookup, &customers.salesRepLookup})
            control->enable();
    form.rights.apply();
}

} // namespace kestramole::returns
