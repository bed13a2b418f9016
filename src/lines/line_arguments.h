#pragma once

#include "platform/ui/request.h"

#include <string>

// What a header form tells the line form of its document, as it opens it: how the document's type prices
// and orders, and how the header form itself was opened.

namespace kestramole::lines {

struct LineArguments {
    /// The header form's request when it opened: Insert for a document not yet saved.
    WindowRequest headerRequest = WindowRequest::Change;
    /// The type prices lines from the header's price list.
    short usePriceID = 0;
    /// The version of that price list for the document's date is held.
    short priceVersionHeld = 0;
    /// 0 none, 1 sales orders, 2 delivery orders.
    short useOrder = 0;
    short multipleOrder = 0;
    short useProject = 0;
    /// The user's order lookup setting; it also decides which entities a location may belong to.
    short orderLookupSetting = 0;
    short posMode = 0;
    /// At the point of sale, "C" applies the promotions active now, "O" those recorded on the sale.
    std::string promoSource = "C";
    int priceVersion = 0;
    /// 0 sales orders, 1 work orders, 2 delivery orders.
    short orderKind = 0;

    /// The line follows an order line: of a sales, delivery or work order.
    bool followsOrders() const { return useOrder == 1 || useOrder == 2 || orderKind == 1; }
    /// The header names the one order of every line.
    bool headerNamesOrder() const { return (useOrder == 1 && multipleOrder == 0) || orderKind == 1; }
    /// The TransCode of the orders that the line's order reference names.
    short orderCode() const;
    bool pricesFromList() const { return usePriceID == 1; }
};

} // namespace kestramole::lines
