/*
 * Times OK in the batch posting window on three freshly made shifts and reports the median, the
 * middle sample. For each shift, postOneShift() inserts the data inside a rehearsal, fills in the
 * window, times OK and drops the connection. Two checks run alongside: a message observer counts
 * the shifts posted whole, and an event filter looks for the busy display. A shift not posted
 * whole fails the benchmark, while a missing busy display only prints a warning.
 */
#include "benchmarks/benchmark.h"
#include "benchmarks/window_harness.h"
#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/native.h"
#include "src/pos/pos.h"

#include <QApplication>
#include <QLabel>

#include <fmt/core.h>

#include <stdexcept>

// The back office's evening in the large company: a closed till shift of 1,000 sales of three lines each,
// posted from its window with the journals of their invoices and payments. Each sample posts a fresh
// shift, rolled back afterwards so that the company stays as it was.

namespace kestramole {
namespace {

Result run(const std::string& statement)
{
    return connection().executeOnce(statement, {});
}

// Call it inside a rehearsal: the station, shift and document numbers are fixed, and each sample
// inserts them again. The order matters, as the lines are selected from the headers and the tax
// step runs once the lines exist.
void newShift()
{
    run("INSERT INTO POS_STATION (StationID, Description, CustID) VALUES ('BENCH', 'Bench till', 'C100')");
    run("INSERT INTO POS_SHIFT (ShiftID, ShiftDate) VALUES (9001, current_date)");
    run("INSERT INTO POS_STATIONBAL (StationID, ShiftID, CashierID, Closed_) VALUES ('BENCH', 9001, 'CLERK', "
        "1)");
    run("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrNo, TrDate, XRPeriod, XRPeriodTax,"
        " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TaxCalc, CurrencyID, CreatedBy,"
        " POS_, POS_StationID, POS_ShiftID, POS_CashierID)"
        " SELECT 'JKT', 2, 3, 'SHD', 'BT' || lpad(n::text, 6, '0'), current_date, 2, 102, 'NSD', 'C100',"
        " 'C100', 'C100', 'C100', 'COD', 'E', 'IDR', 'CLERK', 1, 'BENCH', 9001, 'CLERK'"
        " FROM generate_series(1, 1000) n");
    run("INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, ItemID, Description, LocationID, QT, UnitID, Qty,"
        " ShippingQty, ShippingUnit, UnitPrice, GrossAmt)"
        " SELECT h.SiteID, h.Sys, k, i.ItemID, i.Description, 'MAIN', 2, 'PCS', 2, 2, 'PCS', 10000, 20000"
        " FROM INTRANSHDR h CROSS JOIN generate_series(1, 3) k"
        " JOIN INITEM i ON i.ItemID = 'I' || lpad((1 + (h.Sys::bigint * 3 + k) * 7919"
        " % (SELECT count(*) FROM INITEM WHERE ItemID LIKE 'I%'))::text, 7, '0')"
        " WHERE h.POS_ = 1 AND h.POS_StationID = 'BENCH' AND h.POS_ShiftID = 9001");
    run("SELECT retax_lines(h) FROM INTRANSHDR h WHERE POS_ = 1 AND POS_StationID = 'BENCH'");
    run("UPDATE INTRANSHDR SET Approved = 1 WHERE POS_ = 1 AND POS_StationID = 'BENCH'");
}

Control& controlOf(Window& window, std::string_view caption)
{
    for (auto* control : window.controls())
        if (control->caption() == caption) return *control;
    throw std::logic_error{fmt::format("No control \"{}\".", caption)};
}

/// Whether the busy cursor showed while the window, saying that it works, was being kept painted.
struct BusyWatch : QObject {
    QWidget* window = nullptr;
    bool seen = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* cursor = QApplication::overrideCursor();
        // Installed on the application, the filter sees the events of every object; an
        // UpdateRequest to the window itself means that it is about to repaint.
        if (watched != window || event->type() != QEvent::UpdateRequest || !cursor ||
            cursor->shape() != Qt::BusyCursor)
            return false;
        for (const auto* label : window->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == "Backend Processing ....... Please wait !")
                seen = true;
        // False lets the event go on to its receiver, so watching changes nothing.
        return false;
    }
};

// Answers the milliseconds from OK until the pending events are handled. It can only clear
// busyShown, so one shift without the busy display leaves it false for the whole run.
double postOneShift(bool& busyShown)
{
    connection().beginRehearsal();
    newShift();
    double elapsed = 0;
    inWindow(POS_BATCHPOST, [&](Window& window) {
        controlOf(window, "POS Station ID:").field().assign("BENCH");
        window.accepted(controlOf(window, "POS Station ID:"));
        controlOf(window, "POS Shift ID:").field().assign("9001");
        window.accepted(controlOf(window, "POS Shift ID:"));
        controlOf(window, "New Batch ID:").field().assign("SALES");
        BusyWatch watch;
        watch.window = window.native();
        qApp->installEventFilter(&watch);
        // The entries are filled in before this, so that only the posting is timed.
        elapsed = millisecondsOf([&] {
            window.accepted(controlOf(window, "OK"));
            QApplication::processEvents();
        });
        // The watch ends with this lambda, so the filter goes first.
        qApp->removeEventFilter(&watch);
        busyShown = busyShown && watch.seen;
    });
    // Ends the rehearsal and discards the shift, which lets the next sample insert the same keys.
    connection().disconnect();
    return elapsed;
}

void measure()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureApplication();
    useDatabase("");
    loadLoginValues("ADMIN", defaultLoginPlace("ADMIN"));
    // The one message expected tells what was posted; a shift that does not tell it was not all posted,
    // and its time is not the figure.
    int allPosted = 0;
    observeMessages(
        [](const MessageSeen& seen, void* counted) {
            // The whole text must match: a shift with 999 posted and 1 failed is printed and not
            // counted.
            if (seen.text == "1000 Transaction(s) posted successfully.|0 Transaction(s) failed to be posted.")
                ++*static_cast<int*>(counted);
            else
                fmt::print(stderr, "message: {}: {}\n", seen.caption, seen.text);
            return seen.defaultButton;
        },
        &allPosted);
    std::vector<double> samples;
    bool busyShown = true;
    constexpr int shifts = 3;
    for (int time = 0; time < shifts; ++time) samples.push_back(postOneShift(busyShown));
    if (!busyShown) fmt::print(stderr, "pos_shift_1000.post: the busy indicator did not show\n");
    if (allPosted != shifts)
        throw std::runtime_error{fmt::format("{} of {} shifts were posted whole.", allPosted, shifts)};
    reportMedian("pos_shift_1000.post", samples);
}

const Benchmark shift{"pos_shift_1000.post", measure};

} // namespace
} // namespace kestramole
