#pragma once

#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The money of one detail line: what it comes to, what it is discounted, what tax it carries and how far it
// may be rounded. The line forms compute it as the clerk types and the database when it recomputes the
// lines; both round the same way at the same steps, so they agree to the last digit.

namespace kestramole {

/// How a document's prices stand to its taxes, as its `TaxCalc` holds it.
enum class TaxCalculation {
    None,     ///< "N": nothing is taxed
    Excluded, ///< "E": the taxes come on top of the prices
    Included, ///< "I": the prices hold the taxes
};

/// The calculation of a `TaxCalc` code. A code that is none of the three taxes nothing, as the database
/// does, so that a line's net amount never stays behind its price.
TaxCalculation taxCalculationOf(std::string_view code);

/// The quantity that a line's unit price is for.
enum class PricedBy {
    LineUnit,      ///< the quantity in the line's unit
    Volume,        ///< a volume item: the inventory quantity, its volume
    SecondaryUnit, ///< an item priced by its secondary unit: the secondary quantity
};

/// By the item's flags `PriceByUnit2_` and `Volume_`; the secondary unit goes first.
PricedBy pricedBy(bool byUnit2, bool byVolume);

const Amount& priceQuantity(PricedBy by, const Amount& qt, const Amount& qty, const Amount& qty2);

/// The unit price times the quantity it is for.
Amount grossAmount(const Amount& unitPrice, const Amount& priceQuantity);

/// The quantity up to which a price list's breaks are read: a line without a quantity yet is priced as one.
Amount breakBound(const Amount& priceQuantity);

/// The price a till asks for a price-list row: its price less its first percentage, or less its discount.
Amount pointOfSalePrice(const Amount& listPrice, bool usesPercentages, const Percent& firstPercentage,
                        const Amount& discount);

/// So much of an amount for each of so many; nothing for each of none.
Decimal perUnit(const Decimal& amount, const Decimal& quantity);

/// What a clerk may type against a line's reference, its order line's, price list's or item's price.
enum class PriceCheck {
    Accepted,
    AboveHundred,     ///< no discount is more than the whole price
    NeedsChangePrice, ///< a lower price or a larger discount is only given through "Change Price"
};

/// A price below the reference needs "Change Price"; a higher one is the clerk's to ask.
PriceCheck checkUnitPrice(const Amount& typed, const Amount& reference);
/// A percentage above the reference passes once "Change Price" has allowed it; above 100 never.
PriceCheck checkPercentage(const Percent& typed, const Percent& reference, bool changeAllowed);
PriceCheck checkDiscountAmount(const Amount& typed, const Amount& reference, bool changeAllowed);

/// A line's own discount: with percentages, the first takes its share of the gross amount and each further
/// one its share of what the ones before it left, kept to four places at every step; otherwise the amount
/// that the line holds.
Amount lineDiscount(const Amount& gross, bool usesPercentages, const std::array<Percent, 5>& percentages,
                    const Amount& amount);

/// What a line comes to after its own discount and its share of the invoice discount: what is taxed.
Amount amountBeforeTax(const Amount& gross, const Amount& discount, const Amount& invoiceDiscount);

/// One tax of a line's tax group.
struct TaxRate {
    Code<10> typeID;
    Percent rate;
    Amount step; ///< the tax is a multiple of this; 0, or a type that is missing, keeps four places
};

struct TaxAmount {
    Code<10> typeID;
    Amount amount;

    friend bool operator==(const TaxAmount&, const TaxAmount&) = default;
};

struct LineAmounts {
    Amount taxable;
    Amount tax; ///< the taxes together
    Amount net;
    /// One for each tax of the group, in its order, even one that comes to nothing, so that a line at 0 %
    /// shows which tax it was charged under; none when the document taxes nothing.
    std::vector<TaxAmount> taxes;
};

/// The taxable amount, taxes and net amount of a line whose amount before tax is `base`. Excluded, each
/// tax is its rate of the base; included, the base holds all the taxes of the group, and each is its rate
/// of the base over 100 % and the rates together. A group that could not be read taxes nothing.
LineAmounts lineAmounts(TaxCalculation calculation, std::span<const TaxRate> group, const Amount& base,
                        const Amount& rounding);

/// The base and its rounding, with the taxes on top when they are excluded from the prices.
Amount netAmount(TaxCalculation calculation, const Amount& base, const Amount& tax, const Amount& rounding);

/// The largest rounding, either way, that a line may take: `protection` percent of what the line comes to
/// before it is rounded, its taxes included when they come on top of its prices.
Amount roundingLimit(TaxCalculation calculation, const Amount& base, const Amount& tax,
                     const Percent& protection);

/// What the clerk is told of a rounding beyond the limit.
std::string roundingRefusal(const Amount& limit);

inline bool roundingWithinLimit(const Amount& rounding, const Amount& limit)
{
    return rounding.abs() <= limit;
}

} // namespace kestramole
