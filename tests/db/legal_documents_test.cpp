/*
 * Runs SQL against the legal document tables and checks what the database does by itself on insert
 * and delete: numbering, removal of history, uniqueness and refusals. Two helpers insert a
 * document or a history line with a zero in place of its number, and a third reads a document's
 * history back as text rows with the columns joined by bars. The helpers for history lines work at
 * site JKT, so they fit just the numbers of documents made there.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

int newDocument(const std::string& site, const std::string& docNo)
{
    // The zero given as Sys is not what gets stored: RETURNING hands back the number that the
    // database put in its place, and the tests need that number to reach the row again.
    return query<int>("INSERT INTO LS_LEGALDOCS (SiteID, Sys, DocNo) VALUES ($1, 0, $2) RETURNING Sys", site,
                      docNo);
}

void addLine(int sys, int status)
{
    execute("INSERT INTO LS_LEGALDOCHIST (SiteID, Sys, LineNo, LineDate, StatusID) "
            "VALUES ('JKT', $1, 0, current_date, $2)",
            sys, status);
}

std::vector<std::string> linesOf(int sys)
{
    return queryRows("SELECT LineNo, StatusID FROM LS_LEGALDOCHIST WHERE SiteID = 'JKT' AND Sys = $1 "
                     "ORDER BY LineNo",
                     sys);
}

using LegalDocuments = DatabaseTest;

TEST_F(LegalDocuments, TheDemoSaleKeepsItsPrintersCertificateWithItsHistory)
{
    // The bars are escaped because a plain one means "or" in a regular expression. Four digits of
    // the invoice number are left open; the rest must match exactly.
    EXPECT_THAT(
        queryRows("SELECT d.DocNo, t.TypeDesc, h.TrNo, l.ItemID, h.CustID, h.Approved, h.TransCode"
                  " FROM LS_LEGALDOCS d JOIN LS_LEGALDOCTYPE t USING (TypeID)"
                  " JOIN RPTRANSHDR h ON (h.SiteID, h.Sys) = (d.FLSiteID, d.FLSys)"
                  " JOIN RPTRANSDTL l ON (l.SiteID, l.Sys, l.LineNo) = (d.FLSiteID, d.FLSys, d.FLLineNo)"),
        ElementsAre(
            MatchesRegex("LD-0001\\|Ownership certificate\\|INV[0-9]{4}00002\\|PRINTER\\|LJ00001\\|1\\|3")));
    // The unit sold is found again from the invoice line: the shipment line's serial number.
    EXPECT_THAT(
        queryRows("SELECT t.LotID FROM LS_LEGALDOCS d"
                  " JOIN RPTRANSDTL l ON (l.SiteID, l.Sys, l.LineNo) = (d.FLSiteID, d.FLSys, d.FLLineNo)"
                  " JOIN INTRANSHDR s ON s.TrNo = l.ShipmentTRNo"
                  " JOIN INTRANSLOT t ON (t.SiteID, t.Sys, t.LineNo) = (s.SiteID, s.Sys, l.ShipmentLineNo)"),
        ElementsAre("PRN-1005"));
    EXPECT_THAT(queryRows("SELECT LineNo, StatusID, LocationID FROM LS_LEGALDOCHIST ORDER BY LineNo"),
                ElementsAre("1|1|MAIN", "2|2|MAIN"));
}

TEST_F(LegalDocuments, NewDocumentsAndLinesAreNumberedInTurn)
{
    const int first = newDocument("JKT", "A-1");
    const int second = newDocument("JKT", "A-2");
    // Numbers run per site: JKT's second document follows its first, while SBY starts at 1
    // whatever JKT has used.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(newDocument("SBY", "A-3"), 1);
    addLine(second, 3);
    addLine(second, 1);
    addLine(first, 2);
    EXPECT_THAT(linesOf(second), ElementsAre("1|3", "2|1"));
    EXPECT_THAT(linesOf(first), ElementsAre("1|2"));
}

TEST_F(LegalDocuments, ADeletedDocumentTakesItsHistoryAndItsNumberIsNotGivenAgain)
{
    const int sys = newDocument("JKT", "A-1");
    addLine(sys, 1);
    execute("DELETE FROM LS_LEGALDOCS WHERE SiteID = 'JKT' AND Sys = $1", sys);
    EXPECT_THAT(linesOf(sys), IsEmpty());
    // The deleted document had the latest number at JKT, so taking the highest remaining number
    // plus one would hand out the same number again.
    const int next = newDocument("JKT", "A-2");
    EXPECT_GT(next, sys);
    EXPECT_THAT(linesOf(next), IsEmpty());
}

TEST_F(LegalDocuments, ADocumentNumberIsUniqueOverAllSitesButBlankOnesWaitForTheirs)
{
    // Two blank numbers at one site must both go in; an error here would end the test.
    newDocument("JKT", "");
    newDocument("JKT", "");
    EXPECT_THAT(failureOf([] { newDocument("SBY", "LD-0001"); }), HasSubstr("duplicate key"));
    EXPECT_THAT(failureOf([] { addLine(999, 1); }), HasSubstr("The legal document no longer exists."));
}

} // namespace
} // namespace kestramole
