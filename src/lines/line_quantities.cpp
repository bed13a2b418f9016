#include "src/lines/line_quantities.h"

#include "platform/data/sql.h"
#include "src/lines/line_form.h"

namespace kestramole::lines {
namespace {

const Sql unitsOfSet{"SELECT UnitID FROM INUNITSETDTL WHERE UnitSetID = $1 ORDER BY UnitSetID, No_"};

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
