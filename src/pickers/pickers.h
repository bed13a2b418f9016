#pragma once

// The pickers and lists of master data: customers, suppliers, items, projects, locations, sales
// representatives and exchange-rate periods.

extern "C" {
/// The sales representatives that are not blocked; with the select request, the representative picker.
void TARSALESREP2();
/// The form of one sales representative.
void FARSALESREP2();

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
