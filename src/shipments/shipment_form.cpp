#include "src/shipments/shipment_form.h"

#include "platform/access/user.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/suite/suite_windows.h"
#include "platform/ui/message.h"
#include "src/code_lists/code_lists.h"
#include "src/frame/frame.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"
#include "src/shipments/ok_checks.h"
#include "src/shipments/shipments.h"

namespace kestramole::shipments {
namespace {

const Sql serverClock{"SELECT current_date, localtime(0)"};

} // namespace

ShipmentForm::ShipmentForm(ShipmentFormKind formKind, short viewFlag)
    : HeaderForm{formKind.accessName, "Update the INTransHdr File", viewFlag}, kind{std::move(formKind)},
      lines{line,
            {
                .name = "SQL6",
                .joins = {{&lineQuantity, same(lineQuantity.SiteID, line.SiteID) &&
                                              same(lineQuantity.Sys, line.Sys) &&
                                              same(lineQuantity.LineNo, line.LineNo)}},
                .columns =
                    {
                        {"No", line.LineNo, "@n5", 20},
                        {"Item ID", line.ItemID, "@s30", 60},
                        {"Description", line.Description, "@s50", 120},
                        {"Location", line.LocationID, "@s10", 40},
                        {"Qty", lineQuantity.QtyCalc, "@n-25.2", 75},
                        {"Unit", lineQuantity.UnitCalc, "@s5", 20},
                        {"Qty", line.ShippingQty, "@n-25.2", 40},
                        {"Unit", line.ShippingUnit, "@s5", 20},
                        {"Unit Price", line.UnitPrice, "@n-21.2", 45},
                        {"Gross Amount", line.GrossAmt, "@n-21.2", 75},
                        {"Disc Amt", line.DiscAmt, "@n-21.2", 40},
                    },
            }},
      customers{*this,
                {
                    .billTo = SELECTBILLTOCUSTOMER,
                    .sellTo = SELECTSELLTOCUSTOMER,
                    .shipTo = SELECTARCUSTOMER2,
                    .taxTo = SELECTTAXTOCUSTOMER1,
                    .salesRep = TARSALESREP2,
                    .deliveryMethod = TQJDELIVERYMTD,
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
      remarks{FINADDREMARKS}, rights{kind.accessName,
                                     kind.forCustomer ? customerFormRights() : shipmentRights(),
                                     Rights::WithoutAccess::PrimeInsertUnseen}
{
    captions = {"View Record", "Shipment - Record Will Be Added", "Shipment - Record Will Be Changed"};
    // The row is stored as soon as it is primed: the database numbers it, and its lines refer to it.
    storesOnPrime = true;
}

std::vector<Right> ShipmentForm::shipmentRights()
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
        {8, "EntityID", hides(identity.entityGroup)},
        {9, "Immediate", hides(immediate)},
        {10, "Change TrDate"},
        {11, "Download", hides(order.noDownload)},
        {12, "Sales Rep", disables(customers.salesRep, customers.salesRepLookup)},
        {13, "InvDisc", hides(invoiceDiscount)},
        {14, "ExtField1", hides(extra.codes[0].group)},
        {15, "ExtField2", hides(extra.codes[1].group)},
        {16, "ExtField3", hides(extra.codes[2].group)},
        {17, "ExtField4", hides(extra.codes[3].group)},
        {18, "ExtField5", hides(extra.numberGroup)},
        {19, "Insert Remarks", hides(remarks.insert)},
        {20, "Change Remarks", hides(remarks.change)},
        {21, "Delete Remarks", hides(remarks.remove)},
        {22, "TrTime", makesReadOnly(identity.time)},
        {23, "TaxCalc", disables(rates.taxCalculation)},
        {24, "ExtField6", hides(extra.dateGroup)},
        {25, "Remarks", hides(remarksPage)},
        // The scan-lot area is for users who are trusted to scan; a supervisor always sees it.
        {26, "Restrict Scan Lot ID", hides(order.scanGroup), true},
    };
}

std::vector<Right> ShipmentForm::customerFormRights()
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
        {9, "Immediate", hides(immediate)},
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

Layout ShipmentForm::layout()
{
    return Column{
        Tabs{tabs,
             {
                 Tab{idPage,
                     {Row{identity.layout(), Column{order.layout(), identity.projectLayout(), immediate,
                                                    changeInvoiceDiscount, order.scanLayout()}},
                      Group{linesPanel, {lines, Buttons{insertLine, changeLine, deleteLine}}},
                      Row{Group{totalsPanel,
                                {Row{Column{gross, discountAndRounding}, Column{taxAmount, netAmount}}}},
                          Column{controlTotal, invoiceDiscount}}}},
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

Answer ShipmentForm::init()
{
    rememberOpening();
    settings.clearEntity = config("UseClearEntityOnTRType_").isOn();
    settings.quickForm = config("IN_QuickForm3").isOn();
    settings.secondQuantity = config("IN_DisplaySecQty3").isOn();
    settings.orderLookupVariant = static_cast<short>(preserved("SO_Lookup_Bremtal").number());
    staysOpenAfterInsert = settings.quickForm;
    showLineColumns();

    extra.arrange();
    identity.fillTypes(settings.clearEntity, kind.forCustomer);
    identity.fillEntities();
    rates.fillCurrencies();
    type = DocumentType::of(header.TrType);
    readShown();
    setUpLists();
    if (isChange()) approval.showCharacteristics();
    return Answer::GoOn;
}

void ShipmentForm::primeFields()
{
    header.SiteID = GLO.CURRENTSITEID;
    header.PeriodID = GLO.CURRENTPERIOD;
    header.EntityID = GLO.CURRENTENTITYID;
    header.TrType = GLO.INTRTYPE;
    header.TaxCalc = "N";
    header.TransCode = TransCode::Shipment;
    header.CreatedBy = GLO.CURRENTLOGIN;
    header.CounterCOAID = GLO.SHIPMENTBC != 0 ? 1 : GLO.NODOWNLOAD;
    header.INVDISCCHANGED = 0;
    const auto [today, now] = serverClock.row<Date, Time>();
    serverDate = today;
    header.TrDate = today;
    header.TrTime = now;
    header.Expected_Dlv = today;
    header.Expected_Arv = today;
}

Answer ShipmentForm::primeUpdate()
{
    if (isDelete() && (header.Approved == 1 || linesApproved())) {
        warn("Approved transaction cannot be deleted.");
        return Answer::Handled;
    }
    return Answer::GoOn;
}

Answer ShipmentForm::takeAccepted(Control& control)
{
    if (&control == &ok) return checkBeforeOk(*this);
    return Answer::GoOn;
}

Answer ShipmentForm::takeCompleted()
{
    if (isChange()) header.ChangedBy = GLO.CURRENTLOGIN;
    if (!approval.rebuildAtOk()) return Answer::Handled;
    if (!isInsert()) return Answer::GoOn;
    if (const auto ownType = DocumentType::of(header.TrType.str());
        ownType.found && !ownType.handNumbered()) {
        // A document without its number is not saved; the drawing has told why.
        const auto number = INGETNEWTRNO(header.TrType.str(), header.PeriodID);
        if (number.empty()) return Answer::Handled;
        header.TrNo = number;
        header.update();
    }
    approval.approveAtSave();
    return Answer::GoOn;
}

Answer ShipmentForm::takeNewSelection(Browse& list)
{
    if (&list == &approval.approvals) approval.followSelection();
    return Answer::GoOn;
}

void ShipmentForm::afterEvent()
{
    GLO.SITEID = header.SiteID;
    GLO.SYS = header.Sys;
    GLO.APP = "IN";
    GLO.TRANSCODE = TransCode::Shipment;
}

/// The line list shows the quantity in the shipping unit or in the line's own unit, never both.
void ShipmentForm::showLineColumns()
{
    const bool shippingUnit = GLO.USESHIPPINGUNIT == 1;
    lines.setColumnWidth(lineQuantity.QtyCalc, shippingUnit ? 0 : 75);
    lines.setColumnWidth(lineQuantity.UnitCalc, shippingUnit ? 0 : 20);
    lines.setColumnWidth(line.ShippingQty, shippingUnit ? 40 : 0);
    lines.setColumnWidth(line.ShippingUnit, shippingUnit ? 20 : 0);
}

void ShipmentForm::readShown()
{
    identity.readShown();
    customers.readShown();
    customers.fillTerms();
    rates.readRates();
    totals.fetch(header.SiteID, header.Sys);
    taxTotal = header.NetAmt - totals.Taxable - totals.Rounding;
}

void ShipmentForm::setUpLists()
{
    lines.setFilter(is(line.SiteID, header.SiteID) && is(line.Sys, header.Sys));
    lines.resetToTop();
    approval.setUp();
    remarks.setUp(header.SiteID, header.Sys, "IN");
}

/// Lines approved by someone else meanwhile leave nothing of the header to change.
void ShipmentForm::lockForApprovedLines()
{
    const std::initializer_list<Control*> locked{
        &changeInvoiceDiscount,
        &identity.entityList,
        &identity.date,
        &identity.time,
        &identity.manualRef,
        &identity.otherRef,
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
        &linesPanel,
        &approval.panel,
        &approval.approve,
        &ok,
    };
    for (auto* control : locked) control->disable();
}

void ShipmentForm::checkLinesAllowed()
{
    order.checkLinesAllowed();
}

void ShipmentForm::enableLines(bool enabled)
{
    linesPanel.enable(enabled);
    ok.enable(enabled);
}

void ShipmentForm::reloadLines()
{
    lines.reset();
}

} // namespace kestramole::shipments

using namespace kestramole;

extern "C" void FSHIPMENT(short viewFlag)
{
    runWindow<shipments::ShipmentForm>(shipments::ShipmentFormKind{"fShipment", false}, viewFlag);
}

extern "C" void FSHIPMENTCUST(short viewFlag)
{
    runWindow<shipments::ShipmentForm>(shipments::ShipmentFormKind{"fShipmentCust", true}, viewFlag);
}
