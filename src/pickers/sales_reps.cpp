#include "platform/ui/browse.h"
#include "platform/ui/form.h"
#include "platform/ui/rights.h"
#include "records/ARCUSTOMER.h"
#include "records/ARCUSTSALESREP.h"
#include "records/ARSALESREP.h"
#include "records/ARSALESREPDTL.h"
#include "records/ARSALESSPV.h"
#include "src/pickers/pickers.h"

namespace kestramole::pickers {
namespace {

const SqlCondition equals{"$1 = $2"};

class SalesRepList : public ListWindow {
public:
    SalesRepList() : ListWindow{"TARSalesRep2", "Sales Representative"} {}

private:
    ARSALESREP& rep = buffer<ARSALESREP>();
    ARSALESREPDTL& detail = buffer<ARSALESREPDTL>();

    Browse reps{rep,
                {
                    .joins = {{&detail, same(detail.SalesRepID, rep.SalesRepID)}},
                    .columns =
                        {
                            {"Sales Rep ID", rep.SalesRepID, "@s10", 49},
                            {"Name", rep.Name_, "@s25", 105},
                            {"Supervisor ID", rep.SpvID, "@s10", 40},
                        },
                    // A representative who has no detail row yet has never been blocked.
                    .filter = is(detail.Blocked, 0),
                    .updateForm = FARSALESREP2,
                }};

    Rights rights{"TARSalesRep",
                  {
                      {1, "Insert", disables(insertButton)},
                      {2, "Change", disables(changeButton)},
                      {3, "Delete", disables(deleteButton)},
                  }};
};

/// The representatives who serve the customer that the caller holds as its ship-to customer. Its update
/// buttons are shown as on the list of all representatives, but only that list maintains them.
class CustomerSalesRepPicker : public ListWindow {
public:
    CustomerSalesRepPicker() : ListWindow{"ARSalesRep_Return", "Sales Representative"} {}

private:
    ARSALESREP& rep = buffer<ARSALESREP>();
    ARCUSTSALESREP& assigned = buffer<ARCUSTSALESREP>();
    const ARCUSTOMER& customer = buffer<ARCUSTOMER>();

    // Strictly the customer's rows: an empty customer ID must not meet the representatives of nobody.
    Browse reps{
        rep,
        {
            .joins = {{&assigned, same(assigned.SalesRepID, rep.SalesRepID) &&
                                      sql(equals, columnOf(assigned.CustID), customer.CustID)}},
            .columns =
                {
                    {"SalesRepID", assigned.SalesRepID, "@s10", 40},
                    {"Name", rep.Name_, "@s25", 105},
                    {"Supervisor ID", rep.SpvID, "@s10", 40},
                },
            .filter = sql(equals, columnOf(assigned.CustID), customer.CustID),
            // The first entry names the representative's ID, which its column shows under another title.
            .sortEntries = {{"Sales Rep ID", assigned.SalesRepID}, "Name", "Supervisor ID"},
        }};

    Rights rights{"TARSalesRep", {}};

    Answer init() override
    {
        // The caller's representative is where the picker opens.
        assigned.SalesRepID = rep.SalesRepID;
        return Answer::GoOn;
    }

    Answer prepare() override
    {
        const auto answer = ListWindow::prepare();
        for (auto* button : {&insertButton, &changeButton, &deleteButton}) {
            button->unhide();
            button->disable();
        }
        return answer;
    }
};

/// The supervisors, offered when the one typed is not on file.
class SupervisorPicker : public ListWindow {
public:
    SupervisorPicker() : ListWindow{"SelectARSalesSpv", "Select Supervisor"} {}

private:
    ARSALESSPV& supervisor = buffer<ARSALESSPV>();

    Browse supervisors{
        supervisor,
        {
            .columns = {{"Supervisor ID", supervisor.SpvID, "@s10"}, {"Name", supervisor.Name_, "@s25"}},
        }};
};

class SalesRepForm : public Form {
public:
    SalesRepForm() : Form{"fARSalesRep2", "Update Sales Representative", buffer<ARSALESREP>()}
    {
        historyFields = {rep.SalesRepID, rep.Name_, rep.SpvID};
    }

private:
    ARSALESREP& rep = buffer<ARSALESREP>();
    ARSALESSPV& supervisor = buffer<ARSALESSPV>();

    Entry id{"Sales Rep ID:", rep.SalesRepID, "@s10", Required};
    Entry name{"Sales Name :", rep.Name_, "@s25"};
    Entry supervisorID{"Supervisor ID:", rep.SpvID, "@s10", [this] { return checkSupervisor(); }};
    PushButton lookUp{"...", [this] { pickSupervisor(); }};

    Layout layout() override { return Column{id, name, Row{supervisorID, lookUp}, OkCancel{}}; }

    /// A representative answers to a supervisor on file; an empty one is refused like an unknown one.
    Answer checkSupervisor()
    {
        if (!supervisor.fetch(rep.SpvID) && !pickSupervisor()) return stayOn(supervisorID);
        rep.SpvID = supervisor.SpvID; // as the supervisor's ID is written, whatever was typed
        return Answer::GoOn;
    }

    bool pickSupervisor()
    {
        update();
        supervisor.SpvID = rep.SpvID;
        if (call(runWindow<SupervisorPicker>, WindowRequest::Select) != WindowResponse::Completed)
            return false;
        rep.SpvID = supervisor.SpvID;
        return true;
    }
};

} // namespace
} // namespace kestramole::pickers

using namespace kestramole;

extern "C" void TARSALESREP2()
{
    runWindow<pickers::SalesRepList>();
}

extern "C" void FARSALESREP2()
{
    runWindow<pickers::SalesRepForm>();
}

extern "C" void ARSALESREP_RETURN()
{
    runWindow<pickers::CustomerSalesRepPicker>();
}
