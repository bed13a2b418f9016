/*
 * Tests the window that ships open sales orders in one step, from ranges of customers, dates,
 * order types and terms, with no list to mark in between. fillIn enters ranges that work; most
 * tests then spoil one thing, in the data, the rights or a field, and shippedOrders tells whether
 * anything was written. Some entries are refused as they are typed or chosen and others not until
 * Process is pressed, and the tests hold each refusal to its moment.
 */
#include "platform/suite/globals.h"
#include "platform/ui/window.h"
#include "platform/values/date.h"
#include "src/batch/batch.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;

const auto monthAgo = (Date::today() + -30).dayMonthYear();

/// The ranges of C001's type SO orders of the last month on thirty days' terms, with tax excluded.
void fillIn(Screen& window)
{
    // Four fields are labelled "to", and a number tells the later ones apart: "to" ends the
    // customers, "to#2" the order dates, "to#3" the order types and "to#4" the terms. The end of
    // the order dates is left as the window opens it.
    window.chooseEntry("Shipment Type:", "Shipment from a sales order")
        .type("From Customer Sell To:", "C001")
        .type("to", "C001")
        .type("From SO Date:", monthAgo)
        .chooseEntry("From SO Type:", "SO")
        .chooseEntry("to#3", "SO")
        .chooseEntry("From TOP ID:", "N30")
        .chooseEntry("to#4", "N30")
        .chooseEntry("Tax Calculation:", "Exclude");
}

// Looks at shipments dated today, so older ones of these orders do not count. The number is of
// lines: two shipments of one order would be added together, and it is the window's message that
// tells how many were made.
std::vector<std::string> shippedOrders()
{
    return queryRows("SELECT h.OrderNo, count(*) FROM INTRANSHDR h JOIN INTRANSDTL d USING (SiteID, Sys)"
                     " WHERE h.TrType = 'SHP' AND h.TrDate = current_date AND h.OrderNo IN"
                     " ('SO00001', 'SO00002', 'SO00021', 'SO00025') GROUP BY 1 ORDER BY 1");
}

class ShipmentsByRanges : public ScreenTest {};

TEST_F(ShipmentsByRanges, EveryOpenOrderInTheRangesIsShippedInOneStep)
{
    open(PROCESSSHIPMENT_OLD, [&](Screen window) {
        EXPECT_EQ(window.title(), "Process/Create Shipment");
        EXPECT_EQ(window.value("Shipment Date:"), Date::today().dayMonthYear());
        EXPECT_EQ(window.value("Tax Calculation:"), "No Tax Calculation");
        fillIn(window);
        // Neither the rate ID nor the rate was entered; both came with the shipment type.
        EXPECT_EQ(window.value("Exchange Rate ID:"), "2");
        EXPECT_EQ(window.value("Standard Rate:"), "15,000.00");
        EXPECT_FALSE(window.isVisible("Project ID:"));
        window.press("&Process");
        window.expectMessage("Create Shipment", "4 shipment(s) created successfully.");
        EXPECT_FALSE(window.window().isOpen());
    });
    // A type that ships one order at a time makes one shipment of each order, with all its open lines.
    EXPECT_THAT(shippedOrders(), ElementsAre("SO00001|2", "SO00002|3", "SO00021|2", "SO00025|1"));
}

TEST_F(ShipmentsByRanges, ReversedRangesAreRefused)
{
    struct Case {
        const char* from;
        const char* fromValue;
        const char* to;
        const char* toValue;
        // Tells whether the pair is chosen from drop lists or typed, as the two need different
        // calls.
        bool dropList;
        const char* warning;
    };
    const Case cases[] = {
        {"From Customer Sell To:", "C003", "to", "C001", false,
         "To Customer must be greater than or equal with From Customer"},
        {"From SO Type:", "SOJ", "to#3", "SO", true,
         "To SO Type must be greater than or equal with From SO Type"},
        {"From TOP ID:", "N60", "to#4", "N30", true,
         "To TOP ID must be greater than or equal with From TOP ID"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.warning);
        open(PROCESSSHIPMENT_OLD, [&](Screen window) {
            // Ranges that work go in first, so that a case has one reversed pair and raises just
            // its own warning. "SOJ" to "SO" is reversed because a longer text sorts after its own
            // beginning.
            fillIn(window);
            if (each.dropList)
                window.chooseEntry(each.from, each.fromValue).chooseEntry(each.to, each.toValue);
            else
                window.type(each.to, each.toValue).type(each.from, each.fromValue);
            window.press("&Process");
            window.expectMessage("Warning", each.warning);
            EXPECT_TRUE(window.window().isOpen());
        });
    }
    // One check after the loop covers the three attempts, since none of them may leave a shipment.
    EXPECT_THAT(shippedOrders(), ElementsAre());
}

