/*
 * Lists the code-list windows, their forms and the extra-field editor for the tests that open
 * every window. A form opened to change or view a row finds it in the shared record buffer, so its
 * preparation fetches the row first; the forms opened to insert need none.
 */
#include "records/INTRANSDTL.h"
#include "records/QJDETAIL1.h"
#include "records/QJDETAIL2.h"
#include "records/QJDETAIL3.h"
#include "records/QJDETAIL4.h"
#include "records/QJHEADER1.h"
#include "records/QJHEADER2.h"
#include "records/QJHEADER3.h"
#include "records/QJHEADER4.h"
#include "src/code_lists/code_lists.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

// Each name must stay unique, since the tests are named after the entries: a window listed twice
// gets a suffix, as TQJHEADER1-select does.
const ShownWindows codeLists{
    {"TQJHEADER1", TQJHEADER1},
    {"TQJHEADER1-select", TQJHEADER1, WindowRequest::Select},
    {"TQJHEADER2", TQJHEADER2},
    {"TQJHEADER3", TQJHEADER3},
    {"TQJHEADER4", TQJHEADER4},
    {"TQJDETAIL1", TQJDETAIL1},
    {"TQJDETAIL1-select", TQJDETAIL1, WindowRequest::Select},
    {"TQJDETAIL2", TQJDETAIL2},
    {"TQJDETAIL3", TQJDETAIL3},
    {"TQJDETAIL4", TQJDETAIL4},
    {"FQJHEADER", FQJHEADER, WindowRequest::Change, [] { buffer<QJHEADER1>().fetch("SALES"); }},
    {"FQJHEADER2", FQJHEADER2, WindowRequest::Change, [] { buffer<QJHEADER2>().fetch("NORTH"); }},
    {"FQJHEADER3", FQJHEADER3, WindowRequest::Change, [] { buffer<QJHEADER3>().fetch("OPENING"); }},
    {"FQJHEADER4", FQJHEADER4, WindowRequest::Insert},
    {"FQJDETAIL1", FQJDETAIL1, WindowRequest::Change, [] { buffer<QJDETAIL1>().fetch("BLUE"); }},
    {"FQJDETAIL2", FQJDETAIL2, WindowRequest::Change, [] { buffer<QJDETAIL2>().fetch("PALLET"); }},
    {"FQJDETAIL3", FQJDETAIL3, WindowRequest::View, [] { buffer<QJDETAIL3>().fetch("C"); }},
    {"FQJDETAIL4", FQJDETAIL4, WindowRequest::Insert},
    {"FIN_EDITEXTRAFIELDS", [] { FIN_EDITEXTRAFIELDS("Shipment"); }, WindowRequest::Change,
     [] {
         // The editor writes the stored line that the line form hands it.
         waitingLine();
         // The reference matters: the values go into the shared buffer, while a copy would leave
         // it unchanged.
         auto& line = buffer<INTRANSDTL>();
         // BLUE and PALLET are the codes that the forms above fetch from QJDETAIL1 and QJDETAIL2.
         line.String1 = "BLUE";
         line.String2 = "PALLET";
         line.String3 = "A";
         line.Numeric1 = 12.5;
     }},
};

} // namespace
} // namespace kestramole
