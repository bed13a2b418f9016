/*
 * Tests the report engine from report text to finished pages: parsing, queries with bound values,
 * layout, PDF and image output, preview and printing. Most tests write a small report to disk,
 * load it into the shared SUITEREPORT, log on, set its parameters and then compare the page texts,
 * files or messages that come out. Because SUITEREPORT and the message, preview and printer hooks
 * outlive a single test, the fixtures reset them before and after. Two tests work without
 * SUITEREPORT, calling the parser and the text fitting directly.
 */
#include "platform/report/report.h"

#include "platform/report/painting.h"
#include "platform/report/template.h"
#include "platform/ui/message.h"
#include "platform/values/share_folder.h"
#include "records/INTRANSHDR.h"
#include "src/shared/trans_code.h"
#include "tests/support/database.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The temporary stream closes at the end of its statement, so the text is on disk before the path
// is returned. Binary mode keeps zero bytes and line ends as given. A relative name lands in the
// working directory and replaces what an earlier case wrote there.
std::string written(const std::string& name, const std::string& text)
{
    const auto path = std::filesystem::absolute(name).string();
    std::ofstream{path, std::ios::binary} << text;
    return path;
}

std::string contentsOf(const std::string& path)
{
    std::ifstream file{path, std::ios::binary};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts page objects by searching the raw bytes. The character after "/Page" must not be an s,
// otherwise the "/Type /Pages" node of the page tree would count as a page too. This works only
// while the page objects stand uncompressed in the file.
int pdfPageCount(const std::string& path)
{
    const auto pdf = contentsOf(path);
    const std::regex page{R"(/Type\s*/Page[^s])"};
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), {}));
}

class ReportEngine : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        SUITEREPORT.reset();
        // The observer captures nothing and gets the fixture back through the context pointer. It
        // answers each message with Ok and keeps it as "caption: text", the form that the tests
        // compare, as in "Warning: This document may only be previewed."
        observeMessages(
            [](const MessageSeen& seen, void* context) {
                static_cast<ReportEngine*>(context)->messages.push_back(std::string{seen.caption} + ": " +
                                                                        std::string{seen.text});
                return Button::Ok;
            },
            this);
    }

    // The hooks may hold pointers to this fixture or to locals of a test, so they are cleared
    // before the fixture is destroyed.
    void TearDown() override
    {
        observeMessages(nullptr, nullptr);
        observePreviews(nullptr, nullptr);
        printInto({});
        SUITEREPORT.reset();
        DatabaseTest::TearDown();
    }

    // For reports that must parse. Tests of refused text, or of a report without a logon, call
    // SUITEREPORT.load themselves.
    void load(const std::string& text)
    {
        ASSERT_TRUE(SUITEREPORT.load(written("test.rpt", text))) << SUITEREPORT.failure();
        ASSERT_TRUE(SUITEREPORT.logOn());
    }

    std::vector<std::string> messages;
};

