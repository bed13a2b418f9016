/*
 * Checks, against the demo company's database, which orders a return may name, what the order
 * passes on to the return's header, when lines may be entered, and what holds a return back at OK
 * and at approval. Where a rule depends on stored rows or settings, the case changes them with
 * execute or setConfig and asks the same function again, so an assertion relies on the statements
 * above it. The headers that returnOf builds live only in memory, while the cases on lots and
 * approval read the stored demo return. ReturnApproval inherits the login set-up of ReturnOrder
 * and adds a way to run one approval check at a time.
 */
#include "src/returns/return_order.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "records/INTRANSHDR.h"
#include "records/PSTRANSHDR.h"
#include "src/shared/approval_checks.h"
#include "src/shared/trans_code.h"
#include "tests/support/database.h"

namespace kestramole::returns {
namespace {

// The demo company's shipped sales orders: SO00023 of Jakarta, a week old; SO00031 to SO00033 of
// Surabaya, SO00032 with a gift and SO00033 for the school project. All are of the entity NSD.
constexpr int demoReturn = 3; // SRJ00001 at Jakarta, approved, one line linked to shipment SHJ00001

// Reads the date from the database at the moment of the call. A header built earlier keeps its own
// date when the order's row is moved later.
Date orderDate(const std::string& orderNo)
{
    return query<Date>("SELECT TrDate FROM PSTRANSHDR WHERE TrNo = $1", orderNo);
}

class ReturnOrder : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        loadLoginValues("CLERK", defaultLoginPlace("CLERK"));
    }

    /// A new return of the entity NSD against the order, dated the given number of days after it.
    INTRANSHDR returnOf(const std::string& orderNo, int daysAfterOrder = 0)
    {
        INTRANSHDR header;
        // The return stays at Jakarta even for the Surabaya orders, which is what the case on
        // site-limited logins relies on.
        header.SiteID = "JKT";
        header.TransCode = TransCode::SalesReturn;
        header.EntityID = "NSD";
        header.OrderNo = orderNo;
        // Counting from the order's own date keeps the cases free of fixed dates: 5 gives a return
        // five days after the order, -1 one dated the day before it.
        header.TrDate = orderDate(orderNo) + daysAfterOrder;
        return header;
    }
};

TEST_F(ReturnOrder, GoodsComeBackOnlyAgainstAnOrderThatShippedThemBeforeTheReturn)
{
    EXPECT_EQ(refusalOfOrder(returnOf("SO00023")), OrderRefusal::None) << "dated the same day";
    EXPECT_EQ(refusalOfOrder(returnOf("SO00023", 5)), OrderRefusal::None);
    EXPECT_EQ(refusalOfOrder(returnOf("SO00023", -1)), OrderRefusal::NewerThanReturn);

    // The header is built for an order on file and renamed afterwards, because returnOf has to
    // look up the order's date and SO99999 has none.
    auto unknown = returnOf("SO00023");
    unknown.OrderNo = "SO99999";
    EXPECT_EQ(refusalOfOrder(unknown), OrderRefusal::NotShipped);

    auto otherEntity = returnOf("SO00023");
    otherEntity.EntityID = "OTHER";
    EXPECT_EQ(refusalOfOrder(otherEntity), OrderRefusal::OtherEntity);
}

TEST_F(ReturnOrder, AnOrderWhoseGoodsAllCameBackIsNoLongerReturnable)
{
    // The returns that took them back are left out.
    skipConsistencyCheck();
    // With QtyReturned equal to QtyShipped nothing is left to give back: 10 shipped less 10
    // returned is 0. The order is then refused with the same answer as one that is not on file.
    execute("UPDATE PSTRANSDTL SET QtyReturned = QtyShipped"
            " WHERE (SiteID, Sys) IN (SELECT SiteID, Sys FROM PSTRANSHDR WHERE TrNo = 'SO00031')");
    EXPECT_EQ(refusalOfOrder(returnOf("SO00031")), OrderRefusal::NotShipped);
}

TEST_F(ReturnOrder, TheCompanyMayRefuseOrdersWithAGift)
{
    // Passing under the shipped settings first shows that the later refusal comes from the setting
    // alone.
    EXPECT_EQ(refusalOfOrder(returnOf("SO00032")), OrderRefusal::None);
    setConfig("AR_DoNotSOwithGift", "1");
    EXPECT_EQ(refusalOfOrder(returnOf("SO00032")), OrderRefusal::Gift);
    EXPECT_EQ(refusalOfOrder(returnOf("SO00031")), OrderRefusal::None)
        << "the gift is that of the order entered, not of one read before";
}

