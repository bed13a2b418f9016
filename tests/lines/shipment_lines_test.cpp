#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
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
