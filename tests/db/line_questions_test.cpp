/*
 * Puts stock documents, lots and remarks into the database and then asks its functions and
 * triggers about single lines: how much of an order line is shipped, whether a lot would go
 * negative, which remarks a line has. Each test builds its documents through newDocument, where
 * kind 3 is a shipment and 4 a return, and adds lines without a line number, so the database
 * counts them from 1. The later questions rely on that numbering.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;

/// A direct document of this month at JKT, of the given kind.
int newDocument(int transCode)
{
    // Kind 3 gets the type SHD and any other value gets SRD, so the helper suits kinds 3 and 4
    // alone.
    return query<int>("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, EntityID)"
                      " VALUES ('JKT', 2, $1, $2, current_date, 'NSD') RETURNING Sys",
                      transCode, transCode == 3 ? "SHD" : "SRD");
}

using LineQuestions = DatabaseTest;

TEST_F(LineQuestions, TheSecondaryQuantityOfAnOrderLineLeavesTheAskingLineOut)
{
    const auto take = [](int sys, int quantity) {
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, Qty2, OrderNo,"
                " OrderLineNo) VALUES ('JKT', $1, 'PAPER', 'YARD', $2, 'REAM', $2, $2, 'SO00001', 2)",
                sys, quantity);
    };
    const int first = newDocument(3);
    const int second = newDocument(3);
    const int back = newDocument(4);
    take(first, 5);
    take(second, 3);
    take(back, 2);
    const auto asked = [](int code, int sys) {
        return query<Decimal>("SELECT fShippedQty2($1, 'SO00001', 2, 'JKT', $2, 1)", code, sys);
    };
    // Shipped are 5 + 3 = 8. When the first shipment's own line asks, its 5 is left out and 3
    // remains. Asked for a return, the 2 that came back are taken off, 8 - 2 = 6, unless the
    // return's own line asks, which gives 8 again.
    EXPECT_EQ(asked(3, 0), 8) << "a new line";
    EXPECT_EQ(asked(3, first), 3);
    EXPECT_EQ(asked(4, 0), 6);
    EXPECT_EQ(asked(4, back), 8);
    // The void shipment drops its 3 from the sum, and a new line is then told 5.
    execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", second);
    EXPECT_EQ(asked(3, 0), 5) << "a void document ships nothing";
}

TEST_F(LineQuestions, AReturnedLotThatHasLeftAgainCannotBeTakenOut)
{
    const int back = newDocument(4);
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 'INK', 'MAIN', 5, 'PCS', 5)",
            back);
    execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 1, 'INK-2402', 5, 'PCS', 5)",
            back);
    const int shipment = newDocument(3);
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 'INK', 'MAIN', 15, 'PCS', 15)",
            shipment);
    // The old lot row goes first, so each call sets the quantity rather than adding to it;
    // otherwise 12 and then 15 would take 27. The shipment line itself stays at 15.
    const auto takeLot = [&](int quantity) {
        execute("DELETE FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", shipment);
        execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)"
                " VALUES ('JKT', $1, 1, 'INK-2402', $2, 'PCS', $2)",
                shipment, quantity);
    };
    const auto wouldGoNegative = [](int sys) {
        return query<int>("SELECT IN_CheckNegativeLot('JKT', $1, 1)", sys) == 1;
    };
    takeLot(12); // of 12 + 5, 5 are left: just what came back
    EXPECT_FALSE(wouldGoNegative(back));
    // Now 17 - 15 = 2 are left. Taking the return's 5 out would make that -3, so the answer turns
    // to yes.
    takeLot(15);
    EXPECT_TRUE(wouldGoNegative(back));
    EXPECT_FALSE(wouldGoNegative(shipment)) << "taking a shipment out gives its lots back";
}

TEST_F(LineQuestions, AnOrderLinesRemarksAreCopiedOnce)
{
    // The row comes as text such as "JKT|7"; what follows the bar is the number. The site is not
    // read from it, since the calls below name JKT themselves.
    const auto order = queryRows("SELECT SiteID, Sys FROM PSTRANSHDR WHERE TrNo = 'SO00001'").at(0);
    const int orderSys = std::stoi(order.substr(order.find('|') + 1));
    execute("INSERT INTO QJADDITIONALREMARKSDETAIL (SiteID, Sys, LineNo, App, Remarks) VALUES"
            " ('JKT', $1, 2, 'PS', 'Wrap in plastic'), ('JKT', $1, 2, 'PS', 'Deliver before noon')",
            orderSys);
    const int shipment = newDocument(3);
    execute("INSERT INTO INTRANSDTL (SiteID, Sys) VALUES ('JKT', $1)", shipment);
    // One of the order line's two remarks already stands on the shipment line, so the copy has to
    // skip it and bring just the other.
    execute("INSERT INTO QJADDITIONALREMARKSDETAIL (SiteID, Sys, LineNo, App, Remarks)"
            " VALUES ('JKT', $1, 1, 'IN', 'Deliver before noon')",
            shipment);
    // The second round must add nothing, because by then both remarks are on the line.
    for (int i = 0; i < 2; ++i)
        execute("SELECT CopyAdditionalRemarksDtl('PS', 'JKT', $1, 2, 'IN', 'JKT', $2, 1)", orderSys,
                shipment);
    // Number is never given by the inserts here. The remark that was there first keeps 1, and the
    // copied one comes after it as 2.
    EXPECT_THAT(queryRows("SELECT Number, Remarks FROM QJADDITIONALREMARKSDETAIL WHERE App = 'IN'"
                          " AND Sys = $1 ORDER BY Number",
                          shipment),
                ElementsAre("1|Deliver before noon", "2|Wrap in plastic"));
}

TEST_F(LineQuestions, ADeletedLineTakesItsRemarksAlong)
{
    const int shipment = newDocument(3);
    execute("INSERT INTO INTRANSDTL (SiteID, Sys) VALUES ('JKT', $1), ('JKT', $1)", shipment);
    execute("INSERT INTO QJADDITIONALREMARKSDETAIL (SiteID, Sys, LineNo, App, Remarks)"
            " VALUES ('JKT', $1, 1, 'IN', 'Keep dry'), ('JKT', $1, 2, 'IN', 'Fragile')",
            shipment);
    execute("DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = 2", shipment);
    // The next line takes the deleted one's number, and starts without remarks.
    execute("INSERT INTO INTRANSDTL (SiteID, Sys) VALUES ('JKT', $1)", shipment);
    EXPECT_THAT(queryRows("SELECT LineNo, Remarks FROM QJADDITIONALREMARKSDETAIL WHERE App = 'IN'"
                          " AND Sys = $1 ORDER BY LineNo",
                          shipment),
                ElementsAre("1|Keep dry"));
}

} // namespace
} // namespace kestramole
