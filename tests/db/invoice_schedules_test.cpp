#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A session offered the instalments of the kind due within the days, as the parameter window fills one.
void offer(int session, const char* days, int useProject, int code)
{
    execute("INSERT INTO TEMP_PSINVOICESCH (Session_, SiteID, Sys, No_) VALUES ($1, 'JKT', 0, 0)"
            " ON CONFLICT DO NOTHING",
            session);
    execute("SELECT PS_InvSchToProcess($1, $2, $3, 'JKT', 'NSD', $4)", session, days, useProject, code);
}

std::vector<std::string> offered(int session)
{
    return queryRows("SELECT TRNo, No_, ItemID, Amount, DueDate - current_date, ProjectID, Process_"
                     " FROM TEMP_PSINVOICESCH WHERE Session_ = $1 AND No_ <> 0 ORDER BY TRNo, No_",
                     session);
}

/// Marks every row of the session, the placeholder too, which must not count.
void markAll(int session)
{
    execute("UPDATE TEMP_PSINVOICESCH SET Process_ = 1 WHERE Session_ = $1", session);
}

int bill(int session, const char* type, const char* useProject, int code)
{
    return query<int>("SELECT PS_InvSchToIN($1, $2, $3, 'CLERK', $4)", session, type, useProject, code);
}

std::vector<std::string> billingLines(const char* type)
{
    return queryRows(
        "SELECT h.TrNo, h.TrDate = current_date, h.OrderNo, coalesce(h.SuppID, h.CustBillTo),"
        " h.ProjectID, h.NetAmt, d.ItemID, d.Qty, d.GrossAmt, d.TaxAmt, d.Rounding, d.NetAmt,"
        " d.OrderNo, d.OrderLineNo, d.InvSchNo,"
        " (SELECT sum(t.TaxAmt) FROM INTRANSTAXDTL t WHERE (t.SiteID, t.Sys) = (h.SiteID, h.Sys)),"
        " (SELECT count(*) FROM INTRANSHDRAPPROVAL a WHERE (a.SiteID, a.Sys) = (h.SiteID, h.Sys))"
        " FROM INTRANSHDR h JOIN INTRANSDTL d USING (SiteID, Sys) WHERE h.TrType = $1"
        " AND d.InvSchNo <> 0 ORDER BY h.TrNo",
        type);
}

using InvoiceSchedules = DatabaseTest;

TEST_F(InvoiceSchedules, TheSessionIsOfferedTheUnbilledInstalmentsDueWithinTheDays)
{
    // SO00005 is a project order: its first half is due today, its second in 30 days.
    offer(1, "0", 1, 52);
    EXPECT_THAT(offered(1), ElementsAre("SO00005|1|INSTALL|6500000|0|P-TOWER|0"));
    offer(1, "30", 1, 52);
    EXPECT_THAT(offered(1), ElementsAre("SO00005|1|INSTALL|6500000|0|P-TOWER|0",
                                        "SO00005|2|INSTALL|6500000|30|P-TOWER|0"));
    // Without a project, and of purchase orders: PO00001's delivery charge in thirds.
    offer(2, "30", 0, 52);
    EXPECT_THAT(offered(2), IsEmpty());
    offer(3, "31", 0, 51);
    EXPECT_THAT(offered(3), ElementsAre("PO00001|1|FREIGHT|110000|0||0", "PO00001|2|FREIGHT|110000|30||0"));
    // Another entity's orders are not offered.
    execute("SELECT PS_InvSchToProcess(4, '90', 0, 'JKT', 'NSR', 51)");
    EXPECT_THAT(offered(4), IsEmpty());
}

