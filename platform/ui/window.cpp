/*
 * Runs a window procedure's window from its construction to its response. run() takes the request
 * from GLOBALREQUEST, calls the set-up hooks, builds the native window, waits in its loop and then
 * cleans up, and runWindow() passes the response on. What the screen or a handler reports becomes
 * an Event in pending_, and queue() hands the events one by one to handle(), which asks the
 * procedure's hooks and those of its window family. The hooks steer this through their Answer,
 * which ends() interprets. The flag closing_ stops both the event loop and an opening still under
 * way.
 */
#include "platform/ui/window.h"

#include "platform/data/connection.h"
#include "platform/data/reading_once.h"
#include "platform/ui/environment.h"
#include "platform/ui/message.h"
#include "platform/ui/native.h"
#include "platform/ui/rights.h"
#include "platform/ui/translator.h"

#include <QLayout>
#include <QLineEdit>
#include <QTimer>

#include <optional>
#include <utility>

namespace kestramole {
namespace {

// Set by the Window constructor and cleared when that window runs or is destroyed, so it is filled
// just while a procedure's members are being made. Each thread has its own.
thread_local Window* beingBuilt = nullptr;

/// The procedure in whose window errors happen, for as long as the window is open.
class ProcedureNamed {
public:
    explicit ProcedureNamed(const std::string& name) : errors_{windowEnvironment().errors}
    {
        // The destructor calls this again without a name, so every way out of run(), an early
        // return or an exception included, takes the name back.
        if (errors_) errors_->SETPROCEDURENAME(name);
    }
    ~ProcedureNamed()
    {
        if (errors_) errors_->SETPROCEDURENAME();
    }
    ProcedureNamed(const ProcedureNamed&) = delete;

private:
    ErrorClass* errors_;
};

} // namespace

thread_local WindowRequest GLOBALREQUEST = WindowRequest::None;
thread_local WindowResponse GLOBALRESPONSE = WindowResponse::Running;

namespace Keys {
const Key Enter{Qt::Key_Return, 0};
const Key Escape{Qt::Key_Escape, 0};
const Key Insert{Qt::Key_Insert, 0};
const Key Delete{Qt::Key_Delete, 0};
const Key F2{Qt::Key_F2, 0};
const Key F3{Qt::Key_F3, 0};
const Key F4{Qt::Key_F4, 0};
const Key F5{Qt::Key_F5, 0};
const Key F8{Qt::Key_F8, 0};
const Key F9{Qt::Key_F9, 0};
const Key F10{Qt::Key_F10, 0};
const Key CtrlF8{Qt::Key_F8, Qt::ControlModifier};
const Key CtrlQuote{Qt::Key_Apostrophe, Qt::ControlModifier};
const Key CtrlH{Qt::Key_H, Qt::ControlModifier};
const Key CtrlHome{Qt::Key_Home, Qt::ControlModifier};
const Key CtrlEnd{Qt::Key_End, Qt::ControlModifier};
const Key CtrlS{Qt::Key_S, Qt::ControlModifier};
} // namespace Keys

Window& constructingWindow()
{
    // A control made after run() has begun, or with no window under construction, ends up here.
    if (!beingBuilt) throw std::logic_error{"A control was made outside of a window."};
    return *beingBuilt;
}

std::function<void(Window&)>& windowOpenedObserver()
{
    static std::function<void(Window&)> observer;
    return observer;
}

WindowEnvironment& windowEnvironment()
{
    static WindowEnvironment environment;
    return environment;
}

Window::Window(std::string procedureName, std::string title)
    : procedureName_{std::move(procedureName)}, title_{std::move(title)}
{
    // The base constructor runs before the members of the derived class are made, so controls
    // declared as members already find their window through constructingWindow().
    beingBuilt = this;
}

Window::~Window()
{
    // Another window may have been constructed since; its entry must stay, hence the comparison.
    if (beingBuilt == this) beingBuilt = nullptr;
}

void Window::setTitle(std::string title)
{
    // Drops an earlier "about" text too, as it belonged to the old title.
    setTitle(std::move(title), {});
}

void Window::setTitle(std::string title, std::string about)
{
    title_ = std::move(title);
    titleAbout_ = std::move(about);
    if (native_) native_->setWindowTitle(translated(title_) + QString::fromStdString(titleAbout_));
}

void Window::enter(Control& control)
{
    controls_.push_back(&control);
}

void Window::enter(Browse& list)
{
    lists_.push_back(&list);
}

// The order of the steps matters: rights, init(), prepare(), native window, prepared(), opened(),
// then showing. Until native_ exists, display() and update() do nothing and select() just
// remembers its control. A return before prepare() skips finish(), while the later ones run
// finish() and then kill().
WindowResponse Window::run()
{
    ensureApplication();
    if (beingBuilt == this) beingBuilt = nullptr;
    const ProcedureNamed named{procedureName_};
    request_ = GLOBALREQUEST;
    focusAskedBeforeShown_ = nullptr;
    const auto answer = [this]() -> WindowResponse {
        // A window that closed without anyone setting a response counts as cancelled, so the
        // caller does not get Running from here.
        return response_ == WindowResponse::Running ? WindowResponse::Cancelled : response_;
    };
    // A window that fails while it is being set up leaves nothing behind, a primed row included.
    const auto abandon = [&](const std::exception& error) {
        // An AbandonedAction ends the opening without a message. The clean-up below runs wherever
        // the failure came from, so overrides of finish() and kill() can be called here without
        // init() or prepare() having run.
        if (dynamic_cast<const DatabaseError*>(&error))
            showFileError(error.what());
        else if (!dynamic_cast<const AbandonedAction*>(&error))
            showError(error.what());
        response_ = WindowResponse::Cancelled;
        closing_ = true;
        finish();
        kill();
        native_.reset();
        return WindowResponse::Cancelled;
    };

    // Until the clerk can work in it, the window reads what cannot change meanwhile only once.
    std::optional<ReadingOnce> opening{std::in_place};
    try {
        if (rights_) {
            rights_->read();
            if (!rights_->hasAccess()) {
                ds_AccessMessage("AccessRestricted");
                // Without access the window normally ends here, before init(). The exception is an
                // insert under PrimeInsertUnseen: it goes through the whole set-up, so that
                // prepare() and opened() run, and is then cancelled without having been shown.
                if (rights_->withoutAccess() != Rights::WithoutAccess::PrimeInsertUnseen ||
                    request_ != WindowRequest::Insert)
                    return WindowResponse::Cancelled;
                closeUnseen();
            }
        }
        if (init() != Answer::GoOn) {
            kill();
            return answer();
        }
        // Cleared only after init(), which can therefore still read the request there; later code
        // uses request_.
        GLOBALREQUEST = WindowRequest::None;
        GLOBALRESPONSE = WindowResponse::Running;
        if (prepare() != Answer::GoOn) {
            finish();
            kill();
            return answer();
        }

        native_ = std::make_unique<NativeWindow>(*this);
        native_->setWindowTitle(translated(title_) + QString::fromStdString(titleAbout_));
        native_->build(layout());
        if (timerMilliseconds_ > 0) native_->setTimer(timerMilliseconds_);
        // Has to follow build(), since select() needs the control's native counterpart. The
        // exchange empties the field, so the wish is carried out once.
        if (auto* chosen = std::exchange(focusAskedBeforeShown_, nullptr)) select(*chosen);
        if (rights_) alert(Keys::CtrlF8);
        prepared();
        opened();
        if (rights_) rights_->apply();
        display();
    } catch (const std::exception& error) {
        return abandon(error);
    }
    if (closesUnseen_) {
        response_ = WindowResponse::Cancelled;
    } else {
        native_->fit();
        native_->show();
        native_->focusFirstField();
        // No event is being handled at this point, so the call returns only after Opened and all
        // that its handlers queued are done. That is why settled() can follow directly.
        windowEvent(WindowEvent::Opened);
        if (!closing_) settled();
        if (auto& observer = windowOpenedObserver(); observer && !closing_)
            QTimer::singleShot(0, native_.get(), [this, &observer] { observer(*this); });
        opening.reset();
        // A window opened while another one opens is worked in before that one goes on.
        const WaitingForUser working;
        // A handler may have closed the window during the opening. That close() came before this
        // loop began and could not end it, so the loop must not be entered.
        if (!closing_) native_->exec();
    }
    // Set before the hooks run, so that events they queue are discarded instead of handled.
    // native_ goes last, which leaves the controls on the screen reachable from finish() and
    // kill().
    closing_ = true;
    finish();
    kill();
    native_.reset();
    return answer();
}

void Window::select(Control& control)
{
    // Asking for the focus is how a rule objects during acceptAll(): the flag ends that pass and
    // makes it answer false.
    if (acceptingAll_) focusTakenBack_ = true;
    if (!native_) {
        // A window's rules may choose where the clerk starts while it is set up: the window starts there.
        focusAskedBeforeShown_ = &control;
        return;
    }
    if (auto* shown = native_->nativeOf(control)) {
        native_->showPageOf(*shown->widget);
        shown->widget->setFocus(Qt::OtherFocusReason);
        if (auto* entry = qobject_cast<QLineEdit*>(shown->widget)) entry->selectAll();
    }
}

void Window::settleLater()
{
    // Goes to the back of the queue, behind the events the current handler has already posted.
    // Called outside any handler, it is handled at once.
    queue({Event::Kind::Settled});
}

void Window::post(Control& control)
{
    queue({Event::Kind::Accepted, &control});
}

void Window::display()
{
    if (!native_) return;
    for (auto& control : native_->controls) control->show();
    native_->hideEmptyFrames();
}

void Window::redisplay()
{
    display();
    if (!native_) return;
    // A control that was hidden takes its place only once the layout has been worked out again.
    if (auto* layout = native_->layout()) layout->activate();
    native_->repaint();
}

void Window::update()
{
    if (!native_) return;
    // Only controls being edited are committed; the others keep the value their field already has.
    for (auto& control : native_->controls)
        if (control->editing) control->commit();
}

Control* Window::typedControl() const
{
    if (!native_) return nullptr;
    for (const auto& control : native_->controls)
        if (control->editing) return &control->control;
    return nullptr;
}

// Goes through the controls in the order they were entered and calls handleAccepted() directly,
// not through the queue, so the result is known on return. With three entries of which the second
// is required and empty, the first is accepted, the second gets the focus, the third is not
// reached and the answer is false.
bool Window::acceptAll()
{
    acceptingAll_ = true;
    focusTakenBack_ = false;
    for (auto* control : controls_) {
        const auto kind = control->kind();
        const bool holdsValue = kind == Control::Kind::Entry || kind == Control::Kind::TextBox ||
                                kind == Control::Kind::CheckBox || kind == Control::Kind::DropList ||
                                kind == Control::Kind::Option;
        if (!holdsValue || control->disabled() || !control->field()) continue;
        // A hidden control cannot be filled in by the user, so its emptiness does not stop the
        // pass; its rules still run below.
        if (control->required() && control->field().empty() && !control->hidden()) {
            // The page turns to the entry; without a word the user cannot tell why OK did not save.
            select(*control);
            if (native_) native_->askToFill(*control);
            break;
        }
        handleAccepted(*control, false);
        if (focusTakenBack_ || closing_) break;
    }
    acceptingAll_ = false;
    return !focusTakenBack_ && !closing_;
}

void Window::close()
{
    // Events still waiting are dropped by queue() once this is set. If the window is not visible
    // yet, the flag alone has to do the work: run() checks it before entering the loop.
    closing_ = true;
    if (native_ && native_->isVisible()) native_->done(0);
}

void Window::close(WindowResponse response)
{
    response_ = response;
    close();
}

void Window::alert(Key key)
{
    if (!isAlerted(key)) alerted_.push_back(key);
}

bool Window::isAlerted(Key key) const
{
    return std::ranges::find(alerted_, key) != alerted_.end();
}

void Window::setTimer(int milliseconds)
{
    // A window may start its timer while it opens, before it is on the screen.
    timerMilliseconds_ = milliseconds;
    if (native_) native_->setTimer(milliseconds);
}

void Window::refresh()
{
    windowEvent(WindowEvent::Refresh);
}

WindowResponse Window::runPicker(const std::function<void()>& picker, WindowRequest request)
{
    // Answering Cancelled makes lookUp() leave the entry as it is.
    if (request_ == WindowRequest::View) return WindowResponse::Cancelled;
    return call(picker, request);
}

// If the user typed "AB", update() puts it into the field and the picker starts with "AB" as its
// key; if the picker completes with the key "ABC", the entry receives "ABC". The new value is
// posted, not accepted on the spot, so its rules run after the current handler has returned.
bool Window::lookUp(Control& entry, Field pickerKey, const std::function<void()>& picker)
{
    update();
    pickerKey.assign(entry.field().text());
    if (runPicker(picker) != WindowResponse::Completed) return false;
    entry.field().assign(pickerKey.text());
    display();
    post(entry);
    return true;
}

void Window::showWarning(std::string_view text) const
{
    warn(text, warningIcon());
}

Icon Window::warningIcon() const
{
    return Icon::Stop;
}

// The value goes back before the warning appears and before select() marks the text. Answering
// Handled keeps handleAccepted() from recording the refused value as accepted.
Answer Window::refuse(Control& control, std::string_view warning)
{
    control.restoreAccepted();
    if (!warning.empty()) showWarning(warning);
    select(control);
    return Answer::Handled;
}

// Unlike refuse(), this leaves the field's value alone. The control's last accepted value also
// stays the old one, because Handled ends the chain before keepAccepted().
Answer Window::stayOn(Control& control, std::string_view warning)
{
    if (!warning.empty()) showWarning(warning);
    select(control);
    return Answer::Handled;
}

void Window::accepted(Control& control, bool byEnter)
{
    queue({Event::Kind::Accepted, &control, nullptr, {}, {}, byEnter});
}

void Window::selected(Control& control)
{
    queue({Event::Kind::Selected, &control});
}

void Window::rightClicked(Control& control)
{
    queue({Event::Kind::RightClick, &control});
}

void Window::newSelection(Browse& list)
{
    queue({Event::Kind::NewSelection, nullptr, &list});
}

void Window::windowEvent(WindowEvent event)
{
    queue({Event::Kind::Window, nullptr, nullptr, event});
}

void Window::keyPressed(Key key)
{
    queue({Event::Kind::Key, nullptr, nullptr, {}, key});
}

// The outermost call does the work; a call made while an event is being handled only appends and
// returns. An error ends the handling of its event, skipping afterEvent(), but neither the loop
// nor the window.
void Window::queue(Event event)
{
    pending_.push_back(event);
    if (handling_) return;
    handling_ = true;
    while (!pending_.empty() && !closing_) {
        // A copy, because pop_front() destroys the queued element.
        const auto next = pending_.front();
        pending_.pop_front();
        try {
            handle(next);
            afterEvent();
            if (rights_) rights_->apply();
        } catch (const DatabaseError& error) {
            if (auto* errors = windowEnvironment().errors) errors->report(error.what());
            showFileError(error.what());
        } catch (const AbandonedAction&) {
        } catch (const std::exception& error) {
            showError(error.what());
        }
        display();
    }
    pending_.clear();
    handling_ = false;
    if (closing_ && native_ && native_->isVisible()) native_->done(0);
}

// True means the event is finished and no later step may follow. End and Handled both give true;
// End also closes the window.
bool Window::ends(Answer answer)
{
    if (answer == Answer::End) close();
    return answer != Answer::GoOn;
}

void Window::handle(const Event& event)
{
    switch (event.kind) {
    case Event::Kind::Accepted:
        // Hot keys and posted events of a control that is disabled itself do nothing.
        if (!event.control->disabled()) handleAccepted(*event.control, event.byEnter);
        break;
    case Event::Kind::Selected: ends(takeSelected(*event.control)); break;
    case Event::Kind::NewSelection: ends(takeNewSelection(*event.list)); break;
    case Event::Kind::Window:
        // Rights granted or withdrawn meanwhile take effect when the user comes back to the window.
        if (event.windowEvent == WindowEvent::FocusRegained && rights_) {
            rights_->read();
            rights_->liftAll();
            rights_->apply();
        }
        // The lists are reset first, so the procedure's own handling of Refresh comes after that.
        if (event.windowEvent == WindowEvent::Refresh)
            for (auto* shown : lists_) shown->reset();
        if (!ends(takeWindowEvent(event.windowEvent))) ends(standardWindowEvent(event.windowEvent));
        break;
    case Event::Kind::Key: handleKey(event.key); break;
    case Event::Kind::Settled: settled(); break;
    case Event::Kind::RightClick:
        if (!event.control->disabled() && event.control->rightClicked) ends(event.control->rightClicked());
        break;
    }
}

// Asks takeAccepted(), the control's own rule, standardAccepted() and afterAccepted() in turn; the
// first answer other than GoOn stops the chain. The value is recorded as accepted only if all of
// them let it pass, so a hook that answers Handled also gives that up and drops waiting button
// presses.
void Window::handleAccepted(Control& control, bool byEnter)
{
    // Calls nest: the handler of an OK button may run acceptAll(), which accepts each entry with
    // byEnter false. Afterwards the button's own flag must be back.
    const bool wasByEnter = byEnter_;
    byEnter_ = byEnter;
    // A button pressed while a value was still being typed waits behind that value; when the value is
    // refused, the press is forgotten, so that the user mends the value before OK goes on with it.
    const bool typedValue =
        control.kind() == Control::Kind::Entry || control.kind() == Control::Kind::TextBox;
    // Counted before the rules run, so that presses they post themselves are not forgotten.
    const auto waitingBefore = pending_.size();
    const auto refused = [&] {
        if (typedValue) dropPresses(waitingBefore);
        byEnter_ = wasByEnter;
    };
    try {
        if (ends(takeAccepted(control)) || (control.accepted && ends(control.accepted())) ||
            ends(standardAccepted(control)) || ends(afterAccepted(control))) {
            refused();
            return;
        }
    } catch (const DatabaseError& error) {
        // Must come before restoreAccepted(): keepTyped() compares the field with the last
        // accepted value and shows it, and after the restore the typed text would be gone.
        if (error.isConnectionLost()) keepTyped(control);
        control.restoreAccepted();
        refused();
        throw;
    } catch (...) {
        // A rule that could not be checked refuses the value: the last accepted one comes back.
        control.restoreAccepted();
        refused();
        throw;
    }
    control.keepAccepted();
    byEnter_ = wasByEnter;
}

void Window::keepTyped(Control& control)
{
    // The rule could not be checked because the server was away: what the user typed stays in the entry,
    // not yet accepted, so that the next try (leaving it, or OK) checks it once the server answers.
    const bool typedValue =
        control.kind() == Control::Kind::Entry || control.kind() == Control::Kind::TextBox;
    auto* shown = native_ ? native_->nativeOf(control) : nullptr;
    if (!typedValue || !shown || control.field().text() == control.lastAccepted()) return;
    shown->editing = false;
    shown->show();
    // Marked as being edited again, the control is found by typedControl(), and update() commits
    // its text to the field once more.
    shown->editing = true;
}

void Window::dropPresses(std::size_t count)
{
    // A nested acceptance may already have removed events, leaving fewer than were counted.
    // Example: an OK press and a selection wait, count is 2, and a rule posts another press. The
    // OK press is erased and count falls to 1, the selection is passed over, and the posted press
    // remains.
    count = std::min(count, pending_.size());
    for (std::size_t at = 0; at < count;) {
        const auto& event = pending_[at];
        if (event.kind == Event::Kind::Accepted && event.control->kind() == Control::Kind::Button) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(at));
            --count;
        } else {
            ++at;
        }
    }
}

void Window::handleKey(Key key)
{
    if (rights_ && key == Keys::CtrlF8) {
        rights_->registerList();
        return;
    }
    // For keys the family's handling comes first and the procedure's takeKey() second, the reverse
    // of accepted controls and window events. A key that standardKey() finishes does not reach
    // takeKey(), even if alerted.
    if (ends(standardKey(key))) return;
    if (isAlerted(key)) ends(takeKey(key));
}

} // namespace kestramole
