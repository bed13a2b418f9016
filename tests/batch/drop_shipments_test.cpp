/*
 * Drives the windows that create and void drop shipments as a user would, then reads the
 * transaction headers back to see what was written. Each window is handled in a callback that gets
 * it as a Screen, and a picker opened from it gets a callback nested inside. The tests pair the
 * normal path with refusals: orders or shipments the picker would not list, dates out of range,
 * missing rights, and data that changes between typing and Process.
 */
#include "platform/ui/window.h"
#include "platform/values/date.h"
#include "src/batch/batch.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Computed once, before the tests run, as the text that the date field and the messages show.
const auto today = Date::today().dayMonthYear();

// Inserts the key or overwrites its value, so a test need not know whether the setting already
// exists.
void setConfig(std::string_view key, std::string_view value)
{
    execute("INSERT INTO QJCONFIG (Key_, Value_) VALUES ($1, $2)"
            " ON CONFLICT (Key_, Scope, Qualifier) DO UPDATE SET Value_ = $2",
            std::string{key}, std::string{value});
}

// Gives each header as its columns joined by bars, the void flag last. The sort puts RCX numbers
// before SHX ones, and an empty ShipToNote leaves two bars together, as in "RCX00001|PO00002||0".
std::vector<std::string> dropShipments()
{
    return queryRows("SELECT TrNo, OrderNo, ShipToNote, Void_ FROM INTRANSHDR WHERE TrType IN ('SHX', 'RCX')"
                     " ORDER BY TrNo");
}

// Creates the shipment and its receiving for SO00007 directly in the database, dated today, so the
// void tests do not depend on the create window. The pair comes out as SHX00001 and RCX00001.
void makeDropShipment()
{
    execute("SELECT IN_CreateDropshipment('JKT', 'NSD', 2, current_date::text, 0, 'SHX', 2, 'RCX', 2,"
            " 'SO00007', 'CLERK')");
}

// Sets only the two types; the rate IDs are expected to follow from them.
void chooseTypes(Screen& window)
{
    window.chooseEntry("Shipment Type:", "Drop shipment")
        .chooseEntry("Receiving Type:", "Drop-shipment receiving");
}

class DropShipmentWindows : public ScreenTest {};

TEST_F(DropShipmentWindows, TheShipmentListReceivesAPickedOrderAndShipsItOn)
{
    open(TSHIPMENT, [&](Screen list) {
        list.press("Create &DropShp", [&](Screen window) {
            EXPECT_EQ(window.title(), "Create Dropshipment");
            EXPECT_EQ(window.value("Transaction Date:"), today);
            chooseTypes(window);
            EXPECT_EQ(window.value("Shipment Rate ID:"), "2");
            EXPECT_EQ(window.value("Receiving Rate ID:"), "2");
            window.press("...", [&](Screen picker) {
                EXPECT_EQ(picker.title(), "Select Sales Order Without Project");
                // ElementsAre with one matcher also demands that SO00007 is the only order listed.
                EXPECT_THAT(picker.rows(), ElementsAre(HasSubstr("SO00007|NSD|")));
                picker.doubleClick("SO00007");
            });
            EXPECT_EQ(window.value("For SO No:"), "SO00007");
            window.press("&Process");
            window.expectMessage("Create Dropshipment",
                                 "1 shipment(s) and 1 receiving(s) created successfully.", Icon::Information);
            EXPECT_FALSE(window.window().isOpen());
        });
    });
    // The receiving belongs to the purchase order PO00002 and the shipment to the sales order; the
    // shipment's ShipToNote carries the number of the receiving.
    EXPECT_THAT(dropShipments(), ElementsAre("RCX00001|PO00002||0", "SHX00001|SO00007|RCX00001|0"));
}

TEST_F(DropShipmentWindows, ATypedOrderIsTakenOnlyWhenThePickerWouldListIt)
{
    open(IN_CREATEDROPSHIP, [&](Screen window) {
        for (const auto* notListed : {"SO00001", "SO00099", ""}) {
            // The valid order goes in first, so an empty field afterwards shows that the refused
            // entry cleared it, not that it was empty all along.
            window.type("For SO No:", "SO00007").type("For SO No:", notListed);
            EXPECT_EQ(window.value("For SO No:"), "") << notListed;
            EXPECT_TRUE(window.hasFocus("For SO No:")) << notListed;
        }
        // Project orders only with "Use Project", and that switch clears an order that no longer fits.
        window.type("For SO No:", "SO00007");
        window.press("Use Project");
        EXPECT_EQ(window.value("For SO No:"), "");
        window.type("For SO No:", "SO00007");
        EXPECT_EQ(window.value("For SO No:"), "");
    });
    // An order whose purchase order is placed later than the date, or of another entity, is refused too.
    for (const auto* change : {"UPDATE PSTRANSHDR SET TrDate = current_date + 1 WHERE TrNo = 'PO00002'",
                               "UPDATE PSTRANSHDR SET EntityID = 'NSR' WHERE TrNo = 'SO00007'"})
        undoing([&] {
            execute(change);
            open(IN_CREATEDROPSHIP, [&](Screen window) {
                window.type("For SO No:", "SO00007");
                EXPECT_EQ(window.value("For SO No:"), "") << change;
            });
        });
}

