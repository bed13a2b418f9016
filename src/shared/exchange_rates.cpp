#include "src/shared/exchange_rates.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "records/QJXRATE.h"
#include "src/shared/header_form.h"

namespace kestramole {
namespace {

const Sql currencies{"SELECT CurrencyID FROM QJCURRENCY ORDER BY CurrencyID"};

} // namespace

ExchangeRates::ExchangeRates(HeaderForm& owner, Pickers chosen)
    : form{owner}, pickers{std::move(chosen)}, currency{"Currency:", form.header.CurrencyID, {}},
      commercialPeriod{"Exchange Rate ID:", form.header.XRPeriod, "@n10", Disabled},
      commercialPeriodLookup{"..."}, commercialFrom{"", commercial.Date1, "@d6-", ReadOnly | Skip},
      commercialTo{"to", commercial.Date2, "@d6-", ReadOnly | Skip}, commercialType{"XR Type",
                                                                                    commercial.XRType, "@s5",
                                                                                    ReadOnly | Skip},
      commercialStandard{"Standard Exchange Rate:", commercialStandardRate, "@n-19.4", ReadOnly | Skip},
      commercialRate{"Currency Rate:", commercialCurrencyRate, "@n-19.4", ReadOnly | Skip},
      taxPeriod{"Exchange Rate ID:", form.header.XRPeriodTax, "@n10", Disabled},
      taxPeriodLookup{"...", Disabled}, taxFrom{"", tax.Date1, "@d6-", ReadOnly | Skip},
      taxTo{"to", tax.Date2, "@d6-", ReadOnly | Skip}, taxType{"XR Type", tax.XRType, "@s5", ReadOnly | Skip},
      taxStandard{"Standard Exchange Rate:", taxStandardRate, "@n-19.4", ReadOnly | Skip},
      taxRate{"Currency Rate:", taxCurrencyRate, "@n-19.4", ReadOnly | Skip},
      taxCalculation{"Tax Calculation:",
                     form.header.TaxCalc,
                     {{"Exclude", "E"}, {"Include", "I"}, {"No Tax Calculation", "N"}}}
{
}

Layout ExchangeRates::layout()
{
    return Column{
        currency,
        Group{"Commercial",
              {Row{commercialPeriod, commercialPeriodLookup, commercialFrom, commercialTo, commercialType},
               commercialStandard, commercialRate}},
        Group{"Tax", {Row{taxPeriod, taxPeriodLookup, taxFrom, taxTo, taxType}, taxStandard, taxRate}},
        taxCalculation,
    };
}

void ExchangeRates::readRates()
{
    const auto& header = form.header;
    commercial.fetch(header.XRPeriod);
    tax.fetch(header.XRPeriodTax);
    QJXRATE rate;
    const auto read = [&](int period, std::string_view to, double& shown) {
        if (rate.fetch(period, GLO.CCY1, to)) shown = rate.Rate;
    };
    read(header.XRPeriod, GLO.CCY2, commercialStandardRate);
    read(header.XRPeriod, header.CurrencyID, commercialCurrencyRate);
    read(header.XRPeriodTax, GLO.CCY2, taxStandardRate);
    read(header.XRPeriodTax, header.CurrencyID, taxCurrencyRate);
}

void ExchangeRates::fillCurrencies()
{
    currency.setChoices(choicesFrom(currencies.run()));
}

} // namespace kestramole
