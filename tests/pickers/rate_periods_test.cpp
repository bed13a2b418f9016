/*
 * Checks the pickers of exchange rate periods: which periods they offer for a date, and which
 * period they hand back. The fixture stores commercial and tax periods in January and February
 * 2030, with rates for some of them. The tests set the date in the transaction header or in the
 * globals before opening a picker, because the pickers read it from there. The tax picker has a
 * second list, whose rates must follow the highlighted period without changing what is handed
 * back.
 */
#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "records/INTRANSHDR.h"
#include "records/QJXRPERIOD.h"
#include "records/QJXRPERIODTAX.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RatePeriods : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // 901 and 902 share 31 January, so that day tests both ends of a range at once. 903 lies
        // wholly inside 901 and differs in its type, so only the type can keep it out of the
        // commercial lists.
        execute("INSERT INTO QJXRPERIOD (XRPeriod, Date1, Date2, XRType) VALUES"
                " (901, '2030-01-01', '2030-01-31', 'COM'), (902, '2030-01-31', '2030-02-28', 'COM'),"
                " (903, '2030-01-10', '2030-01-20', 'TAX')");
        execute("INSERT INTO QJXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (901, 'IDR', 'USD', 15100),"
                " (903, 'IDR', 'USD', 15600), (903, 'IDR', 'IDR', 1)");
    }

    /// The first cell of each row of the periods list.
    std::vector<std::string> periodsOn(void (*picker)())
    {
        std::vector<std::string> ids;
        open(
            picker,
            [&](Screen list) {
                for (const auto& row : list.rows()) ids.push_back(row.substr(0, row.find('|')));
            },
            WindowRequest::Select);
        return ids;
    }
};

TEST_F(RatePeriods, PeriodsThatContainTheDateBothEndsIncluded)
{
    auto& header = buffer<INTRANSHDR>();
    struct Case {
        const char* date;
        std::vector<std::string> periods;
    };
    const Case cases[] = {
        {"2030-01-15", {"901"}}, // 903 is a period of tax rates
        {"2030-01-31", {"901", "902"}},
        {"2030-03-01", {}},
    };
    for (const auto& [date, periods] : cases) {
        // The two pickers take their date from different places, the first from the header and the
        // second from GLO.DATE. Both are set in each round, and both pickers must offer the same
        // periods.
        header.TrDate = Date::parse(date);
        EXPECT_EQ(periodsOn(SELECTQJXRPERIODCOM), periods) << date;
        GLO.DATE = Date::parse(date);
        EXPECT_EQ(periodsOn(SELECT_XRPERIOD), periods) << date;
    }
}

TEST_F(RatePeriods, PickedPeriodIsHandedBackAndTheDateIsTakenAtOpening)
{
    auto& header = buffer<INTRANSHDR>();
    header.TrDate = Date::parse("2030-01-15");
    const auto response = open(
        SELECTQJXRPERIODCOM,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Exchange Rate ID");
            // No period contains 1 March, so a picker that read the header again on refresh would
            // lose its row. The list must still hold 901.
            header.TrDate = Date::parse("2030-03-01");
            picker.window().refresh();
            EXPECT_EQ(picker.rows().size(), 1);
            picker.choose("901").press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<QJXRPERIOD>().XRPeriod, 901);
    // The end date shows that the whole period record is handed back, not only its key.
    EXPECT_EQ(buffer<QJXRPERIOD>().Date2, Date::parse("2030-01-31"));
}

TEST_F(RatePeriods, TaxPickerShowsTheRatesOfTheHighlightedPeriodAndHandsBackThePeriod)
{
    buffer<INTRANSHDR>().TrDate = Date::parse("2030-01-15");
    const auto response = open(
        SELECTQJXRPERIODTAX,
        [&](Screen picker) {
            // Only the periods of tax rates, not the commercial 901 of the same days.
            EXPECT_THAT(picker.rows(), ElementsAre("903|TAX|10-01-2030|20-01-2030"));
            auto& rates = *picker.window().lists().at(1);
            picker.choose("903");
            // Stops the test here if the rates are missing, since the next checks read the second
            // row.
            ASSERT_EQ(rates.rowCount(), 2);
            // The first column shows Ccy2: the rate stored as IDR, USD has USD here and IDR beside
            // it.
            EXPECT_EQ(rates.cellText(1, 0), "USD");
            EXPECT_EQ(rates.cellText(1, 2), "15,600.00");
            picker.press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<QJXRPERIODTAX>().XRPeriod, 903);
}

TEST_F(RatePeriods, TaxPickerFollowsTheHighlightedPeriodAndHandsBackThePeriodWhateverRateIsHighlighted)
{
    // 904 overlaps 903 and has a rate of its own; 905 has none.
    execute("INSERT INTO QJXRPERIOD (XRPeriod, Date1, Date2, XRType) VALUES"
            " (904, '2030-01-15', '2030-01-25', 'TAX'), (905, '2030-01-01', '2030-01-31', 'TAX')");
    execute("INSERT INTO QJXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (904, 'USD', 'IDR', 0.0001)");
    buffer<INTRANSHDR>().TrDate = Date::parse("2030-01-15");
    const auto response = open(
        SELECTQJXRPERIODTAX,
        [&](Screen picker) {
            auto& rates = *picker.window().lists().at(1);
            // Reads the rates list anew on each call, so the same helper serves after every move
            // of the highlight.
            const auto shownRates = [&] {
                std::vector<std::string> shown;
                for (std::size_t row = 0; row < rates.rowCount(); ++row)
                    shown.push_back(rates.cellText(row, 0) + "/" + rates.cellText(row, 1));
                return shown;
            };
            // 903, 904 and 905 all contain 15 January, which is 904's first day.
            EXPECT_EQ(picker.rows().size(), 3);
            picker.choose("904");
            EXPECT_THAT(shownRates(), ElementsAre("IDR/USD"));
            // 905 has no rates, so the one shown for 904 must disappear.
            picker.choose("905");
            EXPECT_THAT(shownRates(), IsEmpty());
            picker.choose("903");
            EXPECT_THAT(shownRates(), ElementsAre("IDR/IDR", "USD/IDR"));
            // Moves the highlight in the rates list to its second row. Select must still act on
            // the periods list and hand back 903.
            rates.highlight(1);
            picker.press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<QJXRPERIODTAX>().XRPeriod, 903);
}

TEST_F(RatePeriods, TaxPickerWithoutAPeriodOnTheDateShowsNoRates)
{
    buffer<INTRANSHDR>().TrDate = Date::parse("2031-06-01");
    open(
        SELECTQJXRPERIODTAX,
        [&](Screen picker) {
            EXPECT_THAT(picker.rows(), IsEmpty());
            EXPECT_FALSE(picker.window().lists().at(1)->hasRows());
        },
        WindowRequest::Select);
}

} // namespace
} // namespace kestramole
