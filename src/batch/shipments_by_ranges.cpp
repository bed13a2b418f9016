/*
 * Gathers a shipment date, type, project and rate period with from/to ranges of orders, and hands
 * them to two database functions: IN_CheckRate first, and IN_ProcessShipment only when the check
 * names no currency. Choosing a type or changing the date can lead to findRatePeriod(), which
 * settles the period, its type and its rate together. The handlers of the entries check one value
 * as it is accepted and mostly let an empty one pass; process() then insists on the values before
 * anything is created. GLO.DATE is kept in step with accepted shipment dates.
 */
#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/suite/suite_windows.h"
#include "platform/ui/rights.h"
#include "platform/ui/translator.h"
#include "records/ARCUSTOMER4.h"
#include "records/INTRANSHDR.h"
#include "records/QJPERIOD.h"
#include "records/QJPROJECTS.h"
#include "records/QJTRTYPE.h"
#include "records/QJXRPERIOD.h"
#include "src/batch/batch.h"
#include "src/batch/batch_window.h"
#include "src/batch/rate_period.h"
#include "src/pickers/pickers.h"
#include "src/shared/server_calls.h"

namespace kestramole::batch {
namespace {

// The inner join offers a type only when QJTRTYPEUSERS has a row of it for the login.
const Sql shipmentTypes{
    "SELECT t.TrType, t.Description FROM QJTRTYPE t JOIN QJTRTYPEUSERS u ON u.TrType = t.TrType"
    " WHERE u.LoginID = $1 AND t.TransCode = 3 AND t.UseOrder = 1 AND t.Numbering <> '1'"
    " AND t.UseDropShipment = 0 ORDER BY t.TrType"};
// Not limited to the login's types, unlike shipmentTypes: these only bound the range of orders.
const Sql orderTypes{
    "SELECT TrType FROM QJTRTYPE WHERE TransCode = 52 AND UseDropShipment = 0 ORDER BY TrType"};
const Sql termsOfPayment{"SELECT TOP_ID FROM QJTOPID ORDER BY TOP_ID"};
const Sql missingRate{"SELECT IN_CheckRate($1, $2, $3, $4::date, $5::date, $6, $7, $8, $9, $10, $11)"};
// The sixteen values are matched by position in process(); the three dates travel as text and are
// cast here, so a value added in the middle shifts the casts too.
const Sql processShipments{
    "SELECT IN_ProcessShipment($1::date, $2, $3, $4, $5, $6, $7::date, $8::date, $9, $10, $11,"
    " $12, $13, $14, $15, $16)"};

/// Creates in one step the shipments of every open sales-order line within ranges of customers, dates,
/// order types and terms, of one tax calculation.
class ShipmentsByRanges : public Window {
public:
    ShipmentsByRanges() : Window{"ProcessShipment_Old", "Process/Create Shipment"} {}

    Control* cancelButton() override { return &cancelButton_; }

private:
    // These three records supply the key fields given to lookUp(); checkProject() and
    // takeRatePeriod() fetch into records of their own instead.
    ARCUSTOMER4& customer = buffer<ARCUSTOMER4>();
    QJPROJECTS& project = buffer<QJPROJECTS>();
    QJXRPERIOD& ratePeriod = buffer<QJXRPERIOD>();
    // Empty until init() fills it and emptied again by kill(), so the window is counted between
    // those two calls and not from its construction.
    std::optional<CountedWindow> counted;
    /// The rate period found last, whose dates a new shipment date is held against.
    QJXRPERIOD lastPeriod;

    Date shipDate;
    Text<40> shipTypeText;
    Code<5> shipType;
    Code<10> projectID;
    // 0 stands for no period; process() refuses to run with it, as it does with a stdRate of 0.
    int xrPeriod = 0;
    Code<5> xrType;
    Amount stdRate;
    Code<10> cust1;
    Code<10> cust2;
    Date date1;
    Date date2;
    Code<5> type1;
    Code<5> type2;
    Code<10> top1;
    Code<10> top2;
    // Starts on a valid choice, "No Tax Calculation", which is why process() has no test for an
    // empty one.
    Code<1> taxCalc{"N"};

