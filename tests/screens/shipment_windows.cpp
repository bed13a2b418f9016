#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
#include "records/QJADDITIONALREMARKS.h"
#include "src/shipments/shipments.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// The demo's shipment that waits for approval, as its header form holds it.
void waitingShipment()
{
    auto& header = buffer<INTRANSHDR>();
    header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) && is(header.Void_, 0) &&
                      is(header.TrType, "SHD"));
    GLO.SITEID = header.SiteID;
    GLO.SYS = header.Sys;
    GLO.APP = "IN";
}

/// A new direct shipment, as the list's Insert opens it.
void newShipment()
{
    GLO.INTRTYPE = "SHD";
}

const ShownWindows shipmentList{{"TSHIPMENT", TSHIPMENT}};

const ShownWindows headerForms{
    {"FSHIPMENT", [] { FSHIPMENT(0); }, WindowRequest::Change, waitingShipment},
    {"FSHIPMENT_insert", [] { FSHIPMENT(0); }, WindowRequest::Insert, newShipment},
    {"FSHIPMENTCUST", [] { FSHIPMENTCUST(0); }, WindowRequest::Change, waitingShipment},
};

const ShownWindows headerDialogs{
    {"FININVDISC", [] { FININVDISC(0, 0, 0, 2, 0); }, WindowRequest::Change, waitingShipment},
    {"CHANGEHDRPRICE2", [] { CHANGEHDRPRICE2(0, 1, 150000, 5, 2.5, 0, 0, 0, 0); }, WindowRequest::Change,
     waitingShipment},
    {"FINADDREMARKS", FINADDREMARKS, WindowRequest::Insert, waitingShipment},
};

} // namespace
} // namespace kestramole
