/*
 * Loads a report template, collects its parameters, and previews, prints or saves the result. The
 * usual order is load(), logOn(), the setters and then an output method; each of those goes
 * through layOut(), which runs the queries afresh. Failures while loading or logging on are kept
 * in failure_, whereas previewing and printing show theirs to the user. Settings at namespace
 * scope can send prints and saved copies to fixed files, or hand each preview to an observer.
 */
#include "platform/report/report.h"

#include "platform/data/reading_once.h"
#include "platform/data/sql.h"
#include "platform/report/painting.h"
#include "platform/report/preview.h"
#include "platform/ui/message.h"
#include "platform/values/share_folder.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestramole {
namespace {

namespace fs = std::filesystem;

// 1048576 bytes; a file of exactly that size is still read.
constexpr std::uintmax_t largestReportFile = 1 << 20;

const Sql countPrint{"SELECT count_print($1, $2, $3)"};

// While this is null and the file names below are empty, previews wait for the user, and printers
// and file names are chosen as usual.
PreviewObserver previewObserver = nullptr;
void* previewContext = nullptr;
std::string printerFile;
std::string saveAsFile;

/// The document a print belongs to, when it belongs to one.
struct PrintedDocument {
    std::string module;
    std::string site;
    long sys;

    // A print belongs to a document only with a nonzero sys and a module other than NONE, in
    // whatever case that is written.
    bool exists() const { return sys != 0 && !module.empty() && upper(module) != "NONE"; }
};

// Called after a successful print. A database failure is shown but does not turn the print into a
// failed one, as the pages have already gone out.
void count(const PrintedDocument& document)
{
    if (!document.exists()) return;
    try {
        countPrint.run(document.module, document.site, document.sys);
    } catch (const DatabaseError& error) {
        showFileError(error.what());
    }
}

/// Sends the pages to a printer, asking which one when `ask`; says so when that fails.
bool print(const report::Document& document, bool ask, QWidget* parent)
{
    QPrinter printer{QPrinter::HighResolution};
    printer.setDocName(QString::fromStdString(document.title));
    // Coordinates then start at the corner of the paper, as the layout's do, and not at the
    // printable area.
    printer.setFullPage(true);
    // A fixed output file takes precedence: no printer needs to exist and no dialog opens, even
    // when asking was requested.
    if (!printerFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printerFile));
    } else if (QPrinterInfo::availablePrinters().isEmpty()) {
        showError("No printer is set up on this workstation.");
        return false;
    } else if (ask) {
        QPrintDialog dialog{&printer, parent};
        const WaitingForUser choosing;
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    // Set after the dialog, so that the document's paper replaces whatever was chosen there.
    report::fitPaper(printer, document);
    if (!report::paintDocument(printer, document) || printer.printerState() == QPrinter::Error) {
        showError("The report could not be printed.");
        return false;
    }
    return true;
}

void saveCopy(const report::Document& document, QWidget* parent)
{
    auto path = QString::fromStdString(saveAsFile);
    if (path.isEmpty())
        path = QFileDialog::getSaveFileName(parent, QObject::tr("Save as PDF"),
                                            QString::fromStdString(document.title) + ".pdf",
                                            QObject::tr("PDF files (*.pdf)"));
    // Still empty means that the user cancelled, which is not an error.
    if (path.isEmpty()) return;
    try {
        report::writePdf(document, path);
    } catch (const report::ReportError& error) {
        showError(error.what());
    }
}

/// Reads the file whole; empty with the reason when it cannot.
std::string contentsOf(const fs::path& path, std::string& failure)
{
    // The calls that take an error code report trouble through it instead of throwing. The caller
    // must pass an empty failure, because success does not clear it.
    std::error_code error;
    if (!fs::exists(path, error)) {
        failure = "The report file " + path.string() + " does not exist.";
        return {};
    }
    if (!fs::is_regular_file(path, error)) {
        failure = "The report file " + path.string() + " is not a file.";
        return {};
    }
    // A size that cannot be determined comes back as the largest possible value, so it is refused
    // here as well.
    if (fs::file_size(path, error) > largestReportFile) {
        failure = "The report file " + path.string() + " is too large to be a report.";
        return {};
    }
    std::ifstream file{path, std::ios::binary};
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) failure = "The report file " + path.string() + " cannot be read.";
    return text.str();
}

} // namespace

SUITERPT SUITEREPORT;

SUITERPT::SUITERPT() = default;
SUITERPT::~SUITERPT() = default;

// Unlike load(), this also forgets the parameters and the logon, so nothing carries over to the
// next report.
void SUITERPT::reset()
{
    template_.reset();
    failure_.clear();
    damaged_ = false;
    loggedOn_ = false;
    parameters_.clear();
}

bool SUITERPT::load(std::string_view file)
{
    // The former template goes first, so a failed load never leaves the previous report in place.
    template_.reset();
    failure_.clear();
    damaged_ = false;
    const auto name = trim(file);
    if (name.empty()) {
        failure_ = "No report file is named.";
        return false;
    }
    fs::path path{std::string{name}};
    // A relative name is looked up in the reports folder of the share; an absolute path is used as
    // it stands.
    if (path.is_relative()) path = fs::path{shareFolder()} / "reports" / path;
    const auto text = contentsOf(path, failure_);
    // A file that is there but cannot be used counts as damaged; a missing one does not, and
    // showDamage() stays silent about it.
    damaged_ = !failure_.empty() && fs::exists(path);
    if (!failure_.empty()) return false;
    try {
        template_ =
            std::make_unique<report::ReportTemplate>(report::parseReport(text, path.filename().string()));
        return true;
    } catch (const report::ReportError& error) {
        failure_ = error.what();
        damaged_ = true;
        return false;
    }
}

