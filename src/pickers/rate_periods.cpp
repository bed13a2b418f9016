#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "records/INTRANSHDR.h"
#include "records/QJXRATE.h"
#include "records/QJXRPERIOD.h"
#include "records/QJXRPERIODTAX.h"
#include "src/pickers/pickers.h"

namespace kestramole::pickers {
namespace {

const SqlCondition notForTax{"EXISTS (SELECT FROM QJXRTYPE t WHERE t.XRType = $1 AND t.ForTax = 0)"};

/// The periods whose first day is on or before the date and whose last day is on or after it. The date
/// is taken as the list is set up, so the list keeps it while it is open.
Condition covering(Field firstDay, Field lastDay, const Date& date)
{
    return atMost(firstDay, date) && atLeast(lastDay, date);
}

/// The commercial rate periods valid on one date, which the caller names.
class RatePeriodPicker : public ListWindow {
public:
    RatePeriodPicker(std::string procedureName, Date validOn)
        : ListWindow{std::move(procedureName), "Exchange Rate ID"}, validOn_{validOn}
    {
    }

private:
    QJXRPERIOD& period = buffer<QJXRPERIOD>();
    Date validOn_;

    Browse periods{period,
                   {
                       .columns =
                           {
                               {"XR Period", period.XRPeriod, "@n-14", 55},
                               {"Start Date", period.Date1, "@d6-", 50},
                               {"End Date", period.Date2, "@d6-", 50},
                               {"XR Type", period.XRType, "@s5", 20},
                           },
                       // Tax rate periods have their own picker.
                       .filter = covering(period.Date1, period.Date2, validOn_) &&
                                 sql(notForTax, columnOf(period.XRType)),
                   }};
};

/// The tax rate periods valid on the document's date, with the rates of the highlighted one beside them.
class TaxRatePeriodPicker : public ListWindow {
public:
    TaxRatePeriodPicker() : ListWindow{"SelectQJXRPeriodTax", "Exchange Rate ID"} {}

private:
    QJXRPERIODTAX& period = buffer<QJXRPERIODTAX>();
    QJXRATE& rate = buffer<QJXRATE>();

    // The periods come first: they are what Select hands back, whichever list has the focus.
    Browse periods{period,
                   {
                       .columns =
                           {
                               {"XR ID", period.XRPeriod, "@n_8", 40},
                               {"XR Type", period.XRType, "@s5", 35},
                               {"From Date", period.Date1, "@d6-", 45},
                               {"To Date", period.Date2, "@d6-", 40},
                           },
                       .filter = covering(period.Date1, period.Date2, buffer<INTRANSHDR>().TrDate),
                   }};
    Browse rates{rate,
                 {
                     .name = "SQL2",
                     .columns =
                         {
                             {"To Currency", rate.Ccy2, "@s3", 45},
                             {"From Currency", rate.Ccy1, "@s3", 52},
                             {"Rate", rate.Rate, "@n21.2", 40},
                         },
                     .filter = never(),
                 }};

    Layout layout() override
    {
        // The rates of the highlighted period stand above the periods, from which the clerk picks.
        return Column{Row{locator, clearLocator, Stretch{}}, rates, periods,
                      Buttons{selectButton, exitButton}};
    }

    /// The rates list follows the highlighted period, and is empty while none is.
    Answer takeNewSelection(Browse& list) override
    {
        if (&list != &periods) return Answer::GoOn;
        rates.setFilter(periods.highlighted() ? is(rate.XRPeriod, period.XRPeriod) : never());
        rates.resetToTop();
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::pickers

using namespace kestramole;

extern "C" void SELECTQJXRPERIODCOM()
{
    runWindow<pickers::RatePeriodPicker>("SelectQJXRPeriodCom", buffer<INTRANSHDR>().TrDate);
}

extern "C" void SELECT_XRPERIOD()
{
    runWindow<pickers::RatePeriodPicker>("Select_XRPeriod", GLO.DATE);
}

extern "C" void SELECTQJXRPERIODTAX()
{
    runWindow<pickers::TaxRatePeriodPicker>();
}
