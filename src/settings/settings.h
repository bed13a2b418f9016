#pragma once

// The module's settings windows: the company's defaults with the user's own, the user's defaults for new
// documents, and the barcode modes.

extern "C" {
/// The company's default settings, on twelve pages, with the user's display and range defaults.
void SETINDEFAULT_OLD();
/// The user's own defaults for new documents, order WAP and the barcode modes.
void SETINDEFAULT();
/// The user's barcode mode for each kind of document, and dual search for sales returns.
void BARCODEUSAGE();
}
