#pragma once

// Consumer-financing applicants (lessees): their list and form, and the inquiries of what each lessee owes
// on installments and fines and what has paid it.

extern "C" {
/// The lessees of the sites that the login may serve, with their installment and fine inquiries.
void TLESSEE();
/// The form of one lessee in the LS_LESSEE buffer: insert, change, delete or view as GLOBALREQUEST says.
void FTLESSEE();
/// The installments of the lessee in the LS_LESSEE buffer, with what is scheduled, paid and open.
void TOUTSTANDING();
/// The payments allocated to the installment in the VLS_OUTSTANDING buffer.
void TPAIDWITH();
/// The fines of the lessee in the LS_LESSEE buffer, with what is let off, received, paid and open.
void TFINEAMTSCH();
/// The receipts allocated to the fine of the installment in the VLS_FINEOUTSTANDING buffer.
void TFINEPAIDWITH();
}
