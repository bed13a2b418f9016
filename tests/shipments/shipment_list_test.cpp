#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <ranges>

namespace kestramole {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The demo company's shipments at Jakarta, by their Sys.
constexpr int postedShipment = 4;  // SHD00001, approved and posted, not invoiced
constexpr int voidShipment = 6;    // SHD00003
constexpr int enteredShipment = 7; // SHD00004, waiting for approval

/// Gives the shipment its approvers, of whom Ann comes first and Bob second, each taking his turn.
void awaitApprovers(int sys)
{
    execute("UPDATE QJAPPROVALSETDTL SET Sequential = 1, GroupApproval = 0");
    execute("SELECT INCreate_INTransHdr_Approval('JKT', $1, TrType, NetAmt1)"
            " FROM INTRANSHDR JOIN VSUMINTRANSDTL USING (SiteID, Sys) WHERE SiteID = 'JKT' AND Sys = $1",
            sys);
}

int flag(std::string_view column, int sys)
{
    return query<int>(std::string{"SELECT "} + std::string{column} +
                          " FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                      sys);
}

void postWithoutJournal()
{
    setConfig("KVL_IN_PostWithoutJurnal", "1");
}

class ShipmentList : public ScreenTest {};

TEST_F(ShipmentList, ListsThePeriodsShipmentsOfTheLoginsTypes)
{
    open(TSHIPMENT, [&](Screen list) {
        EXPECT_EQ(list.title(), "Shipment");
        const auto rows = list.rows();
        EXPECT_THAT(rows, Contains(HasSubstr("SHD00004")));
        EXPECT_THAT(rows, Contains(HasSubstr("SHJ00001")));
        // Nothing but shipments: the receivings of the period stay out.
        EXPECT_THAT(rows, Not(Contains(HasSubstr("RCV"))));
        EXPECT_TRUE(list.isEnabled("Insert"));
        EXPECT_TRUE(list.isEnabled("Change"));
        EXPECT_TRUE(list.isVisible("Search:"));
        // Each hot key of the list's buttons opens one of them only.
        std::map<char, std::string> hotKeys;
        for (const auto* control : list.window().controls()) {
            const auto& caption = control->caption();
            const auto mark = caption.find('&');
            if (control->kind() != Control::Kind::Button || mark == std::string::npos) continue;
            const auto key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[mark + 1])));
            EXPECT_TRUE(hotKeys.emplace(key, caption).second) << caption << " and " << hotKeys[key];
        }
    });
}

TEST_F(ShipmentList, ButtonsFollowTheHighlightedShipment)
{
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00004");
        EXPECT_TRUE(list.isEnabled("Void"));
        EXPECT_FALSE(list.isEnabled("&Post"));
        EXPECT_FALSE(list.isEnabled("Create &Invoice"));

        list.choose("SHD00001");
        EXPECT_FALSE(list.isEnabled("Void"));
        EXPECT_FALSE(list.isEnabled("Change No"));
        EXPECT_TRUE(list.isEnabled("&Unpost"));
        EXPECT_TRUE(list.isEnabled("Create &Invoice"));

        // A void shipment can still be previewed, but no longer printed.
        list.choose("SHD00003");
        EXPECT_TRUE(list.isEnabled("Pre&view"));
        EXPECT_FALSE(list.isEnabled("Void"));
    });
}

TEST_F(ShipmentList, APointOfSaleShipmentKeepsDeleteFromItselfOnly)
{
    setConfig("IN_IncludePOS", "1");
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        // SHD00007 was sold at the till: it can be shown and printed, nothing more.
        list.choose("SHD00007");
        EXPECT_FALSE(list.isEnabled("Delete"));
        EXPECT_FALSE(list.isEnabled("&Approve"));
        EXPECT_TRUE(list.isEnabled("Pre&view"));
        list.choose("SHD00004");
        EXPECT_TRUE(list.isEnabled("Delete"));
        EXPECT_TRUE(list.isEnabled("Insert"));
    });
    // A right that is withheld stays withheld, whatever shipment is highlighted.
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'TShipment', 'Delete', 0)");
    as("CLERK").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00007").choose("SHD00004");
        EXPECT_FALSE(list.isEnabled("Delete"));
        EXPECT_TRUE(list.isEnabled("Change"));
    });
}

TEST_F(ShipmentList, ApprovalTakesTheApproversTurnAndTheLoginsOwnRowOnly)
{
    awaitApprovers(enteredShipment);
    as("BOB").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00004").press("&Approve");
        list.expectMessage("Error", "Access denied !|Another user must approve first.");
    });
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1 AND "
                         "Approved = 1",
                         enteredShipment),
              0);
    as("ANN").open(TSHIPMENT, [&](Screen list) { list.choose("SHD00004").press("&Approve"); });
    EXPECT_EQ(query<std::string>("SELECT string_agg(ApproverID || '=' || Approved, ',' ORDER BY ApproverNo)"
                                 " FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1",
                                 enteredShipment)
                  .substr(0, 5),
              "ANN=1");
}

