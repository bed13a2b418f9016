/*
 * Turns a value's plain text into what a window shows, and what was typed back into plain text, as
 * a picture notation directs. The constructor parses the notation once into a style, a width and a
 * few flags; show and read then branch on that style. Typed dates and times are first split into
 * groups of digits, numbers go through Decimal. Input that does not fit throws ValueError, so a
 * caller gets either valid plain text or a message for the user.
 */
#include "platform/values/picture.h"

#include <cstdlib>
#include <vector>

namespace kestramole {
namespace {

/// The groups of digits in "31-12-26", "31/12/2026" or "14:05"; none when anything else is in the text.
std::vector<std::string> digitGroups(std::string_view typed)
{
    std::vector<std::string> groups{""};
    for (const char character : typed) {
        // Eight digits at most keep std::stoi within int later; a ninth fails the separator test
        // too and the whole text is refused.
        if (character >= '0' && character <= '9' && groups.back().size() < 8)
            groups.back() += character;
        else if (std::string_view{"-/.: "}.find(character) != typed.npos && !groups.back().empty())
            groups.emplace_back();
        else
            return {};
    }
    // A closing separator leaves an empty group behind: "31-12-" counts as two groups, like
    // "31-12".
    if (groups.back().empty()) groups.pop_back();
    return groups;
}

/// Clerks leave out what they can: "311226" and "31-12" are dates too.
Date readDate(std::string_view typed, bool yearFirst)
{
    auto groups = digitGroups(typed);
    if (groups.size() == 1 && (groups[0].size() == 6 || groups[0].size() == 8)) {
        const auto digits = groups[0];
        // Year first, "20261231" splits after 4 digits and "261231" after 2; day first, the split
        // is after 2.
        const auto lead = yearFirst ? digits.size() - 4 : 2;
        groups = {digits.substr(0, lead), digits.substr(lead, 2), digits.substr(lead + 2)};
    }
    // From here on the day stands first and the year last. A first group of four digits marks a
    // year even in a day-first picture.
    if (groups.size() == 3 && (yearFirst || groups[0].size() == 4)) std::swap(groups[0], groups[2]);
    if (groups.size() == 2 && !yearFirst) groups.push_back(std::to_string(Date::today().year()));
    if (groups.size() != 3 || (groups[2].size() != 2 && groups[2].size() != 4))
        throw ValueError{"This is not a valid date."};

    int year = std::stoi(groups[2]);
    // Two digits mean a year at most 20 ahead: when today is in 2026, "46" reads as 2046 and "47"
    // as 1947.
    if (groups[2].size() == 2) year += 2000 + year > Date::today().year() + 20 ? 1900 : 2000;
    return {year, std::stoi(groups[1]), std::stoi(groups[0])};
}

Time readTime(std::string_view typed)
{
    auto groups = digitGroups(typed);
    // "1405" has no seconds left, so the third group becomes "0"; "140509" gives "009", which
    // std::stoi reads as 9.
    if (groups.size() == 1 && (groups[0].size() == 4 || groups[0].size() == 6))
        groups = {groups[0].substr(0, 2), groups[0].substr(2, 2), "0" + groups[0].substr(4)};
    if (groups.empty() || groups.size() > 3) throw ValueError{"This is not a valid time."};
    groups.resize(3, "0");
    return {std::stoi(groups[0]), std::stoi(groups[1]), std::stoi(groups[2])};
}

/// Separators must stand where they belong: "1,5" is more likely meant as one and a half than as 15.
bool separatesThousands(std::string_view number)
{
    // In "1,234,567" the commas stand 8 and 4 before the end, both multiples of four; in "1,5" the
    // distance is 2.
    const auto point = std::min(number.find('.'), number.size());
    for (auto at = number.find(','); at != number.npos; at = number.find(',', at + 1))
        if (at > point || (point - at) % 4 != 0) return false;
    return true;
}

} // namespace

Picture::Picture(std::string_view notation)
{
    const auto text = lower(notation);
    if (text.starts_with("@s")) {
        style_ = Style::Text;
        width_ = std::atoi(text.c_str() + 2);
    } else if (text.starts_with("@n")) {
        style_ = Style::Number;
        // In a notation without digits this is the text's end, where reading one character still
        // yields a zero byte.
        const auto digits = std::min(text.find_first_of("0123456789"), text.size());
        signed_ = text.find('-') < digits;
        zeroPadded_ = text[digits] == '0';
        grouped_ = !zeroPadded_ && text.find('_') == text.npos;
        width_ = std::atoi(text.c_str() + digits);
        if (const auto point = text.find('.'); point != text.npos)
            places_ = std::atoi(text.c_str() + point + 1);
    } else if (text.starts_with("@d6") || text.starts_with("@d06") || text.starts_with("@d10")) {
        style_ = text.starts_with("@d10") ? Style::YearFirst : Style::DayFirst;
        width_ = 10;
    } else if (text == "@t1" || text == "@t4") {
        style_ = Style::Time;
        width_ = text == "@t1" ? 5 : 8;
    } else {
        throw std::invalid_argument{"Unknown picture " + text};
    }
}

Picture Picture::of(const FieldType& type)
{
    switch (type.kind) {
    case FieldKind::Whole: return Picture{"@n-_11"};
    case FieldKind::Decimal: return Picture{type.length > 0 && type.length < 10 ? "@n-7.2" : "@n-25.2"};
    case FieldKind::Real: return Picture{"@n-25.2"};
    case FieldKind::Date: return Picture{"@d6-"};
    case FieldKind::Time: return Picture{"@t4"};
    default: return Picture{fmt::format("@s{}", type.length)};
    }
}

std::string Picture::show(std::string_view plain) const
{
    switch (style_) {
    case Style::Number: return showNumber(Decimal::parseOrZero(plain));
    case Style::DayFirst: return Date::parse(plain).dayMonthYear();
    case Style::Time: return Time::parse(plain).text().substr(0, width_);
    default: return std::string{plain};
    }
}

std::string Picture::read(std::string_view typed) const
{
    if (trim(typed).empty()) return "";
    switch (style_) {
    case Style::Number: return readNumber(trim(typed));
    case Style::DayFirst:
    case Style::YearFirst: return readDate(trim(typed), style_ == Style::YearFirst).text();
    case Style::Time: return readTime(trim(typed)).text();
    default:
        // Leading blanks are kept and count towards the width; trailing ones do neither.
        if (width_ > 0 && characterCount(clip(typed)) > width_)
            throw ValueError{fmt::format("The text is longer than {} characters.", width_)};
        return std::string{clip(typed)};
    }
}

std::string Picture::showNumber(const Decimal& number) const
{
    auto text = number.abs().text(places_);
    // "1234567.00" gets its commas from the right: first "1234,567.00", then "1,234,567.00".
    if (grouped_)
        for (auto end = std::min(text.find('.'), text.size()); end > 3; end -= 3) text.insert(end - 3, ",");
    if (zeroPadded_) text = fmt::format("{:0>{}}", text, width_);
    // The sign comes from the rounded number, so -0.004 with two places shows as 0.00, without a
    // minus.
    return number.rounded(places_) < 0 ? "-" + text : text;
}

std::string Picture::readNumber(std::string_view typed) const
{
    if (!separatesThousands(typed) || typed.find_first_of("eE") != typed.npos)
        throw ValueError{"This is not a number."};
    const auto number = Decimal::parse(replaced(typed, ",", "")).rounded(places_);
    if (number < 0 && !signed_) throw ValueError{"The number cannot be negative."};
    // The width covers commas and sign as shown: under "@n-7.2", 1234.5 becomes "1,234.50", 8
    // characters, and is refused.
    if (width_ > 0 && characterCount(showNumber(number)) > width_)
        throw ValueError{"The number is too large."};
    return number.text();
}

} // namespace kestramole
