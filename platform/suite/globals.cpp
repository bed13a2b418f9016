/*
 * Fills GLO, the values shared by the whole process, when a login starts to work at a site, entity
 * and period. loadLoginValues replaces GLO with a fresh set, then adds the login's row, the
 * company's values and lastly what the user kept, so later sources override earlier ones. If a
 * step throws, the former GLO comes back. The table of kept values drives that last step and is
 * also handed out through keptGlobals.
 */
#include "platform/suite/globals.h"

#include "platform/data/sql.h"
#include "platform/suite/settings.h"
#include "records/QJLOGIN.h"
#include "records/QJSETUP.h"

#include <utility>

namespace kestramole {

Globals GLO;
Text<20> AppNameDesc;

namespace {

// Pairs the sites and entities within the login's inclusive ranges and keeps the pairs that
// IN_CheckSiteEntity allows. The order makes the choice repeatable: lowest SiteID, then lowest
// EntityID within it.
const Sql firstOpenPlace{R"(
    SELECT site.SiteID, entity.EntityID
    FROM QJLOGIN AS login
    JOIN QJSITE AS site ON site.SiteID BETWEEN login.SiteID1 AND login.SiteID2
    JOIN QJENTITY AS entity ON entity.EntityID BETWEEN login.Entity1 AND login.Entity2
    WHERE login.LoginID = $1 AND IN_CheckSiteEntity(site.SiteID, entity.EntityID, login.LoginID) = 1
    ORDER BY 1, 2 LIMIT 1)"};
// The sort value is at most 0 when today lies within a period, and otherwise the days to its
// nearer end. On 10 March, 1 to 31 March gives greatest(-9, -21) = -9, a February ending on the
// 28th gives 10 and April gives 22, so March wins, then February.
const Sql nearestPeriodID{
    "SELECT PeriodID FROM QJPERIOD ORDER BY greatest(Date1 - current_date, current_date - Date2) LIMIT 1"};
const Sql latestShift{"SELECT max(ShiftID) FROM POS_SHIFT WHERE ShiftDate <= current_date"};

constexpr unsigned bothDefaultsWindows = DefaultsWindow | UserWindow;
constexpr unsigned barcodes = UserWindow | BarcodeWindow;

// clang-format off
const KeptGlobal kept[] = {
    {"Glo:WAP_TOPIDForNewCust", GLO.WAP_TOPIDFORNEWCUST, UserWindow},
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
    {"GLO:WAP_DefaultTRType", GLO.WAP_DEFAULTTRTYPE, UserWindow},
    {"Glo:WAP_DefaultLocation", GLO.WAP_DEFAULTLOCATION, UserWindow},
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
    // Only the company's window shows these.
    {"Glo:CurrentXRPeriod", GLO.CURRENTXRPERIOD, DefaultsWindow},
    {"Glo:PicturePrice", GLO.PICTUREPRICE, DefaultsWindow},
    {"Glo:GLTRDtlFormType", GLO.GLTRDTLFORMTYPE, DefaultsWindow},
    {"Glo:UseCC4Project", GLO.USECC4PROJECT, DefaultsWindow},
};
// clang-format on

void loadLogin(std::string_view loginID)
{
    QJLOGIN login;
    if (!login.fetch(loginID)) throw ValueError{fmt::format("There is no login {}.", loginID)};
    GLO.CURRENTLOGIN = login.LoginID;
    GLO.CURRENTUSERGROUP = login.UserGroup;
    GLO.SITEID1 = login.SiteID1;
    GLO.SITEID2 = login.SiteID2;
    GLO.ENTITY1 = login.Entity1;
    GLO.ENTITY2 = login.Entity2;
    // These two are only starting values: both fields are in the kept table, so a range that the
    // user kept replaces them later in the sign-in.
    GLO.RANGE1 = login.FromItemGroup;
    GLO.RANGE2 = login.ToItemGroup;
    GLO.FROMCUSTGROUP = login.FromCustGroup;
    GLO.TOCUSTGROUP = login.ToCustGroup;
    GLO.ROUNDINGPROTECTIONLIMIT = login.RoundingLimit;
    GLO.CURRENTSTATIONID = login.StationID;
    // Without a station the shift stays 0, as the fresh Globals set it.
    if (!login.StationID.empty()) GLO.CURRENTSHIFTID = latestShift.value<int>();
}

void loadCompany()
{
    const auto setup = fetched<QJSETUP>(1);
    GLO.CCY1 = setup.Ccy1;
    GLO.CCY2 = setup.Ccy2;
    // This one comes from the suite's configuration, not from the QJSETUP row.
    GLO.USESHIPPINGUNIT = config("IN_UseShippingUnit").isOn();
}

} // namespace

std::span<const KeptGlobal> keptGlobals()
{
    return kept;
}

int nearestPeriod()
{
    return nearestPeriodID.value<int>();
}

LoginPlace defaultLoginPlace(std::string_view login)
{
    const auto [site, entity] = firstOpenPlace.row<Code<10>, Code<10>>(login);
    return {site, entity, nearestPeriod()};
}

void loadLoginValues(std::string_view login, std::string_view site, std::string_view entity, int period)
{
    // The arguments may lie in GLO itself.
    const std::string loginID{login};
    // The new Globals is built before exchange overwrites GLO, so site and entity are read in
    // time. The login is needed after that, hence its copy above.
    const auto before = std::exchange(
        GLO, Globals{.CURRENTSITEID = site, .CURRENTENTITYID = entity, .CURRENTPERIOD = period});
    try {
        loadLogin(loginID);
        loadCompany();
        // Must follow loadLogin, since preserved may look values up under GLO.CURRENTLOGIN. The
        // field's present text is the fallback: if RANGE1 came from the login as 5 and nothing is
        // kept, it stays 5; a kept 8 replaces it.
        for (const auto& [key, field, keepers] : kept) preserved(key, field.text()).assignTo(field);
    } catch (...) {
        GLO = before;
        throw;
    }
}

} // namespace kestramole
