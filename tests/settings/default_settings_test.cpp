/*
 * Works the company's settings window SETINDEFAULT_OLD and compares what it shows with what it
 * stores. A test sets the starting point through setConfig, the GLO values or plain SQL before the
 * window opens, acts inside the function given to open, and reads the tables afterwards. Company
 * settings are looked up in QJCONFIG and the users' values in QJPRESERVED, which is why several
 * tests set KVL_UserLimited to 1 first. The last test also opens SETINDEFAULT and BARCODEUSAGE, to
 * show that a window opened for viewing stores nothing.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "src/settings/configuration_keys.h"
#include "src/settings/settings.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

#include <filesystem>

namespace kestramole {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Whether the window keeps the control of that caption hidden, wherever its page is.
bool keptHidden(Screen& window, std::string_view caption)
{
    // The first control with exactly this caption decides, ampersands and blanks included. A
    // caption that is not found throws, so a misspelt one cannot pass for a hidden or a shown
    // control.
    for (const auto* control : window.window().controls())
        if (control->caption() == caption) return control->hidden();
    throw std::logic_error{fmt::format("No control {}.", caption)};
}

std::vector<std::string> storedKey(std::string_view key)
{
    // No row gives an empty list, while a setting stored as blank gives a list of one empty
    // string. The tests rely on that difference: IsEmpty() means not stored, ElementsAre("") means
    // stored as blank.
    return queryRows("SELECT Value_ FROM QJCONFIG WHERE Key_ = $1 AND Scope = 'G'", std::string{key});
}

class DefaultSettings : public ScreenTest {};

TEST_F(DefaultSettings, AFreshStoreShowsTheDefaultsAndOKStoresEveryKeyButTheExtraFields)
{
    // Without any stored setting, what the window shows below can come only from the defaults.
    execute("DELETE FROM QJCONFIG");
    open(SETINDEFAULT_OLD, [&](Screen window) {
        EXPECT_EQ(window.title(), "Set Default");
        EXPECT_EQ(window.value("Shipment:"), "2 decimal");
        EXPECT_EQ(window.value("Purchase Request:"), "2 decimal");
        EXPECT_EQ(window.value("Allow update to Item ID when transactions already exist"), "1");
        EXPECT_EQ(window.value("Nettable"), "1");
        EXPECT_EQ(window.value("SO max discount = Discount in price master"), "2");
        EXPECT_EQ(window.value("Rounding Method:"), "Nearest");
        EXPECT_EQ(window.value("Round by:"), "1");
        EXPECT_EQ(window.value("Based on method:"), "Qty");
        EXPECT_EQ(window.value("Shipment:#2"), "Blank");
        EXPECT_TRUE(keptHidden(window, "Based on method:"));
        EXPECT_TRUE(keptHidden(window, "PO&S Default"));
        EXPECT_TRUE(keptHidden(window, "Project &Location"));
        window.chooseEntry("Shipment:", "4 decimal").chooseEntry("Round by:", "0.01");
        // Space toggles a check box, and #2 picks the second control that has this caption.
        window.focus("Replenishment Order").key("Space");
        window.focus("Cost Simulation/Item Conversion#2").key("Space");
        window.press("OK");
    });
    for (const auto& key : settings::configurationKeys()) EXPECT_EQ(storedKey(key.key).size(), 1) << key.key;
    // The loop above cannot notice a row whose key is not in its list; the count over the whole
    // table does. It has to be changed along with the number of settings the window stores.
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJCONFIG"), 87);
    // Values that were shown but not touched are stored too, here the default 2.
    EXPECT_THAT(storedKey("SO_MaxDiscPL"), ElementsAre("2"));
    EXPECT_THAT(storedKey("IN_PrjNettable"), ElementsAre("1"));
    // The secondary quantities of the purchase and the inventory modules share their page.
    EXPECT_THAT(storedKey("PS_DisplaySecQty50"), ElementsAre("1"));
    EXPECT_THAT(storedKey("IN_DisplaySecQty7"), ElementsAre("1"));
    EXPECT_THAT(storedKey("IN_QuickForm7"), ElementsAre("0"));
    // Compared as a number, so the way the stored text is written does not matter.
    EXPECT_EQ(config("RoundTax").decimal(), Decimal::parse("0.01"));
    EXPECT_THAT(storedKey("PR_ExtraFieldAsCC"), IsEmpty());
    // The suite keeps the users' values on the workstation, where this window keeps none of them.
    EXPECT_THAT(queryRows("SELECT Preserved FROM QJPRESERVED WHERE UserID = 'ADMIN'"), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists("IN.INI"));

    // The shipments show their quantities to four places from now on.
    open(TSHIPMENT, [&](Screen list) { EXPECT_THAT(list.rows(), Contains(HasSubstr("|1.0000|"))); });
}

TEST_F(DefaultSettings, UncheckingNegativeStockStoresNoSourceAndNoDateCheck)
{
    // All three start as 1, so the zeros expected at the end must have been written by this OK.
    setConfig("CheckNegativeStock_", "1");
    setConfig("SourceNegativeStock_", "1");
    setConfig("CheckDateNegativeStock_", "1");
    open(SETINDEFAULT_OLD, [&](Screen window) {
        EXPECT_FALSE(keptHidden(window, "Based on:"));
        EXPECT_FALSE(keptHidden(window,
                                "If \"check negative impact based on transactions\" setting is enabled, "
                                "auto-shipped orders cannot be applied."));
        window.chooseEntry("Check negative impact:", "Uncheck");
        // The source falls back to its first meaning at once, before OK; Item Balance is the one
        // stored as 0.
        EXPECT_EQ(window.value("Based on:"), "Item Balance");
        window.press("OK");
    });
    for (const auto* key : {"CheckNegativeStock_", "SourceNegativeStock_", "CheckDateNegativeStock_"})
        EXPECT_THAT(storedKey(key), ElementsAre("0")) << key;
}

TEST_F(DefaultSettings, ARefusedOKStoresNothing)
{
    setConfig("KVL_UserLimited", "1");
    // These two are set directly as values in force. The first makes the project page visible, the
    // second makes a cost centre group compulsory on it.
    GLO.LOCATIONID_IS_PROJECTID = 1;
    GLO.USECC4PROJECT = 1;
    // With several entities in use a default entity becomes compulsory as well, which gives the
    // second refusal.
    setConfig("IN_MultiEntityTax", "1");
    open(SETINDEFAULT_OLD, [&](Screen window) {
        EXPECT_FALSE(keptHidden(window, "Project &Location"));
        // No group has been chosen yet, so this OK stops at the first check.
        window.press("OK");
        window.expectMessage("Warning", "Must use another Cost Center other than zero");
        EXPECT_TRUE(window.hasFocus("Cost Center Group:"));
        window.chooseEntry("Cost Center Group:", "Route").press("OK");
        // A default entity is wanted, and the focus says so.
        EXPECT_TRUE(window.hasFocus("Default Entity Tax:"));
        // After two refusals nothing is stored, not even the group, which is valid by now. The
        // checks therefore have to be finished before the first value is written.
        EXPECT_THAT(queryRows("SELECT Preserved FROM QJPRESERVED WHERE UserID = 'ADMIN'"), IsEmpty());
        EXPECT_THAT(storedKey("IN_PrjCCNo"), IsEmpty());
        window.chooseEntry("Default Entity Tax:", "NSD").press("OK");
    });
    EXPECT_THAT(storedKey("IN_PrjCCNo"), ElementsAre("2"));
    EXPECT_THAT(storedKey("IN_DefaultEntityTax"), ElementsAre("NSD"));
    // The accepted OK writes the user's values together with the company's. The number changes
    // when a value is added to or taken from those that this window keeps for a login.
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJPRESERVED WHERE UserID = 'ADMIN'"), 16);
}

TEST_F(DefaultSettings, TurningProjectCostCentresOffClearsTheirGroup)
{
    GLO.LOCATIONID_IS_PROJECTID = 1;
    GLO.USECC4PROJECT = 1;
    setConfig("IN_PrjCCNo", "1");
    open(SETINDEFAULT_OLD, [&](Screen window) {
        EXPECT_EQ(window.value("Cost Center Group:"), "Department");
        // The box was on, so Space turns it off. Its group disappears from view but must still be
        // cleared: 1 was stored, and OK has to write 0 over it.
        window.focus("Use Cost Center for Project").key("Space");
        EXPECT_TRUE(keptHidden(window, "Cost Center Group:"));
        window.press("OK");
    });
    // The value in force follows the window, not just the stored setting.
    EXPECT_EQ(GLO.USECC4PROJECT, 0);
    EXPECT_THAT(storedKey("IN_PrjCCNo"), ElementsAre("0"));
}

TEST_F(DefaultSettings, TheProjectWarehouseMustBeOfTheLoginsSiteAndEntity)
{
    GLO.LOCATIONID_IS_PROJECTID = 1;
    // A warehouse is shown when it belongs to the login's site and entity, and its own flag then
    // decides whether the credit limit box is open. When none is accepted, the entry is blank and
    // the box stays open.
    const struct {
        const char* stored;
        short allowsIgnoringLimits;
        const char* shown;
        bool ignoreLimitOpen;
    } cases[] = {
        {"WH-JKT", 1, "Jakarta warehouse", true},
        {"WH-JKT", 0, "Jakarta warehouse", false},
        {"WH-SBY", 1, "", true},
        {"GONE", 1, "", true},
    };
    for (const auto& each : cases) {
        // This changes WH-JKT alone, so the flag in the last two cases says nothing about the
        // warehouses stored there.
        execute("UPDATE INWAREHOUSE SET AllowIgnoreCL = $1 WHERE ID = 'WH-JKT'", each.allowsIgnoringLimits);
        setConfig("IN_PrjWarehouseID", each.stored);
        open(SETINDEFAULT_OLD, [&](Screen window) {
            EXPECT_EQ(window.value("Warehouse:"), each.shown) << each.stored;
            EXPECT_EQ(window.isEnabled("Ignore Credit Limit"), each.ignoreLimitOpen) << each.stored;
            window.press("OK");
        });
        // An empty description starts with its terminating zero, which counts as false. The
        // refused codes WH-SBY and GONE must therefore be overwritten with a blank, not left as
        // they were.
        EXPECT_THAT(storedKey("IN_PrjWarehouseID"), ElementsAre(each.shown[0] ? "WH-JKT" : ""));
    }
}

TEST_F(DefaultSettings, AWarehouseRemovedSinceTheListWasReadLetsNoLocationOffTheCreditLimits)
{
    GLO.LOCATIONID_IS_PROJECTID = 1;
    // The row has to exist before the window opens, so that the list of warehouses includes it.
    execute("INSERT INTO INWAREHOUSE (ID, Description, SiteID, EntityID, AllowIgnoreCL)"
            " VALUES ('WH-ANX', 'Annex', 'JKT', 'NSD', 1)");
    setConfig("IN_PrjWarehouseID", "WH-ANX");
    setConfig("IN_PrjIgnoreCL", "1");
    open(SETINDEFAULT_OLD, [&](Screen window) {
        EXPECT_TRUE(window.isEnabled("Ignore Credit Limit"));
        execute("DELETE FROM INWAREHOUSE WHERE ID = 'WH-ANX'");
        // Annex is already the entry, so the test moves away and back to make it a fresh choice.
        // The list still offers it although its row is gone.
        window.chooseEntry("Warehouse:", "Jakarta warehouse").chooseEntry("Warehouse:", "Annex");
        EXPECT_FALSE(window.isEnabled("Ignore Credit Limit"));
        // Locking the box is not enough: it was on, and a tick left behind in a locked box would
        // be stored by OK.
        EXPECT_EQ(window.value("Ignore Credit Limit"), "0");
        window.press("OK");
    });
    EXPECT_THAT(storedKey("IN_PrjIgnoreCL"), ElementsAre("0"));
}

TEST_F(DefaultSettings, APointOfSaleTypeMustBeOnFile)
{
    setConfig("IN_IncludePOS", "1");
    open(SETINDEFAULT_OLD, [&](Screen window) {
        EXPECT_FALSE(keptHidden(window, "PO&S Default"));
        EXPECT_TRUE(window.isEnabled("..."));
        // A type that is not on file opens its picker; left without a choice, the entry keeps the focus.
        expectWindow([](Screen picker) {
            EXPECT_EQ(picker.title(), "Sales Invoice Trtype");
            picker.press("E&xit");
        });
        // The picker opens inside this call, so the steps for it had to be given beforehand.
        window.type("AR Sales Invoice Type:", "NOPE");
        EXPECT_TRUE(window.hasFocus("AR Sales Invoice Type:"));
        EXPECT_EQ(window.value("AR Sales Invoice Type:"), "NOPE");
        // Its button picks a cash type from the cash module's list.
        expectWindow([](Screen picker) { picker.choose("CQ").press("&Select"); });
        // The buttons share one caption; the number picks the fifth of them.
        window.press("...#5");
        EXPECT_EQ(window.value("Receive Checks Type:"), "CQ");
        // A type is found whatever its case but kept as typed: inv is accepted and later stored as
        // inv.
        window.type("AR Sales Invoice Type:", "inv").type("Cash Receipt Type:", "CR");
        window.type("Contra Account for Sales Return:", "RETURNS");
        // Turning the switch off hides the page, yet OK still stores what was entered there.
        window.focus("Include Shipment/Sales Return from POS").key("Space");
        EXPECT_TRUE(keptHidden(window, "PO&S Default"));
        window.press("OK");
    });
    EXPECT_THAT(storedKey("POS_SalesInvoiceType"), ElementsAre("inv"));
    EXPECT_THAT(storedKey("POS_CAReceiptType"), ElementsAre("CR"));
    EXPECT_THAT(storedKey("IN_IncludePOS"), ElementsAre("0"));
}

TEST_F(DefaultSettings, RightsHideTheExtraFieldsAndLockRoundingAndRecalculation)
{
    // A row with Granted 0 withholds the right named in it.
    for (const auto* right : {"ExtraFields", "TaxRound", "Recalculate"})
        execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
                " VALUES ('CLERK', 'SetINDefault', $1, 0)",
                std::string{right});
    as("CLERK");
    open(SETINDEFAULT_OLD, [&](Screen window) {
        EXPECT_TRUE(keptHidden(window, "E&xtra Field As Cost Center"));
        EXPECT_FALSE(window.isEnabled("Rounding Method:"));
        EXPECT_FALSE(window.isEnabled("Sort by:"));
        EXPECT_FALSE(window.isEnabled("  Recalculation method  "));
        // A control that none of the three rights concerns stays open, so the window as a whole is
        // not locked.
        EXPECT_TRUE(window.isEnabled("Multiple Entity in Tax Invoices"));
    });
}

TEST_F(DefaultSettings, CancelKeepsTheUsersValuesInForceAndStoresNothing)
{
    setConfig("KVL_UserLimited", "1");
    GLO.LOCATIONID_IS_PROJECTID = 1;
    open(SETINDEFAULT_OLD, [&](Screen window) {
        // The exchange rate belongs to the user's values and the number of decimals to the
        // company's, so the two fare differently after Cancel.
        window.chooseEntry("Exchange Rate ID:", "2").chooseEntry("Shipment:", "4 decimal");
        window.focus("Allow Minus").key("Space");
        EXPECT_FALSE(window.isEnabled("Use Lot "));
        window.press("Cancel");
    });
    // The user's choice stays in force after Cancel although no row holds it.
    EXPECT_EQ(GLO.CURRENTXRPERIOD, 2);
    EXPECT_THAT(queryRows("SELECT Preserved FROM QJPRESERVED WHERE UserID = 'ADMIN'"), IsEmpty());
    EXPECT_THAT(storedKey("IN_QtyFormat3"), IsEmpty());
}

TEST_F(DefaultSettings, ASettingsWindowOpenedToLookStoresNothing)
{
    // With the switch on, the list of a field would normally be open, so finding it locked below
    // is due to viewing alone.
    setConfig("PR_ExtraFieldAsCC", "1");
    const struct {
        void (*procedure)();
        const char* ok;
    } windows[] = {{SETINDEFAULT_OLD, "OK"}, {SETINDEFAULT, "OK"}, {BARCODEUSAGE, "&OK"}};
    // The caption of the button differs between the windows, so it travels with the procedure.
    for (const auto& [procedure, ok] : windows)
        open(
            procedure,
            [&](Screen window) {
                EXPECT_FALSE(window.isEnabled(ok)) << ok;
                // The key must not do what the disabled button refuses; a window that is still
                // open shows that no OK went through.
                window.key("Ctrl+Return");
                EXPECT_TRUE(window.window().isOpen());
            },
            WindowRequest::View);
    // Nor does the page whose choices are stored as they are made take any.
    open(
        SETINDEFAULT_OLD,
        [&](Screen window) {
            EXPECT_FALSE(window.isEnabled("Use Extra Fields in Purchase as Reference Cost Center"));
            EXPECT_FALSE(window.isEnabled("Department"));
        },
        WindowRequest::View);
    EXPECT_THAT(queryRows("SELECT Preserved FROM QJPRESERVED WHERE UserID = 'ADMIN'"), IsEmpty());
    EXPECT_THAT(storedKey("IN_QtyFormat3"), IsEmpty());
}

} // namespace
} // namespace kestramole
