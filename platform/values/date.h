#pragma once

#include "platform/values/value_error.h"

#include <compare>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kestramole {

/// A calendar day, or the empty date, which lies before every other and is stored as NULL.
class Date {
public:
    constexpr Date() = default;
    /// Throws ValueError for a day that the calendar does not have.
    Date(int year, int month, int day);

    /// Reads "2026-12-31"; the empty text is the empty date.
    static Date parse(std::string_view text);
    /// Days are numbered from 1 on 1 January of the year 1; 0 is the empty date.
    static Date fromDayNumber(long number);
    /// By the workstation's clock.
    static Date today();

    bool empty() const { return number_ == 0; }
    int dayNumber() const { return number_; }
    int year() const;
    int month() const;
    int day() const;
    /// "2026-12-31", as the database wants it.
    std::string text() const;
    /// "31-12-2026", as messages show it.
    std::string dayMonthYear() const;

    Date operator+(int days) const { return fromDayNumber(long{number_} + days); }
    Date operator-(int days) const { return *this + -days; }
    int operator-(Date other) const { return number_ - other.number_; }
    auto operator<=>(const Date&) const = default;

private:
    int number_ = 0;
};

/// A time of day to the second, or the empty time.
class Time {
public:
    constexpr Time() = default;
    Time(int hour, int minute, int second = 0);

    /// Reads "14:05" or "14:05:09"; the empty text is the empty time.
    static Time parse(std::string_view text);
    static Time now();

    bool empty() const { return seconds_ < 0; }
    /// "14:05:09".
    std::string text() const;

    auto operator<=>(const Time&) const = default;

private:
    int seconds_ = -1;
};

/// The workstation's clock, which Date::today, Time::now and window timers read. Tests move it.
namespace Clock {
long milliseconds();
void advance(long milliseconds);
void reset();
} // namespace Clock

std::ostream& operator<<(std::ostream& out, Date date);
std::ostream& operator<<(std::ostream& out, Time time);

} // namespace kestramole
