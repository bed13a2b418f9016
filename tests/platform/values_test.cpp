/*
 * Pins down the value types beneath the fields: decimals that are rounded when stored in an
 * Amount, texts and codes with their own rules of comparison, and pictures that turn typed text
 * into a value and back. Refusals matter as much as results, and come as a ValueError.
 */
#include "platform/values/picture.h"

#include <gtest/gtest.h>

namespace kestramole {
namespace {

TEST(Decimal, IsRoundedHalfAwayFromZeroOnlyWhenStored)
{
    EXPECT_EQ(Amount{0.00005_d}, 0.0001_d);
    EXPECT_EQ(Amount{-0.00005_d}, -0.0001_d);
    EXPECT_EQ(Amount{0.000049999_d}, 0);
    // A bare quotient keeps enough places for the product to round back to 100. Stored first, the
    // third is 33.3333, and three times that is 99.9999.
    EXPECT_EQ(Amount{Decimal{100} / 3 * 3}, 100);
    EXPECT_EQ(Amount{Amount{Decimal{100} / 3} * 3}, 99.9999_d);
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(Amount{Decimal::fromReal(1.00005)}, 1.0001_d);
    EXPECT_EQ((-2.5_d).floor(), -3);
    EXPECT_EQ((2.1_d).ceiling(), 3);
}

TEST(Decimal, HasRoomForTheProductOfTwoAmountsAndRefusesOverflow)
{
    const Amount largest = 999999999999999.9999_d;
    EXPECT_EQ(Amount{largest * largest / largest}, largest);
    // Half of the last place rounds up and carries past the largest amount.
    EXPECT_THROW(Amount{largest + 0.00005_d}, ValueError);
    EXPECT_THROW(largest * largest * largest, ValueError);
    EXPECT_THROW(Percent{1000}, ValueError);
    EXPECT_THROW(largest / 0, ValueError);
    for (const auto* text : {"", "-", ".", "1.2.3", "1e", "NaN", "1 2", "--1"})
        EXPECT_THROW(Decimal::parse(text), ValueError) << text;
}

TEST(Text, IgnoresTrailingBlanksAndOnlyCodesIgnoreCase)
{
    EXPECT_EQ(Code<10>{"abc  "}, "ABC");
    EXPECT_EQ(Text<10>{"abc"}, Code<5>{"ABC"});
    EXPECT_NE(Text<10>{"abc"}, "ABC");
    // In ASCII the underscore comes after "A" but before "a", so codes are ordered by their small
    // letters.
    EXPECT_LT(Code<10>{"_x"}, "A");
    EXPECT_LT(Code<10>{"ZZZ"}, "zzzz");
    // Length counts characters, not bytes: these three take nine bytes in UTF-8.
    EXPECT_EQ(Text<3>{"日本語"}.str(), "日本語");
    EXPECT_THROW(Text<3>{"four"}, ValueError);
    EXPECT_EQ(left("日本語", 2), "日本");
    EXPECT_EQ(fmt::format("[{}]", Code<5>{"SHP  "}), "[SHP]");
}

TEST(Picture, ShowsWhatWasTyped)
{
    const struct {
        const char *picture, *typed, *shown;
    } cases[] = {
        {"@n25.2", "1234567.005", "1,234,567.01"},
        {"@n-25.4", "-1,234.5", "-1,234.5000"},
        {"@n-25.2", "-0.001", "0.00"},
        {"@n_8", "12345", "12345"},
        {"@N05", "7", "00007"},
        {"@n10.2", "", "0.00"},
        {"@d6-", "1/2/2026", "01-02-2026"},
        {"@d6-", "290224", "29-02-2024"},
        {"@d6-", "2026-02-01", "01-02-2026"},
        {"@d6-", " ", ""},
        {"@D10-", "20260201", "2026-02-01"},
        {"@t4", "9:05", "09:05:00"},
        {"@t4", "235959", "23:59:59"},
        {"@s5", " a'b  ", " a'b"},
    };
    for (const auto& [notation, typed, shown] : cases) {
        const Picture picture{notation};
        // Goes through the value and back, so "-0.001" is rounded to zero and loses its sign.
        EXPECT_EQ(picture.show(picture.read(typed)), shown) << notation << " " << typed;
    }
}

TEST(Picture, RefusesWhatDoesNotFit)
{
    // In "@n6.2" two decimals and the point leave three digits, so 1000 is too long. 2026 has no
    // 29 February.
    const std::pair<const char*, const char*> cases[] = {
        {"@n25.2", "-1"},  {"@n25.2", "1,5"},      {"@n6.2", "1000"},       {"@n25.2", "1e3"},
        {"@n25.2", "12x"}, {"@d6-", "29-02-2026"}, {"@d6-", "1-1-202"},     {"@d6-", "x"},
        {"@t4", "24:00"},  {"@s3", "four"},        {"@d6-", "99999999999"},
    };
    for (const auto& [notation, typed] : cases)
        EXPECT_THROW(Picture{notation}.read(typed), ValueError) << notation << " " << typed;
}

} // namespace
} // namespace kestramole
