/*
 * Opens the order picker fifteen times and reports the median time, the eighth of the sorted
 * samples. The buffers are filled once, ahead of the loop, with the header of a shipment dated
 * today. Each sample ends inside the open window, so closing it is not counted.
 */
#include "benchmarks/benchmark.h"
#include "benchmarks/window_harness.h"
#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/ui/native.h"
#include "records/INTRANSHDR.h"
#include "records/QJTRTYPE.h"
#include "src/pickers/pickers.h"
#include "src/shared/trans_code.h"

#include <chrono>
#include <cstdlib>

namespace kestramole {
namespace {

/// From the order lookup of a new shipment to the picker painted with its first page of the orders.
void openOrderPicker()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureApplication();
    useDatabase("");
    loadLoginValues("ADMIN", defaultLoginPlace("ADMIN"));
    auto& header = buffer<INTRANSHDR>();
    header.TrType = "SHP";
    header.TransCode = 3;
    header.TrDate = Date::today();
    header.EntityID = "NSD";
    // The same type as header.TrType above; the two must agree.
    buffer<QJTRTYPE>().fetch("SHP");

    std::vector<double> samples;
    for (int time = 0; time < 15; ++time) {
        const auto start = std::chrono::steady_clock::now();
        GLOBALREQUEST = WindowRequest::Select;
        inWindow([] { SELECT_ORDERNO(TransCode::SalesOrder); },
                 [&](Window& window) {
                     // repaint() paints before it returns, so the clock below is read after the
                     // painting.
                     window.native()->repaint();
                     samples.push_back(
                         std::chrono::duration<double, std::milli>{std::chrono::steady_clock::now() - start}
                             .count());
                 });
    }
    reportMedian("order_picker.open", samples);
}

const Benchmark orderPickerOpens{"order_picker.open", openOrderPicker};

} // namespace
} // namespace kestramole
