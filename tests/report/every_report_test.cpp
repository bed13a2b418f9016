#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "src/shared/report_print.h"
#include "tests/support/database.h"
#include "tests/support/messages.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

// Prints every report of the demo company as its window would: each report identifier that the database
// resolves to a file, given the names its window binds for a demo document that has lines, and the legal
// documents' papers, which their list names by file. Each must run without an error and show its
// document, with nothing cut short. With KESTRAMOLE_REPORTS set to a folder, each is saved there as a PDF.

namespace kestramole {
namespace {

using testing::IsEmpty;

struct Bound {
    std::string name;
    ExpressionValue value;
};

struct PrintedReport {
    std::string name;     ///< the PDF's name
    std::string reportID; ///< empty for a report that its window names by file
    std::string file;     ///< for such a report
    std::vector<Bound> names;
    std::string shows;   ///< a text that the printed document must show
    std::string arrange; ///< what the demo document lacks for this print, as SQL
};

std::vector<Bound> document(std::string_view site, int sys)
{
    return {{"INT4:SiteID", std::string{site}}, {"INT4:Sys", sys}};
}

/// A batch print finds the chosen document by its number in the working period.
std::vector<Bound> batch(std::string_view number)
{
    return {{"QJB:SessionID", 1}, {"QJB:TrNo", std::string{number}}};
}

const std::vector<Bound> loadSheet{{"INLS:SiteID", "JKT"}, {"INLS:Sys", 1}, {"INLS:SheetNo", "LS00001"}};
const std::vector<Bound> queueTicket{{"INQ:SiteID", "JKT"}, {"INQ:Sys", 1}, {"INQ:QueueNo", "QIN0001"}};
const std::vector<Bound> legalDocument{{"SiteID", "JKT"}, {"Sys", 1}, {"User_", "CLERK"}};

/// The demo return takes back a chair without its serial number.
constexpr auto returnedLots = "INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UniqueID1, UniqueID2) "
                              "VALUES ('JKT', 3, 1, 'CHR-0417', 1, 'SN 88-0417', 'black leather')";

// The shipment with lots on two lines, and the approved return.
const std::vector<PrintedReport> printedReports{
    {"shipment-delivery-note", "3500001", {}, document("JKT", 4), "SHD00001"},
    {"shipment-packing-list", "3500002", {}, document("JKT", 4), "SHD00001"},
    {"shipment-picking-slip", "3500003", {}, document("JKT", 4), "SHD00001"},
    {"shipment-goods-issue", "3500004", {}, document("JKT", 4), "SHD00001"},
    {"shipment-summary", "3500005", {}, document("JKT", 4), "SHD00001"},
    {"shipment-batch-delivery-note", "3510021", {}, batch("SHD00001"), "SHD00001"},
    {"shipment-batch-packing-list", "3510022", {}, batch("SHD00001"), "SHD00001"},
    {"shipment-batch-picking-slip", "3510023", {}, batch("SHD00001"), "SHD00001"},
    {"shipment-batch-goods-issue", "3510024", {}, batch("SHD00001"), "SHD00001"},
    {"shipment-batch-summary", "3510025", {}, batch("SHD00001"), "SHD00001"},
    {"return-note", "3500006", {}, document("JKT", 3), "SRJ00001"},
    {"return-goods-back", "3500007", {}, document("JKT", 3), "SRJ00001"},
    {"return-shipments", "3500008", {}, document("JKT", 3), "SRJ00001"},
    {"return-lots", "3500009", {}, document("JKT", 3), "Lot CHR-0417", returnedLots},
    {"return-summary", "3500010", {}, document("JKT", 3), "SRJ00001"},
    {"return-batch-note", "3510026", {}, batch("SRJ00001"), "SRJ00001"},
    {"return-batch-goods-back", "3510027", {}, batch("SRJ00001"), "SRJ00001"},
    {"return-batch-shipments", "3510028", {}, batch("SRJ00001"), "SRJ00001"},
    {"return-batch-lots", "3510029", {}, batch("SRJ00001"), "Lot CHR-0417", returnedLots},
    {"return-batch-summary", "3510030", {}, batch("SRJ00001"), "SRJ00001"},
    {"load-sheet", "3500011", {}, loadSheet, "LS00001"},
    {"load-sheet-goods", "3500012", {}, loadSheet, "LS00001"},
    {"load-sheet-receipts", "3500013", {}, loadSheet, "LS00001"},
    {"load-sheet-deliveries", "3500014", {}, loadSheet, "LS00001"},
    {"load-sheet-day", "3500015", {}, loadSheet, "LS00001"},
    {"queue-ticket", "4500012", {}, queueTicket, "QIN0001"},
    {"code-list-header-1", "3510016", {}, {}, "EXPORT\nExport desk\nBlocked"},
    {"code-list-header-2", "3510017", {}, {}, "ISLANDS\nIsland route"},
    {"code-list-header-3", "3510018", {}, {}, "OPENING\nBranch opening"},
    {"code-list-header-4", "3510019", {}, {}, "NIGHT\nOvernight"},
    {"code-lists-lines", "3510020", {}, {}, "Warranty"},
    {"legal-document-1", {}, "LegalDocs1.rpt", legalDocument, "LD-0001"},
    {"legal-document-2", {}, "LegalDocs2.rpt", legalDocument, "LD-0001"},
    {"legal-document-3", {}, "LegalDocs3.rpt", legalDocument, "LD-0001"},
    {"legal-document-4", {}, "LegalDocs4.rpt", legalDocument, "LD-0001"},
    {"legal-document-5", {}, "LegalDocs5.rpt", legalDocument, "LD-0001"},
};

void PrintTo(const PrintedReport& report, std::ostream* out)
{
    *out << report.name;
}

class EveryReport : public DatabaseTest, public testing::WithParamInterface<PrintedReport> {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        loadLoginValues("CLERK", defaultLoginPlace("CLERK"));
        collectMessages(messages);
        SUITEREPORT.reset();
    }

