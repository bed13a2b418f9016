#pragma once

#include "platform/ui/control.h"

#include "records/PSTRANSHDR.h"
#include "records/VSO_BATCH_SHIPPED.h"
#include <optional>
#include <string>

// The rules of a sales return's header that no shared part owns: the sales order whose shipped goods come
// back and its download, the project, and the checks of OK. They attach themselves to the form's controls.

namespace kestramole::returns {

class ReturnForm;

class ReturnRules {
public:
    explicit ReturnRules(ReturnForm& form);

    /// Opens the lines and OK once the header has all that a line needs; a return of one order that has
    /// no lines yet is written, so that the database downloads the order's shipped goods when the user
    /// asked for them.
    void lineEntryReadiness();
    /// The checks of OK, in their order; the first that fails keeps the form open.
    Answer checkBeforeOk();

    ReturnForm& form;
    VSO_BATCH_SHIPPED& shippedOrder = buffer<VSO_BATCH_SHIPPED>();
    PSTRANSHDR& orderHeader = buffer<PSTRANSHDR>();

private:
    Answer acceptOrderNo();
    /// The order decides the return's parties, terms, currency and tax calculation, and locks them.
    void takeOrderOfHeader();
    Answer acceptProject();
    Answer acceptNumber();
    Answer acceptDate();
    /// Why the date cannot be taken; none when it can, an empty text when the refusal has been told.
    std::optional<std::string> dateRefusal();
    Answer acceptType();
    /// Takes the price list of the sell-to customer, where a type that prices from one is chosen; false
    /// when it cannot serve, which has been told.
    bool priceOfSellTo();
    void showOrderAndProjectOfType();
    Answer acceptEntity();
    Answer acceptInvoiceDiscountBox();
    Answer openInvoiceDiscount();
    Answer openLinks();
};

} // namespace kestramole::returns
