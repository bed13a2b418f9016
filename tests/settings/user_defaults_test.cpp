/*
 * Follows a login's own values between the GLO fields in force, the table QJPRESERVED and the
 * workstation's file, mostly through the window SETINDEFAULT. KVL_UserLimited decides where they
 * are kept: 1 means the table under the login, 0 means the file, apart from the lot flags, which
 * stay with the login. The fixture signs CLERK in before the test body runs, and signing in again
 * loads the values anew. The tests therefore check the window, the fields in force and the stored
 * rows separately.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "src/settings/per_user_keys.h"
#include "src/settings/settings.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> storedOf(std::string_view login, std::string_view key)
{
    // The two columns come back joined by a bar, so a value 1 of the module IN reads IN|1. An
    // empty list means that the login has no such row.
    return queryRows("SELECT Module, Value_ FROM QJPRESERVED WHERE UserID = $1 AND Preserved = $2",
                     std::string{login}, std::string{key});
}

class UserDefaults : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
    }
};

TEST_F(UserDefaults, TheDemoCompanysClerksStartAShipmentWithTheirOwnType)
{
    // The clerk enters shipments from sales orders, the approvers direct ones, wherever they sign in.
    open(TSHIPMENT, [&](Screen list) {
        list.press("Insert",
                   [&](Screen form) { EXPECT_EQ(form.value("Type:"), "Shipment from a sales order"); });
    });
    // Signing in replaces the previous login's values in force, so the same window now starts with
    // another type.
    as("ANN");
    open(TSHIPMENT, [&](Screen list) {
        list.press("Insert", [&](Screen form) { EXPECT_EQ(form.value("Type:"), "Direct shipment"); });
    });
}

TEST_F(UserDefaults, WithoutTheLoginsStoreTheWorkstationKeepsThemAndTheLoginItsLotFlags)
{
    setConfig("KVL_UserLimited", "0");
    // The fixture signed in before the setting was changed. Signing in once more is what makes the
    // values come from the workstation's file.
    as("CLERK");
    open(SETINDEFAULT, [&](Screen window) {
        EXPECT_EQ(window.title(), "IN Set Default");
        // An empty file answers 0 for every value but the upper ends of the ranges.
        EXPECT_EQ(GLO.INTRTYPE, "0");
        EXPECT_EQ(window.value("From Project Group"), "0");
        EXPECT_EQ(window.value("to#2"), "zzzz");
        EXPECT_EQ(window.value("Warehouese From "), "0");
        EXPECT_EQ(window.value("to#3"), "zzzz");
        window.press("Do not automatically download lot in Shipment/Inter-site Transfer")
            .chooseEntry("Price ID:", "RETAIL")
            .chooseEntry("Transaction Type:", "Direct shipment")
            .press("OK");
    });
    const auto file = localSettings();
    EXPECT_EQ(file.get("Preserved", "AR:PriceDefCustomer"), "RETAIL");
    EXPECT_EQ(file.get("Preserved", "Glo:INTrType"), "SHD");
    // Nobody touched this range, but OK stores its upper end as it was shown.
    EXPECT_EQ(file.get("Preserved", "IN:RangeLoc2"), "zzzz");
    // The third argument is the answer for a missing entry, so getting it back proves that the
    // file has none.
    EXPECT_EQ(file.get("Preserved", "IN:NoDownloadLotShipment", "none"), "none");
    // The two checks are a pair: the lot flag is with the login and not in the file, the price is
    // in the file and not with the login.
    EXPECT_THAT(storedOf("CLERK", "IN:NoDownloadLotShipment"), ElementsAre("IN|1"));
    EXPECT_THAT(storedOf("CLERK", "AR:PriceDefCustomer"), IsEmpty());

    // The next shipment is of the type chosen.
    open(TSHIPMENT, [&](Screen list) {
        list.press("Insert", [&](Screen form) { EXPECT_EQ(form.value("Type:"), "Direct shipment"); });
    });
}

TEST_F(UserDefaults, WithTheLoginsStoreTheLoginKeepsThemUnderTheirModules)
{
    setConfig("KVL_UserLimited", "1");
    // This value is in force without a row of its own; the window must show it and OK must store
    // it.
    GLO.RANGE2 = 70;
    SETPRESERVED("AR", "CLERK", "AR:CurrencyDefCustomer", "USD");
    open(SETINDEFAULT, [&](Screen window) {
        // A value never stored keeps what the login has.
        EXPECT_EQ(GLO.INTRTYPE, "SHP");
        EXPECT_EQ(window.value("to"), "70");
        EXPECT_EQ(window.value("Currency ID:"), "USD");
        EXPECT_EQ(window.value("to#3"), "zzzz");
        // The list shows descriptions but stores codes: Trade customers becomes TRADE.
        window.chooseEntry("G/L Group ID :", "Trade customers")
            .type("From Project Group", "PRJ-A")
            .press("OK");
    });
    EXPECT_THAT(storedOf("CLERK", "AR:GLGroupDefCustomer"), ElementsAre("AR|TRADE"));
    EXPECT_THAT(storedOf("CLERK", "IN:Project1"), ElementsAre("IN|PRJ-A"));
    EXPECT_THAT(storedOf("CLERK", "Glo:Range2"), ElementsAre("IN|70"));
    // Shown here, the project-location switch belongs to the company's window.
    EXPECT_THAT(storedOf("CLERK", "Glo:LocationID_Is_ProjectID"), IsEmpty());
    EXPECT_EQ(localSettings().get("Preserved", "IN:Project1", "none"), "none");
}

TEST_F(UserDefaults, EveryLoginValueThatASignInTakesIsOneThatTheSettingsWindowsStore)
{
    setConfig("KVL_UserLimited", "1");
    // A value that no default has and that every one of them can hold.
    settings::HeldValues held;
    // Assigning goes through to where the key's value lives, either in the copy held here or in
    // the GLO fields, so both are filled before anything is written.
    for (const auto& key : settings::perUserKeys(&held)) key.value.assign("3");
    // The user's window edits a copy, which has to be passed along; the other two windows write
    // the values in force.
    settings::writePerUser(UserWindow, &held);
    settings::writePerUser(DefaultsWindow);
    settings::writePerUser(BarcodeWindow);

    as("CLERK");
    // A value that a sign-in reads but none of the three windows writes would not come back as 3,
    // and the message names its key. Adding one to the sign-in therefore means adding it to a
    // window as well.
    for (const auto& [key, field, keepers] : keptGlobals()) EXPECT_EQ(field.text(), "3") << key;
    // The values that the user's window edits in a copy of its own reach the login's values this way.
    EXPECT_EQ(
        fmt::format("{} {} {}", GLO.WAP_TOPIDFORNEWCUST, GLO.WAP_DEFAULTTRTYPE, GLO.WAP_DEFAULTLOCATION),
        "3 3 3");
}

TEST_F(UserDefaults, OrderWAPOffersItsOwnSalesOrderTypesAndRefusesOneWithProjects)
{
    setConfig("KVL_UserLimited", "1");
    // SOJ is a type with projects. It goes in behind the window's back, because the list itself
    // does not offer it.
    SETPRESERVED("IN", "CLERK", "GLO:WAP_DefaultTRType", "SOJ");
    open(SETINDEFAULT, [&](Screen window) {
        std::vector<std::string> offered;
        // The cast below is sound only for a list, and the caption is what picks that control out.
        for (const auto* control : window.window().controls())
            if (control->caption() == "Default SO TRType:")
                for (const auto& choice : static_cast<const DropList*>(control)->choices())
                    offered.push_back(choice.value);
        EXPECT_THAT(offered, ElementsAre("SOW"));
        // The stored type is still in the entry although the list lacks it, so OK has to check the
        // value itself.
        window.press("OK");
        window.expectMessage("Warning", "Default SO TRType for Order WAP can not use project.");
        EXPECT_TRUE(window.hasFocus("Default SO TRType:"));
        window.chooseEntry("Default SO TRType:", "Web sales order at list prices").press("OK");
    });
    EXPECT_THAT(storedOf("CLERK", "GLO:WAP_DefaultTRType"), ElementsAre("IN|SOW"));
}

TEST_F(UserDefaults, CancelPutsTheBarcodeModesBackButNotTheOtherLoginValues)
{
    setConfig("KVL_UserLimited", "1");
    GLO.SALESRETURNBC = 2;
    open(SETINDEFAULT, [&](Screen window) {
        window.key("Ctrl+Tab").key("Ctrl+Tab").press("Dual Search for Sales Return");
        // The barcode modes take effect while the window is still open, which is why Cancel has
        // something to put back.
        EXPECT_EQ(GLO.DUALSEARCH, 1);
        // Equal codes leave nothing for a second search to find: the box is locked and cleared,
        // and it stays off when the other mode opens it again.
        window.chooseEntry("Sales Return:", "ItemID = Barcode");
        EXPECT_FALSE(window.isEnabled("Dual Search for Sales Return"));
        window.chooseEntry("Sales Return:", "ItemID <> Barcode");
        EXPECT_TRUE(window.isEnabled("Dual Search for Sales Return"));
        EXPECT_EQ(window.value("Dual Search for Sales Return"), "0");
        window.chooseEntry("Shipment:", "ItemID = Barcode")
            .chooseEntry("Transaction Type:", "Direct shipment");
        window.press("Cancel");
    });
    EXPECT_EQ(GLO.SHIPMENTBC, 0);
    EXPECT_EQ(GLO.SALESRETURNBC, 2);
    // The transaction type changed in the same window is not put back.
    EXPECT_EQ(GLO.INTRTYPE, "SHD");
    EXPECT_THAT(storedOf("CLERK", "Glo:ShipmentBC"), IsEmpty());
}

TEST_F(UserDefaults, TheDefaultLocationMustBeOnFile)
{
    setConfig("KVL_UserLimited", "1");
    // A location that is not on file can be stored already; the window shows it on opening,
    // without a description.
    SETPRESERVED("IN", "CLERK", "Glo:WAP_DefaultLocation", "GONE");
    open(SETINDEFAULT, [&](Screen window) {
        EXPECT_EQ(window.value("Default Location ID:"), "GONE");
        EXPECT_EQ(window.value("Location description"), "");
        // Leaving the list without a choice still checks what the entry holds.
        window.press("...", [](Screen locations) { locations.press("E&xit"); });
        EXPECT_EQ(window.value("Default Location ID:"), "");
        EXPECT_TRUE(window.hasFocus("Default Location ID:"));
        // Case does not matter when the location is looked up.
        window.type("Default Location ID:", "yard");
        EXPECT_EQ(window.value("Location description"), "Loading yard");
        // An unknown location is wiped and the focus stays, whereas the entry of a point of sale
        // type in the company's window keeps the wrong text.
        window.type("Default Location ID:", "NOWHERE");
        EXPECT_EQ(window.value("Default Location ID:"), "");
        EXPECT_TRUE(window.hasFocus("Default Location ID:"));
        window.press("...", [](Screen locations) { locations.choose("MAIN").press("&Select"); });
        EXPECT_EQ(window.value("Default Location ID:"), "MAIN");
        EXPECT_EQ(window.value("Location description"), "Main store");
        window.press("OK");
    });
    EXPECT_THAT(storedOf("CLERK", "Glo:WAP_DefaultLocation"), ElementsAre("IN|MAIN"));
}

TEST_F(UserDefaults, WithoutItsRightsTheUserSeesTheValuesAndOKKeepsThem)
{
    setConfig("KVL_UserLimited", "1");
    // Both start with values other than 0, so a locked control that was stored as blank or 0 would
    // show up at the end.
    SETPRESERVED("IN", "CLERK", "UsePRinPO", "1");
    SETPRESERVED("IN", "CLERK", "IN:MethodProduction", "2");
    for (const auto* right : {"Use PR in PO", "Method conversion"})
        execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
                " VALUES ('CLERK', 'SetINDefault', $1, 0)",
                std::string{right});
    open(SETINDEFAULT, [&](Screen window) {
        EXPECT_FALSE(window.isEnabled("Use Purchase Request in Purchase Order"));
        EXPECT_EQ(window.value("Use Purchase Request in Purchase Order"), "1");
        EXPECT_FALSE(window.isEnabled("Default Method in Item Conversion"));
        EXPECT_EQ(window.value("Default Method in Item Conversion"), "Copy From Cost Simulation");
        // OK stores the locked controls as well, so they must carry the login's values unchanged.
        window.press("OK");
    });
    EXPECT_THAT(storedOf("CLERK", "UsePRinPO"), ElementsAre("IN|1"));
    EXPECT_THAT(storedOf("CLERK", "IN:MethodProduction"), ElementsAre("IN|2"));
}

} // namespace
} // namespace kestramole
