/*
 * Lets a user set personal defaults on three pages: new documents, order WAP and barcodes. Some
 * controls are bound straight to the login's values in GLO, the others to the window's own `held`,
 * and readPerUser and writePerUser carry both kinds between the window and their store. init()
 * reads the stored keys before anything that depends on them, then fills the drop lists from the
 * database. The location entry and its picker share one record buffer and one check. confirm()
 * refuses an order type that uses projects and otherwise stores everything before it closes the
 * window.
 */
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/location_windows.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "records/INLOCATION.h"
#include "records/QJTRTYPE.h"
#include "src/settings/barcode_panel.h"
#include "src/settings/per_user_keys.h"
#include "src/settings/settings.h"

namespace kestramole::settings {
namespace {

// A type whose UseDropShipment is null is left out as well, because a null never equals 0.
const Sql documentTypes{"SELECT TrType, Description FROM QJTRTYPE WHERE UseDropShipment = 0 ORDER BY TrType"};
const Sql requestTypes{"SELECT TrType, Description FROM PRTRTYPE ORDER BY TrType"};
// The sales-order types that order WAP may fill in: numbered, priced from a list and without projects, of
// the login's site and entities, or of no entity where the company lets a type leave it clear.
const Sql orderWAPTypes{R"(
    SELECT TrType, Description FROM QJTRTYPE
    WHERE TransCode = 52 AND SiteID = $1
      AND (EntityID BETWEEN $2 AND $3 OR ($4 = 1 AND coalesce(EntityID, '') = ''))
      AND Numbering <> '1' AND UsePriceList = 1 AND UseProject = 0
    ORDER BY TrType)"};
// Only terms of zero days are offered for the customers that order WAP creates.
const Sql cashTerms{"SELECT TOP_ID, Description FROM QJTOPID WHERE Days = 0 ORDER BY TOP_ID"};
const Sql currencies{"SELECT CurrencyID FROM QJCURRENCY ORDER BY CurrencyID"};
// DISTINCT gives one choice for each price list, however many rows of the table carry its PriceID.
const Sql salesPriceLists{"SELECT DISTINCT PriceID FROM INPRICEMASTER WHERE SP = 'S' ORDER BY PriceID"};
const Sql customerGLGroups{"SELECT ID, Description FROM ARGLGROUP ORDER BY ID"};

/// The user's own defaults for new documents, for order WAP's new customers and orders, and the barcode
/// modes. The login's values change as soon as a control is accepted; OK stores them.
class UserDefaultsWindow : public Window {
public:
    UserDefaultsWindow() : Window{"SetINDefault", "IN Set Default"}
    {
        barcodes.creditAdjustments().setCaption("Credit Adjustment");
        locationName.tip = "Location description";
    }

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    // Stands ahead of the controls because members are built in the order of their declaration:
    // the fields exist, with their starting values, by the time a control is bound to them.
    HeldValues held;
    Text<50> locationDescription;
    // Passed to orderWAPTypes as $4: 1 also lists types with an empty or null entity, any other
    // value leaves them out.
    short clearEntity = 0;
    // The picker's choice is read back from this buffer, and checkLocation() fetches into it too,
    // so its contents last only until the next of these steps.
    INLOCATION& location = buffer<INLOCATION>();

