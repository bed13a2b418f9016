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
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"
#include "src/shipments/shipments.h"

namespace kestramole::returns {

ReturnLineForm returnLineForm = FSALESRETURNDTL;

namespace {

const Sql serverClock{"SELECT current_date, localtime(0)"};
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
const Sql typeAllowedToLogin{"SELECT EXISTS (SELECT FROM QJTRTYPEUSERS WHERE TrType = $1 AND LoginID = $2)"};
const Sql entitiesOfLogin{
    "SELECT EntityID, EntityID FROM QJENTITY WHERE EntityID BETWEEN $1 AND $2 ORDER BY EntityID"};
// The guards of the line list ask the database, not the buffer: another user may have approved or voided
// the return since the form opened.
const Sql headerApproved{
    "SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Approved = 1)"};
const Sql headerVoid{"SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Void_ = 1)"};
const Sql stampLines{"UPDATE INTRANSDTL SET Changed_by = $3 WHERE SiteID = $1 AND Sys = $2"};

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

bool periodClosed(const QJPERIOD& period)
{
    return period.Closed != 0;
}

} // namespace

ReturnForm::ReturnForm(short viewOnly)
    : HeaderForm{"fSalesReturn", "Update the INTransHdr File", viewOnly},
      lines{line,
            {
                .name = "SQL6",
                .joins = {{&lineQuantity, same(lineQuantity.SiteID, line.SiteID) &&
                                              same(lineQuantity.Sys, line.Sys) &&
                                              same(lineQuantity.LineNo, line.LineNo)}},
                .columns = lineColumns(line, lineQuantity),
            }},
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
                    },
                .holdApproval =
                    [this] {
                        approval.panel.disable();
                        approval.approve.disable();
                    },
                .missingRateIsZero = true,
            }},
      extra{*this,
            {.kind = "Sales Return",
             .pickers = {TQJHEADER1, TQJHEADER2, TQJHEADER3, TQJHEADER4},
             .page = &extraPage}},
      remarks{FINADDREMARKS}, rights{"fSalesReturn", returnRights(), Rights::WithoutAccess::PrimeInsertUnseen}
{
    captions = {"View Record", "Sales Return - Record Will Be Added",
                "Sales Return - Record Will Be Changed"};
    lines.pressesButtons(insertLine, changeLine, deleteLine);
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
    changeLine.accepted = [this] { return changeLineChecked(); };
    deleteLine.accepted = [this] { return deleteLineChecked(); };
    remarks.insert.accepted = [this] { return updateRemark(WindowRequest::Insert, 18); };
    remarks.change.accepted = [this] { return updateRemark(WindowRequest::Change, 19); };
    remarks.remove.accepted = [this] { return updateRemark(WindowRequest::Delete, 20); };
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
        {9, "Immediate", hides(immediate)},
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
    return Column{
        Tabs{tabs,
             {
                 Tab{idPage,
                     {Row{Column{trNo, typeList, Group{entityGroup, {Row{entityList, entityName}}},
                                 Row{date, time}, manualRef, otherRef},
                          Column{Row{orderNo, orderLookup}, Row{projectID, projectLookup, projectName},
                                 download, changeInvoiceDiscount, immediate}},
                      Group{linesPanel, {lines, Buttons{insertLine, changeLine, deleteLine}}},
                      Row{Group{totalsPanel,
                                {Row{Column{gross, discountAndRounding}, Column{taxAmount, netAmount}}}},
                          Column{controlTotal, Buttons{invoiceDiscount, fromShipment}}}}},
                 Tab{ratesPage, {rates.layout()}},
                 Tab{customerPage, {customers.layout()}},
                 Tab{shippingPage,
                     {customers.shippingLayout(), expectedDelivery, expectedArrival, shipToNote}},
                 Tab{headerNotePage, {headerNote}},
                 Tab{footerNotePage, {footerNote}},
                 Tab{extraPage, {extra.layout()}},
                 Tab{remarksPage, {remarks.layout()}},
                 Tab{approvalPage, {approval.layout()}},
             }},
        OkCancel{},
    };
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
    const bool shippingUnit = GLO.USESHIPPINGUNIT == 1;
    lines.setColumnWidth(lineQuantity.QtyCalc, shippingUnit ? 0 : 75);
    lines.setColumnWidth(lineQuantity.UnitCalc, shippingUnit ? 0 : 20);
    lines.setColumnWidth(line.ShippingQty, shippingUnit ? 40 : 0);
    lines.setColumnWidth(line.ShippingUnit, shippingUnit ? 20 : 0);
    const auto quantity = config("IN_QtyFormat4", "2").text() == "4" ? "@n-25.4" : "@n-25.2";
    lines.setColumnPicture(lineQuantity.QtyCalc, quantity);
    lines.setColumnPicture(line.ShippingQty, quantity);
    controlTotal.setPicture(quantity);
    lines.setColumnPicture(line.UnitPrice, GLO.PICTUREPRICE == 4 ? "@n-25.4" : "@n-21.2");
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
    lines.setFilter(is(line.SiteID, header.SiteID) && is(line.Sys, header.Sys));
    lines.resetToTop();
    approval.setUp();
    remarks.setUp(header.SiteID, header.Sys, "IN");
    publishDocument();
}

