#include "platform/suite/settings.h"
#include "records/INTRANSHDR.h"
#include "records/QJTRTYPE.h"
#include "src/pickers/pickers.h"
#include "src/shared/trans_code.h"

// The order lookups of shipments and sales returns open the picker that fits the document: by the user's
// choice of the picker with lines, by the type's use of projects, or by the header's own project. The
// request and the answer pass through untouched, and the chosen row stays in the picker's buffers.

using namespace kestramole;

namespace {

bool headerHasProject()
{
    return !buffer<INTRANSHDR>().ProjectID.empty();
}

/// The order code of the order kind that a shipment line asks for.
long orderCodeOf(short orderKind)
{
    if (orderKind == 1) return TransCode::WorkOrder;
    if (orderKind == 2) return TransCode::DeliveryOrder;
    return TransCode::SalesOrder;
}

} // namespace

extern "C" void SELECT_ORDERNO(long orderCode)
{
    if (preserved("SO_Lookup_Bremtal", "0").isOn()) {
        SELECT_SODETAIL(orderCode);
        return;
    }
    // The shipment form keeps its document's type in the buffer.
    if (buffer<QJTRTYPE>().UseProject == 1)
        SELECT_SOBATCHOUT_PROJECT(orderCode);
    else
        SELECT_SOBATCHOUT_NOPROJECT(orderCode);
}

extern "C" void SELECT_OUT_ORDERNO()
{
    if (headerHasProject())
        SELECTNO_OUTSTANDSO_PROJECT();
    else
        SELECTNO_OUTSTANDSO_NOPROJECT();
}

extern "C" void SELECT_OUT_ORDERLINENO(short orderKind)
{
    const auto orderCode = orderCodeOf(orderKind);
    if (headerHasProject())
        SELECTLINE_OUTSTANDSO_PROJECT(orderCode);
    else
        SELECTLINE_OUTSTANDSO_NOPROJECT(orderCode);
}

extern "C" void SELECT_SO_SHIPPED()
{
    // The return form leaves its type's key in the buffer; the type is read afresh, and a type that is gone
    // reads as one without projects.
    auto& type = buffer<QJTRTYPE>();
    type.fetch(Code<5>{type.TrType});
    if (type.UseProject == 1)
        SELECT_SOBATCHSHIPPED_PROJECT();
    else
        SELECT_SOBATCHSHIPPED_NOPROJECT();
}

extern "C" void SELECT_SONO_SHIPPED2()
{
    if (headerHasProject())
        SELECTNO_SOSHIPPED_PROJECT();
    else
        SELECTNO_SOSHIPPED_NOPROJECT();
}

extern "C" void SELECT_SOLINENO_SHIPPED()
{
    if (headerHasProject())
        SELECTLINE_SOSHIPPED_PROJECT();
    else
        SELECTLINE_SOSHIPPED_NOPROJECT();
}
