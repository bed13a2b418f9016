/*
 * Works out the unit price, discount, tax, rounding and net amount of the line being edited, and
 * holds changes by hand to a bound. Repricing tries the sources in a fixed order: the order line,
 * the till, the price list, then the item's base price. Three sets of values are kept beside the
 * line: the reference is the bound for entries, the last accepted values are what a refused entry
 * goes back to, and the baseline serves the audit. Amounts depend on each other in one direction,
 * price to gross to discount to tax and net, so a change at one step has to be followed by the
 * later ones in that order.
 */
#include "src/lines/line_prices.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "records/INPRICELIST.h"
#include "records/INTRANSTAXDTL.h"
#include "records/POS_PROMO.h"
#include "records/VSO_OUTSTANDING2.h"
#include "src/lines/line_form.h"
#include "src/shared/conversion.h"
#include "src/shared/line_amounts.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

/// The tax group agreed on the line's order line, else its item's.
const Sql orderLineTaxGroup{"SELECT GetTaxGroupID($1, $2, $3, $4, $5, 2)"};
/// The taxes of a group, each with the step it is rounded to; a type that is missing keeps four places.
const Sql taxesOfGroup{
    "SELECT d.TypeID, d.Rate, coalesce(t.Rounding, 0) FROM INTAXDETAIL d"
    " LEFT JOIN QJTAXTYPE t ON t.TypeID = d.TypeID WHERE d.ID = $1 ORDER BY d.ID, d.TypeID"};
const Sql removeLineTaxes{"DELETE FROM INTRANSTAXDTL WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3"};
/// The largest break of the price list that the quantity reaches.
const Sql largestBreak{
    "SELECT max(Qty) FROM INPRICELIST WHERE PriceID = $1 AND VersionNo = $2 AND ItemID = $3"
    " AND UnitID = $4 AND TOP_ID = $5 AND Qty <= $6"};
/// The version of a list whose sales prices hold on the day and are not held back.
const Sql versionOnDate{"SELECT VersionNo FROM INPRICEMASTER WHERE PriceID = $1 AND Hold_ = 0 AND SP = 'S'"
                        " AND $2 BETWEEN FromDate AND ToDate ORDER BY VersionNo DESC LIMIT 1"};
// Asked with a promotion's list, or with an empty list name for the ordinary price. The answer
// takes the place of the header's TOP_ID when the till looks for a break.
const Sql tillTerms{"SELECT POS_FindTOPID($1, $2, $3, $4)"};
/// '1' when the item's base price applies, else '0' and the customer's own list when none was named.
const Sql tillNormalPrice{"SELECT POS_NormalPrice($1, $2, $3, $4)"};
const Sql recordPromotions{"SELECT POS_CurrentSalesPromo($1, $2, $3, $4)"};
const Sql customerOfStation{"SELECT CustID FROM POS_STATION WHERE StationID = $1"};
const Sql dateOfShift{"SELECT ShiftDate FROM POS_SHIFT WHERE ShiftID = $1"};
// When several promotions of the type cover the day, the lowest PromoID is taken, so the choice is
// the same at each call.
const Sql promotionInForce{"SELECT PromoID FROM POS_PROMO WHERE PromoType = $1 AND Active_ = 1"
                           " AND $2 BETWEEN Start_Date AND End_Date ORDER BY PromoID LIMIT 1"};
// Only promotions recorded on this sale count here, and they must still cover the given day.
const Sql promotionOfSale{"SELECT s.PromoID FROM POS_SALESPROMO s JOIN POS_PROMO p ON p.PromoID = s.PromoID"
                          " WHERE s.SiteID = $1 AND s.Sys = $2 AND p.PromoType = $3"
                          " AND $4 BETWEEN p.Start_Date AND p.End_Date ORDER BY s.PromoID LIMIT 1"};
/// The points promotion recorded on the sale, whatever days it ran: the sale earns what it recorded.
const Sql recordedPromotionOfSale{"SELECT s.PromoID FROM POS_SALESPROMO s JOIN POS_PROMO p ON p.PromoID ="
                                  " s.PromoID WHERE s.SiteID = $1 AND s.Sys = $2 AND p.PromoType = $3"
                                  " ORDER BY s.PromoID LIMIT 1"};
// Points for one unit of the item; promotionPoints multiplies them by the line's quantity.
const Sql pointsOfItem{"SELECT Points FROM POS_PROMOITEMPOINTS WHERE PromoID = $1 AND ItemID = $2"};

// Both constants are values of PromoType, bound to the promotion queries by setUpPointOfSale.
constexpr short specialPrices = 4;
constexpr short earnsPoints = 2;
const Decimal hundred = 100_d;

constexpr std::string_view useChangePrice = "Use \"Change Price\" Button";

} // namespace

