#pragma once

#include "platform/data/sql.h"
#include "records/INTRANSHDR.h"

#include <string_view>

// What the windows of a return line's links to shipment lines share.

namespace kestramole::returns {

/// What the other links of a return line hold, in the line's unit and in the inventory unit: all but the
/// one named by the form ($4, $5) and the row that the form has open ($6, $7), which may have been moved
/// to another shipment line and would otherwise count against itself.
extern const Sql otherLinksQT;
extern const Sql otherLinksQty;

/// Whether the document's lines count as approved, so that no link of them may change.
bool detailsApproved(const INTRANSHDR& header);

/// The picture of a quantity, by the setting of its document kind's decimals.
std::string_view quantityPicture(std::string_view setting, std::string_view fourDecimals,
                                 std::string_view twoDecimals);

} // namespace kestramole::returns
