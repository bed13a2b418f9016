/*
 * Lists the working period's load sheets and acts on the highlighted one: deliver, approve,
 * confirm, void or print. After events, showButtonStates() decides from the rights, the period and
 * the stored sheet which buttons are open, and it leaves behind the approver numbers that
 * approve() passes on. The actions do not rely on the buttons alone: they fetch the sheet again
 * through rereadSheet() before they act. Approving and voiding then reset the list, and confirming
 * does so when the sheet was really turned.
 */
#include "platform/access/user.h"
#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "platform/values/text.h"
#include "records/INLOADSHEET.h"
#include "records/INLOADSHEETAPPROVAL.h"
#include "records/QJPERIOD.h"
#include "records/VINLOADSHEET.h"
#include "src/load_sheets/load_sheets.h"
#include "src/load_sheets/sheet_rules.h"
#include "src/shared/login_entities.h"
#include "src/shared/report_print.h"
#include "src/shared/server_calls.h"

#include <optional>

namespace kestramole::load_sheets {
namespace {

const Sql logDeliveries{"SELECT IN_InsertLogFromLoadSheet($1, $2, $3)"};
// Touches lines in status 1 alone. On a sheet with lines in 1, 2 and 3, the first becomes 2 and
// the cancelled one stays 3.
const Sql markDelivered{"UPDATE INLOADSHEETDTL SET Status = 2 WHERE SiteID = $1 AND Sys = $2 AND Status = 1"};
// The old status is not tested, so delivered lines are cancelled along with those still in
// delivery.
const Sql cancelEveryLine{"UPDATE INLOADSHEETDTL SET Status = 3 WHERE SiteID = $1 AND Sys = $2"};

const PrintButton previewPrint{"3500011", {}, {}, "IN Load Sheet", "INLS"};
const PrintButton sheetPrint{"3500011", {}, 2, "IN Load Sheet", "INLS"};
// The other prints name no document to the preview, but ask after the sheet's state.
const PrintButton otherPrintButtons[] = {
    {"3500012", {}, 3, "IN Load Sheet 2", "None", "INLS"},
    {"3500013", {}, 3, "IN Load Sheet 3", "None", "INLS"},
    {"3500014", {}, 3, "IN Load Sheet 4", "None", "INLS"},
    {"3500015", {}, 3, "IN Load Sheet 5", "None", "INLS"},
};

class LoadSheetList : public ListWindow {
public:
    LoadSheetList() : ListWindow{"INLoadSheet", "Load Sheet"} {}

private:
    INLOADSHEET& sheet = buffer<INLOADSHEET>();
    VINLOADSHEET& shown = buffer<VINLOADSHEET>();
    // Set by showButtonStates() and handed to FINLOADSHEET() by the browse, so that the form
    // follows the same restriction as this list.
    long mayConfirm = 1;
    bool mayReprint = false;
    // The login's place among the highlighted sheet's approvers, with 0 for none. Where
    // showButtonStates() returns before setting these two, it has disabled the approve button, so
    // numbers left from another sheet are not used.
    short ownApproverNo = 0;
    short ownGroupNo = 0;
    // Optional, so that the window is counted from init() until kill() and not for as long as the
    // object exists.
    std::optional<CountedWindow> counted;
    BoundNames names;
    MainPrintCaptions captions;

    PushButton allDelivered{"All Delivered", [this] { return deliverAll(); }};
    PushButton previewButton{"Pre&view", [this] { return print(previewPrint, false); }};
    PushButton approveButton{"&Approve", [this] { return approve(); }};
    PushButton printButton{"Print", [this] { return print(sheetPrint, true); }};
    PushButton confirmButton{"&Confirm", [this] { return confirmOrUnconfirm(); }};
    PushButton voidButton{"Void", [this] { return voidSheet(); }};
    Panel otherPrints{""};
    PushButton print2{"Print2", [this] { return print(otherPrintButtons[0], true); }};
    PushButton print3{"Print3", [this] { return print(otherPrintButtons[1], true); }};
    PushButton print4{"Print4", [this] { return print(otherPrintButtons[2], true); }};
    PushButton print5{"Print5", [this] { return print(otherPrintButtons[3], true); }};

    // The date comes from the VINLOADSHEET row with the same SiteID and Sys, and sorting by date
    // uses that row too; the other columns read the sheet itself.
    Browse sheets{
        sheet,
        {
            .joins = {{&shown, same(shown.SiteID, sheet.SiteID) && same(shown.Sys, sheet.Sys)}},
            .columns =
                {
                    {"C", sheet.Confirmed, "@n3", 12, false, {}, checkedIcon, "Confirm Status"},
                    {"V", sheet.Void_, "@n3", 12, false, {}, voidedIcon, "Void Status"},
                    {"Pr", sheet.Printed, "@n7", 12, false, {}, printedIcon, "Print Status"},
                    {"A", sheet.Approved, "@n3", 12, false, {}, checkedIcon, "Approve Status"},
                    {"Date", shown.TrDate, "@s25", 80},
                    {"Sheet No", sheet.SheetNo, "@s15"},
                    {"Manual Ref.", sheet.ManualRef, "@s20"},
                    {"Dispatch ID", sheet.DispatchID, "@s10"},
                    {"Vehicle ID", sheet.VehicleID, "@s10"},
                    {"Driver ID", sheet.DriverID, "@s10"},
                },
            // The working period's sheets within the login's sites, of the types the login uses.
            .filter = is(sheet.PeriodID, GLO.CURRENTPERIOD) &&
                      between(sheet.SiteID, GLO.SITEID1, GLO.SITEID2) && ofTypesOfLogin(sheet.TrType),
            .sortEntries =
                {{"Date", shown.TrDate}, "Sheet No", "Manual Ref.", "Dispatch ID", "Vehicle ID", "Driver ID"},
            .updateForm = [this] { FINLOADSHEET(mayConfirm); },
        }};

