#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
#include "src/load_sheets/load_sheets.h"
#include "src/load_sheets/sheet_rules.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

#include <filesystem>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The demo's load sheet LS00001 (JKT, Sys 1) carries SHJ00001 and SHD00001, both in delivery.
constexpr int demoSheet = 1;

void approveAs(const char* login)
{
    execute("UPDATE INLOADSHEETAPPROVAL SET Approved = 1 WHERE Sys = $1 AND ApproverID = $2", demoSheet,
            std::string{login});
}

void setRight(const char* login, const char* right, int granted)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ($1, 'INLoadSheet', "
            "$2, $3)",
            std::string{login}, std::string{right}, granted);
}

std::string sheetState()
{
    return query<std::string>("SELECT Approved || '/' || Confirmed || '/' || Void_ || '/' || ChangedBy"
                              " FROM INLOADSHEET WHERE Sys = $1",
                              demoSheet);
}

std::vector<std::string> statuses()
{
    return queryRows("SELECT Status FROM INLOADSHEETDTL WHERE Sys = $1 ORDER BY LineNo", demoSheet);
}

constexpr auto onSheet = "Cannot unapprove this shipment, because it's already on load sheet";

class LoadSheetList : public ScreenTest {
protected:
    /// Opens SHD00006 (JKT, Sys 9: approved by Ann alone, not posted) in a shipment form as Ann.
    void openShipment(void (*form)(short), const Screen::Story& story)
    {
        ASSERT_TRUE(buffer<INTRANSHDR>().fetch("JKT", 9));
        as("ANN").open([form] { form(0); }, story);
    }

    /// Ann withdraws her approval of SHD00006 in the form, which either refuses for the load sheet or lets
    /// it go, after which `afterwards` looks at the form; nothing of it stays.
    void unapprove(void (*form)(short), bool refused, const Screen::Story& afterwards = {})
    {
        undoing([&] {
            openShipment(form, [&](Screen screen) {
                screen.choose("ANN").press("Unapprove");
                if (refused) screen.expectMessage("Warning", onSheet);
                if (afterwards) afterwards(screen);
            });
            EXPECT_EQ(query<int>("SELECT Approved FROM INTRANSHDR WHERE TrNo = 'SHD00006'"), refused ? 1 : 0);
        });
    }
};

TEST_F(LoadSheetList, AnApproverApprovesInTurnAndOnlyTheirOwnRow)
{
    as("BOB").open(::INLOADSHEET, [&](Screen list) {
        EXPECT_EQ(list.title(), "Load Sheet");
        list.choose("LS00001");
        EXPECT_TRUE(list.isEnabled("Void"));
        EXPECT_FALSE(list.isEnabled("&Confirm"));
        list.press("&Approve");
        list.expectMessage("Error", "Access denied !|Another user must approve first.");
    });
    as("CLERK").open(::INLOADSHEET,
                     [&](Screen list) { EXPECT_FALSE(list.choose("LS00001").isEnabled("&Approve")); });
    as("ANN").open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001").press("&Approve");
        EXPECT_FALSE(list.isEnabled("&Approve"));
        // Approved in part, the sheet can no longer be voided.
        EXPECT_FALSE(list.isEnabled("Void"));
    });
    as("BOB").open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001").press("&Approve");
        EXPECT_TRUE(list.isEnabled("&Confirm"));
    });
    EXPECT_EQ(sheetState(), "1/0/0/");
}

TEST_F(LoadSheetList, AllDeliveredLetsTheApprovedSheetBeConfirmedAndAnUnapprovedShipmentKeepsItConfirmed)
{
    approveAs("ANN");
    approveAs("BOB");
    as("CLERK").open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001").press("&Confirm");
        list.expectMessage("Warning",
                           "Can not confirm Load Sheet because there is a shipment with in delivery status");
        list.press("All Delivered");
        EXPECT_THAT(statuses(), ElementsAre("2", "2"));
        list.press("&Confirm");
        EXPECT_TRUE(list.isVisible("&Unconfirm"));
        EXPECT_FALSE(list.isEnabled("All Delivered"));
        // A shipment that is no longer approved keeps the sheet confirmed.
        execute("UPDATE INTRANSHDR SET Approved = 0 WHERE TrNo = 'SHD00001'");
        list.press("&Unconfirm");
        list.expectMessage("Warning", load_sheets::cannotUnconfirm);
        execute("UPDATE INTRANSHDR SET Approved = 1 WHERE TrNo = 'SHD00001'");
    });
    EXPECT_EQ(sheetState(), "1/1/0/");
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJEXCEPTIONLOG WHERE Source = 'INLoadSheet'"), 2);
}

