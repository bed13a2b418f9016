/*
 * Keeps a line's quantity in step in its own unit (QT), the inventory unit (Qty) and the secondary
 * unit (Qty2), and holds it within stock, order and lot limits. An accepted quantity goes through
 * derive, the reprice of LinePrices, the gross amount, the form's limits, the discounts and the
 * tax, in that order, because later steps read what earlier ones wrote. A changed unit or
 * dimension, or a secondary quantity that sets the price, posts the quantity entry and so joins
 * the same path. The shared flag form.openingPass keeps quantities already on the line from being
 * overwritten by conversions of QT.
 */
#include "src/lines/line_quantities.h"

#include "platform/data/sql.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "src/lines/line_form.h"
#include "src/lines/line_order.h"
#include "src/shared/conversion.h"
#include "src/shared/line_amounts.h"
#include "src/shared/server_calls.h"

#include <fmt/format.h>

namespace kestramole::lines {
namespace {

const Sql unitsOfSet{"SELECT UnitID FROM INUNITSETDTL WHERE UnitSetID = $1 ORDER BY UnitSetID, No_"};
// A sum over no rows is null in SQL, so coalesce makes a line without lots count as 0 allocated.
const Sql allocatedToLots{"SELECT coalesce(sum(Qty), 0) FROM INTRANSLOT WHERE SiteID = $1 AND Sys = $2"
                          " AND LineNo = $3"};
/// Whether the type's lines take their share of the invoice discount from their orders.
const Sql invoiceDiscountFromOrders{"SELECT IN_CheckINInvoiceDisc($1, 'IN')"};
// Parameters are the order's number and line, then the item, unit and quantity of this line, so
// the share depends on the quantity typed and is asked for again when that changes.
const Sql orderDiscountShare{"SELECT IN_CountDiscGift($1, $2, $3, $4, $5)"};
/// What the document's other lines have shipped of the order line, in the secondary unit.
const Sql shippedSecondary{"SELECT fShippedQty2(3, $1, $2, $3, $4, $5)"};
/// What the order line may still take back in the secondary unit, beside this line.
const Sql returnableSecondary{"SELECT fShippedQty2(4, $1, $2, $3, $4, $5)"};

} // namespace

// The entries work directly on the fields of form.line and on this object's own figures, so code
// that changes those fields calls form.display() to show them. The secondary quantity starts
// disabled, and derive enables it once the item proves to have a secondary unit that differs from
// the line's. The quantity pictures given here hold until setPictures replaces them; the four
// dimensions keep their four places.
LineQuantities::LineQuantities(LineForm& owner)
    : form{owner}, quantity{"Quantity:", form.line.QT, "@n25.2"}, unit{"Unit ID:", form.line.UnitID, {}},
      inventoryQuantity{"Inv Qty:", form.line.Qty, "@n25.2", ReadOnly | Skip}, inventoryUnit{"", displayUnit,
                                                                                             "@s5",
                                                                                             ReadOnly | Skip},
      secondaryQuantity{"Secondary Qty:", form.line.Qty2, "@n25.2", Disabled},
      secondaryUnit{"", form.item.Unit2, "@s5", ReadOnly | Skip}, stock{"Stock On Hand:", stockOnHand,
                                                                        "@n-25.2", ReadOnly | Skip},
      outstandingGroup{""}, outstandingQty{"Outstanding Order:", outstanding, "@n-25.2", ReadOnly | Skip},
      outstandingTolerance{"+", tolerance, "@n-25.2", ReadOnly | Skip}, outstandingSum{"=", outstandingTotal,
                                                                                       "@n-25.2",
                                                                                       ReadOnly | Skip},
      length{"Length :", form.line.Length_, "@n-25.4"}, width{"Width :", form.line.Width_, "@n-25.4"},
      height{"Height:", form.line.Height, "@n-25.4"}, diameter{"Diameter:", form.line.Diameter, "@n-25.4"},
      lotControlGroup{"", Hidden}, controlQuantity{"Control Qty of Lot:", form.line.Qty2_Inv, "@n25.2"},
      lotInventory{"Inventory Qty:", lotInventoryQty, "@n25.2", ReadOnly | Skip},
      lotAllocatedShown{"Total Allocated:", lotAllocated, "@n25.2", ReadOnly | Skip},
      lotUnallocatedShown{"Unallocated Qty:", lotUnallocated, "@n-25.2", ReadOnly | Skip}
{
    // The callbacks capture this, so the object must stay at one address for as long as its
    // entries can call them.
    quantity.accepted = [this] { return acceptQuantity(); };
    secondaryQuantity.accepted = [this] { return acceptSecondaryQuantity(); };
    unit.accepted = [this] { return acceptUnit(); };
    controlQuantity.accepted = [this] { return acceptControlQuantity(); };
    // A volume item's inventory quantity is its pieces' volume.
    for (auto* dimension : {&length, &width, &height})
        dimension->accepted = [this] {
            // When the form accepts all its controls in one pass, acceptQuantity returns at once,
            // so posting it from there would serve nothing. A dimension typed by hand must post
            // it, or Qty, price and tax would still rest on the old volume.
            if (!form.acceptingAll()) form.post(quantity);
            return Answer::GoOn;
        };
}

Layout LineQuantities::layout()
{
    return Column{
        Row{quantity, unit},
        Row{inventoryQuantity, inventoryUnit},
        Row{secondaryQuantity, secondaryUnit},
        stock,
        Group{outstandingGroup, {Row{outstandingQty, outstandingTolerance, outstandingSum}}},
    };
}

Layout LineQuantities::volumeLayout()
{
    return Column{length, width, height, diameter};
}

Layout LineQuantities::lotControlLayout()
{
    return Group{lotControlGroup,
                 {Row{controlQuantity, lotInventory, lotAllocatedShown, lotUnallocatedShown}}};
}

// Needs unitSet filled in first, because the choices are the units of that set, in the order of
// their numbers.
void LineQuantities::fillUnits()
{
    unit.setChoices(choicesFrom(unitsOfSet.run(unitSet)));
}

} // namespace kestramole::lines

