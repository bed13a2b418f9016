#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "platform/ui/translator.h"
#include "records/INITEM.h"
#include "records/INLOCATION.h"
#include "records/INLOT.h"
#include "records/INLOTAUTONUMBER.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSLOT.h"
#include "records/INUNITSETDTL.h"
#include "records/QJPERIOD.h"
#include "records/QJSETUP.h"
#include "records/VINLOT.h"
#include "src/lots/lot_rules.h"
#include "src/lots/lots.h"
#include "src/shared/conversion.h"
#include "src/shared/server_calls.h"

#include <fmt/format.h>

// The forms of one lot line. They record which lot a line moves and how much of it; they never change
// stock themselves, which follows from the lot lines the database holds. The five forms are one form that
// differs in how it checks a lot, how it bounds the quantity, which picker it opens and a few fields.

namespace kestramole::lots {
namespace {

enum class RightsList { Common, NewLot, Outgoing };

/// How a typed or picked lot is checked.
enum class LotCheck {
    InStock,         ///< a lot of the line's location with stock, which proposes its quantity
    Known,           ///< any lot of the line's location, with or without stock
    New,             ///< a lot that the location does not have yet, or one that it receives again
    UsedOnOrderLine, ///< a lot with stock that the referenced document line used
};

/// What bounds a lot's quantity when it is saved.
enum class Bound {
    LotStock,      ///< a stock-out line takes no more than the lot holds, within the line's room
    ReturnedOrder, ///< a return or conversion-in line of an order takes no more than the line's room
    LineRoom,      ///< an incoming line takes no more than the line's room
};

/// Whether each lot is also held within what the whole line may still take.
enum class Cap { ByOrderMode, Always, RoomOnly };

enum class LotPickerOf { InStock, All, OrderLine, None };

struct LotFormKind {
    const char* procedureName;
    const char* accessName;
    RightsList rights;
    LotCheck lotCheck;
    Bound bound;
    Cap cap;
    LotPickerOf picker;
    /// Whether the type's price list bounds the line's quantity and, when held, locks the lot line.
    bool priceList;
    /// Whether the setting "ClosingLotWindow" sends the focus to the quantity after a lot is entered.
    bool closingSetting;
    /// The outgoing form's destination reference, its duplicate check and its own decimals setting.
    bool outgoing;
    /// Whether a fresh lot line carries the line's delivery order into OrderRefNo.
    bool takesOrderReference;
};

// clang-format off
const LotFormKind anyLine{"fINTransLot", "INTransLot", RightsList::Common, LotCheck::InStock,
                          Bound::LotStock, Cap::ByOrderMode, LotPickerOf::InStock, true, true, false, false};
const LotFormKind newLot{"fINTransLot2", "INTransLot2", RightsList::NewLot, LotCheck::New,
                         Bound::LineRoom, Cap::RoomOnly, LotPickerOf::None, true, false, false, false};
const LotFormKind knownLot{"fINTransLotAll", "INTransLotAll", RightsList::Common, LotCheck::Known,
                           Bound::ReturnedOrder, Cap::RoomOnly, LotPickerOf::All, true, true, false, false};
const LotFormKind outgoingLine{"fINTransLot_Out", "fINTransLot_Out", RightsList::Outgoing, LotCheck::InStock,
                               Bound::LotStock, Cap::ByOrderMode, LotPickerOf::InStock, true, true, true, false};
const LotFormKind orderLineLot{"fINTransLot_IO", "INTransLot", RightsList::Common, LotCheck::UsedOnOrderLine,
                               Bound::LotStock, Cap::Always, LotPickerOf::OrderLine, false, true, false, true};
// clang-format on

/// What the line form passes.
struct LotFormArguments {
    short priceListMode = 0;
    short priceListLock = 0;
    short orderMode = 0;
    Decimal lineQtyLimit;
    short workOrderMode = 0;
    std::string orderNo;
    int orderLineNo = 0;
};

constexpr auto placeholder = "Created by System";

const Sql headerApproved{
    "SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Approved = 1)"};
const Sql headerVoided{"SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Void_ = 1)"};
const Sql detailsApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};
const Sql priceListRow{
    "SELECT EXISTS (SELECT FROM INPRICELIST p JOIN INPRICEMASTER m USING (PriceID, VersionNo)"
    " WHERE p.PriceID = $1 AND $2::date BETWEEN m.FromDate AND m.ToDate AND p.ItemID = $3"
    " AND p.UnitID = $4 AND p.TOP_ID = $5 AND p.Qty <= $6)"};
const Sql serialInStock{"SELECT EXISTS (SELECT FROM VINLOT WHERE ItemID = $1 AND PeriodID = $2 AND LotID = $3"
                        " AND EndQty > 0)"};
const Sql latestExpiry{"SELECT Expired FROM INLOT WHERE ItemID = $1 AND LotID = $2 AND PeriodID <= $3"
                       " ORDER BY PeriodID DESC LIMIT 1"};
const Sql onOtherIncomingLine{
    "SELECT EXISTS (SELECT FROM INTRANSLOT l JOIN INTRANSDTL d USING (SiteID, Sys, LineNo)"
    " JOIN INTRANSHDR h USING (SiteID, Sys) WHERE d.ItemID = $1 AND h.TransCode IN (1, 4, 5, 7, 22)"
    " AND h.Void_ = 0 AND l.LotID = $2 AND (l.SiteID, l.Sys, l.LineNo) <> ($3, $4, $5))"};
const Sql usedOnOutgoingLine{
    "SELECT EXISTS (SELECT FROM INTRANSLOT l JOIN INTRANSDTL d USING (SiteID, Sys, LineNo)"
    " JOIN INTRANSHDR h USING (SiteID, Sys) WHERE d.ItemID = $1 AND l.LotID = $2"
    " AND h.TransCode IN (2, 3, 6, 8, 21) AND h.Void_ = 0)"};
const Sql usedOnReferencedLine{
    "SELECT EXISTS (SELECT FROM INTRANSHDR h JOIN INTRANSDTL d USING (SiteID, Sys)"
    " JOIN INTRANSLOT l USING (SiteID, Sys, LineNo) WHERE h.TrNo = $1 AND d.LineNo = $2 AND l.LotID = $3)"};
const Sql lotOnLine{"SELECT EXISTS (SELECT FROM INTRANSLOT WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3"
                    " AND LotID = $4)"};
const Sql receivingSideReference{"SELECT ManualRef FROM INTRANSLOT WHERE SiteID = $1 AND Sys = $2"
                                 " AND LineNo = $3 AND LotID = $4"};
const Sql lotNumberingComplete{"SELECT IN_CheckAutonumberLotID()"};
const Sql newLotID{"SELECT IN_GetNewLotID($1, $2, $3, $4)"};
const Sql uniqueIDTaken{"SELECT IN_CheckUniqueID($1, $2, $3, $4, $5)"};
const Sql expiryAfter{"SELECT CASE $3::integer WHEN 0 THEN $1::date + make_interval(years => $2)"
                      " WHEN 1 THEN $1::date + make_interval(months => $2) WHEN 2 THEN $1::date + $2::integer"
                      " END::date"};
// What the line's lots hold already. A line may hold more than its lots: one taken from an order that
// named no lots comes with the order's quantity, and its lots are given afterwards.
const Sql lotsOfLine{
    "SELECT coalesce(sum(Qty), 0) FROM INTRANSLOT WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3"};
const Sql unitsOfSet{"SELECT UnitID FROM INUNITSETDTL WHERE UnitSetID = $1 ORDER BY UnitSetID, UnitID"};

/// A rule's message with its own title and icon, as each lot form words it.
void tell(std::string_view text, Icon icon = Icon::Exclamation, std::string_view caption = "Warning")
{
    message(text, caption, icon);
}

class LotForm : public Form {
public:
    LotForm(const LotFormKind& kind, LotFormArguments arguments)
        : Form{kind.procedureName, "Lot/Serialization", buffer<INTRANSLOT>()}, kind_{kind},
          arguments_{std::move(arguments)}
    {
        historyFields = {lot.ItemID,    lot.LocationID, lot.LotID,   lot.ManualRef, lot.QT,
                         lot.UnitID,    lot.Qty,        lot.Expired, lot.Remarks,   lot.UniqueID1,
                         lot.UniqueID2, lot.Numeric1,   lot.String1, lot.Numeric2};
    }

private:
    const LotFormKind& kind_;
    LotFormArguments arguments_;
    INTRANSLOT& lot = buffer<INTRANSLOT>();
    const INTRANSDTL& callersLine = buffer<INTRANSDTL>();
    const INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL line; ///< as stored: the line form writes it before it opens a lot form
    INITEM item;
    QJSETUP setup;

