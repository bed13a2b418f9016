#pragma once

// The sales-return documents' windows that other folders and modules open.

extern "C" {
/// The header form of a sales return, opened with the request in GLOBALREQUEST. With a change request, a
/// view flag of 1 only shows the return.
void FSALESRETURN(short viewOnly);
}
