#pragma once

#include "platform/values/expression.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A report file, read into what the layout needs. docs/reports.md describes the notation.

namespace kestramole::report {

/// A report file that cannot be read or used. The message names the file and line, fit for the user.
struct ReportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Align { Automatic, Left, Center, Right };

/// Something drawn in a band, at millimetres from the band's top left corner.
struct Element {
    enum class Kind { Text, Field, Line, Box } kind;
    double x = 0, y = 0, width = 0, height = 0; ///< a line runs from (x, y) to (x + width, y + height)
    std::string text;                           ///< a text's own words
    std::shared_ptr<const Expression> value;    ///< a field's
    std::string picture;
    Align align = Align::Automatic;
    bool bold = false;
    bool italic = false;
    double size = 0;      ///< in points; 0: the report's
    double thickness = 0; ///< of a line or box, in millimetres; 0: a hairline
};

struct Band {
    double height = 0;
    std::vector<Element> elements;
    bool repeated = false; ///< a detail's heading that each new page shows again while its rows go on
};

struct Detail;

/// What the body of a report or detail holds, in order: a band printed once, or a detail.
struct Block {
    std::shared_ptr<const Band> band;
    std::shared_ptr<const Detail> detail;
};

/// A sum over a detail's rows, known to its bands as total:Name.
struct Total {
    std::string name;
    std::shared_ptr<const Expression> value;
};

/// The rows of a query, each printed through the blocks; before and after frame them when there are any.
struct Detail {
    std::string query;
    std::shared_ptr<const Band> before;
    std::shared_ptr<const Band> after;
    std::vector<Block> body;
    std::vector<Total> totals;
};

enum class ParameterKind { Text, Date, Number };

struct ReportParameter {
    std::string name;
    ParameterKind kind;
};

/// A value that a query binds: a report parameter, or a column of the current row of another query.
struct QueryReference {
    std::string query; ///< empty for a parameter
    std::string name;
};

struct Query {
    std::string name;
    std::string sql; ///< with $1, $2 ... in place of the names
    std::vector<QueryReference> references;
    bool drivesDetail = false; ///< else only its first row counts, for the whole report
    int line = 0;
};

struct ReportTemplate {
    std::string title;
    double pageWidth = 210, pageHeight = 297, margin = 15; ///< millimetres
    std::string fontFamily = "DejaVu Sans";
    double fontSize = 9;
    std::vector<ReportParameter> parameters;
    std::vector<Query> queries;
    std::shared_ptr<const Band> pageHeader;
    std::shared_ptr<const Band> pageFooter;
    std::vector<Block> body;

    const ReportParameter* parameter(std::string_view name) const;
    const Query* query(std::string_view name) const;
};

/// Throws ReportError, naming `source` and the line, for a text that is no report.
ReportTemplate parseReport(std::string_view text, std::string_view source);

} // namespace kestramole::report
