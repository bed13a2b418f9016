#include "src/lines/line_quantities.h"

#include "platform/data/sql.h"
#include "platform/suite/settings.h"
#include "src/lines/line_form.h"
#include "src/shared/conversion.h"
#include "src/shared/line_amounts.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

const Sql unitsOfSet{"SELECT UnitID FROM INUNITSETDTL WHERE UnitSetID = $1 ORDER BY UnitSetID, No_"};
const Sql allocatedToLots{"SELECT coalesce(sum(Qty), 0) FROM INTRANSLOT WHERE SiteID = $1 AND Sys = $2"
                          " AND LineNo = $3"};

} // namespace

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

void LineQuantities::fillUnits()
{
    unit.setChoices(choicesFrom(unitsOfSet.run(unitSet)));
}

} // namespace kestramole::lines

namespace kestramole::lines {

void LineQuantities::setPictures()
{
    const bool fourPlaces = form.arguments.posMode == 1 ? config("POS_QtySalesPrecision").isOn()
                                                        : config("IN_QtyFormat3", "2").text() == "4";
    const std::string places = fourPlaces ? "25.4" : "25.2";
    for (auto* entry : {&quantity, &inventoryQuantity, &secondaryQuantity, &controlQuantity, &lotInventory,
                        &lotAllocatedShown})
        entry->setPicture("@n" + places);
    for (auto* entry :
         {&lotUnallocatedShown, &stock, &outstandingQty, &outstandingTolerance, &outstandingSum})
        entry->setPicture("@n-" + places);
    form.lists.setQuantityPictures("@n-" + places);
}

void LineQuantities::derive()
{
    auto& line = form.line;
    const auto& item = form.item;
    const auto set = unitSet.str();
    if (item.Volume_ == 1) {
        line.Qty = line.QT * line.Length_ * line.Width_ * line.Height;
        priceQty = line.Qty;
    } else {
        if (!form.openingPass)
            line.Qty = convertUnit(set, line.UnitID.str(), item.Inventory_Unit.str(), line.QT);
        priceQty = line.QT;
    }
    if (item.Unit2.empty()) {
        line.Qty2 = 0_d;
        secondaryQuantity.disable();
    } else if (item.Unit2 == line.UnitID) {
        secondaryQuantity.disable();
        line.Qty2 = line.QT;
    } else {
        secondaryQuantity.enable();
        if (item.Inventory_Unit != item.Unit2) {
            const auto converted = convertUnit(set, line.UnitID.str(), item.Unit2.str(), line.QT);
            if (!form.openingPass && converted != 0_d) line.Qty2 = converted;
        } else {
            if (form.openingPass)
                line.Qty = line.Qty2;
            else
                line.Qty2 = line.Qty;
            if (item.Lot_ == 1 || item.Lot_ == 2) secondaryQuantity.disable();
        }
    }
    if (item.PriceByUnit2_ == 1) priceQty = line.Qty2;
}

bool LineQuantities::lotControlApplies() const
{
    const auto& line = form.line;
    const bool orderLine = (form.arguments.useOrder == 1 && line.OrderLineNo != 0) ||
                           (form.arguments.useOrder == 2 && line.ROTLineNo != 0);
    return usesLotControlQty && lotControlled && orderLine;
}

void LineQuantities::lotControlSums()
{
    const auto& line = form.line;
    lotInventoryQty =
        convertUnit(unitSet.str(), line.UnitID.str(), form.item.Inventory_Unit.str(), line.Qty2_Inv);
    lotAllocated = askServerOrEmpty<Amount>(allocatedToLots, line.SiteID, line.Sys, line.LineNo);
    lotUnallocated = lotInventoryQty - lotAllocated;
    if (lotControlApplies() && lotInventoryQty < maxQtyBeforeLot) maxQty = lotInventoryQty;
}

} // namespace kestramole::lines
