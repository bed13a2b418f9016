/*
 * Works the windows that turn instalments of invoice schedules into shipments or receivings, and
 * checks what they leave in the database. A test hands open a callback that works the parameters
 * window, and pressing OK there takes a second callback, nested in the first, for the list of
 * instalments. The parameters choose what is listed, the marks choose what is billed, and SQL
 * reads the result back after the windows have closed. The session table is counted too, because
 * some ways of leaving clear it and one keeps a row.
 */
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
using testing::IsEmpty;
using testing::Not;

// Both dates are worked out once, before the tests run, as the text that the windows show. The
// second instalment of SO00005 is due exactly on the later one, so a limit of 30 days must include
// its last day.
const auto today = Date::today().dayMonthYear();
const auto inAMonth = (Date::today() + 30).dayMonthYear();

void setConfig(std::string_view key, std::string_view value)
{
    // Scope and Qualifier are left to the column defaults, so a value is replaced only where the
    // key already exists with those defaults; otherwise a row is added.
    execute("INSERT INTO QJCONFIG (Key_, Value_) VALUES ($1, $2)"
            " ON CONFLICT (Key_, Scope, Qualifier) DO UPDATE SET Value_ = $2",
            std::string{key}, std::string{value});
}

// Counts the rows of every session, placeholders included, so 0 means that nothing at all was left
// behind.
int sessionRows()
{
    return query<int>("SELECT count(*) FROM TEMP_PSINVOICESCH");
}

// Gives one row for each transaction line that names an instalment, with its columns joined by
// bars: "SHJ00002|SO00005|1|6500000" is instalment 1 of SO00005, billed by SHJ00002 for 6500000.
// Schedule number 0 marks a line that bills no instalment.
std::vector<std::string> billedInstalments()
{
    return queryRows("SELECT h.TrNo, d.OrderNo, d.InvSchNo, d.NetAmt FROM INTRANSHDR h"
                     " JOIN INTRANSDTL d USING (SiteID, Sys) WHERE d.InvSchNo <> 0 ORDER BY h.TrNo");
}

/// The project shipments of the instalments due within a month, listed.
void listProjectInstalments(Screen& window)
{
    // Project use is switched first, because switching it clears the transaction type.
    window.press("Use Project").chooseEntry("Transaction Type:", "Project shipment from an order");
    window.type("Due Date Within:", "30");
}

class InvoiceScheduleWindows : public ScreenTest {};

TEST_F(InvoiceScheduleWindows, TheShipmentListBillsAMarkedInstalmentByAShipment)
{
    setConfig("UsePF_and_InvSch", "1");
    open(TSHIPMENT, [&](Screen list) {
        list.press("Create I&nv Sch", [&](Screen window) {
            EXPECT_EQ(window.title(), "Create Shipment/Receiving from Invoice Schedule");
            EXPECT_EQ(window.value("Transaction Code:"), "Shipment");
            EXPECT_FALSE(window.isEnabled("Transaction Code:"));
            listProjectInstalments(window);
            window.press("&OK", [&](Screen instalments) {
                EXPECT_EQ(instalments.title(), "Invoice Schedule To Process");
                // The session's placeholder is never listed.
                EXPECT_THAT(instalments.rows(),
                            ElementsAre(HasSubstr("|SO00005|1|"), HasSubstr("|SO00005|2|")));
                EXPECT_FALSE(instalments.isEnabled("Create Shipment"));
                // Both rows contain this order number; the billed line read at the end shows that
                // the mark falls on instalment 1.
                instalments.doubleClick("SO00005");
                EXPECT_EQ(instalments.value("Total Order :"), "1");
                EXPECT_TRUE(instalments.isEnabled("Create Shipment"));
                instalments.press("Create Shipment");
                instalments.expectMessage(
                    "Create Shipment",
                    "1 shipment(s) created successfully.|0 shipment(s) failed to be created",
                    Icon::Information);
                EXPECT_FALSE(instalments.window().isOpen());
            });
            EXPECT_FALSE(window.window().isOpen());
        });
    });
    EXPECT_THAT(billedInstalments(), ElementsAre("SHJ00002|SO00005|1|6500000"));
    EXPECT_EQ(sessionRows(), 0);
}

