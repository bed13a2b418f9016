/*
 * Handles the identifying part of a shipment header: it fills the type and entity lists, checks
 * what the user enters and carries the consequences to the rest of the form. The entries are bound
 * to the header buffer, so a handler finds the new value already there and must restore the
 * accepted one when it refuses. A change of type reaches furthest, into entity, project, order,
 * price list, tax and periods, and ends by asking whether lines may be entered. The change
 * handlers return at once while the form is accepting all its controls. Once the document has
 * lines, type and project are fixed, and entity and date may be.
 */
#include "src/shipments/document_identity.h"
#include "src/shared/refusal_texts.h"

#include "platform/access/user.h"
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/QJPERIOD.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"
#include "src/shipments/shipment_form.h"
#include "src/shipments/shipments.h"

namespace kestramole::shipments {
namespace {

// The types that the login may enter shipments of at the site, within the login's entities or, when the
// user chooses the entity, without one.
const Sql typesOfLogin{
    "SELECT t.TrType, t.Description FROM QJTRTYPEUSERS u JOIN QJTRTYPE t ON t.TrType = u.TrType"
    " WHERE t.TransCode = $1 AND u.LoginID = $2 AND t.SiteID = $3"
    "   AND (t.EntityID BETWEEN $4 AND $5 OR ($6 AND coalesce(t.EntityID, '') = ''))"
    "   AND t.UseDropShipment = 0 AND (t.UseOrder >= 0 OR t.UseWorkOrder_ = 1) AND ($7 = false OR t.UseOrder "
    "= 1)"
    " ORDER BY u.TrType, u.LoginID"};
// Looks the type up by its key alone, without the login, site or entity conditions above, so a
// stored document can show its type to a user who may not enter new ones of it.
const Sql ownTypeOf{"SELECT TrType, Description FROM QJTRTYPE WHERE TrType = $1"};
// The ID is selected twice because a choice needs both a value and a text, and here they are the
// same.
const Sql entitiesOfLogin{
    "SELECT EntityID, EntityID FROM QJENTITY WHERE EntityID BETWEEN $1 AND $2 ORDER BY EntityID"};

// The document's own row is left out by its SiteID and Sys, so a stored number does not clash with
// itself. A row that differs in either of the two counts as another document.
const Sql numberInUse{
    "SELECT EXISTS (SELECT FROM INTRANSHDR WHERE TrNo = $1 AND (SiteID <> $2 OR Sys <> $3))"};
const Sql orderDate{"SELECT TrDate FROM PSTRANSHDR WHERE TrNo = $1 ORDER BY TrDate DESC LIMIT 1"};
// The newest of the orders, or of the delivery orders, that the document's lines were taken from.
const Sql newestOrderOfLines{
    "SELECT max(o.TrDate) FROM INTRANSDTL d JOIN PSTRANSHDR o ON o.TrNo = d.OrderNo"
    " WHERE d.SiteID = $1 AND d.Sys = $2 AND NOT (coalesce(d.OrderNo, '') = '' AND d.OrderLineNo = 0)"};
// Follows ROTNo where the statement above follows OrderNo. With no matching line, max gives null
// rather than no row.
const Sql newestDeliveryOrderOfLines{
    "SELECT max(o.TrDate) FROM INTRANSDTL d JOIN PSTRANSHDR o ON o.TrNo = d.ROTNo"
    " WHERE d.SiteID = $1 AND d.Sys = $2 AND NOT (coalesce(d.ROTNo, '') = '' AND d.ROTLineNo = 0)"};

constexpr std::string_view reopenToRefresh = "Changes will be refreshed after window is reopened";

// Compares the text now in the field with the text last accepted, which tells a real change from a
// value chosen or typed again.
bool changedSinceAccepted(const Control& control)
{
    return control.field().text() != control.lastAccepted();
}

} // namespace

// Both type lists are bound to the same header field and share one handler; each passes itself, so
// that a refusal restores and returns to the list the user was in. The handlers capture this
// object and the form by address, so neither may be moved or destroyed while the controls are in
// use.
DocumentIdentity::DocumentIdentity(ShipmentForm& owner)
    : form{owner}, trNo{"Transaction No:", form.header.TrNo, "@s15", Disabled,
                        [this] { return checkNumber(); }},
      newType{"Type:", form.header.TrType, {}, [this] { return changeType(newType); }},
      ownType{"Type:", form.header.TrType, {}, Hidden | Disabled, [this] { return changeType(ownType); }},
      entityGroup{""},
      entityList{"Entity ID", form.header.EntityID, {}, Disabled, [this] { return changeEntity(); }},
      entityName{"", entityDescription, "@s50", ReadOnly | Skip}, date{"Date:", form.header.TrDate, "@d6-",
                                                                       [this] { return changeDate(); }},
      time{"Time:", form.header.TrTime, "@t4"}, manualRef{"Manual Ref.:", form.header.TrManualRef, "@s25"},
      otherRef{"Other Ref.:", form.header.TrManualRef2, "@s25"},
      projectID{"Project ID:", form.header.ProjectID, "@s10", [this] { return changeProject(); }},
      projectLookup{"...", [this] { return lookUpProject(); }}, projectName{"", project.Description, "@s30",
                                                                            ReadOnly | Skip}
{
    // The type decides whether the invoice discount is the price list's or the clerk's, so the form's
    // discount box and button follow it here.
    form.changeInvoiceDiscount.accepted = [this] { return changeInvoiceDiscountByHand(); };
    form.invoiceDiscount.accepted = [this] { return openInvoiceDiscount(); };
}

Layout DocumentIdentity::layout()
{
    // Only one of the two type lists is shown at a time: each has a line of its own, so that whichever
    // it is lines up with the number above it, as wide as its types.
    return Column{trNo,
                  Row{newType},
                  Row{ownType},
                  Group{entityGroup, {Row{entityList, entityName}}},
                  Row{date, time},
                  manualRef,
                  otherRef};
}

Layout DocumentIdentity::projectLayout()
{
    return Row{projectID, projectLookup, projectName};
}

void DocumentIdentity::fillTypes(bool clearEntity, bool forSalesOrdersOnly, const DocumentType* ownRead)
{
    newType.setChoices(
        choicesFrom(typesOfLogin.run(TransCode::Shipment, GLO.CURRENTLOGIN, GLO.CURRENTSITEID, GLO.ENTITY1,
                                     GLO.ENTITY2, clearEntity, forSalesOrdersOnly)));
    // The row the form has just read saves a query, but it is used only if it was found and its
    // type is still the header's. Otherwise the list would offer a type the document does not
    // have.
    if (ownRead && ownRead->found && ownRead->trType == form.header.TrType)
        ownType.setChoices({{ownRead->description.str(), ownRead->trType.str()}});
    else
        ownType.setChoices(choicesFrom(ownTypeOf.run(form.header.TrType)));
}

void DocumentIdentity::fillEntities()
{
    entityList.setChoices(choicesFrom(entitiesOfLogin.run(GLO.ENTITY1, GLO.ENTITY2)));
}

// Takes the type's description from form.type without reading it again, so the form must have
// loaded the type of the current header before calling this. Entity and project are fetched here
// by the header's keys.
void DocumentIdentity::readShown()
{
    const auto& header = form.header;
    typeDescription = form.type.description;
    entity.fetch(header.EntityID);
    entityDescription = entity.Description;
    fetchNamed(project, header.ProjectID);
}

bool DocumentIdentity::dateHeldToServer() const
{
    return config("IN_ENFORCE_SERVER_DATE").number() == 1 && !form.rights.holds("Change TrDate") &&
           !isSupervisor();
}

Answer DocumentIdentity::checkNumber()
{
    auto& header = form.header;
    // Blank numbers pass here without a query, as do documents whose type is not numbered by hand.
    if (form.acceptingAll() || !form.type.handNumbered() || header.TrNo.empty()) return Answer::GoOn;
    if (!askServer<bool>(numberInUse, header.TrNo, header.SiteID, header.Sys)) return Answer::GoOn;
    // The number is emptied before the user is kept on the entry, so the duplicate does not stay
    // in the header buffer.
    header.TrNo.clear();
    return form.stayOn(trNo, "Transaction No already exists");
}

Answer DocumentIdentity::changeType(DropList& list)
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& header = form.header;
    auto& type = form.type;
    // The list must be restored first: that puts the former type back in the header, from which
    // the next line loads the type again.
    const auto takeLastType = [&] {
        list.restoreAccepted();
        type = DocumentType::of(header.TrType);
        typeDescription = type.description;
    };
    if (form.hasLines()) {
        // The lines were entered under the type: choosing it again leaves order and project as they are.
        if (!changedSinceAccepted(list)) return Answer::GoOn;
        takeLastType();
        return form.refuse(list, "Cannot change transaction type because this transaction has detail(s)");
    }