namespace kestramole::lines {

// Chooses between two and four decimal places. A till reads an on/off setting; elsewhere the
// setting is text, where only "4" gives four places and a setting not made counts as "2".
void LineQuantities::setPictures()
{
    const bool fourPlaces = form.arguments.posMode == 1 ? config(form.tillQuantityPrecisionKey()).isOn()
                                                        : config(form.quantityFormatKey(), "2").text() == "4";
    const std::string places = fourPlaces ? "25.4" : "25.2";
    for (auto* entry : {&quantity, &inventoryQuantity, &secondaryQuantity, &controlQuantity, &lotInventory,
                        &lotAllocatedShown})
        entry->setPicture("@n" + places);
    // These figures can fall below zero, such as a stock overdrawn at a location that allows it,
    // so their pictures carry a sign.
    for (auto* entry :
         {&lotUnallocatedShown, &stock, &outstandingQty, &outstandingTolerance, &outstandingSum})
        entry->setPicture("@n-" + places);
    form.lists.setQuantityPictures("@n-" + places);
}

// Works out Qty, Qty2 and priceQty from QT, the units and the item. It must run before a price is
// looked up, since priceQty is the quantity that the price break is sought for. It reads
// openingPass but leaves it set, because inventoryQuantityAndGross, later on the same path, still
// has to see it.
void LineQuantities::derive()
{
    auto& line = form.line;
    const auto& item = form.item;
    const auto set = unitSet.str();
    if (item.Volume_ == 1) {
        // For 4 pieces of 2 by 1.5 by 1, Qty is 12, and the price break is sought for 12, not for
        // 4. The diameter takes no part.
        line.Qty = line.QT * line.Length_ * line.Width_ * line.Height;
        priceQty = line.Qty;
    } else {
        // While openingPass is set, the inventory quantity stays as stored or typed; a conversion
        // of QT could replace a weighed figure by a computed one.
        if (!form.openingPass)
            line.Qty = convertUnit(set, line.UnitID.str(), item.Inventory_Unit.str(), line.QT);
        priceQty = line.QT;
    }
    if (item.Unit2.empty()) {
        line.Qty2 = 0_d;
        secondaryQuantity.disable();
    } else if (item.Unit2 == line.UnitID) {
        // With the line already in the secondary unit, Qty2 is the same number as QT, so there is
        // nothing to type separately.
        secondaryQuantity.disable();
        line.Qty2 = line.QT;
    } else {
        secondaryQuantity.enable();
        if (item.Inventory_Unit != item.Unit2) {
            const auto converted = convertUnit(set, line.UnitID.str(), item.Unit2.str(), line.QT);
            // A conversion that gives 0 leaves Qty2 alone, so a quantity entered by hand survives
            // where the unit set yields no figure.
            if (!form.openingPass && converted != 0_d) line.Qty2 = converted;
        } else {
            // One unit serves both quantities here, so one must follow the other: during
            // openingPass Qty2 is the source, otherwise Qty is.
            if (form.openingPass)
                line.Qty = line.Qty2;
            else
                line.Qty2 = line.Qty;
            if (item.Lot_ == 1 || item.Lot_ == 2) secondaryQuantity.disable();
        }
    }
    // Comes last because it overrides the priceQty chosen above and needs the final Qty2.
    if (item.PriceByUnit2_ == 1) priceQty = line.Qty2;
}

// Tests the order line number that matches the kind of order in use, where carriesLotControlQty
// relies on the form's own answer. This one decides whether the control quantity may lower maxQty.
bool LineQuantities::lotControlApplies() const
{
    const auto& line = form.line;
    const bool orderLine = (form.arguments.useOrder == 1 && line.OrderLineNo != 0) ||
                           (form.arguments.useOrder == 2 && line.ROTLineNo != 0);
    return usesLotControlQty && lotControlled && orderLine;
}

bool LineQuantities::carriesLotControlQty() const
{
    return usesLotControlQty && lotControlled && form.onOrderLine();
}

// Brings the control quantity into the inventory unit, reads what the lots hold and takes the
// difference. It must run again after each change of Qty2_Inv, since acceptControlQuantity
// compares with the lotAllocated kept here.
void LineQuantities::lotControlSums()
{
    const auto& line = form.line;
    lotInventoryQty =
        convertUnit(unitSet.str(), line.UnitID.str(), form.item.Inventory_Unit.str(), line.Qty2_Inv);
    lotAllocated = askServerOrEmpty<Amount>(allocatedToLots, line.SiteID, line.Sys, line.LineNo);
    lotUnallocated = lotInventoryQty - lotAllocated;
    // The comparison is with maxQtyBeforeLot, not with maxQty, so an earlier cap does not stick:
    // with 100 before lots, a control quantity of 60 caps maxQty at 60, and raising it to 80 moves
    // the cap to 80.
    if (lotControlApplies() && lotInventoryQty < maxQtyBeforeLot) maxQty = lotInventoryQty;
}

} // namespace kestramole::lines

