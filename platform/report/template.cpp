/*
 * Reads a report file's text into a ReportTemplate in one pass over its lines, and throws
 * ReportError with the source and line at the first thing it cannot accept. The reader splits the
 * text into lines and moves one shared position through them; the first word of a statement picks
 * the method that handles it, and a query, band or detail goes on to consume the lines down to its
 * own "end". Parameters and queries must therefore stand above their first use. What queries take
 * from each other's rows is checked last, once it is known which queries drive a detail.
 */
#include "platform/report/template.h"

#include "platform/values/picture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

namespace kestramole::report {
namespace {

// Millimetres, upright; page() swaps the two for landscape.
struct PageSize {
    std::string_view name;
    double width, height;
};

// The names stand in capitals because page() compares them with the upper-cased word of the file.
constexpr PageSize pageSizes[] = {
    {"A4", 210, 297}, {"A5", 148, 210}, {"LETTER", 215.9, 279.4}, {"LEGAL", 215.9, 355.6}};

/// Far more than a printed page can show; a file with more has lost its "end" lines.
constexpr int deepestDetails = 16;

// Letters, digits and underscores, not beginning with a digit. The casts matter: the character
// functions are undefined for a negative char, which a byte of an accented letter can be.
bool isName(std::string_view word)
{
    return !word.empty() && (std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_') &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The words are views into the given text, not copies, so the text must outlive them. font() also
// relies on this to find where a word lies in its line.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        const auto first = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        // Blanks at the end of the text leave nothing after them; without this test "page A4 "
        // would yield a third, empty word.
        if (at > first) words.push_back(text.substr(first, at - first));
    }
    return words;
}

/// A word of a damaged file, fit for a message: short, and without control characters.
std::string printable(std::string_view word)
{
    constexpr int longest = 20;
    std::string shown{left(word, longest)};
    // Compared as unsigned, so that the bytes of characters beyond ASCII, negative where char is
    // signed, are kept and only real control characters become "?".
    for (auto& character : shown)
        if (static_cast<unsigned char>(character) < ' ') character = '?';
    if (characterCount(word) > longest) shown += "…";
    return shown;
}

// Serves for one read: read() moves the finished template out. The lines and the source name are
// views, so both texts must live as long as the reader.
class Reader {
public:
    Reader(std::string_view text, std::string_view source) : source_{source}
    {
        // The loop also runs at the very end of the text, so a text ending in a line break gives
        // one more, empty line, and an empty text gives one empty line. For "a\nb" the starts are
        // 0 and 2, and the next one, 4, ends it.
        for (std::size_t at = 0; at <= text.size();) {
            auto end = std::min(text.find('\n', at), text.size());
            auto line = text.substr(at, end - at);
            // Query lines are taken over untrimmed, so the carriage return of a Windows line
            // ending would otherwise get into the SQL.
            if (line.ends_with('\r')) line.remove_suffix(1);
            lines_.push_back(line);
            at = end + 1;
        }
    }

    ReportTemplate read()
    {
        // "page header" and "page footer" are tried before plain "page", which would take "header"
        // for a page size. A second title, font or page header replaces the first, while bands and
        // details are added to the body in file order.
        while (nextStatement()) {
            const auto words = wordsOf(current());
            const auto keyword = lower(words[0]);
            if (keyword == "title")
                report_.title = std::string{trim(trim(current()).substr(words[0].size()))};
            else if (keyword == "page" && words.size() > 1 && lower(words[1]) == "header")
                report_.pageHeader = band(words, 2);
            else if (keyword == "page" && words.size() > 1 && lower(words[1]) == "footer")
                report_.pageFooter = band(words, 2);
            else if (keyword == "page")
                page(words);
            else if (keyword == "font")
                font(words);
            else if (keyword == "parameter")
                parameter(words);
            else if (keyword == "query")
                query(words);
            else if (keyword == "band")
                report_.body.push_back({band(words, 1), nullptr});
            else if (keyword == "detail")
                report_.body.push_back({nullptr, detail(words)});
            else
                fail(fmt::format("\"{}\" is not a statement of a report", printable(words[0])));
        }
        // Has to wait for the last line, because a detail further down may still turn a one-row
        // query into one that drives a detail.
        check(report_.body, {});
        return std::move(report_);
    }

private:
    // Without a line it names the current one. Blocks that run out of lines pass the line where
    // they opened, since the position then lies past the end of the file.
    [[noreturn]] void fail(std::string_view reason, int line = 0) const
    {
        // Reasons taken from an expression's syntax error may bring their own full stop; the
        // message adds one itself.
        if (reason.ends_with('.')) reason.remove_suffix(1);
        throw ReportError{fmt::format("{}, line {}: {}.", source_, line ? line : lineNumber(), reason)};
    }

