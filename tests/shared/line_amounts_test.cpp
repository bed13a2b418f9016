#include "src/shared/line_amounts.h"

#include "tests/support/database.h"

#include "records/INITEM.h"
#include "records/INTAXDETAIL.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSTAXDTL.h"
#include "records/QJTAXTYPE.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace kestramole {
namespace {

using testing::ElementsAreArray;

const TaxRate vat{"PPN", 10_d, 0.01_d};
const TaxRate luxury{"PPNBM", 20_d, 1_d};
const TaxRate vatToFourPlaces{"PPN4", 10_d, 0_d}; // a type without a step of its own
const std::vector<TaxRate> vatOnly{vat};
const std::vector<TaxRate> vatAndLuxury{vat, luxury};
const std::vector<TaxRate> fourPlacesOnly{vatToFourPlaces};
const std::vector<TaxRate> unreadable{};

TEST(LineAmounts, TheGrossAmountIsKeptToFourPlacesHalfAwayFromZero)
{
    const struct {
        Decimal unitPrice;
        Decimal quantity;
        Decimal gross;
    } cases[] = {
        {0.3333_d, 3_d, 0.9999_d},
        {1.2345_d, 1.5_d, 1.8518_d},   // 1.85175, a tie, goes up
        {-1.2345_d, 1.5_d, -1.8518_d}, // a trailer's -1.85175 goes down, away from zero
        {0.0001_d, 0.5_d, 0.0001_d},   // 0.00005
        {0.0001_d, 0.4999_d, 0_d},     // 0.00004999
        {0_d, 10_d, 0_d},
        {12345678.9999_d, 1234.5678_d, 15241577762.4127_d}, // 15,241,577,762.41274322
    };
    for (const auto& c : cases)
        EXPECT_EQ(grossAmount(c.unitPrice, c.quantity), c.gross) << c.unitPrice << " x " << c.quantity;
}

TEST(LineAmounts, ThePriceIsForTheSecondaryQuantityThenTheVolumeThenTheLinesQuantity)
{
    const Amount qt = 2_d;
    const Amount qty = 24_d;
    const Amount qty2 = 7.5_d;
    EXPECT_EQ(priceQuantity(pricedBy(true, true), qt, qty, qty2), qty2);
    EXPECT_EQ(priceQuantity(pricedBy(true, false), qt, qty, qty2), qty2);
    EXPECT_EQ(priceQuantity(pricedBy(false, true), qt, qty, qty2), qty);
    EXPECT_EQ(priceQuantity(pricedBy(false, false), qt, qty, qty2), qt);
}

TEST(LineAmounts, PercentagesCascadeOverTheGrossAmountAndAnAmountStandsAsTyped)
{
    const struct {
        Decimal gross;
        bool usesPercentages;
        std::array<Percent, 5> percentages;
        Decimal amount;
        Decimal discount;
    } cases[] = {
        {100_d, true, {10_d, 10_d}, 0_d, 19_d},     // 10, then 10 % of the 90 left
        {100_d, true, {0_d, 5_d}, 0_d, 5_d},        // a first percentage of 0 leaves the whole amount
        {1000_d, true, {100_d}, 0_d, 1000_d},       // all of it
        {1000_d, true, {100_d, 50_d}, 0_d, 1000_d}, // nothing is left for the second
        // 0.231475 is kept as 0.2315; + 1.6203 x 7.25 % = 0.11747175 gives 0.34897175.
        {1.8518_d, true, {12.5_d, 7.25_d}, 0_d, 0.349_d},
        {-1.8518_d, true, {12.5_d, 7.25_d}, 0_d, -0.349_d}, // a trailer's discount is negative too
        {0_d, true, {10_d}, 0_d, 0_d},
        {1000_d, false, {10_d}, 5_d, 5_d}, // the percentages count only when the line uses them
        {1000_d, true, {}, 5_d, 0_d},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineDiscount(c.gross, c.usesPercentages, c.percentages, c.amount), c.discount)
            << c.gross << " with " << c.percentages[0] << ", " << c.percentages[1];
    EXPECT_EQ(amountBeforeTax(1000_d, 190_d, 81_d), 729_d);
}

TEST(LineAmounts, TheCodesOfTheTaxCalculation)
{
    EXPECT_EQ(taxCalculationOf("E"), TaxCalculation::Excluded);
    EXPECT_EQ(taxCalculationOf("I"), TaxCalculation::Included);
    EXPECT_EQ(taxCalculationOf("N"), TaxCalculation::None);
    EXPECT_EQ(taxCalculationOf("X"), TaxCalculation::None) << "an unknown code taxes nothing";
    EXPECT_EQ(taxCalculationOf(""), TaxCalculation::None);
}

TEST(LineAmounts, EachTaxOfTheGroupIsRoundedToItsStep)
{
    using enum TaxCalculation;
    const struct {
        TaxCalculation calculation;
        const std::vector<TaxRate>& group;
        Decimal base;
        Decimal rounding;
        Decimal taxable;
        std::vector<Decimal> taxes;
        Decimal net;
    } cases[] = {
        {Excluded, vatOnly, 1000_d, 0_d, 1000_d, {100_d}, 1100_d},
        {Included, vatOnly, 110_d, 0_d, 100_d, {10_d}, 110_d},          // 110 x 10 / 110
        {Excluded, vatOnly, 0.05_d, 0_d, 0.05_d, {0.01_d}, 0.06_d},     // 0.005, a tie, to the cent
        {Excluded, vatOnly, -0.05_d, 0_d, -0.05_d, {-0.01_d}, -0.06_d}, // a trailer's away from zero
        {Included, vatOnly, 1.155_d, 0_d, 1.045_d, {0.11_d}, 1.155_d},  // 1.155 x 10 / 110 = 0.105
        {Included, vatOnly, -110_d, 0_d, -100_d, {-10_d}, -110_d},
        // 2,000,000 x 10 / 130 = 153,846.1538... to the cent, x 20 / 130 = 307,692.3077 to the whole.
        {Included, vatAndLuxury, 2000000_d, 0_d, 1538461.85_d, {153846.15_d, 307692_d}, 2000000_d},
        // 0.25, and 2.5 x 20 % = 0.5 to the whole, a tie; the rounding comes on top of both.
        {Excluded, vatAndLuxury, 2.5_d, 0.25_d, 2.5_d, {0.25_d, 1_d}, 4_d},
        {Excluded, fourPlacesOnly, 3.3333_d, 0_d, 3.3333_d, {0.3333_d}, 3.6666_d},     // 0.33333
        {Excluded, fourPlacesOnly, 0.0005_d, 0_d, 0.0005_d, {0.0001_d}, 0.0006_d},     // 0.00005, a tie
        {Included, fourPlacesOnly, 3.3333_d, 0.0001_d, 3.0303_d, {0.303_d}, 3.3334_d}, // 0.30302727...
        {Excluded, vatAndLuxury, 0_d, 0_d, 0_d, {0_d, 0_d}, 0_d}, // given away: each tax still has its row
        {None, vatOnly, 1000_d, -0.5_d, 1000_d, {}, 999.5_d},
        // A group that could not be read leaves nothing stale: no tax, and the amounts still follow.
        {Excluded, unreadable, 1000_d, 1_d, 1000_d, {}, 1001_d},
        {Included, unreadable, 1000_d, 1_d, 1000_d, {}, 1001_d},
    };
    for (const auto& c : cases) {
        const auto amounts = lineAmounts(c.calculation, c.group, c.base, c.rounding);
        std::vector<TaxAmount> taxes;
        Decimal tax;
        for (std::size_t i = 0; i < c.taxes.size(); ++i) {
            taxes.push_back({c.group[i].typeID, c.taxes[i]});
            tax = tax + c.taxes[i];
        }
        const auto line = testing::Message() << static_cast<int>(c.calculation) << " on " << c.base;
        EXPECT_EQ(amounts.taxable, c.taxable) << line;
        EXPECT_EQ(amounts.tax, tax) << line;
        EXPECT_EQ(amounts.net, c.net) << line;
        EXPECT_EQ(amounts.taxes, taxes) << line;
        EXPECT_EQ(netAmount(c.calculation, c.base, amounts.tax, c.rounding), c.net) << line;
    }
}

TEST(LineAmounts, TheRoundingIsBoundByAShareOfTheLinesAmount)
{
    using enum TaxCalculation;
    const struct {
        TaxCalculation calculation;
        Decimal base;
        Decimal tax;
        Decimal protection;
        Decimal limit;
    } cases[] = {
        {None, 1000_d, 0_d, 0.5_d, 5_d},
        {Excluded, 1000_d, 100_d, 0.5_d, 5.5_d}, // of the amount with its tax on top
        {Included, 1100_d, 100_d, 0.5_d, 5.5_d}, // the tax is in the amount already
        {None, 333.33_d, 0_d, 0.5_d, 1.6667_d},  // 1.66665, a tie
        {None, -1000_d, 0_d, 0.5_d, 5_d},        // a trailer may be rounded either way too
        {Excluded, 1000_d, 100_d, 0_d, 0_d},
    };
    for (const auto& c : cases) {
        const auto limit = roundingLimit(c.calculation, c.base, c.tax, c.protection);
        EXPECT_EQ(limit, c.limit) << c.base << " at " << c.protection << " %";
        EXPECT_TRUE(roundingWithinLimit(c.limit, limit));
        EXPECT_TRUE(roundingWithinLimit(-c.limit, limit));
        EXPECT_FALSE(roundingWithinLimit(c.limit + 0.0001_d, limit)) << c.base << " at " << c.protection;
        EXPECT_FALSE(roundingWithinLimit(-c.limit - 0.0001_d, limit)) << c.base << " at " << c.protection;
    }
    EXPECT_TRUE(roundingWithinLimit(0_d, 0_d));
}

TEST(LineAmounts, APriceBelowOrADiscountAboveTheReferenceNeedsChangePrice)
{
    using enum PriceCheck;
    EXPECT_EQ(checkUnitPrice(9.99_d, 10_d), NeedsChangePrice);
    EXPECT_EQ(checkUnitPrice(10_d, 10_d), Accepted);
    EXPECT_EQ(checkUnitPrice(12_d, 10_d), Accepted) << "a higher price is the clerk's to ask";
    EXPECT_EQ(checkUnitPrice(-150000_d, -150000_d), Accepted) << "a trailer that gives back";

    const struct {
        Decimal typed;
        Decimal reference;
        bool changeAllowed;
        PriceCheck percentage;
        PriceCheck amount;
    } cases[] = {
        {10_d, 10_d, false, Accepted, Accepted},
        {12_d, 10_d, false, NeedsChangePrice, NeedsChangePrice},
        {12_d, 10_d, true, Accepted, Accepted},
        {10.0001_d, 10_d, false, NeedsChangePrice, NeedsChangePrice},
        {100_d, 100_d, false, Accepted, Accepted},
        {100.0001_d, 100_d, false, AboveHundred, NeedsChangePrice},
        {100.0001_d, 100_d, true, AboveHundred, Accepted}, // not even Change Price gives more than all
        {-1_d, 0_d, false, Accepted, Accepted},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkPercentage(c.typed, c.reference, c.changeAllowed), c.percentage)
            << c.typed << " against " << c.reference << (c.changeAllowed ? " after Change Price" : "");
        EXPECT_EQ(checkDiscountAmount(c.typed, c.reference, c.changeAllowed), c.amount)
            << c.typed << " against " << c.reference << (c.changeAllowed ? " after Change Price" : "");
    }
}

