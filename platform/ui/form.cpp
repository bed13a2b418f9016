#include "platform/ui/form.h"

#include "platform/ui/message.h"
#include "platform/ui/native.h"

#include <QApplication>
#include <QLineEdit>

#include <map>

namespace kestramole {
namespace {

/// The row that each form saved last in this thread, for its history key.
std::vector<std::string>& historyOf(const std::string& procedure)
{
    thread_local std::map<std::string, std::vector<std::string>> histories;
    return histories[procedure];
}

void reportSaveFailure(const DatabaseError& error)
{
    if (error.isDuplicateKey())
        warn("A record with the same key exists already.");
    else if (error.isBrokenReference())
        warn("This record refers to a record that does not exist, or is referred to by others.");
    else
        showFileError(error.what());
}

} // namespace

Form::Form(std::string procedureName, std::string title, Record& record)
    : Window{std::move(procedureName), std::move(title)}, record_{&record}
{
    ok.isDefault = true;
}

Answer Form::prepare()
{
    switch (request()) {
    case WindowRequest::Delete:
        if (!deletesInWindow) {
            deleteWithoutWindow();
            return Answer::Refused;
        }
        break;
    case WindowRequest::Insert:
        setTitle(captions.insert);
        if (!prime()) return Answer::Refused;
        break;
    case WindowRequest::View: setTitle(captions.view); break;
    default: setTitle(captions.change); break;
    }
    opened_ = record_->saved();
    if (!isView() && primeUpdate() != Answer::GoOn) return Answer::Refused;
    // What the form itself set up is not typed: leaving it alone asks nothing at Cancel.
    original_ = record_->texts();
    return Answer::GoOn;
}

void Form::prepared()
{
    alert(historyKey);
    if (!isView() && !isDelete()) return;
    // Only shown: in a view nothing can be done, in a delete only OK removes the row.
    if (isView() && !okClosesView) ok.hide();
    for (auto* control : controls()) {
        if (control == &cancel || control == &ok) continue;
        if (control->field())
            control->setReadOnly();
        else if (control->kind() == Control::Kind::Button)
            control->disable();
    }
}

bool Form::prime()
{
    record_->clear();
    primeFields();
    if (!storesOnPrime) return true;
    try {
        record_->insert();
        primedRowStored_ = true;
        return true;
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return false;
    }
}

bool Form::deleteWithoutWindow()
{
    if (!confirm("Are you sure you want to delete the highlighted record?", "Confirm Delete", Button::No)) {
        setResponse(WindowResponse::Cancelled);
        return false;
    }
    try {
        record_->remove();
        setResponse(WindowResponse::Completed);
        return true;
    } catch (const DatabaseError& error) {
        reportSaveFailure(error);
        setResponse(WindowResponse::Cancelled);
        return false;
    }
}

void Form::save()
{
    // Stored as a transaction, which the server can be asked about when the connection breaks before it
    // has answered: a save that got through is not made again.
    record_->atomically([&] {
        if (isInsert() && !primedRowStored_)
            record_->insert();
        else
            record_->update();
    });
}

bool Form::savedBefore()
{
    if (unsettledSave_.empty()) return false;
    const bool stored = connection().wasStored(unsettledSave_);
    unsettledSave_.clear();
    // A change is simply written again, with what was typed since; a new row must not be inserted twice.
    if (!stored || !isInsert() || primedRowStored_) return false;
    record_->reload();
    return true;
}

Answer Form::standardAccepted(Control& control)
{
    if (&control == &ok) return complete();
    if (&control == &cancel) return cancelForm();
    return Answer::GoOn;
}

Answer Form::complete()
{
    // What the user is still typing is accepted first, as leaving its entry would accept it, so that its
    // rule works out what follows from it; OK then comes again, unless the rule refused what was typed.
    // A shortcut to OK leaves no entry.
    if (auto* typed = typedControl(); typed && !isView() && !isDelete()) {
        update();
        // A text that its field cannot hold stays on the screen for the user to mend, and OK waits for
        // that: going on with it would refuse it again and again.
        if (auto* refused = typedControl()) return stayOn(*refused);
        accepted(*typed);
        accepted(ok);
        return Answer::Handled;
    }
    update();
    if (isView()) {
        close(WindowResponse::Cancelled);
        return Answer::Handled;
    }
    if (isDelete()) {
        try {
            record_->remove();
        } catch (const DatabaseError& error) {
            reportSaveFailure(error);
            return Answer::Handled;
        }
        close(WindowResponse::Completed);
        return Answer::Handled;
    }
    if (!acceptAll() || takeCompleted() != Answer::GoOn) return Answer::Handled;
    try {
        if (!savedBefore()) save();
    } catch (const DatabaseError& error) {
        if (error.isOutcomeUnknown()) unsettledSave_ = error.unsettledTransaction();
        reportSaveFailure(error);
        return Answer::Handled;
    }
    auto& history = historyOf(procedureName());
    history.clear();
    for (const auto field : historyFields) history.push_back(field.text());

    if (isInsert() && staysOpenAfterInsert) {
        primedRowStored_ = false;
        setResponse(WindowResponse::Completed);
        if (prime()) {
            // The next row is readied as the first one was.
            if (primeUpdate() != Answer::GoOn) {
                close(WindowResponse::Completed);
                return Answer::Handled;
            }
            original_ = record_->texts();
            for (auto* control : controls()) control->keepAccepted();
            settleLater();
            return Answer::Handled;
        }
    }
    primedRowStored_ = false;
    close(WindowResponse::Completed);
    return Answer::Handled;
}

/// What the form's own rules filled in while it opened is not the user's: Cancel asks only about what the
/// user typed since.
void Form::settled()
{
    original_ = record_->texts();
}

Answer Form::cancelForm()
{
    update();
    const bool typed = record_->texts() != original_;
    if (asksBeforeCancel && !isView() && typed &&
        !confirm("Are you sure you want to cancel?", "Cancel", Button::No))
        return Answer::Handled;
    if (response() == WindowResponse::Running) setResponse(WindowResponse::Cancelled);
    close();
    return Answer::Handled;
}

Answer Form::standardKey(Key key)
{
    if (key == historyKey) {
        restoreFromHistory();
        return Answer::Handled;
    }
    return Answer::GoOn;
}

Answer Form::standardWindowEvent(WindowEvent)
{
    return Answer::GoOn;
}

void Form::restoreFromHistory()
{
    const auto& history = historyOf(procedureName());
    if (!native()) return;
    // Before the first save of this thread the history is empty, and so the key empties the entry.
    const bool empty = history.size() != historyFields.size();
    for (auto* control : controls()) {
        auto* shown = control->native();
        if (!shown || shown->widget != QApplication::focusWidget()) continue;
        // What the user may not type, the history key does not fill in either.
        if (control->readOnly() || control->disabled() || control->hidden()) continue;
        for (std::size_t field = 0; field < historyFields.size(); ++field)
            if (historyFields[field] == control->field()) {
                if (auto* entry = qobject_cast<QLineEdit*>(shown->widget))
                    entry->setText(empty ? QString{}
                                         : QString::fromStdString(control->picture().show(history[field])));
                shown->editing = true;
            }
    }
}

void Form::removePrimedRow()
{
    try {
        record_->remove();
    } catch (const DatabaseError& error) {
        // A cancelled row must not stay behind because the connection had dropped meanwhile: removing a
        // row by its key may safely be tried again, on a new connection.
        if (!error.isConnectionLost()) throw;
        record_->remove();
    }
    record_->clear();
}

void Form::finish()
{
    if (response() == WindowResponse::Completed && !primedRowStored_) return;
    try {
        if (primedRowStored_) {
            primedRowStored_ = false;
            removePrimedRow();
        } else if (isChange() && record_->isStored() && !opened_.values.empty()) {
            // The caller's buffer holds the row as it was, and knows it as the stored row it was. A form
            // abandoned while it set itself up has not taken the row yet: there is nothing to put back.
            record_->restore(opened_);
        }
    } catch (const DatabaseError& error) {
        showFileError(error.what());
    }
    cancelled();
}

} // namespace kestramole
