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

namespace kestramole {

class HeaderForm;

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

    CustomerRoles(HeaderForm& form, Pickers pickers);

    Layout layout();
    Layout shippingLayout();
    /// Reads the rows whose names the entries show.
    void readShown();
    /// Fills the terms list with the bill-to customer's terms.
    void fillTerms();

    HeaderForm& form;
    Pickers pickers;

    ARCUSTOMER3& billToCustomer = buffer<ARCUSTOMER3>();
    ARCUSTOMER4& sellToCustomer = buffer<ARCUSTOMER4>();
    ARCUSTOMER& shipToCustomer = buffer<ARCUSTOMER>();
    ARCUSTOMER2& taxToCustomer = buffer<ARCUSTOMER2>();
    ARSALESREP& rep = buffer<ARSALESREP>();
    QJDELIVERYMTD& deliveryMethod = buffer<QJDELIVERYMTD>();

    Entry billTo;
    PushButton billToLookup;
    Entry billToName;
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
};

} // namespace kestramole
