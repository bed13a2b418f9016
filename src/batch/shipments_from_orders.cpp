/*
 * Turns marked sales-order lines into shipments in two stages that share one session on the
 * server. Process checks the parameters, then has the server fill the session with the matching
 * lines, which the list shows. Marking changes those stored lines, so the list and the order count
 * are read again after each change. Create Shipment hands over the session number rather than a
 * list of lines, together with the parameters used for the search. The session is therefore opened
 * before the list is filtered by its number, and ended when the window goes.
 */
#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/suite/settings.h"
#include "platform/suite/suite_windows.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "platform/ui/translator.h"
#include "records/ARCUSTOMER4.h"
#include "records/INITEM.h"
#include "records/INTRANSHDR.h"
#include "records/QJENTITY.h"
#include "records/QJPERIOD.h"
#include "records/QJPROJECTS.h"
#include "records/QJSITE.h"
#include "records/QJTRTYPE.h"
#include "records/QJXRPERIOD.h"
#include "records/SOTOSHIP.h"
#include "src/batch/batch.h"
#include "src/batch/batch_window.h"
#include "src/batch/order_line_session.h"
#include "src/batch/rate_period.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"

namespace kestramole::batch {
namespace {

// The shipment types that make one shipment of several orders, which the login may use at its site and
// entities; the order types likewise. Types numbered by hand and drop shipments never come.
const Sql shipmentTypes{
    "SELECT t.TrType, t.Description FROM QJTRTYPE t JOIN QJTRTYPEUSERS u ON u.TrType = t.TrType"
    " WHERE u.LoginID = $1 AND t.TransCode = 3 AND (t.UseOrder = 1 OR t.UseWorkOrder_ = 1)"
    " AND t.MultipleOrder = 1 AND t.Numbering <> '1' AND t.UseDropShipment = 0 AND t.SiteID = $2"
    " AND (t.EntityID BETWEEN $3 AND $4 OR ($5::integer = 1 AND coalesce(t.EntityID, '') = ''))"
    " AND t.UseProject = $6 ORDER BY t.TrType"};
// Takes the same six arguments in the same order as the query above, because fillTypeLists() runs
// both through one lambda. With $5 at 1, types that name no entity are offered as well; otherwise
// the entity must lie between $3 and $4.
const Sql orderTypes{
    "SELECT t.TrType FROM QJTRTYPE t JOIN QJTRTYPEUSERS u ON u.TrType = t.TrType"
    " WHERE u.LoginID = $1 AND t.TransCode = 52 AND t.UseDropShipment = 0 AND t.SiteID = $2"
    " AND (t.EntityID BETWEEN $3 AND $4 OR ($5::integer = 1 AND coalesce(t.EntityID, '') = ''))"
    " AND t.UseProject = $6 ORDER BY t.TrType"};
// The two dates travel as text and are cast here. process() reads the result as a number and takes
// 0 to mean that nothing was found.
const Sql fillSession{"SELECT SOToShip($1, $2, $3, $4, $5, $6::date, $7::date, $8, $9, $10, $11, $12)"};
// An empty answer lets create() go on; otherwise the answer begins with the currency that the
// warning names.
const Sql missingRate{"SELECT IN_CheckRateShp($1, $2)"};
// Counts the groups of marked lines, not the lines: two lines alike in all five columns and a
// third in another currency give 2. create() subtracts the shipments made from this number, so the
// columns must stay the same as those the server groups by.
const Sql expectedShipments{
    "SELECT count(*) FROM (SELECT DISTINCT CustSellTo, TOP_ID, TaxCalc, SalesRepID, CurrencyID FROM SOTOSHIP"
    " WHERE SessionID = $1 AND Selected = 1 AND LineNo <> 0) g"};
const Sql createShipments{"SELECT IN_CreateShipment($1, $2, $3, $4, $5::date, $6, $7, $8, $9, $10)"};
// Counts lines, while the total on the window counts orders. create() uses it to tell whether
// anything is still waiting.
const Sql markedLines{"SELECT count(*) FROM SOTOSHIP WHERE SessionID = $1 AND Selected = 1 AND LineNo <> 0"};

/// Counted among the open windows, and among those that make shipments out of a batch of orders.
struct CountedBatchWindow {
    // A member is built before the constructor's body and destroyed after the destructor's, so
    // this count is the first taken and the last given back.
    CountedWindow window;
    CountedBatchWindow() { SETCOUNTWINDOW3(true); }
    // A copy would run the destructor a second time for a single SETCOUNTWINDOW3(true) and leave
    // that count too low.
    CountedBatchWindow(const CountedBatchWindow&) = delete;
    ~CountedBatchWindow() { SETCOUNTWINDOW3(false); }
};

/// Creates shipments from the sales-order lines that the user marks among those that the parameters
/// offer: the lines of one sell-to customer, terms, tax calculation, representative and currency go into
/// one shipment.
class ShipmentsFromOrders : public Window {
public:
    ShipmentsFromOrders() : Window{"ProcessShipment", "Process Create Shipment"}
    {
        // Insert and Delete on the list mark nothing: a line is marked only as a double click (or Enter)
        // does.
        lines.pressesButtons(noLineKey, toggleRow, noLineKey);
    }

