#pragma once

#include "platform/ui/rights.h"
#include "records/INTRANSDTL.h"
#include "records/QJENTITY.h"
#include "records/QJPROJECTS.h"
#include "records/QJTRTYPE.h"
#include "records/VINTRANSDTLQTYCALC.h"
#include "records/VSO_BATCH_SHIPPED.h"
#include "records/VSUMINTRANSDTL.h"
#include "src/returns/return_rules.h"
#include "src/shared/approval_panel.h"
#include "src/shared/customer_roles.h"
#include "src/shared/exchange_rates.h"
#include "src/shared/extra_fields_panel.h"
#include "src/shared/header_form.h"
#include "src/shared/price_version.h"

// The header form of a sales return: one header of a sales return with its lines, the shipments they take
// back, its remarks and its approval rows. It is composed of the parts that every sales document's header
// shares (customers, rates, extra fields, remarks) and the return's own approval page; the rules of its
// fields and buttons attach themselves to the controls declared here.

namespace kestramole::returns {

/// The return's line form, with what the header decides about its lines: the request the header form
/// opened with, the price list's use and whether its version is held, the order use, several orders, the
/// project use, the order picker's variant, 0, "C" and the price list's version.
using ReturnLineForm = void (*)(short headerRequest, short usesPriceID, short priceHeld, short useOrder,
                                short multipleOrder, short useProject, short orderLookupVariant,
                                short reserved, const char* kind, int priceVersion);
/// The return's line form; a test may put another one in its place.
extern ReturnLineForm returnLineForm;

class ReturnForm : public HeaderForm {
public:
    explicit ReturnForm(short viewOnly);

    void checkLinesAllowed() override;
    void refreshShown() override;

    std::vector<Control*> lockedControls() override;
    /// Reads the rows whose names and totals the form shows beside its entries, and the rates of its periods.
    void readShown();

    /// What the form's settings give when it opens.
    struct Settings {
        bool quickForm = false;
        bool clearEntity = false;
        short orderLookupVariant = 0;
        short enforceServerDate = 0;
        /// Orders are offered only from some months back, and how many.
        short onlyOrdersFrom = 1;
        short onlyOrdersMonths = 12;
        /// The representative comes from the bill-to customer's terms.
        bool repFromTerms = false;
    } settings;

    QJENTITY& entity = buffer<QJENTITY>();
    QJPROJECTS& project = buffer<QJPROJECTS>();
    VSO_BATCH_SHIPPED& shippedOrder = buffer<VSO_BATCH_SHIPPED>();
    Text<40> typeDescription;
    Text<50> entityDescription;

    // Who the return is and when.
    Entry trNo{"No:", header.TrNo, "@s15", Disabled};
    DropList typeList{"Type:", header.TrType, {}};
    Panel entityGroup{""};
    DropList entityList{"Entity ID:", header.EntityID, {}, Disabled};
    Entry entityName{"", entityDescription, "@s50", ReadOnly | Skip};
    Entry date{"Date/Time:", header.TrDate, "@d6-"};
    Entry time{"", header.TrTime, "@t4"};
    Entry manualRef{"Manual Ref.:", header.TrManualRef, "@s25"};
    Entry otherRef{"Other Ref.:", header.TrManualRef2, "@s25"};
    // The order whose shipped goods come back, and the project.
    Entry orderNo{"Order No:", header.OrderNo, "@s15"};
    PushButton orderLookup{"..."};
    CheckBox download{"Download all shipped item from SO", header.CounterCOAID};
    Entry projectID{"Project ID:", header.ProjectID, "@s10"};
    PushButton projectLookup{"..."};
    Entry projectName{"", project.Description, "@s30", ReadOnly | Skip};

    PushButton invoiceDiscount{"Invoice &Discount", Disabled};
    PushButton fromShipment{"Fr&om Shipment", Disabled};

    CustomerRoles customers;
    ExchangeRates rates;
    ExtraFieldsPanel extra;
    ApprovalPanel approval;

    Rights rights;
    ReturnRules rules{*this};

private:
    Layout layout() override;
    Answer init() override;
    Answer prepare() override;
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
    void fillTypes();
    /// Readies the form for a new return, the first one and each next one of a quick form.
    void readyNewReturn();
    void primeNewReturn();
    /// Shows a stored return as its state allows: what its type asks for, and locked once it is approved,
    /// void, its lines approved or its period closed.
    void setUpStored();
    void showOrderAndProjectOfStored();
    /// The rights and the representative's rule, after the set-up of either kind of request.
    void finishSetUp();
    /// Lists the lines, approval rows and remarks of the header now in the buffer.
    void setUpLists();

    Answer insertLineChecked();
    WindowResponse updateLine(WindowRequest request) override;
    Answer lookUpOrder();
    Answer lookUpProject();
    std::vector<Right> returnRights();
    /// Locks the header once it or its lines are approved, and opens it again once they are not.
    void followApproval();

    bool postDateWhenOpen_ = false;
};

} // namespace kestramole::returns
