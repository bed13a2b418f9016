/*
 * Drives the sales return form over the demo's return 3 to see how approval is given, withdrawn
 * and refused. A test arranges the rows by SQL and may pick a login, then change() loads the
 * header buffer, opens the form and runs the test's story in it. The outcome is read back from the
 * database as well as from the form. Ann's row starts out approved, so tests of giving an approval
 * clear the rows first.
 */
#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
#include "src/returns/returns.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

// The demo's return SRJ00001 at Jakarta: Ann has approved it and Bob has not; either one is enough.
constexpr int demoReturn = 3;

const std::string approvalsOf{"SELECT string_agg(ApproverID || '=' || Approved, ',' ORDER BY ApproverNo)"
                              " FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1"};

int approved()
{
    return query<int>("SELECT Approved FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
}

// Relies on LogID growing with the entries: the highest one belongs to the press just made.
std::string lastLogText()
{
    return query<std::string>("SELECT LogText FROM QJEXCEPTIONLOG ORDER BY LogID DESC LIMIT 1");
}

class ReturnApprovalButton : public ScreenTest {
protected:
    void change(const Screen::Story& story)
    {
        // The form opens on the record that the header buffer holds, so the fetch must come first.
        // If it fails, the ASSERT leaves this helper and no form opens.
        ASSERT_TRUE(buffer<INTRANSHDR>().fetch("JKT", demoReturn));
        open([] { FSALESRETURN(0); }, story, WindowRequest::Change);
    }
};

TEST_F(ReturnApprovalButton, AnApproverWithdrawsAndGivesHisApprovalAndTheFormFollows)
{
    as("ANN");
    change([&](Screen form) {
        form.choose("ANN");
        ASSERT_TRUE(form.isEnabled("Unapprove"));
        form.press("Unapprove");
        EXPECT_EQ(approved(), 0);
        EXPECT_EQ(lastLogText(), "User ANN unapprove trno: SRJ00001");
        // Withdrawing opens the header again: the date can be changed, and the page caption goes
        // from Approved back to Approval.
        EXPECT_TRUE(form.isEnabled("Date/Time:"));
        EXPECT_TRUE(form.isEnabled("Approval")) << "the page is captioned so";

        // A link that gives nothing back keeps the return from approval.
        execute("UPDATE INRETURNDTL SET Qty = 0 WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
        form.press("Approve");
        form.expectMessage("Warning",
                           "Access denied !|Return detail qty cannot be zero or Shipment No returned "
                           "is unspecified");
        EXPECT_EQ(approved(), 0);
        execute("UPDATE INRETURNDTL SET Qty = 1 WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);

        form.press("Approve");
        EXPECT_EQ(approved(), 1);
        EXPECT_TRUE(form.isEnabled("Approved"));
        EXPECT_FALSE(form.isEnabled("Date/Time:"));
        EXPECT_TRUE(form.isEnabled("Unapprove"));
    });
    EXPECT_EQ(query<std::string>(approvalsOf, demoReturn), "ANN=1,BOB=0");
}

TEST_F(ReturnApprovalButton, ASupervisorsWithdrawalIsLoggedAsHis)
{
    // No login is chosen here, so the fixture's own applies, which the log names as ADMIN. The row
    // is Ann's, yet the entry names the supervisor who withdrew it.
    change([&](Screen form) {
        form.choose("ANN");
        ASSERT_TRUE(form.isEnabled("Unapprove"));
        form.press("Unapprove");
    });
    EXPECT_EQ(query<std::string>(approvalsOf, demoReturn), "ANN=0,BOB=0");
    EXPECT_EQ(lastLogText(), "Supervisor (ADMIN) unapprove trno: SRJ00001");
}

TEST_F(ReturnApprovalButton, InTurnsTheSecondApproverWaitsForTheFirst)
{
    // The sets are switched from either approver to one after the other, and both rows are
    // cleared; otherwise Ann's existing approval would let Bob through.
    execute("UPDATE QJAPPROVALSETDTL SET Sequential = 1, GroupApproval = 0");
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND Sys = $1",
        demoReturn);
    as("BOB");
    change([&](Screen form) {
        form.choose("BOB");
        // The button stays enabled for Bob; whose turn it is gets checked only when he presses it.
        ASSERT_TRUE(form.isEnabled("Approve"));
        form.press("Approve");
        form.expectMessage("Warning", "Access denied !|Another user must approve first.");
    });
    EXPECT_EQ(query<std::string>(approvalsOf, demoReturn), "ANN=0,BOB=0");
}

TEST_F(ReturnApprovalButton, AReturnUnderItsTemporaryNumberIsNotApproved)
{
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND Sys = $1",
        demoReturn);
    // A leading colon marks a temporary number, the kind a new return carries until its save draws
    // a real one.
    execute("UPDATE INTRANSHDR SET TrNo = ':4711' WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
    as("ANN");
    change([&](Screen form) {
        form.choose("ANN");
        form.press("Approve");
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().front().icon, Icon::Exclamation);
        form.expectMessage("Warning", "Cannot approve document with malformed transaction number (:nnn...).");
    });
    EXPECT_EQ(approved(), 0);
}

TEST_F(ReturnApprovalButton, EachExtraFieldIsRequiredOnlyByItsOwnSetting)
{
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND Sys = $1",
        demoReturn);
    // The route comes from its list and returns use it; the region comes from its list but only shipments
    // use it.
    execute(
        "UPDATE QJSETUP SET Hdr1Name = 'Route', lookup1 = 1, Hdr2Name = 'Region', lookup2 = 1 WHERE ID = 1");
    // Both fields' rows are removed first, so that HT1 is used by returns alone and HT2 by
    // shipments alone.
    execute("DELETE FROM QJHEADERTRANSACTION WHERE ID IN ('HT1', 'HT2')");
    execute("INSERT INTO QJHEADERTRANSACTION (ID, Transcode) VALUES ('HT1', 'Sales Return'), ('HT2', "
            "'Shipment')");
    execute("INSERT INTO QJHEADER1 (ID, Description) VALUES ('NORTH', 'North route') ON CONFLICT DO NOTHING");
    execute("UPDATE INTRANSHDR SET String1 = '', String2 = '' WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
    as("ANN");
    change([&](Screen form) {
        form.choose("ANN");
        form.press("Approve");
        EXPECT_TRUE(form.hasFocus("Route")) << "no message: the focus shows what is missing";
        EXPECT_EQ(approved(), 0);
        form.type("Route", "NORTH");
        form.choose("ANN");
        form.press("Approve");
        EXPECT_EQ(approved(), 1) << "the region, which returns do not use, is not asked for";
    });
}

} // namespace
} // namespace kestramole
