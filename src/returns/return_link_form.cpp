#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "platform/ui/translator.h"
#include "records/INITEM.h"
#include "records/INRETURNDTL.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJPERIOD.h"
#include "records/VSHIPMENT.h"
#include "src/returns/return_links.h"
#include "src/returns/returns.h"
#include "src/shared/conversion.h"
#include "src/shared/server_calls.h"

#include <algorithm>
#include <optional>

// One link of a return line to the shipment line that its goods came from. The goods come back into stock
// at the cost that they left with, so the form takes the cost by the item's costing method, and it keeps
// the links of one line from returning more than the line holds.

namespace kestramole::returns {
namespace {

const Sql shipmentDate{"SELECT TrDate FROM INTRANSHDR WHERE TrNo = $1"};
const Sql standardCost{"SELECT GetStdCost($1, $2)"};
// A FIFO or LIFO line comes back at the cost of the last layer that its shipment line drew on.
const Sql lastLayerCost{"SELECT f.COGSUnit, f.COGSUnit2 FROM INTRANSHDR h"
                        " JOIN INTRANSDTL d USING (SiteID, Sys)"
                        " JOIN INTRANSFIFODTL f USING (SiteID, Sys, LineNo)"
                        " WHERE h.TrNo = $1 AND d.LineNo = $2 ORDER BY f.FIFO_ID DESC LIMIT 1"};
// Goods can only come back from a shipment that went out before the return, in the order by which the
// company recalculates its stock: 0 by document date and time, 1 by document date, day of entry and time,
// 2 by the moment of entry. A missing time counts as midnight.
const Sql shippedBeforeReturn{
    "SELECT EXISTS (SELECT FROM INTRANSHDR h WHERE h.TrNo = $1 AND h.PeriodID <= $2 AND CASE $3::integer"
    " WHEN 0 THEN (h.TrDate, coalesce(h.TrTime, '00:00')) < ($4::date, coalesce($5::time, '00:00'))"
    " WHEN 1 THEN (h.TrDate, h.EntryDate, coalesce(h.TrTime, '00:00'))"
    "   < ($4::date, $6::date, coalesce($5::time, '00:00'))"
    " ELSE h.EntryDate + coalesce(h.EntryTime, '00:00') < $6::date + coalesce($7::time, '00:00') END)"};

// What of a shipment line is still with the customer, in the inventory unit: what it shipped less what the
// returns that stand have brought back of it, leaving out the link that the form has open ($3 to $7). No
// row for a line that is not on file as shipped.
const Sql shipmentLineLeft{
    "SELECT s.Qty - coalesce((SELECT sum(r.Qty) FROM INRETURNDTL r JOIN INTRANSHDR h USING (SiteID, Sys)"
    "   WHERE r.ShipmentNo = s.TRNo AND r.ShipmentLineNo = s.LineNo AND h.TransCode = 4 AND h.Void_ = 0"
    "     AND (r.SiteID, r.Sys, r.LineNo, r.ShipmentNo, r.ShipmentLineNo) <> ($3, $4, $5, $6, $7)), 0)"
    " FROM VSHIPMENT s WHERE s.TRNo = $1 AND s.LineNo = $2"};

constexpr int recalculatedInOtherOrder = 3;

/// A quantity cut down to four places, so that what is worked out from it never comes to more.
Decimal truncated(const Decimal& quantity)
{
    return (quantity * 10000).floor() / 10000;
}

class ReturnLinkForm : public Form {
public:
    ReturnLinkForm() : Form{"fSalesRetDtl", "Update From Shipment", buffer<INRETURNDTL>()}
    {
        historyFields = {link.ShipmentNo, link.ShipmentLineNo, link.QT,
                         link.Qty,        link.COGSUnit,       link.COGSUnit2};
        okClosesView = true;
    }

private:
    INRETURNDTL& link = buffer<INRETURNDTL>();
    const INTRANSHDR& header = buffer<INTRANSHDR>();
    const INTRANSDTL& callerLine = buffer<INTRANSDTL>();
    VSHIPMENT& chosen = buffer<VSHIPMENT>();

    // The return line as stored, and its item.
    INTRANSDTL line;
    INITEM item;
    int recalcOption = 0;
    // The shipment line that the link named when the form opened, which is its own row, not another link.
    Code<15> storedShipmentNo;
    int storedShipmentLineNo = 0;

    Date shipDate;
    Code<5> qtUnit;
    Code<5> qtyUnit;

