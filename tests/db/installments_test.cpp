/*
 * Checks what is still owed on a customer's instalments, what is still owed in fines, and which
 * sites a login may serve. Each test reads the figures, alters the rows they rest on and reads
 * them again.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;

using Installments = DatabaseTest;

TEST_F(Installments, WhatIsPaidCountsOnlyLiveCashDocumentsAndTheRestStaysOpen)
{
    // The 450,000 paid covers the 50,000 interest in full and leaves 400,000 towards the 500,000
    // principal. The customer is written in lower case here and in upper case below, and both find
    // the same rows.
    EXPECT_THAT(
        queryRows("SELECT No_, Amount, AmountPaid, AmtDiscrepancy, PrincipalPaid, PrincDiscrepancy, "
                  "InterestPaid, IntDiscrepancy FROM VLS_OUTSTANDING WHERE CustID = 'lj00001' AND No_ <= 3 "
                  "ORDER BY No_"),
        ElementsAre("1|550000|450000|100000|400000|100000|50000|0", "2|550000|0|550000|0|500000|0|50000",
                    "3|550000|0|550000|0|500000|0|50000"))
        << "the payment on the voided cash document does not count";

    // CR00001 carried 300,000 of the payments, so 150,000 stays paid and 400,000 is open.
    execute("UPDATE CATRHDR SET Void_ = 1 WHERE TrNo = 'CR00001'");
    EXPECT_EQ(
        query<std::string>("SELECT AmtDiscrepancy FROM VLS_OUTSTANDING WHERE CustID = 'LJ00001' AND No_ = 1"),
        "400000.0000");
}

TEST_F(Installments, AFineIsPaidOnceItsReceiptIsConfirmed)
{
    const auto fines = [] {
        return queryRows("SELECT SchNo, CFNo, FineAmt, FineDisc, FineReceipt, FinePaid, FineDiscrepancy "
                         "FROM VLS_FINEOUTSTANDING WHERE CustID = 'LJ00001'");
    };
    EXPECT_THAT(fines(), ElementsAre("1|CF-JKT-0001|25000|5000|20000|20000|0"));

    execute("UPDATE LS_RECEIPT SET ConfirmDate = NULL");
    EXPECT_THAT(fines(), ElementsAre("1|CF-JKT-0001|25000|5000|20000|0|20000"));
}

TEST_F(Installments, ALoginServesLesseesAtTheSitesOfItsEntities)
{
    const auto sitesOf = [](const char* login) {
        return queryRows("SELECT SiteID FROM LOGINSITES WHERE LoginID = $1 ORDER BY SiteID", login);
    };
    EXPECT_THAT(sitesOf("CLERK"), ElementsAre("JKT", "SBY"));
    execute("UPDATE LOGINENTITIES SET SiteID = 'SBY' WHERE LoginID = 'CLERK'");
    EXPECT_THAT(sitesOf("clerk"), ElementsAre("SBY"));
    EXPECT_THAT(sitesOf("NOBODY"), ElementsAre());
}

} // namespace
} // namespace kestramole
