/*
 * Decides whether a shipment or sales return may be approved, or its approval withdrawn. A caller
 * gathers the approval scheme, the invoicing terms and the approver's row into an ApprovalRequest
 * and hands it to firstRefusal with a table of checks. Each check looks at one condition, mostly
 * by a query, and returns nothing to pass or a Refusal to stop the chain. The checks hold no state
 * between calls, so a table may order or omit them freely. A database error caught here goes to
 * stop(), so it never counts as a pass.
 */
#include "src/shared/approval_checks.h"

#include "platform/data/reading_once.h"
#include "platform/suite/globals.h"
#include "platform/ui/translator.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "records/QJPERIOD.h"
#include "records/QJSETUP.h"
#include "records/QJTRTYPE.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

#include <array>

namespace kestramole {
namespace {

// When the function gives null, no PK matches and the result has no rows, which applicableScheme
// reads as no set.
const Sql schemeOfDocument{"SELECT Sequential, GroupApproval FROM QJAPPROVALSETDTL"
                           " WHERE PK = GetPK_Approval($1, $2, 'IN')"};
// Gives the lowest number of a field without an open cost centre, or 0 when all four have one. The
// centre must carry the field's own number in CC_No: if String2 names a closed centre and the
// others open ones, the answer is 2.
const Sql firstClosedCostCentre{
    "SELECT coalesce(min(f.n), 0) FROM unnest(ARRAY[1, 2, 3, 4], ARRAY[$1, $2, $3, $4]::text[]) AS f(n, id)"
    " WHERE NOT EXISTS (SELECT FROM GLCOSTCENTER c WHERE c.CC_No = f.n AND c.CC_ID = f.id AND c.Closed <> "
    "1)"};
// A field counts as required when documents of the kind use it, the company named it and tied it to its
// code list.
const Sql requiredExtraFieldMissing{
    "SELECT EXISTS (SELECT FROM QJSETUP s, unnest(ARRAY[1, 2, 3, 4], ARRAY[$1, $2, $3, $4]::text[],"
    "   ARRAY[s.Hdr1Name, s.Hdr2Name, s.Hdr3Name, s.Hdr4Name]::text[],"
    "   ARRAY[s.lookup1, s.lookup2, s.lookup3, s.lookup4]::integer[]) AS f(n, value, caption, lookup)"
    " WHERE s.ID = 1 AND coalesce(f.value, '') = '' AND f.caption <> '' AND f.lookup = 1"
    "   AND EXISTS (SELECT FROM QJHEADERTRANSACTION t WHERE t.ID = 'HT' || f.n AND t.Transcode = $5))"};
const Sql documentHasLines{"SELECT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2)"};
const Sql lineWithoutQuantity{
    "SELECT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2 AND QT <= 0)"};
// A link fails on either ground: a quantity of zero or less, or a number that no document of
// TransCode 3 carries. The number of a document of another kind counts as missing.
const Sql returnLinkIncomplete{
    "SELECT EXISTS (SELECT FROM INRETURNDTL r WHERE r.SiteID = $1 AND r.Sys = $2 AND (r.Qty <= 0 OR NOT "
    "EXISTS"
    " (SELECT FROM INTRANSHDR s WHERE s.TrNo = r.ShipmentNo AND s.TransCode = 3)))"};
const Sql invoiceTypeIsValid{"SELECT RP_ValidityTRType($1, $2, $3, $4)"};
const Sql groupMayApprove{"SELECT QJ_AllowedToApprove($1, $2, 'IN', $3, $4)"};
const Sql groupMayUnapprove{"SELECT QJ_AllowedToUnapprove($1, $2, 'IN', $3)"};
// Void requests do not hold the shipment. When several others do, the order by number makes the
// message name the first of them each time.
const Sql purchaseRequestOfShipment{"SELECT h.TrNo, h.PeriodID FROM PRTRANSHDR h WHERE h.Void_ = 0"
                                    " AND EXISTS (SELECT FROM PRTRANSDTL d WHERE d.SiteID = h.SiteID AND "
                                    "d.Sys = h.Sys AND d.ShipmentTRNo = $1)"
                                    " ORDER BY h.TrNo LIMIT 1"};
const Sql queueOfOrder{"SELECT OrderNo FROM PSTRANSHDR WHERE TrNo = $1"};
const Sql queueEntryClosed{"SELECT EXISTS (SELECT FROM INQUEUELOG WHERE QueueNo = $1 AND Closed = 1)"};
// Out for delivery or delivered; a partial delivery until the sheet is confirmed. An unset status is the
// first one.
const Sql outForDelivery{"SELECT EXISTS (SELECT FROM INLOADSHEETDTL d JOIN INLOADSHEET s USING (SiteID, Sys)"
                         " WHERE d.ShipmentNo = $1 AND s.Void_ = 0"
                         "   AND (coalesce(d.Status, 1) IN (1, 2) OR (d.Status = 4 AND s.Confirmed = 0)))"};
// Looks at the line's status alone, not at its sheet. A line of status 4 on a confirmed sheet is
// let through by outForDelivery but found here.
const Sql onLoadSheetLine{
    "SELECT EXISTS (SELECT FROM INLOADSHEETDTL WHERE ShipmentNo = $1 AND coalesce(Status, 1) <> 3)"};

// A plain character pointer, so the checks wrap it in std::string before adding their reason: two
// pointers cannot be added.
constexpr auto denied = "Access denied !|";

/// The kind of document in words, as the company's extra-field table names it.
std::string kindInWords(short transCode)
{
    // The words are compared with QJHEADERTRANSACTION.Transcode, so they must match its contents
    // exactly. With another wording the query would find no required field, and the check would
    // pass.
    return transCode == TransCode::SalesReturn ? "Sales Return" : "Shipment";
}

// The caption also chooses the display: ApprovalPanel shows a refusal titled "Warning" on its form
// and any other in a message box.
Refusal warning(std::string text)
{
    return {"Warning", std::move(text)};
}

/// The approver's row next to the selected one, as the database holds it now.
INTRANSHDRAPPROVAL approverBeside(const ApprovalRequest& request, int step)
{
    // `step` is -1 for the approver before and 1 for the one after. When no such row exists the
    // record is not stored, which callers test with isStored() before they trust Approved.
    INTRANSHDRAPPROVAL beside;
    try {
        beside.fetch(request.header.SiteID, request.header.Sys, request.approverNo + step);
    } catch (const DatabaseError& error) {
        stop(error.what());
    }
    return beside;
}

std::optional<Refusal> approvalOrder(const ApprovalRequest& request, std::string_view userCaption)
{
    // Outside a sequential scheme approvers may act in any order, so nothing is asked.
    if (request.scheme.sequential != 1) return {};
    const auto& header = request.header;
    if (request.scheme.grouped != 0) {
        // With groups the database function decides the turn, and the neighbouring row is not
        // looked at.
        if (askServer<int>(groupMayApprove, header.SiteID, header.Sys, request.approverNo, request.groupNo) ==
            0)
            return warning(std::string{denied} + "Another group must approve first.");
        return {};
    }
    // The first approver has none before him, and always passes.
    const auto earlier = approverBeside(request, -1);
    // Only the direct neighbour is read: approver 3 waits for approver 2, and approver 1 is not
    // asked about. This relies on the order having been kept at each earlier approval and
    // withdrawal.
    if (earlier.isStored() && earlier.Approved == 0)
        return Refusal{std::string{userCaption}, std::string{denied} + "Another user must approve first."};
    return {};
}

} // namespace

void tell(const Refusal& refusal)
{
    message(refusal.text, refusal.caption, refusal.caption == "Information" ? Icon::Information : Icon::Stop);
}

std::optional<ApprovalScheme> applicableScheme(const INTRANSHDR& header)
{
    try {
        // Reading rows rather than a single value keeps "no set applies" apart from a set whose
        // two flags are 0. Callers can then choose their own default for the first case.
        const auto rows = schemeOfDocument.rows<short, short>(header.SiteID, header.Sys);
        if (rows.empty()) return {};
        const auto [sequential, grouped] = rows.front();
        return ApprovalScheme{sequential, grouped};
    } catch (const DatabaseError& error) {
        stop(error.what());
    }
}

InvoicingOfType invoicingOf(std::string_view trType)
{
    QJTRTYPE type;
    type.fetch(trType);
    // The values are matched to the fields of InvoicingOfType by position. The first four are all
    // short, so a swap would still compile.
    InvoicingOfType invoicing{
        type.UseProject, type.AutoInvoice, type.InvoiceAsTrType, type.UseWorkOrder_, {}};
    // The order of these two lines matters when both flags are 1, as the later one wins. A type S1
    // with invoice type I1 gives I1 with AutoInvoice alone, S1 as soon as InvoiceAsTrType is 1,
    // and an empty code with neither.
    if (type.AutoInvoice == 1) invoicing.invoiceType = type.InvoiceTrType;
    if (type.InvoiceAsTrType == 1) invoicing.invoiceType = type.TrType;
    return invoicing;
}

bool workingPeriodClosed()
{
    const int working = GLO.CURRENTPERIOD;
    // The key carries the period number, so that a login moving to another period does not get the
    // answer for the former one. Closed counts as closed at both 1 and 2.
    return readOnce<bool>(fmt::format("period {} closed", working), [working] {
        QJPERIOD period;
        period.fetch(working);
        return period.Closed == 1 || period.Closed == 2;
    });
}

namespace checks {

std::optional<Refusal> hasRealNumber(const ApprovalRequest& request)
{
    // A number such as ":123" is still temporary.
    if (!request.header.TrNo.str().starts_with(':')) return {};
    return warning("Cannot approve document with malformed transaction number (:nnn...).");
}

std::optional<Refusal> costCentresOpen(const ApprovalRequest& request)
{
    const auto& header = request.header;
    // An approved or void document passes without a question.
    if (header.Approved != 0 || header.Void_ != 0) return {};
    QJSETUP setup;
    setup.fetch(1);
    // The company's setup row switches this check on with "2"; with any other value cost centres
    // are not examined.
    if (setup.Column_5 != "2") return {};
    const auto field =
        askServer<int>(firstClosedCostCentre, header.String1, header.String2, header.String3, header.String4);
    if (field == 0) return {};
    const std::array captions{&setup.Hdr1Name, &setup.Hdr2Name, &setup.Hdr3Name, &setup.Hdr4Name};
    // Fields count from 1 and the array from 0, so field 2 takes the caption in Hdr2Name. at()
    // throws on a number outside the four instead of reading past the array.
    return warning(
        translatedWith("Extra Field : {} must be in Cost Center Details", captions.at(field - 1)->str()));
}

std::optional<Refusal> extraFieldsSet(const ApprovalRequest& request)
{
    const auto& header = request.header;
    if (!askServer<bool>(requiredExtraFieldMissing, header.String1, header.String2, header.String3,
                         header.String4, kindInWords(header.TransCode)))
        return {};
    return warning(std::string{denied} + "One or more extra fields has not been set.");
}

std::optional<Refusal> hasLines(const ApprovalRequest& request)
{
    if (askServer<bool>(documentHasLines, request.header.SiteID, request.header.Sys)) return {};
    return warning(std::string{denied} + "Transaction detail is empty.");
}

std::optional<Refusal> everyLineHasQuantity(const ApprovalRequest& request)
{
    // A document without lines passes here, since no line is wrong; a chain that must refuse it
    // needs hasLines as well.
    if (!askServer<bool>(lineWithoutQuantity, request.header.SiteID, request.header.Sys)) return {};
    return warning(std::string{denied} + "One or more item(s) has no quantity.");
}

std::optional<Refusal> invoiceTypeValid(const ApprovalRequest& request)
{
    const auto& invoicing = request.invoicing;
    // A type that does not invoice by itself has no invoice type to test. Otherwise the type
    // tested is the one invoicingOf settled on, which may be the document's own.
    if (invoicing.autoInvoice != 1) return {};
    if (askServer<int>(invoiceTypeIsValid, request.header.TrType, invoicing.invoiceType,
                       request.header.TransCode, invoicing.useProject) == 1)
        return {};
    return warning(std::string{denied} + "Invoice Type is not valid.");
}

std::optional<Refusal> returnLinksComplete(const ApprovalRequest& request)
{
    if (!askServer<bool>(returnLinkIncomplete, request.header.SiteID, request.header.Sys)) return {};
    return warning(std::string{denied} +
                   "Return detail qty cannot be zero or Shipment No returned is unspecified");
}

std::optional<Refusal> inApprovalOrder(const ApprovalRequest& request)
{
    // The caption applies only to the refusal between single approvers; a refusal between groups
    // is titled "Warning" in both variants.
    return approvalOrder(request, "Warning");
}

std::optional<Refusal> inApprovalOrderTellingUserAsError(const ApprovalRequest& request)
{
    return approvalOrder(request, "Error");
}

std::optional<Refusal> noPurchaseRequest(const ApprovalRequest& request)
{
    std::tuple<std::string, int> found;
    try {
        found = purchaseRequestOfShipment.row<std::string, int>(request.header.TrNo);
    } catch (const DatabaseError& error) {
        stop(error.what());
    }
    const auto& [requestNo, period] = found;
    // An empty number means that no standing request was found.
    if (requestNo.empty()) return {};
    return warning(translatedWith(
        "Cannot unapprove transaction! |See IN Purchase Request no. {} (period {}).", requestNo, period));
}

std::optional<Refusal> queueEntryOpen(const ApprovalRequest& request)
{
    // The queue entry is reached in two steps, from the shipment's order to its queue number and
    // from there to the log. A shipment with no order, or an order with no queue number, has
    // nothing to hold it and passes.
    if (request.header.OrderNo.empty()) return {};
    const auto queueNo = askServer<std::string>(queueOfOrder, request.header.OrderNo);
    if (queueNo.empty() || !askServer<bool>(queueEntryClosed, queueNo)) return {};
    return warning(
        translatedWith("Cannot unapprove this shipment, because in QueueLog no.{} is Closed", queueNo));
}

std::optional<Refusal> inUnapprovalOrder(const ApprovalRequest& request)
{
    // Mirrors approvalOrder in the other direction: approvals are withdrawn from the last approver
    // back to the first.
    if (request.scheme.sequential != 1) return {};
    const auto& header = request.header;
    if (request.scheme.grouped != 0) {
        if (askServer<int>(groupMayUnapprove, header.SiteID, header.Sys, request.groupNo) == 0)
            return warning(std::string{denied} + "Another group must unapprove first.");
        return {};
    }
    // The last approver has none after him, and always passes.
    const auto later = approverBeside(request, 1);
    // With three approvers, the second is refused while the third's row has Approved at 1, and
    // passes once it is withdrawn.
    if (later.isStored() && later.Approved == 1)
        return warning(std::string{denied} + "Another user must unapprove first.");
    return {};
}

std::optional<Refusal> notOutForDelivery(const ApprovalRequest& request)
{
    if (!askServer<bool>(outForDelivery, request.header.TrNo)) return {};
    return warning("Cannot unapprove this shipment, because it's already on load sheet");
}

std::optional<Refusal> onNoLoadSheet(const ApprovalRequest& request)
{
    if (!askServer<bool>(onLoadSheetLine, request.header.TrNo)) return {};
    return warning("Cannot unapprove this shipment, because it's already on load sheet");
}

} // namespace checks

std::optional<Refusal> firstRefusal(std::span<const ApprovalCheck> chain, const ApprovalRequest& request)
{
    // Stops at the first refusal, so later checks send no queries and the user is told one reason.
    // The table's order therefore decides which reason is shown, and an empty table passes.
    for (const auto check : chain)
        if (auto refusal = check(request)) return refusal;
    return {};
}

} // namespace kestramole
