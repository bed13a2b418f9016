#include "src/shipments/shipment_form.h"
#include "src/shared/refusal_texts.h"

#include "platform/access/user.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/suite/suite_windows.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "records/QJPERIOD.h"
#include "records/QJTRTYPE.h"
#include "src/code_lists/code_lists.h"
#include "src/frame/frame.h"
#include "src/pickers/pickers.h"
#include "src/shared/approval_checks.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"
#include "src/shipments/ok_checks.h"
#include "src/shipments/shipments.h"

namespace kestramole::shipments {
namespace {

const Sql onLoadSheet{"SELECT EXISTS (SELECT FROM INLOADSHEETDTL d JOIN INLOADSHEET s USING (SiteID, Sys)"
                      " WHERE d.ShipmentNo = $1 AND s.Void_ = 0)"};
// Billed, by an invoice that stands, made by hand or by posting; or taken back.
const Sql shipmentSettledElsewhere{
    "SELECT EXISTS (SELECT FROM RPTRANSDTL d JOIN RPTRANSHDR i USING (SiteID, Sys)"
    "               WHERE d.ShipmentTRNo = $1 AND i.Void_ = 0 AND i.AutoInvoice IN (0, 1))"
    "    OR EXISTS (SELECT FROM INRETURNDTL r JOIN INTRANSHDR h USING (SiteID, Sys)"
    "               WHERE r.ShipmentNo = $1 AND h.Void_ = 0)"};

// The customer shipment form ships sales orders alone and leaves more of the customers to the user.
constexpr CustomerRoles::Rules shipmentCustomers{};
constexpr CustomerRoles::Rules customerFormCustomers{
    .parentCustomers = false,
    .customerEntities = false,
    .refusesBlockedReps = false,
    .repFromTerms = false,
    .keepsShipToTaxTo = false,
    .billToChangesWithLines = true,
    .requiresSellTo = false,
    .salesOrdersOnly = true,
};

using namespace approval_steps;
constexpr ApprovalStep shipmentApproval[] = {
    costCentresOpen,          passes<checks::hasRealNumber>,        requiredCodesSet,
    passes<checks::hasLines>, passes<checks::everyLineHasQuantity>, passes<checks::invoiceTypeValid>,
    rowStillTheApprovers,     passes<checks::inApprovalOrder>,
};
constexpr ApprovalStep shipmentUnapproval[] = {
    passes<checks::noPurchaseRequest>,
    passes<checks::queueEntryOpen>,
    passes<checks::inUnapprovalOrder>,
    passes<checks::notOutForDelivery>,
};
constexpr ApprovalStep approvalAtSave[] = {
    passes<checks::hasRealNumber>,    passes<checks::hasLines>,        passes<checks::everyLineHasQuantity>,
    passes<checks::invoiceTypeValid>, passes<checks::inApprovalOrder>,
};
// The customer form asks for no extra field and knows neither purchase requests nor the queue; any line
// on a load sheet keeps its shipment approved. It leaves a void shipment's approval as it stands.
constexpr ApprovalStep customerApproval[] = {
    costCentresOpen,
    passes<checks::hasRealNumber>,
    passes<checks::hasLines>,
    passes<checks::everyLineHasQuantity>,
    passes<checks::invoiceTypeValid>,
    rowStillTheApprovers,
    passes<checks::inApprovalOrder>,
};
constexpr ApprovalStep customerUnapproval[] = {
    passes<checks::inUnapprovalOrder>,
    passes<checks::onNoLoadSheet>,
};
constexpr ApprovalPanel::Rules shipmentApprovalRules{
    .approve = shipmentApproval, .unapprove = shipmentUnapproval, .atSave = approvalAtSave};
constexpr ApprovalPanel::Rules customerFormApprovalRules{.approve = customerApproval,
                                                         .unapprove = customerUnapproval,
                                                         .atSave = approvalAtSave,
                                                         .leavesVoidAlone = true};

/// The line list. The customer form shows no location, and narrower quantities.
std::vector<ListColumn> lineColumns(INTRANSDTL& line, VINTRANSDTLQTYCALC& quantity, bool forCustomer)
{
    std::vector<ListColumn> columns{
        {"No", line.LineNo, "@n5", 20},
        {"Item ID", line.ItemID, "@s30", 60},
        {"Description", line.Description, "@s50", 120},
    };
    if (!forCustomer) columns.push_back({"Location", line.LocationID, "@s10", 40});
    const int quantityWidth = forCustomer ? 40 : 75;
    columns.insert(columns.end(), {
                                      {"Qty", quantity.QtyCalc, "@n-25.2", quantityWidth},
                                      {"Unit", quantity.UnitCalc, "@s5", 20},
                                      {"Qty", line.ShippingQty, "@n-25.2", 40},
                                      {"Unit", line.ShippingUnit, "@s5", 20},
                                      {"Unit Price", line.UnitPrice, "@n-21.2", 45},
                                      {"Gross Amount", line.GrossAmt, "@n-21.2", 75},
                                      {"Disc Amt", line.DiscAmt, "@n-21.2", 40},
                                  });
    return columns;
}

} // namespace

ShipmentForm::ShipmentForm(ShipmentFormKind formKind, short viewFlag)
    : HeaderForm{{
                     .accessName = formKind.accessName,
                     .transCode = TransCode::Shipment,
                     .documentName = "shipment",
                     .hasLineForm = [] { return shipmentLineForm != nullptr; },
                     // The customer form names the document, not its detail, in its refusals, and leaves
                     // the other lines as they are when one goes.
                     .refusedLines = formKind.forCustomer ? "transaction" : "transaction detail",
                     .lineDeletion =
                         formKind.forCustomer ? LineDeletion::LeavesLines : LineDeletion::StampsLines,
                     .nextNumber = INGETNEWTRNO,
                     .remarksPeriod = RemarksPeriod::Published,
                     .remarksForm = FINADDREMARKS,
                     // The customer form has no rights of its own for remarks.
                     .remarkRights =
                         formKind.forCustomer ? std::nullopt : std::optional{RemarkRights{19, 20, 21}},
                     .settledRemarks =
                         formKind.forCustomer ? SettledRemarks::LeftToRemarkForm : SettledRemarks::Locked,
                 },
                 "Update the INTransHdr File",
                 viewFlag,
                 lineColumns(buffer<INTRANSDTL>(), buffer<VINTRANSDTLQTYCALC>(), formKind.forCustomer)},
      kind{std::move(formKind)}, customers{*this,
                                           {
                                               .billTo = SELECTBILLTOCUSTOMER,
                                               .sellTo = SELECTSELLTOCUSTOMER,
                                               .shipTo = SELECTARCUSTOMER2,
                                               .taxTo = SELECTTAXTOCUSTOMER1,
                                               .salesRep = TARSALESREP2,
                                               .deliveryMethod = TQJDELIVERYMTD,
                                           },
                                           kind.forCustomer ? customerFormCustomers : shipmentCustomers,
                                           {
                                               .price = price,
                                               .currencyChosen = [this] { post(rates.currency); },
                                               .billToChosen =
                                                   [this] {
                                                       order.orderNo.enable();
                                                       order.lookup.enable();
                                                   },
                                           }},
      rates{*this,
            {
                .commercialPeriod = [this] { SELECTVIEWXRRATE(header.XRPeriod); },
                .taxPeriod = SELECTQJXRPERIODTAX,
            },
            {
                .forCustomer = kind.forCustomer,
                .lockHeader = [this] { lockForApprovedLines(); },
                .holdApproval =
                    [this] {
                        approval.panel.disable(!kind.forCustomer);
                        approval.approve.disable();
                    },
            }},
      extra{*this,
            {.kind = "Shipment",
             .pickers = {TQJHEADER1, TQJHEADER2, TQJHEADER3, TQJHEADER4},
             .page = &extraPage,
             .lenient = kind.forCustomer}},
      approval{
          *this,
          kind.forCustomer ? customerFormApprovalRules : shipmentApprovalRules,
          {
              .extra = extra,
              // Once billed or taken back, the shipment's approval is what those rest on.
              .settledElsewhere = [this] { return askServer<bool>(shipmentSettledElsewhere, header.TrNo); },
              .reread =
                  [this] {
                      readShown();
                      refresh();
                  },
              .followApproval = [this] { followApproval(); },
          }},
      rights{kind.accessName, kind.forCustomer ? customerFormRights() : shipmentRights(),
             Rights::WithoutAccess::PrimeInsertUnseen}
{
    captions = {"View Record", "Shipment - Record Will Be Added", "Shipment - Record Will Be Changed"};
    // The row is stored as soon as it is primed: the database numbers it, and its lines refer to it.
    storesOnPrime = true;
    // The history key repeats the shipment saved last. The customers, the type and the order are left
    // out: what they decide (terms, prices, the order's lines and locks) follows from choosing them.
    historyFields = {identity.date.field(),        identity.time.field(),        identity.manualRef.field(),
                     identity.otherRef.field(),    rates.taxPeriod.field(),      customers.salesRep.field(),
                     customers.delivery.field(),   expectedDelivery.field(),     expectedArrival.field(),
                     shipToNote.field(),           headerNote.field(),           footerNote.field(),
                     extra.codes[0].entry.field(), extra.codes[1].entry.field(), extra.codes[2].entry.field(),
                     extra.codes[3].entry.field(), extra.number.field(),         extra.date.field()};
    insertLine.accepted = [this] { return insertLineChecked(); };
}

/// The rights that both header forms have, in the same positions.
std::vector<Right> ShipmentForm::sharedRights()
{
    return {
        {1, "Insert", hides(insertLine)},
        {2, "Change", hides(changeLine)},
        {3, "Delete", hides(deleteLine)},
        {4, "CustSell", disables(customers.sellTo, customers.sellToLookup)},
        {5, "CustTax", disables(customers.taxTo, customers.taxToLookup)},
        {6, "AllPrice", hides(totalsPanel, invoiceDiscount)},
        {7, "ExtField", disables(extra.all)},
        {8, "EntityID", hides(identity.entityGroup)},
        {9, "Immediate", hides(approval.immediate)},
        {10, "Change TrDate"},
        {11, "Download", hides(order.noDownload)},
        {12, "Sales Rep", disables(customers.salesRep, customers.salesRepLookup)},
        {13, "InvDisc", hides(invoiceDiscount)},
        {14, "ExtField1", hides(extra.codes[0].group)},
        {15, "ExtField2", hides(extra.codes[1].group)},
        {16, "ExtField3", hides(extra.codes[2].group)},
        {17, "ExtField4", hides(extra.codes[3].group)},
        {18, "ExtField5", hides(extra.numberGroup)},
    };
}

std::vector<Right> ShipmentForm::shipmentRights()
{
    auto rights = sharedRights();
    rights.insert(rights.end(),
                  {
                      {6, "AllPrice", narrows(lines, line.UnitPrice)},
                      {6, "AllPrice", narrows(lines, line.GrossAmt)},
                      {6, "AllPrice", narrows(lines, line.DiscAmt)},
                      {19, "Insert Remarks", hides(remarks.insert)},
                      {20, "Change Remarks", hides(remarks.change)},
                      {21, "Delete Remarks", hides(remarks.remove)},
                      {22, "TrTime", makesReadOnly(identity.time)},
                      {23, "TaxCalc", disables(rates.taxCalculation)},
                      {24, "ExtField6", hides(extra.dateGroup)},
                      {25, "Remarks", hides(remarksPage)},
                      // The scan-lot area is for users trusted to scan; a supervisor always sees it.
                      {26, "Restrict Scan Lot ID", hides(order.scanGroup), true},
                  });
    return rights;
}

/// The customer form has the shared rights alone; the price columns and the date it keeps withdrawn
/// once a right is missing (keepRightsWithdrawn).
std::vector<Right> ShipmentForm::customerFormRights()
{
    return sharedRights();
}

Layout ShipmentForm::layout()
{
    return documentLayout(
        Row{identity.layout(), Column{order.layout(), identity.projectLayout(), approval.immediate,
                                      changeInvoiceDiscount, order.scanLayout()}},
        invoiceDiscount, {rates, customers, extra, approval});
}

Answer ShipmentForm::init()
{
    rememberOpening();
    if (isDelete()) {
        // The list's row may be stale: the database says whether the shipment may still go.
        const auto stored = fetched<INTRANSHDR>(header.SiteID, header.Sys);
        if (stored.Approved == 1 || linesApproved()) {
            warn("Approved transaction cannot be deleted.");
            return Answer::Refused;
        }
        return Answer::GoOn;
    }
    readSettings();
    showLineColumns();
    identity.fillEntities();
    rates.fillCurrencies();
    rereadsRightsAfterLookup = !kind.forCustomer;
    if (kind.forCustomer) {
        order.scanGroup.hide();
        extra.dateGroup.hide();
    }
    // The fields take the company's names before the window is built.
    extra.arrange();
    if (isInsert()) return Answer::GoOn;
    header.reload();
    setUpLists();
    setUpStored();
    finishSetUp();
    return Answer::GoOn;
}

void ShipmentForm::readSettings()
{
    settings.clearEntity = config("UseClearEntityOnTRType_", "0").text() == "1";
    settings.secondQuantity = config("IN_DisplaySecQty3").number() == 1;
    settings.orderLookupVariant = static_cast<short>(preserved("SO_Lookup_Bremtal").number());
    if (!isView()) {
        settings.quickForm = config("IN_QuickForm3").number() == 1;
        staysOpenAfterInsert = settings.quickForm;
    }
}

/// The line list shows the quantity in the shipping unit or in the line's own unit, never both, with the
/// decimals that the company uses for quantities and the user for prices.
void ShipmentForm::showLineColumns()
{
    HeaderForm::showLineColumns({.quantityFormatKey = "IN_QtyFormat3",
                                 .quantityWidth = kind.forCustomer ? 40 : 75,
                                 .fourPlacePrice = kind.forCustomer ? "@n-25.4" : "@n-21.4"});
    controlTotal.hide(!settings.secondQuantity);
}

void ShipmentForm::setUpStored()
{
    identity.newType.hide();
    identity.ownType.unhide();
    identity.ownType.disable();
    approval.withdrawImmediate();
    type = DocumentType::of(header.TrType);
    identity.fillTypes(settings.clearEntity, kind.forCustomer, &type);
    rates.taxPeriod.enable();
    rates.taxPeriodLookup.enable();
    showOrderAndProjectOfStored();
    readPriceVersionOfStored();
    changeInvoiceDiscount.hide(!(price.usesPriceID == 1 && withoutOrders()));
    if (showsOrderNumber() && hasLines())
        order.noDownload.disable();
    else
        offerDownload();
    approval.showCharacteristics();
    identity.entityList.enable(settings.clearEntity);
    lockStored();
    if (!kind.forCustomer && askServer<bool>(onLoadSheet, header.TrNo)) insertLine.disable();
    // What is shown includes the rates.
    readShown();
    if (!kind.forCustomer) order.checkScanning();
    if (viewOnly()) {
        ok.disable();
        asksBeforeCancel = false;
        // The download box would ready the lines of a shipment that is only looked at.
        order.noDownload.disable();
        for (auto* field : extra.valueFields()) field->disable();
        approval.approve.disable();
    }
}

/// A stored shipment keeps the order and the project it was entered for: they are shown, not changed.
void ShipmentForm::showOrderAndProjectOfStored()
{
    const bool showsOrder = showsOrderNumber();
    for (Control* control :
         std::initializer_list<Control*>{&order.prompt, &order.orderNo, &order.lookup, &order.noDownload})
        control->hide(!showsOrder);
    order.orderNo.setEditable(false);
    order.lookup.disable();
    // The customers, terms and currency come from the order.
    const bool fromOrder = kind.forCustomer ? followsOrders() : showsOrder;
    if (fromOrder) {
        customers.holdToOrder();
        rates.holdToOrder();
    }
    const bool showsProject = type.useProject == 1;
    for (Control* control :
         std::initializer_list<Control*>{&identity.projectID, &identity.projectLookup, &identity.projectName})
        control->hide(!showsProject);
    identity.projectID.setEditable(false);
    identity.projectLookup.disable();
}

/// Once an order's lines are in, the order decides whether more are downloaded; until then the user does,
/// except that a shipment entered by barcode never downloads its order.
void ShipmentForm::offerDownload()
{
    if (GLO.SHIPMENTBC != 0) header.CounterCOAID = 1;
    order.noDownload.enable(GLO.SHIPMENTBC == 0);
}

/// The header's own fields, which neither an approval nor a lock of the document leaves open.
std::vector<Control*> ShipmentForm::headerFields()
{
    return fieldsOf({{&identity.date, &identity.time, &identity.manualRef, &identity.otherRef},
                     rates.lockedFields(),
                     customers.lockedFields(),
                     noteFields()});
}

/// What a shipment that may no longer change shows without letting it change.
std::vector<Control*> ShipmentForm::lockedControls()
{
    auto controls = headerFields();
    controls.insert(controls.end(), {&changeInvoiceDiscount, &identity.entityList});
    // The customer form leaves the extra fields of a locked shipment open.
    if (!kind.forCustomer) controls = fieldsOf({controls, extra.valueFields()});
    return controls;
}

Answer ShipmentForm::primeUpdate()
{
    if (isInsert()) readyNewShipment();
    return Answer::GoOn;
}

void ShipmentForm::readyNewShipment()
{
    const bool next = isOpen();
    if (next && !kind.forCustomer) {
        // The previous shipment's order may have locked its customers, terms and currency.
        customers.releaseFromOrder();
        rates.releaseFromOrder();
    }
    setUpLists();
    primeNewShipment();
    if (next && !kind.forCustomer) rates.forgetRates();
    readShown();
    // The company's extra fields and the settings apply to every new shipment, the first one included.
    extra.arrange();
    finishSetUp();
    if (next) display();
}

void ShipmentForm::primeNewShipment()
{
    for (Control* control : std::initializer_list<Control*>{
             &changeInvoiceDiscount, &extraPage, &approval.characteristics, &order.prompt, &order.orderNo,
             &order.lookup, &identity.projectID, &identity.projectLookup, &identity.projectName,
             &order.noDownload, &identity.ownType})
        control->hide();
    for (Control* control :
         std::initializer_list<Control*>{&identity.trNo, &customers.termsDays, &rates.taxPeriod,
                                         &rates.taxPeriodLookup, &approval.approve, &linesPanel, &ok})
        control->disable();
    enableLineButtons(false, false, false);
    identity.newType.unhide();
    // A login that scans its shipments never downloads an order's lines; the customer form otherwise
    // leaves the box as the previous shipment left it.
    if (GLO.SHIPMENTBC != 0)
        order.noDownload.disable();
    else if (!kind.forCustomer)
        order.noDownload.enable();
    approval.primeImmediate();
    primeDateRule(!isOpen());
    identity.fillTypes(settings.clearEntity, kind.forCustomer);
    if (type.found) {
        identity.trNo.enable(type.handNumbered());
        if (showsOrderNumber()) {
            for (Control* control : std::initializer_list<Control*>{&order.prompt, &order.orderNo,
                                                                    &order.lookup, &order.noDownload})
                control->unhide();
            order.orderNo.setEditable();
            // The customer form's order waits for the customer whose orders it lists.
            const bool orderFirst = !kind.forCustomer && GLO.CHOOSECUSTOMERFIRST != 1;
            order.orderNo.enable(orderFirst);
            order.lookup.enable(orderFirst);
        }
        changeInvoiceDiscount.hide(!(type.usePriceList == 1 && withoutOrders()));
        if (type.useProject == 1) {
            for (Control* control : std::initializer_list<Control*>{
                     &identity.projectID, &identity.projectLookup, &identity.projectName})
                control->unhide();
            identity.projectID.setEditable();
            identity.projectLookup.enable();
        }
    }
    identity.readShown();
    identity.entityList.enable(settings.clearEntity);
    // Lots are scanned into lines that the shipment already has.
    if (!kind.forCustomer) order.checkScanning();
}

void ShipmentForm::primeFields()
{
    serverDate = primeHeader();
    // A login that scans its shipments never has an order's lines downloaded into them.
    header.CounterCOAID = GLO.SHIPMENTBC != 0 ? 1 : GLO.NODOWNLOAD;
    primeType(settings.clearEntity ? EntityOfType::LeftToUser : EntityOfType::Taken);
}

short ShipmentForm::enforceServerDate() const
{
    if (!kind.forCustomer) return settings.enforceServerDate;
    return static_cast<short>(config("IN_ENFORCE_SERVER_DATE").number());
}

bool ShipmentForm::showsOrderNumber() const
{
    return kind.forCustomer ? type.useOrder == 1 && type.multipleOrder == 0 : type.showsOrderNumber();
}

bool ShipmentForm::withoutOrders() const
{
    return kind.forCustomer ? type.useOrder == 0 : !type.usesOrders();
}

bool ShipmentForm::followsOrders() const
{
    return kind.forCustomer ? type.useOrder == 1 : type.usesOrders();
}

bool ShipmentForm::dateLocked() const
{
    return enforceServerDate() != 0 && !rights.holds(10) && !isSupervisor();
}

/// The date's own rule runs for the primed date, unless the date is held to the server's by a setting
/// that the form does not know. The shipment form knows the setting only once it is open.
void ShipmentForm::primeDateRule(bool atOpening)
{
    if ((!atOpening || kind.forCustomer) && dateLocked() && enforceServerDate() != 1) return;
    identity.date.setReadOnly(false);
    if (isOpen())
        post(identity.date);
    else
        postDateWhenOpen_ = true;
}

void ShipmentForm::applyDateRule()
{
    const bool mayChange = rights.holds(10) || isSupervisor();
    const short enforced = enforceServerDate();
    if (enforced == 0 || (enforced != 1 && isInsert() && mayChange))
        identity.date.setReadOnly(false);
    else if (enforced == 1)
        identity.date.setReadOnly(!isInsert() && !mayChange);
}

void ShipmentForm::finishSetUp()
{
    rights.read();
    rights.liftAll();
    rights.apply();
    keepRightsWithdrawn();
    // The customer form asks these where it uses them, and never takes the representative from the terms.
    if (kind.forCustomer) return;
    settings.enforceServerDate = static_cast<short>(config("IN_ENFORCE_SERVER_DATE").number());
    settings.lotControlQuantity = config("IN_UseLotControlQtyShipment").number() == 1;
    settings.repFromTerms =
        config("AR_UseSalesRepCustTOP").number() == 1 && config("AR_UseMultiSalesRepCust").number() == 1;
    // The terms give the representative; otherwise the user does, even on a locked shipment.
    if (settings.repFromTerms) {
        customers.salesRep.disable();
        customers.salesRepLookup.disable();
    } else {
        customers.salesRep.enable();
        customers.salesRepLookup.enable();
    }
}

void ShipmentForm::opened()
{
    if (postDateWhenOpen_) {
        postDateWhenOpen_ = false;
        post(identity.date);
    }
}

void ShipmentForm::readShown()
{
    identity.readShown();
    customers.readShown();
    customers.fillTerms();
    rates.readRates();
    readTotals();
}

void ShipmentForm::refreshShown()
{
    identity.readShown();
    customers.readShown();
    rates.readPeriods();
    readTotals();
    lines.reset();
    approval.approvals.reset();
    remarks.remarks.reset();
    display();
}

void ShipmentForm::setUpLists()
{
    listLines();
    approval.setUp();
    remarks.setUp(header.SiteID, header.Sys, "IN");
    publishDocument();
}

Answer ShipmentForm::takeAccepted(Control& control)
{
    publishDocument();
    if (&control == &ok) return checkBeforeOk(*this);
    return Answer::GoOn;
}

Answer ShipmentForm::takeSelected(Control& control)
{
    // A date never accepted yet is checked as soon as the user comes to it.
    if (&control == &identity.date && !acceptingAll() && identity.date.lastAccepted().empty() &&
        !header.TrDate.empty())
        post(identity.date);
    return Answer::GoOn;
}

Answer ShipmentForm::takeNewSelection(Browse& list)
{
    if (&list == &approval.approvals) approval.followSelection();
    return Answer::GoOn;
}

Answer ShipmentForm::takeWindowEvent(WindowEvent event)
{
    GLO.TRANSCODE = TransCode::Shipment;
    if (event == WindowEvent::FocusRegained) {
        const bool approved = header.Approved == 1 || linesApproved() || onlyShown();
        if (approved)
            identity.entityList.disable();
        else if (settings.clearEntity)
            identity.entityList.enable();
        // The customer form leaves sell-to and tax-to open until the shipment is approved; the rights
        // that withhold them still apply after the event.
        if (kind.forCustomer)
            for (Control* control : std::initializer_list<Control*>{
                     &customers.sellTo, &customers.sellToLookup, &customers.taxTo, &customers.taxToLookup})
                control->enable(!approved);
    }
    return Answer::GoOn;
}

void ShipmentForm::afterEvent()
{
    publishDocument();
    GLO.TRANSCODE = TransCode::Shipment;
    keepRightsWithdrawn();
    applyDateRule();
}

void ShipmentForm::keepRightsWithdrawn()
{
    if (!kind.forCustomer) return;
    pricesWithdrawn_ = pricesWithdrawn_ || !rights.holds(6);
    dateWithdrawn_ = dateWithdrawn_ || !rights.holds(10);
    if (pricesWithdrawn_)
        for (const Field column : {Field{line.UnitPrice}, Field{line.GrossAmt}, Field{line.DiscAmt}})
            lines.setColumnWidth(column, 0);
    // The date itself then follows the server-date rule, which runs after this.
    if (dateWithdrawn_) {
        identity.date.setReadOnly();
        identity.time.setReadOnly();
        applyDateRule();
    }
}

Answer ShipmentForm::takeCompleted()
{
    if (onlyShown()) return Answer::Handled;
    if (isChange()) header.ChangedBy = GLO.CURRENTLOGIN;
    approval.rebuildAtOk();
    if (isInsert()) {
        if (!drawNumber()) return Answer::Handled;
        approval.approveAtSave();
    }
    staysOpenAfterInsert = config("IN_QuickForm3").number() == 1;
    return Answer::GoOn;
}

/// Lines approved by someone else meanwhile leave nothing of the header to change.
void ShipmentForm::lockForApprovedLines()
{
    auto locked = headerFields();
    locked.insert(locked.end(), {&changeInvoiceDiscount, &identity.entityList, &linesPanel, &approval.panel,
                                 &approval.approve, &ok});
    for (auto* control : locked) control->disable();
}

void ShipmentForm::followApproval()
{
    // Where the order decides the currency, terms and customers, they stay as the order gave them.
    std::vector<Control*> kept;
    const bool orderDecides = kind.forCustomer ? type.useOrder != 0 : type.showsOrderNumber();
    if (orderDecides) {
        kept = {&rates.currency,         &customers.terms,        &rates.taxCalculation,
                &customers.billToLookup, &customers.sellToLookup, &customers.salesRepLookup};
        if (!kind.forCustomer) kept.insert(kept.end(), {&customers.shipToLookup, &customers.taxToLookup});
    }
    if (!settings.clearEntity) kept.push_back(&identity.entityList);
    followApprovalState(
        [this] {
            // A shipment on its way on a load sheet takes no more lines; the customer form does not ask.
            enableLineButtons(kind.forCustomer || !askServer<bool>(onLoadSheet, header.TrNo),
                              !changeLine.disabled(), true);
        },
        kept);
    if (header.Approved != 1 && !kind.forCustomer) extra.lookUpDescriptions();
}

void ShipmentForm::checkLinesAllowed()
{
    order.checkLinesAllowed();
}

Answer ShipmentForm::insertLineChecked()
{
    if (!rights.holds(1)) return Answer::Handled;
    const bool dateHeld = dateLocked();
    const short enforced = enforceServerDate();
    if (!dateHeld || enforced == 1) identity.date.setReadOnly(false);
    if (enforced == 1 && dateHeld && openedWith() == WindowRequest::Insert) {
        const auto backdated = static_cast<int>(config("ShipmentBackdated", "0").number());
        const auto postdated = static_cast<int>(config("ShipmentPostdated", "0").number());
        const auto earliest = serverDate + -backdated;
        const auto latest = serverDate + postdated;
        if (header.TrDate < earliest || latest < header.TrDate) {
            identity.date.restoreAccepted();
            return stayOn(identity.date, translatedWith(outsideTransactionText, earliest.dayMonthYear(),
                                                        latest.dayMonthYear()));
        }
    }
    if (refusesLineChange("insert")) return Answer::Handled;
    writeHeader();
    type = DocumentType::of(header.TrType);
    if (type.useProject == 1 && header.ProjectID.empty() && openedWith() == WindowRequest::Insert) {
        select(identity.projectID);
        return Answer::Handled;
    }
    // Once an order's lines are in, the project is the order's.
    if (hasLines() && followsOrders()) {
        identity.projectLookup.disable();
        identity.projectID.setReadOnly();
    }
    updateLine(WindowRequest::Insert);
    return Answer::Handled;
}

WindowResponse ShipmentForm::updateLine(WindowRequest request)
{
    if (!shipmentLineForm) return WindowResponse::Cancelled;
    // A shipment that is only shown shows its lines too, and changes none.
    GLOBALREQUEST = onlyShown() && request == WindowRequest::Change ? WindowRequest::View : request;
    // The customer form ships no work orders.
    shipmentLineForm(static_cast<short>(openedWith()), price.usesPriceID, price.held, type.useOrder,
                     type.multipleOrder, type.useProject, settings.orderLookupVariant, 0, "C",
                     price.versionNo, kind.forCustomer ? 0 : type.workOrder);
    const auto response = GLOBALRESPONSE;
    refreshShown();
    // Approved lines settle the whole header in the shipment form, only its approval rows in the
    // customer form.
    const bool linesSettled = linesApproved();
    if (header.Approved != 1 && !workingPeriodClosed() && header.Void_ == 0 && !onlyShown() &&
        (kind.forCustomer || !linesSettled)) {
        if (showsOrderNumber() && !header.OrderNo.empty()) {
            if (hasLines())
                order.noDownload.disable();
            else
                offerDownload();
        }
        // The line form may have changed the header.
        header.reload();
        if (type.handNumbered() && header.TrNo.str().starts_with(':')) header.TrNo.clear();
        if (openedWith() == WindowRequest::Change && !linesSettled) {
            approval.rebuildAtOk();
            approval.setUp();
        }
        readShown();
    }
    if (!kind.forCustomer) order.checkScanning();
    return response;
}

} // namespace kestramole::shipments

using namespace kestramole;

extern "C" void FSHIPMENT(short viewFlag)
{
    runWindow<shipments::ShipmentForm>(shipments::ShipmentFormKind{"fShipment", false}, viewFlag);
}

extern "C" void CHOOSE_FSHIPMENT()
{
    FSHIPMENT(0);
}

extern "C" void FSHIPMENTCUST(short viewFlag)
{
    runWindow<shipments::ShipmentForm>(shipments::ShipmentFormKind{"fShipmentCust", true}, viewFlag);
}
