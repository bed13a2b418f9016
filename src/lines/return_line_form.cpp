#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "records/INTRANSLOT.h"
#include "records/QJPERIOD.h"
#include "src/frame/frame.h"
#include "src/lines/line_form.h"
#include "src/lines/line_ok_checks.h"
#include "src/lines/lines.h"
#include "src/lines/return_rules.h"
#include "src/lots/lots.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

/// The reasons that a clerk may give for goods coming back.
const Sql returnReasons{"SELECT ReasonID, Description FROM QJREASON WHERE Trans = 1 ORDER BY ReasonID"};
/// Links a new return line to the shipment lines that it brings back, replacing any links it had.
const Sql linkToShipments{"SELECT IN_InsertFromShipment($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"};

/// A returned line brings its goods back as lots the item already has, or as new lots, each in its own
/// lot form.
void returnLotForm(short usePriceID, short priceVersionHeld, short useOrder, double returnable, short)
{
    if (buffer<INTRANSDTL>().NewLot_ == 1)
        FINTRANSLOT2(usePriceID, priceVersionHeld, useOrder, returnable);
    else
        FINTRANSLOTALL(usePriceID, priceVersionHeld, useOrder, returnable);
}

/// The line of a sales return: goods that a customer brings back, to a location, with the reason why,
/// and on order types against the shipped order line that they return.
class ReturnLineForm : public LineForm {
public:
    explicit ReturnLineForm(LineArguments given)
        : LineForm{"fSalesReturnDtl",
                   "Update Sales Return Detail",
                   std::move(given),
                   {.lot = returnLotForm, .lotDetail = FINTRANSLOTDTL, .remark = FINADDREMARKSDTL}}
    {
        captions = {"View Record", "Record Will Be Added", "Record Will Be Changed"};
        // A clerk entering several like lines repeats what the line saved last had.
        historyFields = {
            line.OrderNo,    line.OrderLineNo, line.LineType, line.ItemID,     line.Barcode,  line.NewLot_,
            line.LocationID, line.Description, line.QT,       line.UnitID,     line.Qty,      line.Qty2,
            line.UnitPrice,  line.DiscPct_,    line.DiscPct,  line.DiscPct2,   line.DiscPct3, line.DiscPct4,
            line.DiscPct5,   line.GrossAmt,    line.DiscAmt,  line.InvDiscAmt, line.Taxable,  line.TaxAmt,
            line.Rounding,   line.NetAmt,      line.Remarks,  line.String1,    line.String2,  line.String3,
            line.String4,    line.Numeric1,    line.Length_,  line.Width_,     line.Height,   line.Diameter};
        newLot.accepted = [this] { return rules.acceptNewLot(); };
        lists.remarkRights = {.insert = 18, .change = 19, .remove = 20};
        // The return's clerks know the buttons of its lots and their details by these words.
        for (auto* button : {&lists.insertLot, &lists.insertLotDetail}) button->setCaption("ADD");
        lists.changeLot.setCaption("Edit");
        lists.deleteLot.setCaption("Delete");
        quantities.quantity.setCaption("Qty:");
        prices.tax.setCaption("Tax Amount:");
        itemPart.itemLookup.accepted = [this] { return lookUpItem(itemPart.itemID, item.ItemID); };
        itemPart.barcodeLookup.accepted = [this] { return lookUpItem(itemPart.barcode, item.Barcode); };
        location.lookup.accepted = [this] {
            lookUp(location.locationID, location.location.LocationID, CHOOSESELECTLOCATION_SRET);
            return Answer::Handled;
        };
        // What a return has no use for: it takes no stock out, follows no outstanding quantity and leaves
        // no order aside.
        for (Control* control : std::initializer_list<Control*>{
                 &quantities.stock, &quantities.outstandingGroup, &quantities.lotControlGroup,
                 &location.allowMinus, &itemPart.ignoreOrderGroup, &itemPart.trailerType,
                 &itemPart.calculator})
            control->hide();
    }

    short barcodeMode() const override { return GLO.SALESRETURNBC; }
    std::string quantityFormatKey() const override { return "IN_QtyFormat4"; }
    std::string tillQuantityPrecisionKey() const override { return "POS_QtyReturnPrecision"; }
    /// Lots bring back no more than the returned shipment line may still take.
    Amount lotQtyLimit() const override { return quantities.returnable; }
    OrderReference* orderReference() override { return &rules.order; }
    void keepOrderReference() override { rules.order.keepReference(); }
    bool bringsGoodsBack() const override { return true; }
    /// A clerk who only has to type a value again is told so with the milder icon that the rule names.
    Icon ruleIcon(Icon called) const override { return called; }
    /// A lot-controlled line offers to bring new lots.
    void showLots(bool shown) override
    {
        LineForm::showLots(shown);
        newLot.hide(!shown);
    }
    bool quantityAllowed() override { return rules.quantityAllowed(); }
    bool readPricingOrderLine(OrderLineTerms& terms) override { return rules.readPricingOrderLine(terms); }
    void changePriceByHand(const PriceValues& given) override { rules.changePriceByHand(given); }

private:
    ReturnRules rules{*this};
    bool barcodeFocusGiven_ = false;
    Panel reasonGroup{""};
    DropList reason{"Reason of Return :", line.ReasonID, {}};
    CheckBox newLot{"New Lot ", line.NewLot_, Hidden};

