#pragma once

#include "platform/report/template.h"

// A report's pages, laid out from its template, its parameters and the rows its queries answer.

namespace kestramole::report {

/// Something drawn on a page, at millimetres from the paper's top left corner.
struct Placed {
    Element::Kind kind;
    double x, y, width, height;
    std::string text; ///< as shown: a value is never read as anything but plain text
    Align align;      ///< never Automatic
    bool bold, italic;
    double size, thickness;
    bool isNumber = false; ///< a field whose value or picture is a number
};

struct Page {
    std::vector<Placed> items;
};

struct Document {
    std::string title;
    double width, height;
    std::string fontFamily;
    double fontSize;
    std::vector<Page> pages;

    /// Each page's texts, from the top, one line each: what a test reads.
    std::vector<std::string> pageTexts() const;
};

/// The value of each report parameter, by name; a parameter not given is empty.
using ParameterValues = std::vector<std::pair<std::string, ExpressionValue>>;

/// Runs the queries on the thread's connection, every value bound. Throws DatabaseError when one fails,
/// and ReportError when a query names a column that the row it refers to lacks.
Document layOut(const ReportTemplate& report, const ParameterValues& values);

} // namespace kestramole::report
