#pragma once

#include "platform/values/ini_file.h"

#include <string>
#include <string_view>
#include <vector>

// The objects that a module of the suite keeps in force for all its windows: the one that errors are
// reported through, and the settings file that lists keep their column layouts in.

namespace kestramole {

/// Knows in which window an error happened, so that its message can say so.
class ErrorClass {
public:
    virtual ~ErrorClass() = default;

    /// Names the procedure whose window opens; without a name, the procedure named before comes back.
    void SETPROCEDURENAME(std::string_view name = {});
    std::string GETPROCEDURENAME() const;
    /// The message as a report names its window: "TShipment: Duplicate key".
    std::string describe(std::string_view message) const;
    /// Told of every failure that a window shows, with the window it happened in; a host's own error
    /// object may keep or forward them.
    virtual void report(std::string_view message) { lastReport_ = describe(message); }
    const std::string& lastReport() const { return lastReport_; }

private:
    std::vector<std::string> names_;
    std::string lastReport_;
};

/// A settings file, as a module or the host opens it.
class IniClass {
public:
    explicit IniClass(std::string fileName) : file_{std::move(fileName)} {}
    virtual ~IniClass() = default;

    const std::string& fileName() const { return file_.path(); }
    const IniFile& file() const { return file_; }

private:
    IniFile file_;
};

/// What the suite's libraries are started with: the host's objects, or null for their own.
struct SuiteObjects {
    ErrorClass* errors = nullptr;
    IniClass* settings = nullptr;
};

/// The suite's libraries that a module starts beside itself, in this order, and stops in the same order.
enum class SuiteLibrary { FENRU, DALSO, ZOVEK, MIRTU };

void startLibrary(SuiteLibrary library, SuiteObjects objects);
void stopLibrary(SuiteLibrary library);
bool isStarted(SuiteLibrary library);
/// The objects a started library was given.
SuiteObjects objectsOf(SuiteLibrary library);

/// One start or stop of a suite library.
struct LibraryCall {
    SuiteLibrary library;
    bool start; ///< false: stopped
    bool operator==(const LibraryCall&) const = default;
};

/// Every start and stop of the suite's libraries in this process, oldest first: each library counts on
/// those before it being started already, and stopped only as the order says.
std::vector<LibraryCall> libraryCalls();

} // namespace kestramole