    Entry shipDateEntry{"Shipment Date:", shipDate, "@d6-", [this] { return checkShipDate(); }};
    DropList shipTypeList{"Shipment Type:", shipType, {}, [this] { return takeShipType(); }};
    Panel projectGroup{"", Hidden};
    Entry projectEntry{"Project ID:", projectID, "@s10", [this] { return checkProject(); }};
    PushButton projectLookup{"...", [this] { pickProject(); }};
    // Not typed into: the value comes from findRatePeriod() or from the lookup beside it, and
    // takeRatePeriod() judges the latter.
    Entry rateEntry{"Exchange Rate ID:", xrPeriod, "@n-14", ReadOnly | Skip,
                    [this] { return takeRatePeriod(); }};
    PushButton rateLookup{
        "...", [this] { lookUp(rateEntry, ratePeriod.XRPeriod, [this] { SELECTVIEWXRRATE(xrPeriod); }); }};
    Entry rateTypeShown{"", xrType, "@s5", ReadOnly | Skip};
    Entry rateShown{"Standard Rate:", stdRate, "@n-21.2", ReadOnly | Skip};
    Entry cust1Entry{"From Customer Sell To:", cust1, "@s10",
                     [this] { return checkCustomer(cust1Entry, cust1); }};
    PushButton cust1Lookup{"...", [this] { lookUp(cust1Entry, customer.CustID, SELECTSELLTOCUSTOMER); }};
    Entry cust2Entry{"to", cust2, "@s10", [this] { return checkCustomer(cust2Entry, cust2); }};
    PushButton cust2Lookup{"...", [this] { lookUp(cust2Entry, customer.CustID, SELECTSELLTOCUSTOMER); }};
    Entry date1Entry{"From SO Date:", date1, "@d6-", [this] { return checkFromDate(); }};
    Entry date2Entry{"to", date2, "@d6-", [this] { return checkToDate(); }};
    // The type and terms lists have no handler, so a range the wrong way round is first noticed in
    // process().
    DropList type1List{"From SO Type:", type1, {}};
    DropList type2List{"to", type2, {}};
    DropList top1List{"From TOP ID:", top1, {}};
    DropList top2List{"to", top2, {}};
    DropList taxCalcList{
        "Tax Calculation:", taxCalc, {{"Exclude", "E"}, {"Include", "I"}, {"No Tax Calculation", "N"}}};
    PushButton processButton{"&Process", [this] { return process(); }};
    PushButton cancelButton_{"&Cancel", [this] {
                                 close(WindowResponse::Cancelled);
                                 return Answer::Handled;
                             }};

    Rights rights{"ProcessShip_old", {{1, "Date", makesReadOnly(shipDateEntry)}}};

    Layout layout() override
    {
        return Column{
            shipDateEntry,
            Row{shipTypeList, Group{projectGroup, {Row{projectEntry, projectLookup}}}, Stretch{}},
            Row{rateEntry, rateLookup, rateTypeShown, Stretch{}},
            rateShown,
            Row{cust1Entry, cust1Lookup, cust2Entry, cust2Lookup, Stretch{}},
            Row{date1Entry, date2Entry, Stretch{}},
            Row{type1List, type2List, Stretch{}},
            Row{top1List, top2List, Stretch{}},
            taxCalcList,
            Buttons{processButton, cancelButton_},
        };
    }

    Answer init() override
    {
        counted.emplace();
        QJPERIOD period;
        const auto today = Date::today();
        // Both ends of the period count. With a current period of 1 to 31 March, a window opened
        // on 2 April starts with an empty shipment date, and the two order dates copied from it
        // below are empty as well.
        if (period.fetch(GLO.CURRENTPERIOD) && today >= period.Date1 && today <= period.Date2)
            shipDate = today;
        GLO.DATE = shipDate;
        date1 = shipDate;
        date2 = shipDate;
        buffer<INTRANSHDR>().CustSellTo = Code<10>{};
        shipTypeList.setChoices(choicesFrom(shipmentTypes.run(GLO.CURRENTLOGIN)));
        // One query serves both ends of the range, so the two lists offer the same types in the
        // same order.
        const auto orders = choicesFrom(orderTypes.run());
        type1List.setChoices(orders);
        type2List.setChoices(orders);
        const auto terms = choicesFrom(termsOfPayment.run());
        top1List.setChoices(terms);
        top2List.setChoices(terms);
        // Opened only to look, it makes no shipments.
        if (request() == WindowRequest::View) processButton.disable();
        return Answer::GoOn;
    }

    void kill() override { counted.reset(); }

    // Clears lastPeriod along with the shown values; left behind, it could make checkShipDate() or
    // findRatePeriod() take the forgotten period as still standing and skip filling the entries.
    void forgetRatePeriod()
    {
        xrPeriod = 0;
        lastPeriod = QJXRPERIOD{};
        xrType = Code<5>{};
        stdRate = Amount{};
    }

