#pragma once

#include "platform/ui/layout.h"
#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <array>
#include <functional>
#include <string_view>

// The money of a line on its form: unit price, discounts, amounts, tax and rounding, and the three copies
// of the price that the rules keep. A price below, or a discount above, the line's reference needs the
// Change Price path; a refused value goes back to the last accepted one; and the audit compares what is
// saved with the baseline.

namespace kestramole {
struct INPRICELIST;
struct VSO_OUTSTANDING2;
} // namespace kestramole

namespace kestramole::lines {

class LineForm;

/// A unit price with its discounts, as a line, an order line or a price-list row gives them.
struct PriceValues {
    Amount unitPrice;
    short usesPercentages = 0;
    std::array<Percent, 5> percentages{};
    Amount discountAmount;
};

/// What an order line tells a line that follows it about its price: the order's unit and quantity, and
/// the price with discounts for that quantity of that unit.
struct OrderLineTerms {
    Code<5> unitID;
    Amount qt;
    PriceValues price;
};

/// The terms of an order line as a view of order lines shows it.
template <class OrderLine>
OrderLineTerms termsOf(const OrderLine& orderLine)
{
    return {
        orderLine.UnitID,
        orderLine.QT,
        {orderLine.UnitPrice,
         orderLine.DiscPct_,
         {orderLine.DiscPct, orderLine.DiscPct2, orderLine.DiscPct3, orderLine.DiscPct4, orderLine.DiscPct5},
         orderLine.DiscAmt}};
}

/// What a till prices its lines by: its promotions of the day and its anonymous customer.
struct PointOfSale {
    Code<10> stationCustomer;
    Date shiftDate;
    /// The special prices of the promotion in force, when the company uses them.
    Code<10> promotionPriceList;
    /// The promotion of special prices in force now, and the one recorded on the sale.
    Code<10> currentPromotion;
    Code<10> salePromotion;
    /// The promotion whose items earn points.
    Code<10> pointsPromotion;
};

class LinePrices {
public:
    explicit LinePrices(LineForm& form);

    Layout layout();

    /// The price and discounts that the line holds now.
    PriceValues ofLine() const;
    /// A stored line's price as it opened: what a refusal puts back and what the audit compares with.
    void keepOpening();
    /// What the line holds now is what a later refusal puts back.
    void keepAccepted();
    /// A new line has no reference, nothing accepted and no permission to go below its price yet.
    void startFreshLine();
    /// The reference of a line priced from the item's base price: that price in the line's unit and the
    /// header's currency, without discounts.
    void referenceFromBasePrice();
    /// The reference of a stored line not on an order line: its price list's break for its quantity, else
    /// the item's base price. False when the list has no price for the line.
    bool referenceOfStoredLine();
    /// The reference of a line priced from the header's price list: its largest break for the quantity.
    /// False when the list has none for the line's item, unit, terms and quantity.
    bool referenceFromPriceList(const Amount& priceQuantity);
    /// The largest break of the header's price list, for the line's item, unit and terms, that the
    /// quantity reaches; a quantity of nothing counts as one. 0 when the list has none.
    Amount priceBreakFor(const Amount& priceQuantity) const;
    /// The reference of a line on an order line: the order line's price and discounts, the price and
    /// amount brought from the order's unit to the line's.
    void referenceFromOrderLine(const VSO_OUTSTANDING2& orderLine);
    /// The same from the terms of an order line, as the line's kind of document reads them.
    void referenceFromOrderTerms(const OrderLineTerms& orderLine);
    /// An order line's price and discounts for the line: the price in the line's unit, the discount
    /// amount the line's share of the order's for the line's quantity.
    PriceValues orderLineReference(const OrderLineTerms& orderLine) const;
    /// The reference of a till's line from the special prices of the promotion in force, when there are.
    void referenceFromPromotion(const Amount& priceQuantity);
    /// The pictures of the unit price and discount amount, which a trailer line shows signed; when the line
    /// type changed since, the line takes its reference price again and the price rules run on it.
    void followLineType();
    /// Prices a line whose item was just taken: from its order line, the till's prices, the header's
    /// price list or the item's base price, the first that applies.
    void lookUpPrice();
    /// Prices the line again for a new quantity, with its discounts, and for a new line its reference and
    /// baseline too. False when the price list has no price for that quantity: the quantity is then 0,
    /// and OK stays disabled until a quantity that has one.
    bool reprice();
    /// The line's percentages, when it uses them, give its discount amount.
    void rebuildDiscount();
    /// Taxable amount, taxes and net amount of the line by the header's tax calculation, with the line's
    /// tax rows kept in step. A locked line keeps the rows it has.
    void computeTax();
    /// A unit price that a dialog worked out for the line: it is the one a later refusal puts back, and
    /// the gross amount, the discount by percentages, the tax and the net amount follow it.
    void followGivenUnitPrice();
    /// The rounding within what the company allows of the line's amount, and the net amount with it.
    /// Beyond that the clerk is told, the rounding is 0 again, and the answer is false.
    bool roundingAccepted();
    /// The till's customer, shift day and promotions, for a form opened at the point of sale.
    void setUpPointOfSale();
    /// The points that the line earns its customer in the points promotion; none for the till's own
    /// anonymous customer.
    Amount promotionPoints();

    LineForm& form;

    /// From the order line, the price-list row or the item's base price: the bound of changes by hand.
    PriceValues reference;
    /// What a refused entry puts back.
    PriceValues lastAccepted;
    /// What the price-change audit compares the saved line with.
    PriceValues baseline;
    /// Lets one price or discount beyond the reference pass, after the Change Price dialog.
    bool priceChangeAllowed = false;
    /// The break of the price list whose price the line took last.
    Amount appliedBreak;
    PointOfSale pointOfSale;
    /// The quantities' stock test, which a changed unit price runs again: false when it refused.
    std::function<bool()> stockTest;
    /// A line on an order line is taxed by the group that its order agreed; otherwise, and on documents
    /// that tax what comes back by the item, by its item's group.
    bool taxGroupFromOrderLine = true;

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

private:
    /// The line's item is priced from its base price, not from the header's price list.
    bool pricedFromBase() const;
    bool onOrderSource() const;
    Amount inHeaderCurrency(std::string_view currency, const Decimal& amount) const;
    Amount basePrice() const;
    void recomputeGross();
    void enableByFlag();
    void takePrices(const PriceValues& values);
    /// A price from the till's special or normal prices; false when neither has one for the line.
    bool priceAtTill();
    bool normalPriceAtTill();
    /// The price of the till's price list's row that the line's quantity reaches in its version on `date`.
    bool priceOfList(const Code<10>& priceList, const Code<10>& terms, const Date& date);

    Answer acceptUnitPrice();
    Answer acceptChangePrice();
    Answer acceptUsePercentages();
    /// The rule of the discount percentages: only the first is bound by 100 and its reference.
    Answer acceptPercentages();
    Answer acceptFurtherPercentage(std::size_t at);
    Answer acceptDiscountAmount();
    void afterChangedPercentages();
    void afterChangedAmount();
    Answer acceptRounding();
    Entry& percentageEntry(std::size_t at);
    Percent& percentageOfLine(std::size_t at);
    Answer putBack(Control& entry, std::string_view warning);
};

} // namespace kestramole::lines
