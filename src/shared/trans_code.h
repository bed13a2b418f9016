#pragma once

/// The kinds of document, line and order, as the `TransCode` columns hold them.
namespace kestramole::TransCode {

constexpr short Receiving = 1;
constexpr short PurchaseReturn = 2;
constexpr short Shipment = 3;
constexpr short SalesReturn = 4;
constexpr short DebitAdjustment = 5;
constexpr short CreditAdjustment = 6;
constexpr short Conversion = 7; ///< a conversion or cost simulation, and a line that it brings in
constexpr short ConversionOut = 8;
constexpr short Transfer = 20;
constexpr short TransferOut = 21;
constexpr short TransferIn = 22;
constexpr short ReplenishmentOrder = 50;
constexpr short PurchaseOrder = 51;
constexpr short SalesOrder = 52;
constexpr short WorkOrder = 54;
constexpr short DeliveryOrder = 55;
constexpr short LoadSheet = 60;
constexpr short QueueLog = 70;

} // namespace kestramole::TransCode
