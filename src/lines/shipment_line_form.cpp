/*
 * Runs the window in which a shipment line is added, changed, viewed or deleted. FSHIPMENTDTL
 * packs its parameters into LineArguments and starts the form; init then prepares a stored line
 * completely, while a new line gets only the common settings there and the rest in primeUpdate.
 * Both paths lay out the order controls first and then narrow them by order type, scanner mode and
 * item. The form, its order part and its quantities work on the same line and item buffers, so the
 * order of the steps matters. A completed line leaves its location behind as a possible default
 * for the next one.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "records/INGLGROUP.h"
#include "records/QJPERIOD.h"
#include "src/frame/frame.h"
#include "src/lines/line_form.h"
#include "src/lines/line_ok_checks.h"
#include "src/lines/line_order.h"
#include "src/lines/lines.h"
#include "src/lots/lots.h"
#include "src/pickers/pickers.h"
#include "src/shared/conversion.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

const Sql previousLineLocation{
    "SELECT LocationID FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3"};

/// The line of a shipment: it ships from a location with stock, and from an order line on order types.
class ShipmentLineForm : public LineForm {
public:
    // The base form is built before order and rights, which refer to it or to its parts, and this
    // body runs after both.
    explicit ShipmentLineForm(LineArguments given)
        : LineForm{"fShipmentDtl",
                   "Update Shipment Detail",
                   std::move(given),
                   {.lot = FINTRANSLOT_OUT, .lotDetail = FINTRANSLOTDTL, .remark = FINADDREMARKSDTL}}
    {
        captions = {"View Record", "Record Will Be Added", "Record Will Be Changed"};
        // The history key repeats what the line saved last had, entry by entry.
        historyFields = {line.OrderNo,  line.OrderLineNo, line.ROTNo,      line.ROTLineNo,   line.LineType,
                         line.ItemID,   line.Barcode,     line.LocationID, line.Description, line.QT,
                         line.Qty,      line.Qty2,        line.UnitID,     line.UnitPrice,   line.DiscPct_,
                         line.DiscPct,  line.DiscPct2,    line.DiscPct3,   line.DiscPct4,    line.DiscPct5,
                         line.GrossAmt, line.DiscAmt,     line.InvDiscAmt, line.Taxable,     line.TaxAmt,
                         line.Rounding, line.NetAmt,      line.Remarks,    line.String1,     line.String2,
                         line.String3,  line.String4,     line.Numeric1,   line.Length_,     line.Width_,
                         line.Height,   line.Diameter,    line.Qty2_Inv};
        // Both lookups go through lookUpItem and differ only in the entry they fill and the item
        // column they choose by.
        itemPart.itemLookup.accepted = [this] { return lookUpItem(itemPart.itemID, item.ItemID); };
        itemPart.barcodeLookup.accepted = [this] { return lookUpItem(itemPart.barcode, item.Barcode); };
        location.lookup.accepted = [this] {
            lookUp(location.locationID, location.location.LocationID, IN_CHOOSE_LOCATIONSHIP);
            return Answer::Handled;
        };
    }

    void keepOrderReference() override
    {
        // Type 2 keeps its reference in the ROT fields, the other types in the order fields. With
        // useOrder 2, ROTNo and ROTLineNo are saved; with 1, OrderNo and OrderLineNo.
        const bool delivery = arguments.useOrder == 2;
        order.savedOrderNo = delivery ? line.ROTNo : line.OrderNo;
        order.savedOrderLineNo = delivery ? line.ROTLineNo : line.OrderLineNo;
    }
    OrderReference* orderReference() override { return &order; }
    short barcodeMode() const override { return GLO.SHIPMENTBC; }
    bool quantityAllowed() override { return quantities.passesStockTest(); }

    /// The outstanding order line, of a sales, work or delivery order.
    bool readPricingOrderLine(OrderLineTerms& terms) override
    {
        VSO_OUTSTANDING2 orderLine;
        // When no order line is read, terms stays as the caller passed it, so the result must be
        // tested before terms is used.
        if (!quantities.readOrderLine(orderLine)) return false;
        terms = termsOf(orderLine);
        return true;
    }

    void changePriceByHand(const PriceValues& given) override
    {
        call(
            [&] {
                // Unlike the dialog of returns, this one is also told the kind of order.
                CHANGEPRICESHIP(given.unitPrice.toReal(), given.usesPercentages,
                                given.percentages[0].toReal(), given.percentages[1].toReal(),
                                given.percentages[2].toReal(), given.percentages[3].toReal(),
                                given.percentages[4].toReal(), given.discountAmount.toReal(),
                                arguments.usePriceID, arguments.useOrder, arguments.orderKind);
            },
            WindowRequest::Change);
    }
    std::string quantityFormatKey() const override { return "IN_QtyFormat3"; }
    std::string tillQuantityPrecisionKey() const override { return "POS_QtySalesPrecision"; }

private:
    LineOrder order{*this};

    // Each entry ties a right's number and label to what its absence does to a control: without 13
    // the trailer group is hidden, without 14 the line type stays in sight but is disabled. The
    // entries refer to parts of the base form, which exist by the time this member is built.
    Rights rights{"fShipmentDtl",
                  lineRights({
                      {13, "Add Trailer", hides(itemPart.addTrailerGroup)},
                      {14, "LineType", disables(itemPart.lineTypeGroup)},
                      {15, "Descrption", disables(itemPart.descriptionGroup)},
                      {16, "Insert Lot", disables(lists.insertLotGroup)},
                      {17, "Change Lot", disables(lists.changeLotGroup)},
                      {18, "Delete Lot", disables(lists.deleteLotGroup)},
                      // Rounding is for supervisors and for users who are not kept from it.
                      {19, "Restrict Rounding", hides(prices.rounding), true},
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
                  }),
                  Rights::WithoutAccess::PrimeInsertUnseen};

    Layout layout() override
    {
        return lineLayout({Row{Column{order.layout(), itemPart.layout(), location.layout(),
                                      quantities.layout(), itemPart.remarks, extra.generalLayout()},
                               Column{prices.layout(), itemPart.trailerLayout()}}},
                          {quantities.lotControlLayout()});
    }

    Answer init() override
    {
        // A deletion leaves here, before any entry is prepared.
        if (isDelete()) return guardDelete();
        staysOpenAfterInsert = config("IN_QuickForm3").isOn() || arguments.posMode == 1;
        quantities.usesLotControlQty = config("IN_UseLotControlQtyShipment").isOn();
        prices.priceChangeAllowed = false;
        quantities.setPictures();
        // The order controls are laid out before setUpStoredLine, which then locks or hides some
        // of them; the other way round, the layout could bring them back.
        order.layOut();
        if (arguments.posMode == 1) prices.setUpPointOfSale();
        // A stored line that cannot be priced ends init here, before its extra fields, item
        // information and lists are set up. A new line skips this, as primeUpdate does its share.
        if (!isInsert() && !setUpStoredLine()) return Answer::Refused;
        layOutExtraFields("Shipment");
        if (!isInsert()) itemPart.showItemInformation();
        itemPart.description.skip(config("IN_SKIP_OVER_DESCRIPTION").isOn());
        // A user with no preserved range gets the wide one, from "0" to "zzzz".
        location.rangeFrom = preserved("IN:RangeLoc1", "0").text();
        location.rangeTo = preserved("IN:RangeLoc2", "zzzz").text();
        if (!isInsert()) setUpLists();
        return Answer::GoOn;
    }

    /// A new line, the first of the window or the next in a form that stays open: it is stored by now, and
    /// so has its number.
    Answer primeUpdate() override
    {
        if (!isInsert()) return Answer::GoOn;
        // The first line has no item yet, whatever another window left in the shared buffer; the next line
        // of a form that stays open may take the location of the item before.
        if (!native()) item.clear();
        setUpFreshLine();
        // The company's extra fields apply to a new line as the fresh line leaves it.
        layOutExtraFields("Shipment");
        // The item of the line before is dropped only now, since setUpFreshLine may still need its
        // location as the default. It must be gone before showItemInformation, which would
        // otherwise show the old item beside an empty line.
        if (native()) {
            // Then it starts from nothing of the line before.
            itemPart.userDefinedDescription = "";
            quantities.displayUnit = "";
            item.fetch("");
        }
        itemPart.showItemInformation();
        setUpLists();
        focusFirstEntry();
        return Answer::GoOn;
    }

    void opened() override
    {
        if (isInsert()) focusFirstEntry();
    }

    /// The checks of OK run before every control is accepted again; a value still being typed is
    /// accepted first, and OK comes again.
    Answer takeAccepted(Control& control) override
    {
        // While a typed value is pending, the checks are not run at all. A failed check returns
        // Handled, so the base form never sees this OK and the line stays open for correction.
        if (&control == &ok && !typedControl() && !shipmentLinePassesOk(*this)) return Answer::Handled;
        return LineForm::takeAccepted(control);
    }

    // This is the value that defaultLocation returns under setting 2.
    Answer takeCompleted() override
    {
        // The next new line of any shipment may start from this line's location.
        lastShipmentLineLocation() = line.LocationID;
        return Answer::GoOn;
    }

    void focusFirstEntry()
    {
        // Relies on setUpItemEntry having run, since that decides whether the item can be typed.
        // On an order type without a scanner the item is read-only, so the order number gets the
        // focus; if that is hidden too, the focus stays where it is.
        if (GLO.SHIPMENTBC == 2)
            select(itemPart.barcode);
        else if (!itemPart.itemID.readOnly())
            select(itemPart.itemID);
        else if (!order.orderNo.hidden())
            select(order.orderNo);
    }

    void setUpFreshLine()
    {
        order.layOut();
        prices.group.enable();
        // In a form that stays open these may still be showing for the line before, so they are
        // hidden until the new line's own item calls for them.
        for (Control* control : std::initializer_list<Control*>{
                 &itemPart.changeUnit, &location.allowMinus, &volumePage, &lotsPage, &lists.lotDetailGroup,
                 &extraPage, &fifoPage, &itemPart.secondaryUnitPricing})
            control->hide();
        line.Qty2_Inv = 0_d;
        quantities.ctrlQtyLimit = 0_d;
        quantities.lotInventoryQty = 0_d;
        quantities.lotAllocated = 0_d;
        quantities.lotUnallocated = 0_d;
        startFreshLine();
        quantities.maxQty = 0_d;
        order.primeNewLine();
        location.opening = "";
        // A new line held nothing when it opened, so the opening figures that a stored line would
        // bring start at zero.
        quantities.openingMaxQty = 0_d;
        quantities.lotControlled = false;
        quantities.outstanding = 0_d;
        quantities.tolerance = 0_d;
        quantities.outstandingTotal = 0_d;
        quantities.openingQty = 0_d;
        location.allowsMinus = false;
        // All three conditions must hold: with usePriceID 1, useOrder 0 and orderKind 0 the flag
        // is set, while orderKind 1 leaves it as the fresh line has it.
        if (arguments.usePriceID == 1 && arguments.useOrder == 0 && arguments.orderKind == 0)
            line.DiscPct_ = 1;
        quantities.stockOnHand = 0_d;
        itemPart.addTrailer = 0;
        itemPart.ignoreOrder = 0;
        // This may force the line type to "N", so it has to come before the type is saved and
        // before the prices follow it. Otherwise both would work from the earlier type.
        setUpItemEntry();
        itemPart.savedLineType = line.LineType;
        prices.followLineType();
        itemPart.trailerType.hide();
        itemPart.calculator.hide();
    }

    /// On order types the item comes from the order line, unless a scanner gives it.
    void setUpItemEntry()
    {
        auto& part = itemPart;
        if (!arguments.followsOrders()) {
            part.addTrailerGroup.hide();
            part.ignoreOrderGroup.hide();
            return;
        }
        part.addTrailerGroup.unhide();
        // The type is fixed for the clerk as well: the entry is disabled once it holds "N".
        line.LineType = "N";
        part.lineType.disable();
        part.ignoreOrderGroup.hide(arguments.orderKind != 1);
        if (GLO.SHIPMENTBC == 1 || GLO.SHIPMENTBC == 2) {
            // The scanner gives the item; the line before may have taken it from its order line.
            auto& entry = GLO.SHIPMENTBC == 1 ? part.itemID : part.barcode;
            // Mode 1 opens the item ID and mode 2 the barcode. Only the lookup of that same entry
            // is taken away; the other entry is left as it was.
            entry.setEditable();
            entry.enable();
            auto& lookup = GLO.SHIPMENTBC == 1 ? part.itemLookup : part.barcodeLookup;
            lookup.disable();
            lookup.hide();
        } else {
            // Without a scanner the item can be neither typed nor looked up at this point: the
            // lookup is visible but disabled.
            part.itemID.setEditable(false);
            part.itemLookup.unhide();
            part.itemLookup.disable();
        }
    }

    Code<10> defaultLocation() override
    {
        switch (config("IN_Default_LocID_3").number()) {
        case 1: return item.LocationID;
        case 2: return lastShipmentLineLocation();
        case 3:
            // The first line has none before it.
            if (line.LineNo == 1) return {};
            return askServerOrEmpty<Code<10>>(previousLineLocation, line.SiteID, line.Sys, line.LineNo - 1);
        default: return {};
        }
    }

    /// A stored line, to change or to see: its item, stock, order and reference price as they stood, and
    /// its lock. False when its price list no longer prices it.
    bool setUpStoredLine()
    {
        // The order that the line ships from stays as it was.
        for (auto* entry : {&order.orderNo, &order.deliveryOrderNo}) entry->setEditable(false);
        for (auto* lookup :
             {&order.orderLookup, &order.lineLookup, &order.deliveryOrderLookup, &order.deliveryLineLookup})
            lookup->disable();
        // The line must be read before onOrderLine is asked, because the answer decides whether
        // its reference price comes from an order line or from the price list.
        readStoredLine();
        if (onOrderLine()) {
            setUpOrderLine();
        } else {
            showOrderControlsOfTypesWithoutLines();
            // Giving up here comes before lockStoredLine, so a line that is refused has not been
            // locked by this method.
            if (!prices.referenceOfStoredLine()) {
                warn("Price List is not available");
                return false;
            }
        }
        if (line.PriceLock_ != 0) prices.group.disable();
        lockStoredLine();
        return true;
    }

    /// Minus stock is allowed only where the line's location allows it.
    void storedLocationRead(bool found) override
    {
        // A location that was not found counts as one that allows no minus stock, whatever the
        // buffer still holds.
        location.allowsMinus = found && location.location.AllowMinus == 1;
        location.allowMinus.hide(!location.allowsMinus);
    }

    void setUpStoredItem() override
    {
        if (quantities.lotControlled) {
            // With lot control the quantity can no longer be typed, and the lots page comes into
            // view instead.
            quantities.quantity.setEditable(false);
            lotsPage.unhide();
            lists.lotDetailGroup.hide(config("IN_INTransLotDtl").text() == "0");
        }
        const bool volume = item.Volume_ == 1;
        // An item with Volume_ 1 is shown in its volume unit and gets the volume page; any other
        // is shown in its inventory unit.
        quantities.displayUnit = volume ? item.Volume_Unit : item.Inventory_Unit;
        volumePage.hide(!volume);
        readStockLimit();
        // The flag is raised for this one derivation only. Left standing, it would make later
        // derivations, after the clerk's own changes, count as part of the opening.
        openingPass = true;
        quantities.derive();
        openingPass = false;
        if (line.LineType == "T" && itemPart.serviceItem) {
            INGLGROUP group;
            // The group record is tested only if it was fetched. A service line of type "T" whose
            // group has X at 0 gets both controls, provided that the setting is on; if one
            // condition fails, they are left as they are.
            if (group.fetch(item.GL_GroupID.str()) && group.X == 0 && config("QJ_UseTrailerType").isOn()) {
                itemPart.trailerType.unhide();
                itemPart.calculator.unhide();
            }
        }
    }

    void setUpOrderLine()
    {
        // If the order line cannot be read, the lot control group and its figures are left
        // untouched.
        if (!order.readOrderLine()) return;
        auto& figures = quantities;
        if (figures.carriesLotControlQty()) {
            figures.lotControlGroup.unhide();
            figures.lotControlSums();
            figures.openingMaxQty = figures.maxQty;
            const auto room = convertedTotal();
            // The limit is the smaller of what the order line leaves open and the line's own
            // Qty2_Inv. With room for 50 and Qty2_Inv 40 it is 40; with room for 30 it is 30.
            figures.ctrlQtyLimit = room >= line.Qty2_Inv ? Amount{line.Qty2_Inv} : room;
            post(figures.controlQuantity);
        } else {
            figures.lotControlGroup.hide();
            // Without a lot control quantity the line's own field is cleared along with the
            // figures, so no earlier value remains behind the hidden group.
            line.Qty2_Inv = 0_d;
            figures.ctrlQtyLimit = 0_d;
            figures.lotInventoryQty = 0_d;
            figures.lotAllocated = 0_d;
            figures.lotUnallocated = 0_d;
        }
    }

    /// What the order line leaves open, with its tolerance, in the line's unit.
    Amount convertedTotal() const
    {
        // The total is kept in the item's inventory unit. With pieces as that unit and a line in
        // boxes of 12, a total of 24 gives 2.
        return convertUnit(quantities.unitSet.str(), item.Inventory_Unit.str(), line.UnitID.str(),
                           quantities.outstandingTotal);
    }

    void showOrderControlsOfTypesWithoutLines()
    {
        // Everything is hidden first, and type 2 then gets some of it back, so the two steps
        // cannot change places.
        for (Control* control : std::initializer_list<Control*>{
                 &order.orderPrompt, &order.orderNo, &order.orderLookup, &order.linePrompt,
                 &order.orderLineNo, &order.lineLookup, &order.deliveryOrderNo, &order.deliveryOrderLookup,
                 &order.deliveryLineNo, &order.deliveryLineLookup, &quantities.outstandingGroup})
            control->hide();
        // The delivery order's lookup reappears, but setUpStoredLine has already disabled it. The
        // delivery line's lookup and the outstanding figures stay hidden.
        if (arguments.useOrder == 2)
            for (Control* control : std::initializer_list<Control*>{
                     &order.deliveryOrderNo, &order.deliveryOrderLookup, &order.deliveryLineNo,
                     &order.orderPrompt, &order.linePrompt})
                control->unhide();
    }
};

} // namespace
} // namespace kestramole::lines

using namespace kestramole;

// C linkage keeps the name plain for callers, and nothing in that name reveals the parameters: a
// change in their order or types has to be made in each caller too.
extern "C" void FSHIPMENTDTL(short headerRequest, short usePriceID, short priceVersionHeld, short useOrder,
                             short multipleOrder, short useProject, short orderLookupSetting, short posMode,
                             const char* promoSource, int priceVersion, short orderKind)
{
    // A null promoSource becomes "C", so the form does not receive a null pointer; an empty one is
    // passed on as it is.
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
