/*
 * Turns a record into SQL and back by walking the columns of its table description, where each
 * column gives a name and the offset of its field. Reads go through selectWhere() and end in
 * load(), which sets the fields and then takes their texts as the stored row. update() compares
 * the fields with those stored texts to choose what to write, and storedKey() uses them to find
 * the row. Values and stored texts are matched to columns by position, so each loop has to keep
 * the table's column order.
 */
#include "platform/data/record.h"

#include <fmt/format.h>

namespace kestramole {
namespace {

// Plain pointers that are never taken out, so a record entered here must live as long as its
// thread may call clearBuffers().
thread_local std::vector<Record*> buffers;

[[noreturn]] void throwRowIsGone()
{
    throw DatabaseError{"The record has been deleted by another user."};
}

} // namespace

bool Record::fetchByKey(const Parameters& key)
{
    Condition condition;
    for (std::size_t part = 0; part < key.size(); ++part) {
        // The key parts must come in the order of the table's key. In SQL "=" is never true for
        // null, so nullable columns are compared through is() instead.
        const auto& column = table_->columns[table_->key[part]];
        condition = condition && (column.traits.nullable ? is(field(column), key[part])
                                                         : composedSql("$1 = $2", field(column), key[part]));
    }
    return fetchWhere(condition);
}

bool Record::fetchWhere(const Condition& condition, const SortOrder& order)
{
    // selectWhere() adds the key to the order, so among rows that tie the one with the lowest key
    // is taken.
    const auto result = selectWhere(condition, order, " LIMIT 1");
    result.rowCount() > 0 ? load(result, 0) : clear();
    return isStored();
}

bool Record::reload()
{
    const auto result = selectWhere(storedKey(), {});
    if (result.rowCount() > 0) load(result, 0);
    return result.rowCount() > 0;
}

bool Record::exists(const Condition& condition)
{
    Parameters parameters;
    // The select list is empty because only the number of rows matters.
    const auto statement =
        fmt::format("SELECT FROM {} WHERE {} LIMIT 1", table_->name, render(condition, parameters));
    return connection().execute(statement, parameters).rowCount() > 0;
}

void Record::insert()
{
    Parameters parameters;
    std::vector<std::string> values;
    for (const auto& column : table_->columns) {
        // A computed column is left to the database whatever its field holds, a defaulted one only
        // while its field is empty.
        const bool leftToDatabase =
            column.traits.computed || (column.traits.defaulted && field(column).empty());
        values.push_back(leftToDatabase ? "DEFAULT"
                                        : render(composedSql("$1", parameterOf(column)), parameters));
    }
    // RETURNING lists the columns in table order, as load() expects them.
    const auto statement = fmt::format("INSERT INTO {0} ({1}) VALUES ({2}) RETURNING {1}", table_->name,
                                       columnList(), fmt::join(values, ", "));
    load(connection().execute(statement, parameters), 0);
}

void Record::update()
{
    if (!isStored()) throwRowIsGone();
    Parameters parameters;
    std::vector<std::string> changes;
    // The stored text is stepped past inside the first test, which runs for computed columns too;
    // testing computed first would skip that step and compare later columns with the wrong texts.
    for (auto stored = stored_.begin(); const auto& column : table_->columns)
        if (field(column).text() != *stored++ && !column.traits.computed)
            changes.push_back(fmt::format("{} = {}", column.name,
                                          render(composedSql("$1", parameterOf(column)), parameters)));
    // With no change, a key column is set to itself, so that there is still a statement to fire
    // triggers and return the row.
    if (changes.empty())
        changes.push_back(fmt::format("{0} = {0}", table_->columns[table_->key.back()].name));

    // The key is rendered after the changes into the same parameters: with one changed column and
    // a key of one text column, the new value comes first and the key second.
    const auto statement =
        fmt::format("UPDATE {} SET {} WHERE {} RETURNING {}", table_->name, fmt::join(changes, ", "),
                    render(storedKey(), parameters), columnList());
    const auto result = connection().execute(statement, parameters);
    if (result.rowCount() == 0) throwRowIsGone();
    load(result, 0);
}

void Record::remove()
{
    Parameters parameters;
    const auto statement =
        fmt::format("DELETE FROM {} WHERE {}", table_->name, render(storedKey(), parameters));
    if (connection().execute(statement, parameters).affectedRows() == 0) throwRowIsGone();
    // The fields keep their texts; only the link to a stored row is dropped, so update() would now
    // throw and insert() could store the row anew.
    stored_.clear();
}

void Record::clear()
{
    for (const auto& column : table_->columns) field(column).assign("");
    stored_.clear();
}

void Record::atomically(const std::function<void()>& work)
{
    // Both copies are taken before the first attempt, since work() may edit the fields and its
    // writes replace stored_. Other records that work() changes are not put back.
    const auto edited = texts();
    const auto stored = stored_;
    const auto restore = [&] {
        for (auto text = edited.begin(); const auto& column : table_->columns) field(column).assign(*text++);
        stored_ = stored;
    };
    try {
        // An attempt that the server undid starts again from the record as it was.
        inTransaction([&] {
            restore();
            work();
        });
    } catch (...) {
        restore();
        throw;
    }
}

Field Record::field(const TableColumn& column) const
{
    // The offset counts from the Record base of the object. The field can be written even when it
    // comes from a const record.
    return {reinterpret_cast<char*>(const_cast<Record*>(this)) + column.offset, *column.type};
}

const TableColumn* Record::columnOf(Field wanted) const
{
    for (const auto& column : table_->columns)
        if (field(column) == wanted) return &column;
    return nullptr;
}

std::vector<std::string> Record::texts() const
{
    std::vector<std::string> all;
    for (const auto& column : table_->columns) all.push_back(field(column).text());
    return all;
}

void Record::load(const Result& result, int row, int firstColumn)
{
    for (const auto& column : table_->columns) field(column).assign(result.text(row, firstColumn++));
    // The texts are taken back from the fields, not from the result, so a value that a field
    // writes differently from the server doesn't count as an edit.
    stored_ = texts();
}

void Record::restore(const Saved& saved)
{
    // Needs one value for each column, so the saved state must come from a record of the same
    // table.
    auto text = saved.values.begin();
    for (const auto& column : table_->columns) field(column).assign(*text++);
    stored_ = saved.stored;
}

void Record::load(std::span<const std::string> texts)
{
    auto text = texts.begin();
    for (const auto& column : table_->columns) field(column).assign(*text++);
    stored_ = this->texts();
}

Result Record::selectWhere(const Condition& condition, const SortOrder& order, std::string_view limit) const
{
    Parameters parameters;
    std::vector<std::string> keys;
    // These are rendered before the condition, so their parameters come first although ORDER BY
    // stands last in the statement.
    for (const auto& key : order)
        keys.push_back(render(composedSql(key.descending ? "$1 DESC" : "$1", key.field), parameters));
    // The key settles ties: ordering by a name, descending, in a table keyed by code sorts by name
    // DESC, then code. Without an order or a key there is no ORDER BY at all.
    for (const auto part : table_->key) keys.emplace_back(table_->columns[part].name);

    const auto statement = fmt::format("SELECT {} FROM {} WHERE {}{}{}{}", columnList(), table_->name,
                                       render(condition, parameters), keys.empty() ? "" : " ORDER BY ",
                                       fmt::join(keys, ", "), limit);
    return connection().execute(statement, parameters);
}

/// The row that was read, even when its key has been edited since.
Condition Record::storedKey() const
{
    // Without a key the condition would be left empty and name no single row.
    if (table_->key.empty()) throw std::logic_error{fmt::format("{} has no key.", table_->name)};
    Condition condition;
    for (const auto part : table_->key) {
        const auto& column = table_->columns[part];
        // If a row was read with key A1 and the field now says A2, this still gives A1, so
        // update() finds the old row and writes A2 into it. A record that isn't stored goes by its
        // fields.
        const auto text = isStored() ? stored_[part] : field(column).text();
        // An empty text is a value only for text types; for others, such as a date, it can't be
        // compared and is tested as empty.
        const bool absent = text.empty() && !column.type->isText();
        condition = condition && (absent                   ? isEmpty(field(column))
                                  : column.traits.nullable ? is(field(column), text)
                                                           : composedSql("$1 = $2", field(column), text));
    }
    return condition;
}

Parameter Record::parameterOf(const TableColumn& column) const
{
    const auto value = field(column);
    const bool hasEmptyText = column.type->isText() || column.type->isNumber();
    // An empty date becomes null, while an empty text or number is sent as its field's text unless
    // the column has emptyIsNull.
    if (value.empty() && (column.traits.emptyIsNull || !hasEmptyText)) return std::nullopt;
    return value.text();
}

std::string Record::columnList() const
{
    std::string list;
    for (const auto& column : table_->columns) list.append(list.empty() ? "" : ", ").append(column.name);
    return list;
}

std::string Record::render(const Condition& condition, Parameters& parameters) const
{
    // Names carry the table's name, and a field that belongs to another record throws here, before
    // any statement is sent.
    const auto nameOf = [this](Field field) {
        const auto* column = columnOf(field);
        if (!column)
            throw std::logic_error{fmt::format("A condition on {} names a foreign field.", table_->name)};
        return fmt::format("{}.{}", table_->name, column->name);
    };
    return condition.render(nameOf, parameters);
}

bool enterBuffer(Record& record)
{
    buffers.push_back(&record);
    return true;
}

void clearBuffers()
{
    for (auto* record : buffers) record->clear();
}

} // namespace kestramole
