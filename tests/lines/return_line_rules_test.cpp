#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/frame/frame.h"
#include "src/lines/lines.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

constexpr short inserting = 1;
constexpr short changing = 2;

/// The rules of a sales-return line as a clerk meets them: the shipped order line that it gives back, the
/// quantity that line still allows, the location that the goods come back to and the unit they come in.
///
/// Sinar Jaya (C001) had 12 of the 20 PCS of tape of SO00031 shipped, at 10,000 a piece with 10 % VAT;
/// a box holds 12 pieces.
class ReturnLineRules : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        GLO.SALESRETURNBC = 0;
        GLO.SITEIDLIMITED = 0;
        lastReturnLineLocation() = {};
        // The demo's colour must come from its list; these lines need none.
        execute("UPDATE QJSETUP SET DtlLookup1 = 0");
    }

    /// A return of Sinar Jaya's of the type, typed today, not yet approved, on the order when it names one;
    /// its lines are typed, not brought from the order.
    void salesReturn(const char* type, const char* order = "", const char* project = "")
    {
        const int sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID,"
            " PriceID, OrderNo, ProjectID, CounterCOAID, CreatedBy)"
            " VALUES ('JKT', 2, 4, $1, current_date, 2, 102, 'NSD', 'C001', 'C001', 'C001', 'C001', 'N30',"
            " 30, 'E', 'IDR', 'RETAIL', $2, nullif($3, ''), 0, 'CLERK') RETURNING Sys",
            type, order, project);
        ASSERT_TRUE(header.fetch("JKT", sys));
    }

    /// A new line of a return on the header's order.
    WindowResponse newOrderLine(const Screen::Story& story)
    {
        return open([] { FSALESRETURNDTL(inserting, 0, 0, 1, 0, 0, 0, 0, "C", 0); }, story,
                    WindowRequest::Insert);
    }

    std::vector<std::string> savedLines()
    {
        return queryRows("SELECT ItemID, LocationID, QT, UnitID, Qty, UnitPrice, GrossAmt, TaxAmt, NetAmt,"
                         " OrderNo, OrderLineNo FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1",
                         header.Sys);
    }

    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(ReturnLineRules, AShippedLineComesBackAtItsPriceWithinWhatItMayStillGiveBack)
{
    salesReturn("SRT", "SO00031");
    const auto response = newOrderLine([&](Screen form) {
        form.type("Order Line No", "1");
        EXPECT_EQ(form.value("Item ID:"), "TAPE");
        EXPECT_EQ(form.value("Location ID:"), "YARD");
        EXPECT_EQ(form.value("Unit Price:"), "10,000.00");
        EXPECT_TRUE(form.isReadOnly("Item ID:"));

        form.type("Qty:", "13");
        form.expectMessage("Warning", "Maximum returned quantity = 12 PCS");
        EXPECT_EQ(form.value("Qty:"), "0.00");
        EXPECT_TRUE(form.hasFocus("Qty:"));

        // A box of twelve is all that was shipped, at twelve times the piece's price.
        form.chooseEntry("Unit ID:", "BOX");
        form.type("Qty:", "1");
        EXPECT_EQ(form.value("Inv Qty:"), "12.00");
        EXPECT_EQ(form.value("Unit Price:"), "120,000.00");
        EXPECT_EQ(form.value("Gross Amount:"), "120,000.00");
        EXPECT_EQ(form.value("Tax Amount:"), "12,000.00");
        EXPECT_EQ(form.value("Net Amt:"), "132,000.00");
        form.chooseEntry("Reason of Return :", "Damaged in transit");
        form.press("OK");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(savedLines(),
              std::vector<std::string>{"TAPE|YARD|1|BOX|12|120000|120000|12000|132000|SO00031|1"});
    // The line is linked to the shipment that it gives back.
    EXPECT_EQ(
        queryRows("SELECT ShipmentNo, Qty FROM INRETURNDTL WHERE SiteID = 'JKT' AND Sys = $1", header.Sys),
        std::vector<std::string>{"SHS202600001|12"});
}

TEST_F(ReturnLineRules, BoxesShippedComeBackAsBoxes)
{
    // Two boxes of tape went out at 120,000 a box: the item sells by the piece, the order line by the box.
    salesReturn("SRT", "SO00032");
    execute("UPDATE PSTRANSDTL d SET QT = 2, UnitID = 'BOX', UnitPrice = 120000 FROM PSTRANSHDR h"
            " WHERE (h.SiteID, h.Sys) = (d.SiteID, d.Sys) AND h.TrNo = 'SO00032' AND d.LineNo = 1");
    newOrderLine([&](Screen form) {
        form.type("Order Line No", "1");
        EXPECT_EQ(form.value("Unit ID:"), "BOX");
        EXPECT_EQ(form.value("Unit Price:"), "120,000.00");
        form.type("Qty:", "2");
        EXPECT_EQ(form.value("Inv Qty:"), "24.00");
        EXPECT_EQ(form.value("Gross Amount:"), "240,000.00");
        EXPECT_EQ(form.value("Net Amt:"), "264,000.00");
    });
}

TEST_F(ReturnLineRules, TheShippedPercentagesCascadeOverWhatComesBack)
{
    // The tape went out at 10 % and then 5 % off; a box of it comes back at the same.
    salesReturn("SRT", "SO00031");
    execute("UPDATE PSTRANSDTL d SET DiscPct_ = 1, DiscPct = 10, DiscPct2 = 5 FROM PSTRANSHDR h"
            " WHERE (h.SiteID, h.Sys) = (d.SiteID, d.Sys) AND h.TrNo = 'SO00031' AND d.LineNo = 1");
    newOrderLine([&](Screen form) {
        form.type("Order Line No", "1");
        form.chooseEntry("Unit ID:", "BOX");
        form.type("Qty:", "1");
        // 120,000 less 12,000, less 5 % of the 108,000 left: 17,400 off.
        EXPECT_EQ(form.value("Gross Amount:"), "120,000.00");
        EXPECT_EQ(form.value("Disc. Amount:"), "17,400.00");
        EXPECT_EQ(form.value("Taxable:"), "102,600.00");
        EXPECT_EQ(form.value("Tax Amount:"), "10,260.00");
        EXPECT_EQ(form.value("Net Amt:"), "112,860.00");
        // No more than the shipped percentage without Change Price.
        form.type("Percentage:", "15");
        form.expectMessage("Warning", "Use \"Change Price\" Button", Icon::Information);
        EXPECT_EQ(form.value("Percentage:"), "10.00");
    });
}

TEST_F(ReturnLineRules, AReturnFromSeveralOrdersPicksTheShippedLineAcrossThem)
{
    salesReturn("SRM");
    open([] { FSALESRETURNDTL(inserting, 0, 0, 1, 1, 0, 0, 0, "C", 0); },
         [&](Screen form) {
             EXPECT_FALSE(form.isVisible("Choose the shipped line of the order"));
             form.press("Choose the shipped order line",
                        [](Screen picker) { picker.choose("SO00032").press("&Select"); });
             EXPECT_EQ(form.value("Order No:"), "SO00032");
             EXPECT_EQ(form.value("Item ID:"), "TAPE");
             form.type("Qty:", "25");
             form.expectMessage("Warning", "Maximum returned quantity = 24 PCS");
         },
         WindowRequest::Insert);
}

TEST_F(ReturnLineRules, AnOrderLineThatTheReturnMayNotTakeLeavesTheLineAsItWas)
{
    const struct {
        const char* situation;
        const char* project;
        std::function<void()> login;
    } cases[] = {
        {"a login kept to its own site, and the order of another", "",
         [] {
             GLO.SITEIDLIMITED = 1;
             GLO.CURRENTSITEID = "JKT";
         }},
        {"a return of a project, and an order of none", "P-TOWER", [] {}},
    };
    for (const auto& c : cases) {
        salesReturn("SRT", "SO00031", c.project);
        c.login();
        newOrderLine([&](Screen form) {
            form.type("Order Line No", "1");
            EXPECT_EQ(form.value("Item ID:"), "") << c.situation;
            EXPECT_EQ(line.OrderLineNo == 0 || line.OrderNo.empty(), true) << c.situation;
        });
        GLO.SITEIDLIMITED = 0;
    }

    // A line that the order did not ship opens its shipped lines; leaving them keeps the clerk there.
    salesReturn("SRT", "SO00031");
    newOrderLine([&](Screen form) {
        expectWindow([](Screen picker) { picker.key("Escape"); });
        form.type("Order Line No", "9");
        EXPECT_EQ(line.ItemID, "");
        EXPECT_TRUE(form.hasFocus("Order Line No"));
    });
}

TEST_F(ReturnLineRules, AScannedItemFindsItsShippedLineAndMayComeBackInFull)
{
    GLO.SALESRETURNBC = 1;
    salesReturn("SRT", "SO00031");
    newOrderLine([&](Screen form) {
        form.type("Item ID:", "TAPE");
        EXPECT_EQ(line.OrderLineNo, 1);
        EXPECT_EQ(form.value("Location ID:"), "YARD");
        form.type("Qty:", "12");
        EXPECT_EQ(form.value("Net Amt:"), "132,000.00");
    });
    newOrderLine([&](Screen form) {
        form.type("Item ID:", "PEN");
        form.expectMessage("Warning", "Item is not found in Order", Icon::Exclamation);
        EXPECT_EQ(form.value("Item ID:"), "");
    });
}

TEST_F(ReturnLineRules, APriceBelowTheShippedOneNeedsChangePriceAndATrailerLeavesTheOrderLine)
{
    salesReturn("SRT", "SO00031");
    newOrderLine([&](Screen form) {
        form.type("Order Line No", "1").type("Qty:", "2");
        form.type("Unit Price:", "9000");
        form.expectMessage("Warning", "Use \"Change Price\" button to change unit price");
        EXPECT_EQ(form.value("Unit Price:"), "10,000.00");
        form.press("Change &Price", [](Screen dialog) {
            EXPECT_EQ(dialog.value("Unit Price:"), "10,000.00") << "The shipped price is the default";
            dialog.type("Unit Price#2", "9000").press("E&xit");
        });
        EXPECT_EQ(form.value("Gross Amount:"), "18,000.00");
        EXPECT_EQ(form.value("Net Amt:"), "19,800.00");

        // A trailer charges a service beside the order: the line starts afresh, at the service's price.
        form.press("Add New Trailer");
        EXPECT_EQ(line.LineType, "T");
        EXPECT_EQ(line.OrderLineNo, 0);
        EXPECT_EQ(form.value("Item ID:"), "");
        EXPECT_FALSE(form.isVisible("Order Line No"));
        // Without a company rule for its location, the line keeps the one that it has.
        form.type("Item ID:", "FREIGHT");
        form.expectMessage("Information", "Item Balance for ItemID=FREIGHT LocationID=YARD PeriodID=2 does "
                                          "not exist|It will be created now.");
        form.type("Location ID:", "MAIN");
        form.expectMessage("Information", "Item Balance for ItemID=FREIGHT LocationID=MAIN PeriodID=2 does "
                                          "not exist|It will be created now.");
        form.type("Qty:", "1");
        EXPECT_EQ(form.value("Unit Price:"), "100,000.00");
        EXPECT_EQ(form.value("Net Amt:"), "110,000.00");
    });
}

TEST_F(ReturnLineRules, FilmPricedByTheKiloComesBackByItsWeight)
{
    // Film is stocked by the 20 kg roll and priced at 25,000 a kilo.
    salesReturn("SRD");
    open([] { FSALESRETURNDTL(inserting, 0, 0, 0, 0, 0, 0, 0, "C", 0); },
         [&](Screen form) {
             form.type("Item ID:", "FILM").type("Location ID:", "MAIN");
             form.type("Qty:", "2");
             EXPECT_EQ(form.value("Secondary Qty:"), "40.00");
             EXPECT_EQ(form.value("Gross Amount:"), "1,000,000.00");
             // The rolls weighed less: the weight that came back prices the line.
             form.type("Secondary Qty:", "38");
             EXPECT_EQ(form.value("Gross Amount:"), "950,000.00");
             EXPECT_EQ(form.value("Inv Qty:"), "2.00");
         },
         WindowRequest::Insert);
}

TEST_F(ReturnLineRules, FilmWeighedBackInKilosTakesItsShareOfTheRollsDiscount)
{
    // Four rolls of film went out at 25,000 a kilo, 40,000 off the four: 10,000 a roll of 20 kg.
    salesReturn("SRT", "SO00031");
    execute("INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, Description, LocationID, QT,"
            " UnitID, Qty, Qty2, UnitPrice, DiscPct_, DiscAmt, QtyShipped, Tax_GroupID)"
            " SELECT SiteID, Sys, 3, 52, 'FILM', 'Stretch film', 'YARD', 4, 'ROLL', 4, 80, 25000, 0, 40000,"
            " 0, 'ZERO' FROM PSTRANSHDR WHERE TrNo = 'SO00031'");
    // The shipment that took them.
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, Qty2, UnitPrice,"
            " OrderNo, OrderLineNo) SELECT SiteID, Sys, 'FILM', 'YARD', 'ROLL', 4, 4, 80, 25000, 'SO00031', 3"
            " FROM INTRANSHDR WHERE TransCode = 3 AND OrderNo = 'SO00031'");
    newOrderLine([&](Screen form) {
        form.type("Order Line No", "3");
        form.chooseEntry("Unit ID:", "KG");
        // One roll, weighed: 20 kg at 25,000, less 500 a kilo.
        form.type("Qty:", "20");
        EXPECT_EQ(form.value("Secondary Qty:"), "20.00");
        EXPECT_EQ(form.value("Gross Amount:"), "500,000.00");
        EXPECT_EQ(form.value("Disc. Amount:"), "10,000.00");
        EXPECT_EQ(form.value("Net Amt:"), "539,000.00");
    });
}

TEST_F(ReturnLineRules, AStoredLineMayGiveBackItsOwnQuantityAgain)
{
    salesReturn("SRT", "SO00031");
    // Two pieces of the tape have come back on this line already.
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice, GrossAmt,"
            " Taxable, TaxAmt, NetAmt, OrderNo, OrderLineNo, ReasonID) VALUES ('JKT', $1, 'TAPE', 'YARD',"
            " 'PCS', 2, 2, 10000, 20000, 20000, 2000, 22000, 'SO00031', 1, 1)",
            header.Sys);
    execute("UPDATE PSTRANSDTL d SET QtyReturned = 2 FROM PSTRANSHDR h WHERE (h.SiteID, h.Sys) = (d.SiteID, "
            "d.Sys)"
            " AND h.TrNo = 'SO00031' AND d.LineNo = 1");
    ASSERT_TRUE(line.fetch("JKT", header.Sys, 1));
    open([] { FSALESRETURNDTL(changing, 0, 0, 1, 0, 0, 0, 0, "C", 0); },
         [&](Screen form) {
             EXPECT_TRUE(form.isReadOnly("Order No"));
             form.type("Qty:", "13");
             form.expectMessage("Warning", "Maximum returned quantity = 12 PCS");
             form.type("Qty:", "12");
             EXPECT_EQ(form.value("Gross Amount:"), "120,000.00");
             EXPECT_EQ(form.value("Net Amt:"), "132,000.00");
         });
}