    /// The type's rate period that holds the shipment date, and its rate; none found is said.
    void findRatePeriod()
    {
        const auto found = ratePeriodFor(rateTypeOf(shipType), shipDate);
        if (found == 0) {
            forgetRatePeriod();
            warn("There is no appropriate Exchange Rate ID for this type.", Icon::Information);
            return;
        }
        // The entries already show this period, so they stay as they are and a warning about its
        // missing rate is not repeated.
        if (found == lastPeriod.XRPeriod) return;
        takePeriod(found);
        // The period stays chosen without a rate, but process() will send the clerk back to it.
        if (stdRate == 0)
            warn(translatedWith("Standard Rate for Exchange Rate Period = {} had not been set", found),
                 Icon::Information);
    }

    // Makes a period the current one, whether found by date or picked by hand. The fetch comes
    // first because xrType is read from the fetched record, and lastPeriod then holds the dates
    // for later checks.
    void takePeriod(int period)
    {
        lastPeriod.fetch(period);
        xrType = lastPeriod.XRType;
        xrPeriod = period;
        stdRate = homeRateIn(period);
    }

    // Refuses a date: empties the variable behind the entry, puts the clerk back on it and reports
    // the event as handled. An empty warning means silence, as when the caller has already shown
    // its own message.
    Answer clearAndStay(Entry& entry, Date& date, std::string_view warning, Icon icon = Icon::Stop)
    {
        if (!warning.empty()) warn(warning, icon);
        date = Date{};
        select(entry);
        return Answer::Handled;
    }

    // Tests the date against the current period, then against the order dates, and only then looks
    // for a rate period, so a refused date never starts that search. An empty date passes the
    // first two tests.
    Answer checkShipDate()
    {
        QJPERIOD period;
        if (!period.fetch(GLO.CURRENTPERIOD)) {
            GLO.DATE = Date{};
            return clearAndStay(shipDateEntry, shipDate, {});
        }
        if (!shipDate.empty() && (shipDate < period.Date1 || shipDate > period.Date2))
            return clearAndStay(shipDateEntry, shipDate,
                                "Shipment Date must be between " + period.Date1.dayMonthYear() + " and " +
                                    period.Date2.dayMonthYear() + " for this period");
        // The shipment may not precede either end of the order range: with orders from 1 to 10
        // March, a shipment on 5 March is refused because of the 10th.
        if (!shipDate.empty() &&
            ((!date1.empty() && date1 > shipDate) || (!date2.empty() && date2 > shipDate))) {
            message("Shipment Date must be greater than or equal with SO Date");
            return clearAndStay(shipDateEntry, shipDate, {});
        }
        // A period is kept while its dates still hold the shipment date, even one picked by hand.
        // With a period of 1 to 7 March, moving from the 3rd to the 5th changes nothing, while
        // moving to the 9th searches again.
        if (!shipType.empty() &&
            (lastPeriod.XRPeriod == 0 || shipDate < lastPeriod.Date1 || shipDate > lastPeriod.Date2))
            findRatePeriod();
        // Reached only after the checks, so a refused date is not put into GLO.DATE.
        GLO.DATE = shipDate;
        return Answer::GoOn;
    }

    Answer takeShipType()
    {
        if (!shipDate.empty() && !shipType.empty()) findRatePeriod();
        QJTRTYPE type;
        const bool projects = type.fetch(shipType) && type.UseProject == 1;
        // The entry is about to be hidden; a project left in it would still be passed to both
        // database functions.
        if (!projects) projectID = Code<10>{};
        projectGroup.hide(!projects);
        for (const auto& choice : shipTypeList.choices())
            if (choice.value == shipType.str()) shipTypeText = choice.text;
        return Answer::GoOn;
    }

    // An empty date passes, as process() asks for it later. Equal dates are accepted, so a range
    // of a single day is possible; checkToDate() mirrors these tests from the other end.
    Answer checkFromDate()
    {
        if (date1.empty()) return Answer::GoOn;
        if (!shipDate.empty() && shipDate < date1)
            return clearAndStay(date1Entry, date1,
                                "Sales Order Date must be less than or equal with Shipment Date");
        if (!date2.empty() && date2 < date1)
            return clearAndStay(date1Entry, date1, "From Date SO must be less than or equal with To Date SO");
        return Answer::GoOn;
    }

    Answer checkToDate()
    {
        if (date2.empty()) return Answer::GoOn;
        if (!shipDate.empty() && shipDate < date2)
            return clearAndStay(date2Entry, date2,
                                "Sales Order Date must be less than or equal with Shipment Date");
        if (!date1.empty() && date1 > date2)
            return clearAndStay(date2Entry, date2,
                                "To Date SO must be greater than or equal with From Date SO");
        return Answer::GoOn;
    }

