#include "src/shared/extra_fields_panel.h"

#include "platform/data/sql.h"
#include "platform/ui/message.h"
#include "records/GLCOSTCENTER.h"
#include "src/shared/header_form.h"
#include "src/shared/server_calls.h"

namespace kestramole {
namespace {

const Sql costCentreMode{"SELECT Column_5 FROM QJSETUP WHERE ID = 1"};
const Sql fieldApplies{"SELECT EXISTS (SELECT FROM QJHEADERTRANSACTION WHERE ID = $1 AND Transcode = $2)"};

} // namespace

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

bool ExtraFieldsPanel::costCentresOpen()
{
    const auto& header = form.header;
    const bool lenient = use.lenientCostCentres;
    if (header.Void_ != 0 || (lenient && (header.Approved == 1 || form.linesApproved()))) return true;
    if (askServer<std::string>(costCentreMode) != "2") return true;
    setup.fetch(1);
    const std::array captions{&setup.Hdr1Name, &setup.Hdr2Name, &setup.Hdr3Name, &setup.Hdr4Name};
    for (std::size_t n = 0; n < codes.size(); ++n) {
        auto& code = codes[n];
        GLCOSTCENTER centre;
        if (centre.fetch(static_cast<int>(n) + 1, code.entry.field().text()) &&
            (lenient || centre.Closed != 1))
            continue;
        warn("Extra Field : " + std::string{captions[n]->str()} + " must be in Cost Center Details");
        code.entry.field().assign("");
        if (!lenient) code.description.field().assign("");
        form.display();
        form.select(code.entry);
        return false;
    }
    return true;
}

bool ExtraFieldsPanel::requiredCodesSet()
{
    if (form.header.Void_ != 0 || form.linesApproved()) return true;
    setup.fetch(1);
    const std::array lookups{setup.lookup1, setup.lookup2, setup.lookup3, setup.lookup4};
    for (std::size_t n = 0; n < codes.size(); ++n) {
        auto& code = codes[n];
        if (lookups[n] != 1 || !code.entry.field().text().empty()) continue;
        if (!askServer<bool>(fieldApplies, "HT" + std::to_string(n + 1), use.kind)) continue;
        form.select(code.entry);
        return false;
    }
    return true;
}

void ExtraFieldsPanel::lookUpDescriptions()
{
    const auto& header = form.header;
    code1.fetch(header.String1.str());
    code2.fetch(header.String2.str());
    code3.fetch(header.String3.str());
    code4.fetch(header.String4.str());
}

} // namespace kestramole
