/*
 * Holds the text rules that names, codes and typed values share: trailing blanks are dropped, case
 * changes touch only the letters A to Z, and lengths count UTF-8 characters instead of bytes. The
 * views that clip, trim and left return point into the caller's text and must not outlive it.
 */
#include "platform/values/text.h"

#include <algorithm>
#include <ostream>

namespace kestramole {
namespace {

bool startsCharacter(char byte)
{
    // Bytes of the form 10xxxxxx continue a character; counting the others counts characters.
    return (byte & 0xC0) != 0x80;
}

std::string shifted(std::string_view text, char fromA, char toA)
{
    std::string result{text};
    for (char& letter : result)
        if (letter >= fromA && letter < fromA + 26) letter = static_cast<char>(letter - fromA + toA);
    return result;
}

} // namespace

std::string_view clip(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view trim(std::string_view text)
{
    text = clip(text);
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string upper(std::string_view text)
{
    return shifted(text, 'a', 'A');
}

std::string lower(std::string_view text)
{
    return shifted(text, 'A', 'a');
}

std::string replaced(std::string_view text, std::string_view what, std::string_view with)
{
    std::string result{text};
    // The search goes on behind the inserted text, so a replacement that contains `what` cannot
    // loop forever.
    for (auto at = result.find(what); at != result.npos; at = result.find(what, at + with.size()))
        result.replace(at, what.size(), with);
    return result;
}

int characterCount(std::string_view text)
{
    return static_cast<int>(std::ranges::count_if(text, startsCharacter));
}

std::string_view left(std::string_view text, int count)
{
    // The cut falls on a byte that starts a character, so a multi-byte character is never split.
    const auto end =
        std::ranges::find_if(text, [&](char byte) { return startsCharacter(byte) && count-- <= 0; });
    return {text.begin(), end};
}

std::weak_ordering compareCodes(std::string_view first, std::string_view second)
{
    return lower(clip(first)) <=> lower(clip(second));
}

Characters::Characters(std::string_view text, int limit) : text_{clip(text)}
{
    if (limit > 0 && characterCount(text_) > limit)
        throw ValueError{fmt::format("The text is longer than {} characters.", limit)};
    if (text_.find('\0') != text_.npos) throw ValueError{"The text holds a character that cannot be stored."};
}

std::ostream& operator<<(std::ostream& out, const Characters& text)
{
    return out << '"' << text.str() << '"';
}

} // namespace kestramole
