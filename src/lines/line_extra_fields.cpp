/*
 * Shows, captions, checks and locks a line's four extra codes and its extra number. Each has two
 * entries bound to the same field of the line, one on the general page and one on the extra page,
 * and arrange leaves at most one of the two in sight. It also reads the settings that checkCode,
 * lookUp and editInDialog go by, so it must run before the clerk can type. Descriptions are not
 * kept in the line: they stand in the code lists' buffers and have to be read again when a code
 * changes.
 */
#include "src/lines/line_extra_fields.h"

#include "platform/suite/settings.h"
#include "src/code_lists/code_lists.h"
#include "src/lines/line_form.h"
#include "src/shared/server_calls.h"

namespace kestramole::lines {
namespace {

// Gives a row with 1 or no row at all, never 0, so arrange need only ask whether an answer came.
const Sql anyDetailNamed{"SELECT 1 WHERE EXISTS (SELECT FROM QJSETUP WHERE Dtl1Name <> '' OR Dtl2Name <> ''"
                         " OR Dtl3Name <> '' OR Dtl4Name <> '' OR Dtl5Name <> '')"};
const Sql appliesToKind{
    "SELECT 1 WHERE EXISTS (SELECT FROM QJDETAILTRANSACTION WHERE ID = $1 AND Transcode = $2)"};

/// How the company's table of document kinds names each text field; its captions name the number second.
constexpr std::array<std::string_view, 4> kindIDs{"DT1", "DT3", "DT4", "DT5"};

} // namespace

// Both entries write to the one field of the line, and the description entry shows whatever row
// the list's buffer holds. The reader keeps references to the list and the field, so both must
// outlive this object. The tie to the list is kept as a pointer to member and looked up in the
// settings at each use, so it follows a later read of them.
template <class CodeList>
LineExtraFields::CodeField::CodeField(Code<80>& field, CodeList& list, short QJSETUP::*tied, void (*lookup)())
    : value{field}, descriptionText{list.Description}, tiedToList{tied}, readUsableCode{[&list, &field] {
          return list.fetch(field.str()) && list.Blocked != 1;
      }},
      picker{lookup}, pickerKey{list.ID}, generalGroup{""}, generalEntry{"", field, "@s80"},
      generalLookup{"..."}, pageGroup{""}, pageEntry{"", field, "@s80"}, pageLookup{"..."},
      description{"", list.Description, "@s40", ReadOnly | Skip}
{
}

// The list buffers are declared before the codes in the class and so are bound before the codes
// take references to them; that order must stay.
LineExtraFields::LineExtraFields(LineForm& owner)
    : form{owner}, general{"", Hidden}, page{""},
      codes{CodeField{form.line.String1, code1, &QJSETUP::DtlLookup1, TQJDETAIL1},
            CodeField{form.line.String2, code2, &QJSETUP::DtlLookup2, TQJDETAIL2},
            CodeField{form.line.String3, code3, &QJSETUP::DtlLookup3, TQJDETAIL3},
            CodeField{form.line.String4, code4, &QJSETUP::DtlLookup4, TQJDETAIL4}},
      generalNumberGroup{""}, generalNumber{"", form.line.Numeric1, "@n-21.2"}, pageNumberGroup{""},
      pageNumber{"", form.line.Numeric1, "@n-21.2"}, editExtraFields{"&Edit Extra Fields", Hidden}
{
    // Each handler holds a reference to its own element of the array, so the handlers can be set
    // only once the array is built, and its elements must stay where they are.
    for (auto& field : codes) {
        field.generalEntry.accepted = [this, &field] { return checkCode(field); };
        field.pageEntry.accepted = [this, &field] { return checkCode(field); };
        field.generalLookup.accepted = [this, &field] {
            lookUp(field, field.generalEntry);
            return Answer::Handled;
        };
        field.pageLookup.accepted = [this, &field] {
            lookUp(field, field.pageEntry);
            return Answer::Handled;
        };
    }
    editExtraFields.accepted = [this] { return editInDialog(); };
}

Layout LineExtraFields::generalLayout()
{
    // A panel around each code lets arrange hide one field with its lookup and leave its
    // neighbours in sight.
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
                  Group{pageNumberGroup, {pageNumber}}}};
}

