/*
 * Runs the arrival window, which stays open and clears itself for the next customer after each
 * entry. Choosing a queue type settles the entity, and the Our ID then decides whether a known
 * customer is shown or a name has to be typed. OK repeats the Our ID check and the customer
 * lookup, because the first answers may be out of date, and then either renews an entry registered
 * ahead or inserts a new one. The queue log is written only on that path, and the form is reset
 * only after the ticket step, which still needs the Our ID.
 */
#include "platform/data/sql.h"
#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/rights.h"
#include "platform/ui/window.h"
#include "records/ARCUSTOMER.h"
#include "records/QJTRTYPE.h"
#include "src/frame/frame.h"
#include "src/queue/queue.h"
#include "src/queue/queue_internal.h"
#include "src/shared/server_calls.h"

namespace kestramole::queue {
namespace {

// A type without an entity counts as '' and so falls below a range such as 'A01' to 'B99'; it is
// listed only when $5 is 1. Both ends of the range are included.
const Sql queueTypesOfLogin{
    "SELECT u.TrType, t.Description FROM QJTRTYPEUSERS u JOIN QJTRTYPE t ON t.TrType = u.TrType"
    " WHERE t.TransCode = 70 AND u.LoginID = $1 AND t.SiteID = $2"
    " AND ((coalesce(t.EntityID, '') >= $3 AND coalesce(t.EntityID, '') <= $4)"
    " OR ($5 = 1 AND coalesce(t.EntityID, '') = ''))"
    " ORDER BY u.TrType, u.LoginID"};
const Sql queueCheck{"SELECT IN_CheckQueueIn($1)"};
const Sql periodOf{"SELECT GetPeriod($1::date)"};
// Only an open entry that was registered ahead is touched. The one moment in $2 supplies both date
// and time, and RETURNING hands back the ticket's key without a second query.
const Sql renewExpectedArrival{
    "UPDATE INQUEUELOG SET PeriodID = $1, EntryDate = $2::timestamp::date, EntryTime = $2::timestamp::time(0)"
    " WHERE OurID = $3 AND Closed = 0 AND ChangeExpected_ = 1 RETURNING SiteID, Sys, coalesce(QueueNo, '')"};
const Sql queueNoInUse{"SELECT EXISTS (SELECT FROM INQUEUELOG WHERE QueueNo = $1)"};
const Sql insertQueueEntry{"SELECT IN_InsertQueueLog($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)"};
// The ticket belongs to the customer's own entry: a queue numbered by hand may leave the number empty.
const Sql openEntryOf{"SELECT SiteID, Sys, coalesce(QueueNo, '') FROM INQUEUELOG"
                      " WHERE OurID = $1 AND Closed = 0 ORDER BY Sys DESC LIMIT 1"};

// What the queue check answers of an Our ID.
constexpr int inQueue = 1;
constexpr int expectedArrival = 2;
// Treated exactly like inQueue, with the same warning, both when the Our ID is typed and on OK.
constexpr int notQueueable = 3;

constexpr auto alreadyInQueue = "Our ID is already in the queue list.";
constexpr auto noPeriod = "Period ID for this current date has not been set.";

/// Registers arriving customers one after another: finds the customer by Our ID or forms a new one, draws
/// the queue number, has the database create the entry and prints the ticket. A customer registered
/// ahead with an expected arrival has the entry's time renewed instead.
class QueueInWindow : public ClockWindow {
public:
    QueueInWindow() : ClockWindow{"IN_QueueIn", "Queue In"} {}

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    // Row of the chosen type. Whether a type counts as chosen is read from here, not from
    // queueType, which init() fills before any row has been fetched.
    QJTRTYPE& queueTypeRow = buffer<QJTRTYPE>();
    ARCUSTOMER& customer = buffer<ARCUSTOMER>();

    // Taken from the current site at each reset and used for both the new customer's ID and the
    // inserted entry.
    Code<10> formSite;
    Code<5> queueType;
    Code<10> entityID;
    Code<15> queueNo;
    Code<25> ourID;
    Code<10> custID;
    Text<50> custName;
    Text<1000> noteText;
    // 1 while the customer is being registered ahead, otherwise 0; the value is also passed to the
    // insert routine.
    short editExpected = 0;
    Date expectedDate;
    Time expectedTime;
    // At 1, types without an entity are listed too, and the entity is the login's current one
    // whatever the type says.
    short clearEntity = 0;

