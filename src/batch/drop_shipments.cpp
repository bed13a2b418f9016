/*
 * Runs the windows that create and void drop shipments, and the pick lists they open. The extern
 * functions at the end start the windows, and a lookup button calls one of them to show a list
 * whose filter also tests a typed number. In the create window a change of the date or the project
 * flag posts both type lists again, which looks up their rate periods anew. Process repeats its
 * checks, then leaves the booking to one database routine and reports its answer before the window
 * closes.
 */
#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "platform/ui/translator.h"
#include "records/QJPERIOD.h"
#include "records/QJTRTYPE.h"
#include "records/VIN_DROPSHIPTOVOID.h"
#include "records/VSO_PODROPSHIPMENT.h"
#include "src/batch/batch.h"
#include "src/batch/batch_window.h"
#include "src/shared/login_entities.h"
#include "src/shared/refusal_texts.h"
#include "src/shared/server_calls.h"

// Drop shipments: the goods of a drop-shipment sales order, which its supplier delivers straight to the
// customer, are received and shipped on in one step, and such a pair is voided again in one step.

namespace kestramole::batch {
namespace {

// The types of one half of a drop shipment that the login may use at its site and entity: one order a
// document, numbered by the database.
const Sql dropShipTypes{
    "SELECT t.TrType, t.Description FROM QJTRTYPE t JOIN QJTRTYPEUSERS u ON u.TrType = t.TrType"
    " WHERE u.LoginID = $1 AND t.TransCode = $2 AND t.UseProject = $3 AND t.Numbering <> '1'"
    " AND t.EntityID = $4 AND t.SiteID = $5 AND t.UseOrder = 1 AND t.MultipleOrder = 0"
    " AND t.UseDropShipment = 1 ORDER BY t.TrType"};
// Parameters are positional and follow the call in process(): site, entity, period, date, project
// flag, shipment type and its rate period, receiving type and its rate period, order, login.
const Sql createDropShipment{"SELECT IN_CreateDropshipment($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"};
const Sql voidDropShipment{"SELECT IN_VoidDropshipment($1, $2)"};

/// The drop shipments that the login may void: of its sites, entities and types, in the working period.
Condition voidableByLogin(VIN_DROPSHIPTOVOID& shipment)
{
    // The list and the typed number go through this one condition, so a change here moves both
    // together.
    return between(shipment.SiteID, GLO.SITEID1, GLO.SITEID2) &&
           between(shipment.EntityID, GLO.ENTITY1, GLO.ENTITY2) && is(shipment.PeriodID, GLO.CURRENTPERIOD) &&
           ofTypesOfLogin(shipment.TrType);
}

/// The drop-shipment orders of the login's site and entity, with a project or without, whose purchase
/// orders were placed by the date.
Condition shippableOn(VSO_PODROPSHIPMENT& order, short useProject, Date date)
{
    // A flag of 1 asks for orders that have a project; any other value asks for orders that have
    // none, so the two lists never overlap.
    const auto project = useProject == 1 ? !isEmpty(order.ProjectID) : isEmpty(order.ProjectID);
    return is(order.SiteID, GLO.CURRENTSITEID) && is(order.EntityID, GLO.CURRENTENTITYID) &&
           atMost(order.MinPODate, date) && project;
}

/// The drop shipments of the working period that may be voided, with their receivings' numbers.
class VoidableDropShipments : public ListWindow {
public:
    VoidableDropShipments() : ListWindow{"Select_Dropship_ToVoid", "Select Shipment Dropshipment To Void"} {}

private:
    // Declared before the browse, whose columns and filter refer to its fields while the members
    // are being initialised.
    VIN_DROPSHIPTOVOID& shipment = buffer<VIN_DROPSHIPTOVOID>();