    Rights rights{"fSalesReturnDtl",
                  lineRights({
                      {13, "Insert Lot", disables(lists.insertLotGroup)},
                      {14, "Change Lot", disables(lists.changeLotGroup)},
                      {15, "Delete Lot", disables(lists.deleteLotGroup)},
                      {16, "Description", disables(itemPart.descriptionGroup)},
                      // Rounding is for supervisors and for users who are not kept from it.
                      {17, "Restrict Rounding", hides(prices.rounding), true},
                      {18, "Insert Remarks", hides(lists.insertRemark)},
                      {19, "Change Remarks", hides(lists.changeRemark)},
                      {20, "Delete Remarks", hides(lists.deleteRemark)},
                      {21, "Tax Details", hides(itemPart.taxDetails)},
                      {22, "Additional Remarks", hides(remarksPage)},
                  }),
                  Rights::WithoutAccess::PrimeInsertUnseen};

    Layout layout() override
    {
        // The remarks and the extra fields come after the money, as the clerk goes.
        return lineLayout({Row{Column{rules.order.layout(), itemPart.layout(), newLot, location.layout(),
                                      quantities.layout(), Group{reasonGroup, {reason}}},
                               Column{prices.layout(), itemPart.trailerLayout()}},
                           itemPart.remarks, extra.generalLayout()},
                          {});
    }

    Answer init() override
    {
        if (isDelete()) return guardDelete();
        staysOpenAfterInsert = config("IN_QuickForm4").isOn() || arguments.posMode == 1;
        prices.priceChangeAllowed = false;
        quantities.setPictures();
        if (arguments.posMode == 1) {
            setAmountPictures();
            prices.setUpPointOfSale();
        }
        itemPart.changeUnit.hide();
        rules.order.layOut();
        reason.setChoices(choicesFrom(returnReasons.run()));
        if (!isInsert() && !setUpStoredLine()) return Answer::Refused;
        layOutExtraFields("Sales Return");
        if (!isInsert()) itemPart.showItemInformation();
        itemPart.description.skip(config("IN_SKIP_OVER_DESCRIPTION").isOn());
        if (!isInsert()) setUpLists();
        return Answer::GoOn;
    }

