/*
 * Checks the three pickers from which a legal document gets its sale, the line of that sale and
 * the lot shipped. They take their context from shared record buffers or, for the lot, from
 * arguments, and leave the chosen record in a buffer as well. The tests therefore fill the buffers
 * before opening a picker and read them after it closes. The response tells whether something was
 * selected or the picker was left.
 */
#include "records/INTRANSLOT.h"
#include "records/LS_LEGALDOCS.h"
#include "records/RPTRANSDTL.h"
#include "records/RPTRANSHDR.h"
#include "src/financing/financing.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SalePickers : public ScreenTest {
protected:
    /// The printer's invoice, as the legal-document form last read it.
    RPTRANSHDR& theInvoice()
    {
        // This is the shared buffer itself and not a copy. The line picker goes by the invoice
        // last read into it, so reading another one in between would change both its list and what
        // this reference shows.
        auto& invoice = buffer<RPTRANSHDR>();
        // The invoice is found through its line for the item PRINTER. The two columns passed as
        // parameters tie that line to its own header.
        invoice.fetchWhere(composedSql("EXISTS (SELECT FROM RPTRANSDTL d WHERE (d.SiteID, d.Sys) = ($1, $2)"
                                       " AND d.ItemID = 'PRINTER')",
                                       columnOf(invoice.SiteID), columnOf(invoice.Sys)));
        return invoice;
    }
};

TEST_F(SalePickers, TheInvoicePickerOffersOnlyTheCustomersApprovedSales)
{
    // Another sale of the customer that waits for approval; the project invoice is another customer's.
    execute("UPDATE RPTRANSHDR SET CustID = 'LJ00001', Approved = 0 WHERE CustID = 'C004'");
    // The number is taken out as text first, because the picker puts its choice into the same
    // buffer.
    const auto printersInvoice = theInvoice().TrNo.str();
    auto& document = buffer<LS_LEGALDOCS>();
    document.LesseeID = "LJ00001";
    const auto response = open(
        SELECTLS_TRANS,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Select Appication No");
            EXPECT_THAT(picker.rows(), ElementsAre(printersInvoice + "||IDR|LJ00001|Sari Wulandari"));
            EXPECT_FALSE(picker.isEnabled("&Insert"));
            picker.choose(printersInvoice).press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<RPTRANSHDR>().TrNo, printersInvoice);

    // With no lessee on the document the list is empty, and does not fall back to the sales of all
    // customers.
    document.LesseeID = "";
    open(
        SELECTLS_TRANS, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); }, WindowRequest::Select);
}

TEST_F(SalePickers, TheLinePickerOffersTheSerialNumberedLinesOfTheInvoiceLastRead)
{
    const auto& invoice = theInvoice();
    auto& document = buffer<LS_LEGALDOCS>();
    // Marks to be recognised afterwards. The picker lists the lines of the invoice in the buffer
    // and not of the one named here, and leaving it by Exit must not overwrite either field.
    document.FLSiteID = "SBY";
    document.FLSys = 77;
    const auto response = open(
        SELECTLS_TRANSDTL,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Select Line Detail from " + invoice.TrNo.str());
            // The installation carries no serial number; the printer does.
            EXPECT_THAT(picker.rows(), ElementsAre("2|PRINTER|Laser printer, duplex|"));
            picker.press("Exit");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Cancelled);
    // Looking is not choosing: the document stays on its own invoice.
    EXPECT_EQ(document.FLSiteID, "SBY");
    EXPECT_EQ(document.FLSys, 77);

    open(
        SELECTLS_TRANSDTL, [&](Screen picker) { picker.choose("PRINTER").press("&Select"); },
        WindowRequest::Select);
    // The chosen line arrives in its own buffer, belonging to the invoice that was read at the
    // start.
    const auto& line = buffer<RPTRANSDTL>();
    EXPECT_EQ(line.Sys, invoice.Sys);
    EXPECT_EQ(line.LineNo, 2);
}

TEST_F(SalePickers, TheLotPickerOffersTheUnitsOfThatShipmentLineOnly)
{
    // Sys identifies the shipment within its site. Together with the site and the line number it
    // is what the lot picker is given.
    const auto sys = query<int>("SELECT Sys FROM INTRANSHDR WHERE TrNo = 'SHD00001'");
    // SHD00001 ships ink on one line and two printers on another.
    const auto response =
        open([&] { SELECTLS_LOT("JKT", sys, 2); },
             [&](Screen picker) {
                 EXPECT_EQ(picker.title(), "Select Lot ID");
                 EXPECT_THAT(picker.rows(), ElementsAre("PRN-2001|PRINTER||E-9001|F-19001",
                                                        "PRN-2002|PRINTER||E-9002|F-19002"));
                 picker.choose("PRN-2002").press("&Select");
             },
             WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<INTRANSLOT>().LotID, "PRN-2002");
}

} // namespace
} // namespace kestramole