    TabSheet tabs;
    TabPage defaultsPage{"Set Default"};
    // The choices are empty here and come from the database in init(), as for the other lists
    // declared with {}.
    DropList documentType{"Transaction Type:", GLO.INTRTYPE, {}};
    // In each pair the first text is what the user sees and the second is the value kept.
    DropList costCentreForm{"Cost Center Form Type:", GLO.CCFORMTYPE, {{"ID", "1"}, {"Description", "2"}}};
    Entry itemGroupFrom{"From Item Group:", GLO.RANGE1, "@n14"};
    Entry itemGroupTo{"to", GLO.RANGE2, "@n14"};
    Entry projectGroupFrom{"From Project Group", held.projectGroupFrom, "@s49"};
    Entry projectGroupTo{"to", held.projectGroupTo, "@s49"};
    Entry warehouseFrom{"Warehouese From ", held.warehouseFrom, "@s49"};
    Entry warehouseTo{"to", held.warehouseTo, "@s49"};
    DropList requestType{"PR Transaction Type:", GLO.PRTRTYPE, {}};
    CheckBox customerFirst{"Choose Customer/Supplier First", GLO.CHOOSECUSTOMERFIRST};
    CheckBox noDownload{"Do not automatically download from PO/SO", GLO.NODOWNLOAD};
    CheckBox noLotDownloadInShipments{"Do not automatically download lot in Shipment/Inter-site Transfer",
                                      held.noLotDownloadInShipments};
    CheckBox noLotDownloadInTransfers{"Do not automatically download lot in Location Transfer /",
                                      held.noLotDownloadInTransfers};
    CheckBox netStock{"Calculate Net Stock", GLO.CALCULATENETSTOCK};
    CheckBox ordersOfSite{"Limit Order to Current Site", GLO.SITEIDLIMITED};
    CheckBox immediateApprove{"Immediate Approve", GLO.IMMEDIATEAPPROVE};
    // These codes differ from those of conversionMethod below: here by hand is 1 and the bill of
    // materials 2, there they are 0 and 1. A value of one must not be copied into the other.
    DropList conversionCalculation{"Calculation Method for Item Conversion",
                                   GLO.CALCITEMCONVERTION,
                                   {{"Auto", "0"}, {"Manual", "1"}, {"BOM", "2"}}};
    DropList simulationCalculation{
        "Calculation Method for Cost Simulation", GLO.CALCCOSTSIMULATION, {{"Auto", "0"}, {"Manual", "1"}}};
    CheckBox manualDebit{"Manual Calculation Method for Debit Adjustment", GLO.MANUALCALCDEBIT};
    CheckBox manualCredit{"Manual Calculation Method for Credit Adjustment", GLO.MANUALCALCCREDIT};
    CheckBox formSet{"IN Use Form Set", GLO.USEFORMSET};
    CheckBox copyCostSimulation{"Copy from Cost Simulation in Location Transfer",
                                held.transferCopiesCostSimulation};
    CheckBox requestsInOrders{"Use Purchase Request in Purchase Order", held.purchaseRequestsInOrders};
    CheckBox ignoreStockForRequests{"Ignore Net Stock in Create PR from RO", held.ignoreStockForRequests};
    DropList conversionMethod{"Default Method in Item Conversion",
                              held.conversionMethod,
                              {{"Manual", "0"}, {"Use BOM", "1"}, {"Copy From Cost Simulation", "2"}}};

    TabPage orderWAPPage{"Order WAP"};
    DropList orderType{"Default SO TRType:", held.orderType, {}};
    DropList newCustomerTerms{"TOP ID of New Customer:", held.newCustomerTerms, {}};
    DropList newCustomerCurrency{"Currency ID:", held.newCustomerCurrency, {}};
    DropList newCustomerPriceID{"Price ID:", held.newCustomerPriceID, {}};
    DropList newCustomerGLGroup{"G/L Group ID :", held.newCustomerGLGroup, {}};
    // The check is tied to the entry itself, so a typed code and one taken from the list go
    // through the same test.
    Entry orderLocation{"Default Location ID:", held.orderLocation, "@s10",
                        [this] { return checkLocation(); }};
    PushButton lookUpLocation{"...", [this] { pickLocation(); }};
    Entry locationName{"", locationDescription, "@s50", ReadOnly | Skip};

    TabPage barcodePage{"Barcode"};
    BarcodePanel barcodes;

    PushButton ok{"OK", [this] { return confirm(); }};
    // Cancel is handed to the barcode panel, whose answer stands for the whole window.
    PushButton cancel{"Cancel", [this] { return barcodes.cancelWindow(); }};

    // Declared after the two controls that it names, so that both are already built when the
    // rights take hold of them.
    Rights rights{"SetINDefault",
                  {
                      {1, "Use PR in PO", disables(requestsInOrders)},
                      {2, "Method conversion", disables(conversionMethod)},
                  }};

