/*
 * Drives report printing end to end against a test database: a print request goes in, and the
 * previews, messages and database rows that result are checked. The fixture stores one shipment
 * with two lines and two lots, binds some of its fields as names for report expressions, and
 * registers observers that copy previews and messages into vectors. Reports are found through rows
 * of QJREPORT or QJFORM, some pointing to small files written into the working directory. The
 * observers hold a pointer to the fixture, so tear-down must remove them. The later tests hand the
 * document to batch printing and run the shipment reports by identifier.
 */
#include "src/shared/report_print.h"

#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "records/ARCUSTOMER.h"
#include "records/INTRANSHDR.h"
#include "src/shared/trans_code.h"
#include "tests/support/database.h"

#include <filesystem>
#include <fstream>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Returns the absolute path, which the tests store in the database as the report's location. The
// stream is a temporary, so the file is flushed and closed when its statement ends, before anyone
// can open the path. A file of the same name is overwritten.
std::string written(const std::string& name, const std::string& text)
{
    const auto path = std::filesystem::absolute(name).string();
    std::ofstream{path} << text;
    return path;
}

/// A report that shows what each of its parameters was given.
constexpr auto echoReport = R"(title Echo
parameter Site text
parameter Login text
parameter Period text
parameter Entity text
parameter Start date
parameter End date
parameter Today date
parameter Skipped text
parameter ExprNumber text
parameter ExprText text
parameter ExprDate date
parameter ExprBroken text
parameter LiteralNumber text
parameter LiteralDate date
parameter LiteralBadDate date
band 100
    field 0 0 180 5 = 'Site=' & Site & ' Login=' & Login & ' Period=' & Period & ' Entity=' & Entity
    field 0 5 180 5 = 'Start=' & Start & ' End=' & End & ' Today=' & Today & ' Skipped=' & Skipped
    field 0 10 180 5 = 'ExprNumber=' & ExprNumber & ' ExprText=' & ExprText & ' ExprDate=' & ExprDate
    field 0 15 180 5 = 'ExprBroken=' & ExprBroken & ' LiteralNumber=' & LiteralNumber
    field 0 20 180 5 = 'LiteralDate=' & LiteralDate & ' LiteralBadDate=' & LiteralBadDate
end
)";

// Copied out of the preview window while its observer runs, so the tests can compare pages after
// the print call has returned.
struct Preview {
    std::string title;
    std::vector<std::string> pages;
    // Whether the Print button was enabled when the window was observed, before any press of it.
    bool printable;
};

