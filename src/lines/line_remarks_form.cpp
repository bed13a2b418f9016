#include "records/QJADDITIONALREMARKSDETAIL.h"
#include "src/lines/lines.h"
#include "src/shared/remark_form.h"

using namespace kestramole;

extern "C" void FINADDREMARKSDTL()
{
    runWindow<RemarkForm<QJADDITIONALREMARKSDETAIL>>("FINAddRemarksDtl",
                                                     "Update the QJAdditionalRemarksDetail File");
}
