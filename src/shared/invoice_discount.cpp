/*
 * Cascades a document's percentages over a base amount.
 */
#include "src/shared/invoice_discount.h"

namespace kestramole {

Amount invoiceDiscount(const Amount& base, const std::array<Percent, 5>& percentages)
{
    Amount discount = 0_d;
    if (percentages[0] != 0_d) discount = percentages[0] / fullDiscount * base;
    // Percentages of 10 and 5 over 200 take 20, then 9 of the remaining 180: 29.
    for (std::size_t step = 1; step < percentages.size(); ++step)
        if (percentages[step] != 0_d)
            discount = discount + (base - discount) * percentages[step] / fullDiscount;
    return discount;
}

} // namespace kestramole
