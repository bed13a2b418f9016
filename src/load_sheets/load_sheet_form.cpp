#include "platform/access/user.h"
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/suite/suite_windows.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "platform/values/text.h"
#include "records/ARCUSTOMER.h"
#include "records/ARCUSTOMER3.h"
#include "records/INLOADSHEET.h"
#include "records/INLOADSHEETAPPROVAL.h"
#include "records/INLOADSHEETDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJAPPROVALSET.h"
#include "records/QJDISPATCH.h"
#include "records/QJEMPLOYEE.h"
#include "records/QJPERIOD.h"
#include "records/QJTRTYPE.h"
#include "records/QJVEHICLE.h"
#include "src/frame/frame.h"
#include "src/load_sheets/load_sheets.h"
#include "src/load_sheets/sheet_rules.h"
#include "src/shared/exception_log.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

namespace kestramole::load_sheets {
namespace {

const Sql typesOfSite{"SELECT t.TrType, t.Description FROM QJTRTYPEUSERS u JOIN QJTRTYPE t USING (TrType)"
                      " WHERE t.TransCode = $1 AND u.LoginID = $2 AND t.SiteID = $3 ORDER BY u.TrType"};
const Sql typesOfLogin{"SELECT t.TrType, t.Description FROM QJTRTYPEUSERS u JOIN QJTRTYPE t USING (TrType)"
                       " WHERE t.TransCode = $1 AND u.LoginID = $2 ORDER BY u.TrType"};
const Sql typeOfSheet{"SELECT TrType, Description FROM QJTRTYPE WHERE TrType = $1"};
const Sql latestShipmentDate{
    "SELECT max(a.TrDate) FROM VSHIPMENTLOADSHEET a"
    " JOIN INLOADSHEETDTL b ON a.TrNo = b.ShipmentNo WHERE b.SiteID = $1 AND b.Sys = $2"};
const Sql sheetNoTaken{
    "SELECT EXISTS (SELECT FROM INLOADSHEET WHERE SheetNo = $1 AND (SiteID, Sys) <> ($2::Code, $3))"};
// A rival holds the vehicle or the crew member on that day until it is confirmed. The sheet itself, and
// sheets not yet numbered, are no rivals.
const Sql vehicleHeldBy{"SELECT SheetNo FROM INLOADSHEET WHERE TrDate = $1::date AND VehicleID = $2"
                        " AND Confirmed = 0 AND Void_ = 0 AND coalesce(SheetNo, '') <> ''"
                        " AND (SiteID, Sys) <> ($3::Code, $4) AND SheetNo <> coalesce($5::text, '')"
                        " ORDER BY SheetNo LIMIT 1"};
const Sql employeeHeldBy{"SELECT SheetNo FROM INLOADSHEET WHERE TrDate = $1::date"
                         " AND (DriverID = $2 OR AssistantID = $2)"
                         " AND Confirmed = 0 AND Void_ = 0 AND coalesce(SheetNo, '') <> ''"
                         " AND (SiteID, Sys) <> ($3::Code, $4) AND SheetNo <> coalesce($5::text, '')"
                         " ORDER BY SheetNo LIMIT 1"};
const Sql fillFromRound{"SELECT fill_load_sheet($1, $2, $3, $4, $5)"};
const Sql volumeOfShipment{"SELECT IN_GetShipmentVol(SiteID, Sys, $2, $3) FROM INTRANSHDR WHERE TrNo = $1"};
const Sql volumeOfSheet{"SELECT sum(IN_GetShipmentVol(b.SiteID, b.Sys, $3, $4)) FROM INLOADSHEETDTL a"
                        " JOIN INTRANSHDR b ON a.ShipmentNo = b.TrNo WHERE a.SiteID = $1 AND a.Sys = $2"};
const Sql buildApprovers{"SELECT INCreate_INLoadSheet_Approval($1, $2, $3, 0)"};
const Sql groupMayUnapprove{"SELECT QJ_AllowedToUnapprove($1, $2, 'ILS', $3)"};
const Sql approvedInPart{"SELECT GETDETAILAPPROVED($1, $2, 'ILS')"};

constexpr auto denied = "Access denied !|";

bool periodClosed()
{
    QJPERIOD period;
    return period.fetch(GLO.CURRENTPERIOD) && period.Closed != 0;
}

class LoadSheetForm : public Form {
public:
    explicit LoadSheetForm(long mayConfirm)
        : Form{"fINLoadSheet", "Update the INLoadSheet File", buffer<INLOADSHEET>()}, mayConfirm{mayConfirm}
    {
        captions = {"View Record", "New Load Sheet", "Change Load Sheet"};
        storesOnPrime = true;
        okClosesView = true;
        lines.pressesButtons(addLine, editLine, deleteLine);
        remarks.lines = 8;
    }

private:
    INLOADSHEET& sheet = buffer<INLOADSHEET>();
    INLOADSHEETDTL& line = buffer<INLOADSHEETDTL>();
    INLOADSHEETAPPROVAL& approver = buffer<INLOADSHEETAPPROVAL>();
    INTRANSHDR& shipment = buffer<INTRANSHDR>();
    ARCUSTOMER3& billTo = buffer<ARCUSTOMER3>();
    ARCUSTOMER& shipTo = buffer<ARCUSTOMER>();
    QJDISPATCH& dispatch = buffer<QJDISPATCH>();
    QJVEHICLE& vehicle = buffer<QJVEHICLE>();
    QJEMPLOYEE& employee = buffer<QJEMPLOYEE>();

