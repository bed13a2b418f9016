/*
 * Checks how the database's approval rules decide who may approve a document, who may withdraw,
 * and when the document counts as approved. Each test calls given() first, which builds an
 * approval set with the wanted rules and a shipment that falls under it. The tests then approve or
 * withdraw as one approver at a time by updating that approver's row. After each step they read
 * back the header's flag, the list of approvers on offer or the text of the refusal.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The rules of one bracket, held as 0 or 1 apart from minimum, because they are bound straight to
// integer columns. Without partial everyone is needed. With it, minimum approvals are enough,
// counted per group when grouped is set and over all approvers otherwise.
struct Scheme {
    int sequential, grouped, partial, minimum;
};

/// A direct shipment of one pen whose bracket has ANN and BOB in group 1 and CLERK in group 2.
class ApprovalScheme : public DatabaseTest {
protected:
    // Stays 0 until given() has stored the shipment, and the helpers below all look the document
    // up by it.
    int sys = 0;

    void given(Scheme scheme)
    {
        // A set of its own, so that the demo's documents keep the rules they were approved by.
        execute("INSERT INTO QJAPPROVALSET (AppSetID, Valid_) VALUES ('TRIAL', 1)");
        const int bracket = query<int>(
            "INSERT INTO QJAPPROVALSETDTL (AppSetID, Amount, Sequential, GroupApproval, Partial_, Minimum)"
            " VALUES ('TRIAL', 999999999999999, $1, $2, $3, $4) RETURNING PK",
            scheme.sequential, scheme.grouped, scheme.partial, scheme.minimum);
        execute("INSERT INTO QJAPPROVER (SetPK, ApproverNo, ApproverID, GroupNo)"
                " VALUES ($1, 1, 'ANN', 1), ($1, 2, 'BOB', 1), ($1, 3, 'CLERK', 2)",
                bracket);
        // The type must point to the new set before the approval rows are created at the end, so
        // that the shipment is placed under these rules.
        execute("UPDATE QJTRTYPE SET ApprovalSetID = 'TRIAL' WHERE TrType = 'SHD'");
        sys = query<int>("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, EntityID)"
                         " VALUES ('JKT', 2, 3, 'SHD', current_date, 'NSD') RETURNING Sys");
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
                " VALUES ('JKT', $1, 'PEN', 'YARD', 1, 'PCS', 1)",
                sys);
        execute("SELECT INCreate_INTransHdr_Approval('JKT', $1, 'SHD', 0)", sys);
    }

    // Returns an empty string when the update goes through and the error text when it is refused.
    // An approver who is not on the document also gives "", since an UPDATE that matches no row is
    // no error.
    std::string act(const char* approver, int approved = 1)
    {
        return failureOf([&] {
            execute("UPDATE INTRANSHDRAPPROVAL SET Approved = $3 WHERE SiteID = 'JKT' AND Sys = $1"
                    " AND ApproverID = $2",
                    sys, approver, approved);
        });
    }

    // Reads the flag on the header, which this fixture never writes: the database sets and clears
    // it as the approvers' rows change.
    bool approved()
    {
        return query<int>("SELECT Approved FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys);
    }

    /// Whom the pending list offers the document to, in approver order.
    std::vector<std::string> allowed()
    {
        // Those who have approved drop out through Approved = 0, so the list shrinks as a test
        // goes on even where no order is kept.
        return queryRows(
            "SELECT ApproverID FROM INTRANSHDRAPPROVAL a WHERE SiteID = 'JKT' AND Sys = $1"
            " AND Approved = 0 AND QJ_AllowedToApprove(SiteID, Sys, 'IN', ApproverNo, GroupNo) = 1"
            " ORDER BY ApproverNo",
            sys);
    }
};

TEST_F(ApprovalScheme, InAnyOrderEveryApproverIsNeeded)
{
    given({.sequential = 0, .grouped = 0, .partial = 0, .minimum = 0});
    EXPECT_THAT(allowed(), ElementsAre("ANN", "BOB", "CLERK"));
    EXPECT_EQ(act("CLERK"), "");
    EXPECT_EQ(act("BOB"), "");
    EXPECT_FALSE(approved());
    EXPECT_EQ(act("ANN"), "");
    EXPECT_TRUE(approved());
    EXPECT_EQ(act("BOB", 0), "") << "no order to keep when withdrawing either";
    EXPECT_FALSE(approved());
}

TEST_F(ApprovalScheme, DocumentsMadeByManufacturingOrAtThePointOfSaleAreNotPending)
{
    given({.sequential = 0, .grouped = 0, .partial = 0, .minimum = 0});
    const auto pending = [&] {
        // The flags may be null on a new document, and null = 0 is not true in SQL. Without
        // coalesce such a document would drop out of the list.
        return queryRows("SELECT a.ApproverID FROM INTRANSHDRAPPROVAL a JOIN INTRANSHDR h USING (SiteID, Sys)"
                         " WHERE a.SiteID = 'JKT' AND a.Sys = $1 AND a.Approved = 0"
                         " AND coalesce(h.Mf, 0) = 0 AND coalesce(h.MfRet, 0) = 0 AND coalesce(h.POS_, 0) = 0"
                         " ORDER BY a.ApproverNo",
                         sys);
    };
    EXPECT_THAT(pending(), ElementsAre("ANN", "BOB", "CLERK")) << "a new document is of neither kind";
    for (const char* flag : {"Mf", "MfRet", "POS_"}) {
        SCOPED_TRACE(flag);
        // A column name cannot be a bound parameter, so it is formatted into the text from the
        // fixed list above. Each flag is set back to 0 afterwards, so the next one is tried alone.
        execute(fmt::format("UPDATE INTRANSHDR SET {} = 1 WHERE SiteID = 'JKT' AND Sys = $1", flag), sys);
        EXPECT_THAT(pending(), testing::IsEmpty());
        execute(fmt::format("UPDATE INTRANSHDR SET {} = 0 WHERE SiteID = 'JKT' AND Sys = $1", flag), sys);
    }
}

TEST_F(ApprovalScheme, GroupsThatNeedNotWaitAreAllOffered)
{
    // One approval is needed from each group, in either order. CLERK covers group 2 and BOB covers
    // group 1, so the document is approved after two of the three approvers.
    given({.sequential = 0, .grouped = 1, .partial = 1, .minimum = 1});
    EXPECT_THAT(allowed(), ElementsAre("ANN", "BOB", "CLERK"));
    EXPECT_EQ(act("CLERK"), "");
    EXPECT_FALSE(approved()) << "group 1 has nobody yet";
    EXPECT_EQ(act("BOB"), "");
    EXPECT_TRUE(approved());
    EXPECT_EQ(query<int>("SELECT QJ_AllowedToUnapprove('JKT', $1, 'IN', 1)", sys), 1);
}

TEST_F(ApprovalScheme, UsersInTurnApproveUpwardsAndWithdrawDownwards)
{
    given({.sequential = 1, .grouped = 0, .partial = 0, .minimum = 0});
    EXPECT_THAT(allowed(), ElementsAre("ANN"));
    EXPECT_THAT(act("BOB"), HasSubstr("Another user must approve first"));
    EXPECT_EQ(act("ANN"), "");
    EXPECT_EQ(act("BOB"), "");
    EXPECT_THAT(allowed(), ElementsAre("CLERK"));
    // ANN and BOB have both approved by now. BOB's approval came after ANN's, so ANN cannot
    // withdraw while it stands.
    EXPECT_THAT(act("ANN", 0), HasSubstr("Another user must unapprove first"));
    EXPECT_EQ(act("CLERK"), "");
    EXPECT_TRUE(approved());
}

TEST_F(ApprovalScheme, GroupsInTurnWaitForTheMinimumOfTheOnesBefore)
{
    given({.sequential = 1, .grouped = 1, .partial = 1, .minimum = 1});
    EXPECT_THAT(allowed(), ElementsAre("ANN", "BOB"));
    EXPECT_THAT(act("CLERK"), HasSubstr("Another group must approve first"));
    EXPECT_EQ(act("BOB"), "") << "within a group the order is free";
    // BOB alone meets the minimum of 1, which opens group 2. ANN is still offered the document
    // because her own row is not yet approved, though it can be completed without her.
    EXPECT_THAT(allowed(), ElementsAre("ANN", "CLERK"));
    EXPECT_EQ(act("CLERK"), "");
    EXPECT_TRUE(approved());
    EXPECT_EQ(query<int>("SELECT QJ_AllowedToUnapprove('JKT', $1, 'IN', 1)", sys), 0);
    // Withdrawing runs backwards through the groups: group 1 is held while CLERK's approval in
    // group 2 stands, and is free once that has gone.
    EXPECT_THAT(act("BOB", 0), HasSubstr("Another group must unapprove first"));
    EXPECT_EQ(act("CLERK", 0), "");
    EXPECT_EQ(act("BOB", 0), "");
    EXPECT_FALSE(approved());
}

TEST_F(ApprovalScheme, APartialSetIsApprovedAtItsMinimum)
{
    // Without groups the minimum counts approvers wherever they belong: CLERK of group 2 and ANN
    // of group 1 make the two.
    given({.sequential = 0, .grouped = 0, .partial = 1, .minimum = 2});
    EXPECT_EQ(act("CLERK"), "");
    EXPECT_FALSE(approved());
    EXPECT_EQ(act("ANN"), "");
    EXPECT_TRUE(approved());
    EXPECT_EQ(query<int>("SELECT GETDETAILAPPROVED('JKT', $1, 'IN')", sys), 1);

    // Saved again under the same bracket, the document keeps what it was given.
    execute("SELECT INCreate_INTransHdr_Approval('JKT', $1, 'SHD', 0)", sys);
    EXPECT_TRUE(approved());
}

} // namespace
} // namespace kestramole
