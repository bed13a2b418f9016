#include "platform/suite/globals.h"
#include "platform/suite/location_windows.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "records/INITEM.h"
#include "records/INITEMBALANCE.h"
#include "records/INLOCATION.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/INWAREHOUSE.h"
#include "records/LS_LEGALDOCHIST.h"
#include "records/VINITEMBALANCE.h"
#include "records/VPO_AVAILABLE.h"
#include "records/VSO_AVAILABLE.h"
#include "records/VSTOCKINHAND.h"
#include "records/VSTOCKNET.h"
#include "src/pickers/pickers.h"

#include <algorithm>
#include <span>

// The pickers from which a document line chooses its stock location. They differ in which locations they
// offer, in the stock figures they show beside them and in a few buttons; one window serves them all.

namespace kestramole::pickers {
namespace {

/// Which locations a picker offers.
enum class Offered {
    /// Where a shipment line's goods may leave from: the line's site, the document's entity (or the
    /// user's entity range), the user's warehouse range, and neither transit nor inspection locations.
    ShipmentLine,
    /// Where returned goods may come back to: as for a shipment, but inspection locations too, and in any
    /// warehouse of the site.
    ReturnLine,
    /// Where a legal document's paper may lie: any location of the document's site and the working entity.
    LegalDocument,
};

/// Which stock of the line's item in the line's period a location must hold to be listed.
enum class StockNeeded {
    None,
    Balance,    ///< a balance row of the item
    AllFigures, ///< a row in each of the views whose figures the picker shows
};

/// What a column shows.
enum class Shown {
    LocationID,
    WarehouseID,
    Description,
    EarliestExpired,
    Unit,
    OnHand,
    InSalesOrders,
    Available,
    InPurchaseOrders,
    NetStock,
    EndQuantity,
    LocationType,
    Building,
    Hall,
    Aisle,
    ColumnID,
    RowID,
    BinID,
    Capacity,
    Blocked,
};

struct PickerColumn {
    Shown shown;
    const char* title;
    int width;
    const char* sortEntry = nullptr; ///< none: the column has no entry in "Sort By:"
    const char* group = "";          ///< the heading over the stock figures
};

/// The buttons below the list, in their order.
enum class ButtonOrder { SelectLotExit, LotSelectExit, SelectExit };

struct Member {
    const char* procedureName;
    const char* title;
    Offered offered;
    StockNeeded stockNeeded;
    std::span<const PickerColumn> columns;
    /// The setting that asks for quantities with four decimals; none where no quantity is shown.
    const char* quantityFormat;
    ButtonOrder buttons;
    const char* exitText;
    bool savesLayout;
};

constexpr PickerColumn shipmentFigures[] = {
    {Shown::LocationID, "Location ID", 44, "LocationID"},
    {Shown::Description, "Description", 110, "Description"},
    {Shown::EarliestExpired, "Earliest Expired", 55},
    {Shown::Unit, "Unit ID", 40, "Unit ID"},
    {Shown::OnHand, "On Hand", 45, "Qty On Hand", "Quantity"},
    {Shown::InSalesOrders, "In SO", 45, "Qty In SO", "Quantity"},
    {Shown::Available, "Available", 45, "Qty Available", "Quantity"},
    {Shown::InPurchaseOrders, "In PO", 45, "Qty In PO", "Quantity"},
    {Shown::NetStock, "Net Stock", 45, "Net Stock", "Quantity"},
};

constexpr PickerColumn shipmentQuantity[] = {
    {Shown::LocationID, "Location ID", 44, "LocationID"},
    {Shown::Description, "Description", 110, "Description"},
    {Shown::EarliestExpired, "Earliest Expired", 55},
    {Shown::Unit, "Unit ID", 45, "Unit ID"},
    {Shown::EndQuantity, "Qty On Hand", 60, "Qty On Hand"},
};

constexpr PickerColumn serviceLocations[] = {
    {Shown::LocationID, "Location ID", 45, "Location ID"},
    {Shown::WarehouseID, "Warehouse ID", 51, "Warehouse ID"},
    {Shown::Description, "Description", 100, "Description"},
};

constexpr PickerColumn returnFigures[] = {
    {Shown::LocationID, "Location ID", 45, "ID"},
    {Shown::WarehouseID, "Warehouse ID", 51, "Warehouse"},
    {Shown::Description, "Description", 100, "Description"},
    {Shown::OnHand, "On Hand", 50, "Qty On Hand", "Quantity"},
    {Shown::InSalesOrders, "In SO", 50, "Qty In SO", "Quantity"},
    {Shown::Available, "Available", 50, "Qty Available", "Quantity"},
    {Shown::InPurchaseOrders, "In PO", 50, "Qty In PO", "Quantity"},
    {Shown::NetStock, "Net Stock", 50, "Net Stock", "Quantity"},
    {Shown::Unit, "Unit", 40, "Unit"},
};

constexpr PickerColumn returnLocations[] = {
    {Shown::LocationID, "Location ID", 45, "ID"},
    {Shown::WarehouseID, "Warehouse ID", 51, "Warehouse"},
    {Shown::Description, "Description", 100, "Description"},
};

constexpr PickerColumn placesInWarehouses[] = {
    {Shown::LocationID, "Location ID", 45, "ID"},
    {Shown::WarehouseID, "Warehouse ID", 51, "Warehouse"},
    {Shown::Description, "Description", 100, "Description"},
    {Shown::LocationType, "Location Type", 52, "Location Type"},
    {Shown::Building, "Building", 45, "Building"},
    {Shown::Hall, "Hall", 45, "Hall"},
    {Shown::Aisle, "Aisle", 45, "Aisle"},
    {Shown::ColumnID, "Column ID", 45, "Column ID"},
    {Shown::RowID, "Row ID", 45, "Row ID"},
    {Shown::BinID, "Bin ID", 45, "Bin ID"},
    {Shown::Capacity, "Capacity M3", 45, "Capacity M3"},
    {Shown::Blocked, "Blocked", 28},
};

// clang-format off
const Member shipmentWithFigures{"SelectLocation_ItemBalShip", "Select LocationID", Offered::ShipmentLine,
    StockNeeded::Balance, shipmentFigures, "IN_QtyFormat3", ButtonOrder::SelectLotExit, "E&xit", false};
const Member shipmentWithQuantity{"SelectLocation_ItemBalShip_NC", "Select LocationID", Offered::ShipmentLine,
    StockNeeded::Balance, shipmentQuantity, "IN_QtyFormat3", ButtonOrder::LotSelectExit, "E&xit", false};
const Member shipmentOfServices{"SelectLocation_ServicesShip", "Location", Offered::ShipmentLine,
    StockNeeded::None, serviceLocations, nullptr, ButtonOrder::LotSelectExit, "Exit", true};
const Member returnWithFigures{"SelectLocation_SRet", "Location", Offered::ReturnLine,
    StockNeeded::AllFigures, returnFigures, "IN_QtyFormat4", ButtonOrder::SelectExit, "E&xit", false};
const Member returnWithoutFigures{"SelectLocation_SRet_NC", "Location", Offered::ReturnLine,
    StockNeeded::None, returnLocations, nullptr, ButtonOrder::SelectExit, "E&xit", true};
const Member legalDocument{"SelectLocation2", "Location", Offered::LegalDocument,
    StockNeeded::None, placesInWarehouses, nullptr, ButtonOrder::SelectExit, "Exit", true};
// clang-format on

/// Whether the login may work with the warehouse's site and entity.
const SqlCondition loginMayUse{"IN_CheckSiteEntity($1, $2, $3) = 1"};
const SqlCondition equals{"$1 = $2"};

class LocationPicker : public ListWindow {
public:
    explicit LocationPicker(const Member& member)
        : ListWindow{member.procedureName, member.title}, member_{member}
    {
        exitButton.setCaption(member.exitText);
        lotButton.hide(member.buttons == ButtonOrder::SelectExit);
    }

private:
    const Member& member_;
    INLOCATION& location = buffer<INLOCATION>();
    INWAREHOUSE& warehouse = buffer<INWAREHOUSE>();
    INITEMBALANCE& balance = buffer<INITEMBALANCE>();
    VSTOCKINHAND& inHand = buffer<VSTOCKINHAND>();
    VSO_AVAILABLE& sales = buffer<VSO_AVAILABLE>();
    VPO_AVAILABLE& purchases = buffer<VPO_AVAILABLE>();
    VSTOCKNET& net = buffer<VSTOCKNET>();
    VINITEMBALANCE& endBalance = buffer<VINITEMBALANCE>();
    const INTRANSDTL& line = buffer<INTRANSDTL>();
    const INTRANSHDR& header = buffer<INTRANSHDR>();
    const INITEM& item = buffer<INITEM>();
    const LS_LEGALDOCHIST& history = buffer<LS_LEGALDOCHIST>();