    const long mayConfirm;
    Code<5> volumeUnitSet;
    Text<25> dispatchDesc;
    Amount capacity;
    Code<10> capUnit;
    Amount totalVolume;
    Amount remainingCap;
    short immediateApprove = 0;
    Date lastAcceptedDate;
    Code<5> lastAcceptedType;
    Code<10> vehicleAtOpening;
    Code<10> driverAtOpening;
    Code<10> assistantAtOpening;
    ApprovalFlags flags;
    short ownApproverNo = 0;
    short ownGroupNo = 0;
    // The quick update: the line it took, with the status the line had then.
    struct {
        Code<10> siteID;
        int sys = 0;
        short lineNo = 0;
        short status = 0;
    } taken;
    short quickLineNo = 0;
    Code<15> quickShipmentNo;
    Amount quickVolume;
    short quickStatus = 0;

    TabSheet tabs;
    TabPage general{"General"};
    TabPage remarksPage{"Remarks"};
    TabPage approvalPage{"Approval"};
    Entry date{"Date/Time:", sheet.TrDate, "@d6-", [this] { return checkDate(); }};
    Entry time{"", sheet.TrTime, "@t4"};
    DropList newType{"Type:", sheet.TrType, {}, [this] { return checkType(); }};
    DropList ownType{"Type:", sheet.TrType, {}, Hidden};
    CheckBox filterByDispatch{"Filter By Dispatch", GLO.FILTERBYDISPATCH};
    Entry dispatchEntry{"Dispatch ID:", sheet.DispatchID, "@s10", [this] { return checkDispatch(); }};
    PushButton dispatchLookup{"...", [this] { lookUp(dispatchEntry, dispatch.DispatchID, SELECTDISPATCH); }};
    Entry dispatchDescShown{"", dispatchDesc, "@s25", ReadOnly | Skip};
    Entry sheetNo{"Sheet No:", sheet.SheetNo, "@s15", [this] { return checkSheetNo(); }};
    Entry manualRef{"Manual Ref.:", sheet.ManualRef, "@s20"};
    Entry vehicleEntry{"Vehicle ID:", sheet.VehicleID, "@s10", [this] { return checkVehicle(); }};
    PushButton vehicleLookup{"...", [this] { lookUp(vehicleEntry, vehicle.VehicleID, QJ_SELECTVEHICLE); }};
    Entry capacityShown{"Capacity:", capacity, "@n-12.2", ReadOnly | Skip};
    Entry capUnitShown{"", capUnit, "@s10", ReadOnly | Skip};
    Entry driverEntry{"Driver ID:", sheet.DriverID, "@s10",
                      [this] { return checkCrew(driverEntry, "Driver"); }};
    PushButton driverLookup{"...", [this] { lookUp(driverEntry, employee.EmployeeID, QJ_SELECTEMPLOYEE); }};
    Entry assistantEntry{"Assistant ID:", sheet.AssistantID, "@s10",
                         [this] { return checkCrew(assistantEntry, "Assistant"); }};
    PushButton assistantLookup{"...",
                               [this] { lookUp(assistantEntry, employee.EmployeeID, QJ_SELECTEMPLOYEE); }};
    TextBox remarks{"Remarks:", sheet.Remarks};