TEST(LineAmounts, PricesOfBreaksAndOfOrderLines)
{
    EXPECT_EQ(breakBound(0_d), 1_d) << "a line without a quantity is priced as one";
    EXPECT_EQ(breakBound(12_d), 12_d);
    EXPECT_EQ(breakBound(0.5_d), 0.5_d);
    // An order line's discount of 100,000 over 20 ordered: 5,000 for each; none for each of none.
    EXPECT_EQ(perUnit(100000_d, 20_d), 5000_d);
    EXPECT_EQ(perUnit(100000_d, 0_d), 0_d);
    EXPECT_EQ(Amount{perUnit(1_d, 3_d)}, 0.3333_d);
    // A till's price: less its first percentage, or less its discount.
    EXPECT_EQ(pointOfSalePrice(5000_d, true, 12.5_d, 300_d), 4375_d);
    EXPECT_EQ(pointOfSalePrice(5000_d, false, 12.5_d, 300_d), 4700_d);
    EXPECT_EQ(pointOfSalePrice(0.3333_d, true, 50_d, 0_d), 0.1667_d); // 0.16665, a tie
}

TEST(LineAmounts, ARoundingBeyondTheLimitIsRefusedNamingTheLimit)
{
    EXPECT_EQ(roundingRefusal(5_d), "Rounding value must be >= -5 or <= 5.");
    EXPECT_EQ(roundingRefusal(1.6667_d), "Rounding value must be >= -1.6667 or <= 1.6667.");
    EXPECT_EQ(roundingRefusal(0_d), "Net amount cannot be rounded.");
}

