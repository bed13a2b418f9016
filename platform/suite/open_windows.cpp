/*
 * Keeps process-wide counts of open windows and notes in QJWINDOWUSE when a login opens and closes
 * one. CountedWindow ties both to an object's lifetime, while the other two counts are raised and
 * lowered by their callers, who must pair the calls.
 */
#include "platform/suite/open_windows.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"

#include <atomic>

namespace kestramole {
namespace {

std::atomic<int> windowCount = 0;
std::atomic<int> approvalWindowCount = 0;
std::atomic<int> shipmentBatchWindowCount = 0;

// There is one row per login and procedure. Opening again reuses it and clears the closing time,
// which would otherwise be that of the earlier use.
const Sql noteOpened{R"(
    INSERT INTO QJWINDOWUSE (LoginID, ProcedureName, OpenedDate, OpenedTime)
    VALUES ($1, $2, current_date, localtime(0))
    ON CONFLICT (LoginID, ProcedureName) DO UPDATE
    SET OpenedDate = current_date, OpenedTime = localtime(0), ClosedDate = NULL, ClosedTime = NULL)"};
const Sql noteClosed{R"(
    UPDATE QJWINDOWUSE SET ClosedDate = current_date, ClosedTime = localtime(0)
    WHERE LoginID = $1 AND ProcedureName = $2)"};

} // namespace

void SETCOUNTWINDOW(bool opened)
{
    windowCount += opened ? 1 : -1;
}

int countedWindows()
{
    return windowCount;
}

void SETCOUNTPENDAPPROVAL(bool opened)
{
    approvalWindowCount += opened ? 1 : -1;
}

int pendingApprovalWindows()
{
    return approvalWindowCount;
}

void SETCOUNTWINDOW3(bool opened)
{
    shipmentBatchWindowCount += opened ? 1 : -1;
}

int shipmentBatchWindows()
{
    return shipmentBatchWindowCount;
}

void MYACCESSECURITY(WindowUse use, std::string_view procedureName)
{
    (use == WindowUse::Opened ? noteOpened : noteClosed).run(GLO.CURRENTLOGIN, procedureName);
}

CountedWindow::CountedWindow(std::string_view procedureName) : procedureName_{procedureName}
{
    // Noted before counting: if the statement throws, the constructor fails and no destructor
    // runs, so a count already raised would never come down.
    if (!procedureName_.empty()) MYACCESSECURITY(WindowUse::Opened, procedureName_);
    SETCOUNTWINDOW(true);
}

CountedWindow::~CountedWindow()
{
    // Lowered first, so that the count is right even when the note below fails.
    SETCOUNTWINDOW(false);
    try {
        if (!procedureName_.empty()) MYACCESSECURITY(WindowUse::Closed, procedureName_);
    } catch (const DatabaseError&) {
        // A window must be able to close without the server. Its row then shows no closing time.
    }
}

} // namespace kestramole