    Browse approvals{approver,
                     {
                         .name = "SQL9",
                         .columns =
                             {
                                 {"A", approver.Approved, "@n3", 12, false, {}, checkedIcon},
                                 {"Group No", approver.GroupNo, "@n3"},
                                 {"No", approver.ApproverNo, "@n7"},
                                 {"Approver ID", approver.ApproverID, "@s12"},
                                 {"Approved Date", approver.ApprovedDate, "@d6-"},
                             },
                         .filter = never(),
                     }};
    Panel characteristic{"Approval Characteristic"};
    Prompt orderText{""};
    Prompt partialText{""};
    Prompt setText{""};
    PushButton approveButton{"&Approve", [this] { return approveOrUnapprove(); }};

    Browse lines{line,
                 {
                     .name = "SQL8",
                     .joins =
                         {
                             {&shipment, same(shipment.TrNo, line.ShipmentNo)},
                             {&billTo, same(billTo.CustID, shipment.CustBillTo)},
                             {&shipTo, same(shipTo.CustID, shipment.CustShipTo)},
                         },
                     .columns =
                         {
                             {"S", line.Status, "@n3", 12, false, {}, statusIcon},
                             {"Line No", line.LineNo, "@n7"},
                             {"Shipment No", line.ShipmentNo, "@s15"},
                             {"Date", shipment.TrDate, "@d6-"},
                             {"Cust Ship To", shipTo.CustName, "@s50", 120},
                             {"Cust Bill To", billTo.CustName, "@s50", 120},
                         },
                     .filter = never(),
                     .updateForm = FINLOADSHEETDTL,
                 }};
    PushButton addLine{"ADD", [this] { return insertLine(); }};
    PushButton editLine{"Edit", [this] { return changeLine(); }};
    PushButton deleteLine{"Delete", [this] { return removeLine(); }};
    Panel quickPanel{"Quick Update"};
    Entry quickLineShown{" Line No:", quickLineNo, "@n7", ReadOnly | Skip};
    Entry quickShipmentShown{" Shipment No:", quickShipmentNo, "@s15", ReadOnly | Skip};
    Entry quickVolumeShown{" Shipment Volume:", quickVolume, "@n-12.2", ReadOnly | Skip};
    Entry quickUnitShown{"", capUnit, "@s10", ReadOnly | Skip};
    DropList quickStatusList{" Status:", quickStatus, statusChoices(), [this] { return statusChosen(); }};
    PushButton quickSave{"Save changes and go to the next row", [this] { return saveQuickStatus(); }};
    Entry totalShown{"Total Volume:", totalVolume, "@n-12.2", ReadOnly | Skip};
    Entry totalUnitShown{"", capUnit, "@s10", ReadOnly | Skip};
    Entry remainingShown{"Remaining Capacity:", remainingCap, "@n-12.2", ReadOnly | Skip};
    Entry remainingUnitShown{"", capUnit, "@s10", ReadOnly | Skip};
    PushButton confirmButton{"&Confirm", [this] { return confirmOrUnconfirm(); }};
    CheckBox immediateBox{"Immediate Approve", immediateApprove};

    Rights rights{"fINLoadSheet",
                  {
                      {1, "Insert", hides(addLine)},
                      {2, "Change", hides(editLine, quickSave)},
                      {3, "Delete", hides(deleteLine)},
                      {4, "Immediate", hides(immediateBox)},
                      {5, "TrDate", makesReadOnly(date)},
                      {6, "Confirm/Unconfirm", hides(confirmButton)},
                      {7, "TrTime", makesReadOnly(time)},
                  },
                  Rights::WithoutAccess::PrimeInsertUnseen};

    static std::string statusIcon(std::string_view status)
    {
        if (status == "2") return "yes";
        if (status == "3") return "void";
        return {};
    }

    Layout layout() override
    {
        return Column{
            Tabs{tabs,
                 {
                     Tab{general,
                         {Row{Column{Row{date, time}, newType, ownType, filterByDispatch,
                                     Row{dispatchEntry, dispatchLookup, dispatchDescShown}, sheetNo,
                                     manualRef},
                              Column{Row{vehicleEntry, vehicleLookup}, Row{capacityShown, capUnitShown},
                                     Row{driverEntry, driverLookup}, Row{assistantEntry, assistantLookup}}}}},
                     Tab{remarksPage, {remarks}},
                     Tab{approvalPage,
                         {Row{approvals, Column{Group{characteristic, {orderText, partialText, setText}},
                                                Buttons{approveButton}}}}},
                 }},
            Row{lines, Column{Group{quickPanel,
                                    {quickLineShown, quickShipmentShown,
                                     Row{quickVolumeShown, quickUnitShown}, quickStatusList, quickSave}},
                              Row{totalShown, totalUnitShown}, Row{remainingShown, remainingUnitShown}}},
            Buttons{addLine, editLine, deleteLine, confirmButton, immediateBox},
            OkCancel{},
        };
    }