TEST_F(InvoiceScheduleWindows, AnInstalmentThatFailsIsCountedAndTheMarksCountRows)
{
    // The change reaches instalment 2 of any order in the table. It makes the one of SO00005 fail,
    // while instalment 1 can still be billed.
    execute("UPDATE PSINVOICESCH SET ItemID = 'PEN' WHERE No_ = 2");
    open([] { PROCESSCREATEINFROMINVSCH2(3); },
         [&](Screen window) {
             listProjectInstalments(window);
             window.press("&OK", [&](Screen instalments) {
                 instalments.press("&Select All");
                 // Both instalments belong to SO00005, so a count of orders would show 1; the 2
                 // shows that rows are counted.
                 EXPECT_EQ(instalments.value("Total Order :"), "2");
                 instalments.press("Create Shipment");
                 instalments.expectMessage(
                     "Create Shipment",
                     "1 shipment(s) created successfully.|1 shipment(s) failed to be created");
             });
         });
    EXPECT_THAT(billedInstalments(), ElementsAre("SHJ00002|SO00005|1|6500000"));
}

TEST_F(InvoiceScheduleWindows, MarkingARowKeepsItCurrent)
{
    open([] { PROCESSCREATEINFROMINVSCH2(3); },
         [&](Screen window) {
             listProjectInstalments(window);
             window.press("&OK", [&](Screen instalments) {
                 // The later due date picks out the second row, since the first is due today. If
                 // marking sent the highlight back to the top, the schedule number below would be
                 // 1.
                 instalments.doubleClick(inAMonth);
                 EXPECT_THAT(instalments.highlightedRow(), testing::Optional(HasSubstr("|SO00005|2|")));
                 EXPECT_EQ(instalments.value("Sch. No:"), "2");
                 EXPECT_EQ(instalments.value("Total Order :"), "1");
                 instalments.press("E&xit");
             });
         });
}

TEST_F(InvoiceScheduleWindows, OkWithoutATypeStaysAndTheKindChoosesTheTypes)
{
    open(PROCESSCREATEINFROMINVSCH, [&](Screen window) {
        EXPECT_EQ(window.value("Transaction Code:"), "Receiving");
        // Without a type OK opens no list, so no callback is given; the focus goes to the empty
        // field instead.
        window.press("&OK");
        EXPECT_TRUE(window.hasFocus("Transaction Type:"));
        EXPECT_TRUE(window.window().isOpen());
        window.chooseEntry("Transaction Type:", "Receiving from a purchase order");
        // Another kind clears the type, and offers its own.
        window.chooseEntry("Transaction Code:", "Shipment");
        EXPECT_EQ(window.value("Transaction Type:"), "");
        window.chooseEntry("Transaction Type:", "Shipment from a sales order");
        // Project use of the other kind clears it too.
        window.press("Use Project");
        EXPECT_EQ(window.value("Transaction Type:"), "");
    });
    // Cancel keeps the placeholder, so that the next window takes a higher number.
    EXPECT_EQ(sessionRows(), 1);
}

