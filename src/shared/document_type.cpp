/*
 * Turns a transaction type into the settings that the header forms work from. Given a code, it
 * reads the stored record and hands it to the overload that takes a record. That one copies most
 * fields as they are, but derives the work-order flag, the order kind and the invoice type from
 * several fields together.
 */
#include "src/shared/document_type.h"

#include "records/QJTRTYPE.h"
#include "src/shared/trans_code.h"

namespace kestramole {

DocumentType DocumentType::of(std::string_view trType)
{
    QJTRTYPE type;
    // An empty code skips the read; like an unknown one, it yields the defaults with `found`
    // false.
    if (trType.empty() || !type.fetch(trType)) return {};
    return of(type);
}

DocumentType DocumentType::of(const QJTRTYPE& type)
{
    DocumentType values;
    values.found = true;
    values.trType = type.TrType;
    values.description = type.Description;
    values.numbering = type.Numbering;
    values.entityID = type.EntityID;
    values.useProject = type.UseProject;
    values.useOrder = type.UseOrder;
    values.multipleOrder = type.MultipleOrder;
    // A sales-order type never draws on work orders; beside delivery orders the flag means "not a work
    // order" rather than "none".
    values.workOrder = type.UseOrder == 1 ? 0 : type.UseOrder == 2 ? 2 : type.UseWorkOrder_;
    values.orderKind = type.UseOrder == 1   ? TransCode::SalesOrder
                       : type.UseOrder == 2 ? TransCode::DeliveryOrder
                                            : TransCode::WorkOrder;
    values.usePriceList = type.UsePriceList;
    values.autoInvoice = type.AutoInvoice;
    // With AutoInvoice at 1, InvoiceAsTrType 1 makes the type invoice under its own code; any
    // other value takes InvoiceTrType.
    if (type.AutoInvoice == 1)
        values.invoiceType = type.InvoiceAsTrType == 1 ? type.TrType : type.InvoiceTrType;
    values.taxCalc = type.TaxCalc;
    values.xrType = type.XRType;
    values.xrTypeTax = type.XRTypeTax;
    values.approvalSetID = type.ApprovalSetID;
    values.dropShipment = type.UseDropShipment;
    return values;
}

} // namespace kestramole
