#include "src/lines/line_item.h"

#include "src/lines/line_form.h"

namespace kestramole::lines {

LineItem::LineItem(LineForm& owner)
    : form{owner},
      lineTypeGroup{""}, lineType{"Line Type:", form.line.LineType, {{"Normal", "N"}, {"Trailer", "T"}}},
      ignoreOrderGroup{"", Hidden}, ignoreOrderBox{"Ignore Order", ignoreOrder}, addTrailerGroup{"", Hidden},
      addTrailerBox{"Add New Trailer", addTrailer}, itemID{"Item ID:", form.line.ItemID, "@s30"},
      itemLookup{"..."}, barcode{"Barcode:", form.line.Barcode, "@s30", Hidden},
      barcodeLookup{"...", Hidden}, itemShown{"Item ID:", form.line.ItemID, "@s30", ReadOnly | Skip | Hidden},
      secondaryUnitPricing{
          "Automatic price lookup unavailable when price calculation is based on secondary unit"},
      descriptionGroup{""}, description{"Description:", form.line.Description, "@s1000"},
      remarks{"Remarks:", form.line.Remarks, "@s100"}, userDefined{""},
      userDefinedText{"", userDefinedDescription, "@s500", ReadOnly | Skip}, trailerType{"Trailer &Type",
                                                                                         Hidden},
      calculator{"Calculator", Hidden}, taxDetails{"Tax &Details"}, changeUnit{"Change &Unit ID", Hidden}
{
    secondaryUnitPricing.hide();
    description.lines = 3;
}

Layout LineItem::layout()
{
    return Column{
        Row{Group{lineTypeGroup, {lineType}}, Group{ignoreOrderGroup, {ignoreOrderBox}},
            Group{addTrailerGroup, {addTrailerBox}}},
        Row{itemID, itemLookup, barcode, barcodeLookup},
        itemShown,
        secondaryUnitPricing,
        Group{descriptionGroup, {description}},
        Row{userDefined, userDefinedText},
    };
}

Layout LineItem::trailerLayout()
{
    return Buttons{trailerType, calculator, taxDetails};
}

} // namespace kestramole::lines
