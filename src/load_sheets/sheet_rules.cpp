/*
 * Answers the questions asked before a load sheet is approved or confirmed or a line's status
 * changes, and writes the outcome. The questions run as SQL on the server, so they see stored
 * rows, not unsaved edits in the caller's buffer. approvalFlagsOf reads how a type's approvers
 * act, and approveRow uses such flags to decide whether someone else must come first. approveRow
 * and turnConfirmed both write the caller's sheet, and a refusal returns before any write.
 */
#include "src/load_sheets/sheet_rules.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/values/text.h"
#include "records/INLOADSHEETAPPROVAL.h"
#include "records/QJAPPROVALSETDTL.h"
#include "src/shared/exception_log.h"
#include "src/shared/server_calls.h"

namespace kestramole::load_sheets {
namespace {

// One row speaks for the whole valid set: the one with the smallest Amount that is not negative.
// Of -1, 0 and 500 the row with 0 is taken.
const Sql firstSetRow{"SELECT d.PK FROM QJAPPROVALSETDTL d JOIN QJAPPROVALSET s ON s.AppSetID = d.AppSetID"
                      " WHERE d.AppSetID = (SELECT ApprovalSetID FROM QJTRTYPE WHERE TrType = $1)"
                      "   AND d.Amount >= 0 AND s.Valid_ = 1 ORDER BY d.Amount LIMIT 1"};
const Sql approvedInPart{"SELECT GETDETAILAPPROVED($1, $2, 'ILS')"};
const Sql groupMayApprove{"SELECT QJ_AllowedToApprove($1, $2, 'ILS', $3, $4)"};
const Sql sheetHasLines{"SELECT EXISTS (SELECT FROM INLOADSHEETDTL WHERE SiteID = $1 AND Sys = $2)"};
const Sql lineInDelivery{
    "SELECT EXISTS (SELECT FROM INLOADSHEETDTL WHERE SiteID = $1 AND Sys = $2 AND Status = 1)"};
// A shipment counts here only when it has detail rows of its own; voidOrUnapproved below asks
// without that condition.
const Sql unapprovedShipment{
    "SELECT EXISTS (SELECT FROM INTRANSHDR a"
    " JOIN INLOADSHEETDTL c ON a.TrNo = c.ShipmentNo"
    " WHERE c.SiteID = $1 AND c.Sys = $2 AND a.Approved = 0"
    "   AND EXISTS (SELECT FROM INTRANSDTL b WHERE b.SiteID = a.SiteID AND b.Sys = a.Sys))"};
const Sql voidOrUnapproved{
    "SELECT EXISTS (SELECT FROM INTRANSHDR WHERE TrNo = $1 AND (Void_ = 1 OR Approved = 0))"};
// The pair comparison leaves out just the sheet being asked about, so the same Sys at another
// SiteID is another sheet. For a sheet of the 10th, one of the 10th or 12th counts and one of the
// 9th does not.
const Sql onOtherSheet{"SELECT EXISTS (SELECT FROM INLOADSHEETDTL d JOIN INLOADSHEET s USING (SiteID, Sys)"
                       " WHERE d.ShipmentNo = $1 AND (s.SiteID, s.Sys) <> ($2, $3) AND s.Void_ = 0"
                       "   AND s.TrDate >= $4::date)"};

constexpr auto denied = "Access denied !|";

// Any code without a case of its own, 3 included, is logged as "Canceled", so a new status needs a
// case here.
std::string loggedName(short status)
{
    switch (status) {
    case LineStatus::InDelivery: return "In Delivery";
    case LineStatus::Delivered: return "Delivered";
    case LineStatus::PartialDelivery: return "Partial Delivery";
    default: return "Canceled";
    }
}

} // namespace

std::vector<Choice> statusChoices()
{
    // The values are the LineStatus numbers as text and must stay in step with them; "Cancelled"
    // stands last, out of numeric order.
    return {{"In Delivery", "1"}, {"Delivered", "2"}, {"Partial Delivery", "4"}, {"Cancelled", "3"}};
}

ApprovalFlags approvalFlagsOf(std::string_view trType)
{
    ApprovalFlags flags;
    const auto key = askServer<int>(firstSetRow, std::string{trType});
    QJAPPROVALSETDTL row;
    // Without a set row the defaults go back with found false, and sequential 0 makes approveRow
    // skip its order checks.
    if (key == 0 || !row.fetch(key)) return flags;
    flags = {row.Sequential, row.GroupApproval, row.Partial_, row.Minimum, true};
    return flags;
}

bool countsAsApproved(const INLOADSHEET& sheet)
{
    return sheet.Approved == 1 || askServer<int>(approvedInPart, sheet.SiteID, sheet.Sys) == 1;
}

bool approveRow(INLOADSHEET& sheet, short approverNo, short groupNo, const ApprovalFlags& flags)
{
    if (sheet.SheetNo.str().starts_with(":")) {
        warn("Cannot approve document with malformed transaction number (:nnn...).");
        return false;
    }
    if (!askServer<bool>(sheetHasLines, sheet.SiteID, sheet.Sys)) {
        warn(std::string{denied} + "Transaction detail is empty.");
        return false;
    }
    // The order check takes one of two forms: with groups the server function decides, otherwise
    // only the approver numbered just before is looked at.
    if (flags.sequential == 1) {
        if (flags.grouped != 0) {
            if (askServer<int>(groupMayApprove, sheet.SiteID, sheet.Sys, approverNo, groupNo) == 0) {
                warn(std::string{denied} + "Another group must approve first.");
                return false;
            }
        } else {
            INLOADSHEETAPPROVAL before;
            // Approver 3 waits for row 2. A row that is not found holds nobody back, which lets
            // approver 1 pass when there is no row 0.
            if (before.fetch(sheet.SiteID.str(), sheet.Sys, approverNo - 1) && before.Approved == 0) {
                showError(std::string{denied} + "Another user must approve first.");
                return false;
            }
        }
    }
    INLOADSHEETAPPROVAL row;
    // Fetched before the sheet is written, so a missing approver row leaves the sheet untouched.
    // This false comes without a message.
    if (!row.fetch(sheet.SiteID.str(), sheet.Sys, approverNo)) return false;
    sheet.update();
    row.Approved = 1;
    row.ApprovedDate = Date::today();
    row.update();
    return true;
}

bool hasLineInDelivery(const INLOADSHEET& sheet)
{
    return askServer<bool>(lineInDelivery, sheet.SiteID, sheet.Sys);
}

bool hasUnapprovedShipment(const INLOADSHEET& sheet)
{
    return askServer<bool>(unapprovedShipment, sheet.SiteID, sheet.Sys);
}

bool turnConfirmed(INLOADSHEET& sheet, std::string_view cannotConfirm)
{
    // The stored state picks the direction, so a stale buffer would turn the sheet the wrong way.
    // Each direction has its own obstacle: an unapproved shipment stops unconfirming, a line with
    // status 1 stops confirming.
    if (sheet.Confirmed != 0) {
        if (hasUnapprovedShipment(sheet)) {
            warn(cannotUnconfirm);
            return false;
        }
        sheet.Confirmed = 0;
    } else {
        if (hasLineInDelivery(sheet)) {
            warn(cannotConfirm);
            return false;
        }
        sheet.Confirmed = 1;
    }
    sheet.update();
    return true;
}

bool shipmentVoidOrUnapproved(std::string_view shipmentNo)
{
    return askServer<bool>(voidOrUnapproved, std::string{shipmentNo});
}

bool loadedElsewhere(const INLOADSHEET& sheet, std::string_view shipmentNo)
{
    return askServer<bool>(onOtherSheet, std::string{shipmentNo}, sheet.SiteID, sheet.Sys,
                           sheet.TrDate.text());
}

void logStatusChange(const INLOADSHEET& sheet, std::string_view shipmentNo, short from, short to)
{
    ExceptionLogEntry{"User " + std::string{clip(GLO.CURRENTLOGIN.str())} +
                          " changes INLoadSheetDtl(SheetNo=" + sheet.SheetNo.str() +
                          " ShipmentNo=" + std::string{shipmentNo} + ") Status : " + loggedName(from) +
                          " to " + loggedName(to),
                      "Transactions", "INLoadSheet"}
        .write();
}

} // namespace kestramole::load_sheets