    PushButton lotButton{"&Lot", [this] { showLots(); }};
    Browse locations{location, describe()};
    bool listEmpty = false;

    Layout layout() override
    {
        const Row search{locator, clearLocator, Stretch{}, sortList, reverseSort};
        switch (member_.buttons) {
        case ButtonOrder::SelectLotExit:
            return Column{search, list(), Buttons{selectButton, lotButton, exitButton}};
        case ButtonOrder::LotSelectExit:
            return Column{search, list(), Buttons{lotButton, selectButton, exitButton}};
        case ButtonOrder::SelectExit: break;
        }
        return Column{search, list(), Buttons{selectButton, exitButton}};
    }

    Answer init() override
    {
        if (member_.quantityFormat) {
            const auto picture = config(member_.quantityFormat, "2").text() == "4" ? "@n-25.4" : "@n-21.2";
            for (const auto& column : member_.columns)
                if (isQuantity(column.shown)) locations.setColumnPicture(fieldOf(column.shown), picture);
        }
        if (showsColumn(Shown::EarliestExpired) && config("IN_ShowExpiredLocation", "0").text() == "0")
            locations.setColumnWidth(inHand.EarliestExpired, 0);
        locations.setFilter(offered() && stockNeeded());
        return Answer::GoOn;
    }

