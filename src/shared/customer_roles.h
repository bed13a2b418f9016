#pragma once

#include "platform/ui/layout.h"
#include "records/ARCUSTOMER.h"
#include "records/ARCUSTOMER2.h"
#include "records/ARCUSTOMER3.h"
#include "records/ARCUSTOMER4.h"
#include "records/ARSALESREP.h"
#include "records/QJDELIVERYMTD.h"

#include <functional>

// A sales document's customers in their four roles (bill-to, sell-to, ship-to, tax-to), its sales
// representative, terms of payment and delivery method, each with its lookup and the name it shows.
// Choosing the bill-to customer fills the others from it; each entry then checks what it is given.

namespace kestramole {

class HeaderForm;
struct PriceVersion;

class CustomerRoles {
public:
    /// The pickers of the form's family; each leaves its choice in the buffer of the table it lists.
    struct Pickers {
        std::function<void()> billTo;
        std::function<void()> sellTo;
        std::function<void()> shipTo;
        std::function<void()> taxTo;
        std::function<void()> salesRep;
        std::function<void()> deliveryMethod;
    };

    /// How strictly a member of the family checks the roles. The forms that ship against sales orders
    /// alone trust the order more and check less.
    struct Rules {
        /// Sell-to, ship-to and tax-to must be children of the bill-to when the company bills parents.
        bool parentCustomers = true;
        /// A bill-to must belong to an entity of the login when the company limits customers so.
        bool customerEntities = true;
        /// A blocked representative is refused; otherwise one that is not on file is looked up.
        bool refusesBlockedReps = true;
        /// The representative may come from the bill-to customer's terms.
        bool repFromTerms = true;
        /// An emptied ship-to or tax-to gets its last value back, and an order locks both.
        bool keepsShipToTaxTo = true;
        /// The bill-to may change on a document with lines when the document does not price from a list.
        bool billToChangesWithLines = false;
        /// A document needs its sell-to customer: an emptied one gets its last value back.
        bool requiresSellTo = true;
        /// Only sales orders hold the customers and terms of a document with lines to the order.
        bool salesOrdersOnly = false;
        /// What the document's lines are called in the refusal of a new bill-to customer.
        std::string_view linesName = "shipment";
        /// A sales return: once it has lines, a new sell-to customer is taken when he buys from the same
        /// price list; the ship-to and tax-to stay the user's, also under an order; a representative
        /// must sell to the bill-to customer where the company pairs them; the terms alone may bring the
        /// representative; and the sell-to, ship-to, tax-to and representative must be on file at OK.
        bool forReturns = false;
    };

    /// What the roles reach beyond the header: the price list the sell-to customer gives, and the rules
    /// of the parts that follow the bill-to's choice.
    struct Links {
        PriceVersion& price;
        /// Has the currency's own rule run for the currency the bill-to customer buys in.
        std::function<void()> currencyChosen;
        /// Once a customer is chosen, where the user must choose the customer before the order.
        std::function<void()> billToChosen;
    };

    CustomerRoles(HeaderForm& form, Pickers pickers, Rules rules, Links links);

    Layout layout();
    Layout shippingLayout();
    /// The roles' entries and lookups, with the terms and the delivery method, that a lock of the
    /// document closes.
    std::vector<Control*> lockedFields();
    /// An order holds the customers and the terms that it gave the document: the bill-to, the sell-to,
    /// the representative and, where the rules keep them, the ship-to and tax-to, which a return leaves
    /// to the user. A return's entries so held are passed over by Tab.
    void holdToOrder();
    /// A new document starts free of the order of the one before.
    void releaseFromOrder();
    /// Reads the rows whose names the entries show.
    void readShown();
    /// Fills the terms list with the bill-to customer's terms.
    void fillTerms();

    /// Checks the sell-to customer against the bill-to and the login, and takes the price list it gives
    /// the document. A customer refused gets the last one back; lines then wait for a valid one.
    void checkSellTo();

    HeaderForm& form;
    Pickers pickers;
    const Rules rules;
    Links links;

    ARCUSTOMER3& billToCustomer = buffer<ARCUSTOMER3>();
    ARCUSTOMER4& sellToCustomer = buffer<ARCUSTOMER4>();
    ARCUSTOMER& shipToCustomer = buffer<ARCUSTOMER>();
    ARCUSTOMER2& taxToCustomer = buffer<ARCUSTOMER2>();
    ARSALESREP& rep = buffer<ARSALESREP>();
    QJDELIVERYMTD& deliveryMethod = buffer<QJDELIVERYMTD>();

    Entry billTo;
    PushButton billToLookup;
    Entry billToName;
    /// Where the bill-to customer is, shown on a return beside its name.
    Entry billToAddress;
    Entry billToCity;
    Entry sellTo;
    PushButton sellToLookup;
    Entry sellToName;
    Entry shipTo;
    PushButton shipToLookup;
    Entry shipToName;
    Entry taxTo;
    PushButton taxToLookup;
    Entry taxToName;
    Entry salesRep;
    PushButton salesRepLookup;
    Entry salesRepName;
    DropList terms;
    Entry termsDays;
    Entry delivery;
    PushButton deliveryLookup;
    Entry deliveryName;

private:
    /// The entries and lookups of the roles that an order gives the document.
    std::vector<std::pair<Control*, Control*>> orderHeldRoles();
    /// The document's lines came from the order of its type, which keeps them to its customers and terms.
    bool linesFollowOrder() const;
    Answer acceptBillTo();
    Answer acceptBillToWithLines();
    Answer acceptSellTo();
    Answer acceptShipTo();
    Answer acceptTaxTo();
    Answer acceptSalesRep();
    Answer acceptTerms();
    Answer acceptDelivery();

    /// Whether a customer may stand in a role beside the bill-to: on file, in the login's groups, and a
    /// child of the bill-to where the company bills parents.
    template <class Customer>
    bool validBesideBillTo(const Customer& customer, bool found) const;
    template <class Customer>
    Answer acceptReturnParty(Entry& entry, Customer& customer, const std::function<void()>& picker,
                             bool receivesGoods);
    template <class Row>
    Answer mustExist(Entry& entry, Row& row, Field key, const std::function<void()>& picker);
    /// Runs the picker of an entry; answers whether a row was chosen.
    bool lookUpRole(Control& entry, Field key, const std::function<void()>& picker);
    /// Puts the sell-to customer back as it was last accepted.
    void restoreSellTo();
    /// The representative of the bill-to customer's terms, where the terms give it.
    Answer repFromTerms();
    void takeTermsDays();
};

} // namespace kestramole