namespace kestramole::lines {

Amount LineQuantities::converted(std::string_view from, std::string_view to, const Decimal& amount) const
{
    return convertUnit(unitSet.str(), from, to, amount);
}

// Resets only the figures shown; the line's control quantity, ctrlQtyLimit and maxQty keep their
// values.
void LineQuantities::clearLotFigures()
{
    lotInventoryQty = 0_d;
    lotAllocated = 0_d;
    lotUnallocated = 0_d;
}

// Reads by the ROT number and line only when useOrder is 2 and orderKind is not 1; otherwise by
// the order's number and line. The caller must look at the answer before using the record.
bool LineQuantities::readOrderLine(VSO_OUTSTANDING2& orderLine) const
{
    const auto& line = form.line;
    const bool delivery = form.arguments.useOrder == 2 && form.arguments.orderKind != 1;
    return orderLine.fetch(delivery ? line.ROTNo.str() : line.OrderNo.str(),
                           delivery ? line.ROTLineNo : line.OrderLineNo, form.arguments.orderCode());
}

// Both the number and the line number have to be present. With useOrder 2 only the ROT pair
// counts, even when the line also carries an order number.
bool LineQuantities::hasOrderReference() const
{
    const auto& line = form.line;
    const auto& arguments = form.arguments;
    if (arguments.useOrder == 2) return !line.ROTNo.empty() && line.ROTLineNo != 0;
    return (arguments.useOrder == 1 || arguments.orderKind == 1) && !line.OrderNo.empty() &&
           line.OrderLineNo != 0;
}

// Compares in the inventory unit, so Qty must be up to date. The order limit is tested before the
// location's permission: with maxQty 10, outstanding 8 and tolerance 1, a Qty of 12 on an order
// line is refused at 9 even where minus stock is allowed.
bool LineQuantities::passesStockTest()
{
    auto& line = form.line;
    const auto& item = form.item;
    // Cleared on every run, so a line reduced to a quantity that the stock covers loses the mark
    // that an earlier, larger one set.
    line.MinusStock_ = 0;
    if (line.Qty <= maxQty) return true;
    const Amount orderLimit = outstanding + tolerance;
    const auto unitShown = item.Inventory_Unit.str();
    if (form.onOrderLine() && orderLimit < line.Qty) {
        warn(translatedWith("Maximum outstanding order quantity = {} {}", orderLimit.text(), unitShown));
    } else if (item.ItemType == 3 || line.Qty == 0_d) {
        return true;
    } else if (form.location.allowsMinus) {
        line.MinusStock_ = 1;
        return true;
    } else {
        warn(translatedWith(
            "Item's quantity in this location is not enough.|Maximum available quantity = {} {}",
            maxQty.text(), unitShown));
    }
    return refuseQuantity();
}

// Clears all the quantities and the gross amount together, so that no part of a refused entry
// remains, then posts the quantity entry to have price, discount and tax worked out for 0. The
// answer is always false, which lets a test return it directly as its own refusal.
bool LineQuantities::refuseQuantity()
{
    auto& line = form.line;
    line.Qty = 0_d;
    line.Qty2 = 0_d;
    line.GrossAmt = 0_d;
    line.QT = 0_d;
    form.display();
    form.select(quantity);
    form.post(quantity);
    return false;
}

// Applies only to lines on an order line and works in the inventory unit. It may correct Qty as
// well as judge it, so callers should read Qty again afterwards.
bool LineQuantities::withinReturnBounds()
{
    auto& line = form.line;
    if (!form.onOrderLine()) return true;
    const auto unitShown = displayUnit.str();
    // All that the order line may still return, typed in whatever unit the line has, is all of it: never
    // a conversion's excess.
    const Amount returnableInLineUnit =
        converted(form.item.Inventory_Unit.str(), line.UnitID.str(), returnable);
    // If 20 is returnable and converting the equivalent QT back gives 20.01, Qty is set to 20 and
    // the line passes the test below instead of being refused for the 0.01.
    if (line.QT == returnableInLineUnit && line.Qty > returnable) {
        line.Qty = returnable;
        // An item kept in its secondary unit holds the same quantity there.
        if (form.item.Inventory_Unit == form.item.Unit2) line.Qty2 = line.Qty;
    }
    std::string refusal;
    if (line.Qty > returnable)
        refusal = translatedWith("Maximum returned quantity = {} {}", returnable.text(), unitShown);
    else if (line.Qty > 0_d && minReturnBound + line.Qty < 0_d)
        refusal = translatedWith("Minimum returned quantity = {} {}", minReturnBound.abs().text(), unitShown);
    if (refusal.empty()) return true;
    message(refusal, "Warning", Icon::Information);
    return refuseQuantity();
}

// Handles a secondary quantity on a return. Where it shares the inventory unit, an excess on an
// order line is cut down to what is returnable and the routine goes on, whereas a breach of the
// other bounds empties the line and stops it.
Answer LineQuantities::acceptReturnedSecondary()
{
    auto& line = form.line;
    const auto& item = form.item;
    const auto unitShown = displayUnit.str();
    // The quantity routine that follows takes the inventory quantity from this one. Accepting every
    // control again at OK is no typing: a later quantity still converts.
    if (!form.acceptingAll()) form.openingPass = true;
    if (item.Inventory_Unit == item.Unit2 && line.UnitID != item.Unit2) {
        if (form.onOrderLine() && line.Qty2 > returnable) {
            message(translatedWith("Maximum returned quantity = {} {}", returnable.text(), unitShown),
                    "Warning", Icon::Information);
            line.Qty2 = returnable;
            line.Qty = line.Qty2;
            form.display();
            form.select(secondaryQuantity);
        } else {
            line.Qty = line.Qty2;
            if (!withinReturnBounds()) return Answer::Handled;
        }
    }
    return acceptPricingSecondary(
        [&] {
            return askServer<Amount>(returnableSecondary, line.OrderNo, line.OrderLineNo, line.SiteID,
                                     line.Sys, line.LineNo);
        },
        Refusal::Informs);
}

// Runs the whole recalculation for a typed or posted quantity. Handled means that a step refused
// and the steps after it were skipped.
Answer LineQuantities::acceptQuantity()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    auto& prices = form.prices;
    derive();
    if (!prices.reprice()) return Answer::Handled;
    // Reached only when a price was found, so a failed reprice leaves the previous accepted price
    // as the one to put back.
    prices.lastAccepted = prices.ofLine();
    inventoryQuantityAndGross();
    // The limits are judged on the inventory quantity, which the call above has just set;
    // discounts and tax wait until the quantity has passed.
    if (!form.quantityAllowed()) return Answer::Handled;
    // Percentages act on the new gross amount, so their discount is worked out again; a discount
    // entered as an amount stays as it is.
    if (line.DiscPct_ == 1)
        line.DiscAmt = lineDiscount(line.GrossAmt, true, prices.ofLine().percentages, line.DiscAmt);
    if (takesOrderInvoiceDiscount) takeInvoiceDiscountShare();
    prices.computeTax();
    return Answer::GoOn;
}

