#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "tests/lots/lot_documents.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr short noOrder = 0;
constexpr short salesOrder = 1;
constexpr short deliveryOrder = 2;

/// The shipment line form's lot form, opened for a new lot line.
std::function<void()> outgoing(short orderMode, double lineQtyLimit, short workOrderMode = 0)
{
    return [=] { FINTRANSLOT_OUT(0, 0, orderMode, lineQtyLimit, workOrderMode); };
}

using OutgoingLots = LotFormTest;

TEST_F(OutgoingLots, ALotProposesItsStockInTheLineUnitAndIsSaved)
{
    lineOf("SHD", "INK", 2, "BOX", 24);
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            EXPECT_EQ(form.title(), "Record will be Added");
            EXPECT_EQ(form.value("Item ID:"), "INK");
            form.type("Lot ID:", "INK-2402");
            // Its 12 pieces are one box of the line's unit, not 12 boxes.
            EXPECT_EQ(form.value("Quantity:"), "1.00");
            EXPECT_EQ(form.value("Inventory Qty:"), "12.00");
            EXPECT_FALSE(form.value("Expired Date:").empty());
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2402|1|BOX|12"));
}

TEST_F(OutgoingLots, AnInventoryQuantityTypedIsKeptWhenTheUnitChanges)
{
    lineOf("SHD", "INK", 2, "BOX", 24);
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            form.type("Lot ID:", "INK-2401").type("Inventory Qty:", "15");
            form.chooseEntry("Unit ID", "PCS");
            EXPECT_EQ(form.value("Quantity:"), "15.00");
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2401|15|PCS|15"));
}

TEST_F(OutgoingLots, ATransferWhoseDestinationCannotBeReadStillOpensAsOneWithoutLots)
{
    lineOf("TRF", "INK", 2, "BOX", 24);
    line.LocationID2 = "QA";
    line.update();
    execute("ALTER TABLE INLOCATION RENAME COLUMN UseLot_ TO UseLotBefore");
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            ASSERT_EQ(messages().size(), 1);
            EXPECT_EQ(messages().front().caption, "File Error");
            messages().clear();
            EXPECT_TRUE(form.isVisible("Manual Ref.:"));
            execute("ALTER TABLE INLOCATION RENAME COLUMN UseLotBefore TO UseLot_");
            form.press("Cancel");
        },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), IsEmpty());
    // Read again, the inspection bay keeps lots: the lot's own reference is that of the source.
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            EXPECT_TRUE(form.isVisible("Manual Ref. of From Location:"));
            form.press("Cancel");
        },
        WindowRequest::Insert);
}

TEST_F(OutgoingLots, AQuantityBeyondTheLotIsRefusedWithTheMaximum)
{
    lineOf("SHD", "INK", 2, "BOX", 24);
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            form.type("Lot ID:", "INK-2402").type("Quantity:", "1.5");
            EXPECT_EQ(form.value("Inventory Qty:"), "18.00");
            form.press("OK");
            form.expectMessage(
                "Warning", "Item's quantity for this lot is not enough.|Maximum available quantity = 12 PCS");
            EXPECT_TRUE(form.hasFocus("Quantity:"));
            form.type("Quantity:", "-1");
            EXPECT_EQ(form.value("Quantity:"), "0.00");
            form.press("OK");
            // No quantity at all is refused without a word.
            EXPECT_TRUE(form.hasFocus("Quantity:"));
        },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), IsEmpty());
}

TEST_F(OutgoingLots, EachLotEnteredSetsTheMaximumAfresh)
{
    lineOf("SHD", "INK", 2, "BOX", 24);
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            // The smaller lot first, then the larger one: the larger one's 24 pieces may be taken.
            form.type("Lot ID:", "INK-2402").type("Lot ID:", "INK-2401").type("Quantity:", "1.5");
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2401|1.5|BOX|18"));
}

