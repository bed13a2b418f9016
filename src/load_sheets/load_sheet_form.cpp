/*
 * Runs one load sheet from opening to OK. The controls edit the shared `sheet` buffer directly,
 * and each entry's check either accepts the value, puts an earlier one back, or clears it and
 * holds the focus. The last accepted date and type, and the vehicle and crew found at opening, are
 * kept beside the buffer so that checks can tell a change from a value already there. Lines and
 * approvers belong to two parts that are told again what is open whenever the sheet's state
 * changes. OK tests the sheet once more, then stores it, builds its approvers, numbers it and may
 * approve it, in that order.
 */
#include "src/load_sheets/load_sheet_form.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/suite/suite_windows.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/QJPERIOD.h"
#include "records/QJTRTYPE.h"
#include "src/frame/frame.h"
#include "src/load_sheets/load_sheets.h"
#include "src/shared/refusal_texts.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

namespace kestramole::load_sheets {
namespace {

// The join keeps only types assigned to the login, and the site condition narrows them further.
// `typesOfLogin` is the same question without the site.
const Sql typesOfSite{"SELECT t.TrType, t.Description FROM QJTRTYPEUSERS u JOIN QJTRTYPE t USING (TrType)"
                      " WHERE t.TransCode = $1 AND u.LoginID = $2 AND t.SiteID = $3 ORDER BY u.TrType"};
const Sql typesOfLogin{"SELECT t.TrType, t.Description FROM QJTRTYPEUSERS u JOIN QJTRTYPE t USING (TrType)"
                       " WHERE t.TransCode = $1 AND u.LoginID = $2 ORDER BY u.TrType"};
const Sql typeOfSheet{"SELECT TrType, Description FROM QJTRTYPE WHERE TrType = $1"};
// An aggregate without GROUP BY still gives one row, so a sheet with no shipments yields NULL
// rather than no answer.
const Sql latestShipmentDate{
    "SELECT max(a.TrDate) FROM VSHIPMENTLOADSHEET a"
    " JOIN INLOADSHEETDTL b ON a.TrNo = b.ShipmentNo WHERE b.SiteID = $1 AND b.Sys = $2"};
// The pair comparison leaves out just the sheet itself: for sheet (A, 5), both (A, 6) and (B, 5)
// still count. Void and confirmed sheets count too, so their numbers are not free again.
const Sql sheetNoTaken{
    "SELECT EXISTS (SELECT FROM INLOADSHEET WHERE SheetNo = $1 AND (SiteID, Sys) <> ($2::Code, $3))"};
// A rival holds the vehicle or the crew member on that day until it is confirmed. The sheet itself, and
// sheets not yet numbered, are no rivals.
const Sql vehicleHeldBy{"SELECT SheetNo FROM INLOADSHEET WHERE TrDate = $1::date AND VehicleID = $2"
                        " AND Confirmed = 0 AND Void_ = 0 AND coalesce(SheetNo, '') <> ''"
                        " AND (SiteID, Sys) <> ($3::Code, $4) AND SheetNo <> coalesce($5::text, '')"
                        " ORDER BY SheetNo LIMIT 1"};
// Either role holds a person, so someone who drives on one open sheet cannot be the assistant on
// another of the same day.
const Sql employeeHeldBy{"SELECT SheetNo FROM INLOADSHEET WHERE TrDate = $1::date"
                         " AND (DriverID = $2 OR AssistantID = $2)"
                         " AND Confirmed = 0 AND Void_ = 0 AND coalesce(SheetNo, '') <> ''"
                         " AND (SiteID, Sys) <> ($3::Code, $4) AND SheetNo <> coalesce($5::text, '')"
                         " ORDER BY SheetNo LIMIT 1"};
const Sql buildApprovers{"SELECT INCreate_INLoadSheet_Approval($1, $2, $3, 0)"};
const Sql approvedInPart{"SELECT GETDETAILAPPROVED($1, $2, 'ILS')"};

} // namespace

// Any `Closed` value but 0 counts as closed, so 1 and 2 both do. A period that is not on file
// counts as open.
bool periodClosed()
{
    QJPERIOD period;
    return period.fetch(GLO.CURRENTPERIOD) && period.Closed != 0;
}

// Members are built in the order the class declares them, not in the order written here. `rights`
// must stay declared after `linesPart` and `approvalsPart`, because it is given their buttons.
// `newType` and `ownType` edit the same field, and `init` decides which of the two is seen.
LoadSheetForm::LoadSheetForm(long mayConfirm)
    : Form{"fINLoadSheet", "Update the INLoadSheet File", buffer<INLOADSHEET>()},
      mayConfirm{mayConfirm}, date{"Date/Time:", sheet.TrDate, "@d6-", [this] { return checkDate(); }},
      time{"", sheet.TrTime, "@t4"}, newType{"Type:", sheet.TrType, {}, [this] { return checkType(); }},
      ownType{"Type:", sheet.TrType, {}, Hidden}, filterByDispatch{"Filter By Dispatch",
                                                                   GLO.FILTERBYDISPATCH},
      dispatchEntry{"Dispatch ID:", sheet.DispatchID, "@s10", [this] { return checkDispatch(); }},
      dispatchLookup{"...", [this] { lookUp(dispatchEntry, dispatch.DispatchID, SELECTDISPATCH); }},
      dispatchDescShown{"", dispatchDesc, "@s25", ReadOnly | Skip}, sheetNo{"Sheet No:", sheet.SheetNo,
                                                                            "@s15",
                                                                            [this] {
                                                                                return checkSheetNo();
                                                                            }},
      manualRef{"Manual Ref.:", sheet.ManualRef, "@s20"}, vehicleEntry{"Vehicle ID:", sheet.VehicleID, "@s10",
                                                                       [this] { return checkVehicle(); }},
      vehicleLookup{"...", [this] { lookUp(vehicleEntry, vehicle.VehicleID, QJ_SELECTVEHICLE); }},
      capacityShown{"Capacity:", capacity, "@n-12.2", ReadOnly | Skip}, capUnitShown{"", capUnit, "@s10",
                                                                                     ReadOnly | Skip},
      driverEntry{"Driver ID:", sheet.DriverID, "@s10", [this] { return checkCrew(driverEntry, "Driver"); }},
      driverLookup{"...", [this] { lookUp(driverEntry, employee.EmployeeID, QJ_SELECTEMPLOYEE); }},
      assistantEntry{"Assistant ID:", sheet.AssistantID, "@s10",
                     [this] { return checkCrew(assistantEntry, "Assistant"); }},
      assistantLookup{"...", [this] { lookUp(assistantEntry, employee.EmployeeID, QJ_SELECTEMPLOYEE); }},
      remarks{"Remarks:", sheet.Remarks}, immediateBox{"Immediate Approve", immediateApprove},
      rights{"fINLoadSheet",
             {
                 {1, "Insert", hides(linesPart.addLine)},
                 {2, "Change", hides(linesPart.editLine, linesPart.quickSave)},
                 {3, "Delete", hides(linesPart.deleteLine)},
                 {4, "Immediate", hides(immediateBox)},
                 {5, "TrDate", makesReadOnly(date)},
                 {6, "Confirm/Unconfirm", hides(approvalsPart.confirmButton)},
                 {7, "TrTime", makesReadOnly(time)},
             },
             Rights::WithoutAccess::PrimeInsertUnseen}
{
    captions = {"View Record", "New Load Sheet", "Change Load Sheet"};
    // A new sheet has its row from priming onwards, so lines can refer to its key before OK, and
    // `takeCompleted` can call `update()` for a new sheet as for an old one.
    storesOnPrime = true;
    okClosesView = true;
    remarks.lines = 8;
}

Layout LoadSheetForm::layout()
{
    return Column{
        Tabs{tabs,
             {
                 Tab{general,
                     {Row{Column{Row{date, time}, newType, ownType, filterByDispatch,
                                 Row{dispatchEntry, dispatchLookup, dispatchDescShown}, sheetNo, manualRef},
                          Column{Row{vehicleEntry, vehicleLookup}, Row{capacityShown, capUnitShown},
                                 Row{driverEntry, driverLookup}, Row{assistantEntry, assistantLookup}}}}},
                 Tab{remarksPage, {remarks}},
                 Tab{approvalsPart.page, {approvalsPart.layout()}},
             }},
        linesPart.layout(),
        Buttons{linesPart.addLine, linesPart.editLine, linesPart.deleteLine, approvalsPart.confirmButton,
                immediateBox},
        OkCancel{},
    };
}

// Opening.

Answer LoadSheetForm::init()
{
    if (isDelete()) {
        // The list's row may be stale: the database says whether the sheet may still go.
        const auto stored = fetched<INLOADSHEET>(sheet.SiteID.str(), sheet.Sys);
        // Either answer is enough to refuse: the stored flag covers the sheet approved as a whole,
        // the server function one approved in part.
        if (stored.Approved == 1 || askServer<int>(approvedInPart, sheet.SiteID, sheet.Sys) == 1) {
            warn("Approved transaction cannot be deleted.");
            return Answer::Refused;
        }
        // A delete needs no choices or lists, so it skips the rest of the setup.
        return Answer::GoOn;
    }
    volumeUnitSet = config("IN_VolumeUnitSet", "").text();
    newType.setChoices(
        choicesFrom(typesOfSite.run(TransCode::LoadSheet, GLO.CURRENTLOGIN, GLO.CURRENTSITEID)));
    // A stored sheet's list holds just its own type, read by key, so the type can be shown even to
    // a login it is not assigned to.
    ownType.setChoices(choicesFrom(isInsert() ? typesOfLogin.run(TransCode::LoadSheet, GLO.CURRENTLOGIN)
                                              : typeOfSheet.run(sheet.TrType)));
    // The type is settled once the sheet exists: the editable list gives way to a disabled one on
    // the same field.
    if (!isInsert()) {
        newType.hide();
        ownType.unhide();
        ownType.disable();
    }
    if (isView()) {
        linesPart.listSheet();
        approvalsPart.listSheet();
    }
    return Answer::GoOn;
}

void LoadSheetForm::primeFields()
{
    // The period is fixed here and later goes into drawing the number. `checkDate` holds the date
    // within this same current period.
    sheet.SiteID = GLO.CURRENTSITEID;
    sheet.PeriodID = GLO.CURRENTPERIOD;
    sheet.TrDate = Date::today();
    sheet.TrTime = serverTime();
}

// Sets up what `showLockedState` does not govern, namely the sheet number, the dispatch filter and
// the immediate box, and calls it last, when the remembered values are in place.
Answer LoadSheetForm::primeUpdate()
{
    linesPart.listSheet();
    approvalsPart.listSheet();
    if (isInsert()) {
        // The number stays shut until `checkType` meets a type that is numbered by hand.
        sheetNo.disable();
        GLO.FILTERBYDISPATCH = static_cast<short>(config("IN_ShipmentByDispatch", "0").number());
        // Left empty so that today's date, filled in by `primeFields`, still counts as not
        // accepted and is checked when the user reaches the entry. Today may lie outside the
        // working period.
        lastAcceptedDate = {};
        immediateApprove = GLO.IMMEDIATEAPPROVE;
        immediateBox.enable(immediateApprove != 0);
    } else {
        lastAcceptedDate = sheet.TrDate;
        // What the sheet already held is not tested against rivals when its entry is accepted
        // unchanged. On a new sheet these stay empty, so any vehicle or person entered is tested.
        vehicleAtOpening = sheet.VehicleID;
        driverAtOpening = sheet.DriverID;
        assistantAtOpening = sheet.AssistantID;
        sheetNo.disable();
        filterByDispatch.disable();
        if (dispatch.fetch(sheet.DispatchID)) dispatchDesc = dispatch.Description;
        // The capacity has to be read before `computeTotals`, which sets the volumes against it.
        readCapacity();
        approvalsPart.showCharacteristic();
        linesPart.computeTotals();
        // Immediate approval is for new sheets only.
        immediateApprove = 0;
        immediateBox.disable();
    }
    showLockedState();
    return Answer::GoOn;
}

void LoadSheetForm::opened()
{
    dispatchLookup.icon = vehicleLookup.icon = driverLookup.icon = assistantLookup.icon = "lookup";
    linesPart.lines.resetToTop();
    approvalsPart.approvals.resetToTop();
    // The lists must stand on their top rows first, since these calls take whichever row is
    // highlighted.
    linesPart.takeLine();
    approvalsPart.takeApprover();
}

Answer LoadSheetForm::takeNewSelection(Browse& list)
{
    if (&list == &approvalsPart.approvals) approvalsPart.takeApprover();
    // While OK runs through the controls the line is not taken again, so the quick update keeps
    // what it holds. The approver is taken in either case.
    if (&list == &linesPart.lines && !acceptingAll()) linesPart.takeLine();
    return Answer::GoOn;
}

Answer LoadSheetForm::takeSelected(Control& control)
{
    // A date not yet accepted is checked as soon as the user comes to it.
    if (&control == &date && !acceptingAll() && !sheet.TrDate.empty() && sheet.TrDate != lastAcceptedDate)
        post(date);
    return Answer::GoOn;
}

void LoadSheetForm::showLockedState()
{
    const bool voided = sheet.Void_ == 1;
    // A new sheet is never locked for being approved, only for being void.
    const bool locked = voided || (!isInsert() && countsAsApproved(sheet));
    // The type, the sheet number and the dispatch filter are not among these fields, so enabling
    // them all here cannot undo what `checkType` and `primeUpdate` decided.
    for (Control* field : headerFields()) field->enable(!locked);
    // A new sheet takes lines once it has a type.
    linesPart.showState(locked || (isInsert() && lastAcceptedType.empty()), voided, sheet.Confirmed == 1);
    approvalsPart.showState(voided);
}

void LoadSheetForm::applyRightsAgain()
{
    rights.read();
    // The old restrictions are lifted before the new ones go on. Otherwise a control hidden under
    // the earlier rights would stay hidden after its right was granted.
    rights.liftAll();
    rights.apply();
}

std::vector<Control*> LoadSheetForm::headerFields()
{
    return {&date,         &time,          &manualRef,   &dispatchEntry, &dispatchLookup, &remarks,
            &vehicleEntry, &vehicleLookup, &driverEntry, &driverLookup,  &assistantEntry, &assistantLookup};
}

bool LoadSheetForm::selectMissingField()
{
    // Brings the screen's entries into the record first, so that the test below sees what the user
    // has just typed.
    update();
    Control& type = isInsert() ? static_cast<Control&>(newType) : ownType;
    // Numbering "1" means the user types the sheet number. With any other value `takeCompleted`
    // draws it, so an empty number is not missing here and its place in the list is null.
    const bool byHand = fetched<QJTRTYPE>(sheet.TrType).Numbering == "1";
    // The order of this list decides where the focus goes: a sheet lacking both dispatch and
    // driver sends the user to the dispatch.
    for (Control* required :
         {static_cast<Control*>(&date), &type, static_cast<Control*>(&dispatchEntry),
          byHand ? static_cast<Control*>(&sheetNo) : nullptr, static_cast<Control*>(&vehicleEntry),
          static_cast<Control*>(&driverEntry), static_cast<Control*>(&assistantEntry)})
        if (required && required->field().text().empty()) {
            select(*required);
            return true;
        }
    return false;
}

void LoadSheetForm::readCapacity()
{
    // An unknown vehicle leaves the former capacity and unit standing, so a caller that rejects
    // the vehicle must clear them itself.
    if (!vehicle.fetch(sheet.VehicleID)) return;
    capacity = Decimal::fromReal(vehicle.Capacity);
    capUnit = vehicle.CapUnit;
}

void LoadSheetForm::writeSheet()
{
    // The screen goes into the record before the record goes to the database; the other way round
    // would store the values from before the last edit.
    update();
    sheet.update();
}

// The header's entries.

Answer LoadSheetForm::checkType()
{
    if (acceptingAll()) return Answer::GoOn;
    // Once the sheet has lines, only the type already accepted will do, and another choice is put
    // back.
    if (linesPart.lines.hasRows() && sheet.TrType != lastAcceptedType) {
        warn("Transaction Type cannot be changed.");
        sheet.TrType = lastAcceptedType;
        display();
        return Answer::Handled;
    }
    sheetNo.enable(fetched<QJTRTYPE>(sheet.TrType).Numbering == "1");
    lastAcceptedType = sheet.TrType;
    // Must follow the assignment above: on a new sheet the lines open only when `lastAcceptedType`
    // is filled.
    showLockedState();
    return Answer::GoOn;
}

// The date must lie within the current period, both ends included, and not before the latest
// loaded shipment. With a period of 1 to 31 March and a latest shipment on 12 March, the 11th is
// refused and the 12th is taken. The first failure empties the date, the second puts back the last
// accepted one.
Answer LoadSheetForm::checkDate()
{
    if (acceptingAll()) return Answer::GoOn;
    QJPERIOD period;
    if (period.fetch(GLO.CURRENTPERIOD) && (sheet.TrDate < period.Date1 || sheet.TrDate > period.Date2)) {
        warn(translatedWith(outsidePeriodText, period.Date1.dayMonthYear(), period.Date2.dayMonthYear()));
        sheet.TrDate = {};
        return stayOn(date);
    }
    // Without the loaded shipments' latest date the date cannot be checked, so it is not taken.
    Date latest;
    try {
        latest = latestShipmentDate.value<Date>(sheet.SiteID, sheet.Sys);
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        sheet.TrDate = lastAcceptedDate;
        return stayOn(date);
    }
    if (latest.empty() || !(sheet.TrDate < latest)) {
        lastAcceptedDate = sheet.TrDate;
        return Answer::GoOn;
    }
    warn(translatedWith("Load Sheet date must be later than or equal with order date ({})",
                        latest.dayMonthYear()));
    sheet.TrDate = lastAcceptedDate;
    return stayOn(date);
}

Answer LoadSheetForm::checkSheetNo()
{
    // Drawn numbers are not tested here, only those typed by hand.
    if (acceptingAll() || sheet.SheetNo.empty() || fetched<QJTRTYPE>(sheet.TrType).Numbering != "1")
        return Answer::GoOn;
    if (!askServer<bool>(sheetNoTaken, sheet.SheetNo, sheet.SiteID, sheet.Sys)) return Answer::GoOn;
    warn("Sheet No already exists");
    sheet.SheetNo.clear();
    return stayOn(sheetNo);
}

Answer LoadSheetForm::checkDispatch()
{
    // Comes before the `acceptingAll` test, so OK also stops at an empty dispatch, while the
    // lookups and copying below are left out then.
    if (sheet.DispatchID.empty()) return stayOn(dispatchEntry);
    if (acceptingAll()) return Answer::GoOn;
    if (!dispatch.fetch(sheet.DispatchID)) {
        if (lookUp(dispatchEntry, dispatch.DispatchID, SELECTDISPATCH)) return Answer::Handled;
        sheet.DispatchID.clear();
        dispatchDesc.clear();
        return stayOn(dispatchEntry);
    }
    dispatchDesc = dispatch.Description;
    // The dispatch's vehicle and crew replace whatever was entered before.
    sheet.VehicleID = dispatch.VehicleID;
    sheet.DriverID = dispatch.DriverID;
    sheet.AssistantID = dispatch.AssistantID;
    readCapacity();
    // Only a new sheet without lines is filled, so choosing another dispatch later adds no second
    // load. The capacity is read just before because filling stops when the vehicle is full.
    if (GLO.FILTERBYDISPATCH == 1 && isInsert() && !linesPart.lines.hasRows()) linesPart.fillFromDispatch();
    // The vehicle was copied in unchecked, so its entry is posted to send it through
    // `checkVehicle`.
    post(vehicleEntry);
    return Answer::GoOn;
}

Answer LoadSheetForm::checkVehicle()
{
    if (sheet.VehicleID.empty()) return stayOn(vehicleEntry);
    if (!vehicle.fetch(sheet.VehicleID)) {
        // During OK the picker stays closed, but the vehicle is still looked up, and an unknown
        // one is cleared.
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
            message(
                translatedWith("Vehicle {} already occupied by Sheet No {}", sheet.VehicleID.str(), rival),
                "Vehicle", Icon::Exclamation);
            sheet.VehicleID.clear();
            capUnit.clear();
            capacity = 0;
            return stayOn(vehicleEntry);
        }
    }
    // Another vehicle may mean another capacity, so what remains of it is worked out again.
    linesPart.computeTotals();
    return Answer::GoOn;
}