TEST_F(ReturnLineRules, WhatWasShippedBeyondTheOrderComesBackAtLeast)
{
    // 25 of the 20 pieces ordered went out: a line that gives some back gives back at least the 5 over,
    // whether its return names the order or takes lines of several orders.
    execute("UPDATE INTRANSDTL SET QT = 25, Qty = 25 WHERE ItemID = 'TAPE' AND (SiteID, Sys) IN"
            " (SELECT SiteID, Sys FROM INTRANSHDR WHERE TransCode = 3 AND OrderNo = 'SO00031')");
    const struct {
        const char* type;
        const char* order;
        short severalOrders;
    } returns[] = {{"SRT", "SO00031", 0}, {"SRM", "", 1}};
    for (const auto& c : returns) {
        salesReturn(c.type, c.order);
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice, OrderNo,"
            " OrderLineNo, ReasonID) VALUES ('JKT', $1, 'TAPE', 'YARD', 'PCS', 6, 6, 10000, 'SO00031', 1,"
            " 1)",
            header.Sys);
        ASSERT_TRUE(line.fetch("JKT", header.Sys, 1));
        const short severalOrders = c.severalOrders;
        open([severalOrders] { FSALESRETURNDTL(changing, 0, 0, 1, severalOrders, 0, 0, 0, "C", 0); },
             [&](Screen form) {
                 form.type("Qty:", "4");
                 form.expectMessage("Warning", "Minimum returned quantity = 5 PCS", Icon::Information);
                 EXPECT_EQ(form.value("Qty:"), "0.00") << c.type;
                 form.type("Qty:", "5");
                 EXPECT_EQ(form.value("Net Amt:"), "55,000.00") << c.type;
             });
        // Each return gives back its own five.
        execute("DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", header.Sys);
    }
}

