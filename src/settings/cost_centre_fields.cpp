/*
 * Stores each choice on the page as soon as it is accepted, in the configuration and, when a field
 * is tied, in the field's code list too. A position from 0 to 3 links all that belongs to one
 * field: its entry in groups, its drop list, its row in rebuilds and its key. The constructor only
 * creates the controls; open() has to run before the page is used, since it supplies captions,
 * choices and stored values. From then on switchUse() and chooseGroup() act on values that the
 * controls have already written.
 */
#include "src/settings/cost_centre_fields.h"

#include "platform/data/sql.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/QJSETUP.h"

#include <fmt/format.h>

namespace kestramole::settings {
namespace {

const Sql costCentreGroups{"SELECT No_, Description FROM GLCOSTCENTERNAMES ORDER BY No_"};
const Sql groupName{"SELECT Description FROM GLCOSTCENTERNAMES WHERE No_ = $1"};

/// How the code list of one header extra field is made to hold the cost centres of a group.
struct CodeListRebuild {
    // open() reads the company's name for the field through this member pointer; chooseGroup()
    // runs the two statements.
    Text<25> QJSETUP::*name;
    Sql empty;
    Sql fill;
};

// Row 0 serves Hdr1Name, QJHEADER1 and PR_ExtraField1, and so on. Keep this order and one row per
// entry of groups, as groups.size() bounds the index used here.
const CodeListRebuild rebuilds[] = {
    {&QJSETUP::Hdr1Name, Sql{"DELETE FROM QJHEADER1"},
     Sql{"INSERT INTO QJHEADER1 (ID, Description) SELECT CC_ID, Description FROM GLCOSTCENTER WHERE CC_No = "
         "$1"}},
    {&QJSETUP::Hdr2Name, Sql{"DELETE FROM QJHEADER2"},
     Sql{"INSERT INTO QJHEADER2 (ID, Description) SELECT CC_ID, Description FROM GLCOSTCENTER WHERE CC_No = "
         "$1"}},
    {&QJSETUP::Hdr3Name, Sql{"DELETE FROM QJHEADER3"},
     Sql{"INSERT INTO QJHEADER3 (ID, Description) SELECT CC_ID, Description FROM GLCOSTCENTER WHERE CC_No = "
         "$1"}},
    {&QJSETUP::Hdr4Name, Sql{"DELETE FROM QJHEADER4"},
     Sql{"INSERT INTO QJHEADER4 (ID, Description) SELECT CC_ID, Description FROM GLCOSTCENTER WHERE CC_No = "
         "$1"}},
};

constexpr auto useKey = "PR_ExtraFieldAsCC";

std::string withoutTrailingBlanks(std::string text)
{
    // In "HO  " the last non-blank is at 1, so erasing starts at 2. For blanks only the search
    // gives npos, and npos + 1 wraps to 0, which empties the text.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string groupKey(std::size_t field)
{
    return fmt::format("PR_ExtraField{}", field + 1);
}

int storedGroup(std::size_t field)
{
    return config(groupKey(field), "0").number();
}

} // namespace

CostCentreFields::CostCentreFields()
    : use{"Use Extra Fields in Purchase as Reference Cost Center", used, [this] { return switchUse(); }}
{
    for (std::size_t field = 0; field < groups.size(); ++field) {
        // The list writes the chosen number into groups[field], so chooseGroup() finds the new
        // group there and the old one only in the configuration.
        lists.emplace_back("", groups[field], std::vector<Choice>{},
                           [this, field] { return chooseGroup(field); });
    }
}

Layout CostCentreFields::layout()
{
    return Column{use, Group{rows, {Column(std::vector<LayoutNode>(lists.begin(), lists.end()))}}};
}

void CostCentreFields::open(bool onlyLooking)
{
    // A company without its settings row has named none of its extra fields.
    QJSETUP setup;
    setup.fetch(1);
    auto choices = choicesFrom(costCentreGroups.run());
    // 0 stands for no group, here as in the stored keys, and lets the user untie a field.
    choices.insert(choices.begin(), Choice{"", "0"});
    for (std::size_t field = 0; field < groups.size(); ++field) {
        const auto name = (setup.*rebuilds[field].name).str();
        // The list is known by the company's name for its field.
        lists[field].setCaption(std::string{name});
        lists[field].hide(name.empty());
        lists[field].setChoices(choices);
    }
    used = static_cast<short>(config(useKey, "0").number());
    if (used == 1)
        readGroups();
    else
        groups.fill(0);
    rows.hide(used != 1);
    if (!onlyLooking) return;
    use.disable();
    for (auto& list : lists) list.disable();
}

void CostCentreFields::readGroups()
{
    for (std::size_t field = 0; field < groups.size(); ++field) groups[field] = storedGroup(field);
}

Answer CostCentreFields::switchUse()
{
    // The code lists keep their codes when the fields stop being cost centres.
    inTransaction([&] {
        if (used == 1) {
            readGroups();
        } else {
            groups.fill(0);
            // All four ties are dropped, so switching the use on again starts with no field tied.
            for (std::size_t field = 0; field < groups.size(); ++field) setConfig(groupKey(field), "0");
        }
        setConfig(useKey, used == 1 ? "1" : "0");
    });
    rows.hide(used != 1);
    return Answer::GoOn;
}

Answer CostCentreFields::chooseGroup(std::size_t field)
{
    auto& list = lists[field];
    const int chosen = groups[field];
    if (chosen == 0) {
        // Untying stores the key alone; the field's code list keeps its codes.
        setConfig(groupKey(field), "0");
        return Answer::GoOn;
    }
    // A group may serve one field only. With group 7 on the first field, choosing 7 on the third
    // is refused and the third goes back to its stored group.
    for (std::size_t other = 0; other < groups.size(); ++other)
        if (other != field && groups[other] == chosen) {
            message("Cost center value has been used...!!!", "WARNING", Icon::Stop, Button::Ok);
            groups[field] = storedGroup(field);
            return list.window().stayOn(list);
        }
    // Choosing the stored group again leaves the code list alone instead of emptying and refilling
    // it.
    if (chosen == storedGroup(field)) return Answer::GoOn;

    inform(translatedWith("It will replace master Extra Field Header{} with master Cost Center {}", field + 1,
                          withoutTrailingBlanks(groupName.value<std::string>(chosen))));
    // The key and the list change together, so a list that cannot be filled keeps the codes it had.
    const auto& rebuild = rebuilds[field];
    inTransaction([&] {
        setConfig(groupKey(field), std::to_string(chosen));
        // Emptying has to come before filling, or it would remove the new codes as well.
        rebuild.empty.run();
        rebuild.fill.run(chosen);
    });
    return Answer::GoOn;
}

} // namespace kestramole::settings
