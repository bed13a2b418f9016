#pragma once

#include "platform/values/expression.h"

#include <optional>
#include <string>

// How every print button prints: the database names the report file of the button's report identifier,
// a customer's printout form may take its place, the database's parameter rows of the identifier fill
// the report, and for a document the database says whether it may be printed or only previewed.

namespace kestramole {

struct INTRANSHDR;

/// A button that looks up the customer's printout form of its print kind.
struct FormLookup {
    short printKind = 0;
    bool announcesMissingForm = false;
};

/// One print button, as its row in the window's button table gives it.
struct PrintButton {
    std::string reportID;
    std::optional<FormLookup> formLookup;
    std::optional<int> permissionNumber; ///< asked of the database; none prints without asking
    std::string title;
    /// The module that owns the document ("IN"): the preview is told the document, and a print counts on
    /// it. "None" prints without a link to the document.
    std::string moduleCode = "None";
    /// The module that the permission question names, where it is not `moduleCode`: a print not linked to
    /// the document may still ask after the document's own state.
    std::string permissionModule = {};
};

/// What a button needs to know of the document it prints.
struct PrintedDocument {
    Code<10> siteID;
    int sys = 0;
    Code<15> trNo;
    Code<10> custBillTo;
    Code<10> entityID;
    Code<5> trType;
    Date trDate;
};

PrintedDocument printedDocument(const INTRANSHDR& header);

/// Prints with the button's report. `names` are those that the window binds for parameters that are
/// expressions. A failing database call is shown and nothing is printed.
void ReportIDPrint(const PrintButton& button, const BoundNames& names,
                   const PrintedDocument* document = nullptr);

/// How a parameter row that holds an expression sets a report parameter that is not a date.
enum class ExpressionParameters {
    ByDataType, ///< a number unless the row says "String"
    AsText,     ///< always a text, as batch prints give them
};

/// Gives the loaded report the values of the identifier's parameter rows: the sign-in's values, the
/// expressions over `names` and the literals.
void setReportParameters(std::string_view reportID, const BoundNames& names,
                         ExpressionParameters expressions = ExpressionParameters::ByDataType);

/// Where a right click on a document's print button sends the document: the batch-printing window, with
/// the transaction code, the button's batch-print kind, the report file, the number, the date and the
/// batch identifier, in that order.
using BatchPrintWindow = void (*)(long transCode, long batchPrintKind, std::string_view reportFile,
                                  std::string_view trNo, Date trDate, std::string_view batchReportID);

/// A right click on a print button: the document goes to batch printing with the report of the button's
/// batch identifier. A failed lookup of the report file is shown, and nothing is sent.
void batchPrint(BatchPrintWindow window, short transCode, short batchPrintKind,
                std::string_view batchReportID, const PrintedDocument& document);

/// The caption of a print button, at most 255 characters; empty when it cannot be read, which is shown.
std::string printCaption(std::string_view reportID);

/// A document list's main print button shows one caption before the document is printed and another after.
struct MainPrintCaptions {
    std::string print;   ///< at most 12 characters
    std::string reprint; ///< the caption of the identifier followed by "R", at most 12 characters
};

MainPrintCaptions mainPrintCaptions(std::string_view reportID);

} // namespace kestramole
