/*
 * Runs the lines page of the load sheet form: it lists the sheet's shipments, opens the line form
 * to add, edit or delete one, and has a quick panel that changes the highlighted line's status
 * without that form. takeLine() copies the highlighted line into the panel and into taken, and
 * saveQuickStatus() works from that copy. The sheet is written before a line form opens, and
 * afterLineForm() then brings totals, panel and screen up to date. Volumes, and the filling from a
 * dispatch, are worked out by the database in the form's units.
 */
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "src/load_sheets/load_sheet_form.h"
#include "src/load_sheets/load_sheets.h"
#include "src/shared/server_calls.h"

namespace kestramole::load_sheets {
namespace {

const Sql fillFromRound{"SELECT fill_load_sheet($1, $2, $3, $4, $5)"};
const Sql volumeOfShipment{"SELECT IN_GetShipmentVol(SiteID, Sys, $2, $3) FROM INTRANSHDR WHERE TrNo = $1"};
// A line stores its shipment's number, not the shipment's key. The join therefore finds the header
// by TrNo and takes from it the SiteID and Sys that the volume function needs; those of the line
// belong to the sheet.
const Sql volumeOfSheet{"SELECT sum(IN_GetShipmentVol(b.SiteID, b.Sys, $3, $4)) FROM INLOADSHEETDTL a"
                        " JOIN INTRANSHDR b ON a.ShipmentNo = b.TrNo WHERE a.SiteID = $1 AND a.Sys = $2"};
const Sql approvedInPart{"SELECT GETDETAILAPPROVED($1, $2, 'ILS')"};

// The status arrives as text. A line in delivery (1) gets no icon, so the delivered and cancelled
// ones stand out.
std::string statusIcon(std::string_view status)
{
    if (status == "2") return "yes";
    if (status == "3") return "void";
    return {};
}

} // namespace

// The list starts with a filter that matches nothing and stays empty until listSheet() has run.
// The three unit entries all show form.capUnit, the unit in which the volumes are asked for.
SheetLines::SheetLines(LoadSheetForm& form)
    : form{form}, addLine{"ADD", [this] { return insertLine(); }}, editLine{"Edit",
                                                                            [this] { return changeLine(); }},
      deleteLine{"Delete", [this] { return removeLine(); }}, quickSave{"Save changes and go to the next row",
                                                                       [this] { return saveQuickStatus(); }},
      lines{line,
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
            }},
      quickLineShown{" Line No:", quickLineNo, "@n7", ReadOnly | Skip},
      quickShipmentShown{" Shipment No:", quickShipmentNo, "@s15", ReadOnly | Skip},
      quickVolumeShown{" Shipment Volume:", quickVolume, "@n-12.2", ReadOnly | Skip},
      quickUnitShown{"", form.capUnit, "@s10", ReadOnly | Skip},
      quickStatusList{" Status:", quickStatus, statusChoices(), [this] { return statusChosen(); }},
      totalShown{"Total Volume:", totalVolume, "@n-12.2", ReadOnly | Skip}, totalUnitShown{"", form.capUnit,
                                                                                           "@s10",
                                                                                           ReadOnly | Skip},
      remainingShown{"Remaining Capacity:", remainingCap, "@n-12.2", ReadOnly | Skip},
      remainingUnitShown{"", form.capUnit, "@s10", ReadOnly | Skip}
{
    // The list presses these buttons and does not open the line form on its own, so its requests
    // also pass the checks in insertLine(), changeLine() and removeLine().
    lines.pressesButtons(addLine, editLine, deleteLine);
}

Layout SheetLines::layout()
{
    return Row{lines, Column{Group{quickPanel,
                                   {quickLineShown, quickShipmentShown, Row{quickVolumeShown, quickUnitShown},
                                    quickStatusList, quickSave}},
                             Row{totalShown, totalUnitShown}, Row{remainingShown, remainingUnitShown}}};
}

