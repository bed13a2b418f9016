#include "src/lines/line_order.h"

#include "src/lines/line_form.h"

namespace kestramole::lines {

LineOrder::LineOrder(LineForm& owner)
    : form{owner}, orderPrompt{"Order No:"}, orderNo{"", form.line.OrderNo, "@s15"}, orderLookup{"..."},
      linePrompt{"Order Line No:"}, orderLineNo{"", form.line.OrderLineNo, "@n10"}, lineLookup{"..."},
      deliveryOrderNo{"", form.line.ROTNo, "@s15", Hidden}, deliveryOrderLookup{"...", Hidden},
      deliveryLineNo{"", form.line.ROTLineNo, "@n10", Hidden}, deliveryLineLookup{"...", Hidden}
{
}

Layout LineOrder::layout()
{
    return Column{
        Row{orderPrompt, orderNo, orderLookup, deliveryOrderNo, deliveryOrderLookup},
        Row{linePrompt, orderLineNo, lineLookup, deliveryLineNo, deliveryLineLookup},
    };
}

} // namespace kestramole::lines
