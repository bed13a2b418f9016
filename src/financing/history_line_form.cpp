#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/form.h"
#include "platform/ui/rights.h"
#include "records/INLOCATION.h"
#include "records/INWAREHOUSE.h"
#include "records/LS_LEGALDOCHIST.h"
#include "records/LS_LEGALDOCS.h"
#include "src/financing/financing.h"
#include "src/pickers/pickers.h"

// One status line of a legal document: on which date the paper reached which status, and in which stock
// location it now lies. The paper lies at its own site, in a place of the entity that the clerk works for.

namespace kestramole::financing {
namespace {

const Sql statuses{"SELECT StatusID, StatusDesc FROM LS_DOCSTATUS ORDER BY StatusID"};

class HistoryLineForm : public Form {
public:
    HistoryLineForm()
        : Form{"UpdateLS_LegalDocHist", "Update the LS_LegalDocHist File", buffer<LS_LEGALDOCHIST>()}
    {
        okClosesView = true;
        captions = {.view = "View Record",
                    .insert = "Adding a Legal Document History",
                    .change = "Changing a Legal Document History"};
        locationDescription.tip = "Location description";
    }

private:
    LS_LEGALDOCHIST& line = buffer<LS_LEGALDOCHIST>();
    const LS_LEGALDOCS& document = buffer<LS_LEGALDOCS>();
    INLOCATION& location = buffer<INLOCATION>();

    Text<50> locationDesc;

    TabSheet tabs;
    TabPage generalPage{"General"};
    Entry lineDate{"Line Date:", line.LineDate, "@d6"};
    Prompt lineDateHint{"DD/MM/YYYY"};
    DropList status{"Status", line.StatusID, {}};
    Entry locationID{"Location ID:", line.LocationID, "@s10", [this] { return checkLocation(); }};
    PushButton locationLookup{"...", [this] { lookUp(locationID, location.LocationID, SELECTLOCATION2); }};
    Entry locationDescription{"", locationDesc, "@s50", ReadOnly | Skip};
    Entry remarks{"Remarks:", line.Remarks, "@s100"};

    Rights rights{"UpdateLS_LegalDocHist", {}, Rights::WithoutAccess::PrimeInsertUnseen};

    Layout layout() override
    {
        return Column{
            Tabs{tabs,
                 {Tab{generalPage,
                      {Column{Row{lineDate, lineDateHint, Stretch{}}, status,
                              Row{locationID, locationLookup, locationDescription}, remarks}}}}},
            OkCancel{},
        };
    }

    /// A new line belongs to the document of the form that opens it, after its last line.
    void primeFields() override
    {
        line.SiteID = document.SiteID;
        line.Sys = document.Sys;
        line.LineNo = 0;
    }

    void opened() override
    {
        status.setChoices(choicesFrom(statuses.run()));
        if (isChange()) {
            INLOCATION shown;
            if (shown.fetch(line.LocationID)) locationDesc = shown.Description.str();
        }
    }

    /// No place is a place too: a line may say only what happened to the paper.
    Answer checkLocation()
    {
        locationDesc.clear();
        if (line.LocationID.empty()) return Answer::GoOn;
        INLOCATION place;
        INWAREHOUSE warehouse;
        const bool valid = place.fetch(line.LocationID) && warehouse.fetch(place.WarehouseID) &&
                           warehouse.SiteID == line.SiteID && warehouse.EntityID == GLO.CURRENTENTITYID;
        if (!valid) {
            line.LocationID.clear();
            return stayOn(locationID);
        }
        locationDesc = place.Description.str();
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::financing

using namespace kestramole;

extern "C" void UPDATELS_LEGALDOCHIST()
{
    runWindow<financing::HistoryLineForm>();
}
