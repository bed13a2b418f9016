#include "records/QJADDITIONALREMARKSDETAIL.h"
#include "src/lines/lines.h"
#include "src/shared/remark_form.h"

using namespace kestramole;

extern "C" void FINADDREMARKSDTL()
{
    // Only the three requests that show the remark for editing name it in the caption.
    runWindow<RemarkForm<QJADDITIONALREMARKSDETAIL>>("FINAddRemarksDtl", "");
}
