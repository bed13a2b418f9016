#include "tests/support/database.h"

// The database's side of approving the documents that wait for an approver: the checks that only it can
// answer, and approving all that a search shows.

namespace kestramole {
namespace {

int sysOf(std::string_view number)
{
    return query<int>("SELECT Sys FROM INTRANSHDR WHERE SiteID = 'JKT' AND TrNo = $1", std::string{number});
}

std::string refusalOf(std::string_view number, int approverNo = 1)
{
    return query<std::string>("SELECT Step || ' ' || Message FROM pending_approval_refusal('JKT', $1, $2)",
                              sysOf(number), approverNo);
}

class PendingApprovalChecks : public DatabaseTest {};

TEST_F(PendingApprovalChecks, CostSimulationStaysWithinItsProjectsBudget)
{
    // The simulation issues two deliveries; the tower's budget allows two, then one.
    execute("INSERT INTO QJPROJECTITEMS VALUES ('P-TOWER', 'FREIGHT', 2)");
    execute("UPDATE INTRANSHDR SET ProjectID = 'P-TOWER' WHERE TrNo = 'SIM00001'");
    EXPECT_EQ(query<std::string>("SELECT INCS_ApproveCheckBudgetRemainError('JKT', $1)", sysOf("SIM00001")),
              "");
    EXPECT_EQ(refusalOf("SIM00001"), "");
    execute("UPDATE QJPROJECTITEMS SET Qty = 1 WHERE ProjectID = 'P-TOWER' AND ItemID = 'FREIGHT'");
    EXPECT_EQ(refusalOf("SIM00001"), "7 Budget of item FREIGHT in project P-TOWER is exceeded by 1.");
}

TEST_F(PendingApprovalChecks, AnswersOfTheOtherModulesChecks)
{
    // A receiving whose type belongs to another entity cannot book its assets.
    EXPECT_EQ(query<int>("SELECT FA_ValidityTRType('JKT', $1)", sysOf("RCV00002")), 1);
    execute("UPDATE QJTRTYPE SET EntityID = 'NSR' WHERE TrType = 'RCV'");
    EXPECT_EQ(refusalOf("RCV00002"), "8 Access denied !|Fixed Asset Type for Entity NSD is not valid.");
    execute("UPDATE QJTRTYPE SET EntityID = 'NSD' WHERE TrType = 'RCV'");

    // Goods received into the inspection bay need their sheet once manufacturing is in use.
    execute("UPDATE INTRANSDTL SET LocationID = 'QA' WHERE SiteID = 'JKT' AND Sys = $1", sysOf("RCV00002"));
    EXPECT_EQ(refusalOf("RCV00002"), "");
    execute("INSERT INTO QJCONFIG (Key_, Value_) VALUES ('PP_UseMFModule', '1')");
    EXPECT_EQ(refusalOf("RCV00002"),
              "16 Access denied !|Any details in QA location have no Inspection Sheet.");
    execute("INSERT INTO MFINSPECTIONSHEET VALUES ('IS-1', 'JKT', $1, 1)", sysOf("RCV00002"));
    EXPECT_EQ(refusalOf("RCV00002"), "");

    // A period without the second currency's rate cannot take a budget journal.
    EXPECT_EQ(
        query<int>("SELECT IN_CheckXRRateGL($1, '1', 2, 2)", query<std::string>("SELECT current_date::text")),
        0);
    execute("DELETE FROM QJXRATE WHERE Ccy2 = 'USD'");
    EXPECT_EQ(
        query<int>("SELECT IN_CheckXRRateGL($1, '1', 2, 2)", query<std::string>("SELECT current_date::text")),
        1);
}

TEST_F(PendingApprovalChecks, ConversionBalancesWhatWentInWithWhatCameOut)
{
    // Services count by their taxable amount: the delivery work goes in at 100,000.
    const auto sys = sysOf("CNV00001");
    execute("UPDATE INTRANSDTL SET Taxable = 100000 WHERE SiteID = 'JKT' AND Sys = $1", sys);
    EXPECT_EQ(refusalOf("CNV00001"), "");
    execute("UPDATE INTRANSDTL SET Taxable = 100000.0051 WHERE SiteID = 'JKT' AND Sys = $1 AND TransCode = 7",
            sys);
    EXPECT_EQ(refusalOf("CNV00001"),
              "11 Access denied !|Issued Component value is not same with Products Receipt value.");
    execute("UPDATE INTRANSDTL SET Taxable = 100000.005 WHERE SiteID = 'JKT' AND Sys = $1 AND TransCode = 7",
            sys);
    EXPECT_EQ(refusalOf("CNV00001"), "");
    // By hand, the products' shares must come to exactly 100 %.
    execute("UPDATE INTRANSHDR SET ManualCalc_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", sys);
    execute("UPDATE INTRANSDTL SET DiscPct = 99.99 WHERE SiteID = 'JKT' AND Sys = $1 AND TransCode = 7", sys);
    EXPECT_EQ(refusalOf("CNV00001"), "3 Total result value is not 100 % yet");
}

TEST_F(PendingApprovalChecks, ApproveAllMatchesTheSortedColumnAsTheListNarrowsIt)
{
    const auto approveAll = [](const std::string& pattern, int column) {
        execute("SELECT IN_ApproveAll('0', 'zzzzzzzzzz', '0', 'zzzzzzzzzz', 2, 'BOB', current_date::text, "
                "$1, $2)",
                pattern, column);
    };
    // What Bob approves here: the demo's own approvals of today stand apart.
    execute("UPDATE INTRANSHDRAPPROVAL SET ApprovedDate = current_date - 1 WHERE Approved = 1");
    const auto approvedByBob = [] {
        return queryRows("SELECT h.TrNo FROM INTRANSHDRAPPROVAL a JOIN INTRANSHDR h USING (SiteID, Sys)"
                         " WHERE a.ApproverID = 'BOB' AND a.Approved = 1 AND a.ApprovedDate = current_date"
                         " ORDER BY 1");
    };
    // "_" is itself, as the list takes it.
    approveAll("AD\\_%", 2);
    EXPECT_TRUE(approvedByBob().empty());
    approveAll("ad%", 2);
    EXPECT_THAT(approvedByBob(), testing::ElementsAre("ADI00001", "ADO00001"));
    // A document that a single approval would refuse stays waiting.
    execute("UPDATE INTRANSDTL SET QT = 0 WHERE SiteID = 'JKT' AND Sys = $1", sysOf("PRT00001"));
    approveAll("", 2);
    EXPECT_EQ(query<int>("SELECT Approved FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1 AND"
                         " ApproverID = 'BOB'",
                         sysOf("PRT00001")),
              0);
    EXPECT_EQ(
        query<int>("SELECT count(*) FROM pending_approvals('0', 'zzzzzzzzzz', '0', 'zzzzzzzzzz', 2, 'BOB')"),
        1);
}

TEST_F(PendingApprovalChecks, CostSimulationIsPostedOnlyOnceFullyApproved)
{
    const auto sys = sysOf("SIM00001");
    execute("SELECT IN_PostingCS('JKT', $1, '1', 'STOCK', 'ANN', 2, 2)", sys);
    EXPECT_EQ(query<int>("SELECT Posted FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys), 0);
    EXPECT_THAT(failureOf([&] {
                    execute("SELECT IN_PostingCS('JKT', $1, '1', 'STOCK', 'ANN', 2, 2)", sysOf("CNV00001"));
                }),
                testing::HasSubstr("is not a cost simulation with budget"));
}

} // namespace
} // namespace kestramole
