#pragma once

#include "platform/ui/control.h"
#include "records/INLOADSHEET.h"

#include <string>
#include <string_view>
#include <vector>

// The rules of load sheets that the list, the form and the line form share: approving an approver's row,
// confirming, taking a line back from "Cancelled" and the log of status changes.

namespace kestramole::load_sheets {

namespace LineStatus {
constexpr short InDelivery = 1;
constexpr short Delivered = 2;
constexpr short Cancelled = 3;
constexpr short PartialDelivery = 4;
} // namespace LineStatus

/// The statuses as both forms offer them.
std::vector<Choice> statusChoices();

/// How the approvers of a type's set act. A type without a set row has no order at all.
struct ApprovalFlags {
    short sequential = 0;
    short grouped = 0;
    short partial = 0;
    int minimum = 0;
    bool found = false;
};
ApprovalFlags approvalFlagsOf(std::string_view trType);

/// Approved by the database, or approved by an approver in part, which locks the sheet's contents.
bool countsAsApproved(const INLOADSHEET& sheet);

/// Approves the approver row `approverNo` of the sheet in the buffer, after the sheet has a real number,
/// lines, and the approvers before have approved. The sheet row is written first. A refusal is shown;
/// false when nothing was approved.
bool approveRow(INLOADSHEET& sheet, short approverNo, short groupNo, const ApprovalFlags& flags);

/// The questions of confirming: a line still in delivery, and a loaded shipment with lines that has been
/// unapproved (or voided, which unapproves it).
bool hasLineInDelivery(const INLOADSHEET& sheet);
bool hasUnapprovedShipment(const INLOADSHEET& sheet);
constexpr auto cannotUnconfirm =
    "Can not unconfirm Load Sheet because there is a shipment with in unapprove or void status.";

/// Confirms the re-read sheet in the buffer, or takes its confirmation back, as its stored state says, and
/// writes it. A refusal shows `cannotUnconfirm` or the caller's own `cannotConfirm` text (the list and the
/// form word it differently); false when nothing was written.
bool turnConfirmed(INLOADSHEET& sheet, std::string_view cannotConfirm);

/// What keeps a cancelled line's shipment off the road: the shipment is void or no longer approved, or
/// it stands on another live sheet of this date or later.
bool shipmentVoidOrUnapproved(std::string_view shipmentNo);
bool loadedElsewhere(const INLOADSHEET& sheet, std::string_view shipmentNo);
constexpr auto cancelledVoidOrUnapproved = "Cannot change cancelled status to other status because this "
                                           "shipment had been voided or unapproved.";
constexpr auto cancelledLoadedElsewhere = "Cannot change cancelled status to other status because this "
                                          "shipment had been loaded to other transaction.";

/// Logs a status that a user changed on a line that had changed before; a failure is shown and the
/// change stands.
void logStatusChange(const INLOADSHEET& sheet, std::string_view shipmentNo, short from, short to);

} // namespace kestramole::load_sheets
