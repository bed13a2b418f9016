#pragma once

#include "records/INTRANSHDR.h"
#include "src/shared/discount_entries.h"

#include <optional>
#include <string>

// The header's invoice discount as both discount dialogs edit it: a switch between percentages and an
// amount, the five cascading percentages, and the amount that they work out.

namespace kestramole::shipments {

/// Whether the document's lines come from sales, delivery or work orders, whose discount changes only by
/// hand through its own dialog.
inline bool isOrderBased(short useOrder, short orderKind)
{
    return useOrder == 1 || useOrder == 2 || orderKind == 1;
}

/// What the discount is worked out over: the document's gross amount less its line discounts. Empty when
/// the document has no totals, which is when it has no lines.
std::optional<Amount> discountBase(const INTRANSHDR& header);

/// The header's discount, whose amount each percentage works out anew over the base.
class HeaderDiscount : public DiscountEntries {
public:
    struct Captions {
        std::string usesPercentages;
        std::string group;
        std::string amount;
    };

    HeaderDiscount(Window& window, INTRANSHDR& header, const Captions& captions);

    Amount base;

private:
    Answer keepAmountPositive();
    void workOutAmount(Entry& percentage);

    INTRANSHDR& header_;
};

} // namespace kestramole::shipments
