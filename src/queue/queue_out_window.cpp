/*
 * Checks a typed Our ID against the open queue entries, fills in the customer and the work orders,
 * and on OK has a database routine close the entry. takeOurID() and queueOut() go through the same
 * steps, inQueue(), takeCustomer() and the queue number, because the answers may have changed
 * between typing and OK. After a queue-out the form is cleared and the cursor goes back to the Our
 * ID for the next customer.
 */
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/window.h"
#include "records/ARCUSTOMER.h"
#include "records/VQUEUEWORKORDER.h"
#include "src/queue/queue.h"
#include "src/queue/queue_internal.h"
#include "src/shared/server_calls.h"

namespace kestramole::queue {
namespace {

// EXISTS gives one row in either case, so a missing entry arrives as false and not as an empty
// result.
const Sql openEntryExists{"SELECT EXISTS (SELECT FROM INQUEUELOG WHERE OurID = $1 AND Closed = 0)"};
// A NULL number becomes an empty text, which the callers treat as no number. If an Our ID has
// several open entries, the order fixes the choice: of entries at site A with Sys 7 and site B
// with Sys 2, the one at A is taken.
const Sql queueNoOfOpenEntry{"SELECT coalesce(QueueNo, '') FROM INQUEUELOG WHERE OurID = $1 AND Closed = 0"
                             " ORDER BY SiteID, Sys LIMIT 1"};
const Sql openWorkOrderExists{"SELECT EXISTS (SELECT FROM PSTRANSHDR WHERE OrderNo = $1 AND CloseSQ = 0)"};
const Sql closeQueueEntry{"SELECT IN_CloseQueueLog($1, $2, $3)"};

/// Lets leaving customers go, one after another: shows the work orders opened under the customer's queue
/// number, and closes the customer's queue entry once none of them is open.
class QueueOutWindow : public ClockWindow {
public:
    QueueOutWindow() : ClockWindow{"IN_QueueOut", "Queue Out"} {}

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    VQUEUEWORKORDER& workOrder = buffer<VQUEUEWORKORDER>();
    ARCUSTOMER& customer = buffer<ARCUSTOMER>();

    Code<25> ourID;
    Code<10> custID;
    Text<50> custName;
    Code<15> queueNo;

    Entry ourIDEntry{"Our ID:", ourID, "@s25", [this] { return takeOurID(); }};
    Entry custIDEntry{"Customer ID:", custID, "@s10", ReadOnly | Skip};
    Entry custNameEntry{"Customer Name:", custName, "@s50", ReadOnly | Skip};
    // Starts with a filter that matches nothing; showWorkOrders() replaces it once a queue number
    // is known.
    Browse workOrders{
        workOrder,
        {
            .name = "SQL4",
            .columns = {{"Work Order", workOrder.TrNo, "@s15", 60}, {"Status", workOrder.Status, "@s5", 20}},
            .filter = never(),
        }};
    PushButton ok{"&OK", [this] { return queueOut(); }};
    PushButton cancel{"&Cancel", [this] {
                          close(WindowResponse::Cancelled);
                          return Answer::Handled;
                      }};

    Layout layout() override
    {
        return Column{
            Row{dateShown, timeShown}, ourIDEntry, custIDEntry, custNameEntry, workOrders, OkCancel{}};
    }

    Answer init() override
    {
        resetForm();
        startClock();
        return Answer::GoOn;
    }

    void resetForm()
    {
        ourID = "";
        forgetCustomer();
        showWorkOrders("");
    }

    void forgetCustomer()
    {
        custID = "";
        custName = "";
    }

    /// The work orders of a queue number; an entry without a number has none.
    void showWorkOrders(const Code<15>& number)
    {
        queueNo = number;
        // Comparing with an empty number would list the work orders whose OrderNo is blank, which
        // belong to nobody in this queue.
        workOrders.setFilter(number.empty() ? never() : is(workOrder.OrderNo, number));
        workOrders.resetToTop();
    }

    /// Whether the Our ID has an open queue entry; none when that could not be asked, which refuses.
    std::optional<bool> inQueue()
    {
        try {
            return openEntryExists.value<bool>(ourID);
        } catch (const DatabaseError& error) {
            message(error.what());
            return std::nullopt;
        }
    }

    /// Takes the customer of the Our ID; false when the login may not deal with that customer.
    bool takeCustomer()
    {
        // An Our ID without a customer record is not refused: the customer fields stay blank and
        // the queue-out may go on.
        if (!customer.fetchWhere(is(customer.OurID, ourID))) {
            forgetCustomer();
            return true;
        }
        if (!customerAllowed(customer.CustID)) {
            forgetCustomer();
            return false;
        }
        custID = customer.CustID;
        custName = std::string{left(customer.CustName.str(), 50)};
        return true;
    }

    Answer takeOurID()
    {
        // queueOut() makes these checks itself, so the pass that accepts the whole form skips them
        // here.
        if (acceptingAll()) return Answer::GoOn;
        // An emptied field clears what was shown and lets the user move on without a warning.
        if (ourID.empty()) {
            forgetCustomer();
            showWorkOrders("");
            return Answer::GoOn;
        }
        const auto open = inQueue();
        // Two different refusals: no value means that the question failed and its error was shown,
        // while a false value means that no open entry exists.
        if (!open) return stayOn(ourIDEntry);
        if (!*open) {
            warn("Our ID is not exist in the queue list or is already closed.");
            resetForm();
            return stayOn(ourIDEntry);
        }
        if (!takeCustomer()) return stayOn(ourIDEntry);
        showWorkOrders(askServer<std::string>(queueNoOfOpenEntry, ourID));
        return Answer::GoOn;
    }

    Answer queueOut()
    {
        update();
        // Brings the clock up to the moment of OK, because the shown date and time are what the
        // closing routine receives below.
        tick();
        if (ourID.empty()) return stayOn(ourIDEntry);
        const auto open = inQueue();
        if (!open) return stayOn(ourIDEntry);
        if (!*open) {
            warn("Our ID is not exist in the queue list or is already closed");
            ourID = "";
            forgetCustomer();
            return stayOn(ourIDEntry);
        }
        // A customer refused when the Our ID was typed is not queued out by OK either.
        if (!takeCustomer()) return stayOn(ourIDEntry);
        const Code<15> number = askServer<std::string>(queueNoOfOpenEntry, ourID);
        // An entry without a number cannot have work orders, so the question is skipped and the
        // entry may close. With a number, a single order whose CloseSQ is 0 is enough to refuse.
        if (!number.empty() && askServer<bool>(openWorkOrderExists, number)) {
            warn("Cannot Queue Out because there is Work Order have not been close");
            resetForm();
            return stayOn(ourIDEntry);
        }
        // The message depends on the routine's answer, but the form is cleared in either case.
        if (callQueueRoutine(closeQueueEntry, ourID, momentText(shownDate, shownTime), GLO.CURRENTLOGIN)) {
            message("Data is saved.", "Queue Out", Icon::Information);
        }
        resetForm();
        select(ourIDEntry);
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::queue

using namespace kestramole;

// The queue log hands this function to its runQueueWindow() as a plain pointer, so it must keep
// taking no arguments and returning nothing.
extern "C" void IN_QUEUEOUT()
{
    runWindow<queue::QueueOutWindow>();
}