TEST_F(ReturnLineRules, AStoredLineWhoseLeastReturnCannotBeWorkedOutDoesNotOpen)
{
    salesReturn("SRT", "SO00031");
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice, OrderNo,"
            " OrderLineNo, ReasonID) VALUES ('JKT', $1, 'TAPE', 'YARD', 'PCS', 2, 2, 10000, 'SO00031', 1, 1)",
            header.Sys);
    ASSERT_TRUE(line.fetch("JKT", header.Sys, 1));
    // What the order's other documents took of it cannot be read for now.
    execute("ALTER VIEW VPS_IN RENAME TO VPS_IN_AWAY");
    GLOBALREQUEST = WindowRequest::Change;
    FSALESRETURNDTL(changing, 0, 0, 1, 0, 0, 0, 0, "C", 0);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().caption, "Stop");
    messages().pop_front();
    execute("ALTER VIEW VPS_IN_AWAY RENAME TO VPS_IN");
    // The caller's buffer still holds the line it asked to change.
    EXPECT_EQ(line.ItemID, "TAPE");
    EXPECT_EQ(line.QT, 2_d);
}

TEST_F(ReturnLineRules, AStoredLineInAnotherUnitIsBoundByTheShippedPriceOfThatUnit)
{
    // Two pieces came back at the shipped 10,000 with 1,000 off; the same two, as a box, are 12 pieces.
    salesReturn("SRT", "SO00031");
    execute("UPDATE PSTRANSDTL d SET DiscAmt = 20000 FROM PSTRANSHDR h WHERE (h.SiteID, h.Sys) = (d.SiteID,"
            " d.Sys) AND h.TrNo = 'SO00031' AND d.LineNo = 1");
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice, DiscAmt,"
            " GrossAmt, Taxable, TaxAmt, NetAmt, OrderNo, OrderLineNo, ReasonID) VALUES ('JKT', $1, 'TAPE',"
            " 'YARD', 'PCS', 2, 2, 10000, 2000, 20000, 18000, 1800, 19800, 'SO00031', 1, 1)",
            header.Sys);
    ASSERT_TRUE(line.fetch("JKT", header.Sys, 1));
    open([] { FSALESRETURNDTL(changing, 0, 0, 1, 0, 0, 0, 0, "C", 0); },
         [&](Screen form) {
             // The order's 20,000 off its 20 pieces is 1,000 a piece: 2,000 for these two, no more.
             form.type("Disc. Amount:", "3000");
             form.expectMessage("Warning", "Use \"Change Price\" Button", Icon::Information);
             EXPECT_EQ(form.value("Disc. Amount:"), "2,000.00");

             // Two boxes are more than the order line may still give back.
             form.chooseEntry("Unit ID:", "BOX");
             form.expectMessage("Warning", "Maximum returned quantity = 12 PCS");
             form.type("Qty:", "1");
             EXPECT_EQ(form.value("Unit Price:"), "120,000.00");
             EXPECT_EQ(form.value("Disc. Amount:"), "12,000.00");
             // A box is shipped at 120,000: less than that needs Change Price, as for a new line.
             form.type("Unit Price:", "110000");
             form.expectMessage("Warning", "Use \"Change Price\" button to change unit price");
             EXPECT_EQ(form.value("Unit Price:"), "120,000.00");
             EXPECT_EQ(form.value("Net Amt:"), "118,800.00");
         });
}

