#pragma once

#include "platform/data/condition.h"

// A company may keep items, customers and suppliers apart by entity: each G/L group names the entities
// that deal in its members, and a login sees only the members of groups that share one of its entities.

namespace kestramole {

enum class MasterData { Items, Customers, Suppliers };

/// The rows that the login may pick, by the G/L group in `glGroupID`, as the suite's setting
/// KVL_Item_UserLimited (or its customer or supplier fellow) says: 0 every row, 1 only those of a group
/// with an entity of the login, any other value none.
Condition limitedToLoginEntities(MasterData kind, Field glGroupID);

} // namespace kestramole
