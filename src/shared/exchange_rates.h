#pragma once

#include "platform/ui/layout.h"
#include "platform/values/date.h"
#include "records/QJXRPERIOD.h"
#include "records/QJXRPERIODTAX.h"

#include <functional>

// A document's currency with its commercial and its tax exchange-rate periods, the rates shown for them,
// and the document's tax calculation. The document's lines are priced in the currency and taxed by the
// calculation, so once there are lines these change only where the lines can follow.

namespace kestramole {

class HeaderForm;

class ExchangeRates {
public:
    struct Pickers {
        std::function<void()> commercialPeriod;
        std::function<void()> taxPeriod;
    };

    /// How a member of the family differs, and what it locks when the lines turn out to be approved.
    struct Rules {
        /// The customer shipment form: only sales orders hold the currency and tax calculation to the
        /// lines, a new currency serves the lines at once, and a tax calculation is not guarded against
        /// approved lines or taxed advances.
        bool forCustomer = false;
        /// Locks the header, whose lines were approved meanwhile.
        std::function<void()> lockHeader;
        /// The approval list and its button wait until the window opens again.
        std::function<void()> holdApproval;
        /// A rate that is not on file shows as 0, rather than keeping what another period showed.
        bool missingRateIsZero = false;
        /// The notice that the lines wait for the window to open again is a plain box, not "Information".
        bool plainReopenNotice = false;
    };

    ExchangeRates(HeaderForm& form, Pickers pickers, Rules rules);

    Layout layout();
    /// The currency, both rate periods with their lookups and the tax calculation, which a lock of the
    /// document closes.
    std::vector<Control*> lockedFields();
    /// Reads the periods that the header names and the four rates of its currency in them; a rate that is
    /// not on file keeps its value, or is 0 where the member says so.
    void readRates();
    /// Reads the commercial and tax periods that the header names.
    void readPeriods();
    /// Shows no rates until the document's periods give them, rather than those of the previous one.
    void forgetRates();
    /// An order holds the currency and the tax calculation that it gave the document.
    void holdToOrder();
    void releaseFromOrder();
    /// The rates of the currency that an order gave the document, in the periods it already has; a rate
    /// that is not on file is 0, and the commercial one is warned about.
    void readOrderCurrencyRates();
    /// Fills the currency list.
    void fillCurrencies();

    struct Search {
        /// False when the commercial period found has no rate for the document's currency, which the
        /// document then loses: the date or type that asked must be refused.
        bool accepted = true;
        bool commercialChanged = false;
    };
    /// Moves the header to the commercial and tax periods of its type that hold the date, when its own
    /// do not.
    Search searchPeriods(Date date);

    /// Set when a tax calculation was accepted under lines and the header has not been written since:
    /// the amounts that approval goes by are those of the written header.
    bool taxCalculationUnwritten = false;

    HeaderForm& form;
    Pickers pickers;
    Rules rules;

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

private:
    Answer changeCurrency();
    Answer changeCommercialPeriod();
    Answer changeTaxPeriod();
    Answer changeTaxCalculation();
    /// Whether the lines already entered hold the currency and tax calculation to the document's orders.
    bool linesFollowOrders() const;
    /// The currency's commercial rate in the period, which the document cannot do without: when it is
    /// not on file the rate is 0 and the user is told.
    bool readCommercialCurrencyRate();
    void lineChangesWaitForReopening();
};

} // namespace kestramole
