/*
 * Asks the server whether a return's lines are approved, words the sums of what a return line's
 * other links hold, and turns a decimals setting into a picture.
 */
#include "src/returns/return_links.h"

#include "platform/suite/settings.h"
#include "src/shared/server_calls.h"

namespace kestramole::returns {
namespace {

const Sql linesApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};

} // namespace

const Sql otherLinksQT{
    "SELECT coalesce(sum(QT), 0) FROM INRETURNDTL"
    " WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3"
    " AND (ShipmentNo, ShipmentLineNo) <> ($4, $5) AND (ShipmentNo, ShipmentLineNo) <> ($6, $7)"};
const Sql otherLinksQty{
    "SELECT coalesce(sum(Qty), 0) FROM INRETURNDTL"
    " WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3"
    " AND (ShipmentNo, ShipmentLineNo) <> ($4, $5) AND (ShipmentNo, ShipmentLineNo) <> ($6, $7)"};

bool detailsApproved(const INTRANSHDR& header)
{
    return askServer<int>(linesApproved, header.SiteID, header.Sys) == 1;
}

std::string_view quantityPicture(std::string_view setting, std::string_view fourDecimals,
                                 std::string_view twoDecimals)
{
    // The setting is compared as text: 4 gives four decimals, any other value two, and a setting
    // that is absent counts as 2.
    return config(setting, "2").text() == "4" ? fourDecimals : twoDecimals;
}

} // namespace kestramole::returns
