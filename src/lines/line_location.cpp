#include "src/lines/line_location.h"

#include "src/lines/line_form.h"

namespace kestramole::lines {

LineLocation::LineLocation(LineForm& owner)
    : form{owner}, group{""}, locationID{"Location ID:", form.line.LocationID, "@s10"}, lookup{"..."},
      name{"", location.Description, "@s40", ReadOnly | Skip}, allowMinus{"( Allow minus )"}
{
    allowMinus.hide();
}

Layout LineLocation::layout()
{
    return Group{group, {Row{locationID, lookup, name, allowMinus}}};
}

} // namespace kestramole::lines
