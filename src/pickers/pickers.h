#pragma once

// The pickers and lists of master data: customers, suppliers, items, projects, locations, sales
// representatives and exchange-rate periods.

extern "C" {
/// The sales representatives that are not blocked; with the select request, the representative picker.
void TARSALESREP2();
/// The form of one sales representative.
void FARSALESREP2();

// Stock locations.
/// The locations from which a shipment line's item may leave, with its stock and order figures.
void SELECTLOCATION_ITEMBALSHIP();
/// The locations from which a shipment line's item may leave, with the quantity on hand alone.
void SELECTLOCATION_ITEMBALSHIP_NC();
/// The locations from which a shipment line's service may be delivered, whatever they hold.
void SELECTLOCATION_SERVICESSHIP();
/// Chooses the location picker of a shipment line by its item and the user's net-stock setting.
void IN_CHOOSE_LOCATIONSHIP();
/// The locations to which a sales-return line's item may come back, with its stock and order figures.
void SELECTLOCATION_SRET();
/// The locations to which a sales-return line's item may come back, without figures.
void SELECTLOCATION_SRET_NC();
/// Chooses the location picker of a sales-return line by the user's net-stock setting.
void CHOOSESELECTLOCATION_SRET();
/// The locations of a legal document's site and the working entity, where its paper may lie.
void SELECTLOCATION2();

// Exchange-rate periods, customers and suppliers.
/// The commercial rate periods valid on the date of the document in the INTRANSHDR buffer.
void SELECTQJXRPERIODCOM();
/// The commercial rate periods valid on the suite's shared date GLO.DATE.
void SELECT_XRPERIOD();
/// The tax rate periods valid on the document's date, each with its rates.
void SELECTQJXRPERIODTAX();
/// The customers that a document may bill, with their panel and receivables inquiries.
void SELECTBILLTOCUSTOMER();
/// The customers that a document may sell to.
void SELECTSELLTOCUSTOMER();
/// The customers that a document may ship to.
void SELECTARCUSTOMER2();
/// The customers that a document may name for its tax, blocked ones included.
void SELECTTAXTOCUSTOMER1();
/// The sell-to customers that bound a batch of shipments, whatever the document's bill-to.
void SELECTSELLTOCUSTOMER_PROCESS();
/// The suppliers that may deliver a trailer line's goods, with their panel and payables inquiries.
void SELECTSUPPID_RESERVE();

// Items, projects and the customer's representatives, and the choosers among their pickers.
/// The representatives assigned to the customer in the ship-to customer buffer.
void ARSALESREP_RETURN();
/// The open projects; given a customer, only that customer's projects and those without a budget.
void SELECTQJPROJECTS_SHIP(const char* customerID = nullptr);
/// The service and cost items; the barcode column shows when the document kind's barcode mode is 2.
void SELECTSERVICEITEM2(short barcodeMode);
/// The service and cost items by their barcodes.
void SELECTSERVICEITEM2_BARCODE();
/// The items of every type, with their barcodes.
void SELECTITEM_BARCODE();
/// The rows of one price list, version and term of payment; a trailer line is offered its services alone.
void SELECTINITEMPL(const char* priceID, const char* termsOfPayment, const char* lineType, short barcodeMode,
                    int priceVersion);
/// The items that a project has budgeted, with what its sales orders hold of them.
void SELECTQJPROJECTITEM_SHIP(const char* projectID, short barcodeMode);
/// The items that a project has budgeted, by their barcodes.
void SELECTQJPROJECTITEM_SHIP_BARCODE(const char* projectID);

/// The item picker of a document line: services, barcodes, or the inventory's item list.
void IN_CHOOSE_ITEM();
/// The item picker of a shipment or return line, which also knows price lists and project budgets; the
/// argument is the version of the document's price list.
void IN_CHOOSE_ITEM2(int priceVersion);
/// The item picker of a document line's barcode entry.
void IN_CHOOSE_BARCODE();
/// The representatives of the customer when customers have several, else all that are not blocked.
void CHOOSE_SALESREP_RETURN();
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
