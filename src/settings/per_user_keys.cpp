#include "src/settings/per_user_keys.h"

#include "platform/data/connection.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"

namespace kestramole::settings {
namespace {

constexpr unsigned bothDefaultsWindows = DefaultsWindow | UserWindow;
constexpr unsigned barcodes = UserWindow | BarcodeWindow;
constexpr auto preservedSection = "Preserved";

bool keeps(const PerUserKey& key, Keeper window)
{
    return (key.keepers & window) != 0 || (window == UserWindow && (key.keepers & UserWindowReadsOnly) != 0);
}

} // namespace

std::vector<PerUserKey> perUserKeys(HeldValues* held)
{
    std::vector<PerUserKey> keys;
    const auto heldKey = [&](PerUserKey key) {
        if (held) keys.push_back(key);
    };
    // Without the window's own values their keys are left out; `none` only gives them something to name.
    static thread_local HeldValues none;
    auto& h = held ? *held : none;
    // clang-format off
    heldKey({"Glo:WAP_TOPIDForNewCust", h.newCustomerTerms, UserWindow});
    heldKey({"AR:CurrencyDefCustomer", h.newCustomerCurrency, UserWindow, "AR"});
    heldKey({"AR:PriceDefCustomer", h.newCustomerPriceID, UserWindow, "AR"});
    heldKey({"AR:GLGroupDefCustomer", h.newCustomerGLGroup, UserWindow, "AR"});
    keys.insert(keys.end(), {
        {"Glo:INTrType", GLO.INTRTYPE, bothDefaultsWindows},
        {"Glo:CCFormType", GLO.CCFORMTYPE, bothDefaultsWindows},
        {"Glo:Range1", GLO.RANGE1, bothDefaultsWindows},
        {"Glo:Range2", GLO.RANGE2, bothDefaultsWindows},
        {"Glo:PRTRType", GLO.PRTRTYPE, bothDefaultsWindows},
        {"Glo:ChooseCustomerFirst", GLO.CHOOSECUSTOMERFIRST, bothDefaultsWindows},
        {"Glo:NoDownload", GLO.NODOWNLOAD, bothDefaultsWindows},
        {"Glo:CalculateNetStock", GLO.CALCULATENETSTOCK, bothDefaultsWindows},
        {"Glo:SiteIDLimited", GLO.SITEIDLIMITED, bothDefaultsWindows},
        {"Glo:ImmediateApprove", GLO.IMMEDIATEAPPROVE, bothDefaultsWindows},
        {"Glo:LocationID_Is_ProjectID", GLO.LOCATIONID_IS_PROJECTID, DefaultsWindow | UserWindowReadsOnly},
    });
    heldKey({"GLO:WAP_DefaultTRType", h.orderType, UserWindow});
    heldKey({"Glo:WAP_DefaultLocation", h.orderLocation, UserWindow});
    keys.insert(keys.end(), {
        {"Glo:ManualCalcDebit", GLO.MANUALCALCDEBIT, UserWindow},
        {"Glo:ManualCalcCredit", GLO.MANUALCALCCREDIT, UserWindow},
        {"Glo:CalcItemConvertion", GLO.CALCITEMCONVERTION, UserWindow},
        {"Glo:CalcCostSimulation", GLO.CALCCOSTSIMULATION, UserWindow},
        {"Glo:UseFormSet", GLO.USEFORMSET, bothDefaultsWindows},
        {"Glo:ReceiptBC", GLO.RECEIPTBC, barcodes},
        {"Glo:ReturntoSuppBC", GLO.RETURNTOSUPPBC, barcodes},
        {"Glo:ShipmentBC", GLO.SHIPMENTBC, barcodes},
        {"Glo:SalesReturnBC", GLO.SALESRETURNBC, barcodes},
        {"Glo:ProductionBC", GLO.PRODUCTIONBC, barcodes},
        {"Glo:ProdBudgetBC", GLO.PRODBUDGETBC, barcodes},
        {"Glo:DBAdjBC", GLO.DBADJBC, barcodes},
        {"Glo:CRAdjBC", GLO.CRADJBC, barcodes},
        {"Glo:TransferLocBC", GLO.TRANSFERLOCBC, barcodes},
        {"Glo:DualSearch", GLO.DUALSEARCH, barcodes},
    });
    heldKey({"IN:LocTrf_CopyCS", h.transferCopiesCostSimulation, UserWindow});
    heldKey({"UsePRinPO", h.purchaseRequestsInOrders, UserWindow});
    heldKey({"IN:MethodProduction", h.conversionMethod, UserWindow});
    heldKey({"IN:RangeLoc1", h.warehouseFrom, UserWindow});
    heldKey({"IN:RangeLoc2", h.warehouseTo, UserWindow, "IN", "zzzz"});
    heldKey({"IN:Project1", h.projectGroupFrom, UserWindow});
    heldKey({"IN:Project2", h.projectGroupTo, UserWindow, "IN", "zzzz"});
    heldKey({"IN:NoDownloadLotShipment", h.noLotDownloadInShipments, UserWindow, "IN", "0", true});
    heldKey({"IN:NoDownloadLotLocTrans", h.noLotDownloadInTransfers, UserWindow, "IN", "0", true});
    heldKey({"IN:IgnoreSOHCreatePR", h.ignoreStockForRequests, UserWindow, "IN", "0", true});
    // Only the company's window shows these.
    keys.insert(keys.end(), {
        {"Glo:CurrentXRPeriod", GLO.CURRENTXRPERIOD, DefaultsWindow},
        {"Glo:PicturePrice", GLO.PICTUREPRICE, DefaultsWindow},
        {"Glo:GLTRDtlFormType", GLO.GLTRDTLFORMTYPE, DefaultsWindow},
        {"Glo:UseCC4Project", GLO.USECC4PROJECT, DefaultsWindow},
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