    Entry shipmentNo{"Shipment No:", link.ShipmentNo, "@s15", ReadOnly, [this] { return shipmentChosen(); }};
    PushButton lookUpButton{"...", [this] { return lookUpShipment(); }};
    Entry shipmentLineNo{"Shipment Line No:", link.ShipmentLineNo, "@n-14", Skip};
    Entry shipmentDateShown{"Shipment Date:", shipDate, "@d6-", Skip};
    Entry qt{"QT:", link.QT, "@n-25.2", [this] { return quantityAccepted(); }};
    Entry qtUnitShown{"", qtUnit, "@s5", ReadOnly, Skip};
    Entry qty{"Qty:", link.Qty, "@n-25.2", Skip};
    Entry qtyUnitShown{"", qtyUnit, "@s5", ReadOnly, Skip};
    Panel costs{""};
    Entry cogsUnit{"COGS Unit:", link.COGSUnit, "@n-21.2", Skip};
    Entry cogsUnit2{"COGS Unit2:", link.COGSUnit2, "@n-21.2", Skip};

    Rights rights{"FSalesRetDtl", {{1, "COGS", hides(costs)}}};

    Layout layout() override
    {
        return Column{Row{shipmentNo, lookUpButton},
                      shipmentLineNo,
                      shipmentDateShown,
                      Row{qt, qtUnitShown},
                      Row{qty, qtyUnitShown},
                      Group{costs, {cogsUnit, cogsUnit2}},
                      OkCancel{}};
    }

    Answer init() override
    {
        recalcOption = config("INRecalculate_Option", "0").number();
        // A line that the header form has not stored yet is taken as the form holds it.
        if (!line.fetch(callerLine.SiteID.str(), callerLine.Sys, callerLine.LineNo)) line = callerLine;
        qtUnit = line.UnitID;
        item.fetch(line.ItemID.str());
        qtyUnit = item.Inventory_Unit;

        QJPERIOD period;
        period.fetch(GLO.CURRENTPERIOD);
        if (header.Approved == 1 || period.Closed == 1 || period.Closed == 2 || header.Void_ == 1 ||
            detailsApproved(header))
            ok.disable();

        const auto picture = quantityPicture("IN_QtyFormat4", "@n-25.4", "@n-25.2");
        qt.setPicture(picture);
        qty.setPicture(picture);
        return Answer::GoOn;
    }

    void primeFields() override
    {
        link.SiteID = line.SiteID;
        link.Sys = line.Sys;
        link.LineNo = line.LineNo;
    }

    Answer primeUpdate() override
    {
        if (!isInsert()) {
            storedShipmentNo = link.ShipmentNo;
            storedShipmentLineNo = link.ShipmentLineNo;
            shipDate = askServerOrEmpty<Date>(shipmentDate, link.ShipmentNo);
        }
        return Answer::GoOn;
    }

    Answer takeWindowEvent(WindowEvent event) override
    {
        // A new link begins with the choice of its shipment line.
        if (event == WindowEvent::Opened && isInsert()) post(lookUpButton);
        return Answer::GoOn;
    }

    Answer lookUpShipment()
    {
        update();
        chosen.TRNo = link.ShipmentNo;
        if (runPicker(SELECT_SHIPMENT) == WindowResponse::Completed) {
            link.ShipmentNo = chosen.TRNo;
            link.ShipmentLineNo = chosen.LineNo;
        }
        display();
        if (!acceptingAll()) post(shipmentNo);
        return Answer::GoOn;
    }

    /// A shipment line chosen gives the link its date, its cost and as much of its quantity as the return
    /// line has not yet linked elsewhere.
    Answer shipmentChosen()
    {
        if (acceptingAll()) return Answer::GoOn;
        VSHIPMENT shipped;
        // A line that is no longer shipped keeps the number chosen, without a cost or a quantity.
        if (!shipped.fetch(link.ShipmentNo.str(), link.ShipmentLineNo)) return Answer::GoOn;
        link.ShipmentNo = shipped.TRNo;
        link.ShipmentLineNo = shipped.LineNo;
        shipDate = shipped.TRDate;
        const bool shippedBefore = takeCosts(shipped);

        link.QT = convertUnit(item.UnitSetID, shipped.UnitID, qtUnit, shipped.QT);
        // Goods that other returns have brought back from the shipment line cannot come back again.
        if (const auto left = leftOfShipmentLine(ShowFailure); left && shipped.Qty > 0 && *left < shipped.Qty)
            link.QT = truncated(link.QT * std::max(*left, Decimal{0}) / shipped.Qty);
        const Decimal linked =
            askServerOrEmpty<Decimal>(otherLinksQT, link.SiteID, link.Sys, link.LineNo, link.ShipmentNo,
                                      link.ShipmentLineNo, storedShipmentNo, storedShipmentLineNo);
        if (line.QT - linked < link.QT) link.QT = line.QT - linked;
        post(qt);
        if (!shippedBefore)
            inform("Invalid Shipment.|Shipment's Date/Time is later than Sales Return's Date/Time.");
        return Answer::GoOn;
    }