    Control* cancelButton() override { return &exitButton; }

private:
    // These are references to record buffers, not copies. The list's columns are bound to row, and
    // toggle() reads the order and line number from it.
    SOTOSHIP& row = buffer<SOTOSHIP>();
    INITEM& item = buffer<INITEM>();
    ARCUSTOMER4& customer = buffer<ARCUSTOMER4>();
    QJPROJECTS& project = buffer<QJPROJECTS>();
    QJXRPERIOD& ratePeriod = buffer<QJXRPERIOD>();
    // Constructed with the window but opened in init(), and not at all when viewing.
    BatchSession session{orderLineSession};
    // Empty until init() runs, so the counting begins there and not at construction; kill() ends
    // it by emptying this.
    std::optional<CountedBatchWindow> counted;
    DateLock dateLock;
    Date serverDate_;
    // With 1 the entity is the login's current one, set once in init(), whatever type is chosen.
    // With another value the chosen shipment type brings its own entity.
    short clearEntity = 0;
    // Set when Process has found something and not reset afterwards, so that takeShipType() cannot
    // enable Process again in this window.
    bool processed = false;
    /// Opened only to look: no session is taken and nothing can be processed or created.
    bool viewing = false;

    Date shipDate;
    Text<40> shipTypeText;
    Code<5> shipType;
    Code<10> cust1;
    Code<10> cust2;
    Date date1;
    Date date2;
    Code<5> type1;
    Code<5> type2;
    short useProject = 0;
    Code<10> projectID;
    // 0 means that no rate period is known, and process() refuses to go on with it. forgetRate()
    // clears it together with the next three fields.
    int xrPeriod = 0;
    Amount rate;
    Code<5> xrRate;
    Code<3> ccyRate;
    Code<10> siteID;
    Text<25> siteDesc;
    Code<10> entityID;
    Text<50> entityDesc;
    int totalOrders = 0;

