#include "records/INRETURNDTL.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/returns/returns.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// The demo's return of a chair, its line and the link of that line to the shipment that sent the chair.
void returnedChair()
{
    auto& header = buffer<INTRANSHDR>();
    header.fetchWhere(is(header.TrNo, "SRJ00001"));
    buffer<INTRANSDTL>().fetch(header.SiteID.str(), header.Sys, 1);
    buffer<INRETURNDTL>().fetch(header.SiteID.str(), header.Sys, 1, "SHJ00001", 1);
}

const ShownWindows returnLinkWindows{
    {"BROWSE_SALESRETDTL", BROWSE_SALESRETDTL, WindowRequest::None, returnedChair},
    {"FSALESRETDTL", FSALESRETDTL, WindowRequest::Change, returnedChair},
    {"SELECT_SHIPMENT", SELECT_SHIPMENT, WindowRequest::Select, returnedChair},
    {"SELECTRECEIPTRETDTL_READONLY", SELECTRECEIPTRETDTL_READONLY, WindowRequest::None, returnedChair},
    {"SELECTSALESRETDTL_READONLY", SELECTSALESRETDTL_READONLY, WindowRequest::None, returnedChair},
};

} // namespace
} // namespace kestramole