TEST_F(ReturnLineRules, AllThatIsLeftTypedInAnotherUnitComesBackInFull)
{
    // Eleven and then one of the twelve pieces have come back: the line of the one may give back that one.
    salesReturn("SRT", "SO00031");
    for (const int pieces : {11, 1})
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice, OrderNo,"
            " OrderLineNo, ReasonID) VALUES ('JKT', $1, 'TAPE', 'YARD', 'PCS', $2, $2, 10000, 'SO00031',"
            " 1, 1)",
            header.Sys, pieces);
    execute("UPDATE PSTRANSDTL d SET QtyReturned = 12 FROM PSTRANSHDR h WHERE (h.SiteID, h.Sys) = (d.SiteID, "
            "d.Sys)"
            " AND h.TrNo = 'SO00031' AND d.LineNo = 1");
    // A carton of 2.4 pieces: a piece is 0.4167 cartons, and those are 1.0001 pieces again.
    execute("INSERT INTO INUNITSETDTL (UnitSetID, No_, UnitID, Factor) VALUES ('BOX12', 3, 'CTN', 5)");
    setConfig("IN_QtyFormat4", "4");
    ASSERT_TRUE(line.fetch("JKT", header.Sys, 2));
    open([] { FSALESRETURNDTL(changing, 0, 0, 1, 0, 0, 0, 0, "C", 0); },
         [&](Screen form) {
             form.chooseEntry("Unit ID:", "CTN");
             form.expectMessage("Warning", "Maximum returned quantity = 1 PCS");
             form.type("Qty:", "0.4167");
             EXPECT_EQ(line.Qty, 1_d);
             EXPECT_EQ(form.value("Unit Price:"), "24,000.00");
             EXPECT_EQ(form.value("Gross Amount:"), "10,000.80");
         });
}