    Code<30> lastValidLot;
    Code<30> lotAtOpen;
    Amount maxLotQty;
    Amount lotQtyCap;
    Amount otherLotsQty;
    /// The room the line leaves its lots is counted from what its lots hold, not from its quantity.
    Amount lotsAtOpening;
    /// What this form has inserted since it opened, which the line's stored quantity does not hold yet.
    Amount savedSinceOpen;
    bool priceListCheck = false;
    bool closingLotWindow = false;
    bool autoNumbered = false;
    bool toLocationUsesLots = false;
    Date savedExpiry;
    Text<25> toManualRefText;
    Code<5> inventoryUnit;

    TabSheet sheet;
    TabPage general{"General"};
    Entry itemID{"Item ID:", lot.ItemID, "@s30", ReadOnly};
    Entry locationID{"Location ID:", lot.LocationID, "@s10", ReadOnly};
    Entry lotID{"Lot ID:", lot.LotID, "@s30", [this] { return lotAccepted(); }};
    PushButton lookUpLot{"...", [this] { pickLot(); }};
    Entry manualRef{"Manual Ref.:", lot.ManualRef, "@s25", ReadOnly};
    Entry quantity{"Quantity:", lot.QT, "@n-25.4", [this] { return quantityAccepted(); }};
    DropList unit{"", lot.UnitID, {}, [this] { return unitAccepted(); }};
    Entry inventoryQty{"Inventory Qty:", lot.Qty, "@n-25.4", Skip};
    Entry qtyUnit{"", inventoryUnit, "@s5", ReadOnly, Skip};
    Entry expired{"Expired Date:", lot.Expired, "@d6-", Skip};
    Entry remarks{"Remarks:", lot.Remarks, "@s80"};
    Entry uniqueID1{"Unique ID 1:", lot.UniqueID1, "@s30"};
    Entry uniqueID2{"Unique ID 2:", lot.UniqueID2, "@s30"};
    Entry toManualRef{"Manual Ref. of To Location:", toManualRefText, "@s25"};
    Entry numeric1{"Numeric 1:", lot.Numeric1, "@n-25.4"};
    Entry numeric2{"Numeric 2:", lot.Numeric2, "@n-25.4"};
    Entry string1{"String 1:", lot.String1, "@s80"};