// The entries are bound to the fields of the form's line, so a typed value is already in the line
// when its rule runs. That is why the rules check the line's field and write the last accepted
// value back on refusal. The initialisers read through form, so form has to be declared before the
// controls in the class.
LinePrices::LinePrices(LineForm& owner)
    : form{owner}, group{""}, priceSubgroup{""}, unitPrice{"Unit Price:", form.line.UnitPrice, "@n25.2"},
      currency{"", form.header.CurrencyID, "@s3", ReadOnly | Skip}, usePercentages{"Use Discount Percentage:",
                                                                                   form.line.DiscPct_},
      percentageGroup{""}, percentage1{"Percentage:", form.line.DiscPct, "@n7.2"},
      percentage2{"", form.line.DiscPct2, "@n7.2"}, percentage3{"", form.line.DiscPct3, "@n7.2"},
      percentage4{"", form.line.DiscPct4, "@n7.2"}, percentage5{"", form.line.DiscPct5, "@n7.2"},
      amountGroup{""}, discountAmount{"Disc. Amount:", form.line.DiscAmt, "@n25.2"},
      changePrice{"Change &Price"}, gross{"Gross Amount:", form.line.GrossAmt, "@n-25.2", ReadOnly | Skip},
      invoiceDiscount{"Invoice Disc Amt:", form.line.InvDiscAmt, "@n-25.2", ReadOnly | Skip},
      taxable{"Taxable:", form.line.Taxable, "@n-25.2", ReadOnly | Skip}, tax{"VAT:", form.line.TaxAmt,
                                                                              "@n-25.2", ReadOnly | Skip},
      rounding{"Rounding:", form.line.Rounding, "@n-25.2"}, net{"Net Amt:", form.line.NetAmt, "@n-25.2",
                                                                ReadOnly | Skip}
{
    // Index 0 is the first percentage, which carries its own label, so the tips start at index 1
    // with "Percentage 2".
    for (std::size_t at = 1; at < 5; ++at) percentageEntry(at).tip = "Percentage " + std::to_string(at + 1);
    unitPrice.accepted = [this] { return acceptUnitPrice(); };
    changePrice.accepted = [this] { return acceptChangePrice(); };
    usePercentages.accepted = [this] { return acceptUsePercentages(); };
    // The test for accepting the whole form sits here and not in acceptPercentages, because
    // acceptFurtherPercentage calls that method too, after making the same test itself.
    percentage1.accepted = [this] { return form.acceptingAll() ? Answer::GoOn : acceptPercentages(); };
    // The index is captured by value: the rules run long after this loop variable is gone.
    for (std::size_t at = 1; at < 5; ++at)
        percentageEntry(at).accepted = [this, at] { return acceptFurtherPercentage(at); };
    discountAmount.accepted = [this] { return acceptDiscountAmount(); };
    rounding.accepted = [this] { return acceptRounding(); };
}

Layout LinePrices::layout()
{
    // Percentages and discount amount stand in groups of their own so that enableByFlag can switch
    // one on and the other off as a whole.
    return Group{
        group,
        {
            Group{priceSubgroup, {Row{unitPrice, currency, changePrice}}},
            usePercentages,
            Group{percentageGroup, {Row{percentage1, percentage2, percentage3, percentage4, percentage5}}},
            Group{amountGroup, {discountAmount}},
            gross,
            invoiceDiscount,
            taxable,
            tax,
            rounding,
            net,
        }};
}

// The percentages keep the order of percentageOfLine: index 0 is DiscPct and index 4 is DiscPct5.
// Comparisons with the reference and the last accepted values rely on the same index meaning the
// same field.
PriceValues LinePrices::ofLine() const
{
    const auto& line = form.line;
    return {line.UnitPrice,
            line.DiscPct_,
            {line.DiscPct, line.DiscPct2, line.DiscPct3, line.DiscPct4, line.DiscPct5},
            line.DiscAmt};
}

// Replaces price, flag, percentages and discount amount together, but leaves gross, tax and net as
// they were. A caller has to see to it that the totals are computed afterwards, as followLineType
// does by posting the unit price.
void LinePrices::takePrices(const PriceValues& values)
{
    auto& line = form.line;
    line.UnitPrice = values.unitPrice;
    line.DiscPct_ = values.usesPercentages;
    line.DiscAmt = values.discountAmount;
    for (std::size_t at = 0; at < values.percentages.size(); ++at)
        percentageOfLine(at) = values.percentages[at];
}

void LinePrices::keepOpening()
{
    lastAccepted = ofLine();
    baseline = lastAccepted;
}

// Moves only the values that a refusal goes back to; the baseline stays where it was, unlike in
// keepOpening.
void LinePrices::keepAccepted()
{
    lastAccepted = ofLine();
}

// A break of zero never equals one that reprice goes on with, so the first list price found for a
// fresh line also sets its baseline.
void LinePrices::startFreshLine()
{
    reference = {};
    lastAccepted = {};
    baseline = {};
    priceChangeAllowed = false;
    appliedBreak = 0_d;
}

// True when no list is used, and also when the item is priced by its secondary unit but that unit
// is not in the unit set. For example, with PriceByUnit2_ 1 and unit2InSet false the base price
// applies even though the form prices from a list.
bool LinePrices::pricedFromBase() const
{
    const bool excludedBySecondaryUnit = form.item.PriceByUnit2_ == 1 && !form.quantities.unit2InSet;
    return !form.arguments.pricesFromList() || excludedBySecondaryUnit;
}

// Item and list prices pass through here, at the rates of the header's XRPeriod. Prices of an
// order line do not: they are used in the currency they stand in.
Amount LinePrices::inHeaderCurrency(std::string_view currency, const Decimal& amount) const
{
    return convertCurrency(form.header.XRPeriod, currency, form.header.CurrencyID.str(), amount);
}

/// The item's base price for a unit of the line, in the header's currency. An item priced by its
/// secondary unit has its price for that unit whatever the line's unit is.
Amount LinePrices::basePrice() const
{
    const auto& item = form.item;
    Decimal price = item.SellingPrice;
    // The conversion runs from the line's unit to the selling unit and gives how many selling
    // units one line unit holds. An item sold at 2.00 a piece on a line in boxes of 12 gives 12 x
    // 2.00 = 24.00 a box; the other direction would divide instead.
    if (item.PriceByUnit2_ != 1)
        price =
            price * convertUnit(item.UnitSetID.str(), form.line.UnitID.str(), item.Selling_Unit.str(), 1_d);
    return inHeaderCurrency(item.CurrencyID.str(), price);
}