    int lineNumber() const { return static_cast<int>(index_) + 1; }
    std::string_view current() const { return lines_[index_]; }

    /// Moves to the next line that is neither blank nor a comment; false at the end of the file.
    bool nextStatement()
    {
        // When this runs out, the position equals the number of lines and current() must not be
        // called.
        while (++index_ < lines_.size()) {
            const auto line = trim(lines_[index_]);
            if (!line.empty() && !line.starts_with('#')) return true;
        }
        return false;
    }

    // The word must stand alone on its line, in any case; "end detail" closes nothing.
    bool isEnd() const { return lower(trim(current())) == "end"; }

    // The whole word must be a number from 0 to 10000, so "12mm" and "-3" fail. The finite test is
    // needed because from_chars also reads "nan", which passes both range comparisons.
    double number(std::string_view word, std::string_view what) const
    {
        double value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value) || value < 0 ||
            value > 10000)
            fail(fmt::format("{} must be a number of millimetres, not \"{}\"", what, printable(word)));
        return value;
    }

    void page(const std::vector<std::string_view>& words)
    {
        if (words.size() < 2) fail("The page needs its size: A4, A5, Letter or Legal");
        const auto* size = std::find_if(std::begin(pageSizes), std::end(pageSizes),
                                        [&](const PageSize& known) { return known.name == upper(words[1]); });
        if (size == std::end(pageSizes)) fail(fmt::format("\"{}\" is not a page size", printable(words[1])));
        report_.pageWidth = size->width;
        report_.pageHeight = size->height;
        // Settings may come in any order. "landscape" swaps the size already set, making A4 297 by
        // 210; "margin" takes the next word along with it.
        for (std::size_t at = 2; at < words.size(); ++at) {
            const auto word = lower(words[at]);
            if (word == "landscape")
                std::swap(report_.pageWidth, report_.pageHeight);
            else if (word == "portrait")
                continue;
            else if (word == "margin" && at + 1 < words.size())
                report_.margin = number(words[++at], "The margin");
            else
                fail(fmt::format("\"{}\" is not a page setting", printable(words[at])));
        }
        // Tested after all settings, against the shorter side: on A5, 148 wide, a margin of 74 is
        // refused and 73 leaves 2 millimetres.
        if (report_.margin * 2 >= std::min(report_.pageWidth, report_.pageHeight))
            fail("The margins leave no room on the page");
    }

    void font(const std::vector<std::string_view>& words)
    {
        if (words.size() < 2) fail("The font needs its size in points");
        report_.fontSize = number(words[1], "The font size");
        if (report_.fontSize < 4 || report_.fontSize > 72) fail("The font size must be from 4 to 72 points");
        if (words.size() > 2) {
            const auto line = trim(current());
            // A family name may hold spaces, so it is the rest of the line from the third word on.
            // Both pointers lie in the same line, which makes their difference an offset: 8 in
            // "font 10 DejaVu Sans".
            report_.fontFamily = std::string{trim(line.substr(words[2].data() - line.data()))};
        }
    }

    void parameter(const std::vector<std::string_view>& words)
    {
        if (words.size() != 3 || !isName(words[1]))
            fail("A parameter is declared as: parameter Name text, date or number");
        const auto kind = lower(words[2]);
        const auto name = std::string{words[1]};
        // The lookup ignores case, so SiteID and siteid count as the same parameter.
        if (report_.parameter(name)) fail(fmt::format("The parameter {} is declared twice", name));
        if (upper(name) == "PAGE" || upper(name) == "PAGES")
            fail(fmt::format("{} is the page number, not a parameter", name));
        if (kind == "text")
            report_.parameters.push_back({name, ParameterKind::Text});
        else if (kind == "date")
            report_.parameters.push_back({name, ParameterKind::Date});
        else if (kind == "number")
            report_.parameters.push_back({name, ParameterKind::Number});
        else
            fail(fmt::format("\"{}\" is not a kind of parameter: text, date or number", printable(words[2])));
    }

