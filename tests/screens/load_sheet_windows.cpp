#include "platform/suite/suite_windows.h"
#include "records/INLOADSHEET.h"
#include "records/INLOADSHEETDTL.h"
#include "src/load_sheets/load_sheets.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// The demo's load sheet of today, as the list hands it to its form, with its first line.
void demoSheet()
{
    buffer<INLOADSHEET>().fetch("JKT", 1);
    buffer<INLOADSHEETDTL>().fetch("JKT", 1, 1);
}

const ShownWindows loadSheets{
    {"INLOADSHEET", ::INLOADSHEET},
    {"FINLOADSHEET", [] { FINLOADSHEET(1); }, WindowRequest::Change, demoSheet},
    {"FINLOADSHEET_insert", [] { FINLOADSHEET(1); }, WindowRequest::Insert},
    {"FINLOADSHEETDTL", FINLOADSHEETDTL, WindowRequest::Change, demoSheet},
    {"INSELECTSHIPMENT", INSELECTSHIPMENT, WindowRequest::Select, demoSheet},
    {"SELECTDISPATCH", SELECTDISPATCH, WindowRequest::Select},
    {"QJ_SELECTVEHICLE", QJ_SELECTVEHICLE, WindowRequest::Select},
    {"QJ_SELECTEMPLOYEE", QJ_SELECTEMPLOYEE, WindowRequest::Select},
};

} // namespace
} // namespace kestramole
