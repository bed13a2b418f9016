#include "src/shared/login_entities.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"

namespace kestramole {
namespace {

struct Limit {
    const char* settingKey;
    const char* groupHasEntityOfLogin; ///< $1 the group's ID, $2 the login
};

constexpr Limit limits[] = {
    {"KVL_Item_UserLimited",
     "EXISTS (SELECT FROM INGLGROUPDTL g JOIN LOGINENTITIES l ON l.EntityID = g.EntityID"
     " WHERE g.ID = $1 AND l.LoginID = $2)"},
    {"KVL_Customer_UserLimited",
     "EXISTS (SELECT FROM ARGLGROUPDTL g JOIN LOGINENTITIES l ON l.EntityID = g.EntityID"
     " WHERE g.ID = $1 AND l.LoginID = $2)"},
    {"KVL_Supplier_UserLimited",
     "EXISTS (SELECT FROM APGLGROUPDTL g JOIN LOGINENTITIES l ON l.EntityID = g.EntityID"
     " WHERE g.ID = $1 AND l.LoginID = $2)"},
};

} // namespace

Condition limitedToLoginEntities(MasterData kind, Field glGroupID)
{
    const auto& limit = limits[static_cast<int>(kind)];
    const auto setting = config(limit.settingKey, "0").text();
    // Only a plain 0 or 1 is a choice; anything else is a setting that nobody meant, and shows nothing.
    if (setting == "0") return {};
    if (setting == "1") return sql(limit.groupHasEntityOfLogin, glGroupID, GLO.CURRENTLOGIN);
    return never();
}

} // namespace kestramole
