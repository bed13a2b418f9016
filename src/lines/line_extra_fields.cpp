#include "src/lines/line_extra_fields.h"

#include "src/lines/line_form.h"

namespace kestramole::lines {

LineExtraFields::CodeField::CodeField(Field value, Field shownDescription)
    : generalGroup{""}, generalEntry{"", value, "@s80"}, generalLookup{"..."}, pageGroup{""},
      pageEntry{"", value, "@s80"}, pageLookup{"..."}, description{"", shownDescription, "@s40",
                                                                   ReadOnly | Skip}
{
}

LineExtraFields::LineExtraFields(LineForm& owner)
    : form{owner}, general{"", Hidden}, page{""}, codes{CodeField{form.line.String1, code1.Description},
                                                        CodeField{form.line.String2, code2.Description},
                                                        CodeField{form.line.String3, code3.Description},
                                                        CodeField{form.line.String4, code4.Description}},
      generalNumberGroup{""}, generalNumber{"", form.line.Numeric1, "@n-21.2"}, pageNumberGroup{""},
      pageNumber{"", form.line.Numeric1, "@n-21.2"}, editExtraFields{"&Edit Extra Fields", Hidden}
{
}

Layout LineExtraFields::generalLayout()
{
    const auto code = [](CodeField& field) -> Layout {
        return Group{field.generalGroup, {Row{field.generalEntry, field.generalLookup}}};
    };
    return Group{general,
                 {code(codes[0]), code(codes[1]), code(codes[2]), code(codes[3]),
                  Group{generalNumberGroup, {generalNumber}}}};
}

Layout LineExtraFields::pageLayout()
{
    const auto code = [](CodeField& field) -> Layout {
        return Group{field.pageGroup, {Row{field.pageEntry, field.pageLookup, field.description}}};
    };
    return Group{page,
                 {code(codes[0]), code(codes[1]), code(codes[2]), code(codes[3]),
                  Group{pageNumberGroup, {pageNumber}}, Buttons{editExtraFields}}};
}

} // namespace kestramole::lines
