/*
 * Drives the supplier selection window through scripted screens against the test database. The
 * tests first shape rows, settings or record buffers, then open the window and work it from a
 * callback that runs while it is open. Data passes through shared buffers: the picker takes its
 * starting supplier from INTRANSDTL and leaves its choice in APSUPPLIER, so a buffer has to be
 * filled before open() and the outcome read after it returns.
 */
#include "platform/suite/settings.h"
#include "records/APSUPPLIER.h"
#include "records/INTRANSDTL.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SupplierPicker : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The picker opens on the ReserveID held in this buffer, so a value left over from earlier
        // work would decide which supplier is highlighted first.
        buffer<INTRANSDTL>().clear();
    }

    std::vector<std::string> listed()
    {
        std::vector<std::string> ids;
        open(
            SELECTSUPPID_RESERVE,
            [&](Screen list) {
                // The ID is the text before the first bar: "S002|PT Lintas Selat Kargo|..." gives
                // "S002".
                for (const auto& row : list.rows()) ids.push_back(row.substr(0, row.find('|')));
            },
            WindowRequest::Select);
        return ids;
    }
};

TEST_F(SupplierPicker, ListsSuppliersThatMayDeliverAndHandsBackTheChoice)
{
    // S002 is made to differ from S001 in both credit fields, so the checks before and after
    // choose() show that the details follow the highlight.
    execute("UPDATE APSUPPLIER SET IgnoreCL_ = 1, CreditStatus = 2 WHERE SuppID = 'S002'");
    const auto response = open(
        SELECTSUPPID_RESERVE,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Select Supplier");
            EXPECT_THAT(picker.rows(), ElementsAre(HasSubstr("S001|PT Kertas Lestari Indah|"),
                                                   "S002|PT Lintas Selat Kargo|Jl. Enggano No. 30|Carriers"));
            EXPECT_EQ(picker.value("City"), "Tangerang");
            EXPECT_EQ(picker.value("Trade"), "Manufacturers");
            EXPECT_EQ(picker.value("Origin"), "Domestic");
            EXPECT_EQ(picker.value("GL Grouping"), "Trade suppliers");
            EXPECT_EQ(picker.value("Credit Status"), "Normal");
            EXPECT_FALSE(picker.isVisible("(Ignore)"));
            picker.choose("S002");
            EXPECT_EQ(picker.value("Credit Status"), "Doubtful");
            EXPECT_TRUE(picker.isVisible("(Ignore)"));
            picker.press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<APSUPPLIER>().SuppID, "S002");
}

TEST_F(SupplierPicker, OpensOnTheLinesSupplierAndInquiresAboutTheHighlightedOne)
{
    buffer<INTRANSDTL>().ReserveID = "S001";
    open(
        SELECTSUPPID_RESERVE,
        [&](Screen picker) {
            EXPECT_EQ(picker.value("&Search:"), "S001");
            EXPECT_THAT(*picker.highlightedRow(), testing::StartsWith("S001|"));
            picker.press("&Advance", [](Screen advances) {
                EXPECT_THAT(advances.rows(), ElementsAre(HasSubstr("APA00001|")));
            });
            picker.press("Purchase &History", [](Screen orders) {
                EXPECT_THAT(orders.rows(), ElementsAre(HasSubstr("PO00001|"), HasSubstr("PO00002|")));
            });
        },
        WindowRequest::Select);
}

TEST_F(SupplierPicker, ACancelledPickerThatOpenedOnTheLinesSupplierLeavesTheBufferAsItWas)
{
    buffer<INTRANSDTL>().ReserveID = "S001";
    // Gives the buffer a known content before the window opens. The highlight moves to S002 before
    // the exit, and key and name are both compared afterwards, so a record put back only in part
    // would fail.
    buffer<APSUPPLIER>().fetch("S001");
    const auto response = open(
        SELECTSUPPID_RESERVE, [](Screen picker) { picker.choose("S002").press("E&xit"); },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Cancelled);
    EXPECT_EQ(buffer<APSUPPLIER>().SuppID, "S001");
    EXPECT_EQ(buffer<APSUPPLIER>().SuppName, "PT Kertas Lestari Indah");
}

TEST_F(SupplierPicker, BlockedAreasDisableTheirInquiriesAndUnknownStatusShowsTheInitialText)
{
    // The two suppliers are blocked in different areas: S001 loses its payables inquiries but
    // keeps the purchase history, S002 the other way round. A status of 0 shows as "-".
    execute("UPDATE APSUPPLIER SET BlockAP_ = 1, CreditStatus = 0 WHERE SuppID = 'S001'");
    execute("UPDATE APSUPPLIER SET BlockPurchase_ = 1 WHERE SuppID = 'S002'");
    open(
        SELECTSUPPID_RESERVE,
        [&](Screen picker) {
            EXPECT_EQ(picker.value("Credit Status"), "-");
            EXPECT_FALSE(picker.isEnabled("&Outstanding"));
            EXPECT_FALSE(picker.isEnabled("&Advance"));
            EXPECT_FALSE(picker.isEnabled("&Supplier Statement"));
            EXPECT_TRUE(picker.isEnabled("Purchase &History"));
            picker.choose("S002");
            EXPECT_TRUE(picker.isEnabled("&Outstanding"));
            EXPECT_FALSE(picker.isEnabled("Purchase &History"));
            EXPECT_FALSE(picker.isEnabled("O&utstanding Order"));
        },
        WindowRequest::Select);
}

TEST_F(SupplierPicker, EntitiesOfTheLoginLimitTheList)
{
    execute("INSERT INTO APGLGROUP (ID, Description) VALUES ('SHOP', 'Shop suppliers')");
    execute("INSERT INTO APGLGROUPDTL VALUES ('SHOP', 'NSR')");
    // S002 moves to a group tied to the entity NSR while S001 stays where it was. For CLERK,
    // setting 1 then hides S002 alone, 3 hides both and 0 lifts the limit; listed() opens a new
    // window for each value.
    execute("UPDATE APSUPPLIER SET GL_GroupID = 'SHOP' WHERE SuppID = 'S002'");
    as("CLERK");
    setConfig("KVL_Supplier_UserLimited", "1");
    EXPECT_THAT(listed(), ElementsAre("S001"));
    setConfig("KVL_Supplier_UserLimited", "3");
    EXPECT_THAT(listed(), IsEmpty());
    setConfig("KVL_Supplier_UserLimited", "0");
    EXPECT_THAT(listed(), ElementsAre("S001", "S002"));
}

} // namespace
} // namespace kestramole