    type = DocumentType::of(header.TrType);
    typeDescription = type.description;
    // An empty description stands for a type that was not found. There is nothing to derive from
    // it, so the project is locked and entity, order, price and tax are left alone.
    if (type.description.empty()) {
        projectID.disable();
        projectLookup.disable();
        return Answer::GoOn;
    }
    // The type's own entity wins, and the login's current entity fills in when the type names
    // none. With clearEntity set, the entity already in the header stays.
    if (!form.settings.clearEntity) {
        header.EntityID = type.entityID.empty() ? GLO.CURRENTENTITYID : type.entityID;
        entityList.keepAccepted();
    }
    entity.fetch(header.EntityID);
    entityDescription = entity.Description;
    // Project and order were chosen under the former type, so both are dropped. Their empty values
    // are then kept as accepted, or changedSinceAccepted would later take them for edits by the
    // user.
    header.ProjectID.clear();
    projectID.keepAccepted();
    project.clear();
    header.OrderNo.clear();
    form.order.orderNo.keepAccepted();
    showOrderAndProject();
    trNo.enable(type.handNumbered());

    auto& price = form.price;
    // Covers a type that brings in the price list after the customer was chosen, when no price has
    // been resolved yet. If no version is found, lines are disabled and the tax and period steps
    // below are not reached.
    if (type.usePriceList == 1 && !header.CustSellTo.empty() && price.usesPriceID == 0) {
        // Set before the box is shown, since showInvoiceDiscountBox reads this flag.
        price.usesPriceID = 1;
        showInvoiceDiscountBox();
        if (price.resolve(header) != PriceVersion::Outcome::Found) {
            form.enableLines(false);
            return Answer::Handled;
        }
    }
    header.TaxCalc = type.taxCalc;
    form.rates.taxCalculation.keepAccepted();
    // Settles the flag for the cases the block above did not enter. Going from a type with
    // usePriceList 1 to one with 0, usesPriceID becomes 0, held is cleared and the change-discount
    // box is hidden.
    price.usesPriceID = type.usePriceList == 1 ? 1 : 0;
    if (price.usesPriceID == 0) price.held = 0;
    showInvoiceDiscountBox();

