#pragma once

#include "platform/values/date.h"

#include <string>
#include <string_view>

// The version of a price list that a document prices by: the one whose dates hold the document's date.
// A held version may not be priced by until it is released.

namespace kestramole {

struct INTRANSHDR;

struct PriceVersion {
    /// Whether the document prices from its sell-to customer's price list at all.
    short usesPriceID = 0;
    int versionNo = 0;
    short held = 0;
    Date from;
    Date to;

    enum class Outcome {
        Found,
        NoPriceList, ///< "This transaction has no Price ID"
        NoVersion,   ///< no version holds the date
        Held,        ///< found, but held
        Unanswered,  ///< the database could not say, which "File Error" has told
    };

    /// What a price list offers for a date: the version found (0 when none) and why it cannot serve.
    struct Lookup {
        Outcome outcome = Outcome::NoPriceList;
        int versionNo = 0;
        short held = 0;
        Date from;
        Date to;
    };

    static Lookup lookUp(std::string_view priceID, Date date);
    /// The warning that tells why a lookup cannot serve; empty for a version found and not held, and for
    /// a question that failed, whose "File Error" has said all that is known.
    static std::string warning(const Lookup& found, std::string_view priceID, Date date);

    /// Takes the version found as the document's.
    void take(const Lookup& found);
    /// Finds the version of the sell-to customer's price list for the header's date, and warns why it
    /// cannot serve. A version found, held or not, becomes the header's and the document's when its list
    /// or number differs from theirs; the caller decides what a failure ends.
    Outcome resolve(INTRANSHDR& header);
    bool differsFrom(const Lookup& found) const { return found.versionNo != versionNo; }
    /// Whether the document prices from a list whose version is held, which keeps its lines from changing.
    bool blocksLines() const { return usesPriceID == 1 && held == 1; }
};

} // namespace kestramole