TEST_F(OutgoingLots, AnOrderLineCapsEachLotByWhatTheLineMayStillTake)
{
    // The line may take 10 pieces and its lots hold 4: 6 are left, whatever the lot's 24 pieces.
    struct Case {
        const char* name;
        std::function<void()> form;
    };
    const Case cases[] = {
        {"sales order", outgoing(salesOrder, 10)},
        {"delivery order", outgoing(deliveryOrder, 10)},
        {"work order", outgoing(noOrder, 10, 1)},
        {"any line, delivery order", [] { FINTRANSLOT(0, 0, deliveryOrder, 10); }},
    };
    lineOf("SHD", "INK", 4, "PCS", 4);
    lotOnLine("INK-2402", 4);
    for (const auto& [name, form] : cases) {
        SCOPED_TRACE(name);
        open(
            form,
            [&](Screen window) {
                window.type("Lot ID:", "INK-2401");
                EXPECT_EQ(window.value("Quantity:"), "24.00");
                window.press("OK");
                window.expectMessage(
                    "Warning",
                    "Item's quantity for this lot is not enough.|Maximum available quantity = 6 PCS");
                answer(Button::Yes);
                window.press("Cancel");
                window.expectMessage("Cancel", "Are you sure you want to cancel?");
            },
            WindowRequest::Insert);
    }
    // Without an order the lot's stock alone bounds it.
    open(
        outgoing(noOrder, 10),
        [&](Screen window) { window.type("Lot ID:", "INK-2401").type("Quantity:", "20").press("OK"); },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2401|20|PCS|20", "INK-2402|4|PCS|4"));
}

TEST_F(OutgoingLots, ALineTakenFromAnOrderWithoutLotsTakesThemUpToItsQuantity)
{
    // The order named no lots: the line came with the order's 12 pieces, and the clerk gives their lot.
    lineOf("SHP", "INK", 12, "PCS", 12);
    open(
        outgoing(salesOrder, 12),
        [&](Screen window) { window.type("Lot ID:", "INK-2401").type("Quantity:", "12").press("OK"); },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2401|12|PCS|12"));
}

TEST_F(OutgoingLots, LotsSavedWhileTheFormStaysOpenCountAgainstTheLinesRoom)
{
    setConfig("IN_QuickFormLot", "1");
    lineOf("SHD", "INK", 4, "PCS", 4);
    open(
        outgoing(salesOrder, 6),
        [&](Screen form) {
            form.type("Lot ID:", "INK-2401").type("Quantity:", "4").press("OK");
            EXPECT_EQ(form.value("Lot ID:"), "");
            form.type("Lot ID:", "INK-2402").type("Quantity:", "4").press("OK");
            form.expectMessage(
                "Warning", "Item's quantity for this lot is not enough.|Maximum available quantity = 2 PCS");
            form.type("Quantity:", "2").press("OK");
            form.press("Cancel");
        },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2401|4|PCS|4", "INK-2402|2|PCS|2"));
}

TEST_F(OutgoingLots, AnUnknownLotIsForgottenWithWhatItBrought)
{
    // Another shipment takes all of INK-2402.
    lineOf("SHD", "INK", 12, "PCS", 12);
    lotOnLine("INK-2402", 12);
    lineOf("SHD", "INK", 1, "PCS", 1);
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            form.type("Lot ID:", "INK-2401");
            const auto expiry = form.value("Expired Date:");
            form.type("Lot ID:", "NOPE");
            form.expectMessage("Warning", "Lot id not found");
            EXPECT_EQ(form.value("Lot ID:"), "");
            EXPECT_EQ(form.value("Expired Date:"), "");
            EXPECT_TRUE(form.hasFocus("Lot ID:"));
            // The lot typed again is checked again, and brings its expiry back.
            form.type("Lot ID:", "INK-2401");
            EXPECT_EQ(form.value("Expired Date:"), expiry);

            form.type("Lot ID:", "INK-2402");
            form.expectMessage("Warning", "Stock of lot id is empty");
            EXPECT_EQ(form.value("Lot ID:"), "INK-2401");

            // A lot line without a lot is never saved.
            form.type("Lot ID:", "");
            form.expectMessage("Warning", "Lot id not found");
            form.press("OK");
            EXPECT_TRUE(form.hasFocus("Lot ID:"));
        },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), IsEmpty());
}