TEST_F(InvoiceSchedules, EachMarkedInstalmentBecomesOneDocumentThatComesToItsAmount)
{
    offer(1, "30", 1, 52);
    markAll(1);
    EXPECT_EQ(bill(1, "SHJ", "1", 52), 2);
    // 6,500,000 with VAT of 10 % on the installation: 5,909,090.9091 and 590,909.09 in steps of a cent,
    // and the 0.0009 left over as the line's rounding.
    EXPECT_THAT(billingLines("SHJ"),
                ElementsAre("SHJ00002|t|SO00005|C002|P-TOWER|6500000|INSTALL|1|5909090.9091|590909.09|0.0009|"
                            "6500000|SO00005|0|1|590909.09|2",
                            "SHJ00003|t|SO00005|C002|P-TOWER|6500000|INSTALL|1|5909090.9091|590909.09|0.0009|"
                            "6500000|SO00005|0|2|590909.09|2"));
    // Each has its approvers, Ann and Bob. The order's goods stay to be shipped; only the instalments are
    // billed, and never twice.
    EXPECT_EQ(query<Decimal>("SELECT d.QtyShipped FROM PSTRANSDTL d JOIN PSTRANSHDR o USING (SiteID, Sys)"
                             " WHERE o.TrNo = 'SO00005'"),
              0);
    EXPECT_EQ(bill(1, "SHJ", "1", 52), 0);
    offer(2, "30", 1, 52);
    EXPECT_THAT(offered(2), IsEmpty());
}

TEST_F(InvoiceSchedules, ReceivingsBillThePurchaseOrdersInstalmentsAndAMovedDueDateStays)
{
    offer(1, "30", 0, 51);
    execute("UPDATE TEMP_PSINVOICESCH SET Process_ = 1, DueDate = current_date + 3 WHERE Session_ = 1"
            " AND No_ = 1");
    EXPECT_EQ(bill(1, "RCP", "0", 51), 1);
    // 110,000 is 100,000 and VAT of 10,000, with nothing over.
    EXPECT_THAT(
        billingLines("RCP"),
        ElementsAre("RCP00001|t|PO00001|S001||110000|FREIGHT|1|100000|10000|0|110000|PO00001|0|1|10000|2"));
    EXPECT_EQ(query<int>("SELECT s.DueDate - current_date FROM PSINVOICESCH s JOIN PSTRANSHDR o"
                         " USING (SiteID, Sys) WHERE o.TrNo = 'PO00001' AND s.No_ = 1"),
              3);
}

TEST_F(InvoiceSchedules, AnInstalmentThatCannotBeBilledIsLeftOutWholeAndTheOthersAreMade)
{
    offer(1, "30", 1, 52);
    markAll(1);
    // Goods cannot bill an instalment: the second half is left out, with no header, line or approver.
    execute("UPDATE PSINVOICESCH SET ItemID = 'PEN' WHERE No_ = 2");
    const auto documentsBefore = query<int>("SELECT count(*) FROM INTRANSHDR");
    EXPECT_EQ(bill(1, "SHJ", "1", 52), 1);
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR"), documentsBefore + 1);
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSDTL WHERE InvSchNo = 2"), 0);
    // A void document gives its instalment back to be billed.
    execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE TrNo = 'SHJ00002'");
    offer(2, "0", 1, 52);
    EXPECT_THAT(offered(2), ElementsAre("SO00005|1|INSTALL|6500000|0|P-TOWER|0"));
}

TEST_F(InvoiceSchedules, ATypeThatCannotBillInstalmentsIsRefused)
{
    offer(1, "30", 1, 52);
    markAll(1);
    for (const auto* type : {"SHM", "SHA", "RCP", "SHX"})
        EXPECT_THAT(failureOf([&] { bill(1, type, "1", 52); }), testing::Not(IsEmpty())) << type;
    EXPECT_THAT(billingLines("SHM"), IsEmpty());
}

using InvoiceSchedulesAtOnce = CommittingTest;

TEST_F(InvoiceSchedulesAtOnce, TwoWorkstationsBillingAtOnceBillAnInstalmentOnce)
{
    for (int session : {1, 2}) {
        offer(session, "0", 1, 52);
        markAll(session);
    }
    std::vector<int> made(2);
    const auto failures = concurrently(2, [&](int n) { made[n] = bill(n + 1, "SHJ", "1", 52); });
    EXPECT_THAT(failures, IsEmpty());
    EXPECT_EQ(made[0] + made[1], 1);
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSDTL WHERE OrderNo = 'SO00005' AND InvSchNo = 1"), 1);
}

} // namespace
} // namespace kestramole
