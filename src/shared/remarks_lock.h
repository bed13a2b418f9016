#pragma once

#include <string_view>

namespace kestramole {

/// Whether the remarks of the caller's document of that module (GLO.APP) may no longer change, by the
/// header and period that the calling form holds in its buffers. An approved document of this module keeps
/// its remarks open: only posting, voiding and a closed period lock them.
bool remarksLocked(std::string_view module);

} // namespace kestramole
