#pragma once

// The shipment documents' windows that other folders and modules open: the list of shipments, the two
// header forms, and the header's invoice-discount and remarks dialogs.

extern "C" {
/// The header form of a shipment, opened with the request in GLOBALREQUEST. With a change request, a view
/// flag of 1 only shows the document.
void FSHIPMENT(short viewFlag);
/// The header form of a shipment of sales orders, which checks and locks less than the shipment form.
void FSHIPMENTCUST(short viewFlag);
/// The shipment form, with the request that the caller put in GLOBALREQUEST.
void CHOOSE_FSHIPMENT();

/// The shipments of the working period, from which they are approved, posted, invoiced and printed. Opened
/// with the select request it hands back the highlighted shipment in the header buffer.
void TSHIPMENT();

/// The header discount of the document in the header buffer, shown and, where the document allows it,
/// entered as five cascading percentages or as one amount. The arguments are the calling header form's:
/// whether its type prices from the header's price list and holds that list's version, its order use
/// (0 none, 1 sales order, 2 delivery order), the request it was opened with, and 1 for a type that works
/// with work orders.
void FININVDISC(short usePriceID, short priceVersionHeld, short useOrder, short headerRequest,
                short orderKind);

/// Changes by hand the header discount of an order-based document in the header buffer, beside the old
/// discount that the arguments give: the order use, the percentage flag, the amount and the five
/// percentages, and 1 for a type that works with work orders.
void CHANGEHDRPRICE2(short useOrder, short oldUsesPercentages, double oldAmount, double oldPercentage1,
                     double oldPercentage2, double oldPercentage3, double oldPercentage4,
                     double oldPercentage5, short orderKind);

/// One numbered remark of the document that GLO.SITEID, GLO.SYS and GLO.APP name, in the remarks buffer.
void FINADDREMARKS();
}
