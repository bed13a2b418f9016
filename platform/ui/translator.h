#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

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
    /// shown without its mark is translated by the pair of its marked form.
    std::string translate(std::string_view text) const;
    bool empty() const { return pairs_.empty(); }
    void clear() { pairs_.clear(); }

private:
    /// Texts with an empty replacement are kept too, so that their unmarked form cannot translate them.
    std::unordered_map<std::string, std::string> pairs_;
};

/// The module's translator, shared by all windows.
Translator& moduleTranslator();

} // namespace kestramole
