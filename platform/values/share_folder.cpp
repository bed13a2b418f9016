/*
 * Asks the dynamic loader where the library holding this code lies and derives the share folder
 * from that.
 */
#include "platform/values/share_folder.h"

#include <dlfcn.h>

#include <filesystem>

namespace kestramole {

std::string shareFolder()
{
    static const char inThisLibrary = 0;
    Dl_info library{};
    dladdr(&inThisLibrary, &library);
    return std::filesystem::absolute(library.dli_fname).parent_path().parent_path() / "share";
}

} // namespace kestramole
