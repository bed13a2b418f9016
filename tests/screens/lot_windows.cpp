#include "records/INLOT.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSLOT.h"
#include "records/INTRANSLOTDTL.h"
#include "src/lots/lots.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/database.h"

namespace kestramole {
namespace {

/// A document of that type being entered with a line of two boxes of ink, as its line form holds it.
void inkLineOf(const char* type)
{
    const int sys = query<int>(
        "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax, "
        "EntityID,"
        " CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID, CreatedBy)"
        " SELECT 'JKT', 2, TransCode, TrType, current_date, 2, 102, 'NSD', 'C001', 'C001', 'C001', 'C001',"
        " 'N30', 30, 'E', 'IDR', 'CLERK' FROM QJTRTYPE WHERE TrType = $1 RETURNING Sys",
        type);
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 'INK', 'MAIN', 2, 'BOX', 24)",
            sys);
    buffer<INTRANSHDR>().fetch("JKT", sys);
    buffer<INTRANSDTL>().fetch("JKT", sys, 1);
    buffer<INTRANSLOT>().clear();
    buffer<INLOT>().clear();
}

/// A shipment's line of ink.
void inkLine()
{
    inkLineOf("SHD");
}

/// A return's line of ink, which brings new lots in.
void returnedInkLine()
{
    inkLineOf("SRD");
}

/// The same line with a box from its oldest lot, split into two cartons.
void inkLot()
{
    inkLine();
    const auto& line = buffer<INTRANSDTL>();
    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty, Expired)"
            " VALUES ('JKT', $1, 1, 'INK-2401', 1, 'BOX', 12, current_date + 180)",
            line.Sys);
    execute("INSERT INTO INTRANSLOTDTL (SiteID, Sys, LineNo, LotID, DtlID, Qty, Qty2)"
            " VALUES ('JKT', $1, 1, 'INK-2401', 'CTN-1', 6, 0)",
            line.Sys);
    buffer<INTRANSLOT>().fetch("JKT", line.Sys, 1, "INK-2401");
    buffer<INTRANSLOTDTL>().fetch("JKT", line.Sys, 1, "INK-2401", "CTN-1");
}

const ShownWindows lotForms{
    {"FINTRANSLOT", [] { FINTRANSLOT(0, 0, 0, 36); }, WindowRequest::Insert, inkLine},
    {"FINTRANSLOT2", [] { FINTRANSLOT2(0, 0, 0, 24); }, WindowRequest::Insert, returnedInkLine},
    {"FINTRANSLOTALL", [] { FINTRANSLOTALL(0, 0, 1, 24); }, WindowRequest::Change, inkLot},
    {"FINTRANSLOT_OUT", [] { FINTRANSLOT_OUT(0, 0, 1, 36, 0); }, WindowRequest::Change, inkLot},
    {"FINTRANSLOT_IO", [] { FINTRANSLOT_IO("SHD00001", 1, 36); }, WindowRequest::Insert, inkLine},
    {"FINTRANSLOTDTL", [] { FINTRANSLOTDTL(12, "PCS", ""); }, WindowRequest::Change, inkLot},
};

const ShownWindows lotPickers{
    {"SELECTINLOT", SELECTINLOT, WindowRequest::Select, inkLot},
    {"SELECTINLOTALL", SELECTINLOTALL, WindowRequest::Select, inkLot},
    {"SELECTINLOT_PRODORDER", [] { SELECTINLOT_PRODORDER("SHD00001", 1); }, WindowRequest::Select, inkLot},
};

} // namespace
} // namespace kestramole