    Browse shipments{shipment,
                     {
                         .columns =
                             {
                                 {"No", shipment.TrNo, "@s15", 60},
                                 {"Entity ID", shipment.EntityID, "@s10", 44},
                                 {"Site ID", shipment.SiteID, "@s10", 44},
                                 {"Date", shipment.TrDate, "@d6-", 44},
                                 {"Cust ID", shipment.CustBillTo, "@s10", 44},
                                 {"Order No", shipment.OrderNo, "@s15", 60},
                                 {"Receipt No", shipment.ShipToNote, "@s50", 80},
                                 {"Ccy", shipment.CurrencyID, "@s3", 20},
                                 {"Net Amount", shipment.NetAmt, "@n-21.2", 80},
                                 {"Manual Ref", shipment.TrManualRef, "@s25", 80},
                                 {"Project ID", shipment.ProjectID, "@s10", 44},
                             },
                         .filter = voidableByLogin(shipment),
                     }};
};

/// Voids one drop shipment, typed or picked, with its receiving.
class VoidDropShipment : public Window {
public:
    VoidDropShipment() : Window{"IN_VoidDropship", "Void Dropshipment"} {}

    Control* cancelButton() override { return &cancel; }

private:
    VIN_DROPSHIPTOVOID& shipment = buffer<VIN_DROPSHIPTOVOID>();
    Code<15> trNo;

    Entry trNoEntry{"For Shipment No:", trNo, "@s15", [this] { return checkNumber(); }};
    PushButton lookup{"...", [this] { lookUp(trNoEntry, shipment.TrNo, SELECT_DROPSHIP_TOVOID); }};
    PushButton processButton{"&Process", [this] { return process(); }};
    PushButton cancel{"&Cancel", [this] {
                          close(WindowResponse::Cancelled);
                          return Answer::Handled;
                      }};

    Layout layout() override
    {
        return Column{Row{trNoEntry, lookup, Stretch{}}, Buttons{processButton, cancel}};
    }

    Answer init() override
    {
        lookup.icon = "lookup";
        return Answer::GoOn;
    }

    /// A typed number is taken only when the picker would list its shipment.
    Answer checkNumber()
    {
        // A record of its own, so the test leaves alone the window's buffer, to which the lookup
        // is tied.
        VIN_DROPSHIPTOVOID typed;
        if (!trNo.empty() && typed.fetchWhere(is(typed.TrNo, trNo) && voidableByLogin(typed))) {
            trNo = typed.TrNo;
            return Answer::GoOn;
        }
        trNo = Code<15>{};
        select(trNoEntry);
        return Answer::Handled;
    }

    Answer process()
    {
        if (trNo.empty()) {
            select(trNoEntry);
            return Answer::Handled;
        }
        // An answer of 0 counts as a failure. The window closes after a failure as well, so
        // another attempt starts from a new window.
        const bool voided = askServer<int>(voidDropShipment, trNo, GLO.CURRENTLOGIN) != 0;
        message(translatedWith(voided ? "Shipment No {} voided successfully."
                                      : "Shipment No {} failed to be voided.",
                               trNo.str()),
                "Void Dropshipment", Icon::Information);
        close(WindowResponse::Completed);
        return Answer::Handled;
    }
};

/// The drop-shipment sales orders that can be shipped on the date, with a project or without.
class DropShipOrders : public ListWindow {
public:
    DropShipOrders(bool withProject, Date date)
        : ListWindow{withProject ? "Select_SODropship_Project" : "Select_SODropship_NoProject",
                     withProject ? "Select Sales Order With Project" : "Select Sales Order Without Project"},
          withProject_{withProject}, date_{date}
    {
    }

private:
    // These two stand before the buffer and the browse because members are initialised in order of
    // declaration: columns() and the filter read them while the browse is being built.
    bool withProject_;
    Date date_;
    VSO_PODROPSHIPMENT& order = buffer<VSO_PODROPSHIPMENT>();

    Browse orders{order,
                  {
                      .columns = columns(),
                      .filter = shippableOn(order, withProject_ ? 1 : 0, date_),
                  }};

