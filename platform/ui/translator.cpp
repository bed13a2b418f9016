#include "platform/ui/translator.h"

#include <algorithm>
#include <cctype>

namespace kestramole {
namespace {

std::string withoutMark(std::string_view text)
{
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&' && at + 1 < text.size() && text[at + 1] != '&') continue;
        plain += text[at];
    }
    return plain;
}

} // namespace

void Translator::add(std::string_view english, std::string_view replacement)
{
    if (replacement.empty()) return;
    pairs_.insert_or_assign(std::string{english}, std::string{replacement});
}

std::string Translator::translate(std::string_view text) const
{
    if (const auto found = pairs_.find(std::string{text}); found != pairs_.end()) return found->second;
    const auto mark = text.find('&');
    if (mark == std::string_view::npos || mark + 1 >= text.size()) return std::string{text};
    const auto found = pairs_.find(withoutMark(text));
    if (found == pairs_.end()) return std::string{text};

    auto translated = found->second;
    const auto letter = static_cast<unsigned char>(text[mark + 1]);
    auto at = std::find_if(translated.begin(), translated.end(),
                           [&](unsigned char c) { return std::tolower(c) == std::tolower(letter); });
    if (at == translated.end())
        at = std::find_if(translated.begin(), translated.end(),
                          [](unsigned char c) { return std::isalpha(c); });
    translated.insert(at, '&');
    return translated;
}

Translator& moduleTranslator()
{
    static Translator translator;
    return translator;
}

} // namespace kestramole