    // Right 9 hides no button. showButtonStates() reads it into mayReprint, which decides whether
    // a sheet already printed may be printed again.
    Rights rights{"INLoadSheet",
                  {
                      {1, "Preview", hides(previewButton)},
                      {2, "Print", hides(printButton)},
                      {3, "Print2", hides(print2)},
                      {4, "Print3", hides(print3)},
                      {5, "Print4", hides(print4)},
                      {6, "Print5", hides(print5)},
                      {7, "AllDelivered", hides(allDelivered)},
                      {8, "Restrict Confirm", hides(confirmButton), true},
                      {9, "Reprint"},
                      {10, "Approve", hides(approveButton)},
                      {11, "Void", hides(voidButton)},
                  }};

    Layout layout() override
    {
        return Column{
            Row{locator, clearLocator, Stretch{}, sortList, reverseSort},
            list(),
            Buttons{insertButton, changeButton, deleteButton, selectButton, allDelivered, previewButton,
                    approveButton, printButton, confirmButton, exitButton},
            Buttons{Group{otherPrints, {Row{print2, print3, print4, print5}}}, voidButton},
        };
    }

    Answer init() override
    {
        // Decides over the panel with Print2 to Print5: showButtonStates() opens it at 1, and then
        // just for a sheet that is not void.
        GLO.USEFORMSET = static_cast<short>(
            preserved("Glo:UseFormSet", preservedPerLogin() ? std::to_string(GLO.USEFORMSET) : "0").number());
        captions = mainPrintCaptions("3500011");
        PushButton* others[] = {&print2, &print3, &print4, &print5};
        // Buttons and print definitions are paired by position, print2 with entry 0 up to print5
        // with entry 3. A print added to one array needs its partner at the same place in the
        // other, or captions and reports no longer match.
        for (std::size_t which = 0; which < std::size(others); ++which)
            others[which]->setCaption(printCaption(otherPrintButtons[which].reportID));
        // print() passes these names on to ReportIDPrint(), so they have to be bound before the
        // first print.
        names.bind("INLS:SiteID", sheet.SiteID);
        names.bind("INLS:Sys", sheet.Sys);
        names.bind("INLS:SheetNo", sheet.SheetNo);
        counted.emplace("INLoadSheet");
        return Answer::GoOn;
    }

    void kill() override { counted.reset(); }

    void afterEvent() override { showButtonStates(); }

    Answer takeAccepted(Control& control) override
    {
        // Who last touched the sheet stays on it, even when the deletion does not go through.
        if (&control == &deleteButton && sheets.hasRows()) {
            sheet.ChangedBy = GLO.CURRENTLOGIN;
            try {
                sheet.update();
            } catch (const DatabaseError& error) {
                // Without the stamp the deletion does not go on. The reload drops the ChangedBy
                // that was set in the buffer but not stored.
                showFileError(error.what());
                sheet.reload();
                return Answer::Handled;
            }
        }
        return Answer::GoOn;
    }

    /// The highlighted sheet as the database now holds it; false when there is none any more.
    bool rereadSheet() { return sheets.hasRows() && sheet.reload(); }

