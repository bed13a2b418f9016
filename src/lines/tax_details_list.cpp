#include "platform/ui/browse.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSTAXDTL.h"
#include "src/lines/lines.h"

namespace kestramole::lines {
namespace {

/// What each tax of the line's group comes to, as the line form wrote it when it last worked out the tax.
class TaxDetailsList : public ListWindow {
public:
    TaxDetailsList() : ListWindow{"TINTransTaxDtl", "Inventory Tax Details"} {}

private:
    INTRANSTAXDTL& tax = buffer<INTRANSTAXDTL>();
    const INTRANSDTL& line = buffer<INTRANSDTL>();

    Browse taxes{
        tax,
        {
            .columns =
                {
                    {"Type ID", tax.TypeID, "@s10", 44},
                    {"Tax Amount", tax.TaxAmt, "@n-25.4", 80},
                },
            .filter = is(tax.SiteID, line.SiteID) && is(tax.Sys, line.Sys) && is(tax.LineNo, line.LineNo),
        }};

    Layout layout() override { return Column{taxes, Buttons{selectButton, exitButton}}; }
};

} // namespace
} // namespace kestramole::lines

extern "C" void TINTRANSTAXDTL()
{
    kestramole::runWindow<kestramole::lines::TaxDetailsList>();
}