    // Opening.

    Answer init() override
    {
        if (isDelete()) {
            // The list's row may be stale: the database says whether the sheet may still go.
            const auto stored = fetched<INLOADSHEET>(sheet.SiteID.str(), sheet.Sys);
            if (stored.Approved == 1 || askServer<int>(approvedInPart, sheet.SiteID, sheet.Sys) == 1) {
                warn("Approved transaction cannot be deleted.");
                return Answer::Refused;
            }
            return Answer::GoOn;
        }
        volumeUnitSet = config("IN_VolumeUnitSet", "").text();
        newType.setChoices(
            choicesFrom(typesOfSite.run(TransCode::LoadSheet, GLO.CURRENTLOGIN, GLO.CURRENTSITEID)));
        ownType.setChoices(choicesFrom(isInsert() ? typesOfLogin.run(TransCode::LoadSheet, GLO.CURRENTLOGIN)
                                                  : typeOfSheet.run(sheet.TrType)));
        if (!isInsert()) {
            newType.hide();
            ownType.unhide();
            ownType.disable();
        }
        if (isView()) listSheet();
        return Answer::GoOn;
    }

    void primeFields() override
    {
        sheet.SiteID = GLO.CURRENTSITEID;
        sheet.PeriodID = GLO.CURRENTPERIOD;
        sheet.TrDate = Date::today();
        sheet.TrTime = serverTime();
    }

    Answer primeUpdate() override
    {
        listSheet();
        if (isInsert()) {
            for (auto* button : {&addLine, &editLine, &deleteLine}) button->disable();
            sheetNo.disable();
            GLO.FILTERBYDISPATCH = static_cast<short>(config("IN_ShipmentByDispatch", "0").number());
            lastAcceptedDate = {};
            immediateApprove = GLO.IMMEDIATEAPPROVE;
            immediateBox.enable(immediateApprove != 0);
            characteristic.unhide();
        } else {
            lastAcceptedDate = sheet.TrDate;
            vehicleAtOpening = sheet.VehicleID;
            driverAtOpening = sheet.DriverID;
            assistantAtOpening = sheet.AssistantID;
            sheetNo.disable();
            filterByDispatch.disable();
            if (dispatch.fetch(sheet.DispatchID)) dispatchDesc = dispatch.Description;
            readCapacity();
            showCharacteristic();
            computeTotals();
            immediateApprove = 0;
            immediateBox.disable();
        }
        showLockedState();
        return Answer::GoOn;
    }

    void opened() override
    {
        dispatchLookup.icon = vehicleLookup.icon = driverLookup.icon = assistantLookup.icon = "lookup";
        lines.resetToTop();
        approvals.resetToTop();
        takeLine();
        takeApprover();
    }

    void listSheet()
    {
        lines.setFilter(is(line.SiteID, sheet.SiteID) && is(line.Sys, sheet.Sys));
        approvals.setFilter(is(approver.SiteID, sheet.SiteID) && is(approver.Sys, sheet.Sys));
    }

    /// What the sheet's state leaves to be changed, and the confirm button as the stored sheet stands.
    void showLockedState()
    {
        const bool voided = sheet.Void_ == 1;
        const bool locked = voided || (!isInsert() && countsAsApproved(sheet));
        for (Control* field : headerFields()) field->enable(!locked);
        addLine.enable(!locked && !(isInsert() && lastAcceptedType.empty()));
        deleteLine.enable(!locked && !(isInsert() && lastAcceptedType.empty()));
        approvalPage.setCaption(sheet.Approved == 1 ? "Approved" : "Approval");
        approveButton.enable(!voided && !periodClosed());
        quickPanel.enable(!voided);
        confirmButton.enable(!voided && !periodClosed() && sheet.Approved == 1);
        confirmButton.setCaption(sheet.Confirmed == 1 ? "&Unconfirm" : "&Confirm");
        quickStatusList.enable(sheet.Confirmed != 1);
        quickSave.enable(sheet.Confirmed != 1 && lines.hasRows());
        // The confirm button is for those whom the list lets confirm and whom the right allows.
        confirmButton.hide(mayConfirm != 1);
    }

    std::vector<Control*> headerFields()
    {
        return {&date,           &time,         &manualRef,      &dispatchEntry,
                &dispatchLookup, &remarks,      &vehicleEntry,   &vehicleLookup,
                &driverEntry,    &driverLookup, &assistantEntry, &assistantLookup};
    }

