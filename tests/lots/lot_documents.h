#pragma once

#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSLOT.h"
#include "src/lots/lots.h"
#include "tests/support/screen.h"

// Documents of this month at JKT with one line, as a line form holds them when it opens a lot form. The
// demo company's ink is kept by lots at MAIN: INK-2401 holds 24, INK-2402 12 and INK-2403 12 pieces, a box
// being 12 pieces. Its printers are kept by serial numbers, PRN-1001 to PRN-1006 and PRN-2003 in stock.

namespace kestramole {

class LotFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
    }

    /// A new document of the type with a line of the item, in the line's unit and the inventory unit.
    void lineOf(const char* type, const char* item, int qt, const char* unit, int qty,
                const char* priceID = "")
    {
        const int sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID,"
            " PriceID, CreatedBy)"
            " SELECT 'JKT', 2, TransCode, TrType, current_date, 2, 102, 'NSD', 'C001', 'C001', 'C001', "
            "'C001',"
            " 'N30', 30, 'E', 'IDR', nullif($2, ''), 'CLERK' FROM QJTRTYPE WHERE TrType = $1 RETURNING Sys",
            type, priceID);
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
                " VALUES ('JKT', $1, $2, 'MAIN', $3, $4, $5)",
                sys, item, qt, unit, qty);
        header.fetch("JKT", sys);
        line.fetch("JKT", sys, 1);
        lot.clear();
    }

    /// A lot line already saved on the line, now in the lot buffer as a lot list hands it over.
    void lotOnLine(const char* lotID, int qty)
    {
        execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
                " VALUES ('JKT', $1, 1, $2, $3, 'PCS', $3)",
                line.Sys, lotID, qty);
        lot.fetch("JKT", line.Sys, 1, lotID);
    }

    /// The line's lots, each as its lot, quantity, unit and inventory quantity.
    std::vector<std::string> lotsOfLine()
    {
        return queryRows("SELECT LotID, QT, UnitID, Qty FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1"
                         " ORDER BY LotID",
                         line.Sys);
    }

    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
    INTRANSLOT& lot = buffer<INTRANSLOT>();
};

} // namespace kestramole
