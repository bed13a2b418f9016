#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "records/ARCUSTOMER.h"
#include "records/ARCUSTOMER2.h"
#include "records/ARCUSTOMER3.h"
#include "records/ARCUSTOMER4.h"
#include "records/INTRANSHDR.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class CustomerPickers : public ScreenTest {
protected:
    INTRANSHDR& header = buffer<INTRANSHDR>();

    void SetUp() override
    {
        ScreenTest::SetUp();
        header.clear();
        buffer<ARCUSTOMER3>().clear();
    }

    WindowResponse pick(void (*picker)(), const Screen::Story& story)
    {
        return open(picker, story, WindowRequest::Select);
    }

    /// The customer IDs that a picker lists.
    std::vector<std::string> listed(void (*picker)())
    {
        std::vector<std::string> ids;
        pick(picker, [&](Screen list) {
            for (const auto& row : list.rows()) ids.push_back(row.substr(0, row.find('|')));
        });
        return ids;
    }
};

TEST_F(CustomerPickers, BillToListsCustomersThatMayBeBilledAndHandsBackTheChoice)
{
    const auto response = pick(SELECTBILLTOCUSTOMER, [&](Screen picker) {
        EXPECT_EQ(picker.title(), "Select Bill To Customer");
        EXPECT_EQ(picker.rows().size(), 10); // C007 is blocked for billing
        picker.choose("C004");
        EXPECT_EQ(picker.value("Country"), "Singapore");
        EXPECT_EQ(picker.value("Currency "), "USD");
        EXPECT_EQ(picker.value("Credit Limit"), "50,000,000.00");
        EXPECT_EQ(picker.value("Channel"), "Export");
        EXPECT_EQ(picker.value("Region"), "Abroad");
        EXPECT_EQ(picker.value("Sales Rep."), "Rina Hartono");
        EXPECT_EQ(picker.value("GL Group"), "Trade customers");
        EXPECT_EQ(picker.value("Price List"), "EXPORT");
        EXPECT_EQ(picker.value("Credit Status"), "Normal");
        EXPECT_FALSE(picker.isVisible("(Ignore)"));
        picker.choose("C002");
        EXPECT_TRUE(picker.isVisible("(Ignore)"));
        picker.press("&Select");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<ARCUSTOMER3>().CustID, "C002");
    EXPECT_EQ(buffer<ARCUSTOMER3>().CustName, "PT Bumi Karya");
    // The inquiries' buffer holds the customer whose panel was shown last.
    EXPECT_EQ(buffer<ARCUSTOMER>().CustID, "C002");
}

TEST_F(CustomerPickers, ListOpensOnTheDocumentsCustomerThroughTheLocator)
{
    header.CustBillTo = "C00";
    pick(SELECTBILLTOCUSTOMER, [&](Screen picker) {
        EXPECT_EQ(picker.value("&Search:"), "C00");
        // The value positions the list; every customer stays in it.
        EXPECT_EQ(picker.rows().size(), 10);
        EXPECT_THAT(*picker.highlightedRow(), testing::StartsWith("C001|"));
        EXPECT_TRUE(picker.hasFocus("&Search:"));
    });
}

TEST_F(CustomerPickers, ACancelledPickerThatOpenedOnTheDocumentsCustomerLeavesTheRoleBufferAsItWas)
{
    header.CustBillTo = "C005";
    buffer<ARCUSTOMER3>().fetch("C005");
    const auto response =
        pick(SELECTBILLTOCUSTOMER, [](Screen picker) { picker.choose("C002").key("Escape"); });
    EXPECT_EQ(response, WindowResponse::Cancelled);
    EXPECT_EQ(buffer<ARCUSTOMER3>().CustID, "C005");
    EXPECT_NE(buffer<ARCUSTOMER3>().CustName, "PT Bumi Karya");
}

TEST_F(CustomerPickers, InquiriesReadTheHighlightedCustomerAlsoWhenItWasTheCallersAlready)
{
    buffer<ARCUSTOMER3>().CustID = "C002";
    buffer<ARCUSTOMER>().fetch("C005");
    pick(SELECTBILLTOCUSTOMER, [&](Screen picker) {
        EXPECT_THAT(picker.highlightedRow(), testing::Optional(HasSubstr("C002|")));
        picker.press("&Advance", [](Screen advances) {
            EXPECT_THAT(advances.title(), HasSubstr("C002"));
            EXPECT_EQ(advances.rows().size(), 2);
        });
        picker.choose("C005").press("Sales &History", [](Screen orders) {
            EXPECT_THAT(orders.title(), HasSubstr("C005"));
            EXPECT_THAT(orders.rows(), ElementsAre(HasSubstr("SO00006|")));
        });
    });
}

TEST_F(CustomerPickers, EachRoleLeavesOutItsOwnBlockedCustomers)
{
    EXPECT_THAT(listed(SELECTTAXTOCUSTOMER1), ElementsAre("C001", "C002", "C003", "C004", "C005", "C006",
                                                          "C007", "C008", "C009", "C100", "LJ00001"));
    for (auto* picker : {SELECTSELLTOCUSTOMER, SELECTSELLTOCUSTOMER_PROCESS}) {
        const auto ids = listed(picker);
        EXPECT_EQ(std::ranges::count(ids, "C008"), 0);
        EXPECT_EQ(std::ranges::count(ids, "C007"), 1);
        EXPECT_EQ(ids.size(), 10);
    }
    const auto shipTo = listed(SELECTARCUSTOMER2);
    EXPECT_EQ(std::ranges::count(shipTo, "C009"), 0);
    EXPECT_EQ(shipTo.size(), 10);
}

TEST_F(CustomerPickers, BlockedCustomersCannotBeInquiredAboutInTheBlockedArea)
{
    pick(SELECTARCUSTOMER2, [&](Screen picker) {
        EXPECT_EQ(picker.title(), "Select Ship To Customer");
        picker.choose("C008");
        EXPECT_FALSE(picker.isEnabled("Sales &History"));
        EXPECT_FALSE(picker.isEnabled("O&utstanding Order"));
        EXPECT_TRUE(picker.isEnabled("&Outstanding"));
        picker.choose("C007");
        EXPECT_TRUE(picker.isEnabled("Sales &History"));
        EXPECT_FALSE(picker.isEnabled("&Outstanding"));
        EXPECT_FALSE(picker.isEnabled("&Advance"));
        EXPECT_FALSE(picker.isEnabled("&Customer Statement"));
        EXPECT_EQ(picker.value("Credit Status"), "Account Closed");
        // Narrowed to nobody, there is no customer to inquire about.
        picker.type("&Search:", "X");
        EXPECT_THAT(picker.rows(), IsEmpty());
        EXPECT_FALSE(picker.isEnabled("Sales &History"));
        picker.press("Clear Locator");
        EXPECT_TRUE(picker.isEnabled("Sales &History"));
    });
}

TEST_F(CustomerPickers, CreditStatusOutsideTheThreeShowsTheInitialText)
{
    execute("UPDATE ARCUSTOMER SET CreditStatus = 7 WHERE CustID = 'C005'");
    pick(SELECTSELLTOCUSTOMER, [&](Screen picker) {
        picker.choose("C006");
        EXPECT_EQ(picker.value("Credit Status"), "Doubtful");
        picker.choose("C005");
        EXPECT_EQ(picker.value("Credit Status"), "Credit Status");
    });
}

TEST_F(CustomerPickers, LoginsEntitiesAndCustomerGroupsLimitTheList)
{
    as("CLERK");
    struct Case {
        const char* setting;
        std::size_t listed;
    };
    // The clerk works for NSD alone, and the walk-in customer's G/L group deals with NSR only.
    for (const auto& [setting, count] : {Case{"0", 10}, Case{"1", 9}, Case{"2", 0}, Case{"x'y", 0}}) {
        setConfig("KVL_Customer_UserLimited", setting);
        EXPECT_EQ(listed(SELECTBILLTOCUSTOMER).size(), count) << setting;
    }
    setConfig("KVL_Customer_UserLimited", "0");
    GLO.FROMCUSTGROUP = 2;
    GLO.TOCUSTGROUP = 3;
    EXPECT_THAT(listed(SELECTBILLTOCUSTOMER), ElementsAre("C002", "C003", "C004"));
    GLO.FROMCUSTGROUP = 3;
    GLO.TOCUSTGROUP = 2;
    EXPECT_THAT(listed(SELECTTAXTOCUSTOMER1), IsEmpty());
}

TEST_F(CustomerPickers, UnderParentCustomersTheHeaderRolesOfferTheBillTosChildren)
{
    setConfig("AR_UseParentCustomer", "1");
    header.CustBillTo = "C002";
    EXPECT_THAT(listed(SELECTSELLTOCUSTOMER), ElementsAre("C002", "C003"));
    EXPECT_THAT(listed(SELECTTAXTOCUSTOMER1), ElementsAre("C002", "C003"));
    // The batch process chooses among all customers, whatever the document's bill-to.
    EXPECT_EQ(listed(SELECTSELLTOCUSTOMER_PROCESS).size(), 10);

    header.CustBillTo = "C0'2";
    EXPECT_THAT(listed(SELECTARCUSTOMER2), IsEmpty());
    header.CustBillTo.clear();
    EXPECT_THAT(listed(SELECTARCUSTOMER2), IsEmpty());

    setConfig("AR_UseParentCustomer", "2");
    header.CustBillTo = "C002";
    EXPECT_THAT(listed(SELECTSELLTOCUSTOMER), IsEmpty());
}

TEST_F(CustomerPickers, GroupingLabelsFollowTheCompanysNamesAndUnnamedLevelsLoseTheirLabel)
{
    execute("UPDATE ARTABLENAMES SET GroupAName = 'Kanal', GroupCName = ''");
    pick(SELECTTAXTOCUSTOMER1, [&](Screen picker) {
        EXPECT_EQ(picker.value("Kanal"), "Retailers");
        EXPECT_EQ(picker.value("Size"), "Small");
        EXPECT_EQ(picker.value("Loyalty"), "Regular");
        EXPECT_THROW(picker.value("Region"), std::logic_error);
        picker.clickHeading("Kanal");
        picker.clickHeading("Kanal");
        EXPECT_THAT(picker.highlightedRow(), testing::Optional(HasSubstr("|Retailers")));
        EXPECT_THAT(picker.rows().back(), HasSubstr("|Companies"));
    });
}

TEST_F(CustomerPickers, SortListOrdersByItsEntriesAlsoWhereHeadingsDiffer)
{
    pick(SELECTSELLTOCUSTOMER, [&](Screen picker) {
        picker.focus("Sort By:").key("Down"); // "Customer Name", over the column headed "Name"
        EXPECT_THAT(picker.rows().front(), HasSubstr("C005|CV Sinar Timur"));
        picker.key("Down").key("Down"); // "Group A"
        EXPECT_THAT(picker.rows().front(), HasSubstr("|Companies"));
    });
}

} // namespace
} // namespace kestramole