    void showCharacteristic()
    {
        flags = approvalFlagsOf(sheet.TrType.str());
        characteristic.hide(!flags.found);
        orderText.setCaption(flags.sequential != 1 ? "Not Sequential"
                             : flags.grouped == 1  ? "Sequential, Group"
                                                   : "Sequential, No Group");
        partialText.setCaption(flags.partial == 1 ? "Partial, Minimal = " + std::to_string(flags.minimum)
                                                  : "Not Partial");
        setText.setCaption(
            fetched<QJAPPROVALSET>(fetched<QJTRTYPE>(sheet.TrType).ApprovalSetID).Description.str());
    }

    void readCapacity()
    {
        if (!vehicle.fetch(sheet.VehicleID)) return;
        capacity = Decimal::fromReal(vehicle.Capacity);
        capUnit = vehicle.CapUnit;
    }

    /// Every line counts, whatever its status.
    void computeTotals()
    {
        totalVolume = askServer<Decimal>(volumeOfSheet, sheet.SiteID, sheet.Sys, volumeUnitSet, capUnit);
        remainingCap = Decimal{capacity} - Decimal{totalVolume};
    }

    /// The sheet as the screen shows it, so that the database's questions and routines see it so.
    void writeSheet()
    {
        update();
        sheet.update();
    }

    // The header's entries.

    Answer checkType()
    {
        if (acceptingAll()) return Answer::GoOn;
        if (lines.hasRows() && sheet.TrType != lastAcceptedType) {
            warn("Transaction Type cannot be changed.");
            sheet.TrType = lastAcceptedType;
            display();
            return Answer::Handled;
        }
        sheetNo.enable(fetched<QJTRTYPE>(sheet.TrType).Numbering == "1");
        lastAcceptedType = sheet.TrType;
        for (auto* button : {&addLine, &editLine, &deleteLine}) button->enable();
        return Answer::GoOn;
    }

    Answer checkDate()
    {
        if (acceptingAll()) return Answer::GoOn;
        QJPERIOD period;
        if (period.fetch(GLO.CURRENTPERIOD) && (sheet.TrDate < period.Date1 || sheet.TrDate > period.Date2)) {
            warn("Transaction Date must be between " + period.Date1.dayMonthYear() + " and " +
                 period.Date2.dayMonthYear() + " for this period");
            sheet.TrDate = {};
            return stayOn(date);
        }
        const auto latest = askServerOrEmpty<Date>(latestShipmentDate, sheet.SiteID, sheet.Sys);
        if (latest.empty() || !(sheet.TrDate < latest)) {
            lastAcceptedDate = sheet.TrDate;
            return Answer::GoOn;
        }
        warn("Load Sheet date must be later than or equal with order date (" + latest.dayMonthYear() + ")");
        sheet.TrDate = lastAcceptedDate;
        return stayOn(date);
    }

    Answer checkSheetNo()
    {
        if (acceptingAll() || sheet.SheetNo.empty() || fetched<QJTRTYPE>(sheet.TrType).Numbering != "1")
            return Answer::GoOn;
        if (!askServer<bool>(sheetNoTaken, sheet.SheetNo, sheet.SiteID, sheet.Sys)) return Answer::GoOn;
        warn("Sheet No already exists");
        sheet.SheetNo.clear();
        return stayOn(sheetNo);
    }

    Answer checkDispatch()
    {
        if (sheet.DispatchID.empty()) return stayOn(dispatchEntry);
        if (acceptingAll()) return Answer::GoOn;
        if (!dispatch.fetch(sheet.DispatchID)) {
            if (lookUp(dispatchEntry, dispatch.DispatchID, SELECTDISPATCH)) return Answer::Handled;
            sheet.DispatchID.clear();
            dispatchDesc.clear();
            return stayOn(dispatchEntry);
        }
        dispatchDesc = dispatch.Description;
        sheet.VehicleID = dispatch.VehicleID;
        sheet.DriverID = dispatch.DriverID;
        sheet.AssistantID = dispatch.AssistantID;
        readCapacity();
        if (GLO.FILTERBYDISPATCH == 1 && isInsert() && !lines.hasRows()) fillFromDispatch();
        post(vehicleEntry);
        return Answer::GoOn;
    }

