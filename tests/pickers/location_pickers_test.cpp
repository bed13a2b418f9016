/*
 * Opens the pickers of stock locations for shipments, services, sales returns and legal documents,
 * and checks which locations each offers, with what figures and in what order. The fixture adds
 * awkward stock to the demo data, and line() fills the buffers that the pickers read, so it must
 * run before a picker opens; settings and globals must be in place by then too. A story inspects
 * the open window, and the choice is read afterwards from the location buffer. The two choosers
 * are tested by the name of the window they open. The legal document's picker takes its site from
 * a buffer of its own instead of the line.
 */
#include "platform/suite/globals.h"
#include "platform/suite/location_windows.h"
#include "platform/suite/settings.h"
#include "platform/ui/native_list.h"
#include "records/INITEM.h"
#include "records/INLOCATION.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/LS_LEGALDOCHIST.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

#include <QHeaderView>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

// Fixture whose extra stock gives the filters something to leave out: without pens in QA, TRANSIT,
// OLD and SHOP, a shipment list would lack those locations whether or not it filtered them.
class LocationPickers : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Besides the demo's stock, pens lie where no shipment may take them from: at inspection, in
        // transit, in a blocked location and in the shop of the other entity; and on the assembly bench.
        for (const auto* location : {"QA", "TRANSIT", "OLD", "SHOP", "WIP"}) stock("PEN", location, 5);
    }

    // Puts opening stock into period 1, one before the period of the lines that line() builds, so
    // it counts as stock on hand for them. The values are bound, so an ID with a quote can be
    // passed as it is.
    static void stock(const char* item, const char* location, int quantity)
    {
        execute("INSERT INTO INOPENINGSTOCK (ItemID, LocationID, PeriodID, Qty, COGSUnit, COGSUnit2)"
                " VALUES ($1, $2, 1, $3, 1000, 0.07)",
                item, location, quantity);
    }

    /// A line of this month at Jakarta, of the demo entity, as the detail-line form holds it.
    static void line(std::string_view item, std::string_view location = "", std::string_view site = "JKT")
    {
        // Clearing first matters where a test calls this in a loop: nothing of the previous line
        // or its header may remain.
        auto& header = buffer<INTRANSHDR>();
        header.clear();
        header.EntityID = "NSD";
        auto& detail = buffer<INTRANSDTL>();
        detail.clear();
        detail.SiteID = site;
        detail.ItemID = item;
        detail.PeriodID = 2;
        detail.LocationID = location;
        // The location goes into both the line and the location buffer, so the list opens at it
        // whichever of the two a picker reads. Without a location this also wipes the ID left by
        // an earlier choice.
        buffer<INLOCATION>().LocationID = location;
        buffer<INITEM>().fetch(item);
    }

    /// The locations that a picker lists: each row's first cell.
    static std::vector<std::string> listed(const Screen& window)
    {
        // The first bar ends the location ID; a row without a bar would be taken whole.
        std::vector<std::string> locations;
        for (const auto& row : window.rows()) locations.push_back(row.substr(0, row.find('|')));
        return locations;
    }

    // Opens the picker, copies its locations and leaves without a choice. The copy is made inside
    // the story because the window exists only that long.
    std::vector<std::string> listed(void (*picker)())
    {
        std::vector<std::string> locations;
        open(
            picker, [&](Screen window) { locations = listed(window); }, WindowRequest::Select);
        return locations;
    }

    // The list itself is needed for what the rows do not tell: whether a column is narrowed, and
    // the native widget behind it.
    static Browse& listIn(Screen& window) { return *window.window().lists().front(); }
};

TEST_F(LocationPickers, ShipmentChooserOpensThePickerOfTheItemAndTheNetStockSetting)
{
    // A service goes to the services picker whatever the setting. For a stock item 0 opens the
    // picker without figures, and any other value tried, -1 included, the one with them.
    const struct {
        const char* item;
        short calculateNetStock;
        const char* picker;
    } cases[] = {
        {"FREIGHT", 1, "SelectLocation_ServicesShip"}, {"FREIGHT", 0, "SelectLocation_ServicesShip"},
        {"PEN", 0, "SelectLocation_ItemBalShip_NC"},   {"PEN", 1, "SelectLocation_ItemBalShip"},
        {"PEN", -1, "SelectLocation_ItemBalShip"},
    };
    for (const auto& chosen : cases) {
        line(chosen.item);
        buffer<INITEM>().clear(); // the chooser reads the line's item itself
        GLO.CALCULATENETSTOCK = chosen.calculateNetStock;
        // Starts empty in each round, so a chooser that opened nothing would fail the comparison
        // below.
        std::string opened;
        const auto response = open(
            IN_CHOOSE_LOCATIONSHIP, [&](Screen picker) { opened = picker.window().procedureName(); },
            WindowRequest::Select);
        EXPECT_EQ(opened, chosen.picker) << chosen.item << " " << chosen.calculateNetStock;
        // The story presses nothing, and a window left like that answers Cancelled.
        EXPECT_EQ(response, WindowResponse::Cancelled);
    }
}

