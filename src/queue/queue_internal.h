#pragma once

#include "platform/data/sql.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "platform/values/field.h"

#include <string>

// What the queue windows share.

namespace kestramole::queue {

/// A queue window shows the desk's clock, ticking each second; the moment of an arrival or a leaving is
/// what it shows when OK is pressed.
class ClockWindow : public Window {
public:
    using Window::Window;

protected:
    Date shownDate;
    Time shownTime;
    Entry dateShown{"Date/time:", shownDate, "@d6-", ReadOnly | Skip};
    Entry timeShown{"", shownTime, "@t4", ReadOnly | Skip};

    void startClock()
    {
        setTimer(1000);
        tick();
    }

    void tick()
    {
        shownDate = Date::today();
        shownTime = Time::now();
    }

    Answer takeWindowEvent(WindowEvent event) override
    {
        if (event == WindowEvent::Timer) tick();
        return Answer::GoOn;
    }
};

/// The moment that a window's clock shows, as the database reads it: "2026-12-31 14:05:09".
std::string momentText(Date date, Time time);

/// Runs a routine of the queue that answers nothing. A failure shows the server's message, and the answer
/// is false, so that no success is told after it.
bool callQueueRoutine(const Sql& routine, const auto&... arguments)
{
    try {
        routine.run(arguments...);
        return true;
    } catch (const DatabaseError& error) {
        message(error.what());
        return false;
    }
}

/// Whether the login may deal with the customer: while the suite limits customers to the login's
/// entities, only one whose G/L group deals with one of them. A failed question is shown and refuses.
bool customerAllowed(const Code<10>& custID);

/// Shows a queue entry's ticket; from the preview it may be printed.
void previewTicket(const Code<10>& siteID, int sys, const Code<15>& queueNo);
/// Prints a queue entry's ticket, as far as the database allows for that entry.
void printTicket(const Code<10>& siteID, int sys, const Code<15>& queueNo);

/// How forming a new customer's ID ended; on a refusal the window goes on at the control named.
enum class NewCustomer { Formed, RefusedAtCancel, RefusedAtName };

/// Forms the ID of a customer who comes for the first time from the login's customer template, and puts
/// it into custID. The customer itself is filed by the database with the queue entry.
NewCustomer formNewCustomerID(const Code<10>& entityID, const Code<10>& siteID, const Text<50>& custName,
                              Code<10>& custID);

} // namespace kestramole::queue
