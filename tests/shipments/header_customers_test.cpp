#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "records/QJTRTYPE.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A clerk's shipment of this month at Jakarta, just begun: its rate periods are chosen, nothing else is.
class HeaderCustomers : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
    }

    /// A new shipment of the type, for the customer when one is given, with no lines yet.
    void begin(std::string_view type, std::string_view customer = "")
    {
        const auto sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrNo, TrDate, Expected_Dlv,"
            "                        Expected_Arv, XRPeriod, XRPeriodTax, EntityID, CustBillTo, CustSellTo,"
            "                        CustShipTo, CustTaxTo, TOP_ID, TOP_days, CurrencyID, TaxCalc, CreatedBy,"
            "                        CounterCOAID)"
            " SELECT 'JKT', 2, 3, $1, ':9001', current_date, current_date, current_date, 2, 102, 'NSD', c, c,"
            "        c, c, CASE WHEN c IS NULL THEN NULL ELSE 'N30' END,"
            "        CASE WHEN c IS NULL THEN 0 ELSE 30 END, 'IDR', 'E', 'CLERK', 0"
            " FROM (SELECT nullif($2, '') AS c) customer RETURNING Sys",
            std::string{type}, std::string{customer});
        ASSERT_TRUE(header.fetch("JKT", sys));
    }

    /// Budi Karya's chair of today, waiting for approval: a shipment with a line.
    void withLine()
    {
        ASSERT_TRUE(header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) &&
                                      is(header.Void_, 0) && is(header.TrType, "SHD")));
    }

    std::vector<std::string> lineItems()
    {
        return queryRows(
            "SELECT ItemID, Qty::numeric(19, 2) FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1"
            " ORDER BY LineNo",
            header.Sys);
    }

    WindowResponse change(const Screen::Story& story)
    {
        return open([] { FSHIPMENT(0); }, story, WindowRequest::Change);
    }

    /// A new shipment of the type, as the list's Insert opens it: only a new one takes its order.
    WindowResponse newShipment(std::string_view type, const Screen::Story& story)
    {
        GLO.INTRTYPE = type;
        return open([] { FSHIPMENT(0); }, story, WindowRequest::Insert);
    }

    /// Leaves a new shipment unsaved, which takes what it downloaded with it.
    void dropNew(Screen form)
    {
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    }

    INTRANSHDR& header = buffer<INTRANSHDR>();
};

TEST_F(HeaderCustomers, TheBillToCustomerGivesTheOtherRolesTermsCurrencyRepresentativeAndDelivery)
{
    begin("SHD");
    change([&](Screen form) {
        form.type("Bill To Customer:", "C004");
        EXPECT_EQ(form.value("Sell To:"), "C004");
        EXPECT_EQ(form.value("Ship To:"), "C004");
        EXPECT_EQ(form.value("Tax To:"), "C004");
        EXPECT_EQ(form.value("TOP ID:"), "N30");
        // The days are those of the terms, which the customer's terms row names.
        EXPECT_EQ(form.value("TOP days:"), "30");
        EXPECT_EQ(form.value("Currency:"), "USD");
        EXPECT_EQ(form.value("Sales Rep.:"), "RINA");
        EXPECT_EQ(form.value("Delivery Method:"), "SEA");
        // With the customers, the terms, the currency and its rate, lines may be entered.
        EXPECT_TRUE(form.isEnabled("OK"));

        form.type("Bill To Customer:", "C002");
        EXPECT_EQ(form.value("Sell To:"), "C002");
        EXPECT_EQ(form.value("Currency:"), "IDR");
        EXPECT_EQ(form.value("Sales Rep.:"), "DEWI");
        EXPECT_EQ(form.value("Delivery Method:"), "TRUCK");
    });
}

TEST_F(HeaderCustomers, ACustomerThatMayNotBeBilledIsRefusedWithoutAWord)
{
    // The clerk deals with retailers and companies only, and the company limits customers to its entities.
    execute("UPDATE QJLOGIN SET ToCustGroup = 2 WHERE LoginID = 'CLERK'");
    as("CLERK");
    setConfig("KVL_Customer_UserLimited", "1");
    begin("SHD", "C002");
    change([&](Screen form) {
        for (const auto* refused : {"C007" /* blocked for billing */, "C004" /* export group */, "C999"}) {
            form.type("Bill To Customer:", refused);
            EXPECT_EQ(form.value("Bill To Customer:"), "C002") << refused;
            EXPECT_EQ(form.value("Sell To:"), "C002") << refused;
        }
        // The walk-in customer belongs to the shop's entity, which is not the clerk's.
        form.type("Bill To Customer:", "C100");
        EXPECT_EQ(form.value("Bill To Customer:"), "");
        EXPECT_EQ(form.value("Sell To:"), "C002");
    });
}

