#pragma once

#include "platform/values/expression.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The suite's report object: one report at a time, loaded from a report file (docs/reports.md), given its
// parameters, then previewed, printed or saved as PDF. Its queries run on the thread's connection.

namespace kestramole {

namespace report {
struct ReportTemplate;
struct Document;
} // namespace report

/// What a print of a document may do, as the database answers it for a print button.
namespace PrintPermission {
constexpr int Allowed =
    0; ///< so is any answer other than PreviewOnly: a button that asks nothing passes 0 or 1
constexpr int PreviewOnly = 2;
} // namespace PrintPermission

/// How QJ_CRPREVIEWPRINT shows the report.
namespace PrintMode {
constexpr short Preview = 0; ///< a preview window, from which the user may print or save a PDF
constexpr short Direct = 1;  ///< straight to the workstation's printer
} // namespace PrintMode

class SUITERPT {
public:
    SUITERPT();
    ~SUITERPT();

    /// Drops the loaded report and its parameters.
    void reset();
    /// Reads a report file: a name under the program's reports folder, or a full path. When it cannot be
    /// read or is no report, answers false and failure() says why.
    bool load(std::string_view file);
    bool isLoaded() const;
    /// The reason why the last load or log-on failed.
    const std::string& failure() const { return failure_; }
    /// After a failed load, shows the reason when the file is there but cannot be used, so that whoever
    /// keeps the reports learns which line to mend. A report that is not there stays unannounced.
    void showDamage() const;
    /// The report's queries run on the thread's open connection; this checks that it answers.
    bool logOn();

    // A parameter the report does not declare is ignored; one of another kind is converted to its kind.
    void setString(std::string_view name, std::string_view text);
    void setDate(std::string_view name, long dayNumber);
    void setNumber(std::string_view name, double number);

    /// Shows or prints the loaded report, as the mode says; without one it does nothing. Printing a
    /// document (a module code other than "None" and a Sys) counts the print on it. A failing query or
    /// print is shown to the user. Answers whether the report was printed.
    bool QJ_CRPREVIEWPRINT(short mode, std::string_view title, std::string_view module, std::string_view site,
                           long sys, long permission);

    /// The pages as they would print, each as its texts from the top, one a line: a text that does not
    /// fit its field is cut as the paper shows it. Throws DatabaseError
    /// or report::ReportError, as do the two below.
    std::vector<std::string> pageTexts();
    void saveAsPdf(const std::string& path);
    /// A page, counting from 1, as a PNG picture.
    void savePageImage(int page, const std::string& path, int dotsPerInch = 96);

private:
    report::Document layOut();

    std::unique_ptr<report::ReportTemplate> template_;
    std::string failure_;
    bool damaged_ = false; ///< the last load found the file but could not use it
    bool loggedOn_ = false;
    std::vector<std::pair<std::string, ExpressionValue>> parameters_;
};

/// The one report object, which every window of the module shares.
extern SUITERPT SUITEREPORT;

/// What a test sees of a preview window; it presses the buttons as a user would.
class PreviewSeen {
public:
    virtual ~PreviewSeen() = default;
    virtual std::string title() const = 0;
    virtual int pageCount() const = 0;
    /// Counting from 1.
    virtual int shownPage() const = 0;
    /// Each page's texts from the top, one a line.
    virtual std::vector<std::string> pageTexts() const = 0;
    /// "First", "Previous", "Next", "Last", "Zoom in", "Zoom out", "Print", "Save as PDF", "Close".
    virtual bool isEnabled(std::string_view button) const = 0;
    virtual void press(std::string_view button) = 0;
    virtual bool isOpen() const = 0;
};

/// Called when a preview window has opened; the window closes when the observer returns. Without an
/// observer the window waits for the user.
using PreviewObserver = void (*)(PreviewSeen& preview, void* context);
void observePreviews(PreviewObserver observer, void* context);

/// Where prints and saved copies go without asking: a PDF file in place of the printer, and the file that
/// "Save as PDF" writes. Empty texts ask the user again, as they do at first. For tests, and for a
/// workstation that prints into files.
void printInto(std::string printerFile, std::string saveAsFile = {});

} // namespace kestramole
