/*
 * Opens the pickers used around load sheets and checks the rows they list and what they hand back.
 * The shipment picker gets no arguments: it takes the sheet from the shared INLOADSHEET buffer and
 * the dispatch filter from GLO, so both have to be set before the window opens with a Select
 * request. A choice comes back in the record buffer of the picked table, next to a Completed or
 * Cancelled response.
 */
#include "platform/suite/globals.h"
#include "platform/suite/suite_windows.h"
#include "records/INLOADSHEET.h"
#include "records/QJDISPATCH.h"
#include "records/VSHIPMENTLOADSHEET.h"
#include "src/load_sheets/load_sheets.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Cuts each row at its first bar, so "NORTH|North Jakarta round" gives "NORTH". A row without a
// bar stays whole, because substr then runs to the end.
std::vector<std::string> firstCells(const std::vector<std::string>& rows)
{
    std::vector<std::string> cells;
    for (const auto& row : rows) cells.push_back(row.substr(0, row.find('|')));
    return cells;
}

class LoadSheetPickers : public ScreenTest {
protected:
    /// The shipment numbers that the picker offers for the demo's sheet of the north round, as it is now.
    std::vector<std::string> offered(short byDispatch)
    {
        GLO.FILTERBYDISPATCH = byDispatch;
        // Fetched anew on each call, since the tests change the stored sheet by SQL in between and
        // the picker goes by the buffer.
        buffer<INLOADSHEET>().fetch("JKT", 1);
        std::vector<std::string> shown;
        open(
            INSELECTSHIPMENT, [&](Screen picker) { shown = firstCells(picker.rows()); },
            WindowRequest::Select);
        return shown;
    }
};

TEST_F(LoadSheetPickers, TheShipmentPickerOffersWhatMayStillGoOnTheSheet)
{
    // SHD00001 and SHJ00001 are on the road on the sheet itself; SHD00007 was sold at the till.
    EXPECT_THAT(offered(0), ElementsAre("SHD00002", "SHD00006", "SHD00008", "SHD00009"));
    // With the filter on, SHD00002 alone drops out.
    EXPECT_THAT(offered(1), ElementsAre("SHD00006", "SHD00008", "SHD00009"));
    // Taken off a sheet, a shipment may be loaded again; delivered in part, it may not.
    execute("UPDATE INLOADSHEETDTL SET Status = 3 WHERE ShipmentNo = 'SHD00001'");
    execute("UPDATE INLOADSHEETDTL SET Status = 4 WHERE ShipmentNo = 'SHJ00001'");
    EXPECT_THAT(offered(1), ElementsAre("SHD00001", "SHD00006", "SHD00008", "SHD00009"));
    // Nothing dated after the sheet, and nothing of another site.
    execute("UPDATE INLOADSHEET SET TrDate = current_date - 1");
    // The filter is off and SHD00001 was freed above, so SHD00001, SHD00002 and SHD00006 are
    // missing for their date alone.
    EXPECT_THAT(offered(0), ElementsAre("SHD00008", "SHD00009"));
    GLO.FILTERBYDISPATCH = 0;
    // Changed in the buffer only, and opened without offered(), whose fetch would bring the stored
    // JKT sheet back. Today's date lifts the limit of the step before, which leaves the site as
    // the reason for the empty list.
    buffer<INLOADSHEET>().SiteID = "SBY";
    buffer<INLOADSHEET>().TrDate = Date::today();
    open(
        INSELECTSHIPMENT, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); },
        WindowRequest::Select);
}

TEST_F(LoadSheetPickers, TheChosenShipmentAndDispatchAreHandedBack)
{
    GLO.FILTERBYDISPATCH = 0;
    buffer<INLOADSHEET>().fetch("JKT", 1);
    EXPECT_EQ(open(
                  INSELECTSHIPMENT,
                  [&](Screen picker) {
                      EXPECT_EQ(picker.title(), "Select Shipment to load");
                      picker.choose("SHD00006").press("&Select");
                  },
                  WindowRequest::Select),
              WindowResponse::Completed);
    EXPECT_EQ(buffer<VSHIPMENTLOADSHEET>().TrNo, "SHD00006");

    // A reference to the shared buffer, so it shows the picked row once the window has closed,
    // without another fetch.
    auto& dispatch = buffer<QJDISPATCH>();
    EXPECT_EQ(open(
                  SELECTDISPATCH,
                  [&](Screen picker) {
                      EXPECT_THAT(picker.rows(),
                                  ElementsAre("NORTH|North Jakarta round", "SOUTH|South Jakarta round"));
                      picker.choose("SOUTH").press("&Select");
                  },
                  WindowRequest::Select),
              WindowResponse::Completed);
    EXPECT_EQ(dispatch.VehicleID, "B9002");
    EXPECT_EQ(open(
                  SELECTDISPATCH, [&](Screen picker) { picker.press("E&xit"); }, WindowRequest::Select),
              WindowResponse::Cancelled);
}

TEST_F(LoadSheetPickers, TheSuitesVehicleAndEmployeePickersListTheirRows)
{
    open(
        QJ_SELECTVEHICLE,
        [&](Screen picker) {
            EXPECT_THAT(firstCells(picker.rows()), ElementsAre("B9001", "B9002", "B9003"));
        },
        WindowRequest::Select);
    open(
        QJ_SELECTEMPLOYEE,
        [&](Screen picker) {
            EXPECT_THAT(firstCells(picker.rows()), ElementsAre("ADI", "BUDI", "EKO", "HARI", "JOKO"));
        },
        WindowRequest::Select);
}

} // namespace
} // namespace kestramole
