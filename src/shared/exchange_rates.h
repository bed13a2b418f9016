#pragma once

#include "platform/ui/layout.h"
#include "records/QJXRPERIOD.h"
#include "records/QJXRPERIODTAX.h"

#include <functional>

// A document's currency with its commercial and its tax exchange-rate periods, the rates shown for them,
// and the document's tax calculation.

namespace kestramole {

class HeaderForm;

class ExchangeRates {
public:
    struct Pickers {
        std::function<void()> commercialPeriod;
        std::function<void()> taxPeriod;
    };

    ExchangeRates(HeaderForm& form, Pickers pickers);

    Layout layout();
    /// Reads the periods that the header names and the four rates of its currency in them; a rate that is
    /// not on file keeps its value.
    void readRates();
    /// Fills the currency list.
    void fillCurrencies();

    HeaderForm& form;
    Pickers pickers;

    QJXRPERIOD& commercial = buffer<QJXRPERIOD>();
    QJXRPERIODTAX& tax = buffer<QJXRPERIODTAX>();

    /// Of the suite's second home currency, and of the document's currency, against the home currency.
    double commercialStandardRate = 0;
    double commercialCurrencyRate = 0;
    double taxStandardRate = 0;
    double taxCurrencyRate = 0;

    DropList currency;
    Entry commercialPeriod;
    PushButton commercialPeriodLookup;
    Entry commercialFrom;
    Entry commercialTo;
    Entry commercialType;
    Entry commercialStandard;
    Entry commercialRate;
    Entry taxPeriod;
    PushButton taxPeriodLookup;
    Entry taxFrom;
    Entry taxTo;
    Entry taxType;
    Entry taxStandard;
    Entry taxRate;
    DropList taxCalculation;
};

} // namespace kestramole
