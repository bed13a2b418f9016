#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/lines/lines.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// The first line of the demo's shipment that waits for approval, with its header.
void waitingShipmentLine()
{
    auto& header = buffer<INTRANSHDR>();
    header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) && is(header.Void_, 0) &&
                      is(header.TrType, "SHD"));
    auto& line = buffer<INTRANSDTL>();
    line.fetch(header.SiteID, header.Sys, 1);
}

const ShownWindows lineForms{
    {"FSHIPMENTDTL", [] { FSHIPMENTDTL(2, 0, 0, 0, 0, 0, 0, 0, "C", 0, 0); }, WindowRequest::Change,
     waitingShipmentLine},
};

} // namespace
} // namespace kestramole