TEST_F(ReturnLineRules, GoodsComeBackToALocationOfTheDocumentsSiteAndEntity)
{
    salesReturn("SRD");
    open([] { FSALESRETURNDTL(inserting, 0, 0, 0, 0, 0, 0, 0, "C", 0); },
         [&](Screen form) {
             form.type("Item ID:", "PEN").type("Location ID:", "MAIN").type("Qty:", "4");
             for (const char* refused : {"TRANSIT", "OLD", "SHOP", "SBY", "NOWHERE"}) {
                 form.type("Location ID:", refused);
                 form.expectMessage("Warning", std::string{"Location ID \""} + refused + "\" unqualified");
                 EXPECT_EQ(form.value("Location ID:"), "MAIN") << refused;
             }
             // Unlike a shipment's goods, returned goods may go to inspection; they start from nothing there.
             form.type("Location ID:", "QA");
             form.expectMessage("Information",
                                "Item Balance for ItemID=PEN LocationID=QA PeriodID=2 does not "
                                "exist|It will be created now.");
             EXPECT_EQ(form.value("Location ID:"), "QA");
             EXPECT_EQ(form.value("Qty:"), "0.00");
         },
         WindowRequest::Insert);
}

TEST_F(ReturnLineRules, ALotItemAtALocationThatKeepsLotsComesBackByItsLots)
{
    salesReturn("SRD");
    open([] { FSALESRETURNDTL(inserting, 0, 0, 0, 0, 0, 0, 0, "C", 0); },
         [&](Screen form) {
             form.type("Item ID:", "INK").type("Location ID:", "MAIN");
             EXPECT_TRUE(form.isVisible("New Lot "));
             EXPECT_TRUE(form.isReadOnly("Qty:")) << "The lots give the quantity";
             form.type("Location ID:", "YARD");
             form.expectMessage("Information",
                                "Item Balance for ItemID=INK LocationID=YARD PeriodID=2 does not "
                                "exist|It will be created now.");
             EXPECT_FALSE(form.isVisible("New Lot "));
             EXPECT_FALSE(form.isReadOnly("Qty:"));
         },
         WindowRequest::Insert);
}

