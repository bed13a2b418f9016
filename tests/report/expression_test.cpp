/*
 * Checks the expression language: a text is parsed, the names in it are looked up in a BoundNames,
 * and the outcome comes back as a value, or as an error with an empty value. HighlightedShipment
 * supplies the fields behind the names, and two tables of cases run through evaluate(). The other
 * tests cover what a table cannot show: when a field is read, and how deeply a text may be nested.
 */
#include "platform/values/expression.h"

#include <gtest/gtest.h>

namespace kestramole {
namespace {

/// The values a shipment list binds for its print buttons.
struct HighlightedShipment {
    Code<10> siteID = "JKT";
    int sys = 42;
    // The field types matter as much as the values: a Code compares without regard to case and a
    // Text with it, so 'shp' equals this SHP while 'gudang barat' does not equal string1.
    Code<5> trType = "SHP";
    Text<80> string1 = "Gudang barat";
    Amount netAmount = 1250.5_d;
    double rate = 0.1;
    Date trDate{2026, 2, 3};
    short includePOS = 1;

    // The names refer to this object's fields, so the shipment must outlive them, and a later
    // change to a field shows in the next evaluation.
    BoundNames names()
    {
        BoundNames bound;
        bound.bind("INT4:SiteID", siteID);
        bound.bind("INT4:Sys", sys);
        bound.bind("int4:trtype", trType);
        bound.bind("INT4:String1", string1);
        bound.bind("INT4:NetAmt", netAmount);
        bound.bind("INT4:Rate", rate);
        bound.bind("INT4:TrDate", trDate);
        bound.bind("Loc:IncludePOS", includePOS);
        bound.bindValue("PAGE", 3);
        return bound;
    }
};

TEST(Expression, EvaluatesOverTheBoundNames)
{
    HighlightedShipment shipment;
    const auto names = shipment.names();
    // '10' < 9 compares as numbers and is false, '10' < '9' compares as texts and is true. AND, OR
    // and CHOOSE leave alone what they do not need, or 1 / 0 would fail the case. Halves round
    // away from zero, so ROUND(-2.5) is -3.
    const std::pair<const char*, const char*> cases[] = {
        {"INT4:SiteID", "JKT"},
        {"int4:siteid & '/' & INT4:Sys", "JKT/42"},
        {"INT4:Sys + 1", "43"},
        {"0.1 + 0.2 = 0.3", "1"},
        {"INT4:NetAmt * 3 / 4", "937.875"},
        {"ROUND(1 / 3 * 3, 4)", "1"},
        {"INT4:Rate * 10", "1"},
        {"-INT4:Sys + 2 * 3", "-36"},
        {"(1 + 2) * 3", "9"},
        {"'It''s ' & \"a \"\"test\"\"\"", "It's a \"test\""},
        {"'Page ' & PAGE & ' of ' & 5", "Page 3 of 5"},
        {"INT4:TrType = 'shp'", "1"},
        {"INT4:String1 = 'gudang barat'", "0"},
        {"'abc  ' = 'abc'", "1"},
        {"'10' < 9", "0"},
        {"'10' < '9'", "1"},
        {"INT4:Sys >= 42 AND NOT INT4:Sys <> 42", "1"},
        {"Loc:IncludePOS = 1 OR 1 / 0", "1"},
        {"0 AND 1 / 0", "0"},
        {"INT4:TrDate", "2026-02-03"},
        {"INT4:TrDate + 30", "2026-03-05"},
        {"INT4:TrDate - (INT4:TrDate - 3)", "3"},
        {"FORMAT(INT4:TrDate, '@d6-')", "03-02-2026"},
        {"FORMAT(INT4:TrDate - 0, '@D10-')", "2026-02-03"},
        {"FORMAT(INT4:NetAmt * 1000, '@n-25.2')", "1,250,500.00"},
        {"SUB('Gudang', 2, 3) & LEFT('日本語', 2)", "uda日本"},
        {"SUB('abc', 3, 10) & SUB('abc', 5, 1) & LEFT('abc', -1)", "c"},
        {"UPPER(INT4:String1) & LOWER('X')", "GUDANG BARATx"},
        {"'[' & CLIP('a  ') & ']' & LEN('日本')", "[a]2"},
        {"INT(-7.9) & ' ' & INT(7.9) & ' ' & ABS(-2)", "-7 7 2"},
        {"ROUND(2.345, 2) & ' ' & ROUND(-2.5)", "2.35 -3"},
        {"CHOOSE(INT4:Sys > 40, 'big', 1 / 0)", "big"},
        {"choose('', 'x', 'y')", "y"},
        {"'' + 1", "1"},
    };
    for (const auto& [text, expected] : cases) {
        const auto result = evaluate(text, names);
        EXPECT_FALSE(result.failed()) << text << ": " << result.error;
        EXPECT_EQ(result.value.text(), expected) << text;
    }
}

TEST(Expression, FieldsAreReadWhenEvaluatedNotWhenBound)
{
    HighlightedShipment shipment;
    const auto names = shipment.names();
    // Parsed before the field changes, over names bound before it too: 7 + 1 gives 8, where a
    // value kept from binding would give 43.
    const Expression next{"INT4:Sys + 1"};
    shipment.sys = 7;
    EXPECT_EQ(next.evaluate(names).value.text(), "8");
    EXPECT_EQ(evaluate("TODAY() - TODAY()", names).value.text(), "0");
    EXPECT_TRUE(evaluate("TODAY()", names).value.isDate());
}

TEST(Expression, WhatCannotBeEvaluatedYieldsEmptyAndSaysWhy)
{
    HighlightedShipment shipment;
    const auto names = shipment.names();
    const std::pair<const char*, const char*> cases[] = {
        {"", "ends too early"},
        {"1 +", "ends too early"},
        {"(1 + 2", "')' is missing"},
        {"'open", "closing quote"},
        {"1 2", "Unexpected '2'"},
        {"INT4:", "must follow"},
        {"INT4:Unknown", "INT4:Unknown is not known"},
        {"NOSUCH(1)", "no function NOSUCH"},
        {"SUB('a')", "SUB takes 3"},
        {"1 / (INT4:Sys - 42)", "Division by zero"},
        {"'abc' * 2", "'abc' is not a number"},
        {"FORMAT(1, '@x9')", "is not a picture"},
        {"ROUND(1, 99)", "ROUND takes"},
        {"99999999999999999999999999999999999 * 99999", ""},
        {"INT4:TrDate + 99999999", ""},
        {"#", "Unexpected '#'"},
    };
    for (const auto& [text, reason] : cases) {
        const auto result = evaluate(text, names);
        EXPECT_TRUE(result.failed()) << text;
        EXPECT_NE(result.error.find(reason), std::string::npos) << text << ": " << result.error;
        // A caller that passes over the error still gets a plain empty value, which reads as 0,
        // and not half a result.
        EXPECT_EQ(result.value.text(), "") << text;
        EXPECT_EQ(result.value.number(), 0) << text;
    }
}

TEST(Expression, ADeeplyNestedTextIsRefusedRatherThanExhaustingTheStack)
{
    // The brackets balance around a valid 1, so depth is all that is left to refuse. Leading minus
    // signs nest in the same way, while blanks do not count toward the limit.
    const auto deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_NE(Expression{deep}.syntaxError().find("nested too deeply"), std::string::npos);
    EXPECT_TRUE(Expression{std::string(100000, '-') + "1"}.evaluate({}).failed());
    EXPECT_TRUE(Expression{std::string(50000, ' ') + "NOT NOT 1"}.syntaxError().empty());
}

} // namespace
} // namespace kestramole