    void TearDown() override
    {
        observeMessages(nullptr, nullptr);
        SUITEREPORT.reset();
        DatabaseTest::TearDown();
    }

    std::vector<std::string> messages;
};

TEST_F(EveryReport, EveryReportIdentifierWithAFileIsPrintedHere)
{
    std::set<std::string> printed;
    for (const auto& report : printedReports)
        if (!report.reportID.empty()) printed.insert(report.reportID);
    std::set<std::string> resolved;
    for (const auto& id : queryRows("SELECT ReportID FROM QJREPORT WHERE ReportFile <> '' ORDER BY 1"))
        resolved.insert(id);
    EXPECT_EQ(printed, resolved);
}

TEST_P(EveryReport, PrintsItsDocumentWithoutAnError)
{
    const auto& report = GetParam();
    const auto file = report.reportID.empty()
                          ? report.file
                          : query<std::string>("SELECT QJ_CallReportID($1)", report.reportID);
    if (!report.arrange.empty()) execute(report.arrange);
    ASSERT_TRUE(SUITEREPORT.load(file)) << SUITEREPORT.failure();
    ASSERT_TRUE(SUITEREPORT.logOn());
    BoundNames names;
    for (const auto& [name, value] : report.names) names.bindValue(name, value);
    if (report.reportID.empty()) {
        for (const auto& [name, value] : report.names) SUITEREPORT.setString(name, value.text());
    } else {
        // Batch printing hands every expression over as a text.
        const bool batchPrint = !report.names.empty() && report.names.front().name.starts_with("QJB:");
        setReportParameters(report.reportID, names,
                            batchPrint ? ExpressionParameters::AsText : ExpressionParameters::ByDataType);
    }

    const auto pages = SUITEREPORT.pageTexts();
    ASSERT_FALSE(pages.empty());
    std::string shown;
    for (const auto& page : pages) shown += page;
    EXPECT_THAT(shown, testing::HasSubstr(report.shows));
    // On the demo company's documents every value fits its column.
    EXPECT_THAT(shown, testing::Not(testing::HasSubstr("###")));
    EXPECT_THAT(shown, testing::Not(testing::HasSubstr("\u2026")));
    EXPECT_THAT(messages, IsEmpty());

    if (const auto* folder = std::getenv("KESTRAMOLE_REPORTS"))
        SUITEREPORT.saveAsPdf((std::filesystem::path{folder} / (report.name + ".pdf")).string());
}

INSTANTIATE_TEST_SUITE_P(DemoCompany, EveryReport, testing::ValuesIn(printedReports), [](const auto& info) {
    std::string name;
    bool capital = true;
    for (const char c : info.param.name) {
        if (c != '-') name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        capital = c == '-';
    }
    return name;
});

} // namespace
} // namespace kestramole