    Rights rights{kind_.accessName, rightsList()};

    std::vector<Right> rightsList()
    {
        switch (kind_.rights) {
        case RightsList::NewLot:
            // Without "Edit_AutoLot" a number that the database is to give cannot be typed over; the form
            // applies that itself, for it depends on the line.
            return {{1, "UnitID", disables(unit)},
                    {2, "Edit_AutoLot"},
                    {3, "Ext.Fields Numeric 1", disables(numeric1)},
                    {4, "Ext.Fields Numeric 2", disables(numeric2)},
                    {5, "Ext.Fields String", disables(string1)}};
        case RightsList::Outgoing:
            return {{1, "UnitID", disables(unit)},
                    {2, "Quantity", disables(quantity)},
                    {3, "Restrict_RefToLocTrf", disables(toManualRef), true},
                    {4, "Ext.Fields Numeric 1", disables(numeric1)},
                    {5, "Ext.Fields Numeric 2", disables(numeric2)},
                    {6, "Ext.Fields String", disables(string1)}};
        case RightsList::Common: break;
        }
        return {{1, "UnitID", disables(unit)},
                {2, "Ext.Fields Numeric 1", disables(numeric1)},
                {3, "Ext.Fields Numeric 2", disables(numeric2)},
                {4, "Ext.Fields String", disables(string1)}};
    }

    Layout layout() override
    {
        return Column{Tabs{sheet,
                           {Tab{general,
                                {Column{itemID, locationID, Row{lotID, lookUpLot}, manualRef,
                                        Row{quantity, unit}, Row{inventoryQty, qtyUnit}, expired, remarks,
                                        uniqueID1, uniqueID2, toManualRef, numeric1, numeric2, string1}}}}},
                      OkCancel{}};
    }

    bool isSerial() const { return item.Lot_ == 2; }

    bool capped() const
    {
        switch (kind_.cap) {
        case Cap::Always: return true;
        case Cap::RoomOnly: return false;
        case Cap::ByOrderMode: break;
        }
        return arguments_.orderMode == 1 || arguments_.orderMode == 2 || arguments_.workOrderMode == 1;
    }

    Amount toInventoryUnit(const Decimal& qty, std::string_view from) const
    {
        return convertUnit(item.UnitSetID, from, item.Inventory_Unit, qty);
    }

    Amount fromInventoryUnit(const Decimal& qty, std::string_view to) const
    {
        return convertUnit(item.UnitSetID, item.Inventory_Unit, to, qty);
    }

    // Opening.