    // Periods are searched by date. Without one the type is accepted as it is, and changeDate
    // makes the search once a date is entered.
    if (header.TrDate.empty()) return Answer::GoOn;
    form.rates.taxPeriod.enable();
    form.rates.taxPeriodLookup.enable();
    if (!form.rates.searchPeriods(header.TrDate).accepted) {
        takeLastType();
        return form.refuse(list, "");
    }
    form.checkLinesAllowed();
    return Answer::GoOn;
}

// Works from form.type and the header, so the type must be loaded and the old order number cleared
// beforehand. With an order shown it returns early and leaves customers, terms and currency as
// they are; without one it clears the order number and opens those entries.
void DocumentIdentity::showOrderAndProject()
{
    const auto& type = form.type;
    const auto& header = form.header;
    auto& order = form.order;
    auto& customers = form.customers;
    const bool forCustomer = form.kind.forCustomer;

    const bool usesProject = type.useProject == 1;
    for (Control* shown : std::initializer_list<Control*>{&projectID, &projectLookup, &projectName})
        shown->hide(!usesProject);
    // Lifts the lock that changeType puts on the project when a type has no description.
    projectID.enable();

    // The customer shipment form ships sales orders alone, one order to a document.
    const bool showsOrder = form.showsOrderNumber();
    const std::initializer_list<Control*> orderControls{&order.prompt, &order.orderNo, &order.lookup,
                                                        &order.noDownload};
    if (showsOrder) {
        for (auto* shown : orderControls) shown->unhide();
        projectLookup.disable();
        if (forCustomer) {
            // The order waits for the bill-to customer. When one is present, the entry and its
            // lookup keep the state they had.
            if (header.CustBillTo.empty()) {
                order.orderNo.disable();
                order.lookup.disable();
            }
            return;
        }
        // Some companies have the clerk choose the customer before the order, to list only the customer's.
        const bool customerFirst = GLO.CHOOSECUSTOMERFIRST == 1 && header.CustBillTo.empty();
        // With CHOOSECUSTOMERFIRST at 1 and a blank CustBillTo, customerFirst is true and both
        // controls are disabled. Once the customer is filled in, or with the setting at another
        // value, they are enabled.
        order.orderNo.enable(!customerFirst);
        order.lookup.enable(!customerFirst);
        const bool workOrder = type.orderKind == TransCode::WorkOrder;
        order.prompt.setCaption(workOrder ? "Work Order:" : "Order No:");
        order.noDownload.setCaption(type.orderKind == TransCode::SalesOrder ? "Do not auto-download from SO"
                                    : workOrder ? "Do not auto-download from Work Order"
                                                : "Do not auto-download from DO");
        return;
    }

    for (auto* hidden : orderControls) hidden->hide();
    // A number left in a hidden entry would be saved with the document unseen.
    form.header.OrderNo.clear();
    // Each entry is paired with its lookup button so that the two are opened together. Ship-to and
    // tax-to join the list only outside the customer shipment form.
    std::vector<std::pair<Entry*, PushButton*>> unlocked{{&customers.billTo, &customers.billToLookup},
                                                         {&customers.sellTo, &customers.sellToLookup}};
    if (!forCustomer) {
        unlocked.emplace_back(&customers.shipTo, &customers.shipToLookup);
        unlocked.emplace_back(&customers.taxTo, &customers.taxToLookup);
    }
    unlocked.emplace_back(&customers.salesRep, &customers.salesRepLookup);
    for (auto [entry, lookup] : unlocked) {
        entry->setEditable();
        lookup->enable();
    }
    // Where the terms bring the representative, the clerk does not look one up.
    if (!forCustomer && form.settings.repFromTerms) customers.salesRepLookup.disable();
    customers.terms.enable();
    form.rates.currency.enable();
    form.rates.taxCalculation.enable();
    projectLookup.enable();
}

