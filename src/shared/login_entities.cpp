#include "src/shared/login_entities.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/values/value_error.h"

namespace kestramole {
namespace {

struct Limit {
    const char* settingKey;
    const char* groupDealsWithLogin; ///< $1 the row's G/L group, $2 the login
};

constexpr Limit limits[] = {
    {"KVL_Item_UserLimited",
     "EXISTS (SELECT FROM INGLGROUPDTL g JOIN LOGINENTITIES e ON e.EntityID = g.EntityID"
     " WHERE g.ID = $1 AND e.LoginID = $2)"},
    {"KVL_Customer_UserLimited",
     "EXISTS (SELECT FROM ARGLGROUPDTL g JOIN LOGINENTITIES e ON e.EntityID = g.EntityID"
     " WHERE g.ID = $1 AND e.LoginID = $2)"},
    {"KVL_Supplier_UserLimited",
     "EXISTS (SELECT FROM APGLGROUPDTL g JOIN LOGINENTITIES e ON e.EntityID = g.EntityID"
     " WHERE g.ID = $1 AND e.LoginID = $2)"},
};

} // namespace

Condition visibleToLoginEntities(LimitedMasterData data, Field glGroupID)
{
    const auto& limit = limits[static_cast<int>(data)];
    Decimal mode;
    try {
        mode = Decimal::parse(config(limit.settingKey, "0").text());
    } catch (const ValueError&) {
        return never(); // a setting that is no number limits to nothing that could be shown
    }
    if (mode == 0) return {};
    if (mode == 1) return sql(limit.groupDealsWithLogin, glGroupID, GLO.CURRENTLOGIN);
    return never();
}

} // namespace kestramole
