/*
 * Checks the conversion of units and currencies and the test for a document's lines against the
 * test database. A missing unit or rate shows itself as a result of 0, not as an error, and
 * results are kept to four places.
 */
#include "src/shared/conversion.h"

#include "platform/suite/globals.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/shared/trans_code.h"
#include "tests/support/database.h"

namespace kestramole {
namespace {

class Conversion : public DatabaseTest {
    void SetUp() override
    {
        DatabaseTest::SetUp();
        loadLoginValues("CLERK", defaultLoginPlace("CLERK"));
    }
};

// The period in which a dollar is worth 15,000 rupiah.
constexpr int thisMonth = 2;

TEST_F(Conversion, UnitsFollowTheirFactors)
{
    EXPECT_EQ(convertUnit("BOX12", "BOX", "PCS", 2), 24);
    // 2 / 12 = 0.16666... is kept as 0.1667; case and trailing blanks do not matter.
    EXPECT_EQ(convertUnit("box12", "pcs  ", "box", 2), 0.1667_d);
    // Even without a conversion the quantity is rounded: 1.00005 becomes 1.0001.
    EXPECT_EQ(convertUnit("BOX12", "PCS", "PCS", 1.00005_d), 1.0001_d);
    EXPECT_EQ(INGETCONVUNIT("BOX12", "PCS", "BOX", -2), -0.1667);
}

TEST_F(Conversion, AUnitOutsideTheSetGivesZeroUnlessBothAre)
{
    EXPECT_EQ(convertUnit("BOX12", "BOX", "KG", 2), 0);
    EXPECT_EQ(convertUnit("BOX12", "KG", "BOX", 2), 0);
    // With both units unknown the quantity comes back as it was.
    EXPECT_EQ(convertUnit("BOX12", "KG", "ROLL", 2), 2);
}

TEST_F(Conversion, CurrenciesGoThroughTheHomeCurrency)
{
    EXPECT_EQ(convertCurrency(thisMonth, "USD", "IDR", 2.5_d), 37500);
    // 10,000 / 15,000 = 0.6667.
    EXPECT_EQ(convertCurrency(thisMonth, "IDR", "USD", 10000), 0.6667_d);
    EXPECT_EQ(convertCurrency(0, "USD", "usd", 7), 7);
    EXPECT_EQ(INGETCONVCURR(thisMonth, "USD", "IDR", 0.1), 1500);
}

TEST_F(Conversion, AMissingOrZeroRateGivesZero)
{
    EXPECT_EQ(convertCurrency(thisMonth, "EUR", "IDR", 1), 0);
    // A deleted rate and, below, a stored rate of 0 must give the same answer, the latter without
    // a division by zero.
    execute("DELETE FROM QJXRATE WHERE XRPeriod = 5 AND Ccy2 = 'IDR'");
    EXPECT_EQ(convertCurrency(5, "USD", "IDR", 1), 0);
    execute("UPDATE QJXRATE SET Rate = 0 WHERE XRPeriod = 6 AND Ccy2 = 'USD'");
    EXPECT_EQ(convertCurrency(6, "IDR", "USD", 1), 0);
}

using DetailsExist = DatabaseTest;

TEST_F(DetailsExist, OnlyOnceTheDocumentHasALineWhichIsLeftInTheBuffer)
{
    INTRANSHDR header;
    header.SiteID = "JKT";
    header.PeriodID = thisMonth;
    header.TransCode = TransCode::Shipment;
    header.insert();
    EXPECT_EQ(INDETAILSEXIST("JKT", header.Sys), 0);

    execute("INSERT INTO INTRANSDTL (SiteID, Sys) VALUES ('JKT', $1)", header.Sys);
    EXPECT_EQ(INDETAILSEXIST("jkt ", header.Sys), 1);
    EXPECT_EQ(buffer<INTRANSDTL>().Sys, header.Sys);
}

} // namespace
} // namespace kestramole
