#pragma once

// The windows of a document's detail lines that other folders and modules open: the detail-line forms of
// shipments and sales returns, which the line lists of their header forms open with the line in the
// INTRANSDTL buffer and the header in INTRANSHDR; the small dialogs that those forms open over the line,
// each leaving its result in that buffer for the line form to save; and the form of a line's numbered
// remarks.

extern "C" {
/// One numbered remark of the line that GLO.SITEID, GLO.SYS, GLO.LINENO and GLO.APP name, in the remarks
/// buffer; a remark of a posted or voided document, or of a closed period, cannot be saved.
void FINADDREMARKSDTL();

/// Changes a shipment line's unit price and discount by hand, beside the price and discount that the line
/// form's price lookup found: the price, the percentage flag, the five percentages and the amount. The
/// three trailing arguments are the line form's price-list and order settings, which the dialog does not
/// need.
void CHANGEPRICESHIP(double defaultPrice, short defaultUsesPercentages, double defaultPercentage1,
                     double defaultPercentage2, double defaultPercentage3, double defaultPercentage4,
                     double defaultPercentage5, double defaultAmount, short, short, short);
/// The same for a sales-return line, whose form passes its price-list and order settings as the two
/// trailing arguments.
void CHANGEPRICESRET2(double defaultPrice, short defaultUsesPercentages, double defaultPercentage1,
                      double defaultPercentage2, double defaultPercentage3, double defaultPercentage4,
                      double defaultPercentage5, double defaultAmount, short, short);

/// Takes an outgoing line's quantity in another unit of the item's unit set and sets the line's quantity
/// from it, within the location's stock and the order's outstanding quantity, both in the inventory unit.
/// An `allowNegative` of 1 lets the stock run short, 0 does not, and any other value checks nothing.
void CHANGEUNITIDOUT(short allowNegative, double maxOrderQty, double availableQty, const char* unitSetID,
                     const char* invUnitID);
/// The same for an incoming line, within the quantity still returnable, in the inventory unit.
void CHANGEUNITIDIN(double maxQty, const char* unitSetID, const char* invUnitID);

/// How a trailer line is accounted, and the other supplier that it may name.
void FINTRAILERTYPE();

/// The taxes of the line in the INTRANSTAXDTL rows of its site, document and line number.
void TINTRANSTAXDTL();

/// Works out a line's unit price from an amount in the home currency and the rate of a currency in the
/// document's rate period. The line in the buffer names the document; the arguments are not needed.
void UNITCOST_CALC(const char* siteID, int sys);

/// One line of the shipment in the header buffer. The arguments are the header form's: the request it was
/// opened with, whether the type prices from the header's price list and that list's version is held,
/// the order use (0 none, 1 sales orders, 2 delivery orders), several orders per document, the project
/// use, the user's order lookup setting, point of sale, where promotions come from ("C" current, "O"
/// recorded), the price list's version, and the order kind (0 sales orders, 1 work orders, 2 delivery
/// orders).
void FSHIPMENTDTL(short headerRequest, short usePriceID, short priceVersionHeld, short useOrder,
                  short multipleOrder, short useProject, short orderLookupSetting, short posMode,
                  const char* promoSource, int priceVersion, short orderKind);

/// One line of the sales return in the header buffer, with the header form's arguments as for shipment
/// lines, without the order kind: returns come back against sales orders only.
void FSALESRETURNDTL(short headerRequest, short usePriceID, short priceVersionHeld, short useOrder,
                     short multipleOrder, short useProject, short orderLookupSetting, short posMode,
                     const char* promoSource, int priceVersion);
}