TEST_F(OutgoingLots, EnterOnTheLotSavesItUnlessTheSettingSendsTheFocusToTheQuantity)
{
    lineOf("SHD", "INK", 1, "PCS", 1);
    open(
        outgoing(noOrder, 0), [&](Screen form) { form.typeAndEnter("Lot ID:", "INK-2403"); },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2403|12|PCS|12"));

    setConfig("ClosingLotWindow", "1");
    lineOf("SHD", "INK", 1, "PCS", 1);
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            form.typeAndEnter("Lot ID:", "INK-2401");
            EXPECT_TRUE(form.hasFocus("Quantity:"));
        },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), IsEmpty());
}

TEST_F(OutgoingLots, ALotTheLineHasAlreadyIsRefused)
{
    lineOf("SHD", "INK", 2, "PCS", 2);
    lotOnLine("INK-2401", 1);
    lot.clear();
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            form.type("Lot ID:", "INK-2401").type("Quantity:", "1").press("OK");
            form.expectMessage("Warning", "Lot id already exist");
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2401|1|PCS|1"));
}

TEST_F(OutgoingLots, AChangedLotLineKeepsItsLotAndMayTakeItsOwnQuantityAgain)
{
    lineOf("SHD", "INK", 12, "PCS", 12);
    lotOnLine("INK-2402", 12);
    open(outgoing(salesOrder, 12), [&](Screen form) {
        EXPECT_EQ(form.title(), "Record will be Changed");
        EXPECT_TRUE(form.isReadOnly("Lot ID:"));
        EXPECT_FALSE(form.isEnabled("..."));
        // The lot has nothing left beside these 12, and the line may take no more than 12.
        form.type("Quantity:", "13").press("OK");
        form.expectMessage("Warning",
                           "Item's quantity for this lot is not enough.|Maximum available quantity = 12 PCS");
        form.type("Quantity:", "10").press("OK");
    });
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2402|10|PCS|10"));
}

TEST_F(OutgoingLots, ApprovedAndVoidedDocumentsTakeNoLots)
{
    // The ink shipped and posted today, and the foam voided before anybody approved it.
    header.fetchWhere(is(header.TrNo, "SHD00001"));
    line.fetch(header.SiteID, header.Sys, 1);
    lot.clear();
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            form.press("OK");
            form.expectMessage("", "Cannot insert/update lot on approved transaction detail");
        },
        WindowRequest::Insert);

    lot.fetch(header.SiteID, header.Sys, 1, "INK-2403");
    open(outgoing(noOrder, 0), [&](Screen form) { EXPECT_FALSE(form.isEnabled("OK")); });

    header.fetchWhere(is(header.Void_, 1) && is(header.TransCode, 3));
    line.fetch(header.SiteID, header.Sys, 1);
    lot.clear();
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            form.press("OK");
            form.expectMessage("", "Cannot insert/update lot on voided transaction detail");
        },
        WindowRequest::Insert);
}

TEST_F(OutgoingLots, ASerialNumberIsOnePieceWithItsUniqueIDs)
{
    lineOf("SHD", "PRINTER", 1, "PCS", 1);
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            EXPECT_TRUE(form.isReadOnly("Quantity:"));
            EXPECT_EQ(form.value("Quantity:"), "1.00");
            EXPECT_FALSE(form.isEnabled("Unit ID"));
            form.type("Lot ID:", "PRN-1001");
            EXPECT_EQ(form.value("Engine No"), "E-8001");
            EXPECT_EQ(form.value("Frame No"), "F-10001");
            // Coming back to the window does not free the serial number's unit.
            form.window().windowEvent(WindowEvent::FocusRegained);
            EXPECT_FALSE(form.isEnabled("Unit ID"));
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_THAT(queryRows("SELECT LotID, Qty, UniqueID1, UniqueID2 FROM INTRANSLOT WHERE SiteID = 'JKT'"
                          " AND Sys = $1",
                          line.Sys),
                ElementsAre("PRN-1001|1|E-8001|F-10001"));
}