TEST_F(ReportEngine, ADamagedReportFileIsRefusedWithItsLineAndReason)
{
    // Each report text is paired with a part of the expected refusal. A block that is never closed
    // is reported at the line that opens it, not at the end of the text. The garbage case passes
    // its length, 12, because a string built from the bare literal would stop at the leading zero
    // byte. In "(((1)" the missing bracket is reported at character 6, just past the five that are
    // there.
    const std::pair<std::string, std::string> cases[] = {
        {"query rows\nSELECT 1\n", "test.rpt, line 1: The query has no \"end\""},
        {"title x\nbanner 10\nend\n", "line 2: \"banner\" is not a statement"},
        {"band ten\nend\n", "The height must be a number of millimetres, not \"ten\""},
        {"band 10\ntext 0 0 10 = x\nend\n", "line 2: A text needs four numbers"},
        {"band 10\nfield 0 0 10 5\nend\n", "A field needs \"= \" and what it shows"},
        {"band 10\nfield 0 0 10 5 = 1 +\nend\n", "line 2: The expression ends too early"},
        {"band 10\nfield 0 0 10 5 picture @q = 1\nend\n", "\"@q\" is not a picture"},
        {"band 10\nfield 0 0 10 5 shiny = 1\nend\n", "\"shiny\" is not a setting of a field"},
        {"band 10\ntext 0 0 10 5 = x\n", "line 1: The band has no \"end\""},
        {"detail lines\nend\n", "There is no query lines above"},
        {"query q\nSELECT $1\nend\n", "line 1: A query names its values"},
        {"query q\nSELECT $Site\nend\n", "$Site is not a parameter of the report"},
        {"query q\nSELECT $$x$$\nend\n", "dollar quotes"},
        {"query q\nend\n", "The query is empty"},
        {"parameter Site text\nparameter site date\n", "line 2: The parameter site is declared twice"},
        {"parameter Page number\n", "Page is the page number"},
        {"page B9\n", "\"B9\" is not a page size"},
        {"page A4 margin 200\n", "The margins leave no room"},
        {"query a\nSELECT 1 AS x\nend\nquery b\nSELECT $a:x\nend\ndetail a\nend\n",
         "line 4: $a:x is not the row of a one-row query above"},
        {"query a\nSELECT 1 AS x\nend\ndetail a\ndetail a\nend\nend\n", "within a detail of the same query"},
        {"detail\n", "A detail names its query"},
        {std::string{"\0\xff\xfe garbage\n", 12}, "is not a statement of a report"},
        {"band 10\n= 'Total'\nend\n", "line 2: A line of a band begins with what it draws"},
        {"band 10\n" + std::string(5000, 'x') + " 0 0 1 1\nend\n",
         "line 2: \"xxxxxxxxxxxxxxxxxxxx…\" is not something a band draws"},
        {"band 10\nfield 0 0 10 5 = (((1)\nend\n", "A ')' is missing at character 6."},
        {"query q\nSELECT 1\nend\n" + std::string(1000, '\n') +
             [] {
                 std::string details;
                 for (int level = 0; level < 100000; ++level) details += "detail q\n";
                 return details;
             }(),
         "line 1020: The details are nested too deeply"},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_FALSE(SUITEREPORT.load(written("test.rpt", text))) << text;
        EXPECT_THAT(SUITEREPORT.failure(), HasSubstr(reason)) << text;
        // A reason that already ends with a full stop must not get a second one.
        EXPECT_THAT(SUITEREPORT.failure(), Not(testing::EndsWith(".."))) << text;
        EXPECT_FALSE(SUITEREPORT.isLoaded());
    }
    EXPECT_FALSE(SUITEREPORT.load("no_such_report.rpt"));
    EXPECT_THAT(SUITEREPORT.failure(), HasSubstr("no_such_report.rpt does not exist"));
    EXPECT_FALSE(SUITEREPORT.load("  "));
    // With nothing loaded, printing returns false without a message, and the refused loads above
    // have shown none either. The reason is available only through failure().
    EXPECT_FALSE(SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Preview, "Nothing", "None", "0", 0, 0));
    EXPECT_THAT(messages, testing::IsEmpty());
}

