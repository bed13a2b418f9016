/*
 * Carries out decimal arithmetic by turning the operands into exact GMP fractions, computing
 * there, and rounding once on the way back. That way back is Rational::toDecimal, shared by
 * parsing, rounding and the arithmetic operators, so it alone decides how many digits survive. It
 * also strips trailing zeros, which equality relies on, because that compares the stored units and
 * places directly. Conversions to text and to whole numbers read the stored form.
 */
#include "platform/values/decimal.h"

#include "platform/values/text.h"

#include <fmt/core.h>
#include <gmpxx.h>

#include <charconv>
#include <ostream>

namespace kestramole {
namespace {

// A signed 128-bit integer reaches about 1.7 * 10^38, so 37 digits fit even when rounding up
// carries to 10^37.
constexpr int mostDigits = 37;
constexpr int mostPlaces = 28;

mpz_class powerOfTen(int exponent)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

[[noreturn]] void throwTooLarge()
{
    throw ValueError{"The number is too large."};
}

bool allDigits(std::string_view text)
{
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

/// Arithmetic is done on exact fractions, and the result brought back to a decimal.
struct Rational {
    static mpz_class unitsOf(const Decimal& value)
    {
        // The high half is signed and the low half is added as unsigned: -1 splits into -1 and
        // 2^64 - 1, and -2^64 + 2^64 - 1 gives -1 again.
        mpz_class units{static_cast<long>(value.units_ >> 64)};
        units <<= 64;
        return units + static_cast<unsigned long>(value.units_);
    }

    static mpq_class of(const Decimal& value)
    {
        mpq_class fraction{unitsOf(value), powerOfTen(value.places_)};
        fraction.canonicalize();
        return fraction;
    }

    static Decimal toDecimal(const mpq_class& value, int places = mostPlaces)
    {
        const mpz_class top = abs(value.get_num());
        const mpz_class& bottom = value.get_den();
        const auto wholeDigits = static_cast<int>(mpz_class{top / bottom}.get_str().size());
        if (wholeDigits > mostDigits) throwTooLarge();

        Decimal result;
        // Whole digits take room from the places: 20 of them leave 17 places, while 1/3, whose
        // whole part "0" counts as one digit, gets the full 28.
        result.places_ = std::min(places, mostDigits - wholeDigits);
        // Adds a half before the truncating division: 2.5 to 0 places is 5/2, so (2 * 5 + 2) / 4 =
        // 3. The sign is put back last, so -2.5 gives -3.
        const mpz_class units = (2 * top * powerOfTen(result.places_) + bottom) / (2 * bottom);
        result.units_ = static_cast<__int128>(mpz_class{units >> 64}.get_ui()) << 64 | units.get_ui();
        for (; result.places_ > 0 && result.units_ % 10 == 0; --result.places_) result.units_ /= 10;
        return value < 0 ? -result : result;
    }
};

Decimal Decimal::parse(std::string_view text)
{
    text = trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    int exponent = 0;
    bool readable = true;
    if (const auto mark = text.find_first_of("eE"); mark != text.npos) {
        const auto power = text.substr(mark + (text.substr(mark + 1).starts_with('+') ? 2 : 1));
        const auto [end, error] = std::from_chars(power.begin(), power.end(), exponent);
        readable = error == std::errc{} && end == power.end() && exponent > -400 && exponent < 400;
        text = text.substr(0, mark);
    }
    std::string digits{text};
    if (const auto point = digits.find('.'); readable && point != digits.npos) {
        digits.erase(point, 1);
        // "1.5" becomes 15 and lowers the exponent by 1, so "1.5e3" ends as 15 * 10^2.
        exponent -= static_cast<int>(digits.size() - point);
    }
    if (!readable || digits.empty() || !allDigits(digits)) throw ValueError{"This is not a number."};

    mpq_class value{mpz_class{digits, 10}};
    value = exponent < 0 ? mpq_class{value / powerOfTen(-exponent)} : mpq_class{value * powerOfTen(exponent)};
    return Rational::toDecimal(negative ? mpq_class{-value} : value);
}

Decimal Decimal::parseOrZero(std::string_view text)
try {
    return parse(text);
} catch (const ValueError&) {
    // A number too large for a Decimal, such as 1e50, also ends here as 0.
    return {};
}

Decimal Decimal::fromReal(double real)
{
    // Fifteen digits turn 0.30000000000000004 into 0.3. Infinity and NaN print as words, which
    // parse rejects with ValueError.
    return parse(fmt::format("{:.15g}", real));
}

double Decimal::toReal() const
{
    const auto digits = text();
    double real = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), real);
    return real;
}

long Decimal::toLong() const
{
    // The division truncates toward zero, so -2.7 gives -2.
    const mpz_class whole = Rational::unitsOf(*this) / powerOfTen(places_);
    if (!whole.fits_slong_p()) throwTooLarge();
    return whole.get_si();
}

std::string Decimal::text() const
{
    // Pads to one digit more than the places, so that a digit stands before the point: 5 units at
    // 2 places become "005", then "0.05".
    auto digits = fmt::format("{:0{}}", abs().units_, places_ + 1);
    if (places_ > 0) digits.insert(digits.size() - places_, ".");
    return units_ < 0 ? "-" + digits : digits;
}

std::string Decimal::text(int places) const
{
    const auto value = rounded(places);
    return value.text() + (places > 0 && value.places_ == 0 ? "." : "") +
           std::string(places - value.places_, '0');
}

Decimal Decimal::rounded(int places) const
{
    return places_ <= places ? *this : Rational::toDecimal(Rational::of(*this), places);
}

Decimal Decimal::floor() const
{
    const auto nearest = rounded(0);
    // Rounding may have gone up: 2.7 gives 3 and is taken back to 2, while -2.5 gives -3 and
    // stays.
    return nearest > *this ? nearest - 1 : nearest;
}

Decimal Decimal::fitted(int digits, int places) const
{
    const auto value = rounded(places);
    // The limit is scaled to the places the value kept. For 7 digits with 4 places, 999.99996
    // rounds to 1000 with no places, which reaches 10^(7 - 4 + 0) and throws.
    if (Rational::unitsOf(value.abs()) >= powerOfTen(digits - places + value.places_)) throwTooLarge();
    return value;
}

Decimal Decimal::operator-() const
{
    auto negated = *this;
    negated.units_ = -units_;
    return negated;
}

Decimal operator+(const Decimal& left, const Decimal& right)
{
    return Rational::toDecimal(Rational::of(left) + Rational::of(right));
}

Decimal operator-(const Decimal& left, const Decimal& right)
{
    return left + -right;
}

Decimal operator*(const Decimal& left, const Decimal& right)
{
    return Rational::toDecimal(Rational::of(left) * Rational::of(right));
}

Decimal operator/(const Decimal& left, const Decimal& right)
{
    // Checked first because GMP raises a hardware trap on a zero divisor instead of throwing.
    if (right.isZero()) throw ValueError{"Division by zero."};
    return Rational::toDecimal(Rational::of(left) / Rational::of(right));
}

std::strong_ordering operator<=>(const Decimal& left, const Decimal& right)
{
    // Units with different places cannot be compared directly: 1.5 is stored as 15 and 2 as 2.
    return cmp(Rational::of(left), Rational::of(right)) <=> 0;
}

std::ostream& operator<<(std::ostream& out, const Decimal& value)
{
    return out << value.text();
}

} // namespace kestramole
