/*
 * Prints by way of the one shared SUITEREPORT object, which holds the loaded file and its
 * parameters between calls. A print resets it, loads the customer's form or the default file, logs
 * on, fills the parameters, asks for the permission and opens the preview, in that order. Batch
 * printing leaves SUITEREPORT alone and only hands the report file and the document's particulars
 * to another window. Captions come from a separate lookup that shows its own failures.
 */
#include "src/shared/report_print.h"

#include "platform/data/sql.h"
#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "records/ARCUSTOMER.h"
#include "records/INTRANSHDR.h"
#include "records/QJFORM.h"
#include "records/QJPERIOD.h"
#include "records/QJ_PRINTBUTTONPARAMETER.h"

namespace kestramole {
namespace {

const Sql reportFileOf{"SELECT QJ_CallReportID($1)"};
const Sql captionOf{"SELECT QJ_LabelReportID($1)"};
const Sql permissionOf{"SELECT QJ_PermissionReportID($1, $2, $3, $4)"};

constexpr int mainCaptionLength = 12;
constexpr int captionLength = 255;

/// The customer's printout form for the document, or empty when the customer or the form is not found.
std::string printoutForm(const FormLookup& lookup, const PrintedDocument* document)
{
    // An empty result makes load fall back to the default file, so a missing document, bill-to
    // customer or form row does not stop the print.
    if (!document || document->custBillTo.empty()) return {};
    ARCUSTOMER customer;
    if (!customer.fetch(document->custBillTo)) return {};
    QJFORM form;
    if (!form.fetch(customer.FormSetID, document->entityID, document->trType, lookup.printKind)) return {};
    return form.ReportFile.str();
}

bool load(const PrintButton& button, const std::string& reportFile, const PrintedDocument* document)
{
    // Without a form lookup the default file is loaded and no message appears; the message is only
    // for buttons that look for a customer form and announce its absence.
    if (!button.formLookup) return SUITEREPORT.load(reportFile);
    const auto form = printoutForm(*button.formLookup, document);
    if (!form.empty()) return SUITEREPORT.load(form);
    if (button.formLookup->announcesMissingForm)
        inform("Specified Printout Form not found, using default form");
    return SUITEREPORT.load(reportFile);
}

// ParamValue names the value wanted and ParamName the report parameter that receives it. A name
// not matched here sets nothing.
void setSystemValue(const QJ_PRINTBUTTONPARAMETER& row)
{
    const auto& name = row.ParamName.str();
    const auto value = clip(row.ParamValue);
    if (value == "CurrentSite") SUITEREPORT.setString(name, GLO.CURRENTSITEID);
    if (value == "CurrentLogin") SUITEREPORT.setString(name, GLO.CURRENTLOGIN);
    if (value == "CurrentPeriod") SUITEREPORT.setString(name, std::to_string(GLO.CURRENTPERIOD));
    if (value == "CurrentEntity") SUITEREPORT.setString(name, GLO.CURRENTENTITYID);
    if (value == "Today") SUITEREPORT.setDate(name, Date::today().dayNumber());
    if (value == "StartDate" || value == "EndDate") {
        // When the current period has no row, the date parameter is left unset.
        QJPERIOD period;
        if (period.fetch(GLO.CURRENTPERIOD))
            SUITEREPORT.setDate(name, (value == "StartDate" ? period.Date1 : period.Date2).dayNumber());
    }
}

} // namespace

void setReportParameters(std::string_view reportID, const BoundNames& names, ExpressionParameters expressions)
{
    QJ_PRINTBUTTONPARAMETER rows;
    for (const auto& row : rowsOf(rows, is(rows.ReportID, reportID))) {
        const auto& name = row.ParamName.str();
        const auto& type = row.DataType;
        const auto& kind = row.Kind;
        if (kind == "S") {
            setSystemValue(row);
        } else if (kind == "E") {
            const auto result = evaluate(row.ParamValue, names).value;
            // The date test comes first, so a date goes as a day number even under AsText. For a
            // type that is neither "Date" nor "String", a result of 5 goes as a number by default
            // and as text under AsText.
            if (type == "Date")
                SUITEREPORT.setDate(name, result.number().toLong());
            else if (type == "String" || expressions == ExpressionParameters::AsText)
                SUITEREPORT.setString(name, result.text());
            else
                SUITEREPORT.setNumber(name, result.number().toReal());
        } else if (kind == "U") {
            // A literal date is stored as a day number; text that does not parse as a number gives
            // day 0. Rows of a kind other than S, E or U are skipped.
            if (type == "Date")
                SUITEREPORT.setDate(name, Decimal::parseOrZero(trim(row.ParamValue)).toLong());
            else
                SUITEREPORT.setString(name, row.ParamValue);
        }
    }
}

namespace {

void print(const PrintButton& button, const BoundNames& names, const PrintedDocument* document)
{
    const auto reportFile = reportFileOf.value<std::string>(button.reportID);
    SUITEREPORT.reset();
    if (!load(button, reportFile, document)) {
        SUITEREPORT.showDamage();
        return;
    }
    if (!SUITEREPORT.logOn()) {
        showFileError(SUITEREPORT.failure());
        return;
    }
    setReportParameters(button.reportID, names);
    // Stays 0 for a button without a permission number. With one, the database is asked even when
    // there is no document, with an empty document number.
    long permission = 0;
    if (button.permissionNumber)
        permission = permissionOf.value<long>(button.reportID, document ? document->trNo.str() : "",
                                              button.permissionModule.empty() ? button.moduleCode
                                                                              : button.permissionModule,
                                              *button.permissionNumber);
    // Both a document and a module other than "None", in any letter case, are needed for a link. A
    // button with "IN" but no document therefore previews with "None", "0" and 0.
    const bool linked = document && upper(button.moduleCode) != "NONE";
    SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Preview, button.title, linked ? button.moduleCode : "None",
                                  linked ? document->siteID.str() : "0", linked ? document->sys : 0,
                                  permission);
}

// The try covers the whole body, so a failed lookup gives an empty caption and the caller carries
// on.
std::string caption(std::string_view reportID, int length)
try {
    return std::string{left(captionOf.value<std::string>(reportID), length)};
} catch (const DatabaseError& error) {
    showFileError(error.what());
    return {};
}

} // namespace

