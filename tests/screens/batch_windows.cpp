#include "src/batch/batch.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

const ShownWindows batchWindows{
    {"PROCESSSHIPMENT", PROCESSSHIPMENT},
    {"PROCESSSHIPMENT_OLD", PROCESSSHIPMENT_OLD},
};

} // namespace
} // namespace kestramole
