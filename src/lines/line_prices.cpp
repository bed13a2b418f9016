#include "src/lines/line_prices.h"

#include "src/lines/line_form.h"

namespace kestramole::lines {

LinePrices::LinePrices(LineForm& owner)
    : form{owner}, group{""}, unitPrice{"Unit Price:", form.line.UnitPrice, "@n25.2"},
      currency{"", form.header.CurrencyID, "@s3", ReadOnly | Skip}, usePercentages{"Use Discount Percentage:",
                                                                                   form.line.DiscPct_},
      percentageGroup{""}, percentage1{"Percentage:", form.line.DiscPct, "@n7.4"},
      percentage2{"", form.line.DiscPct2, "@n7.4"}, percentage3{"", form.line.DiscPct3, "@n7.4"},
      percentage4{"", form.line.DiscPct4, "@n7.4"}, percentage5{"", form.line.DiscPct5, "@n7.4"},
      amountGroup{""}, discountAmount{"Disc. Amount:", form.line.DiscAmt, "@n25.2"},
      changePrice{"Change &Price"}, gross{"Gross Amount:", form.line.GrossAmt, "@n-25.2", ReadOnly | Skip},
      invoiceDiscount{"Invoice Disc Amt:", form.line.InvDiscAmt, "@n-25.2", ReadOnly | Skip},
      taxable{"Taxable:", form.line.Taxable, "@n-25.2", ReadOnly | Skip}, tax{"VAT:", form.line.TaxAmt,
                                                                              "@n-25.2", ReadOnly | Skip},
      roundingPrompt{"Rounding:"}, rounding{"", form.line.Rounding, "@n-25.2"}, net{"Net Amt:",
                                                                                    form.line.NetAmt,
                                                                                    "@n-25.2",
                                                                                    ReadOnly | Skip}
{
}

Layout LinePrices::layout()
{
    return Group{
        group,
        {
            Row{unitPrice, currency, changePrice},
            usePercentages,
            Group{percentageGroup, {Row{percentage1, percentage2, percentage3, percentage4, percentage5}}},
            Group{amountGroup, {discountAmount}},
            Row{Column{gross, invoiceDiscount, taxable}, Column{tax, Row{roundingPrompt, rounding}, net}},
        }};
}

} // namespace kestramole::lines
