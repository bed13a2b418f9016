#include "src/lines/line_form.h"

#include "platform/suite/globals.h"
#include "records/QJPERIOD.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

namespace kestramole::lines {
namespace {

const Sql detailsApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};

} // namespace

short LineArguments::orderCode() const
{
    if (orderKind == 1) return TransCode::WorkOrder;
    return useOrder == 2 ? TransCode::DeliveryOrder : TransCode::SalesOrder;
}

LineForm::LineForm(std::string procedureName, std::string title, LineArguments given)
    : Form{std::move(procedureName), std::move(title), buffer<INTRANSDTL>()}, arguments{std::move(given)},
      itemPart{*this}, location{*this}, quantities{*this}, prices{*this}, extra{*this}, lists{*this}
{
}

bool LineForm::onOrderLine() const
{
    if (arguments.useOrder == 2) return line.ROTLineNo != 0;
    return (arguments.useOrder == 1 || arguments.orderKind == 1) && line.OrderLineNo != 0;
}

bool LineForm::documentLocked() const
{
    QJPERIOD period;
    period.fetch(GLO.CURRENTPERIOD);
    return header.Approved == 1 || period.Closed == 1 || period.Closed == 2 || header.Void_ == 1 ||
           askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1;
}

void LineForm::primeFields()
{
    line.SiteID = header.SiteID;
    line.Sys = header.Sys;
    line.TransCode = header.TransCode;
    line.PeriodID = header.PeriodID;
}

} // namespace kestramole::lines
