/*
 * Supplies the windows that a sales return opens to choose its customers, sales representative and
 * delivery method, one function for each role.
 */
#include "src/returns/return_parties.h"

#include "platform/suite/suite_windows.h"
#include "src/pickers/pickers.h"

namespace kestramole::returns {

CustomerRoles::Pickers returnPartyPickers()
{
    return {
        .billTo = SELECTBILLTOCUSTOMER,
        .sellTo = SELECTSELLTOCUSTOMER,
        .shipTo = SELECTARCUSTOMER2,
        .taxTo = SELECTTAXTOCUSTOMER1,
        .salesRep = CHOOSE_SALESREP_RETURN,
        .deliveryMethod = TQJDELIVERYMTD,
    };
}

} // namespace kestramole::returns
