#include "platform/ui/request.h"
#include "src/code_lists/code_lists.h"
#include "src/frame/frame.h"
#include "src/pickers/pickers.h"
#include "src/shipments/shipments.h"

namespace kestramole {
namespace {

void newShipment()
{
    GLOBALREQUEST = WindowRequest::Insert;
    CHOOSE_FSHIPMENT();
}

void newCustomerShipment()
{
    GLOBALREQUEST = WindowRequest::Insert;
    FSHIPMENTCUST(0);
}

// The host's menu grows with every list, process and settings window that stands on its own.
constexpr MenuEntry entries[] = {
    {"&Master", "Sales Representative", TARSALESREP2},
    {"&Setup", "Header Extra Field 1", TQJHEADER1},
    {"&Setup", "Header Extra Field 2", TQJHEADER2},
    {"&Setup", "Header Extra Field 3", TQJHEADER3},
    {"&Setup", "Header Extra Field 4", TQJHEADER4},
    {"&Setup", "Detail Extra Field 1", TQJDETAIL1},
    {"&Setup", "Detail Extra Field 2", TQJDETAIL2},
    {"&Setup", "Detail Extra Field 3", TQJDETAIL3},
    {"&Setup", "Detail Extra Field 4", TQJDETAIL4},
    {"&Transactions", "Shipment", TSHIPMENT},
    // The header forms that the suite opens on their own, each for a new shipment.
    {"&Transactions", "New Shipment", newShipment},
    {"&Transactions", "New Customer Shipment", newCustomerShipment},
};

} // namespace

std::span<const MenuEntry> menuEntries()
{
    return entries;
}

} // namespace kestramole
