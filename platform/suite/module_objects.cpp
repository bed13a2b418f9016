/*
 * Records which suite libraries are started and with which objects, and lets an error object name
 * the window in which a failure happened. The slots and the log of calls change together under one
 * mutex, so they agree for any thread that reads them.
 */
#include "platform/suite/module_objects.h"

#include <array>
#include <mutex>
#include <optional>

namespace kestramole {
namespace {

std::mutex libraries;
std::array<std::optional<SuiteObjects>, 4> started;
std::vector<LibraryCall> calls;

auto& slotOf(SuiteLibrary library)
{
    // The enumerator's position is the index. A fifth library needs a larger array, or at throws
    // std::out_of_range.
    return started.at(static_cast<std::size_t>(library));
}

} // namespace

void ErrorClass::SETPROCEDURENAME(std::string_view name)
{
    // Names form a stack: after "A" and "B", an empty name brings "A" back. One empty call more
    // than there are names does nothing.
    if (name.empty()) {
        if (!names_.empty()) names_.pop_back();
    } else {
        names_.emplace_back(name);
    }
}

std::string ErrorClass::GETPROCEDURENAME() const
{
    return names_.empty() ? std::string{} : names_.back();
}

std::string ErrorClass::describe(std::string_view message) const
{
    const auto name = GETPROCEDURENAME();
    return name.empty() ? std::string{message} : name + ": " + std::string{message};
}

void startLibrary(SuiteLibrary library, SuiteObjects objects)
{
    const std::scoped_lock lock{libraries};
    slotOf(library) = objects;
    calls.push_back({library, true});
}

void stopLibrary(SuiteLibrary library)
{
    const std::scoped_lock lock{libraries};
    slotOf(library).reset();
    calls.push_back({library, false});
}

bool isStarted(SuiteLibrary library)
{
    const std::scoped_lock lock{libraries};
    return slotOf(library).has_value();
}

SuiteObjects objectsOf(SuiteLibrary library)
{
    const std::scoped_lock lock{libraries};
    // A library that is not started yields two null pointers, just as one started without host
    // objects does.
    return slotOf(library).value_or(SuiteObjects{});
}

std::vector<LibraryCall> libraryCalls()
{
    const std::scoped_lock lock{libraries};
    return calls;
}

} // namespace kestramole
