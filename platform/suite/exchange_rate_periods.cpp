/*
 * Lists the exchange rate periods with their dates and type, unfiltered, in a window of rows over
 * the shared QJXRPERIOD buffer.
 */
#include "platform/suite/suite_windows.h"
#include "records/QJXRPERIOD.h"

using namespace kestramole;

extern "C" void SELECTVIEWXRRATE(int period)
{
    // A period of 0 leaves XRPeriod as the buffer already has it, while 7 puts 7 there before the
    // window runs.
    auto& rates = buffer<QJXRPERIOD>();
    // The list opens at the period that the caller holds.
    if (period != 0) rates.XRPeriod = period;
    runWindow<RowsWindow>("SelectViewXRRate", "Exchange Rate Period", rates,
                          Browse::Description{
                              .columns =
                                  {
                                      {"XR Period", rates.XRPeriod, "@n-14"},
                                      {"Start Date", rates.Date1, "@d6-"},
                                      {"End Date", rates.Date2, "@d6-"},
                                      {"XR Type", rates.XRType, "@s5"},
                                  },
                          });
}
