/*
 * Shows the advances of one customer or one supplier in a window of rows. Each entry point takes
 * the partner from its shared buffer, has advancesOf build the columns and the filter over a
 * record of its own, and passes both to runWindow. The caller must therefore have the right
 * ARCUSTOMER or APSUPPLIER in the buffer first.
 */
#include "platform/suite/suite_windows.h"
#include "records/APADVANCE.h"
#include "records/APSUPPLIER.h"
#include "records/ARCUSTOMER.h"
#include "records/VRPADVANCE.h"

using namespace kestramole;

namespace {

/// The advances that a customer or a supplier has paid or been paid.
template <class Advance>
Browse::Description advancesOf(Advance& advance, const Condition& partner)
{
    // Compiled once for each record type, so both need these five field names; a column that one
    // of them lacks belongs in its own entry point, as Unused does.
    return {
        .columns =
            {
                {"Advance No", advance.TrNo, "@s15"},
                {"Date", advance.TrDate, "@d6-"},
                {"Order No", advance.OrderNo, "@s15"},
                {"Currency", advance.CurrencyID, "@s3"},
                {"Amount", advance.Amount, "@n-21.2"},
            },
        .filter = partner,
    };
}

} // namespace

extern "C" void TARADVANCE()
{
    const auto& customer = buffer<ARCUSTOMER>();
    VRPADVANCE advance;
    auto advances = advancesOf(advance, is(advance.CustID, customer.CustID));
    // The customers' advances also tell what of each is still unused.
    advances.columns.push_back({"Unused", advance.Unused, "@n-21.2"});
    runWindow<RowsWindow>("TARAdvance", "Advances - " + customer.CustID.str() + " " + customer.CustName.str(),
                          advance, std::move(advances));
}

extern "C" void TAPADVANCE()
{
    const auto& supplier = buffer<APSUPPLIER>();
    APADVANCE advance;
    runWindow<RowsWindow>("TAPAdvance", "Advances - " + supplier.SuppID.str() + " " + supplier.SuppName.str(),
                          advance, advancesOf(advance, is(advance.SuppID, supplier.SuppID)));
}
