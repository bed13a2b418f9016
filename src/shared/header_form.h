#pragma once

#include "platform/ui/form.h"
#include "records/INTRANSHDR.h"
#include "src/shared/document_type.h"

// The family of document header forms: one header of INTRANSHDR with its lines, its approval rows and its
// remarks. Such a form is composed of parts by concern (customer roles, exchange rates, price version,
// approval panel, extra fields), each owning its controls, values and rules; a part asks the form it sits
// on, through this class, for what only the whole document knows.

namespace kestramole {

class HeaderForm : public Form {
public:
    INTRANSHDR& header = buffer<INTRANSHDR>();
    /// What the header's transaction type decides, as last chosen.
    DocumentType type;

    /// The request that the form was opened with; the window's request may change later.
    WindowRequest openedWith() const { return openedWith_; }
    /// A form opened to change a document but only to look at it, which shows it as if it were void.
    bool viewOnly() const { return viewFlag_ == 1 && openedWith_ == WindowRequest::Change; }
    /// Only shown: a view, or a change opened to look at the document. It shows as a void one does.
    bool onlyShown() const { return viewOnly() || isView(); }

    /// Whether the document has lines in the database.
    bool hasLines() const;
    /// Whether the lines of the document are approved, which locks the header as its approval does.
    bool linesApproved() const;
    /// The header may no longer change: approved, void, its lines approved, in a closed period, or only
    /// shown.
    bool locked() const;
    /// Writes the header as the form holds it, so that the windows it opens and the database's own work
    /// see it. A form that only shows its document writes nothing.
    void writeHeader();

    /// A lookup of the form: a form that only shows its document opens no picker and answers cancelled;
    /// after every picker the rights are read again, as the picker may have changed them.
    WindowResponse runPicker(const std::function<void()>& picker,
                             WindowRequest request = WindowRequest::Select) override;

    /// The header's controls that a lock of the document disables: one list for every lock of the form.
    virtual std::vector<Control*> lockedControls() = 0;
    /// Opens again what a lock closed, but for the controls that other rules keep as they are.
    void unlock(const std::vector<Control*>& kept);

    /// Decides whether lines may be entered and OK pressed now, and downloads the lines of the order that
    /// the header names while it has none.
    virtual void checkLinesAllowed() = 0;
    /// The line list, its buttons and OK.
    virtual void enableLines(bool enabled) = 0;
    /// Keeps the lines from changing until the form is opened again, leaving OK as it is.
    virtual void holdLines() = 0;
    virtual void reloadLines() = 0;
    /// The window's refresh: reads again the rows whose names the form shows beside its entries, the
    /// document's totals with its tax, and its lists, so that nothing shown lags behind what was written.
    virtual void refreshShown() = 0;

protected:
    HeaderForm(std::string procedureName, std::string title, short viewFlag);

    /// Marks the request the form opened with; the family's init() does it first.
    void rememberOpening() { openedWith_ = request(); }
    /// Whether a lookup reads the rights again; a member that keeps them as they were read says so.
    bool rereadsRightsAfterLookup = true;

private:
    WindowRequest openedWith_ = WindowRequest::None;
    short viewFlag_;
};

} // namespace kestramole