    void query(const std::vector<std::string_view>& words)
    {
        if (words.size() != 2 || !isName(words[1])) fail("A query is declared as: query name");
        // Keeps the opening line for messages, because by the time the SQL is translated or
        // checked the position has moved on.
        Query query{std::string{words[1]}, "", {}, false, lineNumber()};
        if (report_.query(query.name)) fail(fmt::format("The query {} is declared twice", query.name));
        std::string sql;
        for (;;) {
            // Steps line by line instead of using nextStatement(), so blank lines and lines
            // starting with "#" stay part of the SQL.
            if (++index_ >= lines_.size()) fail("The query has no \"end\"", query.line);
            // An SQL line holding only "end" closes the query too, so the END of a CASE must share
            // its line with other text.
            if (isEnd()) break;
            // The line break is kept so that a "--" comment ends where its line does.
            sql.append(current()).append("\n");
        }
        if (trim(sql).empty()) fail("The query is empty", query.line);
        translate(query, sql);
        report_.queries.push_back(std::move(query));
    }

    /// Puts $1, $2 ... in place of the named values, outside quotes and comments, so that each is bound.
    void translate(Query& query, std::string_view sql) const
    {
        // Each turn takes one quoted piece, comment, named value or single character. "site =
        // $SiteID and id = $orders:ID" becomes "site = $1 and id = $2", with the references
        // SiteID, without a query, and ID of orders. A value named twice gets two numbers.
        for (std::size_t at = 0; at < sql.size();) {
            const char c = sql[at];
            // Copies from the current place through the closing mark and moves past it. When the
            // mark is missing, the rest of the SQL is copied; the second min keeps the end within
            // the text.
            const auto copyUntil = [&](std::string_view closing, std::size_t from) {
                const auto end = std::min(sql.find(closing, from), sql.size());
                const auto next = std::min(end + closing.size(), sql.size());
                query.sql.append(sql.substr(at, next - at));
                at = next;
            };
            if (c == '\'' || c == '"')
                copyUntil(std::string_view{&c, 1}, at + 1);
            else if (sql.substr(at, 2) == "--")
                copyUntil("\n", at);
            else if (sql.substr(at, 2) == "/*")
                copyUntil("*/", at + 2);
            else if (c == '$' && at + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[at + 1])))
                fail("A query names its values, as $SiteID, rather than numbering them", query.line);
            else if (c == '$' && at + 1 < sql.size() && isName(sql.substr(at + 1, 1))) {
                auto end = at + 1;
                // Reads the name that starts at end and leaves end just behind it, so a second
                // call can read the part after a colon.
                const auto word = [&] {
                    const auto first = end;
                    while (end < sql.size() && isName(sql.substr(first, end + 1 - first))) ++end;
                    return std::string{sql.substr(first, end - first)};
                };
                QueryReference reference{"", word()};
                // The first name turns out to be a query only when a colon and the start of a name
                // follow. A cast is left alone: "$Day::date" becomes "$1::date".
                if (end + 1 < sql.size() && sql[end] == ':' && isName(sql.substr(end + 1, 1))) {
                    ++end;
                    reference = {reference.name, word()};
                }
                // A name closed by another "$" opens a dollar-quoted text, whose contents this
                // scan would not recognise as quoted.
                if (end < sql.size() && sql[end] == '$')
                    fail("A query cannot use dollar quotes; write texts in single quotes", query.line);
                // Only parameters can be judged here; references to other queries are left to
                // check().
                if (reference.query.empty() && !report_.parameter(reference.name))
                    fail(fmt::format("${} is not a parameter of the report", reference.name), query.line);
                query.references.push_back(reference);
                // Counted after the reference was added, so $n belongs to references[n - 1].
                query.sql += fmt::format("${}", query.references.size());
                at = end;
            } else {
                query.sql += c;
                ++at;
            }
        }
    }

    // heightAt is the index of the height among the words: 1 for "band 10", 2 for "page header
    // 10". On return the position is on the band's "end", and the caller's next step goes past it.
    std::shared_ptr<const Band> band(const std::vector<std::string_view>& words, std::size_t heightAt)
    {
        auto band = std::make_shared<Band>();
        if (words.size() <= heightAt) fail("A band needs its height in millimetres");
        band->height = number(words[heightAt], "The height");
        for (auto at = heightAt + 1; at < words.size(); ++at) {
            // Only a detail's "before" band may repeat, as in "before 8 repeat".
            if (lower(words[at]) != "repeat" || lower(words[0]) != "before")
                fail(fmt::format("\"{}\" does not belong here", printable(words[at])));
            band->repeated = true;
        }
        const int opened = lineNumber();
        for (;;) {
            if (!nextStatement()) fail(fmt::format("The {} has no \"end\"", words[0]), opened);
            if (isEnd()) return band;
            band->elements.push_back(element());
        }
    }

    Element element() const
    {
        const auto line = trim(current());
        // Only the first "=" divides the line, so a shown text or expression may contain more of
        // them. Words before it are the kind, place and settings.
        const auto equals = line.find('=');
        const auto words = wordsOf(line.substr(0, std::min(equals, line.size())));
        // A line that begins with "=" is not blank, yet has no words before the sign.
        if (words.empty()) fail("A line of a band begins with what it draws: text, field, line or box");
        const auto kind = lower(words[0]);
        Element element{Element::Kind::Text};
        if (kind == "field")
            element.kind = Element::Kind::Field;
        else if (kind == "line")
            element.kind = Element::Kind::Line;
        else if (kind == "box")
            element.kind = Element::Kind::Box;
        else if (kind != "text")
            fail(fmt::format("\"{}\" is not something a band draws: text, field, line or box",
                             printable(words[0])));

        const bool drawsWords = element.kind == Element::Kind::Text || element.kind == Element::Kind::Field;
        if (drawsWords && equals == line.npos) fail(fmt::format("A {} needs \"= \" and what it shows", kind));
        if (!drawsWords && equals != line.npos) fail(fmt::format("A {} shows nothing after \"=\"", kind));
        if (words.size() < 5)
            fail(fmt::format("A {} needs four numbers: where it starts and its size", kind));
        double* place[] = {&element.x, &element.y, &element.width, &element.height};
        for (int at = 0; at < 4; ++at) *place[at] = number(words[at + 1], "A position or size");
        if (element.kind == Element::Kind::Line) {
            element.width -= element.x;
            element.height -= element.y;
        }
        // option() moves the index past a setting's value, so that the value is not read as a
        // setting itself.
        for (std::size_t at = 5; at < words.size(); ++at) option(element, words, at);

        if (drawsWords) {
            const auto shown = trim(line.substr(equals + 1));
            if (element.kind == Element::Kind::Text) {
                element.text = std::string{shown};
            } else {
                // Parsed while the position is still on this line, so that a syntax error is
                // reported with the right line number.
                auto value = std::make_shared<Expression>(shown);
                if (!value->syntaxError().empty()) fail(value->syntaxError());
                element.value = std::move(value);
            }
        }
        return element;
    }

    void option(Element& element, const std::vector<std::string_view>& words, std::size_t& at) const
    {
        const auto word = lower(words[at]);
        // A setting that lacks its value at the end of the line matches no case below and fails as
        // unknown. Where two settings conflict, the later one wins.
        const bool hasValue = at + 1 < words.size();
        if (word == "bold")
            element.bold = true;
        else if (word == "italic")
            element.italic = true;
        else if (word == "left")
            element.align = Align::Left;
        else if (word == "center")
            element.align = Align::Center;
        else if (word == "right")
            element.align = Align::Right;
        else if (word == "size" && hasValue)
            element.size = number(words[++at], "The font size");
        else if (word == "thickness" && hasValue)
            element.thickness = number(words[++at], "The thickness");
        else if (word == "picture" && hasValue) {
            element.picture = std::string{words[++at]};
            try {
                // Built only to see whether it throws; the element keeps the text.
                Picture{element.picture};
            } catch (const std::invalid_argument&) {
                fail(fmt::format("\"{}\" is not a picture", printable(element.picture)));
            }
        } else
            fail(fmt::format("\"{}\" is not a setting of a {}", printable(words[at]), lower(words[0])));
    }

    std::shared_ptr<const Detail> detail(const std::vector<std::string_view>& words)
    {
        if (words.size() != 2 || !isName(words[1])) fail("A detail names its query: detail lines");
        // Counts the details already open, so 16 may lie within each other and a seventeenth is
        // refused. This also bounds the recursion here and in check().
        if (details_ == deepestDetails) fail("The details are nested too deeply");
        ++details_;
        const int opened = lineNumber();
        auto detail = std::make_shared<Detail>();
        detail->query = std::string{words[1]};
        // Casting const away is allowed because report_ itself is not const. The pointer is used
        // at once, before another query could be added and move the vector.
        auto* query = const_cast<Query*>(report_.query(detail->query));
        if (!query) fail(fmt::format("There is no query {} above", detail->query));
        query->drivesDetail = true;
        for (;;) {
            if (!nextStatement()) fail("The detail has no \"end\"", opened);
            if (isEnd()) {
                // The count goes down only on this way out; a failure abandons the whole reader.
                --details_;
                return detail;
            }
            const auto inner = wordsOf(current());
            const auto keyword = lower(inner[0]);
            if (keyword == "before")
                detail->before = band(inner, 1);
            else if (keyword == "after")
                detail->after = band(inner, 1);
            else if (keyword == "band")
                detail->body.push_back({band(inner, 1), nullptr});
            else if (keyword == "detail")
                detail->body.push_back({nullptr, this->detail(inner)});
            else if (keyword == "total")
                detail->totals.push_back(total(inner));
            else
                fail(fmt::format("\"{}\" does not belong in a detail", printable(inner[0])));
        }
    }

    Total total(const std::vector<std::string_view>& words) const
    {
        const auto line = trim(current());
        const auto equals = line.find('=');
        // With a plain name second and "=" alone as the third word, the first "=" found in the
        // line is the one that divides it.
        if (words.size() < 4 || !isName(words[1]) || words[2] != "=")
            fail("A total is declared as: total Name = what it adds up");
        auto value = std::make_shared<Expression>(trim(line.substr(equals + 1)));
        if (!value->syntaxError().empty()) fail(value->syntaxError());
        return {std::string{words[1]}, std::move(value)};
    }

    /// A query may use the row of a detail that encloses it, or of a one-row query above it.
    void check(const std::vector<Block>& blocks, std::vector<std::string> enclosing) const
    {
        // The list is empty only in the outermost call, so the one-row queries are checked once
        // and not again for each nested detail.
        if (enclosing.empty())
            for (std::size_t at = 0; at < report_.queries.size(); ++at)
                if (!report_.queries[at].drivesDetail)
                    for (const auto& reference : report_.queries[at].references)
                        if (!reference.query.empty()) {
                            const auto* used = report_.query(reference.query);
                            // The queries lie in one vector, so comparing addresses compares their
                            // order in the file. This refuses a query further down and also the
                            // query itself, which rules out circles.
                            if (!used || used->drivesDetail || used >= &report_.queries[at])
                                fail(fmt::format("${}:{} is not the row of a one-row query above",
                                                 reference.query, reference.name),
                                     report_.queries[at].line);
                        }
        for (const auto& block : blocks) {
            if (!block.detail) continue;
            // Cannot be null: detail() has refused names of unknown queries.
            const auto* query = report_.query(block.detail->query);
            // A row is referred to by its query's name, so two open details of one query would
            // make such a reference ambiguous.
            for (const auto& name : enclosing)
                if (upper(name) == upper(query->name))
                    fail(fmt::format("The detail {} lies within a detail of the same query", query->name),
                         query->line);
            for (const auto& reference : query->references) {
                if (reference.query.empty()) continue;
                const auto* used = report_.query(reference.query);
                // The detail may enclose at any depth, not just directly.
                const bool encloses = std::any_of(enclosing.begin(), enclosing.end(), [&](const auto& name) {
                    return upper(name) == upper(reference.query);
                });
                if (!encloses && (!used || used->drivesDetail))
                    fail(
                        fmt::format("${}:{} is neither the row of an enclosing detail nor of a one-row query",
                                    reference.query, reference.name),
                        query->line);
            }
            // A copy for each detail, so that details side by side do not count as enclosing each
            // other.
            auto inner = enclosing;
            inner.push_back(query->name);
            check(block.detail->body, inner);
        }
    }

    std::string_view source_;
    std::vector<std::string_view> lines_;
    // One before the first line: the first increment wraps round to 0.
    std::size_t index_ = static_cast<std::size_t>(-1);
    int details_ = 0; ///< the details open around the current line
    ReportTemplate report_;
};

} // namespace

// Ignores case and answers null for an unknown name. The pointer leads into the vector and holds
// only until a parameter is added.
const ReportParameter* ReportTemplate::parameter(std::string_view name) const
{
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const auto& known) { return upper(known.name) == upper(name); });
    return found == parameters.end() ? nullptr : &*found;
}

// Works as parameter() does; Reader::check() also relies on the pointer to tell which query comes
// first.
const Query* ReportTemplate::query(std::string_view name) const
{
    const auto found = std::find_if(queries.begin(), queries.end(),
                                    [&](const auto& known) { return upper(known.name) == upper(name); });
    return found == queries.end() ? nullptr : &*found;
}

// The template owns copies of its texts, so `text` and `source` need to last only for this call.
ReportTemplate parseReport(std::string_view text, std::string_view source)
{
    return Reader{text, source}.read();
}

} // namespace kestramole::report
