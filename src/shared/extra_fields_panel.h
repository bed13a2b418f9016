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
        CodeField(Field value, Field shownDescription);

        Panel group;
        Entry entry;
        PushButton lookup;
        Entry description;
        std::function<void()> picker;
    };

    /// How a family member uses the extra fields.
    struct Use {
        /// The document kind under which QJHEADERTRANSACTION lists the fields that apply to it.
        std::string kind = "Shipment";
        std::array<std::function<void()>, 4> pickers;
    };

    ExtraFieldsPanel(HeaderForm& form, Use use);

    Layout layout();
    /// Shows the fields that the company named and uses on this kind of document; false when none is.
    bool layOut();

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
};

} // namespace kestramole
