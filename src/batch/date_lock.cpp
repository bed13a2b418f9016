/*
 * Works out from the user's rights and the settings whether the date is limited, and words the
 * refusal of a date outside the limits.
 */
#include "src/batch/date_lock.h"

#include "platform/access/user.h"
#include "platform/suite/settings.h"
#include "platform/ui/translator.h"

namespace kestramole::batch {
namespace {

constexpr auto enforceServerDate = "IN_ENFORCE_SERVER_DATE";

} // namespace

DateLock::DateLock(bool holdsChangeDate, Date serverDate) : serverDate_{serverDate}
{
    const auto enforcement = config(enforceServerDate, "0").text();
    // A setting of 2 turns the lock on without its limits.
    on_ = !holdsChangeDate && !isSupervisor() && Decimal::parseOrZero(enforcement) != 0;
    enforced_ = on_ && Decimal::parseOrZero(enforcement) == 1;
}

std::string DateLock::refusal(Date date) const
{
    if (!limits() || date.empty()) return {};
    // With the server at 10 March, 3 days back and 0 ahead, 7 to 10 March pass.
    const auto earliest = serverDate_ + -config("ShipmentBackdated", "0").number();
    const auto latest = serverDate_ + config("ShipmentPostdated", "0").number();
    if (date >= earliest && date <= latest) return {};
    return translatedWith("Transaction Date must be between {} and {} for this process",
                          earliest.dayMonthYear(), latest.dayMonthYear());
}

} // namespace kestramole::batch