void SheetLines::listSheet()
{
    lines.setFilter(is(line.SiteID, form.sheet.SiteID) && is(line.Sys, form.sheet.Sys));
}

void SheetLines::computeTotals()
{
    // Asked anew instead of adding or subtracting the line just edited, so lines changed by others
    // are counted too.
    totalVolume = askServer<Decimal>(volumeOfSheet, form.sheet.SiteID, form.sheet.Sys, form.volumeUnitSet,
                                     form.capUnit);
    showRemaining();
}

/// Below nothing, the vehicle is overloaded, which the clerk must see at a glance.
void SheetLines::showRemaining()
{
    // With a capacity of 100 and a total of 120 the rest is -20 and raises the alarm; a total of
    // exactly 100 leaves 0 and does not.
    remainingCap = form.capacity - totalVolume;
    remainingShown.alarm(remainingCap < Decimal{});
}

/// In number order until the vehicle is full; the shipment that fills it past its capacity still goes. The
/// database does it in one go, on the sheet as the screen shows it.
void SheetLines::fillFromDispatch()
{
    // The routine finds the sheet by its key, so what the screen shows must be stored first. Its
    // answer is the new total volume, which makes a call to computeTotals() unnecessary.
    form.writeSheet();
    totalVolume = askServer<Decimal>(fillFromRound, form.sheet.SiteID, form.sheet.Sys, form.volumeUnitSet,
                                     form.capUnit, form.capacity);
    showRemaining();
    lines.resetToTop();
    takeLine();
}

void SheetLines::showState(bool locked, bool voided, bool confirmed)
{
    // A void sheet's lines still open, to be looked at: the line form lets nothing be changed.
    addLine.enable(!locked);
    // A lock closes Edit just while the sheet is still being inserted; on an existing sheet the
    // button stays open.
    editLine.enable(!(form.inserting() && locked));
    deleteLine.enable(!locked);
    quickPanel.enable(!voided);
    // Confirmed closes the choice and its save button but leaves the panel's figures readable,
    // whereas void closes the panel as a whole.
    quickStatusList.enable(!confirmed);
    quickSave.enable(!confirmed && lines.hasRows());
}