// Sets the final quantities and gross amount after pricing, using the unit price that reprice left
// on the line. Volume items are charged by their volume, others by QT, and items priced by the
// secondary unit by Qty2.
void LineQuantities::inventoryQuantityAndGross()
{
    auto& line = form.line;
    const auto& item = form.item;
    if (item.Volume_ == 1) {
        line.Qty = line.QT * line.Length_ * line.Width_ * line.Height;
        line.GrossAmt = grossAmount(line.UnitPrice, line.Qty);
    } else {
        line.Qty = converted(line.UnitID.str(), item.Inventory_Unit.str(), line.QT);
        line.GrossAmt = grossAmount(line.UnitPrice, line.QT);
    }
    if (item.Unit2 == line.UnitID) line.Qty2 = line.QT;
    if (item.Inventory_Unit == item.Unit2) {
        // A secondary quantity typed just before gives the inventory quantity.
        if (form.openingPass) {
            line.Qty = line.Qty2;
            // The flag serves one quantity only: clearing it lets the next one typed convert from
            // QT again.
            form.openingPass = false;
        } else {
            line.Qty2 = line.Qty;
        }
    }
    // Must follow the lines that settle Qty2. At a unit price of 3, a QT of 2 with a Qty2 of 50
    // comes to 150, not 6.
    if (item.PriceByUnit2_ == 1) line.GrossAmt = grossAmount(line.UnitPrice, line.Qty2);
}

