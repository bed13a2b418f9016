/*
 * Checks what the database does for load sheets, the lists of shipments that go out on a vehicle:
 * which shipments can be loaded and with what status, approval in turn, volume, logging and print
 * permission. Tests start from the demo's sheet or make an empty one with newSheet and fill it
 * with load, then read the result through a view, a stored function or the tables. The status that
 * statusOf reports is worked out over the lines of several sheets, so the order in which lines are
 * added is part of what is tested.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The demo's load sheet LS00001 (JKT, Sys 1) carries SHJ00001 and SHD00001 on the north round.
constexpr int demoSheet = 1;

int newSheet(const char* dispatch = "SOUTH")
{
    // The default round is SOUTH, which is also the round of SHD00002, the shipment loaded on
    // these new sheets.
    return query<int>("INSERT INTO INLOADSHEET (SiteID, PeriodID, TrDate, TrType, DispatchID)"
                      " VALUES ('JKT', 2, current_date, 'LS', $1) RETURNING Sys",
                      std::string{dispatch});
}

void load(int sheet, const char* shipment, int status)
{
    // The status is given here on purpose; leaving the column out of the insert gives a new line
    // status 1, as a later step shows.
    execute("INSERT INTO INLOADSHEETDTL (SiteID, Sys, ShipmentNo, Status) VALUES ('JKT', $1, $2, $3)", sheet,
            std::string{shipment}, status);
}

std::string statusOf(const char* shipment)
{
    // A missing status is null and becomes the word "none". The cast to text comes first because
    // coalesce needs both of its values to be of one type.
    return query<std::string>("SELECT coalesce(Status::text, 'none') FROM VSHIPMENTLOADSHEET WHERE TrNo = $1",
                              std::string{shipment});
}

using LoadSheetData = DatabaseTest;

TEST_F(LoadSheetData, LoadableShipmentsAreApprovedAndLiveAndALiveLineOutweighsACancelledOne)
{
    // Entered (SHD00004) and void (SHD00003) shipments are not there, nor the sales rung up at the till
    // (SHD00007 and the till's own numbers), which leave with their customers; the others carry their round.
    EXPECT_THAT(queryRows("SELECT TrNo, coalesce(DispatchID, '') FROM VSHIPMENTLOADSHEET ORDER BY TrNo"),
                ElementsAre("SHD00001|NORTH", "SHD00002|SOUTH", "SHD00006|NORTH", "SHD00008|NORTH",
                            "SHJ00001|NORTH"));
    EXPECT_EQ(statusOf("SHD00002"), "none");
    // SHD00002 goes on three sheets in turn, with status 3, 4 and 3. The view must answer 3, then
    // 4, then still 4: the last line is the newest but cancelled, so simply taking the latest line
    // would be wrong.
    const int first = newSheet();
    load(first, "SHD00002", 3);
    EXPECT_EQ(statusOf("SHD00002"), "3");
    const int second = newSheet();
    load(second, "SHD00002", 4);
    EXPECT_EQ(statusOf("SHD00002"), "4");
    load(newSheet(), "SHD00002", 3);
    EXPECT_EQ(statusOf("SHD00002"), "4");
    // A new line is on the road until told otherwise.
    execute("INSERT INTO INLOADSHEETDTL (SiteID, Sys, ShipmentNo) VALUES ('JKT', $1, 'SHD00006')", first);
    EXPECT_EQ(statusOf("SHD00006"), "1");
    EXPECT_THAT(
        queryRows("SELECT LineNo FROM INLOADSHEETDTL WHERE SiteID = 'JKT' AND Sys = $1 ORDER BY 1", first),
        ElementsAre("1", "2"));
}

TEST_F(LoadSheetData, ADeletedSheetTakesItsLinesAndApproversAndFreesItsShipments)
{
    // The status has to be 1 before the delete, or "none" afterwards would prove nothing.
    EXPECT_EQ(statusOf("SHD00001"), "1");
    execute("DELETE FROM INLOADSHEET WHERE SiteID = 'JKT' AND Sys = $1", demoSheet);
    // Counts cannot be negative, so a sum of zero means that both tables are empty.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INLOADSHEETDTL") +
                  query<int>("SELECT count(*) FROM INLOADSHEETAPPROVAL"),
              0);
    EXPECT_EQ(statusOf("SHD00001"), "none");
}

TEST_F(LoadSheetData, ApproversAreBuiltAgainWithoutLosingApprovalsAndTheSheetFollowsThem)
{
    // Gives back the text of the database's refusal, or an empty string when the approval went
    // through.
    const auto approve = [](const char* login) {
        return failureOf([&] {
            execute("UPDATE INLOADSHEETAPPROVAL SET Approved = 1 WHERE SiteID = 'JKT' AND Sys = $1 AND "
                    "ApproverID = $2",
                    demoSheet, std::string{login});
        });
    };
    const auto sheetApproved = [] {
        return query<int>("SELECT Approved FROM INLOADSHEET WHERE SiteID = 'JKT' AND Sys = $1", demoSheet);
    };
    // Ann goes first.
    EXPECT_THAT(approve("BOB"), HasSubstr("Another user must approve first."));
    EXPECT_EQ(approve("ANN"), "");
    // The list is built again between the two approvals, when Ann's is given and Bob's is not. Her
    // 1 must survive, and so must the order of the two.
    execute("SELECT INCreate_INLoadSheet_Approval('JKT', $1, 'LS', 0)", demoSheet);
    EXPECT_THAT(
        queryRows("SELECT ApproverID, Approved FROM INLOADSHEETAPPROVAL WHERE Sys = $1 ORDER BY ApproverNo",
                  demoSheet),
        ElementsAre("ANN|1", "BOB|0"));
    // No statement here sets Approved on the sheet itself. It stays 0 while Bob is missing and
    // turns to 1 with his approval.
    EXPECT_EQ(sheetApproved(), 0);
    EXPECT_EQ(approve("BOB"), "");
    EXPECT_EQ(sheetApproved(), 1);
    EXPECT_EQ(query<int>("SELECT GETDETAILAPPROVED('JKT', $1, 'ILS')", demoSheet), 1);

    // A void sheet keeps what it had and takes no approval.
    const int voided = newSheet();
    // The sheet has to be void before the approvers are asked for; the call then leaves it without
    // any.
    execute("UPDATE INLOADSHEET SET Void_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", voided);
    execute("SELECT INCreate_INLoadSheet_Approval('JKT', $1, 'LS', 0)", voided);
    EXPECT_EQ(query<int>("SELECT count(*) FROM INLOADSHEETAPPROVAL WHERE Sys = $1", voided), 0);
}

TEST_F(LoadSheetData, AShipmentsVolumeIsItsGoodsRoomInTheVehiclesUnit)
{
    // Six ink bottles of 0.2 litres and two printers of 60 litres.
    const auto volume = [](const char* unitSet, const char* unit) {
        // The answer is read as text, so the number of decimals counts too: 121.2 would not equal
        // "121.2000".
        return query<std::string>("SELECT IN_GetShipmentVol('JKT', 4, $1, $2)", std::string{unitSet},
                                  std::string{unit});
    };
    // 6 x 0.2 + 2 x 60 = 121.2 litres, which is 0.1212 cubic metres.
    EXPECT_EQ(volume("CAP", "M3"), "0.1212");
    EXPECT_EQ(volume("CAP", "LTR"), "121.2000");
    // Without the loading volumes the litres cannot be turned into cubic metres.
    EXPECT_EQ(volume("", "M3"), "0");
    // A unit that volumes cannot be turned into gives 0, not an error.
    EXPECT_EQ(volume("CAP", "KG"), "0");
}

TEST_F(LoadSheetData, DeliveringAllLogsEachLineStillInDelivery)
{
    // The sheet carries two shipments. Setting SHD00001 to delivered beforehand leaves SHJ00001
    // alone in delivery, so exactly one log row may appear.
    execute("UPDATE INLOADSHEETDTL SET Status = 2 WHERE ShipmentNo = 'SHD00001'");
    execute("SELECT IN_InsertLogFromLoadSheet('JKT', $1, 'CLERK')", demoSheet);
    EXPECT_THAT(queryRows("SELECT LogText, Category, Source FROM QJEXCEPTIONLOG ORDER BY LogID"),
                ElementsAre("User CLERK changes INLoadSheetDtl(SheetNo=LS00001 ShipmentNo=SHJ00001) Status : "
                            "In Delivery to Delivered|Transactions|INLoadSheet"));
    // The status change is stamped on the line.
    EXPECT_EQ(
        query<std::string>("SELECT LastChangedDate = current_date FROM INLOADSHEETDTL WHERE ShipmentNo = "
                           "'SHD00001'"),
        "t");
}

TEST_F(LoadSheetData, APrintCountsOnTheSheetAndItsOwnPrintWaitsForApproval)
{
    // The call returns the new count, and the same 1 must be stored on the sheet.
    EXPECT_EQ(query<int>("SELECT count_print('INLS', 'JKT', $1)", demoSheet), 1);
    EXPECT_EQ(query<int>("SELECT Printed FROM INLOADSHEET WHERE Sys = $1", demoSheet), 1);
    const auto permission = [](int kind) {
        return query<int>("SELECT QJ_PermissionReportID('3500011', 'LS00001', 'INLS', $1)", kind);
    };
    EXPECT_EQ(permission(2), 2);
    EXPECT_EQ(permission(3), 0);
    // Approval turns the answer for kind 2 from 2 to 0. Kind 3 was 0 even before it.
    execute("UPDATE INLOADSHEET SET Approved = 1 WHERE Sys = $1", demoSheet);
    EXPECT_EQ(permission(2), 0);
    // The sheet is approved by now, yet under IN instead of INLS the answer for the same number is
    // 2 again: its approval counts just for its own kind of document.
    EXPECT_EQ(query<int>("SELECT QJ_PermissionReportID('3500011', 'LS00001', 'IN', 2)"), 2);
}

} // namespace
} // namespace kestramole
