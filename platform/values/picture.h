#pragma once

#include "platform/values/field.h"

namespace kestramole {

/// How a value is shown and typed:
///   @s25               a text of up to 25 characters
///   @n25.2, @n-25.2    a number 25 characters wide with two decimals; only the second takes negatives
///   @n_8, @N05         a whole number without separators; one padded with zeros
///   @d6-, @D10-        31-12-2026; 2026-12-31
///   @t1, @t4           14:05; 14:05:09
class Picture {
public:
    Picture() = default;
    /// Throws std::invalid_argument for a notation other than the above.
    explicit Picture(std::string_view notation);
    /// The picture of a field that is given none.
    static Picture of(const FieldType& type);

    explicit operator bool() const { return style_ != Style::None; }
    bool operator==(const Picture&) const = default;
    bool isNumber() const { return style_ == Style::Number; }
    /// In characters; 0 when unlimited.
    int width() const { return width_; }

    /// From a value's plain text to what the user sees.
    std::string show(std::string_view plain) const;
    /// From what the user typed to the value's plain text. Throws ValueError for what does not fit.
    std::string read(std::string_view typed) const;

private:
    enum class Style { None, Text, Number, DayFirst, YearFirst, Time };

    std::string showNumber(const Decimal& number) const;
    std::string readNumber(std::string_view typed) const;

    Style style_ = Style::None;
    int width_ = 0;
    int places_ = 0;
    bool signed_ = false;
    bool grouped_ = true;
    bool zeroPadded_ = false;
};

/// formatted(line.QT, "@n25.2")
template <class T>
std::string formatted(const T& value, std::string_view picture)
{
    return Picture{picture}.show(toText(value));
}

} // namespace kestramole
