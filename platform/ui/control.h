#pragma once

#include "platform/ui/request.h"
#include "platform/values/field.h"
#include "platform/values/picture.h"

#include <functional>
#include <string>
#include <vector>

// The controls of a window. Each is a member of its window, declared once with its caption and the field it
// edits, and placed by the window's layout. Their states are the window's to change at any time; the
// screen follows.

namespace kestramole {

class Window;
struct NativeControl;

/// The states of a control, independent of each other. A control that a right disables stays disabled
/// whatever the window does, because rights are kept apart from these.
enum class States : unsigned {
    None = 0,
    Hidden = 1,
    Disabled = 2,
    ReadOnly = 4,
    Skip = 8,
    Required = 16,
    /// Shown in red: a value past its limit, which the user should see at a glance.
    Alarm = 32,
};

constexpr States operator|(States first, States second)
{
    return static_cast<States>(static_cast<unsigned>(first) | static_cast<unsigned>(second));
}

constexpr bool has(States set, States one)
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

inline constexpr States Hidden = States::Hidden;
inline constexpr States Disabled = States::Disabled;
inline constexpr States ReadOnly = States::ReadOnly;
inline constexpr States Skip = States::Skip;
inline constexpr States Required = States::Required;
inline constexpr States Alarm = States::Alarm;

using Handler = std::function<Answer()>;

class Control {
public:
    enum class Kind {
        Entry,
        TextBox,
        Button,
        CheckBox,
        Option,
        DropList,
        Prompt,
        List,
        Group,
        Tab,
        Tabs,
    };

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    Kind kind() const { return kind_; }
    Window& window() const { return *window_; }
    /// As designed, before translation.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    Field field() const { return field_; }
    const Picture& picture() const { return picture_; }
    void setPicture(std::string_view notation);

    bool hidden() const { return has(states_, Hidden) || rightsHide_; }
    bool disabled() const { return has(states_, Disabled) || rightsDisable_; }
    bool readOnly() const { return has(states_, ReadOnly) || rightsReadOnly_; }
    bool skipped() const { return has(states_, Skip); }
    bool required() const { return has(states_, Required); }
    bool alarmed() const { return has(states_, Alarm); }
    void hide(bool hidden = true) { setState(Hidden, hidden); }
    void unhide() { setState(Hidden, false); }
    void disable(bool disabled = true) { setState(Disabled, disabled); }
    void enable(bool enabled = true) { setState(Disabled, !enabled); }
    void setReadOnly(bool readOnly = true) { setState(ReadOnly, readOnly); }
    void skip(bool skipped = true) { setState(Skip, skipped); }
    void require(bool required = true) { setState(Required, required); }
    void alarm(bool alarmed = true) { setState(Alarm, alarmed); }
    /// An entry that the user may type into and reach with the tab key, or, given false, one that is
    /// read-only and skipped.
    void setEditable(bool editable = true)
    {
        setReadOnly(!editable);
        skip(!editable);
    }

    /// The control's own rule, run when it is accepted: a button pressed, an entry left after a change.
    Handler accepted;
    /// A right mouse click on a button.
    Handler rightClicked;
    /// The help text shown when the mouse rests on the control.
    std::string tip;

    /// The text the field held when it was last accepted; a refused change puts it back.
    const std::string& lastAccepted() const { return lastAccepted_; }
    void keepAccepted() { lastAccepted_ = field_ ? field_.text() : std::string{}; }
    void restoreAccepted() const
    {
        if (field_) field_.assign(lastAccepted_);
    }

    // For the platform: rights, and the control on the screen.
    void restrictByRight(bool hide, bool disable, bool readOnly);
    void liftRights() { restrictByRight(false, false, false); }
    NativeControl* native() const { return native_; }
    void attach(NativeControl* native);
    /// What the window shows for the field now.
    std::string shownText() const;

protected:
    Control(Kind kind, std::string caption, Field field = {});

    void applyOption(std::string_view picture) { setPicture(picture); }
    void applyOption(const char* picture) { setPicture(picture); }
    void applyOption(States states) { states_ = states_ | states; }
    template <std::invocable F>
    void applyOption(F&& handler)
    {
        accepted = [handler = std::forward<F>(handler)]() -> Answer {
            if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
                handler();
                return Answer::GoOn;
            } else {
                return handler();
            }
        };
    }

private:
    void setState(States state, bool on);
    void changed();

