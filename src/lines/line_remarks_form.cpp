#include "platform/suite/globals.h"
#include "platform/ui/form.h"
#include "records/QJADDITIONALREMARKSDETAIL.h"
#include "src/lines/lines.h"
#include "src/shared/remarks_lock.h"

namespace kestramole::lines {
namespace {

/// One numbered remark of a document line, of this module or of another one of the suite.
class LineRemarksForm : public Form {
public:
    // Only the three requests that show the remark for editing name it in the caption.
    LineRemarksForm() : Form{"FINAddRemarksDtl", "", buffer<QJADDITIONALREMARKSDETAIL>()}
    {
        captions = {"View Record", "Record Will Be Added", "Record Will Be Changed"};
        // A remark to be deleted is shown first, and OK, which a locked document disables, removes it.
        deletesInWindow = true;
        historyFields = {remark.Remarks};
    }

private:
    QJADDITIONALREMARKSDETAIL& remark = buffer<QJADDITIONALREMARKSDETAIL>();

    TabSheet tabs;
    TabPage general{"General"};
    TextBox remarks{"Remarks:", remark.Remarks, "@s1000"};

    Layout layout() override { return Column{Tabs{tabs, {Tab{general, {remarks}}}}, OkCancel{}}; }

    /// A new remark belongs to the line that the calling list shows; the database numbers it.
    void primeFields() override
    {
        remark.SiteID = GLO.SITEID;
        remark.Sys = GLO.SYS;
        remark.LineNo = GLO.LINENO;
        remark.App = GLO.APP;
        remark.Number = 0;
    }

    void opened() override { ok.disable(remarksLocked(clip(GLO.APP))); }
};

} // namespace
} // namespace kestramole::lines

extern "C" void FINADDREMARKSDTL()
{
    kestramole::runWindow<kestramole::lines::LineRemarksForm>();
}
