/*
 * Turns a procedure's rights list into a bit mask of what a login holds, and stores the registered
 * names and the grants behind it. rightNames() splits the list for both registering and asking, so
 * a right's position is the same number in the table and in the mask. Grants are matched by name
 * and not by position, which lets lists of different order share them.
 */
#include "platform/access/access.h"

#include "platform/access/user.h"
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/values/text.h"

#include <algorithm>
#include <map>

namespace kestramole {
namespace {

// One position for each bit of AccessRightsMask; a longer list would shift beyond the mask.
constexpr int rightPositions = 32;

// A name registered again, by the same procedure or another one, keeps its first place in the list.
const Sql registerRight{R"(
    INSERT INTO QJACCESSRIGHT (AccessName, RightName, RightNo) VALUES ($1, $2, $3)
    ON CONFLICT (AccessName, RightName) DO NOTHING)"};
// The left join returns a row even for a login without grants under this access name, so AllRights
// and UserLevel still arrive.
const Sql grantsOfLogin{R"(
    SELECT login.AllRights, grant_.RightName, grant_.Granted, login.UserLevel
    FROM QJLOGIN AS login
    LEFT JOIN QJLOGINRIGHT AS grant_ ON grant_.LoginID = login.LoginID AND grant_.AccessName = $2
    WHERE login.LoginID = $1)"};
// A withdrawn right is stored as 0 and not deleted, because rightsOf() lets such a row overrule
// AllRights.
const Sql storeGrant{R"(
    INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ($1, $2, $3, $4)
    ON CONFLICT (LoginID, AccessName, RightName) DO UPDATE SET Granted = excluded.Granted)"};

const std::pair<std::string_view, std::string_view> accessMessages[] = {
    {"AccessRestricted", "You have no right to open this window.|Ask your supervisor to grant it."},
};

void refuseUnlessSupervisor()
{
    if (!isSupervisor()) throw ValueError{"Only a supervisor may grant rights."};
}

} // namespace

bool isRestriction(std::string_view rightName)
{
    constexpr std::string_view prefix = "restrict";
    return rightName.size() >= prefix.size() && lower(rightName.substr(0, prefix.size())) == prefix;
}

std::vector<std::string> rightNames(std::string_view rightsList)
{
    std::vector<std::string> names;
    // "Access||Print" gives "Access", "" and "Print": the gap keeps Print at position 2. An empty
    // list gives one empty name, and names after the 32nd are left out.
    for (std::size_t start = 0; names.size() < rightPositions;) {
        const auto end = rightsList.find('|', start);
        names.emplace_back(trim(rightsList.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return names;
}

void ds_SetAccess(std::string_view accessName, std::string_view rightsList)
{
    const auto names = rightNames(rightsList);
    // All names of the list are registered together or, on a failure, none. Empty positions are
    // skipped but still counted.
    inTransaction([&] {
        for (std::size_t position = 0; position < names.size(); ++position)
            if (!names[position].empty())
                registerRight.run(accessName, names[position], static_cast<int>(position));
    });
}

AccessRightsMask ds_Allowed(std::string_view accessName, std::string_view rightsList)
{
    return rightsOf(GLO.CURRENTLOGIN, accessName, rightsList);
}

AccessRightsMask rightsOf(std::string_view login, std::string_view accessName, std::string_view rightsList)
{
    // Without a login nothing is held, and the database is not asked.
    if (login.empty()) return 0;
    bool allRights = false;
    std::map<std::string, bool> grants; // by the right's name in lower case, as the database matches it
    for (const auto& [all, right, granted, level] :
         grantsOfLogin.rows<short, std::string, short, short>(login, accessName)) {
        allRights = all == 1;
        if (!right.empty()) grants[lower(right)] = granted == 1;
        // The level came along with the grants, so a supervisor check while a window opens can do
        // without its own query.
        noteLevel(login, level);
    }
    const auto names = rightNames(rightsList);
    AccessRightsMask mask = 0;
    for (std::size_t position = 0; position < names.size(); ++position) {
        if (names[position].empty()) continue;
        const auto grant = grants.find(lower(names[position]));
        // A grant of the login's own decides first, either way; AllRights fills in only where
        // there is none. With AllRights, the list "Access|Insert|RestrictPrices" and Insert
        // withdrawn, only bit 0 is set and the mask is 1. Granting RestrictPrices as well adds bit
        // 2 and makes it 5.
        const bool held =
            grant != grants.end() ? grant->second : allRights && !isRestriction(names[position]);
        if (held) mask |= AccessRightsMask{1} << position;
    }
    return mask;
}

void ds_AccessMessage(std::string_view key)
{
    // A key that is not in the table is itself shown as the message.
    const auto known =
        std::ranges::find(accessMessages, key, &std::pair<std::string_view, std::string_view>::first);
    message(known != std::end(accessMessages) ? known->second : key, "Access Denied", Icon::Stop);
}

void grantRight(std::string_view login, std::string_view accessName, std::string_view rightName, bool granted)
{
    refuseUnlessSupervisor();
    storeGrant.run(login, accessName, rightName, granted ? 1 : 0);
}

} // namespace kestramole