    std::vector<ListColumn> columns() const
    {
        std::vector<ListColumn> shown{
            {"SO No", order.TRNo, "@s15", 60},
            {"Entity ID", order.EntityID, "@s10", 44},
            {"SO Date", order.TRDate, "@d6-", 44},
            {"Cust ID", order.CustBillTo, "@s10", 44},
            {"Manual Ref", order.TRManualRef, "@s25", 80},
        };
        if (withProject_) shown.push_back({"Project ID", order.ProjectID, "@s11", 44});
        shown.push_back({"PO Date", order.MinPODate, "@d6-", 44});
        return shown;
    }
};

/// One half of a drop shipment, the shipment or the receiving: its type, and the rate period and rate that
/// the date selects for the type. The five go together.
struct DropShipHalf {
    // Sent to the type query as TransCode: 3 for the shipment half, 1 for the receiving half.
    short transCode;
    std::string noPeriod;
    Code<5> type;
    Text<40> text;
    // 0 means that no rate period was found for the type and date; process() refuses to go on with
    // it.
    int xrPeriod = 0;
    Amount rate;
    Code<5> xrRate;
    DropList list;
    Entry periodEntry;
    Entry rateShown;
    Entry rateTypeShown;

    // The list starts without choices, since they depend on the project flag; fill() must run
    // before a type can be picked. The other three controls are read-only views of what takeType()
    // finds.
    DropShipHalf(short code, std::string typeCaption, std::string periodCaption, std::string missingPeriod,
                 Handler accepted)
        : transCode{code}, noPeriod{std::move(missingPeriod)}, list{std::move(typeCaption),
                                                                    type,
                                                                    {},
                                                                    std::move(accepted)},
          periodEntry{std::move(periodCaption), xrPeriod, "@n-14", ReadOnly | Skip},
          rateShown{"", rate, "@n-21.2", ReadOnly | Skip}, rateTypeShown{"", xrRate, "@s5", ReadOnly | Skip}
    {
    }

    void clear()
    {
        type = Code<5>{};
        text = Text<40>{};
        forgetRate();
    }

    // Keeps the type and its text. takeType() uses this when the date has no rate period, so the
    // figures of an earlier date do not remain.
    void forgetRate()
    {
        xrPeriod = 0;
        rate = Amount{};
        xrRate = Code<5>{};
    }

    // Replaces the choices but leaves the chosen type alone; switchProject() therefore clears a
    // type that no longer suits before the lists are filled again.
    void fill(short useProject)
    {
        list.setChoices(choicesFrom(dropShipTypes.run(GLO.CURRENTLOGIN, transCode, useProject,
                                                      GLO.CURRENTENTITYID, GLO.CURRENTSITEID)));
    }

    Layout layout() { return Row{list, periodEntry, rateShown, rateTypeShown, Stretch{}}; }
};

/// Receives the goods of one drop-shipment sales order from its supplier and ships them on, dated as the
/// clerk says within the working period and the date lock.
class CreateDropShipment : public Window {
public:
    CreateDropShipment() : Window{"IN_CreateDropShip", "Create Dropshipment"} {}

    Control* cancelButton() override { return &cancel; }

private:
    VSO_PODROPSHIPMENT& order = buffer<VSO_PODROPSHIPMENT>();
    DateLock dateLock;
    Date date;
    short useProject = 0;
    Code<15> orderNo;

    Entry dateEntry{"Transaction Date:", date, "@d6-", [this] { return checkDate(); }};
    CheckBox useProjectBox{"Use Project", useProject, [this] { return switchProject(); }};
    // The handler is stored here and run later, so it may name the member that is still being
    // constructed.
    DropShipHalf shipment{3, "Shipment Type:", "Shipment Rate ID:",
                          "There is no appropriate Exchange Rate ID for this shipment type. Please change "
                          "Shipment Type.",
                          [this] { return takeType(shipment); }};
    DropShipHalf receiving{1, "Receiving Type:", "Receiving Rate ID:",
                           "There is no appropriate Exchange Rate ID for this receiving type. Please change "
                           "Receiving Type",
                           [this] { return takeType(receiving); }};
    Entry orderEntry{"For SO No:", orderNo, "@s15", [this] { return checkOrder(); }};
    PushButton orderLookup{"...", [this] { return pickOrder(); }};
    PushButton processButton{"&Process", [this] { return process(); }};
    PushButton cancel{"&Cancel", [this] {
                          update();
                          close(WindowResponse::Cancelled);
                          return Answer::Handled;
                      }};

    Rights rights{"IN_CreateDropShip", {{1, "Change Date"}}};

