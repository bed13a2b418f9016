#pragma once

#include "platform/suite/globals.h"
#include "platform/values/field.h"

#include <string_view>
#include <vector>

// The values that each user keeps for themselves: the login's values that every window reads, as the
// sign-in lists them, and the user's window's own, each with the key that stores it, its module and which
// settings windows keep it. Where they are stored follows the suite's KVL_UserLimited: with the login, or in
// the workstation's IN.INI.

namespace kestramole::settings {

/// What the user's window holds itself while it is open, each with the value it starts from.
struct HeldValues {
    Code<10> newCustomerTerms;
    Code<3> newCustomerCurrency;
    Code<10> newCustomerPriceID;
    Code<10> newCustomerGLGroup;
    Code<5> orderType;
    Code<10> orderLocation;
    short transferCopiesCostSimulation = 0;
    short purchaseRequestsInOrders = 0;
    short conversionMethod = 0; ///< 0 by hand, 1 from the bill of materials, 2 copied from a simulation
    Text<49> warehouseFrom = "0";
    Text<49> warehouseTo = "zzzz";
    Text<49> projectGroupFrom = "0";
    Text<49> projectGroupTo = "zzzz";
    // These three always live with the login, whichever store holds the others.
    short noLotDownloadInShipments = 0;
    short noLotDownloadInTransfers = 0;
    short ignoreStockForRequests = 0;
};

struct PerUserKey {
    std::string_view key;
    Field value;
    unsigned keepers;
    std::string_view module = "IN";
    /// What the workstation's file answers for a key that it lacks.
    std::string_view fileFallback = "0";
    bool alwaysWithLogin = false;
};

/// Every per-user key, the login's values first, in the order in which the user's window reads and writes
/// them. Without held values, only those of the login's values that no window holds a copy of.
std::vector<PerUserKey> perUserKeys(HeldValues* held = nullptr);

/// Reads the window's keys as it opens. The windows that keep values with the login only read nothing
/// when the suite keeps them on the workstation, and leave the login's values as they are.
void readPerUser(Keeper window, HeldValues* held = nullptr);
/// Stores the window's keys as its OK does; the windows that keep values with the login only store
/// nothing when the suite keeps them on the workstation.
void writePerUser(Keeper window, HeldValues* held = nullptr);

} // namespace kestramole::settings
