/*
 * Builds SQL conditions as text with numbered arguments and renders them into one statement with
 * bound values. The comparison functions go through compared(), which makes NULL behave like the
 * empty value; the operators nest whole conditions as arguments. Nothing is numbered for the
 * server until render() walks this tree.
 */
#include "platform/data/condition.h"

#include <charconv>

namespace kestramole {
namespace {

/// The comparison holds for NULL exactly when it holds for the empty value.
Condition compared(Field field, std::string_view comparison, const Parameter& value)
{
    const auto& type = field.type();
    if (type.isNumber() || type.isText()) {
        const auto text = value.text.value_or("");
        // Compares the empty value, 0 or "", with the given one. For "<= 5", 0 is less than 5 and
        // the comparison contains "<", so NULL rows match as well; for ">= 5" they do not.
        const auto order =
            type.isNumber() ? Decimal{} <=> Decimal::parseOrZero(text) : 0 <=> (text.empty() ? 0 : 1);
        const bool holdsForEmpty = comparison.find(order < 0   ? '<'
                                                   : order > 0 ? '>'
                                                               : '=') != comparison.npos;
        return {fmt::format("($1 {} $2{})", comparison, holdsForEmpty ? " OR $1 IS NULL" : ""),
                {argumentOf(field), argumentOf(text.empty() ? std::string{type.emptyText()} : text)}};
    }
    // For the other types NULL ranks below every value: "<", "<=" and "<>" against a value include
    // it. Against an empty value those with "=" include it, and those with ">" take every row that
    // is not NULL.
    const bool orEmpty = comparison.find(value.text ? '<' : '=') != comparison.npos;
    const auto stored =
        value.text ? Condition{fmt::format("$1 {} $2", comparison), {argumentOf(field), argumentOf(value)}}
        : comparison.find('>') != comparison.npos ? composedSql("$1 IS NOT NULL", field)
                                                  : never();
    return orEmpty ? stored || composedSql("$1 IS NULL", field) : stored;
}

} // namespace

Condition::Condition(std::string text, std::vector<Argument> arguments)
    : text_{std::move(text)}, arguments_{std::move(arguments)}
{
}

std::string Condition::render(const ColumnNamer& nameOf, Parameters& parameters) const
{
    const auto renderArgument = [&](const Argument& argument) {
        if (const auto* field = std::get_if<Field>(&argument)) return nameOf(*field);
        if (const auto* value = std::get_if<Parameter>(&argument)) {
            parameters.push_back(*value);
            return fmt::format("${}", parameters.size());
        }
        // The parentheses keep a nested OR together inside an AND.
        return "(" + std::get<2>(argument)->render(nameOf, parameters) + ")";
    };

    // Each argument is rendered once, so a repeated $1 binds its value only once.
    std::vector<std::string> rendered(arguments_.size());
    std::string result;
    for (const char *at = text_.data(), *end = at + text_.size(); at != end;) {
        if (*at != '$') {
            result += *at++;
            continue;
        }
        std::size_t number = 0;
        at = std::from_chars(at + 1, end, number).ptr;
        // Numbers count from 1; one beyond the arguments throws std::out_of_range. With two
        // parameters already collected, a value at $2 becomes $3 in the result.
        auto& argument = rendered.at(number - 1);
        if (argument.empty()) argument = renderArgument(arguments_[number - 1]);
        result += argument;
    }
    return result;
}

Condition isEmpty(Field field)
{
    return is(field, std::nullopt);
}

Condition is(Field field, const Parameter& value)
{
    return compared(field, "=", value);
}

Condition isNot(Field field, const Parameter& value)
{
    return compared(field, "<>", value);
}

Condition atLeast(Field field, const Parameter& value)
{
    return compared(field, ">=", value);
}

Condition atMost(Field field, const Parameter& value)
{
    return compared(field, "<=", value);
}

Condition above(Field field, const Parameter& value)
{
    return compared(field, ">", value);
}

Condition below(Field field, const Parameter& value)
{
    return compared(field, "<", value);
}

Condition between(Field field, const Parameter& first, const Parameter& last)
{
    return atLeast(field, first) && atMost(field, last);
}

Condition same(Field first, Field second)
{
    auto condition = composedSql("$1 = $2", first, second);
    // Only this condition itself carries the pair: joining it with && or || makes a new condition
    // without one.
    condition.equated_ = {first, second};
    return condition;
}

Condition never()
{
    return composedSql("FALSE");
}

Condition isNotNull(Field field)
{
    return composedSql("$1 IS NOT NULL", field);
}

Condition operator&&(const Condition& first, const Condition& second)
{
    return composedSql("$1 AND $2", first, second);
}

Condition operator||(const Condition& first, const Condition& second)
{
    return composedSql("$1 OR $2", first, second);
}

Condition operator!(const Condition& condition)
{
    // Unlike NOT, this also holds where the condition comes out as NULL.
    return composedSql("$1 IS NOT TRUE", condition);
}

} // namespace kestramole
