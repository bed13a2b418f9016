/*
 * Converts numbers to and from text, refusing text that is not a number from end to end, and tests
 * whether a field holds a given text.
 */
#include "platform/values/field.h"

#include <charconv>

namespace kestramole {

std::string realToText(double real)
{
    // Also catches -0.0, which equals 0 but would be written as "-0".
    return real == 0 ? "0" : fmt::format("{}", real);
}

double realFromText(std::string_view text)
{
    double real = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), real);
    if (error != std::errc{} || end != text.end()) throw ValueError{"This is not a number."};
    return real;
}

long wholeFromText(std::string_view text, long least, long most)
{
    long whole = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), whole);
    // "12.5" stops at the point, so Decimal reads it and rounds to 13; "1e3" becomes 1000.
    if (error != std::errc{} || end != text.end()) whole = Decimal::parse(text).rounded(0).toLong();
    if (whole < least || whole > most) throw ValueError{"The number is too large."};
    return whole;
}

bool Field::holds(std::string_view text) const
{
    return type_->kind == FieldKind::Code ? compareCodes(this->text(), text) == 0 : this->text() == text;
}

} // namespace kestramole
