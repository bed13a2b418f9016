#include "benchmarks/benchmark.h"
#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/control.h"
#include "platform/ui/message.h"
#include "platform/ui/native.h"
#include "src/approvals/approvals.h"

#include <QApplication>
#include <QTest>

#include <fmt/core.h>

// The approver's morning in the large company, where a thousand shipments wait for ANN: opening the list,
// moving from row to row as the panes follow, and approving all of them at once.

namespace kestramole {
namespace {

void paint(Window& window)
{
    window.native()->repaint();
    QApplication::processEvents();
}

void prepare()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureApplication();
    useDatabase("");
    loadLoginValues("ANN", defaultLoginPlace("ANN"));
    observeMessages(
        [](const MessageSeen& seen, void*) {
            fmt::print(stderr, "message: {}: {}\n", seen.caption, seen.text);
            return seen.defaultButton;
        },
        nullptr);
}

void inList(const std::function<void(Window&)>& measure)
{
    windowOpenedObserver() = [&](Window& window) {
        measure(window);
        window.close(WindowResponse::Cancelled);
    };
    TINAPPROVAL();
    windowOpenedObserver() = nullptr;
}

void measureOpening()
{
    prepare();
    std::vector<double> samples;
    for (int time = 0; time < 15; ++time) {
        const auto start = std::chrono::steady_clock::now();
        inList([&](Window& window) {
            paint(window);
            samples.push_back(
                std::chrono::duration<double, std::milli>{std::chrono::steady_clock::now() - start}.count());
        });
    }
    reportMedian("approval_list.open", samples);
}

void measureRowMove()
{
    prepare();
    std::vector<double> samples;
    inList([&](Window& window) {
        auto* rows = window.lists().front()->native();
        rows->setFocus();
        for (int move = 0; move < 40; ++move)
            samples.push_back(millisecondsOf([&] {
                QTest::keyClick(rows, move < 20 ? Qt::Key_Down : Qt::Key_Up);
                paint(window);
            }));
    });
    reportMedian("approval_list.row_move", samples);
}

/// Approve All over every pending row, rolled back afterwards so that the company stays as it was.
void measureApproveAll()
{
    prepare();
    connection().beginRehearsal();
    double total = 0;
    inList([&](Window& window) {
        for (auto* control : window.controls())
            if (control->caption() == "Approve &All")
                total = millisecondsOf([&] {
                    window.accepted(*control);
                    paint(window);
                });
        if (window.lists().front()->hasRows()) fmt::print(stderr, "approve_all_1000: rows are left\n");
    });
    connection().disconnect();
    reportMedian("approve_all_1000.total", {total});
}

const Benchmark opening{"approval_list.open", measureOpening};
const Benchmark rowMove{"approval_list.row_move", measureRowMove};
const Benchmark approveAll{"approve_all_1000.total", measureApproveAll};

} // namespace
} // namespace kestramole