    Kind kind_;
    Window* window_;
    std::string caption_;
    Field field_;
    Picture picture_;
    States states_ = States::None;
    bool rightsHide_ = false;
    bool rightsDisable_ = false;
    bool rightsReadOnly_ = false;
    std::string lastAccepted_;
    NativeControl* native_ = nullptr;
};

/// A text, number, date or time that the user types; its picture says how it is shown and read.
///     Entry quantity{"Quantity:", line.QT, "@n-25.4", Required, [this] { return checkQuantity(); }};
class Entry : public Control {
public:
    template <class... Options>
    Entry(std::string caption, Field field, Options&&... options)
        : Control{Kind::Entry, std::move(caption), field}
    {
        (applyOption(std::forward<Options>(options)), ...);
    }
};

/// A text of several lines.
class TextBox : public Control {
public:
    template <class... Options>
    TextBox(std::string caption, Field field, Options&&... options)
        : Control{Kind::TextBox, std::move(caption), field}
    {
        (applyOption(std::forward<Options>(options)), ...);
    }

    /// The lines it shows at once; 0 lets it grow with the window.
    int lines = 0;
};

/// A fixed text beside other controls, whose caption the window may change.
class Prompt : public Control {
public:
    explicit Prompt(std::string caption) : Control{Kind::Prompt, std::move(caption)} {}
};

/// A button; an icon is one of the platform's own, by name ("lookup", "clear", "sort", "yes").
class PushButton : public Control {
public:
    template <class... Options>
    explicit PushButton(std::string caption, Options&&... options) : Control{Kind::Button, std::move(caption)}
    {
        (applyOption(std::forward<Options>(options)), ...);
    }

    std::string icon;
    bool isDefault = false;
};

/// On when the field holds `on`, off when it holds `off`.
class CheckBox : public Control {
public:
    template <class... Options>
    CheckBox(std::string caption, Field field, Options&&... options)
        : Control{Kind::CheckBox, std::move(caption), field}
    {
        (applyOption(std::forward<Options>(options)), ...);
    }

    std::string on = "1";
    std::string off = "0";
};

/// One value out of a few, as a drop list or a group of radio buttons.
struct Choice {
    std::string text;
    std::string value;
    /// Shown when the mouse rests on the choice of a group of radio buttons.
    std::string help = {};
};

/// The choices of a drop list fed from a table: the first column of each row is the value, the second,
/// when there is one, the text.
std::vector<Choice> choicesFrom(const class Result& rows);

class DropList : public Control {
public:
    template <class... Options>
    DropList(std::string caption, Field field, std::vector<Choice> choices, Options&&... options)
        : Control{Kind::DropList, std::move(caption), field}, choices_{std::move(choices)}
    {
        (applyOption(std::forward<Options>(options)), ...);
    }

    const std::vector<Choice>& choices() const { return choices_; }
    /// A list fed from a table is filled again whenever its rows may have changed.
    void setChoices(std::vector<Choice> choices);

private:
    std::vector<Choice> choices_;
};

class Option : public Control {
public:
    template <class... Options>
    Option(std::string caption, Field field, std::vector<Choice> choices, Options&&... options)
        : Control{Kind::Option, std::move(caption), field}, choices_{std::move(choices)}
    {
        (applyOption(std::forward<Options>(options)), ...);
    }

    const std::vector<Choice>& choices() const { return choices_; }

private:
    std::vector<Choice> choices_;
};

/// A group box, or a page of tabs, whose states govern all the controls it holds.
class Panel : public Control {
public:
    explicit Panel(std::string caption, States states = States::None)
        : Control{Kind::Group, std::move(caption)}
    {
        applyOption(states);
    }
};

class TabPage : public Control {
public:
    explicit TabPage(std::string caption, States states = States::None)
        : Control{Kind::Tab, std::move(caption)}
    {
        applyOption(states);
    }
};

/// The sheet of tabs; accepted when the user changes the tab. Its field, if any, holds the page number.
class TabSheet : public Control {
public:
    explicit TabSheet() : Control{Kind::Tabs, ""} {}

    int current() const { return current_; }
    void choose(int page);
    void takeChoice(int page) { current_ = page; }

private:
    int current_ = 0;
};

} // namespace kestramole
