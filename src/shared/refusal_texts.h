#pragma once

#include <string_view>

// Refusals that several windows give in the same words. Each "{}" takes a value, in the order given to
// translatedWith, which translates the pattern first.

namespace kestramole {

/// A date outside the current period: its first and last day.
constexpr std::string_view outsidePeriodText = "Transaction Date must be between {} and {} for this period";
/// A date outside what the transaction allows: the earliest and the latest day.
constexpr std::string_view outsideTransactionText =
    "Transaction Date must be between {} and {} for this transaction";
/// Lines whose lots must be typed by hand: how many.
constexpr std::string_view manualLotsText = "{} item(s) requires manual entry for lot/serial number";
/// An approval set that does not cover the document: the set.
constexpr std::string_view approvalSetInvalidText = "Access denied !|Approval Set for \" {} \" is not valid.";

} // namespace kestramole
