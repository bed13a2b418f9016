/*
 * Opens the point-of-sale lookup windows through the screen harness and compares the rows they
 * show, columns parted by a bar, with the rows expected. Several tests insert decoy rows beside
 * the demo data, so a row absent from the expectation proves a filter. A picker and its caller
 * share a record buffer: the test puts a key there, opens the window with a Select request and
 * reads the choice from the same buffer afterwards. Rows have to be read inside the callback,
 * while the window is up.
 */
#include "platform/suite/globals.h"
#include "records/CACRCONTRAACCLIST.h"
#include "records/CATRTYPE.h"
#include "records/POS_STATIONBAL.h"
#include "records/RPTRTYPE.h"
#include "src/pos/pos.h"
#include "tests/support/screen.h"

// The demo company's invoice types at JKT for NSD: INV and INJ bill shipments, CRN and CRJ credit returns,
// ARD and ARC adjust; its cash types are CR (receipt), CQ (cheque receipt) and CD (disbursement), and its
// one contra-account list is RETURNS.

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view sortButton = "Click again for reverse sorting,|without changing the sort by.";

class PosPickers : public ScreenTest {
protected:
    std::vector<std::string> listed(void (*picker)())
    {
        std::vector<std::string> rows;
        // The callback copies the rows and chooses nothing.
        open(
            picker, [&](Screen window) { rows = window.rows(); }, WindowRequest::Select);
        return rows;
    }
};

TEST_F(PosPickers, InvoiceTypesOfTheLoginsSiteAndEntityForEachDefault)
{
    // Left out: another site's, a type numbered by hand, one of payables, one kept for the suite, and
    // one that bills orders, which only the sales-invoice picker minds.
    execute("INSERT INTO RPTRTYPE (TrType, Description, TransCode, Numbering, EntityID, SiteID, DC, RP_,"
            " System_, UseOrder, XRType) VALUES"
            " ('INS', 'Surabaya invoice', 3, '5', 'NSD', 'SBY', 'D', 1, 0, 0, 'COM'),"
            " ('INH', 'Invoice by hand', 3, '1', 'NSD', 'JKT', 'D', 1, 0, 0, 'COM'),"
            " ('PIN', 'Purchase invoice', 3, '5', 'NSD', 'JKT', 'D', 0, 0, 0, 'COM'),"
            " ('SYS', 'System invoice', 4, '5', 'NSD', 'JKT', 'C', 1, 1, 0, 'COM'),"
            " ('INO', 'Order invoice', 3, '5', 'NSD', 'JKT', 'D', 1, 0, 1, 'COM'),"
            " ('CRO', 'Order credit', 4, '5', 'NSD', 'JKT', 'C', 1, 0, 1, 'COM'),"
            " ('CRD', 'Debit return', 4, '5', 'NSD', 'JKT', 'D', 1, 0, 0, 'COM')");
    // INS drops out by its site, INH by Numbering '1', PIN by RP_ 0 and INO by UseOrder 1. What
    // stays is ordered by TrType, INJ before INV.
    EXPECT_THAT(listed(POS_SALESINVTYPE),
                ElementsAre("INJ|Project invoice|3|COM", "INV|Sales invoice|3|COM"));
    // CRO stays although UseOrder is 1. SYS is dropped for System_ 1, and CRD because its DC is
    // 'D' where a return has to credit.
    EXPECT_THAT(listed(POS_RETURNINVTYPE), ElementsAre("CRJ|Project credit note|4|COM",
                                                       "CRN|Credit note|4|COM", "CRO|Order credit|4|COM"));
    EXPECT_THAT(listed(POS_DBADJTYPE), ElementsAre("ARD|Debit adjustment|13|COM"));
    EXPECT_THAT(listed(POS_CRADJTYPE), ElementsAre("ARC|Credit adjustment|34|COM"));

    // Another entity sees none of them, and the site and entity are those of the moment the window opens.
    GLO.CURRENTENTITYID = "NSR";
    // The login's site is unchanged here, so the entity alone empties a list that had two rows
    // before.
    EXPECT_THAT(listed(POS_SALESINVTYPE), IsEmpty());
}

TEST_F(PosPickers, CashTypesForEachDefaultWhateverTheirSite)
{
    // None of these rows names a site, and CRC is listed all the same.
    execute(
        "INSERT INTO CATRTYPE (TrType, Description, COAID, Numbering, DocType, IO, Checks_, System_) VALUES"
        " ('CRC', 'Receipt taking cheques', 1100, '2', '1', 1, 1, 0),"
        " ('CRH', 'Receipt by hand', 1100, '1', '1', 1, 0, 0),"
        " ('CRS', 'System receipt', 1100, '2', '1', 1, 0, 1),"
        " ('CQN', 'Cheque without cheques', 1100, '2', '5', 1, 0, 0)");
    // CRC shows that Checks_ does not keep a type out of the receipts. CRH is dropped for
    // Numbering '1' and CRS for System_ 1. The account 1100 is shown with a thousands separator.
    EXPECT_THAT(listed(POS_CARECEIPTTYPE),
                ElementsAre("CR|1,100|1|Cash receipt", "CRC|1,100|1|Receipt taking cheques"));
    // DocType '5' is not enough for a cheque type: CQN has it, but its Checks_ is 0.
    EXPECT_THAT(listed(POS_CACHECKSTYPE), ElementsAre("CQ|1,100|5|Cheque receipt"));
    EXPECT_THAT(listed(POS_CADISBURSTYPE), ElementsAre("CD|1,100|2|Cash disbursement"));
}

