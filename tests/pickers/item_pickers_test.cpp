/*
 * Opens the item pickers in turn against the demo data and checks what they list, where they open
 * and what they leave in the record buffers. A test fills the line, header, order line or settings
 * first, because a picker reads them as it opens. It then hands pick() a story that inspects the
 * window and may press a button. Once the window has closed, the test reads the response and the
 * buffers, where the chosen record now stands. The expected rows are those of the demo data, so a
 * change to that data changes the figures here.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "records/INITEM.h"
#include "records/INPRICELIST.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/PSTRANSDTL.h"
#include "records/VPROJECTITEMS.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A clerk on a document line looks its item up; the line, its header and the order line in hand are
/// the thread's buffers, empty unless a test fills them.
class ItemPickers : public ScreenTest {
protected:
    // The buffers belong to the thread and not to the fixture, so values from an earlier test
    // would otherwise decide where a list opens or which columns it shows.
    void SetUp() override
    {
        ScreenTest::SetUp();
        header.clear();
        line.clear();
        orderLine.clear();
        item.clear();
    }

    /// Runs a picker as a chooser does, with the select request; the story sees its window.
    WindowResponse pick(const std::function<void()>& picker, const Screen::Story& story)
    {
        // The answer is Completed when the story presses Select on a row, and Cancelled when it
        // leaves without a choice.
        return open(picker, story, WindowRequest::Select);
    }

    /// The item IDs of the rows listed, by the column of that title.
    static std::vector<std::string> column(Screen& picker, std::string_view title)
    {
        // Any column can be read, not just the item IDs, and the cells come as displayed, so
        // decimals count: "1.0000" is not "1.00". A title that no column bears gives an empty
        // vector, which an emptiness check would accept.
        const auto& list = *picker.window().lists().front();
        std::vector<std::string> cells;
        for (std::size_t column = 0; column < list.columns().size(); ++column)
            if (list.columns()[column].title == title)
                for (std::size_t row = 0; row < list.rowCount(); ++row)
                    cells.push_back(list.cellText(row, column));
        return cells;
    }

    // A picker hides a column by narrowing it, so the column stays in the list with its title and
    // cells. A title that is not found is therefore a mistake in the test: it is recorded as a
    // failure, and the test goes on with false.
    static bool shows(Screen& picker, std::string_view title)
    {
        const auto& list = *picker.window().lists().front();
        for (std::size_t column = 0; column < list.columns().size(); ++column)
            if (list.columns()[column].title == title) return !list.isNarrowed(column);
        ADD_FAILURE() << "No column " << title;
        return false;
    }

    /// Which pair of the partners' own item IDs the picker shows: "supplier", "customer", "both", "none".
    static std::string partnerColumns(Screen& picker)
    {
        // A pair counts only when its ID and its description both show. With Supplier Item ID wide
        // and Supplier Desc narrowed, the supplier's side is treated as hidden.
        const bool supplier = shows(picker, "Supplier Item ID") && shows(picker, "Supplier Desc");
        const bool customer = shows(picker, "Customer Item ID") && shows(picker, "Customer Desc");
        return supplier && customer ? "both" : supplier ? "supplier" : customer ? "customer" : "none";
    }

    // These refer to the buffers that the pickers use themselves, so an assignment in a test
    // reaches the picker without any further call.
    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
    PSTRANSDTL& orderLine = buffer<PSTRANSDTL>();
    INITEM& item = buffer<INITEM>();
};

TEST_F(ItemPickers, ServicesAreOfferedAndTheChosenOneIsLeftInTheItemBuffer)
{
    const auto response =
        pick([] { SELECTSERVICEITEM2(0); },
             [&](Screen picker) {
                 EXPECT_EQ(picker.title(), "Select Service/Cost Item");
                 EXPECT_THAT(column(picker, "Item ID"), ElementsAre("ADVANCE", "FREIGHT", "INSTALL"));
                 EXPECT_FALSE(picker.isVisible("&Insert"));
                 picker.choose("FREIGHT").press("&Select");
             });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(item.ItemID, "FREIGHT");
    EXPECT_EQ(item.Description, "Delivery charge");
    // This picker takes no arguments, so it is passed as it is; the others need a lambda to carry
    // theirs.
    EXPECT_EQ(pick(SELECTSERVICEITEM2_BARCODE, [](Screen picker) { picker.key("Escape"); }),
              WindowResponse::Cancelled);
}

// The line's rules read the item buffer after a lookup, so one left without a choice must not leave the
// last highlighted item there, whether the list opened at the line's item or at its first row.
TEST_F(ItemPickers, ACancelledPickerLeavesTheItemBufferAsItWas)
{
    // Two starting items and two ways out make four rounds.
    for (const auto* lineItem : {"INSTALL", ""}) {
        for (const auto* leave : {"E&xit", "Escape"}) {
            // FREIGHT is neither the line's item nor the highlighted ADVANCE, so whichever of the
            // two slipped into the buffer would be noticed. It is fetched anew each round, so that
            // one failure does not spoil the next round.
            item.fetch("FREIGHT");
            line.ItemID = lineItem;
            const auto response = pick([] { SELECTSERVICEITEM2(0); },
                                       [&](Screen picker) {
                                           picker.choose("ADVANCE");
                                           // One way out is a key and the other a button, and each
                                           // has its own call. The view makes this a comparison of
                                           // text rather than of pointers.
                                           if (std::string_view{leave} == "Escape")
                                               picker.key(leave);
                                           else
                                               picker.press(leave);
                                       });
            EXPECT_EQ(response, WindowResponse::Cancelled);
            EXPECT_EQ(item.ItemID, "FREIGHT") << lineItem << " " << leave;
            // The description is checked as well, since putting back the ID alone would leave a
            // mixed record.
            EXPECT_EQ(item.Description, "Delivery charge") << lineItem << " " << leave;
        }
    }
}

TEST_F(ItemPickers, TheBarcodeShowsWhereItemsHaveBarcodesOfTheirOwn)
{
    // Only mode 2 widens the barcode column of this picker; the two barcode layouts below show it
    // without being given a mode.
    for (const short mode : {0, 1, 2})
        pick([mode] { SELECTSERVICEITEM2(mode); },
             [&](Screen picker) { EXPECT_EQ(shows(picker, "Barcode"), mode == 2) << mode; });
    pick(SELECTSERVICEITEM2_BARCODE, [&](Screen picker) { EXPECT_TRUE(shows(picker, "Barcode")); });
    pick(SELECTITEM_BARCODE, [&](Screen picker) { EXPECT_TRUE(shows(picker, "Barcode")); });
    pick([] { SELECTQJPROJECTITEM_SHIP("P-TOWER", 1); },
         [&](Screen picker) { EXPECT_FALSE(shows(picker, "Barcode")); });
}

TEST_F(ItemPickers, OnlyUnblockedItemsOfTheLoginsItemGroupsAreListed)
{
    pick(SELECTITEM_BARCODE, [&](Screen picker) {
        EXPECT_EQ(picker.title(), "Select Item");
        const auto all = column(picker, "Item ID");
        // The count guards the whole list, while the check for FAX names the one item that must be
        // missing from it.
        EXPECT_EQ(all.size(), 12);
        EXPECT_EQ(std::ranges::count(all, "FAX"), 0); // blocked
    });
    // Both ends of the range are included.
    GLO.RANGE1 = 2;
    GLO.RANGE2 = 3;
    pick(SELECTITEM_BARCODE, [&](Screen picker) {
        EXPECT_THAT(column(picker, "Item ID"), ElementsAre("CHAIR", "FILM", "FOAM", "PRINTER", "TAPE"));
    });
    // No value is both at least 3 and at most 2, so reversed ends give an empty list; the picker
    // does not swap them.
    GLO.RANGE1 = 3;
    GLO.RANGE2 = 2;
    pick(SELECTITEM_BARCODE, [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });
}

TEST_F(ItemPickers, ALimitedLoginSeesOnlyTheItemsOfItsEntities)
{
    // The login's quote is bound as a value and needs no doubling.
    execute("INSERT INTO QJLOGIN (LoginID, Name_, UserLevel, AllRights) VALUES ('O''NEIL', 'Pat', 1, 1)");
    execute("INSERT INTO LOGINENTITIES (LoginID, EntityID) VALUES ('O''NEIL', 'NSD')");
    // The equipment (CHAIR, PRINTER) is no longer dealt in by the login's entity.
    execute("DELETE FROM INGLGROUPDTL WHERE ID = 'EQUIP'");
    as("O'NEIL");
    // Setting "0" ignores the entities and lists all 12 items. Setting "1" drops CHAIR and
    // PRINTER, whose group was deleted above, which leaves 10. Setting "2" leaves this login
    // nothing.
    const struct {
        const char* setting;
        std::size_t listed;
        bool printer;
    } cases[] = {{"0", 12, true}, {"1", 10, false}, {"2", 0, false}};
    for (const auto& [setting, listed, printer] : cases) {
        setConfig("KVL_Item_UserLimited", setting);
        pick(SELECTITEM_BARCODE, [&](Screen picker) {
            const auto items = column(picker, "Item ID");
            EXPECT_EQ(items.size(), listed) << setting;
            // The count alone would also pass if two other items had been dropped, so PRINTER is
            // looked for by name.
            EXPECT_EQ(std::ranges::count(items, "PRINTER"), printer ? 1 : 0) << setting;
        });
    }
}

TEST_F(ItemPickers, TheListOpensAtTheLinesItemElseAtTheOrderLinesItem)
{
    // The line's own item is still empty from SetUp, which is why the order line's item gets its
    // turn.
    orderLine.ItemID = "FREIGHT";
    pick([] { SELECTSERVICEITEM2(0); },
         [&](Screen picker) {
             EXPECT_EQ(picker.value("&Search:"), "FREIGHT");
             // The value positions the list; every item stays in it.
             EXPECT_THAT(column(picker, "Item ID"), ElementsAre("ADVANCE", "FREIGHT", "INSTALL"));
             // The bars tie the match to a whole cell, so a longer ID that contains this one would
             // not do.
             EXPECT_THAT(*picker.highlightedRow(), testing::HasSubstr("|FREIGHT|"));
         });
    // The order line still holds FREIGHT, so this also shows that the line goes first. "INS" is no
    // complete ID: the list opens at the nearest one after it, INSTALL.
    line.ItemID = "INS";
    pick([] { SELECTSERVICEITEM2(0); },
         [&](Screen picker) { EXPECT_THAT(*picker.highlightedRow(), testing::HasSubstr("|INSTALL|")); });
    // The barcode layouts look at the line alone.
    line.ItemID.clear();
    // FREIGHT is still in the order line here, yet the search field stays empty.
    pick(SELECTSERVICEITEM2_BARCODE, [&](Screen picker) {
        EXPECT_EQ(picker.value("&Search:"), "");
        EXPECT_EQ(column(picker, "Item ID").size(), 3);
        EXPECT_TRUE(picker.hasFocus("&Search:"));
    });
}

TEST_F(ItemPickers, PartnersItemIDsShowByTheKindOfDocumentAndOrder)
{
    // The pairs show only while this setting is on; the end of the test turns it off and expects
    // neither.
    setConfig("IN_ShowCustSuppItemID", "1");
    const struct {
        const char* picker;
        // A plain function pointer is enough because the lambdas capture nothing; their arguments
        // are written inside them.
        void (*open)();
        short document;
        short order;
        const char* shown;
    } cases[] = {
        {"services", [] { SELECTSERVICEITEM2(0); }, 3, 0, "customer"},
        {"services", [] { SELECTSERVICEITEM2(0); }, 1, 52, "customer"}, // the customer's rule comes last
        {"services", [] { SELECTSERVICEITEM2(0); }, 5, 0, "supplier"},
        {"services", [] { SELECTSERVICEITEM2(0); }, 20, 0, "both"},
        {"barcodes", SELECTITEM_BARCODE, 20, 0, "supplier"},
        {"barcodes", SELECTITEM_BARCODE, 0, 7, "supplier"},
        {"barcodes", SELECTITEM_BARCODE, 1, 51, "both"},
        {"barcodes", SELECTITEM_BARCODE, 4, 0, "customer"},
        {"price list", [] { SELECTINITEMPL("RETAIL", "N30", "N", 0, 1); }, 5, 0, "both"},
        {"price list", [] { SELECTINITEMPL("RETAIL", "N30", "N", 0, 1); }, 2, 0, "supplier"},
        {"project", [] { SELECTQJPROJECTITEM_SHIP("P-TOWER", 0); }, 7, 0, "supplier"},
        {"project", [] { SELECTQJPROJECTITEM_SHIP("P-TOWER", 0); }, 7, 53, "customer"},
    };
    // Both codes are set in every round, so none is left over from the case before. The same codes
    // can mean different columns: document 20 without an order shows both pairs in the services
    // picker but only the supplier's in the barcode picker.
    for (const auto& [name, picker, document, order, shown] : cases) {
        header.TransCode = document;
        orderLine.TransCode = order;
        pick(picker, [&](Screen window) {
            EXPECT_EQ(partnerColumns(window), shown) << name << " " << document << "/" << order;
        });
    }
    setConfig("IN_ShowCustSuppItemID", "0");
    header.TransCode = 3;
    pick(SELECTITEM_BARCODE, [&](Screen picker) { EXPECT_EQ(partnerColumns(picker), "none"); });
}

TEST_F(ItemPickers, APriceListOffersEachOfItsRowsAndLeavesTheChosenOne)
{
    const auto response =
        pick([] { SELECTINITEMPL("RETAIL", "N30", "N", 0, 1); },
             [&](Screen picker) {
                 EXPECT_EQ(picker.title(), "Select Item from Price List");
                 EXPECT_EQ(picker.value("Price ID:"), "RETAIL");
                 EXPECT_EQ(picker.value("TOP ID:"), "N30");
                 // PEN stands four times because each price row is offered by itself. The
                 // quantities below follow the same row order, so the four PEN rows have 1, 1, 10
                 // and 50.
                 EXPECT_THAT(column(picker, "Item ID"),
                             ElementsAre("FREIGHT", "INK", "PAPER", "PEN", "PEN", "PEN", "PEN", "PRINTER"));
                 EXPECT_THAT(column(picker, "Qty"), ElementsAre("1.0000", "1.0000", "1.0000", "1.0000",
                                                                "1.0000", "10.0000", "50.0000", "1.0000"));
                 // The item ID could not single out a row here, but the quantity 10.0000 occurs
                 // once.
                 picker.choose("10.0000").press("&Select");
             });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(item.ItemID, "PEN");
    // The picker fills the price record along with the item; its quantity of 10 proves which of
    // the four PEN rows was taken.
    const auto& price = buffer<INPRICELIST>();
    EXPECT_EQ(price.UnitID, "PCS");
    EXPECT_EQ(price.Qty, 10_d);
    EXPECT_EQ(price.UnitPrice, 4500_d);
    EXPECT_EQ(price.TOP_ID, "N30");
}

TEST_F(ItemPickers, APriceListsRowsFollowTheLineTypeVersionAndPictures)
{
    pick([] { SELECTINITEMPL("RETAIL", "N30", "T", 0, 1); },
         [&](Screen picker) { EXPECT_THAT(column(picker, "Item ID"), ElementsAre("FREIGHT")); });
    // Each pair spoils one argument and keeps the other valid, so either alone must empty the
    // list.
    for (const auto& [lineType, version] : {std::pair{"X", 1}, std::pair{"N", 0}})
        pick([&] { SELECTINITEMPL("RETAIL", "N30", lineType, 0, version); },
             [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()) << lineType << version; });
    // Quotes in the arguments must be matched as text: the result is an empty list, not a failed
    // query.
    pick([] { SELECTINITEMPL("R'TAIL", "N'30", "N'", 0, 1); },
         [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); });

    GLO.PICTUREPRICE = 4;
    setConfig("IN_QtyFormat", "2");
    // The line's item makes the list open at PAPER, so the highlighted row is the one to examine.
    line.ItemID = "PAPER";
    pick([] { SELECTINITEMPL("RETAIL", "N30", "N", 0, 1); },
         [&](Screen picker) {
             const auto paper = *picker.highlightedRow();
             EXPECT_THAT(paper, testing::HasSubstr("|PAPER|"));
             EXPECT_THAT(paper, testing::HasSubstr("|48,000.0000"));
             // The closing bar matters, as it tells a quantity with two decimals from "1.0000".
             EXPECT_THAT(paper, testing::HasSubstr("|1.00|"));
         });
}

TEST_F(ItemPickers, AProjectOffersTheItemsOfItsBudget)
{
    // A blocked item is not offered for a project either, which leaves CHAIR and PAPER.
    execute("UPDATE INITEM SET Blocked = 1 WHERE ItemID = 'INSTALL'");
    const auto response = pick([] { SELECTQJPROJECTITEM_SHIP("P-TOWER", 2); },
                               [&](Screen picker) {
                                   EXPECT_EQ(picker.title(), "Select Item for Project = P-TOWER");
                                   EXPECT_THAT(column(picker, "Item ID"), ElementsAre("CHAIR", "PAPER"));
                                   EXPECT_THAT(column(picker, "Budget Qty"), ElementsAre("20.00", "200.00"));
                                   EXPECT_THAT(column(picker, "Unit ID"), ElementsAre("PCS", "REAM"));
                                   EXPECT_THAT(column(picker, "SO Qty"), ElementsAre("7.00", "0.00"));
                                   picker.choose("PAPER").press("&Select");
                               });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(item.ItemID, "PAPER");
    // The budget row of the chosen item is left in its own buffer, beside the item record.
    EXPECT_EQ(buffer<VPROJECTITEMS>().Qty, 200_d);

    // The same setting governs this picker's quantities: the chair's 20.00 above becomes 20.0000.
    setConfig("IN_QtyFormat", "4");
    pick([] { SELECTQJPROJECTITEM_SHIP_BARCODE("P-TOWER"); },
         [&](Screen picker) {
             EXPECT_THAT(picker.rows(),
                         ElementsAre("8990000000007|CHAIR|Executive chair, leather|20.0000|PCS",
                                     "8990000000002|PAPER|Copy paper A4, 80 gsm|200.0000|REAM"));
         });
    // A project ID is cut to its ten characters; an empty one has no budget.
    for (const char* project : {"P-TOWER-EXTRA", ""})
        pick([project] { SELECTQJPROJECTITEM_SHIP(project, 0); },
             [&](Screen picker) {
                 // "P-TOWER-EXTRA" becomes "P-TOWER-EX", which is not P-TOWER, so its rows do not
                 // appear. For the empty ID the title simply ends after the equals sign.
                 EXPECT_EQ(picker.title(), "Select Item for Project = " + std::string{project}.substr(0, 10));
                 EXPECT_THAT(picker.rows(), IsEmpty());
             });
}

} // namespace
} // namespace kestramole
