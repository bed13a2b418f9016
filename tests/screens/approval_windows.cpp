#include "platform/suite/globals.h"
#include "records/GLCOA.h"
#include "records/INTRANSHDR.h"
#include "src/approvals/approvals.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/database.h"

namespace kestramole {
namespace {

/// The demo's debit adjustment, whose contra account is split over cost centres.
void adjustment()
{
    auto& header = buffer<INTRANSHDR>();
    header.fetchWhere(is(header.TransCode, 5));
    // The approval list holds the contra account of its row beside it.
    buffer<GLCOA>().fetch(header.CounterCOAID);
}

/// Bob, for whom most of the demo's documents wait.
void bobsApprovals()
{
    GLO.CURRENTLOGIN = "BOB";
}

/// Bob's list opening on one of the demo's documents: those entered after it are left to the tills.
template <const char* number>
void bobsApprovalsFrom()
{
    bobsApprovals();
    execute("UPDATE INTRANSHDR SET POS_ = 1 WHERE Approved = 0 AND Sys > (SELECT Sys FROM INTRANSHDR WHERE "
            "TrNo = $1)",
            std::string{number});
}

constexpr char simulation[] = "SIM00001";
constexpr char receipt[] = "RCV00002";

const ShownWindows approvalWindows{
    {"TINAPPROVAL", TINAPPROVAL, WindowRequest::Change, bobsApprovals},
    {"TINAPPROVAL-simulation", TINAPPROVAL, WindowRequest::Change, bobsApprovalsFrom<simulation>},
    {"TINAPPROVAL-receipt", TINAPPROVAL, WindowRequest::Change, bobsApprovalsFrom<receipt>},
    {"VININVDISC", [] { VININVDISC("JKT", 7); }},
    {"VINTRCC", VINTRCC, WindowRequest::Change, adjustment},
};

} // namespace
} // namespace kestramole
