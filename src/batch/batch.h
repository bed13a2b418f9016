#pragma once

#include "platform/values/date.h"

// The batch processes that make many documents at once, which the shipment list and the host open.

extern "C" {
/// Makes shipments of the sales-order lines that the user marks among those that qualify.
void PROCESSSHIPMENT();
/// Makes shipments of every open sales-order line within ranges, in one step.
void PROCESSSHIPMENT_OLD();

/// Bills the due instalments of invoice schedules by shipments or receivings, as the clerk chooses.
void PROCESSCREATEINFROMINVSCH();
/// The same for one kind of document (3 shipments, 1 receivings), as a document list opens it.
void PROCESSCREATEINFROMINVSCH2(short transCode);
/// The instalments of a session, to mark and bill by documents of the type: code 51 receivings of purchase
/// orders, any other shipments of sales orders.
void TPSINVSCH2PROCESS(int session, const char* trType, short useProject, int code);

/// Receives a drop-shipment sales order's goods from its supplier and ships them on to the customer.
void IN_CREATEDROPSHIP();
/// The drop-shipment sales orders that can be shipped on a date, with or without a project.
void SELECT_SODROPSHIP(short useProject, kestramole::Date trDate);
void SELECT_SODROPSHIP_PROJECT(kestramole::Date trDate);
void SELECT_SODROPSHIP_NOPROJECT(kestramole::Date trDate);
/// Voids a drop shipment with its receiving.
void IN_VOIDDROPSHIP();
/// The drop shipments of the working period that can be voided.
void SELECT_DROPSHIP_TOVOID();
}
