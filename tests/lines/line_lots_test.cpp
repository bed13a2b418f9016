#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSDTL.h"
#include "src/lines/line_form.h"
#include "src/lines/lines.h"
#include "tests/lots/lot_documents.h"

// A clerk works through the lot page of the line form on the lots of a shipment of ink: a stored line of
// 24 pieces, all of them from lot INK-2401, or a new line.

namespace kestramole {
namespace {

class LineLots : public LotFormTest {
protected:
    void SetUp() override
    {
        LotFormTest::SetUp();
        // The demo's colour must come from its list; these lines need none.
        execute("UPDATE QJSETUP SET DtlLookup1 = 0");
    }

    static lines::LineForm& formOf(Screen screen) { return dynamic_cast<lines::LineForm&>(screen.window()); }

    /// Opens the lot of the line in the lot form, which the clerk leaves without a change.
    void lookAtTheLot(Screen form)
    {
        formOf(form).tabs.choose(2);
        form.press("&Edit", [](Screen lot) { lot.press("Cancel"); });
    }

    std::string storedQuantities()
    {
        return query<std::string>(
            "SELECT QT || '|' || Qty FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1 AND LineNo = 1",
            line.Sys);
    }
};

TEST_F(LineLots, TheKeyboardTurnsToTheLotPageOverThePagesNotShown)
{
    lineOf("SHD", "INK", 24, "PCS", 24);
    lotOnLine("INK-2401", 24);
    open([] { FSHIPMENTDTL(2, 0, 0, 0, 0, 0, 0, 0, "C", 0, 0); },
         [&](Screen form) {
             auto& tabs = formOf(form).tabs;
             ASSERT_TRUE(formOf(form).volumePage.hidden());
             form.key("Ctrl+Tab");
             EXPECT_EQ(tabs.current(), 2);
             // The keys go on in the page: Enter on the lot opens it.
             form.key("Return", [](Screen lot) { lot.press("Cancel"); });
             form.key("Ctrl+Shift+Tab");
             EXPECT_EQ(tabs.current(), 0);
             form.key("Ctrl+Tab");
             // Ctrl+Enter is OK wherever the focus is, the lot list included, before the list takes the
             // Enter.
             form.key("Ctrl+Return");
             EXPECT_FALSE(form.window().isOpen());
         });
}

TEST_F(LineLots, ALineThatMayNotChangeCanStillBeLeftAfterALookAtItsLot)
{
    // The list's prices are held for review: the line may not change, and OK stays disabled.
    lineOf("SHL", "INK", 24, "PCS", 24, "RETAIL");
    lotOnLine("INK-2401", 24);
    const auto heldPriceVersion = [] { FSHIPMENTDTL(2, 1, 1, 0, 0, 0, 0, 0, "C", 1, 0); };
    open(heldPriceVersion, [&](Screen form) {
        ASSERT_FALSE(form.isEnabled("OK"));
        lookAtTheLot(form);
        EXPECT_TRUE(form.isEnabled("Cancel"));
        form.press("Cancel");
        EXPECT_FALSE(form.window().isOpen());
    });
    EXPECT_EQ(storedQuantities(), "24.0000|24.0000");
}

TEST_F(LineLots, ALotsTotalThatCannotBeReadLeavesTheLineItsQuantity)
{
    lineOf("SHD", "INK", 24, "PCS", 24);
    lotOnLine("INK-2401", 24);
    const auto directLine = [] { FSHIPMENTDTL(2, 0, 0, 0, 0, 0, 0, 0, "C", 0, 0); };
    open(directLine, [&](Screen form) {
        // The lots' total is out of reach while the lot form is open.
        execute("ALTER VIEW VSUMINTRANSLOT RENAME TO VSUMINTRANSLOT_AWAY");
        lookAtTheLot(form);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().front().caption, "File Error");
        EXPECT_THAT(messages().front().text, testing::HasSubstr("vsumintranslot"));
        messages().pop_front();
        execute("ALTER VIEW VSUMINTRANSLOT_AWAY RENAME TO VSUMINTRANSLOT");
        EXPECT_EQ(form.value("Quantity:"), "24.00");
        EXPECT_EQ(storedQuantities(), "24.0000|24.0000");
        form.press("Cancel");
    });
    EXPECT_EQ(storedQuantities(), "24.0000|24.0000");
}

TEST_F(LineLots, ALotsDetailsOnANewLineAreCountedInTheItemsUnit)
{
    setConfig("IN_INTransLotDtl", "1");
    lineOf("SHD", "INK", 24, "PCS", 24);
    const auto newLine = [] { FSHIPMENTDTL(2, 0, 0, 0, 0, 0, 0, 0, "C", 0, 0); };
    open(
        newLine,
        [&](Screen form) {
            form.type("Item ID:", "INK").type("Location ID:", "MAIN");
            formOf(form).tabs.choose(2);
            form.press("&Insert", [](Screen lot) { lot.type("Lot ID:", "INK-2402").press("OK"); });
            form.choose("INK-2402");
            form.press("Insert", [](Screen detail) {
                std::vector<std::string> shown;
                for (const auto* control : detail.window().controls()) shown.push_back(control->shownText());
                // Beside the quantity of a detail stands the unit that the lot's quantity is counted in.
                EXPECT_THAT(shown, testing::Contains("PCS"));
                detail.press("Cancel");
            });
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
}

} // namespace
} // namespace kestramole
