#include "src/batch/batch.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

const ShownWindows batchWindows{
    {"PROCESSSHIPMENT", PROCESSSHIPMENT},
};

} // namespace
} // namespace kestramole
