#pragma once

#include "platform/data/record.h"

// The rows of a list: a table or view, the rows it meets in other tables by a join, a filter, and an
// order. A list is read a page at a time, each page by the key of the row next to it, so the thousandth
// page costs what the first does.

namespace kestramole {

class Query {
public:
    struct Join {
        Record* record;
        Condition on;
    };

    /// The table listed, and every joined table, whose rows fill their records when a row is chosen.
    Query(Record& from, std::vector<Join> joins = {});

    /// Replaces the filter; it takes its values now, so a changed login or header needs a new one.
    void setFilter(Condition filter) { filter_ = std::move(filter); }
    const Condition& filter() const { return filter_; }
    /// The order of the rows, to which the listed table's key is added so that every row has its place.
    void setOrder(SortOrder order);
    const SortOrder& order() const { return order_; }

    /// One row as the texts of every column of every record, in the order of the records.
    using Row = std::vector<std::string>;

    /// The first rows in order, from the first whose sort value is at least `from` when given, narrowed
    /// to the rows whose first sort field begins with `prefix` (a "%" matches any text).
    std::vector<Row> first(int count, const Condition& narrowing = {}) const;
    std::vector<Row> last(int count, const Condition& narrowing = {}) const;
    std::vector<Row> after(const Row& row, int count, const Condition& narrowing = {}) const;
    std::vector<Row> before(const Row& row, int count, const Condition& narrowing = {}) const;
    /// The rows from the first that sorts at or after the given value of the first sort field.
    std::vector<Row> from(std::string_view value, int count, const Condition& narrowing = {}) const;
    /// The row of the records' current key, to find it again after a change.
    std::vector<Row> startingAt(const Row& row, int count, const Condition& narrowing = {}) const;

    /// Rows whose first sort field begins with the text, whatever its letter case; "%" matches anything.
    Condition beginsWith(std::string_view prefix) const;

    /// Fills every record from a row, as read from the database.
    void load(const Row& row) const;
    /// The row as the records hold it now, for the pages next to it.
    Row current() const;
    /// The text of a field in a row.
    std::string text(const Row& row, Field field) const;

    const std::vector<Record*>& records() const { return records_; }

private:
    enum class Direction { Forward, Backward };

    /// An order that begins with a column of a joined row whose key the listed rows hold, such as a
    /// shipment's bill-to customer by name: the page is read by walking the joined table in that order.
    struct Walk {
        std::size_t alias; ///< of the joined record
        Field reference;   ///< the listed table's column that holds the joined row's key
    };

    /// The parts of a statement as one way of naming the columns gives them.
    struct Rendering;

    std::vector<Row> page(Direction direction, const Row* boundary, bool inclusive, int count,
                          const Condition& narrowing) const;
    std::string walkingStatement(const Walk& walk, Direction direction, const Row* boundary, bool inclusive,
                                 int count, const Condition& narrowing, Parameters& parameters) const;
    Rendering rendering(const Condition::ColumnNamer& nameOf, bool joinedRowFound, Direction direction,
                        const std::vector<std::string>& values, bool inclusive) const;
    /// The boundary row's sort values as bound parameters, none without a boundary.
    std::vector<std::string> boundaryValues(const Row* boundary, Parameters& parameters) const;
    std::optional<Walk> walkOf() const;
    bool namesListedAlone(const Condition& condition) const;
    std::vector<std::string> columnsAs(const Condition::ColumnNamer& nameOf) const;
    std::string columnOf(Field field) const;
    std::string sortExpression(Field field, const Condition::ColumnNamer& nameOf, bool joinedRowFound) const;
    std::size_t offsetOf(Field field) const;
    std::size_t aliasOf(Field field) const;

    std::vector<Record*> records_;
    std::vector<Condition> joins_;
    Condition filter_;
    SortOrder order_;
    SortOrder fullOrder_;
    std::optional<Walk> walk_;
};

} // namespace kestramole
