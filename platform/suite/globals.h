#pragma once

#include "platform/values/field.h"

#include <span>
#include <string_view>

namespace kestramole {

/// The values that all modules of the suite share, one set for the process. The database's login is not
/// among them: reports run on the connection that is open already.
struct Globals {
    // Who signed in, and where.
    Code<12> CURRENTLOGIN;
    Code<20> CURRENTUSERGROUP;
    Code<10> CURRENTSITEID;
    Code<10> CURRENTENTITYID;
    int CURRENTPERIOD = 0;
    Code<10> CURRENTSTATIONID;
    int CURRENTSHIFTID = 0;

    // What the login may see and do. Both ends of a range are included.
    Code<10> SITEID1;
    Code<10> SITEID2;
    Code<10> ENTITY1;
    Code<10> ENTITY2;
    int FROMCUSTGROUP = 0;
    int TOCUSTGROUP = 0;
    Percent ROUNDINGPROTECTIONLIMIT;

    // The company's.
    Code<3> CCY1; ///< the home currency
    Code<3> CCY2; ///< the second currency that costs are kept in
    short USESHIPPINGUNIT = 0;

    // The user's own settings, kept between sign-ins.
    int CURRENTXRPERIOD = 0;
    Code<5> INTRTYPE;
    Code<5> PRTRTYPE;
    Text<1> CCFORMTYPE = "1";      ///< cost centres by "1" ID or "2" description
    Text<1> GLTRDTLFORMTYPE = "1"; ///< accounts by "1" ID or "2" code
    short PICTUREPRICE = 2;        ///< decimals of a price: 2 or 4
    int RANGE1 = 0;                ///< item groups
    int RANGE2 = 0;
    short NODOWNLOAD = 0;
    short USEFORMSET = 0;
    short CALCULATENETSTOCK = 0;
    short SITEIDLIMITED = 0;
    short CHOOSECUSTOMERFIRST = 0;
    short LOCATIONID_IS_PROJECTID = 0;
    short USECC4PROJECT = 0;
    short IMMEDIATEAPPROVE = 0;
    short MANUALCALCDEBIT = 0;
    short MANUALCALCCREDIT = 0;
    short CALCITEMCONVERTION = 0;
    short CALCCOSTSIMULATION = 0;
    short DUALSEARCH = 0;
    Code<10> WAP_TOPIDFORNEWCUST;
    Code<5> WAP_DEFAULTTRTYPE;
    Code<10> WAP_DEFAULTLOCATION;

    // The user's barcode modes: 0 none, 1 the item ID is the barcode, 2 items have their own barcodes.
    short RECEIPTBC = 0;
    short RETURNTOSUPPBC = 0;
    short SHIPMENTBC = 0;
    short SALESRETURNBC = 0;
    short PRODUCTIONBC = 0;
    short PRODBUDGETBC = 0;
    short DBADJBC = 0;
    short CRADJBC = 0;
    short TRANSFERLOCBC = 0;

    // What a window hands to the windows that it opens.
    Code<10> SITEID;
    int SYS = 0;
    int LINENO = 0;
    Code<2> APP; ///< the module that owns the document: "IN", "PS" or "PR"
    short TRANSCODE = 0;
    Date DATE;
    short FILTERBYDISPATCH = 0; ///< the load-sheet form's copy of IN_ShipmentByDispatch
};

extern Globals GLO;
extern Text<20> AppNameDesc;

/// The suite's settings windows that show a value the user keeps, as the list of kept values names them.
enum Keeper : unsigned {
    DefaultsWindow = 1,      ///< the company's defaults, which keeps the user's with the login only
    UserWindow = 2,          ///< the user's own defaults, in whichever store is in use
    UserWindowReadsOnly = 4, ///< shown by the user's window, which never writes it
    BarcodeWindow = 8,       ///< the barcode modes, kept with the login only
};

/// A value of GLO that each user keeps between sign-ins: the key it is stored under, and which settings
/// windows show and store it.
struct KeptGlobal {
    std::string_view key;
    Field field;
    unsigned keepers;
};

/// Every value of GLO that a sign-in takes from what the user kept, in the order in which the user's
/// settings window reads and writes them.
std::span<const KeptGlobal> keptGlobals();

struct LoginPlace {
    Code<10> site;
    Code<10> entity;
    int period = 0;
};

/// The period that holds today, or else the one nearest to it.
int nearestPeriod();

/// The first site and entity open to the login, and the period that holds today or else is nearest to it.
LoginPlace defaultLoginPlace(std::string_view login);

/// Fills GLO afresh, as a sign-in does. When that fails, GLO stays as it was.
void loadLoginValues(std::string_view login, std::string_view site, std::string_view entity, int period);

inline void loadLoginValues(std::string_view login, const LoginPlace& place)
{
    loadLoginValues(login, place.site, place.entity, place.period);
}

} // namespace kestramole
