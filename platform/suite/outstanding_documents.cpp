/*
 * Lists a customer's invoices with an amount due, and a supplier's posted stock documents. Both
 * entry points take the partner from the shared buffer, so it must be filled first, and run a
 * window of rows over a local record that the columns and the filter refer to.
 */
#include "platform/suite/suite_windows.h"
#include "records/APSUPPLIER.h"
#include "records/ARCUSTOMER.h"
#include "records/INTRANSHDR.h"
#include "records/RPTRANSHDR.h"

using namespace kestramole;

extern "C" void TAR_OUTSTANDING()
{
    const auto& customer = buffer<ARCUSTOMER>();
    // An invoice is dropped when it is void or its DueAmt is exactly 0. Amounts of 50.00 and
    // -20.00 both stay, since the test is for not equal, not for greater.
    RPTRANSHDR invoice;
    runWindow<RowsWindow>(
        "TAR_Outstanding", "Outstanding Invoices - " + customer.CustID.str() + " " + customer.CustName.str(),
        invoice,
        Browse::Description{
            .columns =
                {
                    {"Invoice No", invoice.TrNo, "@s15"},
                    {"Date", invoice.TrDate, "@d6-"},
                    {"Due Date", invoice.DueDate, "@d6-"},
                    {"Currency", invoice.CurrencyID, "@s3"},
                    {"Amount Due", invoice.DueAmt, "@n-21.2"},
                },
            .filter = is(invoice.CustID, customer.CustID) && is(invoice.Void_, 0) && isNot(invoice.DueAmt, 0),
        });
}

extern "C" void TAP_OUTSTANDING()
{
    const auto& supplier = buffer<APSUPPLIER>();
    // In the filter below, the parentheses around the two TransCode tests matter because && binds
    // tighter than ||. Without them, code 1 would be tied to the supplier alone, posted or not,
    // and code 2 would bring in the posted documents of other suppliers.
    INTRANSHDR document;
    runWindow<RowsWindow>("TAP_Outstanding",
                          "Outstanding Receivings - " + supplier.SuppID.str() + " " + supplier.SuppName.str(),
                          document,
                          Browse::Description{
                              .columns =
                                  {
                                      {"Document No", document.TrNo, "@s15"},
                                      {"Date", document.TrDate, "@d6-"},
                                      {"Type", document.TrType, "@s5"},
                                      {"Currency", document.CurrencyID, "@s3"},
                                      {"Amount", document.NetAmt, "@n-21.2"},
                                  },
                              // Payables settles what was received and posted; a purchase return reduces it.
                              .filter = is(document.SuppID, supplier.SuppID) &&
                                        (is(document.TransCode, 1) || is(document.TransCode, 2)) &&
                                        is(document.Posted, 1) && is(document.Void_, 0),
                          });
}