TEST_F(LoadSheetList, AVoidedSheetCancelsEveryLineAndLeavesOnlyThePreview)
{
    execute("UPDATE INLOADSHEETDTL SET Status = 2 WHERE ShipmentNo = 'SHD00001'");
    as("CLERK").open(::INLOADSHEET, [&](Screen list) {
        answer(Button::No);
        list.choose("LS00001").press("Void");
        list.expectMessage("Void Load Sheet", "Voided record cannot be restore|Are you sure?");
        EXPECT_EQ(sheetState(), "0/0/0/");
        list.press("Void");
        list.expectMessage("Void Load Sheet", "Voided record cannot be restore|Are you sure?");
        for (const auto* button : {"Void", "Print", "All Delivered", "&Confirm", "&Approve"})
            EXPECT_FALSE(list.isEnabled(button)) << button;
        EXPECT_TRUE(list.isEnabled("Pre&view"));
    });
    EXPECT_EQ(sheetState(), "0/0/1/CLERK");
    EXPECT_THAT(statuses(), ElementsAre("3", "3"));
}

TEST_F(LoadSheetList, ASheetThatCannotBeReadAgainOffersNothing)
{
    as("ANN").open(::INLOADSHEET, [&](Screen list) {
        ASSERT_TRUE(list.choose("LS00001").isEnabled("&Approve"));
        execute("DELETE FROM INLOADSHEET WHERE Sys = $1", demoSheet);
        // Still listed, the sheet is gone when the next button is pressed.
        list.press("All Delivered");
        for (const auto* button : {"&Approve", "Void", "Print", "Pre&view", "All Delivered"})
            EXPECT_FALSE(list.isEnabled(button)) << button;
    });
}

TEST_F(LoadSheetList, InAClosedPeriodASheetIsOnlyViewedAndPrintedAndAnEmptyListOffersOnlyInsert)
{
    execute("UPDATE INLOADSHEET SET Confirmed = 1, Printed = 1");
    execute(
        "UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = (SELECT PeriodID FROM INLOADSHEET WHERE Sys = $1)",
        demoSheet);
    // Ann has yet to approve, and the sheet could otherwise still be voided.
    as("ANN").open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001");
        for (const auto* button : {"Void", "&Approve", "All Delivered", "&Unconfirm", "Goods List"})
            EXPECT_FALSE(list.isEnabled(button)) << button;
        EXPECT_TRUE(list.isEnabled("Pre&view"));
        EXPECT_TRUE(list.isEnabled("Reprint"));
    });
    execute("DELETE FROM QJTRTYPEUSERS WHERE LoginID = 'CLERK'");
    as("CLERK").open(::INLOADSHEET, [&](Screen list) {
        EXPECT_TRUE(list.rows().empty());
        EXPECT_TRUE(list.isEnabled("&Insert"));
        for (const auto* button : {"Void", "&Approve", "All Delivered", "&Confirm", "Print", "Pre&view"})
            EXPECT_FALSE(list.isEnabled(button)) << button;
    });
}

TEST_F(LoadSheetList, WhoMayReprintAndConfirmFollowsTheRightsAndTheSupervisor)
{
    execute("UPDATE INLOADSHEET SET Printed = 1");
    setRight("CLERK", "Reprint", 0);
    setRight("CLERK", "Restrict Confirm", 1);
    setRight("ADMIN", "Restrict Confirm", 1);
    as("CLERK").open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001");
        EXPECT_FALSE(list.isEnabled("Reprint"));
        EXPECT_FALSE(list.isVisible("&Confirm"));
        // The form is opened without its confirm button.
        list.press("&Change", [&](Screen form) { EXPECT_FALSE(form.isVisible("&Confirm")); });
    });
    as("ADMIN").open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001");
        EXPECT_TRUE(list.isEnabled("Reprint"));
        EXPECT_TRUE(list.isVisible("&Confirm"));
    });
}

