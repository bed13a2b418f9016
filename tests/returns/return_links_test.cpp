#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/window.h"
#include "records/INRETURNDTL.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/returns/returns.h"
#include "tests/support/screen.h"

#include <gmock/gmock.h>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A date as the windows show it, from an SQL expression.
std::string shownDate(const std::string& expression)
{
    return query<std::string>("SELECT to_char(" + expression + ", 'DD-MM-YYYY')");
}

class ReturnLinks : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
    }

    /// Sinar Jaya brings back goods late tonight: a direct return, not yet approved, with one line.
    void returnLine(std::string_view item, std::string_view unit, std::string_view qt, std::string_view qty)
    {
        const int sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, TrTime, XRPeriod, "
            "XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID,"
            " CounterCOAID, CreatedBy)"
            " VALUES ('JKT', 2, 4, 'SRD', current_date, '23:59:59', 2, 102, 'NSD', 'C001', 'C001', 'C001',"
            " 'C001', 'N30', 30, 'E', 'IDR', 1, 'CLERK') RETURNING Sys");
        execute(
            "INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, PeriodID, LineType, ItemID, LocationID,"
            " QT, Qty, UnitID, ShippingQty, ShippingUnit, ReasonID)"
            " VALUES ('JKT', $1, 1, 4, 2, 'N', $2, 'MAIN', $3::numeric, $4::numeric, $5, $3::numeric, $5, 1)",
            sys, std::string{item}, std::string{qt}, std::string{qty}, std::string{unit});
        ASSERT_TRUE(header.fetch("JKT", sys));
        ASSERT_TRUE(line.fetch("JKT", sys, 1));
    }

    /// A link of the line that the database holds already, to a shipment line that nobody picks here.
    void otherLink(std::string_view qt, std::string_view qty)
    {
        execute("INSERT INTO INRETURNDTL (SiteID, Sys, LineNo, ShipmentNo, ShipmentLineNo, QT, Qty, COGSUnit,"
                " COGSUnit2) VALUES ('JKT', $1, 1, 'SHD00004', 1, $2::numeric, $3::numeric, 0, 0)",
                header.Sys, std::string{qt}, std::string{qty});
    }

    std::vector<std::string> storedLinks()
    {
        return queryRows("SELECT ShipmentNo, ShipmentLineNo, QT, Qty, COGSUnit, COGSUnit2 FROM INRETURNDTL"
                         " WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY ShipmentNo, ShipmentLineNo",
                         header.Sys);
    }

    /// Picks the shipment line in the picker that a new link opens with.
    void picking(std::string_view shipmentNo)
    {
        expectWindow([shipmentNo = std::string{shipmentNo}](Screen picker) {
            EXPECT_EQ(picker.title(), "Shipment");
            picker.choose(shipmentNo).press("&Select");
        });
    }

    /// The demo's approved return of a chair, whose line is linked to Budi Karya's shipment.
    void approvedReturnLine()
    {
        header.fetchWhere(is(header.TrNo, "SRJ00001"));
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    }

    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(ReturnLinks, ANewLinkTakesTheShipmentLineChosenWithItsQuantityAndCost)
{
    // A box of ink comes back; the shipment sent six pieces, half a box, at the average cost of the day.
    returnLine("INK", "BOX", "1", "12");
    open(BROWSE_SALESRETDTL, [&](Screen list) {
        EXPECT_EQ(list.title(), "From Shipment:");
        EXPECT_THAT(list.rows(), IsEmpty());
        picking("SHD00001");
        list.press("&Insert", [&](Screen form) {
            EXPECT_EQ(form.value("Shipment No:"), "SHD00001");
            EXPECT_EQ(form.value("Shipment Line No:"), "1");
            EXPECT_EQ(form.value("QT:"), "0.50");
            EXPECT_EQ(form.value("Qty:"), "6.00");
            EXPECT_EQ(form.value("COGS Unit:"), "60,666.67");
            form.press("OK");
        });
        EXPECT_THAT(list.rows(), ElementsAre("SHD00001|6.00"));
        // The history key repeats what the link saved last had.
        expectWindow([](Screen picker) { picker.press("E&xit"); });
        list.press("&Insert", [&](Screen form) {
            form.focus("QT:").key("Ctrl+'");
            EXPECT_EQ(form.value("QT:"), "0.50");
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
    });
    EXPECT_THAT(storedLinks(), ElementsAre("SHD00001|1|0.5|6|60666.6667|4.0444"));
    // The returned ink comes back into stock at the cost it left with.
    EXPECT_EQ(reload(line).COGSUnit, 60666.6667_d);
}

TEST_F(ReturnLinks, ALinkTakesNoMoreThanWhatTheOtherLinksLeaveOfTheLine)
{
    struct Case {
        const char* lineQT;
        const char* lineQty;
        const char* otherQT; ///< empty: no other link
        const char* otherQty;
        const char* expectedQT;
    };
    // The shipment line sent half a box.
    const Case cases[] = {
        {"1", "12", "", "", "0.50"},       // the line holds more: the whole shipment line
        {"0.25", "3", "", "", "0.25"},     // the line holds less: what it holds
        {"1", "12", "0.75", "9", "0.25"},  // the other link leaves a quarter
        {"1", "12", "1.5", "18", "-0.50"}, // the other links hold more than the line
    };
    for (const auto& each : cases)
        undoing([&] {
            returnLine("INK", "BOX", each.lineQT, each.lineQty);
            if (*each.otherQT) otherLink(each.otherQT, each.otherQty);
            picking("SHD00001");
            open(
                FSALESRETDTL,
                [&](Screen form) {
                    EXPECT_EQ(form.value("QT:"), each.expectedQT) << each.lineQT << " " << each.otherQT;
                    if (std::string_view{each.expectedQT}.starts_with('-')) {
                        // Nothing is given back by a link of less than nothing: OK stays on the quantity.
                        form.press("OK");
                        EXPECT_TRUE(form.hasFocus("QT:"));
                    }
                },
                WindowRequest::Insert);
        });
}

TEST_F(ReturnLinks, OkRefusesAnEmptyLinkAndOneThatReturnsMoreThanTheLineHasLeft)
{
    setConfig("IN_QtyFormat4", "4");
    returnLine("INK", "BOX", "1", "12");
    otherLink("0.5", "6");
    picking("SHD00001");
    open(
        FSALESRETDTL,
        [&](Screen form) {
            for (const auto* nothing : {"0", "-1"}) {
                form.type("QT:", nothing).press("OK");
                EXPECT_TRUE(form.hasFocus("QT:")) << nothing;
            }
            // Six pieces are left of the line: one more is refused, exactly six are taken.
            form.type("QT:", "0.5").type("Qty:", "6.0001").press("OK");
            form.expectMessage("Warning", "Maximum return quantity = 6 PCS");
            EXPECT_TRUE(form.hasFocus("QT:"));
            form.type("Qty:", "6").press("OK");
        },
        WindowRequest::Insert);
    EXPECT_THAT(storedLinks(), ElementsAre("SHD00001|1|0.5|6|60666.6667|4.0444", "SHD00004|1|0.5|6|0|0"));
}

TEST_F(ReturnLinks, WhatOtherReturnsBroughtBackOfAShipmentLineCannotComeBackAgain)
{
    // Sinar Jaya was shipped six pieces of ink on one line; an earlier return has brought back four.
    const auto earlierReturnOfFourPieces = [&](bool voided) {
        returnLine("INK", "PCS", "4", "4");
        execute("INSERT INTO INRETURNDTL (SiteID, Sys, LineNo, ShipmentNo, ShipmentLineNo, QT, Qty, COGSUnit,"
                " COGSUnit2) VALUES ('JKT', $1, 1, 'SHD00001', 1, 4, 4, 0, 0)",
                header.Sys);
        if (voided) execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", header.Sys);
    };
    struct Case {
        bool earlierReturnVoid;
        const char* offeredQT;
        const char* refusedText; ///< empty: the whole line is taken
    };
    const Case cases[] = {{false, "2.00", "Maximum return quantity = 2 PCS"}, {true, "6.00", ""}};
    for (const auto& each : cases)
        undoing([&] {
            earlierReturnOfFourPieces(each.earlierReturnVoid);
            // Now the customer brings back ink again, on a return of six pieces.
            returnLine("INK", "PCS", "6", "6");
            picking("SHD00001");
            open(
                FSALESRETDTL,
                [&](Screen form) {
                    EXPECT_EQ(form.value("QT:"), each.offeredQT) << each.earlierReturnVoid;
                    form.type("QT:", "3").press("OK");
                    if (*each.refusedText) {
                        form.expectMessage("Warning", each.refusedText);
                        EXPECT_TRUE(form.hasFocus("QT:"));
                        form.type("QT:", "2").press("OK");
                    }
                },
                WindowRequest::Insert);
            EXPECT_THAT(storedLinks(),
                        ElementsAre(each.earlierReturnVoid ? "SHD00001|1|3|3|60666.6667|4.0444"
                                                           : "SHD00001|1|2|2|60666.6667|4.0444"));
            if (each.earlierReturnVoid) return;
            // Opened again, the link does not count against itself: it may keep its two, but take no more.
            auto& link = buffer<INRETURNDTL>();
            ASSERT_TRUE(link.fetch("JKT", header.Sys, 1, "SHD00001", 1));
            open(BROWSE_SALESRETDTL, [&](Screen list) {
                list.press("&Change", [&](Screen form) {
                    form.type("QT:", "3").press("OK");
                    form.expectMessage("Warning", "Maximum return quantity = 2 PCS");
                    form.type("QT:", "2").press("OK");
                });
            });
            EXPECT_THAT(storedLinks(), ElementsAre("SHD00001|1|2|2|60666.6667|4.0444"));
        });
    // Counted in boxes, the two pieces left are a sixth of a box: offered cut down, so that OK takes them.
    setConfig("IN_QtyFormat4", "4");
    earlierReturnOfFourPieces(false);
    returnLine("INK", "BOX", "1", "12");
    picking("SHD00001");
    open(
        FSALESRETDTL,
        [&](Screen form) {
            EXPECT_EQ(form.value("QT:"), "0.1666");
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_THAT(storedLinks(), ElementsAre("SHD00001|1|0.1666|1.9992|60666.6667|4.0444"));
}

TEST_F(ReturnLinks, ALinkWithoutAShipmentLineIsNotSaved)
{
    returnLine("INK", "BOX", "1", "12");
    expectWindow([](Screen picker) { picker.press("E&xit"); });
    open(
        FSALESRETDTL,
        [&](Screen form) {
            EXPECT_EQ(form.value("Shipment No:"), "");
            form.type("QT:", "0.5").type("Qty:", "6").press("OK");
            EXPECT_TRUE(form.hasFocus("..."));
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
    EXPECT_THAT(storedLinks(), IsEmpty());
}

TEST_F(ReturnLinks, ALinkMovedToAnotherShipmentLineDoesNotCountItselfAgainstTheLine)
{
    // The whole box was first linked to another shipment; it is moved to the one that sent half a box.
    returnLine("INK", "BOX", "1", "12");
    otherLink("1", "12");
    auto& link = buffer<INRETURNDTL>();
    ASSERT_TRUE(link.fetch("JKT", header.Sys, 1, "SHD00004", 1));
    open(BROWSE_SALESRETDTL, [&](Screen list) {
        list.choose("SHD00004");
        list.press("&Change", [&](Screen form) {
            picking("SHD00001");
            form.press("...");
            EXPECT_EQ(form.value("QT:"), "0.50");
            form.press("OK");
        });
        EXPECT_THAT(list.rows(), ElementsAre("SHD00001|6.00"));
    });
    EXPECT_THAT(storedLinks(), ElementsAre("SHD00001|1|0.5|6|60666.6667|4.0444"));
}

TEST_F(ReturnLinks, CostsFollowTheItemsCostingMethod)
{
    // The printers left in two layers; the last one drawn on was dearer.
    execute(
        "UPDATE INTRANSFIFODTL SET COGSUnit = 2100000, COGSUnit2 = 140"
        " WHERE FIFO_ID = (SELECT max(f.FIFO_ID) FROM INTRANSFIFODTL f JOIN INTRANSHDR h USING (SiteID, Sys)"
        " WHERE h.TrNo = 'SHD00001' AND f.LineNo = 2)");
    struct Case {
        const char* item;
        const char* method;
        const char* expected;
    };
    const Case cases[] = {
        {"PRINTER", "FIFO", "SHD00001|2|2|2|2100000|140"},
        {"PRINTER", "LIFO", "SHD00001|2|2|2|2100000|140"},
        // A standard cost in force on the return's date, and in dollars at the period's rate of 15,000.
        {"PRINTER", "STD", "SHD00001|2|2|2|1950000|130"},
        {"INK", "AVG", "SHD00001|1|6|6|60666.6667|4.0444"},
    };
    for (const auto& each : cases)
        undoing([&] {
            execute("UPDATE INITEM SET ValueMtd = $2 WHERE ItemID = $1", std::string{each.item},
                    std::string{each.method});
            execute("INSERT INTO INSTDCOST (ItemID, FromDate, Cost) VALUES"
                    " ('PRINTER', current_date - 40, 1800000), ('PRINTER', current_date, 1950000),"
                    " ('PRINTER', current_date + 1, 1990000)");
            returnLine(each.item, "PCS", "6", "6");
            picking("SHD00001");
            open([] { FSALESRETDTL(); }, [&](Screen form) { form.press("OK"); }, WindowRequest::Insert);
            EXPECT_THAT(storedLinks(), ElementsAre(each.expected)) << each.method;
        });
}

TEST_F(ReturnLinks, AShipmentThatDidNotGoOutBeforeTheReturnGivesNoCost)
{
    struct Case {
        const char* recalculation;
        /// The return is dated and entered at the very moment the shipment was, in every respect; else it
        /// comes tonight, but the shipment belongs to the next period.
        bool sameMoment;
        bool invalid;
    };
    const Case cases[] = {
        {"0", true, true}, {"1", true, true}, {"2", true, true}, {"3", true, false}, {"0", false, true}};
    for (const auto& each : cases)
        undoing([&] {
            setConfig("INRecalculate_Option", each.recalculation);
            returnLine("INK", "BOX", "1", "12");
            if (each.sameMoment) {
                execute(
                    "UPDATE INTRANSHDR r SET TrDate = s.TrDate, TrTime = s.TrTime, EntryDate = s.EntryDate,"
                    " EntryTime = s.EntryTime FROM INTRANSHDR s"
                    " WHERE s.TrNo = 'SHD00001' AND r.SiteID = 'JKT' AND r.Sys = $1",
                    header.Sys);
                header.reload();
            } else {
                execute("UPDATE INTRANSHDR SET PeriodID = 3 WHERE TrNo = 'SHD00001'");
                GLO.CURRENTPERIOD = 3;
            }
            picking("SHD00001");
            open(
                FSALESRETDTL,
                [&](Screen form) {
                    if (each.invalid)
                        form.expectMessage("Information",
                                           "Invalid Shipment.|Shipment's Date/Time is later than"
                                           " Sales Return's Date/Time.");
                    // The link can still be saved, without a cost.
                    form.press("OK");
                },
                WindowRequest::Insert);
            EXPECT_THAT(storedLinks(), ElementsAre(each.invalid ? "SHD00001|1|0.5|6|0|0"
                                                                : "SHD00001|1|0.5|6|60666.6667|4.0444"))
                << each.recalculation << " " << each.sameMoment;
            GLO.CURRENTPERIOD = 2;
        });
}

TEST_F(ReturnLinks, FoamComesBackByTheVolumeOfTheReturnLine)
{
    // Three cubic metres of foam went out; the line's pieces measure 2 x 0.5 x 1.5.
    returnLine("FOAM", "M3", "3", "4.5");
    execute("UPDATE INTRANSDTL SET Length_ = 2, Width_ = 0.5, Height = 1.5 WHERE SiteID = 'JKT' AND Sys = $1",
            header.Sys);
    line.reload();
    picking("SHS202600001");
    open(
        FSALESRETDTL,
        [&](Screen form) {
            EXPECT_EQ(form.value("QT:"), "3.00");
            EXPECT_EQ(form.value("Qty:"), "4.50");
            form.type("QT:", "2");
            EXPECT_EQ(form.value("Qty:"), "3.00");
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_THAT(storedLinks(), ElementsAre("SHS202600001|2|2|3|250000|16.6667"));
}

TEST_F(ReturnLinks, ThePickerOffersTheCustomersShipmentsOfTheItemUpToTheReturnsDate)
{
    setConfig("IN_QtyFormat4", "4");
    returnLine("TAPE", "PCS", "12", "12");
    const auto yesterday = shownDate("current_date - 1");
    open(
        SELECT_SHIPMENT,
        [&](Screen picker) {
            EXPECT_THAT(
                picker.rows(),
                ElementsAre("SHS202600001|" + yesterday + "|1|TAPE|YARD|12.0000|PCS|12.0000|6,133.36|0.41",
                            "SHS202600002|" + yesterday + "|1|TAPE|YARD|24.0000|PCS|24.0000|6,957.33|0.46"));
        },
        WindowRequest::Select);
    // A return dated before the shipments finds none of them.
    execute("UPDATE INTRANSHDR SET TrDate = current_date - 2 WHERE SiteID = 'JKT' AND Sys = $1", header.Sys);
    header.reload();
    open([] { SELECT_SHIPMENT(); }, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); },
         WindowRequest::Select);
}

TEST_F(ReturnLinks, TheCostsAreHiddenFromAClerkWithoutTheCostRightButStillTaken)
{
    for (const auto* access : {"FSalesRetDtl", "Select_Shipment"})
        execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ('CLERK', $1, "
                "'COGS', 0)",
                std::string{access});
    returnLine("INK", "BOX", "1", "12");
    expectWindow([](Screen picker) {
        const auto& shipments = dynamic_cast<ListWindow&>(picker.window()).list();
        EXPECT_TRUE(shipments.isNarrowed(8));
        EXPECT_TRUE(shipments.isNarrowed(9));
        EXPECT_FALSE(shipments.isNarrowed(7));
        picker.choose("SHD00001").press("&Select");
    });
    open(
        FSALESRETDTL,
        [&](Screen form) {
            EXPECT_FALSE(form.isVisible("COGS Unit:"));
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_THAT(storedLinks(), ElementsAre("SHD00001|1|0.5|6|60666.6667|4.0444"));
}

TEST_F(ReturnLinks, TheLinksOfAnApprovedReturnCanBeOpenedButNotAddedOrRemovedEvenLater)
{
    approvedReturnLine();
    open(BROWSE_SALESRETDTL, [&](Screen list) {
        EXPECT_THAT(list.rows(), ElementsAre("SHJ00001|1.00"));
        EXPECT_FALSE(list.isEnabled("&Insert"));
        EXPECT_FALSE(list.isEnabled("&Delete"));
        list.press("&Change", [&](Screen form) {
            EXPECT_FALSE(form.isEnabled("OK"));
            EXPECT_EQ(form.value("Shipment Date:"),
                      shownDate("(SELECT TrDate FROM INTRANSHDR WHERE TrNo = 'SHJ00001')"));
        });
        // Coming back to the list does not lift the lock.
        list.window().windowEvent(WindowEvent::FocusRegained);
        EXPECT_FALSE(list.isEnabled("&Insert"));
        EXPECT_FALSE(list.isEnabled("&Delete"));
        EXPECT_TRUE(list.isEnabled("&Change"));
    });
}

TEST_F(ReturnLinks, LinksOfLinesThatAnApproverHasPassedCannotChange)
{
    // Ann has approved the return, Bob, who must too, not yet: the header is not approved, its lines are.
    returnLine("INK", "BOX", "1", "12");
    otherLink("0.5", "6");
    execute("INSERT INTO INTRANSHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, SetPK)"
            " SELECT 'JKT', $1, n, login, n % 2, 2"
            " FROM (VALUES (1, 'ANN'), (2, 'BOB')) a (n, login)",
            header.Sys);
    header.reload();
    ASSERT_EQ(header.Approved, 0);
    open(BROWSE_SALESRETDTL, [&](Screen list) {
        list.press("&Insert");
        list.expectMessage("Warning", "Cannot insert detail to approved transaction.");
        list.press("&Delete");
        list.expectMessage("Warning", "Cannot delete detail from approved transaction.");
        list.press("&Change", [&](Screen form) { EXPECT_FALSE(form.isEnabled("OK")); });
    });
    EXPECT_THAT(storedLinks(), ElementsAre("SHD00004|1|0.5|6|0|0"));
}

TEST_F(ReturnLinks, AVoidReturnOrAClosedPeriodLeavesTheListOpenButTheFormLocked)
{
    const std::function<void()> arrangements[] = {
        [&] { execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", header.Sys); },
        [&] { execute("UPDATE QJPERIOD SET Closed = 2 WHERE PeriodID = 2"); },
    };
    for (const auto& arrange : arrangements)
        undoing([&] {
            returnLine("INK", "BOX", "1", "12");
            otherLink("0.5", "6");
            arrange();
            header.reload();
            open(BROWSE_SALESRETDTL, [&](Screen list) {
                EXPECT_TRUE(list.isEnabled("&Insert"));
                EXPECT_TRUE(list.isEnabled("&Delete"));
                list.press("&Change", [&](Screen form) { EXPECT_FALSE(form.isEnabled("OK")); });
            });
        });
}

TEST_F(ReturnLinks, ALinkIsRemovedFromTheListAfterAQuestion)
{
    returnLine("INK", "BOX", "1", "12");
    otherLink("0.5", "6");
    open(BROWSE_SALESRETDTL, [&](Screen list) {
        list.press("&Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        EXPECT_THAT(list.rows(), ElementsAre("SHD00004|6.00"));
        answer(Button::Yes);
        list.press("&Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        EXPECT_THAT(list.rows(), IsEmpty());
    });
    EXPECT_THAT(storedLinks(), IsEmpty());
}

TEST_F(ReturnLinks, AViewedLinkOpensNoPickerAndSavesNothing)
{
    returnLine("INK", "BOX", "1", "12");
    otherLink("0.5", "6");
    auto& link = buffer<INRETURNDTL>();
    ASSERT_TRUE(link.fetch("JKT", header.Sys, 1, "SHD00004", 1));
    open(
        FSALESRETDTL,
        [&](Screen form) {
            form.press("...");
            form.press("OK");
        },
        WindowRequest::View);
    EXPECT_THAT(storedLinks(), ElementsAre("SHD00004|1|0.5|6|0|0"));
}

TEST_F(ReturnLinks, TheApproversViewersShowTheLinesLinksByTheirKindsDecimals)
{
    setConfig("IN_QtyFormat2", "4");
    setConfig("IN_QtyFormat4", "2");
    approvedReturnLine();
    open(SELECTRECEIPTRETDTL_READONLY, [&](Screen viewer) {
        EXPECT_EQ(viewer.title(), "From Receipt:");
        EXPECT_THAT(viewer.rows(), ElementsAre("SHJ00001|1.0000"));
        EXPECT_FALSE(viewer.isEnabled("&Change"));
    });
    open(SELECTSALESRETDTL_READONLY, [&](Screen viewer) {
        EXPECT_EQ(viewer.title(), "From Shipment:");
        EXPECT_THAT(viewer.rows(), ElementsAre("SHJ00001|1.00"));
    });
    // A line without links shows none.
    line.LineNo = 2;
    open(SELECTSALESRETDTL_READONLY, [&](Screen viewer) { EXPECT_THAT(viewer.rows(), IsEmpty()); });
}

} // namespace
} // namespace kestramole
