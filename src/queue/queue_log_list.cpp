/*
 * Lists queue entries within the login's site, entity and type limits and keeps the buttons in
 * step with the highlighted one. init() sets the filter and the order; after that a new selection,
 * a settled list, a return of focus, a printed ticket or a finished queue window leads to
 * showButtonStates(), which asks the database again. The columns, the filter and the ticket calls
 * share one record buffer, so they speak of the same row. The print rights must be read before the
 * button states, which choose between print and reprint by them.
 */
#include "platform/access/user.h"
#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "records/INQUEUELOG.h"
#include "records/QJPERIOD.h"
#include "src/queue/queue.h"
#include "src/queue/queue_internal.h"
#include "src/shared/login_entities.h"
#include "src/shared/report_print.h"

namespace kestramole::queue {
namespace {

constexpr auto ticketReport = "4500012";

/// The queue of the working period: who came, when, and who has left. Queue-in and queue-out are opened
/// from here, and a ticket is shown or printed again.
class QueueLogList : public ListWindow {
public:
    QueueLogList() : ListWindow{"TQueueLog", "Queue Log"} {}

private:
    // Members are initialised in the order of their declaration: the list below binds its columns
    // to this buffer, and the rights refer to the buttons, so both must stay after what they name.
    INQUEUELOG& entry = buffer<INQUEUELOG>();

    PushButton previewButton{"Preview", [this] { preview(); }};
    Panel printGroup{"Queue Log"};
    PushButton printButton{"Print", [this] { print(); }};
    PushButton queueInButton{"Queue &In", [this] { runQueueWindow(IN_QUEUEIN); }};
    PushButton queueOutButton{"Queue &Out", [this] { runQueueWindow(IN_QUEUEOUT); }};

    Browse entries{entry,
                   {
                       .columns =
                           {
                               {"C", entry.Closed, "@n3", 12, false, {}, checkedIcon, "Closed"},
                               {"Pr", entry.Printed, "@n3", 12, false, {}, printedIcon, "Printed"},
                               {"Entity ID", entry.EntityID, "@s10"},
                               {"Site ID", entry.SiteID, "@s10"},
                               {"Queue No", entry.QueueNo, "@s15"},
                               {"Our ID", entry.OurID, "@s25"},
                               {"Start Date", entry.EntryDate, "@d6-"},
                               {"Start Time", entry.EntryTime, "@t4"},
                               {"End Date", entry.EndDate, "@d6-"},
                               {"End Time", entry.EndTime, "@t4"},
                           },
                       .sortEntries = {{"Entity ID", entry.EntityID},
                                       {"Site ID", entry.SiteID},
                                       {"Queue No", entry.QueueNo},
                                       {"Our ID", entry.OurID},
                                       {"Start Date", entry.EntryDate},
                                       {"Start Time", entry.EntryTime},
                                       {"End Date", entry.EndDate},
                                       {"End Time", entry.EndTime}},
                   }};

    // Print and Reprint name no control, because both act on the one print button;
    // readPrintRights() and showButtonStates() apply them instead.
    Rights rights{"TQueueLog",
                  {
                      {1, "QueueIN", hides(queueInButton)},
                      {2, "QueueOUT", hides(queueOutButton)},
                      {3, "Print"},
                      {4, "Reprint"},
                  }};

    MainPrintCaptions captions;
    bool mayPrint = false;
    bool mayReprint = false;

    Layout layout() override
    {
        return Column{
            Row{locator, clearLocator, Stretch{}, sortList, reverseSort},
            entries,
            Buttons{insertButton, changeButton, deleteButton, selectButton, previewButton,
                    Group{printGroup, {printButton}}, queueInButton, queueOutButton, exitButton},
        };
    }

    Answer init() override
    {
        captions = mainPrintCaptions(ticketReport);
        printButton.setCaption(captions.print);
        // The login's ranges as they stand when the list opens.
        entries.setFilter(between(entry.SiteID, GLO.SITEID1, GLO.SITEID2) &&
                          between(entry.EntityID, GLO.ENTITY1, GLO.ENTITY2) &&
                          is(entry.PeriodID, GLO.CURRENTPERIOD) && ofTypesOfLogin(entry.TrType));
        entries.openSortedBy(entry.QueueNo, false);
        return Answer::GoOn;
    }

