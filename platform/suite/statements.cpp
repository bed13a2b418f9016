/*
 * Opens a partner's statement as a plain list window. Each entry point takes the customer or
 * supplier from its shared buffer, declares a statement record for the rows, and builds columns
 * and filter with one template, so both statement records need the same field names apart from the
 * partner's ID.
 */
#include "platform/suite/suite_windows.h"
#include "records/APSUPPLIER.h"
#include "records/ARCUSTOMER.h"
#include "records/VAPSTATEMENT.h"
#include "records/VARSTATEMENT.h"

using namespace kestramole;

namespace {

/// A statement reads in the order the documents happened.
template <class Entry>
Browse::Description statementOf(Entry& entry, const Condition& partner)
{
    // With no sortEntries given, the Browse constructor fills "Sort By:" from these headings and
    // sorts by the first of them, so Date has to stay in front.
    return {
        .columns =
            {
                {"Date", entry.TrDate, "@d6-"},
                {"Document No", entry.TrNo, "@s15"},
                {"Kind", entry.Kind, "@s10"},
                {"Currency", entry.CurrencyID, "@s3"},
                {"Debit", entry.Debit, "@n-21.2"},
                {"Credit", entry.Credit, "@n-21.2"},
            },
        .filter = partner,
    };
}

} // namespace

extern "C" void TCUSTSTATEMENT()
{
    const auto& customer = buffer<ARCUSTOMER>();
    VARSTATEMENT entry;
    runWindow<RowsWindow>("TCustStatement",
                          "Customer Statement - " + customer.CustID.str() + " " + customer.CustName.str(),
                          entry, statementOf(entry, is(entry.CustID, customer.CustID)));
}

extern "C" void TSUPPSTATEMENT()
{
    const auto& supplier = buffer<APSUPPLIER>();
    VAPSTATEMENT entry;
    runWindow<RowsWindow>("TSuppStatement",
                          "Supplier Statement - " + supplier.SuppID.str() + " " + supplier.SuppName.str(),
                          entry, statementOf(entry, is(entry.SuppID, supplier.SuppID)));
}
