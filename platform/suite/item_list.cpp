/*
 * Opens the inventory list of items as a list window over the shared INITEM buffer. TINITEM runs
 * the window, and its browse has no filter, so blocked items appear with their flag in a column.
 */
#include "platform/suite/item_list.h"

#include "platform/ui/browse.h"
#include "records/INITEM.h"

namespace kestramole {
namespace {

/// Every item, blocked ones included, as the inventory module keeps them.
class ItemList : public ListWindow {
public:
    ItemList() : ListWindow{"TINItem", "Items"} {}

private:
    // Must stay declared before the browse: members are initialised in the order of declaration,
    // and the browse is built from this reference.
    INITEM& item = buffer<INITEM>();

    Browse items{item,
                 {
                     .columns =
                         {
                             {"Item ID", item.ItemID, "@s30", 80},
                             {"Description", item.Description, "@s250", 200},
                             {"Barcode", item.Barcode, "@s30", 80},
                             {"Type", item.ItemType, "@n3", 24},
                             {"Group", item.ItemGroupID, "@n9", 32},
                             {"Unit", item.Inventory_Unit, "@s5", 30},
                             {"Blocked", item.Blocked, "@n1", 30},
                         },
                 }};
};

} // namespace
} // namespace kestramole

extern "C" void TINITEM()
{
    kestramole::runWindow<kestramole::ItemList>();
}
