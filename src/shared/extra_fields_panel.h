#pragma once

#include "platform/ui/layout.h"
#include "records/QJHEADER1.h"
#include "records/QJHEADER2.h"
#include "records/QJHEADER3.h"
#include "records/QJHEADER4.h"
#include "records/QJSETUP.h"

#include <array>
#include <functional>

// The header's extra fields, which a company names and uses for its own purposes: four codes, each with
// its own code list, a number and a date. A company may also make the codes stand for cost centres.

namespace kestramole {

class HeaderForm;

class ExtraFieldsPanel {
public:
    /// One of the four codes with its caption, entry, lookup and the description of the code list row.
    struct CodeField {
        CodeField(Field value, Field pickerKey, Field shownDescription);

        Panel group;
        Entry entry;
        PushButton lookup;
        Entry description;
        /// The code list's ID, into which the lookup puts the entry's value and from which it takes the code.
        Field key;
    };

    /// How a family member uses the extra fields.
    struct Use {
        /// The document kind under which QJHEADERTRANSACTION lists the fields that apply to it.
        std::string kind = "Shipment";
        std::array<std::function<void()>, 4> pickers;
        /// The page that holds the fields, shown only where the company named some.
        Control* page = nullptr;
        /// The customer shipment form's: every named field applies, there is no date, a blocked code or a
        /// closed cost centre is taken, and an approved document is not checked against cost centres.
        bool lenient = false;
    };

    ExtraFieldsPanel(HeaderForm& form, Use use);

    Layout layout();
    /// The entries and lookups of the values, which a locked or only viewed document keeps closed.
    std::vector<Control*> valueFields();
    /// Names the fields as the company did, and shows those that apply to the document kind, each code's
    /// lookup only where its value must come from the code list.
    void arrange();
    /// Where the codes stand for cost centres, each must name an open one; the first that does not is
    /// cleared and warned about, with the focus on it. Answers whether all passed.
    bool costCentresOpen();
    /// The first code that applies, must come from its list and is still empty, while the document can
    /// change; nullptr when there is none.
    Control* firstMissingRequired();

    /// False, with the focus on the field, when a code that the document uses and must take from its list
    /// is empty; a void document, or one whose lines are approved, is not held to it.
    bool requiredCodesSet();
    /// Shows beside each code taken from its list the description of the list's row; blank when the list has
    /// no such code.
    void lookUpDescriptions();

    HeaderForm& form;
    Use use;
    QJSETUP& setup = buffer<QJSETUP>();
    QJHEADER1& code1 = buffer<QJHEADER1>();
    QJHEADER2& code2 = buffer<QJHEADER2>();
    QJHEADER3& code3 = buffer<QJHEADER3>();
    QJHEADER4& code4 = buffer<QJHEADER4>();

    Panel all;
    std::array<CodeField, 4> codes;
    Panel numberGroup;
    Entry number;
    Panel dateGroup;
    Entry date;

private:
    struct Named {
        std::string_view name;
        /// 1: the value must come from the code list.
        short fromList;
    };
    Named named(int index) const;
    /// Reads the code list row of the code, and answers whether it is there and, unless blocked codes
    /// are taken, not blocked; a missing row shows no description.
    bool readCode(int index, bool blockedTaken);
    /// Shows the description of the code beside it, where the code comes from its list.
    void showDescription(int index);
    Answer checkCode(int index);
    Answer lookUpCode(int index);
};

} // namespace kestramole