    Answer init() override
    {
        line.fetch(callersLine.SiteID, callersLine.Sys, callersLine.LineNo);
        item.fetch(isInsert() ? line.ItemID : lot.ItemID);
        inventoryUnit = item.Inventory_Unit;
        closingLotWindow = kind_.closingSetting && config("ClosingLotWindow", "0").number() == 1;
        const auto decimals = kind_.takesOrderReference ? quantityDecimals("IN_QtyFormat6")
                                                        : quantityDecimalsOfForm(header.TransCode);
        quantity.setPicture(quantityPicture(decimals));
        inventoryQty.setPicture(quantityPicture(decimals));
        staysOpenAfterInsert = config("IN_QuickFormLot", "0").number() != 0;

        const bool fromOrderLine = !line.OrderNo.empty() && line.OrderLineNo != 0;
        priceListCheck = kind_.priceList && arguments_.priceListMode == 1 && !fromOrderLine;
        lotsAtOpening = askServer<Amount>(lotsOfLine, line.SiteID, line.Sys, line.LineNo);
        otherLotsQty = isInsert() ? lotsAtOpening : Amount{lotsAtOpening - lot.Qty};
        lotAtOpen = isInsert() ? Code<30>{} : lot.LotID;
        if (kind_.outgoing) toManualRefText = isInsert() ? Text<25>{} : lot.ManualRef;

        if (kind_.lotCheck == LotCheck::New) {
            autoNumbered = numbersAutomatically(line.TransCode);
            if (isInsert() && autoNumbered && askServer<int>(lotNumberingComplete) != 1) {
                tell("Cannot insert new lot.|Please complete required info in Setup : Set Lot/Serialization "
                     "Auto Numbering.",
                     Icon::Information);
                return Answer::Refused;
            }
            manualRef.setReadOnly(false);
            expired.skip(false);
            qtyUnit.setPicture("@s10");
        }
        unit.tip = "Unit ID";
        lookUpLot.hide(kind_.picker == LotPickerOf::None);
        toManualRef.hide(!kind_.outgoing);
        if (isChange()) changeSetUp();
        if (kind_.outgoing) destinationReference();
        unit.setChoices(choicesFrom(unitsOfSet.run(item.UnitSetID)));
        return Answer::GoOn;
    }

    /// New lot numbers are drawn for receiving and conversion-in lines, as the numbering setup says.
    bool numbersAutomatically(short lineCode) const
    {
        if (config("IN_UseLotAutonumber ", "0").number() != 1) return false;
        // A setup that cannot be read numbers nothing: the clerk is told and types the lot.
        try {
            INLOTAUTONUMBER numbering;
            if (!numbering.fetch(1)) return false;
            return (lineCode == TransCode::Receiving && numbering.Apply2Receiving_ == 1) ||
                   (lineCode == TransCode::Conversion && numbering.Apply2Conversion_ == 1);
        } catch (const DatabaseError& error) {
            showError(error.what());
            return false;
        }
    }

    bool periodClosed() const
    {
        QJPERIOD period;
        period.fetch(GLO.CURRENTPERIOD);
        return period.Closed == 1 || period.Closed == 2;
    }

    bool detailsAreApproved() const
    {
        return askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1;
    }

    void changeSetUp()
    {
        const bool priceListHeld =
            kind_.priceList && arguments_.priceListMode == 1 && arguments_.priceListLock == 1;
        // A lot line of a document that can no longer change is only looked at.
        if (header.Approved == 1 || periodClosed() || priceListHeld || header.Void_ == 1 ||
            detailsAreApproved()) {
            ok.disable();
            asksBeforeCancel = false;
        }
        // The lot of a saved lot line stays; another lot is another lot line.
        lastValidLot = lot.LotID;
        lotID.setEditable(false);
        lookUpLot.disable();
        if (kind_.lotCheck == LotCheck::New || kind_.lotCheck == LotCheck::Known)
            for (auto* entry : {&uniqueID1, &uniqueID2}) {
                entry->setEditable(false);
            }

        const Amount room = arguments_.lineQtyLimit - lotsAtOpening + lot.Qty;
        if (kind_.cap == Cap::RoomOnly) {
            maxLotQty = room;
        } else {
            INLOT balance;
            if (balance.fetch(lot.ItemID, lot.PeriodID, lot.LocationID, lot.LotID)) {
                maxLotQty = balance.BegQty + balance.InQty - balance.OutQty + lot.Qty;
                lotQtyCap = maxLotQty;
            }
            if (capped() && maxLotQty > room) {
                maxLotQty = room;
                lotQtyCap = room;
            }
        }
        if (kind_.lotCheck == LotCheck::New) {
            savedExpiry = lot.Expired;
            // An expiry that other incoming documents brought with the same lot is the lot's, not this
            // line's.
            const bool elsewhere =
                askServer<bool>(onOtherIncomingLine, lot.ItemID, lot.LotID, lot.SiteID, lot.Sys, lot.LineNo);
            expired.setReadOnly(elsewhere);
            expired.skip(elsewhere);
        }
    }

    /// On a transfer to a location that keeps lots, the reference this lot gets there.
    void destinationReference()
    {
        manualRef.setCaption("Manual Ref.:");
        if (header.TransCode != TransCode::Transfer) return;
        try {
            toLocationUsesLots = fetched<INLOCATION>(line.LocationID2).UseLot_ == 1;
            if (!toLocationUsesLots) return;
            manualRef.setCaption("Manual Ref. of From Location:");
            if (isInsert()) return;
            // The receiving line of the transfer holds the same lot; a lot without its twin keeps its own.
            const auto twin =
                receivingSideReference.values<Text<25>>(lot.SiteID, lot.Sys, lot.LineNo + 1, lot.LotID);
            if (!twin.empty()) toManualRefText = twin.front();
        } catch (const DatabaseError& error) {
            // The lot line still opens, as one of a destination without lots.
            showFileError(error.what());
            toLocationUsesLots = false;
            manualRef.setCaption("Manual Ref.:");
        }
    }

