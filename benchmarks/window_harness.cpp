/*
 * Opens windows without a user and times what happens in them. Everything goes through inWindow,
 * which sets an observer, calls the window's procedure and lets the measuring function work on the
 * window while that call is still running. The two list measurements sign in first, collect their
 * samples inside that callback and report the median.
 */
#include "benchmarks/window_harness.h"

#include "benchmarks/benchmark.h"
#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/message.h"
#include "platform/ui/native.h"
#include "platform/ui/native_list.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <fmt/core.h>
#include <stdexcept>

namespace kestramole {

void paint(Window& window)
{
    window.native()->repaint();
    QApplication::processEvents();
}

void signInUnattended(std::string_view login)
{
    // Qt reads the variable when the application object is created, so it must be set first. The 0
    // keeps a value that is already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureApplication();
    useDatabase("");
    loadLoginValues(login, defaultLoginPlace(login));
    observeMessages(
        [](const MessageSeen& seen, void*) {
            fmt::print(stderr, "message: {}: {}\n", seen.caption, seen.text);
            return seen.defaultButton;
        },
        nullptr);
}

void inWindow(const std::function<void()>& procedure, const std::function<void(Window&)>& measure)
{
    bool opened = false;
    windowOpenedObserver() = [&](Window& window) {
        opened = true;
        measure(window);
        if (window.isOpen()) window.close(WindowResponse::Cancelled);
    };
    // The observer has to run within this call, since `opened` is tested right after it.
    procedure();
    windowOpenedObserver() = nullptr;
    if (!opened) throw std::runtime_error{"The window did not open."};
}

void measureListOpening(std::string_view name, std::string_view login, const std::function<void()>& list)
{
    signInUnattended(login);
    std::vector<double> samples;
    for (int time = 0; time < 15; ++time) {
        // The clock is read inside the callback, after the first paint, so closing the window is
        // not counted; timing the whole inWindow call would include it.
        const auto start = std::chrono::steady_clock::now();
        inWindow(list, [&](Window& window) {
            paint(window);
            samples.push_back(
                std::chrono::duration<double, std::milli>{std::chrono::steady_clock::now() - start}.count());
        });
    }
    reportMedian(name, samples);
}

void measureListRowMove(std::string_view name, std::string_view login, const std::function<void()>& list)
{
    signInUnattended(login);
    std::vector<double> samples;
    inWindow(list, [&](Window& window) {
        auto* rows = window.lists().front()->native();
        rows->setFocus();
        for (int move = 0; move < 40; ++move)
            samples.push_back(millisecondsOf([&] {
                // Moves 0 to 19 go down and 20 to 39 back up, which ends on the starting row if at
                // least 20 rows follow it.
                QTest::keyClick(rows, move < 20 ? Qt::Key_Down : Qt::Key_Up);
                paint(window);
            }));
    });
    reportMedian(name, samples);
}

} // namespace kestramole
