#pragma once

// The inventory module's list of items, which this module's item choosers open as a picker.

extern "C" {
/// The items; with the select request it leaves the chosen one in the item buffer.
void TINITEM();
}
