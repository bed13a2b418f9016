#pragma once

#include "platform/suite/globals.h"
#include "platform/ui/form.h"
#include "src/shared/remarks_lock.h"

// The form of one numbered remark, of a document (QJADDITIONALREMARKS) or of one of its lines
// (QJADDITIONALREMARKSDETAIL). The calling list names the document, and the line, in GLO.SITEID, GLO.SYS,
// GLO.LINENO and GLO.APP; the database numbers a new remark.

namespace kestramole {

template <class Remark>
class RemarkForm : public Form {
public:
    RemarkForm(std::string procedureName, std::string title)
        : Form{std::move(procedureName), std::move(title), buffer<Remark>()}
    {
        captions = {"View Record", "Record Will Be Added", "Record Will Be Changed"};
        // A remark to be deleted is shown first, and OK, which a locked document disables, removes it.
        deletesInWindow = true;
        okClosesView = true;
        historyFields = {remark.Remarks};
    }

private:
    Remark& remark = buffer<Remark>();

    TabSheet tabs;
    TabPage general{"General"};
    TextBox remarks{"Remarks:", remark.Remarks, "@s1000"};

    Layout layout() override { return Column{Tabs{tabs, {Tab{general, {remarks}}}}, OkCancel{}}; }

    void primeFields() override
    {
        remark.SiteID = GLO.SITEID;
        remark.Sys = GLO.SYS;
        if constexpr (requires { remark.LineNo; }) remark.LineNo = GLO.LINENO;
        remark.App = GLO.APP;
        remark.Number = 0;
    }

    void opened() override
    {
        // A remark about to be removed is shown under no heading of its own.
        if (isDelete()) setTitle("");
        ok.disable(remarksLocked(clip(GLO.APP)));
    }
};

} // namespace kestramole
