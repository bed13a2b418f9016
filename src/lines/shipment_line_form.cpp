#include "platform/ui/rights.h"
#include "src/lines/line_form.h"
#include "src/lines/line_order.h"
#include "src/lines/lines.h"

namespace kestramole::lines {
namespace {

/// The line of a shipment: it ships from a location with stock, and from an order line on order types.
class ShipmentLineForm : public LineForm {
public:
    explicit ShipmentLineForm(LineArguments given)
        : LineForm{"fShipmentDtl", "Update Shipment Detail", std::move(given)}
    {
        captions = {"View Record", "Record Will Be Added", "Record Will Be Changed"};
    }

private:
    LineOrder order{*this};

    Rights rights{
        "fShipmentDtl",
        {
            {1, "UnitPrice", disables(prices.unitPrice)},
            {2, "DiscPct", disables(prices.percentage1)},
            {3, "DiscPct2", disables(prices.percentage2)},
            {4, "DiscPct3", disables(prices.percentage3)},
            {5, "DiscPct4", disables(prices.percentage4)},
            {6, "DiscPct5", disables(prices.percentage5)},
            {7, "DiscAmt", disables(prices.discountAmount)},
            {8, "ChgPrice", disables(prices.changePrice)},
            {9, "AllPrice", hides(prices.group)},
            {9, "AllPrice", narrows(lists.layers, lists.layer.COGSUnit)},
            {9, "AllPrice", narrows(lists.layers, lists.layer.COGSUnit2)},
            {10, "FlagDisc", disables(prices.usePercentages)},
            {11, "ExtraField", disables(extra.general, extra.page, extraPage, extra.editExtraFields)},
            {12, "UnitID", disables(quantities.unit)},
            {13, "Add Trailer", hides(itemPart.addTrailerGroup)},
            {14, "LineType", disables(itemPart.lineTypeGroup)},
            {15, "Descrption", disables(itemPart.descriptionGroup)},
            {16, "Insert Lot", disables(lists.insertLotGroup)},
            {17, "Change Lot", disables(lists.changeLotGroup)},
            {18, "Delete Lot", disables(lists.deleteLotGroup)},
            // Rounding is for supervisors and for users who are not kept from it.
            {19, "Restrict Rounding", hides(prices.rounding, prices.roundingPrompt), true},
            {20, "Insert Remarks", hides(lists.insertRemark)},
            {21, "Change Remarks", hides(lists.changeRemark)},
            {22, "Delete Remarks", hides(lists.deleteRemark)},
            {23, "Tax Details", hides(itemPart.taxDetails)},
            {24, "Trailer Type", disables(itemPart.trailerType)},
            {25, "Calculator", disables(itemPart.calculator)},
            {26, "Ignore WorkOrder", hides(itemPart.ignoreOrderGroup)},
            {27, "Lot Control Qty", disables(quantities.lotControlGroup)},
            {28, "Location ID", disables(location.group)},
            {29, "Additional Remarks", hides(remarksPage)},
        },
        Rights::WithoutAccess::PrimeInsertUnseen};

    Layout layout() override
    {
        return Column{
            Tabs{tabs,
                 {
                     Tab{generalPage,
                         {Row{Column{order.layout(), itemPart.layout(), location.layout(),
                                     quantities.layout(), itemPart.remarks, extra.generalLayout()},
                              Column{prices.layout(), itemPart.trailerLayout()}}}},
                     Tab{volumePage, {quantities.volumeLayout()}},
                     Tab{lotsPage, {quantities.lotControlLayout(), lists.lotsLayout()}},
                     Tab{extraPage, {extra.pageLayout()}},
                     Tab{fifoPage, {lists.fifoLayout()}},
                     Tab{remarksPage, {lists.remarksLayout()}},
                 }},
            OkCancel{},
        };
    }

    Answer init() override
    {
        item.fetch(line.ItemID);
        location.location.fetch(line.LocationID);
        quantities.unitSet = item.UnitSetID;
        quantities.displayUnit = item.Volume_ == 1 ? item.Volume_Unit : item.Inventory_Unit;
        quantities.fillUnits();
        lists.setUp();
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::lines

using namespace kestramole;

extern "C" void FSHIPMENTDTL(short headerRequest, short usePriceID, short priceVersionHeld, short useOrder,
                             short multipleOrder, short useProject, short orderLookupSetting, short posMode,
                             const char* promoSource, int priceVersion, short orderKind)
{
    runWindow<lines::ShipmentLineForm>(lines::LineArguments{
        .headerRequest = static_cast<WindowRequest>(headerRequest),
        .usePriceID = usePriceID,
        .priceVersionHeld = priceVersionHeld,
        .useOrder = useOrder,
        .multipleOrder = multipleOrder,
        .useProject = useProject,
        .orderLookupSetting = orderLookupSetting,
        .posMode = posMode,
        .promoSource = promoSource ? promoSource : "C",
        .priceVersion = priceVersion,
        .orderKind = orderKind,
    });
}