/// Each report that the program ships, damaged in ways a file can be: cut short, lines lost, lines cut.
TEST(ReportFile, EveryDamagedShippedReportIsReadOrRefusedWithItsLine)
{
    namespace fs = std::filesystem;
    int files = 0, refused = 0;
    for (const auto& entry : fs::directory_iterator{fs::path{shareFolder()} / "reports"}) {
        if (entry.path().extension() != ".rpt") continue;
        ++files;
        const auto name = entry.path().filename().string();
        const auto text = contentsOf(entry.path().string());
        std::vector<std::string> lines;
        // Each attempt to read first appends a string, so the attempt that fails at the end of the
        // text leaves one extra empty element, which pop_back removes. For "a\nb\n" that is three
        // elements, then two.
        for (std::istringstream stream{text}; std::getline(stream, lines.emplace_back());) {
        }
        lines.pop_back();
        // Rebuilds the text without the line at skipped and with only the second half of the line
        // at cut, so "end" becomes "nd". Passing lines.size() matches no index and so turns that
        // kind of damage off.
        const auto joined = [&](std::size_t skipped, std::size_t cut) {
            std::string damaged;
            for (std::size_t at = 0; at < lines.size(); ++at)
                if (at != skipped)
                    damaged += (at == cut ? lines[at].substr(lines[at].size() / 2) : lines[at]) + "\n";
            return damaged;
        };
        std::vector<std::string> damages;
        for (int part = 1; part < 8; ++part) damages.push_back(text.substr(0, text.size() * part / 8));
        for (std::size_t at = 0; at < lines.size(); ++at) {
            damages.push_back(joined(at, lines.size()));
            damages.push_back(joined(lines.size(), at));
        }
        // Damage that still parses is accepted. An exception of another type is not caught here
        // and fails the test.
        for (const auto& damaged : damages) try {
                report::parseReport(damaged, name);
            } catch (const report::ReportError& error) {
                ++refused;
                // The whole message must match: file name, line number, then a sentence that
                // starts with a capital, a $ or a quote and ends with exactly one full stop.
                const std::regex clear{name + ", line ([0-9]+): [A-Z$\"].*[^.]\\."};
                std::cmatch match;
                ASSERT_TRUE(std::regex_match(error.what(), match, clear)) << error.what();
                // One more than the number of lines is allowed, for an error found at the end of
                // the text.
                EXPECT_LE(std::stoul(match[1]), lines.size() + 1) << error.what();
            }
    }
    // These floors keep the test from passing on an empty folder or on a parser that accepts
    // everything.
    EXPECT_GT(files, 20);
    EXPECT_GT(refused, 1000);
}

// A5 is 148 by 210 mm, so margins of 10 leave 128 by 190. Header, footer and the repeated heading
// take 12, 8 and 7 of the height, and the remaining 163 hold 27 bands of 6. Seventy numbers thus
// fill pages of 27, 27 and 16 rows, and forty fill 27 and 13. Changing a height here can change
// the page counts that the tests expect.
constexpr auto numbersReport = R"(# One line for each number, over several pages.
title Numbers
page A5 margin 10
parameter Last number

query numbers
    SELECT n, n * 1.5 AS half_again FROM generate_series(1, $Last) AS n
end

page header 12
    text 0 0 80 6 bold size 12 = Numbers
    field 68 0 60 6 = 'Page ' & PAGE & ' of ' & PAGES
    line 0 8 128 8 thickness 0.4
end

detail numbers
    before 7 repeat
        text 0 0 30 5 = Number
        text 60 0 40 5 right = Half again
    end
    total Sum = numbers:half_again
    band 6
        field 0 0 30 5 = numbers:n
        field 60 0 40 5 picture @n-14.2 = numbers:half_again
    end
    after 8
        box 0 1 128 6
        field 60 1 40 5 bold picture @n-14.2 = total:Sum
    end
end

page footer 8
    field 0 2 128 5 center = 'End of page ' & PAGE
end
)";

