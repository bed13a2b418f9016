#include "src/shared/invoice_discount.h"

#include <gtest/gtest.h>

namespace kestramole {
namespace {

TEST(InvoiceDiscount, EachPercentageTakesItsShareOfWhatTheOnesBeforeLeft)
{
    const struct {
        Decimal base;
        std::array<Percent, 5> percentages;
        Decimal discount;
    } cases[] = {
        {1000_d, {10_d, 5_d}, 145_d},                       // 100, then 900 x 5 % on top
        {1000_d, {10_d, 0_d, 5_d}, 145_d},                  // a percentage of 0 is passed over
        {1000_d, {0_d, 5_d}, 50_d},                         // a first percentage of 0 leaves the whole base
        {1000_d, {10_d, 10_d, 10_d, 10_d, 10_d}, 409.51_d}, // 100, 190, 271, 343.9, 409.51
        {1000_d, {100_d, 50_d}, 1000_d},                    // nothing is left after the whole base
        {0_d, {10_d, 5_d}, 0_d},
        {1000_d, {}, 0_d},
        // 41.66625 is kept as 41.6663 before the second step: + 291.6637 x 7.25 % = 62.81191825.
        {333.33_d, {12.5_d, 7.25_d}, 62.8119_d},
        // 0.00015 is kept as 0.0002, and 0.0002 + 0.0001 x 50 % = 0.00025 as 0.0003; unrounded steps
        // would give 0.000225 and so 0.0002.
        {0.0003_d, {50_d, 50_d}, 0.0003_d},
    };
    for (const auto& c : cases)
        EXPECT_EQ(invoiceDiscount(c.base, c.percentages), c.discount)
            << c.base << " with " << c.percentages[0] << ", " << c.percentages[1];
}

} // namespace
} // namespace kestramole
