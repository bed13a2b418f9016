#pragma once

#include "platform/data/sql.h"

#include <utility>
#include <variant>

namespace kestramole {

/// A piece of SQL over the fields of records, with its values bound: a list's filter, a join, a computed
/// column. The default one holds for every row.
///
///     is(header.TransCode, TransCode::Shipment) && between(header.SiteID, GLO.SITEID1, GLO.SITEID2)
///
/// A value is taken when the condition is made. Empty equals empty, be it NULL or a row that a left join
/// did not find.
class Condition {
public:
    /// A field's column, a value, or another condition.
    using Argument = std::variant<Field, Parameter, std::shared_ptr<const Condition>>;
    using ColumnNamer = std::function<std::string(Field)>;

    Condition() = default;
    Condition(std::string text, std::vector<Argument> arguments);

    /// The SQL text. Its values are appended to `parameters` and numbered accordingly.
    std::string render(const ColumnNamer& nameOf, Parameters& parameters) const;

    /// The two columns that same() makes equal, so that a list can tell a join by a reference from others.
    const std::optional<std::pair<Field, Field>>& equatedColumns() const { return equated_; }

private:
    friend Condition same(Field first, Field second);

    std::string text_ = "TRUE";
    std::vector<Argument> arguments_;
    std::optional<std::pair<Field, Field>> equated_;
};

/// Makes an argument of sql() stand for the field's column rather than for its value.
inline Field columnOf(Field field)
{
    return field;
}

template <class T>
Condition::Argument argumentOf(const T& argument)
{
    if constexpr (std::is_same_v<T, Field>)
        return Condition::Argument{std::in_place_type<Field>, argument};
    else if constexpr (std::is_same_v<T, Condition>)
        return Condition::Argument{std::in_place_index<2>, std::make_shared<const Condition>(argument)};
    else
        return Condition::Argument{std::in_place_type<Parameter>, argument};
}

/// A condition that the platform composes from its parts, such as a key's columns or a
/// locator's kind of search.
Condition composedSql(const char* text, const auto&... arguments)
{
    return {text, std::vector<Condition::Argument>{argumentOf(arguments)...}};
}

/// SQL for what the functions below cannot say; $1, $2 ... are the arguments. The text is a named
/// SqlCondition, which the test of every statement prepares.
Condition sql(const SqlCondition& text, const auto&... arguments)
{
    return composedSql(text.text(), arguments...);
}

Condition isEmpty(Field field);
Condition is(Field field, const Parameter& value);
Condition isNot(Field field, const Parameter& value);
Condition atLeast(Field field, const Parameter& value);
Condition atMost(Field field, const Parameter& value);
Condition above(Field field, const Parameter& value);
Condition below(Field field, const Parameter& value);
/// Both ends included.
Condition between(Field field, const Parameter& first, const Parameter& last);
/// Column equals column, as joins need it.
Condition same(Field first, Field second);
/// Holds for no row.
Condition never();
/// Holds where the column is not NULL, as a column of a left join's table is where the join found its row.
Condition isNotNull(Field field);

Condition operator&&(const Condition& first, const Condition& second);
Condition operator||(const Condition& first, const Condition& second);
Condition operator!(const Condition& condition);

/// One step of a sort order: a field, or descending(field).
struct SortKey {
    Field field;
    bool descending = false;

    template <Storable T>
    SortKey(T& value) : field{value}
    {
    }
    SortKey(Field sorted, bool fromHighest = false) : field{sorted}, descending{fromHighest} {}
};

inline SortKey descending(Field field)
{
    return {field, true};
}

using SortOrder = std::vector<SortKey>;

} // namespace kestramole