    /// Loads the round's waiting shipments in number order until the vehicle is full; the one that fills
    /// it past its capacity still goes. The database does it in one go, on the sheet as the screen shows it.
    void fillFromDispatch()
    {
        writeSheet();
        totalVolume =
            askServer<Decimal>(fillFromRound, sheet.SiteID, sheet.Sys, volumeUnitSet, capUnit, capacity);
        remainingCap = capacity - totalVolume;
        lines.resetToTop();
        takeLine();
    }

    Answer checkVehicle()
    {
        if (sheet.VehicleID.empty()) return stayOn(vehicleEntry);
        if (!vehicle.fetch(sheet.VehicleID)) {
            if (!acceptingAll() && lookUp(vehicleEntry, vehicle.VehicleID, QJ_SELECTVEHICLE))
                return Answer::Handled;
            sheet.VehicleID.clear();
            capUnit.clear();
            capacity = 0;
            return stayOn(vehicleEntry);
        }
        readCapacity();
        if (sheet.VehicleID != vehicleAtOpening) {
            const auto rival = askServer<std::string>(vehicleHeldBy, sheet.TrDate.text(), sheet.VehicleID,
                                                      sheet.SiteID, sheet.Sys, sheet.SheetNo);
            if (!rival.empty()) {
                message("Vehicle " + sheet.VehicleID.str() + " already occupied by Sheet No " + rival,
                        "Vehicle", Icon::Exclamation);
                sheet.VehicleID.clear();
                capUnit.clear();
                capacity = 0;
                return stayOn(vehicleEntry);
            }
        }
        computeTotals();
        return Answer::GoOn;
    }

    /// A driver or assistant must be on file, on the road, and with no other open sheet that day.
    Answer checkCrew(Entry& entry, std::string_view role)
    {
        auto& id = &entry == &driverEntry ? sheet.DriverID : sheet.AssistantID;
        const auto& atOpening = &entry == &driverEntry ? driverAtOpening : assistantAtOpening;
        if (id.empty()) return stayOn(entry);
        if (!employee.fetch(id) || employee.Status == 1) {
            if (!acceptingAll() && lookUp(entry, employee.EmployeeID, QJ_SELECTEMPLOYEE))
                return Answer::Handled;
            id.clear();
            return stayOn(entry);
        }
        if (id == atOpening) return Answer::GoOn;
        const auto rival = askServer<std::string>(employeeHeldBy, sheet.TrDate.text(), id, sheet.SiteID,
                                                  sheet.Sys, sheet.SheetNo);
        if (rival.empty()) return Answer::GoOn;
        message(std::string{role} + " " + id.str() + " already occupied by Sheet No " + rival, "Vehicle",
                Icon::Exclamation);
        id.clear();
        return stayOn(entry);
    }

    // OK.

    Answer takeAccepted(Control& control) override
    {
        if (&control != &ok || isView() || isDelete()) return Answer::GoOn;
        update();
        if (sheet.TrDate.empty()) return stayOn(date);
        if (sheet.TrType.empty()) return stayOn(isInsert() ? static_cast<Control&>(newType) : ownType);
        if (fetched<QJTRTYPE>(sheet.TrType).Numbering == "1" && sheet.SheetNo.empty()) return stayOn(sheetNo);
        if (sheet.Approved != 1 &&
            !askServer<std::string>(vehicleHeldBy, sheet.TrDate.text(), sheet.VehicleID, sheet.SiteID,
                                    sheet.Sys, sheet.SheetNo)
                 .empty()) {
            warn("Cannot create Load Sheet with this Vehicle in same day where another load sheet is not "
                 "confirmed");
            return Answer::Handled;
        }
        return Answer::GoOn;
    }

    Answer takeCompleted() override
    {
        (isInsert() ? sheet.CreatedBy : sheet.ChangedBy) = GLO.CURRENTLOGIN;
        writeSheet();
        if (sheet.Approved != 1 && !periodClosed() &&
            !callRoutine(buildApprovers, sheet.SiteID, sheet.Sys, sheet.TrType))
            return Answer::Handled;
        if (!isInsert()) return Answer::GoOn;
        if (fetched<QJTRTYPE>(sheet.TrType).Numbering != "1") {
            const auto number = INGETNEWTRNO(sheet.TrType.str(), sheet.PeriodID);
            if (number.empty()) {
                warn("No number could be drawn for this load sheet.|It is kept without a number and not "
                     "saved.");
                return Answer::Handled;
            }
            sheet.SheetNo = number;
            sheet.update();
        }
        INLOADSHEETAPPROVAL own;
        if (immediateApprove == 1 && !immediateBox.hidden() &&
            own.fetchWhere(is(own.SiteID, sheet.SiteID) && is(own.Sys, sheet.Sys) &&
                           is(own.ApproverID, GLO.CURRENTLOGIN)))
            approveRow(sheet, own.ApproverNo, own.GroupNo, approvalFlagsOf(sheet.TrType.str()));
        return Answer::GoOn;
    }

