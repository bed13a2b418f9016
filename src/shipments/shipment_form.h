#pragma once

#include "platform/ui/rights.h"
#include "records/INTRANSDTL.h"
#include "records/VINTRANSDTLQTYCALC.h"
#include "records/VSUMINTRANSDTL.h"
#include "src/lines/lines.h"
#include "src/shared/approval_panel.h"
#include "src/shared/customer_roles.h"
#include "src/shared/exchange_rates.h"
#include "src/shared/extra_fields_panel.h"
#include "src/shared/header_form.h"
#include "src/shared/price_version.h"
#include "src/shipments/document_identity.h"
#include "src/shipments/order_reference.h"

// The two header forms of a shipment: the shipment form, and the customer shipment form, which ships
// sales orders alone and checks and locks less. Both edit the same header with the same lines, approval
// rows and remarks; ShipmentFormKind says how they differ.

namespace kestramole::shipments {

struct ShipmentFormKind {
    std::string accessName;
    /// The customer shipment form: sales orders only, no lot scanning, no header date field.
    bool forCustomer = false;
};

/// The line form of a shipment, with what the header decides about its lines: the request the header form
/// opened with, the price list's use and whether its version is held, the order use, several orders, the
/// project use, the order picker's variant, 0, "C", the price list's version and the work-order use.
using ShipmentLineForm = void (*)(short headerRequest, short usesPriceID, short priceHeld, short useOrder,
                                  short multipleOrder, short useProject, short orderLookupVariant,
                                  short reserved, const char* kind, int priceVersion, short workOrder);
/// The shipment's line form; a test may put another one in its place. Without one, the lines are only shown.
inline ShipmentLineForm shipmentLineForm = FSHIPMENTDTL;

class ShipmentForm : public HeaderForm {
public:
    ShipmentForm(ShipmentFormKind kind, short viewFlag);

    void checkLinesAllowed() override;
    void refreshShown() override;

    std::vector<Control*> lockedControls() override;

    /// The type names one order in the header, whose entry the form shows. The customer form knows sales
    /// orders alone, one to a document.
    bool showsOrderNumber() const;
    /// The type's orders decide the customers, terms, currency and tax calculation.
    bool followsOrders() const;
    /// The type draws on no order at all, so the invoice discount is the clerk's.
    bool withoutOrders() const;
    /// Whether the date is held to the server's: the customer form asks the setting anew each time.
    short enforceServerDate() const;

    const ShipmentFormKind kind;
    /// The values that the form's settings give when it opens.
    struct Settings {
        bool quickForm = false;
        bool secondQuantity = false;
        bool clearEntity = false;
        short orderLookupVariant = 0;
        short enforceServerDate = 0;
        bool lotControlQuantity = false;
        /// The representative comes from the bill-to customer's terms.
        bool repFromTerms = false;
    } settings;
    Date serverDate;

    // The form's parts and controls, which the rules of the other parts lock, enable and focus.

    PushButton invoiceDiscount{"Invoice &Discount"};

    DocumentIdentity identity{*this};
    OrderReference order{*this};
    CustomerRoles customers;
    ExchangeRates rates;
    ExtraFieldsPanel extra;
    ApprovalPanel approval;

    Rights rights;

    /// Reads the rows whose names and totals the form shows beside its entries, and the rates of its periods.
    void readShown();
    /// The header's own fields, which neither an approval nor a lock of the document leaves open.
    std::vector<Control*> headerFields();

private:
    Layout layout() override;
    Answer init() override;
    void opened() override;
    void primeFields() override;
    Answer primeUpdate() override;
    Answer takeAccepted(Control& control) override;
    Answer takeSelected(Control& control) override;
    Answer takeNewSelection(Browse& list) override;
    Answer takeWindowEvent(WindowEvent event) override;
    void afterEvent() override;
    Answer takeCompleted() override;

    void readSettings();
    void showLineColumns();
    /// Shows a stored shipment as its state allows: what its type asks for, and locked once it is approved,
    /// void or in a closed period.
    void setUpStored();
    void showOrderAndProjectOfStored();
    void offerDownload();
    /// Readies the form for a new shipment, the first one and each next one of a quick form.
    void readyNewShipment();
    void primeNewShipment();
    /// Where the login's settings say so, the date stays the server's, within its allowances.
    bool dateLocked() const;
    void primeDateRule(bool atOpening);
    void applyDateRule();
    /// The lines and the extra fields that apply, after the set-up of either kind of request.
    void finishSetUp();
    /// Lists the lines, approval rows and remarks of the header now in the buffer.
    void setUpLists();

    Answer insertLineChecked();
    WindowResponse updateLine(WindowRequest request) override;
    std::vector<Right> sharedRights();
    std::vector<Right> shipmentRights();
    std::vector<Right> customerFormRights();
    void lockForApprovedLines();
    /// Locks the header once it or its lines are approved, and opens it again once they are not.
    void followApproval();
    /// The customer form: a price or date right missing once stays missing for the life of the window.
    void keepRightsWithdrawn();

    bool pricesWithdrawn_ = false;
    bool dateWithdrawn_ = false;

    bool postDateWhenOpen_ = false;
};

} // namespace kestramole::shipments