    Entry site{"Site ID:", GLO.CURRENTSITEID, "@s10", ReadOnly | Skip};
    DropList typeList{"Queue Type:", queueType, {}, [this] { return takeQueueType(); }};
    Entry entity{"Entity ID:", entityID, "@s10", ReadOnly | Skip};
    Entry queueNoEntry{"Queue No:", queueNo, "@s15", ReadOnly | Skip};
    Entry ourIDEntry{"Our ID:", ourID, "@s25", [this] { return takeOurID(); }};
    Entry custIDEntry{"Customer ID:", custID, "@s10", ReadOnly | Skip};
    Entry custNameEntry{"Customer Name:", custName, "@s50"};
    CheckBox expectedBox{"Change Expected Arrival", editExpected};
    Entry expectedDateEntry{"", expectedDate, "@d6-"};
    Entry expectedTimeEntry{"", expectedTime, "@t4"};
    TextBox note{"Note:", noteText, "@s1000"};
    PushButton ok{"&OK", [this] { return save(); }};
    PushButton cancel{"&Cancel", [this] {
                          close(WindowResponse::Cancelled);
                          return Answer::Handled;
                      }};

    // A login that may only queue who is there now cannot register an arrival ahead.
    Rights rights{
        "IN_QueueIn",
        {{1, "Restrict_Expected", disables(expectedBox, expectedDateEntry, expectedTimeEntry), true}}};

    Layout layout() override
    {
        return Column{Row{dateShown, timeShown},
                      site,
                      typeList,
                      entity,
                      queueNoEntry,
                      ourIDEntry,
                      custIDEntry,
                      custNameEntry,
                      Row{expectedBox, expectedDateEntry, expectedTimeEntry},
                      note,
                      OkCancel{}};
    }

    Answer init() override
    {
        note.lines = 3;
        clearEntity = static_cast<short>(config("UseClearEntityOnTRType_", "0").number());
        typeList.setChoices(choicesFrom(queueTypesOfLogin.run(GLO.CURRENTLOGIN, GLO.CURRENTSITEID,
                                                              GLO.ENTITY1, GLO.ENTITY2, clearEntity)));
        queueTypeRow.clear();
        if (!typeList.choices().empty()) queueType = typeList.choices().front().value;
        // Assigning queueType fetches no row, so the list is posted to have takeQueueType() load
        // the first type and set the entity.
        post(typeList);
        resetForm();
        startClock();
        return Answer::GoOn;
    }

    bool queueTypeChosen() const { return !queueTypeRow.Description.empty(); }

    // Queue type and entity are kept, so the next customer is queued under the same type. The name
    // stays closed until an Our ID lookup opens it.
    void resetForm()
    {
        formSite = GLO.CURRENTSITEID;
        queueNo = "";
        ourID = "";
        custID = "";
        custName = "";
        custNameEntry.setEditable(false);
        select(queueTypeChosen() ? static_cast<Control&>(ourIDEntry) : typeList);
        editExpected = 0;
        post(expectedBox);
        expectedDate = {};
        expectedTime = {};
        noteText = "";
        expectedDateEntry.hide();
        expectedTimeEntry.hide();
    }

    Answer takeQueueType()
    {
        if (acceptingAll()) return Answer::GoOn;
        // A type that cannot be fetched leaves an empty row, so queueTypeChosen() is false and
        // save() returns to the list.
        if (!queueTypeRow.fetch(queueType)) queueTypeRow.clear();
        // With clearEntity at 0, a type of entity 'B02' gives 'B02'; a type without an entity
        // gives the login's current one.
        entityID =
            clearEntity == 1 || queueTypeRow.EntityID.empty() ? GLO.CURRENTENTITYID : queueTypeRow.EntityID;
        select(ourIDEntry);
        return Answer::GoOn;
    }

    Answer afterAccepted(Control& control) override
    {
        if (&control != &expectedBox) return Answer::GoOn;
        const bool ahead = editExpected == 1;
        expectedDateEntry.hide(!ahead);
        expectedTimeEntry.hide(!ahead);
        // Ticking the box proposes today, but no time is proposed, and save() asks for one if it
        // is empty. Clearing the tick drops the date again.
        expectedDate = ahead ? Date::today() : Date{};
        return Answer::GoOn;
    }