    // A supervisor has both rights whatever is recorded for him. The group disappears when neither
    // is held; with just one of them it stays, and showButtonStates() decides for the highlighted
    // entry.
    void readPrintRights()
    {
        mayPrint = rights.holds("Print") || isSupervisor();
        mayReprint = rights.holds("Reprint") || isSupervisor();
        printGroup.hide(!mayPrint && !mayReprint);
    }

    Answer takeWindowEvent(WindowEvent event) override
    {
        if (event == WindowEvent::Opened) {
            MYACCESSECURITY(WindowUse::Opened, procedureName());
            readPrintRights();
        }
        if (event == WindowEvent::Closing) MYACCESSECURITY(WindowUse::Closed, procedureName());
        if (event == WindowEvent::FocusRegained) {
            // The rights come first, because showButtonStates() reads both flags and whether the
            // group is hidden.
            readPrintRights();
            showButtonStates();
        }
        return Answer::GoOn;
    }

    Answer takeNewSelection(Browse&) override
    {
        showButtonStates();
        return Answer::GoOn;
    }

    void settled() override
    {
        afterListSorted();
        showButtonStates();
    }

    /// The buttons follow the highlighted entry as the database holds it now.
    void showButtonStates()
    {
        // Without a row there is no ticket to show and no key to look up, so the method ends
        // before it reads the period or the stored entry.
        if (!entries.hasRows()) {
            previewButton.disable();
            printButton.disable();
            return;
        }
        QJPERIOD period;
        // A period that cannot be fetched is treated as closed. The order of the two tests
        // matters: Closed means something only after a successful fetch.
        if (!period.fetch(GLO.CURRENTPERIOD) || period.Closed != 0) {
            // A closed period takes no arrivals, but its tickets may still be printed.
            previewButton.enable();
            printButton.enable();
            queueInButton.disable();
            queueOutButton.disable();
        } else {
            queueInButton.enable();
            queueOutButton.enable();
            // Read into a record of its own, so that the fetch does not overwrite the highlighted
            // row in the shared buffer.
            INQUEUELOG stored;
            const bool readable = stored.fetch(entry.SiteID, entry.Sys);
            previewButton.enable(readable);
            printButton.enable(readable);
            // An entry that cannot be read, such as one deleted meanwhile, has both ticket buttons
            // disabled by now; the print button keeps its last caption.
            if (!readable) return;
            // A ticket printed at another desk is offered as a reprint, not as its first print.
            entry.Printed = stored.Printed;
        }
        if (printGroup.hidden()) return;
        // In a closed period no stored entry was read above, so this is the value that the list's
        // row carries.
        const bool printed = entry.Printed != 0;
        // With Print held and Reprint not, an entry with Printed 0 shows the button under its
        // print caption, and one with Printed 1 hides it.
        printButton.hide(printed ? !mayReprint : !mayPrint);
        printButton.setCaption(printed ? captions.reprint : captions.print);
    }

    void preview()
    {
        if (!entries.hasRows()) return;
        previewTicket(entry.SiteID, entry.Sys, entry.QueueNo);
    }

    void print()
    {
        if (!entries.hasRows()) return;
        printTicket(entry.SiteID, entry.Sys, entry.QueueNo);
        // If printing marked the entry in the database, the reset and the new button states turn
        // the button to its reprint side at once.
        entries.reset();
        showButtonStates();
    }

    // Both queue buttons come here with the entry function of their window. The list is reset
    // after that function returns, so that entries opened or closed there show.
    void runQueueWindow(void (*window)())
    {
        update();
        window();
        entries.reset();
        showButtonStates();
    }

    void kill() override { SUITEREPORT.reset(); }
};

} // namespace
} // namespace kestramole::queue

using namespace kestramole;

extern "C" void TQUEUELOG()
{
    runWindow<queue::QueueLogList>();
}
