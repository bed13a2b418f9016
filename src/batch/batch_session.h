#pragma once

#include "platform/data/sql.h"

// The rows of one run of a batch window in a session table. The window takes a number of its own, stores a
// placeholder row under it at once, and then works on the rows that a database routine puts there: it marks
// them one by one or all together, counts the marked ones, and deletes them all when it closes.

namespace kestramole::batch {

/// What a session table answers to: each statement's first parameter is the session number.
struct SessionTable {
    const char* name;         ///< the table, whose session numbers are taken one at a time
    const Sql& highest;       ///< the highest session number in the table
    const Sql& placeholder;   ///< stores the placeholder row; further values follow the number
    const Sql& toggle;        ///< flips the mark of the row of that key ($2, $3)
    const Sql& markAll;       ///< marks every unmarked row
    const Sql& unmarkAll;     ///< unmarks every marked row
    const Sql& countMarked;   ///< how many rows (or orders) are marked
    const Sql& deleteSession; ///< deletes every row, the placeholder too
};

class BatchSession {
public:
    explicit BatchSession(const SessionTable& table) : table_{table} {}

    /// Takes the next session number and stores the placeholder under it, while no other window can take
    /// one: two windows that open at the same moment never share a number, nor each other's rows.
    void open(const auto&... placeholderValues)
    {
        inTransaction([&] {
            lockTable();
            number_ = table_.highest.value<int>() + 1;
            table_.placeholder.run(number_, placeholderValues...);
        });
    }

    int number() const { return number_; }

    void toggle(const auto& key1, const auto& key2) const { table_.toggle.run(number_, key1, key2); }
    void markAll() const { table_.markAll.run(number_); }
    void unmarkAll() const { table_.unmarkAll.run(number_); }
    int countMarked() const { return table_.countMarked.value<int>(number_); }
    /// Deletes the session's rows, the placeholder included.
    void end() const { table_.deleteSession.run(number_); }

private:
    void lockTable() const;

    const SessionTable& table_;
    int number_ = 0;
};

} // namespace kestramole::batch
