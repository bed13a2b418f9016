#pragma once

#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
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

class OrderReference;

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
    /// The remark form and the trailer dialog tell a closed working period by the shared period buffer,
    /// which the line form fills before it opens them.
    void publishPeriod();
    /// The line's order reference becomes the one last accepted, which a refused one gives way to.
    virtual void keepOrderReference() {}
    /// The order reference of a member that ships from orders: the item check finds a scanned item's
    /// order line there. None for a form without one.
    virtual OrderReference* orderReference() { return nullptr; }
    /// The line's quantity within what it may take: stock for goods that leave, the order line for goods
    /// that come back. A refused quantity is set back to nothing and the clerk types it again.
    virtual bool quantityAllowed() = 0;
    /// The order line that prices the line, as the line's kind of document reads it; false when it is
    /// not there.
    virtual bool readPricingOrderLine(OrderLineTerms& terms) = 0;
    /// Lets the clerk change the price and discounts beside the reference, in the dialog of the line's
    /// kind of document; the dialog leaves them in the line buffer.
    virtual void changePriceByHand(const PriceValues& reference) = 0;
    /// Goods come back on the line, from a customer to a location: no stock bounds them, the order line
    /// they were shipped on does.
    virtual bool bringsGoodsBack() const { return false; }
    /// Shows the lots of a lot-controlled line, or hides them.
    virtual void showLots(bool shown);
    /// The line's quantity has just been set from its lots, which it has now, or no longer has.
    virtual void lotsChanged(bool /*hasLots*/) {}
    /// A scanner goes on with the line's lots: their page, ready to add one.
    virtual void goToLots();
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
    /// A broken rule's "Warning". Return lines show each rule with the icon it calls for, milder than a
    /// stop where the clerk only has to type again; shipment lines keep the stop icon for every rule.
    void ruleWarning(std::string_view text, Icon icon) const;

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
    /// The icon of a rule's warning on this kind of line, given the one that its rule calls for.
    virtual Icon ruleIcon(Icon /*called*/) const { return Icon::Stop; }

    LineForm(std::string procedureName, std::string title, LineArguments arguments, LineListForms forms);

    /// Copies the header's keys into a new line.
    void primeFields() override;
    /// Tells the dialogs that the line's forms open which line they are about.
    void afterEvent() override;
    Answer takeNewSelection(Browse& list) override;
    Answer takeAccepted(Control& control) override;

    /// A price changed by hand is on record once the line that carries it is saved, before a form that
    /// stays open starts the next line.
    void save() override;
    /// A dropped change leaves the line as stored, and its tax rows as its stored amounts give them.
    void cancelled() override;
    /// A line of an approved document is not deleted. Who deleted a line stays on record, even when the
    /// delete is then not confirmed.
    Answer guardDelete();
    /// Opens the item chooser of lines for the item or barcode entry.
    Answer lookUpItem(Control& entry, Field key);
    /// The units, lists and discount entries of the line now in the buffer.
    void setUpLists();
    /// The extra fields as the company uses them on documents of the kind ("Shipment"), "Tax Details" as
    /// the header taxes, and the item entry as the user's barcodes are used.
    void layOutExtraFields(const std::string& transactionKind);
    /// The item is priced by a secondary unit that its unit set lacks: no price list can price it.
    bool excludedBySecondaryUnit() const;
    /// What every new line starts from: no item, the location that the company's rule gives, and the
    /// header's project, with the prices of a fresh line.
    void startFreshLine();
    /// What every stored line starts from: its line type, item and location as they stood and no longer
    /// to be changed, its opening quantity and price, and its item read, of which the member then sets up
    /// what it shows.
    void readStoredLine();
    /// The stored line's location has been read, or was not found.
    virtual void storedLocationRead(bool /*found*/) {}
    /// The stored line's item has been read into the item buffer.
    virtual void setUpStoredItem() = 0;
    /// A stored line's lock: the document's, or its held price list's. A posted or void document, or
    /// one of a closed period, takes no new remarks and loses none.
    void lockStoredLine();
    /// The pages of every line form: the member's `general` page, and its `overLots` above the lots.
    Layout lineLayout(std::initializer_list<Layout> general, std::initializer_list<Layout> overLots);
    /// The rights over prices, discounts, extra fields and the unit that every line form has, in the
    /// same positions, followed by the form's own.
    std::vector<Right> lineRights(std::initializer_list<Right> own);
    /// Keeps the line from changing: what the clerk could type is disabled and OK with it.
    virtual void lock();
    /// The stock figures of a stored line's item at its location: what it may still take.
    void readStockLimit();

private:
    bool locked_ = false;
};

} // namespace kestramole::lines
