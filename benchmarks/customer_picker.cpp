#include "benchmarks/benchmark.h"
#include "benchmarks/window_harness.h"
#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/ui/native.h"
#include "records/ARCUSTOMER3.h"
#include "records/INTRANSHDR.h"
#include "src/pickers/pickers.h"

#include <QApplication>

#include <chrono>

namespace kestramole {
namespace {

/// From the lookup key to the bill-to picker showing its rows, opened on a document's customer in the
/// middle of the large company's customers.
void openBillToPicker()
{
    useDatabase("");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureApplication();
    loadLoginValues("ADMIN", defaultLoginPlace("ADMIN"));
    const auto middle = connection().executeOnce(
        "SELECT CustID FROM ARCUSTOMER ORDER BY CustID OFFSET (SELECT count(*) / 2 FROM ARCUSTOMER) LIMIT 1");
    const std::string customer{middle.text(0, 0)};
    std::vector<double> samples;
    for (int time = 0; time < 15; ++time) {
        buffer<INTRANSHDR>().CustBillTo = customer;
        buffer<ARCUSTOMER3>().CustID = customer;
        std::chrono::steady_clock::time_point shown;
        const auto start = std::chrono::steady_clock::now();
        GLOBALREQUEST = WindowRequest::Select;
        inWindow(SELECTBILLTOCUSTOMER, [&](Window&) {
            QApplication::processEvents(); // the rows are painted
            shown = std::chrono::steady_clock::now();
        });
        samples.push_back(std::chrono::duration<double, std::milli>{shown - start}.count());
    }
    reportMedian("customer_picker.open", samples);
}

const Benchmark customerPickerOpen{"customer_picker.open", openBillToPicker};

} // namespace
} // namespace kestramole
