#pragma once

#include "platform/data/connection.h"

#include <tuple>

namespace kestramole {

/// A named statement with bound parameters, defined at namespace scope:
///
///     const Sql reportFile{"SELECT QJ_CallReportID($1)"};
///     const auto file = reportFile.value<std::string>(identifier);
///
/// A failure throws DatabaseError, so a guard can never count as passed. NULL and "no row" read as the
/// empty value.
class Sql {
public:
    explicit Sql(const char* text);

    /// Every statement that the program has defined, for the test that prepares them all.
    static const std::vector<std::string>& all();

    Result run(const auto&... arguments) const
    {
        return connection().execute(text_, {Parameter{arguments}...});
    }

    /// Whether the statement answers a row.
    bool exists(const auto&... arguments) const { return run(arguments...).rowCount() > 0; }

    /// The first column of the first row.
    template <class T>
    T value(const auto&... arguments) const
    {
        const auto result = run(arguments...);
        return result.rowCount() > 0 ? fromText<T>(result.text(0, 0)) : T{};
    }

    /// The first column of every row.
    template <class T>
    std::vector<T> values(const auto&... arguments) const
    {
        std::vector<T> all;
        for (auto& [value] : rows<T>(arguments...)) all.push_back(std::move(value));
        return all;
    }

    /// const auto [orderNo, lineNo] = firstOpenLine.row<Code<15>, int>(item);
    template <class... Columns>
    std::tuple<Columns...> row(const auto&... arguments) const
    {
        const auto result = run(arguments...);
        return result.rowCount() > 0 ? read<Columns...>(result, 0) : std::tuple<Columns...>{};
    }

    template <class... Columns>
    std::vector<std::tuple<Columns...>> rows(const auto&... arguments) const
    {
        const auto result = run(arguments...);
        std::vector<std::tuple<Columns...>> all;
        all.reserve(static_cast<std::size_t>(result.rowCount()));
        for (int row = 0; row < result.rowCount(); ++row) all.push_back(read<Columns...>(result, row));
        return all;
    }

private:
    template <class... Columns>
    static std::tuple<Columns...> read(const Result& result, int row)
    {
        return [&]<int... Column>(std::integer_sequence<int, Column...>)
        {
            return std::tuple<Columns...>{fromText<Columns>(result.text(row, Column))...};
        }
        (std::make_integer_sequence<int, sizeof...(Columns)>{});
    }

    std::string text_;
};

/// The text of a condition that sql() binds, defined at namespace scope like a statement, so that the test
/// that prepares every statement checks it too:
///
///     const SqlCondition typeIsAllowed{"EXISTS (SELECT FROM QJTRTYPEUSERS WHERE TrType = $1 AND LoginID =
///     $2)"}; sql(typeIsAllowed, columnOf(header.TrType), GLO.CURRENTLOGIN)
class SqlCondition {
public:
    explicit SqlCondition(const char* text);

    const char* text() const { return text_; }

private:
    const char* text_;
};

/// The database server's clock, which documents are dated by.
Date serverDate();
Time serverTime();

} // namespace kestramole
