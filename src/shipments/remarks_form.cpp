#include "platform/suite/globals.h"
#include "platform/ui/form.h"
#include "records/INTRANSHDR.h"
#include "records/PRTRANSHDR.h"
#include "records/PSTRANSHDR.h"
#include "records/QJADDITIONALREMARKS.h"
#include "records/QJPERIOD.h"
#include "src/shipments/shipments.h"

namespace kestramole::shipments {
namespace {

/// Whether the caller's document of its module may no longer change. An approved document keeps its
/// remarks open: only posting, voiding and a closed period lock those of this module.
bool documentLocked(std::string_view module)
{
    if (module == "IN") {
        const auto& header = buffer<INTRANSHDR>();
        return header.Posted == 1 || header.Void_ == 1 || buffer<QJPERIOD>().Closed != 0;
    }
    if (module == "PR") {
        const auto& request = buffer<PRTRANSHDR>();
        return request.Approved == 1 || request.Void_ == 1;
    }
    if (module == "PS") {
        const auto& order = buffer<PSTRANSHDR>();
        return order.Approved == 1 || order.Closed == 1 || order.Void_ == 1;
    }
    return false;
}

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

    void opened() override { ok.disable(documentLocked(clip(GLO.APP))); }
};

} // namespace
} // namespace kestramole::shipments

using namespace kestramole;

extern "C" void FINADDREMARKS()
{
    runWindow<shipments::RemarksForm>();
}
