#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/frame/module.h"
#include "src/lines/lines.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

constexpr short inserting = 1;
constexpr short changing = 2;

class ReturnLine : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        moduleState().lastReturnLineLocation = {};
    }

    /// A direct return of Budi Karya's, typed today and not yet approved.
    void directReturn()
    {
        const int sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID,"
            " CounterCOAID, CreatedBy)"
            " VALUES ('JKT', 2, 4, 'SRD', current_date, 2, 102, 'NSD', 'C002', 'C002', 'C002', 'C002', 'N30',"
            " 30, 'E', 'IDR', 1, 'CLERK') RETURNING Sys");
        header.fetch("JKT", sys);
    }

    static void directLine() { FSALESRETURNDTL(changing, 0, 0, 0, 0, 0, 0, 0, "C", 0); }

    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(ReturnLine, ADirectReturnLineIsTypedAndSavedWithItsReason)
{
    directReturn();
    // The demo's colour must come from its list; this return needs none.
    execute("UPDATE QJSETUP SET DtlLookup1 = 0");
    const auto response = open(
        directLine,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "Record Will Be Added");
            form.type("Item ID:", "PEN").type("Location ID:", "MAIN").type("Qty:", "4");
            form.press("OK");
            form.expectMessage("Warning!", "Reason must be filled.");
            form.chooseEntry("Reason of Return :", "Wrong item delivered");
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(queryRows("SELECT ItemID, LocationID, QT, UnitID, ReasonID, Changed_by FROM INTRANSDTL"
                        " WHERE SiteID = 'JKT' AND Sys = $1",
                        header.Sys),
              std::vector<std::string>{"PEN|MAIN|4|PCS|2|CLERK"});
}

} // namespace
} // namespace kestramole