// Leaves the invoice discount untouched when the type does not take it from orders or the line
// refers to none. It must run before the tax is computed, as acceptQuantity does.
void LineQuantities::takeInvoiceDiscountShare()
{
    auto& line = form.line;
    if (askServerOrEmpty<int>(invoiceDiscountFromOrders, form.header.TrType) != 1) return;
    const bool delivery = form.arguments.useOrder == 2;
    const bool referenced =
        (!line.OrderNo.empty() && line.OrderLineNo != 0) || (!line.ROTNo.empty() && line.ROTLineNo != 0);
    if (!referenced) return;
    form.keepOrderReference();
    line.InvDiscAmt = askServerOrEmpty<Amount>(orderDiscountShare, delivery ? line.ROTNo : line.OrderNo,
                                               delivery ? line.ROTLineNo : line.OrderLineNo, line.ItemID,
                                               line.UnitID, line.QT);
}

Answer LineQuantities::refuseSecondary(std::string_view warning)
{
    warn(warning);
    form.line.Qty2 = 0_d;
    form.line.Qty = 0_d;
    form.display();
    form.select(secondaryQuantity);
    return Answer::Handled;
}

// Checks a typed secondary quantity against stock and order when it shares the inventory unit,
// then leaves the pricing by it to acceptPricingSecondary.
Answer LineQuantities::acceptSecondaryQuantity()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    const auto& item = form.item;
    const auto inventoryUnit = item.Inventory_Unit.str();
    // The quantity routine that follows takes the inventory quantity from this one.
    form.openingPass = true;
    if (item.Inventory_Unit == item.Unit2) {
        const Amount orderLimit = outstanding + tolerance;
        // Anything above maxQty is refused; the order limit only decides which of the two texts
        // the clerk sees.
        if (line.Qty2 > maxQty) {
            if (form.onOrderLine() && orderLimit < line.Qty2)
                return refuseSecondary(translatedWith("Maximum outstanding order quantity = {} {}",
                                                      orderLimit.text(), inventoryUnit));
            return refuseSecondary(translatedWith(
                "Item's quantity in this location is not enough.|Maximum available quantity = {} {}",
                maxQty.text(), inventoryUnit));
        }
        // If QT converts to 100 and the item's tolerance is 5, the minimum is 95, so 94 is refused
        // and 95 passes. A quantity of exactly maxQty meets neither test.
        if (line.Qty2 < maxQty) {
            // What the line's quantity weighs, less the tolerance that the item allows.
            const Amount minimum =
                converted(line.UnitID.str(), inventoryUnit, line.QT) * (100_d - item.Tolerance) / 100_d;
            if (minimum > line.Qty2)
                return refuseSecondary(
                    translatedWith("Minimum available quantity = {} {}", minimum.text(), inventoryUnit));
        }
        line.Qty = line.Qty2;
        form.display();
    }
    return acceptPricingSecondary(
        [&] {
            form.keepOrderReference();
            // The secondary quantity that the order line ordered, as the form read it with the order line.
            Amount ordered;
            Amount orderTolerance;
            if (const auto* order = form.orderReference()) {
                ordered = order->secondaryOrdered;
                orderTolerance = order->secondaryTolerance;
            } else {
                VSO_OUTSTANDING2 orderLine;
                ordered = readOrderLine(orderLine) ? Amount{orderLine.Qty2} : Amount{};
                orderTolerance = item.Tolerance * ordered / 100_d;
            }
            const bool delivery = form.arguments.useOrder == 2;
            const auto shipped = askServerOrEmpty<Amount>(
                shippedSecondary, delivery ? line.ROTNo : line.OrderNo,
                delivery ? line.ROTLineNo : line.OrderLineNo, line.SiteID, line.Sys, line.LineNo);
            // With 100 ordered, a tolerance of 5 and 60 shipped by the other lines, 45 are still
            // open to this one.
            return Amount{ordered + orderTolerance - shipped};
        },
        Refusal::Warns);
}

