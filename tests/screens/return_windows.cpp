#include "src/returns/returns.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

const ShownWindows returnList{{"TSALESRETURN", TSALESRETURN}};

} // namespace
} // namespace kestramole