TEST_F(ReturnOrder, AnOrderMayBeAsOldAsTheMonthsTheCompanyAllows)
{
    // Taken before the order is moved, so the return's date stands still while only the order
    // grows older.
    const auto returned = orderDate("SO00023") + 7;
    const auto setOrderDate = [&](const std::string& before) {
        // Subtracting an interval from a date gives a timestamp in PostgreSQL, hence the cast back
        // to date. Months are calendar months: 12 months before 15 March is 15 March of the year
        // before, whatever the number of days.
        execute("UPDATE PSTRANSHDR SET TrDate = ($1::date - $2::interval)::date WHERE TrNo = 'SO00023'",
                returned, before);
    };
    auto header = returnOf("SO00023");
    header.TrDate = returned;

    // No month setting has been changed yet, so this pair finds the limit of the shipped settings.
    // The limit itself is still allowed, and one day more is not.
    setOrderDate("12 months");
    EXPECT_EQ(refusalOfOrder(header), OrderRefusal::None) << "exactly twelve months before";
    setOrderDate("12 months 1 day");
    EXPECT_EQ(refusalOfOrder(header), OrderRefusal::TooOld) << "a day older";

    setConfig("IN_OnlyUseSalOrdMonth", "-3");
    setOrderDate("3 months");
    EXPECT_EQ(refusalOfOrder(header), OrderRefusal::None) << "the months count however they are signed";
    setOrderDate("3 months 1 day");
    EXPECT_EQ(refusalOfOrder(header), OrderRefusal::TooOld);

    // The order is still 3 months and 1 day old, refused just above. Setting this value to 0 lifts
    // the age limit without touching the number of months.
    setConfig("IN_OnlyUseSalOrdFrom", "0");
    EXPECT_EQ(refusalOfOrder(header), OrderRefusal::None);
}

TEST_F(ReturnOrder, ALoginKeptToItsSiteReturnsOnlyThatSitesOrders)
{
    EXPECT_EQ(refusalOfOrder(returnOf("SO00031")), OrderRefusal::None);
    // The limit is switched on between two questions about the same Surabaya order, so it alone
    // explains the new answer. The Jakarta order passes even with the limit on.
    GLO.SITEIDLIMITED = 1;
    EXPECT_EQ(refusalOfOrder(returnOf("SO00031")), OrderRefusal::OtherSite);
    EXPECT_EQ(refusalOfOrder(returnOf("SO00023")), OrderRefusal::None);
}

TEST_F(ReturnOrder, TheOrderGivesTheReturnItsPartiesAndTerms)
{
    PSTRANSHDR order;
    ASSERT_TRUE(order.fetchWhere(is(order.TrNo, Code<15>{"SO00033"})));
    INTRANSHDR header;
    // A value the order does not have, so that finding 30 below proves the days were overwritten
    // and not just left alone.
    header.TOP_days = 99;
    takeOrder(header, order);
    EXPECT_EQ(header.CustBillTo, "C002");
    EXPECT_EQ(header.CustSellTo, "C002");
    EXPECT_EQ(header.CustShipTo, "C002");
    EXPECT_EQ(header.CustTaxTo, "C002");
    EXPECT_EQ(header.TOP_ID, "N30");
    EXPECT_EQ(header.TOP_days, 30);
    EXPECT_EQ(header.SalesRepID, "AGUS");
    EXPECT_EQ(header.CurrencyID, "IDR");
    EXPECT_EQ(header.TaxCalc, "E");
    EXPECT_EQ(header.ProjectID, "P-SCHOOL");
    EXPECT_EQ(header.Expected_Dlv, order.Expected_Dlv);
}

