#pragma once

#include <string>

// The database's log of acts that depart from the ordinary course of a document: an approval withdrawn,
// a price changed by hand, a load sheet's status set back. An auditor reads it; the program only adds to it.

namespace kestramole {

struct ExceptionLogEntry {
    std::string text;
    /// What kind of record the act concerns, such as "Transactions".
    std::string category;
    /// Where in the program it happened, such as "Approve".
    std::string source;

    /// Adds the entry under the module's code. A failure is shown as "File Error" and answers false; the
    /// act that was logged stands.
    bool write() const;
};

} // namespace kestramole
