#pragma once

#include <string>

namespace kestramole {

/// The folder that holds db/ and reports/: share/, beside the folder of the libraries.
std::string shareFolder();

} // namespace kestramole