TEST_F(ShipmentList, ApprovalRefusesWhatIsNotReady)
{
    awaitApprovers(enteredShipment);
    struct Case {
        const char* arrange;
        const char* undo;
        const char* row;
        const char* text;
    };
    const Case cases[] = {
        {"UPDATE INTRANSHDR SET TrNo = ':77' WHERE SiteID = 'JKT' AND Sys = 7",
         "UPDATE INTRANSHDR SET TrNo = 'SHD00004' WHERE SiteID = 'JKT' AND Sys = 7", ":77",
         "Cannot approve document with malformed transaction number (:nnn...)."},
        {"UPDATE INTRANSDTL SET QT = -QT WHERE SiteID = 'JKT' AND Sys = 7",
         "UPDATE INTRANSDTL SET QT = -QT WHERE SiteID = 'JKT' AND Sys = 7", "SHD00004",
         "Access denied !|One or more item(s) has no quantity."},
    };
    for (const auto& each : cases) {
        execute(each.arrange);
        as("ANN").open(TSHIPMENT, [&](Screen list) {
            list.choose(each.row).press("&Approve");
            list.expectMessage("Warning", each.text);
        });
        EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = 7 AND "
                             "Approved = 1"),
                  0)
            << each.text;
        execute(each.undo);
    }
}

TEST_F(ShipmentList, PostingWithoutJournalSetsAndClearsTheFlagOfAnApprovedShipmentOnly)
{
    postWithoutJournal();
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001").press("&Unpost");
        EXPECT_EQ(flag("Posted", postedShipment), 0);
        list.press("&Post");
        EXPECT_EQ(flag("Posted", postedShipment), 1);
    });
}

TEST_F(ShipmentList, AShipmentUnapprovedMeanwhileIsNotPosted)
{
    postWithoutJournal();
    execute("UPDATE INTRANSHDR SET Posted = 0 WHERE SiteID = 'JKT' AND Sys = $1", postedShipment);
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00001");
        ASSERT_TRUE(list.isEnabled("&Post"));
        for (const auto* approver : {"BOB", "ANN"})
            execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL"
                    " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = $2",
                    postedShipment, std::string{approver});
        // The buttons follow the shipment as it now stands before the press is taken.
        list.press("&Post");
        EXPECT_FALSE(list.isEnabled("&Post"));
    });
    EXPECT_EQ(flag("Posted", postedShipment), 0);
}

TEST_F(ShipmentList, VoidAsksFirstAndNoChangesNothing)
{
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00004").press("Void");
        list.expectMessage("Void",
                           "Are you sure you want to void this record ?|Voided records can not be restored.");
        EXPECT_EQ(flag("Void_", enteredShipment), 0);
        answer(Button::Yes);
        list.press("Void");
        list.expectMessage("Void",
                           "Are you sure you want to void this record ?|Voided records can not be restored.");
        EXPECT_FALSE(list.isEnabled("Void"));
    });
    EXPECT_EQ(flag("Void_", enteredShipment), 1);
    EXPECT_EQ(flag("Void_", voidShipment), 1);
}

TEST_F(ShipmentList, SortsByTheBillToNameWithEqualNamesInShipmentOrderAndNoCustomerAsAnEmptyName)
{
    // A second customer of Bumi Karya's name in capitals bills the office installation, and the voided
    // shipment has lost its customer.
    execute("INSERT INTO ARCUSTOMER (CustID, CustName, GroupA_ID, GL_GroupID, CurrencyID)"
            " SELECT 'C077', upper(CustName), GroupA_ID, GL_GroupID, CurrencyID FROM ARCUSTOMER"
            " WHERE CustID = 'C002'");
    execute("UPDATE INTRANSHDR SET CustBillTo = 'C077' WHERE TrNo = 'SHD00005'");
    execute("UPDATE INTRANSHDR SET CustBillTo = NULL WHERE TrNo = 'SHD00003'");
    as("ADMIN").open(TSHIPMENT, [&](Screen list) {
        list.chooseEntry("Sort By:", "Bill to Customer");
        std::vector<std::string> numbers;
        for (const auto& row : list.rows()) {
            std::vector<std::string> cells;
            for (const auto cell : std::views::split(row, '|')) cells.emplace_back(cell.begin(), cell.end());
            numbers.push_back(cells.at(7)); // "No"
        }
        const auto expected = queryRows(
            "SELECT h.TrNo FROM INTRANSHDR h LEFT JOIN ARCUSTOMER c ON c.CustID = h.CustBillTo"
            " WHERE h.TrNo = ANY ($1::text[]) ORDER BY lower(coalesce(c.CustName, '')), h.SiteID, h.Sys",
            fmt::format("{{{}}}", fmt::join(numbers, ",")));
        EXPECT_THAT(numbers, testing::ElementsAreArray(expected));
        // The one without a customer first; Bumi Karya's, under either spelling, by site and number.
        EXPECT_THAT(std::vector(numbers.begin(), numbers.begin() + 5),
                    testing::ElementsAre("SHD00003", "SHJ00001", "SHD00004", "SHD00005", "SHS202600003"));
    });
}

} // namespace
} // namespace kestramole
