#include "tests/screens/shown_windows.h"

namespace kestramole {

std::vector<ShownWindow>& shownWindows()
{
    static std::vector<ShownWindow> windows;
    return windows;
}

} // namespace kestramole