    // Goes from the strongest bar to the weakest: no row, closed period, sheet gone, then the
    // sheet's own state. Nothing after an early return runs, so a branch that returns must first
    // have settled the buttons it is responsible for. Further down, later lines deliberately
    // override earlier ones.
    void showButtonStates()
    {
        // This right restricts instead of allowing. Held by an ordinary login it gives 0; held by
        // a supervisor, or not held, it gives 1.
        mayConfirm = rights.holds(8) && !isSupervisor() ? 0 : 1;
        mayReprint = rights.holds(9) || isSupervisor();
        PushButton* actions[] = {&approveButton, &voidButton,    &printButton,
                                 &previewButton, &confirmButton, &allDelivered};
        if (!sheets.hasRows()) {
            for (auto* button : actions) button->disable();
            otherPrints.disable();
            return;
        }
        QJPERIOD period;
        // A period that cannot be read is treated like a closed one. Its sheets can still be
        // previewed and printed, but not voided, approved, confirmed or marked as delivered.
        if (!period.fetch(GLO.CURRENTPERIOD) || period.Closed != 0) {
            for (auto* button : {&voidButton, &approveButton, &confirmButton, &allDelivered})
                button->disable();
            previewButton.enable();
            showPrint();
            otherPrints.enable(GLO.USEFORMSET == 1 && sheet.Void_ == 0);
            confirmButton.setCaption(sheet.Confirmed == 1 ? "&Unconfirm" : "&Confirm");
            return;
        }
        // From here on the decisions rest on the stored row, not on what the list read earlier.
        // When the sheet has been deleted meanwhile, the buttons close as they do for an empty
        // list.
        if (!rereadSheet()) {
            for (auto* button : actions) button->disable();
            otherPrints.disable();
            return;
        }
        otherPrints.enable(GLO.USEFORMSET == 1 && sheet.Void_ == 0);
        previewButton.enable();
        showPrint();
        allDelivered.enable(sheet.Confirmed != 1);
        confirmButton.setCaption(sheet.Confirmed == 1 ? "&Unconfirm" : "&Confirm");
        // Has to come after showPrint() and the line for allDelivered, whose results it overrides.
        // Preview stays open, so a void sheet can still be looked at.
        if (sheet.Void_ == 1) {
            printButton.disable();
            allDelivered.disable();
        }
        // Being void counts as approved here, which closes the void button for a sheet already
        // voided. Confirming also asks for the Approved field itself: a sheet with Approved 0 and
        // Void_ 1 gets neither button.
        const bool approved = sheet.Approved != 0 || sheet.Void_ != 0 || countsAsApproved(sheet);
        voidButton.enable(!approved);
        confirmButton.enable(approved && sheet.Approved != 0);
        INLOADSHEETAPPROVAL own;
        if (!own.fetchWhere(is(own.SiteID, sheet.SiteID) && is(own.Sys, sheet.Sys) &&
                            is(own.ApproverID, GLO.CURRENTLOGIN))) {
            // The login is not among this sheet's approvers. Going back to 0 keeps the numbers of
            // the sheet highlighted before from being used for this one.
            ownApproverNo = ownGroupNo = 0;
            approveButton.disable();
            return;
        }
        ownApproverNo = own.ApproverNo;
        ownGroupNo = own.GroupNo;
        // The button here approves and does not withdraw, so it closes once the login's own row is
        // approved. Withdrawing is done in the sheet's form.
        approveButton.enable(sheet.Void_ == 0 && own.Approved == 0);
    }

    /// A printed sheet is printed again only by who may reprint.
    void showPrint()
    {
        const bool printed = sheet.Printed != 0;
        printButton.enable(!printed || mayReprint);
        printButton.setCaption(printed ? captions.reprint : captions.print);
    }

    Answer deliverAll()
    {
        if (!rereadSheet()) return Answer::Handled;
        // The log names the lines while they still have their old status.
        callRoutine(logDeliveries, sheet.SiteID, sheet.Sys, GLO.CURRENTLOGIN);
        callRoutine(markDelivered, sheet.SiteID, sheet.Sys);
        return Answer::Handled;
    }

    Answer confirmOrUnconfirm()
    {
        if (!rereadSheet()) return Answer::Handled;
        // turnConfirmed() chooses the direction from the sheet just reread and gets the text to
        // show when it refuses. The list is read again just when it reports true.
        if (turnConfirmed(sheet,
                          "Can not confirm Load Sheet because there is a shipment with in delivery status"))
            sheets.reset();
        return Answer::Handled;
    }

    Answer approve()
    {
        if (!rereadSheet()) return Answer::Handled;
        // The rules come from the sheet's TrType, the approver's place from the numbers that
        // showButtonStates() left. The list is reset whether or not the approval went through.
        approveRow(sheet, ownApproverNo, ownGroupNo, approvalFlagsOf(sheet.TrType.str()));
        sheets.reset();
        return Answer::Handled;
    }

    Answer voidSheet()
    {
        // The question comes before the reread, because it may stand open for a long time. A sheet
        // approved in the meantime is then caught by the next test and left alone.
        if (!confirm("Voided record cannot be restore|Are you sure?", "Void Load Sheet"))
            return Answer::Handled;
        if (!rereadSheet() || countsAsApproved(sheet)) return Answer::Handled;
        // The sheet and its lines are voided together or not at all.
        try {
            sheet.atomically([&] {
                sheet.Void_ = 1;
                sheet.ChangedBy = GLO.CURRENTLOGIN;
                sheet.update();
                cancelEveryLine.run(sheet.SiteID, sheet.Sys);
            });
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
        // Needed after a failure too: the buffer then holds a Void_ of 1 that was not stored.
        sheets.reset();
        return Answer::Handled;
    }

    // `reloads` is false for the preview and true for the print buttons, after which the list is
    // read again so that its print mark and caption can follow.
    Answer print(const PrintButton& button, bool reloads)
    {
        if (!sheets.hasRows() || !rereadSheet()) return Answer::Handled;
        const PrintedDocument document{sheet.SiteID, sheet.Sys,    sheet.SheetNo, {},
                                       {},           sheet.TrType, sheet.TrDate};
        ReportIDPrint(button, names, &document);
        if (reloads) sheets.reset();
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::load_sheets

extern "C" void INLOADSHEET()
{
    kestramole::runWindow<kestramole::load_sheets::LoadSheetList>();
}
