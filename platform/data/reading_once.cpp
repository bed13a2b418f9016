/*
 * Counts the nested scopes of a thread and holds its kept reads by key, emptying them when the
 * count returns to zero, around a wait, or on request.
 */
#include "platform/data/reading_once.h"

#include <unordered_map>
#include <utility>

namespace kestramole {
namespace {

thread_local int openScopes = 0;
thread_local std::unordered_map<std::string, std::any> kept;

} // namespace

ReadingOnce::ReadingOnce()
{
    ++openScopes;
}

ReadingOnce::~ReadingOnce()
{
    if (--openScopes == 0) kept.clear();
}

// A count of zero makes keepRead() store nothing during the wait; the destructor brings the old
// count back.
WaitingForUser::WaitingForUser() : openScopes_{std::exchange(openScopes, 0)}
{
    kept.clear();
}

WaitingForUser::~WaitingForUser()
{
    kept.clear();
    openScopes = openScopes_;
}

bool readingOnce()
{
    return openScopes > 0;
}

const std::any* keptRead(const std::string& key)
{
    const auto found = kept.find(key);
    return found == kept.end() ? nullptr : &found->second;
}

void keepRead(const std::string& key, std::any value)
{
    if (openScopes > 0) kept.insert_or_assign(key, std::move(value));
}

void forgetReadOnce()
{
    kept.clear();
}

} // namespace kestramole
