#pragma once

#include "platform/ui/browse.h"
#include "records/QJADDITIONALREMARKS.h"

// The numbered remarks of a document, listed on its header form, with the buttons that open the remarks
// form on them.

namespace kestramole {

class RemarksList {
public:
    /// The remarks form of the family; it finds the document by GLO.SITEID, GLO.SYS and GLO.APP.
    explicit RemarksList(void (*remarksForm)());

    Layout layout();
    /// Lists the remarks of the document of that site, number and module.
    void setUp(std::string_view siteID, int sys, std::string_view app);

    QJADDITIONALREMARKS& remark = buffer<QJADDITIONALREMARKS>();
    Browse remarks;
    PushButton insert;
    PushButton change;
    PushButton remove;
};

} // namespace kestramole
