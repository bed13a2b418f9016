#include "src/shared/header_form.h"

#include <algorithm>

#include "platform/suite/globals.h"
#include "platform/ui/rights.h"
#include "records/QJPERIOD.h"
#include "src/shared/conversion.h"
#include "src/shared/server_calls.h"

namespace kestramole {
namespace {

const Sql detailsApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};

} // namespace

HeaderForm::HeaderForm(std::string procedureName, std::string title, short viewFlag)
    : Form{std::move(procedureName), std::move(title), buffer<INTRANSHDR>()}, viewFlag_{viewFlag}
{
}

bool HeaderForm::hasLines() const
{
    return INDETAILSEXIST(header.SiteID, header.Sys) == 1;
}

bool HeaderForm::linesApproved() const
{
    return askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1;
}

bool HeaderForm::locked() const
{
    if (viewOnly() || isView()) return true;
    QJPERIOD period;
    period.fetch(GLO.CURRENTPERIOD);
    return header.Approved == 1 || period.Closed == 1 || period.Closed == 2 || header.Void_ == 1 ||
           linesApproved();
}

void HeaderForm::writeHeader()
{
    if (viewOnly() || isView()) return;
    update();
    header.update();
}

void HeaderForm::unlock(const std::vector<Control*>& kept)
{
    for (auto* control : lockedControls())
        if (std::find(kept.begin(), kept.end(), control) == kept.end()) control->enable();
}

WindowResponse HeaderForm::runPicker(const std::function<void()>& picker, WindowRequest request)
{
    const auto response =
        viewOnly() || isView() ? WindowResponse::Cancelled : Window::runPicker(picker, request);
    if (rereadsRightsAfterLookup && rights()) {
        rights()->read();
        rights()->liftAll();
        rights()->apply();
    }
    display();
    return response;
}

} // namespace kestramole
