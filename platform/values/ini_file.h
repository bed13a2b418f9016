#pragma once

#include <string>
#include <string_view>

namespace kestramole {

/// A settings file of the workstation. Sections and keys match whatever their letter case, and every
/// call goes to the file, which other programs may have changed.
class IniFile {
public:
    explicit IniFile(std::string path) : path_{std::move(path)} {}

    const std::string& path() const { return path_; }
    /// A missing key answers the fallback, and so does a file that cannot be read or is far too large to
    /// hold settings.
    std::string get(std::string_view section, std::string_view key, std::string_view fallback = "") const;
    /// Throws std::runtime_error when the file cannot be written, or is there but cannot be read: its other
    /// settings are never written over.
    void put(std::string_view section, std::string_view key, std::string_view value) const;

private:
    std::string path_;
};

} // namespace kestramole