void ReturnForm::publishDocument()
{
    GLO.SITEID = header.SiteID;
    GLO.SYS = header.Sys;
    GLO.APP = "IN";
}

void ReturnForm::primeFields()
{
    header.SiteID = GLO.CURRENTSITEID;
    header.PeriodID = GLO.CURRENTPERIOD;
    header.EntityID = GLO.CURRENTENTITYID;
    header.TrType = GLO.INTRTYPE;
    header.TaxCalc = "N";
    header.TransCode = TransCode::SalesReturn;
    header.CreatedBy = GLO.CURRENTLOGIN;
    header.INVDISCCHANGED = 0;
    header.EntryDone_ = 0;
    header.CounterCOAID = 0;
    const auto [today, now] = serverClock.row<Date, Time>();
    header.TrDate = today;
    header.TrTime = now;
    header.Expected_Dlv = today;
    header.Expected_Arv = today;

    // A default type that the login may not use, or that is no return's, decides nothing.
    type = DocumentType::of(header.TrType);
    if (type.found && (!askServer<bool>(typeAllowedToLogin, header.TrType, GLO.CURRENTLOGIN) ||
                       fetched<QJTRTYPE>(header.TrType).TransCode != TransCode::SalesReturn))
        type = {};
    price = {};
    if (!type.found) return;
    if (!settings.clearEntity) header.EntityID = type.entityID.empty() ? GLO.CURRENTENTITYID : type.entityID;
    header.TaxCalc = type.taxCalc;
    price.usesPriceID = type.usePriceList == 1 ? 1 : 0;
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
            warn("It cannot be deleted.");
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
        for (auto [entry, lookup] :
             {std::pair<Control*, Control*>{&customers.billTo, &customers.billToLookup},
              {&customers.sellTo, &customers.sellToLookup},
              {&customers.salesRep, &customers.salesRepLookup}}) {
            entry->setEditable();
            entry->skip(false);
            lookup->enable();
        }
        customers.terms.enable();
        rates.taxCalculation.enable();
        rates.currency.enable();
    }
    setUpLists();
    primeNewReturn();
    // The rates shown are those of the new return's periods, none until its date finds them.
    rates.commercialStandardRate = 0;
    rates.commercialCurrencyRate = 0;
    rates.taxStandardRate = 0;
    rates.taxCurrencyRate = 0;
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
    immediateApprove = GLO.IMMEDIATEAPPROVE;
    immediate.enable(GLO.IMMEDIATEAPPROVE != 0);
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
    immediateApprove = 0;
    immediate.disable();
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
    rates.commercialStandardRate = 0;
    rates.commercialCurrencyRate = 0;
    rates.taxStandardRate = 0;
    rates.taxCurrencyRate = 0;
    readShown();
    const bool withLines = hasLines();
    fromShipment.enable(withLines);
    invoiceDiscount.enable(withLines);
    if (viewOnly()) {
        ok.disable();
        asksBeforeCancel = false;
        for (auto& code : extra.codes) {
            code.entry.disable();
            code.lookup.disable();
        }
        extra.number.disable();
        extra.date.disable();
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
        for (auto [entry, lookup] :
             {std::pair<Control*, Control*>{&customers.billTo, &customers.billToLookup},
              {&customers.sellTo, &customers.sellToLookup},
              {&customers.salesRep, &customers.salesRepLookup}}) {
            entry->setEditable(false);
            entry->skip();
            lookup->disable();
        }
        customers.terms.disable();
        rates.currency.disable();
        rates.taxCalculation.disable();
    }
    const bool showsProject = type.useProject == 1;
    for (Control* control : std::initializer_list<Control*>{&projectID, &projectLookup, &projectName})
        control->hide(!showsProject);
    projectID.setEditable(false);
    projectID.skip();
    projectLookup.disable();
}