    /// The queue check; a failed question refuses rather than letting the customer through.
    std::optional<int> checkQueue()
    {
        try {
            return queueCheck.value<int>(ourID);
        } catch (const DatabaseError& error) {
            message(error.what());
            select(ourIDEntry);
            return std::nullopt;
        }
    }

    // An empty custID is what later makes save() form a new ID, so both fields are cleared
    // together.
    void forgetCustomer()
    {
        custID = "";
        custName = "";
    }

    /// Finds the customer of the Our ID. False when the login may not deal with that customer, who is then
    /// forgotten. An Our ID of no customer leaves the name to be typed, and on OK what was typed stays.
    bool takeCustomerOfOurID(bool typed)
    {
        if (!customer.fetchWhere(is(customer.OurID, ourID))) {
            if (!typed) return true;
            forgetCustomer();
            custNameEntry.setEditable(true);
            return true;
        }
        if (!customerAllowed(customer.CustID)) {
            forgetCustomer();
            select(ourIDEntry);
            return false;
        }
        custID = customer.CustID;
        // Cut to the 50 characters that custName and the insert routine's argument hold.
        custName = std::string{left(customer.CustName.str(), 50)};
        custNameEntry.setEditable(false);
        return true;
    }

    Answer takeOurID()
    {
        // While all controls are being accepted, the lookup is left to save(), which runs the
        // check and the customer lookup itself.
        if (acceptingAll()) return Answer::GoOn;
        if (ourID.empty()) {
            forgetCustomer();
            custNameEntry.setEditable(true);
            select(custNameEntry);
            return Answer::GoOn;
        }
        const auto answer = checkQueue();
        if (!answer) return Answer::Handled;
        if (*answer == inQueue || *answer == notQueueable) {
            warn(alreadyInQueue);
            ourID = "";
            select(ourIDEntry);
            return Answer::Handled;
        }
        // A customer registered ahead has arrived: the entry is renewed at once.
        if (*answer == expectedArrival) post(ok);
        if (!takeCustomerOfOurID(true)) return Answer::Handled;
        // A read-only name means that takeCustomerOfOurID() found a customer; otherwise the focus
        // moves to the name so that it can be typed.
        if (custNameEntry.readOnly()) return Answer::GoOn;
        select(custNameEntry);
        return Answer::GoOn;
    }

    Answer save()
    {
        update();
        tick();
        // Fixed once for the whole save, so a timer tick while a message is open does not change
        // the arrival time that is stored.
        const auto moment = momentText(shownDate, shownTime);
        if (!queueTypeChosen()) return stayOn(typeList);
        if (ourID.empty()) return stayOn(ourIDEntry);
        // Asked again because another desk may have queued the same Our ID since it was typed.
        const auto answer = checkQueue();
        if (!answer) return Answer::Handled;
        if (*answer == inQueue || *answer == notQueueable) {
            warn(alreadyInQueue);
            ourID = "";
            forgetCustomer();
            custNameEntry.setEditable(true);
            return stayOn(ourIDEntry);
        }
        // The customer may have been refused when the Our ID was typed: OK does not act on them either,
        // nor renew an entry registered ahead for them.
        if (!takeCustomerOfOurID(false)) return Answer::Handled;
        // Comes before the expected arrival tests: for a customer already registered ahead, the
        // tick box and its date and time play no part.
        if (*answer == expectedArrival) return renew(moment);
        if (editExpected == 1) {
            if (expectedDate.empty()) return stayOn(expectedDateEntry);
            if (expectedTime.empty()) return stayOn(expectedTimeEntry);
            if (expectedDate < shownDate) {
                warn("Expected Arrival Date must be greater or equal with Entry Date");
                return stayOn(expectedDateEntry);
            }
            // The time matters only on the same day. With the clock at 14:05 on the 31st, 14:00
            // that day is refused, while 08:00 on the 1st passes.
            if (expectedDate == shownDate && expectedTime < shownTime) {
                warn("Expected Arrival Time must be greater or equal with Entry Time");
                return stayOn(expectedTimeEntry);
            }
        }
        // Settled before an ID is formed or a number drawn, so neither is requested for an arrival
        // that has no period to go into.
        const auto period = askServer<int>(periodOf, shownDate);
        if (period == 0) {
            warn(noPeriod);
            return stayOn(cancel);
        }
        if (custID.empty()) {
            switch (formNewCustomerID(entityID, formSite, custName, custID)) {
            case NewCustomer::Formed: break;
            case NewCustomer::RefusedAtCancel: return stayOn(cancel);
            case NewCustomer::RefusedAtName: return stayOn(custNameEntry);
            }
        }
        // A number drawn before a failed insert is still in queueNo, so the next OK uses it again
        // instead of drawing another.
        if (queueNo.empty() && !drawQueueNo(period)) return Answer::Handled;
        // Without the tick, the expected moment equals the entry moment, so the routine always
        // receives a filled value.
        const auto expected = editExpected == 1 ? momentText(expectedDate, expectedTime) : moment;
        // On failure the server's message has been shown and the form keeps its contents, so OK
        // can be pressed again.
        if (!callQueueRoutine(insertQueueEntry, formSite, entityID, queueType, queueNo, ourID, custID,
                              custName, moment, GLO.CURRENTLOGIN, noteText, expected,
                              static_cast<int>(editExpected)))
            return Answer::Handled;
        message("Data is saved.", "Queue IN", Icon::Information);
        // A customer registered ahead takes the ticket on arrival.
        if (editExpected == 0) printOwnTicket();
        // Must follow the ticket, because printOwnTicket() finds the entry by ourID, which the
        // reset empties.
        resetForm();
        return Answer::GoOn;
    }

