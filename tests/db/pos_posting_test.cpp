/*
 * Runs the batch posting and unposting of one till's shift against the demo data and reads back
 * the documents, journals, invoices and payments that result. postShift and unpostShift issue the
 * two database calls with fixed settings, so a test varies little more than the kind;
 * postedDocuments and ledgerState turn the outcome into lists of rows that can be compared. Tests
 * that need a special case change the demo rows by SQL, either before posting or between posting
 * and unposting, and that order decides what they prove. The closing test lets two clerks post the
 * same shift at the same time.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The demo company's closed shift 1 at TILL1: the film roll (SHD00007), TILL1-0001 and TILL1-0002, paid;
// TILL1-0003, never approved; TILL1-0004, a delivery refunded.
constexpr auto allKinds = 6;

// The default login carries trailing blanks, while the refusal and the log entries expected below
// name plain CLERK, so the default also covers the padded form of a login.
void postShift(int kind = allKinds, int withJournals = 1, const char* login = "CLERK       ")
{
    execute("SELECT POS_BatchPosting('TILL1', 1, $1, 'SALES', $2, $3, 'INV', 'CRN', 'ARC', 'ARD', 'CR', 'CQ',"
            " 'CD', 'RETURNS')",
            std::string{login}, kind, withJournals);
}

// The kind is independent of the one used for posting: the default takes back sales and returns
// alike, whatever postShift was given.
void unpostShift(int kind = allKinds)
{
    execute("SELECT POS_BatchUnPosting('TILL1', 1, $1, 'CLERK       ')", kind);
}

// POS_ = 1 keeps documents from outside the till out of the list, and the order by number lets
// tests compare it element by element.
std::vector<std::string> postedDocuments()
{
    return queryRows("SELECT TrNo FROM INTRANSHDR WHERE POS_ = 1 AND Posted = 1 ORDER BY TrNo");
}

/// Everything that posting writes or changes, apart from the counters that numbers are drawn from.
std::vector<std::string> ledgerState()
{
    auto state = queryRows("SELECT TrNo, Posted, InvoiceNo FROM INTRANSHDR ORDER BY SiteID, Sys");
    // Journals are identified by SourceNo and Source, not by JournalID, so lines compare by what
    // they book. RPTRANSDTL and CATRANSHDR enter by their row counts alone.
    for (const char* table :
         {"SELECT SourceNo, Source, BatchID, Posted FROM GLTRHDR ORDER BY 1, 2",
          "SELECT h.SourceNo, h.Source, d.LineNo, d.COAID, d.Debit, d.Credit FROM GLTRHDR h"
          " JOIN GLTRDTL d USING (JournalID) ORDER BY 1, 2, 3",
          "SELECT TrNo, Posted, DueAmt FROM RPTRANSHDR ORDER BY 1", "SELECT count(*) FROM RPTRANSDTL",
          "SELECT count(*) FROM CATRANSHDR"}) {
        const auto rows = queryRows(table);
        state.insert(state.end(), rows.begin(), rows.end());
    }
    return state;
}

using PosPosting = DatabaseTest;

TEST_F(PosPosting, EachApprovedDocumentIsPostedInvoicedAndSettledInCashWithBalancedJournals)
{
    postShift();
    EXPECT_THAT(postedDocuments(), ElementsAre("SHD00007", "TILL1-0001", "TILL1-0002", "TILL1-0004"));
    // Its own journal, its invoice's and its payment's, each balanced: the consistency views say so.
    EXPECT_THAT(queryRows("SELECT Source, count(*) FROM GLTRHDR WHERE SourceNo LIKE 'TILL1-%' GROUP BY 1"
                          " ORDER BY 1"),
                ElementsAre("CA|3", "IN|3", "RP|3"));
    // The payment is joined by document number and by invoice number, so one tied to the wrong
    // invoice would drop out of the list. IO is 1 for money taken in and 0 for the refund: 385,000
    // + 220,000 - 110,000 gives the 495,000 expected in account 1100 below.
    EXPECT_THAT(queryRows("SELECT h.TrNo, i.TrType, i.Posted, c.TrType, c.Amount, c.IO, c.Posted"
                          " FROM INTRANSHDR h JOIN RPTRANSHDR i ON i.TrNo = h.InvoiceNo"
                          " JOIN CATRANSHDR c ON c.SourceNo = h.TrNo AND c.InvoiceNo = i.TrNo"
                          " WHERE h.TrNo LIKE 'TILL1-%' ORDER BY 1"),
                ElementsAre("TILL1-0001|INV|1|CR|385000|1|1", "TILL1-0002|INV|1|CR|220000|1|1",
                            "TILL1-0004|CRN|1|CD|110000|0|1"));
    // What the shift took in, less what it paid back, lies in the till's account; nothing waits unbilled.
    EXPECT_EQ(query<Decimal>("SELECT sum(d.Debit - d.Credit) FROM GLTRHDR h JOIN GLTRDTL d USING (JournalID)"
                             " WHERE h.SourceNo LIKE 'TILL1-%' AND d.COAID = 1100"),
              Decimal{495000});
    // The two accounts are summed together, so a debit in one may be cleared by a credit in the
    // other. Without coalesce, a sum over no rows would be null instead of 0.
    EXPECT_EQ(query<Decimal>("SELECT coalesce(sum(d.Debit - d.Credit), 0) FROM GLTRHDR h"
                             " JOIN GLTRDTL d USING (JournalID) WHERE h.SourceNo LIKE 'TILL1-%'"
                             " AND d.COAID IN (1200, 1210)"),
              Decimal{0});
}

// With the journals switched off, the document's own IN journal is still written. The invoice and
// the payment exist as rows, as the join shows, but both stay at Posted 0 and have no RP or CA
// journal.
TEST_F(PosPosting, WithoutJournalsTheInvoiceAndThePaymentAreRecordedButNotBooked)
{
    postShift(allKinds, 0);
    EXPECT_THAT(queryRows("SELECT DISTINCT Source FROM GLTRHDR WHERE SourceNo LIKE 'TILL1-%'"),
                ElementsAre("IN"));
    EXPECT_THAT(queryRows("SELECT c.TrType, c.Posted, i.Posted FROM CATRANSHDR c"
                          " JOIN RPTRANSHDR i ON i.TrNo = c.InvoiceNo WHERE c.SourceNo = 'TILL1-0002'"),
                ElementsAre("CR|0|0"));
}

TEST_F(PosPosting, TheKindChoosesSalesReturnsOrBoth)
{
    for (const auto& [kind, posted] :
         {std::pair{1, std::vector<std::string>{"SHD00007", "TILL1-0001", "TILL1-0002"}},
          std::pair{2, std::vector<std::string>{"TILL1-0004"}}}) {
        postShift(kind);
        EXPECT_EQ(postedDocuments(), posted) << kind;
        // Both kinds are taken back before the next round; otherwise the sales of round one would
        // still be listed when round two expects the return alone.
        unpostShift();
    }
}

TEST_F(PosPosting, ADocumentThatCannotBePostedStaysAsItWasAndTheOthersGoOn)
{
    // A sale left in last month, which is closed.
    execute("UPDATE INTRANSHDR SET PeriodID = 1, TrDate = current_date - 40 WHERE TrNo = 'TILL1-0002'");
    postShift();
    EXPECT_THAT(postedDocuments(), ElementsAre("SHD00007", "TILL1-0001", "TILL1-0004"));
    EXPECT_THAT(queryRows("SELECT Source FROM GLTRHDR WHERE SourceNo = 'TILL1-0002'"), IsEmpty());
    // Together with the missing journals, this shows that the refused sale was not left half
    // posted, with a payment but no booking.
    EXPECT_EQ(query<int>("SELECT count(*) FROM CATRANSHDR WHERE SourceNo = 'TILL1-0002'"), 0);
}

TEST_F(PosPosting, RefusesABatchTheLoginMayNotUseAndAnUnknownKind)
{
    execute("DELETE FROM GLBATCHUSERS WHERE LoginID = 'CLERK' AND BatchID = 'SALES'");
    EXPECT_THAT(failureOf([] { postShift(); }), HasSubstr("CLERK may not post into the batch SALES."));
    // ANN posts here because CLERK has just lost the batch, and that refusal could otherwise
    // answer in place of the one about the kind.
    EXPECT_THAT(failureOf([] { postShift(3, 1, "ANN"); }), HasSubstr("must be 1 (sales), 2 (sales returns)"));
    EXPECT_THAT(postedDocuments(), IsEmpty());
}

TEST_F(PosPosting, UnpostingTakesBackExactlyWhatPostingDid)
{
    const auto before = ledgerState();
    postShift();
    // Guards the comparison below: a posting that changed nothing would also leave the state equal
    // to the one before.
    EXPECT_NE(ledgerState(), before);
    unpostShift();
    EXPECT_EQ(ledgerState(), before);
    // One log entry is expected for each document taken back: SHD00007, TILL1-0001, TILL1-0002 and
    // TILL1-0004.
    EXPECT_EQ(
        query<int>("SELECT count(*) FROM QJEXCEPTIONLOG WHERE LogText LIKE 'User CLERK unpost trno: %'"), 4);
}

TEST_F(PosPosting, UnpostingLeavesWhatTheLedgerHasTakenAndOnlyTheKindChosen)
{
    postShift();
    // One journal taken by the ledger is enough to hold the whole document. Of the four posted,
    // TILL1-0001 therefore stays, TILL1-0004 stays because kind 1 leaves returns alone, and
    // SHD00007 and TILL1-0002 are taken back.
    execute("UPDATE GLTRHDR SET Posted = 1 WHERE SourceNo = 'TILL1-0001' AND Source = 'CA'");
    unpostShift(1);
    EXPECT_THAT(postedDocuments(), ElementsAre("TILL1-0001", "TILL1-0004"));
    // Nothing of the document that stays posted was withdrawn.
    EXPECT_THAT(queryRows("SELECT Source FROM GLTRHDR WHERE SourceNo = 'TILL1-0001' ORDER BY 1"),
                ElementsAre("CA", "IN", "RP"));
}

TEST_F(PosPosting, UnpostingOneDocumentAlsoTakesBackTheTillsSettlement)
{
    postShift();
    // This goes through the unposting of a single document by SiteID and Sys, not through the
    // batch, yet must remove the same journals and payment and clear the invoice number.
    execute("SELECT IN_UnPosting(SiteID, Sys, 'CLERK') FROM INTRANSHDR WHERE TrNo = 'TILL1-0002'");
    EXPECT_THAT(queryRows("SELECT Source FROM GLTRHDR WHERE SourceNo = 'TILL1-0002'"), IsEmpty());
    EXPECT_EQ(query<int>("SELECT count(*) FROM CATRANSHDR WHERE SourceNo = 'TILL1-0002'"), 0);
    EXPECT_EQ(query<std::string>("SELECT InvoiceNo FROM INTRANSHDR WHERE TrNo = 'TILL1-0002'"), "");
}

// Uses CommittingTest because one PostgreSQL session cannot see what another has not committed.
class PosPostingAtOnce : public CommittingTest {};

TEST_F(PosPostingAtOnce, TwoClerksPostingTheSameShiftPostEachDocumentOnce)
{
    const auto failures = concurrently(2, [](int) { postShift(); });
    // The clerk who comes second must not get an error either; documents already posted are simply
    // not posted again.
    EXPECT_THAT(failures, IsEmpty());
    EXPECT_THAT(postedDocuments(), ElementsAre("SHD00007", "TILL1-0001", "TILL1-0002", "TILL1-0004"));
    EXPECT_THAT(queryRows("SELECT Source, count(*) FROM GLTRHDR WHERE SourceNo LIKE 'TILL1-%' GROUP BY 1"
                          " ORDER BY 1"),
                ElementsAre("CA|3", "IN|3", "RP|3"));
    // The table is counted without a filter, so a second payment for whichever document would show
    // up here.
    EXPECT_EQ(query<int>("SELECT count(*) FROM CATRANSHDR"), 4);
}

} // namespace
} // namespace kestramole
