#pragma once

#include "platform/values/value_error.h"

#include <compare>
#include <concepts>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kestramole {

/// A decimal of 37 significant digits for intermediate results. It is rounded only where it is stored
/// in a Numeric. Overflow and division by zero throw ValueError.
class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::integral auto whole) : units_{whole} {}

    /// Reads "-1234.5" or "1.5e3"; throws ValueError for anything else.
    static Decimal parse(std::string_view text);
    /// The number that a setting's text stands for: 0 when it is not a number.
    static Decimal parseOrZero(std::string_view text);
    /// The decimal that a real stands for, at the 15 digits that a real is good for.
    static Decimal fromReal(double real);

    double toReal() const;
    /// The whole part.
    long toLong() const;
    /// Without trailing zeros: "12.5".
    std::string text() const;
    /// Rounded to exactly that many places: "12.50".
    std::string text(int places) const;

    /// Half away from zero.
    Decimal rounded(int places) const;
    Decimal floor() const;
    Decimal ceiling() const { return -(-*this).floor(); }
    Decimal abs() const { return units_ < 0 ? -*this : *this; }
    bool isZero() const { return units_ == 0; }

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& left, const Decimal& right);
    friend Decimal operator-(const Decimal& left, const Decimal& right);
    friend Decimal operator*(const Decimal& left, const Decimal& right);
    friend Decimal operator/(const Decimal& left, const Decimal& right);
    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& left, const Decimal& right);

protected:
    /// Rounded to `places`; throws ValueError when that takes more than `digits` digits.
    Decimal fitted(int digits, int places) const;

private:
    friend struct Rational;
    __int128 units_ = 0; // the value is units_ / 10^places_, with no trailing zero behind the point
    int places_ = 0;
};

/// A stored decimal, SQL's numeric(Digits, Places): whatever is assigned to it is rounded to fit.
template <int Digits, int Places>
class Numeric : public Decimal {
public:
    constexpr Numeric() = default;
    Numeric(const Decimal& value) : Decimal{value} { Decimal::operator=(fitted(Digits, Places)); }
    Numeric(std::integral auto whole) : Numeric{Decimal{whole}} {}
};

/// Money and quantities.
using Amount = Numeric<19, 4>;
using Percent = Numeric<7, 4>;

template <std::derived_from<Decimal> Number>
Number& operator+=(Number& total, const Decimal& part)
{
    return total = total + part;
}

template <std::derived_from<Decimal> Number>
Number& operator-=(Number& total, const Decimal& part)
{
    return total = total - part;
}

/// An exact literal: 12.5_d.
inline Decimal operator""_d(const char* digits)
{
    return Decimal::parse(digits);
}

std::ostream& operator<<(std::ostream& out, const Decimal& value);

} // namespace kestramole
