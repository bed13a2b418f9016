#pragma once

// The sales-return documents' windows that the host and other folders and modules open.

extern "C" {
/// The sales returns of the working period, from which they are entered, approved, posted, invoiced,
/// voided and printed. Opened with the select request it hands back the highlighted return in the header
/// buffer.
void TSALESRETURN();
/// The header form of a sales return, opened with the request in GLOBALREQUEST. With a change request, a
/// view flag of 1 only shows the return.
void FSALESRETURN(short viewOnly);

/// The shipment lines that the return line in the INTRANSDTL buffer gives back, with the return header in
/// INTRANSHDR: a link is added, changed and removed here while the return can still change.
void BROWSE_SALESRETDTL();
/// One link of that line to a shipment line, in the INRETURNDTL buffer: how much of the line it returns,
/// and at what cost the goods come back into stock.
void FSALESRETDTL();
/// The shipped lines of the return's sell-to customer and the line's item, shipped no later than the
/// return; the one chosen is left in the VSHIPMENT buffer.
void SELECT_SHIPMENT();

/// Only shown: the receivings that the purchase-return line in the INTRANSDTL buffer gives back.
void SELECTRECEIPTRETDTL_READONLY();
/// Only shown: the shipments that the sales-return line in the INTRANSDTL buffer gives back.
void SELECTSALESRETDTL_READONLY();
}
