#include "src/lines/line_prices.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "records/INPRICELIST.h"
#include "records/INTRANSTAXDTL.h"
#include "records/VSO_OUTSTANDING2.h"
#include "src/lines/line_form.h"
#include "src/shared/conversion.h"
#include "src/shared/line_amounts.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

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

} // namespace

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
}

Layout LinePrices::layout()
{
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

PriceValues LinePrices::ofLine() const
{
    const auto& line = form.line;
    return {line.UnitPrice,
            line.DiscPct_,
            {line.DiscPct, line.DiscPct2, line.DiscPct3, line.DiscPct4, line.DiscPct5},
            line.DiscAmt};
}

void LinePrices::keepOpening()
{
    lastAccepted = ofLine();
    baseline = lastAccepted;
}

void LinePrices::referenceFromBasePrice()
{
    const auto& item = form.item;
    const auto& line = form.line;
    Decimal price = item.SellingPrice;
    if (!form.arguments.pricesFromList())
        price = price * convertUnit(item.UnitSetID.str(), line.UnitID.str(), item.Selling_Unit.str(), 1_d);
    reference = {};
    reference.unitPrice =
        convertCurrency(form.header.XRPeriod, item.CurrencyID.str(), form.header.CurrencyID.str(), price);
}

bool LinePrices::referenceFromPriceList(const Amount& priceQuantity)
{
    const auto& item = form.item;
    const auto& line = form.line;
    const auto& header = form.header;
    const auto unit = item.PriceByUnit2_ == 1 ? item.Unit2 : line.UnitID;
    const auto found = askServerOrEmpty<Amount>(largestBreak, header.PriceID, form.arguments.priceVersion,
                                                line.ItemID, unit, header.TOP_ID, priceQuantity);
    INPRICELIST row;
    if (found == 0_d || !row.fetch(header.PriceID.str(), header.TOP_ID.str(), line.ItemID.str(), unit.str(),
                                   found, form.arguments.priceVersion))
        return false;
    const auto inHeaderCurrency = [&](const Decimal& amount) {
        return convertCurrency(header.XRPeriod, row.CurrencyID.str(), header.CurrencyID.str(), amount);
    };
    reference.unitPrice = inHeaderCurrency(row.UnitPrice);
    reference.usesPercentages = row.DiscPct_;
    reference.discountAmount = priceQuantity * inHeaderCurrency(row.DiscAmt);
    reference.percentages = {row.DiscPct, row.DiscPct2, row.DiscPct3, row.DiscPct4, row.DiscPct5};
    return true;
}

void LinePrices::lookUpPrice()
{
    auto& line = form.line;
    const auto& item = form.item;
    const auto& header = form.header;
    const auto& arguments = form.arguments;
    const auto unitSet = form.quantities.unitSet.str();
    const bool byUnit2 = item.PriceByUnit2_ == 1;
    const bool orderLinePrices =
        (arguments.useOrder == 1 && (line.LineType != "T" || line.OrderLineNo != 0)) ||
        (arguments.orderKind == 1 && line.OrderLineNo != 0) ||
        (arguments.useOrder == 2 && line.ROTLineNo != 0);
    if (orderLinePrices) {
        auto& orderLine = buffer<VSO_OUTSTANDING2>();
        const bool delivery = arguments.orderCode() == TransCode::DeliveryOrder;
        const bool found =
            orderLine.fetch(delivery ? line.ROTNo.str() : line.OrderNo.str(),
                            delivery ? line.ROTLineNo : line.OrderLineNo, arguments.orderCode());
        if (found && !byUnit2)
            line.UnitPrice =
                convertUnit(unitSet, line.UnitID.str(), orderLine.UnitID.str(), orderLine.UnitPrice);
        return;
    }
    if (arguments.posMode == 1) return;
    const auto inHeaderCurrency = [&](std::string_view currency, const Decimal& amount) {
        return convertCurrency(header.XRPeriod, currency, header.CurrencyID.str(), amount);
    };
    if (arguments.pricesFromList() && (!byUnit2 || form.quantities.unit2InSet)) {
        if (line.ItemID.empty()) return;
        const auto unit = byUnit2 ? item.Unit2 : line.UnitID;
        const Amount reached = form.quantities.priceQty == 0_d ? Amount{1_d} : form.quantities.priceQty;
        const auto found = askServerOrEmpty<Amount>(largestBreak, header.PriceID, arguments.priceVersion,
                                                    line.ItemID, unit, header.TOP_ID, reached);
        INPRICELIST row;
        if (found != 0_d && row.fetch(header.PriceID.str(), header.TOP_ID.str(), line.ItemID.str(),
                                      unit.str(), found, arguments.priceVersion))
            line.UnitPrice = inHeaderCurrency(row.CurrencyID.str(), row.UnitPrice);
        return;
    }
    Decimal base = item.SellingPrice;
    if (!byUnit2) base = base * convertUnit(unitSet, line.UnitID.str(), item.Selling_Unit.str(), 1_d);
    line.UnitPrice = inHeaderCurrency(item.CurrencyID.str(), base);
}

void LinePrices::followLineType()
{
    auto& line = form.line;
    const bool trailer = line.LineType == "T";
    const bool pointOfSale = form.arguments.posMode == 1;
    const auto fourPlaces = pointOfSale ? config("POS_PricePrecision").isOn() : GLO.PICTUREPRICE == 4;
    const std::string sign = trailer ? "-" : "";
    unitPrice.setPicture("@n" + sign + (fourPlaces ? "25.4" : "25.2"));
    discountAmount.setPicture("@n" + sign + (pointOfSale && fourPlaces ? "25.4" : "25.2"));
    auto& saved = form.itemPart.savedLineType;
    if (line.LineType == saved) return;
    line.UnitPrice = reference.unitPrice;
    line.DiscPct_ = reference.usesPercentages;
    line.DiscAmt = reference.discountAmount;
    line.DiscPct = reference.percentages[0];
    line.DiscPct2 = reference.percentages[1];
    line.DiscPct3 = reference.percentages[2];
    line.DiscPct4 = reference.percentages[3];
    line.DiscPct5 = reference.percentages[4];
    saved = line.LineType;
    form.post(unitPrice);
}

void LinePrices::computeTax()
{
    if (form.locked()) return;
    auto& line = form.line;
    const auto calculation = taxCalculationOf(form.header.TaxCalc.str());
    const Amount base = amountBeforeTax(line.GrossAmt, line.DiscAmt, line.InvDiscAmt);
    std::vector<TaxRate> group;
    if (calculation != TaxCalculation::None) {
        std::string groupID;
        if (line.OrderNo.empty() || line.OrderLineNo == 0)
            groupID = fetched<INITEM>(form.itemPart.savedItemID.str()).Tax_GroupID.str();
        else
            groupID = askServerOrEmpty<std::string>(orderLineTaxGroup, line.SiteID, line.Sys, line.LineNo,
                                                    line.OrderNo, line.OrderLineNo);
        for (const auto& [typeID, rate, step] : taxesOfGroup.rows<Code<10>, Percent, Amount>(groupID))
            group.push_back({typeID, rate, step});
    }
    const auto amounts = lineAmounts(calculation, group, base, line.Rounding);
    line.Taxable = amounts.taxable;
    line.TaxAmt = amounts.tax;
    line.NetAmt = amounts.net;
    if (calculation == TaxCalculation::None) return;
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
}

} // namespace kestramole::lines