TEST_F(ReturnLineRules, AUnitThatThePriceListDoesNotPriceGivesWayWithItsQuantity)
{
    salesReturn("SRD");
    execute("DELETE FROM INPRICELIST WHERE ItemID = 'PEN' AND UnitID = 'BOX'");
    open([] { FSALESRETURNDTL(inserting, 1, 0, 0, 0, 0, 0, 0, "C", 1); },
         [&](Screen form) {
             form.type("Item ID:", "PEN").type("Location ID:", "MAIN").type("Qty:", "12");
             EXPECT_EQ(form.value("Unit Price:"), "4,500.00");
             form.chooseEntry("Unit ID:", "BOX");
             form.expectMessage("Warning", "Price List is not available", Icon::Exclamation);
             EXPECT_EQ(form.value("Unit ID:"), "PCS");
             EXPECT_EQ(form.value("Qty:"), "12.00");
             EXPECT_EQ(form.value("Inv Qty:"), "12.00");
             EXPECT_TRUE(form.isEnabled("OK"));
         },
         WindowRequest::Insert);
}

TEST_F(ReturnLineRules, LotsThatLeftAgainKeepTheLineWhereTheyCameIn)
{
    const auto lots = [&] {
        return query<int>("SELECT count(*) FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", header.Sys);
    };
    const auto changeLine = [] { FSALESRETURNDTL(changing, 0, 0, 0, 0, 0, 0, 0, "C", 0); };
    // A stored line of the item came back into MAIN with a lot, which has been shipped again since.
    const auto returnedAndShippedAgain = [&](const char* item, const char* lot) {
        salesReturn("SRD");
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice, ReasonID)"
            " VALUES ('JKT', $1, $2, 'MAIN', 'PCS', 1, 1, 100000, 1)",
            header.Sys, item);
        execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
                " VALUES ('JKT', $1, 1, $2, 1, 'PCS', 1)",
                header.Sys, lot);
        const int shipment = query<int>("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, "
                                        "TrDate, XRPeriod, XRPeriodTax, EntityID,"
                                        " CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, "
                                        "TaxCalc, CurrencyID, CreatedBy)"
                                        " VALUES ('JKT', 2, 3, 'SHD', current_date, 2, 102, 'NSD', 'C002', "
                                        "'C002', 'C002', 'C002', 'N30', 30,"
                                        " 'E', 'IDR', 'CLERK') RETURNING Sys");
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice)"
                " VALUES ('JKT', $1, $2, 'MAIN', 'PCS', 1, 1, 100000)",
                shipment, item);
        execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
                " VALUES ('JKT', $1, 1, $2, 1, 'PCS', 1)",
                shipment, lot);
        EXPECT_TRUE(line.fetch("JKT", header.Sys, 1));
        return shipment;
    };

    // Where the company checks every lot the line stays with its lots; serial numbers are checked always.
    const struct {
        const char* item;
        const char* lot;
        const char* checkEveryLot;
    } refusals[] = {{"INK", "L-NEG", "1"}, {"PRINTER", "SN-NEG", "0"}};
    for (const auto& c : refusals) {
        setConfig("CheckNegativeStock_", c.checkEveryLot);
        returnedAndShippedAgain(c.item, c.lot);
        open(changeLine, [&](Screen form) {
            EXPECT_TRUE(form.isReadOnly("Qty:")) << "The lots give the quantity";
            form.type("Location ID:", "YARD");
            form.expectMessage("Warning", "Access Denied | Change location causes negative stock.");
            EXPECT_EQ(form.value("Location ID:"), "MAIN") << c.item;
        });
        EXPECT_EQ(lots(), 1) << c.item;
    }

    // Nor does a new line give up the serial number's item for another.
    setConfig("CheckNegativeStock_", "0");
    salesReturn("SRD");
    open(
        [] { FSALESRETURNDTL(inserting, 0, 0, 0, 0, 0, 0, 0, "C", 0); },
        [&](Screen form) {
            form.type("Item ID:", "PRINTER").type("Location ID:", "MAIN");
            // The lot form writes the line before its lot, and the line takes its lots' quantity.
            line.QT = 1_d;
            line.Qty = 1_d;
            line.update();
            execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
                    " VALUES ('JKT', $1, $2, 'SN-AGAIN', 1, 'PCS', 1)",
                    header.Sys, line.LineNo);
            const int shipment = query<int>(
                "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
                " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, "
                "CurrencyID,"
                " CreatedBy) VALUES ('JKT', 2, 3, 'SHD', current_date, 2, 102, 'NSD', 'C002', 'C002', 'C002',"
                " 'C002', 'N30', 30, 'E', 'IDR', 'CLERK') RETURNING Sys");
            execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice)"
                    " VALUES ('JKT', $1, 'PRINTER', 'MAIN', 'PCS', 1, 1, 3000000)",
                    shipment);
            execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
                    " VALUES ('JKT', $1, 1, 'SN-AGAIN', 1, 'PCS', 1)",
                    shipment);
            form.type("Item ID:", "FAX");
            form.expectMessage("Warning", "Access Denied | Change item causes negative stock.");
            EXPECT_EQ(form.value("Item ID:"), "PRINTER");
            // The printer comes back from that shipment, so that the new line may be dropped with its lot.
            execute("DELETE FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", shipment);
        },
        WindowRequest::Insert);

    // Once the lot is back, the line moves without it, and the stored line must now be saved as it is.
    setConfig("CheckNegativeStock_", "1");
    const int shipment = returnedAndShippedAgain("INK", "L-BACK");
    execute("DELETE FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", shipment);
    open(changeLine, [&](Screen form) {
        form.type("Location ID:", "YARD");
        form.expectMessage("Information", "Item Balance for ItemID=INK LocationID=YARD PeriodID=2 does not "
                                          "exist|It will be created now.");
        EXPECT_EQ(form.value("Location ID:"), "YARD");
        EXPECT_EQ(form.value("Qty:"), "0.00");
        EXPECT_FALSE(form.isReadOnly("Qty:"));
        EXPECT_FALSE(form.isEnabled("Cancel"));
    });
    EXPECT_EQ(lots(), 0);
    EXPECT_EQ(queryRows("SELECT QT, Qty FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", header.Sys),
              std::vector<std::string>{"0|0"});
}

