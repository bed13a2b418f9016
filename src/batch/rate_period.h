#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <string_view>

// The commercial rate period that a document date selects for a transaction type, and the rate of the
// second currency in the home currency in it, as the batch windows show them beside the type they choose.
// A question that fails shows "File Error" and answers nothing, so that the window's rule for a missing
// period or rate follows.

namespace kestramole::batch {

/// The type's rate type; empty when the type is not on file.
Code<5> rateTypeOf(const Code<5>& trType);
/// The period of that rate type whose dates hold the date; 0 when there is none.
int ratePeriodFor(const Code<5>& rateType, Date date);
/// The rate of GLO.CCY2 against GLO.CCY1 in the period; 0 when there is none.
Decimal homeRateIn(int ratePeriod);

/// What a batch window tells when the period has no commercial rate; "{}" takes the period.
constexpr std::string_view noCommercialRateText =
    "Commercial Currency Rate for Exchange Rate Period = {} had not been set";
/// What a batch window tells when a currency has no rate in the period; "{}" takes the period, then the
/// currency.
constexpr std::string_view missingRateText = "Exchange Rate for RateID  = {} and CurrencyID = {} had not "
                                             "been set.|Process Create Shipment(s) cancelled";

} // namespace kestramole::batch
