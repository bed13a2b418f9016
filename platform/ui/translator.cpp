#include "platform/ui/translator.h"

#include <algorithm>
#include <cctype>
#include <utility>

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

std::optional<std::string> Translator::lookUp(std::string_view text) const
{
    if (const auto found = pairs_.find(std::string{text}); found != pairs_.end())
        return found->second.empty() ? std::string{text} : found->second;
    const auto mark = markOf(text);
    if (mark == std::string_view::npos) return std::nullopt;
    const auto found = pairs_.find(withoutMark(text, mark));
    if (found == pairs_.end()) return std::nullopt;
    if (found->second.empty()) return std::string{text};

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

std::string Translator::translate(std::string_view text) const
{
    if (auto whole = lookUp(text)) return std::move(*whole);
    if (text.find('|') == std::string_view::npos) {
        note(text);
        return std::string{text};
    }
    // The table may hold the text as one line, or its lines one by one.
    auto joined = std::string{text};
    std::erase(joined, '|');
    if (auto oneLine = lookUp(joined)) return std::move(*oneLine);
    std::string lines;
    for (std::size_t start = 0;;) {
        const auto end = text.find('|', start);
        const auto line = text.substr(start, end - start);
        if (auto translated = lookUp(line)) {
            lines += *translated;
        } else {
            note(line);
            lines += line;
        }
        if (end == std::string_view::npos) break;
        lines += '|';
        start = end + 1;
    }
    return lines;
}

void Translator::noteUntranslated(bool on)
{
    const std::lock_guard lock{noted_};
    noting_ = on;
    untranslated_.clear();
}

std::vector<std::string> Translator::takeUntranslated()
{
    const std::lock_guard lock{noted_};
    return std::exchange(untranslated_, {});
}

void Translator::note(std::string_view text) const
{
    if (!noting_ || std::ranges::none_of(text, [](unsigned char c) { return std::isalpha(c); })) return;
    const std::lock_guard lock{noted_};
    if (std::ranges::find(untranslated_, text) == untranslated_.end()) untranslated_.emplace_back(text);
}

Translator& moduleTranslator()
{
    static Translator translator;
    return translator;
}

} // namespace kestramole
