#include "src/lines/line_ok_checks.h"

#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/INITEM.h"
#include "src/lines/line_form.h"
#include "src/lines/order_reference.h"
#include "src/shared/conversion.h"
#include "src/shared/exception_log.h"
#include "src/shared/server_calls.h"

#include <span>
#include <string>

namespace kestramole::lines {
namespace {

/// The instalment of the order that the line bills.
const Sql scheduledAmount{"SELECT s.Amount FROM PSINVOICESCH s JOIN PSTRANSHDR h USING (SiteID, Sys)"
                          " WHERE h.TrNo = $1 AND s.No_ = $2"};
// Asked of the server, not of the header buffer: another user may have approved or voided it meanwhile.
const Sql approvedOnServer{"SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2"
                           " AND Approved = 1)"};
const Sql linesApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};
const Sql voidOnServer{"SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Void_ = 1)"};
const Sql inProjectList{"SELECT EXISTS (SELECT FROM VPROJECTITEMS WHERE ProjectID = $1 AND ItemID = $2)"};

constexpr short serviceItem = 3;
/// What the exception log keeps of a text.
constexpr std::size_t logTextLength = 255;

/// A check of OK: false when it refused, having told the clerk or put the focus where something is
/// missing.
using OkCheck = bool (*)(LineForm&);

/// Where the clerk gives the item: the barcode entry where items are scanned by barcode.
Control& itemEntry(LineForm& form)
{
    return form.barcodeMode() == 2 ? static_cast<Control&>(form.itemPart.barcode) : form.itemPart.itemID;
}

bool refuseAt(LineForm& form, Control& control, std::string_view warning = {}, Icon icon = Icon::Stop)
{
    if (!warning.empty()) warn(warning, icon);
    form.select(control);
    return false;
}

/// A line that bills an instalment of its order without an order line must come to that instalment.
bool matchesInstalment(LineForm& form)
{
    const auto& line = form.line;
    if (line.OrderNo.empty() || line.OrderLineNo != 0 || line.InvSchNo == 0) return true;
    if (askServer<Amount>(scheduledAmount, line.OrderNo, line.InvSchNo) == line.NetAmt) return true;
    warn("Net Amount must be equal with Schedule amount");
    return false;
}

bool documentNotApproved(LineForm& form)
{
    const auto& header = form.header;
    if (!askServer<bool>(approvedOnServer, header.SiteID, header.Sys) &&
        askServer<int>(linesApproved, header.SiteID, header.Sys) != 1)
        return true;
    message("Cannot insert/update approved transaction detail");
    return false;
}

bool documentNotVoid(LineForm& form)
{
    const auto& header = form.header;
    if (!askServer<bool>(voidOnServer, header.SiteID, header.Sys)) return true;
    message("Cannot insert/update voided transaction detail");
    return false;
}

bool stampChangedBy(LineForm& form)
{
    form.line.Changed_by = GLO.CURRENTLOGIN;
    return true;
}

bool itemLocationAndUnitGiven(LineForm& form)
{
    const auto& line = form.line;
    if (line.ItemID.empty()) return refuseAt(form, itemEntry(form));
    if (line.LocationID.empty()) return refuseAt(form, form.location.locationID);
    if (line.UnitID.empty()) return refuseAt(form, form.quantities.unit);
    return true;
}

/// How a kind of line words and shows the refusals of an item that does not fit it.
struct ItemMisfit {
    std::string_view trailerAtTill;
    Icon icon;
};

/// A trailer line carries a service, and a till takes no trailers. A till cannot weigh what is priced by
/// its secondary unit, and a project that keeps a list of items moves only those on normal lines.
bool itemFitsLine(LineForm& form, const ItemMisfit& misfit)
{
    const auto refuse = [&](Control& control, const std::string& warning) {
        return refuseAt(form, control, warning, misfit.icon);
    };
    const auto& line = form.line;
    const bool pointOfSale = form.arguments.posMode == 1;
    INITEM item;
    const bool itemFound = item.fetch(line.ItemID.str());
    if (line.LineType == "T") {
        if (pointOfSale) return refuse(form.itemPart.lineType, std::string{misfit.trailerAtTill});
        if (itemFound && item.ItemType != serviceItem)
            return refuse(itemEntry(form), "Item ID is not available for Trailer Type");
        return true;
    }
    if (pointOfSale && itemFound && item.PriceByUnit2_ == 1)
        return refuse(
            itemEntry(form),
            translatedWith("Cannot using item {}.|Because it is use qty2 calculation.", line.ItemID.str()));
    const auto& project = form.header.ProjectID;
    if (form.arguments.useProject == 1 && form.itemPart.projectRestrictsItems && line.LineType == "N" &&
        !askServer<bool>(inProjectList, project, line.ItemID))
        return refuse(itemEntry(form),
                      translatedWith("Item ID is not available for Project = {}", project.str()));
    return true;
}

bool shipmentItemFitsLine(LineForm& form)
{
    return itemFitsLine(form, {"Cannot using Item ID with Trailer Type", Icon::Stop});
}

/// A return's misfits are cautions, shown with the exclamation mark.
bool returnItemFitsLine(LineForm& form)
{
    return itemFitsLine(form, {"Cannot use Item ID with Trailer Type", Icon::Exclamation});
}

/// Where its lots must come to a control quantity, that is what a line on an order line must have;
/// elsewhere its quantity.
bool quantityGiven(LineForm& form)
{
    auto& quantities = form.quantities;
    if (quantities.lotControlApplies())
        return form.line.Qty2_Inv != 0_d || refuseAt(form, quantities.controlQuantity);
    return form.line.QT != 0_d || refuseAt(form, quantities.quantity);
}

bool countPromotionPoints(LineForm& form)
{
    if (form.arguments.posMode == 1) form.line.PromoPoints = form.prices.promotionPoints();
    return true;
}

/// An item kept in stock by its secondary unit needs that quantity when it is sold in another.
bool secondaryQuantityGiven(LineForm& form)
{
    const auto& line = form.line;
    INITEM item;
    item.fetch(line.ItemID.str());
    if (item.Inventory_Unit != item.Unit2 || item.Unit2 == line.UnitID || line.Qty2 != 0_d) return true;
    return refuseAt(form, form.quantities.secondaryQuantity);
}

/// The line lists show the quantity in the unit that it was shipped in, while that still comes to the
/// line's quantity; else in the line's own unit.
bool keepShippingQuantity(LineForm& form)
{
    auto& line = form.line;
    const bool given = !line.ShippingUnit.empty() && line.ShippingQty != 0_d;
    if (given && convertUnit(form.quantities.unitSet.str(), line.ShippingUnit.str(), line.UnitID.str(),
                             line.ShippingQty) == line.QT)
        return true;
    line.ShippingUnit = line.UnitID;
    line.ShippingQty = line.QT;
    return true;
}

bool roundingWithinLimit(LineForm& form)
{
    return form.prices.roundingAccepted();
}

/// A line that scanners fill from a returned order line names that order line.
bool returnedOrderLineGiven(LineForm& form)
{
    const auto& line = form.line;
    const short mode = form.barcodeMode();
    if (form.arguments.useOrder != 1 || form.itemPart.addTrailer != 0 || (mode != 1 && mode != 2))
        return true;
    if (!line.OrderNo.empty() && line.OrderLineNo != 0) return true;
    // Refused without a word, as the company's scanning clerks know it: the focus shows what is missing.
    auto* order = form.orderReference();
    return order ? refuseAt(form, order->numberEntry()) : false;
}

constexpr OkCheck shipmentLineChecks[] = {
    matchesInstalment,        documentNotApproved,  documentNotVoid,     stampChangedBy,
    itemLocationAndUnitGiven, shipmentItemFitsLine, quantityGiven,       countPromotionPoints,
    secondaryQuantityGiven,   keepShippingQuantity, roundingWithinLimit,
};

/// The checks of a return line around its reason, which runs after the item, location and unit.
constexpr OkCheck returnLineChecksBeforeReason[] = {
    documentNotApproved,
    documentNotVoid,
    stampChangedBy,
    itemLocationAndUnitGiven,
};
constexpr OkCheck returnLineChecksAfterReason[] = {
    returnedOrderLineGiven, returnItemFitsLine,   quantityGiven,       countPromotionPoints,
    secondaryQuantityGiven, keepShippingQuantity, roundingWithinLimit,
};

/// The document as its header form knows it: one not yet saved by where it is stored, else by its number.
std::string identification(const LineForm& form)
{
    const auto& header = form.header;
    const std::string login{GLO.CURRENTLOGIN.str()};
    const std::string item{form.line.ItemID.str()};
    if (form.arguments.headerRequest == WindowRequest::Insert)
        return "User " + login + " changes INTransDtl (Site=" + header.SiteID.str() +
               " Sys=" + std::to_string(header.Sys) + " ItemID=" + item + ")";
    return "User " + login + " changes INTransDtl (No=" + header.TrNo.str() + " ItemID=" + item + ")";
}

/// Whether the line left with other price terms than its baseline: its unit price, any percentage or its
/// discount amount, whichever kind of discount it uses.
bool termsChanged(const PriceValues& from, const PriceValues& to)
{
    return from.unitPrice != to.unitPrice || from.percentages != to.percentages ||
           from.discountAmount != to.discountAmount;
}

/// What the line's price terms changed from the baseline to what was saved: the percentages of a line
/// that gives its discount as percentages, else its discount amount. A percentage line whose amount
/// alone moved names no part: the entry then only says that its terms changed.
std::string changes(const PriceValues& from, const PriceValues& to)
{
    std::string text;
    const auto change = [&](std::string_view name, const Decimal& was, const Decimal& is) {
        if (was != is) text += " " + std::string{name} + ":" + was.text() + " to " + is.text();
    };
    change("UnitPrice", from.unitPrice, to.unitPrice);
    if (to.usesPercentages == 1) {
        constexpr std::string_view names[] = {"Pct1", "Pct2", "Pct3", "Pct4", "Pct5"};
        for (std::size_t at = 0; at < from.percentages.size(); ++at)
            change(names[at], from.percentages[at], to.percentages[at]);
    } else {
        change("DiscAmt", from.discountAmount, to.discountAmount);
    }
    return text;
}

} // namespace

bool shipmentLinePassesOk(LineForm& form)
{
    for (const auto check : std::span{shipmentLineChecks})
        if (!check(form)) return false;
    return true;
}

bool returnLinePassesOk(LineForm& form, const ReturnReason& reason)
{
    for (const auto check : std::span{returnLineChecksBeforeReason})
        if (!check(form)) return false;
    // Stock that comes back must say why: the list shows a reason only while the line holds one of its own.
    if (form.line.ReasonID == 0 || !reason.chosen) {
        message("Reason must be filled.", "Warning!", Icon::Exclamation);
        form.select(reason.list);
        return false;
    }
    for (const auto check : std::span{returnLineChecksAfterReason})
        if (!check(form)) return false;
    return true;
}

void logPriceChange(const LineForm& form, std::string_view source)
{
    const auto& baseline = form.prices.baseline;
    const auto saved = form.prices.ofLine();
    if (!termsChanged(baseline, saved)) return;
    auto text = identification(form) + changes(baseline, saved);
    if (text.size() > logTextLength) text.resize(logTextLength);
    ExceptionLogEntry{text, "Transaction", std::string{source}}.write();
}

} // namespace kestramole::lines
