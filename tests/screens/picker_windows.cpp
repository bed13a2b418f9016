/*
 * Enters the picker, list and history windows in the list that the screen tests run over, with the
 * records some of them need. The four constants do this by being constructed: each appends its
 * entries to shownWindows() during static initialization, before Google Test expands the
 * parameterized suites. TabOrder and WithoutRights then take one entry at a time, run its
 * preparation and open the window with its request. The helpers pass nothing back; they leave
 * their values in the shared record buffers, so a preparation has to run before the window opens.
 */
#include "platform/suite/globals.h"
#include "platform/suite/item_list.h"
#include "platform/suite/location_windows.h"
#include "platform/suite/suite_windows.h"
#include "records/APSUPPLIER.h"
#include "records/ARCUSTOMER.h"
#include "records/ARSALESREP.h"
#include "records/INITEM.h"
#include "records/INLOCATION.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/LS_LEGALDOCHIST.h"
#include "src/pickers/pickers.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

/// A shipment or return line of this month at Jakarta for the item, as its detail-line form holds it.
void lineOf(const char* item)
{
    buffer<INTRANSHDR>().EntityID = "NSD";
    auto& line = buffer<INTRANSDTL>();
    line.SiteID = "JKT";
    line.PeriodID = 2;
    line.ItemID = item;
    // The item's row is loaded whole, while the location below gets only its LocationID. A window
    // that needs the rest of the location row has to fetch it after this call, as the TINLOT2
    // entry does.
    buffer<INITEM>().fetch(item);
    buffer<INLOCATION>().LocationID = "MAIN";
}

void dateTheDocumentToday()
{
    // Serves the two pickers that are prepared with a document date; SELECT_XRPERIOD is given its
    // date through GLO.DATE instead. The date is taken when the test runs, so the periods on show
    // move with the calendar.
    buffer<INTRANSHDR>().TrDate = Date::today();
}

// Five of the windows below share this customer, and five share the supplier of the next helper,
// so another key here changes the row under all five. ARSALESREP_RETURN fetches its own customer,
// C001.
void theCustomer()
{
    buffer<ARCUSTOMER>().fetch("C002");
}

void theSupplier()
{
    buffer<APSUPPLIER>().fetch("S001");
}

// An entry without a request opens with WindowRequest::Change, and one without a preparation runs
// an empty function. TARSALESREP2 is entered twice, for Change and for Select, and needs two names
// because test names must be unique within a suite: "TARSALESREP2-select" becomes
// TARSALESREP2select once testNameOf drops the hyphen.
const ShownWindows salesReps{
    {"TARSALESREP2", TARSALESREP2},
    {"TARSALESREP2-select", TARSALESREP2, WindowRequest::Select},
    {"FARSALESREP2", FARSALESREP2, WindowRequest::Change, [] { buffer<ARSALESREP>().fetch("DEWI"); }},
};

const ShownWindows locations{
    {"SELECTLOCATION_ITEMBALSHIP", SELECTLOCATION_ITEMBALSHIP, WindowRequest::Select, [] { lineOf("INK"); }},
    {"SELECTLOCATION_ITEMBALSHIP_NC", SELECTLOCATION_ITEMBALSHIP_NC, WindowRequest::Select,
     [] { lineOf("PEN"); }},
    {"SELECTLOCATION_SERVICESSHIP", SELECTLOCATION_SERVICESSHIP, WindowRequest::Select,
     [] { lineOf("FREIGHT"); }},
    {"SELECTLOCATION_SRET", SELECTLOCATION_SRET, WindowRequest::Select, [] { lineOf("PEN"); }},
    {"SELECTLOCATION_SRET_NC", SELECTLOCATION_SRET_NC, WindowRequest::Select, [] { lineOf("PEN"); }},
    {"SELECTLOCATION2", SELECTLOCATION2, WindowRequest::Select,
     [] { buffer<LS_LEGALDOCHIST>().SiteID = "JKT"; }},
    {"TINLOCATION", TINLOCATION, WindowRequest::Select},
    {"TINLOT2", TINLOT2, WindowRequest::None,
     [] {
         // lineOf has to come first only for the line and its item; it assigns just the location's
         // key, so the fetch that follows brings in the row of MAIN.
         lineOf("INK");
         buffer<INLOCATION>().fetch("MAIN");
     }},
};

