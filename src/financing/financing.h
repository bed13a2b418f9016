#pragma once

// Consumer financing: the legal papers of financed sales, with their status history, their printing, and
// the pickers that find the sale a paper belongs to.

extern "C" {
/// Every legal document, with its latest status and the five printouts; the host opens it.
void TLEGALDOCS();
/// The form of one legal document, as GLOBALREQUEST asks, with the document in the LS_LEGALDOCS buffer.
void FTLEGALDOCS();
/// The form of one status line of the document in the LS_LEGALDOCS buffer.
void UPDATELS_LEGALDOCHIST();

/// The approved invoices of the customer of the document in the LS_LEGALDOCS buffer.
void SELECTLS_TRANS();
/// The serial-numbered lines of the invoice in the RPTRANSHDR buffer.
void SELECTLS_TRANSDTL();
/// The lots and serial numbers of one shipment line.
void SELECTLS_LOT(const char* siteID, int sys, int lineNo);
}
