#pragma once

#include "platform/ui/request.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Every window of the module, as the test that opens them all shows it. Each family of windows lists its
// own in a file of this folder.

namespace kestramole {

struct ShownWindow {
    std::string_view name;
    void (*open)();
    WindowRequest request = WindowRequest::Change;
    /// Puts the row that a form shows into its buffer.
    void (*prepare)() = [] {};
};

std::vector<ShownWindow>& shownWindows();

/// The window's name as a test's name may hold it.
std::string testNameOf(const ShownWindow& shown);

/// Puts the chair of the demo's shipment that waits for approval into the buffers, as its line form holds
/// it.
void waitingLine();

/// Enters a family's windows:  const ShownWindows pickers{{"TARSALESREP2", TARSALESREP2}, ...};
struct ShownWindows {
    ShownWindows(std::initializer_list<ShownWindow> windows)
    {
        shownWindows().insert(shownWindows().end(), windows);
    }
};

} // namespace kestramole
