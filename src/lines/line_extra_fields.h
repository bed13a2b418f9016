#pragma once

#include "platform/ui/layout.h"
#include "records/QJDETAIL1.h"
#include "records/QJDETAIL2.h"
#include "records/QJDETAIL3.h"
#include "records/QJDETAIL4.h"
#include "records/QJSETUP.h"

#include <array>
#include <functional>
#include <string>

// A line's extra fields, which a company names for its own purposes: four codes, each with its code list,
// and a number. They stand on the "General" page or on a page of their own, as the company chooses.

namespace kestramole::lines {

class LineForm;

class LineExtraFields {
public:
    /// One code with its entry and lookup on the "General" page, and its entry, lookup and description on
    /// the "Extra Fields" page.
    struct CodeField {
        template <class CodeList>
        CodeField(Code<80>& value, CodeList& list, short QJSETUP::*tiedToList, void (*picker)());

        /// The field of the line, and the description of its code in the list's buffer.
        Code<80>& value;
        Text<255>& descriptionText;
        /// Whether the company's settings have the field take only codes of its list.
        short QJSETUP::*tiedToList;
        /// Reads the code into the list's buffer: false when the list has no such code, or it is blocked.
        std::function<bool()> readUsableCode;
        void (*picker)();
        Field pickerKey;

        Panel generalGroup;
        Entry generalEntry;
        PushButton generalLookup;
        Panel pageGroup;
        Entry pageEntry;
        PushButton pageLookup;
        Entry description;
    };

    explicit LineExtraFields(LineForm& form);

    Layout generalLayout();
    Layout pageLayout();
    /// Shows the fields that the company named and uses on documents of the kind ("Shipment"), on the
    /// "General" page or on their own as it chose, each code's lookup where it must come from its list.
    void arrange(const std::string& transactionKind);
    /// Shows beside each code on the "Extra Fields" page the description of its list's row.
    void showDescriptions();
    /// A locked line's fields change only through the editor of extra fields.
    void lockEntries();
    /// Opens the code list of a field and takes the code chosen.
    void lookUp(CodeField& field, Entry& entry);
    /// The editor of the line's extra fields, for a line that may change in nothing else.
    Answer editInDialog();

    LineForm& form;
    /// The kind of document whose extra fields the line shows, as the company's table of kinds names it.
    std::string transactionKind;
    QJSETUP& setup = buffer<QJSETUP>();
    QJDETAIL1& code1 = buffer<QJDETAIL1>();
    QJDETAIL2& code2 = buffer<QJDETAIL2>();
    QJDETAIL3& code3 = buffer<QJDETAIL3>();
    QJDETAIL4& code4 = buffer<QJDETAIL4>();

    Panel general;
    Panel page;
    std::array<CodeField, 4> codes;
    Panel generalNumberGroup;
    Entry generalNumber;
    Panel pageNumberGroup;
    Entry pageNumber;
    PushButton editExtraFields;

private:
    /// A code typed into a field tied to its list must be one of the list's that is not blocked: anything
    /// else empties the field, without a word, so that OK waits for a valid one.
    Answer checkCode(CodeField& field);
};

} // namespace kestramole::lines
