/*
 * Opens the installment, payment and fine inquiries on the demo data and compares their rows,
 * totals and buttons. The screens get no arguments: the lessee is whatever record the LS_LESSEE
 * buffer holds, and the list of payments goes by the installment in the VLS_OUTSTANDING buffer. A
 * test therefore fetches the record first and opens the screen afterwards. Extra schedules, fines
 * and voided documents are arranged with SQL before the screen that must show them is opened.
 */
#include "platform/values/picture.h"
#include "records/LS_LESSEE.h"
#include "records/VLS_OUTSTANDING.h"
#include "src/financing/lessees/lessees.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;

// Sari (LJ00001) pays off the printer she bought on credit last month in six installments of 500,000 and
// 50,000 interest: the first is paid in part, once before it fell due and once late, and fined 25,000; a
// payment on the second stands on a voided cash document.
/// The invoice that billed the shipment of the financed printer, serial PRN-1005.
std::string printerInvoice()
{
    // Goes from the invoice line to its shipment line and from there to the lot, because the
    // serial number is found on the shipment. Voided invoices are left out, so that a single
    // number comes back.
    return query<std::string>(
        "SELECT i.TrNo FROM RPTRANSHDR i JOIN RPTRANSDTL d USING (SiteID, Sys)"
        " JOIN INTRANSHDR h ON h.TrNo = d.ShipmentTRNo"
        " JOIN INTRANSLOT l ON (l.SiteID, l.Sys, l.LineNo) = (h.SiteID, h.Sys, d.ShipmentLineNo)"
        " WHERE l.LotID = 'PRN-1005' AND i.Void_ = 0");
}

/// The first installment fell due on the last day of last month.
std::string firstDue()
{
    // Run on 15 March 2026, this goes back to 1 March and then one day further, to 28 February.
    // Computing it in the database uses the same current_date as the rows the tests insert.
    return formatted(query<Date>("SELECT (date_trunc('month', current_date) - interval '1 day')::date"),
                     "@d6-");
}

// Every test starts with Sari as the current lessee; those about a lessee without installments
// fetch another one over her.
class Inquiries : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        buffer<LS_LESSEE>().fetch("LJ00001");
    }
};

TEST_F(Inquiries, InstallmentsShowWhatIsScheduledPaidAndOpenWithTheirTotals)
{
    open(TOUTSTANDING, [&](Screen inquiry) {
        ASSERT_EQ(inquiry.rows().size(), 6U);
        // The amounts stand in threes of scheduled, paid and open: 550,000 - 450,000 = 100,000 in
        // all, 500,000 - 400,000 = 100,000 of principal, and 50,000 - 50,000 = 0 of interest.
        EXPECT_EQ(inquiry.rows()[0], "APP-JKT-0001|CF-JKT-0001|" + printerInvoice() + "|1|" + firstDue() +
                                         "|550,000.00|450,000.00|100,000.00|500,000.00|400,000.00|100,000.00|"
                                         "50,000.00|50,000.00|0.00");
        // Six installments of 550,000 make 3,300,000, and less the 450,000 paid on the first they
        // leave 2,850,000. The payment on the voided cash document adds nothing to the paid
        // totals.
        const std::pair<const char*, const char*> totals[] = {
            {"Total Scheduled Amount:", "3,300,000.00"},   {"Total Paid Amount:", "450,000.00"},
            {"Total Discrepancy Amount:", "2,850,000.00"}, {"Total Scheduled Principal:", "3,000,000.00"},
            {"Total Paid Principal:", "400,000.00"},       {"Total Discrepancy Principal:", "2,600,000.00"},
            {"Total Scheduled Interest:", "300,000.00"},   {"Total Paid Interest:", "50,000.00"},
            {"Total Discrepancy Interest:", "250,000.00"},
        };
        for (const auto& [prompt, total] : totals) EXPECT_EQ(inquiry.value(prompt), total) << prompt;
        inquiry.press("E&xit");
    });
}