// The box needs both a price list in use and a document without orders, so it has to be called
// again whenever usesPriceID changes.
void DocumentIdentity::showInvoiceDiscountBox()
{
    form.changeInvoiceDiscount.hide(!(form.price.usesPriceID == 1 && form.withoutOrders()));
}

Answer DocumentIdentity::changeEntity()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& header = form.header;
    const auto showEntity = [&] {
        entity.fetch(header.EntityID);
        entityDescription = entity.Description;
    };
    // The lines' prices and stock belong to the entity, unless the company looks orders up across them.
    if (changedSinceAccepted(entityList) && form.settings.orderLookupVariant == 0 && form.hasLines()) {
        // Restored before showEntity, which fetches by the ID in the header; the other way round,
        // the name of the refused entity would stay on screen.
        entityList.restoreAccepted();
        showEntity();
        return form.refuse(entityList, "Cannot change entity. This transaction has detail(s):");
    }
    showEntity();
    return Answer::GoOn;
}

Answer DocumentIdentity::changeDate()
{
    if (form.acceptingAll()) return Answer::GoOn;
    auto& header = form.header;
    QJPERIOD period;
    if (!period.fetch(GLO.CURRENTPERIOD)) return Answer::Handled;
    // Both ends of the login's current period are accepted. This comes before dateRefusal, so a
    // date outside the period costs no order or price queries and cannot change the price version.
    if (header.TrDate < period.Date1 || header.TrDate > period.Date2)
        return form.refuse(date, translatedWith(outsidePeriodText, period.Date1.dayMonthYear(),
                                                period.Date2.dayMonthYear()));
    if (const auto refusal = dateRefusal()) return form.refuse(date, *refusal);

    // Both expected dates follow each accepted date and overwrite what they held.
    header.Expected_Dlv = header.TrDate;
    header.Expected_Arv = header.TrDate;
    if (form.type.description.empty()) return Answer::GoOn;
    const bool hasLines = form.hasLines();
    const auto search = form.rates.searchPeriods(header.TrDate);
    if (!search.accepted) return form.refuse(date, "");
    // Existing lines are held when the search reports commercialChanged, and the user is told to
    // reopen the window. Without lines, or without that change, it is enough to check again
    // whether lines are allowed.
    if (search.commercialChanged && hasLines) {
        form.holdLines();
        message(reopenToRefresh);
    } else {
        form.checkLinesAllowed();
    }
    return Answer::GoOn;
}

