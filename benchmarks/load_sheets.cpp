/*
 * Times the one Tab key press that fills a new load sheet, ten times over, and reports the median,
 * the sixth smallest sample. The work hangs on the window-opened observer, since FINLOADSHEET
 * comes back only once its window has closed. The observer types, measures, counts the lines and
 * cancels; the count is checked after the form has returned, and a wrong one throws before any
 * figure is printed.
 */
#include "src/load_sheets/load_sheets.h"
#include "benchmarks/benchmark.h"
#include "platform/data/connection.h"
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/native.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <fmt/core.h>
#include <stdexcept>

// A clerk starting the bench round's load sheet: with the form filtering by dispatch, typing the round
// and leaving the entry puts its 200 waiting shipments on the new sheet, until the window has painted.

namespace kestramole {
namespace {

// With no sheet at JKT the inner query gives no row and the count is 0.
const Sql linesOfNewestSheet{
    "SELECT count(*) FROM INLOADSHEETDTL WHERE (SiteID, Sys) ="
    " (SELECT SiteID, max(Sys) FROM INLOADSHEET WHERE SiteID = 'JKT' GROUP BY SiteID)"};
// An upsert, so it works whether or not the setting already has a row.
const Sql byDispatch{"INSERT INTO QJCONFIG (Key_, Value_) VALUES ('IN_ShipmentByDispatch', '1')"
                     " ON CONFLICT (Key_, Scope, Qualifier) DO UPDATE SET Value_ = '1'"};

void prepare()
{
    // The 0 keeps a platform that is already set; Qt reads it when the application is created, so
    // this goes first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureApplication();
    useDatabase("");
    loadLoginValues("CLERK", defaultLoginPlace("CLERK"));
    observeMessages(
        [](const MessageSeen& seen, void*) {
            fmt::print(stderr, "message: {}: {}\n", seen.caption, seen.text);
            return seen.defaultButton;
        },
        nullptr);
    byDispatch.run();
}

QLineEdit& dispatchEntry(Window& window)
{
    for (auto* control : window.controls())
        if (control->caption() == "Dispatch ID:" && control->native())
            if (auto* entry = qobject_cast<QLineEdit*>(control->native()->widget)) return *entry;
    throw std::runtime_error{"The load-sheet form shows no dispatch."};
}

void measureFill()
{
    prepare();
    std::vector<double> samples;
    for (int time = 0; time < 10; ++time) {
        int loaded = 0;
        windowOpenedObserver() = [&](Window& window) {
            auto& entry = dispatchEntry(window);
            // An inactive window does not notice the focus leaving an entry, and leaving it is
            // what fills the sheet.
            if (!entry.window()->isActiveWindow()) {
                entry.window()->activateWindow();
                QApplication::processEvents();
            }
            entry.setFocus(Qt::TabFocusReason);
            QTest::keyClicks(&entry, "BENCH");
            samples.push_back(millisecondsOf([&] {
                QTest::keyClick(&entry, Qt::Key_Tab);
                window.native()->repaint();
                QApplication::processEvents();
            }));
            // Read before the close below, which removes these lines.
            loaded = linesOfNewestSheet.value<int>();
            // Cancelling the new sheet takes its lines with it, for the next time.
            window.close(WindowResponse::Cancelled);
        };
        GLOBALREQUEST = WindowRequest::Insert;
        FINLOADSHEET(1);
        // The observer holds references to this pass's locals, so it must not outlive the pass.
        windowOpenedObserver() = nullptr;
        if (loaded != 200)
            throw std::runtime_error{fmt::format("The sheet took {} shipments, not 200.", loaded)};
    }
    reportMedian("load_sheet.fill_200", samples);
}

const Benchmark fill{"load_sheet.fill_200", measureFill};

} // namespace
} // namespace kestramole
