/*
 * Adds and lists logins, sets their AllRights flag, and reads the registered rights from which
 * grants are chosen. Adding, listing and setting the flag first check the signed-in user's level
 * and throw ValueError before any of their own work. Whether a right is held is left to
 * rightsOf(), so the rule for grants and AllRights exists in one place.
 */
#include "platform/access/logins.h"

#include "platform/access/access.h"
#include "platform/access/password.h"
#include "platform/access/user.h"
#include "platform/data/sql.h"
#include "platform/values/text.h"
#include "records/QJLOGIN.h"

namespace kestramole {
namespace {

const Sql setAllRights{"UPDATE QJLOGIN SET AllRights = $2 WHERE LoginID = $1"};
const Sql allAccessNames{"SELECT DISTINCT AccessName FROM QJACCESSRIGHT ORDER BY 1"};
// Lists registered under one access name may put different rights at the same position; the name
// then settles the order.
const Sql rightsOfName{
    "SELECT RightName, RightNo FROM QJACCESSRIGHT WHERE AccessName = $1 ORDER BY RightNo, RightName"};

void refuseUnlessSupervisor()
{
    if (!isSupervisor()) throw ValueError{"Only a supervisor may add logins and grant rights."};
}

} // namespace

void addLogin(const NewLogin& login)
{
    refuseUnlessSupervisor();
    // The ID is trimmed for this test, the lookup and the stored row alike, so " ANN " and "ANN"
    // are the same login.
    if (trim(login.loginID).empty()) throw ValueError{"The login needs an ID."};
    if (login.password.empty()) throw ValueError{"The login needs a password."};
    if (login.level < 1 || login.level > supervisorLevel) throw ValueError{"The level is 1, 2 or 3."};
    if (fetched<QJLOGIN>(trim(login.loginID)).isStored())
        throw ValueError{fmt::format("The login {} exists already.", trim(login.loginID))};
    QJLOGIN row;
    row.LoginID = trim(login.loginID);
    row.Name_ = trim(login.name);
    row.UserLevel = static_cast<short>(login.level);
    row.AllRights = 0;
    // The row receives the hash, not the password itself.
    row.PasswordHash = hashPassword(login.password);
    row.insert();
}

std::vector<LoginEntry> logins()
{
    refuseUnlessSupervisor();
    std::vector<LoginEntry> entries;
    for (const auto& login : rowsOf(QJLOGIN{}))
        entries.push_back({login.LoginID.str(), login.Name_.str(), login.UserLevel, login.AllRights == 1});
    return entries;
}

void grantAllRights(std::string_view login, bool granted)
{
    refuseUnlessSupervisor();
    // Changes the flag alone. The login's own grants stay stored and go on overruling it.
    setAllRights.run(login, granted ? 1 : 0);
}

std::vector<std::string> accessNames()
{
    return allAccessNames.values<std::string>();
}

std::vector<RegisteredRight> registeredRights(std::string_view accessName)
{
    std::vector<RegisteredRight> rights;
    for (auto& [name, position] : rightsOfName.rows<std::string, int>(accessName))
        rights.push_back({std::move(name), position});
    return rights;
}

bool holdsRight(std::string_view login, std::string_view accessName, std::string_view rightName)
{
    // A single name is a list of one, so its answer is bit 0. The name must hold no "|", or it
    // would be split and only its first part tested.
    return rightsOf(login, accessName, rightName) & 1;
}

} // namespace kestramole
