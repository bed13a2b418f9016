/*
 * Answers rate questions by single-value queries in two steps: transaction type and date give a
 * rate period, and the period gives the rate.
 */
#include "src/batch/rate_period.h"

#include "platform/suite/globals.h"
#include "src/shared/server_calls.h"

namespace kestramole::batch {
namespace {

const Sql typesRateType{"SELECT XRType FROM QJTRTYPE WHERE TrType = $1"};
// Both end dates count; where periods overlap, the earliest start wins, then the lowest XRPeriod.
const Sql periodOfDate{
    "SELECT XRPeriod FROM QJXRPERIOD WHERE XRType = $1 AND $2::date BETWEEN Date1 AND Date2"
    " ORDER BY Date1, XRPeriod LIMIT 1"};
const Sql rateOfPeriod{"SELECT Rate FROM QJXRATE WHERE XRPeriod = $1 AND Ccy1 = $2 AND Ccy2 = $3"};

} // namespace

Code<5> rateTypeOf(const Code<5>& trType)
{
    return askServerOrEmpty<Code<5>>(typesRateType, trType);
}

int ratePeriodFor(const Code<5>& rateType, Date date)
{
    // An empty date is answered here, before its text reaches the ::date cast.
    if (date.empty()) return 0;
    return askServerOrEmpty<int>(periodOfDate, rateType, date.text());
}

Decimal homeRateIn(int ratePeriod)
{
    return askServerOrEmpty<Decimal>(rateOfPeriod, ratePeriod, GLO.CCY1, GLO.CCY2);
}

} // namespace kestramole::batch
