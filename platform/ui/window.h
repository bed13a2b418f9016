#pragma once

#include "platform/ui/layout.h"
#include "platform/ui/message.h"

#include <deque>
#include <functional>
#include <memory>

// A window procedure's window. The procedure derives from Window (or from Form or ListWindow), declares its
// controls as members, places them in layout(), and overrides the operations whose standard handling it
// changes. Every operation answers GoOn to let the standard handling follow, Handled when it has finished
// the event itself or refused the action, End to close the window, and, from init(), Refused to keep the
// window from opening.
//
// Events are handled one at a time, in the order they happened. An event posted by a handler waits until
// that handler has returned, even when the handler opens another window in the meantime.

namespace kestramole {

class Browse;
class Rights;
struct NativeWindow;

/// A key as the platform numbers it, with Ctrl, Shift or Alt.
struct Key {
    int code = 0;
    int modifiers = 0;
    bool operator==(const Key&) const = default;
};

namespace Keys {
extern const Key Enter, Escape, Insert, Delete, F2, F3, F4, F5, F8, F9, F10, CtrlF8, CtrlQuote, CtrlH,
    CtrlHome, CtrlEnd, CtrlS;
} // namespace Keys

enum class WindowEvent {
    Opened,
    Closing,
    FocusRegained, ///< the user came back to the window from another one
    Refresh,       ///< the suite asks every list of the window to read its rows again
    Timer,
};

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    /// Opens the window, runs it until it closes and answers its response: what a window procedure returns
    /// in GLOBALRESPONSE.
    WindowResponse run();

