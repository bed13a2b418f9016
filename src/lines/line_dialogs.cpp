#include "src/lines/line_dialogs.h"

#include "src/lines/line_form.h"
#include "src/lines/lines.h"

namespace kestramole::lines {

LineDialogs::LineDialogs(LineForm& owner) : form{owner}
{
    form.itemPart.trailerType.accepted = [this] { return trailerType(); };
    form.itemPart.calculator.accepted = [this] { return calculator(); };
    form.itemPart.taxDetails.accepted = [this] { return taxDetails(); };
}

Answer LineDialogs::trailerType()
{
    // The dialog sees the line as it stands on the screen.
    form.update();
    form.publishPeriod();
    call(FINTRAILERTYPE, WindowRequest::Change);
    return Answer::GoOn;
}

Answer LineDialogs::calculator()
{
    form.update();
    const auto& line = form.line;
    call([&] { UNITCOST_CALC(line.SiteID.str().c_str(), line.Sys); }, WindowRequest::Change);
    // The line is saved with the amounts of the price worked out, not with those of the price before.
    form.prices.followGivenUnitPrice();
    return Answer::GoOn;
}

Answer LineDialogs::taxDetails()
{
    form.update();
    TINTRANSTAXDTL();
    return Answer::GoOn;
}

} // namespace kestramole::lines
