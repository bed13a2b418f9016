#pragma once

// The lots and serial numbers of document lines: the forms of one lot line, the form of a lot's detail rows,
// and the pickers of the lots in stock. Each form edits the row in the INTRANSLOT buffer for the line in the
// INTRANSDTL buffer and the header in the INTRANSHDR buffer, as GLOBALREQUEST asks.

extern "C" {
/// A lot line of any line. The first three arguments say whether the type prices from a list, whether the
/// list's version is held, and how the type uses orders (1 caps each lot by what the line may still take);
/// the fourth is the most the whole line may take, in the item's inventory unit.
void FINTRANSLOT(short priceListMode, short priceListLock, short orderMode, double lineQtyLimit);
/// A lot line that brings a new lot into stock: typed, or numbered by the database, with its expiry date.
void FINTRANSLOT2(short priceListMode, short priceListLock, short orderMode, double lineQtyLimit);
/// A lot line of a return that brings back a lot the item already has, bounded by what may be returned.
void FINTRANSLOTALL(short priceListMode, short priceListLock, short orderMode, double lineQtyLimit);
/// A lot line of an outgoing line; the work-order mode 1 also caps each lot by the line's room.
void FINTRANSLOT_OUT(short priceListMode, short priceListLock, short orderMode, double lineQtyLimit,
                     short workOrderMode);
/// A lot line whose lot must be one that the given line of the given document used.
void FINTRANSLOT_IO(const char* orderNo, int lineNo, double lineQtyLimit);
/// A detail row of the lot line in the INTRANSLOT buffer, within the lot's quantity.
void FINTRANSLOTDTL(double lotQty, const char* inventoryUnit, const char* unit2);

/// The lots with stock of the lot line's item, period and location.
void SELECTINLOT();
/// Every lot of the lot line's item, period and location, with or without stock.
void SELECTINLOTALL();
/// The lots with stock that the given line of the given document used.
void SELECTINLOT_PRODORDER(const char* orderNo, int lineNo);
}