TEST_F(LoadSheetList, EachPrintButtonPrintsItsReportOfTheSheetAndAPrintCountsOnIt)
{
    std::vector<std::string> previews;
    observePreviews(
        [](PreviewSeen& preview, void* context) {
            std::string text;
            for (const auto& page : preview.pageTexts()) text += page + "\n";
            auto& seen = *static_cast<std::vector<std::string>*>(context);
            // The sheet's own print goes to the printer once.
            if (seen.empty()) preview.press("Print");
            seen.push_back(preview.title() + "\n" + text);
        },
        &previews);
    printInto(std::filesystem::absolute("load-sheet.pdf").string());
    approveAs("ANN");
    approveAs("BOB");
    execute("INSERT INTO QJPRESERVED (UserID, Module, Preserved, Value_) VALUES ('ADMIN', 'IN', "
            "'Glo:UseFormSet', '1')");
    as("ADMIN").open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001");
        EXPECT_TRUE(list.isVisible("Goods List"));
        for (const auto* button : {"Print", "Goods List", "Receipts", "Deliveries", "Day Sheets", "Pre&view"})
            list.press(button);
    });
    observePreviews(nullptr, nullptr);
    printInto({});
    const std::vector<std::vector<const char*>> expected = {
        {"IN Load Sheet\n", "LOAD SHEET", "SHD00001", "SHJ00001", "B9001"},
        {"IN Load Sheet 2\n", "GOODS TO LOAD", "PRINTER"},
        {"IN Load Sheet 3\n", "DELIVERY RECEIPT", "SHD00001"},
        {"IN Load Sheet 4\n", "DELIVERIES", "In Delivery"},
        {"IN Load Sheet 5\n", "LOAD SHEETS OF THE DAY", "LS00001"},
        {"IN Load Sheet\n", "LOAD SHEET", "Eko Prasetyo"},
    };
    ASSERT_EQ(previews.size(), expected.size());
    for (std::size_t each = 0; each < previews.size(); ++each)
        for (const auto* text : expected[each]) EXPECT_THAT(previews[each], HasSubstr(text)) << each;
    // The sheet's own print counts; the others name no document.
    EXPECT_EQ(query<int>("SELECT Printed FROM INLOADSHEET WHERE Sys = $1", demoSheet), 1);
}

TEST_F(LoadSheetList, AShipmentOnALiveLineOfASheetKeepsItsApprovalAndItsLines)
{
    // SHD00006 is approved by Ann alone and not posted; its forms may still withdraw the approval.
    GLO.FILTERBYDISPATCH = 0;
    as("CLERK").open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001").press("&Change", [&](Screen form) {
            form.press("ADD", [&](Screen line) { line.type("Shipment No:", "SHD00006").press("OK"); });
            form.press("OK");
        });
    });
    openShipment(FSHIPMENT, [&](Screen form) { EXPECT_FALSE(form.isEnabled("&Insert")); });
    unapprove(FSHIPMENT, true);
    unapprove(FSHIPMENTCUST, true);

    // Delivered in part on a confirmed sheet, the shipment is done with for the shipment form, not for
    // the customer's form.
    approveAs("ANN");
    approveAs("BOB");
    as("CLERK").open(::INLOADSHEET, [&](Screen list) {
        list.choose("LS00001").press("&Change", [&](Screen form) {
            form.choose("SHD00006").chooseEntry(" Status:", "Partial Delivery");
            form.press("Save changes and go to the next row");
            form.press("OK");
        });
        list.press("All Delivered").press("&Confirm");
    });
    EXPECT_THAT(statuses(), ElementsAre("2", "2", "4"));
    EXPECT_EQ(sheetState(), "1/1/0/CLERK");
    unapprove(FSHIPMENT, false);
    unapprove(FSHIPMENTCUST, true);
}

TEST_F(LoadSheetList, HowTheShipmentFormsWeighALineDependsOnItsStatusAndItsSheet)
{
    // The shipment form lets a shipment go once it is off the road and adds no goods to one listed on a
    // sheet that stands; the customer's form looks only at the line.
    struct Case {
        const char* story;
        short confirmed, voided, status;
        bool shipmentFormRefuses, customerFormRefuses, linesMayBeAdded;
    };
    const Case cases[] = {
        {"taken off a sheet that stands", 0, 0, 3, false, false, false},
        {"delivered on a confirmed sheet", 1, 0, 2, true, true, false},
        {"still delivered on a voided sheet", 0, 1, 2, false, true, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.story);
        undoing([&] {
            execute("UPDATE INLOADSHEET SET Confirmed = $1, Void_ = $2 WHERE Sys = $3", each.confirmed,
                    each.voided, demoSheet);
            execute("INSERT INTO INLOADSHEETDTL (SiteID, Sys, ShipmentNo, Status) VALUES ('JKT', $1, "
                    "'SHD00006', $2)",
                    demoSheet, each.status);
            // An unapproved shipment takes lines only when no sheet that stands lists it, whether it is
            // opened so or unapproved in the form.
            undoing([&] {
                execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 0 WHERE SiteID = 'JKT' AND Sys = 9");
                openShipment(FSHIPMENT, [&](Screen form) {
                    EXPECT_EQ(form.isEnabled("&Insert"), each.linesMayBeAdded);
                });
            });
            unapprove(FSHIPMENT, each.shipmentFormRefuses, [&](Screen form) {
                if (!each.shipmentFormRefuses) {
                    EXPECT_EQ(form.isEnabled("&Insert"), each.linesMayBeAdded);
                }
            });
            // The customer's form never asks after the sheets to take lines.
            unapprove(FSHIPMENTCUST, each.customerFormRefuses, [&](Screen form) {
                if (!each.customerFormRefuses) {
                    EXPECT_TRUE(form.isEnabled("&Insert"));
                }
            });
        });
    }
}

} // namespace
} // namespace kestramole