TEST_F(LocationPickers, ShipmentLineSeesTheFiguresOfItsItemWhereItMayLeaveFrom)
{
    line("PEN", "YARD");
    const auto response = open(
        SELECTLOCATION_ITEMBALSHIP,
        [&](Screen picker) {
            // For MAIN the figures run 600 on hand less 320, which gives 280. The assembly bench
            // is listed too: its type does not bar it from shipping, as transit does.
            EXPECT_EQ(picker.title(), "Select LocationID");
            // Surabaya's stock is of another site; inspection, transit, blocked and the shop's are left out.
            EXPECT_THAT(picker.rows(), ElementsAre("MAIN|Main store||PCS|600.00|320.00|280.00|0.00|280.00",
                                                   "WIP|Assembly bench||PCS|5.00|0.00|5.00|0.00|5.00",
                                                   "YARD|Loading yard||PCS|10.00|0.00|10.00|0.00|10.00"));
            // The highlighted row is optional, and this matcher fails cleanly when there is none
            // instead of reading an empty value.
            EXPECT_THAT(picker.highlightedRow(), testing::Optional(StartsWith("YARD|")));
            // The choice differs from YARD, where the list opened, so the buffer cannot pass with
            // the value that line() put there.
            picker.choose("WIP").press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<INLOCATION>().LocationID, "WIP");
    // line() sets only the ID, so the description shows that the picker loaded the chosen record.
    EXPECT_EQ(buffer<INLOCATION>().Description, "Assembly bench");
}

TEST_F(LocationPickers, WithoutNetStockTheShipmentLineSeesTheQuantityOnHandAlone)
{
    line("PEN");
    open(
        SELECTLOCATION_ITEMBALSHIP_NC,
        [&](Screen picker) {
            // The locations are the same as with figures, and the quantity equals the first figure
            // there; just the columns after it are gone.
            EXPECT_THAT(picker.rows(),
                        ElementsAre("MAIN|Main store||PCS|600.00", "WIP|Assembly bench||PCS|5.00",
                                    "YARD|Loading yard||PCS|10.00"));
            picker.press("E&xit");
        },
        WindowRequest::Select);
}

TEST_F(LocationPickers, TheUsersEntitiesAndTheLoginsRightsBoundTheLocations)
{
    // With "0" the list keeps to the header's entity, NSD, although the range below reaches to
    // NSR. With "1" the range counts and adds SHOP, but only for a login that has rights to that
    // entity.
    const struct {
        const char* login;
        const char* acrossEntities;
        std::vector<std::string> locations;
    } cases[] = {
        {"ADMIN", "0", {"MAIN", "WIP", "YARD"}},
        {"ADMIN", "1", {"MAIN", "SHOP", "WIP", "YARD"}},
        // The clerk may not work for the shop's entity, whatever the range.
        {"CLERK", "1", {"MAIN", "WIP", "YARD"}},
    };
    for (const auto& user : cases) {
        as(user.login);
        GLO.ENTITY1 = "NSD";
        GLO.ENTITY2 = "NSR";
        setPreserved("SO_Lookup_Bremtal", user.acrossEntities);
        line("PEN");
        EXPECT_EQ(listed(SELECTLOCATION_ITEMBALSHIP), user.locations) << user.login << user.acrossEntities;
        // The services picker shows no stock at all, yet it must keep to the same entities and
        // rights.
        EXPECT_EQ(listed(SELECTLOCATION_SERVICESSHIP), user.locations) << user.login << user.acrossEntities;
    }
}

TEST_F(LocationPickers, ShipmentPickersKeepToTheUsersRangeOfWarehouses)
{
    // Warehouses whose IDs sort before "0" and after "zzzz", beyond the range that a user has by default.
    execute("INSERT INTO INWAREHOUSE (ID, SiteID, EntityID) VALUES ('-W', 'JKT', 'NSD'), ('ZZZZZ', 'JKT', "
            "'NSD')");
    execute("INSERT INTO INLOCATION (LocationID, WarehouseID, CapacityM3) VALUES ('LOW', '-W', 0), "
            "('HIGH', 'ZZZZZ', 0)");
    // The new locations need some stock, or the shipment picker would leave them out for that
    // reason and the range would go untested.
    stock("PEN", "LOW", 1);
    stock("PEN", "HIGH", 1);
    // The order of the cases matters: the null case relies on the default range, and once a later
    // case has stored its own, that one stays. The last range, from WH-K, leaves out WH-JKT with
    // MAIN, WIP and YARD. It is still in force for the return picker after the loop, which lists
    // those locations all the same.
    const struct {
        const char* lowest;
        const char* highest;
        std::vector<std::string> locations;
    } cases[] = {
        {nullptr, nullptr, {"MAIN", "WIP", "YARD"}},
        {"-", "zzzzz", {"HIGH", "LOW", "MAIN", "WIP", "YARD"}},
        {"WH-K", "zzzzz", {"HIGH"}},
    };
    for (const auto& range : cases) {
        if (range.lowest) {
            setPreserved("IN:RangeLoc1", range.lowest);
            setPreserved("IN:RangeLoc2", range.highest);
        }
        line("PEN");
        EXPECT_EQ(listed(SELECTLOCATION_ITEMBALSHIP_NC), range.locations) << range.lowest;
        EXPECT_EQ(listed(SELECTLOCATION_SERVICESSHIP), range.locations) << range.lowest;
    }
    // A sales return comes back to any warehouse of the site.
    EXPECT_EQ(listed(SELECTLOCATION_SRET_NC),
              (std::vector<std::string>{"HIGH", "LOW", "MAIN", "QA", "WIP", "YARD"}));
}

TEST_F(LocationPickers, SettingsChooseTheDecimalsAndTheExpiryColumn)
{
    line("INK");
    // The tails differ by picker because one shows five figures and the other only the quantity.
    // The first case has four decimals and a narrowed expiry column; the second has two decimals
    // and the column in view.
    const struct {
        const char* decimals;
        const char* expiry;
        const char* figuresWithFigures;
        const char* figuresWithQuantity;
        bool expiryShown;
    } cases[] = {
        {"4", "0", "|PCS|48.0000|12.0000|36.0000|0.0000|36.0000", "|PCS|48.0000", false},
        {"3", "", "|PCS|48.00|12.00|36.00|0.00|36.00", "|PCS|48.00", true},
    };
    for (const auto& settings : cases) {
        setConfig("IN_QtyFormat3", settings.decimals);
        setConfig("IN_ShowExpiredLocation", settings.expiry);
        const std::pair<void (*)(), const char*> pickers[] = {
            {SELECTLOCATION_ITEMBALSHIP, settings.figuresWithFigures},
            {SELECTLOCATION_ITEMBALSHIP_NC, settings.figuresWithQuantity},
        };
        for (const auto& [picker, figures] : pickers)
            open(
                picker,
                [&](Screen window) {
                    // An assertion is needed here because the next line takes the first row. It
                    // ends only this story, not the test.
                    ASSERT_EQ(window.rows().size(), 1);
                    EXPECT_THAT(window.rows().front(),
                                AllOf(StartsWith("MAIN|Main store|"), EndsWith(figures)));
                    // Column 2 is the expiry column. Narrowing hides it but keeps its text, so the
                    // date below can be checked in both cases.
                    EXPECT_EQ(listIn(window).isNarrowed(2), !settings.expiryShown);
                    // The earliest expiry of the lots in stock stands in its column.
                    EXPECT_EQ(listIn(window).cellText(0, 2),
                              formatted(query<Date>("SELECT current_date + 180"), "@d6-"));
                },
                WindowRequest::Select);
    }
}

TEST_F(LocationPickers, LotsCanBeSeenOnlyWhereALotControlledItemIsKeptByLot)
{
    stock("INK", "YARD", 5); // kept there without lots, as the yard keeps none
    line("INK");
    open(
        SELECTLOCATION_ITEMBALSHIP,
        [&](Screen picker) {
            // MAIN is visited twice with YARD between, so the button must follow the highlighted
            // row in both directions, not just switch off once.
            EXPECT_TRUE(picker.choose("MAIN").isEnabled("&Lot"));
            EXPECT_FALSE(picker.choose("YARD").isEnabled("&Lot"));
            EXPECT_TRUE(picker.choose("MAIN").isEnabled("&Lot"));
            // The second story runs in the lot window, opened on top of the picker. Its lots of
            // 24, 12 and 12 add up to the 48 on hand at MAIN.
            picker.press("&Lot", [](Screen lots) {
                EXPECT_THAT(lots.rows(), ElementsAre(AllOf(StartsWith("INK-2401|"), EndsWith("|24.00")),
                                                     AllOf(StartsWith("INK-2402|"), EndsWith("|12.00")),
                                                     AllOf(StartsWith("INK-2403|"), EndsWith("|12.00"))));
            });
            // The picker is as it was, on the same row.
            EXPECT_THAT(picker.highlightedRow(), testing::Optional(StartsWith("MAIN|")));
        },
        WindowRequest::Select);

    // Other items leave the button as it is until the list is found empty.
    const struct {
        const char* item;
        void (*picker)();
        bool enabled;
    } cases[] = {
        {"PEN", SELECTLOCATION_ITEMBALSHIP_NC, true},
        {"FAX", SELECTLOCATION_ITEMBALSHIP_NC, false},
        {"FREIGHT", SELECTLOCATION_SERVICESSHIP, true},
    };
    for (const auto& item : cases) {
        line(item.item);
        open(
            item.picker,
            [&](Screen picker) { EXPECT_EQ(picker.isEnabled("&Lot"), item.enabled) << item.item; },
            WindowRequest::Select);
    }
    line("FREIGHT", "", "SBY");
    // The services picker does not ask for stock, so its list can be emptied only by taking away
    // the site's usable locations.
    execute("UPDATE INLOCATION SET Blocked = 1 WHERE LocationID = 'SBY'");
    open(
        SELECTLOCATION_SERVICESSHIP, [&](Screen picker) { EXPECT_FALSE(picker.isEnabled("&Lot")); },
        WindowRequest::Select);
}

TEST_F(LocationPickers, ServicesMayBeDeliveredFromAnyUsableLocationOfTheSite)
{
    line("INSTALL", "MAIN");
    open(
        SELECTLOCATION_SERVICESSHIP,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Location");
            // No quantity appears, as a service has no stock; the warehouse stands in the second
            // column instead.
            EXPECT_THAT(picker.rows(), ElementsAre("MAIN|WH-JKT|Main store", "WIP|WH-JKT|Assembly bench",
                                                   "YARD|WH-JKT|Loading yard"));
            picker.press("Exit");
        },
        WindowRequest::Select);
}

