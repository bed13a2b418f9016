#include "benchmarks/benchmark.h"
#include "benchmarks/window_harness.h"
#include "platform/data/connection.h"
#include "platform/ui/browse.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"
#include "src/approvals/approvals.h"

#include <fmt/core.h>

#include <optional>
#include <stdexcept>

// The approver's morning in the large company, where a thousand shipments wait for ANN: opening the list,
// moving from row to row as the panes follow, and approving all of them at once.

namespace kestramole {
namespace {

void measureOpening()
{
    measureListOpening("approval_list.open", "ANN", TINAPPROVAL);
}

void measureRowMove()
{
    measureListRowMove("approval_list.row_move", "ANN", TINAPPROVAL);
}

/// Approve All over every pending row, rolled back afterwards so that the company stays as it was.
void measureApproveAll()
{
    signInUnattended("ANN");
    connection().beginRehearsal();
    std::optional<double> total;
    bool rowsLeft = false;
    inWindow(TINAPPROVAL, [&](Window& window) {
        for (auto* control : window.controls())
            if (control->caption() == "Approve &All")
                total = millisecondsOf([&] {
                    window.accepted(*control);
                    paint(window);
                });
        rowsLeft = window.lists().front()->hasRows();
    });
    connection().disconnect();
    if (!total) throw std::runtime_error{"The approval list shows no Approve All."};
    if (rowsLeft) throw std::runtime_error{"Approve All left rows waiting."};
    reportMedian("approve_all_1000.total", {*total});
}

const Benchmark opening{"approval_list.open", measureOpening};
const Benchmark rowMove{"approval_list.row_move", measureRowMove};
const Benchmark approveAll{"approve_all_1000.total", measureApproveAll};

} // namespace
} // namespace kestramole