TEST_F(ReturnLineRules, ReturnedLotsShippedAgainKeepTheLineOnItsOrderLine)
{
    setConfig("CheckNegativeStock_", "1");
    salesReturn("SRT", "SO00031");
    newOrderLine([&](Screen form) {
        form.type("Order Line No", "1").type("Qty:", "2");
        // The two tapes came back as a lot, and went out again on another shipment. The lot form writes
        // the line before its lot.
        line.update();
        execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
                " VALUES ('JKT', $1, $2, 'T-AGAIN', 2, 'PCS', 2)",
                header.Sys, line.LineNo);
        const int shipment = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID,"
            " CreatedBy) VALUES ('JKT', 2, 3, 'SHD', current_date, 2, 102, 'NSD', 'C002', 'C002', 'C002',"
            " 'C002', 'N30', 30, 'E', 'IDR', 'CLERK') RETURNING Sys");
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice)"
                " VALUES ('JKT', $1, 'TAPE', 'YARD', 'PCS', 2, 2, 10000)",
                shipment);
        execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
                " VALUES ('JKT', $1, 1, 'T-AGAIN', 2, 'PCS', 2)",
                shipment);

        form.type("Order Line No", "2");
        form.expectMessage("Warning", "Access Denied | Change order causes negative stock.",
                           Icon::Exclamation);
        EXPECT_EQ(form.value("Order Line No"), "1");
        EXPECT_EQ(form.value("Item ID:"), "TAPE");

        form.press("Add New Trailer");
        form.expectMessage("Warning", "Access Denied | Change to trailer causes negative stock.",
                           Icon::Exclamation);
        EXPECT_EQ(form.value("Add New Trailer"), "0");
        EXPECT_EQ(line.LineType, "N");
        EXPECT_EQ(line.OrderLineNo, 1);
        execute("DELETE FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", shipment);
    });
}