TEST_F(HeaderCustomers, ASellToWhosePricesCannotBeLookedUpIsRefusedWithTheErrorAlone)
{
    begin("SHL", "C001");
    execute("UPDATE INTRANSHDR SET PriceID = 'RETAIL' WHERE SiteID = 'JKT' AND Sys = $1", header.Sys);
    header.reload();
    change([&](Screen form) {
        // The versions of the price lists cannot be read, as while their table is being rebuilt.
        execute("ALTER TABLE INPRICEMASTER RENAME COLUMN FromDate TO FromDay");
        form.type("Sell To:", "C004");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages().front().caption, "File Error");
        messages().pop_front();
        EXPECT_EQ(form.value("Sell To:"), "C001");
        EXPECT_TRUE(form.hasFocus("Sell To:"));
    });
    EXPECT_EQ(query<std::string>("SELECT CustSellTo || ' ' || PriceID FROM INTRANSHDR WHERE SiteID = 'JKT'"
                                 " AND Sys = $1",
                                 header.Sys),
              "C001 RETAIL");
}

TEST_F(HeaderCustomers, ACustomerBlockedForSomeRolesIsLeftOutOfThem)
{
    begin("SHD");
    change([&](Screen form) {
        // Goods may not be shipped to C009: it is billed and taxed, and the goods go elsewhere.
        form.type("Bill To Customer:", "C009");
        EXPECT_EQ(form.value("Sell To:"), "C009");
        EXPECT_EQ(form.value("Ship To:"), "");
        EXPECT_EQ(form.value("Tax To:"), "C009");
        // Nothing may be sold to C008, so the document waits for another sell-to customer.
        form.type("Bill To Customer:", "C008");
        EXPECT_EQ(form.value("Sell To:"), "");
        EXPECT_EQ(form.value("Ship To:"), "C008");
        EXPECT_TRUE(form.hasFocus("Sell To:"));
        EXPECT_FALSE(form.isEnabled("OK"));
        form.type("Sell To:", "C005");
        EXPECT_EQ(form.value("Sell To:"), "C005");
        EXPECT_TRUE(form.isEnabled("OK"));
    });
}

TEST_F(HeaderCustomers, WhereParentsAreBilledTheOtherRolesMustBeTheirChildren)
{
    setConfig("AR_UseParentCustomer", "1");
    begin("SHD");
    change([&](Screen form) {
        // Bumi Karya's Cakung branch is billed through its parent, so nothing can be taken from it.
        form.type("Bill To Customer:", "C003");
        form.expectMessage("Warning",
                           "Customer Sell To, Ship To and Tax To are not set. Please insert manually.");
        EXPECT_EQ(form.value("Sell To:"), "");
        EXPECT_EQ(form.value("Ship To:"), "");
        EXPECT_EQ(form.value("Tax To:"), "");

        // Bumi Karya is its own parent, and the parent of its Cakung branch.
        form.type("Bill To Customer:", "C002");
        EXPECT_EQ(form.value("Ship To:"), "C002");
        EXPECT_TRUE(form.isEnabled("OK"));
        form.type("Ship To:", "C003");
        EXPECT_EQ(form.value("Ship To:"), "C003");
        form.type("Ship To:", "C001");
        EXPECT_EQ(form.value("Ship To:"), "");
        EXPECT_TRUE(form.hasFocus("Ship To:"));
        // The lines wait until goods have somewhere to go.
        form.type("Tax To:", "C003");
        EXPECT_FALSE(form.isEnabled("OK"));
        form.type("Ship To:", "C003");
        EXPECT_TRUE(form.isEnabled("OK"));
    });
}

TEST_F(HeaderCustomers, AnEmptiedShipToOrTaxToGetsItsLastValueBack)
{
    begin("SHD", "C002");
    change([&](Screen form) {
        form.type("Ship To:", "C003").type("Ship To:", "");
        EXPECT_EQ(form.value("Ship To:"), "C003");
        form.type("Tax To:", "");
        EXPECT_EQ(form.value("Tax To:"), "C002");
    });
}

