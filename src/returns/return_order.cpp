/*
 * Decides whether a sales order can be returned against, copies an accepted order's values into
 * the return's header, and tells when that header is complete enough for lines. The checks work on
 * the header as it stands in memory and ask the server for the rest. They only answer; what the
 * user is told and what happens to the field is left to the caller. Only takeOrder changes the
 * header, and it does not save it.
 */
#include "src/returns/return_order.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "records/INTRANSHDR.h"
#include "records/PSTRANSHDR.h"
#include "records/VSO_BATCH_SHIPPED.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

namespace kestramole::returns {
namespace {

// The months are counted back on the server, which knows the lengths of months.
const Sql earliestOrderDate{"SELECT ($1::date - make_interval(months => abs($2::integer)))::date"};
const Sql lotLinesOfOrder{"SELECT count(*) FROM VRETURN_PS r JOIN INITEM i ON i.ItemID = r.ItemID"
                          " JOIN INLOCATION l ON l.LocationID = r.LocationID"
                          " WHERE r.TRNo = $1 AND i.Lot_ IN (1, 2) AND l.UseLot_ = 1"};
// An empty project and no project are the same.
const Sql orderReturnable{
    "SELECT EXISTS (SELECT FROM VSO_BATCH_SHIPPED WHERE TransCode = 52 AND TRNo = $1 AND EntityID = $2"
    "               AND TRDate <= $3 AND coalesce(ProjectID, '') = coalesce($4, ''))"};
const Sql lotLineEmpty{"SELECT EXISTS (SELECT FROM INTRANSDTL d JOIN INITEM i ON i.ItemID = d.ItemID"
                       " JOIN INLOCATION l ON l.LocationID = d.LocationID"
                       " WHERE d.SiteID = $1 AND d.Sys = $2 AND d.QT = 0 AND i.Lot_ IN (1, 2)"
                       "   AND l.UseLot_ = 1)"};

constexpr short gift = 3;

} // namespace

OrderRefusal refusalOfOrder(const INTRANSHDR& header)
{
    VSO_BATCH_SHIPPED shipped;
    const bool found = shipped.fetch(header.OrderNo, TransCode::SalesOrder);
    // The gift comes before the other reasons, so an order with a gift that is also too old is
    // still refused as Gift.
    if (found && shipped.Bonus_ == gift && config("AR_DoNotSOwithGift", "0").isOn())
        return OrderRefusal::Gift;
    // The tests below read the date, site and keys of the shipped row, which mean something only
    // once it was found.
    if (!found) return OrderRefusal::NotShipped;
    if (header.TrDate < shipped.TRDate) return OrderRefusal::NewerThanReturn;
    if (config("IN_OnlyUseSalOrdFrom", "1").isOn()) {
        const auto months = config("IN_OnlyUseSalOrdMonth", "12").number();
        // With 12 months and a return of 15 March 2024 the server answers 15 March 2023: an order
        // of that day passes, one of the day before is too old.
        if (shipped.TRDate < askServer<Date>(earliestOrderDate, header.TrDate, months))
            return OrderRefusal::TooOld;
    }
    if (GLO.SITEIDLIMITED == 1 && shipped.SiteID != GLO.CURRENTSITEID) return OrderRefusal::OtherSite;
    PSTRANSHDR order;
    // An order whose own header cannot be read is refused like one of another entity.
    if (!order.fetch(shipped.SiteID, shipped.Sys) || order.EntityID != header.EntityID)
        return OrderRefusal::OtherEntity;
    return OrderRefusal::None;
}

void takeOrder(INTRANSHDR& header, const PSTRANSHDR& order)
{
    header.CustBillTo = order.CustBillTo;
    header.CustSellTo = order.CustSellTo;
    header.CustShipTo = order.CustShipTo;
    header.CustTaxTo = order.CustTaxTo;
    header.TOP_ID = order.TOP_ID;
    header.TOP_days = order.TOP_days;
    header.TaxCalc = order.TaxCalc;
    header.SalesRepID = order.SalesRepID;
    header.DlvMtdID = order.DlvMtdID;
    header.CurrencyID = order.CurrencyID;
    header.ProjectID = order.ProjectID;
    header.HeaderNote = order.HeaderNote;
    header.FooterNote = order.FooterNote;
    // These replace the expected dates that accepting the return's date had set to that date.
    header.Expected_Dlv = order.Expected_Dlv;
    header.Expected_Arv = order.Expected_Arv;
    header.String1 = order.String1;
    header.String2 = order.String2;
    header.String3 = order.String3;
    header.String4 = order.String4;
    header.Numeric1 = order.Numeric1;
    header.Date1 = order.Date1;
}

bool readyForLines(const INTRANSHDR& header, const LineEntryState& state)
{
    const auto parents = config("AR_UseParentCustomer", "0").number();
    const bool pricing =
        state.usePriceID == 0 || (state.usePriceID == 1 && !header.PriceID.empty() && state.priceHeld != 1);
    // With useOrder 1 and multipleOrder 0 an empty order number keeps the lines closed; with
    // multipleOrder 1 the header needs none.
    const bool ordering = state.useOrder == 0 ||
                          (state.useOrder == 1 && (state.multipleOrder == 1 ||
                                                   (state.multipleOrder == 0 && !header.OrderNo.empty())));
    const bool project = state.useProject == 0 || (state.useProject == 1 && !header.ProjectID.empty());
    const bool parties =
        parents == 0 || (parents == 1 && !header.CustShipTo.empty() && !header.CustTaxTo.empty());
    return state.standardRate != 0 && state.currencyRate != 0 && !header.CustBillTo.empty() &&
           !header.CustSellTo.empty() && !header.CurrencyID.empty() && !header.TOP_ID.empty() && pricing &&
           ordering && project && parties;
}

int linesNeedingLots(std::string_view orderNo)
{
    return askServerOrEmpty<int>(lotLinesOfOrder, orderNo);
}

bool orderStillReturnable(const INTRANSHDR& header)
{
    // Compares the project too, which refusalOfOrder does not, but leaves out the gift, the months
    // and the site.
    return askServer<bool>(orderReturnable, header.OrderNo, header.EntityID, header.TrDate, header.ProjectID);
}

bool lotLineWithoutQuantity(const INTRANSHDR& header)
{
    return askServer<bool>(lotLineEmpty, header.SiteID, header.Sys);
}

} // namespace kestramole::returns