/// The taxes of a group as the line form reads them: its rows in key order, each with its type's step.
std::vector<TaxRate> taxGroup(const Code<10>& id)
{
    std::vector<TaxRate> group;
    INTAXDETAIL detail;
    for (const auto& row : rowsOf(detail, is(detail.ID, id)))
        group.push_back({row.TypeID, row.Rate, fetched<QJTAXTYPE>(row.TypeID).Rounding});
    return group;
}

/// What the line's stored amounts should be, computed from its price, quantities and discounts.
std::string expectedAmounts(const INTRANSDTL& line, TaxCalculation calculation)
{
    const auto item = fetched<INITEM>(line.ItemID);
    const Amount gross =
        grossAmount(line.UnitPrice, priceQuantity(pricedBy(item.PriceByUnit2_ == 1, item.Volume_ == 1),
                                                  line.QT, line.Qty, line.Qty2));
    const Amount discount = lineDiscount(
        gross, line.DiscPct_ == 1, {line.DiscPct, line.DiscPct2, line.DiscPct3, line.DiscPct4, line.DiscPct5},
        line.DiscAmt);
    const auto amounts = lineAmounts(calculation, taxGroup(item.Tax_GroupID),
                                     amountBeforeTax(gross, discount, line.InvDiscAmt), line.Rounding);
    std::string text = fmt::format("{}|{}|{}|{}|{}", gross.text(), discount.text(), amounts.taxable.text(),
                                   amounts.tax.text(), amounts.net.text());
    for (const auto& tax : amounts.taxes) text += fmt::format("|{} {}", tax.typeID, tax.amount.text());
    return text;
}

