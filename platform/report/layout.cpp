/*
 * Turns a template, its parameter values and the rows of its queries into pages of items placed in
 * millimetres. The constructor converts the parameters and works out the space between page header
 * and footer; run() then fetches the queries that drive no detail, walks the body, and draws page
 * headers and footers last. body() and detail() call each other for nested details. A band is
 * evaluated when it is drawn, from what names_ holds at that moment, so values must be bound
 * before the band is placed.
 */
#include "platform/report/layout.h"

#include "platform/data/connection.h"
#include "platform/values/picture.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace kestramole::report {
namespace {

// Zero, a negative number and a number that the conversion refuses with ValueError all give the
// empty date.
Date dateOfDay(const Decimal& number)
{
    try {
        return number > 0 ? Date::fromDayNumber(number.toLong()) : Date{};
    } catch (const ValueError&) {
        return {};
    }
}

/// A parameter's value as its declared kind needs it, whatever kind of value it was given.
ExpressionValue asKind(ParameterKind kind, const ExpressionValue& value)
{
    switch (kind) {
    case ParameterKind::Text: return value.text();
    case ParameterKind::Number: return value.number();
    case ParameterKind::Date: break;
    }
    // A date passes unchanged, a number is taken as a day number, and text that does not parse
    // becomes the empty date.
    if (value.isDate()) return value;
    if (value.isNumber()) return dateOfDay(value.number());
    try {
        return Date::parse(trim(value.text()));
    } catch (const ValueError&) {
        return Date{};
    }
}

Parameter bound(const ExpressionValue& value)
{
    // An empty date goes to the query as null, whereas an empty text stays an empty text.
    if (value.isDate() && value.text().empty()) return Parameter{std::nullopt};
    return Parameter{value.text()};
}

ExpressionValue columnValue(const Result& result, int row, int column)
{
    const auto text = result.text(row, column);
    try {
        switch (result.columnKind(column)) {
        case FieldKind::Whole:
        case FieldKind::Decimal:
        case FieldKind::Real: return text.empty() ? Decimal{0} : Decimal::parse(text);
        case FieldKind::Date: return Date::parse(text);
        default: break;
        }
    } catch (const ValueError&) {
        // A cell that does not parse becomes zero, in a date column too; under a date picture
        // shown() turns that zero into the empty date.
        return Decimal{0};
    }
    return std::string{text};
}

/// What a value looks like in print: one line, with no character that could move the pen.
std::string plain(std::string text)
{
    // The cast matters where char is signed: bytes above 127, as in UTF-8 letters, would be
    // negative there and be blanked as control characters.
    for (auto& character : text)
        if (static_cast<unsigned char>(character) < ' ') character = ' ';
    return text;
}

std::string shown(const ExpressionValue& value, const std::string& notation)
{
    if (notation.empty()) return value.text();
    const Picture picture{notation};
    try {
        // A d in second place marks a date picture, so a number under it is first converted from a
        // day number to a date.
        const bool datePicture = notation.size() > 1 && (notation[1] == 'd' || notation[1] == 'D');
        if (datePicture && value.isNumber()) return picture.show(dateOfDay(value.number()).text());
        return picture.show(value.text());
    } catch (const ValueError&) {
        return "";
    }
}

std::string keyOf(std::string_view name)
{
    return upper(name);
}

class Layout {
public:
    Layout(const ReportTemplate& report, const ParameterValues& given) : report_{report}
    {
        for (const auto& parameter : report.parameters) {
            // The search runs through all given values without stopping, so the last one given
            // under a name wins. A parameter that was not given is converted from the empty value.
            ExpressionValue value;
            for (const auto& [name, givenValue] : given)
                if (upper(name) == upper(parameter.name)) value = givenValue;
            value = asKind(parameter.kind, value);
            parameters_.insert_or_assign(keyOf(parameter.name), value);
            names_.bindValue(parameter.name, value);
        }
        document_ = {report.title,      report.pageWidth, report.pageHeight,
                     report.fontFamily, report.fontSize,  {}};
        // Bands may fill the space from top_ to bottom_. With a page 297 high, margin 10, header
        // 20 and footer 15, that is from 30 to 272.
        top_ = report.margin + (report.pageHeader ? report.pageHeader->height : 0);
        bottom_ = report.pageHeight - report.margin - (report.pageFooter ? report.pageFooter->height : 0);
        if (bottom_ <= top_) throw ReportError{"The page header and footer leave no room on the page."};
    }

