#pragma once

// The pickers and lists of master data: customers, suppliers, items, projects, locations, sales
// representatives and exchange-rate periods.

extern "C" {
/// The sales representatives that are not blocked; with the select request, the representative picker.
void TARSALESREP2();
/// The form of one sales representative.
void FARSALESREP2();
}
