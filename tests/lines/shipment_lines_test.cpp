#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
#include "src/lines/line_form.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

class ShipmentLines : public ScreenTest {};

TEST_F(ShipmentLines, TheShipmentFormOpensItsLinesInTheLineForm)
{
    as("CLERK");
    auto& header = buffer<INTRANSHDR>();
    ASSERT_TRUE(header.fetchWhere(is(header.TrNo, "SHD00004")));
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             ASSERT_TRUE(form.isEnabled("&Change"));
             form.choose("CHAIR").press("&Change", [&](Screen line) {
                 EXPECT_EQ(line.title(), "Record Will Be Changed");
                 EXPECT_EQ(line.value("Item ID:"), "CHAIR");
                 EXPECT_EQ(line.value("Location ID:"), "MAIN");
                 line.press("Cancel");
             });
             // From the keyboard: Enter on a line changes it, as a double click does, and Insert adds one.
             form.choose("CHAIR").key("Return", [&](Screen line) {
                 EXPECT_EQ(line.value("Item ID:"), "CHAIR");
                 line.press("Cancel");
             });
             form.choose("CHAIR").key("Ins", [&](Screen line) {
                 EXPECT_EQ(line.title(), "Record Will Be Added");
                 line.press("Cancel");
             });
             form.press("Cancel");
         },
         WindowRequest::Change);
}

} // namespace
} // namespace kestramole

namespace kestramole {
namespace {

TEST_F(ShipmentLines, AClerkEntersANewShipmentWithALine)
{
    as("CLERK");
    GLO.INTRTYPE = "SHD";
    // The demo's lines take a colour from its list; this clerk's pens need none.
    execute("UPDATE QJSETUP SET DtlLookup1 = 0");
    int sys = 0;
    open([] { FSHIPMENT(0); },
         [&](Screen form) {
             sys = buffer<INTRANSHDR>().Sys;
             form.type("Bill To Customer:", "C002");
             ASSERT_TRUE(form.isEnabled("&Insert"));
             form.press("&Insert", [&](Screen line) {
                 line.type("Item ID:", "PEN").type("Location ID:", "MAIN").type("Quantity:", "2");
                 line.press("OK");
             });
             EXPECT_EQ(form.rows().size(), 1U);
             form.press("OK");
         },
         WindowRequest::Insert);
    EXPECT_EQ(
        query<std::string>("SELECT left(TrNo, 3) FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys),
        "SHD");
    EXPECT_EQ(query<std::string>("SELECT ItemID || '|' || QT::numeric(19, 2) FROM INTRANSDTL"
                                 " WHERE SiteID = 'JKT' AND Sys = $1",
                                 sys),
              "PEN|2.00");
}

} // namespace
} // namespace kestramole

namespace kestramole {
namespace {

/// The ink of order SO00002 ships from its lot, all by keyboard: the order brings the lines, the clerk
/// gives the ink its lot and the colour that the company's lines must have.
TEST_F(ShipmentLines, AClerkShipsAnOrderWithALotItemByKeyboard)
{
    as("CLERK");
    GLO.INTRTYPE = "SHP";
    int sys = 0;
    open(TSHIPMENT, [&](Screen list) {
        list.key("Ins", [&](Screen form) {
            sys = buffer<INTRANSHDR>().Sys;
            EXPECT_TRUE(form.hasFocus("Type:"));
            form.type("Order No:#2", "SO00002");
            ASSERT_EQ(form.rows().size(), 3U);
            form.choose("INK").key("Return", [&](Screen line) {
                auto& tabs = dynamic_cast<lines::LineForm&>(line.window()).tabs;
                line.key("Ctrl+Tab");
                line.key("Ins", [](Screen lot) {
                    lot.type("Lot ID:", "INK-2401").type("Quantity:", "12").key("Ctrl+Return");
                });
                // OK turns to the page of the colour that is still missing.
                line.key("Ctrl+Return");
                EXPECT_EQ(tabs.current(), 3);
                EXPECT_TRUE(line.hasFocus("Colour#2"));
                line.type("Colour#2", "BLACK").key("Ctrl+Return");
                EXPECT_FALSE(line.window().isOpen());
            });
            form.key("Ctrl+Return");
        });
    });
    EXPECT_EQ(
        query<std::string>("SELECT left(TrNo, 3) FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys),
        "SHP");
    EXPECT_EQ(query<std::string>("SELECT string_agg(LotID || '|' || Qty::numeric(19, 2), ',') FROM INTRANSLOT"
                                 " WHERE SiteID = 'JKT' AND Sys = $1",
                                 sys),
              "INK-2401|12.00");
    EXPECT_EQ(query<std::string>("SELECT String1 || '|' || QT::numeric(19, 2) FROM INTRANSDTL"
                                 " WHERE SiteID = 'JKT' AND Sys = $1 AND ItemID = 'INK'",
                                 sys),
              "BLACK|12.00");
}

} // namespace
} // namespace kestramole
