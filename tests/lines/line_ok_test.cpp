/*
 * Presses OK on the form of a shipment line and checks what follows: a refusal with its message
 * and focus, a saved row, or an entry in the exception log. The fixture loads one header and its
 * line into the shared record buffers that the form works on. A test then changes a buffer or the
 * database and opens the form with a story of the clerk's keys. Results are mostly read back with
 * SQL, so they show what was stored and not what a buffer still holds. Order matters: a buffer is
 * changed after the fetch that would overwrite it, and another user's change is made inside the
 * story, once the form is open.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/lines/line_form.h"
#include "src/lines/lines.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A line form's OK and what follows it, on the chair of Budi Karya's shipment that waits for approval:
/// one piece at its base price of 2,000,000, taxed 10 % and 20 % on luxury goods.
class LineOk : public ScreenTest {
protected:
    // The header has to be found first, because its site and Sys are the key of the line. A failed
    // assertion here ends the test before its body runs.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The same login is expected later in Changed_by and in the text of the log.
        as("CLERK");
        // The demo's colour must come from its list; most of these lines need none.
        execute("UPDATE QJSETUP SET DtlLookup1 = 0");
        // The shipment is found by what it is, not by a number. It must be neither approved nor
        // void, or OK would refuse each line before reaching the check that a test is about.
        header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) && is(header.Void_, 0) &&
                          is(header.TransCode, 3) && is(header.TrType, "SHD"));
        ASSERT_TRUE(header.isStored());
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    }

    /// The line form as the shipment form opens it on a type without orders or price lists.
    static std::function<void()> lineForm(short headerRequest = 2, short posMode = 0, short useProject = 0)
    {
        // Captures by value, because the returned function runs after these parameters are gone.
        // The parameters are the arguments that the tests vary; the order arguments stay 0, so a
        // test that needs an order calls FSHIPMENTDTL itself.
        return [=] { FSHIPMENTDTL(headerRequest, 0, 0, 0, 0, useProject, 0, posMode, "C", 0, 0); };
    }

    // Gives access to members that have no caption to press or read. The cast is to a reference,
    // so a window of another kind throws std::bad_cast instead of giving a null pointer.
    static lines::LineForm& formOf(Screen screen) { return dynamic_cast<lines::LineForm&>(screen.window()); }

    /// Cancels a window that OK kept open, saying yes if it asks.
    void cancel(Screen form)
    {
        form.press("Cancel");
        // Some stories leave a change behind and some do not, so the question is expected when a
        // message is waiting and skipped otherwise.
        if (!messages().empty()) form.expectMessage("Cancel", "Are you sure you want to cancel?");
    }

    // Reads one column of the row that the line buffer names at that moment, so the buffer must
    // still hold the key of the line in question. The cast to text keeps the column's decimals: a
    // quantity of 2 comes back as "2.0000".
    std::string stored(std::string_view column)
    {
        // A column name cannot be an SQL parameter, so it is joined into the statement; the
        // callers pass fixed names.
        return query<std::string>("SELECT " + std::string{column} +
                                      "::text FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3",
                                  line.SiteID, line.Sys, line.LineNo);
    }

    // Gives the whole log, oldest entry first, each row as one string with "|" between its
    // columns. A test that compares it must therefore start from an empty log.
    std::vector<std::string> logged()
    {
        return queryRows("SELECT LogText, App, Category, Source FROM QJEXCEPTIONLOG ORDER BY LogID");
    }

    // The form reads this buffer too. A value set here without an UPDATE is what the header form
    // would hold, while the database still has the old one.
    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

// All cases run on the same stored line. Each one spoils the buffers, the setup or the database in
// one way, presses OK, and then checks the message, that the window is still open, the focus, and
// that the row has no clerk stamped on it.
TEST_F(LineOk, EachCheckKeepsTheLineUnsavedWithItsMessageAndTheFocusOnWhatToMend)
{
    struct Case {
        const char* story;
        // Runs after the fetches and before the form opens, so that its changes to the buffers
        // reach the form.
        std::function<void()> prepare;
        std::function<void()> meanwhile; // what another user does while the form is open
        std::function<void()> procedure;
        const char* caption;
        // Null means that no message is expected and the focus alone tells the clerk what is
        // missing. An empty caption beside a text is a message without a caption.
        const char* text;
        // Null leaves the focus unchecked; it does not claim that the focus is nowhere.
        const char* focus;
    };
    // A function that does nothing, because calling an empty std::function would throw.
    const auto none = [] {};
    const Case cases[] = {
        {"the instalment that the line bills is half of SO00005",
         [&] {
             line.OrderNo = "SO00005";
             line.InvSchNo = 1;
         },
         none, lineForm(), "Warning", "Net Amount must be equal with Schedule amount", nullptr},
        {"approved by another user meanwhile", none,
         [&] {
             // Changes the row behind the form's back: the header buffer still says 0. The refusal
             // therefore shows that OK asks the database again.
             execute("UPDATE INTRANSHDR SET Approved = 1 WHERE SiteID = $1 AND Sys = $2", header.SiteID,
                     header.Sys);
         },
         lineForm(), "", "Cannot insert/update approved transaction detail", nullptr},
        {"voided by another user meanwhile", none,
         [&] {
             execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE SiteID = $1 AND Sys = $2", header.SiteID,
                     header.Sys);
         },
         lineForm(), "", "Cannot insert/update voided transaction detail", nullptr},
        {"no location", [&] { line.LocationID = ""; }, none, lineForm(), nullptr, nullptr, "Location ID:"},
        {"no unit", [&] { line.UnitID = ""; }, none, lineForm(), nullptr, nullptr, "Unit ID:"},
        {"a trailer of a stock item", [&] { line.LineType = "T"; }, none, lineForm(), "Warning",
         "Item ID is not available for Trailer Type", "Item ID:"},
        // The line type of a stored line stays as it is: the focus cannot go there.
        {"a trailer at the till", [&] { line.LineType = "T"; }, none, lineForm(2, 1), "Warning",
         "Cannot using Item ID with Trailer Type", nullptr},
        {"film by weight at the till",
         [&] {
             line.ItemID = "FILM";
             line.UnitID = "ROLL";
         },
         none, lineForm(2, 1), "Warning", "Cannot using item FILM.|Because it is use qty2 calculation.",
         "Item ID:"},
        {"pens for a tower whose list has none",
         [&] {
             // Two things make this a project's line: the project in the header buffer, and the 1
             // for useProject handed to the procedure.
             header.ProjectID = "P-TOWER";
             line.ItemID = "PEN";
         },
         none, lineForm(2, 0, 1), "Warning", "Item ID is not available for Project = P-TOWER", "Item ID:"},
        {"no quantity", [&] { line.QT = 0_d; }, none, lineForm(), nullptr, nullptr, "Quantity:"},
        {"pens kept by the piece, sold by the box, with no pieces",
         [&] {
             // The loop does not undo this change of the item. It does no harm as long as no later
             // case uses the pen.
             execute("UPDATE INITEM SET Unit2 = 'PCS' WHERE ItemID = 'PEN'");
             line.ItemID = "PEN";
             line.UnitID = "BOX";
             line.Qty2 = 0_d;
         },
         none, lineForm(), nullptr, nullptr, "Secondary Qty:"},
        {"a rounding that the company does not allow",
         [&] {
             // This limit also stays for the case that follows, but the rounding does not, since
             // the line is fetched again.
             GLO.ROUNDINGPROTECTIONLIMIT = 0_d;
             line.Rounding = 1_d;
         },
         none, lineForm(), "Warning", "Net amount cannot be rounded.", "Rounding:"},
        // The checks come before the window asks for what it still needs.
        {"approved meanwhile, its colour still to be chosen",
         [&] {
             // Not set back by the loop, so a case added below this one would also need a colour
             // before its line could be saved.
             execute("UPDATE QJSETUP SET DtlLookup1 = 1");
             line.String1 = "";
         },
         [&] {
             execute("UPDATE INTRANSHDR SET Approved = 1 WHERE SiteID = $1 AND Sys = $2", header.SiteID,
                     header.Sys);
         },
         lineForm(), "", "Cannot insert/update approved transaction detail", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // Throws away what the case before put into the buffers, such as the project or the order
        // number.
        ASSERT_TRUE(header.fetch(header.SiteID.str(), header.Sys));
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
        c.prepare();
        open(c.procedure, [&](Screen form) {
            c.meanwhile();
            form.press("OK");
            if (c.text) form.expectMessage(c.caption, c.text);
            EXPECT_TRUE(form.window().isOpen());
            if (c.focus) {
                EXPECT_TRUE(form.hasFocus(c.focus));
            }
            // OK has left the window open, and it must be closed before the next case opens its
            // own.
            cancel(form);
        });
        // The checks stamp the clerk on the line before they look at it; nothing of it was saved.
        EXPECT_EQ(stored("Changed_by"), "");
        // Without this the next fetch would bring an approved or void header into the buffer, and
        // its case would be refused for the wrong reason.
        execute("UPDATE INTRANSHDR SET Approved = 0, Void_ = 0 WHERE SiteID = $1 AND Sys = $2", header.SiteID,
                header.Sys);
    }
}

// The shipping unit and quantity are kept if they come to the quantity of the line, and are
// otherwise replaced by the line's own. Two boxes are 2 x 12 = 24 pieces and stay; three would be
// 36, so 24 PCS is saved, as it is for an empty unit or a quantity of 0.
TEST_F(LineOk, ALineThatPassesIsSavedWithItsClerkAndTheQuantityTheListsShow)
{
    // The instalment is half of SO00005, and so is the line.
    const auto instalment =
        query<std::string>("SELECT s.Amount::text FROM PSINVOICESCH s JOIN PSTRANSHDR h USING (SiteID, Sys)"
                           " WHERE h.TrNo = 'SO00005' AND s.No_ = 1");
    // Pens are sold by the piece, and a box holds twelve.
    const struct {
        const char* shippingUnit;
        const char* shippingQty;
        const char* savedUnit;
        const char* savedQty;
    } cases[] = {
        {"", "0", "PCS", "24.0000"},
        {"BOX", "2", "BOX", "2.0000"}, // still the line's 24 pieces
        {"BOX", "3", "PCS", "24.0000"},
        {"PCS", "0", "PCS", "24.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.shippingUnit} + " " + c.shippingQty);
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
        // Writes the full starting state each time, because the round before has saved its own
        // shipping unit and quantity.
        execute("UPDATE INTRANSDTL SET ItemID = 'PEN', UnitID = 'PCS', QT = 24, Qty = 24, UnitPrice = 5000,"
                " GrossAmt = 120000, OrderNo = 'SO00005', InvSchNo = 1, ShippingUnit = $3, ShippingQty = $4"
                " WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1",
                header.SiteID, header.Sys, c.shippingUnit, Decimal::parse(c.shippingQty));
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
        // Set after the fetch, which would overwrite it. The line bills instalment 1, and OK
        // refuses a net amount that differs from the scheduled one.
        line.NetAmt = Decimal::parse(instalment);
        open(lineForm(), [&](Screen form) { form.press("OK"); });
        EXPECT_EQ(stored("ShippingUnit"), c.savedUnit);
        EXPECT_EQ(stored("ShippingQty"), c.savedQty);
        EXPECT_EQ(stored("Changed_by"), "CLERK");
    }
}

TEST_F(LineOk, ALotControlledOrderLineNeedsItsControlQuantityAndNotItsQuantity)
{
    // The fourth argument is useOrder, which lineForm() leaves at 0.
    const auto orderLineForm = [] { FSHIPMENTDTL(2, 0, 0, 1, 0, 0, 0, 0, "C", 0, 0); };
    // The refused pair has to come first: once a round has saved the line, Changed_by stays CLERK
    // and could no longer be expected empty.
    for (const auto& [control, saved] : {std::pair{0_d, false}, std::pair{5_d, true}}) {
        SCOPED_TRACE(control.text());
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
        open(orderLineForm, [&](Screen form) {
            // As the order line and the lot-controlled location give it, before the lots make up its
            // quantity.
            auto& quantities = formOf(form).quantities;
            quantities.usesLotControlQty = true;
            quantities.lotControlled = true;
            formOf(form).line.OrderLineNo = 1;
            // On an ordinary line a quantity of 0 keeps the form open. Here it is 0 in both
            // rounds, so the control quantity alone decides.
            formOf(form).line.QT = 0_d;
            formOf(form).line.Qty2_Inv = control;
            form.press("OK");
            EXPECT_EQ(form.window().isOpen(), !saved);
            // A saved line has already closed its window, which leaves nothing to cancel.
            if (!saved) cancel(form);
        });
        EXPECT_EQ(stored("Changed_by"), saved ? "CLERK" : "");
    }
}

TEST_F(LineOk, AGuardWhoseQuestionFailsRefuses)
{
    open(lineForm(), [&](Screen form) {
        // Renamed once the form is open, so that the failure falls on the question that OK asks.
        // The approval cannot be read, and the line must then be refused, not let through.
        execute("ALTER TABLE INTRANSHDR RENAME COLUMN Approved TO ApprovedBefore");
        form.press("OK");
        // Stops the story here if nothing was reported, since front() on an empty queue is
        // undefined.
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().front().caption, "Stop");
        EXPECT_THAT(messages().front().text, testing::HasSubstr("approved"));
        // Taken off by hand, or cancel() would find this message where it looks for its question.
        messages().pop_front();
        EXPECT_TRUE(form.window().isOpen());
        // Put back before the window is left and before the row is read again.
        execute("ALTER TABLE INTRANSHDR RENAME COLUMN ApprovedBefore TO Approved");
        cancel(form);
    });
    EXPECT_EQ(stored("Changed_by"), "");
}

// With header request 2 the log names the document by its number, with 1 by its site and Sys,
// although the header is the same.
TEST_F(LineOk, APriceChangedByHandIsLoggedAsTheHeaderFormKnowsTheDocument)
{
    const std::string site{header.SiteID.str()};
    const std::string sys = std::to_string(header.Sys);
    const std::string number{header.TrNo.str()};
    struct Case {
        short headerRequest;
        // Goes into DiscPct_. With 1 the changed percentage is what is logged; with 0 it is the
        // discount amount that the clerk typed.
        short usesPercentages;
        std::function<void(Screen)> change;
        std::string text;
    };
    const auto newPrice = [](Screen form) { form.type("Unit Price:", "2200000"); };
    const Case cases[] = {
        {2, 0, newPrice,
         "User CLERK changes INTransDtl (No=" + number + " ItemID=CHAIR) UnitPrice:2000000 to 2200000"},
        {1, 0, newPrice,
         "User CLERK changes INTransDtl (Site=" + site + " Sys=" + sys +
             " ItemID=CHAIR) UnitPrice:2000000 to 2200000"},
        // The second percentage takes 50,000 off as well: the amount follows the percentages, unlogged.
        {2, 1,
         [](Screen form) {
             form.press("Change &Price",
                        [](Screen dialog) { dialog.type("Percentage 2#2", "2.5").press("E&xit"); });
         },
         "User CLERK changes INTransDtl (No=" + number + " ItemID=CHAIR) Pct2:0 to 2.5"},
        {2, 0,
         [](Screen form) {
             form.press("Change &Price",
                        [](Screen dialog) { dialog.type("Discount Amount#2", "1000.5").press("E&xit"); });
         },
         "User CLERK changes INTransDtl (No=" + number + " ItemID=CHAIR) DiscAmt:0 to 1000.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        execute("DELETE FROM QJEXCEPTIONLOG");
        // Takes back what the case before saved. Otherwise the old price in the next text would be
        // 2200000 and not 2000000.
        execute("UPDATE INTRANSDTL SET UnitPrice = 2000000, GrossAmt = 2000000, DiscPct2 = 0, DiscAmt = 0"
                " WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1",
                header.SiteID, header.Sys);
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
        // Stands in the buffer only, so it must follow the fetch.
        line.DiscPct_ = c.usesPercentages;
        open(lineForm(c.headerRequest), [&](Screen form) {
            c.change(form);
            form.press("OK");
        });
        // Exactly one entry may be there, which also proves that an amount worked out from a
        // percentage adds none of its own.
        EXPECT_THAT(logged(), ElementsAre(c.text + "|IN|Transaction|Shipment"));
    }
}

TEST_F(LineOk, OnlyASavedLineThatChangedItsPriceIsLogged)
{
    open(lineForm(), [&](Screen form) {
        form.type("Unit Price:", "2200000");
        // Meanwhile the document was voided: nothing is saved, and nothing logged.
        execute("UPDATE INTRANSHDR SET Void_ = 1 WHERE SiteID = $1 AND Sys = $2", header.SiteID, header.Sys);
        form.press("OK").expectMessage("", "Cannot insert/update voided transaction detail");
        cancel(form);
    });
    // Takes the voiding back, or the second form could not save its remark.
    execute("UPDATE INTRANSHDR SET Void_ = 0 WHERE SiteID = $1 AND Sys = $2", header.SiteID, header.Sys);
    EXPECT_THAT(logged(), IsEmpty());
    // This line is saved, but its price is untouched: a save by itself is not enough for an entry.
    open(lineForm(), [&](Screen form) { form.type("Remarks:", "price as listed").press("OK"); });
    EXPECT_EQ(stored("Remarks"), "price as listed");
    EXPECT_THAT(logged(), IsEmpty());
}

// With this setting the form stays open after OK and takes the next line. The first pen is sold at
// 5,500 instead of 5,000 and is logged. The second keeps the item's price, and an entry for it
// would mean that the first line's change had been carried over.
TEST_F(LineOk, AFormThatStaysOpenLogsEachLineByItsOwnChangesAlone)
{
    setConfig("IN_QuickForm3", "1");
    const auto newLine = [&](Screen form, const char* price) {
        form.type("Item ID:", "PEN").type("Location ID:", "YARD");
        // As the item check takes the item, in its own unit.
        formOf(form).readItem();
        formOf(form).line.UnitID = "PCS";
        form.type("Quantity:", "2");
        // Typed after the item, which brings its own price; null leaves that price as it is.
        if (price) form.type("Unit Price:", price);
        form.press("OK");
    };
    open(
        lineForm(),
        [&](Screen form) {
            newLine(form, "5500");
            newLine(form, nullptr);
            // The second OK has left the form open for yet another line.
            cancel(form);
        },
        WindowRequest::Insert);
    // The shipment also holds the chair, so the new lines are picked by their item, in the order
    // they were entered.
    const auto saved = queryRows("SELECT UnitPrice::text FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2"
                                 " AND ItemID = 'PEN' ORDER BY LineNo",
                                 header.SiteID, header.Sys);
    ASSERT_THAT(saved, ElementsAre("5500.0000", "5000.0000"));
    EXPECT_THAT(logged(), ElementsAre("User CLERK changes INTransDtl (No=" + header.TrNo.str() +
                                      " ItemID=PEN) UnitPrice:5000 to 5500|IN|Transaction|Shipment"));
}

TEST_F(LineOk, ACodeTiedToItsListMustBeOneOfItsCodesThatIsNotBlocked)
{
    execute("UPDATE QJSETUP SET DtlLookup1 = 1");
    // The colour comes from its list; the packing is free text.
    for (const auto* inFront : {"0", "1"}) {
        SCOPED_TRACE(inFront);
        setConfig("Extrafield_infront", inFront);
        // Compares text: two const char pointers compared with == would compare addresses. The
        // setting decides whether the fields stand on the first page or on their own, and each
        // place has its own name for the same caption.
        const std::string colour = inFront == std::string{"1"} ? "Colour" : "Colour#2";
        const std::string packing = inFront == std::string{"1"} ? "Packing" : "Packing#2";
        open(lineForm(), [&](Screen form) {
            auto& extra = formOf(form).extra;
            // On their own page the fields can be reached once that page is turned to.
            if (inFront == std::string{"0"}) formOf(form).tabs.choose(3);
            EXPECT_TRUE(form.isVisible(colour));
            for (const auto* refused : {"GREEN", "PURPLE"}) {
                form.type(colour, refused);
                // Neither a blocked code nor one that the list lacks stays in the entry.
                EXPECT_EQ(form.value(colour), "") << refused;
            }
            form.type(colour, "blue");
            // The code is found whatever its case, but it is kept, and later saved, as the clerk
            // typed it.
            EXPECT_EQ(form.value(colour), "blue");
            EXPECT_EQ(extra.code1.Description, "Blue");
            form.type(packing, "Bubble wrap");
            form.press("OK");
        });
        EXPECT_EQ(stored("String1"), "blue");
        EXPECT_EQ(stored("String2"), "Bubble wrap");
    }
}

TEST_F(LineOk, ACodeBlockedSinceItWasSavedGoesWhenItsListIsLeftWithoutAChoice)
{
    execute("UPDATE QJSETUP SET DtlLookup1 = 1");
    setConfig("Extrafield_infront", "1");
    // The line was saved green, before green was blocked.
    execute("UPDATE INTRANSDTL SET String1 = 'GREEN' WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1",
            header.SiteID, header.Sys);
    // Brings the GREEN written by the statement above into the buffer that the form shows.
    ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    open(lineForm(), [&](Screen form) {
        // Opening the form does not test the code, so a blocked one that was saved earlier is
        // still shown.
        EXPECT_EQ(form.value("Colour"), "GREEN");
        auto& window = formOf(form);
        // Has to be announced before the lookup is used, because the list opens, and must be
        // answered, within that call.
        expectWindow([](Screen colours) { colours.key("Escape"); });
        // Hands the lookup to the window as if it had been pressed. Leaving the list without a
        // choice has the code checked again, and a blocked one is emptied.
        window.accepted(window.extra.codes[0].generalLookup);
        EXPECT_EQ(form.value("Colour"), "");
        cancel(form);
    });
}

TEST_F(LineOk, AWorkedOutPriceCarriesItsAmountsAndTheTrailerTypeIsSavedWithTheLine)
{
    setConfig("QJ_UseTrailerType", "1");
    // Two deliveries, charged as a trailer of the chair at 100,000 each, 10 % VAT.
    execute("UPDATE INTRANSDTL SET ItemID = 'FREIGHT', LineType = 'T', UnitID = 'JOB', QT = 2, Qty = 2,"
            " UnitPrice = 100000, GrossAmt = 200000 WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1",
            header.SiteID, header.Sys);
    ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    open(lineForm(), [&](Screen form) {
        // A dollar is worth 15,000 rupiah: 1,000,000 rupiah come to 66.6667.
        form.press("Calculator", [](Screen calculator) {
            calculator.type("Amount in IDR:", "1000000").chooseEntry("convert into", "USD");
            calculator.press("Convert").press("E&xit");
        });
        // The entry shows two decimals, but the price is kept as 66.6667. The gross amount shows
        // this: 2 x 66.6667 = 133.3334, shown as 133.33, where 2 x 66.67 would give 133.34.
        EXPECT_EQ(form.value("Unit Price:"), "66.67");
        EXPECT_EQ(form.value("Gross Amount:"), "133.33");
        EXPECT_EQ(form.value("Taxable:"), "133.33");
        // The tax is rounded to the cent: 133.3334 and 13.33.
        EXPECT_EQ(form.value("VAT:"), "13.33");
        // 133.3334 + 13.33 = 146.6634, shown with two decimals.
        EXPECT_EQ(form.value("Net Amt:"), "146.66");
        form.press("Tax &Details", [](Screen taxes) {
            EXPECT_THAT(taxes.rows(), ElementsAre("PPN|13.3300"));
            taxes.press("E&xit");
        });
        form.press("Trailer &Type", [](Screen dialog) {
            dialog.chooseEntry("Trailer Type:", "Use AP Temporary Account from Other Supplier");
            dialog.press("E&xit");
        });
        form.press("OK");
    });
    EXPECT_EQ(stored("UnitPrice"), "66.6667");
    EXPECT_EQ(stored("GrossAmt"), "133.3334");
    EXPECT_EQ(stored("TrailerType"), "2");

    // Once the working period is closed the line shows how it is accounted, and that stays.
    execute("UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = $1", GLO.CURRENTPERIOD);
    open(lineForm(), [&](Screen form) {
        form.press("Trailer &Type", [](Screen dialog) {
            EXPECT_EQ(dialog.value("Trailer Type:"), "Use AP Temporary Account from Other Supplier");
            // The type can be looked at but no longer changed.
            EXPECT_FALSE(dialog.isEnabled("Trailer Type:"));
            dialog.press("E&xit");
        });
        cancel(form);
    });
}

// The editor of extra fields saves the stored line by itself, so a price worked out on the form
// beforehand could be saved along with it. The calculator is therefore disabled, and the test
// checks that the colour is stored while price and amount stay as they were.
TEST_F(LineOk, AnApprovedTrailerLineKeepsItsPriceWhateverIsWorkedOutOnIt)
{
    setConfig("QJ_UseTrailerType", "1");
    execute("UPDATE QJSETUP SET DtlLookup1 = 1");
    // Two deliveries of 100,000 each, charged as a trailer of the chair.
    execute("UPDATE INTRANSDTL SET ItemID = 'FREIGHT', LineType = 'T', UnitID = 'JOB', QT = 2, Qty = 2,"
            " UnitPrice = 100000, GrossAmt = 200000 WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1",
            header.SiteID, header.Sys);
    ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    // Set in the buffer alone; the form takes it from there and disables OK.
    header.Approved = 1; // as the header form holds a document approved since
    open(lineForm(), [&](Screen form) {
        EXPECT_FALSE(form.isEnabled("OK"));
        // The calculator would work out a new price, which the editor of extra fields would then save.
        EXPECT_TRUE(form.isVisible("Calculator"));
        EXPECT_FALSE(form.isEnabled("Calculator"));
        // How the trailer is accounted is still shown.
        form.press("Trailer &Type", [](Screen dialog) {
            EXPECT_FALSE(dialog.isEnabled("Trailer Type:"));
            dialog.press("E&xit");
        });
        form.press("&Edit Extra Fields", [](Screen editor) { editor.type("Colour", "BLUE").press("OK"); });
        cancel(form);
    });
    // The line form was cancelled, so the colour can only have come from the editor's own OK.
    EXPECT_EQ(stored("String1"), "BLUE");
    EXPECT_EQ(stored("UnitPrice"), "100000.0000");
    EXPECT_EQ(stored("GrossAmt"), "200000.0000");
}

TEST_F(LineOk, TheExtraFieldsOfAnApprovedLineChangeInTheirEditorAlone)
{
    // The fixture switches the list off; here it is needed, since the colour's description comes
    // from it.
    execute("UPDATE QJSETUP SET DtlLookup1 = 1");
    header.Approved = 1; // as the header form holds a document approved since
    open(lineForm(), [&](Screen form) {
        EXPECT_FALSE(form.isEnabled("OK"));
        form.press("&Edit Extra Fields", [](Screen editor) { editor.type("Colour", "BLUE").press("OK"); });
        // The form behind the editor follows at once, with the code and its description.
        EXPECT_EQ(form.value("Colour#2"), "BLUE");
        EXPECT_EQ(formOf(form).extra.code1.Description, "Blue");
        // Another clerk changes the colour meanwhile; an edit dropped shows the line as it is stored now.
        execute("UPDATE INTRANSDTL SET String1 = 'BLACK' WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1",
                header.SiteID, header.Sys);
        form.press("&Edit Extra Fields", [](Screen editor) {
            editor.type("Colour", "blue");
            editor.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
        });
        // Neither the BLUE saved before nor the blue just dropped is shown: the form has read the
        // row again.
        EXPECT_EQ(form.value("Colour#2"), "BLACK");
        EXPECT_EQ(formOf(form).extra.code1.Description, "Black");
        cancel(form);
    });
    EXPECT_EQ(stored("String1"), "BLACK");
    // Where the fields stand on the first page and their own page is not shown, the editor is still there.
    setConfig("Extrafield_infront", "1");
    open(lineForm(), [&](Screen form) {
        ASSERT_TRUE(form.isVisible("&Edit Extra Fields"));
        // The row holds BLACK at this point, so finding BLUE at the end proves that this second
        // edit was saved.
        form.press("&Edit Extra Fields", [](Screen editor) { editor.type("Colour", "BLUE").press("OK"); });
        EXPECT_EQ(form.value("Colour"), "BLUE");
        cancel(form);
    });
    EXPECT_EQ(stored("String1"), "BLUE");
}

} // namespace
} // namespace kestramole
