/*
 * Shows and edits what is stored under one detail line: its lots, the details of a lot, its cost
 * layers and its remarks. The lists stay empty until setUp binds them to the line in the buffer,
 * and followLot then ties the detail list to the highlighted lot. The buttons go through one
 * action method per list, which tests whether the action may run before it opens the list's update
 * form. After a lot action the lots lead and the line follows: takeQuantityFromLots compares the
 * line with the lots' stored total, writes a difference and posts the quantity entry so that its
 * rules run again.
 */
#include "src/lines/line_lists.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "records/VSUMINTRANSLOT.h"
#include "src/lines/line_form.h"
#include "src/shared/conversion.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

// The document as the database holds it now: another user may have approved or voided it meanwhile.
const Sql documentApproved{"SELECT 1 WHERE EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2"
                           " AND Approved = 1) OR GETDETAILAPPROVED($1, $2, 'IN') = 1"};
// Asked apart from approval so that a void document gets its own text. One that is both approved
// and void is reported as approved, since refusedOnDocument asks about approval first.
const Sql documentVoid{
    "SELECT 1 WHERE EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Void_ = 1)"};

} // namespace

// The callbacks capture this, so the object must stay at its address for as long as the lists and
// buttons can call back. Columns and filters are tied to the record buffers that the class shares
// with its update forms.
LineLists::LineLists(LineForm& owner, LineListForms given)
    : form{owner}, forms{given}, lots{lot,
                                      {
                                          .name = "SQL10",
                                          .columns =
                                              {
                                                  {"Lot ID", lot.LotID, "@s30", 80},
                                                  {"Manual Ref.", lot.ManualRef, "@s25", 60},
                                                  {"Qty", lot.QT, "@n-25.4", 50},
                                                  {"Unit ID", lot.UnitID, "@s5", 20},
                                                  {"Inventory Qty", lot.Qty, "@n-25.4", 50},
                                                  {"Expired", lot.Expired, "@d6-"},
                                                  {"Remarks", lot.Remarks, "@s80", 100},
                                              },
                                          .filter = never(),
                                          .updateForm = [this] { runLotForm(); },
                                      }},
      insertLotGroup{""}, insertLot{"&Insert"}, changeLotGroup{""}, changeLot{"&Edit"},
      deleteLotGroup{""}, deleteLot{"&Delete"}, lotDetailGroup{"", Hidden},
      lotDetails{lotDetail,
                 {
                     .name = "SQL15",
                     // The details of the lot chosen in the lot list, none until one is chosen.
                     .columns = {{"Detail ID", lotDetail.DtlID, "@s30", 80},
                                 {"Inventory Qty", lotDetail.Qty, "@n-25.4", 50}},
                     .filter = never(),
                     .updateForm =
                         [this] {
                             // The lot's quantity goes along as the amount that its details
                             // divide, in the inventory unit. Count on the two unit texts only
                             // while the call runs: they are raw pointers into strings that the
                             // form does not own.
                             forms.lotDetail(lot.Qty.toReal(), form.quantities.displayUnit.str().c_str(),
                                             form.item.Unit2.str().c_str());
                         },
                 }},
      insertLotDetail{"Insert"}, changeLotDetail{"Edit"},
      deleteLotDetail{"Delete"}, layers{layer,
                                        {
                                            .name = "SQL6",
                                            .joins = {{&fifo, same(fifo.FIFO_ID, layer.FIFO_ID)}},
                                            .columns =
                                                {
                                                    {"FIFO ID", layer.FIFO_ID, "@n-14"},
                                                    {"FIFO Date", fifo.FIFO_Date, "@d6-"},
                                                    {"Inv Quantity", layer.QT, "@n-25.4"},
                                                    {"COGS Unit", layer.COGSUnit, "@n-21.2"},
                                                    {"COGS Unit2", layer.COGSUnit2, "@n-21.2"},
                                                },
                                            .filter = never(),
                                        }},
      remarks{remark,
              {
                  .name = "SQL17",
                  .columns = {{"No", remark.Number, "@n-14", 20}, {"Remarks", remark.Remarks, "@s255", 200}},
                  .filter = never(),
                  .updateForm = [this] { forms.remark(); },
              }},
      insertRemark{"&Insert"}, changeRemark{"&Edit"}, deleteRemark{"&Delete"}
{
    lots.pressesButtons(insertLot, changeLot, deleteLot);
    lotDetails.pressesButtons(insertLotDetail, changeLotDetail, deleteLotDetail);
    remarks.pressesButtons(insertRemark, changeRemark, deleteRemark);
    insertLot.accepted = [this] { return lotAction(WindowRequest::Insert); };
    changeLot.accepted = [this] { return lotAction(WindowRequest::Change); };
    deleteLot.accepted = [this] { return lotAction(WindowRequest::Delete); };
    insertLotDetail.accepted = [this] { return lotDetailAction(WindowRequest::Insert); };
    changeLotDetail.accepted = [this] { return lotDetailAction(WindowRequest::Change); };
    deleteLotDetail.accepted = [this] { return lotDetailAction(WindowRequest::Delete); };
    // The right is read from remarkRights when the button is pressed, not when the handler is set,
    // so the positions may still be filled in after construction.
    insertRemark.accepted = [this] { return remarkAction(WindowRequest::Insert, remarkRights.insert); };
    changeRemark.accepted = [this] { return remarkAction(WindowRequest::Change, remarkRights.change); };
    deleteRemark.accepted = [this] { return remarkAction(WindowRequest::Delete, remarkRights.remove); };
    // A button whose form the module does not have stays disabled.
    for (auto* button : {&insertLot, &changeLot, &deleteLot}) button->disable(!forms.lot);
    for (auto* button : {&insertLotDetail, &changeLotDetail, &deleteLotDetail})
        button->disable(!forms.lotDetail);
    for (auto* button : {&insertRemark, &changeRemark, &deleteRemark}) button->disable(!forms.remark);
}