    Layout layout() override
    {
        return Column{
            Row{dateEntry, useProjectBox, Stretch{}},
            shipment.layout(),
            receiving.layout(),
            Row{orderEntry, orderLookup, Stretch{}},
            Buttons{processButton, cancel},
        };
    }

    Answer init() override
    {
        orderLookup.icon = "lookup";
        // One reading of the server's date serves both the proposed date and the lock, so the two
        // cannot fall on different days around midnight.
        const auto today = serverDateOrEmpty();
        date = today;
        dateLock = DateLock{rights.holds(1), today};
        fillTypes();
        return Answer::GoOn;
    }

    void opened() override
    {
        // Posting the entry runs checkDate() without the user touching it. Where the lock is on
        // without limits, the proposed date is left as it is.
        if (dateLock.checksOpeningDate()) post(dateEntry);
    }

    void fillTypes()
    {
        shipment.fill(useProject);
        receiving.fill(useProject);
    }

    // Used for the period and for the lock alike. The types and their rate periods stay as they
    // are, but process() stops on the empty date.
    Answer clearDate(std::string_view warning)
    {
        warn(warning, Icon::Exclamation);
        date = Date{};
        select(dateEntry);
        return Answer::Handled;
    }

    Answer checkDate()
    {
        QJPERIOD period;
        if (!period.fetch(GLO.CURRENTPERIOD)) return Answer::GoOn;
        // An emptied date lies before any period, and the chosen types keep their rates.
        if (date.empty() || date < period.Date1 || date > period.Date2)
            return clearDate(
                translatedWith(outsidePeriodText, period.Date1.dayMonthYear(), period.Date2.dayMonthYear()));
        // Both tests must pass. In a period of 1 to 31 March, with the limits in force, the server
        // at 10 March and 3 days back allowed, 5 March lies in the period but is refused here.
        if (const auto refusal = dateLock.refusal(date); !refusal.empty()) return clearDate(refusal);
        // The rate periods follow the new date.
        post(shipment.list);
        post(receiving.list);
        return Answer::GoOn;
    }

    // Runs when a type is picked and again after a change of date or project flag. Rate period,
    // rate and rate type are set together, or reset together when no period is found.
    Answer takeType(DropShipHalf& half)
    {
        // The rate period is found by date, so a type chosen without one is dropped rather than
        // kept with no rate.
        if (date.empty()) {
            warn("Please fill Transaction Date field first!", Icon::Information);
            half.clear();
            select(dateEntry);
            return Answer::Handled;
        }
        QJTRTYPE type;
        // The lists are also posted when nothing has been chosen, so an empty type, like one not
        // on file, empties the half without a message.
        if (half.type.empty() || !type.fetch(half.type)) {
            half.clear();
            return Answer::GoOn;
        }
        for (const auto& choice : half.list.choices())
            if (choice.value == half.type.str()) half.text = choice.text;
        half.xrPeriod = ratePeriodFor(type.XRType, date);
        if (half.xrPeriod == 0) {
            // The type stays chosen; Process refuses it.
            warn(half.noPeriod, Icon::Information);
            half.forgetRate();
            select(half.list);
            return Answer::Handled;
        }
        half.xrRate = type.XRType;
        half.rate = homeRateIn(half.xrPeriod);
        return Answer::GoOn;
    }

    /// Whether the order is one that the pickers list for the window's project use and date.
    bool orderListed()
    {
        // The date matters as well as the number: an order whose MinPODate is 12 March is not
        // accepted on 10 March.
        VSO_PODROPSHIPMENT typed;
        return !orderNo.empty() &&
               typed.fetchWhere(is(typed.TRNo, orderNo) && shippableOn(typed, useProject, date));
    }

