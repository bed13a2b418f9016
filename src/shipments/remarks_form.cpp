#include "records/QJADDITIONALREMARKS.h"
#include "src/shared/remark_form.h"
#include "src/shipments/shipments.h"

using namespace kestramole;

extern "C" void FINADDREMARKS()
{
    runWindow<RemarkForm<QJADDITIONALREMARKS>>("FINAddRemarks", "Update the QJAdditionalRemarks File");
}