TEST_F(ReportEngine, ALongReportRepeatsItsHeadingsAndNumbersItsPages)
{
    load(numbersReport);
    // Parameter names ignore case: the report declares Last.
    SUITEREPORT.setNumber("last", 70);
    const auto pages = SUITEREPORT.pageTexts();
    ASSERT_EQ(pages.size(), 3);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const auto number = std::to_string(page + 1);
        EXPECT_THAT(pages[page],
                    testing::StartsWith("Numbers\nPage " + number + " of 3\nNumber\nHalf again\n"));
        EXPECT_THAT(pages[page], testing::EndsWith("End of page " + number));
    }
    EXPECT_THAT(pages[0], HasSubstr("\n1\n1.50\n2\n3.00\n"));
    // The total is 1.5 times the sum of 1 to 70, which is 1.5 * 2485 = 3727.5.
    EXPECT_THAT(pages[2], HasSubstr("\n70\n105.00\n3,727.50\nEnd of page 3"));

    const auto pdf = std::filesystem::absolute("numbers.pdf").string();
    SUITEREPORT.saveAsPdf(pdf);
    EXPECT_EQ(pdfPageCount(pdf), 3);
    SUITEREPORT.savePageImage(3, std::filesystem::absolute("numbers-3.png").string());
    EXPECT_GT(std::filesystem::file_size("numbers-3.png"), 1000);
    // Pages are numbered from 1, so 4 is just past the last of three.
    EXPECT_THROW(SUITEREPORT.savePageImage(4, "numbers-4.png"), std::runtime_error);
}

TEST(ReportPainting, WhatDoesNotFitItsFieldIsCutAsItsKindAsks)
{
    // Qt needs an application object before fonts can be measured.
    report::ensureApplication();
    QFont font{"DejaVu Sans"};
    font.setPointSizeF(9);
    const QFontMetricsF metrics{font};
    // The width is measured from a sample text, so the test does not depend on the exact size of
    // the font's glyphs.
    const auto width = metrics.horizontalAdvance("1,200,000");
    const auto placed = [](std::string text, report::Align align, bool isNumber) {
        return report::Placed{
            report::Element::Kind::Field, 0, 0, 0, 0, std::move(text), align, false, false, 0, 0, isNumber};
    };
    using enum report::Align;
    EXPECT_EQ(report::fittedText(placed("1,200", Right, true), metrics, width), "1,200");
    for (const auto& item : {placed("1,200,000.00", Right, true), placed("-99,999,999.99", Right, true)}) {
        const auto shown = report::fittedText(item, metrics, width);
        EXPECT_FALSE(shown.isEmpty());
        // A right-aligned number that does not fit is replaced entirely by # signs, since a
        // shortened one would read as a different amount.
        EXPECT_EQ(shown, QString(shown.size(), '#')) << item.text;
        EXPECT_LE(metrics.horizontalAdvance(shown), width) << item.text << " spills into the next column";
    }
    // A heading or a number that is not right-aligned keeps its first letters.
    for (const auto& item :
         {placed("RETURNED SHIPMENTS", Right, false), placed("1,200,000.00", Left, true)}) {
        const auto shown = report::fittedText(item, metrics, width);
        EXPECT_TRUE(shown.endsWith(QChar{0x2026})) << shown.toStdString();
        // Without its final ellipsis, the shown text must be an unchanged beginning of the full
        // one.
        EXPECT_TRUE(QString::fromStdString(item.text).startsWith(shown.chopped(1))) << shown.toStdString();
    }
}

TEST_F(ReportEngine, ThePagesReadAsThePaperShowsWhatDoesNotFit)
{
    // The same number is printed twice: 12 mm is too narrow and gives # signs, 30 mm shows it
    // whole.
    load("band 10\n    text 0 0 30 5 = Returned shipments of the month\n"
         "    field 30 0 12 5 = 2000000 * 3\n    field 42 0 30 5 = 2000000 * 3\nend\n");
    const auto pages = SUITEREPORT.pageTexts();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_THAT(pages[0], testing::MatchesRegex("Returned [a-z]*\u2026\n#+\n6000000"));
}

