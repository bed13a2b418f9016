#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
#include "src/returns/returns.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// The demo's approved return of a damaged project chair, as its header form holds it.
void approvedReturn()
{
    auto& header = buffer<INTRANSHDR>();
    header.fetchWhere(is(header.TransCode, 4) && is(header.TrType, "SRJ"));
    GLO.INTRTYPE = "SRD";
}

void newReturn()
{
    GLO.INTRTYPE = "SRD";
}

const ShownWindows returnList{{"TSALESRETURN", TSALESRETURN}};

const ShownWindows returnForms{
    {"FSALESRETURN", [] { FSALESRETURN(0); }, WindowRequest::Change, approvedReturn},
    {"FSALESRETURN_insert", [] { FSALESRETURN(0); }, WindowRequest::Insert, newReturn},
};

} // namespace
} // namespace kestramole
