/*
 * Each setter stores the new value first and then has the attached native control show it; with
 * none attached, the value just waits in the object. Rights live in flags of their own, so lifting
 * them uncovers the states the window chose. Drop lists and tab sheets follow the same pattern.
 */
#include "platform/ui/control.h"

#include "platform/data/connection.h"
#include "platform/ui/native.h"

namespace kestramole {

Control::Control(Kind kind, std::string caption, Field field)
    : kind_{kind}, window_{&constructingWindow()}, caption_{std::move(caption)}, field_{field}
{
    if (field_) picture_ = Picture::of(field_.type());
    // The derived part, such as a drop list's choices, is not built yet when the window gets this
    // reference.
    window_->enter(*this);
}

Control::~Control() = default;

void Control::setCaption(std::string caption)
{
    caption_ = std::move(caption);
    changed();
}

void Control::setPicture(std::string_view notation)
{
    // An empty notation brings back the default picture of the field's type.
    picture_ = notation.empty() && field_ ? Picture::of(field_.type()) : Picture{notation};
    changed();
}

void Control::setState(States state, bool on)
{
    const auto bit = static_cast<unsigned>(state);
    const auto states = static_cast<unsigned>(states_);
    // Clearing Hidden (1) from Hidden and ReadOnly (5) leaves 4.
    const auto wanted = static_cast<States>(on ? states | bit : states & ~bit);
    if (wanted == states_) return;
    states_ = wanted;
    changed();
}

void Control::restrictByRight(bool hide, bool disable, bool readOnly)
{
    if (rightsHide_ == hide && rightsDisable_ == disable && rightsReadOnly_ == readOnly) return;
    rightsHide_ = hide;
    rightsDisable_ = disable;
    rightsReadOnly_ = readOnly;
    changed();
}

void Control::attach(NativeControl* native)
{
    native_ = native;
    // Gives restoreAccepted() a text to put back before anything was accepted.
    keepAccepted();
}

void Control::changed()
{
    if (native_) native_->show();
}

std::string Control::shownText() const
{
    return field_ ? picture_.show(field_.text()) : std::string{};
}

std::vector<Choice> choicesFrom(const Result& rows)
{
    std::vector<Choice> choices;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const auto value = std::string{rows.text(row, 0)};
        // A single column serves as both text and value.
        choices.push_back({rows.columnCount() > 1 ? std::string{rows.text(row, 1)} : value, value});
    }
    return choices;
}

void DropList::setChoices(std::vector<Choice> choices)
{
    choices_ = std::move(choices);
    // changed() is private to Control.
    if (auto* shown = native()) shown->show();
}

void TabSheet::choose(int page)
{
    current_ = page;
    // takeChoice() records the page without this redraw.
    if (auto* shown = native()) shown->show();
}

} // namespace kestramole