    enum Failure { ShowFailure, StopOnFailure };

    /// What is left of the shipment line that the link names, for the link to return; none when the line
    /// is not on file as shipped.
    std::optional<Decimal> leftOfShipmentLine(Failure failure) const
    {
        try {
            const auto rows =
                shipmentLineLeft.rows<Decimal>(link.ShipmentNo, link.ShipmentLineNo, link.SiteID, link.Sys,
                                               link.LineNo, storedShipmentNo, storedShipmentLineNo);
            if (rows.empty()) return {};
            return std::get<0>(rows.front());
        } catch (const DatabaseError& error) {
            if (failure == StopOnFailure) stop(error.what());
            showFileError(error.what());
            return {};
        }
    }

    /// Takes the unit costs by the item's costing method; false when the shipment did not go out before
    /// the return, which leaves both costs 0.
    bool takeCosts(const VSHIPMENT& shipped)
    {
        if (item.ValueMtd == "STD") {
            link.COGSUnit = askServerOrEmpty<Decimal>(standardCost, line.ItemID, header.TrDate);
            link.COGSUnit2 = convertCurrency(header.XRPeriod, GLO.CCY1.str(), GLO.CCY2.str(), link.COGSUnit);
            return true;
        }
        if (item.ValueMtd == "FIFO" || item.ValueMtd == "LIFO") {
            try {
                const auto [cost, cost2] =
                    lastLayerCost.row<Amount, Amount>(link.ShipmentNo, link.ShipmentLineNo);
                link.COGSUnit = cost;
                link.COGSUnit2 = cost2;
            } catch (const DatabaseError& error) {
                showFileError(error.what());
                link.COGSUnit = 0;
                link.COGSUnit2 = 0;
            }
        } else {
            link.COGSUnit = shipped.COGSUnit;
            link.COGSUnit2 = shipped.COGSUnit2;
        }
        if (shippedBeforeTheReturn()) return true;
        link.COGSUnit = 0;
        link.COGSUnit2 = 0;
        return false;
    }

    bool shippedBeforeTheReturn() const
    {
        if (recalcOption < 0 || recalcOption >= recalculatedInOtherOrder) return true;
        return askServerOrEmpty<bool>(shippedBeforeReturn, link.ShipmentNo, header.PeriodID, recalcOption,
                                      header.TrDate, header.TrTime, header.EntryDate, header.EntryTime);
    }

    /// The quantity in the item's inventory unit follows the one in the line's unit.
    Answer quantityAccepted()
    {
        if (acceptingAll()) return Answer::GoOn;
        if (item.Volume_ == 1)
            link.Qty = link.QT * line.Length_ * line.Width_ * line.Height;
        else
            link.Qty = convertUnit(item.UnitSetID, qtUnit, qtyUnit, link.QT);
        return Answer::GoOn;
    }

    Answer takeCompleted() override
    {
        // Nothing comes back that was not shipped: a link returns more than nothing.
        if (link.QT <= 0 || link.Qty <= 0) return stayOn(qt);
        if (link.ShipmentNo.empty() || link.ShipmentLineNo == 0) return stayOn(lookUpButton);
        const Decimal linked =
            askServer<Decimal>(otherLinksQty, link.SiteID, link.Sys, link.LineNo, link.ShipmentNo,
                               link.ShipmentLineNo, storedShipmentNo, storedShipmentLineNo);
        // Neither more than the line holds beside its other links, nor more than the customer still has of
        // the shipment line.
        Decimal room = line.Qty - linked;
        if (const auto left = leftOfShipmentLine(StopOnFailure))
            room = std::min(room, std::max(*left, Decimal{0}));
        if (link.Qty > room) {
            message(translatedWith("Maximum return quantity = {} {}", room.text(), qtyUnit), "Warning",
                    Icon::Information);
            return stayOn(qt);
        }
        if (detailsApproved(header)) {
            message("Cannot insert/update detail to approved transaction.");
            ok.disable();
            return Answer::Handled;
        }
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::returns

extern "C" void FSALESRETDTL()
{
    kestramole::runWindow<kestramole::returns::ReturnLinkForm>();
}
