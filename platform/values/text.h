#pragma once

#include "platform/values/value_error.h"

#include <fmt/format.h>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kestramole {

/// Without its trailing blanks, which never matter.
std::string_view clip(std::string_view text);
std::string_view trim(std::string_view text);
std::string upper(std::string_view text);
std::string lower(std::string_view text);
std::string replaced(std::string_view text, std::string_view what, std::string_view with);
/// The length of a UTF-8 text in characters.
int characterCount(std::string_view text);
/// The first `count` characters: for the few places where a text is meant to be cut.
std::string_view left(std::string_view text, int count);
/// The order of codes, the same as the database's: by their lower-case bytes.
std::weak_ordering compareCodes(std::string_view first, std::string_view second);

template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

/// What Text and Code share: a UTF-8 text without trailing blanks.
class Characters {
public:
    const std::string& str() const { return text_; }
    operator std::string_view() const { return text_; }
    bool empty() const { return text_.empty(); }
    void clear() { text_.clear(); }
    bool startsWith(std::string_view prefix) const { return text_.starts_with(prefix); }

protected:
    Characters() = default;
    /// Throws ValueError when the text is longer than `limit` characters (0: no limit).
    Characters(std::string_view text, int limit);

private:
    std::string text_;
};

/// Free text of at most Limit characters. Assigning a longer one throws ValueError.
template <int Limit = 0>
struct Text : Characters {
    Text() = default;
    Text(const TextLike auto& text) : Characters{text, Limit} {}
};

/// An ID, document number or login: it keeps its letter case, and compares without regard to it.
template <int Limit = 0>
struct Code : Characters {
    Code() = default;
    Code(const TextLike auto& text) : Characters{text, Limit} {}
};

template <class T>
constexpr bool isCode = false;
template <int Limit>
constexpr bool isCode<Code<Limit>> = true;

/// Any text that a Text or Code can be compared with.
template <class Other, class First>
concept ComparableText = TextLike<First> && TextLike<Other> &&
    (std::derived_from<First, Characters> || std::derived_from<Other, Characters>);

template <class First, ComparableText<First> Second>
std::weak_ordering operator<=>(const First& first, const Second& second)
{
    if constexpr (isCode<First> || isCode<Second>) return compareCodes(first, second);
    return clip(first) <=> clip(second);
}

template <class First, ComparableText<First> Second>
bool operator==(const First& first, const Second& second)
{
    return (first <=> second) == 0;
}

std::ostream& operator<<(std::ostream& out, const Characters& text);

} // namespace kestramole

template <std::derived_from<kestramole::Characters> T>
struct fmt::formatter<T> : fmt::formatter<fmt::string_view> {
    auto format(const T& text, auto& context) const
    {
        return formatter<fmt::string_view>::format(text.str(), context);
    }
};
