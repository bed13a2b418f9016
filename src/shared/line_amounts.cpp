/*
 * Works out a detail line's amounts by plain functions that keep no state, so a caller chains them
 * itself. The quantity chosen by the pricing rule gives the gross amount; discounts come off it,
 * and the rest is the base that is taxed. Rounding enters only the net amount, so it changes
 * neither the taxes nor the limit it is checked against.
 */
#include "src/shared/line_amounts.h"

#include "src/shared/invoice_discount.h"

namespace kestramole {
namespace {

const Decimal hundred = 100_d;
const Decimal fourPlaces = 0.0001_d;

/// The amount of one tax: its rate of the base over `divisor`, to the nearest multiple of its step. The
/// quotient is taken once, over the step, so that only the last rounding can move a tie.
Amount taxOf(const Amount& base, const TaxRate& tax, const Decimal& divisor)
{
    // A step of 0.05 turns a tax of 7.13 into 142.6 steps, rounded to 143, so 7.15. A zero step
    // must be replaced first, as it would make the divisor zero.
    const Decimal step = tax.step.isZero() ? fourPlaces : Decimal{tax.step};
    return (base * tax.rate / (divisor * step)).rounded(0) * step;
}

} // namespace

TaxCalculation taxCalculationOf(std::string_view code)
{
    if (code == "E") return TaxCalculation::Excluded;
    if (code == "I") return TaxCalculation::Included;
    return TaxCalculation::None;
}

PricedBy pricedBy(bool byUnit2, bool byVolume)
{
    if (byUnit2) return PricedBy::SecondaryUnit;
    return byVolume ? PricedBy::Volume : PricedBy::LineUnit;
}

// The result refers to one of the three arguments, so it must not outlive them.
const Amount& priceQuantity(PricedBy by, const Amount& qt, const Amount& qty, const Amount& qty2)
{
    switch (by) {
    case PricedBy::SecondaryUnit: return qty2;
    case PricedBy::Volume: return qty;
    case PricedBy::LineUnit: break;
    }
    return qt;
}

Amount grossAmount(const Amount& unitPrice, const Amount& priceQuantity)
{
    return unitPrice * priceQuantity;
}

Amount breakBound(const Amount& priceQuantity)
{
    return priceQuantity.isZero() ? Amount{1} : priceQuantity;
}

Amount pointOfSalePrice(const Amount& listPrice, bool usesPercentages, const Percent& firstPercentage,
                        const Amount& discount)
{
    if (usesPercentages) return listPrice - listPrice * firstPercentage / hundred;
    return listPrice - discount;
}

Decimal perUnit(const Decimal& amount, const Decimal& quantity)
{
    return quantity.isZero() ? Decimal{} : amount / quantity;
}

PriceCheck checkUnitPrice(const Amount& typed, const Amount& reference)
{
    return typed < reference ? PriceCheck::NeedsChangePrice : PriceCheck::Accepted;
}

PriceCheck checkPercentage(const Percent& typed, const Percent& reference, bool changeAllowed)
{
    // Tested before the permission, which would otherwise let 120 through.
    if (typed > hundred) return PriceCheck::AboveHundred;
    return checkDiscountAmount(typed, reference, changeAllowed);
}

PriceCheck checkDiscountAmount(const Amount& typed, const Amount& reference, bool changeAllowed)
{
    return typed > reference && !changeAllowed ? PriceCheck::NeedsChangePrice : PriceCheck::Accepted;
}

Amount lineDiscount(const Amount& gross, bool usesPercentages, const std::array<Percent, 5>& percentages,
                    const Amount& amount)
{
    // A line's percentages cascade over its gross amount as the header's do over the document's.
    return usesPercentages ? invoiceDiscount(gross, percentages) : amount;
}

Amount amountBeforeTax(const Amount& gross, const Amount& discount, const Amount& invoiceDiscount)
{
    return gross - discount - invoiceDiscount;
}

LineAmounts lineAmounts(TaxCalculation calculation, std::span<const TaxRate> group, const Amount& base,
                        const Amount& rounding)
{
    LineAmounts amounts;
    if (calculation != TaxCalculation::None) {
        Decimal divisor = hundred;
        // Included rates of 10 and 5 make the divisor 115: a base of 230 then holds taxes of 20
        // and 10, leaving 200 taxable.
        if (calculation == TaxCalculation::Included)
            for (const auto& tax : group) divisor = divisor + tax.rate;
        for (const auto& tax : group) {
            const Amount amount = taxOf(base, tax, divisor);
            amounts.taxes.push_back({tax.typeID, amount});
            amounts.tax += amount;
        }
    }
    // Taken as the remainder, not computed from the rates, so that taxable amount and taxes add up
    // to the base however each tax was rounded.
    amounts.taxable = calculation == TaxCalculation::Included ? base - amounts.tax : Decimal{base};
    amounts.net = netAmount(calculation, base, amounts.tax, rounding);
    return amounts;
}

Amount netAmount(TaxCalculation calculation, const Amount& base, const Amount& tax, const Amount& rounding)
{
    // Included taxes are already in the base and would count twice.
    return base + rounding + (calculation == TaxCalculation::Excluded ? Decimal{tax} : Decimal{});
}

Amount roundingLimit(TaxCalculation calculation, const Amount& base, const Amount& tax,
                     const Percent& protection)
{
    const Decimal rounded = calculation == TaxCalculation::Excluded ? base + tax : Decimal{base};
    // The limit is a size: for a negative base a signed limit would refuse every rounding, zero
    // too. A base of 200 with 20 of excluded tax at 5 percent allows 11 either way.
    return (rounded * protection / hundred).abs();
}

std::string roundingRefusal(const Amount& limit)
{
    if (limit.isZero()) return "Net amount cannot be rounded.";
    return "Rounding value must be >= -" + limit.text() + " or <= " + limit.text() + ".";
}

} // namespace kestramole
