/*
 * Runs the lot forms and lot pickers over a document line held in shared buffers and compares what
 * they show and save. lineOf stores a document with one line, loads both and empties the lot
 * buffer; lotOnLine then adds a stored lot to that line, so it has to come second. The window
 * opens last, with an Insert request for a new record and without one for a change. A story takes
 * each refusal with expectMessage and carries on in the same window, and the saved rows are read
 * back by the Sys of the line.
 */
#include "platform/suite/settings.h"
#include "records/INLOT.h"
#include "records/INTRANSLOTDTL.h"
#include "tests/lots/lot_documents.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using NewLots = LotFormTest;

TEST_F(NewLots, AReturnBringsANewLotWithinWhatMayStillBeReturned)
{
    // 10 pieces may be returned and the line's lots hold 4: 6 are left.
    lineOf("SRD", "INK", 4, "PCS", 4);
    // Puts the line's 4 pieces in a lot that already exists, which is what brings the 10 down to
    // 6.
    lotOnLine("INK-2402", 4);
    open([] { FINTRANSLOT2(0, 0, 1, 10); },
         [&](Screen form) {
             EXPECT_FALSE(form.isVisible("..."));
             // The ID is checked as soon as it is typed, before OK, and a refused one is cleared
             // from the field.
             form.type("Lot ID:", "INK-2401");
             form.expectMessage("Warning", "Lot ID = INK-2401 for this item is already exist");
             EXPECT_EQ(form.value("Lot ID:"), "");
             // 6.5 is just over the 6 that are left. The refusal leaves the window open with
             // INK-R1 still in it, so only the quantity has to be typed again.
             form.type("Lot ID:", "INK-R1").type("Quantity:", "6.5").press("OK");
             form.expectMessage(
                 "Warning", "Item's quantity for this lot is not enough.|Maximum available quantity = 6 PCS");
             form.type("Quantity:", "6").type("Manual Ref.:", "RMA 12").press("OK");
         },
         WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2402|4|PCS|4", "INK-R1|6|PCS|6"));
}

TEST_F(NewLots, ASerialNumberInStockCannotComeInAgain)
{
    lineOf("SRD", "PRINTER", 1, "PCS", 1);
    open([] { FINTRANSLOT2(0, 0, 0, 0); },
         [&](Screen form) {
             form.type("Lot ID:", "PRN-1001");
             form.expectMessage("Warning", "Lot ID = PRN-1001 for this item is already exist.");
             // The company names unique IDs, which a serial number needs and may share with none.
             form.type("Lot ID:", "PRN-9001").type("Engine No", "E-8002").type("Frame No", "F-1").press("OK");
             form.expectMessage("Warning", "Unique ID 1 is not unique");
             // The lot ID and the frame number stay as typed; only the engine number, which is
             // saved as UniqueID1, had to change.
             form.type("Engine No", "E-9999").press("OK");
         },
         WindowRequest::Insert);
    EXPECT_THAT(
        queryRows("SELECT LotID, UniqueID1 FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1", line.Sys),
        ElementsAre("PRN-9001|E-9999"));
}

// Turns on automatic lot numbering and expiry dates. Prefix L, no date format and 3 digits make
// the first lot L001; the period of 2 in unit 1 makes a received lot expire two months from today.
class NumberedLots : public LotFormTest {
protected:
    void SetUp() override
    {
        // The base goes first: it prepares the screen test and signs CLERK in before the settings
        // are written.
        LotFormTest::SetUp();
        setConfig("IN_UseLotAutonumber ", "1");
        setConfig("IN_ExpDateLot", "1");
        execute(
            "INSERT INTO INLOTAUTONUMBER (ID, Apply2Receiving_, Prefix, DateFormat, Digits, RecExpDateNum,"
            " RecExpUnit) VALUES (1, 1, 'L', '', 3, 2, 1)");
    }
};

TEST_F(NumberedLots, AReceivedLotIsNumberedByTheDatabaseAndExpiresAfterTheSetPeriod)
{
    lineOf("RCV", "INK", 5, "PCS", 5);
    // Worked out by the database, which adds calendar months and stops at the end of a shorter
    // one: 31 December gives the last day of February.
    const auto expiry = query<Date>("SELECT (current_date + interval '2 months')::date");
    open([] { FINTRANSLOT2(0, 0, 0, 0); },
         [&](Screen form) {
             // The form shows a placeholder only. The number L001 is there once the row is saved,
             // so it is checked in the table and not in the window.
             EXPECT_EQ(form.value("Lot ID:"), "Created by System");
             EXPECT_EQ(form.value("Expired Date:"), expiry.dayMonthYear());
             form.type("Quantity:", "5").press("OK");
         },
         WindowRequest::Insert);
    // The date is compared within the query, which gives "t" when the saved expiry equals the
    // expected one.
    EXPECT_THAT(queryRows("SELECT LotID, Qty, Expired = $2 FROM INTRANSLOT WHERE SiteID = 'JKT' AND Sys = $1",
                          line.Sys, expiry),
                ElementsAre("L001|5|t"));
}

TEST_F(NumberedLots, WithoutEditAutoLotThePlaceholderCannotBeTypedOver)
{
    // The row with Granted 0 takes the right away from CLERK, and it has to be there before the
    // form opens.
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('CLERK', 'INTransLot2', 'Edit_AutoLot', 0)");
    lineOf("RCV", "INK", 5, "PCS", 5);
    open([] { FINTRANSLOT2(0, 0, 0, 0); }, [&](Screen form) { EXPECT_TRUE(form.isReadOnly("Lot ID:")); },
         WindowRequest::Insert);
}

TEST_F(NumberedLots, ASetupThatCannotBeReadLetsTheClerkTypeTheLotAndItsExpiry)
{
    lineOf("RCV", "INK", 5, "PCS", 5);
    // With the column renamed, a query that names RecExpUnit fails outright, which is a different
    // case from a setup table that holds no row.
    execute("ALTER TABLE INLOTAUTONUMBER RENAME COLUMN RecExpUnit TO RecExpUnitBefore");
    open([] { FINTRANSLOT2(0, 0, 0, 0); },
         [&](Screen form) {
             // At least one error has to appear on opening, and each one shown must carry the
             // caption "Error"; their number and wording are left open. The list is then emptied
             // so that the checks below start without them.
             ASSERT_FALSE(messages().empty());
             for (const auto& shown : messages()) EXPECT_EQ(shown.caption, "Error");
             messages().clear();
             EXPECT_EQ(form.value("Lot ID:"), "");
             EXPECT_FALSE(form.isReadOnly("Lot ID:"));
             EXPECT_EQ(form.value("Expired Date:"), "");
             execute("ALTER TABLE INLOTAUTONUMBER RENAME COLUMN RecExpUnitBefore TO RecExpUnit");
             form.press("Cancel");
         },
         WindowRequest::Insert);
}

TEST_F(NumberedLots, AnIncompleteNumberingKeepsTheFormShut)
{
    execute("UPDATE INLOTAUTONUMBER SET Digits = 0");
    lineOf("RCV", "INK", 5, "PCS", 5);
    // The form is called directly, with the request set by hand, because it returns before a
    // window comes up and a story would have no screen to work on. The outcome is read from
    // GLOBALRESPONSE and the single message.
    GLOBALREQUEST = WindowRequest::Insert;
    FINTRANSLOT2(0, 0, 0, 0);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().text, "Cannot insert new lot.|Please complete required info in Setup : Set "
                                       "Lot/Serialization Auto Numbering.");
    messages().clear();
}

