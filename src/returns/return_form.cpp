#include "src/returns/return_form.h"

#include "platform/access/user.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/suite/suite_windows.h"
#include "platform/ui/message.h"
#include "records/QJPERIOD.h"
#include "records/QJTRTYPE.h"
#include "src/code_lists/code_lists.h"
#include "src/frame/frame.h"
#include "src/lines/lines.h"
#include "src/pickers/pickers.h"
#include "src/returns/return_parties.h"
#include "src/returns/returns.h"
#include "src/shared/approval_checks.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"
#include "src/shipments/shipments.h"

namespace kestramole::returns {

ReturnLineForm returnLineForm = FSALESRETURNDTL;

namespace {

// The types that the login may enter returns of at the site, within the login's entities or, when the
// user chooses the entity, without one; a stored return offers only its own.
const Sql typesOfLogin{
    "SELECT t.TrType, t.Description FROM QJTRTYPEUSERS u JOIN QJTRTYPE t ON t.TrType = u.TrType"
    " WHERE t.TransCode = $1 AND u.LoginID = $2 AND t.SiteID = $3"
    "   AND (t.EntityID BETWEEN $4 AND $5 OR ($6 AND coalesce(t.EntityID, '') = ''))"
    " ORDER BY u.TrType"};
const Sql ownTypeOf{
    "SELECT t.TrType, t.Description FROM QJTRTYPEUSERS u JOIN QJTRTYPE t ON t.TrType = u.TrType"
    " WHERE t.TransCode = $1 AND u.LoginID = $2 AND t.TrType = $3"};
const Sql entitiesOfLogin{
    "SELECT EntityID, EntityID FROM QJENTITY WHERE EntityID BETWEEN $1 AND $2 ORDER BY EntityID"};
const Sql invoiceOfReturn{"SELECT coalesce(InvoiceNo, '') FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2"};

std::vector<ListColumn> lineColumns(INTRANSDTL& line, VINTRANSDTLQTYCALC& quantity)
{
    return {
        {"No", line.LineNo, "@n5", 20},
        {"Item ID", line.ItemID, "@s30", 60},
        {"Description", line.Description, "@s50", 120},
        {"Qty", quantity.QtyCalc, "@n-25.2", 75},
        {"Unit", quantity.UnitCalc, "@s5", 20},
        {"Qty", line.ShippingQty, "@n-25.2", 40},
        {"Unit", line.ShippingUnit, "@s5", 20},
        {"Unit Price", line.UnitPrice, "@n-21.2", 45},
        {"Gross Amount", line.GrossAmt, "@n-21.2", 75},
        {"Disc Amt", line.DiscAmt, "@n-21.2", 40},
    };
}

using namespace approval_steps;
// A return is approved only once every line says which shipment it gives back and how much of it.
constexpr ApprovalStep returnApproval[] = {
    costCentresOpen,
    passes<checks::hasRealNumber>,
    requiredCodesSet,
    passes<checks::hasLines>,
    passes<checks::everyLineHasQuantity>,
    passes<checks::returnLinksComplete>,
    passes<checks::invoiceTypeValid>,
    rowStillTheApprovers,
    passes<checks::inApprovalOrder>,
};
constexpr ApprovalStep returnUnapproval[] = {passes<checks::inUnapprovalOrder>};
// At save, a return still under its temporary number is refused with the stop icon.
constexpr ApprovalStep returnApprovalAtSave[] = {
    passesOrStops<checks::hasRealNumber>, passes<checks::hasLines>,
    passes<checks::everyLineHasQuantity>, passes<checks::returnLinksComplete>,
    passes<checks::invoiceTypeValid>,     passes<checks::inApprovalOrder>,
};
constexpr ApprovalPanel::Rules returnApprovalRules{
    .approve = returnApproval,
    .unapprove = returnUnapproval,
    .atSave = returnApprovalAtSave,
    .descriptionCaption = "Approval Description",
    .sequenceCaption = "Sequential",
    .partialCaption = "Partial",
};

} // namespace

ReturnForm::ReturnForm(short viewOnly)
    : HeaderForm{{
                     .accessName = "fSalesReturn",
                     .transCode = TransCode::SalesReturn,
                     .documentName = "sales return",
                     .netAmountOfHeader = true,
                     .nextNumber = INGETNEWTRNO,
                     .drawnNumber = DrawnNumber::ShownAtOnce,
                     .remarksForm = FINADDREMARKS,
                     .remarkRights = RemarkRights{18, 19, 20},
                     // A return's rules warn with the exclamation icon.
                     .warningIcon = Icon::Exclamation,
                 },
                 "Update the INTransHdr File",
                 viewOnly,
                 lineColumns(buffer<INTRANSDTL>(), buffer<VINTRANSDTLQTYCALC>())},
      customers{*this,
                {
                    .billTo = SELECTBILLTOCUSTOMER,
                    .sellTo = SELECTSELLTOCUSTOMER,
                    .shipTo = SELECTARCUSTOMER2,
                    .taxTo = SELECTTAXTOCUSTOMER1,
                    .salesRep = CHOOSE_SALESREP_RETURN,
                    .deliveryMethod = TQJDELIVERYMTD,
                },
                returnCustomers,
                {.price = price, .currencyChosen = [this] { post(rates.currency); }, .billToChosen = {}}},
      rates{*this,
            {
                .commercialPeriod = [this] { SELECTVIEWXRRATE(header.XRPeriod); },
                .taxPeriod = SELECTQJXRPERIODTAX,
            },
            {
                .lockHeader =
                    [this] {
                        for (auto* control : lockedControls()) control->disable();
                        holdLines();
                        ok.disable();
                        // The approvers approved the lines as they stand: nobody approves more now.
                        approval.panel.disable();
                        approval.approve.disable();
                    },
                .holdApproval =
                    [this] {
                        approval.panel.disable();
                        approval.approve.disable();
                    },
                .missingRateIsZero = true,
                .plainReopenNotice = true,
            }},
      extra{*this,
            {.kind = "Sales Return",
             .pickers = {TQJHEADER1, TQJHEADER2, TQJHEADER3, TQJHEADER4},
             .page = &extraPage}},
      approval{*this,
               returnApprovalRules,
               {
                   .extra = extra,
                   // Once invoiced, the return's approval is what its credit rests on.
                   .settledElsewhere =
                       [this] {
                           return !askServer<std::string>(invoiceOfReturn, header.SiteID, header.Sys).empty();
                       },
                   .reread = [this] { refreshShown(); },
                   .followApproval = [this] { followApproval(); },
               }},
      rights{"fSalesReturn", returnRights(), Rights::WithoutAccess::PrimeInsertUnseen}
{
    captions = {"View Record", "Sales Return - Record Will Be Added",
                "Sales Return - Record Will Be Changed"};
    // The row is stored as soon as it is primed: the database numbers it, and its lines refer to it.
    storesOnPrime = true;
    deletesInWindow = true;
    // A return opened only to be looked at closes by OK as by Cancel.
    okClosesView = true;
    // The history key repeats the return saved last, in the fields that a clerk types again and again.
    historyFields = {date.field(),
                     time.field(),
                     rates.commercialPeriod.field(),
                     trNo.field(),
                     orderNo.field(),
                     projectID.field(),
                     customers.billTo.field(),
                     rates.currency.field(),
                     customers.salesRep.field(),
                     customers.terms.field(),
                     customers.termsDays.field(),
                     rates.taxCalculation.field(),
                     download.field(),
                     changeInvoiceDiscount.field(),
                     rates.taxPeriod.field(),
                     customers.sellTo.field(),
                     customers.shipTo.field(),
                     customers.taxTo.field(),
                     customers.delivery.field(),
                     expectedDelivery.field(),
                     expectedArrival.field(),
                     shipToNote.field(),
                     headerNote.field(),
                     footerNote.field(),
                     extra.codes[0].entry.field(),
                     extra.codes[1].entry.field(),
                     extra.codes[2].entry.field(),
                     extra.codes[3].entry.field(),
                     extra.number.field(),
                     extra.date.field(),
                     entityList.field(),
                     netAmount.field(),
                     manualRef.field(),
                     otherRef.field()};
    orderLookup.tip = "Look up the order";
    orderLookup.accepted = [this] { return lookUpOrder(); };
    projectLookup.accepted = [this] { return lookUpProject(); };
    insertLine.accepted = [this] { return insertLineChecked(); };
}

std::vector<Right> ReturnForm::returnRights()
{
    return {
        {1, "Insert", hides(insertLine)},
        {2, "Change", hides(changeLine)},
        {3, "Delete", hides(deleteLine)},
        {4, "CustSell", disables(customers.sellTo, customers.sellToLookup)},
        {5, "CustTax", disables(customers.taxTo, customers.taxToLookup)},
        {6, "AllPrice", hides(totalsPanel, invoiceDiscount)},
        {6, "AllPrice", narrows(lines, line.UnitPrice)},
        {6, "AllPrice", narrows(lines, line.GrossAmt)},
        {6, "AllPrice", narrows(lines, line.DiscAmt)},
        {7, "ExtField", disables(extra.all)},
        {8, "Entity ID", hides(entityGroup)},
        {9, "Immediate", hides(approval.immediate)},
        // The date follows its own rule after every event, which knows the server-date setting.
        {10, "TrDate"},
        {11, "SalesRep", disables(customers.salesRep, customers.salesRepLookup)},
        {12, "InvDisc", hides(invoiceDiscount)},
        {13, "ExtField1", hides(extra.codes[0].group)},
        {14, "ExtField2", hides(extra.codes[1].group)},
        {15, "ExtField3", hides(extra.codes[2].group)},
        {16, "ExtField4", hides(extra.codes[3].group)},
        {17, "ExtField5", hides(extra.numberGroup)},
        {18, "Insert Remarks", hides(remarks.insert)},
        {19, "Change Remarks", hides(remarks.change)},
        {20, "Delete Remarks", hides(remarks.remove)},
        {21, "TrTime", makesReadOnly(time)},
        {22, "TaxCalc", disables(rates.taxCalculation)},
        {23, "ExtField6", hides(extra.dateGroup)},
        {24, "Remarks", hides(remarksPage)},
    };
}

Layout ReturnForm::layout()
{
    return documentLayout(Row{Column{trNo, typeList, Group{entityGroup, {Row{entityList, entityName}}},
                                     Row{date, time}, manualRef, otherRef},
                              Column{Row{orderNo, orderLookup}, Row{projectID, projectLookup, projectName},
                                     download, changeInvoiceDiscount, approval.immediate}},
                          Buttons{invoiceDiscount, fromShipment}, {rates, customers, extra, approval});
}

Answer ReturnForm::init()
{
    rememberOpening();
    readSettings();
    showLineColumns();
    entityList.setChoices(choicesFrom(entitiesOfLogin.run(GLO.ENTITY1, GLO.ENTITY2)));
    rates.fillCurrencies();
    // The fields take the company's names before the window is built.
    extra.arrange();
    if (isInsert()) return Answer::GoOn;
    header.reload();
    setUpLists();
    if (isChange())
        setUpStored();
    else {
        fillTypes();
        readShown();
    }
    finishSetUp();
    return Answer::GoOn;
}

Answer ReturnForm::prepare()
{
    const auto answer = HeaderForm::prepare();
    // A return about to be deleted is shown under no caption of its own.
    if (isDelete()) setTitle("");
    return answer;
}

void ReturnForm::readSettings()
{
    settings.clearEntity = config("UseClearEntityOnTRType_", "0").text() == "1";
    settings.orderLookupVariant = static_cast<short>(preserved("SO_Lookup_Bremtal").number());
    settings.enforceServerDate = static_cast<short>(config("IN_ENFORCE_SERVER_DATE").number());
    settings.onlyOrdersFrom = static_cast<short>(config("IN_OnlyUseSalOrdFrom", "1").number());
    settings.onlyOrdersMonths = static_cast<short>(config("IN_OnlyUseSalOrdMonth", "12").number());
    settings.repFromTerms =
        config("AR_UseMultiSalesRepCust").number() == 1 && config("AR_UseSalesRepCustTOP").number() == 1;
    if (!isView()) {
        settings.quickForm = config("IN_QuickForm4").number() == 1;
        staysOpenAfterInsert = settings.quickForm;
    }
}

/// The line list shows the quantity in the shipping unit or in the line's own unit, never both, with the
/// decimals that the company uses for returned quantities and the user for prices.
void ReturnForm::showLineColumns()
{
    HeaderForm::showLineColumns({.quantityFormatKey = "IN_QtyFormat4", .fourPlacePrice = "@n-25.4"});
    // Returns count their second quantity the other way round from shipments: 1 hides the total.
    controlTotal.hide(config("IN_DisplaySecQty4").number() == 1);
}

void ReturnForm::fillTypes()
{
    if (openedWith() == WindowRequest::Insert)
        typeList.setChoices(
            choicesFrom(typesOfLogin.run(TransCode::SalesReturn, GLO.CURRENTLOGIN, GLO.CURRENTSITEID,
                                         GLO.ENTITY1, GLO.ENTITY2, settings.clearEntity)));
    else
        typeList.setChoices(
            choicesFrom(ownTypeOf.run(TransCode::SalesReturn, GLO.CURRENTLOGIN, header.TrType)));
}

void ReturnForm::setUpLists()
{
    listLines();
    approval.setUp();
    remarks.setUp(header.SiteID, header.Sys, "IN");
    publishDocument();
}

void ReturnForm::primeFields()
{
    primeHeader();
    header.EntryDone_ = 0;
    header.CounterCOAID = 0;
    primeType(settings.clearEntity ? EntityOfType::LeftToUser : EntityOfType::Taken);
}

Answer ReturnForm::primeUpdate()
{
    if (isInsert()) {
        readyNewReturn();
        return Answer::GoOn;
    }
    if (isDelete()) {
        // The list's row may be stale: the database says whether the return may still go.
        const auto stored = fetched<INTRANSHDR>(header.SiteID, header.Sys);
        if (stored.Approved == 1 || linesApproved()) {
            showWarning("It cannot be deleted.");
            return Answer::Refused;
        }
    }
    return Answer::GoOn;
}

void ReturnForm::readyNewReturn()
{
    const bool next = isOpen();
    if (next) {
        // The previous return's order may have locked its customers, terms and currency.
        customers.releaseFromOrder();
        rates.releaseFromOrder();
    }
    setUpLists();
    primeNewReturn();
    // The rates shown are those of the new return's periods, none until its date finds them.
    rates.forgetRates();
    readShown();
    extra.arrange();
    finishSetUp();
    if (next) display();
}

void ReturnForm::primeNewReturn()
{
    for (Control* control : std::initializer_list<Control*>{
             &changeInvoiceDiscount, &extraPage, &approval.characteristics, &orderNo, &orderLookup,
             &projectID, &projectLookup, &projectName, &download})
        control->hide();
    for (Control* control : std::initializer_list<Control*>{
             &trNo, &customers.termsDays, &rates.taxPeriod, &rates.taxPeriodLookup, &approval.approve,
             &linesPanel, &fromShipment, &invoiceDiscount, &ok})
        control->disable();
    enableLineButtons(false, false, false);
    download.enable();
    approval.primeImmediate();
    // The date's rules run once on the server's date, as if the clerk had typed it; a form closing unseen
    // for lack of access runs none.
    if (!rights.hasAccess())
        ;
    else if (isOpen())
        post(date);
    else
        postDateWhenOpen_ = true;
    price.held = 0;
    header.PriceID.clear();
    fillTypes();
    typeDescription.clear();
    if (type.found) {
        typeDescription = type.description;
        trNo.enable(type.handNumbered());
        if (type.useOrder == 1 && type.multipleOrder != 1) {
            for (Control* control : std::initializer_list<Control*>{&orderNo, &orderLookup, &download})
                control->unhide();
            orderNo.setEditable();
            orderLookup.enable();
        }
        changeInvoiceDiscount.hide(!(price.usesPriceID == 1 && type.useOrder == 0));
        // The type's project use stays the form's until another type is chosen.
        if (type.useProject == 1) {
            for (Control* control : std::initializer_list<Control*>{&projectID, &projectLookup, &projectName})
                control->unhide();
            projectID.setEditable();
            projectLookup.enable();
        }
    }
    entityList.enable(settings.clearEntity);
}

void ReturnForm::setUpStored()
{
    if (header.EntryDone_ == 0 && !viewOnly()) {
        header.EntryDone_ = 1;
        writeHeader();
    }
    approval.withdrawImmediate();
    typeList.disable();
    fillTypes();
    rates.taxPeriod.enable();
    rates.taxPeriodLookup.enable();
    type = DocumentType::of(header.TrType);
    typeDescription = type.description;
    showOrderAndProjectOfStored();
    readPriceVersionOfStored();
    changeInvoiceDiscount.hide(!(price.usesPriceID == 1 && type.useOrder == 0));
    if (type.useOrder == 1 && type.multipleOrder == 0 && hasLines()) download.disable();
    approval.showCharacteristics();
    entityList.enable(settings.clearEntity);
    lockStored();
    // A rate that the periods do not hold shows as 0, not as the rate of the return opened before.
    rates.forgetRates();
    readShown();
    const bool withLines = hasLines();
    fromShipment.enable(withLines);
    invoiceDiscount.enable(withLines);
    if (viewOnly()) {
        ok.disable();
        asksBeforeCancel = false;
        for (auto* field : extra.valueFields()) field->disable();
        approval.approve.disable();
    }
}

/// A stored return keeps the order and the project it was entered for: they are shown, not changed.
void ReturnForm::showOrderAndProjectOfStored()
{
    const bool showsOrder = type.useOrder == 1 && type.multipleOrder == 0;
    for (Control* control : std::initializer_list<Control*>{&orderNo, &orderLookup, &download})
        control->hide(!showsOrder);
    orderNo.setEditable(false);
    orderNo.skip();
    orderLookup.disable();
    // The customers, terms, currency and tax calculation come from the order.
    if (type.useOrder == 1) {
        customers.holdToOrder();
        rates.holdToOrder();
    }
    const bool showsProject = type.useProject == 1;
    for (Control* control : std::initializer_list<Control*>{&projectID, &projectLookup, &projectName})
        control->hide(!showsProject);
    projectID.setEditable(false);
    projectID.skip();
    projectLookup.disable();
}

std::vector<Control*> ReturnForm::lockedControls()
{
    return fieldsOf({{&changeInvoiceDiscount, &date, &time, &manualRef, &otherRef, &entityList},
                     rates.lockedFields(),
                     customers.lockedFields(),
                     noteFields(),
                     extra.valueFields()});
}

void ReturnForm::followApproval()
{
    // Where the order decides the currency, terms and customers, they stay as the order gave them.
    std::vector<Control*> kept;
    if (type.useOrder != 0)
        kept = {&rates.currency,         &customers.terms,        &rates.taxCalculation,
                &customers.billToLookup, &customers.sellToLookup, &customers.salesRepLookup};
    if (!settings.clearEntity) kept.push_back(&entityList);
    followApprovalState(
        [this] {
            insertLine.enable();
            deleteLine.enable();
        },
        kept);
    if (header.Approved != 1) extra.lookUpDescriptions();
}

void ReturnForm::finishSetUp()
{
    rights.read();
    rights.liftAll();
    rights.apply();
    // The bill-to customer's terms give the representative; otherwise the user does, unless the return
    // is locked, which keeps him as he was.
    if (settings.repFromTerms) {
        customers.salesRep.disable();
        customers.salesRepLookup.disable();
    } else if (openedWith() == WindowRequest::Insert || !locked()) {
        customers.salesRep.enable();
        customers.salesRepLookup.enable();
    }
}

void ReturnForm::opened()
{
    if (postDateWhenOpen_) {
        postDateWhenOpen_ = false;
        post(date);
    }
}

void ReturnForm::readShown()
{
    typeDescription = type.description;
    entity.fetch(header.EntityID);
    entityDescription = entity.Description;
    project.fetch(header.ProjectID);
    customers.readShown();
    customers.fillTerms();
    rates.readRates();
    readTotals();
}

void ReturnForm::refreshShown()
{
    entity.fetch(header.EntityID);
    entityDescription = entity.Description;
    project.fetch(header.ProjectID);
    customers.readShown();
    rates.readPeriods();
    readTotals();
    lines.reset();
    approval.approvals.reset();
    remarks.remarks.reset();
    display();
}

void ReturnForm::checkLinesAllowed()
{
    rules.lineEntryReadiness();
}

Answer ReturnForm::takeAccepted(Control& control)
{
    publishDocument();
    // A control that a rule has disabled meanwhile does nothing.
    if (control.disabled()) return Answer::Handled;
    if (&control == &ok) return rules.checkBeforeOk();
    return Answer::GoOn;
}

Answer ReturnForm::takeSelected(Control& control)
{
    // A date never accepted yet is checked as soon as the user comes to it.
    if (&control == &date && !acceptingAll() && date.lastAccepted().empty() && !header.TrDate.empty())
        post(date);
    return Answer::GoOn;
}

Answer ReturnForm::takeNewSelection(Browse& list)
{
    if (&list == &approval.approvals) approval.followSelection();
    if (&list == &lines) {
        const bool withLines = lines.hasRows();
        fromShipment.enable(withLines);
        invoiceDiscount.enable(withLines);
    }
    return Answer::GoOn;
}

Answer ReturnForm::takeWindowEvent(WindowEvent event)
{
    GLO.TRANSCODE = TransCode::SalesReturn;
    if (event == WindowEvent::FocusRegained) {
        // A return that may no longer change keeps its entity, however often the user comes back to it.
        if (locked())
            entityList.disable();
        else if (settings.clearEntity)
            entityList.enable();
    }
    return Answer::GoOn;
}

void ReturnForm::afterEvent()
{
    publishDocument();
    GLO.TRANSCODE = TransCode::SalesReturn;
    // A new return's date stays open to a user without the date right, unless the server's date is
    // enforced; a stored return's date only to one with it.
    const bool mayChangeDate =
        rights.holds(10) || (openedWith() == WindowRequest::Insert && settings.enforceServerDate == 0);
    date.setReadOnly(!mayChangeDate);
}

Answer ReturnForm::takeCompleted()
{
    if (onlyShown()) return Answer::Handled;
    if (isChange()) header.ChangedBy = GLO.CURRENTLOGIN;
    approval.rebuildAtOk();
    if (isInsert()) {
        if (!drawNumber()) return Answer::Handled;
        if (header.EntryDone_ == 0) {
            header.EntryDone_ = 1;
            writeHeader();
        }
        approval.approveAtSave();
    }
    staysOpenAfterInsert = config("IN_QuickForm4").number() == 1;
    return Answer::GoOn;
}

Answer ReturnForm::insertLineChecked()
{
    if (!rights.holds(1)) return Answer::Handled;
    if (refusesLineChange("insert")) return Answer::Handled;
    writeHeader();
    updateLine(WindowRequest::Insert);
    return Answer::Handled;
}

WindowResponse ReturnForm::updateLine(WindowRequest request)
{
    if (!returnLineForm) return WindowResponse::Cancelled;
    // A return that is only shown shows its lines too, and changes none.
    GLOBALREQUEST = onlyShown() && request == WindowRequest::Change ? WindowRequest::View : request;
    returnLineForm(static_cast<short>(openedWith()), price.usesPriceID, price.held, type.useOrder,
                   type.multipleOrder, type.useProject, settings.orderLookupVariant, 0, "C", price.versionNo);
    const auto response = GLOBALRESPONSE;
    if (response == WindowResponse::Completed && request == WindowRequest::Change) lines.reset();
    if (header.Approved == 1 || workingPeriodClosed() || header.Void_ == 1 || onlyShown() ||
        linesApproved()) {
        refreshShown();
        return response;
    }
    if (type.useOrder == 1 && type.multipleOrder == 0 && !header.OrderNo.empty())
        download.enable(!hasLines());
    // The line form and the database may have changed the header and its totals.
    header.reload();
    readTotals();
    if (type.handNumbered() && header.TrNo.str().starts_with(':')) header.TrNo.clear();
    if (openedWith() == WindowRequest::Change) {
        approval.rebuildAtOk();
        approval.setUp();
    }
    readShown();
    refreshShown();
    return response;
}

/// The shipped orders that the return may take goods back from; the picker's variant follows the type in
/// the type buffer.
Answer ReturnForm::lookUpOrder()
{
    buffer<QJTRTYPE>().fetch(header.TrType);
    lookUp(orderNo, shippedOrder.TRNo, SELECT_SO_SHIPPED);
    return Answer::Handled;
}

Answer ReturnForm::lookUpProject()
{
    lookUp(projectID, project.ProjectID, [] { SELECTQJPROJECTS_SHIP(); });
    return Answer::Handled;
}

} // namespace kestramole::returns

extern "C" void FSALESRETURN(short viewOnly)
{
    kestramole::runWindow<kestramole::returns::ReturnForm>(viewOnly);
}