    Document run()
    {
        // These queries run once, in template order. rowsOf() looks up the row it refers to in
        // rows_, so a query must come after those it refers to.
        for (const auto& query : report_.queries) {
            if (query.drivesDetail) continue;
            const auto result = rowsOf(query);
            current(query.name, result, result.rowCount() > 0 ? 0 : -1);
        }
        body(report_.body);
        // An empty body still gets one page, which carries the page header and footer; the preview
        // also relies on there being a page to show.
        if (document_.pages.empty()) newPage();
        const auto count = static_cast<int>(document_.pages.size());
        // The page count is known only once the body is laid out, so headers and footers are drawn
        // now. They therefore see the rows and totals that the body left bound last.
        names_.bindValue("PAGES", count);
        for (int page = 0; page < count; ++page) {
            names_.bindValue("PAGE", page + 1);
            auto& items = document_.pages[page].items;
            if (report_.pageHeader) draw(*report_.pageHeader, report_.margin, items);
            if (report_.pageFooter) draw(*report_.pageFooter, bottom_, items);
        }
        return std::move(document_);
    }

private:
    Result rowsOf(const Query& query)
    {
        // Values are collected in the order of the references, which is the order they are bound
        // in. A reference without a query name means a report parameter.
        Parameters values;
        for (const auto& reference : query.references) {
            if (reference.query.empty()) {
                values.push_back(bound(parameters_.at(keyOf(reference.name))));
                continue;
            }
            const auto& [result, row] = rows_.at(keyOf(reference.query));
            int column = 0;
            while (column < result.columnCount() && upper(result.columnName(column)) != upper(reference.name))
                ++column;
            if (column == result.columnCount())
                throw ReportError{fmt::format("The query {} uses {}:{}, which the query {} does not answer.",
                                              query.name, reference.query, reference.name, reference.query)};
            // A row index of -1 stands for a query that answered nothing, and its columns are
            // bound as null.
            values.push_back(row < 0 ? Parameter{std::nullopt} : bound(columnValue(result, row, column)));
        }
        return connection().executeOnce(query.sql, values);
    }

    /// Makes the row's columns known as query:column; without a row they are empty.
    void current(const std::string& query, const Result& result, int row)
    {
        // Replaces the query's former row, so that nested queries and expressions both follow the
        // row being laid out.
        rows_.insert_or_assign(keyOf(query), std::pair{result, row});
        for (int column = 0; column < result.columnCount(); ++column)
            names_.bindValue(fmt::format("{}:{}", query, result.columnName(column)),
                             row < 0 ? ExpressionValue{} : columnValue(result, row, column));
    }

    void body(const std::vector<Block>& blocks)
    {
        for (const auto& block : blocks)
            if (block.band)
                place(*block.band);
            else
                detail(*block.detail);
    }

    void detail(const Detail& detail)
    {
        const auto& query = *report_.query(detail.query);
        const auto result = rowsOf(query);
        // Without rows the detail leaves no trace: neither its before band nor its after band is
        // placed.
        if (result.rowCount() == 0) return;
        std::vector<Decimal> sums(detail.totals.size());
        for (const auto& total : detail.totals) names_.bindValue("total:" + total.name, 0);

        // The first row is made current before the opening band, so that the band can show its
        // columns; the totals are still zero there.
        current(query.name, result, 0);
        if (detail.before) place(*detail.before);
        // The heading joins headings_ only after it is placed. Were it there earlier, a page begun
        // by that very placing would draw it twice.
        if (detail.before && detail.before->repeated) headings_.push_back(detail.before.get());
        for (int row = 0; row < result.rowCount(); ++row) {
            current(query.name, result, row);
            // Totals are raised before the row's body is placed, so they are running totals that
            // include the row. For values 5 and 7 the body sees 5, then 12, and the after band
            // sees 12.
            for (std::size_t at = 0; at < sums.size(); ++at) {
                sums[at] = sums[at] + detail.totals[at].value->evaluate(names_).value.number();
                names_.bindValue("total:" + detail.totals[at].name, sums[at]);
            }
            body(detail.body);
        }
        // The heading is removed first, so a page begun by the after band does not repeat it.
        if (detail.before && detail.before->repeated) headings_.pop_back();
        if (detail.after) place(*detail.after);
    }