Layout LineLists::lotsLayout()
{
    // The detail list and its three buttons sit in one group, so that followLot and
    // takeQuantityFromLots switch them together through lotDetailGroup.
    return Column{
        lots,
        Buttons{Group{insertLotGroup, {insertLot}}, Group{changeLotGroup, {changeLot}},
                Group{deleteLotGroup, {deleteLot}}},
        Group{lotDetailGroup, {lotDetails, Buttons{insertLotDetail, changeLotDetail, deleteLotDetail}}},
    };
}

// The cost layers are only looked at here: their list has neither an update form nor buttons.
Layout LineLists::fifoLayout()
{
    return Column{layers};
}

Layout LineLists::remarksLayout()
{
    return Column{remarks, Buttons{insertRemark, changeRemark, deleteRemark}};
}

// Needs the line's SiteID, Sys and LineNo in the buffer already, because all the filters and the
// globals are taken from them.
void LineLists::setUp()
{
    const auto& line = form.line;
    lots.setFilter(is(lot.SiteID, line.SiteID) && is(lot.Sys, line.Sys) && is(lot.LineNo, line.LineNo));
    lots.resetToTop();
    // Comes after the reset of the lot list, since it reads which lot is highlighted there.
    followLot();
    layers.setFilter(is(layer.SiteID, line.SiteID) && is(layer.Sys, line.Sys) &&
                     is(layer.LineNo, line.LineNo));
    layers.resetToTop();
    // The remarks form finds the line it adds to through the suite's globals.
    GLO.SITEID = line.SiteID;
    GLO.SYS = line.Sys;
    GLO.LINENO = line.LineNo;
    // Set before the filter below, which compares with it: remarks with the same three keys under
    // another App value stay out of the list.
    GLO.APP = "IN";
    remarks.setFilter(is(remark.SiteID, line.SiteID) && is(remark.Sys, line.Sys) &&
                      is(remark.LineNo, line.LineNo) && is(remark.App, GLO.APP));
    remarks.resetToTop();
}

// Run this whenever the highlighted lot may have changed. It can disable the detail group but does
// not enable it again; takeQuantityFromLots does that, as the company's setting allows.
void LineLists::followLot()
{
    if (!lots.hasRows() || !lots.highlighted()) {
        lotDetails.setFilter(never());
        lotDetailGroup.disable();
    } else {
        // LotID has to be part of the key: the first three fields alone would mix the details of
        // all the line's lots.
        lotDetails.setFilter(is(lotDetail.SiteID, lot.SiteID) && is(lotDetail.Sys, lot.Sys) &&
                             is(lotDetail.LineNo, lot.LineNo) && is(lotDetail.LotID, lot.LotID));
    }
    lotDetails.resetToTop();
}

// Quantities in the three lists share one picture; the two COGS columns are amounts and keep their
// own.
void LineLists::setQuantityPictures(std::string_view picture)
{
    lots.setColumnPicture(lot.QT, picture);
    lots.setColumnPicture(lot.Qty, picture);
    lotDetails.setColumnPicture(lotDetail.Qty, picture);
    layers.setColumnPicture(layer.QT, picture);
}

// True means that the clerk has been told and the caller has only to stop. It asks the server
// rather than the header buffer, which may be older than another user's approval.
bool LineLists::refusedOnDocument(std::string_view approvedText, std::string_view voidText) const
{
    const auto& header = form.header;
    // A question that cannot be answered refuses the action: the stop has told why.
    if (askServer<int>(documentApproved, header.SiteID, header.Sys) == 1) {
        message(approvedText);
        return true;
    }
    if (askServer<int>(documentVoid, header.SiteID, header.Sys) == 1) {
        message(voidText);
        return true;
    }
    return false;
}

void LineLists::writeLine()
{
    // A locked line is never written: not its quantities, nor what a lifted right let the clerk type.
    if (!form.locked()) form.line.update();
}

