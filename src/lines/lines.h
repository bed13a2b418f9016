#pragma once

// The detail-line forms of shipments and sales returns, opened by the line lists of their header forms
// with the line in the INTRANSDTL buffer and the header in INTRANSHDR.

extern "C" {
/// One line of the shipment in the header buffer. The arguments are the header form's: the request it was
/// opened with, whether the type prices from the header's price list and that list's version is held,
/// the order use (0 none, 1 sales orders, 2 delivery orders), several orders per document, the project
/// use, the user's order lookup setting, point of sale, where promotions come from ("C" current, "O"
/// recorded), the price list's version, and the order kind (0 sales orders, 1 work orders, 2 delivery
/// orders).
void FSHIPMENTDTL(short headerRequest, short usePriceID, short priceVersionHeld, short useOrder,
                  short multipleOrder, short useProject, short orderLookupSetting, short posMode,
                  const char* promoSource, int priceVersion, short orderKind);
}
