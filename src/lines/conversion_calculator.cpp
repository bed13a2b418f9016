#include "platform/data/sql.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJXRATE.h"
#include "src/lines/lines.h"

#include <fmt/format.h>

#include <optional>

namespace kestramole::lines {
namespace {

const Sql currencies{"SELECT CurrencyID FROM QJCURRENCY ORDER BY CurrencyID"};

/// What an amount in the home currency comes to in a currency of which one unit is worth `rate` of the
/// home currency; none for a currency without a rate.
std::optional<Amount> inCurrencyOfRate(const Amount& homeAmount, const Decimal& rate)
{
    if (rate <= 0_d) return std::nullopt;
    return Amount{homeAmount / rate};
}

/// Works out the line's unit price in the document's currency from what it costs in the home currency, at
/// a rate of the document's rate period. The price goes straight into the line buffer.
class ConversionCalculator : public Window {
public:
    ConversionCalculator() : Window{"UnitCost_Calc", "Conversion Calculator"}
    {
        convertedInto.tip = "Converted Into";
        unitPrice.tip = "Unit Price";
    }

private:
    INTRANSDTL& line = buffer<INTRANSDTL>();
    QJXRATE rate;
    Amount homeAmount_;
    int ratePeriod_ = 0;
    Code<3> currency_;
    Code<3> convertedInto_;

    Entry homeAmount{"Amount in IDR:", homeAmount_, "@n25.2"};
    Entry ratePeriod{"Rate ID:", ratePeriod_, "@n_8"};
    DropList currency{"convert into", currency_, {}, [this] { return chooseCurrency(); }};
    Browse rates{rate,
                 {
                     .name = "SQL6",
                     .columns =
                         {
                             {"Ccy to convert", rate.Ccy2, "@s3", 50},
                             {"Rate", rate.Rate, "@n-25.2", 80},
                         },
                     .filter = never(),
                 }};
    PushButton convert{"Convert", Disabled, [this] { convertAmount(); }};
    Entry convertedInto{"", convertedInto_, "@s3", ReadOnly | Skip};
    Entry unitPrice{"", line.UnitPrice, "@n25.2"};
    PushButton clear{"Clear", [this] { clearAll(); }};
    PushButton exit{"E&xit", [this] {
                        close(request() == WindowRequest::Select ? WindowResponse::Cancelled
                                                                 : WindowResponse::Completed);
                    }};
    PushButton cancel{"Cancel", [this] { close(WindowResponse::Cancelled); }};

    Layout layout() override
    {
        return Column{homeAmount,
                      ratePeriod,
                      currency,
                      rates,
                      Row{Stretch{}, convert, convertedInto, unitPrice},
                      Buttons{clear, exit, cancel}};
    }

    Answer init() override
    {
        // The caller's header buffer may hold what its form has not saved yet: read the period apart.
        INTRANSHDR header;
        if (header.fetch(line.SiteID, line.Sys)) ratePeriod_ = header.XRPeriod;
        const bool fourDecimals = config("IN_QtyFormat1", "2").text() == "4";
        for (auto* entry : {&homeAmount, &unitPrice}) entry->setPicture(fourDecimals ? "@n25.4" : "@n25.2");
        rates.setColumnPicture(rate.Rate, fourDecimals ? "@n-25.4" : "@n-25.2");
        currency.setChoices(choicesFrom(currencies.run()));
        showRates(is(rate.XRPeriod, ratePeriod_));
        return Answer::GoOn;
    }

    void opened() override { select(homeAmount); }

    void showRates(Condition filter)
    {
        rates.setFilter(std::move(filter));
        rates.resetToTop();
    }

    Answer chooseCurrency()
    {
        showRates(is(rate.XRPeriod, ratePeriod_) && is(rate.Ccy2, currency_));
        convert.enable(!homeAmount_.isZero() && !currency_.empty());
        return Answer::GoOn;
    }

    void convertAmount()
    {
        update();
        const auto price =
            rates.highlighted() ? inCurrencyOfRate(homeAmount_, Decimal::fromReal(rate.Rate)) : std::nullopt;
        if (!price) {
            warn(translatedWith("{} has no rate in period {} to convert by.", currency_.str(), ratePeriod_));
            return;
        }
        line.UnitPrice = *price;
        convertedInto_ = currency_;
        display();
    }

    void clearAll()
    {
        update();
        showRates(is(rate.XRPeriod, ratePeriod_));
        homeAmount_ = 0_d;
        currency_.clear();
        convertedInto_.clear();
        line.UnitPrice = 0_d;
        display();
    }
};

} // namespace
} // namespace kestramole::lines

extern "C" void UNITCOST_CALC(const char*, int)
{
    kestramole::runWindow<kestramole::lines::ConversionCalculator>();
}
