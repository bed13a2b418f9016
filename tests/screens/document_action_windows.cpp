#include "records/INTRANSHDR.h"
#include "src/frame/frame.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// The demo company's project shipment of the tower, on its order: every part of the invoice window shows.
void theProjectShipment()
{
    buffer<INTRANSHDR>().fetch("JKT", 2);
}

/// Budi Karya's chair, entered today and not yet approved.
void theEnteredShipment()
{
    buffer<INTRANSHDR>().fetch("JKT", 7);
}

const ShownWindows documentActions{
    {"CHANGETRNO", CHANGETRNO, WindowRequest::Change, theEnteredShipment},
    {"IN_POST", [] { IN_POST("JKT", 7); }},
    {"IN_CREATEINVOICE", [] { IN_CREATEINVOICE("JKT", 2); }, WindowRequest::Change, theProjectShipment},
};

} // namespace
} // namespace kestramole