/// A driver or assistant must be on file, on the road, and on no other open sheet of that day.
Answer LoadSheetForm::checkCrew(Entry& entry, std::string_view role)
{
    // A reference into the sheet, so clearing `id` below empties the driver or the assistant in
    // the record itself.
    auto& id = &entry == &driverEntry ? sheet.DriverID : sheet.AssistantID;
    const auto& atOpening = &entry == &driverEntry ? driverAtOpening : assistantAtOpening;
    if (id.empty()) return stayOn(entry);
    // An employee with status 1 is treated like one not on file. This comes before the comparison
    // with the opening value, so a person already on the sheet is refused too once that status is
    // set.
    if (!employee.fetch(id) || employee.Status == 1) {
        if (!acceptingAll() && lookUp(entry, employee.EmployeeID, QJ_SELECTEMPLOYEE)) return Answer::Handled;
        id.clear();
        return stayOn(entry);
    }
    if (id == atOpening) return Answer::GoOn;
    const auto rival = askServer<std::string>(employeeHeldBy, sheet.TrDate.text(), id, sheet.SiteID,
                                              sheet.Sys, sheet.SheetNo);
    if (rival.empty()) return Answer::GoOn;
    message(translatedWith(std::string{role} + " {} already occupied by Sheet No {}", id.str(), rival),
            "Vehicle", Icon::Exclamation);
    id.clear();
    return stayOn(entry);
}

