#pragma once

#include "platform/ui/layout.h"
#include "platform/values/decimal.h"

#include <array>

// The money of a line on its form: unit price, discounts, amounts, tax and rounding, and the three copies
// of the price that the rules keep. A price below, or a discount above, the line's reference needs the
// Change Price path; a refused value goes back to the last accepted one; and the audit compares what is
// saved with the baseline.

namespace kestramole::lines {

class LineForm;

/// A unit price with its discounts, as a line, an order line or a price-list row gives them.
struct PriceValues {
    Amount unitPrice;
    short usesPercentages = 0;
    std::array<Percent, 5> percentages{};
    Amount discountAmount;
};

class LinePrices {
public:
    explicit LinePrices(LineForm& form);

    Layout layout();

    LineForm& form;

    /// From the order line, the price-list row or the item's base price: the bound of changes by hand.
    PriceValues reference;
    /// What a refused entry puts back.
    PriceValues lastAccepted;
    /// What the price-change audit compares the saved line with.
    PriceValues baseline;
    /// Lets one price or discount beyond the reference pass, after the Change Price dialog.
    bool priceChangeAllowed = false;

    Panel group;
    Entry unitPrice;
    Entry currency;
    CheckBox usePercentages;
    Panel percentageGroup;
    Entry percentage1;
    Entry percentage2;
    Entry percentage3;
    Entry percentage4;
    Entry percentage5;
    Panel amountGroup;
    Entry discountAmount;
    PushButton changePrice;
    Entry gross;
    Entry invoiceDiscount;
    Entry taxable;
    Entry tax;
    Prompt roundingPrompt;
    Entry rounding;
    Entry net;
};

} // namespace kestramole::lines
