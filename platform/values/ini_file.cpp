#include "platform/values/ini_file.h"

#include "platform/values/text.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kestramole {
namespace {

/// Far above what a workstation's settings come to; a larger file is damaged, and reading it whole at each
/// call would stall every window that asks for a setting.
constexpr std::uintmax_t largestSettingsFile = 4 << 20;

/// Fills `file` from the settings file; false when it is missing, no file, too large or unreadable.
bool load(CSimpleIniA& file, const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    if (std::filesystem::file_size(path, error) > largestSettingsFile || error) return false;
    std::ifstream stream{path, std::ios::binary};
    std::string text{std::istreambuf_iterator<char>{stream}, {}};
    if (stream.bad()) return false;
    // A machine that stops while writing can leave a run of zero bytes, which would end the text there
    // and lose every setting after it; as line ends they cost none.
    std::replace(text.begin(), text.end(), '\0', '\n');
    return file.LoadData(text) >= 0;
}

} // namespace

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback) const
{
    CSimpleIniA file;
    load(file, path_);
    const char* value = file.GetValue(std::string{section}.c_str(), std::string{key}.c_str());
    return std::string{value ? value : fallback};
}

void IniFile::put(std::string_view section, std::string_view key, std::string_view value) const
{
    if (value.find_first_of("\r\n") != value.npos) throw ValueError{"A setting cannot hold a line break."};
    if (value.find('\0') != value.npos) throw ValueError{"A setting cannot hold a zero byte."};
    CSimpleIniA file;
    file.SetSpaces(false);
    // A file that is there but cannot be read is not written over, or its other settings would be lost.
    if (!load(file, path_) && access(path_.c_str(), F_OK) == 0)
        throw std::runtime_error{fmt::format("The settings file {} cannot be read.", path_)};
    file.SetValue(std::string{section}.c_str(), std::string{key}.c_str(), std::string{value}.c_str());

    // Written aside and then moved, so that a crash cannot leave half a file.
    const auto draft = fmt::format("{}.{}", path_, getpid());
    if (file.SaveFile(draft.c_str(), false) < 0 || std::rename(draft.c_str(), path_.c_str()) != 0)
        throw std::runtime_error{fmt::format("The settings file {} cannot be written.", path_)};
}

} // namespace kestramole