    WindowRequest request() const { return request_; }
    const std::string& procedureName() const { return procedureName_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    /// A title followed by what it is about ("Select Line Detail from", " INV202600002"): the title is
    /// translated, the rest is shown as it is.
    void setTitle(std::string title, std::string about);
    bool isOpen() const { return native_ != nullptr && !closing_; }

    // What handlers do.
    /// Puts the focus on a control. During the accept-all pass this also ends the pass.
    void select(Control& control);
    /// Has the control accepted again once the current handler has returned.
    void post(Control& control);
    /// Shows every control's field anew. Done after every event anyway.
    void display();
    /// Shows the window as its controls now stand at once, laid out and painted: for a handler that is
    /// about to wait on a long call, whose window would otherwise show the change only after it.
    void redisplay();
    /// Takes what the user is typing into the fields, without accepting it.
    void update();
    /// The control that the user is typing into and has not left yet; none when there is none.
    Control* typedControl() const;
    /// Accepts every control again in window order, as OK does; false when one took the focus back.
    bool acceptAll();
    bool acceptingAll() const { return acceptingAll_; }
    /// Whether the control now being accepted was accepted by the Enter key.
    bool acceptedByEnter() const { return byEnter_; }
    void setResponse(WindowResponse response) { response_ = response; }
    WindowResponse response() const { return response_; }
    /// Ends the window once the current handler has returned.
    void close();
    void close(WindowResponse response);
    /// Sends the window the given keys' events through takeKey().
    void alert(Key key);
    /// A timer event every `milliseconds`; 0 stops it.
    void setTimer(int milliseconds);
    /// Has every list read its rows again; the suite's refresh request does the same.
    void refresh();

    /// Runs a picker with the select request, as the form's lookups do; a window that only shows its
    /// record opens none and answers cancelled. A family of windows may add what follows every lookup.
    virtual WindowResponse runPicker(const std::function<void()>& picker,
                                     WindowRequest request = WindowRequest::Select);
    /// Looks an entry's value up: the value goes into the picker's key, and the key of the row chosen
    /// comes back into the entry, which is then accepted again so that its rules run.
    bool lookUp(Control& entry, Field pickerKey, const std::function<void()>& picker);

    /// Refuses a changed value: puts the last accepted one back, shows a warning and keeps the focus there.
    Answer refuse(Control& control, std::string_view warning);
    /// Shows a warning and keeps the focus on the control.
    Answer stayOn(Control& control, std::string_view warning = {});
    /// A "Warning" of this window, with the icon that its family gives its warnings.
    void showWarning(std::string_view text) const;
    /// The icon of the window's warnings: the stop icon, unless the family's rules call for a milder one.
    virtual Icon warningIcon() const;

    // For the platform.
    const std::vector<Control*>& controls() const { return controls_; }
    const std::vector<Browse*>& lists() const { return lists_; }
    Rights* rights() const { return rights_; }
    NativeWindow* native() const { return native_.get(); }
    void enter(Control& control);
    void enter(Browse& list);
    void enter(Rights& rights) { rights_ = &rights; }
    /// What the screen tells the window.
    void accepted(Control& control, bool byEnter = false);
    void selected(Control& control);
    void rightClicked(Control& control);
    void newSelection(Browse& list);
    void windowEvent(WindowEvent event);
    void keyPressed(Key key);
    bool isAlerted(Key key) const;

protected:
    explicit Window(std::string procedureName, std::string title = {});

    virtual Layout layout() = 0;

    // The procedure's own operations.
    /// Before the window opens; Refused keeps it closed.
    virtual Answer init() { return Answer::GoOn; }
    /// Once the window is on the screen, before the user can act.
    virtual void opened() {}
    /// Before a control's own rule and the standard handling.
    virtual Answer takeAccepted(Control&) { return Answer::GoOn; }
    /// After the standard handling of an accepted control.
    virtual Answer afterAccepted(Control&) { return Answer::GoOn; }
    virtual Answer takeSelected(Control&) { return Answer::GoOn; }
    /// The highlighted row of a list moved.
    virtual Answer takeNewSelection(Browse&) { return Answer::GoOn; }
    virtual Answer takeWindowEvent(WindowEvent) { return Answer::GoOn; }
    /// An alerted key.
    virtual Answer takeKey(Key) { return Answer::GoOn; }
    /// After every event of the window.
    virtual void afterEvent() {}
    /// Once the window is on the screen and has handled what its opening caused, before the user acts.
    virtual void settled() {}
    /// When the window has closed.
    virtual void kill() {}

    // What the families of windows (forms, lists) add beneath the procedure's own operations.
    virtual Answer prepare() { return Answer::GoOn; }
    virtual void prepared() {}
    virtual Answer standardAccepted(Control&) { return Answer::GoOn; }
    virtual Answer standardKey(Key) { return Answer::GoOn; }
    virtual Answer standardWindowEvent(WindowEvent) { return Answer::GoOn; }
    virtual void finish() {}
    /// Cancel without a question and close before the window is seen.
    void closeUnseen() { closesUnseen_ = true; }
    /// Has settled() run once the events that the current handler caused have been handled.
    void settleLater();

public:
    /// The OK and Cancel buttons of a form, for OkCancel{} in a layout.
    virtual Control* okButton() { return nullptr; }
    virtual Control* cancelButton() { return nullptr; }
    /// The list whose highlight the keys of moving through rows move while this entry has the focus, as a
    /// locator's do: one types a few letters and goes on down the rows without leaving the entry.
    virtual Browse* listLedBy(const Control&) { return nullptr; }

private:
    struct Event {
        enum class Kind { Accepted, Selected, NewSelection, Window, Key, RightClick, Settled } kind;
        Control* control = nullptr;
        Browse* list = nullptr;
        WindowEvent windowEvent = WindowEvent::Opened;
        Key key;
        bool byEnter = false;
    };

    void queue(Event event);
    void handle(const Event& event);
    void handleAccepted(Control& control, bool byEnter);
    /// Leaves what was typed into the control on the screen, unaccepted, while its field goes back.
    void keepTyped(Control& control);
    /// Forgets the buttons pressed among the first `count` events waiting.
    void dropPresses(std::size_t count);
    void handleKey(Key key);
    bool ends(Answer answer);

    std::string procedureName_;
    std::string title_;
    std::string titleAbout_;
    WindowRequest request_ = WindowRequest::None;
    WindowResponse response_ = WindowResponse::Running;
    std::vector<Control*> controls_;
    std::vector<Browse*> lists_;
    std::vector<Key> alerted_;
    Rights* rights_ = nullptr;
    std::deque<Event> pending_;
    std::unique_ptr<NativeWindow> native_;
    int timerMilliseconds_ = 0;
    /// The control that the window's rules chose while it was being set up, before it was on the screen.
    Control* focusAskedBeforeShown_ = nullptr;
    bool handling_ = false;
    bool acceptingAll_ = false;
    bool focusTakenBack_ = false;
    bool byEnter_ = false;
    bool closing_ = false;
    bool closesUnseen_ = false;
};

/// Builds a procedure's window and runs it: the body of an exported window procedure.
///     extern "C" void FARSALESREP2() { runWindow<SalesRepForm>(); }
template <std::derived_from<Window> W, class... Arguments>
void runWindow(Arguments&&... arguments)
{
    W window{std::forward<Arguments>(arguments)...};
    GLOBALRESPONSE = window.run();
}

} // namespace kestramole
