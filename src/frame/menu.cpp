#include "src/frame/frame.h"
#include "src/pickers/pickers.h"

namespace kestramole {
namespace {

// The host's menu grows with every list, process and settings window that stands on its own.
constexpr MenuEntry entries[] = {
    {"&Master", "Sales Representative", TARSALESREP2},
};

} // namespace

std::span<const MenuEntry> menuEntries()
{
    return entries;
}

} // namespace kestramole
