#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
#include "src/approvals/approvals.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// The demo's debit adjustment, whose contra account is split over cost centres.
void adjustment()
{
    auto& header = buffer<INTRANSHDR>();
    header.fetchWhere(is(header.TransCode, 5));
}

/// Bob, for whom most of the demo's documents wait.
void bobsApprovals()
{
    GLO.CURRENTLOGIN = "BOB";
}

const ShownWindows approvalWindows{
    {"TINAPPROVAL", TINAPPROVAL, WindowRequest::Change, bobsApprovals},
    {"VININVDISC", [] { VININVDISC("JKT", 7); }},
    {"VINTRCC", VINTRCC, WindowRequest::Change, adjustment},
};

} // namespace
} // namespace kestramole
