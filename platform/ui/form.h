#pragma once

#include "platform/data/record.h"
#include "platform/ui/window.h"

// A window that edits one row of a table in its record buffer, as the request says: inserts it, changes
// it, deletes it (after a question, without showing the window) or only shows it.

namespace kestramole {

struct FormCaptions {
    std::string view = "View Record";
    std::string insert = "Record will be Added";
    std::string change = "Record will be Changed";
};

class Form : public Window {
public:
    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }
    Record& record() const { return *record_; }

protected:
    Form(std::string procedureName, std::string title, Record& record);

    /// A new row is written as soon as it is primed, so that the database numbers it and its lines can
    /// refer to it; a cancelled insert removes it again, with all that hangs on it.
    bool storesOnPrime = false;
    /// After an insert the form primes the next new row and stays open.
    bool staysOpenAfterInsert = false;
    /// Cancel asks first, when something was typed.
    bool asksBeforeCancel = true;
    /// A delete shows the row first, and OK removes it; otherwise a delete asks and removes the row unseen.
    bool deletesInWindow = false;
    /// A view keeps OK, which only closes the window; otherwise a view shows only Cancel.
    bool okClosesView = false;
    /// The fields that the history key fills from the row saved last in this thread.
    std::vector<Field> historyFields;
    Key historyKey = Keys::CtrlQuote;
    FormCaptions captions;

    /// Fills a new row's defaults before it is primed.
    virtual void primeFields() {}
    /// After the row is primed, and after each row that a form staying open primes next; Handled keeps the
    /// window from opening, or closes it after the row saved.
    virtual Answer primeUpdate() { return Answer::GoOn; }
    /// The checks of OK, after every control was accepted again; Handled keeps the form open.
    virtual Answer takeCompleted() { return Answer::GoOn; }
    /// Writes the row; by default inserts, updates or deletes the record as the request says.
    virtual void save();
    /// After a cancel that removed a primed row, or a change that was dropped.
    virtual void cancelled() {}

    bool isInsert() const { return request() == WindowRequest::Insert; }
    bool isChange() const { return request() == WindowRequest::Change; }
    bool isView() const { return request() == WindowRequest::View; }
    bool isDelete() const { return request() == WindowRequest::Delete; }

    PushButton ok{"OK"};
    PushButton cancel{"Cancel"};

    Answer prepare() override;
    void prepared() override;
    Answer standardAccepted(Control& control) override;
    Answer standardKey(Key key) override;
    Answer standardWindowEvent(WindowEvent event) override;
    void settled() override;
    void finish() override;

private:
    bool prime();
    bool deleteWithoutWindow();
    void removePrimedRow();
    /// Whether an earlier save, whose outcome the connection did not learn, stored the new row after all.
    bool savedBefore();
    Answer complete();
    Answer cancelForm();
    void restoreFromHistory();

    Record* record_;
    std::vector<std::string> original_;
    Record::Saved opened_;
    bool primedRowStored_ = false;
    /// The transaction of a save that may or may not have been stored.
    std::string unsettledSave_;
};

} // namespace kestramole