// Each test starts from the same unapproved shipment SJ-0001 and prints it through print(), or
// through ReportIDPrint directly when no document or a different one is wanted. Results collect in
// previews and messages in the order they appeared, so an index tells which print a preview
// belongs to.
class ReportPrinting : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        loadLoginValues("CLERK", defaultLoginPlace("CLERK"));
        // Neither observer captures anything; each gets the fixture back from the untyped pointer
        // passed as the last argument.
        observeMessages(
            [](const MessageSeen& seen, void* test) {
                static_cast<ReportPrinting*>(test)->messages.push_back(std::string{seen.caption} + ": " +
                                                                       std::string{seen.text});
                return Button::Ok;
            },
            this);
        observePreviews(
            [](PreviewSeen& window, void* context) {
                auto& test = *static_cast<ReportPrinting*>(context);
                // The state is recorded before Print is pressed, so a change the press makes to
                // the window cannot alter what the test sees.
                test.previews.push_back({window.title(), window.pageTexts(), window.isEnabled("Print")});
                if (test.pressPrint) window.press("Print");
            },
            this);
        // Sends printed output to a file in the working directory, whose existence later proves
        // that something was printed.
        printInto(std::filesystem::absolute("printer.pdf").string());

        shipment.SiteID = "JKT";
        shipment.PeriodID = 2;
        shipment.TransCode = TransCode::Shipment;
        shipment.TrNo = "SJ-0001";
        shipment.TrDate = Date{2026, 2, 10};
        shipment.TrType = "SHP";
        shipment.EntityID = "NSD";
        shipment.CustBillTo = "C001";
        // Has to come before the detail and lot rows, which take shipment.Sys as their key;
        // nothing in this set-up assigns it beforehand.
        shipment.insert();
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, QT, UnitID, LocationID) VALUES "
                "('JKT', $1, 'INK', 3, 'PCS', 'MAIN'), "
                "('JKT', $1, 'PEN', 24, 'PCS', 'MAIN')",
                shipment.Sys);
        execute("INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, Expired) VALUES "
                "('JKT', $1, 1, 'INK-A7', 2, '2027-06-30'), ('JKT', $1, 1, 'INK-B2', 1, NULL)",
                shipment.Sys);
        names.bind("INT4:SiteID", shipment.SiteID);
        names.bind("INT4:Sys", shipment.Sys);
        names.bind("INT4:TrDate", shipment.TrDate);
    }

    // The observers go first because they point at this fixture, which is destroyed after the
    // test. The printer file is reset as well, so that the next test starts without it.
    void TearDown() override
    {
        observeMessages(nullptr, nullptr);
        observePreviews(nullptr, nullptr);
        printInto({});
        DatabaseTest::TearDown();
    }

    // Builds the document anew from the shipment record at each call, so a test can change a field
    // between two prints, as the one that clears CustBillTo does.
    void print(const PrintButton& button)
    {
        const auto document = printedDocument(shipment);
        ReportIDPrint(button, names, &document);
    }

    // Changes the stored row alone; the shipment record in memory keeps its old values, and a test
    // that wants the stored ones uses reload().
    void approve()
    {
        execute("UPDATE INTRANSHDR SET POS_ = 1, Approved = 1 WHERE SiteID = 'JKT' AND Sys = $1",
                shipment.Sys);
    }

    /// Makes the database function fail from now on, as a lost table or a bug in it would.
    static void breakFunction(const std::string& signature)
    {
        // Cuts the name off at the parenthesis: "QJ_CallReportID(p_report Code) RETURNS text"
        // gives "QJ_CallReportID", and the raised text becomes "QJ_CallReportID failed", which the
        // tests look for.
        const auto name = signature.substr(0, signature.find('('));
        // The signature must repeat the existing argument types and return type. PostgreSQL would
        // add an overload for other argument types, leaving the working function in place, and
        // refuses to replace a function with another return type.
        execute("CREATE OR REPLACE FUNCTION " + signature + " LANGUAGE plpgsql AS $$ BEGIN RAISE '" + name +
                " failed'; END $$");
    }

    /// An identifier of the echo report with these parameter rows.
    void echoRows(const std::vector<std::vector<std::string>>& rows)
    {
        execute("INSERT INTO QJREPORT (ReportID, ReportFile) VALUES ('9000001', $1)",
                written("echo.rpt", echoReport));
        // A row holds name, data type, kind and value in that order. An empty list still registers
        // the identifier, which gives a report without parameter rows.
        for (const auto& row : rows)
            execute("INSERT INTO QJ_PRINTBUTTONPARAMETER (ReportID, ParamName, DataType, Kind, ParamValue) "
                    "VALUES ('9000001', $1, $2, $3, $4)",
                    row[0], row[1], row[2], row[3]);
    }

    // The two buttons share a report but differ in form lookup and in the last field. The tests
    // expect the print counter to rise for the one with "IN" and to stay put for the one with
    // "None".
    const PrintButton mainPrint{"3500001", std::nullopt, 2, "IN Shipment", "IN"};
    const PrintButton otherPrint{"3500001", FormLookup{22}, 3, "IN Shipment 2", "None"};
    INTRANSHDR shipment;
    BoundNames names;
    // Off by default, so a print stops at the preview unless the test asks for more.
    bool pressPrint = false;
    std::vector<Preview> previews;
    std::vector<std::string> messages;
};

