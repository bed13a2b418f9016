#pragma once

// The point-of-sale back office: posting a closed station shift to the general ledger and taking that
// back, the station and shift pickers those windows open, and the pickers from which the default-settings
// window takes the transaction types and the contra-account list that posting uses.

extern "C" {
/// Posts the approved documents of a closed station shift, with the till's settlement, into a batch.
void POS_BATCHPOST();
/// Takes back the posting of a closed station shift.
void POS_BATCHUNPOST();

/// Every point-of-sale station; hands back the POS_STATION row.
void POS_STATION();
/// The closed shifts of one station (its first 10 characters), with their cashiers; hands back the
/// POS_STATIONBAL row.
void POS_STATIONSHIFT(const char* stationID);

// The defaults of point-of-sale posting, each picker handing back its row in the buffer of its table.
/// Sales invoice types of the login's site and entity (RPTRTYPE).
void POS_SALESINVTYPE();
/// Sales-return invoice types of the login's site and entity (RPTRTYPE).
void POS_RETURNINVTYPE();
/// Receivables debit-adjustment types of the login's site and entity (RPTRTYPE).
void POS_DBADJTYPE();
/// Receivables credit-adjustment types of the login's site and entity (RPTRTYPE).
void POS_CRADJTYPE();
/// Cash receipt types (CATRTYPE).
void POS_CARECEIPTTYPE();
/// Cheque receipt types (CATRTYPE).
void POS_CACHECKSTYPE();
/// Cash disbursement types (CATRTYPE).
void POS_CADISBURSTYPE();
/// Contra-account lists for refunds of returns, of accounts of the login's entity (CACRCONTRAACCLIST).
void POS_RETURNCONTRAACC();
}