// Approval and voiding are tested for inserting and deleting only; a change goes straight on to
// the lot form.
Answer LineLists::lotAction(WindowRequest request)
{
    form.update();
    if (request == WindowRequest::Insert &&
        refusedOnDocument("Cannot insert lot to approved transaction detail",
                          "Cannot insert lot to voided transaction detail"))
        return Answer::Handled;
    if (request == WindowRequest::Delete &&
        refusedOnDocument("Cannot delete lot from approved transaction detail",
                          "Cannot delete lot from voided transaction detail"))
        return Answer::Handled;
    if (request != WindowRequest::Insert && !lots.hasRows()) return Answer::Handled;
    // Stores what the line holds before the lots are touched: takeQuantityFromLots may reload the
    // line, and values not written by then would be lost.
    writeLine();
    lots.callUpdate(request);
    if (request == WindowRequest::Delete) lots.reset();
    // The quantity comes first and followLot second: the former may enable the detail group, and
    // followLot must have the last word when no lot is highlighted.
    takeQuantityFromLots();
    followLot();
    return Answer::Handled;
}

// The limit is asked for at each opening, so the form gets the one that holds now. It is in the
// item's inventory unit, not in the unit of the line.
void LineLists::runLotForm()
{
    forms.lot(form.arguments.usePriceID, form.arguments.priceVersionHeld, form.arguments.useOrder,
              form.lotQtyLimit().toReal(), form.arguments.orderKind);
}

// Qty is in the inventory unit and QT in the line's own unit; both are set from the lots, so that
// they cannot drift apart.
void LineLists::takeQuantityFromLots()
{
    auto& line = form.line;
    auto& quantities = form.quantities;
    VSUMINTRANSLOT total;
    bool hasLots = false;
    try {
        hasLots = total.fetch(line.SiteID.str(), line.Sys, line.LineNo);
    } catch (const DatabaseError& error) {
        // Without the lots' total the line keeps what it has: zeroing it would store a loss.
        showFileError(error.what());
        return;
    }
    if (!hasLots) {
        // The last lot went: the line ships nothing, and the quantity rules run as if 0 had been typed.
        line.reload();
        lotDetailGroup.disable();
        line.Qty = 0_d;
        line.Qty2 = 0_d;
        line.GrossAmt = 0_d;
        line.QT = 0_d;
        writeLine();
        form.lotsChanged(false);
        form.select(quantities.quantity);
        form.post(quantities.quantity);
    } else {
        // Only the text "0" keeps the details off; an empty setting leaves them on.
        if (config("IN_INTransLotDtl").text() != "0") lotDetailGroup.enable();
        // An equal total leaves the line alone: correcting a lot's remark neither writes the line
        // nor runs its quantity rules.
        if (line.Qty != total.Qty) {
            line.reload();
            line.Qty = total.Qty;
            // Converts from the inventory unit back to the line's unit, so Qty must be set first.
            // With lots of 24 pieces in all and a line in boxes of 12, Qty becomes 24 and QT
            // becomes 2.
            line.QT = convertUnit(quantities.unitSet.str(), form.item.Inventory_Unit.str(), line.UnitID.str(),
                                  line.Qty);
            writeLine();
            form.lotsChanged(true);
            form.post(quantities.quantity);
        }
    }
    // Runs last, for lines with and without lots, so that the sums see the quantity settled above.
    if (quantities.lotControlApplies()) quantities.lotControlSums();
    // Lots are stored at once: a stored line whose lots changed is closed with OK, while OK can save it;
    // a line that may not change keeps Cancel, its only way out.
    if (form.opensStoredLine()) form.cancelButton()->disable(!form.documentLocked() && !form.locked());
}

// Unlike lotAction, this neither writes the line nor takes its quantity again: a changed detail
// leaves the line's figures as they are.
Answer LineLists::lotDetailAction(WindowRequest request)
{
    if (request == WindowRequest::Insert &&
        refusedOnDocument("Cannot insert lot detail to approved transaction detail",
                          "Cannot insert lot detail to voided transaction detail"))
        return Answer::Handled;
    if (request == WindowRequest::Delete &&
        refusedOnDocument("Cannot delete lot detail from approved transaction detail",
                          "Cannot delete lot detail from voided transaction detail"))
        return Answer::Handled;
    if (request != WindowRequest::Insert && !lotDetails.hasRows()) return Answer::Handled;
    lotDetails.callUpdate(request);
    return Answer::Handled;
}

// The right is a position in the form's list of rights; a form without any rights refuses as well.
Answer LineLists::remarkAction(WindowRequest request, int right)
{
    // Without the right nothing opens, and nothing is said.
    if (!form.rights() || !form.rights()->holds(right)) {
        // Whoever reads the response afterwards must find an action that did not take place, not
        // the answer of an earlier window.
        GLOBALRESPONSE = WindowResponse::Cancelled;
        return Answer::Handled;
    }
    if (request != WindowRequest::Insert && !remarks.hasRows()) return Answer::Handled;
    // Must come before the call below, because the remark form reads the period from the shared
    // buffer as it opens.
    form.publishPeriod();
    remarks.callUpdate(request);
    return Answer::Handled;
}

} // namespace kestramole::lines