// OK.

Answer LoadSheetForm::takeAccepted(Control& control)
{
    if (&control != &ok || isView() || isDelete()) return Answer::GoOn;
    update();
    if (sheet.TrDate.empty()) return stayOn(date);
    if (sheet.TrType.empty()) return stayOn(isInsert() ? static_cast<Control&>(newType) : ownType);
    if (fetched<QJTRTYPE>(sheet.TrType).Numbering == "1" && sheet.SheetNo.empty()) return stayOn(sheetNo);
    // Asked again at OK because the date may have changed, or another sheet taken the vehicle,
    // since the entry was checked. The vehicle held at opening gets no exemption here; only an
    // approved sheet does.
    if (sheet.Approved != 1 && !askServer<std::string>(vehicleHeldBy, sheet.TrDate.text(), sheet.VehicleID,
                                                       sheet.SiteID, sheet.Sys, sheet.SheetNo)
                                    .empty()) {
        warn("Cannot create Load Sheet with this Vehicle in same day where another load sheet is not "
             "confirmed");
        return Answer::Handled;
    }
    return Answer::GoOn;
}

Answer LoadSheetForm::takeCompleted()
{
    (isInsert() ? sheet.CreatedBy : sheet.ChangedBy) = GLO.CURRENTLOGIN;
    // Stored before the routine below runs, because that gets little more than the sheet's key and
    // works in the database.
    writeSheet();
    if (sheet.Approved != 1 && !periodClosed() &&
        !callRoutine(buildApprovers, sheet.SiteID, sheet.Sys, sheet.TrType))
        return Answer::Handled;
    if (!isInsert()) return Answer::GoOn;
    // The number is drawn only after the approvers are built, so a failure there uses none up.
    // Until it is stored, the rival queries pass over this sheet, as they skip empty numbers.
    if (fetched<QJTRTYPE>(sheet.TrType).Numbering != "1") {
        const auto number = INGETNEWTRNO(sheet.TrType.str(), sheet.PeriodID);
        if (number.empty()) {
            warn("No number could be drawn for this load sheet.|It is kept without a number and not saved.");
            return Answer::Handled;
        }
        sheet.SheetNo = number;
        sheet.update();
    }
    INLOADSHEETAPPROVAL own;
    // The login approves at once only if it is itself among the sheet's approvers, which is why
    // this follows their building. The box may be ticked from the global setting yet hidden by the
    // rights, so both are tested.
    if (immediateApprove == 1 && !immediateBox.hidden() &&
        own.fetchWhere(is(own.SiteID, sheet.SiteID) && is(own.Sys, sheet.Sys) &&
                       is(own.ApproverID, GLO.CURRENTLOGIN)))
        approveRow(sheet, own.ApproverNo, own.GroupNo, approvalFlagsOf(sheet.TrType.str()));
    return Answer::GoOn;
}

} // namespace kestramole::load_sheets

void kestramole::FINLOADSHEET(long mayConfirm)
{
    kestramole::runWindow<kestramole::load_sheets::LoadSheetForm>(mayConfirm);
}
