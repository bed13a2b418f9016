#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <limits>

namespace kestramole {

// Every value has one plain text, in which it travels to and from the database. The empty text reads as
// the empty value of any type.

std::string realToText(double real);
double realFromText(std::string_view text);
long wholeFromText(std::string_view text, long least, long most);

template <class T>
std::string toText(const T& value)
{
    if constexpr (TextLike<T>)
        return std::string{clip(value)};
    else if constexpr (std::is_floating_point_v<T>)
        return realToText(value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return std::to_string(static_cast<long>(value));
    else
        return value.text();
}

/// Throws ValueError when T cannot hold what the text says.
template <class T>
T fromText(std::string_view text)
{
    if (text.empty()) return T{};
    if constexpr (TextLike<T>)
        return T{clip(text)};
    else if constexpr (std::is_same_v<T, bool>)
        return text != "f" && text != "0";
    else if constexpr (std::is_floating_point_v<T>)
        return realFromText(text);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(fromText<std::underlying_type_t<T>>(text));
    else if constexpr (std::is_integral_v<T>)
        return static_cast<T>(
            wholeFromText(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    else
        return T::parse(text);
}

enum class FieldKind { Text, Code, Whole, Decimal, Real, Date, Time };

/// What controls, lists and records need to know of a value's type.
struct FieldType {
    FieldKind kind;
    int length; ///< characters of a text or digits of a decimal; 0 when unlimited
    int places;
    std::string (*read)(const void* field);
    void (*write)(void* field, std::string_view text);

    bool isText() const { return kind == FieldKind::Text || kind == FieldKind::Code; }
    bool isNumber() const { return !isText() && kind != FieldKind::Date && kind != FieldKind::Time; }
    std::string_view emptyText() const { return isNumber() ? "0" : ""; }
};

template <class T>
constexpr FieldKind kindOf = isCode<T>                       ? FieldKind::Code
                             : TextLike<T>                   ? FieldKind::Text
                             : std::is_floating_point_v<T>   ? FieldKind::Real
                             : std::derived_from<T, Decimal> ? FieldKind::Decimal
                             : std::is_same_v<T, Date>       ? FieldKind::Date
                             : std::is_same_v<T, Time>       ? FieldKind::Time
                                                             : FieldKind::Whole;

template <class T>
constexpr int lengthOf = 0;
template <int Limit>
constexpr int lengthOf<Text<Limit>> = Limit;
template <int Limit>
constexpr int lengthOf<Code<Limit>> = Limit;
template <int Digits, int Places>
constexpr int lengthOf<Numeric<Digits, Places>> = Digits;

template <class T>
constexpr int placesOf = 0;
template <int Digits, int Places>
constexpr int placesOf<Numeric<Digits, Places>> = Places;

template <class T>
inline constexpr FieldType fieldType{
    kindOf<T>, lengthOf<T>, placesOf<T>,
    [](const void* field) { return toText(*static_cast<const T*>(field)); },
    [](void* field, std::string_view text) { *static_cast<T*>(field) = fromText<T>(text); }};

/// The types that a field can have.
template <class T>
concept Storable =
    !std::is_const_v<T> && (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                            std::derived_from<T, Characters> || std::derived_from<T, Decimal> ||
                            std::is_same_v<T, Date> || std::is_same_v<T, Time>);

/// A reference to a record's field or a window's own value, whatever its type.
class Field {
public:
    Field() = default;
    template <Storable T>
    Field(T& value) : address_{&value}, type_{&fieldType<T>}
    {
    }
    Field(void* address, const FieldType& type) : address_{address}, type_{&type} {}

    explicit operator bool() const { return address_ != nullptr; }
    bool operator==(const Field& other) const { return address_ == other.address_; }
    const FieldType& type() const { return *type_; }

    std::string text() const { return type_->read(address_); }
    /// Throws ValueError, and leaves the field as it was, when it cannot hold the value.
    void assign(std::string_view text) const { type_->write(address_, text); }
    bool empty() const { return text() == type_->emptyText(); }
    /// Compares as the type does: a code whatever its letter case.
    bool holds(std::string_view text) const;

private:
    void* address_ = nullptr;
    const FieldType* type_ = nullptr;
};

} // namespace kestramole
