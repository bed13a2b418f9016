#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "records/LOGINSITES.h"
#include "records/LS_LESSEE.h"
#include "src/financing/lessees/lessees.h"

namespace kestramole::lessees {
namespace {

/// The lessees of the sites that the login serves, from which a clerk opens what each one owes.
class LesseeList : public ListWindow {
public:
    LesseeList() : ListWindow{"TLessee", "Customer"} {}

private:
    LS_LESSEE& lessee = buffer<LS_LESSEE>();
    LOGINSITES& loginSite = buffer<LOGINSITES>();

    Browse lessees{
        lessee,
        {
            .joins = {{&loginSite, same(loginSite.SiteID, lessee.SiteID)}},
            .columns =
                {
                    {"Customer ID", lessee.LesseeID, "@s10"},
                    {"Customer Name", lessee.LesseeName, "@s50", 140},
                    {"ID Address", lessee.ID_Address, "@s200", 200},
                    {"Birth Place", lessee.Birthplace, "@s50", 90},
                    {"Date Of Birth", lessee.DOB, "@d6-"},
                },
            .sortEntries = {"Customer ID", "Customer Name", "ID Address", "Birth Place", "Date Of Birth"},
            .updateForm = FTLESSEE,
            .savesLayout = true,
        }};

    PushButton outstanding{"&Outstanding", [this] { inquire(TOUTSTANDING); }};
    PushButton fineSchedule{"&Fine Schedule", [this] { inquire(TFINEAMTSCH); }};

    Rights rights{"TLessee", {}};

    Layout layout() override
    {
        return Column{Row{locator, clearLocator, Stretch{}, sortList, reverseSort}, lessees,
                      Buttons{insertButton, changeButton, deleteButton, outstanding, fineSchedule,
                              selectButton, exitButton}};
    }

    Answer init() override
    {
        lessees.setFilter(is(loginSite.LoginID, GLO.CURRENTLOGIN));
        return Answer::GoOn;
    }

    /// The inquiries read the highlighted lessee from the buffer; with none highlighted they show nobody's.
    void inquire(void (*inquiry)())
    {
        update();
        if (const auto row = lessees.highlighted())
            lessees.highlight(*row);
        else
            lessee.clear();
        inquiry();
    }
};

} // namespace
} // namespace kestramole::lessees

using namespace kestramole;

extern "C" void TLESSEE()
{
    runWindow<lessees::LesseeList>();
}
