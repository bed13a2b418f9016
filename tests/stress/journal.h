#pragma once

#include <string>

namespace kestramole::stress {

/// What one clerk process did, a line for each step as it began and as it ended, each on disk before the
/// clerk goes on: whatever kills the process, the journal holds everything that it was told had been done.
///
///     <nanoseconds> <seq> try <event> <sys>
///     <nanoseconds> <seq> done|refused|lost <event> <sys> <details>
class Journal {
public:
    explicit Journal(const std::string& path);
    Journal(const Journal&) = delete;
    ~Journal();

    /// Notes that a step begins and answers its number.
    long begin(const std::string& event, int sys);
    void end(long seq, const std::string& outcome, int sys, const std::string& details);
    /// A line of another kind, such as a conflict that reached the clerk.
    void write(const std::string& kind, long seq, const std::string& details);
    /// The connection's count of work run again after a conflict, noted when it has grown.
    void retries(long count);

private:
    int file_;
    long seq_ = 0;
    long retries_ = 0;
    std::string event_;

    void append(const std::string& line);
};

} // namespace kestramole::stress
