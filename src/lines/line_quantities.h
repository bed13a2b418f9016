#pragma once

#include "platform/ui/layout.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"
#include "records/VSO_OUTSTANDING2.h"

#include <functional>

// The quantities of a line on its form: in the line's unit, the item's inventory unit and its secondary
// unit, the dimensions of a volume item, the lot control quantity, and the limits that stock, the order
// and the lots set them.

namespace kestramole::lines {

class LineForm;

class LineQuantities {
public:
    explicit LineQuantities(LineForm& form);

    Layout layout();
    Layout volumeLayout();
    Layout lotControlLayout();
    /// Fills the unit list with the units of the item's unit set.
    void fillUnits();
    /// Quantities shown with four decimals or two, as the company's setting, or the till's, asks.
    void setPictures();
    /// The inventory and secondary quantities and the price quantity of the quantity in the line's unit.
    /// In the form's opening pass the stored quantities stay as they are.
    void derive();
    /// Compares the line's lot control quantity with the lots allocated so far, and lets the line take
    /// no more than the control quantity on a lot-controlled order line.
    void lotControlSums();
    /// The lot control quantity rules the line: lot-controlled items on sales- or delivery-order lines,
    /// where the company asks for it.
    bool lotControlApplies() const;
    /// The line carries a lot control quantity: lot-controlled items on any order line, work orders
    /// included, where the company asks for it. Only where it rules does it bound the line.
    bool carriesLotControlQty() const;
    /// "Inventory Qty:", "Total Allocated:" and "Unallocated Qty:" of the lots, back to nothing.
    void clearLotFigures();
    /// The order line that the line's reference names, as outstanding orders show it; false when the
    /// order line is not there.
    bool readOrderLine(VSO_OUTSTANDING2& orderLine) const;
    /// The line names both an order and its line: a delivery order's on delivery-order types.
    bool hasOrderReference() const;
    /// Whether the line's inventory quantity may leave its location: within the stock, or the order's
    /// outstanding quantity with its tolerance. Beyond the stock, a location that allows minus stock takes
    /// it, and so does a service. A refused quantity is set back to nothing and the clerk types it again.
    bool passesStockTest();
    /// Whether the line's inventory quantity may come back on its order line: no more than the order line
    /// may still return, and no less than what its other documents leave. A refused quantity is set back
    /// to nothing and the clerk types it again. A line on no order line is not bounded.
    bool withinReturnBounds();
    /// The secondary quantity of a line whose goods come back, within its order line.
    Answer acceptReturnedSecondary();
    /// The inventory and secondary quantities and the gross amount of the line's quantity and unit price;
    /// a secondary quantity typed just before gives the inventory quantity once.
    void inventoryQuantityAndGross();

    LineForm& form;

private:
    Answer acceptQuantity();
    Answer acceptSecondaryQuantity();
    Answer acceptUnit();
    Answer acceptControlQuantity();
    /// How a refused quantity is told: as a warning, or as a notice under the caption "Warning".
    enum class Refusal { Warns, Informs };
    /// A secondary quantity that prices the line: within what its order line leaves open, which
    /// `openOnOrderLine` reads where the line names one. One above it goes back to nothing, and so does the
    /// inventory quantity where the item keeps it in its secondary unit.
    Answer acceptPricingSecondary(const std::function<Amount()>& openOnOrderLine, Refusal refusal);
    /// Refuses the line's quantity: it goes back to nothing with its secondary quantity and amount, and the
    /// clerk types it again. Answers false.
    bool refuseQuantity();
    /// Refuses a secondary quantity: it and the inventory quantity go back to nothing.
    Answer refuseSecondary(std::string_view warning);
    void refuseControlQuantity(std::string_view warning);
    /// The invoice discount that the order gives so much of its line.
    void takeInvoiceDiscountShare();
    /// The quantity in another unit of the item's set.
    Amount converted(std::string_view from, std::string_view to, const Decimal& quantity) const;

public:
    /// The largest inventory quantity that the line may take: stock, the order's outstanding quantity with
    /// its tolerance, and the lot control quantity.
    Amount maxQty;
    Amount maxQtyBeforeLot;
    /// The largest quantity when the form opened on a stored line, which its own location gives back.
    Amount openingMaxQty;
    /// The stored line's inventory quantity when the form opened.
    Amount openingQty;
    /// The item is lot or serial controlled at the line's location.
    bool lotControlled = false;
    /// The company's choice that lines from orders carry a lot control quantity, as the form opened.
    bool usesLotControlQty = false;
    /// The item is priced by its secondary unit, and its unit set has that unit.
    bool unit2InSet = false;
    /// Lines that ship from orders take their share of the order's invoice discount.
    bool takesOrderInvoiceDiscount = true;
    /// A unit that the price list does not price gives way to the one before, with its quantity; else
    /// the line's quantities start from nothing.
    bool refusedUnitGoesBack = false;
    /// The largest lot control quantity, in the line's unit.
    Amount ctrlQtyLimit;
    /// The quantity that price breaks are read for.
    Amount priceQty;
    Code<5> unitSet;
    Code<5> displayUnit;
    Code<5> previousUnit;
    Amount stockOnHand;
    Amount outstanding;
    Amount tolerance;
    Amount outstandingTotal;
    Amount lotInventoryQty;
    Amount lotAllocated;
    Amount lotUnallocated;
    /// What the line's order line may still take back, this line's own quantity included, in the
    /// inventory unit; and that quantity when the form opened.
    Amount returnable;
    Amount openingReturnable;
    /// What the order line's other documents leave of it: a quantity Q comes back only when this plus Q
    /// is not below nothing.
    Amount minReturnBound;

    Entry quantity;
    DropList unit;
    Entry inventoryQuantity;
    Entry inventoryUnit;
    Entry secondaryQuantity;
    Entry secondaryUnit;
    Entry stock;
    Panel outstandingGroup;
    Entry outstandingQty;
    Entry outstandingTolerance;
    Entry outstandingSum;
    Entry length;
    Entry width;
    Entry height;
    Entry diameter;
    Panel lotControlGroup;
    Entry controlQuantity;
    Entry lotInventory;
    Entry lotAllocatedShown;
    Entry lotUnallocatedShown;
};

} // namespace kestramole::lines
