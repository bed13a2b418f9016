#pragma once

#include "platform/values/field.h"

#include <map>
#include <memory>
#include <variant>
#include <vector>

// A small expression language over names that a window or a report binds: report parameters and the
// user-defined description of a line are written in it by the company, so it reads nothing but its names
// and writes nothing at all.
//
//     'Shipment ' & INT4:TrNo & ' of ' & FORMAT(INT4:TrDate, '@d6-')
//     CHOOSE(Loc:IncludePOS = 1 AND INT4:POS_ = 1, 'POS', UPPER(SUB(INT4:String1, 1, 3)))
//
// Numbers are exact decimals; texts are written in '' or "" (a quote doubled stands for itself). Operators,
// from the loosest: OR, AND, NOT, comparisons (= <> < > <= >=), & (joins texts), + -, * /, a sign. Names
// and functions match whatever their letter case. A date counts as its day number in arithmetic.
//
// Functions: FORMAT(value, picture), SUB(text, first, count), LEFT(text, count), UPPER, LOWER, CLIP,
// LEN, INT (drops the fraction), ROUND(number[, places]), ABS, TODAY(), CHOOSE(condition, then, else).

namespace kestramole {

/// What an expression yields: a text, an exact number or a date.
class ExpressionValue {
public:
    ExpressionValue() = default;
    ExpressionValue(std::string text, bool isCode = false) : value_{std::move(text)}, isCode_{isCode} {}
    ExpressionValue(const char* text) : ExpressionValue{std::string{text}} {}
    ExpressionValue(Decimal number) : value_{number} {}
    ExpressionValue(std::integral auto number) : value_{Decimal{number}} {}
    ExpressionValue(Date date) : value_{date} {}
    /// The field's value as it is now: a whole, decimal or real number, a date, or a text.
    static ExpressionValue of(Field field);

    bool isText() const { return std::holds_alternative<std::string>(value_); }
    bool isNumber() const { return std::holds_alternative<Decimal>(value_); }
    bool isDate() const { return std::holds_alternative<Date>(value_); }
    /// Came from a code, and so compares without regard to letter case.
    bool isCode() const { return isCode_; }

    /// A number without trailing zeros ("12.5"), a date as "2026-12-31", the empty date as "".
    std::string text() const;
    /// A date's day number; a text that is no number reads as 0.
    Decimal number() const;
    /// A number that is not zero, or a text that is not blank.
    bool isTrue() const;

private:
    std::variant<std::string, Decimal, Date> value_;
    bool isCode_ = false;
};

/// The names an expression may use, each bound to a field, which is read when the expression is
/// evaluated, or to a fixed value. A name is "INT4:SiteID" (prefix, colon, name) or a plain "PAGE".
class BoundNames {
public:
    void bind(std::string_view name, Field field);
    void bindValue(std::string_view name, ExpressionValue value);
    /// Null when the name is not bound.
    const std::variant<Field, ExpressionValue>* find(std::string_view name) const;

private:
    std::map<std::string, std::variant<Field, ExpressionValue>, std::less<>> names_;
};

/// The outcome of an evaluation. One that failed holds the empty text (which reads as 0) and the reason.
struct Evaluation {
    ExpressionValue value;
    std::string error;

    bool failed() const { return !error.empty(); }
};

/// An expression read once, to be evaluated as often as needed.
class Expression {
public:
    struct Node;

    /// A text that is no expression is kept with its syntax error, and every evaluation of it fails.
    explicit Expression(std::string_view text);
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    /// Why the text is no expression; empty when it is one.
    const std::string& syntaxError() const { return syntaxError_; }
    Evaluation evaluate(const BoundNames& names) const;

private:
    std::unique_ptr<Node> root_;
    std::string syntaxError_;
};

inline Evaluation evaluate(std::string_view text, const BoundNames& names)
{
    return Expression{text}.evaluate(names);
}

} // namespace kestramole