TEST_F(HeaderCustomers, LinesKeepTheirCustomerAndTheTermsOfAnOrder)
{
    withLine();
    change([&](Screen form) {
        form.type("Bill To Customer:", "C001");
        form.expectMessage("Warning",
                           "Cannot change \"customer bill to\" whether shipment details is exists");
        EXPECT_EQ(form.value("Bill To Customer:"), "C002");
        EXPECT_EQ(form.value("Sell To:"), "C002");
    });
    // A shipment from several orders follows its orders' terms and ship-to once it has lines.
    execute("UPDATE INTRANSHDR SET TrType = 'SHM' WHERE SiteID = $1 AND Sys = $2", header.SiteID, header.Sys);
    header.reload();
    change([&](Screen form) {
        form.chooseEntry("TOP ID:", "N60");
        form.expectMessage("Warning", "It cannot be changed");
        EXPECT_EQ(form.value("TOP ID:"), "N30");
        form.type("Ship To:", "C003");
        form.expectMessage("Warning", "Cannot change \"customer ship to\" in use order transaction");
        EXPECT_EQ(form.value("Ship To:"), "C002");
    });
}

TEST_F(HeaderCustomers, ABlockedOrUnknownRepresentativeSellsNothing)
{
    begin("SHD", "C002");
    change([&](Screen form) {
        form.type("Sales Rep.:", "TONO");
        form.expectMessage("Warning", "Sales Rep can not be chosen, because in blocked");
        EXPECT_EQ(form.value("Sales Rep.:"), "");
        form.type("Sales Rep.:", "AGUS");
        EXPECT_EQ(form.value("Sales Rep.:"), "AGUS");
        form.type("Sales Rep.:", "NOBODY");
        EXPECT_EQ(form.value("Sales Rep.:"), "");
        form.type("Delivery Method:", "CAMEL");
        EXPECT_EQ(form.value("Delivery Method:"), "");
        form.type("Delivery Method:", "SEA");
        EXPECT_EQ(form.value("Delivery Method:"), "SEA");
    });
}

TEST_F(HeaderCustomers, TermsNameTheirRepresentativeAndFallBackWhenHeIsBlocked)
{
    setConfig("AR_UseSalesRepCustTOP", "1");
    setConfig("AR_UseMultiSalesRepCust", "1");
    execute("INSERT INTO QJTOPID (TOP_ID, Description, Days) VALUES ('N60', 'Net 60 days', 60)"
            " ON CONFLICT (TOP_ID) DO UPDATE SET Days = 60");
    begin("SHD");
    change([&](Screen form) {
        form.type("Bill To Customer:", "C002");
        EXPECT_EQ(form.value("TOP ID:"), "N30");
        EXPECT_EQ(form.value("Sales Rep.:"), "DEWI");
        EXPECT_FALSE(form.isEnabled("Sales Rep.:"));
        form.chooseEntry("TOP ID:", "N60");
        EXPECT_EQ(form.value("Sales Rep.:"), "RINA");
        EXPECT_EQ(form.value("TOP days:"), "60");

        execute("UPDATE ARSALESREPDTL SET Blocked = 1 WHERE SalesRepID = 'RINA'");
        form.chooseEntry("TOP ID:", "N30").chooseEntry("TOP ID:", "N60");
        form.expectMessage("Warning", "Sales Rep can not be chosen, because in blocked");
        EXPECT_EQ(form.value("TOP ID:"), "N30");
        EXPECT_EQ(form.value("Sales Rep.:"), "DEWI");
        EXPECT_EQ(form.value("TOP days:"), "30");
    });
}

TEST_F(HeaderCustomers, AnOrderThatThisShipmentMayNotDeliverIsRefused)
{
    GLO.SITEIDLIMITED = 1;
    execute("UPDATE PSTRANSHDR SET EntityID = 'NSR' WHERE TrNo = 'SO00001'");
    execute("UPDATE PSTRANSHDR SET TrDate = current_date + 1 WHERE TrNo = 'SO00002'");
    newShipment("SHP", [&](Screen form) {
        ASSERT_TRUE(form.isEnabled("Order No:#2"));
        ASSERT_FALSE(form.isReadOnly("Order No:#2"));
        for (const auto* refused : {"SO00001" /* another entity */, "SO00002" /* dated later */,
                                    "SO00006" /* Surabaya's */, "SO00007" /* a drop shipment */,
                                    "SO00009" /* not approved */, "DO00001" /* no sales order */}) {
            form.type("Order No:#2", refused);
            EXPECT_EQ(form.value("Order No:#2"), "") << refused;
        }
        EXPECT_EQ(form.value("Bill To Customer:"), "");
        EXPECT_TRUE(form.rows().empty());
    });
}

