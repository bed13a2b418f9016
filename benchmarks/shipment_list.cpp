#include "benchmarks/benchmark.h"
#include "benchmarks/window_harness.h"
#include "platform/ui/browse.h"
#include "platform/ui/native_list.h"
#include "src/shipments/shipments.h"

#include <QTest>

#include <algorithm>
#include <fmt/core.h>
#include <stdexcept>
#include <string>

// The clerk's day in the shipment list of the large company's working period: opening it, moving from
// row to row with the buttons following, jumping to the last page, sorting by each entry of "Sort By:",
// and the bare fetch of the first page that all of these wait on.

namespace kestramole {
namespace {

void measureOpening()
{
    measureListOpening("shipment_list.open", "ADMIN", TSHIPMENT);
}

void measureRowMove()
{
    measureListRowMove("shipment_list.row_move", "ADMIN", TSHIPMENT);
}

void measureLastPage()
{
    signInUnattended("ADMIN");
    std::vector<double> samples;
    inWindow(TSHIPMENT, [&](Window& window) {
        auto* rows = window.lists().front()->native();
        rows->setFocus();
        for (int time = 0; time < 15; ++time) {
            samples.push_back(millisecondsOf([&] {
                QTest::keyClick(rows, Qt::Key_End, Qt::ControlModifier);
                paint(window);
            }));
            QTest::keyClick(rows, Qt::Key_Home, Qt::ControlModifier);
            paint(window);
        }
    });
    reportMedian("shipment_list.last_page", samples);
}

/// Every entry of "Sort By:", each way; the slowest entry's median is the figure.
void measureWorstSort()
{
    signInUnattended("ADMIN");
    double worst = 0;
    std::string worstEntry;
    inWindow(TSHIPMENT, [&](Window& window) {
        auto& list = *window.lists().front();
        for (long entry = 1; list.fieldOfSortEntry(entry); ++entry) {
            std::vector<double> samples;
            for (int time = 0; time < 6; ++time)
                samples.push_back(millisecondsOf([&] {
                    list.sortBy(list.fieldOfSortEntry(entry));
                    paint(window);
                }));
            std::ranges::sort(samples);
            if (samples[samples.size() / 2] > worst) {
                worst = samples[samples.size() / 2];
                worstEntry = std::to_string(entry);
            }
        }
    });
    if (worstEntry.empty()) throw std::runtime_error{"The list offers no entry to sort by."};
    fmt::print(stderr, "shipment_list.worst_sort: entry {}\n", worstEntry);
    reportMedian("shipment_list.worst_sort", {worst});
}

void measureFirstPage()
{
    signInUnattended("ADMIN");
    std::vector<double> samples;
    inWindow(TSHIPMENT, [&](Window& window) {
        const auto& query = window.lists().front()->query();
        for (int time = 0; time < 30; ++time) samples.push_back(millisecondsOf([&] { query.first(50); }));
    });
    reportMedian("shipment_list.first_50", samples);
}

const Benchmark opening{"shipment_list.open", measureOpening};
const Benchmark rowMove{"shipment_list.row_move", measureRowMove};
const Benchmark lastPage{"shipment_list.last_page", measureLastPage};
const Benchmark worstSort{"shipment_list.worst_sort", measureWorstSort};
const Benchmark firstPage{"shipment_list.first_50", measureFirstPage};

} // namespace
} // namespace kestramole
