/*
 * Gives the window tests the batch print window, opened for one delivery note.
 */
#include "src/frame/frame.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

const ShownWindows frame{
    {"INBATCHPRINT", [] { INBATCHPRINT(3, 21, "delivery_note.rpt", "SHD00002", Date::today(), "3510021"); }},
};

} // namespace
} // namespace kestramole
