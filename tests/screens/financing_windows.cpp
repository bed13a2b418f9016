/*
 * Lists the legal-document windows and the pickers of sales and lots for the window tests.
 * Preparations fill the shared record buffers before a window opens.
 */
#include "records/INTRANSHDR.h"
#include "records/LS_LEGALDOCHIST.h"
#include "records/LS_LEGALDOCS.h"
#include "records/RPTRANSHDR.h"
#include "src/financing/financing.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// The printer sold on credit, as the legal-document form holds its invoice.
void thePrintersInvoice()
{
    auto& invoice = buffer<RPTRANSHDR>();
    // The columns themselves stand in for $1 and $2, which ties the subquery to each invoice: one
    // with at least one PRINTER line matches.
    invoice.fetchWhere(composedSql("EXISTS (SELECT FROM RPTRANSDTL d WHERE (d.SiteID, d.Sys) = ($1, $2)"
                                   " AND d.ItemID = 'PRINTER')",
                                   columnOf(invoice.SiteID), columnOf(invoice.Sys)));
    buffer<LS_LEGALDOCS>().LesseeID = "C001";
}

void theCertificate()
{
    auto& document = buffer<LS_LEGALDOCS>();
    document.fetchWhere(is(document.DocNo, "LD-0001"));
}

const ShownWindows legalDocuments{
    {"TLEGALDOCS", TLEGALDOCS, WindowRequest::None},
    {"FTLEGALDOCS", FTLEGALDOCS, WindowRequest::Change, theCertificate},
    {"FTLEGALDOCS-insert", FTLEGALDOCS, WindowRequest::Insert},
    {"UPDATELS_LEGALDOCHIST", UPDATELS_LEGALDOCHIST, WindowRequest::Change,
     [] {
         theCertificate();
         auto& line = buffer<LS_LEGALDOCHIST>();
         // Sys comes from the document that theCertificate() has just put in the buffer, so that
         // call must stay first.
         line.fetch("JKT", buffer<LS_LEGALDOCS>().Sys, 2);
     }},
};

const ShownWindows salePickers{
    {"SELECTLS_TRANS", SELECTLS_TRANS, WindowRequest::Select, thePrintersInvoice},
    {"SELECTLS_TRANSDTL", SELECTLS_TRANSDTL, WindowRequest::Select, thePrintersInvoice},
    {"SELECTLS_LOT",
     [] {
         // A local record leaves the shared buffer alone; looking the shipment up by number avoids
         // fixing its Sys here.
         INTRANSHDR shipment;
         shipment.fetchWhere(is(shipment.TrNo, "SHD00009"));
         SELECTLS_LOT("JKT", shipment.Sys, 2);
     },
     WindowRequest::Select},
};

} // namespace
} // namespace kestramole