// Clearing first matters: discounts left from another source would otherwise remain the bound
// beside a base price that has none.
void LinePrices::referenceFromBasePrice()
{
    reference = {};
    reference.unitPrice = basePrice();
}

// Rebuilds the reference for a line that already exists without touching the line's own price or
// discounts. It returns false only when the price list has no row for the quantity.
bool LinePrices::referenceOfStoredLine()
{
    const auto& item = form.item;
    const auto& line = form.line;
    const bool fromList = form.arguments.pricesFromList();
    if (pricedFromBase()) {
        referenceFromBasePrice();
        // A list that cannot price by the secondary unit says so.
        form.itemPart.secondaryUnitPricing.hide(!fromList);
        return true;
    }
    // As the quantity rules price it: by the secondary quantity where the item is priced so, even when
    // its inventory quantity is a volume.
    const Amount priceQuantity = item.PriceByUnit2_ == 1 ? Amount{line.Qty2}
                                 : item.Volume_ == 1     ? Amount{line.Qty}
                                                         : Amount{line.QT};
    // Kept on the form as well, because reprice and lookUpPrice read the pricing quantity from
    // there.
    form.quantities.priceQty = priceQuantity;
    if (form.arguments.posMode == 1) {
        // Without a promotion that prices the item, the reference stays as it was, and the result
        // is still true.
        referenceFromPromotion(priceQuantity);
        return true;
    }
    return referenceFromPriceList(priceQuantity);
}

// Finds the break first and then reads the row by its full key. On failure it returns false with
// the reference and the applied break unchanged.
bool LinePrices::referenceFromPriceList(const Amount& priceQuantity)
{
    const auto& item = form.item;
    const auto& line = form.line;
    const auto& header = form.header;
    // An item priced by its secondary unit has its list rows looked up under that unit, not under
    // the line's.
    const auto unit = item.PriceByUnit2_ == 1 ? item.Unit2 : line.UnitID;
    // With breaks at 1, 10 and 50, a quantity of 12 finds 10. When no break is reached the answer
    // counts as zero, which the test below takes as no price.
    const auto found = askServerOrEmpty<Amount>(largestBreak, header.PriceID, form.arguments.priceVersion,
                                                line.ItemID, unit, header.TOP_ID, priceQuantity);
    INPRICELIST row;
    if (found == 0_d || !row.fetch(header.PriceID.str(), header.TOP_ID.str(), line.ItemID.str(), unit.str(),
                                   found, form.arguments.priceVersion))
        return false;
    reference.unitPrice = inHeaderCurrency(row.CurrencyID.str(), row.UnitPrice);
    reference.usesPercentages = row.DiscPct_;
    // The list gives its discount for one unit, while the line holds it for the whole quantity: 12
    // units at 0.50 make 6.00. Percentages need no such step.
    reference.discountAmount = priceQuantity * inHeaderCurrency(row.CurrencyID.str(), row.DiscAmt);
    reference.percentages = {row.DiscPct, row.DiscPct2, row.DiscPct3, row.DiscPct4, row.DiscPct5};
    // The break the stored line stands at: a quantity that stays within it keeps the audit's baseline.
    appliedBreak = found;
    return true;
}

Amount LinePrices::priceBreakFor(const Amount& priceQuantity) const
{
    const auto& item = form.item;
    const auto& line = form.line;
    const auto& header = form.header;
    const auto unit = item.PriceByUnit2_ == 1 ? item.Unit2 : line.UnitID;
    // A line without a quantity is asked about as if it held one unit, so that it can still be
    // given a break.
    const Amount reached = priceQuantity == 0_d ? Amount{1} : priceQuantity;
    return askServerOrEmpty<Amount>(largestBreak, header.PriceID, form.arguments.priceVersion, line.ItemID,
                                    unit, header.TOP_ID, reached);
}

namespace {

/// An order line's price for a unit of the line: the order prices its own unit. An item priced by its
/// secondary unit has the same price in every unit.
Amount inLineUnit(const INITEM& item, const INTRANSDTL& line, std::string_view orderUnit,
                  const Decimal& perOrderUnit)
{
    if (item.PriceByUnit2_ == 1) return perOrderUnit;
    return convertUnit(item.UnitSetID.str(), line.UnitID.str(), orderUnit, perOrderUnit);
}

} // namespace

void LinePrices::referenceFromOrderLine(const VSO_OUTSTANDING2& orderLine)
{
    referenceFromOrderTerms(termsOf(orderLine));
}

PriceValues LinePrices::orderLineReference(const OrderLineTerms& orderLine) const
{
    const auto inUnit = [&](const Decimal& perOrderUnit) {
        return inLineUnit(form.item, form.line, orderLine.unitID.str(), perOrderUnit);
    };
    const auto& ordered = orderLine.price;
    // The order's discount amount is for all that it ordered: the line's share is for what it holds,
    // so much for each of the order's units in the line's unit, even where the price is the secondary
    // unit's whatever the line's unit.
    const Decimal perOrderUnit = perUnit(ordered.discountAmount, orderLine.qt);
    // An order of 10 boxes with a discount of 60.00 gives 6.00 a box. For a line in pieces, 12 to
    // the box, that is 0.50 a piece, so a line of 24 pieces gets 12.00.
    const Amount discount =
        convertUnit(form.item.UnitSetID.str(), form.line.UnitID.str(), orderLine.unitID.str(), perOrderUnit) *
        form.line.QT;
    // Percentages are the same in any unit and for any quantity, so they pass over unconverted.
    return {inUnit(ordered.unitPrice), ordered.usesPercentages, ordered.percentages, discount};
}

void LinePrices::referenceFromOrderTerms(const OrderLineTerms& orderLine)
{
    reference = orderLineReference(orderLine);
}

