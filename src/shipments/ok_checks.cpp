#include "src/shipments/ok_checks.h"
#include "src/shared/refusal_texts.h"

#include "platform/access/user.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/ARSALESREPDTL.h"
#include "src/shared/approval_checks.h"
#include "src/shared/server_calls.h"
#include "src/shipments/shipment_form.h"

#include <span>

namespace kestramole::shipments {
namespace {

// An order may be shipped by a document of its entity and project, dated on or after it, of a type that
// is not drop-shipped.
const Sql orderShippable{"SELECT EXISTS (SELECT FROM PSTRANSHDR o JOIN QJTRTYPE t ON t.TrType = o.TrType"
                         " WHERE t.TransCode = $1 AND t.UseDropShipment = 0"
                         "   AND coalesce(o.ProjectID, '') = coalesce($2, '') AND o.TrDate <= $3"
                         "   AND o.EntityID = $4 AND o.TrNo = $5)"};
const Sql lotLineWithoutQuantity{
    "SELECT EXISTS (SELECT FROM INTRANSDTL d JOIN INITEM i ON i.ItemID = d.ItemID"
    " JOIN INLOCATION l ON l.LocationID = d.LocationID"
    " WHERE d.SiteID = $1 AND d.Sys = $2 AND i.Lot_ IN (1, 2) AND l.UseLot_ = 1 AND d.QT = 0)"};
// Where the lots of an order's line come to a control quantity, that quantity must be given.
const Sql orderLotLineWithoutControlQuantity{
    "SELECT EXISTS (SELECT FROM INTRANSDTL d JOIN INITEM i ON i.ItemID = d.ItemID"
    " JOIN INLOCATION l ON l.LocationID = d.LocationID"
    " WHERE d.SiteID = $1 AND d.Sys = $2 AND i.Lot_ IN (1, 2) AND l.UseLot_ = 1"
    "   AND d.OrderLineNo <> 0 AND d.Qty2_Inv = 0)"};
const Sql approvalSetCovers{"SELECT QJApproval_PK($1, coalesce((SELECT NetAmt1 FROM VSUMINTRANSDTL"
                            " WHERE SiteID = $2 AND Sys = $3), 0))"};

/// A check of OK: false when it refused, having told the user or put the focus where something is missing.
using OkCheck = bool (*)(ShipmentForm&);

bool newDocument(const ShipmentForm& form)
{
    return form.request() == WindowRequest::Insert;
}

/// A type numbered by hand needs the number that the user types; a temporary one is not a number.
bool numberGiven(ShipmentForm& form)
{
    auto& number = form.header.TrNo;
    if (!number.empty() && !number.str().starts_with(':')) return true;
    number = "";
    form.display();
    form.select(form.identity.trNo);
    return false;
}

bool handNumberTyped(ShipmentForm& form)
{
    if (!newDocument(form) || !DocumentType::of(form.header.TrType.str()).handNumbered()) return true;
    return numberGiven(form);
}

/// A clerk who may not choose the date dates a new document within the days around the server's that the
/// company allows.
bool dateWithinAllowance(ShipmentForm& form)
{
    if (!newDocument(form)) return true;
    const bool dateLocked = config("IN_ENFORCE_SERVER_DATE").number() == 1 &&
                            !form.rights.holds("Change TrDate") && !isSupervisor();
    if (!dateLocked) return true;
    const auto earliest = form.serverDate - static_cast<int>(config("ShipmentBackdated").number());
    const auto latest = form.serverDate + static_cast<int>(config("ShipmentPostdated").number());
    auto& date = form.header.TrDate;
    if (earliest <= date && date <= latest) return true;
    warn(translatedWith(outsideTransactionText, earliest.dayMonthYear(), latest.dayMonthYear()));
    form.identity.date.restoreAccepted();
    form.display();
    form.select(form.identity.date);
    return false;
}

bool orderStillValid(ShipmentForm& form)
{
    const auto& header = form.header;
    if (!newDocument(form) || header.OrderNo.empty()) return true;
    const auto type = DocumentType::of(header.TrType.str());
    if (askServer<bool>(orderShippable, type.orderKind, header.ProjectID, header.TrDate, header.EntityID,
                        header.OrderNo))
        return true;
    warn("Cannot choose invalid order no!");
    form.select(form.order.orderNo);
    return false;
}

/// The lots of an order's lines must account for what is shipped.
bool lotsHaveQuantity(ShipmentForm& form)
{
    const auto& header = form.header;
    auto type = DocumentType::of(header.TrType.str());
    if (!newDocument(form) || !type.usesOrders()) return true;
    const bool controlQuantity =
        form.settings.lotControlQuantity && (type.useOrder == 1 || type.useOrder == 2);
    if (askServer<bool>(controlQuantity ? orderLotLineWithoutControlQuantity : lotLineWithoutQuantity,
                        header.SiteID, header.Sys)) {
        warn(controlQuantity ? "There are some details using lots have empty control qty.|It must be filled."
                             : "There are some details using lots have empty qty.|It must be filled.");
        return false;
    }
    // The type may have been changed meanwhile to one numbered by hand.
    type = DocumentType::of(header.TrType.str());
    return !type.handNumbered() || numberGiven(form);
}

bool salesOrderLotsHaveQuantity(ShipmentForm& form)
{
    const auto& header = form.header;
    if (form.openedWith() != WindowRequest::Insert || DocumentType::of(header.TrType.str()).useOrder != 1)
        return true;
    if (askServer<bool>(lotLineWithoutQuantity, header.SiteID, header.Sys)) {
        warn("There are some details using lots have empty value.|It must be filled.");
        return false;
    }
    return !DocumentType::of(header.TrType.str()).handNumbered() || numberGiven(form);
}

bool requiredCodesSet(ShipmentForm& form)
{
    return form.extra.requiredCodesSet();
}

bool costCentresOpen(ShipmentForm& form)
{
    return form.extra.costCentresOpen();
}

/// A document that may still change must fall within a bracket of its type's approval set, which names
/// its approvers.
bool approvalSetValid(ShipmentForm& form)
{
    const auto& header = form.header;
    if (header.Approved == 1 || workingPeriodClosed()) return true;
    const auto set = DocumentType::of(header.TrType.str()).approvalSetID;
    if (set != "0" && askServer<int>(approvalSetCovers, set, header.SiteID, header.Sys) != 0) return true;
    warn(translatedWith(approvalSetInvalidText, set.str()));
    return false;
}

/// Where the terms give the representative, a blocked one must not be kept.
bool representativeNotBlocked(ShipmentForm& form)
{
    if (!form.settings.repFromTerms) return true;
    ARSALESREPDTL rep;
    if (!rep.fetch(form.header.SalesRepID.str()) || rep.Blocked != 1) return true;
    warn("Sales Rep can not be chosen, because in blocked");
    form.select(form.customers.terms);
    return false;
}

constexpr OkCheck shipmentChecks[] = {
    handNumberTyped,  dateWithinAllowance, orderStillValid,  lotsHaveQuantity,
    requiredCodesSet, costCentresOpen,     approvalSetValid, representativeNotBlocked,
};

// The customer form trusts the order it ships, asks for no extra field and no representative check.
constexpr OkCheck customerChecks[] = {
    handNumberTyped, dateWithinAllowance, salesOrderLotsHaveQuantity, costCentresOpen, approvalSetValid,
};

} // namespace

Answer checkBeforeOk(ShipmentForm& form)
{
    const std::span<const OkCheck> checks{form.kind.forCustomer ? std::span<const OkCheck>{customerChecks}
                                                                : std::span<const OkCheck>{shipmentChecks}};
    for (const auto check : checks)
        if (!check(form)) return Answer::Handled;
    return Answer::GoOn;
}

} // namespace kestramole::shipments
