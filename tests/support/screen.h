#pragma once

#include "platform/ui/message.h"
#include "platform/ui/request.h"
#include "tests/support/database.h"

#include <QSize>

#include <deque>

// Scenario tests drive the real windows with keys and clicks, as a clerk would:
//
//     as("CLERK").open(TARSALESREP2, [&](Screen list) {
//         list.press("&Insert", [&](Screen form) {
//             form.type("Sales Rep ID:", "S09").type("Supervisor ID:", "SPV1").press("OK");
//         });
//     });
//
// A window's story runs while the window is open; a window still open at its end is cancelled. A message
// box that the test does not expect fails it.

namespace kestramole {

class Window;
class Browse;
class Control;
class ScreenTest;

/// The screen that the windows of tests open on: the smallest that the windows are laid out for.
constexpr QSize testScreen{1366, 768};

class Screen {
public:
    using Story = std::function<void(Screen)>;

    explicit Screen(Window& window, ScreenTest& test) : window_{&window}, test_{&test} {}

    Window& window() const { return *window_; }
    std::string title() const;

    // A caption followed by "#2" names the second control of that caption, "#3" the third.

    /// Types into the entry of that prompt or caption and leaves it with Tab (or Enter).
    Screen& type(std::string_view caption, std::string_view text);
    /// The same, into that control of the window.
    Screen& type(Control& control, std::string_view text);
    Screen& typeAndEnter(std::string_view caption, std::string_view text);
    /// Types as a barcode scanner does, "\n" for its Enter and "\t" for Tab: every key is queued at once,
    /// and each reaches the control that has the focus when its turn comes.
    Screen& scan(std::string_view keys);
    /// Clicks a button; a window that it opens plays the story.
    Screen& press(std::string_view caption);
    Screen& press(std::string_view caption, const Story& story);
    /// Presses keys in the control that has the focus: "Insert", "Delete", "Enter", "Ctrl+F8", "Escape".
    Screen& key(std::string_view keys);
    Screen& key(std::string_view keys, const Story& story);
    /// Puts the focus on the control of that prompt or caption.
    Screen& focus(std::string_view caption);
    /// Clicks the heading of the list's column of that title.
    Screen& clickHeading(std::string_view title);
    /// Clicks the row that holds this text in some column, in the first of the window's lists that has one.
    Screen& choose(std::string_view cellText);
    Screen& doubleClick(std::string_view cellText, const Story& story);
    /// Turns the sheet of tabs to the page of that caption, as a click on its tab would.
    Screen& turnTo(std::string_view page);
    /// A double click that opens no window, such as one that marks the row.
    Screen& doubleClick(std::string_view cellText);
    /// Chooses the entry of the drop list of that prompt that shows this text, as a click on it would.
    Screen& chooseEntry(std::string_view caption, std::string_view entry);

    /// The next message box must be this one (text with "|" for its line breaks); it is answered with
    /// its default button unless answer() said otherwise before.
    Screen& expectMessage(std::string_view caption, std::string_view text);
    /// The same, shown with that icon.
    Screen& expectMessage(std::string_view caption, std::string_view text, Icon icon);

    std::string value(std::string_view caption) const;
    bool isEnabled(std::string_view caption) const;
    bool isVisible(std::string_view caption) const;
    bool isReadOnly(std::string_view caption) const;
    /// Whether the entry shows its value in red, as one past its limit.
    bool isInRed(std::string_view caption) const;
    bool hasFocus(std::string_view caption) const;
    /// Whether the list that has a column of that title takes clicks and keys.
    bool isListEnabled(std::string_view columnTitle) const;
    /// The rows of the first list, each as its cells joined by "|".
    std::vector<std::string> rows() const;
    std::optional<std::string> highlightedRow() const;
    /// Writes a picture of the window.
    void grab(const std::string& path) const;

private:
    Control& control(std::string_view caption) const;

    Window* window_;
    ScreenTest* test_;
};

/// A test of windows on the demo company, signed in as one of its logins.
class ScreenTest : public DatabaseTest {
public:
    /// Signs in; the demo company's supervisor is ADMIN, its clerk CLERK, its approvers ANN and BOB.
    ScreenTest& as(std::string_view login);
    /// Runs a window procedure with a request; its window plays the story. Answers GLOBALRESPONSE.
    WindowResponse open(const std::function<void()>& procedure, const Screen::Story& story,
                        WindowRequest request = WindowRequest::Change);
    /// The next message box is answered with this button instead of its default one.
    void answer(Button button) { answers_.push_back(button); }
    /// From now on a window that no story waits for, such as a picker that a rule calls up, is cancelled as
    /// soon as it opens, rather than failing the test.
    void cancelOtherWindows() { cancelsOtherWindows_ = true; }

    // For Screen.
    void expectWindow(const Screen::Story& story) { stories_.push_back(story); }
    struct Seen {
        std::string caption;
        std::string text;
        Icon icon = Icon::None;
    };
    std::deque<Seen>& messages() { return messages_; }

protected:
    void SetUp() override;
    void TearDown() override;

private:
    static Button observe(const MessageSeen& seen, void* context);
    void play(Window& window);

    std::deque<Screen::Story> stories_;
    std::deque<Button> answers_;
    std::deque<Seen> messages_;
    bool cancelsOtherWindows_ = false;
};

} // namespace kestramole
