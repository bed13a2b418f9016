#pragma once

#include <string_view>

// The sales order that a return gives goods back against, and when the return is complete enough for its
// lines. Goods come back only against an order that shipped them, of the return's entity and (for a
// login kept to its site) of its site, dated no later than the return and, where the company says so,
// not too long before it. Once accepted, the order decides the return's parties, terms and currency.

namespace kestramole {
struct INTRANSHDR;
struct PSTRANSHDR;
} // namespace kestramole

namespace kestramole::returns {

/// Why the order that the header names cannot be returned against.
enum class OrderRefusal {
    None,
    /// The company takes no returns from orders with a gift; the only refusal that is told.
    Gift,
    /// No order of that number has shipped anything that is still to be returned.
    NotShipped,
    NewerThanReturn,
    /// Older than the months that the company allows before the return's date.
    TooOld,
    OtherSite,
    OtherEntity,
};

/// Checks the order that the header names now, against the return's date, site and entity and the
/// company's settings. The gift is checked on that order itself, whichever was read before.
OrderRefusal refusalOfOrder(const INTRANSHDR& header);

/// Gives the header what a return takes over from its order: customers, terms, tax calculation,
/// representative, delivery, currency, project, notes, expected dates and extra fields.
void takeOrder(INTRANSHDR& header, const PSTRANSHDR& order);

/// What the form knows beside the header that decides whether lines may be entered.
struct LineEntryState {
    short useOrder = 0;
    short multipleOrder = 0;
    short usePriceID = 0;
    short priceHeld = 0;
    short useProject = 0;
    double standardRate = 0;
    double currencyRate = 0;
};

/// Whether the header is complete enough for lines to be entered and for OK: rates, customers, currency
/// and terms, a price list that is not held where the type prices from one, the order and the project
/// that the type asks for, and ship-to and tax-to where the company bills parents. A value that the
/// form's flags or the settings do not know keeps the lines closed.
bool readyForLines(const INTRANSHDR& header, const LineEntryState& state);

/// The returnable lines of the order whose lots or serial numbers must be entered by hand: items kept by
/// lot or serial number at locations that keep lots.
int linesNeedingLots(std::string_view orderNo);

/// Whether the order that a new return names can still be returned against at OK: shipped, a sales order
/// of the return's entity and project, dated no later than the return.
bool orderStillReturnable(const INTRANSHDR& header);

/// Whether a line of the return has no quantity though its item is kept by lot at a location that keeps
/// lots: its lots have not been entered.
bool lotLineWithoutQuantity(const INTRANSHDR& header);

} // namespace kestramole::returns