TEST_F(Inquiries, LinesWithoutAnApplicationAreListedButNotTotalled)
{
    // The empty AppNo is what keeps this schedule out of the totals.
    execute("INSERT INTO LS_SCHEDULE (SiteID, Sys, TrNo, CFNo, AppNo, CustID) "
            "VALUES ('JKT', 2, 'FIN00002', 'CF-JKT-0002', '', 'LJ00001')");
    execute("INSERT INTO LS_INSTALLMENT (SiteID, Sys, No_, DueDate, PrincipalAmt, InterestAmt) "
            "VALUES ('JKT', 2, 1, current_date, 100000, 0)");
    open(TOUTSTANDING, [&](Screen inquiry) {
        // The seventh row is listed, but its 100,000 does not raise the total to 3,400,000.
        EXPECT_EQ(inquiry.rows().size(), 7U);
        EXPECT_EQ(inquiry.value("Total Scheduled Amount:"), "3,300,000.00");
        inquiry.press("E&xit");
    });
}

TEST_F(Inquiries, InstallmentsStandBySiteThenScheduleThenNumber)
{
    execute("INSERT INTO LS_SCHEDULE (SiteID, Sys, TrNo, CFNo, AppNo, CustID) VALUES"
            " ('JKT', 2, 'INVJ2', 'CF-JKT-0002', 'APP-JKT-0002', 'LJ00001'),"
            " ('SBY', 1, 'INVS1', 'CF-SBY-0001', 'APP-SBY-0001', 'LJ00001')");
    // Both new installments have number 1, so ordering by number before site and schedule would
    // put them ahead of Sari's second.
    execute(
        "INSERT INTO LS_INSTALLMENT (SiteID, Sys, No_, DueDate, PrincipalAmt, InterestAmt, FineAmt) VALUES"
        " ('JKT', 2, 1, current_date, 100000, 0, 0), ('SBY', 1, 1, current_date, 100000, 0, 0)");
    open(TOUTSTANDING, [&](Screen inquiry) {
        std::vector<std::string> order;
        // Keeps the first two columns. "APP-JKT-0001" is 12 characters with its bar at position
        // 12, so the search from 13 finds the second bar, at 24.
        for (const auto& row : inquiry.rows()) order.push_back(row.substr(0, row.find('|', 13)));
        EXPECT_THAT(order, ElementsAre("APP-JKT-0001|CF-JKT-0001", "APP-JKT-0001|CF-JKT-0001",
                                       "APP-JKT-0001|CF-JKT-0001", "APP-JKT-0001|CF-JKT-0001",
                                       "APP-JKT-0001|CF-JKT-0001", "APP-JKT-0001|CF-JKT-0001",
                                       "APP-JKT-0002|CF-JKT-0002", "APP-SBY-0001|CF-SBY-0001"));
        inquiry.press("E&xit");
    });
}

TEST_F(Inquiries, AnInstallmentOpensThePaymentsOfLiveCashDocumentsOnly)
{
    open(TOUTSTANDING, [&](Screen inquiry) {
        // The button follows the chosen row: installment 2 has just the voided payment,
        // installment 1 has two live ones.
        inquiry.choose("2");
        EXPECT_FALSE(inquiry.isEnabled("Paid with...")) << "the voided payment paid nothing";
        inquiry.choose("1");
        ASSERT_TRUE(inquiry.isEnabled("Paid with..."));
        inquiry.press("Paid with...", [&](Screen payments) {
            EXPECT_EQ(payments.title(), "Paid with...");
            ASSERT_EQ(payments.rows().size(), 2U);
            // The 26 characters cover the first three columns with their bars: 8 + 1 + 7 + 1 + 8 +
            // 1. The rest of the row is not compared.
            EXPECT_EQ(payments.rows()[0].substr(0, 26), "PMT00001|CR00001|BCA-7781|");
            EXPECT_EQ(payments.rows()[1].substr(0, 26), "PMT00002|CR00002|BCA-7790|");
            payments.press("E&xit");
        });
        inquiry.press("E&xit");
    });
    // The list of payments itself leaves out those of a voided cash document.
    buffer<VLS_OUTSTANDING>().fetch("JKT", 1, 2);
    // Opened directly on installment 2, since the inquiry keeps its button disabled for it.
    open(TPAIDWITH, [&](Screen payments) {
        EXPECT_THAT(payments.rows(), ElementsAre());
        payments.press("E&xit");
    });
    // With the cash document live again the same payment appears, so it was the void mark that hid
    // it.
    execute("UPDATE CATRHDR SET Void_ = 0 WHERE TrNo = 'CR00003'");
    open(TPAIDWITH, [&](Screen payments) {
        EXPECT_EQ(payments.rows().size(), 1U);
        payments.press("E&xit");
    });
}

