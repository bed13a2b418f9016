#pragma once

#include "platform/data/condition.h"

namespace kestramole {

/// The master data that the suite may limit to the entities of the login, each through its G/L group.
enum class LimitedMasterData { Items, Customers, Suppliers };

/// The rows of that master data that the current login may see. While the suite's setting
/// (KVL_Item_UserLimited, KVL_Customer_UserLimited or KVL_Supplier_UserLimited) is 0, all of them; while it
/// is 1, those whose G/L group deals with one of the login's entities; for any other value, none.
Condition visibleToLoginEntities(LimitedMasterData data, Field glGroupID);

/// The rows whose transaction type the current login may use.
Condition ofTypesOfLogin(Field trType);

} // namespace kestramole