TEST_F(DropShipmentWindows, ProcessAsksForWhatIsMissingInOrder)
{
    // Leaves the receiving type without a rate type, which is what brings up the warning below.
    execute("UPDATE QJTRTYPE SET XRType = NULL WHERE TrType = 'RCX'");
    open(IN_CREATEDROPSHIP, [&](Screen window) {
        window.press("&Process");
        EXPECT_TRUE(window.hasFocus("Shipment Type:"));
        window.chooseEntry("Shipment Type:", "Drop shipment").press("&Process");
        EXPECT_TRUE(window.hasFocus("Receiving Type:"));
        window.chooseEntry("Receiving Type:", "Drop-shipment receiving");
        window.expectMessage(
            "Warning",
            "There is no appropriate Exchange Rate ID for this receiving type. Please change "
            "Receiving Type",
            Icon::Information);
        // The type stays chosen, and Process refuses it.
        EXPECT_EQ(window.value("Receiving Type:"), "Drop-shipment receiving");
        // With both types chosen, the missing rate is now what stops Process, and the window stays
        // open.
        window.press("&Process");
        window.expectMessage(
            "Warning", "There is no appropriate Exchange Rate ID for this receiving type. Please change "
                       "Receiving Type");
        EXPECT_TRUE(window.window().isOpen());
    });
    EXPECT_THAT(dropShipments(), IsEmpty());
}

TEST_F(DropShipmentWindows, TheServerDateHoldsAClerkWithoutChangeDate)
{
    setConfig("IN_ENFORCE_SERVER_DATE", "1");
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'IN_CreateDropShip', 'Change Date', 0)");
    // Yesterday, except on the first of a month, when it is tomorrow: the 15th gives the 14th, the
    // 1st gives the 2nd. The date thus differs from today but stays in the same month.
    const auto otherDay = Date::today() + (Date::today().day() == 1 ? 1 : -1);
    as("CLERK").open(IN_CREATEDROPSHIP, [&](Screen window) {
        window.type("Transaction Date:", otherDay.dayMonthYear());
        // Both bounds are today, so the allowed range is a single day.
        window.expectMessage(
            "Warning", "Transaction Date must be between " + today + " and " + today + " for this process",
            Icon::Exclamation);
        EXPECT_EQ(window.value("Transaction Date:"), "");
        // The refused date has been cleared, so the picker button asks for a date instead of
        // listing orders.
        window.press("...");
        window.expectMessage("Warning", "Please fill Transaction Date field first!", Icon::Information);
        EXPECT_TRUE(window.hasFocus("Transaction Date:"));
    });
}

TEST_F(DropShipmentWindows, AnEmptiedDateIsOutsideThePeriodAndTheTypesStay)
{
    // Builds the "first and last day" part of the expected message from the period's own row, so
    // the test holds whatever dates that period has.
    const auto period =
        queryRows("SELECT to_char(Date1, 'DD-MM-YYYY') || ' and ' || to_char(Date2, 'DD-MM-YYYY')"
                  " FROM QJPERIOD WHERE PeriodID = 2");
    // Must stop the test here, since period[0] is read below.
    ASSERT_EQ(period.size(), 1u);
    open(IN_CREATEDROPSHIP, [&](Screen window) {
        chooseTypes(window);
        window.type("Transaction Date:", "");
        window.expectMessage("Warning", "Transaction Date must be between " + period[0] + " for this period",
                             Icon::Exclamation);
        EXPECT_TRUE(window.hasFocus("Transaction Date:"));
        EXPECT_EQ(window.value("Shipment Type:"), "Drop shipment");
        EXPECT_EQ(window.value("Receiving Rate ID:"), "2");
    });
}

TEST_F(DropShipmentWindows, AnOrderThatThePickerNoLongerListsIsNotShipped)
{
    open(IN_CREATEDROPSHIP, [&](Screen window) {
        chooseTypes(window);
        window.type("For SO No:", "SO00007");
        // A failed ASSERT leaves only this callback; the check after open still runs.
        ASSERT_EQ(window.value("For SO No:"), "SO00007");
        // Meanwhile the purchase order is moved past the window's date.
        execute("UPDATE PSTRANSHDR SET TrDate = current_date + 1 WHERE TrNo = 'PO00002'");
        // The order was valid when typed, so this passes only if Process checks it again.
        window.press("&Process");
        EXPECT_EQ(window.value("For SO No:"), "");
        EXPECT_TRUE(window.hasFocus("For SO No:"));
        EXPECT_TRUE(window.window().isOpen());
    });
    EXPECT_THAT(dropShipments(), IsEmpty());
}

