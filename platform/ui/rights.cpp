/*
 * Turns a window's table of rights into restrictions on its controls and list columns. The
 * constructor flattens the table into one text of names by position, which read() uses with the
 * access name to fetch the login's mask of rights. restricts() weighs that mask and the supervisor
 * flag for one right, and apply() carries the outcome to the controls. Until read() has run the
 * mask is 0, so ordinary rights count as missing.
 */
#include "platform/ui/rights.h"

#include "platform/access/user.h"
#include "platform/data/reading_once.h"
#include "platform/suite/globals.h"
#include "platform/ui/native.h"

#include <fmt/format.h>

#include <algorithm>

namespace kestramole {
namespace {

constexpr int positions = 32;

// Unused positions stay empty but keep their separators: "Insert" at 1 and "Delete" at 3 give
// "Access|Insert||Delete|" and so on. A position outside 0 to 31 makes at() throw.
std::string listOf(const std::vector<Right>& rights)
{
    std::vector<std::string> names(positions);
    names[0] = "Access";
    for (const auto& right : rights) names.at(right.position) = right.name;
    return fmt::format("{}", fmt::join(names, "|"));
}

} // namespace

// list_ is built from the member rights_, as the parameter is moved from by then; rights_ must
// stay declared before list_.
Rights::Rights(std::string accessName, std::vector<Right> rights, WithoutAccess withoutAccess)
    : accessName_{std::move(accessName)}, rights_{std::move(rights)}, list_{listOf(rights_)},
      withoutAccess_{withoutAccess}
{
    constructingWindow().enter(*this);
}

void Rights::read()
{
    mask_ = readOnce<AccessRightsMask>(
        fmt::format("rights of {} in {}|{}", GLO.CURRENTLOGIN.str(), accessName_, list_),
        [this] { return ds_Allowed(accessName_, list_); });
    // The login's level is read with its rights, not at every event that applies them.
    supervisor_ = std::ranges::any_of(rights_, &Right::supervisorPasses) && isSupervisor();
}

bool Rights::holds(std::string_view name) const
{
    const auto names = rightNames(list_);
    for (std::size_t position = 0; position < names.size(); ++position)
        if (names[position] == name) return holds(static_cast<int>(position));
    return false;
}

bool Rights::restricts(const Right& right) const
{
    // With only bit 2 set, "Change" at position 2 is free, but a "Restrict" right there applies.
    const bool restriction = isRestriction(right.name);
    const bool applies = restriction ? holds(right.position) : !holds(right.position);
    return applies && !(right.supervisorPasses && supervisor_);
}

void Rights::registerList() const
{
    ds_SetAccess(accessName_, list_);
}

void Rights::liftAll()
{
    for (const auto& right : rights_) {
        for (auto* control : right.effect.controls) control->liftRights();
        if (right.effect.list) right.effect.list->narrowColumn(right.effect.column, false);
    }
}

void Rights::apply()
{
    // A control that two rights govern is restricted when either says so.
    struct Wanted {
        bool hide = false, disable = false, readOnly = false;
    };
    std::vector<std::pair<Control*, Wanted>> wanted;
    const auto entryOf = [&](Control* control) -> Wanted& {
        for (auto& [known, states] : wanted)
            if (known == control) return states;
        return wanted.emplace_back(control, Wanted{}).second;
    };
    for (const auto& right : rights_) {
        const bool restricted = restricts(right);
        const auto kind = right.effect.kind;
        for (auto* control : right.effect.controls) {
            auto& states = entryOf(control);
            states.hide |= restricted && kind == RightEffect::Kind::Hide;
            states.disable |= restricted && kind == RightEffect::Kind::Disable;
            states.readOnly |= restricted && kind == RightEffect::Kind::ReadOnly;
        }
        if (right.effect.list) right.effect.list->narrowColumn(right.effect.column, restricted);
    }
    // Controls without a restricted right are passed too, with three false values.
    for (auto& [control, states] : wanted)
        control->restrictByRight(states.hide, states.disable, states.readOnly);
}

} // namespace kestramole
