#pragma once

#include "platform/data/condition.h"

#include <span>

namespace kestramole {

struct TableColumn {
    std::string_view name;
    std::size_t offset;
    const FieldType* type;
    struct {
        bool nullable;
        bool emptyIsNull;
        bool defaulted; ///< left empty in a new row, it takes the database's default
        bool computed;
    } traits;
    /// The table whose key this column holds, when a foreign key of the column alone says so: every value
    /// that is not empty then finds its row there.
    std::string_view refersTo{};
};

/// A table or view, as tools/generate-records describes it.
struct Table {
    std::string_view name;
    std::span<const TableColumn> columns;
    std::span<const std::size_t> key;
    bool view; ///< its rows have no place of their own in the database's files
};

/// One row of a table or view. The generated records (#include "records/ARSALESREP.h") add the fields and
/// a typed fetch(key...). A failure throws DatabaseError; a row that is not found is not a failure.
///
/// A record remembers the row as it was last read or written, and update() writes only what differs
/// from that, so a stale buffer never undoes what the database or another user has set.
class Record {
public:
    /// Reads the first row that meets a condition on this record's fields. Like fetch(), it leaves the
    /// record empty when there is none.
    bool fetchWhere(const Condition& condition, const SortOrder& order = {});
    /// Reads the row again, dropping unsaved edits. When it is gone the record stays as it is.
    bool reload();
    /// Whether any row meets the condition; the record is not touched.
    bool exists(const Condition& condition);

    /// Stores a new row and reads back what the database filled in.
    void insert();
    /// Writes the changed columns and reads the row back. Triggers fire even when nothing changed.
    void update();
    void remove();
    void clear();

    /// The record as it stands, with what it knows of the stored row, to be put back as it was.
    struct Saved {
        std::vector<std::string> values;
        std::vector<std::string> stored;
    };
    Saved saved() const { return {texts(), stored_}; }
    void restore(const Saved& saved);

    /// Whether the record was read from, or written to, the database.
    bool isStored() const { return !stored_.empty(); }
    bool hasUnsavedChanges() const { return texts() != stored_; }
    /// Runs writes in one transaction; when that fails, this record is as it was before, edits included.
    void atomically(const std::function<void()>& work);

    // What lists, forms and expressions need in order to serve any record.
    const Table& table() const { return *table_; }
    Field field(const TableColumn& column) const;
    /// Null when the field is not one of this record's.
    const TableColumn* columnOf(Field field) const;
    std::vector<std::string> texts() const;
    /// Takes one value per column, from `firstColumn` on, as the stored row.
    void load(const Result& result, int row, int firstColumn = 0);
    /// Takes one text per column as the stored row, as a list has read it.
    void load(std::span<const std::string> texts);
    Result selectWhere(const Condition& condition, const SortOrder& order, std::string_view limit = "") const;

protected:
    explicit Record(const Table& table) : table_{&table} {}
    ~Record() = default;

    bool fetchByKey(const Parameters& key);

private:
    Condition storedKey() const;
    Parameter parameterOf(const TableColumn& column) const;
    std::string columnList() const;
    std::string render(const Condition& condition, Parameters& parameters) const;

    const Table* table_;
    std::vector<std::string> stored_;
};

/// Enters a buffer in the list that clearBuffers() goes through.
bool enterBuffer(Record& record);

/// This thread's buffer of a table: how a list hands its row to a form, and a picker to its caller.
template <std::derived_from<Record> R>
R& buffer()
{
    thread_local R record;
    [[maybe_unused]] thread_local const bool entered = enterBuffer(record);
    return record;
}

/// A row by its key, without touching the buffer; an empty record when there is none.
template <std::derived_from<Record> R>
R fetched(const auto&... key)
{
    R record;
    record.fetch(key...);
    return record;
}

/// Reads into `record` the row that a document's reference names. An empty reference is stored as none at
/// all, so it names no row: the record is emptied without asking the server, which spares a clerk on a slow
/// link a wait for every blank reference of a form. Not for a code that is not a reference, since a list
/// may hold an empty code.
template <std::derived_from<Record> R>
bool fetchNamed(R& record, const auto& code)
{
    if (code.empty()) {
        record.clear();
        return false;
    }
    return record.fetch(code);
}

/// Every row that meets a condition on the fields of `record`, in key order unless told otherwise.
template <std::derived_from<Record> R>
std::vector<R> rowsOf(const R& record, const Condition& condition = {}, const SortOrder& order = {})
{
    const auto result = record.selectWhere(condition, order);
    std::vector<R> rows(result.rowCount());
    for (int row = 0; row < result.rowCount(); ++row) rows[row].load(result, row);
    return rows;
}

/// Empties all buffers of this thread, so that nothing of one sign-in shows in the next.
void clearBuffers();

} // namespace kestramole
