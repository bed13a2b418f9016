#include "benchmarks/benchmark.h"
#include "benchmarks/window_harness.h"
#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/ui/native.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/pickers/pickers.h"

#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>

// A clerk looks an item up among the large company's half a million: from the key that opens the picker at
// the line's item until its rows are painted, and from the key that searches until the found rows are.

namespace kestramole {
namespace {

/// Runs the picker once; `measure` is handed the open window and answers the milliseconds it measured,
/// or nothing when it could not measure.
double inPicker(const std::function<std::optional<double>(Window&)>& measure)
{
    std::optional<double> milliseconds;
    GLOBALREQUEST = WindowRequest::Select;
    inWindow(SELECTITEM_BARCODE, [&](Window& window) { milliseconds = measure(window); });
    if (!milliseconds) throw std::runtime_error{"The picker did not open on its locator."};
    return *milliseconds;
}

void prepare()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureApplication();
    useDatabase("");
    loadLoginValues("CLERK", defaultLoginPlace("CLERK"));
    buffer<INTRANSHDR>().TransCode = 3;
}

void measureOpening()
{
    prepare();
    std::vector<double> samples;
    for (int i = 0; i < 15; ++i) {
        // Each time another stretch of the items, so that no page is read from a warm cache twice.
        buffer<INTRANSDTL>().ItemID = fmt::format("I{:07}", 1 + (i * 33331) % 500000);
        const auto pressed = std::chrono::steady_clock::now();
        samples.push_back(inPicker([&](Window& window) -> std::optional<double> {
            paint(window);
            return std::chrono::duration<double, std::milli>{std::chrono::steady_clock::now() - pressed}
                .count();
        }));
    }
    reportMedian("item_picker.open", samples);
}

void measureSearch()
{
    prepare();
    buffer<INTRANSDTL>().ItemID.clear();
    std::vector<double> samples;
    for (int i = 0; i < 15; ++i) {
        const auto wanted = QString::fromStdString(fmt::format("I0{:04}", 10 + (i * 3331) % 4990));
        samples.push_back(inPicker([&](Window& window) -> std::optional<double> {
            auto* locator = qobject_cast<QLineEdit*>(window.native()->focusWidget());
            if (!locator) return std::nullopt;
            QTest::keyClicks(locator, wanted);
            return millisecondsOf([&] {
                QTest::keyClick(locator, Qt::Key_Tab);
                paint(window);
            });
        }));
    }
    reportMedian("item_picker.search", samples);
}

const Benchmark opening{"item_picker.open", measureOpening};
const Benchmark search{"item_picker.search", measureSearch};

} // namespace
} // namespace kestramole