void LineExtraFields::arrange(const std::string& kind)
{
    transactionKind = kind;
    const bool inFront = config("Extrafield_infront").number() == 1;
    if (!askServerOrEmpty<int>(anyDetailNamed)) {
        form.extraPage.hide();
        general.hide();
    } else {
        general.hide(!inFront);
        form.extraPage.hide(inFront);
        // The button starts hidden and is shown for an approved document that is not void, whose
        // lines can no longer be changed in the form itself.
        if (form.header.Approved == 1 && form.header.Void_ != 1) editExtraFields.unhide();
    }
    setup.fetch(1);
    const std::array<std::string_view, 4> captions{setup.Dtl1Name.str(), setup.Dtl3Name.str(),
                                                   setup.Dtl4Name.str(), setup.Dtl5Name.str()};
    const auto applies = [&](std::string_view kindID) {
        return askServerOrEmpty<int>(appliesToKind, std::string{kindID}, kind) == 1;
    };
    // The arrays run in step with the codes: index 1 is String2, captioned by Dtl3Name, tied by
    // DtlLookup2 and used when the document's kind has "DT3". A new code needs its place in all of
    // them.
    for (std::size_t index = 0; index < codes.size(); ++index) {
        auto& field = codes[index];
        const auto& caption = captions[index];
        const bool fromList = setup.*field.tiedToList == 1;
        const bool shown = !caption.empty() && applies(kindIDs[index]);
        field.generalGroup.hide(!shown || !inFront);
        field.pageGroup.hide(!shown || inFront);
        field.generalEntry.setCaption(std::string{caption});
        field.pageEntry.setCaption(std::string{caption});
        // Only the entry that the clerk sees can be asked for: the other stands in a hidden group.
        field.generalEntry.require(shown && inFront && fromList);
        field.pageEntry.require(shown && !inFront && fromList);
        field.generalLookup.hide(!fromList);
        field.pageLookup.hide(!fromList);
        field.description.hide(!fromList);
    }
    const bool numberShown = !setup.Dtl2Name.empty() && applies("NDT");
    generalNumberGroup.hide(!numberShown || !inFront);
    pageNumberGroup.hide(!numberShown || inFront);
    generalNumber.setCaption(setup.Dtl2Name.str());
    pageNumber.setCaption(setup.Dtl2Name.str());
    // The general page has no description entries, so the four reads are spared there.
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

// While OK accepts every control the code is let through unchecked. Otherwise a blocked code has
// already put its row into the list's buffer, which is why the description is emptied together
// with the value.
Answer LineExtraFields::checkCode(CodeField& field)
{
    if (form.acceptingAll() || setup.*field.tiedToList != 1) return Answer::GoOn;
    if (field.readUsableCode()) return Answer::GoOn;
    field.value.clear();
    field.descriptionText.clear();
    return Answer::Handled;
}

// The picker is opened by the first part of the condition, so that part must stay first: the
// others decide only whether the entry is posted afterwards.
void LineExtraFields::lookUp(CodeField& field, Entry& entry)
{
    // The chosen code comes back into the entry, whose check then runs as if it had been typed. A code
    // tied to its list is checked even when nothing was chosen: one blocked since goes.
    if (!form.lookUp(entry, field.pickerKey, field.picker) && setup.*field.tiedToList == 1 &&
        !form.acceptingAll())
        form.post(entry);
    showDescriptions();
}

Answer LineExtraFields::editInDialog()
{
    if (form.acceptingAll()) return Answer::GoOn;
    // The typing goes into the buffer first; for a locked line the reload then drops it again.
    form.update();
    // The editor saves the line it is given: a line that may not change goes to it as stored, so that
    // only its extra fields are written.
    if (form.locked()) form.line.reload();
    const auto answer = call([&] { FIN_EDITEXTRAFIELDS(transactionKind.c_str()); }, WindowRequest::Change);
    if (answer == WindowResponse::Completed) {
        // The descriptions follow the codes that the editor saved.
        for (auto& field : codes)
            if (setup.*field.tiedToList == 1) field.readUsableCode();
    } else {
        // The editor may have left its own typing in the buffer: the line is as stored.
        form.line.reload();
        showDescriptions();
    }
    return Answer::GoOn;
}

} // namespace kestramole::lines