    void newPage()
    {
        document_.pages.emplace_back();
        y_ = top_;
        // Repeated headings go on from the outermost detail inwards, each evaluated with the rows
        // current now.
        for (const auto* heading : headings_) {
            draw(*heading, y_, document_.pages.back().items);
            y_ += heading->height;
        }
        // Headings do not count as body. Otherwise a band too tall for the rest of the page would
        // leave a page with headings alone.
        bodyOnPage_ = false;
    }

    /// A band goes on a new page when it does not fit, unless the page holds nothing else: then it is cut.
    void place(const Band& band)
    {
        // The comparison is strict: with bottom_ at 272 and y_ at 260, a band 12 high stays and
        // one 13 high moves to a new page.
        if (document_.pages.empty() || (y_ + band.height > bottom_ && bodyOnPage_)) newPage();
        draw(band, y_, document_.pages.back().items);
        y_ += band.height;
        bodyOnPage_ = true;
    }

    void draw(const Band& band, double top, std::vector<Placed>& items) const
    {
        for (const auto& element : band.elements) {
            Placed item{element.kind,     report_.margin + element.x,
                        top + element.y,  element.width,
                        element.height,   element.text,
                        element.align,    element.bold,
                        element.italic,   element.size,
                        element.thickness};
            bool isNumber = false;
            if (element.kind == Element::Kind::Field) {
                const auto value = element.value->evaluate(names_).value;
                // A number picture makes a field numeric even when its value is text. This decides
                // the automatic alignment and whether an overlong value is shown as marks.
                isNumber =
                    value.isNumber() || (!element.picture.empty() && Picture{element.picture}.isNumber());
                item.text = shown(value, element.picture);
            }
            item.text = plain(std::move(item.text));
            item.isNumber = isNumber;
            if (item.align == Align::Automatic) item.align = isNumber ? Align::Right : Align::Left;
            items.push_back(std::move(item));
        }
    }

    // Held by reference, as are the bands in headings_, so the template must outlive the layout.
    const ReportTemplate& report_;
    BoundNames names_;
    std::map<std::string, ExpressionValue> parameters_;
    // Each query's result and current row index, under the upper-case query name; the index is -1
    // when there is no row.
    std::map<std::string, std::pair<Result, int>> rows_;
    std::vector<const Band*> headings_;
    Document document_;
    double top_ = 0, bottom_ = 0, y_ = 0;
    bool bodyOnPage_ = false;
};

} // namespace

std::vector<std::string> Document::pageTexts() const
{
    std::vector<std::string> texts;
    for (const auto& page : pages) {
        std::vector<const Placed*> shown;
        for (const auto& item : page.items)
            if (!item.text.empty()) shown.push_back(&item);
        // Headers and footers are added after the body, so items need sorting from top to bottom,
        // then left to right. The stable sort keeps drawing order for items at the same spot.
        std::stable_sort(shown.begin(), shown.end(), [](const Placed* first, const Placed* second) {
            return std::pair{first->y, first->x} < std::pair{second->y, second->x};
        });
        std::string text;
        for (const auto* item : shown) text.append(text.empty() ? "" : "\n").append(item->text);
        texts.push_back(std::move(text));
    }
    return texts;
}

Document layOut(const ReportTemplate& report, const ParameterValues& values)
{
    return Layout{report, values}.run();
}

} // namespace kestramole::report