    Answer takeNewSelection(Browse&) override
    {
        listEmpty = !locations.hasRows();
        if (member_.buttons == ButtonOrder::SelectExit || acceptingAll()) return Answer::GoOn;
        // Lots can be looked at only where there are rows, and, for items kept by lot or serial number,
        // only at locations that keep lots; for other items the button keeps its state.
        if (listEmpty)
            lotButton.disable();
        else if (item.Lot_ == 1 || item.Lot_ == 2)
            lotButton.enable(location.UseLot_ == 1);
        return Answer::GoOn;
    }

    void showLots()
    {
        update();
        TINLOT2();
        locations.reset();
    }

    Browse::Description describe()
    {
        Browse::Description description{.savesLayout = member_.savesLayout};
        for (const auto& column : member_.columns) {
            const auto field = fieldOf(column.shown);
            // A column without an entry in "Sort By:" is not sorted by.
            description.columns.push_back({column.title, field, pictureOf(column.shown), column.width,
                                           column.sortEntry != nullptr, column.group});
            if (column.sortEntry) description.sortEntries.push_back(column.sortEntry);
        }
        description.joins.push_back({&warehouse, same(warehouse.ID, location.WarehouseID)});
        if (member_.stockNeeded == StockNeeded::Balance) {
            description.joins.push_back(
                {&balance, same(balance.LocationID, location.LocationID) &&
                               sql(equals, columnOf(balance.ItemID), line.ItemID) &&
                               sql(equals, columnOf(balance.PeriodID), line.PeriodID)});
            joinToBalance(description, inHand, Shown::EarliestExpired);
            joinToBalance(description, sales, Shown::Unit);
            joinToBalance(description, purchases, Shown::InPurchaseOrders);
            joinToBalance(description, net, Shown::NetStock);
            joinToBalance(description, endBalance, Shown::EndQuantity);
        } else {
            joinToLocation(description, sales, Shown::OnHand);
            joinToLocation(description, purchases, Shown::InPurchaseOrders);
            joinToLocation(description, net, Shown::NetStock);
        }
        return description;
    }

    /// The figures of the balance row's item, location and period.
    template <class Figures>
    void joinToBalance(Browse::Description& description, Figures& figures, Shown shownFrom)
    {
        if (!showsColumn(shownFrom)) return;
        description.joins.push_back({&figures, same(figures.PeriodID, balance.PeriodID) &&
                                                   same(figures.ItemID, balance.ItemID) &&
                                                   same(figures.LocationID, balance.LocationID)});
    }

    /// The figures of the line's item in the line's period at the location.
    template <class Figures>
    void joinToLocation(Browse::Description& description, Figures& figures, Shown shownFrom)
    {
        if (!showsColumn(shownFrom)) return;
        description.joins.push_back({&figures, same(figures.LocationID, location.LocationID) &&
                                                   sql(equals, columnOf(figures.ItemID), line.ItemID) &&
                                                   sql(equals, columnOf(figures.PeriodID), line.PeriodID)});
    }

    bool showsColumn(Shown shown) const
    {
        return std::ranges::any_of(member_.columns,
                                   [&](const auto& column) { return column.shown == shown; });
    }

    static bool isQuantity(Shown shown) { return shown >= Shown::OnHand && shown <= Shown::EndQuantity; }