    Entry siteEntry{"Site ID:", siteID, "@s10", ReadOnly | Skip};
    Entry siteDescription{"", siteDesc, "@s25", ReadOnly | Skip};
    Entry entityEntry{"Entity ID:", entityID, "@s10", ReadOnly | Skip};
    Entry entityDescription{"", entityDesc, "@s50", ReadOnly | Skip};
    Entry shipDateEntry{"Shipment Date:", shipDate, "@d6-", [this] { return checkShipDate(); }};
    // Starts without choices; fillTypeLists() supplies them in init() and again when the project
    // box changes.
    DropList shipTypeList{"Shipment Type:", shipType, {}, [this] { return takeShipType(); }};
    Entry rateEntry{"Exchange Rate ID:", xrPeriod, "@n-14", ReadOnly | Skip};
    PushButton rateLookup{"...",
                          [this] { lookUp(rateEntry, ratePeriod.XRPeriod, [this] { pickRatePeriod(); }); }};
    Entry rateShown{"", rate, "@n-21.4", ReadOnly | Skip};
    Entry rateTypeShown{"", xrRate, "@s5", ReadOnly | Skip};
    Entry currencyShown{"Currency Rate:", ccyRate, "@s3", ReadOnly | Skip};
    Entry cust1Entry{"From Customer Sell To:", cust1, "@s10",
                     [this] { return checkCustomer(cust1Entry, cust1); }};
    PushButton cust1Lookup{"...",
                           [this] { lookUp(cust1Entry, customer.CustID, SELECTSELLTOCUSTOMER_PROCESS); }};
    Entry cust2Entry{"to", cust2, "@s10", [this] { return checkCustomer(cust2Entry, cust2); }};
    PushButton cust2Lookup{"...",
                           [this] { lookUp(cust2Entry, customer.CustID, SELECTSELLTOCUSTOMER_PROCESS); }};
    Entry date1Entry{"From SO Date:", date1, "@d6-", [this] { return checkFromDate(); }};
    Entry date2Entry{"to", date2, "@d6-", [this] { return checkToDate(); }};
    DropList type1List{"From SO Type:", type1, {}};
    DropList type2List{"to", type2, {}};
    CheckBox useProjectBox{"Use Project", useProject, [this] { return switchProject(); }};
    // Hidden to match useProject, which starts at 0; switchProject() shows it when the box is
    // ticked.
    Panel projectGroup{"", Hidden};
    Entry projectEntry{"Project ID:", projectID, "@s10", [this] { return checkProject(); }};
    PushButton projectLookup{
        "...", [this] { lookUp(projectEntry, project.ProjectID, [] { SELECTQJPROJECTS_SHIP(); }); }};
    PushButton processButton{"&Process", [this] { return process(); }};
    Prompt note{"Double click to select or deselect each transaction"};
    Entry totalShown{"Total So to Process:", totalOrders, "@n-14", ReadOnly | Skip};
    PushButton selectAllButton{"&Select All", [this] { return markAll(true); }};
    PushButton deselectAllButton{"&Deselect All", [this] { return markAll(false); }};
    // Starts disabled because nothing is marked yet. countOrders() is the one place that enables
    // it.
    PushButton createButton{"&Create Shipment", Disabled, [this] { return create(); }};
    PushButton exitButton{"E&xit", [this] {
                              close(WindowResponse::Cancelled);
                              return Answer::Handled;
                          }};
    // A double click on a row: the only way to mark one line.
    PushButton toggleRow{"", [this] { return toggle(); }};
    PushButton noLineKey{"", Hidden};

    // Session 0 is a starting filter that init() replaces once the real number is known. INITEM is
    // joined for the Description column, and init() also sets the pictures of QT and Unit Price
    // again from the settings.
    Browse lines{row,
                 {
                     .name = "SQL5",
                     .joins = {{&item, same(item.ItemID, row.ItemID)}},
                     .columns =
                         {
                             {"S", row.Selected, "@n1", 12, false, {}, checkedIcon},
                             {"SO Date", row.SODate, "@d6-", 44},
                             {"SO No", row.SONo, "@s15", 60},
                             {"Cust Sell To", row.CustSellTo, "@s10", 44},
                             {"Cust Bill To", row.CustBillTo, "@s10", 44},
                             {"Tax Calc", row.TaxCalc, "@s1", 30},
                             {"LineNo", row.LineNo, "@n-7", 30},
                             {"Item ID", row.ItemID, "@s30", 60},
                             {"Description", item.Description, "@s40", 120},
                             {"QT", row.QT, "@n-21.2", 50},
                             {"Unit ID", row.UnitID, "@s5", 30},
                             {"Location ID", row.LocationID, "@s10", 44},
                             {"Ccy", row.CurrencyID, "@s3", 20},
                             {"Unit Price", row.UnitPrice, "@n-21.2", 60},
                             {"TOP ID", row.TOP_ID, "@s10", 40},
                             {"Project ID", row.ProjectID, "@s10", 44},
                             {"Sales Rep ID", row.SalesRepID, "@s10", 44},
                             {"Cust Ship To", row.CustShipTo, "@s10", 44},
                             {"Cust Tax To", row.CustTaxTo, "@s10", 44},
                         },
                     .filter = is(row.SessionID, 0),
                 }};

