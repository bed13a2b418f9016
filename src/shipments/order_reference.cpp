#include "src/shipments/order_reference.h"

#include "src/shared/header_form.h"

namespace kestramole::shipments {

OrderReference::OrderReference(HeaderForm& owner)
    : form{owner}, prompt{"Order No:"}, orderNo{"", form.header.OrderNo, "@s15"}, lookup{"..."},
      noDownload{"Do not auto-download from SO", form.header.CounterCOAID}, scanGroup{""},
      scanLot{"Scan Lot ID:", lotID, "@s30"}, scanQuantity{"", lotQuantity, "@n-14.4"}, add{"Add"}
{
}

Layout OrderReference::layout()
{
    return Column{Row{prompt, orderNo, lookup}, noDownload};
}

Layout OrderReference::scanLayout()
{
    return Group{scanGroup, {Row{scanLot, scanQuantity, add}}};
}

} // namespace kestramole::shipments

namespace kestramole::shipments {

void OrderReference::checkLinesAllowed()
{
    form.enableLines(true);
}

void OrderReference::checkLotScanning()
{
    scanning = false;
    scanGroup.hide();
}

} // namespace kestramole::shipments
