/*
 * Applies the rules of a sales return while its form is filled in and once more before OK. The
 * constructor hangs a handler on each control concerned; a handler that refuses a value puts the
 * last accepted one back or clears it, and one that agrees keeps it as accepted. The handlers
 * share the form's header, type, price, rates and customers, so what one field settles decides
 * what the others may do. Order, project, date and type lead on to lineEntryReadiness, which opens
 * or closes the lines and writes the header when an order's goods are to come in.
 */
#include "src/returns/return_rules.h"

#include "platform/access/user.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "platform/values/text.h"
#include "records/ARSALESREPDTL.h"
#include "records/QJPERIOD.h"
#include "records/QJTRTYPE.h"
#include "records/QJXRPERIOD.h"
#include "src/pickers/pickers.h"
#include "src/returns/return_form.h"
#include "src/returns/return_order.h"
#include "src/returns/returns.h"
#include "src/shared/exception_log.h"
#include "src/shared/refusal_texts.h"
#include "src/shared/server_calls.h"
#include "src/shipments/shipments.h"

namespace kestramole::returns {
namespace {

// A return without a row in the view is asked about with the amount 0.
const Sql approvalSetCovers{"SELECT QJApproval_PK($1, coalesce((SELECT NetAmt1 FROM VSUMINTRANSDTL"
                            " WHERE SiteID = $2 AND Sys = $3), 0))"};

// The return's own row is left out by SiteID and Sys, so a saved return does not collide with its
// own number.
const Sql numberInUse{
    "SELECT EXISTS (SELECT FROM INTRANSHDR WHERE TrNo = $1 AND (SiteID <> $2 OR Sys <> $3))"};
// The newest of the sales orders that the return's lines were taken from.
const Sql newestOrderOfLines{
    "SELECT max(o.TrDate) FROM INTRANSDTL d JOIN PSTRANSHDR o ON o.TrNo = d.OrderNo"
    " WHERE d.SiteID = $1 AND d.Sys = $2 AND NOT (coalesce(d.OrderNo, '') = '' AND d.OrderLineNo = 0)"};
const Sql orderDate{"SELECT TrDate FROM PSTRANSHDR WHERE TrNo = $1"};
// The newest of the shipments whose goods the return's lines give back.
const Sql newestShipmentOfLinks{
    "SELECT max(s.TrDate) FROM INRETURNDTL r JOIN INTRANSHDR s ON s.TrNo = r.ShipmentNo"
    " WHERE r.SiteID = $1 AND r.Sys = $2"};
const Sql lineOfReturn{"SELECT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2)"};

constexpr std::string_view cannotChange = "It cannot be changed";
constexpr std::string_view reopenToRefresh = "Changes will be refreshed after window is reopened";

/// A value that the order gives stays as the order has it.
void lockToOrder(Entry& entry, PushButton& lookup)
{
    entry.setEditable(false);
    lookup.disable();
}

} // namespace

ReturnRules::ReturnRules(ReturnForm& owner) : form{owner}
{
    // The handlers capture this object, so it must live as long as the form can call them. Those
    // that check a typed or chosen value let it pass while the form accepts all its fields
    // together; what must hold at OK has to be in checkBeforeOk.
    form.orderNo.accepted = [this] { return acceptOrderNo(); };
    form.projectID.accepted = [this] { return acceptProject(); };
    form.trNo.accepted = [this] { return acceptNumber(); };
    form.date.accepted = [this] { return acceptDate(); };
    form.typeList.accepted = [this] { return acceptType(); };
    form.entityList.accepted = [this] { return acceptEntity(); };
    form.changeInvoiceDiscount.accepted = [this] { return acceptInvoiceDiscountBox(); };
    form.invoiceDiscount.accepted = [this] { return openInvoiceDiscount(); };
    form.fromShipment.accepted = [this] { return openLinks(); };
    // Ticking the box downloads the order's goods, once the header is complete.
    form.download.accepted = [this] {
        if (!form.acceptingAll()) lineEntryReadiness();
        return Answer::GoOn;
    };
}

// Closes the lines as long as readyForLines says no. Otherwise it opens them, after bringing in
// the goods of the order if the type takes one order, the header names it and there are no lines
// yet. Because of that last condition a later call, with the goods already there, writes nothing
// again.
void ReturnRules::lineEntryReadiness()
{
    auto& header = form.header;
    const auto& type = form.type;
    const LineEntryState state{
        .useOrder = type.useOrder,
        .multipleOrder = type.multipleOrder,
        .usePriceID = form.price.usesPriceID,
        .priceHeld = form.price.held,
        .useProject = type.useProject,
        .standardRate = form.rates.commercialStandardRate,
        .currencyRate = form.rates.commercialCurrencyRate,
    };
    if (!readyForLines(header, state)) {
        form.enableLines(false);
        return;
    }
    // A return that is only looked at downloads nothing.
    if (type.useOrder == 1 && type.multipleOrder == 0 && !header.OrderNo.empty() && !form.onlyShown() &&
        !form.hasLines()) {
        // CounterCOAID decides about the warning and about disabling the box below; the header is
        // written whatever its value.
        if (header.CounterCOAID == 1)
            if (const int byHand = linesNeedingLots(header.OrderNo.str()); byHand > 0)
                form.showWarning(translatedWith(manualLotsText, byHand));
        // The write can bring lines in, which is why hasLines is asked again after it. Only then
        // are the header and the lines read back, so that the form shows what the database holds
        // now.
        form.writeHeader();
        if (form.hasLines() && header.CounterCOAID == 1) form.download.disable();
        header.reload();
        form.readShown();
        form.reloadLines();
        form.display();
    }
    form.enableLines(!form.onlyShown());
}

Answer ReturnRules::acceptOrderNo()
{
    auto& header = form.header;
    auto& orderNo = form.orderNo;
    if (form.acceptingAll()) return Answer::GoOn;
    // Worked out before the test for an unchanged number, so that a gift is refused even when the
    // same order is accepted again. The other reasons count only for a new number.
    const auto refusal = refusalOfOrder(header);
    if (refusal == OrderRefusal::Gift) {
        form.showWarning("Can not return from SO with gift");
        // Cleared and not restored, since the last accepted number may be this very order.
        header.OrderNo.clear();
        form.display();
        return Answer::Handled;
    }
    // An unchanged number stops here, and the order's values are not copied over the header a
    // second time.
    if (header.OrderNo == orderNo.lastAccepted()) return Answer::GoOn;
    if (form.hasLines()) return form.refuse(orderNo, cannotChange);
    // The old number comes back without a word; only the gift is explained to the user.
    if (refusal != OrderRefusal::None) {
        orderNo.restoreAccepted();
        form.display();
        return Answer::Handled;
    }
    orderNo.keepAccepted();
    // refusalOfOrder read the order into buffers of its own. It is fetched again into the members,
    // because takeOrderOfHeader copies from orderHeader.
    shippedOrder.fetch(header.OrderNo, 52);
    orderHeader.fetch(shippedOrder.SiteID, shippedOrder.Sys);
    takeOrderOfHeader();
    form.display();
    lineEntryReadiness();
    return Answer::GoOn;
}

// Needs orderHeader to hold the accepted order. Copies its values, locks the fields that must
// follow it, and then settles price list and rates, which depend on the copied customer and
// currency.
void ReturnRules::takeOrderOfHeader()
{
    auto& header = form.header;
    auto& customers = form.customers;
    auto& rates = form.rates;
    takeOrder(header, orderHeader);

    // The values were set by code and not typed. Keeping them as accepted makes a later restore
    // return to the order's values, and a later comparison see no change.
    for (Control* taken : std::initializer_list<Control*>{
             &customers.billTo, &customers.sellTo, &customers.shipTo, &customers.taxTo, &customers.terms,
             &rates.taxCalculation, &customers.salesRep, &rates.currency, &form.projectID})
        taken->keepAccepted();
    // Ship-to and tax-to are taken from the order as well but are not locked here.
    lockToOrder(customers.billTo, customers.billToLookup);
    lockToOrder(customers.sellTo, customers.sellToLookup);
    lockToOrder(customers.salesRep, customers.salesRepLookup);
    customers.terms.disable();
    rates.taxCalculation.disable();
    rates.currency.disable();
    // Comes before the pricing below, which takes the price list from sellToCustomer.
    customers.readShown();
    customers.fillTerms();
    form.project.fetch(header.ProjectID);

    // The order's customer prices the return, from the list version of the return's date.
    if (auto& price = form.price; price.usesPriceID == 1) {
        const auto& priceID = customers.sellToCustomer.PriceID;
        const auto version = PriceVersion::lookUp(priceID, header.TrDate);
        if (const auto warning = PriceVersion::warning(version, priceID, header.TrDate); !warning.empty())
            form.showWarning(warning);
        // A held version is taken over too, after its warning; readyForLines keeps the lines
        // closed while price.held is 1.
        if (version.outcome == PriceVersion::Outcome::Found ||
            version.outcome == PriceVersion::Outcome::Held) {
            if (header.PriceID != priceID || price.differsFrom(version)) {
                header.PriceID = priceID;
                price.take(version);
            }
        } else {
            // Without a list or a version the price list is emptied, and that alone keeps the
            // lines closed. When the lookup got no answer nothing is known against the list, so
            // its ID stays and only the version number goes to 0.
            if (version.outcome != PriceVersion::Outcome::Unanswered) header.PriceID.clear();
            price.versionNo = 0;
        }
    }
    // The ship-to's own rule looks at the customer that the order ships to.
    form.post(customers.shipTo);

    // The order's currency needs its rate in the periods that the return already has; none is 0.
    rates.readOrderCurrencyRates();
}

Answer ReturnRules::acceptProject()
{
    auto& header = form.header;
    auto& projectID = form.projectID;
    if (form.acceptingAll() || header.ProjectID == projectID.lastAccepted()) return Answer::GoOn;
    if (form.hasLines()) {
        const auto answer = form.refuse(projectID, cannotChange);
        // Fetched after the refusal, so that the project record matches the number that the header
        // has then.
        form.project.fetch(header.ProjectID);
        return answer;
    }
    // An unknown or closed project is put back without a message. The failed or unwanted fetch has
    // already touched the project record, so it is read again for the restored number.
    if (!form.project.fetch(header.ProjectID) || form.project.Closed != 0) {
        projectID.restoreAccepted();
        form.project.fetch(header.ProjectID);
        form.display();
        return Answer::Handled;
    }
    projectID.keepAccepted();
    lineEntryReadiness();
    // A project's returns draw on its orders: the order may now be chosen.
    const auto& type = form.type;
    if (type.useProject != 0 && type.useOrder != 0 && type.multipleOrder == 0 && !header.ProjectID.empty()) {
        form.orderNo.enable();
        form.orderLookup.enable();
    }
    return Answer::GoOn;
}

// The last checks before the return is saved. The first that fails ends them with Handled, mostly
// after a warning and with the focus on the field to mend; GoOn means that all of them passed.
Answer ReturnRules::checkBeforeOk()
{
    auto& header = form.header;
    const bool inserting = form.request() == WindowRequest::Insert;
    const auto type = DocumentType::of(header.TrType.str());
    // A number that starts with a colon counts as no number. A type numbered by hand needs one
    // from the user, so the field is emptied and selected.
    if (inserting && type.handNumbered() && (header.TrNo.empty() || header.TrNo.str().starts_with(':'))) {
        header.TrNo.clear();
        form.display();
        form.select(form.trNo);
        return Answer::Handled;
    }
    // The order was checked when it was accepted, but the return's date, entity or project may
    // have changed since.
    if (inserting && !header.OrderNo.empty() && !orderStillReturnable(header)) {
        form.showWarning("Cannot choose invalid order no!");
        form.select(form.orderNo);
        return Answer::Handled;
    }
    if (type.useOrder == 1 && inserting && lotLineWithoutQuantity(header)) {
        form.showWarning("There are some details using lots have empty value.|It must be filled.");
        return Answer::Handled;
    }
    if (!form.extra.requiredCodesSet()) return Answer::Handled;
    if (!form.extra.costCentresOpen()) return Answer::Handled;
    // A return that is already approved, or whose working period is closed, is not asked for a
    // valid approval set.
    if (header.Approved != 1 && !workingPeriodClosed()) {
        const auto set = type.approvalSetID;
        // Set 0 is refused without asking the server; for another set the answer 0 means that it
        // does not do for the return's amount.
        if (set == "0" || askServer<int>(approvalSetCovers, set, header.SiteID, header.Sys) == 0) {
            form.showWarning(translatedWith(approvalSetInvalidText, set.str()));
            return Answer::Handled;
        }
    }
    if (form.settings.repFromTerms) {
        ARSALESREPDTL rep;
        // A representative who is not found passes; only one found and blocked stops the OK.
        if (rep.fetch(header.SalesRepID.str()) && rep.Blocked == 1) {
            form.showWarning("Sales Rep can not be chosen, because in blocked");
            form.select(form.customers.terms);
            return Answer::Handled;
        }
    }
    return Answer::GoOn;
}

/// A number typed by hand must be the return's own.
Answer ReturnRules::acceptNumber()
{
    auto& header = form.header;
    if (form.acceptingAll() || !form.type.handNumbered() || header.TrNo.empty()) return Answer::GoOn;
    // Reached only for a type numbered by hand and a number that is not empty.
    if (!askServer<bool>(numberInUse, header.TrNo, header.SiteID, header.Sys)) return Answer::GoOn;
    form.showWarning("Transaction No already exists");
    // The emptied number does not get through on a new return: checkBeforeOk asks for it again.
    header.TrNo.clear();
    form.display();
    form.select(form.trNo);
    return Answer::GoOn;
}

Answer ReturnRules::acceptDate()
{
    auto& header = form.header;
    if (form.acceptingAll()) return Answer::GoOn;
    // No value means that the date may stand. A text is shown with the refusal, and an empty text
    // means that dateRefusal has already warned and put the date back.
    if (const auto refusal = dateRefusal()) {
        if (!refusal->empty()) return form.refuse(form.date, *refusal);
        return Answer::Handled;
    }
    form.date.keepAccepted();
    // The expected dates follow each accepted date and replace those that an order had given.
    header.Expected_Dlv = header.TrDate;
    header.Expected_Arv = header.TrDate;
    // The description is empty while no known type is chosen, and without a type there are no rate
    // periods to look for.
    if (form.typeDescription.empty()) return Answer::GoOn;
    // A date outside the commercial period looks for the type's period that holds it, and lets the user
    // choose the tax period too.
    if (QJXRPERIOD held;
        !held.fetch(header.XRPeriod) || header.TrDate < held.Date1 || held.Date2 < header.TrDate) {
        // Both ends belong to the period: if it runs from 1 to 31 March, a return of 31 March
        // changes nothing here, while 1 April enables the tax period. So does a period that cannot
        // be found.
        form.rates.taxPeriod.enable();
        form.rates.taxPeriodLookup.enable();
    }
    const auto search = form.rates.searchPeriods(header.TrDate);
    if (!search.accepted) return Answer::Handled;
    // With another commercial period the lines already entered no longer match what the form
    // shows. They are held until the window is opened again, and lineEntryReadiness is not
    // reached, as it could open them.
    if (search.commercialChanged && form.hasLines()) {
        form.holdLines();
        message(reopenToRefresh);
        return Answer::Handled;
    }
    lineEntryReadiness();
    return Answer::GoOn;
}

// Tests the date against the working period, the orders, the shipments and last the price list.
// The order matters: the price test may take another version into the form, which must not happen
// for a date that an earlier test refuses.
std::optional<std::string> ReturnRules::dateRefusal()
{
    auto& header = form.header;
    const auto& type = form.type;
    QJPERIOD period;
    // Without a current period none of the tests below is made and the date stands.
    if (!period.fetch(GLO.CURRENTPERIOD)) return {};
    const auto& date = header.TrDate;
    if (date < period.Date1 || date > period.Date2)
        return translatedWith(outsidePeriodText, period.Date1.dayMonthYear(), period.Date2.dayMonthYear());
    const auto notBeforeOrder = [&](Date ordered) -> std::optional<std::string> {
        // The order's own day is allowed: for an order of 10 May, 10 May passes and 9 May is
        // refused. An empty date means that there is no order to compare with.
        if (ordered.empty() || !(date < ordered)) return {};
        return "Sales Return date must be later than or equal with order date (" + ordered.dayMonthYear() +
               ")";
    };
    // With several orders the lines name them, and the newest decides; with one order the header
    // names it.
    if (type.useOrder == 1 && type.multipleOrder != 0)
        if (auto refusal = notBeforeOrder(askServer<Date>(newestOrderOfLines, header.SiteID, header.Sys)))
            return refusal;
    if (type.useOrder == 1 && type.multipleOrder == 0 && !header.OrderNo.empty())
        if (auto refusal = notBeforeOrder(askServer<Date>(orderDate, header.OrderNo))) return refusal;
    // Goods come back only after they went out; the date goes back without taking the focus.
    if (const auto shipped = askServer<Date>(newestShipmentOfLinks, header.SiteID, header.Sys);
        !shipped.empty() && date < shipped) {
        form.date.restoreAccepted();
        form.showWarning(translatedWith(
            "Sales Return date must be later than maximum shipment date.|Maximum shipment date = {}",
            shipped.dayMonthYear()));
        // Not the same as no value: the date is refused, but the caller has nothing more to show.
        return std::string{};
    }
    if (form.price.usesPriceID == 1 && !header.CustSellTo.empty()) {
        if (header.PriceID.empty()) return "This transaction has no Price ID";
        const auto version = PriceVersion::lookUp(header.PriceID.str(), date);
        switch (version.outcome) {
        // A lookup without an answer does not hold the date back; the version number goes to 0.
        case PriceVersion::Outcome::Unanswered: form.price.versionNo = 0; break;
        case PriceVersion::Outcome::NoPriceList:
        case PriceVersion::Outcome::NoVersion:
        case PriceVersion::Outcome::Held: return PriceVersion::warning(version, header.PriceID.str(), date);
        case PriceVersion::Outcome::Found:
            if (form.price.differsFrom(version)) {
                // The lines were entered under the other version, so the date may move to a new
                // one only while there are none.
                if (form.hasLines())
                    return "Cannot change transaction date because this transaction has detail(s) that uses "
                           "different version of Price ID.";
                form.price.take(version);
            }
            break;
        }
    }
    return {};
}

Answer ReturnRules::acceptType()
{
    auto& header = form.header;
    auto& type = form.type;
    if (form.acceptingAll()) return Answer::GoOn;
    // Puts back the chosen type together with the record and the description that belong to it, so
    // that the three keep matching.
    const auto takeBack = [&] {
        form.typeList.restoreAccepted();
        type = DocumentType::of(header.TrType.str());
        form.typeDescription = type.description;
    };
    if (form.hasLines() && header.TrType != form.typeList.lastAccepted()) {
        takeBack();
        return form.refuse(form.typeList,
                           "Cannot change transaction type because this transaction has detail(s)");
    }
    // Read into a local first: form.type must stay the old type until the checks below have
    // passed.
    const auto chosen = DocumentType::of(header.TrType.str());
    if (!chosen.found) {
        // With the description empty, acceptDate skips the search for periods. form.type keeps the
        // type that was there before.
        form.typeDescription.clear();
        form.projectID.disable();
        form.projectLookup.disable();
        return Answer::GoOn;
    }
    // A type that prices from a list, chosen for a sell-to customer whose prices the lines already follow.
    const bool takesPriceList =
        chosen.usePriceList == 1 && !header.CustSellTo.empty() && form.price.usesPriceID == 0;
    if (takesPriceList && form.hasLines()) {
        takeBack();
        form.display();
        form.showWarning("It cannot be change to use PriceList");
        return Answer::Handled;
    }
    type = chosen;
    form.typeDescription = type.description;
    if (!form.settings.clearEntity) {
        // A type without an entity of its own gives the return the current one.
        header.EntityID = type.entityID.empty() ? GLO.CURRENTENTITYID : type.entityID;
        form.entityList.keepAccepted();
    }
    form.entity.fetch(header.EntityID);
    form.entityDescription = form.entity.Description;
    // Reads form.type, so it must come after the new type is in place. It also empties the order
    // number.
    showOrderAndProjectOfType();
    form.trNo.enable(type.handNumbered());
    if (takesPriceList) {
        form.price.usesPriceID = 1;
        form.changeInvoiceDiscount.hide(type.useOrder != 0);
        // Without a usable price list the lines are closed and the type is not kept as accepted.
        if (!priceOfSellTo()) {
            form.enableLines(false);
            return Answer::Handled;
        }
    }
    form.typeList.keepAccepted();
    header.TaxCalc = type.taxCalc;
    form.rates.taxCalculation.keepAccepted();
    form.price.usesPriceID = type.usePriceList == 1 ? 1 : 0;
    if (form.price.usesPriceID == 0) form.price.held = 0;
    // The box is shown only for a type that prices from a list and draws on no orders.
    form.changeInvoiceDiscount.hide(form.price.usesPriceID != 1 || type.useOrder != 0);
    // Periods are looked for only while there are no lines, whose rates a new period would change.
    if (!header.TrDate.empty() && !form.hasLines()) {
        form.rates.taxPeriod.enable();
        form.rates.taxPeriodLookup.enable();
        // The new type's rates may be of other kinds: periods of the old type's kinds are looked for anew.
        if (form.rates.commercial.XRType != type.xrType) form.rates.commercial.clear();
        if (form.rates.tax.XRType != type.xrTypeTax) form.rates.tax.clear();
        form.rates.searchPeriods(header.TrDate);
    }
    form.display();
    lineEntryReadiness();
    return Answer::GoOn;
}

// Looks up the sell-to customer's list for the return's date and takes its version into the form.
// False means that the type cannot be used as it stands; a customer who is not found or a lookup
// without an answer gives true.
bool ReturnRules::priceOfSellTo()
{
    auto& header = form.header;
    auto& customer = form.customers.sellToCustomer;
    if (!customer.fetch(header.CustSellTo)) return true;
    const auto version = PriceVersion::lookUp(customer.PriceID.str(), header.TrDate);
    if (const auto warning = PriceVersion::warning(version, customer.PriceID.str(), header.TrDate);
        !warning.empty())
        form.showWarning(warning);
    switch (version.outcome) {
    case PriceVersion::Outcome::NoPriceList:
    case PriceVersion::Outcome::NoVersion:
        header.PriceID.clear();
        form.price.versionNo = 0;
        return false;
    // Unlike in takeOrderOfHeader, a held version is not taken over, and the header keeps the
    // price list it had.
    case PriceVersion::Outcome::Held: return false;
    case PriceVersion::Outcome::Unanswered: form.price.versionNo = 0; return true;
    case PriceVersion::Outcome::Found:
        if (header.PriceID != customer.PriceID || form.price.differsFrom(version)) {
            header.PriceID = customer.PriceID;
            form.price.take(version);
        }
        return true;
    }
    return true;
}

/// Shows what the type draws on (one order, a project) and frees what an order would have decided.
void ReturnRules::showOrderAndProjectOfType()
{
    auto& header = form.header;
    const auto& type = form.type;
    auto& customers = form.customers;
    const bool usesProject = type.useProject == 1;
    for (Control* control :
         std::initializer_list<Control*>{&form.projectID, &form.projectLookup, &form.projectName})
        control->hide(!usesProject);
    if (!usesProject) {
        header.ProjectID.clear();
        form.project.clear();
    } else {
        form.projectID.setEditable();
        form.projectID.enable();
    }
    // Kept right after it may have been cleared, so that the empty project is not taken for a
    // change by the user. The order number below is treated the same way.
    form.projectID.keepAccepted();
    header.OrderNo.clear();
    form.orderNo.keepAccepted();
    const bool oneOrder = type.useOrder == 1 && type.multipleOrder != 1;
    for (Control* control : std::initializer_list<Control*>{&form.orderNo, &form.orderLookup, &form.download})
        control->hide(!oneOrder);
    if (oneOrder) {
        form.orderNo.setEditable();
        form.orderNo.enable();
        form.orderLookup.enable();
        // With one order the project comes along through takeOrder, so its lookup is closed.
        form.projectLookup.disable();
        return;
    }
    // Undoes the locks that takeOrderOfHeader sets, which would otherwise outlast a change to a
    // type without one order.
    for (auto [entry, lookup] : std::initializer_list<std::pair<Entry*, PushButton*>>{
             {&customers.billTo, &customers.billToLookup},
             {&customers.sellTo, &customers.sellToLookup},
             {&customers.salesRep, &customers.salesRepLookup}}) {
        entry->setEditable();
        lookup->enable();
    }
    customers.terms.enable();
    form.rates.currency.enable();
    form.rates.taxCalculation.enable();
    form.projectLookup.enable();
}

Answer ReturnRules::acceptEntity()
{
    auto& header = form.header;
    if (form.acceptingAll()) return Answer::GoOn;
    // The lines' prices and stock belong to the entity, unless the user looks orders up across them.
    if (header.EntityID != form.entityList.lastAccepted() &&
        askServer<bool>(lineOfReturn, header.SiteID, header.Sys) && form.settings.orderLookupVariant == 0) {
        // The server is asked about lines only when the entity differs from the accepted one, and
        // a lookup variant other than 0 lets the change through even with lines.
        form.entityList.restoreAccepted();
        form.showWarning("Cannot change entity. This transaction has detail(s)");
        return Answer::Handled;
    }
    form.entityList.keepAccepted();
    form.entity.fetch(header.EntityID);
    form.entityDescription = form.entity.Description;
    form.display();
    return Answer::GoOn;
}

/// Clearing the box gives the return its price list's invoice discount again, once the user agrees.
Answer ReturnRules::acceptInvoiceDiscountBox()
{
    auto& header = form.header;
    // The header already has the box's new value here, so 0 means that it was just cleared.
    // Without lines there is no discount to overwrite and no question.
    if (form.acceptingAll() || header.INVDISCCHANGED != 0 || !form.hasLines()) return Answer::GoOn;
    if (!confirm(
            "Invoice Discount will be returned to default.|All previous discount will be overwritten.|Do "
            "you want to continue?",
            "Question", Button::No)) {
        // The user said no: the box is ticked again and the discount stays.
        header.INVDISCCHANGED = 1;
        form.display();
        return Answer::Handled;
    }
    // No discount is worked out here. The header is written with the box cleared and read back, so
    // that the form shows what the database then holds.
    form.writeHeader();
    header.reload();
    form.display();
    return Answer::GoOn;
}

Answer ReturnRules::openInvoiceDiscount()
{
    // What the form holds is saved before the dialog opens, and read again after it closes, so
    // that neither works on old values.
    form.update();
    GLOBALREQUEST = WindowRequest::Change;
    FININVDISC(form.price.usesPriceID, form.price.held, form.type.useOrder,
               static_cast<short>(form.openedWith()), 0);
    // The dialog may have had the database build the approval rows again.
    form.refreshShown();
    form.approval.setUp();
    return Answer::GoOn;
}

Answer ReturnRules::openLinks()
{
    // Saved first for the same reason as in openInvoiceDiscount. The list filters on SiteID, Sys
    // and LineNo of the line buffer, so the buffer must still hold the highlighted line when the
    // list opens.
    form.update();
    // The links of the line highlighted in the lines list, which holds it in the line buffer.
    BROWSE_SALESRETDTL();
    // Links may have been added, changed or removed in the list.
    form.refreshShown();
    return Answer::GoOn;
}

} // namespace kestramole::returns
