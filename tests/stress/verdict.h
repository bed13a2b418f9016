#pragma once

#include <string>

namespace kestramole::stress {

struct Counts {
    int clientKills = 0;
    int serverKills = 0;
};

/// Reads the clerks' journals against the database and prints the counts and what each check found.
/// Answers how many checks failed.
int giveVerdict(const std::string& journalFolder, const Counts& counts);

} // namespace kestramole::stress
