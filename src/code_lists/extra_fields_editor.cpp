#include "platform/data/sql.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "records/INTRANSDTL.h"
#include "records/QJDETAIL1.h"
#include "records/QJDETAIL2.h"
#include "records/QJDETAIL3.h"
#include "records/QJDETAIL4.h"
#include "records/QJSETUP.h"
#include "src/code_lists/code_lists.h"
#include "src/code_lists/code_table.h"

namespace kestramole::code_lists {
namespace {

/// Whether the company uses an extra field of the lines on documents of a kind.
const Sql appliesToKind{
    "SELECT 1 WHERE EXISTS (SELECT FROM QJDETAILTRANSACTION WHERE ID = $1 AND Transcode = $2)"};

/// One of the line's four extra text fields and the code list that it may be tied to.
struct ExtraText {
    Code<80> INTRANSDTL::*lineField;
    Text<25> QJSETUP::*caption;
    /// 1: the field must hold a code of its list that is not blocked.
    short QJSETUP::*tiedToList;
    /// How the company's table of document kinds names the field.
    std::string_view kindsID;
    CodeTable (*list)();
    void (*picker)();
};

// The company's settings name the line's number field second, so the text fields take the other names.
const ExtraText extraTexts[] = {
    {&INTRANSDTL::String1, &QJSETUP::Dtl1Name, &QJSETUP::DtlLookup1, "DT1",
     [] { return codeTable<QJDETAIL1>("QJD1"); }, TQJDETAIL1},
    {&INTRANSDTL::String2, &QJSETUP::Dtl3Name, &QJSETUP::DtlLookup2, "DT3",
     [] { return codeTable<QJDETAIL2>("QJD3"); }, TQJDETAIL2},
    {&INTRANSDTL::String3, &QJSETUP::Dtl4Name, &QJSETUP::DtlLookup3, "DT4",
     [] { return codeTable<QJDETAIL3>("QJD4"); }, TQJDETAIL3},
    {&INTRANSDTL::String4, &QJSETUP::Dtl5Name, &QJSETUP::DtlLookup4, "DT5",
     [] { return codeTable<QJDETAIL4>("QJD5"); }, TQJDETAIL4},
};

constexpr auto numberKindsID = "NDT";

/// Whether the field is used on documents of the kind; a question that fails is shown and counts as no.
bool applies(std::string_view kindsID, const std::string& transactionKind)
{
    try {
        return appliesToKind.exists(std::string{kindsID}, transactionKind);
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return false;
    }
}

/// A text field of the line on the window: its entry, the button that opens its code list, and the
/// description of the code it holds.
class ExtraTextField {
public:
    ExtraTextField(Window& window, const ExtraText& text, INTRANSDTL& line)
        : window_{window}, text_{text}, list_{text.list()}, value_{line.*text.lineField}
    {
    }

    /// Shows the field when the company named it and uses it on this kind of document.
    void setUp(const QJSETUP& setup, const std::string& transactionKind)
    {
        const auto& caption = setup.*text_.caption;
        entry.setCaption(caption.str());
        const bool shown = !caption.empty() && applies(text_.kindsID, transactionKind);
        tiedToList_ = setup.*text_.tiedToList == 1;
        entry.hide(!shown);
        entry.require(shown && tiedToList_);
        lookUpButton.hide(!shown || !tiedToList_);
        description.hide(!shown || !tiedToList_);
    }

    /// The description of the code that the line holds, blocked or not: what is on the line stands.
    void showDescription()
    {
        if (!list_.fetch(value_.str())) list_.description.clear();
    }

    Layout layout() { return Row{entry, lookUpButton, description}; }

private:
    /// A code typed into a field tied to its list must be one of the list's that is not blocked; anything
    /// else empties the field, so that OK waits for a valid one.
    Answer checkCode()
    {
        if (!tiedToList_ || window_.acceptingAll()) return Answer::GoOn;
        if (list_.fetch(value_.str()) && list_.blocked != 1) return Answer::GoOn;
        value_.clear();
        list_.description.clear();
        window_.display();
        return Answer::Handled;
    }

    Window& window_;
    const ExtraText& text_;
    CodeTable list_;
    Code<80>& value_;
    bool tiedToList_ = false;

public:
    Entry entry{"", value_, "@s80", [this] { return checkCode(); }};
    PushButton lookUpButton{"...", [this] { window_.lookUp(entry, list_.id, text_.picker); }};
    Entry description{"", list_.description, "@s255", ReadOnly, Skip};
};

class ExtraFieldsEditor : public Form {
public:
    explicit ExtraFieldsEditor(std::string transactionKind)
        : Form{"fIN_EditExtraFields", "Edit Detail Extra Fields", buffer<INTRANSDTL>()},
          transactionKind_{std::move(transactionKind)}
    {
        captions = {"Edit Detail Extra Fields", "Edit Detail Extra Fields", "Edit Detail Extra Fields"};
        historyKey = Keys::CtrlH;
        historyFields = {line.String1, line.String2, line.String3, line.String4, line.Numeric1};
    }

private:
    std::string transactionKind_;
    INTRANSDTL& line = buffer<INTRANSDTL>();
    QJSETUP& setup = buffer<QJSETUP>();

    ExtraTextField text1{*this, extraTexts[0], line};
    ExtraTextField text2{*this, extraTexts[1], line};
    ExtraTextField text3{*this, extraTexts[2], line};
    ExtraTextField text4{*this, extraTexts[3], line};
    Entry number{"", line.Numeric1, "@n-21.4"};

    Layout layout() override
    {
        return Column{text1.layout(), text2.layout(), text3.layout(), text4.layout(), number, OkCancel{}};
    }

    Answer init() override
    {
        // The editor changes the fields of a line that its form holds; it neither adds nor removes lines.
        if (request() != WindowRequest::Change && request() != WindowRequest::View) return Answer::Refused;
        // Without the company's settings row no extra field has a name, and none is shown.
        setup.fetch(1);
        for (auto* field : {&text1, &text2, &text3, &text4}) field->setUp(setup, transactionKind_);
        number.setCaption(setup.Dtl2Name.str());
        number.hide(setup.Dtl2Name.empty() || !applies(numberKindsID, transactionKind_));
        for (auto* field : {&text1, &text2, &text3, &text4}) field->showDescription();
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::code_lists

using namespace kestramole;

extern "C" void FIN_EDITEXTRAFIELDS(const char* transactionKind)
{
    runWindow<code_lists::ExtraFieldsEditor>(std::string{transactionKind ? transactionKind : ""});
}
