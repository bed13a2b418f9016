#pragma once

// The sales-return documents' windows that the host and other modules open.

extern "C" {
/// The sales returns of the working period, from which they are entered, approved, posted, invoiced,
/// voided and printed. Opened with the select request it hands back the highlighted return in the header
/// buffer.
void TSALESRETURN();
}
