/*
 * Fits the shared line form to goods that come back: the constructor sets flags on the form's
 * parts and hands them callbacks for a change of location, item or unit. The location and item
 * callbacks let a change through at once when there is nothing to take away, and otherwise leave
 * the answer to lotsMayLeaveStock. The price and unit dialogs both run through call, with their
 * starting values passed as arguments.
 */
#include "src/lines/return_rules.h"

#include "src/lines/line_form.h"
#include "src/lines/lines.h"
#include "src/lines/return_stock_guard.h"
#include "src/pickers/pickers.h"

namespace kestramole::lines {

ReturnRules::ReturnRules(LineForm& owner) : form{owner}, order{owner}
{
    // What comes back is taxed by its item, has no share of an order's invoice discount, and may go to
    // any location that qualifies, whatever its stock, inspection or the user's range of warehouses.
    form.prices.taxGroupFromOrderLine = false;
    form.quantities.takesOrderInvoiceDiscount = false;
    form.quantities.refusedUnitGoesBack = true;
    form.itemPart.barcodeMayBeItemID = true;
    form.itemPart.shipsGoods = false;
    // The callbacks capture this, so the rules must stay at one address for as long as the form
    // can call them.
    form.location.mayLeave = [this] { return mayLeaveLocation(); };
    form.itemPart.mayChangeItem = [this] { return mayChangeItem(); };
    form.quantities.secondaryQuantity.accepted = [this] { return form.quantities.acceptReturnedSecondary(); };
    form.itemPart.changeUnit.accepted = [this] { return changeUnit(); };
}

bool ReturnRules::quantityAllowed()
{
    return form.quantities.withinReturnBounds();
}

void ReturnRules::changePriceByHand(const PriceValues& given)
{
    const auto& arguments = form.arguments;
    call(
        [&] {
            CHANGEPRICESRET2(given.unitPrice.toReal(), given.usesPercentages, given.percentages[0].toReal(),
                             given.percentages[1].toReal(), given.percentages[2].toReal(),
                             given.percentages[3].toReal(), given.percentages[4].toReal(),
                             given.discountAmount.toReal(), arguments.usePriceID, arguments.useOrder);
        },
        WindowRequest::Change);
}

bool ReturnRules::mayLeaveLocation()
{
    const auto& line = form.line;
    // The test takes the location last accepted, not the one in the line. With none accepted yet,
    // or no item, there is nothing to move and the stock guard is not asked.
    if (form.location.accepted.empty() || line.ItemID.empty()) return true;
    return lotsMayLeaveStock(form, ReturnChange::Location);
}

bool ReturnRules::mayChangeItem()
{
    if (form.itemPart.savedItemID.empty() || form.line.LocationID.empty()) return true;
    return lotsMayLeaveStock(form, ReturnChange::Item);
}

Answer ReturnRules::acceptNewLot()
{
    if (form.acceptingAll()) return Answer::GoOn;
    form.showLots(true);
    return Answer::GoOn;
}

Answer ReturnRules::changeUnit()
{
    if (form.acceptingAll()) return Answer::GoOn;
    const auto& quantities = form.quantities;
    form.update();
    call(
        [&] {
            CHANGEUNITIDIN(quantities.returnable.toReal(), quantities.unitSet.str().c_str(),
                           quantities.displayUnit.str().c_str());
        },
        WindowRequest::Change);
    form.display();
    // The quantity entry is posted last, after the dialog and the redisplay, so that the quantity
    // is taken up again in the unit then chosen.
    form.post(form.quantities.quantity);
    return Answer::GoOn;
}

} // namespace kestramole::lines