    void primeFields() override { freshLotLine(); }

    /// A new lot line of the line, also after each one saved while the form stays open.
    void freshLotLine()
    {
        line.fetch(callersLine.SiteID, callersLine.Sys, callersLine.LineNo);
        lot.SiteID = line.SiteID;
        lot.Sys = line.Sys;
        lot.LineNo = line.LineNo;
        lot.LocationID = line.LocationID;
        lot.PeriodID = line.PeriodID;
        lot.ItemID = line.ItemID;
        lot.TransCode = line.TransCode;
        item.fetch(lot.ItemID);
        inventoryUnit = item.Inventory_Unit;
        if (kind_.lotCheck == LotCheck::New) {
            lot.LotID = autoNumbered ? placeholder : "";
            lotID.skip(autoNumbered);
            receivingSideOfTransfer();
        }

        quantity.setReadOnly(isSerial());
        unit.disable(isSerial());
        if (isSerial()) {
            lot.UnitID = item.Inventory_Unit;
            lot.QT = 1;
            lot.Qty = 1;
        } else {
            lot.UnitID = line.UnitID;
            lot.QT = 0;
            lot.Qty = 0;
        }
        lastValidLot.clear();
        toManualRefText.clear();
        if (kind_.takesOrderReference) lot.OrderRefNo = line.ROTNo;

        const Amount room = arguments_.lineQtyLimit - lotsAtOpening - savedSinceOpen;
        maxLotQty = kind_.cap == Cap::ByOrderMode && !capped() ? Amount{} : room;
        lotQtyCap = maxLotQty;
        if (kind_.lotCheck == LotCheck::New) {
            savedExpiry = {};
            lot.Expired = defaultExpiry();
        }
    }

    /// A transfer from a location without lots to one with them records its lots on the receiving line.
    void receivingSideOfTransfer()
    {
        if (line.TransCode != TransCode::TransferOut && line.TransCode != TransCode::TransferIn) return;
        if (fetched<INLOCATION>(line.LocationID).UseLot_ == 1 ||
            fetched<INLOCATION>(line.LocationID2).UseLot_ != 1)
            return;
        lot.LocationID = line.LocationID2;
        lot.TransCode = TransCode::TransferIn;
        lot.LineNo = line.LineNo + 1;
    }

    /// A received lot expires after the period that the numbering setup gives, counted from the date.
    Date defaultExpiry() const
    {
        if (line.TransCode != TransCode::Receiving || config("IN_UseLotAutonumber", "1").text() != "1" ||
            config("IN_ExpDateLot", "0").text() != "1")
            return {};
        // A setup that cannot be read proposes no expiry: the clerk is told and types it.
        try {
            INLOTAUTONUMBER numbering;
            if (!numbering.fetch(1) || numbering.Apply2Receiving_ != 1) return {};
            return expiryAfter.value<Date>(header.TrDate, numbering.RecExpDateNum, numbering.RecExpUnit);
        } catch (const DatabaseError& error) {
            showError(error.what());
            return {};
        }
    }

    void opened() override
    {
        setup.fetch(1);
        item.fetch(lot.ItemID);
        showCaptioned(uniqueID1, setup.Unique1Name.str(), isSerial());
        showCaptioned(uniqueID2, setup.Unique2Name.str(), isSerial());
        showCaptioned(string1, setup.Lot1Name.str(), true);
        showCaptioned(numeric1, setup.Lot2Name.str(), true);
        showCaptioned(numeric2, setup.Lot3Name.str(), true);
        if (isSerial()) {
            quantity.setReadOnly();
            unit.disable();
        }
        lotIDByNumbering();
    }

    static void showCaptioned(Control& control, std::string_view caption, bool applies)
    {
        control.hide(caption.empty() || !applies);
        if (!caption.empty()) control.setCaption(std::string{caption});
    }

    /// Without "Edit_AutoLot" a lot that the database numbers keeps its placeholder.
    void lotIDByNumbering()
    {
        if (kind_.rights != RightsList::NewLot) return;
        // The numbering may have been set up in another window meanwhile.
        const bool mayType = rights.holds("Edit_AutoLot") || !numbersAutomatically(line.TransCode);
        lotID.setReadOnly(!isInsert() || !mayType);
    }

