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

    /// The price and discounts that the line holds now.
    PriceValues ofLine() const;
    /// A stored line's price as it opened: what a refusal puts back and what the audit compares with.
    void keepOpening();
    /// The reference of a line priced from the item's base price: that price in the line's unit and the
    /// header's currency, without discounts.
    void referenceFromBasePrice();
    /// The reference of a line priced from the header's price list: its largest break for the quantity.
    /// False when the list has none for the line's item, unit, terms and quantity.
    bool referenceFromPriceList(const Amount& priceQuantity);
    /// The unit price of a line that takes an item or an order line: the order line's price in the line's
    /// unit, else the header's price list at its largest break for the quantity, else the item's base
    /// price. An order line that is gone, or a list without a fitting break, leaves the price as it is.
    void lookUpPrice();
    /// The pictures of the unit price and discount amount, which a trailer line shows signed; when the line
    /// type changed since, the line takes its reference price again and the price rules run on it.
    void followLineType();
    /// Taxable amount, taxes and net amount of the line by the header's tax calculation, with the line's
    /// tax rows kept in step. A locked line keeps the rows it has.
    void computeTax();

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
    Panel priceSubgroup;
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
    Entry rounding;
    Entry net;
};

} // namespace kestramole::lines
