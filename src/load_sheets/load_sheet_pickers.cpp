/*
 * Provides two picker windows for the load-sheet forms: the shipments that may go on the sheet in
 * the INLOADSHEET buffer, and the dispatches, which are listed without a filter. The shipment
 * filter is put together while the window is being constructed, from the sheet's date and site
 * and, if asked for, its dispatch. The sheet's buffer must therefore be filled before
 * INSELECTSHIPMENT() runs. The rows are read into shared record buffers, where the form that
 * opened the picker finds the chosen number.
 */
#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "records/ARCUSTOMER.h"
#include "records/ARCUSTOMER3.h"
#include "records/ARSALESREP.h"
#include "records/INLOADSHEET.h"
#include "records/INTRANSHDR.h"
#include "records/QJDISPATCH.h"
#include "records/VSHIPMENTLOADSHEET.h"
#include "src/load_sheets/load_sheets.h"

namespace kestramole::load_sheets {
namespace {

// A shipment on no sheet, or only on lines since cancelled (3).
const SqlCondition notYetLoaded{"coalesce($1, 3) = 3"};

/// The shipments that may still go on the sheet being edited: of its site, dated up to its day, on no live
/// line of any sheet, and, while the form filters by dispatch, of the sheet's round.
class ShipmentPicker : public ListWindow {
public:
    ShipmentPicker() : ListWindow{"INSelectShipment", "Select Shipment to load"} {}

private:
    VSHIPMENTLOADSHEET& loadable = buffer<VSHIPMENTLOADSHEET>();
    INTRANSHDR& header = buffer<INTRANSHDR>();
    ARSALESREP& rep = buffer<ARSALESREP>();
    ARCUSTOMER3& billTo = buffer<ARCUSTOMER3>();
    ARCUSTOMER& shipTo = buffer<ARCUSTOMER>();
    const INLOADSHEET& sheet = buffer<INLOADSHEET>();
    // The form's choice as it stood when the picker opened.
    const short byDispatch = GLO.FILTERBYDISPATCH;

    // Must stay declared below the buffers and byDispatch. Members are initialised in the order of
    // their declaration, and the filter here calls loadableOnSheet(), which reads loadable, sheet
    // and byDispatch; placed above them it would use members not yet set.
    Browse shipments{
        loadable,
        {
            .joins =
                {
                    {&header, same(header.SiteID, loadable.SiteID) && same(header.Sys, loadable.Sys)},
                    {&rep, same(rep.SalesRepID, header.SalesRepID)},
                    {&billTo, same(billTo.CustID, header.CustBillTo)},
                    {&shipTo, same(shipTo.CustID, header.CustShipTo)},
                },
            .columns =
                {
                    {"Shipment No", loadable.TrNo, "@s15"},
                    {"Date", header.TrDate, "@d6-"},
                    {"Order No", loadable.OrderNo, "@s255", 120},
                    {"Cust Ship To", shipTo.CustName, "@s50", 120},
                    {"Cust Bill To", billTo.CustName, "@s50", 120},
                    {"Manual Ref", header.TrManualRef, "@s25", 80},
                    {"Other Ref", header.TrManualRef2, "@s25", 80},
                    {"Sales Rep ID", header.SalesRepID, "@s10"},
                    {"Name", rep.Name_, "@s25", 80},
                },
            .filter = loadableOnSheet(),
        }};

    Condition loadableOnSheet() const
    {
        // A shipment without a line has no status, which coalesce turns into 3, so it passes just
        // like one whose line was cancelled. Status 1 or 2 fails the test. The date limit includes
        // the sheet's own day.
        auto filter = atMost(loadable.TrDate, sheet.TrDate) && sql(notYetLoaded, columnOf(loadable.Status)) &&
                      is(loadable.SiteID, sheet.SiteID);
        // With 0 the shipments of other dispatches are offered as well; another value narrows the
        // list to the sheet's own DispatchID.
        if (byDispatch != 0) filter = filter && is(loadable.DispatchID, sheet.DispatchID);
        return filter;
    }
};

class DispatchPicker : public ListWindow {
public:
    DispatchPicker() : ListWindow{"SelectDispatch", "Select Dispatch"} {}

private:
    QJDISPATCH& dispatch = buffer<QJDISPATCH>();

    Browse dispatches{dispatch,
                      {
                          .columns =
                              {
                                  {"DispatchID", dispatch.DispatchID, "@s10"},
                                  {"Description", dispatch.Description, "@s25"},
                              },
                      }};
};

} // namespace
} // namespace kestramole::load_sheets

using namespace kestramole;

void kestramole::INSELECTSHIPMENT()
{
    runWindow<load_sheets::ShipmentPicker>();
}

void kestramole::SELECTDISPATCH()
{
    runWindow<load_sheets::DispatchPicker>();
}