// Decides whether the order line sets the price, ahead of the till, the list and the base price.
// With useOrder 1, a line of type "T" counts only when it names an order line; the other two cases
// need a line number whatever the type is.
bool LinePrices::onOrderSource() const
{
    const auto& line = form.line;
    const auto& arguments = form.arguments;
    return (arguments.useOrder == 1 && (line.LineType != "T" || line.OrderLineNo != 0)) ||
           (arguments.orderKind == 1 && line.OrderLineNo != 0) ||
           (arguments.useOrder == 2 && line.ROTLineNo != 0);
}

// Sets the entry formats at each call, but resets the prices only when the line type has really
// changed.
void LinePrices::followLineType()
{
    auto& line = form.line;
    const bool trailer = line.LineType == "T";
    const bool pointOfSale = form.arguments.posMode == 1;
    // The switch for four places depends on where the line is entered: a setting at the till, the
    // global price picture elsewhere. Away from the till only the unit price follows it; the
    // discount amount stays at two places.
    const auto fourPlaces = pointOfSale ? config("POS_PricePrecision").isOn() : GLO.PICTUREPRICE == 4;
    const std::string sign = trailer ? "-" : "";
    unitPrice.setPicture("@n" + sign + (fourPlaces ? "25.4" : "25.2"));
    discountAmount.setPicture("@n" + sign + (pointOfSale && fourPlaces ? "25.4" : "25.2"));
    auto& saved = form.itemPart.savedLineType;
    // Without this return each call would overwrite prices changed by hand with the reference.
    if (line.LineType == saved) return;
    takePrices(reference);
    saved = line.LineType;
    // Posting the unit price runs its rule, which brings gross, discount and tax in line with the
    // prices just taken.
    form.post(unitPrice);
}

// Sets only the unit price. Discounts, reference and baseline stay as they are, which is the
// difference from reprice, and a missing price gives no warning.
void LinePrices::lookUpPrice()
{
    auto& line = form.line;
    const auto& item = form.item;
    const auto& header = form.header;
    if (onOrderSource()) {
        // An order line that is no longer there leaves the price as it is.
        OrderLineTerms orderLine;
        if (form.readPricingOrderLine(orderLine) && item.PriceByUnit2_ != 1)
            line.UnitPrice = inLineUnit(item, line, orderLine.unitID.str(), orderLine.price.unitPrice);
        return;
    }
    if (form.arguments.posMode == 1) {
        // The till found neither a promotion nor a list price, so the item's selling price is used
        // without converting it to the line's unit.
        if (!priceAtTill()) line.UnitPrice = inHeaderCurrency(item.CurrencyID.str(), item.SellingPrice);
        return;
    }
    if (!pricedFromBase()) {
        if (line.ItemID.empty()) return;
        const auto unit = item.PriceByUnit2_ == 1 ? item.Unit2 : line.UnitID;
        const auto found =
            askServerOrEmpty<Amount>(largestBreak, header.PriceID, form.arguments.priceVersion, line.ItemID,
                                     unit, header.TOP_ID, breakBound(form.quantities.priceQty));
        INPRICELIST row;
        // A list without a price for the quantity leaves the price as it was.
        if (found != 0_d && row.fetch(header.PriceID.str(), header.TOP_ID.str(), line.ItemID.str(),
                                      unit.str(), found, form.arguments.priceVersion))
            line.UnitPrice = inHeaderCurrency(row.CurrencyID.str(), row.UnitPrice);
        return;
    }
    line.UnitPrice = basePrice();
}