TEST_F(HeaderCustomers, AnOrderGivesTheShipmentItsCustomersAndTermsAndItsLines)
{
    execute("UPDATE PSTRANSHDR SET HeaderNote = 'Deliver to the loading bay', TOP_ID = 'COD', TOP_days = 0"
            " WHERE TrNo = 'SO00004'");
    newShipment("SHP", [&](Screen form) {
        form.type("Order No:#2", "SO00004");
        EXPECT_EQ(form.value("Bill To Customer:"), "C002");
        EXPECT_EQ(form.value("Sell To:"), "C003");
        EXPECT_EQ(form.value("Ship To:"), "C003");
        EXPECT_EQ(form.value("Tax To:"), "C002");
        EXPECT_EQ(form.value("Sales Rep.:"), "DEWI");
        EXPECT_EQ(form.value("Header Note:"), "Deliver to the loading bay");
        for (const auto* locked : {"Bill To Customer:", "Sell To:", "Ship To:", "Tax To:", "Sales Rep.:"})
            EXPECT_TRUE(form.isReadOnly(locked)) << locked;
        EXPECT_FALSE(form.isEnabled("TOP ID:"));
        EXPECT_FALSE(form.isEnabled("Currency:"));
        EXPECT_TRUE(form.isEnabled("OK"));
        // The order's lines are there, and the order can no longer change.
        EXPECT_THAT(form.rows(), ElementsAre(HasSubstr("STAPLER"), HasSubstr("TAPE")));
        EXPECT_FALSE(form.isEnabled("Do not auto-download from SO"));
        form.type("Order No:#2", "SO00021");
        form.expectMessage("Warning", "It cannot be changed");
        EXPECT_EQ(form.value("Order No:#2"), "SO00004");
        // The header was written for the download: the order stands in the database already.
        const auto stored = fetched<INTRANSHDR>(header.SiteID, header.Sys);
        EXPECT_EQ(stored.OrderNo, "SO00004");
        EXPECT_EQ(stored.TOP_ID, "COD");
        EXPECT_THAT(lineItems(), ElementsAre("STAPLER|10", "TAPE|70"));
        dropNew(form);
    });
}

TEST_F(HeaderCustomers, TheDownloadTellsWhatItWillSkipForWantOfStock)
{
    // Five hundred staplers are ordered, and fifty are in stock.
    execute("UPDATE PSTRANSDTL d SET Qty = 500, QT = 500 FROM PSTRANSHDR h"
            " WHERE (h.SiteID, h.Sys) = (d.SiteID, d.Sys) AND h.TrNo = 'SO00004' AND d.LineNo = 1");
    setConfig("CheckNegativeStock_", "1");
    struct Case {
        const char* scope;
        bool mayShipShort;
        const char* warning;
    };
    const Case cases[] = {
        {"0", false, "1 item(s) is skipped because insufficient quantity"},
        {"1", false, "1 detail(s) is skipped because insufficient quantity"},
        {"1", true, nullptr},
    };
    for (const auto& each : cases) {
        setConfig("IN_ScopeDownloadLot", each.scope);
        if (each.mayShipShort) execute("INSERT INTO LOG_INTRANSNEGSTOCK VALUES ('SO00004', 1)");
        newShipment("SHP", [&](Screen form) {
            form.type("Order No:#2", "SO00004");
            if (each.warning) form.expectMessage("Warning", each.warning);
            // The count only forecasts: what comes is the database's decision.
            EXPECT_EQ(lineItems().size(), each.mayShipShort ? 2U : 1U) << each.scope;
            dropNew(form);
        });
    }
}