    /// A new line, the first of the window or the next in a form that stays open: it is stored by now, and
    /// so has its number.
    Answer primeUpdate() override
    {
        if (!isInsert()) return Answer::GoOn;
        // The first line has no item yet, whatever another window left in the shared buffer.
        if (!native()) item.clear();
        if (native()) {
            // The next line of a form that stays open starts from nothing of the line before.
            itemPart.userDefinedDescription = "";
            quantities.displayUnit = "";
            item.fetch("");
        }
        setUpFreshLine();
        layOutExtraFields("Sales Return");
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
    /// accepted first, and OK comes again. A line that is only seen is not checked: OK just closes it.
    Answer takeAccepted(Control& control) override
    {
        if (&control == &ok && !viewOnly() && !typedControl() &&
            !returnLinePassesOk(*this, {reason, reasonShown()}))
            return Answer::Handled;
        return LineForm::takeAccepted(control);
    }

    /// A line keeps the kind of lots it brings while it has any: new lots, or lots the item already has.
    void lotsChanged(bool hasLots) override { newLot.enable(!hasLots && !locked()); }

    /// Where a scanner gives the barcodes, the line type hands the keyboard on to the barcode the first
    /// time it gets it.
    Answer takeSelected(Control& control) override
    {
        if (&control != &itemPart.lineType || barcodeMode() != 2 || barcodeFocusGiven_) return Answer::GoOn;
        barcodeFocusGiven_ = true;
        select(itemPart.barcode);
        return Answer::GoOn;
    }

    /// A new line returned against an order line is linked to the shipment lines it brings back before
    /// it is saved; without its links it is not saved at all.
    Answer takeCompleted() override
    {
        if (isInsert() && arguments.useOrder == 1) {
            try {
                linkToShipments.run(line.SiteID, line.Sys, line.LineNo, line.OrderNo, line.OrderLineNo,
                                    line.QT, line.Qty, line.UnitID, line.Length_, line.Width_, line.Height);
            } catch (const DatabaseError& error) {
                showFileError(error.what());
                return Answer::Handled;
            }
        }
        // The next new line of any return may start from this line's location.
        lastReturnLineLocation() = line.LocationID;
        return Answer::GoOn;
    }

    /// The list shows a reason for the line's reason code.
    bool reasonShown() const
    {
        const auto code = std::to_string(line.ReasonID);
        for (const auto& choice : reason.choices())
            if (choice.value == code) return !choice.text.empty();
        return false;
    }

    void focusFirstEntry()
    {
        if (barcodeMode() == 2)
            select(itemPart.barcode);
        else if (!itemPart.itemID.readOnly())
            select(itemPart.itemID);
    }

    /// At the till the amounts show the decimals that the company prices with.
    void setAmountPictures()
    {
        const std::string picture = config("POS_PricePrecision").isOn() ? "@n25.4" : "@n25.2";
        for (auto* entry : {&prices.gross, &prices.invoiceDiscount, &prices.taxable, &prices.tax, &prices.net,
                            &prices.rounding})
            entry->setPicture(picture);
    }

    void setUpFreshLine()
    {
        prices.group.enable();
        prices.priceSubgroup.enable();
        for (Control* control : std::initializer_list<Control*>{&itemPart.changeUnit, &newLot, &volumePage,
                                                                &lotsPage, &lists.lotDetailGroup, &extraPage,
                                                                &fifoPage, &itemPart.secondaryUnitPricing})
            control->hide();
        startFreshLine();
        rules.order.layOut();
        rules.order.primeNewLine();
        quantities.maxQty = 0_d;
        quantities.openingQty = 0_d;
        quantities.lotControlled = false;
        location.opening = "";
        if (arguments.usePriceID == 1 && arguments.useOrder == 0) line.DiscPct_ = 1;
        itemPart.addTrailer = 0;
        setUpItemEntry();
        itemPart.savedLineType = line.LineType;
        prices.followLineType();
    }

    /// On order types the item comes from the returned order line, unless a scanner gives it.
    void setUpItemEntry()
    {
        auto& part = itemPart;
        for (auto* entry : {&part.itemID, &part.barcode}) {
            entry->setEditable();
            entry->enable();
        }
        part.itemLookup.enable();
        part.barcodeLookup.enable();
        part.lineType.enable();
        if (arguments.useOrder != 1) {
            part.addTrailerGroup.hide();
            return;
        }
        part.addTrailerGroup.unhide();
        line.LineType = "N";
        part.lineType.disable();
        if (barcodeMode() == 1 || barcodeMode() == 2) {
            auto& lookup = barcodeMode() == 1 ? part.itemLookup : part.barcodeLookup;
            lookup.disable();
            lookup.hide();
        } else {
            part.itemID.setEditable(false);
            part.itemLookup.disable();
        }
    }

    /// Where the company asks for it, a line returns to its item's own location, or to that of the return
    /// line saved last; otherwise it keeps the one it has. A new line has no item yet, and none.
    Code<10> defaultLocation() override
    {
        switch (config("IN_Default_LocID_4").number()) {
        case 1: return item.LocationID;
        case 2: return lastReturnLineLocation();
        default: return line.LocationID;
        }
    }

    /// A stored line, to change or to see: its item, lots and reference price as they stood, and its lock.
    /// False when its price list no longer prices it.
    bool setUpStoredLine()
    {
        readStoredLine();
        rules.order.setUpStoredLine();
        // Only a change needs the list's price: a line that is only seen opens as it was saved.
        if (!onOrderLine() && !prices.referenceOfStoredLine() && isChange()) {
            ruleWarning("Price List is not available", Icon::Exclamation);
            return false;
        }
        lockStoredLine();
        return true;
    }

    /// A locked return line keeps its reason and the kind of lots it brings as well.
    void lock() override
    {
        LineForm::lock();
        reason.disable();
        newLot.disable();
    }

    void setUpStoredItem() override
    {
        if (quantities.lotControlled) {
            newLot.unhide();
            // A line that has lots keeps the kind of lots it brings.
            INTRANSLOT lot;
            newLot.enable(!lot.exists(is(lot.SiteID, line.SiteID) && is(lot.Sys, line.Sys) &&
                                      is(lot.LineNo, line.LineNo)));
            quantities.quantity.setEditable(false);
            lotsPage.unhide();
            lists.lotDetailGroup.hide(config("IN_INTransLotDtl").text() == "0");
        } else {
            line.NewLot_ = 0;
            newLot.hide();
            lotsPage.hide();
        }
        const bool volume = item.Volume_ == 1;
        quantities.displayUnit = volume ? item.Volume_Unit : item.Inventory_Unit;
        volumePage.hide(!volume);
        openingPass = true;
        quantities.derive();
        openingPass = false;
    }
};

} // namespace
} // namespace kestramole::lines

using namespace kestramole;

extern "C" void FSALESRETURNDTL(short headerRequest, short usePriceID, short priceVersionHeld, short useOrder,
                                short multipleOrder, short useProject, short orderLookupSetting,
                                short posMode, const char* promoSource, int priceVersion)
{
    runWindow<lines::ReturnLineForm>(lines::LineArguments{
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
    });
}