    // The approvals.

    Answer takeNewSelection(Browse& list) override
    {
        if (&list == &approvals) takeApprover();
        if (&list == &lines && !acceptingAll()) takeLine();
        return Answer::GoOn;
    }

    void takeApprover()
    {
        ownApproverNo = approvals.hasRows() ? approver.ApproverNo : 0;
        ownGroupNo = approvals.hasRows() ? approver.GroupNo : 0;
        INLOADSHEETAPPROVAL row;
        if (!row.fetch(sheet.SiteID.str(), sheet.Sys, ownApproverNo)) return;
        approveButton.setCaption(row.Approved == 1 ? "Unapprove" : "Approve");
        approveButton.enable(sheet.Void_ != 1 && !periodClosed() &&
                             (upper(row.ApproverID.str()) == upper(GLO.CURRENTLOGIN.str()) ||
                              (isSupervisor() && row.Approved == 1)));
    }

    /// The row's stored state, not the button's caption, says whether it is approved or withdrawn.
    Answer approveOrUnapprove()
    {
        INLOADSHEETAPPROVAL row;
        const bool approved = row.fetch(sheet.SiteID.str(), sheet.Sys, ownApproverNo) && row.Approved == 1;
        if (!(approved ? unapprove(row) : approve())) return Answer::Handled;
        afterApproval();
        return Answer::Handled;
    }

    bool approve()
    {
        update();
        for (auto* required :
             {static_cast<Control*>(&date), isInsert() ? static_cast<Control*>(&newType) : &ownType,
              static_cast<Control*>(&dispatchEntry)})
            if (required->field().text().empty()) {
                select(*required);
                return false;
            }
        if (fetched<QJTRTYPE>(sheet.TrType).Numbering == "1" && sheet.SheetNo.empty()) {
            select(sheetNo);
            return false;
        }
        for (auto* required : {&vehicleEntry, &driverEntry, &assistantEntry})
            if (required->field().text().empty()) {
                select(*required);
                return false;
            }
        writeSheet();
        return approveRow(sheet, ownApproverNo, ownGroupNo, flags);
    }

    bool unapprove(INLOADSHEETAPPROVAL& row)
    {
        if (sheet.Confirmed == 1) {
            warn(std::string{denied} + "This Load Sheet is confirmed.");
            return false;
        }
        if (flags.sequential == 1) {
            if (flags.grouped != 0) {
                if (askServer<int>(groupMayUnapprove, sheet.SiteID, sheet.Sys, ownGroupNo) == 0) {
                    warn(std::string{denied} + "Another group must unapprove first.");
                    return false;
                }
            } else {
                INLOADSHEETAPPROVAL after;
                if (after.fetch(sheet.SiteID.str(), sheet.Sys, ownApproverNo + 1) && after.Approved == 1) {
                    showError(std::string{denied} + "Another user must unapprove first.");
                    return false;
                }
            }
        }
        const bool own = upper(row.ApproverID.str()) == upper(GLO.CURRENTLOGIN.str());
        const auto login = std::string{clip(GLO.CURRENTLOGIN.str())};
        row.Approved = 0;
        row.ApprovedDate = {};
        ExceptionLogEntry{(own ? "User " + login : "Supervisor (" + login + ")") +
                              " unapprove SheetNo: " + sheet.SheetNo.str(),
                          "Transactions", "Approve"}
            .write();
        row.update();
        return true;
    }

    void afterApproval()
    {
        sheet.reload();
        if (!countsAsApproved(sheet)) {
            // The rights hide or lock what they govern once more.
            rights.read();
            rights.liftAll();
            rights.apply();
        }
        showLockedState();
        approvals.reset();
        takeApprover();
        display();
    }

    Answer confirmOrUnconfirm()
    {
        sheet.reload();
        if (sheet.Approved != 1) {
            confirmButton.disable();
            return Answer::Handled;
        }
        confirmButton.enable();
        if (sheet.Confirmed == 1) {
            if (hasUnapprovedShipment(sheet)) {
                warn(cannotUnconfirm);
                return Answer::Handled;
            }
            sheet.Confirmed = 0;
        } else {
            if (hasLineInDelivery(sheet)) {
                warn("Can not confirm Load Sheet because there is a shipment with in delivery status.");
                return Answer::Handled;
            }
            sheet.Confirmed = 1;
        }
        sheet.update();
        showLockedState();
        return Answer::Handled;
    }