TEST_F(PosPickers, ContraListsOfTheEntitysAccountsThatRefundReturns)
{
    // Gives the list OTHER an account that belongs to another entity than the login's.
    execute("INSERT INTO GLCOA (COAID, Code, EntityID) VALUES (8100, '8100', 'NSR')");
    // Each row breaks one rule and meets the rest, so a row that turns up in the list names the
    // filter that was lost.
    execute("INSERT INTO CACRCONTRAACCLIST (ListID, Description, COAID, ConnType, PostAR_, AR_TransCode,"
            " FixedCOAID, Blocked_) VALUES"
            " ('BLOCKED', 'Blocked list', 4300, 2, 1, 13, 1, 1),"
            " ('OTHER', 'Of the retail entity', 8100, 2, 1, 13, 1, 0),"
            " ('NOACCOUNT', 'Without an account', NULL, 2, 1, 13, 1, 0),"
            " ('PAYABLES', 'To suppliers', 4300, 2, 1, 13, 0, 0)");
    EXPECT_THAT(listed(POS_RETURNCONTRAACC), ElementsAre("RETURNS|Refunds of returned goods|4300"));
}

TEST_F(PosPickers, SelectHandsBackTheRowAndExitKeepsTheCallersValue)
{
    // Held by reference, so what the picker writes on Select can be read here after the window has
    // closed.
    auto& type = buffer<RPTRTYPE>();
    type.TrType = "INV";
    auto response = open(
        POS_SALESINVTYPE,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Sales Invoice Trtype");
            // INJ is the top row, so the highlight on INV shows that the window starts from the
            // caller's value.
            EXPECT_EQ(picker.highlightedRow(), "INV|Sales invoice|3|COM");
            picker.choose("INJ").press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(type.TrType, "INJ");

    auto& list = buffer<CACRCONTRAACCLIST>();
    // KEPT is no list in the window. Had the exit copied the highlighted row, the buffer would
    // hold RETURNS.
    list.ListID = "KEPT";
    response = open(
        POS_RETURNCONTRAACC, [&](Screen picker) { picker.press("E&xit"); }, WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Cancelled);
    EXPECT_EQ(list.ListID, "KEPT");
}

TEST_F(PosPickers, TheSortTextsSortAndTheSortButtonReverses)
{
    open(
        POS_SALESINVTYPE,
        [&](Screen picker) {
            picker.chooseEntry("Sort By:", "Description");
            EXPECT_EQ(picker.rows().front(), "INJ|Project invoice|3|COM");
            picker.press(sortButton);
            // By type and by description INJ comes first, so the reversed order is the one that
            // brings INV to the front.
            EXPECT_EQ(picker.rows().front(), "INV|Sales invoice|3|COM");
            picker.chooseEntry("Sort By:", "XR Type");
            // Both rows have COM as XR Type, which leaves their order open; the count is what can
            // be checked.
            EXPECT_EQ(picker.rows().size(), 2);
        },
        WindowRequest::Select);
    auto& type = buffer<CATRTYPE>();
    type.TrType = "";
    open(
        POS_CARECEIPTTYPE, [&](Screen picker) { EXPECT_FALSE(picker.isVisible("&Insert")); },
        WindowRequest::Select);
}

TEST_F(PosPickers, TheShiftPickerListsTheClosedShiftsOfTheStationGiven)
{
    execute("INSERT INTO POS_STATIONBAL (StationID, ShiftID, CashierID, Closed_) VALUES"
            " ('TILL1', 2, 'RUDI', 0), ('TILL1', 3, 'NOBODY', 1), ('TILL2', 4, 'RUDI', 1)");
    // This picker takes the station as an argument, which listed() cannot pass on, so the call is
    // wrapped in a lambda.
    const auto shiftsOf = [&](const char* station) {
        std::vector<std::string> rows;
        open([&] { POS_STATIONSHIFT(station); }, [&](Screen picker) { rows = picker.rows(); },
             WindowRequest::Select);
        return rows;
    };
    // A cashier whom the office does not know closed shift 3; an open shift is never offered.
    EXPECT_THAT(shiftsOf("TILL1"), ElementsAre("1|Citra Lestari", "3|"));
    // TILL2's own shift 1 is still open in the demo data, which leaves shift 4.
    EXPECT_THAT(shiftsOf("TILL2"), ElementsAre("4|Rudi Hartono"));
    // An empty station finds no shift instead of those of every station. In the call that follows,
    // TILL2 and its five blanks fill the ten characters that count.
    EXPECT_THAT(shiftsOf(""), IsEmpty());
    // Only the first ten characters name the station.
    EXPECT_THAT(shiftsOf("TILL2     AND MORE"), ElementsAre("4|Rudi Hartono"));

    auto& shift = buffer<POS_STATIONBAL>();
    const auto response = open([] { POS_STATIONSHIFT("TILL1"); },
                               [&](Screen picker) {
                                   EXPECT_EQ(picker.title(), "POS Station Shift");
                                   // The row is found by the cashier's name, but what comes back
                                   // is the shift number.
                                   picker.choose("Citra Lestari").press("&Select");
                               },
                               WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(shift.ShiftID, 1);
}

TEST_F(PosPickers, TheStationPickerListsEveryStation)
{
    // TILL2 is listed although its shift is still open: unlike the shift picker, this one does not
    // look at Closed_.
    EXPECT_THAT(listed(::POS_STATION), ElementsAre("TILL1|Shop counter", "TILL2|Kiosk in the lobby"));
}

} // namespace
} // namespace kestramole