// Shared end of both secondary routines. The open quantity comes as a function so that the server
// is asked only for an item priced by its secondary unit on a line with an order reference. Other
// items just have their quantities derived again, since their price does not depend on Qty2.
Answer LineQuantities::acceptPricingSecondary(const std::function<Amount()>& openOnOrderLine, Refusal refusal)
{
    auto& line = form.line;
    const auto& item = form.item;
    if (item.PriceByUnit2_ != 1) {
        derive();
        return Answer::GoOn;
    }
    if (hasOrderReference()) {
        const Amount open = openOnOrderLine();
        if (line.Qty2 > open) {
            const auto text = fmt::format("Maximum outstanding order secondary quantity = {} {}", open.text(),
                                          item.Unit2.str());
            if (refusal == Refusal::Informs)
                message(text, "Warning", Icon::Information);
            else
                warn(text);
            line.Qty2 = 0_d;
            if (item.Inventory_Unit == item.Unit2) line.Qty = 0_d;
            form.display();
            form.post(quantity);
            form.select(secondaryQuantity);
            return Answer::Handled;
        }
    }
    // The posted quantity routine does the pricing, taking the gross amount from the Qty2 just
    // accepted.
    form.post(quantity);
    return Answer::GoOn;
}

// Converts what the line holds to the new unit, checks that the price list has a price for it and
// then has the quantity accepted again. previousUnit must still be the old unit until the end,
// because the conversions and the way back both need it.
Answer LineQuantities::acceptUnit()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& line = form.line;
    const auto& item = form.item;
    if (line.UnitID == previousUnit) return Answer::GoOn;
    const Amount quantityBefore = line.QT;
    // The lots fix the inventory quantity; the line's quantity follows its unit.
    if (lotControlled && item.Volume_ != 1)
        line.QT = converted(item.Inventory_Unit.str(), line.UnitID.str(), line.Qty);
    if (carriesLotControlQty()) {
        line.Qty2_Inv = converted(previousUnit.str(), line.UnitID.str(), line.Qty2_Inv);
        ctrlQtyLimit = line.Qty2_Inv;
        form.display();
    }
    if (form.arguments.pricesFromList() && !hasOrderReference()) {
        // The price break is sought for priceQty, which has to reflect the new unit first. Lines
        // on an order skip this test.
        derive();
        if (form.prices.priceBreakFor(priceQty) == 0_d) {
            form.ruleWarning("Price List is not available", Icon::Exclamation);
            if (refusedUnitGoesBack) {
                line.UnitID = previousUnit;
                line.QT = quantityBefore;
                // Derives again after unit and quantity are back, or Qty, Qty2 and priceQty would
                // still belong to the refused unit.
                derive();
                form.display();
                return Answer::Handled;
            }
            line.Qty = 0_d;
            line.Qty2 = 0_d;
            line.GrossAmt = 0_d;
            line.QT = 0_d;
            form.display();
            form.select(quantity);
            // With the quantity at 0 there is nothing to save, so OK is disabled while Cancel
            // stays open as a way out.
            form.cancelButton()->enable();
            form.okButton()->disable();
            return Answer::Handled;
        }
    }
    form.post(quantity);
    previousUnit = line.UnitID;
    form.display();
    return Answer::GoOn;
}

