#pragma once

#include "platform/ui/layout.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"

#include <optional>
#include <string>

// The header's invoice discount as both discount dialogs edit it: a switch between percentages and an
// amount, the five cascading percentages, and the amount that they work out.

namespace kestramole::shipments {

/// Whether the document's lines come from sales, delivery or work orders, whose discount changes only by
/// hand through its own dialog.
inline bool isOrderBased(short useOrder, short orderKind)
{
    return useOrder == 1 || useOrder == 2 || orderKind == 1;
}

/// What the discount is worked out over: the document's gross amount less its line discounts. Empty when
/// the document has no totals, which is when it has no lines.
std::optional<Amount> discountBase(const INTRANSHDR& header);

class HeaderDiscount {
public:
    struct Captions {
        std::string usesPercentages;
        std::string group;
        std::string amount;
    };

    HeaderDiscount(Window& window, INTRANSHDR& header, Captions captions);

    /// Percentages enable their group and disable the amount, and an amount the other way round.
    void enableByFlag();
    /// Shows the discount without letting it change.
    void lock();
    Layout layout();

    Amount base;

private:
    Answer switchKind();
    Answer keepAmountPositive();
    Answer checkPercentage(Entry& entry, Percent& percentage);

    Window& window_;
    INTRANSHDR& header_;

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

} // namespace kestramole::shipments