// Puts the price, and outside the till also the discounts, back to what the source says. False
// means that the price list has no row for the quantity and the line's quantities were set to
// zero; an incomplete line or a missing order line still gives true. Gross and tax are left to the
// caller.
bool LinePrices::reprice()
{
    auto& line = form.line;
    const auto& item = form.item;
    const auto& header = form.header;
    const auto& arguments = form.arguments;
    // For the order and base price sources the baseline moves only on a new line; a stored line
    // keeps the one it has.
    const bool newLine = !form.opensStoredLine();
    if (onOrderSource()) {
        OrderLineTerms orderLine;
        // An order line that is no longer there leaves the price and discounts as they are.
        if (!form.readPricingOrderLine(orderLine)) return true;
        const auto& ordered = orderLine.price;
        const auto inUnit = [&](const Decimal& perOrderUnit) {
            return inLineUnit(item, line, orderLine.unitID.str(), perOrderUnit);
        };
        if (item.PriceByUnit2_ != 1) line.UnitPrice = inUnit(ordered.unitPrice);
        // The bound of changes by hand is the order's price in the line's unit now, and for the quantity
        // it now holds, whatever unit and quantity the line opened with.
        reference = orderLineReference(orderLine);
        // The line takes over only the kind of discount that the order uses, while the reference
        // holds both percentages and amount.
        line.DiscPct_ = ordered.usesPercentages;
        if (line.DiscPct_ == 1)
            for (std::size_t at = 0; at < ordered.percentages.size(); ++at)
                percentageOfLine(at) = ordered.percentages[at];
        else
            line.DiscAmt = reference.discountAmount;
        enableByFlag();
        if (newLine) baseline = reference;
        return true;
    }
    if (arguments.posMode == 1) {
        // At the till a list discount is already worked into the unit price, so the discount
        // fields and the reference are not set here.
        if (!priceAtTill()) line.UnitPrice = inHeaderCurrency(item.CurrencyID.str(), item.SellingPrice);
        return true;
    }
    const Amount& priceQuantity = form.quantities.priceQty;
    if (!pricedFromBase()) {
        // A line still being filled in is not an error: it keeps its values and no warning appears
        // until there is enough to ask the list with.
        if (priceQuantity.isZero() || line.ItemID.empty() || line.UnitID.empty() ||
            form.quantities.unitSet.empty() || line.LocationID.empty())
            return true;
        const auto unit = item.PriceByUnit2_ == 1 ? item.Unit2 : line.UnitID;
        const auto found =
            askServerOrEmpty<Amount>(largestBreak, header.PriceID, arguments.priceVersion, line.ItemID, unit,
                                     header.TOP_ID, breakBound(priceQuantity));
        INPRICELIST row;
        if (found == 0_d || !row.fetch(header.PriceID.str(), header.TOP_ID.str(), line.ItemID.str(),
                                       unit.str(), found, arguments.priceVersion)) {
            // The warning is for a quantity that was really entered; the reset below happens
            // either way.
            if ((item.Volume_ == 1 ? line.Qty : line.QT) != 0_d)
                form.ruleWarning("Price List is not available", Icon::Exclamation);
            // Quantities and gross go to zero together so that no amount stays on a line the list
            // cannot price. OK is disabled until a later call finds a row, while Cancel is enabled
            // so the line can be left.
            line.Qty = 0_d;
            line.Qty2 = 0_d;
            line.GrossAmt = 0_d;
            line.QT = 0_d;
            form.select(form.quantities.quantity);
            form.cancelButton()->enable();
            form.okButton()->disable();
            return false;
        }
        const auto currency = row.CurrencyID.str();
        reference = {inHeaderCurrency(currency, row.UnitPrice),
                     row.DiscPct_,
                     {row.DiscPct, row.DiscPct2, row.DiscPct3, row.DiscPct4, row.DiscPct5},
                     priceQuantity * inHeaderCurrency(currency, row.DiscAmt)};
        // Changes made by hand are lost here: each successful list lookup puts the list's price
        // and discounts back on the line.
        takePrices(reference);
        enableByFlag();
        // Undoes the disabling done when a lookup failed, but not where the price version is held,
        // the document is approved or the form is locked.
        if (arguments.priceVersionHeld != 1 && header.Approved != 1 && !form.locked())
            form.okButton()->enable();
        // With breaks at 1 and 10, going from 3 to 5 finds 1 both times and keeps the baseline.
        // Going from 3 to 12 finds 10, and the new price becomes the baseline, on a stored line
        // too.
        if (found != appliedBreak) {
            appliedBreak = found;
            baseline = ofLine();
        }
        return true;
    }
    line.UnitPrice = basePrice();
    // A base price comes without discounts, so the flag, the amount and the five percentages are
    // cleared before the line is copied as reference.
    line.DiscPct_ = 0;
    line.DiscAmt = 0_d;
    for (std::size_t at = 0; at < 5; ++at) percentageOfLine(at) = 0_d;
    // The notice shows only where a list was meant to be used but the item's secondary unit forced
    // the base price.
    form.itemPart.secondaryUnitPricing.hide(!(arguments.pricesFromList() && item.PriceByUnit2_ == 1));
    // The base price in the line's unit now is the bound, also of a stored line whose unit changed.
    reference = ofLine();
    if (newLine) baseline = reference;
    return true;
}

// The item's two flags choose which of QT, Qty and Qty2 the price is multiplied by. It has to run
// before the discount is rebuilt, since percentages are taken from the gross amount.
void LinePrices::recomputeGross()
{
    auto& line = form.line;
    const auto& item = form.item;
    line.GrossAmt =
        grossAmount(line.UnitPrice, priceQuantity(pricedBy(item.PriceByUnit2_ == 1, item.Volume_ == 1),
                                                  line.QT, line.Qty, line.Qty2));
}

// Only percentages depend on the gross amount: with 10 percent alone, a gross of 200.00 gives
// 20.00. A discount entered as an amount stays as entered.
void LinePrices::rebuildDiscount()
{
    auto& line = form.line;
    if (line.DiscPct_ == 1)
        line.DiscAmt = lineDiscount(line.GrossAmt, true, ofLine().percentages, line.DiscAmt);
}

void LinePrices::enableByFlag()
{
    const bool percentages = form.line.DiscPct_ == 1;
    percentageGroup.enable(percentages);
    amountGroup.enable(!percentages);
}

// Computes taxable, tax and net from the current gross and discounts, so those must be up to date,
// and stores the line's tax rows in the database. On a locked form it changes nothing, neither the
// line nor the rows.
void LinePrices::computeTax()
{
    if (form.locked()) return;
    auto& line = form.line;
    const auto calculation = taxCalculationOf(form.header.TaxCalc.str());
    const Amount base = amountBeforeTax(line.GrossAmt, line.DiscAmt, line.InvDiscAmt);
    std::vector<TaxRate> group;
    if (calculation != TaxCalculation::None) {
        Code<10> groupID;
        // The order's tax group is asked for only when that is switched on and the line names both
        // an order and an order line. Otherwise the item is read again by its saved ID for its
        // group.
        if (!taxGroupFromOrderLine || line.OrderNo.empty() || line.OrderLineNo == 0) {
            groupID = fetched<INITEM>(form.itemPart.savedItemID.str()).Tax_GroupID;
        } else {
            try {
                groupID = orderLineTaxGroup.value<Code<10>>(line.SiteID, line.Sys, line.LineNo, line.OrderNo,
                                                            line.OrderLineNo);
            } catch (const DatabaseError& error) {
                // The line is taxed by no group then: no tax, and its amounts still follow its price.
                showError(error.what());
            }
        }
        for (const auto& [typeID, rate, step] : taxesOfGroup.rows<Code<10>, Percent, Amount>(groupID))
            group.push_back({typeID, rate, step});
    }
    const auto amounts = lineAmounts(calculation, group, base, line.Rounding);
    line.Taxable = amounts.taxable;
    line.TaxAmt = amounts.tax;
    line.NetAmt = amounts.net;
    if (calculation == TaxCalculation::None) return;
    // The line's tax rows are replaced together: never a line without the taxes it had, and one commit.
    inTransaction([&] {
        // Deleting first also removes rows of tax types that are not in the group used now.
        removeLineTaxes.run(line.SiteID, line.Sys, line.LineNo);
        for (const auto& [typeID, amount] : amounts.taxes) {
            INTRANSTAXDTL row;
            row.SiteID = line.SiteID;
            row.Sys = line.Sys;
            row.LineNo = line.LineNo;
            row.TypeID = typeID;
            row.TaxAmt = amount;
            row.insert();
        }
    });
}

