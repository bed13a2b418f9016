/*
 * Enters the three queue windows in the shared list, with the default request and no preparation.
 */
#include "src/queue/queue.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

const ShownWindows queueWindows{
    {"TQUEUELOG", TQUEUELOG},
    {"IN_QUEUEIN", IN_QUEUEIN},
    {"IN_QUEUEOUT", IN_QUEUEOUT},
};

} // namespace
} // namespace kestramole