    Layout layout() override
    {
        return Column{Tabs{tabs,
                           {
                               Tab{defaultsPage,
                                   {Row{Column{documentType, costCentreForm, Row{itemGroupFrom, itemGroupTo},
                                               projectGroupFrom, projectGroupTo, warehouseFrom, warehouseTo,
                                               requestType, conversionCalculation, simulationCalculation,
                                               conversionMethod},
                                        Column{customerFirst, noDownload, noLotDownloadInShipments,
                                               noLotDownloadInTransfers, netStock, ordersOfSite,
                                               immediateApprove, manualDebit, manualCredit, formSet,
                                               Group{"Item Convertion use Order", {copyCostSimulation}},
                                               requestsInOrders, ignoreStockForRequests}}}},
                               Tab{orderWAPPage,
                                   {orderType, newCustomerTerms, newCustomerCurrency, newCustomerPriceID,
                                    newCustomerGLGroup, Row{orderLocation, lookUpLocation, locationName}}},
                               Tab{barcodePage, {barcodes.layout()}},
                           }},
                      OkCancel{}};
    }

    Answer init() override
    {
        // Comes first because the description, the barcode page and the lists below belong to the
        // values it reads. Passing `held` makes it read the window's own keys too, replacing the
        // starting values of HeldValues.
        readPerUser(UserWindow, &held);
        // A location no longer on file shows no description.
        locationDescription = fetched<INLOCATION>(held.orderLocation).Description;
        // Without this setting the fallback "0" applies, and types without an entity stay off the
        // list. It has to be known before orderWAPTypes runs.
        clearEntity = static_cast<short>(config("UseClearEntityOnTRType_", "0").number());
        barcodes.open();
        // Looking at the settings stores nothing.
        if (request() == WindowRequest::View) ok.disable();
        documentType.setChoices(choicesFrom(documentTypes.run()));
        requestType.setChoices(choicesFrom(requestTypes.run()));
        // The arguments fill $1 to $4 in order: site, first entity, last entity, flag. BETWEEN
        // includes both ends: with entities A to C, a type of B or C is listed and one of D is
        // not, while a type with no entity appears only when clearEntity is 1.
        orderType.setChoices(choicesFrom(
            orderWAPTypes.run(GLO.CURRENTSITEID, GLO.ENTITY1, GLO.ENTITY2, static_cast<int>(clearEntity))));
        newCustomerTerms.setChoices(choicesFrom(cashTerms.run()));
        newCustomerCurrency.setChoices(choicesFrom(currencies.run()));
        newCustomerPriceID.setChoices(choicesFrom(salesPriceLists.run()));
        newCustomerGLGroup.setChoices(choicesFrom(customerGLGroups.run()));
        return Answer::GoOn;
    }

    /// A default location must be on file: one that is not is cleared, an empty one included.
    Answer checkLocation()
    {
        // A successful fetch leaves the row in the shared buffer, so the description needs no
        // second query.
        if (location.fetch(held.orderLocation)) {
            locationDescription = location.Description;
            return Answer::GoOn;
        }
        // Code and description are cleared together, so that no description of an earlier location
        // stays beside an empty entry.
        held.orderLocation = {};
        locationDescription = {};
        return stayOn(orderLocation);
    }

    void pickLocation()
    {
        // Brings what is typed but not yet accepted into `held`, so that the picker is given the
        // code on the screen and not an older one.
        update();
        // The entry's own check follows the list, whatever it answers: it describes the location chosen,
        // and clears one that is not on file when the list is left without a choice.
        post(orderLocation);
        location.LocationID = held.orderLocation;
        // The buffer may have changed while the list was open, so its code is taken over only when
        // the list was completed.
        if (runPicker(TINLOCATION) == WindowResponse::Completed) held.orderLocation = location.LocationID;
    }

    /// Order WAP makes orders without projects, so its type may not use one.
    Answer confirm()
    {
        // The check and the store below both read `held` and the login's values, so pending input
        // has to reach them first.
        update();
        // The list already leaves out types that use projects, but the stored type may have been
        // changed since it was chosen, so the row is read afresh. On a refusal nothing is stored
        // and the window stays open at the type.
        if (fetched<QJTRTYPE>(held.orderType).UseProject == 1) {
            select(orderType);
            warn("Default SO TRType for Order WAP can not use project.", Icon::Exclamation);
            return Answer::Handled;
        }
        // Stored before the window closes, so that an exception thrown here leaves close()
        // uncalled.
        writePerUser(UserWindow, &held);
        close(WindowResponse::Completed);
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::settings

// C linkage keeps the plain name under which settings.h declares this entry.
extern "C" void SETINDEFAULT()
{
    kestramole::runWindow<kestramole::settings::UserDefaultsWindow>();
}
