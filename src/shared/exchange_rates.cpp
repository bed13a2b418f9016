/*
 * Runs the currency, exchange-rate period and tax calculation fields of a document header, with
 * one set of rates for commercial amounts and one for tax. The period numbers and the currency
 * live in the owning form's header record, while the period records and the shown rates are kept
 * here and have to be read again when those change. Each change handler checks the new value and
 * then either lets the lines open or makes them wait until the window is reopened. A search by
 * date moves the periods without the user, and a bulk read fills every rate for a header that is
 * already loaded.
 */
#include "src/shared/exchange_rates.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/QJXRATE.h"
#include "src/shared/header_form.h"
#include "src/shared/server_calls.h"

#include <optional>

namespace kestramole {
namespace {

const Sql currencies{"SELECT CurrencyID FROM QJCURRENCY ORDER BY CurrencyID"};
// The first period of the rate type that holds the date.
const Sql periodHolding{"SELECT XRPeriod FROM QJXRPERIOD WHERE XRType = $1 AND $2 BETWEEN Date1 AND Date2"
                        " ORDER BY XRType, Date1, XRPeriod LIMIT 1"};
// Advances are taxed when they are invoiced; a document that carries a taxed one must keep calculating tax.
const Sql hasTaxedAdvance{
    "SELECT EXISTS (SELECT FROM INTRANSDTL d JOIN INITEM i ON i.ItemID = d.ItemID"
    " JOIN INGLGROUP g ON g.ID = i.GL_GroupID JOIN INTAXDETAIL t ON t.ID = i.Tax_GroupID"
    " WHERE d.SiteID = $1 AND d.Sys = $2 AND g.X = 2 AND t.Rate <> 0)"};

// The four rates that a document shows, read together: in its commercial and its tax period, of the
// second home currency and of its own currency, each in the first home currency; NULL when not on file.
const Sql documentRates{"SELECT (SELECT Rate FROM QJXRATE WHERE XRPeriod = $1 AND Ccy1 = $3 AND Ccy2 = $4),"
                        "       (SELECT Rate FROM QJXRATE WHERE XRPeriod = $1 AND Ccy1 = $3 AND Ccy2 = $5),"
                        "       (SELECT Rate FROM QJXRATE WHERE XRPeriod = $2 AND Ccy1 = $3 AND Ccy2 = $4),"
                        "       (SELECT Rate FROM QJXRATE WHERE XRPeriod = $2 AND Ccy1 = $3 AND Ccy2 = $5)"};

constexpr std::string_view reopenToRefresh = "Changes will be refreshed after window is reopened";

/// The rate of one unit of the currency in the home currency, in the period; empty when not on file.
std::optional<double> rateOf(int period, std::string_view currency)
{
    QJXRATE rate;
    // The key runs period, first home currency, quoted currency; the same order is used wherever a
    // rate is fetched.
    if (!rate.fetch(period, GLO.CCY1, currency)) return std::nullopt;
    return rate.Rate;
}

// With "Standard" and period 12 the untranslated text reads "Commercial Standard Rate for Exchange
// Rate Period = 12 had not been set".
std::string rateMissing(std::string_view which, int period)
{
    // The pattern of each kind of rate is a text of its own, which a translation words as its language does.
    return translatedWith(
        "Commercial " + std::string{which} + " Rate for Exchange Rate Period = {} had not been set", period);
}

// The comparison is of texts, so retyping the accepted value counts as no change and the handlers
// skip their work.
bool changedSinceAccepted(const Control& control)
{
    return control.field().text() != control.lastAccepted();
}

} // namespace

// The date and type entries are bound to the fields of `commercial` and `tax`, so fetching or
// clearing those records also changes what they show. The tax period and its lookup start out
// disabled.
ExchangeRates::ExchangeRates(HeaderForm& owner, Pickers chosen, Rules differences)
    : form{owner}, pickers{std::move(chosen)}, rules{std::move(differences)},
      currency{"Currency:", form.header.CurrencyID, {}, [this] { return changeCurrency(); }},
      commercialPeriod{"Exchange Rate ID:", form.header.XRPeriod, "@n10",
                       [this] { return changeCommercialPeriod(); }},
      commercialPeriodLookup{
          "...", [this] { form.lookUp(commercialPeriod, commercial.XRPeriod, pickers.commercialPeriod); }},
      commercialFrom{"", commercial.Date1, "@d6-", ReadOnly | Skip}, commercialTo{"to", commercial.Date2,
                                                                                  "@d6-", ReadOnly | Skip},
      commercialType{"XR Type", commercial.XRType, "@s5", ReadOnly | Skip},
      commercialStandard{"Standard Exchange Rate:", commercialStandardRate, "@n-19.4", ReadOnly | Skip},
      commercialRate{"Currency Rate:", commercialCurrencyRate, "@n-19.4", ReadOnly | Skip},
      taxPeriod{"Exchange Rate ID:", form.header.XRPeriodTax, "@n10", Disabled,
                [this] { return changeTaxPeriod(); }},
      taxPeriodLookup{"...", Disabled, [this] { form.lookUp(taxPeriod, tax.XRPeriod, pickers.taxPeriod); }},
      taxFrom{"", tax.Date1, "@d6-", ReadOnly | Skip}, taxTo{"to", tax.Date2, "@d6-", ReadOnly | Skip},
      taxType{"XR Type", tax.XRType, "@s5", ReadOnly | Skip},
      taxStandard{"Standard Exchange Rate:", taxStandardRate, "@n-19.4", ReadOnly | Skip},
      taxRate{"Currency Rate:", taxCurrencyRate, "@n-19.4", ReadOnly | Skip},
      taxCalculation{"Tax Calculation:",
                     form.header.TaxCalc,
                     {{"Exclude", "E"}, {"Include", "I"}, {"No Tax Calculation", "N"}},
                     [this] { return changeTaxCalculation(); }}
{
}

// Only controls that take input are listed; the dates, types and rates are read-only already.
std::vector<Control*> ExchangeRates::lockedFields()
{
    return {&currency,  &commercialPeriod, &commercialPeriodLookup,
            &taxPeriod, &taxPeriodLookup,  &taxCalculation};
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

// Brings the two period records in line with the header's numbers; the rates are not touched.
void ExchangeRates::readPeriods()
{
    commercial.fetch(form.header.XRPeriod);
    tax.fetch(form.header.XRPeriodTax);
}

// Zeroes the four shown rates and leaves the header's periods and currency alone. It matters
// before a read that may keep an old rate where none is on file.
void ExchangeRates::forgetRates()
{
    commercialStandardRate = 0;
    commercialCurrencyRate = 0;
    taxStandardRate = 0;
    taxCurrencyRate = 0;
}

// The periods are not touched here: only the currency and the tax calculation are closed to the
// user.
void ExchangeRates::holdToOrder()
{
    currency.disable();
    taxCalculation.disable();
}

void ExchangeRates::releaseFromOrder()
{
    taxCalculation.enable();
    currency.enable();
}

// Refreshes the two currency rates but not the standard ones. A period of 0 means none is set, and
// its rate is then left as it was.
void ExchangeRates::readOrderCurrencyRates()
{
    const auto& header = form.header;
    QJXRATE rate;
    if (header.XRPeriod != 0) {
        if (rate.fetch(header.XRPeriod, GLO.CCY1, header.CurrencyID)) {
            commercialCurrencyRate = rate.Rate;
        } else {
            commercialCurrencyRate = 0;
            form.showWarning(rateMissing("Currency", header.XRPeriod));
        }
    }
    // A missing tax rate shows 0 without a warning, unlike the commercial one above.
    if (header.XRPeriodTax != 0)
        taxCurrencyRate = rate.fetch(header.XRPeriodTax, GLO.CCY1, header.CurrencyID) ? rate.Rate : 0;
}

// Gets all four rates in one trip to the server, after reading the period records they belong to.
void ExchangeRates::readRates()
{
    const auto& header = form.header;
    readPeriods();
    const auto rates =
        documentRates.run(header.XRPeriod, header.XRPeriodTax, GLO.CCY1, GLO.CCY2, header.CurrencyID);
    // A rate that is not on file comes back as NULL. If 15000 was showing, it turns to 0 under
    // `missingRateIsZero` and otherwise stays 15000.
    const auto read = [&](int column, double& shown) {
        if (!rates.isNull(0, column))
            shown = fromText<double>(rates.text(0, column));
        else if (rules.missingRateIsZero)
            shown = 0;
    };
    // The column numbers follow the order of the subqueries in `documentRates`: commercial
    // standard, commercial currency, tax standard, tax currency.
    read(0, commercialStandardRate);
    read(1, commercialCurrencyRate);
    read(2, taxStandardRate);
    read(3, taxCurrencyRate);
}

void ExchangeRates::fillCurrencies()
{
    currency.setChoices(choicesFrom(currencies.run()));
}

// In customer mode only a type with useOrder 1 ties the lines to orders. Otherwise useOrder 2 and
// work orders tie them as well.
bool ExchangeRates::linesFollowOrders() const
{
    return rules.forCustomer ? form.type.useOrder == 1 : form.type.usesOrders();
}

// Shows 0 and warns when the rate is missing, but leaves the currency itself alone. The callers
// settle that: a currency change is put back, while a period change clears the currency.
bool ExchangeRates::readCommercialCurrencyRate()
{
    const auto& header = form.header;
    const auto rate = rateOf(header.XRPeriod, header.CurrencyID);
    commercialCurrencyRate = rate.value_or(0);
    if (!rate) form.showWarning(rateMissing("Currency", header.XRPeriod));
    return rate.has_value();
}

// Shuts the lines but leaves OK usable, so that the header can still be saved with its new value.
void ExchangeRates::lineChangesWaitForReopening()
{
    form.enableLines(false);
    message(reopenToRefresh);
    if (auto* ok = form.okButton()) ok->enable();
}

// Replaces a period that does not hold `date` with the first one of the document type's rate type
// that does. `accepted` is set to false when the currency has no rate in the new commercial
// period; `commercialChanged` is set whenever that period is replaced.
ExchangeRates::Search ExchangeRates::searchPeriods(Date date)
{
    auto& header = form.header;
    Search search;
    // Both end dates belong to the period: one that runs from the 1st to the 31st still holds the
    // 31st. A record that was not read from the database counts as outside.
    const auto outside = [&](const auto& period) {
        return !period.isStored() || date < period.Date1 || date > period.Date2;
    };
    const auto seek = [&](std::string_view rateType) {
        return askServer<int>(periodHolding, rateType, date);
    };

    if (outside(commercial)) {
        // 0 stands for no period holding the date.
        const int found = seek(form.type.xrType);
        if (found == 0) {
            // With the number at 0, a later currency change skips the commercial rate check
            // instead of failing it.
            header.XRPeriod = 0;
            // A value set by the program must also be recorded as accepted, or
            // `changedSinceAccepted` would take it for an entry by the user.
            commercialPeriod.keepAccepted();
            commercial.clear();
            commercialStandardRate = 0;
            form.enableLines(false);
            form.showWarning("There is no appropriate Exchange Rate ID for this type.");
        } else if (found != header.XRPeriod) {
            // Reached only for a different number; finding the same one again leaves the header
            // and rates as they are.
            header.XRPeriod = found;
            commercialPeriod.keepAccepted();
            commercial.fetch(found);
            search.commercialChanged = true;
            const auto standard = rateOf(found, GLO.CCY2);
            commercialStandardRate = standard.value_or(0);
            if (!standard) form.showWarning(rateMissing("Standard", found));
            // A missing standard rate only warns, but a currency cannot stay without its own rate,
            // so it is emptied and OK is disabled. An empty currency has no rate to look for.
            if (!header.CurrencyID.empty() && !readCommercialCurrencyRate()) {
                header.CurrencyID.clear();
                currency.keepAccepted();
                if (auto* ok = form.okButton()) ok->disable();
                search.accepted = false;
            }
        }
    }

    // The tax office's rates serve the tax lines only; a document without them is taxed at the home rate.
    if (outside(tax)) {
        const int found = seek(form.type.xrTypeTax);
        // Lacking a tax period neither warns nor shuts the lines, in contrast to the commercial
        // search above.
        if (found == 0) {
            header.XRPeriodTax = 0;
            taxPeriod.keepAccepted();
            tax.clear();
            taxStandardRate = 0;
        } else if (found != header.XRPeriodTax) {
            header.XRPeriodTax = found;
            taxPeriod.keepAccepted();
            tax.fetch(found);
            taxStandardRate = rateOf(found, GLO.CCY2).value_or(0);
            if (!header.CurrencyID.empty()) taxCurrencyRate = rateOf(found, header.CurrencyID).value_or(0);
        }
    }
    return search;
}

// Accepts a currency only if it has a rate in the commercial period, when one is set; a missing
// tax rate just shows 0. Once the document has lines that follow orders, the change is refused
// outright.
Answer ExchangeRates::changeCurrency()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& header = form.header;
    const bool hasLines = form.hasLines();
    if (hasLines && linesFollowOrders())
        return form.refuse(currency, "Cannot change currency in use order transaction");
    // The test comes before the tax rate is read and the lines are opened, so a refused currency
    // gets no further than here.
    if (header.XRPeriod != 0 && !readCommercialCurrencyRate()) {
        currency.restoreAccepted();
        form.enableLines(false);
        return form.stayOn(currency);
    }
    if (header.XRPeriodTax != 0) taxCurrencyRate = rateOf(header.XRPeriodTax, header.CurrencyID).value_or(0);
    // The shipment form reprices its lines in the new currency only when it opens again.
    if (hasLines && !rules.forCustomer)
        lineChangesWaitForReopening();
    else
        form.checkLinesAllowed();
    return Answer::GoOn;
}

// Takes a new commercial period only if it is on file and holds the document date, then reads both
// of its rates. The final check on the period also runs when nothing was changed.
Answer ExchangeRates::changeCommercialPeriod()
{
    auto& header = form.header;
    if (!form.acceptingAll() && changedSinceAccepted(commercialPeriod)) {
        QJXRPERIOD chosen;
        const auto& date = header.TrDate;
        if (!chosen.fetch(header.XRPeriod) || date < chosen.Date1 || date > chosen.Date2) {
            commercialPeriod.restoreAccepted();
            return form.stayOn(commercialPeriod);
        }
        // The period counts as accepted before its rates are read. If the currency then turns out
        // to have no rate, the currency is cleared and the period stays.
        commercialPeriod.keepAccepted();
        commercial.fetch(header.XRPeriod);
        // A missing standard rate gives no warning here, and the earlier figure stays unless the
        // rule asks for 0.
        if (const auto standard = rateOf(header.XRPeriod, GLO.CCY2))
            commercialStandardRate = *standard;
        else if (rules.missingRateIsZero)
            commercialStandardRate = 0;
        if (!header.CurrencyID.empty() && !readCommercialCurrencyRate()) {
            header.CurrencyID.clear();
            currency.keepAccepted();
            if (auto* ok = form.okButton()) ok->disable();
            return form.stayOn(commercialPeriod);
        }
        if (form.hasLines())
            lineChangesWaitForReopening();
        else
            form.checkLinesAllowed();
    }
    // A period that is not on file cannot be saved, whether it was typed now or stood there before.
    if (!QJXRPERIOD{}.fetch(header.XRPeriod)) return form.stayOn(commercialPeriod);
    return Answer::GoOn;
}

// Checks the date as the commercial period does, but does not turn down a period for lacking a
// rate, and does not make existing lines wait for reopening.
Answer ExchangeRates::changeTaxPeriod()
{
    auto& header = form.header;
    if (form.acceptingAll() || !changedSinceAccepted(taxPeriod)) return Answer::GoOn;
    QJXRPERIODTAX chosen;
    const auto& date = header.TrDate;
    if (!chosen.fetch(header.XRPeriodTax) || date < chosen.Date1 || date > chosen.Date2) {
        taxPeriod.restoreAccepted();
        return form.stayOn(taxPeriod);
    }
    tax.fetch(header.XRPeriodTax);
    // A period without a rate shows 0 where the member says so, never the rate of the period before.
    const auto take = [&](std::optional<double> rate, double& shown) {
        if (rate)
            shown = *rate;
        else if (rules.missingRateIsZero)
            shown = 0;
    };
    take(rateOf(header.XRPeriodTax, GLO.CCY2), taxStandardRate);
    if (!header.CurrencyID.empty()) take(rateOf(header.XRPeriodTax, header.CurrencyID), taxCurrencyRate);
    form.checkLinesAllowed();
    return Answer::GoOn;
}

// Lets the tax calculation change freely while there are no lines. With lines, it first rules out
// approved lines, lines that follow orders and taxed advances, then shuts the lines until the
// header has been written.
Answer ExchangeRates::changeTaxCalculation()
{
    auto& header = form.header;
    if (form.acceptingAll() || !changedSinceAccepted(taxCalculation)) return Answer::GoOn;
    // Kept because the advance check below needs to know what the value was before the change.
    const std::string before = taxCalculation.lastAccepted();
    if (!rules.forCustomer && form.linesApproved()) {
        taxCalculation.restoreAccepted();
        // The two callbacks in the rules are optional, so each is tested before it is called.
        if (rules.lockHeader) rules.lockHeader();
        return form.refuse(taxCalculation, "It cannot be changed");
    }
    // Nothing has been taxed yet, so the new calculation can stand at once.
    if (!form.hasLines()) {
        form.checkLinesAllowed();
        return Answer::GoOn;
    }
    if (linesFollowOrders()) return form.refuse(taxCalculation, "It cannot be changed");
    // Only a move into "N" matters: from "E" to "N" the server is asked, from "N" to "I" it is
    // not. The query stands last, so it runs only once the cheaper tests have passed.
    if (!rules.forCustomer && header.TaxCalc == "N" && before != "N" &&
        askServer<bool>(hasTaxedAdvance, header.SiteID, header.Sys))
        return form.refuse(taxCalculation, "Cannot change tax calculation into No Tax Calculation.|This "
                                           "transaction has one or more advance details that have tax rate.");

    // The lines are taxed anew when the header is written; until then they and their approval wait.
    taxCalculationUnwritten = true;
    auto* ok = form.okButton();
    // Noted before the lines are shut, so that the customer path can turn OK back on only if it
    // was on before.
    const bool okWasEnabled = ok && !ok->disabled();
    form.enableLines(false);
    if (rules.holdApproval) rules.holdApproval();
    if (rules.forCustomer) {
        // OK stays as it was: it is what writes the new calculation and taxes the lines anew.
        if (okWasEnabled) ok->enable();
        message(reopenToRefresh);
        // The customer form keeps the value without taking it as accepted, so that OK writes it first.
        return Answer::Handled;
    }
    if (rules.plainReopenNotice)
        message(reopenToRefresh);
    else
        inform(reopenToRefresh);
    // Outside customer mode OK is enabled whatever its earlier state, since the new calculation
    // still has to be written.
    if (ok) ok->enable();
    return Answer::GoOn;
}

} // namespace kestramole