    Answer takeWindowEvent(WindowEvent event) override
    {
        if (event == WindowEvent::FocusRegained) lotIDByNumbering();
        return Answer::GoOn;
    }

    Answer takeSelected(Control& control) override
    {
        // Whoever may type over the database's number finds the entry empty to type in.
        if (&control == &lotID && isInsert() && !lotID.readOnly() && lot.LotID == placeholder) {
            lot.LotID.clear();
            display();
        }
        return Answer::GoOn;
    }

    // Field events.

    Answer quantityAccepted()
    {
        if (acceptingAll()) return Answer::GoOn;
        if (lot.QT < 0) {
            lot.QT = 0;
            select(quantity);
        }
        lot.Qty = toInventoryUnit(lot.QT, lot.UnitID);
        return Answer::GoOn;
    }

    Answer unitAccepted()
    {
        if (acceptingAll()) return Answer::GoOn;
        // The inventory quantity stays; the quantity in the lot's unit follows it.
        lot.QT = fromInventoryUnit(lot.Qty, lot.UnitID);
        return Answer::GoOn;
    }

    void pickLot()
    {
        update();
        auto& picked = buffer<INLOT>();
        picked.LotID = lot.LotID;
        const auto picker = [this] {
            switch (kind_.picker) {
            case LotPickerOf::All: SELECTINLOTALL(); break;
            case LotPickerOf::OrderLine:
                SELECTINLOT_PRODORDER(arguments_.orderNo.c_str(), arguments_.orderLineNo);
                break;
            case LotPickerOf::InStock:
            case LotPickerOf::None: SELECTINLOT(); break;
            }
        };
        if (runPicker(picker) == WindowResponse::Completed) lot.LotID = picked.LotID;
        display();
        // A picked lot passes the checks of a typed one.
        if (!acceptingAll()) post(lotID);
    }

    Answer lotAccepted()
    {
        if (acceptingAll()) return Answer::GoOn;
        switch (kind_.lotCheck) {
        case LotCheck::InStock:
        case LotCheck::UsedOnOrderLine:
            if (!(lot.LotID == lastValidLot) && !takeStockedLot()) return Answer::Handled;
            break;
        case LotCheck::Known:
            if (!takeKnownLot()) return Answer::Handled;
            break;
        case LotCheck::New: return checkNewLot();
        }
        display();
        if (closingLotWindow)
            select(quantity);
        else if (acceptedByEnter())
            post(ok);
        return Answer::GoOn;
    }

    /// Forgets the lot that was typed, and what it brought.
    void lotNotFound()
    {
        tell("Lot id not found");
        lot.LotID.clear();
        lot.Expired = {};
        lot.UniqueID1.clear();
        lot.UniqueID2.clear();
        lot.ManualRef.clear();
        toManualRefText.clear();
        // The lot validated before is no longer in the record: typing it again must check it again.
        lastValidLot.clear();
        select(lotID);
    }

    void takeWhatTheLotKnows(const INLOT& balance)
    {
        lot.Expired = balance.Expired;
        lot.UniqueID1 = balance.UniqueID1;
        lot.UniqueID2 = balance.UniqueID2;
        lot.ManualRef = balance.ManualRef;
        if (kind_.outgoing) toManualRefText = balance.ManualRef;
    }

    bool takeStockedLot()
    {
        INLOT balance;
        const bool found = balance.fetch(lot.ItemID, lot.PeriodID, lot.LocationID, lot.LotID);
        const bool onReferencedLine =
            kind_.lotCheck != LotCheck::UsedOnOrderLine ||
            askServer<bool>(usedOnReferencedLine, arguments_.orderNo, arguments_.orderLineNo, lot.LotID);
        if (!found || !onReferencedLine) {
            lotNotFound();
            return false;
        }
        VINLOT stock;
        stock.fetch(lot.ItemID, lot.PeriodID, lot.LocationID, lot.LotID);
        if (stock.EndQty <= 0) {
            tell("Stock of lot id is empty");
            lot.LotID = lastValidLot;
            select(lotID);
            return false;
        }
        // Each lot is bounded afresh by what it holds, within what the line may still take.
        const Amount available = balance.BegQty + balance.InQty - balance.OutQty;
        maxLotQty = capped() && lotQtyCap < available ? lotQtyCap : available;
        if (kind_.lotCheck == LotCheck::InStock) {
            lastValidLot = lot.LotID;
            if (!isSerial()) {
                lot.QT = fromInventoryUnit(stock.EndQty, lot.UnitID);
                post(quantity);
            }
        }
        takeWhatTheLotKnows(balance);
        return true;
    }

