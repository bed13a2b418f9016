/*
 * Lists the pickers of orders, order lines and shipped orders, each with a Select request and a
 * lambda that prepares the document it picks for. All these lambdas go through one helper, which
 * builds the header in its buffer field by field instead of fetching a stored one, then loads the
 * matching type record.
 */
#include "records/ARSALESREP.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJTRTYPE.h"
#include "src/pickers/pickers.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// A document of C001's, entered today, for the order pickers to fit; its type stays in the type buffer.
void document(const char* trType, short transCode, const char* orderNo = "", const char* project = "")
{
    auto& header = buffer<INTRANSHDR>();
    // Both buffers are shared, so clearing them keeps values of an earlier document out of the
    // fields not set below, such as CustShipTo.
    header.clear();
    buffer<INTRANSDTL>().clear();
    header.TrType = trType;
    header.TransCode = transCode;
    header.TrDate = Date::today();
    header.EntityID = "NSD";
    // The first character of project decides customer and sales rep together: P-TOWER gives C002
    // and DEWI, no project gives C001 and AGUS. The pointer is read here, so it must not be null.
    header.CustBillTo = header.CustSellTo = header.CustTaxTo = project[0] ? "C002" : "C001";
    header.CurrencyID = "IDR";
    header.TaxCalc = "E";
    header.SalesRepID = project[0] ? "DEWI" : "AGUS";
    header.TOP_ID = "N30";
    header.OrderNo = orderNo;
    header.ProjectID = project;
    buffer<QJTRTYPE>().fetch(trType);
}

// The SELECTLINE entries also pass an order number, such as SO00005, because they choose among
// lines of an order. Type and code go in pairs the helper does not check: 3 with SHJ and SHP, 4
// with SRJ and SRT.
const ShownWindows orderPickers{
    {"SELECTNO_OUTSTANDSO_PROJECT", SELECTNO_OUTSTANDSO_PROJECT, WindowRequest::Select,
     [] { document("SHJ", 3, "", "P-TOWER"); }},
    {"SELECTNO_OUTSTANDSO_NOPROJECT", SELECTNO_OUTSTANDSO_NOPROJECT, WindowRequest::Select,
     [] { document("SHP", 3); }},
    {"SELECTLINE_OUTSTANDSO_PROJECT", [] { SELECTLINE_OUTSTANDSO_PROJECT(52); }, WindowRequest::Select,
     [] { document("SHJ", 3, "SO00005", "P-TOWER"); }},
    {"SELECTLINE_OUTSTANDSO_NOPROJECT", [] { SELECTLINE_OUTSTANDSO_NOPROJECT(52); }, WindowRequest::Select,
     [] { document("SHP", 3, "SO00002"); }},
    {"SELECT_SOBATCHOUT_PROJECT", [] { SELECT_SOBATCHOUT_PROJECT(52); }, WindowRequest::Select,
     [] { document("SHJ", 3); }},
    {"SELECT_SOBATCHOUT_NOPROJECT", [] { SELECT_SOBATCHOUT_NOPROJECT(52); }, WindowRequest::Select,
     [] { document("SHP", 3); }},
    {"SELECT_SODETAIL", [] { SELECT_SODETAIL(52); }, WindowRequest::Select, [] { document("SHP", 3); }},
    {"SELECT_SOBATCHSHIPPED_PROJECT", SELECT_SOBATCHSHIPPED_PROJECT, WindowRequest::Select,
     [] { document("SRJ", 4, "", "P-SCHOOL"); }},
    {"SELECT_SOBATCHSHIPPED_NOPROJECT", SELECT_SOBATCHSHIPPED_NOPROJECT, WindowRequest::Select,
     [] { document("SRT", 4); }},
    {"SELECTNO_SOSHIPPED_PROJECT", SELECTNO_SOSHIPPED_PROJECT, WindowRequest::Select,
     [] { document("SRJ", 4, "", "P-SCHOOL"); }},
    {"SELECTNO_SOSHIPPED_NOPROJECT", SELECTNO_SOSHIPPED_NOPROJECT, WindowRequest::Select,
     [] { document("SRT", 4); }},
    {"SELECTLINE_SOSHIPPED_PROJECT", SELECTLINE_SOSHIPPED_PROJECT, WindowRequest::Select,
     [] { document("SRJ", 4, "SO00033", "P-SCHOOL"); }},
    {"SELECTLINE_SOSHIPPED_NOPROJECT", SELECTLINE_SOSHIPPED_NOPROJECT, WindowRequest::Select,
     [] { document("SRT", 4, "SO00031"); }},
};

} // namespace
} // namespace kestramole
