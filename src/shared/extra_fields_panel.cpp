#include "src/shared/extra_fields_panel.h"

#include "src/shared/header_form.h"

namespace kestramole {

ExtraFieldsPanel::CodeField::CodeField(Field value, Field shownDescription)
    : group{""}, entry{"", value, "@s80"}, lookup{"..."}, description{"", shownDescription, "@s40",
                                                                      ReadOnly | Skip}
{
}

ExtraFieldsPanel::ExtraFieldsPanel(HeaderForm& owner, Use used)
    : form{owner}, use{std::move(used)}, all{""}, codes{CodeField{form.header.String1, code1.Description},
                                                        CodeField{form.header.String2, code2.Description},
                                                        CodeField{form.header.String3, code3.Description},
                                                        CodeField{form.header.String4, code4.Description}},
      numberGroup{""}, number{"", form.header.Numeric1, "@n-21.2"}, dateGroup{""}, date{"", form.header.Date1,
                                                                                        "@d6-"}
{
}

Layout ExtraFieldsPanel::layout()
{
    const auto code = [](CodeField& field) -> Layout {
        return Group{field.group, {Row{field.entry, field.lookup, field.description}}};
    };
    return Group{all,
                 {code(codes[0]), code(codes[1]), code(codes[2]), code(codes[3]),
                  Group{numberGroup, {number}}, Group{dateGroup, {date}}}};
}

bool ExtraFieldsPanel::layOut()
{
    return true;
}

} // namespace kestramole