TEST_F(LocationPickers, SortByListSortsByTheColumnOfTheEntryAndTheButtonReverses)
{
    line("PEN");
    open(
        SELECTLOCATION_ITEMBALSHIP,
        [&](Screen picker) {
            // The quantities are 5, 10 and 600. Sorted as text, 10.00 would come before 5.00 and
            // YARD would lead, so the expected order also proves a numeric sort.
            picker.type("Sort By:", "Qty On Hand");
            EXPECT_THAT(listed(picker), ElementsAre("WIP", "YARD", "MAIN"));
            // The button has no short caption to go by and is found by this text, in which the bar
            // is part of the string.
            picker.press("Click again for reverse sorting,|without changing the sort by.");
            EXPECT_THAT(listed(picker), ElementsAre("MAIN", "YARD", "WIP"));
        },
        WindowRequest::Select);
}

TEST_F(LocationPickers, ReturnLineWithFiguresListsOnlyLocationsWhereTheItemHasStock)
{
    // The yard's pens all leave, so its figures are nothing, and the return may still come back there.
    const int shipment =
        query<int>("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, EntityID)"
                   " VALUES ('JKT', 2, 3, 'SHD', current_date, 'NSD') RETURNING Sys");
    // Ten pens leave in period 2, the period of the line, and the yard's opening stock was 10, so
    // its balance comes to 0.00.
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty)"
            " VALUES ('JKT', $1, 'PEN', 'YARD', 10, 'PCS', 10)",
            shipment);
    // The assembly bench has pens and would be listed otherwise, so its absence below is due to
    // the block alone.
    execute("UPDATE INLOCATION SET Blocked = 1 WHERE LocationID = 'WIP'");
    line("PEN", "QA");
    open(
        SELECTLOCATION_SRET,
        [&](Screen picker) {
            // Goods awaiting inspection may come back; blocked, transit and the shop's locations may not.
            EXPECT_THAT(picker.rows(),
                        ElementsAre("MAIN|WH-JKT|Main store|600.00|320.00|280.00|0.00|280.00|PCS",
                                    "QA|WH-JKT|Inspection bay|5.00|0.00|5.00|0.00|5.00|PCS",
                                    "YARD|WH-JKT|Loading yard|0.00|0.00|0.00|0.00|0.00|PCS"));
            EXPECT_THAT(picker.highlightedRow(), testing::Optional(StartsWith("QA|")));
            // A row whose figures are all nothing can still be chosen.
            picker.choose("YARD").press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(buffer<INLOCATION>().LocationID, "YARD");

    // Without figures every usable location is offered, stock or none.
    line("FAX");
    EXPECT_EQ(listed(SELECTLOCATION_SRET_NC), (std::vector<std::string>{"MAIN", "QA", "YARD"}));
    // FAX has no stock record at any of these locations, unlike the yard's pens with their balance
    // of nothing, so this list is empty.
    EXPECT_EQ(listed(SELECTLOCATION_SRET), std::vector<std::string>{});
}

TEST_F(LocationPickers, ReturnFiguresTakeTheirDecimalsFromTheReturnSetting)
{
    // The shipment setting stays at "4" throughout. If the return picker read it by mistake, the
    // round with "3" would still show four decimals.
    setConfig("IN_QtyFormat3", "4");
    line("PEN");
    for (const auto* decimals : {"4", "3"}) {
        setConfig("IN_QtyFormat4", decimals);
        open(
            SELECTLOCATION_SRET,
            [&](Screen picker) {
                EXPECT_EQ(picker.rows().front(),
                          decimals == std::string{"4"}
                              ? "MAIN|WH-JKT|Main store|600.0000|320.0000|280.0000|0.0000|280.0000|PCS"
                              : "MAIN|WH-JKT|Main store|600.00|320.00|280.00|0.00|280.00|PCS");
            },
            WindowRequest::Select);
    }
}

TEST_F(LocationPickers, ReturnChooserOpensThePickerOfTheNetStockSettingOrNone)
{
    line("PEN");
    // Unlike the shipment chooser, this one opens the picker with figures for 1 only; 2 and -1
    // open nothing, which the empty name stands for.
    const struct {
        short calculateNetStock;
        const char* picker;
    } cases[] = {{0, "SelectLocation_SRet_NC"}, {1, "SelectLocation_SRet"}, {2, ""}, {-1, ""}};
    for (const auto& chosen : cases) {
        GLO.CALCULATENETSTOCK = chosen.calculateNetStock;
        std::string opened;
        // Set beforehand to a value that leaving a picker would not give, so an untouched response
        // can be told from a cancelled one.
        GLOBALRESPONSE = WindowResponse::Completed;
        // A window is announced only where one is due, since for 2 and -1 none will come to run
        // the story.
        if (*chosen.picker) expectWindow([&](Screen picker) { opened = picker.window().procedureName(); });
        // The chooser is called directly here and not through open(), so the request has to be set
        // by hand.
        GLOBALREQUEST = WindowRequest::Select;
        CHOOSESELECTLOCATION_SRET();
        EXPECT_EQ(opened, chosen.picker);
        // With no picker the answer stays what it was.
        EXPECT_EQ(GLOBALRESPONSE, *chosen.picker ? WindowResponse::Cancelled : WindowResponse::Completed);
    }
}

TEST_F(LocationPickers, ItemsAndSitesWithQuotesMatchLiterally)
{
    // Copies the whole record of PEN and replaces two fields: in the merge the right-hand keys
    // win. They are in lower case because PostgreSQL folds unquoted column names. The doubled
    // quote reaches the table as a single one.
    execute("INSERT INTO INITEM SELECT (jsonb_populate_record(NULL::INITEM, to_jsonb(i) || "
            "'{\"itemid\": \"O''RING\", \"barcode\": \"\"}')).* FROM INITEM i WHERE ItemID = 'PEN'");
    stock("O'RING", "YARD", 3);
    line("O'RING");
    // Only YARD has stock of the new item, so any further row would mean that the quoted ID
    // matched too much.
    EXPECT_EQ(listed(SELECTLOCATION_ITEMBALSHIP), std::vector<std::string>{"YARD"});
    EXPECT_EQ(listed(SELECTLOCATION_SRET), std::vector<std::string>{"YARD"});

    execute("INSERT INTO QJSITE (SiteID, Description) VALUES ('J''KT', 'Quoted')");
    execute("INSERT INTO INWAREHOUSE (ID, SiteID, EntityID) VALUES ('WH-Q', 'J''KT', 'NSD')");
    execute("INSERT INTO INLOCATION (LocationID, WarehouseID, CapacityM3) VALUES ('QUOTED', 'WH-Q', 0)");
    // This picker takes its site from the legal document's buffer; the line's site, still JKT,
    // plays no part.
    buffer<LS_LEGALDOCHIST>().SiteID = "J'KT";
    EXPECT_EQ(listed(SELECTLOCATION2), std::vector<std::string>{"QUOTED"});
}

TEST_F(LocationPickers, LegalDocumentSeesEveryLocationOfItsSiteAndTheWorkingEntity)
{
    auto& history = buffer<LS_LEGALDOCHIST>();
    history.SiteID = "JKT";
    // The list opens at the location in this buffer, here a blocked one, which the shipment
    // pickers would not even show.
    buffer<INLOCATION>().LocationID = "OLD";
    const auto response = open(
        SELECTLOCATION2,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Location");
            // Blocked and transit locations too, their type and blocked flag as numbers.
            EXPECT_THAT(picker.rows(), ElementsAre("MAIN|WH-JKT|Main store|1|A||||||1,200.00|0",
                                                   "OLD|WH-JKT|Old annex|1|C||||||200.00|1",
                                                   "QA|WH-JKT|Inspection bay|1|A||||||50.00|0",
                                                   "TRANSIT|WH-JKT|Goods in transit|2|||||||0.00|0",
                                                   "WIP|WH-JKT|Assembly bench|3|B||||||40.00|0",
                                                   "YARD|WH-JKT|Loading yard|1|B||||||300.00|0"));
            EXPECT_THAT(picker.highlightedRow(), testing::Optional(StartsWith("OLD|")));
            picker.choose("TRANSIT").press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    // A transit location can be chosen as well as seen.
    EXPECT_EQ(buffer<INLOCATION>().LocationID, "TRANSIT");

    // The shop is of the other entity, and Surabaya's store of the other site.
    GLO.CURRENTENTITYID = "NSR";
    EXPECT_EQ(listed(SELECTLOCATION2), std::vector<std::string>{"SHOP"});
    // The site is changed through the reference, so the picker sees it at its next opening.
    // Without a site there are no locations, rather than those of all sites.
    history.SiteID = "";
    EXPECT_EQ(listed(SELECTLOCATION2), std::vector<std::string>{});
}

TEST_F(LocationPickers, SomePickersKeepTheUsersColumnWidths)
{
    line("PEN");
    // For returns, the picker without figures keeps the widths while the one with figures does
    // not.
    const struct {
        void (*picker)();
        bool kept;
    } cases[] = {
        {SELECTLOCATION_SRET_NC, true}, {SELECTLOCATION_SERVICESSHIP, true}, {SELECTLOCATION2, true},
        {SELECTLOCATION_SRET, false},   {SELECTLOCATION_ITEMBALSHIP, false},
    };
    const auto header = [](Screen& window) { return listIn(window).native()->horizontalHeader(); };
    for (const auto& member : cases) {
        int widened = 0;
        open(
            member.picker,
            [&](Screen window) {
                // Adding to the present width makes sure the new one differs from what the picker
                // sets by itself, so an equal width on the second opening can only have been kept.
                widened = header(window)->sectionSize(0) + 77;
                header(window)->resizeSection(0, widened);
            },
            WindowRequest::Select);
        // Opening the picker again is the actual test: the comparison must be true for those that
        // keep widths and false for the others.
        open(
            member.picker,
            [&](Screen window) { EXPECT_EQ(header(window)->sectionSize(0) == widened, member.kept); },
            WindowRequest::Select);
    }
}

} // namespace
} // namespace kestramole