    bool takeKnownLot()
    {
        item.fetch(lot.ItemID);
        if (isSerial() && askServer<bool>(serialInStock, lot.ItemID, lot.PeriodID, lot.LotID)) {
            tell(fmt::format("Maximum Quantity for Lot ID \"{}\" = 1", lot.LotID.str()), Icon::Stop);
            lot.LotID = lastValidLot;
            select(lotID);
            return false;
        }
        if (lot.LotID == lastValidLot) return true;
        INLOT balance;
        if (!balance.fetch(lot.ItemID, lot.PeriodID, lot.LocationID, lot.LotID)) {
            lotNotFound();
            return false;
        }
        lastValidLot = lot.LotID;
        takeWhatTheLotKnows(balance);
        return true;
    }

    Answer checkNewLot()
    {
        if (!bringsStockIn(lot.TransCode) || lot.LotID.empty() || lot.LotID == placeholder)
            return Answer::GoOn;
        // A lot received before keeps the expiry it came with.
        const auto known = askServer<Date>(latestExpiry, lot.ItemID, lot.LotID, lot.PeriodID);
        if (!known.empty()) {
            lot.Expired = known;
            savedExpiry = known;
        }
        expired.setReadOnly(!known.empty());
        expired.skip(!known.empty());
        item.fetch(lot.ItemID);
        const auto refuse = [&](std::string_view text) {
            tell(text, Icon::Stop);
            lot.LotID.clear();
            select(lotID);
            return Answer::Handled;
        };
        if (isSerial()) {
            if (askServer<bool>(serialInStock, lot.ItemID, lot.PeriodID, lot.LotID))
                return refuse(translatedWith("Lot ID = {} for this item is already exist.", lot.LotID.str()));
        } else if (lot.TransCode == TransCode::SalesReturn || lot.TransCode == TransCode::DebitAdjustment ||
                   lot.TransCode == TransCode::Conversion) {
            // Receiving and transfer lines may bring more of a lot that is there; these bring new ones.
            if (fetched<INLOT>(lot.ItemID, lot.PeriodID, lot.LocationID, lot.LotID).isStored())
                return refuse(translatedWith("Lot ID = {} for this item is already exist", lot.LotID.str()));
        }
        display();
        return Answer::GoOn;
    }

    // Saving.

    Answer takeCompleted() override
    {
        if (askServer<bool>(headerApproved, header.SiteID, header.Sys) || detailsAreApproved()) {
            message("Cannot insert/update lot on approved transaction detail");
            return Answer::Handled;
        }
        if (askServer<bool>(headerVoided, header.SiteID, header.Sys)) {
            message("Cannot insert/update lot on voided transaction detail");
            return Answer::Handled;
        }
        setup.fetch(1);
        item.fetch(lot.ItemID);
        if (!uniqueIDsGiven()) return Answer::Handled;
        lot.Qty = toInventoryUnit(lot.QT, lot.UnitID);

        if (kind_.lotCheck == LotCheck::New && autoNumbered &&
            (lot.LotID.empty() || lot.LotID == placeholder))
            lot.LotID = askServer<Code<30>>(newLotID, lot.ItemID, header.TrDate.text(), header.SiteID,
                                            header.EntityID);
        if (lot.LotID.empty()) return stayOn(lotID);
        if (!withinBound()) return Answer::Handled;
        if (lot.QT == 0) return stayOn(quantity);
        if (priceListCheck && !priceListCovers()) {
            tell("Price List is not available");
            return stayOn(quantity);
        }

        if (kind_.lotCheck == LotCheck::New && !newLotAcceptable()) return Answer::Handled;
        if (kind_.outgoing) {
            if (!(lot.LotID == lotAtOpen) &&
                askServer<bool>(lotOnLine, lot.SiteID, lot.Sys, lot.LineNo, lot.LotID)) {
                tell("Lot id already exist");
                return Answer::Handled;
            }
            lot.ManualRef = toManualRefText;
        }
        return Answer::GoOn;
    }

    /// A serial number carries the unique IDs that the company names; other lots carry none.
    bool uniqueIDsGiven()
    {
        const std::pair<Entry*, std::string_view> uniques[] = {{&uniqueID1, setup.Unique1Name.str()},
                                                               {&uniqueID2, setup.Unique2Name.str()}};
        for (const auto& [entry, caption] : uniques) {
            if (caption.empty() || !isSerial()) {
                entry->field().assign("");
            } else if (entry->field().empty()) {
                select(*entry);
                return false;
            }
        }
        return true;
    }