void ReturnForm::readPriceVersionOfStored()
{
    price = {};
    price.usesPriceID = type.usePriceList == 1 ? 1 : 0;
    if (price.usesPriceID == 0) return;
    const auto found = PriceVersion::lookUp(header.PriceID.str(), header.TrDate);
    if (found.outcome == PriceVersion::Outcome::Unanswered) return;
    if (found.outcome == PriceVersion::Outcome::NoPriceList ||
        found.outcome == PriceVersion::Outcome::NoVersion) {
        warn(PriceVersion::warning(found, header.PriceID.str(), header.TrDate));
        return;
    }
    if (found.outcome == PriceVersion::Outcome::Held)
        warn(PriceVersion::warning(found, header.PriceID.str(), header.TrDate));
    price.take(found);
}

std::vector<Control*> ReturnForm::lockedControls()
{
    std::vector<Control*> controls{
        &changeInvoiceDiscount,
        &date,
        &time,
        &manualRef,
        &otherRef,
        &rates.currency,
        &rates.taxPeriod,
        &rates.taxPeriodLookup,
        &customers.billTo,
        &customers.billToLookup,
        &customers.sellTo,
        &customers.sellToLookup,
        &customers.shipTo,
        &customers.shipToLookup,
        &customers.taxTo,
        &customers.taxToLookup,
        &customers.salesRep,
        &customers.salesRepLookup,
        &customers.terms,
        &rates.taxCalculation,
        &customers.delivery,
        &customers.deliveryLookup,
        &expectedDelivery,
        &expectedArrival,
        &shipToNote,
        &headerNote,
        &footerNote,
        &extra.number,
        &extra.date,
        &entityList,
    };
    for (auto& code : extra.codes) {
        controls.push_back(&code.entry);
        controls.push_back(&code.lookup);
    }
    return controls;
}