using KnownLots = LotFormTest;

TEST_F(KnownLots, AReturnTakesAnyLotOfTheItemAndTypesItsQuantity)
{
    // Another shipment takes all of INK-2402; it may still come back.
    lineOf("SHD", "INK", 12, "PCS", 12);
    lotOnLine("INK-2402", 12);
    // This second lineOf replaces the header and line in the buffers, so the form and lotsOfLine
    // work on the return and no longer on the shipment.
    lineOf("SRT", "INK", 4, "PCS", 4);
    lotOnLine("INK-2401", 4);
    open([] { FINTRANSLOTALL(0, 0, 1, 10); },
         [&](Screen form) {
             form.type("Lot ID:", "NOPE");
             form.expectMessage("Warning", "Lot id not found");
             form.type("Lot ID:", "INK-2402");
             // Choosing the lot fills in no quantity; the clerk has to type it.
             EXPECT_EQ(form.value("Quantity:"), "0.00");
             form.type("Quantity:", "6.5").press("OK");
             // The limit comes from the return and not from stock: 10 may come back, INK-2401 has
             // 4 of them, so 6 are left although INK-2402 has nothing in stock.
             form.expectMessage(
                 "Warning",
                 "Item's quantity for this lot is beyond the order.|Maximum order quantity = 6 PCS");
             form.type("Quantity:", "6").press("OK");
         },
         WindowRequest::Insert);
    EXPECT_THAT(lotsOfLine(), ElementsAre("INK-2401|4|PCS|4", "INK-2402|6|PCS|6"));
}

