#pragma once

#include <string>
#include <string_view>

namespace kestramole {

/// Counts a window that works in the current site, entity and period in (true) or out (false).
void SETCOUNTWINDOW(bool opened);
/// While this is above 0 the login values must not change.
int countedWindows();

/// Counts a window in which the login works through what waits for the login's approval, in (true) or out
/// (false).
void SETCOUNTPENDAPPROVAL(bool opened);
/// How many such windows are open now.
int pendingApprovalWindows();

/// Counts a window that makes shipments out of a batch of sales orders in (true) or out (false).
void SETCOUNTWINDOW3(bool opened);
/// How many such windows are open now.
int shipmentBatchWindows();

enum class WindowUse { Opened = 1, Closed = 2 };

/// Notes in QJWINDOWUSE that the current login has opened or closed a document list.
void MYACCESSECURITY(WindowUse use, std::string_view procedureName);

/// Held by a document list or process while its window is open: counts the window, and notes its use
/// when it is given the procedure's name.
class CountedWindow {
public:
    explicit CountedWindow(std::string_view procedureName = "");
    CountedWindow(const CountedWindow&) = delete;
    ~CountedWindow();

private:
    std::string procedureName_;
};

} // namespace kestramole
