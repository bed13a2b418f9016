#include "benchmarks/benchmark.h"
#include "benchmarks/window_harness.h"
#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/ui/native.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/lines/lines.h"
#include "src/shipments/shipments.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <fmt/core.h>
#include <fstream>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string>

// A clerk at work on the large company's long shipments, LL0000100 and LL0001000, which wait for approval:
// opening the header form to change one, opening the form of one of its lines, typing a new quantity into
// it and leaving the entry, and OK on the changed line until the window has closed with the line stored.

namespace kestramole {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>{Clock::now() - start}.count();
}

void prepare()
{
    signInUnattended("CLERK");
    GLO.INTRTYPE = "SHD";
}

/// Puts the shipment of that number in the header buffer, as the shipment list leaves it.
void takeShipment(std::string_view number)
{
    auto& header = buffer<INTRANSHDR>();
    if (!header.fetchWhere(is(header.SiteID, "JKT") && is(header.TrNo, std::string{number})))
        throw std::runtime_error{fmt::format("The large company has no shipment {}.", number)};
}

/// Puts the line of the shipment in the header buffer into the line buffer, as the header's line list does.
void takeLine(int lineNo)
{
    const auto& header = buffer<INTRANSHDR>();
    if (!buffer<INTRANSDTL>().fetch(header.SiteID.str(), header.Sys, lineNo))
        throw std::runtime_error{fmt::format("{} has no line {}.", header.TrNo.str(), lineNo)};
}

/// Runs the window procedure with the request; `measure` is handed the open window, which it may close.
void inWindow(WindowRequest request, const std::function<void()>& procedure,
              const std::function<void(Window&)>& measure)
{
    GLOBALREQUEST = request;
    kestramole::inWindow(procedure, measure);
}

/// The line form as the header form of a direct shipment opens it to change a line.
void lineForm()
{
    FSHIPMENTDTL(static_cast<short>(WindowRequest::Change), 0, 0, 0, 0, 0, 0, 0, "C", 0, 0);
}

QLineEdit& quantityEntry(Window& window)
{
    for (auto* control : window.controls())
        if (control->caption() == "Quantity:" && control->native())
            if (auto* entry = qobject_cast<QLineEdit*>(control->native()->widget)) return *entry;
    throw std::runtime_error{"The line form shows no quantity."};
}

/// Types the quantity into the entry, without leaving it.
void typeQuantity(QLineEdit& entry, int quantity)
{
    // Only the active window notices that the focus leaves an entry.
    if (!entry.window()->isActiveWindow()) {
        entry.window()->activateWindow();
        QApplication::processEvents();
    }
    entry.setFocus(Qt::TabFocusReason);
    entry.selectAll();
    QTest::keyClick(&entry, Qt::Key_Backspace);
    QTest::keyClicks(&entry, QString::number(quantity));
}

void measureHeaderOpening()
{
    prepare();
    std::vector<double> samples;
    for (int time = 0; time < 15; ++time) {
        takeShipment("LL0000100");
        const auto pressed = Clock::now();
        inWindow(
            WindowRequest::Change, [] { FSHIPMENT(0); },
            [&](Window& window) {
                paint(window);
                samples.push_back(millisecondsSince(pressed));
            });
    }
    reportMedian("shipment_form.open", samples);
}

/// Opens the long shipment's header form and paints it, as a clerk pressing Change in the list: `pressed`
/// is told once the list has read the header, and `shown` once the form is on the screen.
void openShipment(
    const std::function<void()>& pressed = [] {}, const std::function<void()>& shown = [] {})
{
    takeShipment("LL0000100");
    pressed();
    inWindow(
        WindowRequest::Change, [] { FSHIPMENT(0); },
        [&](Window& window) {
            paint(window);
            shown();
        });
}

/// The statements that opening the shipment sends until it is painted, each time once the program has
/// opened it before: a clerk on a slow link waits for every one.
void measureRoundTrips()
{
    prepare();
    openShipment();
    std::vector<double> samples;
    for (int time = 0; time < 5; ++time) {
        long before = 0;
        openShipment([&] { before = connection().roundTrips(); },
                     [&] { samples.push_back(static_cast<double>(connection().roundTrips() - before)); });
    }
    reportMedian("shipment_form.round_trips", samples);
}

/// A figure of this process's memory from /proc/self/status, in MB.
double memoryMb(std::string_view figure)
{
    std::ifstream status{"/proc/self/status"};
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(figure) && line.size() > figure.size() && line[figure.size()] == ':')
            return std::stod(line.substr(figure.size() + 1)) / 1024;
    throw std::runtime_error{fmt::format("The system tells no {}.", figure)};
}

