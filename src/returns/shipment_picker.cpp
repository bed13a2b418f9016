#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/VSHIPMENT.h"
#include "src/returns/return_links.h"
#include "src/returns/returns.h"

// The shipped lines that a return line may give back: the return's sell-to customer's, of the line's item,
// shipped no later than the return, within the login's sites, entities and periods. A line already linked
// is offered too, since it may have shipped more than has come back.

namespace kestramole::returns {
namespace {

class ShipmentPicker : public ListWindow {
public:
    ShipmentPicker() : ListWindow{"Select_Shipment", "Shipment"} {}

private:
    VSHIPMENT& shipped = buffer<VSHIPMENT>();
    const INTRANSHDR& header = buffer<INTRANSHDR>();
    const INTRANSDTL& line = buffer<INTRANSDTL>();

    Browse shipments{shipped,
                     {
                         .columns =
                             {
                                 {"Shipment No", shipped.TRNo, "@s15", 63},
                                 {"Date", shipped.TRDate, "@d6-", 45},
                                 {"Line No", shipped.LineNo, "@n-14", 30},
                                 {"Item ID", shipped.ItemID, "@s30", 100},
                                 {"Location ID", shipped.LocationID, "@s10", 43},
                                 {"QT", shipped.QT, "@n-21.2", 45},
                                 {"Unit ID", shipped.UnitID, "@s5", 27},
                                 {"Qty", shipped.Qty, "@n-21.2", 45},
                                 {"COGS Unit", shipped.COGSUnit, "@n-21.2", 75},
                                 {"COGS Unit 2", shipped.COGSUnit2, "@n-21.2", 75},
                             },
                         .filter = never(),
                         .sortEntries = {"Shipment No", "Date", "Line No", "Item ID", "QT", "Unit ID", "Qty"},
                     }};

    Rights rights{"Select_Shipment",
                  {
                      {1, "COGS", narrows(shipments, shipped.COGSUnit)},
                      {1, "COGS", narrows(shipments, shipped.COGSUnit2)},
                  }};

    Answer init() override
    {
        shipments.setFilter(between(shipped.SiteID, GLO.SITEID1, GLO.SITEID2) &&
                            between(shipped.EntityID, GLO.ENTITY1, GLO.ENTITY2) &&
                            atMost(shipped.PeriodID, GLO.CURRENTPERIOD) &&
                            is(shipped.CustSellTo, header.CustSellTo) && is(shipped.ItemID, line.ItemID) &&
                            atMost(shipped.TRDate, header.TrDate));
        const auto picture = quantityPicture("IN_QtyFormat4", "@n-25.4", "@n-21.2");
        shipments.setColumnPicture(shipped.QT, picture);
        shipments.setColumnPicture(shipped.Qty, picture);
        return Answer::GoOn;
    }

    Answer prepare() override
    {
        const auto answer = ListWindow::prepare();
        // Shipments are kept by their own forms, not from here.
        for (auto* button : {&insertButton, &changeButton, &deleteButton}) {
            button->unhide();
            button->disable();
        }
        return answer;
    }
};

} // namespace
} // namespace kestramole::returns

extern "C" void SELECT_SHIPMENT()
{
    kestramole::runWindow<kestramole::returns::ShipmentPicker>();
}
