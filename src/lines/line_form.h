#pragma once

#include "platform/ui/form.h"
#include "records/INITEM.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/lines/line_arguments.h"
#include "src/lines/line_dialogs.h"
#include "src/lines/line_extra_fields.h"
#include "src/lines/line_item.h"
#include "src/lines/line_lists.h"
#include "src/lines/line_location.h"
#include "src/lines/line_prices.h"
#include "src/lines/line_quantities.h"

// The family of detail-line forms: one line of INTRANSDTL under the header that the calling header form
// holds. The shipment and the sales-return line forms share their item, location, quantities, prices,
// extra fields and lists, each a part that owns its controls, values and rules; a member of the family
// adds its own order reference and states where its rules differ.

namespace kestramole::lines {

class LineOrder;

class LineForm : public Form {
public:
    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
    INITEM& item = buffer<INITEM>();
    const LineArguments arguments;

    /// The line ships from, or returns to, an order line that it names.
    bool onOrderLine() const;
    /// The header may no longer change: approved, void, its lines approved, or in a closed period.
    bool documentLocked() const;
    /// The header is approved, or its lines count as approved.
    bool documentApproved() const;
    /// The line may not change for the life of the window: nothing of it is written but through the
    /// editor of its extra fields. A right lifted or granted meanwhile does not undo it.
    bool locked() const { return locked_; }
    /// Whether the form was opened on a stored line, to change or only to see it.
    bool opensStoredLine() const { return !isInsert(); }
    bool viewOnly() const { return isView(); }
    /// Reads the line's item into the item buffer; an empty buffer when there is none.
    bool readItem();
    /// The line's order reference becomes the one last accepted, which a refused one gives way to.
    virtual void keepOrderReference() {}
    /// The order reference of a member that ships from orders: the item check finds a scanned item's
    /// order line there. None for a form without one.
    virtual LineOrder* orderReference() { return nullptr; }
    /// A new line's location by the company's rule, from the item in the item buffer; none by default.
    virtual Code<10> defaultLocation() { return {}; }
    /// How the user scans items into lines of this kind: 0 not at all, 1 the item ID is the barcode, 2 a
    /// barcode entry of its own.
    virtual short barcodeMode() const = 0;
    /// The company's setting that shows this kind's quantities with four decimals, and the till's.
    virtual std::string quantityFormatKey() const = 0;
    virtual std::string tillQuantityPrecisionKey() const = 0;
    /// The most that the line's lots may come to together, in the item's inventory unit.
    virtual Amount lotQtyLimit() const { return quantities.maxQty; }

    /// The quantities, prices and figures of a stored line, not yet changed by the clerk.
    bool openingPass = false;

    LineItem itemPart;
    LineLocation location;
    LineQuantities quantities;
    LinePrices prices;
    LineExtraFields extra;
    LineLists lists;
    LineDialogs dialogs;

    TabSheet tabs;
    TabPage generalPage{"General"};
    TabPage volumePage{"Volume", Hidden};
    TabPage lotsPage{"Lot/Serialization", Hidden};
    TabPage extraPage{"Extra Fields", Hidden};
    TabPage fifoPage{"FIFO/LIFO Details", Hidden};
    TabPage remarksPage{"Additional Remarks"};

protected:
    LineForm(std::string procedureName, std::string title, LineArguments arguments, LineListForms forms);

    /// Copies the header's keys into a new line.
    void primeFields() override;
    /// Tells the dialogs that the line's forms open which line they are about.
    void afterEvent() override;
    Answer takeNewSelection(Browse& list) override;
    Answer takeAccepted(Control& control) override;

    /// Keeps the line from changing: what the clerk could type is disabled and OK with it.
    void lock();
    /// The stock figures of a stored line's item at its location: what it may still take.
    void readStockLimit();

private:
    bool locked_ = false;
};

} // namespace kestramole::lines