TEST_F(Inquiries, FinesShowWhatIsLetOffReceivedAndPaidWithTheirReceipts)
{
    open(TFINEAMTSCH, [&](Screen inquiry) {
        EXPECT_EQ(inquiry.title(), "FineAmt/Sch");
        // Only the fined installment is listed, not all six. Of the 25,000 fined 5,000 is let off,
        // and the remaining 20,000 was received and paid, which leaves 0.00.
        EXPECT_THAT(inquiry.rows(), ElementsAre("1|CF-JKT-0001|" + firstDue() +
                                                "|25,000.00|5,000.00|20,000.00|20,000.00|0.00"));
        EXPECT_EQ(inquiry.value("Total Fine Amount:"), "25,000.00");
        EXPECT_EQ(inquiry.value("Total Fine Discount:"), "5,000.00");
        // These two prompts have no colon, unlike the two above, and are looked up that way.
        EXPECT_EQ(inquiry.value("Total Fine Receipt"), "20,000.00");
        EXPECT_EQ(inquiry.value("Total Fine Paid"), "20,000.00");
        inquiry.choose("CF-JKT-0001").press("&Paid With", [&](Screen receipts) {
            EXPECT_EQ(receipts.rows().size(), 1U);
            EXPECT_EQ(receipts.rows().front().substr(0, 8), "CR00002|");
            receipts.press("E&xit");
        });
        inquiry.press("E&xit");
    });
}

TEST_F(Inquiries, AFineWithoutReceiptsStillOpensItsEmptyListAndTotalsKeepTwoPlaces)
{
    // The third decimal tests the rounding: 25,000 + 1,000.125 = 26,000.125, shown as 26,000.13.
    execute("UPDATE LS_INSTALLMENT SET FineAmt = 1000.125 WHERE No_ = 3");
    open(TFINEAMTSCH, [&](Screen inquiry) {
        EXPECT_EQ(inquiry.rows().size(), 2U);
        EXPECT_EQ(inquiry.value("Total Fine Amount:"), "26,000.13");
        // Unlike "Paid with...", this button can be pressed for a row that has nothing to list.
        inquiry.choose("3").press("&Paid With", [&](Screen receipts) {
            EXPECT_THAT(receipts.rows(), ElementsAre());
            receipts.press("E&xit");
        });
        inquiry.press("E&xit");
    });
}

TEST_F(Inquiries, ALesseeWithoutInstallmentsOrFinesShowsNothingAndZeros)
{
    // Replaces Sari in the buffer, so both inquiries below open for a lessee without schedules.
    buffer<LS_LESSEE>().fetch("LS00001");
    open(TOUTSTANDING, [&](Screen inquiry) {
        EXPECT_THAT(inquiry.rows(), ElementsAre());
        EXPECT_EQ(inquiry.value("Total Discrepancy Interest:"), "0.00");
        inquiry.press("E&xit");
    });
    open(TFINEAMTSCH, [&](Screen inquiry) {
        EXPECT_THAT(inquiry.rows(), ElementsAre());
        EXPECT_EQ(inquiry.value("Total Fine Paid"), "0.00");
        inquiry.press("E&xit");
    });
}

TEST_F(Inquiries, AnEmptyFineListShowsNoReceiptsOfAFineLookedAtBefore)
{
    // Looking at the receipts of Sari's fine first gives the second opening something it could
    // wrongly carry over.
    open(TFINEAMTSCH, [&](Screen inquiry) {
        inquiry.choose("CF-JKT-0001").press("&Paid With", [&](Screen receipts) {
            EXPECT_EQ(receipts.rows().size(), 1U);
            receipts.press("E&xit");
        });
        inquiry.press("E&xit");
    });
    buffer<LS_LESSEE>().fetch("LS00001");
    open(TFINEAMTSCH, [&](Screen inquiry) {
        // No row is chosen because there is none; the receipts must then be empty and not those of
        // the fine seen before.
        inquiry.press("&Paid With", [&](Screen receipts) {
            EXPECT_THAT(receipts.rows(), ElementsAre());
            receipts.press("E&xit");
        });
        inquiry.press("E&xit");
    });
}

} // namespace
} // namespace kestramole
