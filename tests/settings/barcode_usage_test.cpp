/*
 * Drives the Barcode Usage window as CLERK and checks where the chosen modes end up: in GLO, in
 * the login's rows of QJPRESERVED, or in neither after Cancel. The fixture signs in and starts
 * from sales return mode 2 with dual search on. Each test then sets what is stored, opens the
 * window, acts on it inside the callback and compares GLO and the stored rows afterwards.
 * KVL_UserLimited decides whether OK stores the modes for the login or leaves them in GLO alone.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "src/settings/settings.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

#include <filesystem>

namespace kestramole {
namespace {

using testing::ElementsAre;

/// What the login keeps beside the transaction type and the customer template that the demo company stores
/// for each login.
std::vector<std::string> storedOf(std::string_view login)
{
    // Each row comes back as one string with its columns joined by bars, such as
    // "IN|Glo:DualSearch|0". Without the two exclusions the demo company's own rows would upset
    // the row count and the checks for an empty store.
    return queryRows("SELECT Module, Preserved, Value_ FROM QJPRESERVED"
                     " WHERE UserID = $1 AND Preserved <> 'Glo:INTrType' AND Preserved NOT LIKE 'CustTpl:%'"
                     " ORDER BY Preserved",
                     std::string{login});
}

class BarcodeUsage : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        // Mode 2 is "ItemID <> Barcode" and mode 1 is "ItemID = Barcode". Dual search is open only
        // under the former here, so both values are needed for the tests to see it cleared.
        GLO.SALESRETURNBC = 2;
        GLO.DUALSEARCH = 1;
    }
};

TEST_F(BarcodeUsage, ASalesReturnModeWithoutOwnBarcodesClearsDualSearchAndTheLoginKeepsIt)
{
    setConfig("KVL_UserLimited", "1");
    SETPRESERVED("IN", "CLERK", "Glo:SalesReturnBC", "2");
    SETPRESERVED("IN", "CLERK", "Glo:DualSearch", "1");
    open(BARCODEUSAGE, [&](Screen window) {
        EXPECT_EQ(window.title(), "Barcode Usage");
        EXPECT_TRUE(window.isEnabled("Dual Search for Sales Return"));
        EXPECT_EQ(window.value("Dual Search for Sales Return"), "1");
        window.chooseEntry("Sales Return:", "ItemID = Barcode");
        EXPECT_FALSE(window.isEnabled("Dual Search for Sales Return"));
        EXPECT_EQ(window.value("Dual Search for Sales Return"), "0");
        window.chooseEntry("Shipment:", "ItemID <> Barcode").press("&OK");
    });
    EXPECT_EQ(GLO.DUALSEARCH, 0);
    const auto stored = storedOf("CLERK");
    // The test changes three values, yet ten rows are stored: OK writes the whole set of modes,
    // not just those that changed.
    EXPECT_EQ(stored.size(), 10);
    EXPECT_THAT(stored, testing::Contains("IN|Glo:DualSearch|0"));
    EXPECT_THAT(stored, testing::Contains("IN|Glo:SalesReturnBC|1"));
    EXPECT_THAT(stored, testing::Contains("IN|Glo:ShipmentBC|2"));

    // The next sign-in brings the modes back, and the shipment follows them: a scanned shipment takes
    // nothing from its order by itself.
    GLO.SHIPMENTBC = 0;
    // GLO.SHIPMENTBC was set to 0 just before, so the 2 can only have come from the login's stored
    // rows.
    loadLoginValues("CLERK", defaultLoginPlace("CLERK"));
    EXPECT_EQ(GLO.SHIPMENTBC, 2);
    GLO.INTRTYPE = "SHD";
    open([] { FSHIPMENT(0); },
         [&](Screen form) { EXPECT_FALSE(form.isEnabled("Do not auto-download from SO")); },
         WindowRequest::Insert);
    // The counterpart: with mode 0 the same new shipment offers the box, which shows that the mode
    // had disabled it and not the Insert request.
    GLO.SHIPMENTBC = 0;
    open([] { FSHIPMENT(0); },
         [&](Screen form) { EXPECT_TRUE(form.isEnabled("Do not auto-download from SO")); },
         WindowRequest::Insert);
}

TEST_F(BarcodeUsage, WithoutTheLoginsStoreTheModesLastOnlyWhileTheProgramRuns)
{
    setConfig("KVL_UserLimited", "0");
    open(BARCODEUSAGE,
         [&](Screen window) { window.chooseEntry("Receiving:", "ItemID = Barcode").press("&OK"); });
    EXPECT_EQ(GLO.RECEIPTBC, 1);
    EXPECT_TRUE(storedOf("CLERK").empty());
    EXPECT_FALSE(std::filesystem::exists("IN.INI"));
}

TEST_F(BarcodeUsage, CancelPutsEveryModeBack)
{
    open(BARCODEUSAGE, [&](Screen window) {
        window.chooseEntry("Shipment:", "ItemID = Barcode")
            .chooseEntry("Location Transfer:", "ItemID <> Barcode")
            .chooseEntry("Sales Return:", "Deactivate Barcode");
        // A choice reaches GLO at once, before OK, and leaving mode 2 for sales returns has
        // already cleared dual search. Cancel therefore has to restore values, not merely skip
        // saving them.
        EXPECT_EQ(GLO.SHIPMENTBC, 1);
        EXPECT_EQ(GLO.DUALSEARCH, 0);
        window.press("Cancel");
    });
    // The two zeros are the shipment and location transfer modes from before the window opened; 2
    // and 1 are the fixture's sales return mode and dual search.
    EXPECT_EQ(
        fmt::format("{} {} {} {}", GLO.SHIPMENTBC, GLO.TRANSFERLOCBC, GLO.SALESRETURNBC, GLO.DUALSEARCH),
        "0 0 2 1");
}

TEST_F(BarcodeUsage, AStoredDualSearchWithoutOwnBarcodesOpensCleared)
{
    setConfig("KVL_UserLimited", "1");
    // This differs on purpose from the 2 that the fixture put in GLO, so "ItemID = Barcode" on the
    // window proves that the stored mode was read.
    SETPRESERVED("IN", "CLERK", "Glo:SalesReturnBC", "1");
    SETPRESERVED("IN", "CLERK", "Glo:DualSearch", "1");
    open(BARCODEUSAGE, [&](Screen window) {
        EXPECT_EQ(window.value("Sales Return:"), "ItemID = Barcode");
        EXPECT_FALSE(window.isEnabled("Dual Search for Sales Return"));
        EXPECT_EQ(window.value("Dual Search for Sales Return"), "0");
    });
    // The callback presses nothing, so opening the window is enough to turn the fixture's 1 into
    // 0.
    EXPECT_EQ(GLO.DUALSEARCH, 0);
}

TEST_F(BarcodeUsage, AModeThatCannotBeStoredKeepsTheWindowOpenAndStoresNone)
{
    setConfig("KVL_UserLimited", "1");
    // The trigger refuses only the dual search row and returns NEW for the others, which lets them
    // through. An empty store at the end thus means that no mode is kept when one of them fails.
    execute("CREATE FUNCTION pg_temp.refuse() RETURNS trigger LANGUAGE plpgsql AS"
            " $$BEGIN IF NEW.Preserved = 'Glo:DualSearch' THEN RAISE EXCEPTION 'The store is full.'; END IF;"
            " RETURN NEW; END$$");
    execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON QJPRESERVED FOR EACH ROW EXECUTE FUNCTION pg_temp.refuse()");
    open(BARCODEUSAGE, [&](Screen window) {
        window.chooseEntry("Shipment:", "ItemID = Barcode").press("&OK");
        window.expectMessage("File Error", "The store is full.");
        EXPECT_TRUE(window.window().isOpen());
        window.press("Cancel");
    });
    EXPECT_TRUE(storedOf("CLERK").empty());
    EXPECT_EQ(GLO.SHIPMENTBC, 0);
}

} // namespace
} // namespace kestramole