TEST_F(ReportEngine, ParametersAreBoundAndValuesArePrintedAsPlainText)
{
    // $Name is bound as a value only where it stands free in the SQL; inside quotes or a comment
    // it stays as written. The raw string passes \t and \n on to the database, which turns them
    // into a real tab and line break. Both are printed as spaces.
    load(R"(parameter Name text
parameter Day date
parameter Amount number
query echo
    SELECT $Name AS name, '$Name' AS literal, $Day::date + 1 AS next_day, $Amount::numeric * 2 AS twice,
           E'a\tb\nc' AS controls
    -- $Name stays in a comment
end
band 20
    field 0 0 180 5 = echo:name
    field 0 5 180 5 = echo:literal & ' ' & FORMAT(echo:next_day, '@d6-') & ' ' & echo:twice
    field 0 10 180 5 = echo:controls & '|' & Name
end
)");
    // Holds a quote, SQL, report expression syntax and markup. Each must come out on the page
    // character for character.
    const std::string hostile = "O'Brien'); DELETE FROM QJSITE; -- ' & PAGE & ' <b>&amp;</b>";
    SUITEREPORT.setString("NAME", hostile);
    SUITEREPORT.setDate("Day", Date{2026, 2, 28}.dayNumber());
    SUITEREPORT.setNumber("Amount", 0.1);
    SUITEREPORT.setString("Undeclared", "is ignored");
    // 28 February 2026 plus one day is 1 March, and 0.1 doubled is 0.2.
    EXPECT_THAT(SUITEREPORT.pageTexts(), ElementsAre(hostile + "\n$Name 01-03-2026 0.2\na b c|" + hostile));
    // Both sites are still there, so the DELETE inside the name was not run.
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJSITE"), 2);
}

TEST_F(ReportEngine, AFailingQueryIsShownAndNothingIsPreviewed)
{
    // The report loads, because column names are checked only when the database runs the query.
    load("query broken\nSELECT no_such_column FROM QJSITE\nend\nband 5\nfield 0 0 10 5 = broken:x\nend\n");
    bool previewed = false;
    observePreviews([](PreviewSeen&, void* seen) { *static_cast<bool*>(seen) = true; }, &previewed);
    EXPECT_FALSE(SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Preview, "Broken", "None", "0", 0, 0));
    EXPECT_FALSE(previewed);
    EXPECT_THAT(messages, ElementsAre(HasSubstr("File Error: column \"no_such_column\" does not exist")));

    SUITEREPORT.reset();
    // This load skips logOn on purpose: the pages cannot be made without it.
    ASSERT_TRUE(SUITEREPORT.load(written("test.rpt", "query q\nSELECT 1\nend\n")));
    EXPECT_THROW(SUITEREPORT.pageTexts(), std::runtime_error) << "not logged on";
}

TEST_F(ReportEngine, AFieldOfAnUnknownColumnStaysEmptyAndAQueryOfOneIsRefusedWhenRun)
{
    // An unknown column empties the whole field, including its 'x ' and the valid a:x, so only the
    // second field is printed. In the next report the unknown column feeds a query instead, and
    // that stops the run with a message.
    load("query a\nSELECT 1 AS x\nend\nband 5\nfield 0 0 40 5 = 'x ' & a:x & a:nothing\n"
         "field 0 0 40 5 = 'y ' & a:x\nend\n");
    EXPECT_THAT(SUITEREPORT.pageTexts(), ElementsAre("y 1"));

    SUITEREPORT.reset();
    load("query a\nSELECT 1 AS x\nend\nquery b\nSELECT $a:y AS z\nend\nband 5\nfield 0 0 10 5 = b:z\nend\n");
    EXPECT_FALSE(SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Preview, "Unknown", "None", "0", 0, 0));
    EXPECT_THAT(messages, ElementsAre("Error: The query b uses a:y, which the query a does not answer."));
}

// Adds a stored shipment to print, whose Printed count the tests read back with reload. The
// numbers report is set to 40 rows, which makes two pages. Prints go to printer.pdf and "Save as
// PDF" to saved.pdf.
class PrintedShipment : public ReportEngine {
protected:
    void SetUp() override
    {
        ReportEngine::SetUp();
        shipment.SiteID = "JKT";
        shipment.PeriodID = 2;
        shipment.TransCode = TransCode::Shipment;
        shipment.TrNo = "SHP-REPORT-1";
        shipment.insert();
        load(numbersReport);
        SUITEREPORT.setNumber("Last", 40);
        printInto(std::filesystem::absolute("printer.pdf").string(),
                  std::filesystem::absolute("saved.pdf").string());
    }

