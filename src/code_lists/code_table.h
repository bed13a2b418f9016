#pragma once

#include "platform/data/record.h"

// The eight code lists of the extra fields are tables of one shape: a code, its description and whether
// it is blocked. This is one of them, seen through the thread's buffer of its table.

namespace kestramole::code_lists {

struct CodeTable {
    Record& record;
    Code<80>& id;
    Text<255>& description;
    short& blocked;
    /// The prefix under which a print's expressions name its fields: "QJH" for "QJH:ID".
    std::string_view prefix;

    /// Reads the code's row into the buffer; false, with the buffer cleared, when there is none.
    bool fetch(std::string_view code) const { return record.fetchWhere(is(id, std::string{code})); }
};

template <class R>
CodeTable codeTable(std::string_view prefix)
{
    auto& table = buffer<R>();
    return {table, table.ID, table.Description, table.Blocked, prefix};
}

} // namespace kestramole::code_lists
