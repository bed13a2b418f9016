/*
 * Opens list and picker windows through ScreenTest and checks the rows they show or the record
 * they hand back. The windows take their customer or supplier from the shared record buffers, so
 * each test fetches that record before it opens a window. Pickers are opened with
 * WindowRequest::Select and leave the chosen record in the same kind of buffer. The expected
 * numbers come from the demo data.
 */
#include "platform/suite/suite_windows.h"
#include "records/APSUPPLIER.h"
#include "records/ARCUSTOMER.h"
#include "records/QJDELIVERYMTD.h"
#include "records/QJXRPERIOD.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class SuiteWindows : public ScreenTest {
protected:
    /// The first cell of each row.
    static std::vector<std::string> firstCells(Screen& list)
    {
        std::vector<std::string> cells;
        // A row comes as one text with its cells parted by '|'. A row without one is kept whole,
        // since substr() then runs to the end.
        for (const auto& row : list.rows()) cells.push_back(row.substr(0, row.find('|')));
        return cells;
    }
};

TEST_F(SuiteWindows, SalesOrdersOfTheCustomerAndThoseLeftToShip)
{
    buffer<ARCUSTOMER>().fetch("C001");
    // Closing this order sets the two windows apart: the history must still show it, while the
    // list of orders left to ship must not.
    execute("UPDATE PSTRANSHDR SET Closed = 1 WHERE TrNo = 'SO00002'");
    open(
        TM_SOHISTORY,
        [&](Screen list) {
            EXPECT_THAT(list.title(), HasSubstr("C001 Toko Maju Jaya"));
            const auto orders = firstCells(list);
            EXPECT_THAT(orders, Contains("SO00009")); // not approved yet
            EXPECT_THAT(orders, Contains("SO00002"));
            EXPECT_THAT(orders, Not(Contains("WO00001")));
            EXPECT_THAT(orders, Not(Contains("SO00003"))); // another customer's
        },
        WindowRequest::None);
    open(
        TM_SOOUTSTANDING,
        [&](Screen list) {
            const auto orders = firstCells(list);
            EXPECT_THAT(orders, Contains("SO00001"));
            // Not approved, so it is not waiting to be shipped although the history lists it.
            EXPECT_THAT(orders, Not(Contains("SO00009")));
            EXPECT_THAT(orders, Not(Contains("SO00002")));
        },
        WindowRequest::None);
}

TEST_F(SuiteWindows, AccountsOfTheCustomerAndOfTheSupplier)
{
    buffer<ARCUSTOMER>().fetch("C002");
    open(
        TARADVANCE,
        [&](Screen list) {
            EXPECT_THAT(list.rows(), ElementsAre(HasSubstr("ADV00001|"), HasSubstr("ADV00002|")));
        },
        WindowRequest::None);
    open(
        TCUSTSTATEMENT,
        [&](Screen list) {
            // The demo's invoiced project shipment stands beside the customer's two advances.
            EXPECT_THAT(list.rows(),
                        ElementsAre(HasSubstr("ADV00001|Advance|IDR|0.00|200,000.00"), HasSubstr("ADV00002"),
                                    HasSubstr("|Invoice|IDR|5,200,000.00|")));
        },
        WindowRequest::None);
    buffer<APSUPPLIER>().fetch("S001");
    open(
        TAPADVANCE, [&](Screen list) { EXPECT_THAT(firstCells(list), ElementsAre("APA00001")); },
        WindowRequest::None);
    open(
        TM_POHISTORY, [&](Screen list) { EXPECT_THAT(firstCells(list), ElementsAre("PO00001", "PO00002")); },
        WindowRequest::None);
    // Switching the buffer to another supplier changes what the next window is about; here no row
    // is highlighted.
    buffer<APSUPPLIER>().fetch("S002");
    open(
        TSUPPSTATEMENT, [&](Screen list) { EXPECT_FALSE(list.highlightedRow()); }, WindowRequest::None);
}

TEST_F(SuiteWindows, RatePeriodPickerOpensAtThePeriodGivenAndHandsBackTheChoice)
{
    // The reference is taken before the picker opens and read after it has closed, so it shows
    // what the picker wrote into the buffer.
    auto& period = buffer<QJXRPERIOD>();
    // The lambda is needed to pass the period, which the picker should start from.
    const auto response = open([] { SELECTVIEWXRRATE(101); },
                               [&](Screen picker) {
                                   // The highlight is checked before choosing, as choose() moves
                                   // on to another row.
                                   EXPECT_THAT(picker.highlightedRow(), testing::Optional(HasSubstr("|TAX")));
                                   // Period 2 differs from the 101 that the picker was opened
                                   // with, so handing back the starting period would fail the
                                   // checks below.
                                   picker.choose("2").press("&Select");
                               },
                               WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(period.XRPeriod, 2);
    EXPECT_EQ(period.XRType, "COM");
}

TEST_F(SuiteWindows, DeliveryMethodPickerHandsBackTheChoice)
{
    auto& method = buffer<QJDELIVERYMTD>();
    const auto response = open(
        TQJDELIVERYMTD, [&](Screen picker) { picker.choose("COURIER").press("&Select"); },
        WindowRequest::Select);
    // Checked besides the buffer, because it tells that the window closed with a choice made.
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(method.DeliveryMtdID, "COURIER");
}

} // namespace
} // namespace kestramole