TEST_F(KnownLots, ASerialNumberStillInStockIsRefused)
{
    lineOf("SRT", "PRINTER", 1, "PCS", 1);
    open([] { FINTRANSLOTALL(0, 0, 0, 0); },
         [&](Screen form) {
             // A serial number stands for one piece. PRN-1001 is in stock already, so its maximum
             // of 1 is reached and the field is cleared at once.
             form.type("Lot ID:", "PRN-1001");
             form.expectMessage("Warning", "Maximum Quantity for Lot ID \"PRN-1001\" = 1");
             EXPECT_EQ(form.value("Lot ID:"), "");
         },
         WindowRequest::Insert);
}

using LotDetails = LotFormTest;

TEST_F(LotDetails, DetailsOfALotNeverComeToMoreThanTheLot)
{
    lineOf("SHD", "INK", 10, "PCS", 10);
    lotOnLine("INK-2401", 10);
    execute("INSERT INTO INTRANSLOTDTL (SiteID, Sys, LineNo, LotID, DtlID, Qty, Qty2) VALUES"
            " ('JKT', $1, 1, 'INK-2401', 'A', 4, 0), ('JKT', $1, 1, 'INK-2401', 'B', 3, 0)",
            line.Sys);
    // Reads the table at each call, so the same lambda shows the state after each of the forms
    // below.
    const auto details = [&] {
        return queryRows("SELECT DtlID, Qty, Qty2 FROM INTRANSLOTDTL WHERE SiteID = 'JKT' AND Sys = $1"
                         " ORDER BY DtlID",
                         line.Sys);
    };
    // 3 are left: typing 5 shows 3, and the second unit follows the first when they are one.
    open([] { FINTRANSLOTDTL(10, "PCS", "PCS"); },
         [&](Screen form) {
             EXPECT_FALSE(form.isEnabled("Quantity 2:"));
             // OK without a detail ID saves nothing and gives no message: the window stays open
             // and the focus goes to the empty field.
             form.press("OK");
             EXPECT_TRUE(form.hasFocus("Detail ID:"));
             form.type("Detail ID:", "C").type("Quantity:", "5");
             // The quantity is cut down silently while typing: 10 less A's 4 and B's 3 leaves 3.
             // As both units are PCS, the 3 is saved as the second quantity too.
             EXPECT_EQ(form.value("Quantity:"), "3.00");
             form.press("OK");
         },
         WindowRequest::Insert);
    EXPECT_THAT(details(), ElementsAre("A|4|0", "B|3|0", "C|3|3"));

    // A changed detail may take its own quantity again.
    buffer<INTRANSLOTDTL>().fetch("JKT", line.Sys, 1, "INK-2401", "A");
    // Opened without a request, the form changes the detail just fetched, and its ID, being part
    // of the key, is locked.
    open([] { FINTRANSLOTDTL(10, "PCS", ""); },
         [&](Screen form) {
             EXPECT_TRUE(form.isReadOnly("Detail ID:"));
             // A's own 4 does not count against it: 10 less B's 3 and C's 3 leaves 4, so 9 becomes
             // 4.
             form.type("Quantity:", "9");
             EXPECT_EQ(form.value("Quantity:"), "4.00");
             form.press("OK");
         });

    // A lot that shrank below its details leaves nothing, never less than nothing.
    open([] { FINTRANSLOTDTL(5, "PCS", "BOX"); },
         [&](Screen form) {
             // The details now come to 10 against a lot of 5. The remainder of -5 is held at 0,
             // and D is still saved with that 0.
             form.type("Detail ID:", "D").type("Quantity:", "1");
             EXPECT_EQ(form.value("Quantity:"), "0.00");
             form.press("OK");
         },
         WindowRequest::Insert);
    EXPECT_THAT(details(), ElementsAre("A|4|0", "B|3|0", "C|3|3", "D|0|0"));
}

