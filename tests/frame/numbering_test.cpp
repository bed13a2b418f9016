/*
 * Draws transaction numbers with INGETNEWTRNO and checks their text, the counter left in the
 * database and the messages raised. The numbering rows inserted first decide how a number is
 * built. The last test draws from several clients at once to show that no number is given twice.
 */
#include "src/frame/frame.h"
#include "tests/support/screen.h"

#include <set>

namespace kestramole {
namespace {

using Numbering = ScreenTest;

TEST_F(Numbering, EachMethodGivesItsKeyAndTheCounterRunsOn)
{
    execute(
        "INSERT INTO QJTRTYPE (TrType, Description, TransCode, Numbering, Digits, SiteID, EntityID) VALUES "
        "('RUN', 'one counter', 3, '2', 5, 'JKT', 'NSD'), ('PER', 'per period', 3, '3', 3, 'JKT', 'NSD'), "
        "('MON', 'per month', 3, '4', 4, 'JKT', 'NSD'), ('YEA', 'per year', 3, '5', 2, 'JKT', 'NSD')");
    execute("INSERT INTO QJPERIOD (PeriodID, Year_, Month_, Date1, Date2) VALUES "
            "(907, 2009, 12, '2009-12-01', '2009-12-31')");
    // A number is the type, a period part set by the Numbering column, and the counter padded to
    // Digits. Period 7 gives PER, 0007 and 001; period 907 is December 2009, so MON takes 0912 and
    // 0001, and YEA takes 2009 and 01.
    EXPECT_EQ(INGETNEWTRNO("RUN", 2), "RUN00001");
    EXPECT_EQ(INGETNEWTRNO("RUN", 2), "RUN00002");
    EXPECT_EQ(INGETNEWTRNO("PER", 7), "PER0007001");
    EXPECT_EQ(INGETNEWTRNO("MON  ", 907), "MON09120001");
    EXPECT_EQ(INGETNEWTRNO("YEA", 907), "YEA200901");
    // The row holds the next number to give, so it stands at 3 after 1 and 2 were drawn.
    EXPECT_EQ(query<int>("SELECT Counter FROM QJNUMBERING WHERE TrType = 'RUN'"), 3);
}

TEST_F(Numbering, NoNumberForHandNumberedUnknownTypesOrAMissingPeriod)
{
    EXPECT_EQ(INGETNEWTRNO("SHH", 2), "");
    EXPECT_EQ(INGETNEWTRNO("NOPE", 2), "");
    EXPECT_TRUE(messages().empty());
    // A missing period is reported in a message, while the two types above give an empty number
    // silently.
    EXPECT_EQ(INGETNEWTRNO("SHP", 4242), "");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "");
    EXPECT_EQ(messages().front().text, "Period record:4242 not found");
    messages().clear();
}

TEST_F(Numbering, ANumberGivenByHandIsPassedOver)
{
    execute("INSERT INTO QJTRTYPE (TrType, Description, TransCode, Numbering, Digits, SiteID, EntityID) "
            "VALUES ('RUN', 'x', 3, '2', 3, 'JKT', 'NSD')");
    // The stored transaction is of type SHD, not RUN: a number counts as taken by its text,
    // whatever the type of the transaction that carries it.
    execute("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrNo) VALUES ('JKT', 2, 3, 'SHD', "
            "'RUN001')");
    EXPECT_EQ(INGETNEWTRNO("RUN", 2), "RUN002");
}

TEST_F(Numbering, AnOutgrownCounterWidensWhileTheNumberFitsAndThenTheDrawFails)
{
    execute(
        "INSERT INTO QJTRTYPE (TrType, Description, TransCode, Numbering, Digits, SiteID, EntityID) VALUES "
        "('RUN', 'x', 3, '2', 3, 'JKT', 'NSD'), ('LONGS', 'x', 3, '3', 8, 'JKT', 'NSD')");
    execute("INSERT INTO QJNUMBERING (TrType, PeriodKey, Counter) VALUES ('RUN', '', 999)");
    EXPECT_EQ(INGETNEWTRNO("RUN", 2), "RUN999");
    EXPECT_EQ(INGETNEWTRNO("RUN", 2), "RUN1000");
    // Type, key and eight digits make 17 characters: the first number is cut to 15, and the next would
    // repeat it, so the draw fails rather than give a number twice.
    EXPECT_EQ(INGETNEWTRNO("LONGS", 7), "LONGS0007000000");
    EXPECT_EQ(INGETNEWTRNO("LONGS", 7), "");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_THAT(messages().front().text, testing::StartsWith("Sequence update failure|"));
    messages().clear();
}

class NumberingAtOnce : public CommittingTest {};

TEST_F(NumberingAtOnce, TheFirstNumbersOfANewTypeAreDrawnOnceEach)
{
    execute(
        "INSERT INTO QJTRTYPE (TrType, Description, TransCode, Numbering, Digits, SiteID, EntityID) VALUES "
        "('NEW', 'x', 3, '2', 5, 'JKT', 'NSD')");
    // Sized before the clients start and not resized while they run, so each client appends to a
    // vector of its own and no lock is needed.
    std::vector<std::vector<std::string>> drawn(8);
    EXPECT_THAT(concurrently(8,
                             [&](int client) {
                                 for (int draw = 0; draw < 5; ++draw)
                                     drawn[client].push_back(INGETNEWTRNO("NEW", 2));
                             }),
                testing::IsEmpty());
    std::set<std::string> distinct;
    for (const auto& numbers : drawn) distinct.insert(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), 40);
    // A failed draw gives an empty text, which the set counts too: 39 numbers and one failure
    // would also make 40.
    EXPECT_FALSE(distinct.contains(""));
}

} // namespace
} // namespace kestramole
