/*
 * Runs the batch print window for shipments of the demo company and checks which documents it
 * prints and counts. SetUp writes a small report file, registers it, sends the printer's output to
 * a file and notes the shipments with the state before the run. fromShipment builds the call that
 * opens the window for one of them. After the run the Printed counters are read again and compared
 * with the earlier ones, which printedAgain raises by what the run should have added. Tests of
 * refused input instead expect the list of printed documents to be unchanged.
 */
#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "src/frame/frame.h"
#include "tests/support/screen.h"

#include <filesystem>
#include <fstream>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A report of one page that names the document it was given.
constexpr auto numberReport = R"(title Number
parameter TrNo text
band 10
    field 0 0 100 5 = 'Document ' & TrNo
end
)";

class BatchPrinting : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before anything can load it.
        std::ofstream{"number.rpt"} << numberReport;
        reportFile = std::filesystem::absolute("number.rpt").string();
        execute("INSERT INTO QJREPORT (ReportID, ReportFile) VALUES ('9510021', $1)", reportFile);
        // Gives the report's TrNo parameter its source, so that each page names its own document.
        execute("INSERT INTO QJ_PRINTBUTTONPARAMETER (ReportID, ParamName, DataType, Kind, ParamValue) "
                "VALUES ('9510021', 'TrNo', 'Number', 'E', 'QJB:TrNo')");
        printInto(std::filesystem::absolute("printer.pdf").string());
        // The conditions and the order are those of printCounts, so entry i of one list is the
        // same shipment as entry i of the other.
        shipments =
            queryRows("SELECT TrNo FROM INTRANSHDR WHERE TransCode = 3 AND Void_ = 0 AND PeriodID = 2 "
                      "AND SiteID = 'JKT' AND TrNo NOT LIKE ':%' ORDER BY TrNo");
        // The tests index this list directly. A failure here keeps the test body from running on a
        // list that is too short.
        ASSERT_GE(shipments.size(), 3u);
        printedBefore = printedDocuments();
    }

    void TearDown() override
    {
        // A global that one test switches on. It is reset here so that it is also put back when
        // that test stops early.
        GLO.USEFORMSET = 0;
        printInto({});
        ScreenTest::TearDown();
    }

    /// The batch print of a shipment's first print button, opened from that shipment.
    std::function<void()> fromShipment(const std::string& trNo, Date trDate = Date::today(), short kind = 21,
                                       std::string file = {})
    {
        if (file.empty()) file = reportFile;
        // Everything is captured by value, since the window opens after this method has returned
        // and trNo may refer to a string that is gone by then. The default for file has to be
        // settled before the capture.
        return [=] { INBATCHPRINT(3, kind, file, trNo, trDate, "9510021"); };
    }

    // One text per shipment, number and counter joined by an equals sign, in ascending order of
    // number.
    std::vector<std::string> printCounts()
    {
        return queryRows("SELECT TrNo || '=' || Printed FROM INTRANSHDR WHERE TransCode = 3 AND Void_ = 0 "
                         "AND PeriodID = 2 AND SiteID = 'JKT' AND TrNo NOT LIKE ':%' ORDER BY TrNo");
    }

    /// Every document printed so far, with how many times; the demo company has printed one already.
    std::vector<std::string> printedDocuments()
    {
        // Not limited to a kind, site or period, so a document printed outside the expected range
        // shows up too.
        return queryRows("SELECT TrNo || '=' || Printed FROM INTRANSHDR WHERE Printed > 0 ORDER BY TrNo");
    }

    /// The shipment's row of printCounts() once it has been printed `more` times again.
    static std::string printedAgain(const std::string& count, int more)
    {
        // Cuts at the first equals sign and adds to what follows: "SJ-7=1" with 2 more gives
        // "SJ-7=3". The text must be a row of printCounts, because the rest is read as a number.
        const auto equals = count.find('=');
        return count.substr(0, equals + 1) + std::to_string(std::stoi(count.substr(equals + 1)) + more);
    }

    std::string reportFile;
    std::vector<std::string> shipments;
    std::vector<std::string> printedBefore;
};

TEST_F(BatchPrinting, CaptionNamesTheButtonAndTheKindOfDocument)
{
    // The button number restarts with each group of five kinds: 21 to 25 are Print1 to Print5, and
    // 26 is Print1 again. A code without a name, such as 99, leaves the caption ending in a blank.
    const struct {
        short transCode;
        short kind;
        const char* caption;
    } cases[] = {
        {3, 21, "IN Batch Print1 Shipment"},         {3, 25, "IN Batch Print5 Shipment"},
        {4, 26, "IN Batch Print1 Sales Return"},     {4, 30, "IN Batch Print5 Sales Return"},
        {71, 22, "IN Batch Print2 Cost Simulation"}, {99, 23, "IN Batch Print3 "},
    };
    for (const auto& c : cases)
        open([&] { INBATCHPRINT(c.transCode, c.kind, reportFile, "X", Date::today(), "9510021"); },
             [&](Screen window) { EXPECT_EQ(window.title(), c.caption); });
}