const ShownWindows customersAndSuppliers{
    {"SELECTQJXRPERIODCOM", SELECTQJXRPERIODCOM, WindowRequest::Select, dateTheDocumentToday},
    {"SELECT_XRPERIOD", SELECT_XRPERIOD, WindowRequest::Select, [] { GLO.DATE = Date::today(); }},
    {"SELECTQJXRPERIODTAX", SELECTQJXRPERIODTAX, WindowRequest::Select, dateTheDocumentToday},
    {"SELECTBILLTOCUSTOMER", SELECTBILLTOCUSTOMER, WindowRequest::Select},
    {"SELECTSELLTOCUSTOMER", SELECTSELLTOCUSTOMER, WindowRequest::Select},
    {"SELECTARCUSTOMER2", SELECTARCUSTOMER2, WindowRequest::Select},
    {"SELECTTAXTOCUSTOMER1", SELECTTAXTOCUSTOMER1, WindowRequest::Select},
    {"SELECTSELLTOCUSTOMER_PROCESS", SELECTSELLTOCUSTOMER_PROCESS, WindowRequest::Select},
    {"SELECTSUPPID_RESERVE", SELECTSUPPID_RESERVE, WindowRequest::Select},
    // The neighbouring modules' windows, for the customer or supplier that a picker highlights.
    {"TAR_OUTSTANDING", TAR_OUTSTANDING, WindowRequest::None, theCustomer},
    {"TARADVANCE", TARADVANCE, WindowRequest::None, theCustomer},
    {"TCUSTSTATEMENT", TCUSTSTATEMENT, WindowRequest::None, theCustomer},
    {"TM_SOHISTORY", TM_SOHISTORY, WindowRequest::None, theCustomer},
    {"TM_SOOUTSTANDING", TM_SOOUTSTANDING, WindowRequest::None, theCustomer},
    {"TAP_OUTSTANDING", TAP_OUTSTANDING, WindowRequest::None, theSupplier},
    {"TAPADVANCE", TAPADVANCE, WindowRequest::None, theSupplier},
    {"TSUPPSTATEMENT", TSUPPSTATEMENT, WindowRequest::None, theSupplier},
    {"TM_POHISTORY", TM_POHISTORY, WindowRequest::None, theSupplier},
    {"TM_POOUTSTANDING", TM_POOUTSTANDING, WindowRequest::None, theSupplier},
    {"SELECTVIEWXRRATE", [] { SELECTVIEWXRRATE(2); }, WindowRequest::Select},
    {"TQJDELIVERYMTD", TQJDELIVERYMTD, WindowRequest::Select},
};

// ShownWindow::open is a plain pointer to a function without parameters. A window that takes
// arguments is therefore wrapped in a lambda that fixes them, and the lambda may capture nothing,
// or it would not convert to the pointer.
const ShownWindows itemsAndProjects{
    {"ARSALESREP_RETURN", ARSALESREP_RETURN, WindowRequest::Select,
     [] { buffer<ARCUSTOMER>().fetch("C001"); }},
    {"SELECTQJPROJECTS_SHIP", [] { SELECTQJPROJECTS_SHIP(); }, WindowRequest::Select},
    {"SELECTSERVICEITEM2", [] { SELECTSERVICEITEM2(2); }, WindowRequest::Select},
    {"SELECTSERVICEITEM2_BARCODE", SELECTSERVICEITEM2_BARCODE, WindowRequest::Select},
    {"SELECTITEM_BARCODE", SELECTITEM_BARCODE, WindowRequest::Select,
     [] { buffer<INTRANSHDR>().TransCode = 3; }},
    {"SELECTINITEMPL", [] { SELECTINITEMPL("RETAIL", "N30", "N", 2, 1); }, WindowRequest::Select},
    {"SELECTQJPROJECTITEM_SHIP", [] { SELECTQJPROJECTITEM_SHIP("P-TOWER", 2); }, WindowRequest::Select},
    {"SELECTQJPROJECTITEM_SHIP_BARCODE", [] { SELECTQJPROJECTITEM_SHIP_BARCODE("P-TOWER"); },
     WindowRequest::Select},
    {"TINITEM", TINITEM, WindowRequest::Select},
};

} // namespace
} // namespace kestramole