// The tests run in turn and the first refusal is returned. It is not a pure check: when it
// succeeds on a document without lines, it may have taken another price version for the new date,
// so call it only for a date about to be accepted.
std::optional<std::string> DocumentIdentity::dateRefusal()
{
    auto& header = form.header;
    const auto typed = header.TrDate;
    if (form.openedWith() == WindowRequest::Insert && dateHeldToServer()) {
        // The settings count days, and both limits are accepted: with a server date of the 10th, 2
        // days back and 1 day ahead, the 8th to the 11th pass.
        const auto lower = form.serverDate - config("ShipmentBackdated").number();
        const auto upper = form.serverDate + config("ShipmentPostdated").number();
        if (typed < lower || typed > upper)
            return translatedWith(outsideTransactionText, lower.dayMonthYear(), upper.dayMonthYear());
    }

    // A shipment cannot leave before the order that it delivers was taken.
    const auto laterOrder = [&](Date ordered, std::string_view what) -> std::string {
        // An order of the same day passes, and an empty order date sets no limit.
        if (ordered.empty() || ordered <= typed) return {};
        return "Shipment date must be later than or equal with " + std::string{what} + " date (" +
               ordered.dayMonthYear() + ")";
    };
    const auto& type = form.type;
    std::string refusal;
    // A type that allows several orders is measured against the newest order among its lines;
    // otherwise the single order number in the header decides.
    if (type.useOrder == 1)
        refusal = laterOrder(type.multipleOrder == 1
                                 ? askServer<Date>(newestOrderOfLines, header.SiteID, header.Sys)
                                 : askServer<Date>(orderDate, header.OrderNo),
                             "order");
    // This test and the next do not apply to the customer shipment form, and neither runs once a
    // refusal has been found, so the earlier message stands.
    if (!form.kind.forCustomer && refusal.empty() && type.useOrder == 2)
        refusal = laterOrder(askServer<Date>(newestDeliveryOrderOfLines, header.SiteID, header.Sys), "order");
    if (!form.kind.forCustomer && refusal.empty() && type.workOrder == 1)
        refusal = laterOrder(askServer<Date>(orderDate, header.OrderNo), "work order");
    if (!refusal.empty()) return refusal;

    // The lines were priced by one version of the price list, which the new date must keep.
    auto& price = form.price;
    // Without a price list or a sell-to customer there is no version to compare, so the date is
    // accepted here.
    if (price.usesPriceID != 1 || header.CustSellTo.empty()) return {};
    if (header.PriceID.empty()) return "This transaction has no Price ID";
    const auto found = PriceVersion::lookUp(header.PriceID, typed);
    if (found.outcome != PriceVersion::Outcome::Found)
        return PriceVersion::warning(found, header.PriceID, typed);
    // A different version is refused only when lines exist. Without lines it is taken over at
    // once, so that lines entered later are priced by the version valid on the new date.
    if (price.differsFrom(found)) {
        if (form.hasLines())
            return "Cannot change transaction date because this transaction has detail(s) that uses "
                   "different "
                   "version of Price ID.";
        price.take(found);
    }
    return {};
}

