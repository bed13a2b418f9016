#include "platform/suite/globals.h"
#include "platform/ui/form.h"
#include "records/QJADDITIONALREMARKS.h"
#include "src/shared/remarks_lock.h"
#include "src/shipments/shipments.h"

namespace kestramole::shipments {
namespace {

class RemarksForm : public Form {
public:
    RemarksForm()
        : Form{"FINAddRemarks", "Update the QJAdditionalRemarks File", buffer<QJADDITIONALREMARKS>()}
    {
        captions = {"View Record", "Record Will Be Added", "Record Will Be Changed"};
        // A remark to be deleted is shown first, and OK, which a locked document disables, removes it.
        deletesInWindow = true;
        historyFields = {remark.Remarks};
    }

private:
    QJADDITIONALREMARKS& remark = buffer<QJADDITIONALREMARKS>();

    TabSheet tabs;
    TabPage general{"General"};
    TextBox remarks{"Remarks:", remark.Remarks, "@s1000"};

    Layout layout() override { return Column{Tabs{tabs, {Tab{general, {remarks}}}}, OkCancel{}}; }

    /// A new remark belongs to the document that the calling list shows; the database numbers it.
    void primeFields() override
    {
        remark.SiteID = GLO.SITEID;
        remark.Sys = GLO.SYS;
        remark.App = GLO.APP;
        remark.Number = 0;
    }

    void opened() override { ok.disable(remarksLocked(clip(GLO.APP))); }
};

} // namespace
} // namespace kestramole::shipments

using namespace kestramole;

extern "C" void FINADDREMARKS()
{
    runWindow<shipments::RemarksForm>();
}
