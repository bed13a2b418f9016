/*
 * Enters the point-of-sale windows in the shared list of the screen tests, none of them with a
 * preparation.
 */
#include "src/pos/pos.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

// The two batch windows name no request and so open with Change; the others are opened to select.
// The leading :: picks the POS_STATION of the global namespace, where an unqualified name would be
// looked up in kestramole first.
const ShownWindows pointOfSale{
    {"POS_BATCHPOST", POS_BATCHPOST},
    {"POS_BATCHUNPOST", POS_BATCHUNPOST},
    {"POS_STATION", ::POS_STATION, WindowRequest::Select},
    {"POS_STATIONSHIFT", [] { POS_STATIONSHIFT("TILL1"); }, WindowRequest::Select},
    {"POS_SALESINVTYPE", POS_SALESINVTYPE, WindowRequest::Select},
    {"POS_RETURNINVTYPE", POS_RETURNINVTYPE, WindowRequest::Select},
    {"POS_DBADJTYPE", POS_DBADJTYPE, WindowRequest::Select},
    {"POS_CRADJTYPE", POS_CRADJTYPE, WindowRequest::Select},
    {"POS_CARECEIPTTYPE", POS_CARECEIPTTYPE, WindowRequest::Select},
    {"POS_CACHECKSTYPE", POS_CACHECKSTYPE, WindowRequest::Select},
    {"POS_CADISBURSTYPE", POS_CADISBURSTYPE, WindowRequest::Select},
    {"POS_RETURNCONTRAACC", POS_RETURNCONTRAACC, WindowRequest::Select},
};

} // namespace
} // namespace kestramole