TEST_F(ReportPrinting, TheMainPrintShowsTheDeliveryNoteAndCountsThePrintOfAnApprovedDocument)
{
    // Without approval this button gives a preview that cannot be printed, and the counter would
    // stay at 0.
    approve();
    pressPrint = true;
    print(mainPrint);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].title, "IN Shipment");
    ASSERT_EQ(previews[0].pages.size(), 1);
    const auto& page = previews[0].pages[0];
    // A newline inside a fragment ties neighbouring texts together, so these also check the order
    // in which the fields come out, not just their presence.
    for (const auto* shown :
         {"PT Nusa Sarana Distribusi\nDELIVERY NOTE\n", "No. SJ-0001", "Date 10-02-2026",
          "Bill to\nDeliver to\nToko Maju Jaya (C001)\nToko Maju Jaya\nJl. Gajah Mada No. 15",
          "No\nItem\nDescription\nQuantity\nUnit\n1\nINK\nPrinter ink, black, 100 ml\n3.00\nPCS\n",
          "Lot INK-A7\nexpires 30-06-2027\n2.00\nPCS\nLot INK-B2\n1.00\nPCS\n2\nPEN\n", "2 line(s)\n27.00",
          "Received by", "Printed by CLERK on ", "Page 1 of 1"})
        EXPECT_THAT(page, HasSubstr(shown));
    EXPECT_TRUE(std::filesystem::exists("printer.pdf"));
    // Read back from the database, because printing counts in the stored row and not in the record
    // held here.
    EXPECT_EQ(reload(shipment).Printed, 1);
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(ReportPrinting, AnUnapprovedDocumentIsOnlyPreviewedByItsMainPrintButMayHaveItsOtherPrints)
{
    pressPrint = true;
    print(mainPrint);
    print(otherPrint);
    // Voiding comes after the second print, so the same button is seen first allowed and then
    // refused. The second print really goes through, and still the counter must be 0 at the end.
    execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", shipment.Sys);
    print(otherPrint);
    ASSERT_EQ(previews.size(), 3);
    EXPECT_FALSE(previews[0].printable);
    EXPECT_TRUE(previews[1].printable);
    EXPECT_FALSE(previews[2].printable);
    EXPECT_EQ(reload(shipment).Printed, 0) << "a print without the document's link counts nothing";
}

