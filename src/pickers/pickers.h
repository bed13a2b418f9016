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
}
