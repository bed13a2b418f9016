/*
 * Builds the shared window list on first call, so static constructors in other files may fill it
 * in any order.
 */
#include "tests/screens/shown_windows.h"

namespace kestramole {

std::vector<ShownWindow>& shownWindows()
{
    static std::vector<ShownWindow> windows;
    return windows;
}

std::string testNameOf(const ShownWindow& shown)
{
    auto name = std::string{shown.name};
    std::erase(name, '-');
    return name;
}

} // namespace kestramole