TEST_F(ReportPrinting, ParameterRowsSetTheirValuesByKindAndType)
{
    // Kind S names a built-in value, E is an expression over the bound names and U is a literal.
    // "currentsite" differs from "CurrentSite" in case alone and must stay empty. A literal date
    // is given as a day number; text that is no number leaves the date empty.
    echoRows({
        {"Site", "String", "S", "CurrentSite"},
        {"Login", "String", "S", "CurrentLogin"},
        {"Period", "Number", "S", "CurrentPeriod"},
        {"Entity", "String", "S", "CurrentEntity"},
        {"Start", "Date", "S", "StartDate"},
        {"End", "Date", "S", "EndDate"},
        {"Today", "Date", "S", "Today"},
        {"Skipped", "String", "S", "currentsite"},
        {"ExprNumber", "Number", "E", "INT4:Sys * 0 + 12.50"},
        {"ExprText", "String", "E", "INT4:SiteID & '-' & 12.50"},
        {"ExprDate", "Date", "E", "INT4:TrDate + 1"},
        {"ExprBroken", "String", "E", "INT4:Nothing & 'x'"},
        {"LiteralNumber", "Number", "U", "12.50"},
        {"LiteralDate", "Date", "U", std::to_string(Date{2026, 3, 1}.dayNumber())},
        {"LiteralBadDate", "Date", "U", "1st of March"},
    });
    print({"9000001", std::nullopt, std::nullopt, "Echo"});
    ASSERT_EQ(previews.size(), 1);
    // Pins the stored dates of the current period, so that a change in the test data fails here
    // and not in the long comparison below.
    const auto period = queryRows("SELECT Date1, Date2 FROM QJPERIOD WHERE PeriodID = $1", GLO.CURRENTPERIOD);
    ASSERT_THAT(period, ElementsAre("2026-12-01|2026-12-31"));
    // The number computed by an expression loses its trailing zero, 12.50 becoming 12.5, while the
    // literal keeps its text 12.50. TrDate + 1 moves 10 February to the 11th. The expression with
    // an unbound name comes out empty and, as the last check shows, without a message.
    EXPECT_EQ(previews[0].pages[0], "Site=JKT Login=CLERK Period=2 Entity=NSD\n"
                                    "Start=2026-12-01 End=2026-12-31 Today=" +
                                        Date::today().text() +
                                        " Skipped=\n"
                                        "ExprNumber=12.5 ExprText=JKT-12.5 ExprDate=2026-02-11\n"
                                        "ExprBroken= LiteralNumber=12.50\n"
                                        "LiteralDate=2026-03-01 LiteralBadDate=");
    EXPECT_TRUE(previews[0].printable);

    // No period has this number: the number itself is still printed, but Start and End are empty.
    // "Today=2" matches the first digit of the year.
    GLO.CURRENTPERIOD = 9999;
    print({"9000001", std::nullopt, std::nullopt, "Echo"});
    EXPECT_THAT(previews[1].pages[0], HasSubstr("Period=9999 Entity=NSD\nStart= End= Today=2"));
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(ReportPrinting, AnIdentifierWithoutParameterRowsPrintsWithNoParameterSet)
{
    echoRows({});
    print({"9000001", std::nullopt, std::nullopt, "Echo"});
    ASSERT_EQ(previews.size(), 1);
    EXPECT_THAT(previews[0].pages[0],
                testing::StartsWith("Site= Login= Period= Entity=\nStart= End= Today= "));
}

TEST_F(ReportPrinting, TheCustomersPrintoutFormTakesThePlaceOfTheReportFile)
{
    echoRows({});
    // C001 is the customer of the shipment; C002 gets the same form set so that its buffered
    // record could supply a form in the last part of the test.
    execute("UPDATE ARCUSTOMER SET FormSetID = 'FS1' WHERE CustID IN ('C001', 'C002')");
    // The row is for number 22, which otherPrint looks up. The announcing button asks for 21,
    // finds nothing, shows the message and falls back to the delivery note.
    execute("INSERT INTO QJFORM VALUES ('FS1', 'NSD', 'SHP', 22, $1)", written("form.rpt", echoReport));
    const PrintButton announcing{"3500001", FormLookup{21, true}, std::nullopt, "Preview", "IN"};

    print(otherPrint);
    print(announcing);
    EXPECT_THAT(messages, ElementsAre("Information: Specified Printout Form not found, using default form"));

    // A bill-to customer that cannot be read has no form, whatever customer was read before.
    buffer<ARCUSTOMER>().fetch("C002");
    shipment.CustBillTo.clear();
    print(otherPrint);

    ASSERT_EQ(previews.size(), 3);
    EXPECT_THAT(previews[0].pages[0], testing::StartsWith("Site="));
    EXPECT_THAT(previews[1].pages[0], HasSubstr("DELIVERY NOTE"));
    EXPECT_THAT(previews[2].pages[0], HasSubstr("DELIVERY NOTE"));
}

TEST_F(ReportPrinting, AFailedQuestionToTheDatabaseIsShownAndNothingIsPrinted)
{
    approve();
    // Succeeds on purpose, so that a permission and a report file from an earlier print exist when
    // the later ones fail.
    print(mainPrint);
    ASSERT_EQ(previews.size(), 1);

    breakFunction("QJ_PermissionReportID(p_report Code, p_number Code, p_module Code, p_permission integer) "
                  "RETURNS integer");
    print(mainPrint);
    breakFunction("QJ_CallReportID(p_report Code) RETURNS text");
    // The permission function is still broken here, yet the one new message is about the file
    // function. The file is therefore asked for first, and its failure ends the print before
    // permission is checked.
    print(mainPrint);
    EXPECT_EQ(previews.size(), 1) << "neither an earlier permission nor an earlier file is used";
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "File Error: QJ_PermissionReportID failed");
    EXPECT_EQ(messages[1], "File Error: QJ_CallReportID failed");
    EXPECT_FALSE(SUITEREPORT.isLoaded());
}

