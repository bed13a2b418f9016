#include "src/frame/frame.h"
#include "tests/support/screen.h"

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
    EXPECT_EQ(INGETNEWTRNO("RUN", 2), "RUN00001");
    EXPECT_EQ(INGETNEWTRNO("RUN", 2), "RUN00002");
    EXPECT_EQ(INGETNEWTRNO("PER", 7), "PER0007001");
    EXPECT_EQ(INGETNEWTRNO("MON  ", 907), "MON09120001");
    EXPECT_EQ(INGETNEWTRNO("YEA", 907), "YEA200901");
    EXPECT_EQ(query<int>("SELECT Counter FROM QJNUMBERING WHERE TrType = 'RUN'"), 3);
}

TEST_F(Numbering, NoNumberForHandNumberedUnknownTypesOrAMissingPeriod)
{
    EXPECT_EQ(INGETNEWTRNO("SHH", 2), "");
    EXPECT_EQ(INGETNEWTRNO("NOPE", 2), "");
    EXPECT_TRUE(messages().empty());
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
    execute("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrNo) VALUES ('JKT', 2, 3, 'SHD', "
            "'RUN001')");
    EXPECT_EQ(INGETNEWTRNO("RUN", 2), "RUN002");
}

} // namespace
} // namespace kestramole
