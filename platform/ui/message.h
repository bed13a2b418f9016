#pragma once

#include <stdexcept>
#include <string_view>

// Message boxes. A "|" in a text breaks the line. Tests watch every box through messageObserver().

namespace kestramole {

enum class Icon { None, Information, Exclamation, Question, Stop };

/// The buttons of a box, to be combined: Button::Yes | Button::No.
enum class Button : unsigned { None = 0, Ok = 1, Yes = 2, No = 4, Cancel = 8, Retry = 16, Abort = 32 };

constexpr Button operator|(Button first, Button second)
{
    return static_cast<Button>(static_cast<unsigned>(first) | static_cast<unsigned>(second));
}

constexpr bool has(Button set, Button one)
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

/// Shows a box and waits for it; answers the button pressed (Cancel, or the only button, for Esc).
/// Without a default button the first one offered is the default.
Button message(std::string_view text, std::string_view caption = "", Icon icon = Icon::None,
               Button buttons = Button::Ok, Button defaultButton = Button::None);

/// A rule was broken: "Warning", with the stop icon unless the rule calls for a milder one.
void warn(std::string_view text, Icon icon = Icon::Stop);
/// A hard error: "Error", with the stop icon.
void showError(std::string_view text);
/// A notice: "Information", with the information icon.
void inform(std::string_view text);
/// A statement failed: "File Error" with the driver's message and the stop icon.
void showFileError(std::string_view driverMessage);
/// Yes or No, with the question icon; Yes is the default unless told otherwise.
bool confirm(std::string_view text, std::string_view caption, Button defaultButton = Button::Yes);

/// Thrown to abandon the action under way: the window stays open with what was typed.
class AbandonedAction : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The runtime's stop: shows the message and offers to end the program. When the user goes on, the
/// action under way is abandoned (AbandonedAction).
[[noreturn]] void stop(std::string_view text);

/// What a test sees of a box: its caption, text and icon; it answers with one of the offered buttons.
/// Without an observer the box is shown to the user.
struct MessageSeen {
    std::string_view caption;
    std::string_view text;
    Icon icon;
    Button buttons;
    Button defaultButton;
};
using MessageObserver = Button (*)(const MessageSeen& seen, void* context);
void observeMessages(MessageObserver observer, void* context);

} // namespace kestramole
