/*
 * Asks the stored functions behind logins, standard costs and the till for their answers, first on
 * the demo data and then after a small change to it. The change comes between two questions with
 * the same or similar arguments, so the difference in the answers shows which rows a function
 * depends on. Small lambdas wrap the calls and hide their argument order.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using MasterData = DatabaseTest;
using PointOfSale = DatabaseTest;

TEST_F(MasterData, ALoginWorksOnlyWithItsEntitiesAtTheirSites)
{
    const auto mayWork = [](const char* login, const char* site, const char* entity) {
        // The login comes first in this lambda but last in the SQL call. A result other than 1
        // counts as no.
        return query<int>("SELECT IN_CheckSiteEntity($1, $2, $3)", site, entity, login) == 1;
    };
    EXPECT_TRUE(mayWork("clerk", "SBY", "nsd"));
    EXPECT_FALSE(mayWork("CLERK", "JKT", "NSR"));
    EXPECT_FALSE(mayWork("NOBODY", "JKT", "NSD"));

    // Ties the rows of entities to JKT, which takes SBY away from CLERK. ADMIN may still work
    // there, so these rows do not bind that login.
    execute("UPDATE LOGINENTITIES SET SiteID = 'JKT'");
    EXPECT_TRUE(mayWork("CLERK", "JKT", "NSD"));
    EXPECT_FALSE(mayWork("CLERK", "SBY", "NSD"));
    EXPECT_TRUE(mayWork("ADMIN", "SBY", "NSD"));
}

TEST_F(MasterData, AStandardCostHoldsFromItsDateUntilTheNext)
{
    execute("INSERT INTO INSTDCOST VALUES ('STAPLER', current_date + 1, 21000)");
    // 100 days back no cost is in force yet and the answer is 0, not null. Today the demo's 20000
    // holds, and tomorrow the row added above takes over. The item is found in small letters as
    // well.
    EXPECT_THAT(queryRows("SELECT GetStdCost('stapler', current_date + days) "
                          "FROM unnest(ARRAY[-100, 0, 1]) AS days"),
                ElementsAre("0", "20000", "21000"));
}

TEST_F(PointOfSale, TermsThatHavePricesComeBeforeTheCustomersOwn)
{
    const auto termsOf = [](const char* customer, const char* station) {
        return query<std::string>("SELECT POS_FindTOPID($1, current_date, '', $2)", customer, station);
    };
    EXPECT_EQ(termsOf("C002", "TILL1"), "N30");
    // With the prices for N30 gone, the answer at TILL1 falls to COD. Without a station it stays
    // N30, so there the missing prices make no difference.
    execute("DELETE FROM INPRICELIST WHERE TOP_ID = 'N30'");
    EXPECT_EQ(termsOf("C002", "TILL1"), "COD");
    EXPECT_EQ(termsOf("C002", ""), "N30");
    EXPECT_EQ(termsOf("", ""), "");
}

TEST_F(PointOfSale, TheBasePriceAppliesWhenNoListIsInForce)
{
    const auto source = [](const char* terms, const char* customer, int daysAhead, const char* list) {
        return query<std::string>("SELECT POS_NormalPrice($1, $2, current_date + $3::integer, $4)", terms,
                                  customer, daysAhead, list);
    };
    // The answer starts with 0 when a price list applies and is 1 when the base price does. The
    // list's name follows the 0 if the call left the list open, as in "0RETAIL"; a list named by
    // the caller is not repeated.
    EXPECT_EQ(source("N30", "C001", 0, ""), "0RETAIL");
    EXPECT_EQ(source("N30", "C001", 0, "PROMO"), "0");
    EXPECT_EQ(source("N60", "C002", 0, "PROMO"), "1") << "no prices for these terms";
    EXPECT_EQ(source("N30", "C006", 0, ""), "1") << "held";
    EXPECT_EQ(source("N30", "C001", 1000, ""), "1") << "expired";
}

TEST_F(PointOfSale, TheCurrentPromotionReplacesTheRecordedOne)
{
    const auto sys =
        query<int>("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode) VALUES ('JKT', 2, 3) RETURNING Sys");
    const auto record = [&](const char* current, const char* recorded) {
        execute("SELECT POS_CurrentSalesPromo('JKT', $1, $2, $3)", sys, current, recorded);
        return queryRows("SELECT PromoID FROM POS_SALESPROMO WHERE Sys = $1", sys);
    };
    EXPECT_THAT(record("POINTS", ""), ElementsAre("POINTS"));
    EXPECT_THAT(record("PENS", "POINTS"), ElementsAre("PENS"));
    // Recording the same promotion again, without naming the old one, must not add a second row.
    EXPECT_THAT(record("PENS", ""), ElementsAre("PENS"));

    execute("DELETE FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys);
    // A promotion needs its transaction: once the header is gone, the same call is refused.
    EXPECT_THAT(failureOf([&] { record("PENS", ""); }), HasSubstr("no longer exists"));
}

} // namespace
} // namespace kestramole
