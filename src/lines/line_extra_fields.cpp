#include "src/lines/line_extra_fields.h"

#include "platform/suite/settings.h"
#include "src/code_lists/code_lists.h"
#include "src/lines/line_form.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

const Sql anyDetailNamed{"SELECT 1 WHERE EXISTS (SELECT FROM QJSETUP WHERE Dtl1Name <> '' OR Dtl2Name <> ''"
                         " OR Dtl3Name <> '' OR Dtl4Name <> '' OR Dtl5Name <> '')"};
const Sql appliesToKind{
    "SELECT 1 WHERE EXISTS (SELECT FROM QJDETAILTRANSACTION WHERE ID = $1 AND Transcode = $2)"};

/// How the company's table of document kinds names each text field; its captions name the number second.
constexpr std::array<std::string_view, 4> kindIDs{"DT1", "DT3", "DT4", "DT5"};
constexpr void (*pickers[])() = {TQJDETAIL1, TQJDETAIL2, TQJDETAIL3, TQJDETAIL4};

} // namespace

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
    for (std::size_t index = 0; index < codes.size(); ++index) {
        codes[index].generalLookup.accepted = [this, index] {
            lookUp(index, false);
            return Answer::Handled;
        };
        codes[index].pageLookup.accepted = [this, index] {
            lookUp(index, true);
            return Answer::Handled;
        };
    }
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

void LineExtraFields::arrange(const std::string& transactionKind)
{
    const bool inFront = config("Extrafield_infront").number() == 1;
    if (!askServerOrEmpty<int>(anyDetailNamed)) {
        form.extraPage.hide();
        general.hide();
    } else {
        general.hide(!inFront);
        form.extraPage.hide(inFront);
        if (form.header.Approved == 1 && form.header.Void_ != 1) editExtraFields.unhide();
    }
    setup.fetch(1);
    const std::array<std::pair<std::string_view, short>, 4> named{{{setup.Dtl1Name.str(), setup.DtlLookup1},
                                                                   {setup.Dtl3Name.str(), setup.DtlLookup2},
                                                                   {setup.Dtl4Name.str(), setup.DtlLookup3},
                                                                   {setup.Dtl5Name.str(), setup.DtlLookup4}}};
    const auto applies = [&](std::string_view kindID) {
        return askServerOrEmpty<int>(appliesToKind, std::string{kindID}, transactionKind) == 1;
    };
    for (std::size_t index = 0; index < codes.size(); ++index) {
        auto& field = codes[index];
        const auto& [caption, fromList] = named[index];
        const bool shown = !caption.empty() && applies(kindIDs[index]);
        field.generalGroup.hide(!shown || !inFront);
        field.pageGroup.hide(!shown || inFront);
        field.generalGroup.setCaption(std::string{caption});
        field.pageGroup.setCaption(std::string{caption});
        // Only the entry that the clerk sees can be asked for: the other stands in a hidden group.
        field.generalEntry.require(shown && inFront && fromList == 1);
        field.pageEntry.require(shown && !inFront && fromList == 1);
        field.generalLookup.hide(fromList != 1);
        field.pageLookup.hide(fromList != 1);
        field.description.hide(fromList != 1);
    }
    const bool numberShown = !setup.Dtl2Name.empty() && applies("NDT");
    generalNumberGroup.hide(!numberShown || !inFront);
    pageNumberGroup.hide(!numberShown || inFront);
    generalNumberGroup.setCaption(setup.Dtl2Name.str());
    pageNumberGroup.setCaption(setup.Dtl2Name.str());
    if (!inFront) showDescriptions();
}

void LineExtraFields::showDescriptions()
{
    const auto& line = form.line;
    code1.fetch(line.String1.str());
    code2.fetch(line.String2.str());
    code3.fetch(line.String3.str());
    code4.fetch(line.String4.str());
}

void LineExtraFields::lockEntries()
{
    for (auto& field : codes)
        for (Control* control : std::initializer_list<Control*>{&field.generalEntry, &field.generalLookup,
                                                                &field.pageEntry, &field.pageLookup})
            control->disable();
    generalNumber.disable();
    pageNumber.disable();
}

void LineExtraFields::lookUp(std::size_t index, bool onPage)
{
    auto& field = codes[index];
    const std::array<Field, 4> keys{code1.ID, code2.ID, code3.ID, code4.ID};
    form.lookUp(onPage ? field.pageEntry : field.generalEntry, keys[index], pickers[index]);
    showDescriptions();
}

} // namespace kestramole::lines
