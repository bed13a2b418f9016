#pragma once

#include "platform/ui/layout.h"
#include "platform/ui/window.h"

#include <array>
#include <functional>
#include <string>

// A discount as the discount dialogs of headers and lines edit it: a switch between five cascading
// percentages and one amount, the percentages in a group, and the amount. Whichever is switched off is
// emptied, so that a document or line never holds both.

namespace kestramole {

/// The fields of a header or line that hold its discount.
struct DiscountFields {
    short& usesPercentages;
    std::array<Percent*, 5> percentages;
    Amount& amount;
};

class DiscountEntries {
public:
    struct Captions {
        std::string usesPercentages;
        std::string group;
        std::string percentages;
        std::string amount;
    };

    DiscountEntries(Window& window, DiscountFields fields, const Captions& captions);

    /// Percentages enable their group and disable the amount, and an amount the other way round.
    void enableByFlag();
    /// Shows the discount without letting it change.
    void lock();
    Layout layout();

    /// Runs after a percentage was taken, or refused and emptied.
    std::function<void(Entry& percentage)> percentageChanged;

private:
    Answer switchKind();
    Answer checkPercentage(Entry& entry, Percent& percentage);

protected:
    Window& window_;
    DiscountFields fields_;

public:
    CheckBox usesPercentages;
    Panel group;
    Entry percentage1;
    Entry percentage2;
    Entry percentage3;
    Entry percentage4;
    Entry percentage5;
    Entry amount;
};

} // namespace kestramole
