/*
 * Edits one detail row of a lot line, working on the shared INTRANSLOTDTL buffer while the lot and
 * header buffers say where the row belongs. Those two must be filled before the window is opened.
 * init works out what the lot has left, the field events cut typed quantities down to it, and
 * takeCompleted asks the server about approval and voiding before it applies the same limits once
 * more. Too large a quantity is lowered without a message.
 */
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSLOT.h"
#include "records/INTRANSLOTDTL.h"
#include "records/QJPERIOD.h"
#include "src/lots/lot_rules.h"
#include "src/lots/lots.h"
#include "src/shared/server_calls.h"

// A lot line split into detail rows, each with its own ID and quantity. The details of a lot never come to
// more than the lot holds.

namespace kestramole::lots {
namespace {

// Sums every stored detail of the lot, including the one being changed; init adds that one back.
const Sql otherDetailsQty{"SELECT coalesce(sum(Qty), 0) FROM INTRANSLOTDTL"
                          " WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3 AND LotID = $4"};
const Sql headerApproved{
    "SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Approved = 1)"};
const Sql headerVoided{"SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Void_ = 1)"};
const Sql detailsApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};

class LotDetailForm : public Form {
public:
    LotDetailForm(const Decimal& lotQty, std::string_view inventoryUnit, std::string_view unit2)
        : Form{"fINTransLotDtl", "Lot/Serialization Details", buffer<INTRANSLOTDTL>()}, lotQty_{lotQty},
          inventoryUnitText{inventoryUnit}, unit2Text{unit2}
    {
        const std::string title{"Lot/Serialization Details"};
        captions = {title, title, title};
        historyFields = {detail.LotID, detail.DtlID, detail.Qty, detail.Qty2};
    }

private:
    Decimal lotQty_;
    Code<5> inventoryUnitText;
    Code<5> unit2Text;
    Amount remaining;
    // The entries below bind to these buffers and to the unit texts above in their initialisers,
    // so both must stay declared before them.
    INTRANSLOTDTL& detail = buffer<INTRANSLOTDTL>();
    const INTRANSLOT& lot = buffer<INTRANSLOT>();
    const INTRANSHDR& header = buffer<INTRANSHDR>();

    TabSheet sheet;
    TabPage general{"General"};
    Entry lotID{"Lot ID:", detail.LotID, "@s30", ReadOnly};
    Entry dtlID{"Detail ID:", detail.DtlID, "@s30"};
    Entry quantity{"Quantity:", detail.Qty, "@n-25.4", [this] { return quantityAccepted(); }};
    Entry inventoryUnit{"", inventoryUnitText, "@s5", ReadOnly, Skip};
    Entry quantity2{"Quantity 2:", detail.Qty2, "@n-25.4", [this] { return quantity2Accepted(); }};
    Entry unit2{"", unit2Text, "@s5", ReadOnly, Skip};

    Layout layout() override
    {
        return Column{
            Tabs{sheet,
                 {Tab{general, {Column{lotID, dtlID, Row{quantity, inventoryUnit}, Row{quantity2, unit2}}}}}},
            OkCancel{}};
    }

    // Two empty units are equal too, and Qty2 then simply copies Qty.
    bool sameUnits() const { return inventoryUnitText == unit2Text; }

    Answer init() override
    {
        // What the lot has left, whatever another user has split off meanwhile; never less than nothing.
        const auto taken = askServer<Decimal>(otherDetailsQty, lot.SiteID, lot.Sys, lot.LineNo, lot.LotID);
        remaining = lotQty_ - taken;
        // A second quantity is typed only when there is a second unit that differs from the first.
        quantity2.disable(sameUnits() || unit2Text.empty());
        const auto picture = quantityPicture(quantityDecimalsOfForm(header.TransCode));
        quantity.setPicture(picture);
        quantity2.setPicture(picture);
        if (isChange()) {
            // The row's own quantity is already in the sum, so it is given back. With a lot of 10
            // and details of 4 and 3, changing the 3 leaves 10 - 7 + 3 = 6, while a new detail may
            // take 3.
            remaining = remaining + detail.Qty;
            dtlID.setEditable(false);
            QJPERIOD period;
            period.fetch(GLO.CURRENTPERIOD);
            // A detail that can no longer change is opened for viewing: OK is off, and Cancel does
            // not ask since there is nothing to lose.
            if (header.Approved == 1 || period.Closed == 1 || period.Closed == 2 || header.Void_ == 1 ||
                askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1) {
                ok.disable();
                asksBeforeCancel = false;
            }
        }
        // This must come after the row's own quantity is added back. With a lot of 10 and 12
        // taken, 3 of it by this row, -2 + 3 leaves 1; cutting to zero first would leave 3.
        if (remaining < 0) remaining = 0;
        return Answer::GoOn;
    }

    void primeFields() override
    {
        // These four fields are the key by which otherDetailsQty finds the details of a lot, so a
        // new row must carry all of them to be counted.
        detail.SiteID = lot.SiteID;
        detail.Sys = lot.Sys;
        detail.LineNo = lot.LineNo;
        detail.LotID = lot.LotID;
    }

    /// A quantity is held within what the lot has left, and follows into the second unit when it is the same.
    void holdWithinLot()
    {
        // With 6 left, a typed 8 becomes 6 and the focus goes back to the quantity.
        if (detail.Qty > remaining) {
            detail.Qty = remaining;
            select(quantity);
        }
        // With different units Qty2 stays as typed; nothing is converted between the two.
        if (sameUnits()) detail.Qty2 = detail.Qty;
    }

    Answer quantityAccepted()
    {
        // While the whole form is being accepted the field stays quiet, for takeCompleted applies
        // the same limits to Qty.
        if (acceptingAll()) return Answer::GoOn;
        if (detail.Qty < 0) {
            detail.Qty = 0;
            select(quantity);
        }
        holdWithinLot();
        return Answer::GoOn;
    }

    Answer quantity2Accepted()
    {
        if (acceptingAll()) return Answer::GoOn;
        if (detail.Qty2 < 0) {
            detail.Qty2 = 0;
            select(quantity2);
        }
        return Answer::GoOn;
    }

    Answer takeCompleted() override
    {
        if (detail.DtlID.empty()) return stayOn(dtlID);
        // Asked of the server again, not read from the header buffer, because the document may
        // have been approved since the form opened.
        if (askServer<bool>(headerApproved, header.SiteID, header.Sys) ||
            askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1) {
            message("Cannot insert/update lot detail on approved transaction detail");
            return Answer::Handled;
        }
        if (askServer<bool>(headerVoided, header.SiteID, header.Sys)) {
            message("Cannot insert/update lot detail on voided transaction detail");
            return Answer::Handled;
        }
        // Raised to zero first, then lowered to the limit; as remaining is not negative, Qty ends
        // between 0 and remaining.
        if (detail.Qty < 0) detail.Qty = 0;
        holdWithinLot();
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::lots

using namespace kestramole;

// Entry point for callers that pass plain C values. A null unit is taken as empty, and an empty
// second unit disables the second quantity.
extern "C" void FINTRANSLOTDTL(double lotQty, const char* inventoryUnit, const char* unit2)
{
    runWindow<lots::LotDetailForm>(Decimal::fromReal(lotQty), inventoryUnit ? inventoryUnit : "",
                                   unit2 ? unit2 : "");
}