    // This right disables no control by itself: init() asks for it by its number, 1, and passes
    // the answer to the date lock.
    Rights rights{"ProcessShipment", {{1, "Change Date"}}};

    Layout layout() override
    {
        // toggleRow and noLineKey have no place in the layout, since they are pressed through the
        // list.
        return Column{
            Row{siteEntry, siteDescription, Stretch{}, entityEntry, entityDescription},
            Row{shipDateEntry, shipTypeList, Stretch{}},
            Row{rateEntry, rateLookup, rateShown, rateTypeShown, currencyShown, Stretch{}},
            Row{cust1Entry, cust1Lookup, cust2Entry, cust2Lookup, Stretch{}},
            Row{date1Entry, date2Entry, Stretch{}},
            Row{type1List, type2List, Stretch{}},
            Row{useProjectBox, Group{projectGroup, {Row{projectEntry, projectLookup}}}, Stretch{}},
            Buttons{processButton},
            lines,
            Row{note, Stretch{}, totalShown},
            Buttons{selectAllButton, deselectAllButton, createButton, exitButton},
        };
    }

    Answer init() override
    {
        counted.emplace();
        // Read before anything else depends on it: it decides whether a session is opened here and
        // whether kill() has one to end.
        viewing = request() == WindowRequest::View;
        if (!viewing) {
            try {
                session.open();
            } catch (const DatabaseError& error) {
                showFileError(error.what());
            }
        }
        serverDate_ = serverDateOrEmpty();
        shipDate = serverDate_;
        // Needs serverDate_, so it comes after the server has been asked. Until here dateLock is a
        // default one.
        dateLock = DateLock{rights.holds(1), serverDate_};
        buffer<INTRANSHDR>().CustSellTo = Code<10>{};
        // Must be known before fillTypeLists(), which passes it to both type queries.
        clearEntity = static_cast<short>(config("UseClearEntityOnTRType_", "0").number());
        if (clearEntity == 1) {
            entityID = GLO.CURRENTENTITYID;
            entityDesc = descriptionOfEntity(entityID);
        }
        siteID = GLO.CURRENTSITEID;
        QJSITE site;
        if (site.fetch(siteID)) siteDesc = site.Description;
        // Only a setting of exactly 4 gives four decimals; anything else gives two. Prices follow
        // their own global setting in the same way.
        const bool fourPlaces = config("IN_QtyFormat3", "2").text() == "4";
        lines.setColumnPicture(row.QT, fourPlaces ? "@n-21.4" : "@n-21.2");
        lines.setColumnPicture(row.UnitPrice, GLO.PICTUREPRICE == 4 ? "@n-21.4" : "@n-21.2");
        // The session has its number only after open(), so the filter cannot be set earlier. Rows
        // with LineNo 0 are left out here just as in the counting queries.
        lines.setFilter(is(row.SessionID, session.number()) && isNot(row.LineNo, 0));
        fillTypeLists();
        // Create Shipment is not in this list because it already starts disabled.
        if (viewing)
            for (auto* button : {&processButton, &selectAllButton, &deselectAllButton}) button->disable();
        return Answer::GoOn;
    }

    void opened() override
    {
        // The opening date was set by init() and not typed, so its check has not run yet; posting
        // to the field runs checkShipDate() on it.
        if (dateLock.checksOpeningDate()) post(shipDateEntry);
    }