Answer DocumentIdentity::changeProject()
{
    auto& header = form.header;
    if (form.acceptingAll() || !changedSinceAccepted(projectID)) return Answer::GoOn;
    if (form.hasLines()) {
        projectID.restoreAccepted();
        project.fetch(header.ProjectID);
        return form.refuse(projectID, "It cannot be changed");
    }
    // An unknown or closed project is not accepted. The former ID goes back into the header first,
    // and the second fetch then reloads that project, so that the name shown matches the ID again.
    if (!project.fetch(header.ProjectID) || project.Closed == 1) {
        projectID.restoreAccepted();
        project.fetch(header.ProjectID);
        return form.stayOn(projectID);
    }
    const auto& type = form.type;
    const bool showsOrder = form.showsOrderNumber();
    // showOrderAndProject turns the project lookup off while an order is shown; here an accepted
    // project opens the order entry and its lookup.
    if (type.useProject == 1 && showsOrder && !header.ProjectID.empty()) {
        form.order.orderNo.enable();
        form.order.lookup.enable();
    }
    form.checkLinesAllowed();
    return Answer::GoOn;
}

Answer DocumentIdentity::lookUpProject()
{
    // Every customer's projects are offered: a project may be shipped to another customer than its own.
    form.lookUp(projectID, project.ProjectID, [] { SELECTQJPROJECTS_SHIP(); });
    return Answer::GoOn;
}

Answer DocumentIdentity::changeInvoiceDiscountByHand()
{
    auto& header = form.header;
    // Ticking the box needs no work here. Clearing it matters only when there are lines whose
    // discount would be replaced.
    if (form.acceptingAll() || header.INVDISCCHANGED != 0 || !form.hasLines()) return Answer::GoOn;
    if (!confirm("Invoice Discount will be returned to default.|All previous discount will be "
                 "overwritten.|Do you want to continue?",
                 "Question", Button::No)) {
        // The box had already cleared the flag in the header, so declining has to set it again.
        header.INVDISCCHANGED = 1;
        return Answer::Handled;
    }
    // The database gives the lines the list's or the order's discount again as soon as the box is cleared.
    form.update();
    // The order matters: the header is written so that the database reacts to the cleared flag,
    // then read back with the result, and only then are the lines and descriptions refreshed from
    // it.
    header.update();
    header.reload();
    form.reloadLines();
    form.readShown();
    return Answer::GoOn;
}

Answer DocumentIdentity::openInvoiceDiscount()
{
    form.update();
    const auto& type = form.type;
    // A document that is only looked at is shown its discount, never written.
    const auto request = form.viewOnly() ? WindowRequest::View : form.openedWith();
    call(
        [&] {
            // The dialog learns from the request whether it may write. The work-order flag is
            // passed as 0 from the customer shipment form, whatever the type says.
            FININVDISC(form.price.usesPriceID, form.price.held, type.useOrder, static_cast<short>(request),
                       form.kind.forCustomer ? 0 : type.workOrder);
        },
        WindowRequest::Change);
    // The discount dialog rebuilt the approval rows, and the lines' share of the discount.
    form.approval.approvals.resetToTop();
    form.reloadLines();
    form.readShown();
    return Answer::GoOn;
}

} // namespace kestramole::shipments
