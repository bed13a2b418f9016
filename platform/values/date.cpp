/*
 * Keeps a date as a count of days and a time as seconds since midnight, so comparing and day
 * arithmetic work on plain integers. Empty values lie just below the valid range, 0 for a date and
 * -1 for a time, and therefore sort first. Parsed text and the current time go through the
 * checking constructors, and day arithmetic through fromDayNumber(). Both today() and now() read
 * Clock, whose offset shifts them together.
 */
#include "platform/values/date.h"

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <ostream>

namespace kestramole {
namespace {

using namespace std::chrono;

// The day before 1 January of the year 1, which makes that day number 1 and leaves 0 for the empty
// date. The last number, 31 December 9999, is 3652059.
constexpr sys_days dayZero = sys_days{year{1} / 1 / 1} - days{1};
constexpr long lastDayNumber = (sys_days{year{9999} / 12 / 31} - dayZero).count();

std::atomic<long> clockOffset = 0;

year_month_day calendarDay(int number)
{
    return dayZero + days{number};
}

std::tm localNow()
{
    const std::time_t now = Clock::milliseconds() / 1000;
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

[[noreturn]] void throwNoDate()
{
    throw ValueError{"This is not a valid date."};
}

[[noreturn]] void throwNoTime()
{
    throw ValueError{"This is not a valid time."};
}

} // namespace

Date::Date(int year, int month, int day)
{
    // Checked before the chrono types are built, as their month and day hold only small values: a
    // day of 257 could turn into 1 and pass. The ok() below then catches days such as 30 February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) throwNoDate();
    const auto date = std::chrono::year{year} / month / day;
    if (!date.ok()) throwNoDate();
    number_ = static_cast<int>((sys_days{date} - dayZero).count());
}

Date Date::parse(std::string_view text)
{
    if (text.empty()) return {};
    int year = 0, month = 0, day = 0;
    // All three numbers are required, so "2026-12" throws. Text after the day is not looked at.
    if (std::sscanf(std::string{text}.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3) throwNoDate();
    return {year, month, day};
}

Date Date::fromDayNumber(long number)
{
    if (number > lastDayNumber) throwNoDate();
    Date date;
    // Going back past the first day gives the empty date, not an error: day 5 minus 10 is -5,
    // which becomes 0.
    date.number_ = static_cast<int>(std::max(number, 0L));
    return date;
}

Date Date::today()
{
    const auto now = localNow();
    return {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday};
}

int Date::year() const
{
    return empty() ? 0 : static_cast<int>(calendarDay(number_).year());
}

int Date::month() const
{
    return empty() ? 0 : static_cast<int>(static_cast<unsigned>(calendarDay(number_).month()));
}

int Date::day() const
{
    return empty() ? 0 : static_cast<int>(static_cast<unsigned>(calendarDay(number_).day()));
}

std::string Date::text() const
{
    return empty() ? "" : fmt::format("{:04}-{:02}-{:02}", year(), month(), day());
}

std::string Date::dayMonthYear() const
{
    return empty() ? "" : fmt::format("{:02}-{:02}-{:04}", day(), month(), year());
}

Time::Time(int hour, int minute, int second)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) throwNoTime();
    // 14:05:09 becomes (14 * 60 + 5) * 60 + 9 = 50709; text() divides it back into 14, 5 and 9.
    seconds_ = (hour * 60 + minute) * 60 + second;
}

Time Time::parse(std::string_view text)
{
    if (text.empty()) return {};
    int hour = 0, minute = 0, second = 0;
    // Two numbers are enough, and the seconds then stay 0.
    if (std::sscanf(std::string{text}.c_str(), "%2d:%2d:%2d", &hour, &minute, &second) < 2) throwNoTime();
    return {hour, minute, second};
}

Time Time::now()
{
    const auto now = localNow();
    // The C library may report second 60 for a leap second, which the constructor would refuse.
    return {now.tm_hour, now.tm_min, std::min(now.tm_sec, 59)};
}

std::string Time::text() const
{
    return empty() ? ""
                   : fmt::format("{:02}:{:02}:{:02}", seconds_ / 3600, seconds_ / 60 % 60, seconds_ % 60);
}

long Clock::milliseconds()
{
    return duration_cast<std::chrono::milliseconds>(system_clock::now().time_since_epoch()).count() +
           clockOffset;
}

void Clock::advance(long milliseconds)
{
    // Advances add up until reset(); a negative amount moves the clock back.
    clockOffset += milliseconds;
}

void Clock::reset()
{
    clockOffset = 0;
}

std::ostream& operator<<(std::ostream& out, Date date)
{
    return out << date.text();
}

std::ostream& operator<<(std::ostream& out, Time time)
{
    return out << time.text();
}

} // namespace kestramole
