#include "src/lines/return_stock_guard.h"

#include "platform/data/sql.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "records/INITEM.h"
#include "records/INLOCATION.h"
#include "src/lines/line_form.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

const Sql lineHasLots{
    "SELECT EXISTS (SELECT FROM INTRANSLOT WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3)"};
const Sql lotsWouldGoNegative{"SELECT IN_CheckNegativeLot($1, $2, $3)"};

constexpr const char* refusals[] = {
    "Access Denied | Change to trailer causes negative stock.",
    "Access Denied | Change order causes negative stock.",
    "Access Denied | Change location causes negative stock.",
    "Access Denied | Change item causes negative stock.",
};

constexpr short serialNumbers = 2;

/// Whether the line's lots are kept where the line stood, for a line whose lots the company does not
/// check in every case: only serial numbers, each of which is one piece, are then checked.
bool serialsAtLotLocation(LineForm& form, ReturnChange change)
{
    const auto& saved = form.itemPart.savedItemID;
    if (fetched<INITEM>(saved.str()).Lot_ != serialNumbers) return false;
    switch (change) {
    case ReturnChange::Trailer:
    case ReturnChange::Order: return fetched<INLOCATION>(form.location.accepted.str()).UseLot_ == 1;
    case ReturnChange::Location:
    case ReturnChange::Item: return form.quantities.lotControlled;
    }
    return false;
}

} // namespace

bool lotsMayLeaveStock(LineForm& form, ReturnChange change)
{
    const auto& line = form.line;
    if (line.Qty == 0_d || form.itemPart.serviceItem) return true;
    const bool checked = config("CheckNegativeStock_", "0").isOn()
                             ? askServer<bool>(lineHasLots, line.SiteID, line.Sys, line.LineNo)
                             : serialsAtLotLocation(form, change);
    if (!checked || askServer<int>(lotsWouldGoNegative, line.SiteID, line.Sys, line.LineNo) != 1) return true;
    message(refusals[static_cast<int>(change)], "Warning", Icon::Exclamation);
    return false;
}

} // namespace kestramole::lines
