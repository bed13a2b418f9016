#include "src/shipments/header_discount.h"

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

HeaderDiscount::HeaderDiscount(Window& window, INTRANSHDR& header, const Captions& captions)
    : DiscountEntries{window,
                      {header.DiscPct_,
                       {&header.DiscPct, &header.DiscPct2, &header.DiscPct3, &header.DiscPct4,
                        &header.DiscPct5},
                       header.DiscAmt},
                      {captions.usesPercentages, captions.group, "Percentage:", captions.amount}},
      header_{header}
{
    amount.accepted = [this] { return keepAmountPositive(); };
    percentageChanged = [this](Entry& percentage) { workOutAmount(percentage); };
}

Answer HeaderDiscount::keepAmountPositive()
{
    if (window_.acceptingAll() || header_.DiscAmt >= 0_d) return Answer::GoOn;
    header_.DiscAmt = 0_d;
    window_.select(amount);
    return Answer::Handled;
}

/// Any percentage may take up to the whole base; the amount is worked out again from the first one, so
/// that it never keeps the share of a percentage that was refused.
void HeaderDiscount::workOutAmount(Entry& percentage)
{
    if (&percentage != &percentage1) {
        window_.post(percentage1);
        return;
    }
    header_.DiscAmt = invoiceDiscount(
        base, {header_.DiscPct, header_.DiscPct2, header_.DiscPct3, header_.DiscPct4, header_.DiscPct5});
    window_.display();
}

} // namespace kestramole::shipments
