/*
 * Tables the lessee windows by name, each with its procedure and, where one is given, a request
 * and a function that fetches a record into its buffer.
 */
#include "records/LS_LESSEE.h"
#include "records/VLS_FINEOUTSTANDING.h"
#include "records/VLS_OUTSTANDING.h"
#include "src/financing/lessees/lessees.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

void sari()
{
    buffer<LS_LESSEE>().fetch("LJ00001");
}

// FTLESSEE is entered twice: changing needs the lessee sari fetches, while the insert entry names
// no setup.
const ShownWindows lessees{
    {"TLESSEE", TLESSEE},
    {"FTLESSEE", FTLESSEE, WindowRequest::Change, sari},
    {"FTLESSEE-insert", FTLESSEE, WindowRequest::Insert},
    {"TOUTSTANDING", TOUTSTANDING, WindowRequest::None, sari},
    {"TPAIDWITH", TPAIDWITH, WindowRequest::None, [] { buffer<VLS_OUTSTANDING>().fetch("JKT", 1, 2); }},
    {"TFINEAMTSCH", TFINEAMTSCH, WindowRequest::None, sari},
    {"TFINEPAIDWITH", TFINEPAIDWITH, WindowRequest::None,
     [] { buffer<VLS_FINEOUTSTANDING>().fetch("JKT", 1, 2); }},
};

} // namespace
} // namespace kestramole
