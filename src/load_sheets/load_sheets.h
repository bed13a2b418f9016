#pragma once

// The load sheets that put approved shipments on a dispatch's vehicle, and the pickers of their forms.

extern "C" {
/// The load sheets of the working period, with their approval, confirmation, delivery, void and prints.
void INLOADSHEET();
}

namespace kestramole {
// Opened only from the load-sheet windows themselves, so other modules find them under no plain name.

/// One load sheet, as GLOBALREQUEST asks; `mayConfirm` 1 shows its confirm button.
void FINLOADSHEET(long mayConfirm);
/// One line of the load sheet in the INLOADSHEET buffer.
void FINLOADSHEETDTL();
/// The shipments that may still go on the load sheet in the INLOADSHEET buffer.
void INSELECTSHIPMENT();
/// The dispatches, for the load sheet's round.
void SELECTDISPATCH();
} // namespace kestramole
