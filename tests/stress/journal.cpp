/*
 * Appends one text line per event to a clerk's file and forces it to disk before returning.
 * begin() hands out the step's number and remembers its event; end() writes that remembered event,
 * so a step must end before the next begins. A failed write throws, which stops the caller from
 * going on unrecorded.
 */
#include "tests/stress/journal.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace kestramole::stress {
namespace {

long long now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The journal's lines are split at blanks and breaks; a server's message must not add any.
std::string oneWord(std::string text)
{
    for (auto& character : text)
        if (character == ' ' || character == '\n' || character == '\t') character = '_';
    // "-" keeps the field present for a reader that splits at blanks.
    return text.empty() ? "-" : text;
}

} // namespace

Journal::Journal(const std::string& path) : file_{open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644)}
{
    if (file_ < 0) throw std::runtime_error{"Cannot write the journal " + path};
}

Journal::~Journal()
{
    close(file_);
}

long Journal::begin(const std::string& event, int sys)
{
    event_ = event;
    append(fmt::format("{} {} try {} {}", now(), ++seq_, event, sys));
    return seq_;
}

void Journal::end(long seq, const std::string& outcome, int sys, const std::string& details)
{
    // Details of a done step keep their blanks: they come last, and the reader takes the rest of
    // the line.
    append(fmt::format("{} {} {} {} {} {}", now(), seq, outcome, event_, sys,
                       outcome == "done" ? details : oneWord(details)));
}

void Journal::write(const std::string& kind, long seq, const std::string& details)
{
    append(fmt::format("{} {} {} {}", now(), seq, kind, oneWord(details)));
}

void Journal::retries(long count)
{
    // Counts of 3, 3 and 5 leave two lines.
    if (count == retries_) return;
    retries_ = count;
    append(fmt::format("{} 0 retries {}", now(), count));
}

void Journal::append(const std::string& line)
{
    const auto text = line + '\n';
    // A short write fails as well.
    if (::write(file_, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || fsync(file_) != 0)
        throw std::runtime_error{"Cannot write the journal."};
}

} // namespace kestramole::stress
