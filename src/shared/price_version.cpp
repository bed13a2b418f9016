/*
 * Finds the version of a price list that covers a document's date and keeps it beside the header's
 * price list. The lookup only reads and reports an outcome; the warning turns that outcome into
 * text; resolving looks up the list of the customer sold to, warns, and changes header and kept
 * version together.
 */
#include "src/shared/price_version.h"

#include "platform/data/sql.h"
#include "platform/ui/message.h"
#include "records/ARCUSTOMER.h"
#include "records/INPRICEMASTER.h"
#include "records/INTRANSHDR.h"
#include "src/shared/server_calls.h"

namespace kestramole {
namespace {

// Both end dates count, and where periods overlap the lowest version number wins, so the choice is
// the same each time.
const Sql versionForDate{
    "SELECT VersionNo FROM INPRICEMASTER WHERE PriceID = $1 AND $2 BETWEEN FromDate AND ToDate"
    " ORDER BY VersionNo LIMIT 1"};
const Sql priceListExists{"SELECT EXISTS (SELECT FROM INPRICEMASTER WHERE PriceID = $1)"};

} // namespace

PriceVersion::Lookup PriceVersion::lookUp(std::string_view priceID, Date date)
{
    Lookup found;
    if (priceID.empty() || !askServer<bool>(priceListExists, priceID)) return found;
    try {
        found.versionNo = versionForDate.value<int>(priceID, date);
    } catch (const DatabaseError& error) {
        // No version is known then: the document must not be priced, nor told that its date has none.
        showFileError(error.what());
        found.outcome = Outcome::Unanswered;
        return found;
    }
    INPRICEMASTER version;
    if (!version.fetch(priceID, found.versionNo)) {
        found.outcome = Outcome::NoVersion;
        return found;
    }
    found.held = version.Hold_;
    found.from = version.FromDate;
    found.to = version.ToDate;
    // A held version still comes back with its number and dates, as resolving keeps it like a
    // usable one.
    found.outcome = version.Hold_ == 1 ? Outcome::Held : Outcome::Found;
    return found;
}

std::string PriceVersion::warning(const Lookup& found, std::string_view priceID, Date date)
{
    switch (found.outcome) {
    case Outcome::Found:
    // Nothing to add: a found version is in order, and a failed query has already shown its error.
    case Outcome::Unanswered: return {};
    case Outcome::NoPriceList: return "This transaction has no Price ID";
    case Outcome::NoVersion: return "There is no Price ID for transaction date " + date.dayMonthYear();
    case Outcome::Held:
        return "Price ID " + std::string{priceID} + " for transaction date " + date.dayMonthYear() +
               " has been held";
    }
    return {};
}

void PriceVersion::take(const Lookup& found)
{
    versionNo = found.versionNo;
    held = found.held;
    from = found.from;
    to = found.to;
}

} // namespace kestramole

namespace kestramole {

PriceVersion::Outcome PriceVersion::resolve(INTRANSHDR& header)
{
    ARCUSTOMER sellTo;
    sellTo.fetch(header.CustSellTo);
    const auto found = lookUp(sellTo.PriceID, header.TrDate);
    if (const auto text = warning(found, sellTo.PriceID, header.TrDate); !text.empty()) warn(text);
    // Without a version the header keeps the price list it had, and this object its version,
    // number and dates alike.
    if (found.outcome != Outcome::Found && found.outcome != Outcome::Held) return found.outcome;
    if (header.PriceID != sellTo.PriceID || differsFrom(found)) {
        header.PriceID = sellTo.PriceID;
        take(found);
    }
    return found.outcome;
}

} // namespace kestramole
