#pragma once

#include "platform/values/field.h"

#include <string>

// What a document's transaction type decides about its header: how it is numbered, whether it draws on
// orders or a project, whether it prices from a price list and invoices itself, and where its rates come
// from. The header forms derive these values when they open and whenever the type changes.

namespace kestramole {

struct QJTRTYPE;

struct DocumentType {
    bool found = false;
    Code<5> trType;
    Text<40> description;
    Code<1> numbering;
    Code<10> entityID;
    short useProject = 0;
    /// 0 none, 1 sales orders, 2 delivery orders.
    short useOrder = 0;
    short multipleOrder = 0;
    /// 1 for a type that draws on work orders; never with sales orders, and 2 beside delivery orders.
    short workOrder = 0;
    /// The TransCode of the orders that the header's order number names.
    short orderKind = 0;
    short usePriceList = 0;
    short autoInvoice = 0;
    /// The receivables type of the automatic invoice; empty when the type does not invoice itself.
    Code<5> invoiceType;
    Code<1> taxCalc;
    Code<5> xrType;
    Code<5> xrTypeTax;
    Code<10> approvalSetID;
    short dropShipment = 0;

    /// The type as the header forms read it; an empty one for a type that is not there.
    static DocumentType of(std::string_view trType);
    static DocumentType of(const QJTRTYPE& type);

    bool handNumbered() const { return numbering == "1"; }
    /// Currency, terms, representative, ship-to, tax-to and tax calculation follow the order once the
    /// document has lines.
    bool usesOrders() const { return useOrder == 1 || useOrder == 2 || workOrder == 1; }
    /// Only these name one order in the header, and show its entry.
    bool showsOrderNumber() const
    {
        return (useOrder == 1 && multipleOrder == 0) || useOrder == 2 || workOrder == 1;
    }
};

} // namespace kestramole