TEST_F(ReportPrinting, AMissingReportPrintsNothingAndADamagedOneSaysWhy)
{
    std::filesystem::create_directory("folder.rpt");
    // Of the five identifiers printed below, one names an absent file, two a damaged file and one
    // a directory, while 9999999 has no row.
    execute("INSERT INTO QJREPORT (ReportID, ReportFile) VALUES ('9000002', 'missing.rpt'), ('9000003', $1), "
            "('9000004', $2), ('9000005', $3)",
            written("damaged.rpt", "band x\n"), written("cut.rpt", "band 10\ntext 0 0 10 5 = Tot"),
            std::filesystem::absolute("folder.rpt").string());
    for (const auto* identifier : {"9000002", "9000003", "9000004", "9000005", "9999999"})
        print({identifier, std::nullopt, std::nullopt, "Nothing"});
    EXPECT_THAT(previews, IsEmpty());
    EXPECT_THAT(
        messages,
        ElementsAre("Error: damaged.rpt, line 1: The height must be a number of millimetres, not \"x\".",
                    "Error: cut.rpt, line 1: The band has no \"end\".",
                    HasSubstr("folder.rpt is not a file.")));
}

TEST_F(ReportPrinting, CaptionsComeFromTheDatabaseAndAMainPrintsAreCutToTwelve)
{
    execute("UPDATE QJREPORT SET Caption = 'Delivery note print' WHERE ReportID = '3500001'");
    const auto main = mainPrintCaptions("3500001");
    // Twelve characters of "Delivery note print" reach as far as the "t" of "note". printCaption
    // returns the same caption uncut.
    EXPECT_EQ(main.print, "Delivery not");
    EXPECT_EQ(main.reprint, "Reprint");
    EXPECT_EQ(printCaption("3500001"), "Delivery note print");
    EXPECT_EQ(printCaption("nothing"), "");

    breakFunction("QJ_LabelReportID(p_report Code) RETURNS text");
    EXPECT_EQ(printCaption("3500001"), "");
    EXPECT_THAT(messages, ElementsAre("File Error: QJ_LabelReportID failed"));
}

} // namespace
} // namespace kestramole

