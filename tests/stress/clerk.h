#pragma once

#include <chrono>
#include <string>

namespace kestramole::stress {

/// A document as the journal notes it: its number, kind and lines, "SHD00012 3 PEN:2,TAPE:1"; $1 is its
/// Sys at Jakarta. Empty when there is no such document.
extern const char* const documentAsSaved;

/// One clerk at work until the given moment: entering shipments and returns over a few shared items,
/// approving, posting, unposting and voiding what the others entered, through the calls that the windows
/// make. Each step goes into the clerk's journal in the folder.
void runClerk(int number, const std::string& journalFolder, std::chrono::system_clock::time_point end);

} // namespace kestramole::stress
