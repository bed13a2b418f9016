/*
 * Lists remarks through a browse on the shared remark buffer and ties three buttons to it. The
 * list covers one document only after setUp has given it the keys.
 */
#include "src/shared/remarks_list.h"

namespace kestramole {

RemarksList::RemarksList(void (*remarksForm)())
    : remarks{remark,
              {
                  .name = "SQL13",
                  .columns = {{"No", remark.Number, "@n5", 20}, {"Remarks", remark.Remarks, "@s100", 200}},
                  .updateForm = remarksForm,
              }},
      insert{"&Insert"}, change{"&Change"}, remove{"&Delete"}
{
    remarks.pressesButtons(insert, change, remove);
}

Layout RemarksList::layout()
{
    return Column{remarks, Buttons{insert, change, remove}};
}

void RemarksList::setUp(std::string_view siteID, int sys, std::string_view app)
{
    // Site, number and module must all match for a remark to be listed.
    remarks.setFilter(is(remark.SiteID, siteID) && is(remark.Sys, sys) && is(remark.App, app));
    remarks.resetToTop();
}

} // namespace kestramole