    // The order of steps counts: choices that contradict the new flag are cleared first, then the
    // lists are refilled, then posted so that a type that stays has its rate looked up again.
    Answer switchProject()
    {
        for (auto* half : {&shipment, &receiving}) {
            QJTRTYPE type;
            if (!half->type.empty() && type.fetch(half->type) && type.UseProject != useProject) half->clear();
        }
        VSO_PODROPSHIPMENT typed;
        // True when order and flag disagree. Flag 1 and no project gives true == true, so the
        // order is dropped; flag 1 with a project gives false == true and it stays; flag 0 with a
        // project gives false == false and it is dropped.
        if (!orderNo.empty() && typed.fetchWhere(is(typed.TRNo, orderNo)) &&
            typed.ProjectID.empty() == (useProject == 1))
            orderNo = Code<15>{};
        fillTypes();
        post(shipment.list);
        post(receiving.list);
        return Answer::GoOn;
    }

    Answer pickOrder()
    {
        if (date.empty()) {
            warn("Please fill Transaction Date field first!", Icon::Information);
            select(dateEntry);
            return Answer::Handled;
        }
        lookUp(orderEntry, order.TRNo, [this] { SELECT_SODROPSHIP(useProject, date); });
        return Answer::Handled;
    }

    /// A typed order is taken only when the picker would list it.
    Answer checkOrder()
    {
        if (orderListed()) return Answer::GoOn;
        orderNo = Code<15>{};
        select(orderEntry);
        return Answer::Handled;
    }

    // Ends a refused process(); with no warning given, the focus alone shows what is lacking.
    Answer focusOn(Control& control, std::string_view warning = {})
    {
        if (!warning.empty()) warn(warning, Icon::Information);
        select(control);
        return Answer::Handled;
    }

    // The checks follow the window from top to bottom and stop at the first that fails, so the
    // server is called with a complete set of values.
    Answer process()
    {
        if (date.empty()) return focusOn(dateEntry);
        // Asked again because the limits are read from the settings at each call and may have
        // changed since the date was typed.
        if (const auto refusal = dateLock.refusal(date); !refusal.empty()) return clearDate(refusal);
        if (shipment.type.empty()) return focusOn(shipment.list);
        if (shipment.xrPeriod == 0)
            return focusOn(shipment.list, "There is no appropriate Exchange Rate ID for this shipment type. "
                                          "Please change Shipment Type");
        if (receiving.type.empty()) return focusOn(receiving.list);
        if (receiving.xrPeriod == 0) return focusOn(receiving.list, receiving.noPeriod);
        // The date may have moved, or the order been changed, since the number was taken.
        if (!orderListed()) {
            orderNo = Code<15>{};
            return focusOn(orderEntry);
        }
        // The rate periods are sent, not the rates shown on the window.
        const auto made =
            askServer<int>(createDropShipment, GLO.CURRENTSITEID, GLO.CURRENTENTITYID, GLO.CURRENTPERIOD,
                           date.text(), useProject, shipment.type, shipment.xrPeriod, receiving.type,
                           receiving.xrPeriod, orderNo, GLO.CURRENTLOGIN);
        // The routine returns one number, which stands for both halves: 2 is reported as 2
        // shipments and 2 receivings.
        const auto count = std::to_string(made);
        message(translatedWith("{} shipment(s) and {} receiving(s) created successfully.", count, count),
                "Create Dropshipment", Icon::Information);
        update();
        close(WindowResponse::Completed);
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::batch

using namespace kestramole;

extern "C" void IN_VOIDDROPSHIP()
{
    runWindow<batch::VoidDropShipment>();
}

extern "C" void SELECT_DROPSHIP_TOVOID()
{
    runWindow<batch::VoidableDropShipments>();
}

extern "C" void IN_CREATEDROPSHIP()
{
    runWindow<batch::CreateDropShipment>();
}

extern "C" void SELECT_SODROPSHIP(short useProject, Date trDate)
{
    // The same test as in shippableOn(): 1 means with a project, anything else without.
    if (useProject == 1)
        SELECT_SODROPSHIP_PROJECT(trDate);
    else
        SELECT_SODROPSHIP_NOPROJECT(trDate);
}

extern "C" void SELECT_SODROPSHIP_PROJECT(Date trDate)
{
    // The flag picks the title, the project column and the filter of the one window class.
    runWindow<batch::DropShipOrders>(true, trDate);
}

extern "C" void SELECT_SODROPSHIP_NOPROJECT(Date trDate)
{
    runWindow<batch::DropShipOrders>(false, trDate);
}