TEST_F(InvoiceScheduleWindows, ReceivingsAreMadeFromPurchaseOrdersAndExitMakesNothing)
{
    open(PROCESSCREATEINFROMINVSCH, [&](Screen window) {
        window.chooseEntry("Transaction Type:", "Receiving from a purchase order")
            .type("Due Date Within:", "30");
        window.press("&OK", [&](Screen instalments) {
            EXPECT_EQ(instalments.rows().size(), 2u);
            EXPECT_TRUE(instalments.isVisible("Create Receiving"));
            instalments.press("E&xit");
        });
    });
    // Exit bills nothing and, unlike a cancelled parameters window, takes the session rows away.
    EXPECT_THAT(billedInstalments(), IsEmpty());
    EXPECT_EQ(sessionRows(), 0);

    // The second round must find both instalments still to be billed, so listing them and leaving
    // may not have used them up.
    open(PROCESSCREATEINFROMINVSCH, [&](Screen window) {
        window.chooseEntry("Transaction Type:", "Receiving from a purchase order")
            .type("Due Date Within:", "30");
        window.press("&OK", [&](Screen instalments) {
            instalments.press("&Select All").press("Create Receiving");
            instalments.expectMessage(
                "Create Receiving",
                "2 receiving(s) created successfully.|0 receiving(s) failed to be created");
        });
    });
    // The two instalments share PO00001, yet each becomes a receiving of its own.
    EXPECT_THAT(billedInstalments(), ElementsAre("RCP00001|PO00001|1|110000", "RCP00002|PO00001|2|110000"));
}

TEST_F(InvoiceScheduleWindows, ADueDateIsMovedRowByRowButNeverBeforeTheOrder)
{
    const auto orderDate = query<std::string>("SELECT to_char(TrDate, 'DD-MM-YYYY') FROM PSTRANSHDR"
                                              " WHERE TrNo = 'SO00005'");
    // The latest date that must be refused. The database works it out, so it is right across the
    // start of a month too.
    const auto dayBefore = query<std::string>("SELECT to_char(TrDate - 1, 'DD-MM-YYYY') FROM PSTRANSHDR"
                                              " WHERE TrNo = 'SO00005'");
    open([] { PROCESSCREATEINFROMINVSCH2(3); },
         [&](Screen window) {
             listProjectInstalments(window);
             window.press("&OK", [&](Screen instalments) {
                 // Nothing stepped to yet: the entry is empty, and saving brings in the row's due date.
                 EXPECT_EQ(instalments.value("Due Date:"), "");
                 instalments.press("Save and go to the next row");
                 instalments.expectMessage("Warning", "Due Date must after Transaction Date!",
                                           Icon::Information);
                 EXPECT_EQ(instalments.value("Due Date:"), today);
                 // A refused date is not kept: the entry goes back to the row's own due date,
                 // which is today.
                 instalments.type("Due Date:", dayBefore).press("Save and go to the next row");
                 instalments.expectMessage("Warning", "Due Date must after Transaction Date!");
                 EXPECT_EQ(instalments.value("Due Date:"), today);
                 // The order's own date is accepted, and Enter saves and goes on to the next row.
                 instalments.typeAndEnter("Due Date:", orderDate);
                 // The first row now carries the order's date, while the entry has moved on to
                 // instalment 2.
                 EXPECT_THAT(instalments.rows()[0], HasSubstr("|" + orderDate + "|P-TOWER"));
                 EXPECT_EQ(instalments.value("Sch. No:"), "2");
                 EXPECT_EQ(instalments.value("Due Date:"), inAMonth);
                 EXPECT_TRUE(instalments.hasFocus("Due Date:"));
             });
         });
    EXPECT_EQ(sessionRows(), 0);
}

TEST_F(InvoiceScheduleWindows, OnlyTheHostsWindowAsksForAccess)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'ProcessCreateINFromInvSch', 'Access', 0)");
    as("CLERK");
    // Called directly and not through open, because a refused window gives a callback nothing to
    // work on.
    PROCESSCREATEINFROMINVSCH();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    // An ASSERT, because front on an empty list would be undefined behaviour.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
    // The refusal must come before the session writes its placeholder.
    EXPECT_EQ(sessionRows(), 0);
    // The shipment list's window has no check of its own.
    open([] { PROCESSCREATEINFROMINVSCH2(3); },
         [&](Screen window) { EXPECT_EQ(window.value("Transaction Code:"), "Shipment"); });
}

} // namespace
} // namespace kestramole