TEST_F(ReturnOrder, LinesWaitForEverythingThatTheTypeAsksFor)
{
    INTRANSHDR header;
    header.CustBillTo = "C001";
    header.CustSellTo = "C001";
    header.CurrencyID = "IDR";
    header.TOP_ID = "N30";
    header.OrderNo = "SO00023";
    // Fields not named here keep their initial values. The cases below set one of these to show
    // what it adds to the requirements.
    const LineEntryState ready{.useOrder = 1, .standardRate = 1, .currencyRate = 1};
    EXPECT_TRUE(readyForLines(header, ready));

    // Works on copies of the header and the state, so each case departs from the ready pair by its
    // own change only and nothing carries over to the next.
    const auto with = [&](auto change) {
        auto state = ready;
        auto changed = header;
        change(changed, state);
        return readyForLines(changed, state);
    };
    EXPECT_FALSE(with([](auto&, auto& s) { s.standardRate = 0; }));
    EXPECT_FALSE(with([](auto&, auto& s) { s.currencyRate = 0; }));
    EXPECT_FALSE(with([](auto& h, auto&) { h.CustSellTo.clear(); }));
    EXPECT_FALSE(with([](auto& h, auto&) { h.TOP_ID.clear(); }));
    EXPECT_FALSE(with([](auto& h, auto&) { h.OrderNo.clear(); })) << "one order, not yet named";
    EXPECT_TRUE(with([](auto& h, auto& s) {
        h.OrderNo.clear();
        s.multipleOrder = 1;
    })) << "several orders, named by the lines";
    EXPECT_FALSE(with([](auto&, auto& s) { s.useOrder = 2; })) << "returns know no delivery orders";
    EXPECT_FALSE(with([](auto&, auto& s) { s.usePriceID = 1; })) << "no price list yet";
    EXPECT_TRUE(with([](auto& h, auto& s) {
        s.usePriceID = 1;
        h.PriceID = "RETAIL";
    }));
    EXPECT_FALSE(with([](auto& h, auto& s) {
        s.usePriceID = 1;
        s.priceHeld = 1;
        h.PriceID = "RETAIL";
    })) << "a held version";
    // The price list that satisfies a usePriceID of 1 is not enough for 2.
    EXPECT_FALSE(with([](auto& h, auto& s) {
        s.usePriceID = 2;
        h.PriceID = "RETAIL";
    }));
    // The header names no project, so a type that asks for one must wait.
    EXPECT_FALSE(with([](auto&, auto& s) { s.useProject = 1; }));

    // The header has had no ship-to or tax-to until now, and was ready without them. This setting
    // makes both of them required.
    setConfig("AR_UseParentCustomer", "1");
    EXPECT_FALSE(readyForLines(header, ready)) << "ship-to and tax-to are needed where parents are billed";
    header.CustShipTo = "C001";
    header.CustTaxTo = "C001";
    EXPECT_TRUE(readyForLines(header, ready));
    // A value of 2 asks for more than 1 does: the header that has just passed, with C001 in all
    // four roles, is refused.
    setConfig("AR_UseParentCustomer", "2");
    EXPECT_FALSE(readyForLines(header, ready));
}

TEST_F(ReturnOrder, TheLotsOfADownloadAreCountedWhereTheyMustBeEnteredByHand)
{
    EXPECT_EQ(linesNeedingLots("SO00031"), 0);
    // An item and its location must both keep lots before a line counts. The answer for SO00031
    // therefore stays 0 after this update and becomes 1 only once YARD uses lots too.
    execute("UPDATE INITEM SET Lot_ = 2 WHERE ItemID = 'FOAM'");
    EXPECT_EQ(linesNeedingLots("SO00031"), 0) << "the yard keeps no lots";
    execute("UPDATE INLOCATION SET UseLot_ = 1 WHERE LocationID = 'YARD'");
    EXPECT_EQ(linesNeedingLots("SO00031"), 1);
    EXPECT_EQ(linesNeedingLots("SO00032"), 0) << "tape is kept without lots";
}

TEST_F(ReturnOrder, AtOkTheOrderMustStillBeReturnableForTheReturnsProject)
{
    auto header = returnOf("SO00033");
    // The refusal comes from the project alone, since the same header passes as soon as P-SCHOOL
    // is filled in.
    EXPECT_FALSE(orderStillReturnable(header)) << "the order is the school project's";
    header.ProjectID = "P-SCHOOL";
    EXPECT_TRUE(orderStillReturnable(header));
    // The project still matches, so the date, now one day before the order's, is the only reason
    // left to refuse.
    header.TrDate = header.TrDate + -1;
    EXPECT_FALSE(orderStillReturnable(header));
    auto plain = returnOf("SO00031");
    EXPECT_TRUE(orderStillReturnable(plain)) << "no project and an empty one are the same";
    plain.ProjectID = "";
    EXPECT_TRUE(orderStillReturnable(plain));
}

