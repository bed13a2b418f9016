/*
 * Tests the window that gathers open order lines into shipments: parameters are entered, Process
 * lists the matching lines, some are marked, and Create makes a shipment of a customer's marked
 * lines. An open window keeps its session's rows in SOTOSHIP, and tests count them afterwards to
 * see that they are gone. Once lines are listed the parameters are locked, so the checks of single
 * fields are tested before Process. Tests that need other settings, rights, rates or periods
 * change the database first and open the window afterwards.
 */
#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/ui/window.h"
#include "platform/values/date.h"
#include "src/batch/batch.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Worked out once, before the tests run, so that the dates typed and the dates expected agree. The
// format is the day-month-year text of the window's fields.
const auto monthAgo = (Date::today() + -30).dayMonthYear();
const auto today = Date::today().dayMonthYear();

void setConfig(std::string_view key, std::string_view value)
{
    // Overwrites the value if the key exists with the default Scope and Qualifier, and adds it
    // otherwise. A test can therefore set the same key twice, as the one about the login's entity
    // does.
    execute("INSERT INTO QJCONFIG (Key_, Value_) VALUES ($1, $2)"
            " ON CONFLICT (Key_, Scope, Qualifier) DO UPDATE SET Value_ = $2",
            std::string{key}, std::string{value});
}

/// The parameters that offer the open lines of the type SO orders of C001 to C003 from the last month.
void fillIn(Screen& window, const char* toCustomer = "C003")
{
    // The customers start at C001, so passing "C001" as the end offers that customer alone. The
    // type is chosen here as well, and with it come the entity and the rate ID.
    window.chooseEntry("Shipment Type:", "Shipment from several orders")
        .type("From Customer Sell To:", "C001")
        .type("to", toCustomer)
        .type("From SO Date:", monthAgo)
        .type("to#2", today)
        .chooseEntry("From SO Type:", "SO")
        .chooseEntry("to#3", "SO");
}

// Counts the rows of every session, with the placeholder that a window writes for itself, so an
// open window normally gives at least 1.
int sessionRows()
{
    return query<int>("SELECT count(*) FROM SOTOSHIP");
}

class ShipmentsFromOrders : public ScreenTest {};

TEST_F(ShipmentsFromOrders, TheMarkedLinesOfACustomerBecomeOneShipmentAndTheWindowCloses)
{
    open(TSHIPMENT, [&](Screen list) {
        EXPECT_TRUE(list.isEnabled("Create &Shipment"));
        list.press("Create &Shipment", [&](Screen window) {
            EXPECT_EQ(window.title(), "Process Create Shipment");
            // The suite counts the windows that are making a batch of shipments.
            EXPECT_EQ(shipmentBatchWindows(), 1);
            EXPECT_EQ(window.value("Shipment Date:"), today);
            EXPECT_EQ(window.value("Site ID:"), "JKT");
            EXPECT_FALSE(window.isEnabled("&Create Shipment"));
            fillIn(window, "C001");
            // The entity and the rate ID were not entered; they came with the shipment type.
            EXPECT_EQ(window.value("Entity ID:"), "NSD");
            EXPECT_EQ(window.value("Exchange Rate ID:"), "2");
            window.press("&Process");
            // The placeholder row of the session is never listed.
            EXPECT_EQ(window.rows().size(), 8u);
            // The count alone would not notice a placeholder standing in for a line, so its zeros
            // are looked for as well.
            EXPECT_THAT(window.rows(), Not(Contains(HasSubstr("|0|0|"))));
            // Listing lines locks the parameters, so the list cannot drift away from what was
            // entered.
            EXPECT_FALSE(window.isEnabled("Shipment Date:"));
            EXPECT_FALSE(window.isEnabled("&Process"));
            window.doubleClick("SO00021");
            EXPECT_EQ(window.value("Total So to Process:"), "1");
            EXPECT_TRUE(window.isEnabled("&Create Shipment"));
            window.press("&Create Shipment");
            window.expectMessage("Process Create Shipment",
                                 "1 shipment(s) created successfully.|0 shipment(s) failed to be created");
            // No line is left marked, so the window has closed and its session is gone.
            EXPECT_FALSE(window.window().isOpen());
        });
    });
    EXPECT_EQ(sessionRows(), 0);
    // The window must take itself off the count as it closes, or the suite would go on seeing a
    // batch in progress.
    EXPECT_EQ(shipmentBatchWindows(), 0);
    EXPECT_THAT(queryRows("SELECT h.TrNo, h.CustSellTo, d.OrderNo, d.OrderLineNo, d.Qty FROM INTRANSHDR h"
                          " JOIN INTRANSDTL d USING (SiteID, Sys) WHERE h.TrType = 'SHM'"),
                ElementsAre("SHM00001|C001|SO00021|1|100"));
}

