#include "platform/suite/location_windows.h"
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
    buffer<INITEM>().fetch(item);
    buffer<INLOCATION>().LocationID = "MAIN";
}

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
         lineOf("INK");
         buffer<INLOCATION>().fetch("MAIN");
     }},
};

} // namespace
} // namespace kestramole