    // The observer receives this as a void pointer and must cast it back to PrintedShipment, the
    // type it had here.
    bool preview(long permission, PreviewObserver observer)
    {
        observePreviews(observer, this);
        return SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Preview, "Numbers to print", "IN", "JKT",
                                             shipment.Sys, permission);
    }

public:
    // Public because the observers are lambdas in the test classes derived from this one, and
    // these may not reach protected members through a plain PrintedShipment pointer.
    INTRANSHDR shipment;
    std::vector<std::string> seen;
};

TEST_F(PrintedShipment, ThePreviewTurnsPagesAndCountsOnlyWhatIsPrinted)
{
    const bool printed = preview(PrintPermission::Allowed, [](PreviewSeen& window, void* test) {
        auto& seen = static_cast<PrintedShipment*>(test)->seen;
        const auto state = [&] {
            seen.push_back(std::to_string(window.shownPage()) + "/" + std::to_string(window.pageCount()) +
                           (window.isEnabled("Previous") ? " previous" : "") +
                           (window.isEnabled("Next") ? " next" : ""));
        };
        seen.push_back(window.title());
        state();
        window.press("Next");
        state();
        // Page 2 is already the last, so the state stays "2/2 previous".
        window.press("Last");
        state();
        window.press("Zoom in");
        window.press("Save as PDF");
        // Read while the window is still open, between saving and printing, to show that only the
        // print raises the count.
        EXPECT_EQ(reload(static_cast<PrintedShipment*>(test)->shipment).Printed, 0) << "saved, not printed";
        window.press("Print");
        window.press("Close");
        EXPECT_FALSE(window.isOpen());
    });
    EXPECT_TRUE(printed);
    EXPECT_THAT(seen, ElementsAre("Numbers to print", "1/2 next", "2/2 previous", "2/2 previous"));
    EXPECT_EQ(pdfPageCount("printer.pdf"), 2);
    EXPECT_EQ(pdfPageCount("saved.pdf"), 2);
    EXPECT_EQ(reload(shipment).Printed, 1);
    EXPECT_THAT(messages, testing::IsEmpty());
}

TEST_F(PrintedShipment, APreviewOnlyDocumentCannotBePrintedOrSaved)
{
    EXPECT_FALSE(preview(PrintPermission::PreviewOnly, [](PreviewSeen& window, void* test) {
        auto& seen = static_cast<PrintedShipment*>(test)->seen;
        seen.push_back(window.isEnabled("Print") || window.isEnabled("Save as PDF") ? "printable"
                                                                                    : "shown only");
        // Pressing the disabled button must do nothing: no file, no count, and the call returns
        // false.
        window.press("Print");
    }));
    EXPECT_THAT(seen, ElementsAre("shown only"));
    EXPECT_FALSE(std::filesystem::exists("printer.pdf"));
    EXPECT_EQ(reload(shipment).Printed, 0);

    EXPECT_FALSE(SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Direct, "", "IN", "JKT", shipment.Sys,
                                               PrintPermission::PreviewOnly));
    // The only message comes from the direct print. The preview above merely disabled its buttons.
    EXPECT_THAT(messages, ElementsAre("Warning: This document may only be previewed."));
}

TEST_F(PrintedShipment, ADirectPrintOfADocumentCountsItButOneWithoutADocumentCountsNothing)
{
    EXPECT_TRUE(SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Direct, "", "IN", "JKT", shipment.Sys, 1));
    // The same Sys is passed, but with "None" as the kind of document the print succeeds without
    // being counted, so Printed stays at 1 after two prints.
    EXPECT_TRUE(SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Direct, "", "None", "JKT", shipment.Sys, 0));
    EXPECT_EQ(reload(shipment).Printed, 1);
    EXPECT_EQ(pdfPageCount("printer.pdf"), 2);
}

} // namespace
} // namespace kestramole
