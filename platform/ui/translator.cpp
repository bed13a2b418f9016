#include "platform/ui/translator.h"

#include <algorithm>
#include <cctype>

namespace kestramole {
namespace {

/// Where the accelerator mark stands: the first "&" that does not belong to a doubled "&&".
std::size_t markOf(std::string_view text)
{
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&') continue;
        if (text[at + 1] != '&') return at;
        ++at;
    }
    return std::string_view::npos;
}

std::string withoutMark(std::string_view text, std::size_t mark)
{
    std::string plain{text};
    plain.erase(mark, 1);
    return plain;
}

} // namespace

void Translator::add(std::string_view english, std::string_view replacement)
{
    pairs_.insert_or_assign(std::string{english}, std::string{replacement});
    // A window that shows a caption without its hot key ("Insert" for "&Insert") is still translated;
    // a pair given for the plain text itself wins, whichever comes first.
    const auto mark = markOf(english);
    if (mark == std::string_view::npos) return;
    const auto replacementMark = markOf(replacement);
    auto plainReplacement = replacementMark == std::string_view::npos
                                ? std::string{replacement}
                                : withoutMark(replacement, replacementMark);
    pairs_.try_emplace(withoutMark(english, mark), std::move(plainReplacement));
}

std::string Translator::translate(std::string_view text) const
{
    if (const auto found = pairs_.find(std::string{text}); found != pairs_.end())
        return found->second.empty() ? std::string{text} : found->second;
    const auto mark = markOf(text);
    if (mark == std::string_view::npos) return std::string{text};
    const auto found = pairs_.find(withoutMark(text, mark));
    if (found == pairs_.end() || found->second.empty()) return std::string{text};

    auto translated = found->second;
    const auto letter = static_cast<unsigned char>(text[mark + 1]);
    auto at = std::find_if(translated.begin(), translated.end(),
                           [&](unsigned char c) { return std::tolower(c) == std::tolower(letter); });
    if (at == translated.end())
        at = std::find_if(translated.begin(), translated.end(),
                          [](unsigned char c) { return std::isalpha(c); });
    // A translation without a letter has nothing to underline, and a trailing mark would show as "&".
    if (at != translated.end()) translated.insert(at, '&');
    return translated;
}

Translator& moduleTranslator()
{
    static Translator translator;
    return translator;
}

} // namespace kestramole
