#include "platform/data/query.h"

#include <fmt/format.h>

#include <algorithm>

namespace kestramole {
namespace {

/// What a column that a join did not find sorts as: its empty value.
std::string_view emptyLiteral(const FieldType& type)
{
    switch (type.kind) {
    case FieldKind::Text:
    case FieldKind::Code: return "''";
    case FieldKind::Date: return "'0001-01-01'::date";
    case FieldKind::Time: return "'00:00'::time";
    default: return "0";
    }
}

std::string boundaryValue(const FieldType& type, std::string text)
{
    if (!text.empty() || type.isText()) return text;
    if (type.kind == FieldKind::Date) return "0001-01-01";
    if (type.kind == FieldKind::Time) return "00:00";
    return "0";
}

/// A LIKE pattern of a typed prefix: the user's "%" stays a wildcard, every other character is itself.
std::string prefixPattern(std::string_view prefix)
{
    std::string pattern;
    for (const char c : prefix) {
        if (c == '\\' || c == '_') pattern += '\\';
        pattern += c;
    }
    return pattern + '%';
}

} // namespace

Query::Query(Record& from, std::vector<Join> joins) : records_{&from}
{
    for (auto& join : joins) {
        records_.push_back(join.record);
        joins_.push_back(std::move(join.on));
    }
    setOrder({});
}

void Query::setOrder(SortOrder order)
{
    order_ = std::move(order);
    fullOrder_ = order_;
    const bool descending = !order_.empty() && order_.front().descending;
    for (const auto* record : records_) {
        const auto& table = record->table();
        for (const auto part : table.key) {
            const auto field = record->field(table.columns[part]);
            const bool present =
                std::ranges::any_of(fullOrder_, [&](const SortKey& key) { return key.field == field; });
            if (!present) fullOrder_.push_back({field, descending});
        }
        if (!table.key.empty()) break; // the listed table's key orders every row
    }
    walk_ = walkOf();
}

std::string Query::columnOf(Field field) const
{
    for (std::size_t alias = 0; alias < records_.size(); ++alias)
        if (const auto* column = records_[alias]->columnOf(field))
            return fmt::format("t{}.{}", alias, column->name);
    throw std::logic_error{"A list names a field of a table that it does not read."};
}

std::string Query::sortExpression(Field field, const Condition::ColumnNamer& nameOf,
                                  bool joinedRowFound) const
{
    const auto alias = aliasOf(field);
    const auto& table = records_[alias]->table();
    const auto* column = records_[alias]->columnOf(field);
    // A key is never null, also that of a view, so it sorts as it stands and its index can serve the page.
    const bool key = alias == 0 && std::ranges::any_of(table.key, [&](std::size_t part) {
                         return &table.columns[part] == column;
                     });
    // A joined column is empty where the join found no row; among the rows that it found, only where the
    // column itself may be empty.
    const bool present = alias == 0 || joinedRowFound;
    const auto value = present && (!column->traits.nullable || key)
                           ? nameOf(field)
                           : fmt::format("coalesce({}, {})", nameOf(field), emptyLiteral(field.type()));
    // Names and descriptions sort as a clerk reads them, whatever their letter case, as their indexes do.
    return field.type().kind == FieldKind::Text ? fmt::format("lower({}) COLLATE \"C\"", value) : value;
}

/// A value that a row is compared with in the order of the field's sort expression.
static std::string comparedValue(Field field, std::size_t parameter)
{
    return field.type().kind == FieldKind::Text ? fmt::format("lower(${}) COLLATE \"C\"", parameter)
                                                : fmt::format("${}", parameter);
}

std::size_t Query::offsetOf(Field field) const
{
    std::size_t offset = 0;
    for (const auto* record : records_) {
        const auto& columns = record->table().columns;
        for (std::size_t index = 0; index < columns.size(); ++index)
            if (record->field(columns[index]) == field) return offset + index;
        offset += columns.size();
    }
    throw std::logic_error{"A list names a field of a table that it does not read."};
}

std::size_t Query::aliasOf(Field field) const
{
    for (std::size_t alias = 0; alias < records_.size(); ++alias)
        if (records_[alias]->columnOf(field)) return alias;
    throw std::logic_error{"A list names a field of a table that it does not read."};
}

Condition Query::beginsWith(std::string_view prefix) const
{
    if (prefix.empty() || fullOrder_.empty()) return {};
    const auto field = fullOrder_.front().field;
    const char* text = field.type().isText() ? "$1 ILIKE $2" : "$1::text ILIKE $2";
    auto matching = composedSql(text, field, prefixPattern(prefix));
    const auto kind = field.type().kind;
    if (kind != FieldKind::Code && kind != FieldKind::Text) return matching;
    // A code compares in lower case as ILIKE matches, so the codes that begin with the typed text stand
    // together in the code's index; bounding them lets a large table be searched without reading it all.
    std::string from{prefix.substr(0, prefix.find('%'))};
    if (from.empty()) return matching;
    for (auto& c : from)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // A text is bounded in lower case too, as its index holds it.
    const bool asText = kind == FieldKind::Text;
    auto bounded = composedSql(asText ? "lower($1) COLLATE \"C\" >= $2" : "$1 >= $2", field, from);
    if (const auto last = static_cast<unsigned char>(from.back()); last < 0x7f) {
        from.back() = static_cast<char>(last + 1);
        bounded = bounded && composedSql(asText ? "lower($1) COLLATE \"C\" < $2" : "$1 < $2", field, from);
    }
    return bounded && matching;
}

struct Query::Rendering {
    std::vector<std::string> expressions; ///< of the sort keys
    std::vector<std::string> sorted;      ///< the same, in the page's direction
    std::string firstBound;               ///< beside the boundary row: the bound on the first sort value
    std::string rowsBound;                ///< and on the whole row
};

Query::Rendering Query::rendering(const Condition::ColumnNamer& nameOf, bool joinedRowFound,
                                  Direction direction, const std::vector<std::string>& values,
                                  bool inclusive) const
{
    const bool backward = direction == Direction::Backward;
    Rendering parts;
    bool uniform = true;
    for (const auto& key : fullOrder_) {
        parts.expressions.push_back(sortExpression(key.field, nameOf, joinedRowFound));
        parts.sorted.push_back(parts.expressions.back() + (key.descending != backward ? " DESC" : ""));
        uniform = uniform && key.descending == fullOrder_.front().descending;
    }
    if (values.empty()) return parts;
    const auto& expressions = parts.expressions;
    const auto beyond = [&](bool descending) { return (descending != backward) ? "<" : ">"; };
    // The bound on the first column alone lets an index reach the page where the rows come from a join,
    // across which the comparison of whole rows does not reach.
    parts.firstBound =
        fmt::format("{} {}= {}", expressions.front(), beyond(fullOrder_.front().descending), values.front());
    if (uniform) {
        parts.rowsBound = fmt::format("({}) {}= ({})", fmt::join(expressions, ", "),
                                      beyond(fullOrder_.front().descending), fmt::join(values, ", "));
        // The row itself is left out apart. The server judges how many rows a comparison of whole rows
        // keeps by its first column alone: "beyond" a value that most rows share, such as an empty order
        // number or the one currency, would seem to keep none, and it would then read and join the whole
        // period rather than stop at the page.
        if (!inclusive)
            parts.rowsBound +=
                fmt::format(" AND ({}) <> ({})", fmt::join(expressions, ", "), fmt::join(values, ", "));
        return parts;
    }
    std::vector<std::string> alternatives;
    for (std::size_t last = 0; last < fullOrder_.size(); ++last) {
        std::string alternative;
        for (std::size_t equal = 0; equal < last; ++equal)
            alternative += fmt::format("{} = {} AND ", expressions[equal], values[equal]);
        alternative +=
            fmt::format("{} {} {}", expressions[last], beyond(fullOrder_[last].descending), values[last]);
        alternatives.push_back("(" + alternative + ")");
    }
    if (inclusive) {
        std::vector<std::string> equalities;
        for (std::size_t part = 0; part < expressions.size(); ++part)
            equalities.push_back(expressions[part] + " = " + values[part]);
        alternatives.push_back("(" + fmt::format("{}", fmt::join(equalities, " AND ")) + ")");
    }
    parts.rowsBound = fmt::format("({})", fmt::join(alternatives, " OR "));
    return parts;
}

std::vector<std::string> Query::boundaryValues(const Row* boundary, Parameters& parameters) const
{
    std::vector<std::string> values;
    if (!boundary) return values;
    for (const auto& key : fullOrder_) {
        parameters.push_back(Parameter{boundaryValue(key.field.type(), (*boundary)[offsetOf(key.field)])});
        values.push_back(comparedValue(key.field, parameters.size()));
    }
    return values;
}

std::optional<Query::Walk> Query::walkOf() const
{
    if (fullOrder_.empty()) return {};
    const auto alias = aliasOf(fullOrder_.front().field);
    if (alias == 0) return {};
    const auto& joined = records_[alias]->table();
    const auto& equated = joins_[alias - 1].equatedColumns();
    if (joined.key.size() != 1 || !equated) return {};
    const auto key = records_[alias]->field(joined.columns[joined.key.front()]);
    if (equated->first != key && equated->second != key) return {};
    const auto reference = equated->first == key ? equated->second : equated->first;
    const auto* column = records_.front()->columnOf(reference);
    if (!column || column->refersTo != joined.name) return {};
    return Walk{alias, reference};
}

bool Query::namesListedAlone(const Condition& condition) const
{
    bool alone = true;
    Parameters unused;
    condition.render(
        [&](Field field) {
            alone = alone && records_.front()->columnOf(field) != nullptr;
            return std::string{};
        },
        unused);
    return alone;
}

std::vector<Query::Row> Query::page(Direction direction, const Row* boundary, bool inclusive, int count,
                                    const Condition& narrowing) const
{
    Parameters parameters;
    std::string statement;
    if (walk_) {
        statement = walkingStatement(*walk_, direction, boundary, inclusive, count, narrowing, parameters);
    } else {
        const auto nameOf = [this](Field field) { return columnOf(field); };
        std::string joined;
        for (std::size_t join = 0; join < joins_.size(); ++join)
            joined += fmt::format(" LEFT JOIN {} t{} ON {}", records_[join + 1]->table().name, join + 1,
                                  joins_[join].render(nameOf, parameters));
        // Whether the rows are chosen and ordered by the listed table alone, the joins only looking up a row.
        const bool listedAlone = namesListedAlone(filter_) && namesListedAlone(narrowing) &&
                                 std::ranges::all_of(fullOrder_, [this](const SortKey& key) {
                                     return records_.front()->columnOf(key.field) != nullptr;
                                 });
        std::string where =
            filter_.render(nameOf, parameters) + " AND " + narrowing.render(nameOf, parameters);
        const auto parts =
            rendering(nameOf, false, direction, boundaryValues(boundary, parameters), inclusive);
        if (boundary) where += " AND " + parts.firstBound + " AND " + parts.rowsBound;
        const auto table = records_.front()->table().name;
        const auto columns = fmt::format("{}", fmt::join(columnsAs(nameOf), ", "));
        const auto order = fmt::format("{}", fmt::join(parts.sorted, ", "));
        // A page in an order that no index gives is sorted from the whole period: the page is then taken
        // before the lookups, so that the server keeps only the page's rows while it sorts, and looks up
        // the joined rows of those alone. Of a table it keeps only where each row stands while it sorts,
        // not the whole row, and reads the page's rows from there.
        const auto paged =
            records_.front()->table().view
                ? fmt::format("(SELECT t0.* FROM {} t0 WHERE {} ORDER BY {} LIMIT {}) t0", table, where,
                              order, count)
                : fmt::format("(SELECT t0.ctid AS place FROM {} t0 WHERE {} ORDER BY {} LIMIT {}) "
                              "page JOIN {} t0 ON t0.ctid = page.place",
                              table, where, order, count, table);
        statement = listedAlone && !joins_.empty()
                        ? fmt::format("SELECT {} FROM {}{} ORDER BY {} LIMIT {}", columns, paged, joined,
                                      order, count)
                        : fmt::format("SELECT {} FROM {} t0{} WHERE {} ORDER BY {} LIMIT {}", columns, table,
                                      joined, where, order, count);
    }
    const auto result = connection().executeOnce(statement, parameters);

    std::size_t width = 0;
    for (const auto* record : records_) width += record->table().columns.size();
    std::vector<Row> rows(result.rowCount());
    for (int row = 0; row < result.rowCount(); ++row)
        for (std::size_t column = 0; column < width; ++column)
            rows[row].emplace_back(result.text(row, static_cast<int>(column)));
    if (direction == Direction::Backward) std::ranges::reverse(rows);
    return rows;
}

std::vector<std::string> Query::columnsAs(const Condition::ColumnNamer& nameOf) const
{
    std::vector<std::string> columns;
    for (const auto* record : records_)
        for (const auto& column : record->table().columns) columns.push_back(nameOf(record->field(column)));
    return columns;
}

std::string Query::walkingStatement(const Walk& walk, Direction direction, const Row* boundary,
                                    bool inclusive, int count, const Condition& narrowing,
                                    Parameters& parameters) const
{
    const auto listed = records_.front()->table().name;
    const auto& joined = records_[walk.alias]->table();
    const auto values = boundaryValues(boundary, parameters);
    // One branch of the page: its columns, the sort values by which the branches are merged, its joins.
    const auto branch = [&](const Condition::ColumnNamer& nameOf, bool joinedRowFound) {
        const auto parts = rendering(nameOf, joinedRowFound, direction, values, inclusive);
        std::string joins;
        for (std::size_t join = 0; join < joins_.size(); ++join) {
            const bool walked = join + 1 == walk.alias;
            if (walked && !joinedRowFound) continue;
            joins +=
                fmt::format(" {}JOIN {} t{} ON {}", walked ? "" : "LEFT ", records_[join + 1]->table().name,
                            join + 1, joins_[join].render(nameOf, parameters));
        }
        std::string where =
            filter_.render(nameOf, parameters) + " AND " + narrowing.render(nameOf, parameters);
        if (!values.empty()) where += " AND " + parts.firstBound + " AND " + parts.rowsBound;
        std::vector<std::string> keys;
        for (std::size_t key = 0; key < parts.expressions.size(); ++key)
            keys.push_back(fmt::format("{} AS k{}", parts.expressions[key], key));
        return fmt::format("SELECT {}, {} FROM {} t0{} WHERE {}{} ORDER BY {} LIMIT {}",
                           fmt::join(columnsAs(nameOf), ", "), fmt::join(keys, ", "), listed, joins,
                           joinedRowFound ? "" : fmt::format("{} IS NULL AND ", columnOf(walk.reference)),
                           where, fmt::join(parts.sorted, ", "), count);
    };
    // The listed rows that have a joined row. Joined as a pair that must meet, the server may walk the
    // joined table's index in the order and look up each joined row's listed rows by the reference, so that
    // it reads about a page rather than the whole period.
    const auto found = [this](Field field) { return columnOf(field); };
    const auto matched = branch(found, true);
    // The listed rows without a joined row, those whose reference is empty. Every column of the joined row
    // is empty for them, a constant to the server, which thus decides at once whether such rows may stand
    // beside the boundary.
    const auto missing = [&](Field field) {
        if (aliasOf(field) != walk.alias) return columnOf(field);
        return fmt::format("(NULL::{}).{}", joined.name, records_[walk.alias]->columnOf(field)->name);
    };
    const auto unmatched = branch(missing, false);

    const bool backward = direction == Direction::Backward;
    std::vector<std::string> merged;
    for (std::size_t key = 0; key < fullOrder_.size(); ++key)
        merged.push_back(fmt::format("k{}{}", key, fullOrder_[key].descending != backward ? " DESC" : ""));
    return fmt::format("SELECT * FROM (({}) UNION ALL ({})) page ORDER BY {} LIMIT {}", matched, unmatched,
                       fmt::join(merged, ", "), count);
}

std::vector<Query::Row> Query::first(int count, const Condition& narrowing) const
{
    return page(Direction::Forward, nullptr, false, count, narrowing);
}

std::vector<Query::Row> Query::last(int count, const Condition& narrowing) const
{
    return page(Direction::Backward, nullptr, false, count, narrowing);
}

std::vector<Query::Row> Query::after(const Row& row, int count, const Condition& narrowing) const
{
    return page(Direction::Forward, &row, false, count, narrowing);
}

std::vector<Query::Row> Query::before(const Row& row, int count, const Condition& narrowing) const
{
    return page(Direction::Backward, &row, false, count, narrowing);
}

std::vector<Query::Row> Query::startingAt(const Row& row, int count, const Condition& narrowing) const
{
    return page(Direction::Forward, &row, true, count, narrowing);
}

std::vector<Query::Row> Query::from(std::string_view value, int count, const Condition& narrowing) const
{
    if (fullOrder_.empty()) return first(count, narrowing);
    const auto& key = fullOrder_.front();
    const auto field = key.field;
    const bool asText = field.type().kind == FieldKind::Text;
    const char* text = asText ? (key.descending ? "lower($1) COLLATE \"C\" <= lower($2) COLLATE \"C\""
                                                : "lower($1) COLLATE \"C\" >= lower($2) COLLATE \"C\"")
                              : (key.descending ? "$1 <= $2" : "$1 >= $2");
    const Condition atOrAfter{
        text, {argumentOf(field), argumentOf(boundaryValue(field.type(), std::string{value}))}};
    return page(Direction::Forward, nullptr, false, count, narrowing && atOrAfter);
}

void Query::load(const Row& row) const
{
    std::size_t offset = 0;
    for (auto* record : records_) {
        const auto size = record->table().columns.size();
        record->load(std::span{row}.subspan(offset, size));
        offset += size;
    }
}

Query::Row Query::current() const
{
    Row row;
    for (const auto* record : records_)
        for (auto& text : record->texts()) row.push_back(std::move(text));
    return row;
}

std::string Query::text(const Row& row, Field field) const
{
    return row.at(offsetOf(field));
}

} // namespace kestramole