TEST_F(ShipmentsFromOrders, NothingToShipLeavesTheParametersOpenForAnotherTry)
{
    open(PROCESSSHIPMENT, [&](Screen window) {
        fillIn(window);
        // Replaces the range C001 to C003 with a customer who has nothing to ship.
        window.type("From Customer Sell To:", "C006").type("to", "C006");
        window.press("&Process");
        window.expectMessage("Warning", "No Sales Order will be proceed!");
        EXPECT_TRUE(window.rows().empty());
        // An empty result leaves the parameters unlocked, unlike a list that found lines.
        EXPECT_TRUE(window.isEnabled("Shipment Date:"));
        // The same session takes the lines of a second try.
        window.type("From Customer Sell To:", "C001").type("to", "C001").press("&Process");
        EXPECT_EQ(window.rows().size(), 8u);
        // Counted while the window is open. A second try that took a new session beside the first
        // would give 2.
        EXPECT_EQ(query<int>("SELECT count(DISTINCT SessionID) FROM SOTOSHIP"), 1);
    });
    // Closing without creating anything clears the session as well.
    EXPECT_EQ(sessionRows(), 0);
}

TEST_F(ShipmentsFromOrders, TheTotalCountsOrdersAndCreateNeedsOne)
{
    open(PROCESSSHIPMENT, [&](Screen window) {
        fillIn(window);
        window.press("&Process");
        // Marks every listed line, yet the total below is 7, less than the 8 lines of C001 alone,
        // because an order counts once however many of its lines are marked.
        window.press("&Select All");
        // C001 has four orders with open lines, C002 two and C003 one.
        EXPECT_EQ(window.value("Total So to Process:"), "7");
        EXPECT_TRUE(window.isEnabled("&Create Shipment"));
        window.press("&Deselect All");
        EXPECT_EQ(window.value("Total So to Process:"), "0");
        EXPECT_FALSE(window.isEnabled("&Create Shipment"));
        // The second double click takes the mark of the first off again, so the pair ends at 0.
        window.doubleClick("SO00001").doubleClick("SO00001");
        EXPECT_EQ(window.value("Total So to Process:"), "0");
        // Only a double click or Enter marks a line; Insert and Delete leave it as it is.
        for (const auto* key : {"Insert", "Delete"}) {
            // Choosing a row highlights it without marking it, so a change in the total could come
            // only from the key.
            window.choose("SO00001").key(key);
            EXPECT_EQ(window.value("Total So to Process:"), "0") << key;
        }
        // The highlight still rests on SO00001 from the loop, which gives Enter a line to mark.
        window.key("Enter");
        EXPECT_EQ(window.value("Total So to Process:"), "1");
    });
}

TEST_F(ShipmentsFromOrders, AMissingRateCancelsTheCreationAndKeepsTheMarks)
{
    // Listing and marking do without this rate. It is needed when the shipment is created, and
    // without it nothing may be saved.
    execute("DELETE FROM QJXRATE WHERE XRPeriod = 2 AND Ccy1 = 'IDR' AND Ccy2 = 'IDR'");
    open(PROCESSSHIPMENT, [&](Screen window) {
        fillIn(window);
        window.press("&Process").doubleClick("SO00021");
        window.press("&Create Shipment");
        window.expectMessage("Warning",
                             "Exchange Rate for RateID  = 2 and CurrencyID = IDR had not been set.|"
                             "Process Create Shipment(s) cancelled");
        // The window and the mark stay, so Create can be tried again without listing and marking
        // anew.
        EXPECT_TRUE(window.window().isOpen());
        EXPECT_EQ(window.value("Total So to Process:"), "1");
    });
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE TrType = 'SHM'"), 0);
}

TEST_F(ShipmentsFromOrders, ATypeWithoutARateCannotBeProcessed)
{
    // A missing commercial currency rate, here the one for USD, is noticed as soon as the type is
    // chosen. The rate ID stays 0 and Process stays disabled, whereas the missing IDR rate of the
    // test before is found only on creating.
    execute("DELETE FROM QJXRATE WHERE XRPeriod = 2 AND Ccy2 = 'USD'");
    open(PROCESSSHIPMENT, [&](Screen window) {
        window.chooseEntry("Shipment Type:", "Shipment from several orders");
        window.expectMessage("Warning",
                             "Commercial Currency Rate for Exchange Rate Period = 2 had not been set");
        EXPECT_EQ(window.value("Exchange Rate ID:"), "0");
        EXPECT_FALSE(window.isEnabled("&Process"));
    });
}

