/*
 * Edits one shipment line of the load sheet held in the shared INLOADSHEET buffer, in the form
 * that FINLOADSHEETDTL() opens; the sheet must therefore be in that buffer first. A new line takes
 * its key and starting status from the sheet, and prepare() notes the status and the shipment's
 * standing before the clerk can change anything. OK compares the chosen status with those notes,
 * then rereads the sheet, so that one voided or confirmed in the meantime still stops the save.
 * After the save, takeCompleted() logs a changed status.
 */
#include "platform/suite/globals.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "records/INLOADSHEET.h"
#include "records/INLOADSHEETDTL.h"
#include "records/VSHIPMENTLOADSHEET.h"
#include "src/load_sheets/load_sheets.h"
#include "src/load_sheets/sheet_rules.h"

namespace kestramole::load_sheets {
namespace {

/// One shipment on the sheet in the INLOADSHEET buffer and how its delivery went. A line keeps its
/// shipment for good; a change sets its status.
class LineForm : public Form {
public:
    LineForm() : Form{"fINLoadSheetDtl", "Update the INLoadSheetDtl File", buffer<INLOADSHEETDTL>()}
    {
        captions = {"View Record", "New Load Sheet Detail", "Change Load Sheet Detail"};
    }

private:
    INLOADSHEETDTL& line = buffer<INLOADSHEETDTL>();
    INLOADSHEET& sheet = buffer<INLOADSHEET>();
    VSHIPMENTLOADSHEET& loadable = buffer<VSHIPMENTLOADSHEET>();
    // The status before the clerk touched it. line.Status follows the choice on the screen, so
    // both the refusal in takeAccepted() and the log entry need this copy.
    short statusAtOpening = 0;
    bool voidOrUnapproved = false;
    bool elsewhere = false;

    TabSheet tabs;
    TabPage general{"General"};
    Entry shipment{"Shipment No:", line.ShipmentNo, "@s15", [this] { return checkShipment(); }};
    PushButton lookUpShipment{"...", [this] { lookUp(shipment, loadable.TrNo, INSELECTSHIPMENT); }};
    DropList status{"Status:", line.Status, statusChoices()};
    // The database stamps it whenever the status changes.
    Entry changedDate{"Last Changed Date:", line.LastChangedDate, "@d6-", ReadOnly | Skip};
    Entry changedTime{"", line.LastChangedTime, "@t4", ReadOnly | Skip};

    Layout layout() override
    {
        return Column{
            Tabs{tabs,
                 {Tab{general, {Row{shipment, lookUpShipment}, status, Row{changedDate, changedTime}}}}},
            OkCancel{}};
    }

    void primeFields() override
    {
        line.SiteID = sheet.SiteID;
        line.Sys = sheet.Sys;
        // On the road from the moment it is loaded, so that the shipment cannot be loaded twice.
        line.Status = LineStatus::InDelivery;
    }

    Answer prepare() override
    {
        const auto answer = Form::prepare();
        if (answer != Answer::GoOn) return answer;
        lookUpShipment.icon = "lookup";
        // Reread before the test, because the buffer may be older than a void or a confirmation
        // stored elsewhere.
        sheet.reload();
        if (sheet.Void_ == 1 || sheet.Confirmed == 1) {
            status.disable();
            ok.disable();
        }
        statusAtOpening = line.Status;
        // Asked once, for the shipment the line opens with. An existing line's shipment cannot be
        // edited, so the answers still fit the line when OK tests them.
        voidOrUnapproved = shipmentVoidOrUnapproved(line.ShipmentNo.str());
        elsewhere = loadedElsewhere(sheet, line.ShipmentNo.str());
        if (!isInsert()) {
            shipment.disable();
            lookUpShipment.disable();
        }
        return Answer::GoOn;
    }

    /// Only a shipment that the picker would offer may be typed.
    Answer checkShipment()
    {
        if (line.ShipmentNo.empty()) return stayOn(shipment);
        if (acceptingAll()) return Answer::GoOn;
        VSHIPMENTLOADSHEET found;
        // A shipment dated on the sheet's own day passes, a later one does not: a sheet of the
        // 10th takes the 9th and the 10th, not the 11th. Status 0 or Cancelled passes, so a
        // shipment taken off another sheet can be loaded again.
        const bool loadableHere = found.fetchWhere(is(found.TrNo, line.ShipmentNo)) &&
                                  !(found.TrDate > sheet.TrDate) &&
                                  (found.Status == 0 || found.Status == LineStatus::Cancelled) &&
                                  !(GLO.FILTERBYDISPATCH == 1 && found.DispatchID != sheet.DispatchID) &&
                                  found.SiteID == sheet.SiteID;
        if (loadableHere) return Answer::GoOn;
        line.ShipmentNo.clear();
        return stayOn(shipment);
    }

    Answer takeAccepted(Control& control) override
    {
        if (&control != &ok || isView()) return Answer::GoOn;
        update();
        // A line opened as cancelled (3) and set to 1 is refused if its shipment is void,
        // unapproved or on another sheet, and the screen goes back to 3. A change from 1 to 2 or
        // from 1 to 3 is not tested.
        if (statusAtOpening == LineStatus::Cancelled && line.Status != LineStatus::Cancelled &&
            (voidOrUnapproved || elsewhere)) {
            warn(voidOrUnapproved ? cancelledVoidOrUnapproved : cancelledLoadedElsewhere);
            line.Status = statusAtOpening;
            display();
            select(status);
            return Answer::Handled;
        }
        sheet.reload();
        if (sheet.Void_ == 1 || sheet.Confirmed == 1) {
            ok.disable();
            return Answer::Handled;
        }
        return Answer::GoOn;
    }

    Answer takeCompleted() override
    {
        // A new line or an unchanged status adds no entry, nor does a line whose LastChangedDate
        // is empty.
        if (isChange() && line.Status != statusAtOpening && !line.LastChangedDate.empty())
            logStatusChange(sheet, line.ShipmentNo.str(), statusAtOpening, line.Status);
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::load_sheets

void kestramole::FINLOADSHEETDTL()
{
    kestramole::runWindow<kestramole::load_sheets::LineForm>();
}