TEST_F(OutgoingLots, TheDestinationReferenceIsForSupervisorsWhenItIsRestricted)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES"
            " ('CLERK', 'fINTransLot_Out', 'Restrict_RefToLocTrf', 1),"
            " ('ADMIN', 'fINTransLot_Out', 'Restrict_RefToLocTrf', 1)");
    lineOf("SHD", "INK", 1, "PCS", 1);
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            EXPECT_TRUE(form.isVisible("Manual Ref. of To Location:"));
            EXPECT_FALSE(form.isEnabled("Manual Ref. of To Location:"));
        },
        WindowRequest::Insert);
    as("ADMIN");
    open(
        outgoing(noOrder, 0),
        [&](Screen form) {
            form.type("Lot ID:", "INK-2401")
                .type("Manual Ref. of To Location:", "RACK 7")
                .type("Quantity:", "1");
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_EQ(
        query<std::string>("SELECT ManualRef FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", line.Sys),
        "RACK 7");
}

TEST_F(OutgoingLots, APriceListMustPriceTheWholeLinesNewQuantity)
{
    // The counter promotion prices pens only.
    lineOf("SHL", "INK", 1, "PCS", 1, "PROMO");
    open([] { FINTRANSLOT_OUT(1, 0, noOrder, 0, 0); },
         [&](Screen form) {
             form.type("Lot ID:", "INK-2401").type("Quantity:", "1").press("OK");
             form.expectMessage("Warning", "Price List is not available");
             form.press("Cancel");
             form.expectMessage("Cancel", "Are you sure you want to cancel?");
         },
         WindowRequest::Insert);
    lineOf("SHL", "INK", 1, "PCS", 1, "RETAIL");
    open([] { FINTRANSLOT_OUT(1, 0, noOrder, 0, 0); },
         [&](Screen form) { form.type("Lot ID:", "INK-2401").type("Quantity:", "1").press("OK"); },
         WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2401|1|PCS|1"));
}

TEST_F(OutgoingLots, WithoutAccessNoLotFormOpensNotEvenForAnInsert)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'fINTransLot_Out', 'Access', 0)");
    lineOf("SHD", "INK", 1, "PCS", 1);
    GLOBALREQUEST = WindowRequest::Insert;
    FINTRANSLOT_OUT(0, 0, noOrder, 0, 0);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
}

/// The lots that one line of one document used, as the other modules' documents refer to them.
using OrderLineLots = LotFormTest;

TEST_F(OrderLineLots, OnlyALotOfTheReferencedLineIsTakenAndItsQuantityIsTyped)
{
    lineOf("SHD", "INK", 4, "PCS", 4);
    execute("UPDATE INTRANSDTL SET ROTNo = 'DO-7' WHERE SiteID = 'JKT' AND Sys = $1", line.Sys);
    line.reload();
    lotOnLine("INK-2402", 4);
    open([] { FINTRANSLOT_IO("SHD00001  ", 1, 10); },
         [&](Screen form) {
             // In stock here, but never on the shipment's first line.
             form.type("Lot ID:", "INK-2401");
             form.expectMessage("Warning", "Lot id not found");
             form.type("Lot ID:", "INK-2403");
             EXPECT_EQ(form.value("Quantity:"), "0.00");
             form.type("Quantity:", "7").press("OK");
             form.expectMessage(
                 "Warning", "Item's quantity for this lot is not enough.|Maximum available quantity = 6 PCS");
             form.type("Quantity:", "6").press("OK");
         },
         WindowRequest::Insert);
    EXPECT_THAT(queryRows("SELECT LotID, Qty, OrderRefNo FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1",
                          line.Sys),
                ElementsAre("INK-2402|4|", "INK-2403|6|DO-7"));
}

} // namespace
} // namespace kestramole
