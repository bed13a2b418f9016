#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "src/settings/settings.h"
#include "tests/screens/shown_windows.h"

namespace kestramole {
namespace {

const ShownWindows settingsWindows{
    {"SETINDEFAULT_OLD", SETINDEFAULT_OLD, WindowRequest::Change,
     [] {
         // Every page shown: the project locations and the point-of-sale defaults are shown on demand.
         setConfig("IN_IncludePOS", "1");
         setConfig("IN_AllocateTrailer", "1");
         setConfig("IN_MultiEntityTax", "1");
         setConfig("CheckNegativeStock_", "1");
         setConfig("SourceNegativeStock_", "1");
         setConfig("PR_ExtraFieldAsCC", "1");
         setConfig("PR_ExtraField1", "1");
         GLO.LOCATIONID_IS_PROJECTID = 1;
         GLO.USECC4PROJECT = 1;
     }},
    {"SETINDEFAULT", SETINDEFAULT},
    {"BARCODEUSAGE", BARCODEUSAGE},
};

} // namespace
} // namespace kestramole