TEST_F(ShipmentsFromOrders, DatesOutOfOrderAreClearedWithTheirWarnings)
{
    // The column expression is joined into the SQL text, because a bound parameter can carry a
    // value but not a column; the period itself is bound as $1. "Date2 + 1" gives the day after
    // the period ends.
    const auto periodDate = [](const char* which) {
        return query<std::string>(std::string{"SELECT to_char("} + which +
                                      ", 'DD-MM-YYYY') FROM QJPERIOD WHERE PeriodID = $1",
                                  GLO.CURRENTPERIOD);
    };
    // The typed date and the warning are strings and not pointers, because they are put together
    // at run time and must outlive the expressions that make them.
    struct Case {
        const char* field;
        std::string typed;
        std::string warning;
        Icon icon;
    };
    // Each case leaves its field empty, which the next one counts on.
    const Case cases[] = {
        {"to#2", (Date::today() + -31).dayMonthYear(),
         "To SO Date must be greater than or equal with From SO Date!", Icon::Stop},
        {"From SO Date:", (Date::today() + 1).dayMonthYear(),
         "Shipment Date must be greater than or equal with SO Date!", Icon::Stop},
        {"Shipment Date:", periodDate("Date2 + 1"),
         "Shipment Transaction Date must be between " + periodDate("Date1") + " and " + periodDate("Date2") +
             " for this period",
         Icon::Exclamation},
    };
    open(PROCESSSHIPMENT, [&](Screen window) {
        // Gives the first case a start date to fall short of.
        window.type("From SO Date:", monthAgo);
        for (const auto& each : cases) {
            SCOPED_TRACE(each.field);
            window.type(each.field, each.typed);
            window.expectMessage("Warning", each.warning, each.icon);
            EXPECT_EQ(window.value(each.field), "");
            EXPECT_TRUE(window.hasFocus(each.field));
        }
        // A shipment type needs the date first.
        window.chooseEntry("Shipment Type:", "Shipment from several orders");
        // The last case has emptied the shipment date, so the type is refused and the focus goes
        // to the missing date.
        window.expectMessage("Warning", "Please fill Shipment Date field first!", Icon::Information);
        EXPECT_EQ(window.value("Shipment Type:"), "");
        EXPECT_TRUE(window.hasFocus("Shipment Date:"));
    });
}

TEST_F(ShipmentsFromOrders, TheServerDateHoldsAClerkWithoutChangeDate)
{
    setConfig("IN_ENFORCE_SERVER_DATE", "1");
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'ProcessShipment', 'Change Date', 0)");
    // Yesterday, or tomorrow on the first of a month, so that the day stays within the month: on
    // 15 May it is 14 May, on 1 May it is 2 May.
    const auto otherDay = Date::today() + (Date::today().day() == 1 ? 1 : -1);
    // With the setting on and the right withheld, today is both ends of the allowed range, so a
    // single day's difference is refused.
    const auto limits = "Transaction Date must be between " + today + " and " + today + " for this process";
    as("CLERK").open(PROCESSSHIPMENT, [&](Screen window) {
        window.type("Shipment Date:", otherDay.dayMonthYear());
        window.expectMessage("Warning", limits);
        EXPECT_EQ(window.value("Shipment Date:"), "");
    });
    // A supervisor dates freely within the period.
    as("ADMIN").open(PROCESSSHIPMENT, [&](Screen window) {
        window.type("Shipment Date:", otherDay.dayMonthYear());
        EXPECT_EQ(window.value("Shipment Date:"), otherDay.dayMonthYear());
    });
}

TEST_F(ShipmentsFromOrders, AProjectsOrdersGoIntoAShipmentOfTheProject)
{
    open(PROCESSSHIPMENT, [&](Screen window) {
        // Starts with the ordinary types filled in, so that there is something for Use Project to
        // clear.
        fillIn(window, "C002");
        EXPECT_FALSE(window.isVisible("Project ID:"));
        // The types of the other kind go: the shipment type and both order types.
        window.press("Use Project");
        EXPECT_EQ(window.value("Shipment Type:"), "");
        EXPECT_EQ(window.value("From SO Type:"), "");
        EXPECT_TRUE(window.isVisible("Project ID:"));
        window.chooseEntry("Shipment Type:", "Project shipment of several orders")
            .chooseEntry("From SO Type:", "SOJ")
            .chooseEntry("to#3", "SOJ")
            .press("&Process");
        // With project use on, the project must be filled in: Process goes to that field instead
        // of listing lines.
        EXPECT_TRUE(window.hasFocus("Project ID:"));
        window.type("Project ID:", "P-TOWER").press("&Process").press("&Select All");
        EXPECT_EQ(window.rows().size(), 1u);
        window.press("&Create Shipment");
        window.expectMessage("Process Create Shipment",
                             "1 shipment(s) created successfully.|0 shipment(s) failed to be created");
    });
    // The project must reach both the header and the line of the shipment, so it is read from
    // each.
    EXPECT_THAT(queryRows("SELECT h.ProjectID, h.CustSellTo, d.ItemID, d.Qty, d.ProjectID FROM INTRANSHDR h"
                          " JOIN INTRANSDTL d USING (SiteID, Sys) WHERE h.TrType = 'SMJ'"),
                ElementsAre("P-TOWER|C002|CHAIR|5|P-TOWER"));
}

