#include "src/shared/customer_roles.h"

#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "records/ARCUSTSALESREP.h"
#include "records/ARCUSTTOPID.h"
#include "records/ARSALESREPDTL.h"
#include "records/QJTOPID.h"
#include "src/shared/header_form.h"
#include "src/shared/price_version.h"
#include "src/shared/server_calls.h"

namespace kestramole {
namespace {

const Sql termsOfCustomer{"SELECT TOP_ID FROM ARCUSTTOPID WHERE CustID = $1 ORDER BY CustID, TOP_ID"};
const Sql priceListExists{"SELECT EXISTS (SELECT FROM INPRICEMASTER WHERE PriceID = $1)"};
const Sql firstTermsOfCustomer{
    "SELECT TOP_ID FROM ARCUSTTOPID WHERE CustID = $1 ORDER BY CustID, TOP_ID LIMIT 1"};
// Whether the customer posts to accounts of an entity that the login works for.
const Sql customerOfLoginEntities{
    "SELECT EXISTS (SELECT FROM ARCUSTOMER c JOIN ARGLGROUPDTL g ON g.ID = c.GL_GroupID"
    "               JOIN LOGINENTITIES e ON e.EntityID = g.EntityID AND e.LoginID = $2"
    "               WHERE c.CustID = $1)::integer"};

constexpr std::string_view blockedRep = "Sales Rep can not be chosen, because in blocked";
constexpr std::string_view cannotChange = "It cannot be changed";

/// Whether the value differs from the one last accepted, which is when a field's rule has work to do.
bool changed(const Control& control)
{
    return control.field().text() != control.lastAccepted();
}

/// Gives a field a value that a later refusal puts back, as if the user had entered it.
void acceptAs(Control& control, std::string_view value)
{
    control.field().assign(value);
    control.keepAccepted();
}

/// Leaves the field as it is, but lets a later refusal empty it.
void forgetAccepted(Control& control)
{
    const auto value = control.field().text();
    acceptAs(control, "");
    control.field().assign(value);
}

bool inLoginGroups(int group)
{
    return group >= GLO.FROMCUSTGROUP && group <= GLO.TOCUSTGROUP;
}

/// 1 when sell-to, ship-to and tax-to must be children of the bill-to; any other value but 0 refuses them.
int parentCustomersSetting()
{
    return config("AR_UseParentCustomer").number();
}

bool isBlocked(std::string_view salesRepID)
{
    ARSALESREPDTL detail;
    return detail.fetch(salesRepID) && detail.Blocked == 1;
}

} // namespace

CustomerRoles::CustomerRoles(HeaderForm& owner, Pickers chosen, Rules applied, Links linked)
    : form{owner}, pickers{std::move(chosen)}, rules{applied}, links{std::move(linked)},
      billTo{"Bill To Customer:", form.header.CustBillTo, "@s10"}, billToLookup{"..."},
      billToName{"", billToCustomer.CustName, "@s50", ReadOnly | Skip}, billToAddress{"",
                                                                                      billToCustomer.Address,
                                                                                      "@s100",
                                                                                      ReadOnly | Skip},
      billToCity{"", billToCustomer.City, "@s25", ReadOnly | Skip}, sellTo{"Sell To:", form.header.CustSellTo,
                                                                           "@s10"},
      sellToLookup{"..."}, sellToName{"", sellToCustomer.CustName, "@s50", ReadOnly | Skip},
      shipTo{"Ship To:", form.header.CustShipTo, "@s10"}, shipToLookup{"..."},
      shipToName{"", shipToCustomer.CustName, "@s50", ReadOnly | Skip}, taxTo{"Tax To:",
                                                                              form.header.CustTaxTo, "@s10"},
      taxToLookup{"..."}, taxToName{"", taxToCustomer.CustName, "@s50", ReadOnly | Skip},
      salesRep{"Sales Rep.:", form.header.SalesRepID, "@s10"}, salesRepLookup{"..."},
      salesRepName{"", rep.Name_, "@s25", ReadOnly | Skip}, terms{"TOP ID:", form.header.TOP_ID, {}},
      termsDays{"TOP days:", form.header.TOP_days, "@n5", Disabled}, delivery{"Delivery Method:",
                                                                              form.header.DlvMtdID, "@s10"},
      deliveryLookup{"..."}, deliveryName{"", deliveryMethod.Description, "@s40", ReadOnly | Skip}
{
    billTo.accepted = [this] { return acceptBillTo(); };
    sellTo.accepted = [this] { return acceptSellTo(); };
    shipTo.accepted = [this] { return acceptShipTo(); };
    taxTo.accepted = [this] { return acceptTaxTo(); };
    salesRep.accepted = [this] { return acceptSalesRep(); };
    terms.accepted = [this] { return acceptTerms(); };
    delivery.accepted = [this] { return acceptDelivery(); };

    const auto lookUp = [this](Control& entry, Field key, const std::function<void()>& picker) {
        return [this, &entry, key, &picker] {
            lookUpRole(entry, key, picker);
            return Answer::GoOn;
        };
    };
    billToLookup.accepted = lookUp(billTo, billToCustomer.CustID, pickers.billTo);
    sellToLookup.accepted = lookUp(sellTo, sellToCustomer.CustID, pickers.sellTo);
    shipToLookup.accepted = lookUp(shipTo, shipToCustomer.CustID, pickers.shipTo);
    taxToLookup.accepted = lookUp(taxTo, taxToCustomer.CustID, pickers.taxTo);
    salesRepLookup.accepted = lookUp(salesRep, rep.SalesRepID, pickers.salesRep);
    deliveryLookup.accepted = lookUp(delivery, deliveryMethod.DeliveryMtdID, pickers.deliveryMethod);
    for (auto* lookup :
         {&billToLookup, &sellToLookup, &shipToLookup, &taxToLookup, &salesRepLookup, &deliveryLookup})
        lookup->tip = "Look up";
}

std::vector<Control*> CustomerRoles::lockedFields()
{
    return {&billTo,      &billToLookup, &sellTo,         &sellToLookup, &shipTo,   &shipToLookup,  &taxTo,
            &taxToLookup, &salesRep,     &salesRepLookup, &terms,        &delivery, &deliveryLookup};
}

std::vector<std::pair<Control*, Control*>> CustomerRoles::orderHeldRoles()
{
    std::vector<std::pair<Control*, Control*>> roles{
        {&billTo, &billToLookup}, {&sellTo, &sellToLookup}, {&salesRep, &salesRepLookup}};
    if (rules.keepsShipToTaxTo && !rules.forReturns)
        roles.insert(roles.end(), {{&shipTo, &shipToLookup}, {&taxTo, &taxToLookup}});
    return roles;
}

void CustomerRoles::holdToOrder()
{
    for (auto [entry, lookup] : orderHeldRoles()) {
        entry->setEditable(false);
        if (rules.forReturns) entry->skip();
        lookup->disable();
    }
    terms.disable();
}

void CustomerRoles::releaseFromOrder()
{
    for (auto [entry, lookup] : orderHeldRoles()) {
        entry->setEditable();
        if (rules.forReturns) entry->skip(false);
        lookup->enable();
    }
    terms.enable();
}

Layout CustomerRoles::layout()
{
    // The customer whom a return credits is told apart by where he is, shown under his name.
    Layout billToRow =
        rules.forReturns
            ? Layout{Row{billTo, billToLookup, Column{billToName, Row{billToAddress, billToCity}}}}
            : Layout{Row{billTo, billToLookup, billToName}};
    return Column{
        std::move(billToRow),
        Row{sellTo, sellToLookup, sellToName},
        Row{shipTo, shipToLookup, shipToName},
        Row{taxTo, taxToLookup, taxToName},
        Row{salesRep, salesRepLookup, salesRepName},
        Row{terms, termsDays},
    };
}

Layout CustomerRoles::shippingLayout()
{
    return Row{delivery, deliveryLookup, deliveryName};
}

void CustomerRoles::readShown()
{
    const auto& header = form.header;
    // Most documents name one customer in several roles: each customer is read once.
    std::vector<std::pair<std::string, const Record*>> read;
    const auto take = [&read](auto& role, const auto& customerID) {
        for (const auto& [readID, customer] : read)
            if (readID == customerID.str()) {
                customer->isStored() ? role.load(customer->texts()) : role.clear();
                return;
            }
        role.fetch(customerID);
        read.emplace_back(customerID.str(), &role);
    };
    take(billToCustomer, header.CustBillTo);
    take(sellToCustomer, header.CustSellTo);
    take(shipToCustomer, header.CustShipTo);
    take(taxToCustomer, header.CustTaxTo);
    fetchNamed(rep, header.SalesRepID);
    fetchNamed(deliveryMethod, header.DlvMtdID);
}

void CustomerRoles::fillTerms()
{
    terms.setChoices(choicesFrom(termsOfCustomer.run(form.header.CustBillTo)));
}

bool CustomerRoles::linesFollowOrder() const
{
    return rules.salesOrdersOnly ? form.type.useOrder == 1 : form.type.usesOrders();
}

/// The bill-to customer is the one who pays; the other roles, the terms, the currency, the representative
/// and the delivery method start from it.
Answer CustomerRoles::acceptBillTo()
{
    auto& header = form.header;
    if (form.acceptingAll() || !changed(billTo)) return Answer::GoOn;
    const bool found = billToCustomer.fetch(header.CustBillTo);
    if (!found || billToCustomer.BlockAR_ == 1 || !inLoginGroups(billToCustomer.GroupA_ID)) {
        billTo.restoreAccepted();
        billToCustomer.fetch(header.CustBillTo);
        form.select(billTo);
        return Answer::Handled;
    }
    if (rules.customerEntities && config("KVL_Customer_UserLimited").isOn() &&
        askServerOrEmpty<int>(customerOfLoginEntities, header.CustBillTo, GLO.CURRENTLOGIN) == 0) {
        header.CustBillTo.clear();
        billToCustomer.clear();
        form.select(billTo);
        return Answer::Handled;
    }
    // Where customers are chosen before their order, the order may now be chosen.
    if (rules.billToChangesWithLines && links.billToChosen) links.billToChosen();
    if (form.hasLines()) return acceptBillToWithLines();

    if (ARCUSTTOPID customerTerms; customerTerms.fetchWhere(is(customerTerms.CustID, header.CustBillTo))) {
        acceptAs(terms, customerTerms.TOP_ID);
        form.post(terms);
    } else {
        acceptAs(terms, "");
        header.TOP_days = 0;
    }
    fillTerms();

    header.CustSellTo = billToCustomer.CustID;
    if (rules.requiresSellTo) forgetAccepted(sellTo);
    checkSellTo();

    const int parents = rules.parentCustomers ? parentCustomersSetting() : 0;
    const bool ownParent = parents != 1 || billToCustomer.ParentID == billToCustomer.CustID;
    header.CustShipTo = billToCustomer.BlockShip_ == 1 || !ownParent ? Code<10>{} : billToCustomer.CustID;
    header.CustTaxTo = ownParent ? billToCustomer.CustID : Code<10>{};
    if (rules.keepsShipToTaxTo) {
        shipTo.keepAccepted();
        taxTo.keepAccepted();
    }
    shipToCustomer.fetch(header.CustShipTo);
    taxToCustomer.fetch(header.CustTaxTo);

    header.CurrencyID = billToCustomer.CurrencyID;
    if (!header.CurrencyID.empty()) links.currencyChosen();
    if (parents == 1 && (header.CustSellTo.empty() || header.CustShipTo.empty() || header.CustTaxTo.empty()))
        form.showWarning("Customer Sell To, Ship To and Tax To are not set. Please insert manually.");

    acceptAs(salesRep, billToCustomer.SalesRepID);
    rep.fetch(header.SalesRepID);
    header.DlvMtdID =
        deliveryMethod.fetch(billToCustomer.DeliveryMtdID) ? billToCustomer.DeliveryMtdID : Code<10>{};
    if (!rules.billToChangesWithLines && GLO.CHOOSECUSTOMERFIRST == 1 && links.billToChosen)
        links.billToChosen();
    return Answer::GoOn;
}

/// Lines were priced and taxed for the customer they were entered for. Where the form allows it, a
/// document that does not price from a list may still be billed to another customer, on terms that
/// customer has.
Answer CustomerRoles::acceptBillToWithLines()
{
    auto& header = form.header;
    if (!rules.billToChangesWithLines || form.type.usePriceList == 1) {
        billTo.restoreAccepted();
        billToCustomer.fetch(header.CustBillTo);
        terms.restoreAccepted();
        return form.refuse(billTo, "Cannot change \"customer bill to\" whether " +
                                       std::string{rules.linesName} + " details is exists");
    }
    if (ARCUSTTOPID current; !current.fetch(header.CustBillTo, header.TOP_ID)) {
        if (const auto first = firstTermsOfCustomer.value<Code<10>>(header.CustBillTo); !first.empty()) {
            acceptAs(terms, first);
            form.post(terms);
        } else {
            acceptAs(terms, "");
            header.TOP_days = 0;
        }
    }
    fillTerms();
    acceptAs(salesRep, billToCustomer.SalesRepID);
    rep.fetch(header.SalesRepID);
    header.DlvMtdID =
        deliveryMethod.fetch(billToCustomer.DeliveryMtdID) ? billToCustomer.DeliveryMtdID : Code<10>{};
    return Answer::GoOn;
}

template <class Customer>
bool CustomerRoles::validBesideBillTo(const Customer& customer, bool found) const
{
    if (!found || !inLoginGroups(customer.GroupA_ID)) return false;
    if (!rules.parentCustomers) return true;
    const int parents = parentCustomersSetting();
    return parents == 0 || (parents == 1 && customer.ParentID == form.header.CustBillTo);
}

void CustomerRoles::restoreSellTo()
{
    sellTo.restoreAccepted();
    sellToCustomer.fetch(form.header.CustSellTo);
    form.select(sellTo);
}

void CustomerRoles::checkSellTo()
{
    auto& header = form.header;
    auto& price = links.price;
    const bool found = sellToCustomer.fetch(header.CustSellTo);
    if (!validBesideBillTo(sellToCustomer, found) || sellToCustomer.BlockSale_ == 1) {
        restoreSellTo();
        form.refreshShown();
        return;
    }
    // A customer that cannot be priced for the date leaves the document without one, and without lines.
    const auto dropSellTo = [&](std::string_view warning) {
        form.showWarning(warning);
        acceptAs(sellTo, "");
        sellToCustomer.fetch(header.CustSellTo);
        form.enableLines(false);
        form.select(sellTo);
    };
    if (form.type.usePriceList == 1) {
        if (form.hasLines() && rules.forReturns) {
            // The lines were priced from the list of the customer they were entered for.
            if (form.type.useOrder == 1) {
                form.showWarning("Cannot change \"customer sell to\" in use order transaction");
                restoreSellTo();
            } else if (!askServer<bool>(priceListExists, sellToCustomer.PriceID)) {
                form.showWarning("This transaction has no Price ID");
                restoreSellTo();
            } else if (sellToCustomer.PriceID != header.PriceID) {
                form.showWarning("Cannot change \"customer sell to\" because it is using different PriceID");
                restoreSellTo();
            }
        } else if (form.hasLines()) {
            form.showWarning("Cannot change \"customer sell to\" whether shipment details is exists");
            restoreSellTo();
        } else {
            // A held version keeps its price list on the document, though the customer goes.
            const Code<10> priceID = sellToCustomer.PriceID;
            const auto version = PriceVersion::lookUp(priceID, header.TrDate);
            const auto warning = PriceVersion::warning(version, priceID, header.TrDate);
            switch (version.outcome) {
            case PriceVersion::Outcome::NoPriceList:
            case PriceVersion::Outcome::NoVersion:
                header.PriceID.clear();
                price.versionNo = 0;
                dropSellTo(warning);
                break;
            case PriceVersion::Outcome::Unanswered:
                // The customer's prices could not be looked up: the document keeps the customer it had.
                restoreSellTo();
                break;
            case PriceVersion::Outcome::Held: dropSellTo(warning); [[fallthrough]];
            case PriceVersion::Outcome::Found:
                if (header.PriceID != priceID || price.differsFrom(version)) {
                    header.PriceID = priceID;
                    price.take(version);
                }
                break;
            }
        }
    } else {
        header.PriceID.clear();
        price.versionNo = 0;
        if (form.hasLines() && linesFollowOrder()) {
            form.showWarning("Cannot change \"customer sell to\" in use order transaction");
            restoreSellTo();
        }
    }
    sellTo.keepAccepted();
    form.checkLinesAllowed();
    form.refreshShown();
}

Answer CustomerRoles::acceptSellTo()
{
    auto& header = form.header;
    if (form.acceptingAll() && !rules.forReturns) return Answer::GoOn;
    if (!form.acceptingAll() && (rules.requiresSellTo || !header.CustSellTo.empty())) checkSellTo();
    if (header.CustSellTo.empty() && !sellTo.required()) return Answer::GoOn;
    if (!sellToCustomer.fetch(header.CustSellTo) &&
        !lookUpRole(sellTo, sellToCustomer.CustID, pickers.sellTo))
        return form.stayOn(sellTo);
    return Answer::GoOn;
}

/// Goods go to the ship-to customer, who must be a customer the document may name and may receive goods.
Answer CustomerRoles::acceptShipTo()
{
    auto& header = form.header;
    if (rules.forReturns) return acceptReturnParty(shipTo, shipToCustomer, pickers.shipTo, true);
    if (form.acceptingAll()) return Answer::GoOn;
    if (!rules.keepsShipToTaxTo) {
        if (header.CustShipTo.empty()) return Answer::GoOn;
        const bool found = shipToCustomer.fetch(header.CustShipTo);
        if (found && inLoginGroups(shipToCustomer.GroupA_ID) && shipToCustomer.BlockShip_ != 1)
            return Answer::GoOn;
        header.CustShipTo.clear();
        shipToCustomer.clear();
        form.select(shipTo);
        return Answer::Handled;
    }
    if (header.CustShipTo.empty()) shipTo.restoreAccepted();
    if (changed(shipTo) && form.hasLines() && linesFollowOrder())
        return form.refuse(shipTo, "Cannot change \"customer ship to\" in use order transaction");
    const bool found = shipToCustomer.fetch(header.CustShipTo);
    if (!validBesideBillTo(shipToCustomer, found) || shipToCustomer.BlockShip_ == 1) {
        acceptAs(shipTo, "");
        shipToCustomer.clear();
        form.select(shipTo);
        return Answer::Handled;
    }
    if (parentCustomersSetting() == 1) form.checkLinesAllowed();
    return Answer::GoOn;
}

/// Tax is reported under the tax-to customer, who may be blocked for other dealings.
Answer CustomerRoles::acceptTaxTo()
{
    auto& header = form.header;
    if (rules.forReturns) return acceptReturnParty(taxTo, taxToCustomer, pickers.taxTo, false);
    if (form.acceptingAll()) return Answer::GoOn;
    if (!rules.keepsShipToTaxTo) {
        if (header.CustTaxTo.empty()) return Answer::GoOn;
        if (taxToCustomer.fetch(header.CustTaxTo) && inLoginGroups(taxToCustomer.GroupA_ID))
            return Answer::GoOn;
        header.CustTaxTo.clear();
        taxToCustomer.clear();
        form.select(taxTo);
        return Answer::Handled;
    }
    if (header.CustTaxTo.empty()) taxTo.restoreAccepted();
    if (changed(taxTo) && form.hasLines() && linesFollowOrder())
        return form.refuse(taxTo, "Cannot change \"customer tax to\" in use order transaction");
    if (!validBesideBillTo(taxToCustomer, taxToCustomer.fetch(header.CustTaxTo))) {
        acceptAs(taxTo, "");
        taxToCustomer.clear();
        form.select(taxTo);
        return Answer::Handled;
    }
    if (parentCustomersSetting() == 1) form.checkLinesAllowed();
    return Answer::GoOn;
}

/// An order's lines are sold by the order's representative; elsewhere a blocked representative sells
/// nothing.
Answer CustomerRoles::acceptSalesRep()
{
    auto& header = form.header;
    if (rules.forReturns) {
        // Where the company pairs representatives with customers, only the bill-to's own may sell.
        if (!form.acceptingAll() && config("AR_UseMultiSalesRepCust").isOn() &&
            !ARCUSTSALESREP{}.fetch(header.CustBillTo, header.SalesRepID)) {
            header.SalesRepID.clear();
            rep.clear();
            form.select(salesRep);
            return Answer::Handled;
        }
        return mustExist(salesRep, rep, rep.SalesRepID, pickers.salesRep);
    }
    if (!rules.refusesBlockedReps) {
        if (header.SalesRepID.empty() && !salesRep.required()) return Answer::GoOn;
        if (!rep.fetch(header.SalesRepID) && !lookUpRole(salesRep, rep.SalesRepID, pickers.salesRep))
            return form.stayOn(salesRep);
        if (form.acceptingAll() || !changed(salesRep)) return Answer::GoOn;
        if (form.type.useOrder == 1 && form.hasLines()) {
            salesRep.restoreAccepted();
            rep.fetch(header.SalesRepID);
            return form.refuse(salesRep, cannotChange);
        }
        return Answer::GoOn;
    }
    if (form.acceptingAll() || !changed(salesRep)) return Answer::GoOn;
    const auto clear = [&] {
        acceptAs(salesRep, "");
        rep.clear();
    };
    if (linesFollowOrder() && form.hasLines()) {
        form.refuse(salesRep, cannotChange);
        rep.fetch(header.SalesRepID);
        if (isBlocked(header.SalesRepID)) {
            form.showWarning(blockedRep);
            clear();
        }
        return Answer::Handled;
    }
    if (!rep.fetch(header.SalesRepID)) {
        clear();
        return Answer::Handled;
    }
    if (isBlocked(header.SalesRepID)) {
        form.showWarning(blockedRep);
        clear();
        form.select(salesRep);
        return Answer::Handled;
    }
    return Answer::GoOn;
}

Answer CustomerRoles::acceptTerms()
{
    if (form.acceptingAll()) return Answer::GoOn;
    if ((links.price.usesPriceID == 1 || linesFollowOrder()) && form.hasLines())
        return form.refuse(terms, cannotChange);
    // Returns take the representative from the terms whenever the terms name one.
    const bool repByTerms = config("AR_UseSalesRepCustTOP").isOn() &&
                            (rules.forReturns || config("AR_UseMultiSalesRepCust").isOn());
    if (rules.repFromTerms && repByTerms && repFromTerms() == Answer::Handled) {
        takeTermsDays();
        return Answer::Handled;
    }
    takeTermsDays();
    form.checkLinesAllowed();
    return Answer::GoOn;
}

/// Each of a customer's terms names the representative who sells on them. A blocked one falls back to the
/// customer's first terms.
Answer CustomerRoles::repFromTerms()
{
    auto& header = form.header;
    ARCUSTTOPID customerTerms;
    if (customerTerms.fetch(header.CustBillTo, header.TOP_ID)) {
        header.SalesRepID = customerTerms.SalesRepID;
        rep.fetch(header.SalesRepID);
        if (isBlocked(header.SalesRepID)) {
            form.showWarning(blockedRep);
            const auto first = firstTermsOfCustomer.value<Code<10>>(header.CustBillTo);
            if (first.empty()) return Answer::Handled;
            acceptAs(terms, first);
            if (!customerTerms.fetch(header.CustBillTo, header.TOP_ID)) return Answer::Handled;
            header.SalesRepID = customerTerms.SalesRepID;
            rep.fetch(header.SalesRepID);
            return Answer::Handled;
        }
    }
    salesRep.disable();
    salesRepLookup.disable();
    return Answer::GoOn;
}

/// A return's ship-to or tax-to: emptied, it gets its last value back; one that may not stand beside the
/// bill-to, or (ship-to) may not receive goods, is emptied; and at OK too it must be on file.
template <class Customer>
Answer CustomerRoles::acceptReturnParty(Entry& entry, Customer& customer, const std::function<void()>& picker,
                                        bool receivesGoods)
{
    if (form.acceptingAll() || entry.field().text().empty()) {
        if (entry.field().text().empty()) entry.restoreAccepted();
    } else {
        const bool found = customer.fetch(entry.field().text());
        if (!validBesideBillTo(customer, found) || (receivesGoods && customer.BlockShip_ == 1)) {
            acceptAs(entry, "");
            customer.clear();
            form.select(entry);
            form.display();
        } else {
            if (parentCustomersSetting() == 1) form.checkLinesAllowed();
            entry.keepAccepted();
        }
    }
    return mustExist(entry, customer, customer.CustID, picker);
}

/// A value that must be on file: one that is not opens its picker, and without a choice the focus stays.
template <class Row>
Answer CustomerRoles::mustExist(Entry& entry, Row& row, Field key, const std::function<void()>& picker)
{
    if (entry.field().text().empty() && !entry.required()) return Answer::GoOn;
    if (row.fetch(entry.field().text())) return Answer::GoOn;
    if (!lookUpRole(entry, key, picker)) return form.stayOn(entry);
    return Answer::GoOn;
}

bool CustomerRoles::lookUpRole(Control& entry, Field key, const std::function<void()>& picker)
{
    const bool chosen = form.lookUp(entry, key, picker);
    // The customer pickers show the accounts of the customer they highlight through the ship-to's
    // record, which the representative's picker and the ship-to's name are read from: it is the
    // document's ship-to again, whatever the picker highlighted last.
    shipToCustomer.fetch(form.header.CustShipTo);
    return chosen;
}

/// The days to pay are those of the terms chosen.
void CustomerRoles::takeTermsDays()
{
    if (QJTOPID chosen; chosen.fetch(form.header.TOP_ID)) form.header.TOP_days = chosen.Days;
}

Answer CustomerRoles::acceptDelivery()
{
    auto& header = form.header;
    if (form.acceptingAll() || header.DlvMtdID.empty() || deliveryMethod.fetch(header.DlvMtdID))
        return Answer::GoOn;
    header.DlvMtdID.clear();
    deliveryMethod.clear();
    form.select(delivery);
    return Answer::Handled;
}

} // namespace kestramole
