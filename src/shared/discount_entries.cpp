/*
 * Edits a discount in place, as either percentages or an amount, through the references in
 * DiscountFields, so what the user enters lands directly in the header's or line's own fields. The
 * switch runs switchKind, which enables the side in use and zeroes the other; a percentage entry
 * runs checkPercentage, which bounds the value and then tells percentageChanged. Both leave the
 * fields alone while the window is accepting all its entries.
 */
#include "src/shared/discount_entries.h"

#include "platform/ui/message.h"
#include "src/shared/invoice_discount.h"

namespace kestramole {

DiscountEntries::DiscountEntries(Window& window, DiscountFields fields, const Captions& captions)
    : window_{window}, fields_{fields}, usesPercentages{captions.usesPercentages, fields.usesPercentages,
                                                        [this] { return switchKind(); }},
      group{captions.group}, percentage1{captions.percentages, *fields.percentages[0], "@n6.2",
                                         [this] {
                                             // The callback holds this and finds the entry and its
                                             // field when it runs, so the object must stay where
                                             // it was built.
                                             return checkPercentage(percentage1, *fields_.percentages[0]);
                                         }},
      percentage2{"", *fields.percentages[1], "@n6.2",
                  [this] { return checkPercentage(percentage2, *fields_.percentages[1]); }},
      percentage3{"", *fields.percentages[2], "@n6.2",
                  [this] { return checkPercentage(percentage3, *fields_.percentages[2]); }},
      percentage4{"", *fields.percentages[3], "@n6.2",
                  [this] { return checkPercentage(percentage4, *fields_.percentages[3]); }},
      percentage5{"", *fields.percentages[4], "@n6.2",
                  [this] { return checkPercentage(percentage5, *fields_.percentages[4]); }},
      amount{captions.amount, fields.amount, "@n-25.2"}
{
    percentage2.tip = "Percentage 2";
    percentage3.tip = "Percentage 3";
    percentage4.tip = "Percentage 4";
    percentage5.tip = "Percentage 5";
}

void DiscountEntries::enableByFlag()
{
    // Just the value 1 means percentages; with any other value the amount is the side that is
    // enabled.
    const bool byPercentages = fields_.usesPercentages == 1;
    group.enable(byPercentages);
    amount.enable(!byPercentages);
}

void DiscountEntries::lock()
{
    usesPercentages.disable();
    for (auto* entry : {&percentage1, &percentage2, &percentage3, &percentage4, &percentage5, &amount})
        entry->setReadOnly();
}

Layout DiscountEntries::layout()
{
    return Column{usesPercentages,
                  Group{group, {Row{percentage1, percentage2, percentage3, percentage4, percentage5}}},
                  amount};
}

Answer DiscountEntries::switchKind()
{
    enableByFlag();
    // The enabling above follows the flag even here, but nothing is emptied or redrawn.
    if (window_.acceptingAll()) return Answer::GoOn;
    if (fields_.usesPercentages == 1) {
        fields_.amount = 0_d;
    } else {
        for (auto* percentage : fields_.percentages) *percentage = 0_d;
    }
    window_.display();
    return Answer::GoOn;
}

/// No percentage may take more than the whole of what it is a share of.
Answer DiscountEntries::checkPercentage(Entry& entry, Percent& percentage)
{
    if (window_.acceptingAll()) return Answer::GoOn;
    // A percentage equal to fullDiscount still passes.
    if (percentage > fullDiscount) {
        showError("Discount cannot higher than 100");
        // Emptied before the callback, so that whoever listens reckons with 0 and not with the
        // refused value.
        percentage = 0_d;
        if (percentageChanged) percentageChanged(entry);
        window_.select(entry);
        return Answer::Handled;
    }
    if (percentageChanged) percentageChanged(entry);
    return Answer::GoOn;
}

} // namespace kestramole
