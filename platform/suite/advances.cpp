#include "platform/suite/suite_windows.h"
#include "records/APADVANCE.h"
#include "records/APSUPPLIER.h"
#include "records/ARCUSTOMER.h"
#include "records/VRPADVANCE.h"

using namespace kestramole;

extern "C" void TARADVANCE()
{
    const auto& customer = buffer<ARCUSTOMER>();
    VRPADVANCE advance;
    runWindow<RowsWindow>("TARAdvance", "Advances - " + customer.CustID.str() + " " + customer.CustName.str(),
                          advance,
                          Browse::Description{
                              .columns =
                                  {
                                      {"Advance No", advance.TrNo, "@s15"},
                                      {"Date", advance.TrDate, "@d6-"},
                                      {"Order No", advance.OrderNo, "@s15"},
                                      {"Currency", advance.CurrencyID, "@s3"},
                                      {"Amount", advance.Amount, "@n-21.2"},
                                      {"Unused", advance.Unused, "@n-21.2"},
                                  },
                              .filter = is(advance.CustID, customer.CustID),
                          });
}

extern "C" void TAPADVANCE()
{
    const auto& supplier = buffer<APSUPPLIER>();
    APADVANCE advance;
    runWindow<RowsWindow>("TAPAdvance", "Advances - " + supplier.SuppID.str() + " " + supplier.SuppName.str(),
                          advance,
                          Browse::Description{
                              .columns =
                                  {
                                      {"Advance No", advance.TrNo, "@s15"},
                                      {"Date", advance.TrDate, "@d6-"},
                                      {"Order No", advance.OrderNo, "@s15"},
                                      {"Currency", advance.CurrencyID, "@s3"},
                                      {"Amount", advance.Amount, "@n-21.2"},
                                  },
                              .filter = is(advance.SuppID, supplier.SuppID),
                          });
}