// Checks the rounding against a limit worked out from the base, the tax and the global protection
// limit. The net amount is computed anew in both cases, after a refusal with a rounding of zero.
// Tax and taxable amount are not touched.
bool LinePrices::roundingAccepted()
{
    auto& line = form.line;
    const auto calculation = taxCalculationOf(form.header.TaxCalc.str());
    const Amount base = amountBeforeTax(line.GrossAmt, line.DiscAmt, line.InvDiscAmt);
    const Amount limit = roundingLimit(calculation, base, line.TaxAmt, GLO.ROUNDINGPROTECTIONLIMIT);
    const bool within = roundingWithinLimit(line.Rounding, limit);
    if (!within) {
        form.ruleWarning(roundingRefusal(limit), Icon::Information);
        line.Rounding = 0_d;
        form.select(rounding);
    }
    line.NetAmt = netAmount(calculation, base, line.TaxAmt, line.Rounding);
    return within;
}

// Shows the warning and returns the focus; it restores no value, so the caller has to write the
// last accepted one back first.
Answer LinePrices::putBack(Control& entry, std::string_view warning)
{
    form.ruleWarning(warning, Icon::Information);
    form.select(entry);
    return Answer::Handled;
}

// The index runs from 0 to 4 and must pair each entry with the field that percentageOfLine returns
// for the same index.
Entry& LinePrices::percentageEntry(std::size_t at)
{
    Entry* entries[] = {&percentage1, &percentage2, &percentage3, &percentage4, &percentage5};
    return *entries[at];
}

Percent& LinePrices::percentageOfLine(std::size_t at)
{
    auto& line = form.line;
    Percent* percentages[] = {&line.DiscPct, &line.DiscPct2, &line.DiscPct3, &line.DiscPct4, &line.DiscPct5};
    return *percentages[at];
}

// Holds a typed price to the reference, then carries an accepted one through quantity, gross,
// discount and tax.
Answer LinePrices::acceptUnitPrice()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    if (checkUnitPrice(line.UnitPrice, reference.unitPrice) != PriceCheck::Accepted) {
        line.UnitPrice = lastAccepted.unitPrice;
        return putBack(unitPrice, "Use \"Change Price\" button to change unit price");
    }
    lastAccepted.unitPrice = line.UnitPrice;
    form.quantities.inventoryQuantityAndGross();
    // The stock test is optional, and an empty function is skipped. When it says no, the entry
    // counts as handled and the discount and tax steps are not reached.
    if (stockTest && !stockTest()) return Answer::Handled;
    rebuildDiscount();
    lastAccepted.discountAmount = line.DiscAmt;
    computeTax();
    return Answer::GoOn;
}

// Takes the price as given, with no check against the reference and no stock test, and brings the
// amounts up to date in their order.
void LinePrices::followGivenUnitPrice()
{
    lastAccepted.unitPrice = form.line.UnitPrice;
    recomputeGross();
    rebuildDiscount();
    lastAccepted.discountAmount = form.line.DiscAmt;
    computeTax();
}

Answer LinePrices::acceptChangePrice()
{
    if (form.acceptingAll()) return Answer::GoOn;
    form.update();
    form.changePriceByHand(reference);
    // A permission for a discount beyond the reference. The discount rules clear it once they have
    // used it, so a later change beyond the bound needs the button again.
    priceChangeAllowed = true;
    lastAccepted = ofLine();
    enableByFlag();
    // Only the kind of discount in force is checked and computed; both branches end by computing
    // the tax.
    if (form.line.DiscPct_ == 1)
        afterChangedPercentages();
    else
        afterChangedAmount();
    return Answer::GoOn;
}

void LinePrices::afterChangedPercentages()
{
    auto& line = form.line;
    if (line.DiscPct > hundred) return;
    recomputeGross();
    if (checkPercentage(line.DiscPct, reference.percentages[0], priceChangeAllowed) == PriceCheck::Accepted) {
        lastAccepted.percentages[0] = line.DiscPct;
    } else {
        form.ruleWarning(useChangePrice, Icon::Information);
        line.DiscPct = lastAccepted.percentages[0];
    }
    priceChangeAllowed = false;
    // Computed after a refusal too, so that the amount fits the percentage that was put back.
    line.DiscAmt = lineDiscount(line.GrossAmt, true, ofLine().percentages, line.DiscAmt);
    lastAccepted.discountAmount = line.DiscAmt;
    computeTax();
}

// Unlike the percentages, an amount does not follow the gross; it is only checked, and put back if
// refused.
void LinePrices::afterChangedAmount()
{
    auto& line = form.line;
    recomputeGross();
    if (checkDiscountAmount(line.DiscAmt, reference.discountAmount, priceChangeAllowed) !=
        PriceCheck::Accepted) {
        form.ruleWarning(useChangePrice, Icon::Information);
        line.DiscAmt = lastAccepted.discountAmount;
    }
    priceChangeAllowed = false;
    computeTax();
}

