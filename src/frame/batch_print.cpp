#include "platform/data/sql.h"
#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "platform/ui/window.h"
#include "records/QJBATCHPRINT.h"
#include "records/QJPERIOD.h"
#include "src/frame/frame.h"

#include "src/shared/refusal_texts.h"
#include "src/shared/report_print.h"
#include "src/shared/server_calls.h"
#include <algorithm>

namespace kestramole::frame {
namespace {

const Sql newSession{"SELECT IN_NewBatchPrintSession()"};
const Sql chooseDocuments{"SELECT IN_BatchPrint($1, $2, $3, $4, $5, $6, $7, $8, 0, 0, 0, 0, $9::date, "
                          "$10::date, $11, $12, $13, $14, $15, $16)"};
// The counter stops at its largest value rather than failing the print, as the preview counts.
const Sql countPrint{
    "UPDATE INTRANSHDR SET Printed = least(coalesce(Printed, 0) + 1, 32767) WHERE TrNo = $1"};
const Sql endSession{"DELETE FROM QJBATCHPRINT WHERE SessionID = $1"};

/// A document's printout form that the database could not find for its customer.
constexpr auto missingForm = "-";

/// A cost simulation is printed and chosen as an item conversion, under its own name.
constexpr long costSimulation = 71;
constexpr long itemConversion = 7;

std::string kindText(long transCode)
{
    switch (transCode) {
    case 1: return "Receiving";
    case 2: return "Purchase Return";
    case 3: return "Shipment";
    case 4: return "Sales Return";
    case 5: return "Debit Adjustment";
    case 6: return "Credit Adjustment";
    case 7: return "Item Conversion";
    case 20: return "Location Transfer";
    case costSimulation: return "Cost Simulation";
    default: return {};
    }
}

/// Each document button has five batch prints; the caption numbers them 1 to 5.
long printNumber(long printKind)
{
    const long remainder = printKind % 5;
    return remainder == 0 ? 5 : remainder;
}

/// Prints every document of a range of numbers and dates with one button's report, straight to the
/// printer, and counts each print on its document.
class BatchPrinting : public Window {
public:
    BatchPrinting(long transCode, long printKind, const std::string& reportFile, const std::string& trNo,
                  Date trDate, std::string reportID)
        : Window{"INBatchPrint", "IN Batch Print"}, transCode_{transCode}, printKind_{printKind},
          reportFile_{clip(reportFile)}, trNo_{clip(trNo)}, trDate_{trDate}, reportID_{std::move(reportID)}
    {
    }

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    long transCode_;
    long printKind_;
    std::string reportFile_;
    std::string trNo_;
    Date trDate_;
    std::string reportID_;

    QJPERIOD& period = buffer<QJPERIOD>();
    QJBATCHPRINT& row = buffer<QJBATCHPRINT>();
    Code<15> fromNo;
    Code<15> toNo;
    Date fromDate;
    Date toDate;

    Entry fromNoEntry{"From Transaction No:", fromNo, "@s15"};
    Entry toNoEntry{"to:", toNo, "@s15"};
    Entry fromDateEntry{"From Transaction Date:", fromDate, "@d6-",
                        [this] { return keepInPeriod(fromDateEntry, fromDate); }};
    Entry toDateEntry{"to:", toDate, "@d6-", [this] { return keepInPeriod(toDateEntry, toDate); }};
    PushButton ok{"OK", [this] { return printRange(); }};
    PushButton cancel{"Cancel", [this] {
                          update();
                          close(WindowResponse::Cancelled);
                      }};

    Layout layout() override
    {
        return Column{Row{fromNoEntry, toNoEntry}, Row{fromDateEntry, toDateEntry}, OkCancel{}};
    }

    Answer init() override
    {
        period.fetch(GLO.CURRENTPERIOD);
        // A document of another period starts the range at the nearer end of the working one.
        fromDate = std::clamp(trDate_, period.Date1, std::max(period.Date1, period.Date2));
        toDate = fromDate;
        fromNo = trNo_;
        toNo = "Z";
        const auto kind = kindText(transCode_);
        if (transCode_ == costSimulation) transCode_ = itemConversion;
        setTitle("IN Batch Print", std::to_string(printNumber(printKind_)) + " " + kind);
        return Answer::GoOn;
    }

    void kill() override { SUITEREPORT.reset(); }

    Answer keepInPeriod(Entry& entry, Date& date)
    {
        if (date.empty() || (date >= period.Date1 && date <= period.Date2)) return Answer::GoOn;
        warn(translatedWith(outsidePeriodText, period.Date1.dayMonthYear(), period.Date2.dayMonthYear()));
        date = Date{};
        select(entry);
        return Answer::Handled;
    }

    Answer printRange()
    {
        if (fromNo.empty()) return focusOn(fromNoEntry);
        if (toNo.empty()) return focusOn(toNoEntry);
        if (toNo < fromNo)
            return stayOn(toNoEntry, "To Transaction No must be greater or equal with From Transaction No");
        if (fromDate.empty()) return focusOn(fromDateEntry);
        if (toDate.empty()) return focusOn(toDateEntry);
        if (toDate < fromDate)
            return stayOn(toDateEntry,
                          "To Transaction Date must be greater or equal with From Transaction Date");

        const auto session = askServer<int>(newSession);
        callRoutine(chooseDocuments, session, GLO.SITEID1, GLO.SITEID2, GLO.ENTITY1, GLO.ENTITY2,
                    GLO.CURRENTPERIOD, GLO.CURRENTLOGIN, transCode_, fromDate.text(), toDate.text(), fromNo,
                    toNo, GLO.USEFORMSET, printKind_, reportFile_, reportID_);
        try {
            for (const auto& document : rowsOf(row, is(row.SessionID, session))) printOne(document);
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
        callRoutine(endSession, session);
        SUITEREPORT.reset();
        close(WindowResponse::Completed);
        return Answer::Handled;
    }

    Answer focusOn(Control& entry)
    {
        select(entry);
        return Answer::Handled;
    }

    /// A document counts as printed only when it reached the printer.
    void printOne(const QJBATCHPRINT& document)
    {
        const auto number = document.TrNo.str();
        if (clip(document.ReportFile) == missingForm) {
            inform(translatedWith("Specified Printout Form for Transaction No = {} not found.", number));
            return;
        }
        SUITEREPORT.reset();
        if (!SUITEREPORT.load(clip(document.ReportFile))) {
            warn(translatedWith("Printout Form for Transaction No = {} cannot be loaded.|{}", number,
                                SUITEREPORT.failure()));
            return;
        }
        if (!SUITEREPORT.logOn()) {
            showFileError(SUITEREPORT.failure());
            return;
        }
        row = document;
        BoundNames names;
        names.bind("QJB:SessionID", row.SessionID);
        names.bind("QJB:TrNo", row.TrNo);
        names.bind("QJB:ReportFile", row.ReportFile);
        setReportParameters(reportID_, names, ExpressionParameters::AsText);
        if (!SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Direct, "", "None", "0", 0, 0)) return;
        callRoutine(countPrint, document.TrNo);
    }
};

} // namespace
} // namespace kestramole::frame

using namespace kestramole;

void INBATCHPRINT(long transCode, long printKind, std::string_view reportFile, std::string_view trNo,
                  Date trDate, std::string_view reportID)
{
    runWindow<frame::BatchPrinting>(transCode, printKind, std::string{reportFile}, std::string{trNo}, trDate,
                                    std::string{reportID});
}
