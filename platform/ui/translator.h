#pragma once

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestramole {

/// What a list control shows in place of its rows while it reads them.
constexpr std::string_view readingRecordsText = "Reading records...";

/// Replaces the texts of windows by their translations as each window opens. A text without a pair, or
/// whose replacement is empty, stays as it is; so do pictures and codes, whose replacements are empty.
class Translator {
public:
    void add(std::string_view english, std::string_view replacement);
    /// The translation of a caption, prompt or message. A text that is not in the table is also looked
    /// up without its "&" accelerator mark ("&&" is a plain "&" and stays), and its translation then
    /// takes the mark before the same letter when it has one, else before its first letter. A caption
    /// shown without its mark is translated by the pair of its marked form. A text of several lines,
    /// split by "|", may stand in the table as one line or line by line.
    std::string translate(std::string_view text) const;
    bool empty() const { return pairs_.empty(); }
    void clear() { pairs_.clear(); }

    /// While on, keeps every text with letters that was asked for and had no pair (for a text of several
    /// lines, each such line), so that a window whose texts were forgotten in the table is found.
    void noteUntranslated(bool on);
    /// The texts noted since the last call, each once, in the order first asked for.
    std::vector<std::string> takeUntranslated();

private:
    /// The translation of one line; empty when the table has no pair for it.
    std::optional<std::string> lookUp(std::string_view text) const;
    void note(std::string_view text) const;

    /// Texts with an empty replacement are kept too, so that their unmarked form cannot translate them.
    std::unordered_map<std::string, std::string> pairs_;
    mutable std::mutex noted_;
    std::atomic<bool> noting_ = false;
    mutable std::vector<std::string> untranslated_;
};

/// The module's translator, shared by all windows.
Translator& moduleTranslator();

/// A message that holds values ("Vehicle {} already occupied by Sheet No {}"): the module's translator
/// translates the pattern, whose places the values then fill as fmt fills them, so that a translation may
/// put the values where its language wants them ("{1} ... {0}").
template <class... Values>
std::string translatedWith(std::string_view pattern, const Values&... values)
{
    return fmt::format(fmt::runtime(moduleTranslator().translate(pattern)), values...);
}

} // namespace kestramole