// ctrlQtyLimit holds the last accepted control quantity, and it goes back before the sums are
// taken so that they describe the restored value.
void LineQuantities::refuseControlQuantity(std::string_view warning)
{
    warn(warning);
    form.line.Qty2_Inv = ctrlQtyLimit;
    lotControlSums();
    form.select(controlQuantity);
}

// Keeps the control quantity between what the lots already hold and what the order leaves open
// with its tolerance. Both bounds are converted to the line's unit, in which Qty2_Inv is typed: 24
// pieces allocated mean at least 2 boxes of 12.
Answer LineQuantities::acceptControlQuantity()
{
    if (form.acceptingAll() || !usesLotControlQty) return Answer::GoOn;
    auto& line = form.line;
    const auto inventoryUnit = form.item.Inventory_Unit.str();
    const Amount limit = converted(inventoryUnit, line.UnitID.str(), outstanding + tolerance);
    // These two texts give the line's unit in its full five places.
    if (line.Qty2_Inv > limit) {
        refuseControlQuantity(
            translatedWith("Maximum control quantity of lot = {} {:<5}", limit.text(), line.UnitID.str()));
        return Answer::Handled;
    }
    const Amount allocated = converted(inventoryUnit, line.UnitID.str(), lotAllocated);
    if (allocated > line.Qty2_Inv) {
        refuseControlQuantity(
            translatedWith("Control quantity of lot must be greater than or equal with total "
                           "allocated quantity (= {} {:<5})",
                           allocated.text(), line.UnitID.str()));
        return Answer::Handled;
    }
    ctrlQtyLimit = line.Qty2_Inv;
    lotControlSums();
    return Answer::GoOn;
}

} // namespace kestramole::lines
