/*
 * Binds four code entries, a number and a date to the header record, and decides from the setup
 * row and the document kind which of them show and which values may stay. arrange() reads the
 * setup row, names and hides the fields and loads the code rows. After that, the entry and lookup
 * handlers check a code as it changes. costCentresOpen() and requiredCodesSet() test the document
 * as a whole and put the focus on the field that fails. The code buffers are shared state: a fetch
 * into one changes both the description on screen and the picker key.
 */
#include "src/shared/extra_fields_panel.h"

#include "platform/data/sql.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/GLCOSTCENTER.h"
#include "src/shared/header_form.h"
#include "src/shared/server_calls.h"

#include <optional>
#include <set>

namespace kestramole {
namespace {

const Sql appliesToKind{"SELECT EXISTS (SELECT FROM QJHEADERTRANSACTION WHERE ID = $1 AND Transcode = $2)"};
// The IDs come back in lower case because arrange() looks them up with lower(id), so "HT1" is
// found as "ht1".
const Sql fieldsOfKind{"SELECT lower(ID) FROM QJHEADERTRANSACTION WHERE Transcode = $1"};
// '2' makes the four codes the document's cost centres, numbered 1 to 4.
const Sql costCentreMode{"SELECT Column_5 FROM QJSETUP WHERE ID = 1"};

/// How QJHEADERTRANSACTION names the four codes.
constexpr std::array<std::string_view, 4> codeIDs{"HT1", "HT2", "HT3", "HT4"};

} // namespace

// The key and the description are fields of the same code list row, so fetching that row refreshes
// the description without further code.
ExtraFieldsPanel::CodeField::CodeField(Field value, Field pickerKey, Field shownDescription)
    : group{""}, entry{"", value, "@s80"}, lookup{"..."},
      description{"", shownDescription, "@s40", ReadOnly | Skip}, key{pickerKey}
{
}

// The codes bind to fields of code1 to code4, so those buffers must stay declared before codes in
// the class, since members are initialised in that order.
ExtraFieldsPanel::ExtraFieldsPanel(HeaderForm& owner, Use used)
    : form{owner}, use{std::move(used)}, all{""},
      codes{CodeField{form.header.String1, code1.ID, code1.Description},
            CodeField{form.header.String2, code2.ID, code2.Description},
            CodeField{form.header.String3, code3.ID, code3.Description},
            CodeField{form.header.String4, code4.ID, code4.Description}},
      numberGroup{""}, number{"", form.header.Numeric1, "@n-21.2"}, dateGroup{""}, date{"", form.header.Date1,
                                                                                        "@d6-"}
{
    for (int index = 0; index < 4; ++index) {
        // The index is captured by value because the loop variable is gone when the handler runs.
        // The captured this means the panel must stay at its address while its controls are in
        // use.
        codes[index].entry.accepted = [this, index] { return checkCode(index); };
        codes[index].lookup.accepted = [this, index] { return lookUpCode(index); };
    }
}

std::vector<Control*> ExtraFieldsPanel::valueFields()
{
    std::vector<Control*> fields;
    for (auto& code : codes) {
        fields.push_back(&code.entry);
        fields.push_back(&code.lookup);
    }
    fields.push_back(&number);
    fields.push_back(&date);
    return fields;
}

// A group around each code lets arrange() hide its caption, entry, lookup and description in one
// step.
Layout ExtraFieldsPanel::layout()
{
    const auto code = [](CodeField& field) -> Layout {
        return Group{field.group, {Row{field.entry, field.lookup, field.description}}};
    };
    return Group{all,
                 {code(codes[0]), code(codes[1]), code(codes[2]), code(codes[3]),
                  Group{numberGroup, {number}}, Group{dateGroup, {date}}}};
}

// The name is a view and owns no text, so use it before the setup row is fetched again.
ExtraFieldsPanel::Named ExtraFieldsPanel::named(int index) const
{
    switch (index) {
    case 0: return {setup.Hdr1Name, setup.lookup1};
    case 1: return {setup.Hdr2Name, setup.lookup2};
    case 2: return {setup.Hdr3Name, setup.lookup3};
    default: return {setup.Hdr4Name, setup.lookup4};
    }
}

void ExtraFieldsPanel::arrange()
{
    setup.fetch(1);
    // Which fields apply to the kind is asked once for all of them, and only when a named one needs it.
    std::optional<std::set<std::string, std::less<>>> ofKind;
    // An unnamed field never applies, and a lenient form takes a named one without asking the
    // server.
    const auto applies = [&](std::string_view name, std::string_view id) {
        if (name.empty()) return false;
        if (use.lenient) return true;
        if (!ofKind) {
            // Like each field's own question before, a failure shows "File Error" and leaves them hidden.
            ofKind.emplace();
            try {
                for (auto& fieldID : fieldsOfKind.values<std::string>(use.kind))
                    ofKind->insert(std::move(fieldID));
            } catch (const DatabaseError& error) {
                showFileError(error.what());
            }
        }
        return ofKind->contains(lower(id));
    };
    // The date counts only where it can show: with a lenient form and nothing but HdrDate1 named,
    // the page is hidden.
    const bool anyNamed = !setup.Hdr1Name.empty() || !setup.Hdr2Name.empty() || !setup.Hdr3Name.empty() ||
                          !setup.Hdr4Name.empty() || !setup.Hdr5Name.empty() ||
                          (!use.lenient && !setup.HdrDate1.empty());
    if (use.page) use.page->hide(!anyNamed);

    for (int index = 0; index < 4; ++index) {
        auto& field = codes[index];
        const auto [name, fromList] = named(index);
        field.group.hide(!applies(name, codeIDs[index]));
        field.entry.setCaption(std::string{name});
        field.lookup.hide(fromList != 1);
        field.description.hide(fromList != 1);
        // Blocked codes are let through because this only loads the description of a code that the
        // document already has.
        readCode(index, true);
    }
    numberGroup.hide(!applies(setup.Hdr5Name, "NHT"));
    number.setCaption(setup.Hdr5Name.str());
    dateGroup.hide(use.lenient || !applies(setup.HdrDate1, "DHT"));
    date.setCaption(setup.HdrDate1.str());
}

// The row is fetched into the shared buffer even when the answer is false for a blocked code, so
// its description is then loaded and a caller that refuses the code has to clear it.
bool ExtraFieldsPanel::readCode(int index, bool blockedTaken)
{
    const auto value = codes[index].entry.field().text();
    const auto read = [&](auto& row) {
        const bool found = row.fetch(value);
        return found && (blockedTaken || row.Blocked != 1);
    };
    switch (index) {
    case 0: return read(code1);
    case 1: return read(code2);
    case 2: return read(code3);
    default: return read(code4);
    }
}

// With Blocked = 1 a lenient form goes on, while another form empties the entry and the
// description and keeps the focus there. A code that need not come from its list is not checked.
Answer ExtraFieldsPanel::checkCode(int index)
{
    if (form.acceptingAll() || named(index).fromList != 1) return Answer::GoOn;
    auto& field = codes[index];
    if (readCode(index, use.lenient)) return Answer::GoOn;
    field.entry.field().assign("");
    field.description.field().assign("");
    return form.stayOn(field.entry);
}

Answer ExtraFieldsPanel::lookUpCode(int index)
{
    auto& field = codes[index];
    form.update();
    field.key.assign(field.entry.field().text());
    // A picker that was not completed leaves the entry as it was; only the key has been
    // overwritten by then.
    if (form.runPicker(use.pickers[index]) != WindowResponse::Completed) return Answer::GoOn;
    field.entry.field().assign(field.key.text());
    // What the list offers may be chosen even when it is blocked; only a code gone meanwhile is refused.
    if (named(index).fromList == 1 && !readCode(index, true)) {
        field.entry.field().assign("");
        return form.stayOn(field.entry);
    }
    readCode(index, true);
    field.entry.keepAccepted();
    return Answer::GoOn;
}

// The position is part of the key: the code at index 2 is looked up as cost centre 3 with its
// text. The loop stops at the first failure, so the user corrects one code at a time.
bool ExtraFieldsPanel::costCentresOpen()
{
    auto& header = form.header;
    if (use.lenient && (header.Approved == 1 || header.Void_ == 1 || form.linesApproved())) return true;
    if (askServer<std::string>(costCentreMode) != "2" || (!use.lenient && header.Void_ == 1)) return true;
    setup.fetch(1);
    for (int index = 0; index < 4; ++index) {
        auto& field = codes[index];
        GLCOSTCENTER centre;
        // A centre that does not exist fails on any form; a closed one fails only where the form
        // is not lenient.
        const bool open =
            centre.fetch(index + 1, field.entry.field().text()) && (use.lenient || centre.Closed != 1);
        if (open) continue;
        form.showWarning(
            translatedWith("Extra Field : {} must be in Cost Center Details", named(index).name));
        field.entry.field().assign("");
        if (!use.lenient) field.description.field().assign("");
        form.display();
        form.select(field.entry);
        return false;
    }
    return true;
}

Control* ExtraFieldsPanel::firstMissingRequired()
{
    setup.fetch(1);
    const auto& header = form.header;
    for (int index = 0; index < 4; ++index) {
        auto& field = codes[index];
        // The local tests come first, so the server is asked only about a code that is empty and
        // bound to its list.
        if (!field.entry.field().empty() || named(index).fromList != 1 ||
            !askServer<bool>(appliesToKind, codeIDs[index], use.kind))
            continue;
        // Whether the document can still change matters only once a code is missing, which spares
        // the server call behind linesApproved() for a complete header.
        if (header.Void_ == 1 || form.linesApproved()) return nullptr;
        return &field.entry;
    }
    return nullptr;
}

bool ExtraFieldsPanel::requiredCodesSet()
{
    auto* missing = firstMissingRequired();
    if (missing) form.select(*missing);
    return missing == nullptr;
}

// The codes are taken from the header record, not from the entries, and the bound descriptions
// follow from the fetches.
void ExtraFieldsPanel::lookUpDescriptions()
{
    const auto& header = form.header;
    code1.fetch(header.String1.str());
    code2.fetch(header.String2.str());
    code3.fetch(header.String3.str());
    code4.fetch(header.String4.str());
}

} // namespace kestramole