TEST_F(ShipmentsByRanges, AMissingRateCreatesNothingAndEndsTheWindow)
{
    // The shipment type brings rate ID 2, whose rate for IDR is now gone. That is found when
    // Process is pressed, not when the type is chosen.
    execute("DELETE FROM QJXRATE WHERE XRPeriod = 2 AND Ccy1 = 'IDR' AND Ccy2 = 'IDR'");
    open(PROCESSSHIPMENT_OLD, [&](Screen window) {
        fillIn(window);
        window.press("&Process");
        window.expectMessage("Warning",
                             "Exchange Rate for RateID  = 2 and CurrencyID = IDR had not been set.|"
                             "Process Create Shipment(s) cancelled");
        EXPECT_FALSE(window.window().isOpen());
    });
    EXPECT_THAT(shippedOrders(), ElementsAre());
}

TEST_F(ShipmentsByRanges, AWorkingPeriodWithoutTodayOpensWithoutDates)
{
    // Sorted by end date, latest first, so the first row is the period that ended most recently
    // before today. It is set before opening, because the window fills in its dates as it opens.
    GLO.CURRENTPERIOD =
        query<int>("SELECT PeriodID FROM QJPERIOD WHERE Date2 < current_date ORDER BY Date2 DESC");
    open(PROCESSSHIPMENT_OLD, [&](Screen window) {
        EXPECT_EQ(window.value("Shipment Date:"), "");
        EXPECT_EQ(window.value("From SO Date:"), "");
        EXPECT_EQ(window.value("to#2"), "");
    });
    EXPECT_TRUE(GLO.DATE.empty());
}

TEST_F(ShipmentsByRanges, ATypeWithoutARatePeriodSendsProcessBackToTheRateWithoutAWord)
{
    // A rate type with no periods under it leaves SHP without a rate ID, which the window shows as
    // 0.
    execute("INSERT INTO QJXRTYPE (XRType, Description, ForTax) VALUES ('NONE', 'No periods', 0)");
    execute("UPDATE QJTRTYPE SET XRType = 'NONE' WHERE TrType = 'SHP'");
    open(PROCESSSHIPMENT_OLD, [&](Screen window) {
        window.chooseEntry("Shipment Type:", "Shipment from a sales order");
        window.expectMessage("Warning", "There is no appropriate Exchange Rate ID for this type.",
                             Icon::Information);
        EXPECT_EQ(window.value("Exchange Rate ID:"), "0");
        // fillIn chooses the shipment type again, which is why the same warning is expected a
        // second time.
        fillIn(window);
        window.expectMessage("Warning", "There is no appropriate Exchange Rate ID for this type.");
        window.press("&Process");
        EXPECT_TRUE(window.hasFocus("Exchange Rate ID:"));
        EXPECT_TRUE(window.window().isOpen());
    });
    EXPECT_THAT(shippedOrders(), ElementsAre());
}

TEST_F(ShipmentsByRanges, OpenedOnlyToLookItShipsNothing)
{
    open(
        PROCESSSHIPMENT_OLD,
        [&](Screen window) {
            fillIn(window);
            // The ranges are complete, so it is the request to view that disables the button.
            EXPECT_FALSE(window.isEnabled("&Process"));
        },
        WindowRequest::View);
}

TEST_F(ShipmentsByRanges, WithoutTheDateRightTheDateIsTodays)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'ProcessShip_old', 'Date', 0)");
    as("CLERK").open(PROCESSSHIPMENT_OLD,
                     [&](Screen window) { EXPECT_TRUE(window.isReadOnly("Shipment Date:")); });
    // The counterpart: with the right in place, the same field can be changed.
    as("ADMIN").open(PROCESSSHIPMENT_OLD,
                     [&](Screen window) { EXPECT_FALSE(window.isReadOnly("Shipment Date:")); });
}

TEST_F(ShipmentsByRanges, OrderDatesAfterTheShipmentDateAreRefusedAsTheyAreTyped)
{
    open(PROCESSSHIPMENT_OLD, [&](Screen window) {
        // The shipment date is today, so tomorrow is the first end date to be refused. It is
        // cleared at once, without waiting for Process.
        window.type("From SO Date:", monthAgo).type("to#2", (Date::today() + 1).dayMonthYear());
        window.expectMessage("Warning", "Sales Order Date must be less than or equal with Shipment Date");
        EXPECT_EQ(window.value("to#2"), "");
    });
}

} // namespace
} // namespace kestramole