double meanOf(std::span<const double> values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

/// The shipment form opened and closed 200 times: the peak of the resident memory, and how much more the
/// last 50 times hold than the first 50, which a leak would make grow with every opening.
void measureMemory()
{
    prepare();
    // From here on the peak is this benchmark's own, not that of the benchmarks before it.
    std::ofstream{"/proc/self/clear_refs"} << "5\n";
    std::vector<double> resident;
    for (int time = 0; time < 200; ++time) {
        openShipment();
        resident.push_back(memoryMb("VmRSS"));
    }
    const std::span all{resident};
    // The first openings fill the caches of fonts, statements and styles; a leak goes on growing after them.
    fmt::print(stderr,
               "host.peak_mb: resident {:.1f} MB after the first, {:.1f} MB after the 50th and {:.1f} MB "
               "after the last\n",
               resident.front(), resident.at(49), resident.back());
    report("host.peak_mb", memoryMb("VmHWM"));
    report("host.growth_mb", meanOf(all.last(50)) - meanOf(all.first(50)));
}

void measureLineOpening()
{
    prepare();
    takeShipment("LL0000100");
    std::vector<double> samples;
    for (int time = 0; time < 15; ++time) {
        // Each time another line, of another item.
        takeLine(1 + time * 7);
        const auto pressed = Clock::now();
        inWindow(WindowRequest::Change, lineForm, [&](Window& window) {
            paint(window);
            samples.push_back(millisecondsSince(pressed));
        });
    }
    reportMedian("line_form.open", samples);
}

void measureQuantity()
{
    prepare();
    takeShipment("LL0000100");
    takeLine(50);
    std::vector<double> samples;
    inWindow(WindowRequest::Change, lineForm, [&](Window& window) {
        auto& entry = quantityEntry(window);
        for (int time = 0; time < 20; ++time) {
            typeQuantity(entry, 4 + time % 5);
            samples.push_back(millisecondsOf([&] {
                QTest::keyClick(&entry, Qt::Key_Tab);
                paint(window);
            }));
        }
    });
    reportMedian("line_form.accept_quantity", samples);
}

/// OK on a line of the shipment whose quantity the clerk changed, until the form has closed; each time
/// another line, whose stored quantity is then checked.
void measureSave(std::string_view benchmark, std::string_view shipment, int firstLine, int stride)
{
    prepare();
    takeShipment(shipment);
    std::vector<double> samples;
    for (int time = 0; time < 15; ++time) {
        const int lineNo = firstLine + time * stride;
        takeLine(lineNo);
        const int quantity = buffer<INTRANSDTL>().QT == Decimal{5} ? 6 : 5;
        Clock::time_point pressed;
        inWindow(WindowRequest::Change, lineForm, [&](Window& window) {
            auto& entry = quantityEntry(window);
            typeQuantity(entry, quantity);
            QTest::keyClick(&entry, Qt::Key_Tab);
            paint(window);
            auto* ok = window.okButton()->native()->widget;

            pressed = Clock::now();
            QTest::mouseClick(ok, Qt::LeftButton);
            QApplication::processEvents();
        });
        samples.push_back(millisecondsSince(pressed));
        const auto stored =
            fetched<INTRANSDTL>(buffer<INTRANSHDR>().SiteID.str(), buffer<INTRANSHDR>().Sys, lineNo);
        // The quantity rule ran: the stored line is priced at the new quantity.
        if (GLOBALRESPONSE != WindowResponse::Completed || stored.QT != Decimal{quantity} ||
            stored.Qty != Decimal{quantity} || stored.GrossAmt != stored.UnitPrice * Decimal{quantity})
            throw std::runtime_error{fmt::format("{}: line {} was not saved.", benchmark, lineNo)};
    }
    reportMedian(benchmark, samples);
}

const Benchmark headerOpening{"shipment_form.open", measureHeaderOpening};
const Benchmark roundTrips{"shipment_form.round_trips", measureRoundTrips};
const Benchmark memory{"host.peak_mb", measureMemory};
const Benchmark lineOpening{"line_form.open", measureLineOpening};
const Benchmark quantity{"line_form.accept_quantity", measureQuantity};
const Benchmark save{"line_form.save", [] { measureSave("line_form.save", "LL0000100", 3, 6); }};
const Benchmark saveOnLongShipment{"line_form.save_on_1000_lines",
                                   [] { measureSave("line_form.save_on_1000_lines", "LL0001000", 30, 60); }};

} // namespace
} // namespace kestramole
