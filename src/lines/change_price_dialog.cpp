#include "platform/suite/globals.h"
#include "platform/ui/rights.h"
#include "records/INTRANSDTL.h"
#include "src/lines/lines.h"
#include "src/shared/discount_entries.h"

#include <array>

namespace kestramole::lines {
namespace {

/// How the dialog of a shipment line differs from that of a sales-return line.
struct ChangePriceKind {
    std::string_view procedure;
    std::string_view accessName;
};

const ChangePriceKind shipmentLine{"ChangePriceShip", "ChangePrice"};
const ChangePriceKind salesReturnLine{"ChangePriceSRet2", "ChangePriceSRet"};

/// The price and discount that the line form's price lookup found for the line.
struct DefaultPrice {
    Amount price;
    short usesPercentages = 0;
    std::array<Percent, 5> percentages;
    Amount amount;
};

/// The line's unit price and discount, changed by hand in the line buffer beside the price that the
/// lookup found. Every change lands in the buffer at once; the line form takes it from there.
class ChangePriceDialog : public Window {
public:
    ChangePriceDialog(const ChangePriceKind& kind, DefaultPrice defaults)
        : Window{std::string{kind.procedure}, "Change Price"}, kind_{kind}, default_{defaults}
    {
        // The prompts stand once, before the default values; the new values beside them are known by
        // their tips.
        for (auto* entry : {&defaultPrice, &price}) entry->tip = "Unit Price";
        for (auto* entry : {&defaultPercentage1, &discount.percentage1}) entry->tip = "Discount";
        for (auto* entry : {&defaultAmount, &discount.amount}) entry->tip = "Discount Amount";
        defaultPercentage2.tip = "Percentage 2";
        defaultPercentage3.tip = "Percentage 3";
        defaultPercentage4.tip = "Percentage 4";
        defaultPercentage5.tip = "Percentage 5";
    }

private:
    const ChangePriceKind& kind_;
    DefaultPrice default_;
    INTRANSDTL& line = buffer<INTRANSDTL>();

    Entry defaultPrice{"Unit Price:", default_.price, "@n25.2", ReadOnly, Skip};
    CheckBox defaultUsesPercentages{"Use Percentage", default_.usesPercentages, Disabled};
    Panel defaultPercentages{""};
    Entry defaultPercentage1{"Discount:", default_.percentages[0], "@n6.2", ReadOnly, Skip};
    Entry defaultPercentage2{"", default_.percentages[1], "@n6.2", ReadOnly, Skip};
    Entry defaultPercentage3{"", default_.percentages[2], "@n6.2", ReadOnly, Skip};
    Entry defaultPercentage4{"", default_.percentages[3], "@n6.2", ReadOnly, Skip};
    Entry defaultPercentage5{"", default_.percentages[4], "@n6.2", ReadOnly, Skip};
    Entry defaultAmount{"", default_.amount, "@n25.2", ReadOnly, Skip};

    Entry price{"", line.UnitPrice, "@n25.2"};
    DiscountEntries discount{*this,
                             {line.DiscPct_,
                              {&line.DiscPct, &line.DiscPct2, &line.DiscPct3, &line.DiscPct4, &line.DiscPct5},
                              line.DiscAmt},
                             {"Use Percentage", "", "", ""}};
    PushButton exit{"E&xit", [this] {
                        close(request() == WindowRequest::Select ? WindowResponse::Cancelled
                                                                 : WindowResponse::Completed);
                    }};

    // Without "FlagDisc" the fields that the current kind of discount enables stay open, but the kind
    // itself cannot be switched.
    Rights rights{std::string{kind_.accessName}, {{1, "FlagDisc", disables(discount.usesPercentages)}}};

    Layout layout() override
    {
        return Column{Row{Group{"  Default Value  ",
                                {defaultPrice, defaultUsesPercentages,
                                 // Framed as the new percentages are, so that the two sides line up.
                                 Group{defaultPercentages,
                                       {Row{defaultPercentage1, defaultPercentage2, defaultPercentage3,
                                            defaultPercentage4, defaultPercentage5}}},
                                 defaultAmount}},
                          Group{"  New Value  ", {price, discount.layout()}}},
                      Buttons{exit}};
    }

    Answer init() override
    {
        // A trailer line may take back what the goods cost, so its price and discount may be negative.
        const bool trailer = line.LineType == "T";
        const auto priceDecimals = GLO.PICTUREPRICE == 4 ? "25.4" : "25.2";
        const std::string sign = trailer ? "-" : "";
        for (auto* entry : {&defaultPrice, &price}) entry->setPicture("@n" + sign + priceDecimals);
        for (auto* entry : {&defaultAmount, &discount.amount}) entry->setPicture("@n" + sign + "25.2");
        discount.enableByFlag();
        return Answer::GoOn;
    }
};

DefaultPrice defaultsOf(double price, short usesPercentages, std::array<double, 5> percentages, double amount)
{
    DefaultPrice defaults{Decimal::fromReal(price), usesPercentages, {}, Decimal::fromReal(amount)};
    for (std::size_t at = 0; at < percentages.size(); ++at)
        defaults.percentages[at] = Decimal::fromReal(percentages[at]);
    return defaults;
}

} // namespace
} // namespace kestramole::lines

using namespace kestramole;

extern "C" void CHANGEPRICESHIP(double defaultPrice, short defaultUsesPercentages, double defaultPercentage1,
                                double defaultPercentage2, double defaultPercentage3,
                                double defaultPercentage4, double defaultPercentage5, double defaultAmount,
                                short, short, short)
{
    runWindow<lines::ChangePriceDialog>(
        lines::shipmentLine, lines::defaultsOf(defaultPrice, defaultUsesPercentages,
                                               {defaultPercentage1, defaultPercentage2, defaultPercentage3,
                                                defaultPercentage4, defaultPercentage5},
                                               defaultAmount));
}

extern "C" void CHANGEPRICESRET2(double defaultPrice, short defaultUsesPercentages, double defaultPercentage1,
                                 double defaultPercentage2, double defaultPercentage3,
                                 double defaultPercentage4, double defaultPercentage5, double defaultAmount,
                                 short, short)
{
    runWindow<lines::ChangePriceDialog>(
        lines::salesReturnLine, lines::defaultsOf(defaultPrice, defaultUsesPercentages,
                                                  {defaultPercentage1, defaultPercentage2, defaultPercentage3,
                                                   defaultPercentage4, defaultPercentage5},
                                                  defaultAmount));
}