Answer LinePrices::acceptUsePercentages()
{
    // Comes before the test for accepting the whole form, so the enabled group matches the flag in
    // that case as well.
    enableByFlag();
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    // The discount is either the percentages or the amount: the other is emptied, and its rule gives the
    // line its discount and tax again.
    if (line.DiscPct_ == 1) {
        line.DiscAmt = 0_d;
        form.post(discountAmount);
    } else {
        // All five are cleared, not just the first: one left behind would count again as soon as
        // the line goes back to percentages.
        for (std::size_t at = 0; at < 5; ++at) percentageOfLine(at) = 0_d;
        form.post(percentage1);
    }
    return Answer::GoOn;
}

// Serves all five percentage entries. It checks only the first percentage, since
// acceptFurtherPercentage has checked the others, and computes the discount from the five
// together.
Answer LinePrices::acceptPercentages()
{
    auto& line = form.line;
    if (line.DiscPct > hundred) {
        showError("Discount cannot higher than 100");
        line.DiscPct = lastAccepted.percentages[0];
        form.select(percentage1);
        return Answer::Handled;
    }
    recomputeGross();
    if (checkPercentage(line.DiscPct, reference.percentages[0], priceChangeAllowed) != PriceCheck::Accepted) {
        line.DiscPct = lastAccepted.percentages[0];
        return putBack(percentage1, useChangePrice);
    }
    lastAccepted.percentages[0] = line.DiscPct;
    // An accepted entry in any of the five uses the permission up, even where the first percentage
    // did not change.
    priceChangeAllowed = false;
    // Percentages are passed as in force whatever DiscPct_ says. This matters when
    // acceptUsePercentages posts this rule after a switch to an amount: five zeros then give a
    // discount of zero.
    line.DiscAmt = lineDiscount(line.GrossAmt, true, ofLine().percentages, line.DiscAmt);
    // A refused amount goes back to the one that the totals rest on.
    lastAccepted.discountAmount = line.DiscAmt;
    computeTax();
    return Answer::GoOn;
}

Answer LinePrices::acceptFurtherPercentage(std::size_t at)
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& percentage = percentageOfLine(at);
    auto& entry = percentageEntry(at);
    // Change Price lets only the first percentage beyond its reference.
    switch (checkPercentage(percentage, reference.percentages[at], false)) {
    case PriceCheck::AboveHundred:
        showError("Discount cannot higher than 100");
        percentage = lastAccepted.percentages[at];
        form.select(entry);
        return Answer::Handled;
    case PriceCheck::NeedsChangePrice:
        percentage = lastAccepted.percentages[at];
        return putBack(entry, useChangePrice);
    case PriceCheck::Accepted: break;
    }
    lastAccepted.percentages[at] = percentage;
    // Goes on with the shared rule, which checks the first percentage again and rebuilds gross,
    // discount and tax.
    return acceptPercentages();
}

Answer LinePrices::acceptDiscountAmount()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    // The gross comes first because the tax is computed on what is left of it: 200.00 less a
    // discount of 15.00 leaves 185.00, before any invoice discount.
    recomputeGross();
    if (checkDiscountAmount(line.DiscAmt, reference.discountAmount, priceChangeAllowed) !=
        PriceCheck::Accepted) {
        line.DiscAmt = lastAccepted.discountAmount;
        return putBack(discountAmount, useChangePrice);
    }
    priceChangeAllowed = false;
    // What the totals now rest on is what a later refusal puts back.
    lastAccepted.discountAmount = line.DiscAmt;
    computeTax();
    return Answer::GoOn;
}

Answer LinePrices::acceptRounding()
{
    if (form.acceptingAll()) return Answer::GoOn;
    return roundingAccepted() ? Answer::GoOn : Answer::Handled;
}

// Prices the line from the version of the list that holds on the given day. It returns false with
// the price unchanged when the list has no row for the quantity.
bool LinePrices::priceOfList(const Code<10>& priceList, const Code<10>& terms, const Date& date)
{
    auto& line = form.line;
    const int version = askServerOrEmpty<int>(versionOnDate, priceList, date);
    const auto found = askServerOrEmpty<Amount>(largestBreak, priceList, version, line.ItemID, line.UnitID,
                                                terms, breakBound(form.quantities.priceQty));
    INPRICELIST row;
    if (found == 0_d ||
        !row.fetch(priceList.str(), terms.str(), line.ItemID.str(), line.UnitID.str(), found, version))
        return false;
    const auto currency = row.CurrencyID.str();
    // The row's discount goes into the unit price itself, with only the first of its five
    // percentages, and the line's discount fields are not set.
    line.UnitPrice = pointOfSalePrice(inHeaderCurrency(currency, row.UnitPrice), row.DiscPct_ == 1,
                                      row.DiscPct, inHeaderCurrency(currency, row.DiscAmt));
    return true;
}

// Tries the promotion's list first and the normal price after it. False means that neither set a
// price, and the callers then fall back on the item's selling price.
bool LinePrices::priceAtTill()
{
    const auto& header = form.header;
    const auto& till = pointOfSale;
    if (till.promotionPriceList.empty()) return normalPriceAtTill();
    const auto terms = askServerOrEmpty<Code<10>>(tillTerms, header.CustBillTo, header.TrDate,
                                                  till.promotionPriceList, GLO.CURRENTSTATIONID);
    const auto answer = askServerOrEmpty<std::string>(tillNormalPrice, terms, header.CustBillTo,
                                                      header.TrDate, till.promotionPriceList);
    // The normal price is used both when the server does not answer "0" and when the promotion's
    // list has no row for the item.
    if (answer != "0" || !priceOfList(till.promotionPriceList, terms, header.TrDate))
        return normalPriceAtTill();
    // The sale keeps on record under which promotion it was priced.
    if (form.arguments.promoSource == "C")
        callRoutine(recordPromotions, form.line.SiteID, form.line.Sys, till.currentPromotion,
                    till.salePromotion);
    return true;
}