std::string storedAmounts(const INTRANSDTL& line)
{
    std::string text = fmt::format("{}|{}|{}|{}|{}", line.GrossAmt.text(), line.DiscAmt.text(),
                                   line.Taxable.text(), line.TaxAmt.text(), line.NetAmt.text());
    INTRANSTAXDTL taxes;
    for (const auto& tax : rowsOf(taxes, is(taxes.SiteID, line.SiteID) && is(taxes.Sys, line.Sys) &&
                                             is(taxes.LineNo, line.LineNo)))
        text += fmt::format("|{} {}", tax.TypeID, tax.TaxAmt.text());
    return text;
}

using LineAmountsOfTheDatabase = DatabaseTest;

TEST_F(LineAmountsOfTheDatabase, AgreeWithTheLineFormsToTheLastDigit)
{
    // A group whose first tax keeps four places and whose second rounds to the cent.
    execute("INSERT INTO QJTAXTYPE (TypeID, Description, Rounding) VALUES ('PPN4', 'To four places', 0)");
    execute("INSERT INTO INTAXGROUP VALUES ('FINE', 'Four places and cents')");
    execute("INSERT INTO INTAXDETAIL (ID, TypeID, Rate) VALUES ('FINE', 'PPN4', 11), ('FINE', 'PPN', 2.5)");
    execute("UPDATE INITEM SET Tax_GroupID = 'FINE' WHERE ItemID = 'TAPE'");

    const int sys = query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc,"
        " CurrencyID, PriceID, CreatedBy)"
        " VALUES ('JKT', 2, 3, 'SHD', current_date, 2, 102, 'NSD', 'C004', 'C004', 'C004', 'C004', 'N30',"
        " 30, 'E', 'IDR', 'RETAIL', 'CLERK') RETURNING Sys");
    // Item, line type, quantity, secondary quantity, volume, price, percentages or else an amount, rounding.
    execute(
        "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, LineType, QT, Qty, Qty2, Length_,"
        " Width_, Height, UnitPrice, DiscPct_, DiscPct, DiscPct2, DiscAmt, Rounding)"
        " SELECT 'JKT', $1, i.ItemID, 'YARD', i.Inventory_Unit, t, q, q * l * w * h, q2, l, w, h, p, f, p1,"
        " p2, d, r FROM INITEM i JOIN (VALUES"
        " ('PEN', 'N', 7, 0, 1, 1, 1, 1234.5678, 1, 12.5, 7.25, 0, 0),"
        " ('CHAIR', 'N', 1, 0, 1, 1, 1, 2000000, 1, 100, 0, 0, 0)," // given away
        " ('TAPE', 'N', 3, 0, 1, 1, 1, 10001, 0, 0, 0, 1500.5, 1500),"
        " ('STAPLER', 'N', 2, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0),"
        " ('FREIGHT', 'T', 1, 0, 1, 1, 1, -150000, 1, 10, 0, 0, 0),"       // a trailer that gives back
        " ('FILM', 'N', 2, 7.5, 1, 1, 1, 25000.5, 1, 3.3333, 0, 0, 0),"    // priced by the kilogram
        " ('FOAM', 'N', 2, 0, 1.25, 0.5, 0.3, 400000, 0, 0, 0, 333.33, 0)" // by the cubic metre
        ") AS v (id, t, q, q2, l, w, h, p, f, p1, p2, d, r) ON v.id = i.ItemID",
        sys);
    INTRANSDTL line;
    const auto lines = [&] { return rowsOf(line, is(line.SiteID, "JKT") && is(line.Sys, sys)); };
    for (auto stored : lines()) {
        // The form's gross amount and discount, and a share of an invoice discount besides.
        const auto item = fetched<INITEM>(stored.ItemID);
        stored.GrossAmt =
            grossAmount(stored.UnitPrice, priceQuantity(pricedBy(item.PriceByUnit2_ == 1, item.Volume_ == 1),
                                                        stored.QT, stored.Qty, stored.Qty2));
        stored.DiscAmt = lineDiscount(stored.GrossAmt, stored.DiscPct_ == 1,
                                      {stored.DiscPct, stored.DiscPct2}, stored.DiscAmt);
        stored.update();
    }
    execute("UPDATE INTRANSHDR SET DiscAmt = 1000 WHERE SiteID = 'JKT' AND Sys = $1", sys);

    // Dollars at 15,000 leave prices, discounts and shares with all four places; the database prices
    // the lines again and taxes them.
    execute("UPDATE INTRANSHDR SET CurrencyID = 'USD' WHERE SiteID = 'JKT' AND Sys = $1", sys);
    for (const char* calculation : {"E", "I", "N", "X"}) {
        execute("UPDATE INTRANSHDR SET TaxCalc = $2 WHERE SiteID = 'JKT' AND Sys = $1", sys, calculation);
        const auto stored = lines();
        ASSERT_EQ(stored.size(), 7u);
        for (const auto& row : stored)
            EXPECT_EQ(storedAmounts(row), expectedAmounts(row, taxCalculationOf(calculation)))
                << row.ItemID << " with tax " << calculation;
    }
}

} // namespace
} // namespace kestramole