    /// Draws the number of a type that numbers its entries; false, with the focus on Cancel, when none
    /// could be drawn or the number is taken.
    bool drawQueueNo(int period)
    {
        QJTRTYPE type;
        // Returns true with queueNo still empty when the type has Numbering "1" or cannot be
        // fetched; the entry then goes to the insert routine without a number.
        if (!type.fetch(queueType) || type.Numbering == "1") return true;
        queueNo = INGETNEWTRNO(queueType.str(), period);
        if (queueNo.empty()) {
            warn("No Queue No could be drawn, please check numbering format of transaction type.");
            stayOn(cancel);
            return false;
        }
        if (askServer<bool>(queueNoInUse, queueNo)) {
            warn("Queue No already exist, please check numbering format of transaction type.");
            // Emptied so that the next OK draws a fresh number; save() skips drawing while one is
            // present.
            queueNo = "";
            stayOn(cancel);
            return false;
        }
        return true;
    }

    // Turns an entry registered ahead into an arrival now. The period is worked out from today's
    // date, so an entry made in an earlier period moves into the current one.
    Answer renew(const std::string& moment)
    {
        const auto period = askServer<int>(periodOf, shownDate);
        if (period == 0) {
            warn(noPeriod);
            return stayOn(cancel);
        }
        warn("Our ID is already in the queue list.|System will update queue time.");
        std::vector<std::tuple<Code<10>, int, Code<15>>> renewed;
        try {
            renewed = renewExpectedArrival.rows<Code<10>, int, Code<15>>(period, moment, ourID);
        } catch (const DatabaseError& error) {
            showFileError(error.what());
            return Answer::Handled;
        }
        // The entry may have been closed or renewed elsewhere between the check and the update.
        // Then there is nothing to print, and the form stays as it is.
        if (renewed.empty()) return Answer::Handled;
        // The names refer into the renewed vector, which therefore has to live until the ticket is
        // printed.
        const auto& [siteID, sys, number] = renewed.front();
        queueNo = number;
        printTicket(siteID, sys, number);
        resetForm();
        return Answer::GoOn;
    }

    // Takes the open entry with the highest Sys for this Our ID. The entry is already saved by
    // now, so a failure here costs only the ticket, and save() still resets the form.
    void printOwnTicket()
    {
        std::vector<std::tuple<Code<10>, int, Code<15>>> own;
        try {
            own = openEntryOf.rows<Code<10>, int, Code<15>>(ourID);
        } catch (const DatabaseError& error) {
            showFileError(error.what());
            return;
        }
        if (own.empty()) return;
        const auto& [siteID, sys, number] = own.front();
        printTicket(siteID, sys, number);
    }

    // Drops the report held in the global SUITEREPORT, so that it does not outlast the window.
    void kill() override { SUITEREPORT.reset(); }
};

} // namespace
} // namespace kestramole::queue

using namespace kestramole;

extern "C" void IN_QUEUEIN()
{
    runWindow<queue::QueueInWindow>();
}
