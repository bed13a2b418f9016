#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/lines/lines.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/database.h"

namespace kestramole {
namespace {

/// The first line of the demo's shipment that waits for approval, with its header.
void waitingShipmentLine()
{
    auto& header = buffer<INTRANSHDR>();
    header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) && is(header.Void_, 0) &&
                      is(header.TrType, "SHD"));
    auto& line = buffer<INTRANSDTL>();
    line.fetch(header.SiteID, header.Sys, 1);
}

/// A direct return of Budi Karya's of today, waiting for its lines.
void directReturn()
{
    auto& header = buffer<INTRANSHDR>();
    header.fetch("JKT",
                 query<int>("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate,"
                            " XRPeriod, XRPeriodTax, EntityID, CustBillTo, CustSellTo, CustShipTo,"
                            " CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID, CounterCOAID, CreatedBy)"
                            " VALUES ('JKT', 2, 4, 'SRD', current_date, 2, 102, 'NSD', 'C002', 'C002',"
                            " 'C002', 'C002', 'N30', 30, 'E', 'IDR', 1, 'CLERK') RETURNING Sys"));
}

/// A return of Sinar Jaya's of today on the order whose tape was shipped, its lines to be typed.
void returnOnOrder()
{
    auto& header = buffer<INTRANSHDR>();
    header.fetch(
        "JKT",
        query<int>("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate,"
                   " XRPeriod, XRPeriodTax, EntityID, CustBillTo, CustSellTo, CustShipTo,"
                   " CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID, OrderNo, CounterCOAID, CreatedBy)"
                   " VALUES ('JKT', 2, 4, 'SRT', current_date, 2, 102, 'NSD', 'C001', 'C001',"
                   " 'C001', 'C001', 'N30', 30, 'E', 'IDR', 'SO00031', 0, 'CLERK') RETURNING Sys"));
}

/// The direct return with three bottles of ink brought back to the main store as a new lot.
void returnedInkLot()
{
    directReturn();
    const auto& header = buffer<INTRANSHDR>();
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, PeriodID, LineType, ItemID, Description,"
            " LocationID, QT, Qty, UnitID, UnitPrice, GrossAmt, Taxable, NetAmt, ReasonID, NewLot_)"
            " VALUES ('JKT', $1, 1, 4, 2, 'N', 'INK', 'Ink', 'MAIN', 3, 3, 'PCS', 25000, 75000, 75000, 75000,"
            " 1, 1)",
            header.Sys);
    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty) VALUES ('JKT', $1, 1,"
            " 'INK-R7', 3, 'PCS', 3)",
            header.Sys);
    buffer<INTRANSDTL>().fetch(header.SiteID, header.Sys, 1);
}

const ShownWindows lineForms{
    {"FSHIPMENTDTL", [] { FSHIPMENTDTL(2, 0, 0, 0, 0, 0, 0, 0, "C", 0, 0); }, WindowRequest::Change,
     waitingShipmentLine},
    {"FSHIPMENTDTL_insert", [] { FSHIPMENTDTL(2, 0, 0, 0, 0, 0, 0, 0, "C", 0, 0); }, WindowRequest::Insert,
     waitingShipmentLine},
    {"FSALESRETURNDTL", [] { FSALESRETURNDTL(2, 0, 0, 0, 0, 0, 0, 0, "C", 0); }, WindowRequest::Insert,
     directReturn},
    {"FSALESRETURNDTL_ORDER", [] { FSALESRETURNDTL(2, 0, 0, 1, 0, 0, 0, 0, "C", 0); }, WindowRequest::Insert,
     returnOnOrder},
    {"FSALESRETURNDTL_LOTS", [] { FSALESRETURNDTL(2, 0, 0, 0, 0, 0, 0, 0, "C", 0); }, WindowRequest::Change,
     returnedInkLot},
};

} // namespace
} // namespace kestramole
