#pragma once

#include "platform/values/field.h"

#include <optional>
#include <span>
#include <string>

// The checks that an approval of a shipment or a sales return must pass. The document lists, the header
// forms and the approval at save each run their own chain of them: the same questions, in their own order,
// some left out, some told under another caption. A chain is a table of these checks.

namespace kestramole {

struct INTRANSHDR;
struct VSUMINTRANSDTL;

/// How the document's approvers take their turns, from the approval set that applies to it.
struct ApprovalScheme {
    short sequential = 0;
    short grouped = 0;
};

/// The approval set's row that applies to the document now; none when no set applies.
std::optional<ApprovalScheme> applicableScheme(const INTRANSHDR& header);

/// What the transaction type says about invoicing the document.
struct InvoicingOfType {
    short useProject = 0;
    short autoInvoice = 0;
    short ownCodeInvoice = 0;
    short useWorkOrder = 0;
    /// The type of the invoice that posting makes: its own code, the type's invoice type, or none.
    Code<5> invoiceType;
};

InvoicingOfType invoicingOf(std::string_view trType);

/// An invoice of that type can bill a document of the given type, kind and project use: its kind and
/// project use match, and a hand-numbered invoice type is the document's own.
bool invoiceTypeBills(const Code<5>& documentType, const Code<5>& invoiceType, short transCode,
                      short useProject);

/// Has the database build the header's approval rows again for the net amount of its lines, which
/// `totals` is left holding. A failure throws.
void rebuildApprovalRows(const INTRANSHDR& header, VSUMINTRANSDTL& totals);

/// The login's working period is closed, which locks its documents.
bool workingPeriodClosed();

/// What an approval is asked of: the header as just read, the approver's row, and the document's terms.
struct ApprovalRequest {
    const INTRANSHDR& header;
    short approverNo = 0;
    short groupNo = 0;
    ApprovalScheme scheme;
    InvoicingOfType invoicing;
};

struct Refusal {
    std::string caption;
    std::string text;
};

/// Shows the refusal in a message box.
void tell(const Refusal& refusal);

using ApprovalCheck = std::optional<Refusal> (*)(const ApprovalRequest&);

namespace checks {
/// A document still under its temporary number cannot be approved.
std::optional<Refusal> hasRealNumber(const ApprovalRequest& request);
/// Header extra fields that stand for cost centres name open ones, while the document is still open.
std::optional<Refusal> costCentresOpen(const ApprovalRequest& request);
/// Every header extra field that documents of this kind use and its code list requires has been filled.
std::optional<Refusal> extraFieldsSet(const ApprovalRequest& request);
std::optional<Refusal> hasLines(const ApprovalRequest& request);
std::optional<Refusal> everyLineHasQuantity(const ApprovalRequest& request);
/// A type that invoices when posted names an invoice type that can bill the document's kind.
std::optional<Refusal> invoiceTypeValid(const ApprovalRequest& request);
/// Every line of a sales return says how much of which shipment it takes back: no link of nothing (or
/// less), and none to a shipment that is not on file.
std::optional<Refusal> returnLinksComplete(const ApprovalRequest& request);
/// In a sequential scheme the earlier groups, or the earlier approver, have approved.
std::optional<Refusal> inApprovalOrder(const ApprovalRequest& request);
/// The same, telling a waiting approver of the earlier one as an error, as the document lists do.
std::optional<Refusal> inApprovalOrderTellingUserAsError(const ApprovalRequest& request);

/// A purchase request made for the shipment keeps it approved while the request stands.
std::optional<Refusal> noPurchaseRequest(const ApprovalRequest& request);
/// The queue entry of the shipment's work order, once closed, keeps it approved.
std::optional<Refusal> queueEntryOpen(const ApprovalRequest& request);
/// In a sequential scheme the later groups, or the later approver, have withdrawn theirs first.
std::optional<Refusal> inUnapprovalOrder(const ApprovalRequest& request);
/// A shipment out for delivery, delivered, or partly delivered on a sheet not yet confirmed stays approved.
std::optional<Refusal> notOutForDelivery(const ApprovalRequest& request);
/// The customer form's stricter rule: any line of a load sheet that was not cancelled keeps it approved.
std::optional<Refusal> onNoLoadSheet(const ApprovalRequest& request);
} // namespace checks

/// The first refusal of the chain, checked in its order; none when every check passes. A check whose
/// question the database cannot answer stops the action rather than pass.
std::optional<Refusal> firstRefusal(std::span<const ApprovalCheck> chain, const ApprovalRequest& request);

} // namespace kestramole
