#include "src/settings/per_user_keys.h"

#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"

namespace kestramole::settings {
namespace {

constexpr auto preservedSection = "Preserved";

bool keeps(const PerUserKey& key, Keeper window)
{
    return (key.keepers & window) != 0 || (window == UserWindow && (key.keepers & UserWindowReadsOnly) != 0);
}

/// The copy that the user's window edits of one of the login's values, for the few it does not change in
/// place: its OK stores the copy, and the next sign-in takes it. An empty field for the others.
Field heldCopyOf(const Field& global, HeldValues& held)
{
    if (global == Field{GLO.WAP_TOPIDFORNEWCUST}) return held.newCustomerTerms;
    if (global == Field{GLO.WAP_DEFAULTTRTYPE}) return held.orderType;
    if (global == Field{GLO.WAP_DEFAULTLOCATION}) return held.orderLocation;
    return {};
}

} // namespace

std::vector<PerUserKey> perUserKeys(HeldValues* held)
{
    std::vector<PerUserKey> keys;
    HeldValues unused;
    for (const auto& [key, global, keepers] : keptGlobals()) {
        const auto copy = heldCopyOf(global, held ? *held : unused);
        if (!copy)
            keys.push_back({key, global, keepers});
        else if (held)
            keys.push_back({key, copy, keepers});
    }
    if (!held) return keys;
    auto& h = *held;
    // clang-format off
    keys.insert(keys.end(), {
        {"AR:CurrencyDefCustomer", h.newCustomerCurrency, UserWindow, "AR"},
        {"AR:PriceDefCustomer", h.newCustomerPriceID, UserWindow, "AR"},
        {"AR:GLGroupDefCustomer", h.newCustomerGLGroup, UserWindow, "AR"},
        {"IN:LocTrf_CopyCS", h.transferCopiesCostSimulation, UserWindow},
        {"UsePRinPO", h.purchaseRequestsInOrders, UserWindow},
        {"IN:MethodProduction", h.conversionMethod, UserWindow},
        {"IN:RangeLoc1", h.warehouseFrom, UserWindow},
        {"IN:RangeLoc2", h.warehouseTo, UserWindow, "IN", "zzzz"},
        {"IN:Project1", h.projectGroupFrom, UserWindow},
        {"IN:Project2", h.projectGroupTo, UserWindow, "IN", "zzzz"},
        {"IN:NoDownloadLotShipment", h.noLotDownloadInShipments, UserWindow, "IN", "0", true},
        {"IN:NoDownloadLotLocTrans", h.noLotDownloadInTransfers, UserWindow, "IN", "0", true},
        {"IN:IgnoreSOHCreatePR", h.ignoreStockForRequests, UserWindow, "IN", "0", true},
    });
    // clang-format on
    return keys;
}

void readPerUser(Keeper window, HeldValues* held)
{
    const bool withLogin = preservedPerLogin();
    if (window != UserWindow && !withLogin) return;
    for (const auto& key : perUserKeys(held)) {
        if (!keeps(key, window)) continue;
        // A value that the login has never stored keeps the one it has, unless the workstation keeps them.
        if (withLogin || key.alwaysWithLogin)
            loginSetting(key.key, key.value.text(), key.module).assignTo(key.value);
        else
            Setting{localSettings().get(preservedSection, key.key, key.fileFallback)}.assignTo(key.value);
    }
}

void writePerUser(Keeper window, HeldValues* held)
{
    const bool withLogin = preservedPerLogin();
    if (window != UserWindow && !withLogin) return;
    // What the login keeps is stored whole or not at all.
    inTransaction([&] {
        for (const auto& key : perUserKeys(held)) {
            if ((key.keepers & window) == 0) continue;
            if (withLogin || key.alwaysWithLogin)
                setLoginSetting(key.key, key.value.text(), key.module);
            else
                localSettings().put(preservedSection, key.key, key.value.text());
        }
    });
}

} // namespace kestramole::settings