TEST_F(BatchPrinting, RangeStartsAtTheDocumentAndItsDateWithinTheWorkingPeriod)
{
    const auto start = query<Date>("SELECT Date1 FROM QJPERIOD WHERE PeriodID = 2");
    const auto end = query<Date>("SELECT Date2 FROM QJPERIOD WHERE PeriodID = 2");
    // A date before the period is raised to its first day, and further down one after it is
    // lowered to its last. Both ends of the date range start on that day, while the numbers run
    // from the document to Z.
    open(fromShipment("SJ-7", start - 40), [&](Screen window) {
        EXPECT_EQ(window.value("From Transaction No:"), "SJ-7");
        EXPECT_EQ(window.value("to:"), "Z");
        EXPECT_EQ(window.value("From Transaction Date:"), start.dayMonthYear());
        EXPECT_EQ(window.value("to:#2"), start.dayMonthYear());
    });
    open(fromShipment("SJ-7", end + 3),
         [&](Screen window) { EXPECT_EQ(window.value("From Transaction Date:"), end.dayMonthYear()); });
}

TEST_F(BatchPrinting, DateOutsideTheWorkingPeriodIsRefusedAndCleared)
{
    const auto start = query<Date>("SELECT Date1 FROM QJPERIOD WHERE PeriodID = 2");
    const auto end = query<Date>("SELECT Date2 FROM QJPERIOD WHERE PeriodID = 2");
    open(fromShipment(shipments[0]), [&](Screen window) {
        // "to:#2" is the second field with the caption "to:", the end of the dates; the first is
        // the end of the numbers. One day past the period is the nearest date that must be
        // refused.
        window.type("to:#2", (end + 1).dayMonthYear());
        window.expectMessage("Warning", "Transaction Date must be between " + start.dayMonthYear() + " and " +
                                            end.dayMonthYear() + " for this period");
        // The refused date is not left standing, so OK cannot go ahead with it: it finds the field
        // empty and returns to it.
        EXPECT_EQ(window.value("to:#2"), "");
        EXPECT_TRUE(window.hasFocus("to:#2"));
        // OK waits for the missing date and prints nothing.
        window.press("OK");
        EXPECT_TRUE(window.hasFocus("to:#2"));
        window.press("Cancel");
    });
    EXPECT_EQ(printedDocuments(), printedBefore);
}

TEST_F(BatchPrinting, ReversedRangesAreRefusedAndNothingIsPrinted)
{
    const auto today = Date::today();
    open(fromShipment(shipments[1]), [&](Screen window) {
        // The shipments are sorted by number, so the first one as the end puts the range back to
        // front.
        window.type("to:", shipments[0]);
        window.press("OK");
        window.expectMessage("Warning",
                             "To Transaction No must be greater or equal with From Transaction No");
        EXPECT_TRUE(window.hasFocus("to:"));
        // The numbers are put right first, because OK would otherwise stop at them again and not
        // reach the dates.
        window.type("to:", "Z");
        window.type("From Transaction Date:", today.dayMonthYear());
        window.type("to:#2", (today - 1).dayMonthYear());
        window.press("OK");
        window.expectMessage("Warning",
                             "To Transaction Date must be greater or equal with From Transaction Date");
        EXPECT_TRUE(window.hasFocus("to:#2"));
        // An empty start is held back as well: the focus goes to the field and the window stays
        // open.
        window.type("From Transaction No:", "");
        window.press("OK");
        EXPECT_TRUE(window.hasFocus("From Transaction No:"));
        window.press("Cancel");
    });
    EXPECT_EQ(printedDocuments(), printedBefore);
}

TEST_F(BatchPrinting, PrintsTheDocumentAndEveryLaterNumberOfItsDatesOnceEach)
{
    const auto before = printCounts();
    EXPECT_EQ(open(fromShipment(shipments[1]), [&](Screen window) { window.press("OK"); }),
              WindowResponse::Completed);
    std::vector<std::string> expected;
    // The range begins at the second shipment and runs to Z, so entry 0 keeps its counter and the
    // later ones gain one.
    for (std::size_t i = 0; i < before.size(); ++i) expected.push_back(printedAgain(before[i], i ? 1 : 0));
    EXPECT_EQ(printCounts(), expected);
    EXPECT_TRUE(std::filesystem::exists("printer.pdf"));
    // The run leaves nothing in the shared table.
    EXPECT_THAT(queryRows("SELECT SessionID FROM QJBATCHPRINT"), IsEmpty());
}

TEST_F(BatchPrinting, ACounterAtItsLargestStaysThereAndTheOthersAreStillCounted)
{
    // 32767 is the largest signed 16-bit number. Adding to it would overflow, and a failure there
    // must not cost the other documents their count.
    execute("UPDATE INTRANSHDR SET Printed = 32767 WHERE TrNo = $1", shipments[0]);
    const auto before = printCounts();
    open(fromShipment(shipments[0]), [&](Screen window) { window.press("OK"); });
    std::vector<std::string> expected;
    // The equals sign is part of the comparison so that a number which merely begins with the same
    // characters is not taken for this shipment.
    for (const auto& count : before)
        expected.push_back(printedAgain(count, count.starts_with(shipments[0] + "=") ? 0 : 1));
    EXPECT_EQ(printCounts(), expected);
}