    // The lines.

    /// Whether the stored sheet takes or gives up lines; says why not.
    bool linesOpen(std::string_view act)
    {
        const auto stored = fetched<INLOADSHEET>(sheet.SiteID.str(), sheet.Sys);
        if (stored.Approved == 1 || askServer<int>(approvedInPart, sheet.SiteID, sheet.Sys) == 1) {
            message("Cannot " + std::string{act} + " approved transaction detail");
            return false;
        }
        if (stored.Void_ == 1) {
            message("Cannot " + std::string{act} + " voided transaction detail");
            return false;
        }
        return true;
    }

    Answer insertLine()
    {
        if (!rights.holds(1) || !linesOpen("insert")) return Answer::Handled;
        writeSheet();
        afterLineForm(lines.callUpdate(WindowRequest::Insert));
        return Answer::Handled;
    }

    Answer changeLine()
    {
        if (!rights.holds(2) || !lines.hasRows()) return Answer::Handled;
        writeSheet();
        afterLineForm(lines.callUpdate(WindowRequest::Change));
        return Answer::Handled;
    }

    Answer removeLine()
    {
        if (!rights.holds(3) || !lines.hasRows() || !linesOpen("delete")) return Answer::Handled;
        // Who last touched the sheet stays on it, even when the line is then kept.
        sheet.ChangedBy = GLO.CURRENTLOGIN;
        writeSheet();
        afterLineForm(lines.callUpdate(WindowRequest::Delete));
        return Answer::Handled;
    }

    void afterLineForm(WindowResponse)
    {
        computeTotals();
        takeLine();
        quickSave.enable(sheet.Confirmed != 1 && lines.hasRows());
        display();
    }

    /// The quick update takes the highlighted line with its status, so that a save writes to the line
    /// shown the status chosen for it.
    void takeLine()
    {
        quickSave.enable(sheet.Confirmed != 1 && lines.hasRows());
        if (!lines.hasRows()) {
            taken = {};
            quickLineNo = 0;
            quickShipmentNo.clear();
            quickVolume = 0;
            quickStatus = 0;
            return;
        }
        taken = {line.SiteID, line.Sys, line.LineNo, line.Status};
        quickLineNo = line.LineNo;
        quickShipmentNo = line.ShipmentNo;
        quickStatus = line.Status;
        quickVolume = askServer<Decimal>(volumeOfShipment, line.ShipmentNo, volumeUnitSet, capUnit);
    }

    Answer statusChosen()
    {
        if (acceptedByEnter()) select(quickSave);
        return Answer::GoOn;
    }

    Answer saveQuickStatus()
    {
        update();
        if (quickStatus == 0) return stayOn(quickStatusList);
        INLOADSHEETDTL saved;
        if (!saved.fetch(taken.siteID.str(), taken.sys, taken.lineNo)) return Answer::Handled;
        const auto stored = fetched<INLOADSHEET>(sheet.SiteID.str(), sheet.Sys);
        if (stored.Confirmed == 1 || stored.Void_ == 1) return Answer::Handled;
        if (taken.status == LineStatus::Cancelled && quickStatus != LineStatus::Cancelled) {
            const char* refusal = shipmentVoidOrUnapproved(saved.ShipmentNo.str()) ? cancelledVoidOrUnapproved
                                  : loadedElsewhere(sheet, saved.ShipmentNo.str()) ? cancelledLoadedElsewhere
                                                                                   : nullptr;
            if (refusal) {
                warn(refusal);
                quickStatus = taken.status;
                return stayOn(quickStatusList);
            }
        }
        const bool changedBefore = !saved.LastChangedDate.empty();
        saved.Status = quickStatus;
        saved.update();
        if (taken.status != quickStatus && changedBefore)
            logStatusChange(sheet, saved.ShipmentNo.str(), taken.status, quickStatus);
        const auto position = lines.highlighted().value_or(0);
        lines.reset();
        if (position + 1 < lines.rowCount() || lines.readMore())
            lines.highlight(position + 1);
        else if (lines.hasRows())
            lines.highlight(std::min(position, lines.rowCount() - 1));
        takeLine();
        select(quickStatusList);
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::load_sheets

extern "C" void FINLOADSHEET(long mayConfirm)
{
    kestramole::runWindow<kestramole::load_sheets::LoadSheetForm>(mayConfirm);
}