    Field fieldOf(Shown shown)
    {
        switch (shown) {
        case Shown::LocationID: return location.LocationID;
        case Shown::WarehouseID: return location.WarehouseID;
        case Shown::Description: return location.Description;
        case Shown::EarliestExpired: return inHand.EarliestExpired;
        case Shown::Unit: return sales.QtyUnit;
        case Shown::OnHand: return sales.QtyOnHand;
        case Shown::InSalesOrders: return sales.QtyInOrder;
        case Shown::Available: return sales.QtyAvailable;
        case Shown::InPurchaseOrders: return purchases.QtyInOrder;
        case Shown::NetStock: return net.NetStock;
        case Shown::EndQuantity: return endBalance.EndQty;
        case Shown::LocationType: return location.LocationType;
        case Shown::Building: return location.Building;
        case Shown::Hall: return location.Hall;
        case Shown::Aisle: return location.Aisle;
        case Shown::ColumnID: return location.Column_ID;
        case Shown::RowID: return location.Row_ID;
        case Shown::BinID: return location.Bin_ID;
        case Shown::Capacity: return location.CapacityM3;
        case Shown::Blocked: return location.Blocked;
        }
        return {};
    }

    static std::string pictureOf(Shown shown)
    {
        if (isQuantity(shown)) return "@n-21.2";
        switch (shown) {
        case Shown::Description: return "@s50";
        case Shown::EarliestExpired: return "@d6-";
        case Shown::Capacity: return "@n10.2";
        case Shown::LocationType:
        case Shown::Blocked: return "@n-7";
        default: return "@s10";
        }
    }

    Condition offered() const
    {
        if (member_.offered == Offered::LegalDocument)
            return is(warehouse.SiteID, history.SiteID) && is(warehouse.EntityID, GLO.CURRENTENTITYID);

        // The user may look beyond the document's entity to every entity of the login.
        const bool acrossEntities = preserved("SO_Lookup_Bremtal", "0").isOn();
        const auto lowestEntity = acrossEntities ? GLO.ENTITY1 : header.EntityID;
        const auto highestEntity = acrossEntities ? GLO.ENTITY2 : header.EntityID;
        auto usable =
            is(warehouse.SiteID, line.SiteID) && is(location.Blocked, 0) && isNot(location.LocationType, 2) &&
            between(warehouse.EntityID, lowestEntity, highestEntity) &&
            sql(loginMayUse, columnOf(warehouse.SiteID), columnOf(warehouse.EntityID), GLO.CURRENTLOGIN);
        if (member_.offered == Offered::ReturnLine) return usable;
        // Goods awaiting inspection are not shipped, and each user ships from a range of warehouses.
        return usable && is(location.QA_, 0) &&
               between(warehouse.ID, preserved("IN:RangeLoc1", "0").text(),
                       preserved("IN:RangeLoc2", "zzzz").text());
    }

    Condition stockNeeded() const
    {
        switch (member_.stockNeeded) {
        case StockNeeded::Balance: return isNotNull(balance.ItemID);
        case StockNeeded::AllFigures:
            return isNotNull(sales.ItemID) && isNotNull(purchases.ItemID) && isNotNull(net.ItemID);
        case StockNeeded::None: break;
        }
        return {};
    }
};

} // namespace
} // namespace kestramole::pickers

using namespace kestramole;
using pickers::LocationPicker;

extern "C" void SELECTLOCATION_ITEMBALSHIP()
{
    runWindow<LocationPicker>(pickers::shipmentWithFigures);
}

extern "C" void SELECTLOCATION_ITEMBALSHIP_NC()
{
    runWindow<LocationPicker>(pickers::shipmentWithQuantity);
}

extern "C" void SELECTLOCATION_SERVICESSHIP()
{
    runWindow<LocationPicker>(pickers::shipmentOfServices);
}

extern "C" void SELECTLOCATION_SRET()
{
    runWindow<LocationPicker>(pickers::returnWithFigures);
}

extern "C" void SELECTLOCATION_SRET_NC()
{
    runWindow<LocationPicker>(pickers::returnWithoutFigures);
}

extern "C" void SELECTLOCATION2()
{
    runWindow<LocationPicker>(pickers::legalDocument);
}

extern "C" void IN_CHOOSE_LOCATIONSHIP()
{
    // A service is not kept in stock, so any usable location will do; goods show what each location
    // holds, with the figures of orders when the user wants them.
    auto& item = buffer<INITEM>();
    item.fetch(buffer<INTRANSDTL>().ItemID);
    if (item.ItemType == 3)
        SELECTLOCATION_SERVICESSHIP();
    else if (GLO.CALCULATENETSTOCK != 0)
        SELECTLOCATION_ITEMBALSHIP();
    else
        SELECTLOCATION_ITEMBALSHIP_NC();
}

extern "C" void CHOOSESELECTLOCATION_SRET()
{
    // The settings window stores only 0 and 1; any other value opens nothing and leaves the answer as it
    // was.
    switch (GLO.CALCULATENETSTOCK) {
    case 0: SELECTLOCATION_SRET_NC(); break;
    case 1: SELECTLOCATION_SRET(); break;
    default: break;
    }
}
