#include "src/shipments/order_reference.h"
#include "src/shared/refusal_texts.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/QJTRTYPE.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"
#include "src/shipments/shipment_form.h"

namespace kestramole::shipments {
namespace {

const Sql scanStatus{"SELECT GetStatusScanLot($1, $2)"};
const Sql insertLot{"SELECT IN_ShipmentInsertLot($1, $2, $3, $4, $5)"};

// What the download of an order will leave behind: its outstanding goods lines at locations that may not
// go below nothing, whose location holds less in the document's period than the line has left to ship;
// lines that may be shipped short are counted where asked.
const Sql shortLines{
    "SELECT count(*) FROM VSO_OUTSTANDING o JOIN INITEM i ON i.ItemID = o.ItemID"
    " LEFT JOIN INLOCATION l ON l.LocationID = o.LocationID"
    " WHERE o.TRNo = $1 AND i.ItemType <> 3 AND coalesce(l.AllowMinus, 0) = 0"
    "   AND coalesce((SELECT b.EndQty FROM VINITEMBALANCE b WHERE b.ItemID = o.ItemID"
    "                 AND b.LocationID = o.LocationID AND b.PeriodID = $2), 0) < o.QtyOutStanding"
    "   AND NOT ($3 AND EXISTS (SELECT FROM LOG_INTRANSNEGSTOCK n"
    "                           WHERE n.OrderNo = o.TRNo AND n.OrderLineNo = o.LineNo))"};
// The same, by item and warehouse: those of which the whole warehouse holds nothing in the period.
const Sql emptyWarehouses{
    "SELECT count(*) FROM (SELECT DISTINCT o.TRNo, o.ItemID, l.WarehouseID"
    "  FROM VSO_OUTSTANDING o JOIN INITEM i ON i.ItemID = o.ItemID"
    "  LEFT JOIN INLOCATION l ON l.LocationID = o.LocationID"
    "  WHERE o.TRNo = $1 AND i.ItemType <> 3 AND coalesce(l.AllowMinus, 0) = 0"
    "    AND coalesce((SELECT sum(b.EndQty) FROM VINITEMBALANCE b"
    "                  JOIN INLOCATION w ON w.LocationID = b.LocationID"
    "                  WHERE b.ItemID = o.ItemID AND w.WarehouseID = l.WarehouseID AND b.PeriodID = $2),"
    "                 0) <= 0) s"};
// The outstanding lines whose lots or serial numbers the user has to name: items kept by lot, in stock at a
// location that keeps lots.
const Sql linesNeedingLots{"SELECT count(*) FROM VSO_OUTSTANDING o JOIN INITEM i ON i.ItemID = o.ItemID"
                           " JOIN INLOCATION l ON l.LocationID = o.LocationID"
                           " WHERE o.TRNo = $1 AND i.Lot_ IN (1, 2) AND l.UseLot_ = 1"
                           "   AND coalesce((SELECT b.EndQty FROM VINITEMBALANCE b WHERE b.ItemID = o.ItemID"
                           "                 AND b.LocationID = o.LocationID AND b.PeriodID = $2), 0) > 0"};

/// The user's own choice to scan the lots of shipments rather than have them downloaded: 1 scans them.
/// Any other value but 0 still has the download tell which lots are left to be named by hand.
int lotScanSetting()
{
    return loginSetting("IN:NoDownloadLotShipment").number();
}

void acceptAs(Control& control, std::string_view value)
{
    control.field().assign(value);
    control.keepAccepted();
}

/// A value that the order gives stays as the order has it.
void lockToOrder(Control& entry, Control& lookup)
{
    entry.setEditable(false);
    lookup.disable();
}

} // namespace

OrderReference::OrderReference(ShipmentForm& owner)
    : form{owner}, prompt{"Order No:"}, orderNo{"", form.header.OrderNo, "@s15"}, lookup{"..."},
      noDownload{"Do not auto-download from SO", form.header.CounterCOAID}, scanGroup{"", Hidden},
      scanLot{"Scan Lot ID:", lotID, "@s30"}, scanQuantity{"", lotQuantity, "@n-14.4"}, add{"Add"}
{
    orderNo.tip = "Order No:";
    lookup.tip = "Look up the order";
    scanQuantity.tip = "Scanned quantity";
    orderNo.accepted = [this] { return acceptOrderNo(); };
    lookup.accepted = [this] {
        outstanding.TransCode = form.kind.forCustomer ? TransCode::SalesOrder : form.type.orderKind;
        form.lookUp(orderNo, outstanding.TRNo, [this] {
            // The order picker's variant follows the document's type, which it reads from the type buffer.
            buffer<QJTRTYPE>().fetch(form.header.TrType);
            SELECT_ORDERNO(outstanding.TransCode);
        });
        return Answer::GoOn;
    };
    noDownload.accepted = [this] {
        if (form.acceptingAll()) return Answer::GoOn;
        checkLinesAllowed();
        checkScanning();
        if (scanning) form.select(scanLot);
        return Answer::GoOn;
    };
    add.accepted = [this] { return addLot(); };
    // A scanner types the lot and ends it with Enter: the lot goes in at once with the quantity shown.
    scanLot.accepted = [this] {
        if (form.acceptedByEnter() && !form.acceptingAll()) form.post(add);
        return Answer::GoOn;
    };
    scanQuantity.accepted = [this] {
        if (form.acceptedByEnter() && !form.acceptingAll() && !lotID.empty()) form.post(add);
        return Answer::GoOn;
    };
}

Layout OrderReference::layout()
{
    return Column{Row{prompt, orderNo, lookup}, noDownload};
}

Layout OrderReference::scanLayout()
{
    return Group{scanGroup, {Row{scanLot, scanQuantity, add}}};
}

void OrderReference::checkScanning()
{
    scanning = !form.kind.forCustomer &&
               askServerOrEmpty<int>(scanStatus, form.header.SiteID, form.header.Sys) == 1 &&
               lotScanSetting() == 1;
    scanGroup.hide(!scanning);
    if (scanning) lotQuantity = 1_d;
    form.display();
}

/// A shipment names the order it delivers. Once chosen, the order decides the customers, the terms and
/// the currency, and the shipment's lines are downloaded from it.
Answer OrderReference::acceptOrderNo()
{
    if (form.acceptingAll() || form.header.OrderNo == orderNo.lastAccepted()) return Answer::GoOn;
    if (form.hasLines()) return form.refuse(orderNo, "It cannot be changed");
    const bool refused = refusesOrder();
    if (refused) {
        orderNo.restoreAccepted();
    } else {
        orderNo.keepAccepted();
        takeOrder();
    }
    form.display();
    checkLinesAllowed();
    if (!form.kind.forCustomer) {
        checkScanning();
        if (scanning) form.select(scanLot);
    }
    return refused ? Answer::Handled : Answer::GoOn;
}

bool OrderReference::refusesOrder()
{
    const auto& header = form.header;
    const short kind = form.kind.forCustomer ? TransCode::SalesOrder : form.type.orderKind;
    if (!outstanding.fetch(header.OrderNo, kind) || outstanding.TRDate > header.TrDate) return true;
    // A login limited to its site ships only that site's orders; a limit of any other kind ships none.
    if (GLO.SITEIDLIMITED == 1 && outstanding.SiteID != GLO.CURRENTSITEID) return true;
    if (GLO.SITEIDLIMITED != 0 && GLO.SITEIDLIMITED != 1) return true;
    if (!orderHeader.fetch(outstanding.SiteID, outstanding.Sys) || orderHeader.EntityID != header.EntityID)
        return true;
    // Drop shipments go from the supplier to the customer and never through a shipment of ours.
    QJTRTYPE orderType;
    return !orderType.fetch(orderHeader.TrType) || orderType.UseDropShipment != 0;
}

void OrderReference::takeOrder()
{
    auto& header = form.header;
    auto& customers = form.customers;
    auto& rates = form.rates;
    const auto& order = orderHeader;

    acceptAs(customers.billTo, order.CustBillTo);
    lockToOrder(customers.billTo, customers.billToLookup);
    customers.billToCustomer.fetch(header.CustBillTo);
    acceptAs(customers.sellTo, order.CustSellTo);
    lockToOrder(customers.sellTo, customers.sellToLookup);
    customers.sellToCustomer.fetch(header.CustSellTo);
    // The order's customer prices the shipment, from the list version of the shipment's date.
    if (auto& price = form.price; price.usesPriceID == 1) {
        const auto& priceID = customers.sellToCustomer.PriceID;
        const auto version = PriceVersion::lookUp(priceID, header.TrDate);
        if (const auto warning = PriceVersion::warning(version, priceID, header.TrDate); !warning.empty())
            warn(warning);
        if (version.outcome == PriceVersion::Outcome::NoPriceList ||
            version.outcome == PriceVersion::Outcome::NoVersion ||
            version.outcome == PriceVersion::Outcome::Unanswered) {
            header.PriceID.clear();
            price.versionNo = 0;
        } else if (header.PriceID != priceID || price.differsFrom(version)) {
            header.PriceID = priceID;
            price.take(version);
        }
    }
    if (form.kind.forCustomer) {
        // The customer shipment form lets the user deliver elsewhere than the order says.
        header.CustShipTo = order.CustShipTo;
        header.CustTaxTo = order.CustTaxTo;
    } else {
        acceptAs(customers.shipTo, order.CustShipTo);
        lockToOrder(customers.shipTo, customers.shipToLookup);
        acceptAs(customers.taxTo, order.CustTaxTo);
        lockToOrder(customers.taxTo, customers.taxToLookup);
    }
    customers.shipToCustomer.fetch(header.CustShipTo);
    customers.taxToCustomer.fetch(header.CustTaxTo);

    acceptAs(customers.terms, order.TOP_ID);
    customers.terms.disable();
    customers.fillTerms();
    header.TOP_days = order.TOP_days;
    acceptAs(rates.taxCalculation, order.TaxCalc);
    rates.taxCalculation.disable();
    acceptAs(customers.salesRep, order.SalesRepID);
    lockToOrder(customers.salesRep, customers.salesRepLookup);
    customers.rep.fetch(header.SalesRepID);
    header.DlvMtdID = order.DlvMtdID;
    customers.deliveryMethod.fetch(header.DlvMtdID);
    acceptAs(rates.currency, order.CurrencyID);
    rates.currency.disable();
    acceptAs(form.identity.projectID, order.ProjectID);
    form.identity.project.fetch(header.ProjectID);

    header.HeaderNote = order.HeaderNote;
    header.FooterNote = order.FooterNote;
    header.Expected_Dlv = order.Expected_Dlv;
    header.Expected_Arv = order.Expected_Arv;
    header.String1 = order.String1;
    header.String2 = order.String2;
    header.String3 = order.String3;
    header.String4 = order.String4;
    header.Numeric1 = order.Numeric1;
    if (!form.kind.forCustomer) header.Date1 = order.Date1;
    form.display();

    // The order's currency needs its rate in the periods the shipment already has.
    rates.readOrderCurrencyRates();
}

void OrderReference::checkLinesAllowed()
{
    auto& header = form.header;
    const auto& type = form.type;
    const bool forCustomer = form.kind.forCustomer;
    // A void document stays as it is in the customer shipment form, and so does one only shown.
    if (forCustomer && (header.Void_ == 1 || form.onlyShown())) return;

    const bool hasOrder = !header.OrderNo.empty();
    const int parents = forCustomer ? 0 : config("AR_UseParentCustomer").number();
    const bool ready =
        form.rates.commercialStandardRate != 0 && form.rates.commercialCurrencyRate != 0 &&
        !header.CustBillTo.empty() && (forCustomer || !header.CustSellTo.empty()) &&
        !header.CurrencyID.empty() && !header.TOP_ID.empty() &&
        (form.price.usesPriceID == 0 || (!header.PriceID.empty() && form.price.held != 1)) &&
        (type.useOrder == 0 || type.useOrder == 2 || type.multipleOrder == 1 || hasOrder) &&
        (type.useProject == 0 || !header.ProjectID.empty()) &&
        (forCustomer || type.workOrder == 0 || ((type.workOrder == 1 || type.useOrder == 2) && hasOrder)) &&
        (parents == 0 || (parents == 1 && !header.CustShipTo.empty() && !header.CustTaxTo.empty()));
    if (!ready) {
        form.enableLines(false);
        return;
    }
    // Viewing a document writes nothing, not even to download its order.
    const bool viewing = form.viewOnly() || form.openedWith() == WindowRequest::View;
    if (form.showsOrderNumber() && hasOrder && !viewing && !form.hasLines()) {
        forecastDownload();
        if (!forCustomer && form.openedWith() == WindowRequest::Change) header.ChangedBy = GLO.CURRENTLOGIN;
        // Written with its order and no lines, the header has the database download the order's lines.
        header.update();
        form.reloadLines();
        if (header.CounterCOAID == 0 && form.hasLines()) noDownload.disable();
        // The download may have changed the header too.
        header.reload();
        form.readShown();
    }
    form.enableLines(true);
}

void OrderReference::forecastDownload()
{
    const auto& header = form.header;
    const bool forCustomer = form.kind.forCustomer;
    const bool downloading = header.CounterCOAID == 0;
    const bool negativeStock = config("CheckNegativeStock_").number() != 0;
    // The customer shipment form tells of the lines short of stock even where it does not download them.
    if (!downloading && !(forCustomer && negativeStock)) return;
    const bool byWarehouse = !(forCustomer && negativeStock) && config("IN_ScopeDownloadLot").number() != 0;
    int skipped = 0;
    std::string_view skippedWhat = " item(s) is skipped because insufficient quantity";
    if (negativeStock && (byWarehouse || forCustomer)) {
        skipped = askServerOrEmpty<int>(shortLines, header.OrderNo, header.PeriodID, true);
        skippedWhat = " detail(s) is skipped because insufficient quantity";
    } else if (byWarehouse) {
        skipped = askServerOrEmpty<int>(emptyWarehouses, header.OrderNo, header.PeriodID);
    } else {
        skipped = askServerOrEmpty<int>(shortLines, header.OrderNo, header.PeriodID, false);
    }
    if (skipped > 0) warn(std::to_string(skipped) + std::string{skippedWhat});
    if (forCustomer || !downloading || lotScanSetting() == 0) return;
    if (const int manual = askServerOrEmpty<int>(linesNeedingLots, header.OrderNo, header.PeriodID);
        manual > 0)
        warn(translatedWith(manualLotsText, manual));
}

/// Adds a scanned lot to the line of its item, or to a new line, through the database.
Answer OrderReference::addLot()
{
    form.update();
    if (lotID.empty()) return form.stayOn(scanLot);
    const auto answer = askServerOrEmpty<std::string>(insertLot, lotID, form.header.SiteID, form.header.Sys,
                                                      lotQuantity, form.type.useOrder);
    if (answer.empty()) {
        warn("Failed insert Lot ID");
        form.display();
        return Answer::Handled;
    }
    if (answer == "Success")
        form.refreshShown();
    else
        warn(answer);
    lotID.clear();
    lotQuantity = 1_d;
    checkScanning();
    form.select(scanLot);
    return Answer::GoOn;
}

} // namespace kestramole::shipments