    Answer checkCustomer(Entry& entry, Code<10>& customerID)
    {
        // Empty is let through here so that the clerk can leave the entry; process() requires both
        // customers.
        if (customerID.empty() || maySellTo(customerID)) return Answer::GoOn;
        customerID = Code<10>{};
        select(entry);
        return Answer::Handled;
    }

    bool pickProject()
    {
        return lookUp(projectEntry, project.ProjectID, [] { SELECTQJPROJECTS_SHIP(); });
    }

    Answer checkProject()
    {
        QJPROJECTS typed;
        // The order matters: the picker opens only for a project that is filled in but not on
        // file, and a successful pick then settles the entry.
        if (projectID.empty() || typed.fetch(projectID) || pickProject()) return Answer::GoOn;
        select(projectEntry);
        return Answer::Handled;
    }

    /// A period chosen by hand counts when its dates hold the shipment date.
    Answer takeRatePeriod()
    {
        QJXRPERIOD chosen;
        if (chosen.fetch(xrPeriod) && !shipDate.empty() && shipDate >= chosen.Date1 &&
            shipDate <= chosen.Date2) {
            takePeriod(xrPeriod);
            return Answer::GoOn;
        }
        // With lastPeriod cleared too, the next accepted shipment date searches for a period again
        // if a type is chosen.
        forgetRatePeriod();
        select(rateEntry);
        return Answer::Handled;
    }

    // Unlike clearAndStay(), leaves the entered value standing, so the clerk can correct it.
    Answer focusOn(Control& control, std::string_view warning = {})
    {
        if (!warning.empty()) warn(warning);
        select(control);
        return Answer::Handled;
    }

    // Checks from top to bottom of the window and stops at the first gap, taking the clerk there;
    // nothing is sent to the database until all checks pass. Each range is compared only after
    // both its ends are known to be filled, and equal ends are allowed.
    Answer process()
    {
        QJTRTYPE type;
        if (shipDate.empty()) return focusOn(shipDateEntry);
        if (shipType.empty()) return focusOn(shipTypeList);
        if (type.fetch(shipType) && type.UseProject == 1 && projectID.empty()) return focusOn(projectEntry);
        // A period without a rate is treated like no period, since a rate of 0 means none was
        // found.
        if (xrPeriod == 0 || stdRate == 0) return focusOn(rateEntry);
        if (cust1.empty()) return focusOn(cust1Entry);
        if (cust2.empty()) return focusOn(cust2Entry);
        if (cust2 < cust1)
            return focusOn(cust2Entry, "To Customer must be greater than or equal with From Customer");
        if (date1.empty()) return focusOn(date1Entry);
        if (date2.empty()) return focusOn(date2Entry);
        if (date2 < date1)
            return focusOn(date2Entry, "To Date SO must be greater than or equal with From Date SO");
        if (type1.empty()) return focusOn(type1List);
        if (type2.empty()) return focusOn(type2List);
        if (type2 < type1)
            return focusOn(type2List, "To SO Type must be greater than or equal with From SO Type");
        if (top1.empty()) return focusOn(top1List);
        if (top2.empty()) return focusOn(top2List);
        if (top2 < top1) return focusOn(top2List, "To TOP ID must be greater than or equal with From TOP ID");

        // Asks for the same ranges that the run will use. The answer is cut to its first three
        // characters for the message; an empty answer stays empty, since substr(0, 3) is valid on
        // an empty string, and means that the run may go on.
        const auto currency =
            askServer<std::string>(missingRate, xrPeriod, cust1, cust2, date1.text(), date2.text(), type1,
                                   type2, top1, top2, taxCalc, projectID)
                .substr(0, 3);
        if (!currency.empty()) {
            warn(translatedWith(missingRateText, xrPeriod, currency));
        } else {
            // Returns the number of shipments made, which may be 0 and is reported just the same.
            const auto created =
                askServer<int>(processShipments, shipDate.text(), shipType, xrPeriod, GLO.CURRENTLOGIN, cust1,
                               cust2, date1.text(), date2.text(), type1, type2, top1, top2, taxCalc,
                               projectID, GLO.CURRENTSITEID, GLO.CURRENTENTITYID);
            message(translatedWith("{} shipment(s) created successfully.", created), "Create Shipment",
                    Icon::Information);
        }
        // Both branches end here: a missing rate closes the window just as a finished run does.
        close(WindowResponse::Completed);
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::batch

// C linkage keeps the exported name unmangled, so callers can reach the window without knowing its
// class.
extern "C" void PROCESSSHIPMENT_OLD()
{
    kestramole::runWindow<kestramole::batch::ShipmentsByRanges>();
}
