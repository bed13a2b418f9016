#include "src/shipments/header_discount.h"

#include "platform/ui/message.h"
#include "records/VSUMINTRANSDTL.h"
#include "src/shared/invoice_discount.h"

#include <optional>

namespace kestramole::shipments {

std::optional<Amount> discountBase(const INTRANSHDR& header)
{
    VSUMINTRANSDTL totals;
    if (!totals.fetch(header.SiteID, header.Sys)) return std::nullopt;
    return Amount{totals.GrossAmt - totals.DiscAmt};
}

HeaderDiscount::HeaderDiscount(Window& window, INTRANSHDR& header, Captions captions)
    : window_{window}, header_{header}, usesPercentages{captions.usesPercentages, header.DiscPct_,
                                                        [this] { return switchKind(); }},
      group{captions.group}, percentage1{"Percentage:", header.DiscPct, "@n6.2",
                                         [this] { return checkPercentage(percentage1, header_.DiscPct); }},
      percentage2{"", header.DiscPct2, "@n6.2",
                  [this] { return checkPercentage(percentage2, header_.DiscPct2); }},
      percentage3{"", header.DiscPct3, "@n6.2",
                  [this] { return checkPercentage(percentage3, header_.DiscPct3); }},
      percentage4{"", header.DiscPct4, "@n6.2",
                  [this] { return checkPercentage(percentage4, header_.DiscPct4); }},
      percentage5{"", header.DiscPct5, "@n6.2",
                  [this] { return checkPercentage(percentage5, header_.DiscPct5); }},
      amount{captions.amount, header.DiscAmt, "@n-25.2", [this] { return keepAmountPositive(); }}
{
    percentage2.tip = "Percentage 2";
    percentage3.tip = "Percentage 3";
    percentage4.tip = "Percentage 4";
    percentage5.tip = "Percentage 5";
}

void HeaderDiscount::enableByFlag()
{
    const bool byPercentages = header_.DiscPct_ == 1;
    group.enable(byPercentages);
    amount.enable(!byPercentages);
}

void HeaderDiscount::lock()
{
    usesPercentages.disable();
    for (auto* entry : {&percentage1, &percentage2, &percentage3, &percentage4, &percentage5, &amount})
        entry->setReadOnly();
}

Layout HeaderDiscount::layout()
{
    return Column{usesPercentages,
                  Group{group, {Row{percentage1, percentage2, percentage3, percentage4, percentage5}}},
                  amount};
}

/// Switching to percentages drops the amount, and switching to an amount drops the percentages, so that
/// the header never holds both.
Answer HeaderDiscount::switchKind()
{
    enableByFlag();
    if (window_.acceptingAll()) return Answer::GoOn;
    if (header_.DiscPct_ == 1) {
        header_.DiscAmt = 0_d;
    } else {
        for (auto* percentage :
             {&header_.DiscPct, &header_.DiscPct2, &header_.DiscPct3, &header_.DiscPct4, &header_.DiscPct5})
            *percentage = 0_d;
    }
    window_.display();
    return Answer::GoOn;
}

Answer HeaderDiscount::keepAmountPositive()
{
    if (window_.acceptingAll() || header_.DiscAmt >= 0_d) return Answer::GoOn;
    header_.DiscAmt = 0_d;
    window_.select(amount);
    return Answer::Handled;
}

/// Any percentage may take up to the whole base; the amount is worked out again from the first one.
Answer HeaderDiscount::checkPercentage(Entry& entry, Percent& percentage)
{
    if (window_.acceptingAll()) return Answer::GoOn;
    if (percentage > 100_d) {
        showError("Discount cannot higher than 100");
        percentage = 0_d;
        // The amount must not keep the share of a percentage that is no longer there.
        window_.post(percentage1);
        window_.select(entry);
        return Answer::Handled;
    }
    if (&entry != &percentage1) {
        window_.post(percentage1);
        return Answer::GoOn;
    }
    header_.DiscAmt = invoiceDiscount(
        base, {header_.DiscPct, header_.DiscPct2, header_.DiscPct3, header_.DiscPct4, header_.DiscPct5});
    window_.display();
    return Answer::GoOn;
}

} // namespace kestramole::shipments
