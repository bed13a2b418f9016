/*
 * Builds query conditions that narrow rows to what the current login may see or use. Master data
 * is limited as a setting says, through link tables joining the row's G/L group to the login's
 * entities; transaction types are limited by the login's own list, with no setting asked.
 */
#include "src/shared/login_entities.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/values/value_error.h"

namespace kestramole {
namespace {

struct Limit {
    const char* settingKey;
    SqlCondition groupDealsWithLogin; ///< $1 the row's G/L group, $2 the login
};

// Indexed by the value of LimitedMasterData, so the rows must stay in the order of that
// enumeration.
const Limit limits[] = {
    {"KVL_Item_UserLimited",
     SqlCondition{"EXISTS (SELECT FROM INGLGROUPDTL g JOIN LOGINENTITIES e ON e.EntityID = g.EntityID"
                  " WHERE g.ID = $1 AND e.LoginID = $2)"}},
    {"KVL_Customer_UserLimited",
     SqlCondition{"EXISTS (SELECT FROM ARGLGROUPDTL g JOIN LOGINENTITIES e ON e.EntityID = g.EntityID"
                  " WHERE g.ID = $1 AND e.LoginID = $2)"}},
    {"KVL_Supplier_UserLimited",
     SqlCondition{"EXISTS (SELECT FROM APGLGROUPDTL g JOIN LOGINENTITIES e ON e.EntityID = g.EntityID"
                  " WHERE g.ID = $1 AND e.LoginID = $2)"}},
};

const SqlCondition typeOfLogin{"EXISTS (SELECT FROM QJTRTYPEUSERS u WHERE u.TrType = $1 AND u.LoginID = $2)"};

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
    // A mistyped 2 or 0.5 thus shows too little rather than too much.
    return never();
}

Condition ofTypesOfLogin(Field trType)
{
    return sql(typeOfLogin, columnOf(trType), GLO.CURRENTLOGIN);
}

} // namespace kestramole