void ReturnForm::lockStored()
{
    if (locked()) {
        for (auto* control : lockedControls()) control->disable();
        linesPanel.enable();
        enableLineButtons(false, true, false);
        if (header.Approved == 1) approvalPage.setCaption("Approved");
    } else if (price.blocksLines()) {
        warn(PriceVersion::warning({PriceVersion::Outcome::Held}, header.PriceID.str(), header.TrDate));
        linesPanel.enable();
        enableLineButtons(false, true, false);
    } else {
        linesPanel.enable();
        enableLineButtons(true, true, true);
    }
    QJPERIOD period;
    period.fetch(GLO.CURRENTPERIOD);
    const bool remarksLocked = header.Posted == 1 || header.Void_ == 1 || onlyShown() || periodClosed(period);
    remarks.insert.enable(!remarksLocked);
    remarks.remove.enable(!remarksLocked);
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

void ReturnForm::readTotals()
{
    // A return without lines has no totals row: it shows zeros, not the totals of another document.
    if (!totals.fetch(header.SiteID, header.Sys)) totals.clear();
    taxTotal = header.NetAmt - totals.Taxable - totals.Rounding;
}

void ReturnForm::refreshShown()
{
    entity.fetch(header.EntityID);
    entityDescription = entity.Description;
    project.fetch(header.ProjectID);
    customers.readShown();
    rates.commercial.fetch(header.XRPeriod);
    rates.tax.fetch(header.XRPeriodTax);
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

void ReturnForm::enableLines(bool enabled)
{
    linesPanel.enable(enabled);
    enableLineButtons(enabled, enabled, enabled);
    ok.enable(enabled && !onlyShown());
}

void ReturnForm::holdLines()
{
    linesPanel.disable();
    enableLineButtons(false, false, false);
}

void ReturnForm::reloadLines()
{
    lines.reset();
}

void ReturnForm::enableLineButtons(bool insert, bool change, bool remove)
{
    insertLine.enable(insert);
    changeLine.enable(change);
    deleteLine.enable(remove);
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
        const bool approved = header.Approved == 1 || linesApproved() || onlyShown();
        if (approved)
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
    if (!approval.rebuild()) return Answer::Handled;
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

/// A new return takes its type's next number, and keeps it in the database before anything else happens.
/// One for which no number can be drawn stays under its temporary number, unsaved.
bool ReturnForm::drawNumber()
{
    const auto numbered = fetched<QJTRTYPE>(header.TrType);
    // A number drawn by an earlier OK that did not get through stays the return's.
    if (!numbered.isStored() || numbered.Numbering == "1" ||
        (!drawnNumber_.empty() && header.TrNo == drawnNumber_))
        return true;
    const auto number = INGETNEWTRNO(header.TrType.str(), header.PeriodID);
    if (number.empty()) {
        warn("No number could be drawn for this sales return.|It is kept under its temporary number and not "
             "saved.");
        return false;
    }
    header.TrNo = number;
    drawnNumber_ = header.TrNo;
    display();
    writeHeader();
    return true;
}

void ReturnForm::save()
{
    if (onlyShown()) return;
    Form::save();
}

Answer ReturnForm::insertLineChecked()
{
    if (!rights.holds(1)) return Answer::Handled;
    if (askServer<bool>(headerApproved, header.SiteID, header.Sys) || linesApproved()) {
        message("Cannot insert approved transaction");
        return Answer::Handled;
    }
    if (askServer<bool>(headerVoid, header.SiteID, header.Sys)) {
        message("Cannot insert voided transaction");
        return Answer::Handled;
    }
    writeHeader();
    updateLine(WindowRequest::Insert);
    return Answer::Handled;
}

Answer ReturnForm::changeLineChecked()
{
    if (!rights.holds(2) || !lines.hasRows()) return Answer::Handled;
    writeHeader();
    updateLine(WindowRequest::Change);
    return Answer::Handled;
}

Answer ReturnForm::deleteLineChecked()
{
    if (!rights.holds(3) || !lines.hasRows()) return Answer::Handled;
    if (askServer<bool>(headerApproved, header.SiteID, header.Sys) || linesApproved()) {
        message("Cannot delete approved transaction");
        return Answer::Handled;
    }
    if (askServer<bool>(headerVoid, header.SiteID, header.Sys)) {
        message("Cannot delete voided transaction");
        return Answer::Handled;
    }
    // Every line shows who last changed the return's lines.
    callRoutine(stampLines, header.SiteID, header.Sys, GLO.CURRENTLOGIN);
    writeHeader();
    updateLine(WindowRequest::Delete);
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
    QJPERIOD period;
    period.fetch(GLO.CURRENTPERIOD);
    if (header.Approved == 1 || periodClosed(period) || header.Void_ == 1 || onlyShown() || linesApproved()) {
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
        approval.rebuild();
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

Answer ReturnForm::updateRemark(WindowRequest request, int right)
{
    if (!rights.holds(right)) return Answer::Handled;
    if (request != WindowRequest::Insert && !remarks.remarks.hasRows()) return Answer::Handled;
    publishDocument();
    // A return that is only shown shows its remarks too, and changes none.
    remarks.remarks.callUpdate(onlyShown() && request == WindowRequest::Change ? WindowRequest::View
                                                                               : request);
    return Answer::Handled;
}

} // namespace kestramole::returns

extern "C" void FSALESRETURN(short viewOnly)
{
    kestramole::runWindow<kestramole::returns::ReturnForm>(viewOnly);
}