TEST_F(ReturnOrder, ALotLineWithoutQuantityKeepsTheReturnFromOk)
{
    INTRANSHDR header;
    ASSERT_TRUE(header.fetch("JKT", demoReturn));
    EXPECT_FALSE(lotLineWithoutQuantity(header));
    // The check comes before approval, while the lines may still change.
    execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 0 WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
    // The header in memory need not be fetched again after these updates, because the quantity,
    // item and location are all read from the stored rows.
    execute("UPDATE INTRANSDTL SET QT = 0 WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
    // Read from the line itself, so the update of the item below hits the right one whatever the
    // demo return holds.
    const auto item =
        query<std::string>("SELECT ItemID FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
    EXPECT_FALSE(lotLineWithoutQuantity(header)) << "its item is kept without lots";
    // Three things must meet before the line is reported: a quantity of 0, an item with lots and a
    // location that uses them. The quantity alone was not enough above.
    execute("UPDATE INITEM SET Lot_ = 1 WHERE ItemID = $1", item);
    execute("UPDATE INLOCATION SET UseLot_ = 1 WHERE LocationID IN"
            " (SELECT LocationID FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1)",
            demoReturn);
    EXPECT_TRUE(lotLineWithoutQuantity(header));
}

// The checks of a return's approval that differ from a shipment's.
class ReturnApproval : public ReturnOrder {
protected:
    // Runs one check on the demo return; an empty result means that it passes. The header is
    // fetched and the invoicing of its type asked for on each call, so changes made between two
    // calls are seen.
    std::optional<Refusal> check(ApprovalCheck which)
    {
        INTRANSHDR header;
        // EXPECT and not ASSERT, because a fatal assertion of GoogleTest returns without a value
        // and can stand only in a function returning void.
        EXPECT_TRUE(header.fetch("JKT", demoReturn));
        return which(ApprovalRequest{header, 1, 0, {}, invoicingOf(header.TrType.str())});
    }
};

TEST_F(ReturnApproval, EveryLinkMustGiveBackSomeOfAShipmentOnFile)
{
    EXPECT_FALSE(check(checks::returnLinksComplete));
    const std::string refused =
        "Access denied !|Return detail qty cannot be zero or Shipment No returned is unspecified";
    execute("UPDATE INRETURNDTL SET Qty = 0 WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
    // Stops the case if there is no refusal, since the next line reads through the optional.
    ASSERT_TRUE(check(checks::returnLinksComplete));
    EXPECT_EQ(check(checks::returnLinksComplete)->text, refused);

    skipConsistencyCheck();
    // The quantity goes back to 1, so that only the shipment number can cause the refusal.
    execute("UPDATE INRETURNDTL SET Qty = 1, ShipmentNo = 'SRJ00001' WHERE SiteID = 'JKT' AND Sys = $1",
            demoReturn);
    ASSERT_TRUE(check(checks::returnLinksComplete)) << "a number that only a return carries";
    EXPECT_EQ(check(checks::returnLinksComplete)->text, refused);
}

TEST_F(ReturnApproval, TheInvoiceTypeIsAskedForAReturn)
{
    execute("UPDATE QJTRTYPE SET AutoInvoice = 1, InvoiceTrType = 'NONE' WHERE TrType = 'SRJ'");
    ASSERT_TRUE(check(checks::invoiceTypeValid));
    EXPECT_EQ(check(checks::invoiceTypeValid)->text, "Access denied !|Invoice Type is not valid.");
    // Any type that the database function accepts for SRJ will do. The rest of the case is skipped
    // where there is none.
    const auto returnInvoice = query<std::string>(
        "SELECT TrType FROM RPTRTYPE WHERE RP_ValidityTRType('SRJ', TrType, 4, 1) = 1 LIMIT 1");
    if (returnInvoice.empty()) GTEST_SKIP() << "the demo company has no invoice type for returns";
    execute("UPDATE QJTRTYPE SET InvoiceTrType = $1 WHERE TrType = 'SRJ'", returnInvoice);
    EXPECT_FALSE(check(checks::invoiceTypeValid));
}

TEST_F(ReturnApproval, TheExtraFieldsAskedForAreThoseOfReturns)
{
    execute("UPDATE QJSETUP SET Hdr1Name = 'Route', lookup1 = 1 WHERE ID = 1");
    execute("UPDATE INTRANSHDR SET String1 = '' WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
    // Clears the uses already on file, so that a row for returns cannot make the first check
    // refuse.
    execute("DELETE FROM QJHEADERTRANSACTION WHERE ID = 'HT1'");
    execute("INSERT INTO QJHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Shipment')");
    EXPECT_FALSE(check(checks::extraFieldsSet)) << "only shipments use the field";
    // Added beside the Shipment row. The field now applies to returns as well, and String1 was
    // emptied above, so the check refuses.
    execute("INSERT INTO QJHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Sales Return')");
    EXPECT_TRUE(check(checks::extraFieldsSet));
}

} // namespace
} // namespace kestramole::returns
