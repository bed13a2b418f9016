#pragma once

#include <any>
#include <functional>
#include <string>

// While a window opens, several of its parts ask the server the same things: the company's settings, the
// login's level and rights, whether the working period is closed. Nothing the clerk does changes those in
// that moment, and a clerk on a slow link waits for every statement, so within one opening each is read
// once. Whatever is written meanwhile makes everything be read afresh.

namespace kestramole {

/// Until the end of the scope, readOnce() keeps what it reads. Scopes nest; when the outermost one ends,
/// everything kept is forgotten.
class ReadingOnce {
public:
    ReadingOnce();
    ReadingOnce(const ReadingOnce&) = delete;
    ReadingOnce& operator=(const ReadingOnce&) = delete;
    ~ReadingOnce();
};

/// While the program waits for the user (a message, another window's work), nothing is kept: what was
/// read before is forgotten, and the opening goes on afterwards with fresh reads.
class WaitingForUser {
public:
    WaitingForUser();
    WaitingForUser(const WaitingForUser&) = delete;
    WaitingForUser& operator=(const WaitingForUser&) = delete;
    ~WaitingForUser();

private:
    int openScopes_;
};

/// Whether a ReadingOnce scope is open on this thread.
bool readingOnce();
/// What was kept under the key in the open scope; null when nothing was.
const std::any* keptRead(const std::string& key);
void keepRead(const std::string& key, std::any value);
/// Something was written: nothing that was kept can be trusted.
void forgetReadOnce();

/// What `read` answers; within a ReadingOnce scope it is asked only the first time for the key.
template <class T, class Read>
T readOnce(const std::string& key, const Read& read)
{
    if (!readingOnce()) return read();
    if (const auto* kept = keptRead(key)) return std::any_cast<T>(*kept);
    T value = read();
    keepRead(key, value);
    return value;
}

} // namespace kestramole