bool LinePrices::normalPriceAtTill()
{
    if (!form.arguments.pricesFromList()) return false;
    const auto& header = form.header;
    const auto terms =
        askServerOrEmpty<Code<10>>(tillTerms, header.CustBillTo, header.TrDate, "", GLO.CURRENTSTATIONID);
    const auto answer =
        askServerOrEmpty<std::string>(tillNormalPrice, terms, header.CustBillTo, header.TrDate, "");
    if (answer.starts_with('1')) return false;
    // The list's name follows the first character: "0RETAIL" gives "RETAIL". An answer of "0"
    // alone names no list, and the size test also keeps substr from throwing on an empty answer.
    const Code<10> priceList{answer.size() > 1 ? answer.substr(1, 10) : ""};
    // The normal list is read for the day of the shift, while a promotion's list is read for the
    // header's date.
    return priceOfList(priceList, terms, pointOfSale.shiftDate);
}

void LinePrices::setUpPointOfSale()
{
    // The sale is the header's: a new line is not primed with its keys yet when the form sets itself up.
    const auto& sale = form.header;
    auto& till = pointOfSale;
    till = {};
    till.stationCustomer = askServerOrEmpty<Code<10>>(customerOfStation, GLO.CURRENTSTATIONID);
    // Has to be set before the lookups below: they read the shift date when they are called.
    till.shiftDate = askServerOrEmpty<Date>(dateOfShift, GLO.CURRENTSHIFTID);
    const bool recorded = form.arguments.promoSource == "O";
    const auto ofSale = [&](short type) {
        return askServerOrEmpty<Code<10>>(promotionOfSale, sale.SiteID, sale.Sys, type, till.shiftDate);
    };
    const auto inForce = [&](short type) {
        return askServerOrEmpty<Code<10>>(promotionInForce, type, till.shiftDate);
    };
    if (config("POS_SpecialPriceList").isOn()) {
        till.salePromotion = ofSale(specialPrices);
        // With promoSource "O" the promotion recorded on the sale is used again instead of the one
        // now in force. Both are kept, because priceAtTill passes them on when it records
        // promotions.
        till.currentPromotion = recorded ? till.salePromotion : inForce(specialPrices);
        if (!till.currentPromotion.empty())
            till.promotionPriceList = fetched<POS_PROMO>(till.currentPromotion.str()).PriceID;
    }
    till.pointsPromotion =
        recorded ? askServerOrEmpty<Code<10>>(recordedPromotionOfSale, sale.SiteID, sale.Sys, earnsPoints)
                 : inForce(earnsPoints);
    const std::string picture = config("POS_PricePrecision").isOn() ? "@n25.4" : "@n25.2";
    for (auto* amount : {&gross, &invoiceDiscount, &taxable, &tax, &rounding, &net})
        amount->setPicture(picture);
}

// Sets the reference only when the promotion's list really prices the item; at each earlier return
// it stays as it was. It reads the same list as the till price but keeps the discounts apart from
// the unit price, and it writes nothing to the sale.
void LinePrices::referenceFromPromotion(const Amount& priceQuantity)
{
    const auto& till = pointOfSale;
    if (till.promotionPriceList.empty()) return;
    const auto& header = form.header;
    const auto& line = form.line;
    // The terms of the sale at the till, before its prices are asked for them.
    const auto terms = askServerOrEmpty<Code<10>>(tillTerms, header.CustBillTo, header.TrDate,
                                                  till.promotionPriceList, GLO.CURRENTSTATIONID);
    if (askServerOrEmpty<std::string>(tillNormalPrice, terms, header.CustBillTo, header.TrDate,
                                      till.promotionPriceList) != "0")
        return;
    const int version = askServerOrEmpty<int>(versionOnDate, till.promotionPriceList, header.TrDate);
    const auto found = askServerOrEmpty<Amount>(largestBreak, till.promotionPriceList, version, line.ItemID,
                                                line.UnitID, terms, priceQuantity);
    INPRICELIST row;
    if (found == 0_d || !row.fetch(till.promotionPriceList.str(), terms.str(), line.ItemID.str(),
                                   line.UnitID.str(), found, version))
        return;
    const auto currency = row.CurrencyID.str();
    // The discount for one unit becomes one for the whole quantity: 3 units at 1.50 make 4.50.
    reference = {inHeaderCurrency(currency, row.UnitPrice),
                 row.DiscPct_,
                 {row.DiscPct, row.DiscPct2, row.DiscPct3, row.DiscPct4, row.DiscPct5},
                 priceQuantity * inHeaderCurrency(currency, row.DiscAmt)};
}

Amount LinePrices::promotionPoints()
{
    const auto& till = pointOfSale;
    const auto& line = form.line;
    // The till's own customer stands for buyers whom nobody knows: they collect no points.
    if (till.pointsPromotion.empty() || till.stationCustomer == form.header.CustBillTo) return 0_d;
    // Rounded for one unit before multiplying: 0.333 points become 0.33, so a quantity of 3 earns
    // 0.99 and not 1.00.
    const Decimal points =
        askServerOrEmpty<Amount>(pointsOfItem, till.pointsPromotion, line.ItemID).rounded(2);
    // Counts by QT even for an item priced by volume or secondary unit; a negative quantity gives
    // negative points.
    return line.QT * points;
}

} // namespace kestramole::lines