TEST_F(ShipmentsFromOrders, WithTheEntityClearedOnTypesTheLoginsEntityStays)
{
    setConfig("UseClearEntityOnTRType_", "1");
    // Without an entity of its own the type cannot be the source of NSD, so the value must come
    // from the login.
    execute("UPDATE QJTRTYPE SET EntityID = NULL WHERE TrType = 'SHM'");
    open(PROCESSSHIPMENT, [&](Screen window) {
        EXPECT_EQ(window.value("Entity ID:"), "NSD");
        window.chooseEntry("Shipment Type:", "Shipment from several orders");
        EXPECT_EQ(window.value("Exchange Rate ID:"), "2");
        // Clearing the type takes everything that it brought, but not the login's entity.
        window.press("Use Project");
        EXPECT_EQ(window.value("Shipment Type:"), "");
        EXPECT_EQ(window.value("Exchange Rate ID:"), "0");
        EXPECT_EQ(window.value("Entity ID:"), "NSD");
    });
    // Without the setting the entity waits for a type.
    setConfig("UseClearEntityOnTRType_", "0");
    // The setting shows in the field as the window opens, so a new window is needed to see the
    // change.
    open(PROCESSSHIPMENT, [&](Screen window) { EXPECT_EQ(window.value("Entity ID:"), ""); });
}

TEST_F(ShipmentsFromOrders, ACustomerWhoCannotBeSoldToIsClearedWithoutAWord)
{
    open(PROCESSSHIPMENT, [&](Screen window) {
        window.type("From Customer Sell To:", "C008");
        EXPECT_EQ(window.value("From Customer Sell To:"), "");
        // A code that is accepted afterwards shows that the field still works and that it was C008
        // that was turned away.
        window.type("From Customer Sell To:", "C001");
        EXPECT_EQ(window.value("From Customer Sell To:"), "C001");
    });
}

TEST_F(ShipmentsFromOrders, WithoutAccessNothingOpensAndNoSessionIsTaken)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'ProcessShipment', 'Access', 0)");
    as("CLERK");
    // Called directly, because a refused window would leave a callback for open with nothing to
    // work on.
    PROCESSSHIPMENT();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
    // Access is checked before the session is taken, so not even a placeholder may remain.
    EXPECT_EQ(sessionRows(), 0);
}

TEST_F(ShipmentsFromOrders, OpenedOnlyToLookItTakesNoSessionAndProcessesNothing)
{
    open(
        PROCESSSHIPMENT,
        [&](Screen window) {
            // Checked while the window is open, when a normal opening would already have written
            // its placeholder.
            EXPECT_EQ(sessionRows(), 0);
            fillIn(window);
            // The type still brings its rate ID in this mode; it is the buttons that are held
            // back.
            EXPECT_EQ(window.value("Exchange Rate ID:"), "2");
            for (const auto* button : {"&Process", "&Select All", "&Deselect All", "&Create Shipment"})
                EXPECT_FALSE(window.isEnabled(button)) << button;
        },
        WindowRequest::View);
    EXPECT_EQ(sessionRows(), 0);
}

TEST_F(ShipmentsFromOrders, AClosedPeriodTakesNoBatchOfShipments)
{
    setConfig("UsePF_and_InvSch", "1");
    constexpr const char* batchButtons[] = {"Create &Shipment", "Create &DropShp", "Create I&nv Sch",
                                            "Void DropShp"};
    open(TSHIPMENT, [&](Screen list) {
        for (const auto* button : batchButtons) EXPECT_TRUE(list.isEnabled(button)) << button;
    });
    // The buttons were enabled a moment ago under the same setting, and this row is the one thing
    // that changes, so the closed period must be what disables them.
    execute("UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = 2");
    open(TSHIPMENT, [&](Screen list) {
        for (const auto* button : batchButtons) EXPECT_FALSE(list.isEnabled(button)) << button;
    });
}

} // namespace
} // namespace kestramole
