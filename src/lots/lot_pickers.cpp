/*
 * Each C entry point at the end runs a LotPicker with one of three constant kinds, which hold all
 * that sets the pickers apart. The window takes item, period and location from the INTRANSLOT
 * record buffer, and two kinds also read the transaction code from the INTRANSHDR buffer. Nothing
 * here loads those buffers, so they must hold the current document and lot line before the call.
 * init() turns them into the quantity picture and the filter of the one browse.
 */
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "records/INLOT.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSLOT.h"
#include "records/VINLOT.h"
#include "src/lots/lot_rules.h"
#include "src/lots/lots.h"

// The pickers behind the lot forms' "..." button. They list the lots of the lot line's item, period and
// location and differ only in which of them they offer; one window serves them all.

namespace kestramole::lots {
namespace {

/// Which lots a picker offers.
enum class Offered {
    InStock,            ///< those with stock left in the period
    All,                ///< every lot, also one that is used up
    InStockOnOrderLine, ///< those with stock that one line of one document used
};

// The picker keeps a reference to its kind, so a kind must outlive the window; the constants below
// do.
struct LotPickerKind {
    const char* procedureName;
    const char* title;
    Offered offered;
    // Names only the sort entry; the column heading is the same for all kinds.
    const char* endQtySortEntry;
    /// Whether the quantity's decimals follow the document's kind; else those of credit adjustments.
    bool decimalsByDocument;
};

const LotPickerKind inStock{"SelectINLot", "Select Lot", Offered::InStock, "Ending Quantity", true};
const LotPickerKind allLots{"SelectINLotAll", "Select INLot", Offered::All, "EndQty", true};
const LotPickerKind onOrderLine{"SelectINLot_ProdOrder", "Select Lot", Offered::InStockOnOrderLine,
                                "Ending Quantity", false};

// $1 is the lot column, $2 the document number and $3 the line number, in the order init() passes
// them. A lot that occurs several times on the line is still listed once.
const SqlCondition usedOnLine{
    "$1 IN (SELECT l.LotID FROM INTRANSHDR h"
    " JOIN INTRANSDTL d USING (SiteID, Sys) JOIN INTRANSLOT l USING (SiteID, Sys, LineNo)"
    " WHERE h.TrNo = $2 AND d.LineNo = $3)"};

class LotPicker : public ListWindow {
public:
    // orderNo and lineNo are read only for InStockOnOrderLine, so the other kinds leave them at
    // their defaults.
    LotPicker(const LotPickerKind& kind, std::string orderNo = {}, int lineNo = 0)
        : ListWindow{kind.procedureName, kind.title}, kind_{kind}, orderNo_{std::move(orderNo)}, lineNo_{
                                                                                                     lineNo}
    {
    }

private:
    const LotPickerKind& kind_;
    std::string orderNo_;
    int lineNo_;
    INLOT& lot = buffer<INLOT>();
    VINLOT& balance = buffer<VINLOT>();
    const INTRANSLOT& lotLine = buffer<INTRANSLOT>();

    // Must stay below kind_ and the buffer references, because members are initialised in
    // declaration order and this initialiser uses them.
    Browse lots{
        lot,
        {
            .joins = {{&balance, same(balance.ItemID, lot.ItemID) && same(balance.PeriodID, lot.PeriodID) &&
                                     same(balance.LocationID, lot.LocationID) &&
                                     same(balance.LotID, lot.LotID)}},
            .columns =
                {
                    {"Lot ID", lot.LotID, "@s30", 120},
                    {"Manual Ref", lot.ManualRef, "@s25", 60},
                    {"Ending Quantity", balance.EndQty, "@n-25.4", 57},
                    {"Expired Date", lot.Expired, "@d6-", 48},
                    {"Incoming Date", balance.IncomingDate_Date, "@d6-", 52},
                    {"Last QC Date", lot.LastQCDate, "@d6-", 45},
                },
            .sortEntries = {{"LotID", lot.LotID},
                            {"Manual Ref", lot.ManualRef},
                            {kind_.endQtySortEntry, balance.EndQty},
                            {"Expired Date", lot.Expired},
                            {"Incoming Date", balance.IncomingDate_Date},
                            {"Last QC Date", lot.LastQCDate}},
        }};

    Answer init() override
    {
        const auto decimals = kind_.decimalsByDocument
                                  ? quantityDecimalsOfPicker(buffer<INTRANSHDR>().TransCode)
                                  : quantityDecimals("IN_QtyFormat6");
        // Replaces the picture given in the column list: 4 decimals keep "@n-25.4", any other
        // count, such as 3, gives "@n-21.2".
        lots.setColumnPicture(balance.EndQty, decimals == 4 ? "@n-25.4" : "@n-21.2");

        auto offered = is(lot.ItemID, lotLine.ItemID) && is(lot.PeriodID, lotLine.PeriodID) &&
                       is(lot.LocationID, lotLine.LocationID);
        // The comparison is strict, so a balance of exactly 0 is left out.
        if (kind_.offered != Offered::All) offered = offered && above(balance.EndQty, 0);
        // Narrows the stock condition further: a lot the line used but whose balance is now 0 is
        // not offered.
        if (kind_.offered == Offered::InStockOnOrderLine)
            offered = offered && sql(usedOnLine, columnOf(lot.LotID), orderNo_, lineNo_);
        lots.setFilter(offered);
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::lots

using namespace kestramole;

extern "C" void SELECTINLOT()
{
    runWindow<lots::LotPicker>(lots::inStock);
}

extern "C" void SELECTINLOTALL()
{
    runWindow<lots::LotPicker>(lots::allLots);
}

// orderNo is compared with TrNo in the header; its trailing blanks are dropped first, so "A12  "
// is looked up as "A12".
extern "C" void SELECTINLOT_PRODORDER(const char* orderNo, int lineNo)
{
    runWindow<lots::LotPicker>(lots::onOrderLine, lots::withoutTrailingBlanks(orderNo), lineNo);
}
