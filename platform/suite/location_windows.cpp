/*
 * Opens two inventory lists, the stock locations and the lots of one item at one location. Both
 * are list windows whose browse works on shared buffers. The lot list depends on what is in the
 * INITEM and INLOCATION buffers and on the period in GLO, so those must be set before TINLOT2 is
 * called.
 */
#include "platform/suite/location_windows.h"

#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "records/INITEM.h"
#include "records/INLOCATION.h"
#include "records/INWAREHOUSE.h"
#include "records/VINLOT.h"

namespace kestramole {
namespace {

class LocationList : public ListWindow {
public:
    LocationList() : ListWindow{"TInLocation", "Locations"} {}

private:
    // Both references come before the browse because its join and columns are built from them.
    INLOCATION& location = buffer<INLOCATION>();
    INWAREHOUSE& warehouse = buffer<INWAREHOUSE>();

    // A location has no site or entity among its columns here; the two are read from the warehouse
    // that the join finds by WarehouseID.
    Browse locations{location,
                     {
                         .joins = {{&warehouse, same(warehouse.ID, location.WarehouseID)}},
                         .columns =
                             {
                                 {"Location ID", location.LocationID, "@s10"},
                                 {"Description", location.Description, "@s50", 120},
                                 {"Warehouse ID", location.WarehouseID, "@s10"},
                                 {"Site ID", warehouse.SiteID, "@s10"},
                                 {"Entity ID", warehouse.EntityID, "@s10"},
                                 {"Location Type", location.LocationType, "@n-7"},
                                 {"Blocked", location.Blocked, "@n-7"},
                             },
                     }};
};

class LotList : public ListWindow {
public:
    LotList() : ListWindow{"TInLot2", "Lots"} {}

private:
    const INITEM& item = buffer<INITEM>();
    const INLOCATION& location = buffer<INLOCATION>();
    VINLOT& lot = buffer<VINLOT>();

    // Lots are matched for one period, so the quantity is the one recorded for GLO.CURRENTPERIOD.
    // Only an EndQty of exactly 0 hides a lot: 5 and -2 are both listed.
    Browse lots{lot,
                {
                    .columns =
                        {
                            {"Lot ID", lot.LotID, "@s30"},
                            {"Expired", lot.Expired, "@d6-"},
                            {"Incoming Date", lot.IncomingDate_Date, "@d6-"},
                            {"Quantity", lot.EndQty, "@n-21.2"},
                        },
                    .filter = is(lot.ItemID, item.ItemID) && is(lot.LocationID, location.LocationID) &&
                              is(lot.PeriodID, GLO.CURRENTPERIOD) && isNot(lot.EndQty, 0),
                }};
};

} // namespace
} // namespace kestramole

using namespace kestramole;

extern "C" void TINLOCATION()
{
    runWindow<LocationList>();
}

extern "C" void TINLOT2()
{
    runWindow<LotList>();
}