/// Whether the stored sheet takes or gives up lines; says why not.
bool SheetLines::linesOpen(std::string_view act)
{
    const auto& sheet = form.sheet;
    // Reads a copy of its own and does not reload form.sheet, which would throw away entries not
    // yet saved. An approval or a void stored elsewhere is still noticed.
    const auto stored = fetched<INLOADSHEET>(sheet.SiteID.str(), sheet.Sys);
    // The second test catches a sheet that the server reports as approved in part while its own
    // Approved is not yet 1.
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

Answer SheetLines::insertLine()
{
    // The right is tested first, so a login without it causes no server call and sees no message.
    if (!form.holds(1) || !linesOpen("insert")) return Answer::Handled;
    // The line form rereads the sheet when it opens, so entries not written by now would be lost.
    form.writeSheet();
    lines.callUpdate(WindowRequest::Insert);
    afterLineForm();
    return Answer::Handled;
}

Answer SheetLines::changeLine()
{
    // linesOpen() is left out on purpose of the checks here: deliveries are recorded on approved
    // sheets too, and the line form closes its own status and OK on a void or confirmed one.
    if (!form.holds(2) || !lines.hasRows()) return Answer::Handled;
    form.writeSheet();
    lines.callUpdate(WindowRequest::Change);
    afterLineForm();
    return Answer::Handled;
}

Answer SheetLines::removeLine()
{
    if (!form.holds(3) || !lines.hasRows() || !linesOpen("delete")) return Answer::Handled;
    // Who last touched the sheet stays on it, even when the line is then kept.
    form.sheet.ChangedBy = GLO.CURRENTLOGIN;
    form.writeSheet();
    lines.callUpdate(WindowRequest::Delete);
    afterLineForm();
    return Answer::Handled;
}

void SheetLines::afterLineForm()
{
    // Runs however the line form ended, since the three callers do not look at its outcome.
    computeTotals();
    takeLine();
    form.display();
}

void SheetLines::takeLine()
{
    // showState() sets this as well, but lines may have been added or removed since then.
    quickSave.enable(form.sheet.Confirmed != 1 && lines.hasRows());
    if (!lines.hasRows()) {
        // Emptied together with the panel, so that the key of a line no longer listed does not
        // stay behind for saveQuickStatus().
        taken = {};
        quickLineNo = 0;
        quickShipmentNo.clear();
        quickVolume = 0;
        quickStatus = 0;
        return;
    }
    // Keeps the key and the status as they were read. quickStatus changes with the clerk's choice,
    // and the save needs both values to tell what changed.
    taken = {line.SiteID, line.Sys, line.LineNo, line.Status};
    quickLineNo = line.LineNo;
    quickShipmentNo = line.ShipmentNo;
    quickStatus = line.Status;
    quickVolume = askServer<Decimal>(volumeOfShipment, line.ShipmentNo, form.volumeUnitSet, form.capUnit);
}

Answer SheetLines::statusChosen()
{
    // After Enter the next key press can save, so lines can be worked through from the keyboard.
    if (form.acceptedByEnter()) form.select(quickSave);
    return Answer::GoOn;
}

Answer SheetLines::saveQuickStatus()
{
    form.update();
    // 0 is the panel's empty value and not a status that may be stored, so the clerk is kept on
    // the list.
    if (quickStatus == 0) return form.stayOn(quickStatusList);
    INLOADSHEETDTL saved;
    // Fetches the line by the key noted in taken, not from the list's buffer. If it has been
    // deleted meanwhile, there is nothing to save.
    if (!saved.fetch(taken.siteID.str(), taken.sys, taken.lineNo)) return Answer::Handled;
    const auto stored = fetched<INLOADSHEET>(form.sheet.SiteID.str(), form.sheet.Sys);
    // Confirmed or voided elsewhere since the panel was drawn: the line then keeps its stored
    // status.
    if (stored.Confirmed == 1 || stored.Void_ == 1) return Answer::Handled;
    // The line form's rule, but with the shipment's standing asked at the moment of saving. Going
    // from 3 to 1 is tested, from 1 to 3 is not. If both reasons apply, the clerk is told of the
    // void or unapproved shipment.
    if (taken.status == LineStatus::Cancelled && quickStatus != LineStatus::Cancelled) {
        const char* refusal = shipmentVoidOrUnapproved(saved.ShipmentNo.str()) ? cancelledVoidOrUnapproved
                              : loadedElsewhere(form.sheet, saved.ShipmentNo.str()) ? cancelledLoadedElsewhere
                                                                                    : nullptr;
        if (refusal) {
            warn(refusal);
            quickStatus = taken.status;
            return form.stayOn(quickStatusList);
        }
    }
    // Noted before the update, because the database stamps the date when the status changes; read
    // afterwards, a first change could look like a later one.
    const bool changedBefore = !saved.LastChangedDate.empty();
    saved.Status = quickStatus;
    saved.update();
    if (taken.status != quickStatus && changedBefore)
        logStatusChange(form.sheet, saved.ShipmentNo.str(), taken.status, quickStatus);
    // On to the next line; the last one stays.
    const auto position = lines.highlighted().value_or(0);
    // The position was taken before this reset. With five rows read, position 2 moves on to 3. At
    // position 4 more rows are tried, and if none come, min(4, 4) stays on the last. Should just
    // three rows be left, min(4, 2) keeps the highlight inside the list.
    lines.reset();
    if (position + 1 < lines.rowCount() || lines.readMore())
        lines.highlight(position + 1);
    else if (lines.hasRows())
        lines.highlight(std::min(position, lines.rowCount() - 1));
    // The panel has to follow the new highlight; otherwise the next save would go to the line just
    // saved.
    takeLine();
    form.select(quickStatusList);
    return Answer::Handled;
}

} // namespace kestramole::load_sheets
