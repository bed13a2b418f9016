#pragma once

#include <functional>
#include <string_view>

// What the benchmarks of windows share: a login in the large company with no one at the screen, the
// window opened and painted as a clerk would see it, and the figures that every list gives.

namespace kestramole {

class Window;

/// Repaints the window and lets it handle what is waiting, as the screen would before the clerk sees it.
void paint(Window& window);
/// Signs the login in, offscreen. A message would wait for a click that never comes: it is shown on the
/// error stream and answered with its default button.
void signInUnattended(std::string_view login);
/// Runs the window procedure and hands the open window to `measure`; the window is then cancelled unless
/// `measure` closed it. A window that does not open fails the benchmark: it would leave no sample, or one
/// of nothing.
void inWindow(const std::function<void()>& procedure, const std::function<void(Window&)>& measure);

/// Fifteen times: from calling the list's procedure until its first page is painted.
void measureListOpening(std::string_view name, std::string_view login, const std::function<void()>& list);
/// Forty moves from row to row, down and back up, each until the list and what follows it are painted.
void measureListRowMove(std::string_view name, std::string_view login, const std::function<void()>& list);

} // namespace kestramole
