/*
 * Lists the delivery methods by ID and description, unfiltered, in a window of rows that works
 * directly on the shared QJDELIVERYMTD buffer instead of on a record of its own.
 */
#include "platform/suite/suite_windows.h"
#include "records/QJDELIVERYMTD.h"

using namespace kestramole;

extern "C" void TQJDELIVERYMTD()
{
    auto& method = buffer<QJDELIVERYMTD>();
    runWindow<RowsWindow>("TQJDeliveryMtd", "Delivery Method", method,
                          Browse::Description{
                              .columns =
                                  {
                                      {"Delivery Method", method.DeliveryMtdID, "@s10"},
                                      {"Description", method.Description, "@s40"},
                                  },
                          });
}