void SUITERPT::showDamage() const
{
    if (!template_ && damaged_) showError(failure_);
}

bool SUITERPT::isLoaded() const
{
    return template_ != nullptr;
}

bool SUITERPT::logOn()
{
    try {
        // A trivial statement proves that the connection works. layOut() insists on this only for
        // templates that have queries.
        connection().execute("SELECT 1");
        loggedOn_ = true;
    } catch (const DatabaseError& error) {
        failure_ = error.what();
        loggedOn_ = false;
    }
    return loggedOn_;
}

void SUITERPT::setString(std::string_view name, std::string_view text)
{
    // Setting a name twice adds a second entry, and the layout takes the later one.
    parameters_.emplace_back(name, std::string{text});
}

void SUITERPT::setDate(std::string_view name, long dayNumber)
{
    Date date;
    try {
        // Zero, negative and refused day numbers all leave the date empty, and the parameter is
        // still added.
        if (dayNumber > 0) date = Date::fromDayNumber(dayNumber);
    } catch (const ValueError&) {
    }
    parameters_.emplace_back(name, date);
}

void SUITERPT::setNumber(std::string_view name, double number)
{
    parameters_.emplace_back(name, Decimal::fromReal(number));
}

report::Document SUITERPT::layOut()
{
    if (!template_) throw report::ReportError{"No report is loaded."};
    if (!template_->queries.empty() && !loggedOn_)
        throw report::ReportError{"The report is not connected to the database."};
    auto document = report::layOut(*template_, parameters_);
    // Must come before fitTexts(), which creates fonts and metrics.
    report::ensureApplication();
    report::fitTexts(document);
    return document;
}

bool SUITERPT::QJ_CRPREVIEWPRINT(short mode, std::string_view title, std::string_view module,
                                 std::string_view site, long sys, long permission)
{
    if (!template_) return false;
    report::ensureApplication();
    std::optional<report::Document> laidOut;
    try {
        // DatabaseError has its own handler ahead of the general one, so that it is shown as a
        // file error.
        laidOut = layOut();
    } catch (const DatabaseError& error) {
        showFileError(error.what());
    } catch (const std::runtime_error& error) {
        showError(error.what());
    }
    if (!laidOut) return false;
    auto& document = *laidOut;
    // The given title replaces the template's everywhere: in the window, the print job and the
    // suggested file name.
    if (!title.empty()) document.title = std::string{title};
    const PrintedDocument printed{std::string{module}, std::string{site}, sys};
    const bool mayPrint = permission != PrintPermission::PreviewOnly;

    // Direct printing opens no dialog and returns true only when the pages were printed; the count
    // follows only then.
    if (mode == PrintMode::Direct) {
        if (!mayPrint) {
            warn("This document may only be previewed.");
            return false;
        }
        if (!print(document, false, nullptr)) return false;
        count(printed);
        return true;
    }

    // The user may print several times from one preview. Each success is counted, and one is
    // enough to return true.
    bool printedOnce = false;
    report::PreviewWindow window{document,
                                 QString::fromStdString(document.title),
                                 mayPrint,
                                 {[&](QWidget* parent) {
                                      // A cancelled or failed print is neither counted nor
                                      // remembered.
                                      if (!print(document, true, parent)) return;
                                      count(printed);
                                      printedOnce = true;
                                  },
                                  [&](QWidget* parent) { saveCopy(document, parent); }}};
    if (previewObserver)
        QTimer::singleShot(0, &window, [&] {
            previewObserver(window, previewContext);
            // Closes a preview that the observer left open; otherwise exec() would go on waiting
            // for a user.
            if (window.isVisible()) window.reject();
        });
    {
        const WaitingForUser looking;
        window.exec();
    }
    return printedOnce;
}

std::vector<std::string> SUITERPT::pageTexts()
{
    return layOut().pageTexts();
}

void SUITERPT::saveAsPdf(const std::string& path)
{
    // The application is started first here too, because painting needs it.
    report::ensureApplication();
    report::writePdf(layOut(), QString::fromStdString(path));
}

void SUITERPT::savePageImage(int page, const std::string& path, int dotsPerInch)
{
    report::ensureApplication();
    const auto document = layOut();
    // Pages count from 1 here and from 0 in pageImage(). At 300 dots an inch a page 210 mm wide
    // becomes 2480 pixels.
    if (page < 1 || page > static_cast<int>(document.pages.size()))
        throw report::ReportError{"The report has no page " + std::to_string(page) + "."};
    if (!report::pageImage(document, page - 1, dotsPerInch / 25.4).save(QString::fromStdString(path), "PNG"))
        throw report::ReportError{"The picture " + path + " cannot be written."};
}

// The context is handed back to the observer unchanged, so what it points to must stay valid while
// previews are observed. A null observer ends the observation.
void observePreviews(PreviewObserver observer, void* context)
{
    previewObserver = observer;
    previewContext = context;
}

// Empty names bring back the printer and the file dialog.
void printInto(std::string printer, std::string saveAs)
{
    printerFile = std::move(printer);
    saveAsFile = std::move(saveAs);
}

} // namespace kestramole