TEST_F(LotDetails, AnApprovedDocumentTakesNoDetails)
{
    // This document comes from the demo data and not from lineOf. The header is fetched first
    // because its SiteID and Sys are the key for the lot.
    header.fetchWhere(is(header.TrNo, "SHD00001"));
    lot.fetch(header.SiteID, header.Sys, 1, "INK-2403");
    open([] { FINTRANSLOTDTL(6, "PCS", ""); },
         [&](Screen form) {
             // The form opens and takes the ID as usual; the refusal comes with OK.
             form.type("Detail ID:", "X").press("OK");
             form.expectMessage("", "Cannot insert/update lot detail on approved transaction detail");
         },
         WindowRequest::Insert);
}

using LotPickers = LotFormTest;

TEST_F(LotPickers, EachPickerOffersItsLotsOfTheLinesItemPeriodAndLocation)
{
    lineOf("SHD", "INK", 12, "PCS", 12);
    lotOnLine("INK-2402", 12); // all of it: no stock left
    execute("UPDATE INLOTINFO SET IncomingDate = current_date + 1 WHERE LotID = 'INK-2401'");
    const auto lotIDs = [](Screen picker) {
        std::vector<std::string> ids;
        for (const auto& row : picker.rows()) ids.push_back(row.substr(0, row.find('|')));
        return ids;
    };
    // This picker lists lots with stock, so INK-2402 is missing; the next one lists it all the
    // same.
    open(
        SELECTINLOT,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Select Lot");
            EXPECT_THAT(lotIDs(picker), ElementsAre("INK-2401", "INK-2403"));
        },
        WindowRequest::Select);
    open(
        SELECTINLOTALL,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Select INLot");
            EXPECT_THAT(lotIDs(picker), ElementsAre("INK-2401", "INK-2402", "INK-2403"));
            // INK-2401 is to come in tomorrow, after the others.
            picker.chooseEntry("Sort By:", "Incoming Date");
            EXPECT_THAT(lotIDs(picker), ElementsAre("INK-2402", "INK-2403", "INK-2401"));
        },
        WindowRequest::Select);
    const auto response = open([] { SELECTINLOT_PRODORDER("SHD00001  ", 1); },
                               [&](Screen picker) {
                                   EXPECT_THAT(lotIDs(picker), ElementsAre("INK-2403"));
                                   picker.choose("INK-2403").press("&Select");
                               },
                               WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<INLOT>().LotID, "INK-2403");
    // The quotes are part of the number looked for. No document has such a number, so the list is
    // empty.
    open([] { SELECTINLOT_PRODORDER("SHD00001' OR ''='", 1); },
         [&](Screen picker) { EXPECT_THAT(picker.rows(), IsEmpty()); }, WindowRequest::Select);
}

} // namespace
} // namespace kestramole