TEST_F(HeaderCustomers, NotDownloadingLeavesTheShipmentEmpty)
{
    newShipment("SHP", [&](Screen form) {
        form.press("Do not auto-download from SO");
        form.type("Order No:#2", "SO00004");
        EXPECT_EQ(form.value("Bill To Customer:"), "C002");
        EXPECT_TRUE(form.rows().empty());
        EXPECT_TRUE(form.isEnabled("OK"));
        EXPECT_THAT(lineItems(), ElementsAre());
        dropNew(form);
    });
}

class LotScanning : public HeaderCustomers {
protected:
    void SetUp() override
    {
        HeaderCustomers::SetUp();
        setLoginSetting("IN:NoDownloadLotShipment", "1");
    }
};

TEST_F(LotScanning, AScannerAddsEachLotAtOnce)
{
    begin("SHD", "C001");
    change([&](Screen form) {
        ASSERT_TRUE(form.isVisible("Scan Lot ID:"));
        // The scanner types the lot and Enter: it goes in with the quantity shown, which starts at one.
        form.typeAndEnter("Scan Lot ID:", "INK-2403");
        EXPECT_EQ(form.value("Scan Lot ID:"), "");
        EXPECT_TRUE(form.hasFocus("Scan Lot ID:"));
        // The totals follow the line that the lot went into.
        EXPECT_EQ(form.value("Net Amount:"),
                  query<std::string>("SELECT to_char(NetAmt, 'FM999,999,999,990.00') FROM VSUMINTRANSDTL"
                                     " WHERE SiteID = 'JKT' AND Sys = $1",
                                     header.Sys));
        EXPECT_NE(form.value("Net Amount:"), "0.00");
        form.typeAndEnter("Scan Lot ID:", "INK-2403");
        // A count typed by hand goes in with the lot typed before it.
        form.type("Scan Lot ID:", "INK-2403").typeAndEnter("Scanned quantity", "3");
        EXPECT_EQ(form.value("Scanned quantity"), "1.0000");
        EXPECT_THAT(form.rows(), ElementsAre(HasSubstr("INK")));

        form.typeAndEnter("Scan Lot ID:", "NO-SUCH-LOT");
        form.expectMessage("Warning", "Lot ID NO-SUCH-LOT is not in stock at JKT.");
        EXPECT_EQ(form.value("Scan Lot ID:"), "");
        // An empty scan only brings the focus back.
        form.press("Add");
        EXPECT_TRUE(form.hasFocus("Scan Lot ID:"));
    });
    EXPECT_THAT(lineItems(), ElementsAre("INK|5"));
    EXPECT_EQ(query<std::string>("SELECT string_agg(LotID || '=' || Qty::numeric(19, 2), ',') FROM INTRANSLOT"
                                 " WHERE SiteID = 'JKT' AND Sys = $1",
                                 header.Sys),
              "INK-2403=5.00");
}

TEST_F(LotScanning, LotsAreScannedOnlyWhereTheyMayBe)
{
    struct Case {
        const char* type;
        const char* scans;
        const char* why;
    };
    const Case cases[] = {
        {"SHD", "0", "the user does not scan"},
        {"SHD", "2", "only 1 turns scanning on"},
        {"SHM", "1", "a lot cannot tell which of several orders it is for"},
    };
    for (const auto& each : cases) {
        setLoginSetting("IN:NoDownloadLotShipment", each.scans);
        begin(each.type, "C001");
        change([&](Screen form) { EXPECT_FALSE(form.isVisible("Scan Lot ID:")) << each.why; });
        execute("DELETE FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", header.Sys);
    }
}

TEST_F(HeaderCustomers, TheOrderLookupOffersTheOrdersOfTheTypesUseOfProjects)
{
    // Whatever an earlier window left in the type buffer, the shipment's own type decides.
    buffer<QJTRTYPE>().fetch("SHP");
    newShipment("SHJ", [&](Screen form) {
        form.press("Look up the order", [&](Screen picker) {
            EXPECT_EQ(picker.window().procedureName(), "Select_SOBatchOut_Project");
            picker.choose("SO00005").press("&Select");
        });
        EXPECT_EQ(form.value("Order No:#2"), "SO00005");
        dropNew(form);
    });
    newShipment("SHP", [&](Screen form) {
        form.press("Look up the order", [&](Screen picker) {
            EXPECT_EQ(picker.window().procedureName(), "Select_SOBatchOut_NoProject");
            picker.press("E&xit");
        });
        EXPECT_EQ(form.value("Order No:#2"), "");
    });
}

} // namespace
} // namespace kestramole
