#pragma once

// The screen side of windows and controls, in Qt. Only platform/ui, the test driver and the host include
// this header.

#include "platform/ui/window.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace kestramole {

/// A control's widget and its prompt.
struct NativeControl {
    Control& control;
    QWidget* widget;
    QLabel* prompt = nullptr;
    bool editing = false; ///< the user has typed since the field was last shown

    NativeControl(Control& owner, QWidget* shown) : control{owner}, widget{shown} {}
    virtual ~NativeControl() = default;
    /// Brings the widget in line with the control's states, caption and field.
    virtual void show();
    /// Takes what was typed into the field; false, with the field unchanged, when it cannot hold it.
    virtual bool commit() { return true; }
};

/// The dialog of a running window.
struct NativeWindow : QDialog {
    Window& window;
    std::vector<std::unique_ptr<NativeControl>> controls;

    explicit NativeWindow(Window& owner);

    void build(const Layout& layout);
    /// Sizes the window to its contents as their states now stand.
    void fit();
    /// Puts the focus on the first field that takes it, unless the window's own rules have chosen one:
    /// the user types at once, whether or not the desktop gives new windows the focus.
    void focusFirstField();
    void reject() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Sends a locator's keys of moving through rows to the list it leads; false for other keys.
    bool forwardToLedList(QObject* watched, QKeyEvent* event);
    /// Ctrl+Tab and Ctrl+Page Down turn to the next page shown, with Shift or Page Up to the one before,
    /// and the focus goes to its first field; false for other keys.
    bool turnPage(Key key);
    /// Turns every tab sheet that the widget lies in to the widget's page, so that the user sees the field
    /// that a rule sends the focus to.
    void showPageOf(QWidget& widget);
    /// Ctrl+Enter presses OK; false for other keys or a window without OK.
    bool pressOk(Key key);
    void closeEvent(QCloseEvent* event) override;
    NativeControl* nativeOf(const Control& control) const;
    /// Tells the user, at the entry itself, that it must be filled in before OK can save.
    void askToFill(const Control& control);
    void setTimer(int milliseconds);
    /// A frame without a caption whose contents are all hidden is hidden too: an empty box on the screen
    /// looks like a button that does nothing.
    void hideEmptyFrames();

    struct Frame {
        QGroupBox* box;
        const Control* control;
    };
    /// Inner frames come before the frames that hold them.
    std::vector<Frame> frames;
    /// Frames that stand one below the other in a column: their prompts line up as one column's do.
    std::vector<std::vector<QFormLayout*>> stackedFrames;
    void alignStackedPrompts();
    /// Buttons in a row with a frame of buttons, each held a little low so as to stand in line with the
    /// frame's own.
    struct BesideFrame {
        QBoxLayout* holder;
        QGroupBox* frame;
    };
    std::vector<BesideFrame> besideFrames;
    void alignButtonsBesideFrames();

    QTimer* timer = nullptr;
    bool activatedBefore = false;
};

/// The window now being built, whose members enter themselves into it.
Window& constructingWindow();

/// The text of a window, prompt or column as the module's translator gives it, "|" as a line break.
QString translated(std::string_view text);

/// Told of every window once it is on the screen, inside its event loop: how tests drive windows.
std::function<void(Window&)>& windowOpenedObserver();

/// Makes the application for windows when there is none: the host has one, tests and tools get one.
void ensureApplication();

} // namespace kestramole