TEST_F(DropShipmentWindows, WithoutAccessNothingOpens)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'IN_CreateDropShip', 'Access', 0)");
    as("CLERK");
    // Called directly and not through open, because no window is expected that a callback could
    // drive.
    IN_CREATEDROPSHIP();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    // Guards the front() call below, which needs at least one message.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
}

TEST_F(DropShipmentWindows, TheShipmentListVoidsAPickedDropShipmentWithItsReceiving)
{
    makeDropShipment();
    open(TSHIPMENT, [&](Screen list) {
        list.press("Void DropShp", [&](Screen window) {
            EXPECT_EQ(window.title(), "Void Dropshipment");
            // Pressed with no number chosen: the window must stay and move the focus to the empty
            // field.
            window.press("&Process");
            EXPECT_TRUE(window.hasFocus("For Shipment No:"));
            window.press("...", [&](Screen picker) {
                EXPECT_EQ(picker.title(), "Select Shipment Dropshipment To Void");
                EXPECT_THAT(picker.rows(), ElementsAre(HasSubstr("SHX00001|NSD|JKT|")));
                EXPECT_THAT(picker.rows()[0], HasSubstr("|SO00007|RCX00001|IDR|5,280,000.00|"));
                picker.doubleClick("SHX00001");
            });
            EXPECT_EQ(window.value("For Shipment No:"), "SHX00001");
            window.press("&Process");
            window.expectMessage("Void Dropshipment", "Shipment No SHX00001 voided successfully.",
                                 Icon::Information);
            EXPECT_FALSE(window.window().isOpen());
        });
    });
    // Both rows remain and only their last column goes from 0 to 1: voiding marks the pair and
    // deletes nothing.
    EXPECT_THAT(dropShipments(), ElementsAre("RCX00001|PO00002||1", "SHX00001|SO00007|RCX00001|1"));
}

TEST_F(DropShipmentWindows, ATypedNumberIsTakenOnlyWhenThePickerWouldListIt)
{
    makeDropShipment();
    open(IN_VOIDDROPSHIP, [&](Screen window) {
        // RCX00001 is the receiving of the same drop shipment, yet only the shipment's number is
        // accepted.
        for (const auto* notListed : {"SHD00004", "RCX00001", ""}) {
            window.type("For Shipment No:", "SHX00001").type("For Shipment No:", notListed);
            EXPECT_EQ(window.value("For Shipment No:"), "") << notListed;
            EXPECT_TRUE(window.hasFocus("For Shipment No:")) << notListed;
        }
    });
    // Nor one of a type that the login may not use, or of another period.
    for (const auto* change : {"DELETE FROM QJTRTYPEUSERS WHERE TrType = 'SHX' AND LoginID = 'ADMIN'",
                               "UPDATE INTRANSHDR SET PeriodID = 1 WHERE TrNo = 'SHX00001'"})
        undoing([&] {
            execute(change);
            open(IN_VOIDDROPSHIP, [&](Screen window) {
                window.type("For Shipment No:", "SHX00001");
                EXPECT_EQ(window.value("For Shipment No:"), "") << change;
            });
        });
}

TEST_F(DropShipmentWindows, AShipmentThatCannotBeVoidedAnyMoreIsReportedAndTheWindowCloses)
{
    makeDropShipment();
    open(IN_VOIDDROPSHIP, [&](Screen window) {
        window.type("For Shipment No:", "SHX00001");
        // Meanwhile another user approves the receiving.
        execute("UPDATE INTRANSHDRAPPROVAL a SET Approved = 1 FROM INTRANSHDR h"
                " WHERE (h.SiteID, h.Sys) = (a.SiteID, a.Sys) AND h.TrNo = 'RCX00001'");
        window.press("&Process");
        window.expectMessage("Void Dropshipment", "Shipment No SHX00001 failed to be voided.");
        // Unlike the create window, which stays open when its order is refused, this one closes
        // after the failure message.
        EXPECT_FALSE(window.window().isOpen());
    });
    // Both flags are still 0, so a refused void must not leave the shipment voided and its
    // receiving not.
    EXPECT_THAT(dropShipments(), ElementsAre("RCX00001|PO00002||0", "SHX00001|SO00007|RCX00001|0"));
}

} // namespace
} // namespace kestramole
