#pragma once

// The batch processes that make many documents at once, which the shipment list and the host open.

extern "C" {
/// Makes shipments of the sales-order lines that the user marks among those that qualify.
void PROCESSSHIPMENT();
/// Makes shipments of every open sales-order line within ranges, in one step.
void PROCESSSHIPMENT_OLD();
}
