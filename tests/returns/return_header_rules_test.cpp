/*
 * Drives the sales return window through scripted stories and checks what a return's header
 * accepts, refuses or puts back. A new return gets its type from a global before the window opens,
 * while the tests on an existing return fetch it into the shared header buffer and open the window
 * for change. Settings and table changes that a rule depends on are mostly made before the window
 * opens; a few are made inside the story, to alter the data under an open return. Results are read
 * from the screen, from the messages and straight from the database.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "records/INTRANSHDR.h"
#include "src/returns/returns.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

// A clerk's new return at Jakarta, against the demo's shipped orders: SO00023 of Jakarta, a week old,
// bought by C001 on terms N30 from AGUS; SO00032 of Surabaya, which carried a gift.
class ReturnHeaderRules : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
    }

    // The type reaches the window through GLO.INTRTYPE and not through the call, so it has to be
    // set before open. The story runs while the window is open; code after newReturn sees the
    // state once it has closed.
    WindowResponse newReturn(std::string_view type, const Screen::Story& story)
    {
        GLO.INTRTYPE = type;
        return open([] { FSALESRETURN(0); }, story, WindowRequest::Insert);
    }

    /// Leaves a new return unsaved, which takes what it downloaded with it.
    void dropNew(Screen form)
    {
        // The reply is given before the button is pressed, because the question comes up while
        // Cancel is still being handled.
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    }

    // Counts rows in the table, not lines on the screen, so it also sees the lines of a return
    // whose header has not been saved yet. The site is fixed to JKT, the only one these tests
    // count lines for.
    int linesOf(int sys)
    {
        return query<int>("SELECT count(*) FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", sys);
    }

    // A reference to the record buffer that the window works on, not a copy. Stories read from it
    // what the window has just filled in, and the tests that change a return fetch the record into
    // it first.
    INTRANSHDR& header = buffer<INTRANSHDR>();
};

TEST_F(ReturnHeaderRules, TheOrderGivesTheReturnItsPartiesAndDownloadsItsShippedGoodsWhenAsked)
{
    int sys = 0;
    newReturn("SRT", [&](Screen form) {
        // Copied out of the buffer so that the count after the window has closed does not depend
        // on what the buffer holds by then.
        sys = header.Sys;
        form.type("Order No:", "SO00023");
        EXPECT_EQ(form.value("Bill To Customer:"), header.CustBillTo.str());
        EXPECT_FALSE(header.CustBillTo.empty());
        EXPECT_TRUE(form.isReadOnly("Bill To Customer:")) << "the order's customer pays";
        EXPECT_FALSE(form.isEnabled("TOP ID:"));
        EXPECT_EQ(linesOf(header.Sys), 0) << "the box is not ticked";
        EXPECT_TRUE(form.isEnabled("OK"));

        form.press("Download all shipped item from SO");
        // The lines are in the table as soon as the button is pressed, before any OK. That is why
        // cancelling has to remove them again, which the last check of this test confirms.
        EXPECT_GT(linesOf(header.Sys), 0);
        EXPECT_FALSE(form.isEnabled("Download all shipped item from SO"));

        // With lines present the order is fixed: another number brings a warning and SO00023
        // returns to the field.
        form.type("Order No:", "SO00031");
        // A return's rules warn with the exclamation icon.
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().front().icon, Icon::Exclamation);
        form.expectMessage("Warning", "It cannot be changed");
        EXPECT_EQ(form.value("Order No:"), "SO00023");
        dropNew(form);
    });
    EXPECT_EQ(linesOf(sys), 0);
}

TEST_F(ReturnHeaderRules, AnOrderThatCannotBeReturnedAgainstPutsThePreviousOneBackSilently)
{
    // Moves SO00031 to an entity other than NSD. Taking the smallest such ID from QJENTITY spares
    // the test from naming one.
    execute("UPDATE PSTRANSHDR SET EntityID = (SELECT min(EntityID) FROM QJENTITY WHERE EntityID <> 'NSD')"
            " WHERE TrNo = 'SO00031'");
    newReturn("SRT", [&](Screen form) {
        // A valid order goes in first, so that restoring the previous value can be told apart from
        // merely emptying the field.
        form.type("Order No:", "SO00023");
        form.type("Order No:", "SO00031");
        EXPECT_EQ(form.value("Order No:"), "SO00023") << "of another entity";
        form.type("Order No:", "SO99999");
        EXPECT_EQ(form.value("Order No:"), "SO00023");
        dropNew(form);
    });
}

TEST_F(ReturnHeaderRules, AnOrderWithAGiftIsRefusedWhereTheCompanySaysSo)
{
    setConfig("AR_DoNotSOwithGift", "1");
    newReturn("SRT", [&](Screen form) {
        form.type("Order No:", "SO00032");
        form.expectMessage("Warning", "Can not return from SO with gift");
        // No order had been accepted before, so the value put back is the empty one.
        EXPECT_EQ(form.value("Order No:"), "");
        form.type("Order No:", "SO00023");
        EXPECT_EQ(form.value("Order No:"), "SO00023") << "the next order is judged by its own gift";
        dropNew(form);
    });
}

TEST_F(ReturnHeaderRules, OkWantsTheNumberOfATypeNumberedByHand)
{
    execute("UPDATE QJTRTYPE SET Numbering = '1' WHERE TrType = 'SRD'");
    // Temporary numbers begin with a colon and are left out, so only returns with a real number
    // count. The first OK must save nothing and the second one return: with 5 before, the count
    // afterwards has to be 6.
    const auto before =
        query<int>("SELECT count(*) FROM INTRANSHDR WHERE TransCode = 4 AND TrNo NOT LIKE ':%'");
    newReturn("SRD", [&](Screen form) {
        form.type("Bill To Customer:", "C002");
        form.press("OK");
        EXPECT_TRUE(form.hasFocus("No:"));
        EXPECT_EQ(form.value("No:"), "") << "the temporary number is no number";
        // The second OK saves and ends the story, so there is nothing to drop here.
        form.type("No:", "RET-7").press("OK");
    });
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE TransCode = 4 AND TrNo NOT LIKE ':%'"),
              before + 1);
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE TrNo = 'RET-7'"), 1);
}

TEST_F(ReturnHeaderRules, OkRefusesAnOrderThatCanNoLongerBeReturnedAgainst)
{
    newReturn("SRT", [&](Screen form) {
        form.type("Order No:", "SO00023");
        // Shows that the order was acceptable when it was chosen, so the later refusal can only
        // come from the check that OK makes again.
        ASSERT_TRUE(form.isEnabled("OK"));
        // Meanwhile everything that the order shipped has come back.
        skipConsistencyCheck();
        // A line that shipped 10 now has 10 returned, which leaves nothing to give back. The
        // update writes the quantity alone, with no return document behind it, hence the skipped
        // consistency check.
        execute("UPDATE PSTRANSDTL SET QtyReturned = QtyShipped"
                " WHERE (SiteID, Sys) IN (SELECT SiteID, Sys FROM PSTRANSHDR WHERE TrNo = 'SO00023')");
        form.press("OK");
        form.expectMessage("Warning", "Cannot choose invalid order no!");
        EXPECT_TRUE(form.hasFocus("Order No:"));
        dropNew(form);
    });
}

TEST_F(ReturnHeaderRules, OkRefusesATypeWithoutAValidApprovalSet)
{
    // The warning quotes this value, so the 0 set here is the 0 expected in the message text.
    execute("UPDATE QJTRTYPE SET ApprovalSetID = '0' WHERE TrType = 'SRD'");
    newReturn("SRD", [&](Screen form) {
        form.type("Bill To Customer:", "C002");
        form.press("OK");
        form.expectMessage("Warning", "Access denied !|Approval Set for \" 0 \" is not valid.");
        dropNew(form);
    });
}

// Each lower bound is tried one day too early. For an order of the 10th, the 9th is refused and
// the 10th itself is accepted. After a refusal the field goes back to the date it opened with.
TEST_F(ReturnHeaderRules, TheDateStaysWithinThePeriodAndComesNoEarlierThanTheOrder)
{
    const auto periodStart = query<Date>("SELECT Date1 FROM QJPERIOD WHERE PeriodID = $1", GLO.CURRENTPERIOD);
    const auto periodEnd = query<Date>("SELECT Date2 FROM QJPERIOD WHERE PeriodID = $1", GLO.CURRENTPERIOD);
    const auto ordered = query<Date>("SELECT TrDate FROM PSTRANSHDR WHERE TrNo = 'SO00023'");
    newReturn("SRT", [&](Screen form) {
        const auto today = form.value("Date/Time:");
        form.type("Order No:", "SO00023");
        form.type("Date/Time:", (periodStart + -1).dayMonthYear());
        form.expectMessage("Warning", "Transaction Date must be between " + periodStart.dayMonthYear() +
                                          " and " + periodEnd.dayMonthYear() + " for this period");
        EXPECT_EQ(form.value("Date/Time:"), today);
        form.type("Date/Time:", (ordered + -1).dayMonthYear());
        form.expectMessage("Warning", "Sales Return date must be later than or equal with order date (" +
                                          ordered.dayMonthYear() + ")");
        EXPECT_EQ(form.value("Date/Time:"), today);
        form.type("Date/Time:", ordered.dayMonthYear());
        EXPECT_EQ(form.value("Date/Time:"), ordered.dayMonthYear()) << "the order's own day";
        // An accepted date is carried over to the expected delivery as well.
        EXPECT_EQ(form.value("Expected Delivery:"), ordered.dayMonthYear());
        dropNew(form);
    });
}

TEST_F(ReturnHeaderRules, AReturnIsDatedNoEarlierThanTheShipmentsItGivesBack)
{
    constexpr int demoReturn = 3; // SRJ00001, which gives back goods of today's shipment SHJ00001
    // The approval is taken off the demo return before it is opened for change; the other tests
    // that edit this return begin the same way.
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND Sys = $1",
        demoReturn);
    const auto shipped = query<Date>("SELECT TrDate FROM INTRANSHDR WHERE TrNo = 'SHJ00001'");
    // The window opened for change works on the record in the buffer, so the fetch has to come
    // first. If it fails, the assertion ends the test before the window opens.
    ASSERT_TRUE(header.fetch("JKT", demoReturn));
    open([] { FSALESRETURN(0); },
         [&](Screen form) {
             form.type("Date/Time:", (shipped + -1).dayMonthYear());
             form.expectMessage("Warning",
                                "Sales Return date must be later than maximum shipment date.|Maximum "
                                "shipment date = " +
                                    shipped.dayMonthYear());
             // The return bears the same day as its shipment, so the restored date equals the
             // shipment's.
             EXPECT_EQ(form.value("Date/Time:"), shipped.dayMonthYear());
         },
         WindowRequest::Change);
}

TEST_F(ReturnHeaderRules, APeriodWithoutRatesShowsNoneRatherThanThoseOfThePeriodBefore)
{
    constexpr int demoReturn = 3;
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND Sys = $1",
        demoReturn);
    // A copy of each of the return's periods, without a single rate.
    execute("INSERT INTO QJXRPERIOD (XRPeriod, Date1, Date2, XRType)"
            " SELECT XRPeriod + 88, Date1, Date2, XRType FROM QJXRPERIOD WHERE XRPeriod IN (2, 102)");
    // One round per exchange rate group of the window. An empty warning means that the change of
    // period passes without a message.
    struct Case {
        const char* period;
        const char* typed;
        const char* warning;
    };
    // The typed numbers are the copies made above: 2 + 88 = 90 for the first group and 102 + 88 =
    // 190 for the second.
    const Case cases[] = {
        {"Exchange Rate ID:", "90",
         "Commercial Currency Rate for Exchange Rate Period = 90 had not been set"},
        {"Exchange Rate ID:#2", "190", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.period);
        // Both groups use the same labels, and "#2" picks the second field of a name. The suffix
        // is taken from the period's label, so the rates are read from the group whose period was
        // typed.
        const std::string group = std::string_view{each.period}.ends_with("#2") ? "#2" : "";
        // The previous round typed another period, so the record is read afresh for each case.
        ASSERT_TRUE(header.fetch("JKT", demoReturn));
        open([] { FSALESRETURN(0); },
             [&](Screen form) {
                 // The rates must differ from zero at the start, or the zeros expected after the
                 // change would prove nothing.
                 EXPECT_NE(form.value("Standard Exchange Rate:" + group), "0.0000");
                 EXPECT_NE(form.value("Currency Rate:" + group), "0.0000");
                 form.type(each.period, each.typed);
                 if (*each.warning) form.expectMessage("Warning", each.warning);
                 EXPECT_EQ(form.value(each.period), each.typed);
                 EXPECT_EQ(form.value("Standard Exchange Rate:" + group), "0.0000");
                 EXPECT_EQ(form.value("Currency Rate:" + group), "0.0000");
                 // Without the rate of its currency the return cannot be saved.
                 if (*each.warning) {
                     EXPECT_FALSE(form.isEnabled("OK"));
                 }
             },
             WindowRequest::Change);
    }
}

TEST_F(ReturnHeaderRules, ANumberTypedByHandMustNotBeAnotherDocuments)
{
    execute("UPDATE QJTRTYPE SET Numbering = '1' WHERE TrType = 'SRD'");
    newReturn("SRD", [&](Screen form) {
        // SRJ00001 belongs to a return of another type, so the number is compared beyond the type
        // being entered. The check comes on typing, without waiting for OK, and it empties the
        // field.
        form.type("No:", "SRJ00001");
        form.expectMessage("Warning", "Transaction No already exists");
        EXPECT_EQ(form.value("No:"), "");
        EXPECT_TRUE(form.hasFocus("No:"));
        dropNew(form);
    });
}

// The type is switched inside one open window, so the fields have to appear and vanish with each
// choice and not just when the window opens.
TEST_F(ReturnHeaderRules, TheTypeDecidesWhetherTheReturnNamesItsOrder)
{
    newReturn("SRD", [&](Screen form) {
        EXPECT_FALSE(form.isVisible("Order No:"));
        form.chooseEntry("Type:", "Return against a sales order");
        EXPECT_TRUE(form.isVisible("Order No:"));
        EXPECT_TRUE(form.isVisible("Download all shipped item from SO"));
        EXPECT_FALSE(form.isVisible("Project ID:"));
        form.chooseEntry("Type:", "Project return against an order");
        EXPECT_TRUE(form.isVisible("Project ID:"));
        form.chooseEntry("Type:", "Return against several orders");
        EXPECT_FALSE(form.isVisible("Order No:")) << "the lines name the orders";
        dropNew(form);
    });
}

TEST_F(ReturnHeaderRules, AProjectMustBeOpenAndStaysOnceTheReturnHasLines)
{
    newReturn("SRJ", [&](Screen form) {
        form.type("Project ID:", "P-DONE");
        EXPECT_EQ(form.value("Project ID:"), "") << "a closed project is not taken";
        form.type("Project ID:", "P-NONE");
        EXPECT_EQ(form.value("Project ID:"), "");
        form.type("Project ID:", "P-SCHOOL");
        EXPECT_EQ(form.value("Project ID:"), "P-SCHOOL");
        EXPECT_TRUE(form.isEnabled("Order No:")) << "the project's orders may now be chosen";
        // Puts a line straight into the table under the unsaved return's Sys. Description and unit
        // come from the item, so without an item TAPE no row would be added and the project would
        // stay free to change.
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, Description, LocationID, QT,"
                "                        UnitID, Qty)"
                " SELECT 'JKT', $1, 1, 4, ItemID, Description, 'YARD', 1, Inventory_Unit, 1 FROM INITEM"
                " WHERE ItemID = 'TAPE'",
                header.Sys);
        form.type("Project ID:", "P-TOWER");
        form.expectMessage("Warning", "It cannot be changed");
        EXPECT_EQ(form.value("Project ID:"), "P-SCHOOL");
        dropNew(form);
    });
}

TEST_F(ReturnHeaderRules, TheEntityStaysWithTheLinesUnlessOrdersAreLookedUpAcrossEntities)
{
    setConfig("UseClearEntityOnTRType_", "1");
    constexpr int demoReturn = 3;
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND Sys = $1",
        demoReturn);
    ASSERT_TRUE(header.fetch("JKT", demoReturn));
    open([] { FSALESRETURN(0); },
         [&](Screen form) {
             // The demo return already has lines, so no line needs to be added before the entity
             // is refused.
             form.chooseEntry("Entity ID:", "NSR");
             form.expectMessage("Warning", "Cannot change entity. This transaction has detail(s)");
             EXPECT_EQ(form.value("Entity ID:"), "NSD");
         },
         WindowRequest::Change);
}

TEST_F(ReturnHeaderRules, ClearingTheInvoiceDiscountByHandAsksBeforeTheListsDiscountComesBack)
{
    constexpr int demoReturn = 3;
    execute(
        "UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND Sys = $1",
        demoReturn);
    // Prepares a return by price list alone, with neither order nor project, whose invoice
    // discount is marked as changed by hand. This has to precede the fetch, or the buffer would
    // hold the old header and the box would not start ticked.
    execute("UPDATE QJTRTYPE SET UsePriceList = 1, UseOrder = 0, UseProject = 0 WHERE TrType = 'SRD'");
    execute("UPDATE INTRANSHDR SET TrType = 'SRD', PriceID = 'RETAIL', OrderNo = '', INVDISCCHANGED = 1"
            " WHERE SiteID = 'JKT' AND Sys = $1",
            demoReturn);
    // Reads the flag from the table at each call, so it tells what has been written and not what
    // the window shows.
    const auto changedByHand = [&] {
        return query<int>("SELECT INVDISCCHANGED FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                          demoReturn);
    };
    const std::string question =
        "Invoice Discount will be returned to default.|All previous discount will be "
        "overwritten.|Do you want to continue?";
    ASSERT_TRUE(header.fetch("JKT", demoReturn));
    open([] { FSALESRETURN(0); },
         [&](Screen form) {
             ASSERT_TRUE(form.isVisible("Change Invoice Discount"));
             // No reply has been given beforehand, and the question then counts as answered with
             // No: box and stored flag both stay at 1.
             form.press("Change Invoice Discount");
             form.expectMessage("Question", question);
             EXPECT_EQ(form.value("Change Invoice Discount"), "1") << "No ticks the box again";
             EXPECT_EQ(changedByHand(), 1);
             answer(Button::Yes);
             form.press("Change Invoice Discount");
             form.expectMessage("Question", question);
             EXPECT_EQ(changedByHand(), 0) << "Yes writes the header at once";
         },
         WindowRequest::Change);
}

} // namespace
} // namespace kestramole