    void kill() override
    {
        // Given back before the test below, because a window opened to view was counted too.
        counted.reset();
        if (viewing) return;
        try {
            session.end();
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
    }

    void fillTypeLists()
    {
        // Runs a type query and returns its rows as choices. useProject is one of the arguments,
        // so a change of the box makes the lists out of date until they are filled again.
        const auto arguments = [&](const Sql& types) {
            return choicesFrom(types.run(GLO.CURRENTLOGIN, GLO.CURRENTSITEID, GLO.ENTITY1, GLO.ENTITY2,
                                         clearEntity, useProject));
        };
        shipTypeList.setChoices(arguments(shipmentTypes));
        const auto orders = arguments(orderTypes);
        type1List.setChoices(orders);
        type2List.setChoices(orders);
    }

    /// Forgets the chosen shipment type and what it brought; the entity stays where it is not the type's.
    void clearShipType(bool keepEntity = false)
    {
        shipType = Code<5>{};
        shipTypeText = Text<40>{};
        forgetRate();
        // With clearEntity at 1 the entity must survive: it was set in init() and takeShipType()
        // would not bring it back.
        if (clearEntity != 1 && !keepEntity) {
            entityID = Code<10>{};
            entityDesc = Text<50>{};
        }
    }

    void forgetRate()
    {
        xrPeriod = 0;
        rate = Amount{};
        xrRate = Code<5>{};
        ccyRate = Code<3>{};
    }

    Answer clearAndStay(Entry& entry, Date& date, std::string_view warning, Icon icon)
    {
        warn(warning, icon);
        // The refused date is emptied so that it cannot be processed later; process() stops at an
        // empty date.
        date = Date{};
        select(entry);
        return Answer::Handled;
    }

    Answer checkShipDate()
    {
        QJPERIOD period;
        // An empty date passes here, since takeShipType() and process() both ask for it.
        if (shipDate.empty() || !period.fetch(GLO.CURRENTPERIOD)) return Answer::GoOn;
        // Both ends belong to the period: one from 1 to 31 March accepts either of those days and
        // refuses 1 April.
        if (shipDate < period.Date1 || shipDate > period.Date2)
            return clearAndStay(
                shipDateEntry, shipDate,
                translatedWith("Shipment Transaction Date must be between {} and {} for this period",
                               period.Date1.dayMonthYear(), period.Date2.dayMonthYear()),
                Icon::Exclamation);
        // The same day is allowed: a shipment on 10 May accepts orders up to 10 May but not up to
        // 11 May. Order dates still empty are passed over.
        if ((!date1.empty() && date1 > shipDate) || (!date2.empty() && date2 > shipDate))
            return clearAndStay(shipDateEntry, shipDate,
                                "Shipment Date must be greater than or equal with SO Date!", Icon::Stop);
        // An empty text means that the lock allows the date; any other text is the warning to
        // show.
        if (const auto refusal = dateLock.refusal(shipDate); !refusal.empty())
            return clearAndStay(shipDateEntry, shipDate, refusal, Icon::Exclamation);
        // The rate period follows the new date.
        post(shipTypeList);
        return Answer::GoOn;
    }

    Answer takeShipType()
    {
        // The date has to come first because the rate period is looked up by it.
        if (shipDate.empty()) {
            warn("Please fill Shipment Date field first!", Icon::Information);
            clearShipType();
            select(shipDateEntry);
            return Answer::Handled;
        }
        QJTRTYPE type;
        // Also reached when the type is empty, for instance when checkShipDate() posts here before
        // one has been chosen; that is no error and gives no message.
        if (!type.fetch(shipType)) {
            clearShipType();
            return Answer::GoOn;
        }
        for (const auto& choice : shipTypeList.choices())
            if (choice.value == shipType.str()) shipTypeText = choice.text;
        if (clearEntity != 1) {
            entityID = type.EntityID;
            entityDesc = descriptionOfEntity(entityID);
        }
        xrPeriod = ratePeriodFor(type.XRType, shipDate);
        if (xrPeriod == 0)
            return refuseRate(
                "There is no appropriate Exchange Rate ID for this type. Please change Transaction "
                "Type.");
        xrRate = type.XRType;
        ccyRate = GLO.CCY1;
        rate = homeRateIn(xrPeriod);
        // The text is built with xrPeriod before refuseRate() sets that back to 0.
        if (rate == 0) return refuseRate(translatedWith(noCommercialRateText, xrPeriod));
        // Undoes the disabling by an earlier refusal, but not once orders have been found or when
        // the window is only for viewing.
        processButton.enable(!processed && !viewing);
        return Answer::GoOn;
    }

    Answer refuseRate(const std::string& warning)
    {
        warn(warning, Icon::Information);
        // Unlike clearShipType(), this leaves the refused type in its list, so the user sees which
        // one had no rate.
        forgetRate();
        processButton.disable();
        select(shipTypeList);
        return Answer::Handled;
    }

    Answer checkFromDate()
    {
        if (date1.empty()) return Answer::GoOn;
        // Each check compares only with dates already filled in, so the dates may be typed in any
        // order. Equal dates pass and make a range of one day.
        if (!date2.empty() && date2 < date1)
            return clearAndStay(date1Entry, date1,
                                "To SO Date must be greater than or equal with From SO Date!", Icon::Stop);
        if (!shipDate.empty() && shipDate < date1)
            return clearAndStay(date1Entry, date1,
                                "Shipment Date must be greater than or equal with SO Date!", Icon::Stop);
        return Answer::GoOn;
    }

    Answer checkToDate()
    {
        if (date2.empty()) return Answer::GoOn;
        if (!date1.empty() && date1 > date2)
            return clearAndStay(date2Entry, date2,
                                "To SO Date must be greater than or equal with From SO Date!", Icon::Stop);
        // Tested here, in the from date, in the shipment date and again in process(), because any
        // of the dates may be the last to change.
        if (!shipDate.empty() && shipDate < date2)
            return clearAndStay(date2Entry, date2,
                                "Shipment Date must be greater than or equal with SO Date!", Icon::Stop);
        return Answer::GoOn;
    }

    Answer switchProject()
    {
        QJTRTYPE type;
        // The shipment types are selected by UseProject, so one that disagrees with the box would
        // be missing from the refilled list. A type that agrees is kept.
        if (!shipType.empty() && type.fetch(shipType) && type.UseProject != useProject) clearShipType(true);
        // The order types are dropped without such a test, so both must be chosen again after each
        // change of the box.
        type1 = Code<5>{};
        type2 = Code<5>{};
        fillTypeLists();
        projectGroup.hide(useProject != 1);
        post(shipTypeList);
        return Answer::GoOn;
    }

    /// A sell-to customer that may be sold to and lies in the login's customer groups; no message.
    Answer checkCustomer(Entry& entry, Code<10>& customerID)
    {
        // An empty customer passes here; process() asks for it.
        if (customerID.empty() || maySellTo(customerID)) return Answer::GoOn;
        customerID = Code<10>{};
        select(entry);
        return Answer::Handled;
    }

    Answer checkProject()
    {
        // A record of its own, so that checking a typed project does not overwrite the shared
        // buffer that the lookup uses.
        QJPROJECTS typed;
        if (projectID.empty() || typed.fetch(projectID)) return Answer::GoOn;
        projectID = Code<10>{};
        select(projectEntry);
        return Answer::Handled;
    }

    void pickRatePeriod() { SELECTVIEWXRRATE(xrPeriod); }

    Answer focusOn(Control& control)
    {
        select(control);
        return Answer::Handled;
    }

    Answer process()
    {
        // The checks run from the top and stop at the first field that fails, so each press leads
        // the user to one field. They do not rely on the fields' own checks, since a field may
        // never have been visited.
        if (shipDate.empty()) return focusOn(shipDateEntry);
        if (const auto refusal = dateLock.refusal(shipDate); !refusal.empty())
            return clearAndStay(shipDateEntry, shipDate, refusal, Icon::Exclamation);
        if (shipType.empty()) return focusOn(shipTypeList);
        if (xrPeriod == 0) {
            warn("There is no appropriate Exchange Rate ID for this type. Please change Transaction Type",
                 Icon::Information);
            return focusOn(shipTypeList);
        }
        if (rate == 0) {
            warn(translatedWith(noCommercialRateText, xrPeriod), Icon::Information);
            return focusOn(shipTypeList);
        }
        if (cust1.empty()) return focusOn(cust1Entry);
        if (cust2.empty()) return focusOn(cust2Entry);
        if (date1.empty()) return focusOn(date1Entry);
        if (date2.empty()) return focusOn(date2Entry);
        if (date1 > date2) return clearDate(date2Entry, date2);
        // With a shipment on 10 May and orders from 12 to 15 May, the from date is emptied first;
        // the to date is reached on a later press.
        if (date1 > shipDate) return clearDate(date1Entry, date1);
        if (date2 > shipDate) return clearDate(date2Entry, date2);
        if (type1.empty()) return focusOn(type1List);
        if (type2.empty()) return focusOn(type2List);
        if (useProject == 1 && projectID.empty()) return focusOn(projectEntry);
        // A project typed before the box was cleared is hidden but still held, and would otherwise
        // go to the server here and in create().
        if (useProject != 1) projectID = Code<10>{};

        const auto offered =
            askServer<int>(fillSession, session.number(), GLO.CURRENTSITEID, entityID, cust1, cust2,
                           date1.text(), date2.text(), type1, type2, useProject, projectID, GLO.CURRENTLOGIN);
        if (offered == 0) {
            warn("No Sales Order will be proceed!", Icon::Information);
        } else {
            // From here the parameters are frozen, because create() sends the entity, dates, types
            // and project again and they must match the lines found. When nothing was found they
            // stay open for another try.
            processed = true;
            for (Control* parameter : std::initializer_list<Control*>{
                     &shipDateEntry, &shipTypeList, &cust1Entry, &cust1Lookup, &cust2Entry, &cust2Lookup,
                     &date1Entry, &date2Entry, &type1List, &type2List, &useProjectBox, &projectGroup,
                     &rateLookup, &processButton})
                parameter->disable();
        }
        lines.resetToTop();
        countOrders();
        return Answer::Handled;
    }

    Answer clearDate(Entry& entry, Date& date)
    {
        date = Date{};
        return focusOn(entry);
    }

    /// The orders with a marked line, which Create Shipment needs one of.
    void countOrders()
    {
        // Three marked lines from two orders give 2. The server is asked each time, so the number
        // follows the stored marks.
        totalOrders = askServer<int>(orderLineSession.countMarked, session.number());
        createButton.enable(totalOrders > 0);
    }

    Answer toggle()
    {
        // Without a highlighted line, row names nothing that could be toggled.
        if (!lines.hasRows() || !lines.highlighted()) return Answer::Handled;
        try {
            session.toggle(row.SONo, row.LineNo);
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
        // The mark was changed on the server and not in row, so the list has to be read again.
        // This happens after a failure too, and shows what is really stored.
        lines.reset();
        countOrders();
        return Answer::Handled;
    }

    Answer markAll(bool marked)
    {
        try {
            if (marked)
                session.markAll();
            else
                session.unmarkAll();
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
        lines.reset();
        countOrders();
        return Answer::Handled;
    }

    Answer create()
    {
        // Asked before anything is created, so a missing rate stops the whole batch. An empty
        // answer stays empty through substr.
        const auto currency = askServer<std::string>(missingRate, session.number(), xrPeriod).substr(0, 3);
        if (!currency.empty()) {
            warn(translatedWith(missingRateText, xrPeriod, currency));
        } else {
            // Counted before the creation, since lines that have been shipped may no longer count
            // as marked afterwards.
            const auto expected = askServer<int>(expectedShipments, session.number());
            const auto created = askServer<int>(
                createShipments, session.number(), GLO.CURRENTSITEID, entityID, GLO.CURRENTPERIOD,
                shipDate.text(), shipType, GLO.CURRENTLOGIN, xrPeriod, std::to_string(useProject), projectID);
            // With 5 expected and 3 created, the message reports 3 successes and 2 failures.
            message(translatedWith("{} shipment(s) created successfully.|{} shipment(s) failed to be created",
                                   created, expected - created),
                    "Process Create Shipment", Icon::Information);
        }
        // Lines left unmarked do not keep the window open. After a missing rate the marks are
        // still there, so the user can put the rate right and try again.
        if (askServer<int>(markedLines, session.number()) == 0) {
            close(WindowResponse::Completed);
            return Answer::Handled;
        }
        // Lines are still marked, so the list and total are read afresh and Create Shipment stays
        // available for them.
        lines.resetToTop();
        countOrders();
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::batch

// C linkage keeps the name free of C++ decoration, so it can be linked to exactly as spelt.
extern "C" void PROCESSSHIPMENT()
{
    kestramole::runWindow<kestramole::batch::ShipmentsFromOrders>();
}