void batchPrint(BatchPrintWindow window, short transCode, short batchPrintKind,
                std::string_view batchReportID, const PrintedDocument& document)
{
    std::string reportFile;
    try {
        reportFile = reportFileOf.value<std::string>(batchReportID);
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return;
    }
    // A file on a network share reaches the batch window with one more backslash in front.
    if (reportFile.starts_with("\\\\")) reportFile.insert(0, 1, '\\');
    window(transCode, batchPrintKind, reportFile, document.trNo, document.trDate, batchReportID);
}

// The values are matched to PrintedDocument's fields by position, so a change in the order of
// those fields must be made here too.
PrintedDocument printedDocument(const INTRANSHDR& header)
{
    return {header.SiteID,   header.Sys,    header.TrNo,  header.CustBillTo,
            header.EntityID, header.TrType, header.TrDate};
}

void ReportIDPrint(const PrintButton& button, const BoundNames& names, const PrintedDocument* document)
{
    try {
        print(button, names, document);
    } catch (const DatabaseError& error) {
        showFileError(error.what());
    }
    // Reached after a preview, after an early return from print and after a database error, so the
    // shared report does not keep this print's state.
    SUITEREPORT.reset();
}

std::string printCaption(std::string_view reportID)
{
    return caption(reportID, captionLength);
}

MainPrintCaptions mainPrintCaptions(std::string_view reportID)
{
    // For "X1" this asks for "X1" and "X1R". Each lookup fails on its own, so one caption can be
    // empty while the other is filled.
    return {caption(reportID, mainCaptionLength), caption(std::string{reportID} + "R", mainCaptionLength)};
}

} // namespace kestramole