    bool withinBound()
    {
        const auto shortage = [&](std::string_view text, Icon icon) {
            tell(fmt::format("{}{} {}", text, maxLotQty.text(), item.Inventory_Unit.str()), icon);
        };
        constexpr auto notEnough =
            "Item's quantity for this lot is not enough.|Maximum available quantity = ";
        const auto code = lot.TransCode;
        switch (kind_.bound) {
        case Bound::LotStock:
            if (takesStockOut(code) && lot.Qty > maxLotQty) {
                shortage(notEnough, Icon::Information);
                select(quantity);
                return false;
            }
            return true;
        case Bound::ReturnedOrder:
            if (arguments_.orderMode == 1 &&
                (code == TransCode::SalesReturn || code == TransCode::Conversion) && lot.Qty > maxLotQty) {
                const bool refused = code == TransCode::SalesReturn;
                shortage("Item's quantity for this lot is beyond the order.|Maximum order quantity = ",
                         refused ? Icon::Stop : Icon::Exclamation);
                if (refused) select(quantity);
                return !refused;
            }
            return true;
        case Bound::LineRoom:
            if (((arguments_.orderMode == 1 &&
                  (code == TransCode::Receiving || code == TransCode::SalesReturn ||
                   code == TransCode::Conversion)) ||
                 code == TransCode::TransferIn) &&
                lot.Qty > maxLotQty) {
                shortage(notEnough, Icon::Stop);
                // A conversion brings in what it brings; the user is only told.
                if (code == TransCode::Conversion) return true;
                select(quantity);
                return false;
            }
            return true;
        }
        return true;
    }

    /// Whether the price list has a price for the whole line's new quantity, in the unit it prices by.
    bool priceListCovers()
    {
        const auto code = header.TransCode;
        if (code < TransCode::Receiving || code > TransCode::SalesReturn) return true;
        const Amount lineQty = fromInventoryUnit(otherLotsQty + savedSinceOpen + lot.Qty, line.UnitID);
        const auto& pricedUnit = item.PriceByUnit2_ == 1 ? item.Unit2 : line.UnitID;
        return askServer<bool>(priceListRow, header.PriceID, header.TrDate, lot.ItemID, pricedUnit,
                               header.TOP_ID, lineQty == 0 ? Amount{1} : lineQty);
    }

    bool newLotAcceptable()
    {
        if (!(lot.Expired == savedExpiry) && askServer<bool>(usedOnOutgoingLine, lot.ItemID, lot.LotID)) {
            tell("Expired date cannot be changed, because this lot had been used on out transactions",
                 Icon::Stop);
            lot.Expired = savedExpiry;
            select(expired);
            return false;
        }
        if (lot.Expired.empty() && config("IN_ExpDateLot", "0").text() == "1") {
            select(expired);
            return false;
        }
        if (!isInsert() || !isSerial()) return true;
        const std::pair<Entry*, int> uniques[] = {{&uniqueID1, 1}, {&uniqueID2, 2}};
        for (const auto& [entry, which] : uniques) {
            const auto value = entry->field().text();
            if (!value.empty() &&
                askServer<int>(uniqueIDTaken, lot.ItemID, lot.PeriodID, lot.LotID, value, which) == 1) {
                tell(fmt::format("Unique ID {} is not unique", which), Icon::Stop);
                select(*entry);
                return false;
            }
        }
        return true;
    }

    void save() override
    {
        const bool inserting = isInsert();
        Form::save();
        if (inserting) savedSinceOpen += lot.Qty;
    }
};

} // namespace
} // namespace kestramole::lots

using namespace kestramole;
using lots::LotForm;
using lots::LotFormArguments;

extern "C" void FINTRANSLOT(short priceListMode, short priceListLock, short orderMode, double lineQtyLimit)
{
    runWindow<LotForm>(lots::anyLine, LotFormArguments{priceListMode, priceListLock, orderMode,
                                                       Decimal::fromReal(lineQtyLimit)});
}

extern "C" void FINTRANSLOT2(short priceListMode, short priceListLock, short orderMode, double lineQtyLimit)
{
    runWindow<LotForm>(lots::newLot, LotFormArguments{priceListMode, priceListLock, orderMode,
                                                      Decimal::fromReal(lineQtyLimit)});
}

extern "C" void FINTRANSLOTALL(short priceListMode, short priceListLock, short orderMode, double lineQtyLimit)
{
    runWindow<LotForm>(lots::knownLot, LotFormArguments{priceListMode, priceListLock, orderMode,
                                                        Decimal::fromReal(lineQtyLimit)});
}

extern "C" void FINTRANSLOT_OUT(short priceListMode, short priceListLock, short orderMode,
                                double lineQtyLimit, short workOrderMode)
{
    runWindow<LotForm>(lots::outgoingLine, LotFormArguments{priceListMode, priceListLock, orderMode,
                                                            Decimal::fromReal(lineQtyLimit), workOrderMode});
}

extern "C" void FINTRANSLOT_IO(const char* orderNo, int lineNo, double lineQtyLimit)
{
    runWindow<LotForm>(lots::orderLineLot, LotFormArguments{.lineQtyLimit = Decimal::fromReal(lineQtyLimit),
                                                            .orderNo = lots::withoutTrailingBlanks(orderNo),
                                                            .orderLineNo = lineNo});
}