TEST_F(ReturnLineRules, ALineThatCannotBeWrittenKeepsTheLotsOfItsLocation)
{
    salesReturn("SRD");
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, UnitID, QT, Qty, UnitPrice, ReasonID)"
            " VALUES ('JKT', $1, 'INK', 'MAIN', 'PCS', 1, 1, 100000, 1)",
            header.Sys);
    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 1, 'L-STAYS', 1, 'PCS', 1)",
            header.Sys);
    ASSERT_TRUE(line.fetch("JKT", header.Sys, 1));
    // The line cannot be written for now.
    execute("CREATE FUNCTION refuse_line() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
            " RAISE 'The line is being posted.'; END $$");
    execute(
        "CREATE TRIGGER refuse_line BEFORE UPDATE ON INTRANSDTL FOR EACH ROW EXECUTE FUNCTION refuse_line()");
    open([] { FSALESRETURNDTL(changing, 0, 0, 0, 0, 0, 0, 0, "C", 0); },
         [&](Screen form) {
             form.type("Location ID:", "YARD");
             form.expectMessage("Information",
                                "Item Balance for ItemID=INK LocationID=YARD PeriodID=2 does not "
                                "exist|It will be created now.");
             form.expectMessage("File Error", "The line is being posted.");
             form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
         });
    EXPECT_EQ(queryRows("SELECT LotID, Qty FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", header.Sys),
              std::vector<std::string>{"L-STAYS|1"});
    EXPECT_EQ(
        queryRows("SELECT LocationID, QT FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", header.Sys),
        std::vector<std::string>{"MAIN|1"});
}

} // namespace
} // namespace kestramole
