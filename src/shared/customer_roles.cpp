#include "src/shared/customer_roles.h"

#include "platform/data/sql.h"
#include "records/ARCUSTTOPID.h"
#include "src/shared/header_form.h"

namespace kestramole {
namespace {

const Sql termsOfCustomer{"SELECT TOP_ID FROM ARCUSTTOPID WHERE CustID = $1 ORDER BY CustID, TOP_ID"};

} // namespace

CustomerRoles::CustomerRoles(HeaderForm& owner, Pickers chosen)
    : form{owner}, pickers{std::move(chosen)}, billTo{"Bill To Customer:", form.header.CustBillTo, "@s10"},
      billToLookup{"..."}, billToName{"", billToCustomer.CustName, "@s50", ReadOnly | Skip},
      sellTo{"Sell To:", form.header.CustSellTo, "@s10"}, sellToLookup{"..."},
      sellToName{"", sellToCustomer.CustName, "@s50", ReadOnly | Skip}, shipTo{"Ship To:",
                                                                               form.header.CustShipTo,
                                                                               "@s10"},
      shipToLookup{"..."}, shipToName{"", shipToCustomer.CustName, "@s50", ReadOnly | Skip},
      taxTo{"Tax To:", form.header.CustTaxTo, "@s10"}, taxToLookup{"..."}, taxToName{"",
                                                                                     taxToCustomer.CustName,
                                                                                     "@s50", ReadOnly | Skip},
      salesRep{"Sales Rep.:", form.header.SalesRepID, "@s10"}, salesRepLookup{"..."},
      salesRepName{"", rep.Name_, "@s25", ReadOnly | Skip}, terms{"TOP ID:", form.header.TOP_ID, {}},
      termsDays{"TOP days:", form.header.TOP_days, "@n5", Disabled}, delivery{"Delivery Method:",
                                                                              form.header.DlvMtdID, "@s10"},
      deliveryLookup{"..."}, deliveryName{"", deliveryMethod.Description, "@s40", ReadOnly | Skip}
{
}

Layout CustomerRoles::layout()
{
    return Column{
        Row{billTo, billToLookup, billToName},       Row{sellTo, sellToLookup, sellToName},
        Row{shipTo, shipToLookup, shipToName},       Row{taxTo, taxToLookup, taxToName},
        Row{salesRep, salesRepLookup, salesRepName}, Row{terms, termsDays},
    };
}

Layout CustomerRoles::shippingLayout()
{
    return Row{delivery, deliveryLookup, deliveryName};
}

void CustomerRoles::readShown()
{
    const auto& header = form.header;
    billToCustomer.fetch(header.CustBillTo);
    sellToCustomer.fetch(header.CustSellTo);
    shipToCustomer.fetch(header.CustShipTo);
    taxToCustomer.fetch(header.CustTaxTo);
    rep.fetch(header.SalesRepID);
    deliveryMethod.fetch(header.DlvMtdID);
}

void CustomerRoles::fillTerms()
{
    terms.setChoices(choicesFrom(termsOfCustomer.run(form.header.CustBillTo)));
}

} // namespace kestramole
