#pragma once

#include "platform/ui/rights.h"
#include "records/INTRANSDTL.h"
#include "records/VINTRANSDTLQTYCALC.h"
#include "records/VSUMINTRANSDTL.h"
#include "src/shared/customer_roles.h"
#include "src/shared/exchange_rates.h"
#include "src/shared/extra_fields_panel.h"
#include "src/shared/header_form.h"
#include "src/shared/price_version.h"
#include "src/shared/remarks_list.h"
#include "src/shipments/approval_panel.h"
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

class ShipmentForm : public HeaderForm {
public:
    ShipmentForm(ShipmentFormKind kind, short viewFlag);

    void checkLinesAllowed() override;
    void enableLines(bool enabled) override;
    void reloadLines() override;

    const ShipmentFormKind kind;
    PriceVersion price;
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
    short immediateApprove = 0;

    // The form's parts and controls, which the rules of the other parts lock, enable and focus.
    INTRANSDTL& line = buffer<INTRANSDTL>();
    VINTRANSDTLQTYCALC& lineQuantity = buffer<VINTRANSDTLQTYCALC>();
    VSUMINTRANSDTL& totals = buffer<VSUMINTRANSDTL>();
    Amount taxTotal;

    TabSheet tabs;
    TabPage idPage{"&ID"};
    TabPage ratesPage{"&Exchange Rate"};
    TabPage customerPage{"&Customer"};
    TabPage shippingPage{"&Shipping Info"};
    TabPage headerNotePage{"&Header Note"};
    TabPage footerNotePage{"&Footer Note"};
    TabPage extraPage{"Extra Fields"};
    TabPage remarksPage{"Remarks"};
    TabPage approvalPage{"&Approval"};

    CheckBox immediate{"Immediate Approve", immediateApprove};
    CheckBox changeInvoiceDiscount{"Change Invoice Discount", header.INVDISCCHANGED, Hidden};

    Panel linesPanel{"", Disabled};
    Browse lines;
    PushButton insertLine{"&Insert", Disabled};
    PushButton changeLine{"&Change", Disabled};
    PushButton deleteLine{"&Delete", Disabled};
    Panel totalsPanel{""};
    Entry gross{"Gross:", totals.GrossAmt, "@n-21.2", ReadOnly | Skip};
    Entry discountAndRounding{"Discount && Rounding:", totals.DiscRnd, "@n-21.2", ReadOnly | Skip};
    Entry taxAmount{"Tax Amount:", taxTotal, "@n-21.2", ReadOnly | Skip};
    Entry netAmount{"Net Amount:", totals.NetAmt, "@n-21.2", ReadOnly | Skip};
    Entry controlTotal{"Qty Control Total:", totals.ControlTotal, "@n-25.2", ReadOnly | Skip};
    PushButton invoiceDiscount{"Invoice &Discount"};

    Entry expectedDelivery{"Expected Delivery:", header.Expected_Dlv, "@d6-"};
    Entry expectedArrival{"Expected Arrival:", header.Expected_Arv, "@d6-"};
    TextBox shipToNote{"Ship To Note:", header.ShipToNote, "@s500"};
    TextBox headerNote{"Header Note:", header.HeaderNote, "@s500"};
    TextBox footerNote{"Footer Note:", header.FooterNote, "@s500"};

    DocumentIdentity identity{*this};
    OrderReference order{*this};
    CustomerRoles customers;
    ExchangeRates rates;
    ExtraFieldsPanel extra;
    RemarksList remarks;
    ApprovalPanel approval{*this};

    Rights rights;

    /// Reads the rows whose names and totals the form shows beside its entries.
    void readShown();

private:
    Layout layout() override;
    Answer init() override;
    void primeFields() override;
    Answer primeUpdate() override;
    Answer takeAccepted(Control& control) override;
    Answer takeNewSelection(Browse& list) override;
    Answer takeCompleted() override;
    void afterEvent() override;

    void showLineColumns();
    /// Lists the lines, approval rows and remarks of the header now in the buffer.
    void setUpLists();
    std::vector<Right> shipmentRights();
    std::vector<Right> customerFormRights();
    void lockForApprovedLines();
};

} // namespace kestramole::shipments