TEST_F(BatchPrinting, DocumentWithoutItsPrintoutFormIsAnnouncedAndSkipped)
{
    // With form sets in use each customer's form set names the form; one customer's set has none.
    GLO.USEFORMSET = 1;
    // The order matters: this update has no condition and would undo the exception made for C004
    // below if it came later. FS1 then gets a form for each shipment type, while NONE has none.
    execute("UPDATE ARCUSTOMER SET FormSetID = 'FS1'");
    execute("INSERT INTO QJFORM (FormSetID, EntityID, TrType, PrintKind, ReportFile) "
            "SELECT 'FS1', 'NSD', TrType, 21, $1 FROM QJTRTYPE WHERE TransCode = 3",
            reportFile);
    execute("UPDATE ARCUSTOMER SET FormSetID = 'NONE' WHERE CustID = 'C004'");
    // The message names the document, so its number is looked up beforehand, and the test stops if
    // the customer has no shipment.
    const auto missing = query<std::string>(
        "SELECT TrNo FROM INTRANSHDR WHERE CustBillTo = 'C004' AND TransCode = 3 AND PeriodID = 2");
    ASSERT_FALSE(missing.empty());
    const auto before = printCounts();
    open(fromShipment(shipments[0]), [&](Screen window) {
        window.press("OK");
        window.expectMessage("Information",
                             "Specified Printout Form for Transaction No = " + missing + " not found.");
    });
    std::vector<std::string> expected;
    // The skipped document keeps its counter and the run carries on with the rest, which gain one
    // each.
    for (const auto& count : before)
        expected.push_back(printedAgain(count, count.starts_with(missing + "=") ? 0 : 1));
    EXPECT_EQ(printCounts(), expected);
}

TEST_F(BatchPrinting, ReportThatCannotBeLoadedIsToldAndNotCounted)
{
    const auto missing = std::filesystem::absolute("no_such_report.rpt").string();
    // The last shipment is used as the start so that the range holds it alone and a single message
    // is due.
    open(fromShipment(shipments.back(), Date::today(), 21, missing), [&](Screen window) {
        window.press("OK");
        window.expectMessage("Warning", "Printout Form for Transaction No = " + shipments.back() +
                                            " cannot be loaded.|The report file " + missing +
                                            " does not exist.");
    });
    EXPECT_EQ(printedDocuments(), printedBefore);
}

TEST_F(BatchPrinting, TwoRunsNeverDrawTheSameSession)
{
    // A session that a stopped run left behind is passed over.
    const auto next = query<int>("SELECT IN_NewBatchPrintSession()");
    // Occupies the session directly after the one just drawn. The next draw has to step over it
    // and give next + 2; next itself does not come back either, although no row was stored for it.
    execute("INSERT INTO QJBATCHPRINT (SessionID, TrNo, ReportFile) VALUES ($1 + 1, 'X', '-')", next);
    EXPECT_EQ(query<int>("SELECT IN_NewBatchPrintSession()"), next + 2);
}

// The function defined here repeats the argument types of the real IN_BatchPrint. PostgreSQL
// replaces a function only if these agree and would otherwise add a second one beside it, leaving
// the first in use.
TEST_F(BatchPrinting, ACostSimulationIsChosenAsAnItemConversionAndAFailedChoiceIsToldAndPrintsNothing)
{
    // The database tells which kind of document it was asked to choose, by refusing.
    execute("CREATE OR REPLACE FUNCTION IN_BatchPrint(p_session integer, p_site1 Code, p_site2 Code,"
            " p_entity1 Code, p_entity2 Code, p_period integer, p_login Code, p_trans_code integer,"
            " integer, integer, integer, integer, p_date1 date, p_date2 date, p_number1 Code, p_number2 Code,"
            " p_use_form_set integer, p_print_kind integer, p_report_file text, Code)"
            " RETURNS void LANGUAGE plpgsql AS $$ BEGIN RAISE 'asked for kind %', p_trans_code; END $$");
    open([&] { INBATCHPRINT(71, 21, reportFile, "X", Date::today(), "9510021"); },
         [&](Screen window) {
             window.press("OK");
             // Guards the calls to front() below, which need at least one message. A failed ASSERT
             // leaves only this lambda, not the whole test.
             ASSERT_FALSE(messages().empty());
             EXPECT_EQ(messages().front().caption, "File Error");
             // Only part of the text is compared, as the database's own wording may surround it.
             EXPECT_THAT(messages().front().text, testing::HasSubstr("asked for kind 7"));
             messages().pop_front();
         });
    EXPECT_EQ(printedDocuments(), printedBefore);
    // The failed choice must leave no rows behind in the table that the runs share.
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJBATCHPRINT"), 0);
}

} // namespace
} // namespace kestramole
