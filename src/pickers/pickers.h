#pragma once

// The pickers and lists of master data: customers, suppliers, items, projects, locations, sales
// representatives and exchange-rate periods.

extern "C" {
/// The sales representatives that are not blocked; with the select request, the representative picker.
void TARSALESREP2();
/// The form of one sales representative.
void FARSALESREP2();
}

// The pickers of sales orders and their lines, and the choosers that open the one that fits the document.
extern "C" {
/// Chooses the picker of outstanding orders for a shipment header's order number, by order code.
void SELECT_ORDERNO(long orderCode);
/// Chooses the picker of outstanding order lines across orders for a shipment line's order number.
void SELECT_OUT_ORDERNO();
/// Chooses the picker of the header order's outstanding lines for a shipment line, by order kind.
void SELECT_OUT_ORDERLINENO(short orderKind);
/// Outstanding lines of the orders that fit the shipment header and its project.
void SELECTNO_OUTSTANDSO_PROJECT();
/// Outstanding lines of the orders without project that fit the shipment header.
void SELECTNO_OUTSTANDSO_NOPROJECT();
/// Outstanding lines of the header's order, when it has the header's project.
void SELECTLINE_OUTSTANDSO_PROJECT(long orderCode);
/// Outstanding lines of the header's order, when it has no project.
void SELECTLINE_OUTSTANDSO_NOPROJECT(long orderCode);
/// Outstanding orders with a project that a shipment header may deliver; "Price" shows their amounts.
void SELECT_SOBATCHOUT_PROJECT(long orderCode);
/// Outstanding orders without project that a shipment header may deliver.
void SELECT_SOBATCHOUT_NOPROJECT(long orderCode);
/// Outstanding orders without project beside their lines and ship-to address.
void SELECT_SODETAIL(long orderCode);
/// Chooses the picker of shipped orders for a sales-return header's order number.
void SELECT_SO_SHIPPED();
/// Chooses the picker of shipped order lines across orders for a return line's order number.
void SELECT_SONO_SHIPPED2();
/// Chooses the picker of the header order's shipped lines for a return line.
void SELECT_SOLINENO_SHIPPED();
/// Shipped sales orders with a project that a sales return may come from.
void SELECT_SOBATCHSHIPPED_PROJECT();
/// Shipped sales orders without project that a sales return may come from.
void SELECT_SOBATCHSHIPPED_NOPROJECT();
/// Shipped lines of the orders of the return header's project that fit the header.
void SELECTNO_SOSHIPPED_PROJECT();
/// Shipped lines of the orders without project that fit the return header.
void SELECTNO_SOSHIPPED_NOPROJECT();
/// Shipped lines of the return header's order, when it has the header's project.
void SELECTLINE_SOSHIPPED_PROJECT();
/// Shipped lines of the return header's order, when it has no project.
void SELECTLINE_SOSHIPPED_NOPROJECT();
}
