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
             form.press("Cancel");
         },
         WindowRequest::Change);
}

} // namespace
} // namespace kestramole