namespace kestramole {
namespace {

// Owns its strings, since batchWindow receives views that need not outlive the call.
struct HandedOff {
    long transCode;
    long kind;
    std::string reportFile;
    std::string trNo;
    Date trDate;
    std::string batchID;
};

// Global because batchWindow is passed as a plain function with no context argument; the test that
// uses it must clear it first.
std::vector<HandedOff> handedOff;

void batchWindow(long transCode, long kind, std::string_view file, std::string_view trNo, Date trDate,
                 std::string_view batchID)
{
    handedOff.push_back(
        {transCode, kind, std::string{file}, std::string{trNo}, trDate, std::string{batchID}});
}

TEST_F(ReportPrinting, ARightClickSendsTheDocumentToBatchPrintingWithTheBatchReport)
{
    handedOff.clear();
    execute("UPDATE QJREPORT SET ReportFile = 'notes.rpt' WHERE ReportID = '3510021'");
    // After C++ escaping the stored path begins with two backslashes, and the window is expected
    // to receive three.
    execute("UPDATE QJREPORT SET ReportFile = '\\\\server\\forms\\notes.rpt' WHERE ReportID = '3510022'");
    const auto document = printedDocument(shipment);
    batchPrint(batchWindow, 3, 21, "3510021", document);
    batchPrint(batchWindow, 3, 22, "3510022", document);
    ASSERT_EQ(handedOff.size(), 2);
    EXPECT_EQ(handedOff[0].reportFile, "notes.rpt");
    EXPECT_EQ(handedOff[0].trNo, "SJ-0001");
    EXPECT_EQ(handedOff[0].trDate, Date(2026, 2, 10));
    EXPECT_EQ(handedOff[0].kind, 21);
    // A file on a network share gets one more backslash in front.
    EXPECT_EQ(handedOff[1].reportFile, "\\\\\\server\\forms\\notes.rpt");

    // When the file cannot be looked up the window is not opened: the list stays at two entries
    // and a message is shown instead.
    breakFunction("QJ_CallReportID(p_report Code) RETURNS text");
    batchPrint(batchWindow, 3, 21, "3510021", document);
    EXPECT_EQ(handedOff.size(), 2);
    EXPECT_THAT(messages, ElementsAre(HasSubstr("QJ_CallReportID failed")));
}

/// Every print of the shipment list, a document's own and its batch print, finds the shipment it is given
/// and lays out its pages: the batch ones by the document's number in the working period.
TEST_F(ReportPrinting, EveryShipmentPrintLoadsAndPrintsItsShipment)
{
    names.bind("QJB:TrNo", shipment.TrNo);
    const struct {
        const char* reportID;
        std::vector<const char*> shown;
    } prints[] = {
        {"3500001", {"DELIVERY NOTE", "No. SJ-0001", "Lot INK-A7", "2 line(s)\n27.00"}},
        {"3500002", {"PACKING LIST", "Shipment SJ-0001", "Toko Maju Jaya (C001)", "Lot INK-B2", "2 line(s)"}},
        {"3500003", {"PICKING SLIP", "Shipment SJ-0001", "Location MAIN", "Lot INK-A7\nexpires 30-06-2027"}},
        {"3500004", {"GOODS ISSUE", "Shipment SJ-0001 (SHP)", "INK", "PEN", "Total cost of goods issued"}},
        {"3500005",
         {"SHIPMENT SUMMARY", "Shipment SJ-0001 (SHP)", "Toko Maju Jaya (C001)", "Awaiting approval"}},
        {"3510021", {"DELIVERY NOTE", "No. SJ-0001", "Lot INK-A7", "2 line(s)\n27.00"}},
        {"3510022", {"PACKING LIST", "Shipment SJ-0001", "Lot INK-B2"}},
        {"3510023", {"PICKING SLIP", "Shipment SJ-0001", "Location MAIN", "Lot INK-A7"}},
        {"3510024", {"GOODS ISSUE", "Shipment SJ-0001 (SHP)", "PEN"}},
        {"3510025", {"SHIPMENT SUMMARY", "Shipment SJ-0001 (SHP)", "Awaiting approval"}},
    };
    for (const auto& [reportID, shown] : prints) {
        SCOPED_TRACE(reportID);
        // Emptied for each report, so that the count of one and index 0 refer to the report just
        // printed.
        previews.clear();
        // No document is passed, so the report has to find the shipment through the bound names.
        // The shipment was never approved, which is why the summaries say "Awaiting approval".
        ReportIDPrint({.reportID = reportID, .title = reportID}, names);
        ASSERT_EQ(previews.size(), 1);
        ASSERT_EQ(previews[0].pages.size(), 1);
        for (const auto* text : shown) EXPECT_THAT(previews[0].pages[0], HasSubstr(text));
        EXPECT_THAT(previews[0].pages[0], HasSubstr("Printed by CLERK on "));
        EXPECT_THAT(messages, IsEmpty());
    }
}

} // namespace
} // namespace kestramole
