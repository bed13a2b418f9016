#include "platform/values/ini_file.h"

#include "platform/values/text.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <unistd.h>

namespace kestramole {

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback) const
{
    CSimpleIniA file;
    file.LoadFile(path_.c_str());
    const char* value = file.GetValue(std::string{section}.c_str(), std::string{key}.c_str());
    return std::string{value ? value : fallback};
}

void IniFile::put(std::string_view section, std::string_view key, std::string_view value) const
{
    if (value.find_first_of("\r\n") != value.npos) throw ValueError{"A setting cannot hold a line break."};
    CSimpleIniA file;
    file.SetSpaces(false);
    // A file that is there but cannot be read is not written over, or its other settings would be lost.
    if (file.LoadFile(path_.c_str()) < 0 && access(path_.c_str(), F_OK) == 0)
        throw std::runtime_error{fmt::format("The settings file {} cannot be read.", path_)};
    file.SetValue(std::string{section}.c_str(), std::string{key}.c_str(), std::string{value}.c_str());

    // Written aside and then moved, so that a crash cannot leave half a file.
    const auto draft = fmt::format("{}.{}", path_, getpid());
    if (file.SaveFile(draft.c_str(), false) < 0 || std::rename(draft.c_str(), path_.c_str()) != 0)
        throw std::runtime_error{fmt::format("The settings file {} cannot be written.", path_)};
}

} // namespace kestramole
