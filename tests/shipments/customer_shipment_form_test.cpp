/*
 * Opens the customer shipment form on a test database and plays a clerk's or approver's steps in
 * it, then checks the controls, the messages and the stored rows. A test opens the form through
 * change() for a stored shipment or enter() for a new one, and passes a story that runs while the
 * window is open. Form and tests share one INTRANSHDR buffer, which change() fills before opening.
 * Several stories alter rows behind the open form to see whether it goes by the database or by
 * what it loaded.
 */
#include "platform/suite/globals.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/shipments/shipment_form.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

// The customer shipment form: the shipment form for sales orders alone, which leaves more to the clerk.

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The demo company's shipments at Jakarta, by their Sys.
constexpr int postedShipment = 4;  // SHD00001, approved and posted
constexpr int enteredShipment = 7; // SHD00004, Bumi Karya's chair, waiting for either approver

// Taken before and after a story, to show that an abandoned shipment leaves no header behind.
int shipmentCount()
{
    return query<int>("SELECT count(*) FROM INTRANSHDR WHERE TransCode = 3");
}

/// What the line form was asked last.
struct LineFormCall {
    WindowRequest request = WindowRequest::None;
    // Starts at -1, so the 0 a test expects can only come from a real call.
    short workOrder = -1;
};
LineFormCall lastLineFormCall;

// Replaces the line form without opening a window. It notes the request and the work order, then
// answers Completed, as if the user had finished. The unnamed parameters are there to match the
// pointer's signature.
void lineFormThatAnswersCompleted(short, short, short, short, short, short, short, short, const char*, int,
                                  short workOrder)
{
    lastLineFormCall = {GLOBALREQUEST, workOrder};
    GLOBALRESPONSE = WindowResponse::Completed;
}

class CustomerShipmentForm : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The default user of these tests; those about approval switch to ANN, who is an approver.
        as("CLERK");
    }
    void TearDown() override
    {
        // The pointer outlives the test, so it is cleared whether or not this test set it;
        // otherwise the replacement would answer in later tests.
        shipments::shipmentLineForm = nullptr;
        ScreenTest::TearDown();
    }

    // Opens the form on a stored shipment. The record must be in the shared buffer before the
    // window opens, and each call fetches it again, so edits not saved by an earlier story are
    // gone. A viewFlag of 1 opens it for viewing only.
    WindowResponse change(int sys, const Screen::Story& story, short viewFlag = 0)
    {
        EXPECT_TRUE(header.fetch("JKT", sys));
        return open([viewFlag] { FSHIPMENTCUST(viewFlag); }, story, WindowRequest::Change);
    }

    // Opens the form for a new shipment. The type is handed over in the global GLO.INTRTYPE, so it
    // has to be set before the window opens.
    WindowResponse enter(std::string_view type, const Screen::Story& story)
    {
        GLO.INTRTYPE = type;
        return open([] { FSHIPMENTCUST(0); }, story, WindowRequest::Insert);
    }

    /// A stored shipment of the type for Bumi Karya, from the order when one is named, with no lines.
    int stored(std::string_view type, std::string_view order = "")
    {
        // The number is the type with a prefix, "X-SHP" for SHP, so one test can store several
        // types without a clash. Bill-to and tax-to are C002 while sell-to and ship-to are C003,
        // which lets a test tell the customers apart. The new Sys is returned for change().
        return query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrNo, TrDate, Expected_Dlv,"
            "                        Expected_Arv, XRPeriod, XRPeriodTax, EntityID, CustBillTo, CustSellTo,"
            "                        CustShipTo, CustTaxTo, TOP_ID, TOP_days, CurrencyID, TaxCalc, CreatedBy,"
            "                        CounterCOAID, OrderNo, SalesRepID)"
            " VALUES ('JKT', 2, 3, $1, $3, current_date, current_date, current_date, 2, 102, 'NSD',"
            "         'C002', 'C003', 'C003', 'C002', 'N30', 30, 'IDR', 'E', 'CLERK', 1, $2, 'DEWI')"
            " RETURNING Sys",
            std::string{type}, std::string{order}, "X-" + std::string{type});
    }

    static shipments::ShipmentForm& formOf(Screen screen)
    {
        // The cast is to a reference, so a screen that shows some other window throws
        // std::bad_cast instead of giving a null pointer.
        return dynamic_cast<shipments::ShipmentForm&>(screen.window());
    }

    /// Leaves a new shipment unsaved, which takes what it downloaded with it.
    void dropNew(Screen form)
    {
        // The answer is queued before the press, because Cancel asks its question while the press
        // is still running.
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    }

    // The very buffer the form works on: tests can read the Sys of a new shipment from it once the
    // form is open.
    INTRANSHDR& header = buffer<INTRANSHDR>();
};

TEST_F(CustomerShipmentForm, ANewShipmentShipsASalesOrderToWhereverTheClerkSays)
{
    // Compared again at the end, together with a search for lines without a header. Choosing the
    // order brings in two lines, and cancelling has to take them away again.
    const auto before = shipmentCount();
    enter("SHP", [&](Screen form) {
        // Only the types that ship one or several sales orders, and none drop-shipped.
        std::vector<std::string> offered;
        // Read from the control's own choices, since the test is about what is offered and not
        // about what is selected.
        for (const auto& choice : formOf(form).identity.newType.choices()) offered.push_back(choice.value);
        EXPECT_THAT(offered, ElementsAre("SHJ", "SHM", "SHP", "SMJ"));
        // The order waits for the customer whose orders it lists.
        EXPECT_FALSE(form.isEnabled("Order No:#2"));
        form.type("Bill To Customer:", "C002");
        ASSERT_TRUE(form.isEnabled("Order No:#2"));

        form.type("Order No:#2", "SO00004");
        EXPECT_THAT(form.rows(), ElementsAre(HasSubstr("STAPLER"), HasSubstr("TAPE")));
        // These come from the order once it is chosen and are locked from then on, while ship-to
        // and tax-to below stay open.
        for (const auto* locked : {"Bill To Customer:", "Sell To:", "Sales Rep.:"})
            EXPECT_TRUE(form.isReadOnly(locked)) << locked;
        EXPECT_FALSE(form.isEnabled("TOP ID:"));
        EXPECT_FALSE(form.isEnabled("Currency:"));
        // The goods and the tax may go to others than the order says; a customer blocked for shipping is
        // dropped without a word.
        EXPECT_EQ(form.value("Ship To:"), "C003");
        EXPECT_FALSE(form.isReadOnly("Ship To:"));
        EXPECT_FALSE(formOf(form).customers.shipToLookup.disabled());
        form.type("Ship To:", "C009");
        EXPECT_EQ(form.value("Ship To:"), "");
        form.type("Ship To:", "C001").type("Tax To:", "C001");
        EXPECT_EQ(form.value("Tax To:"), "C001");
        dropNew(form);
    });
    EXPECT_EQ(shipmentCount(), before);
    // Counts lines whose header does not exist. Zero means that no downloaded line outlived the
    // cancelled shipment.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSDTL d WHERE NOT EXISTS"
                         " (SELECT FROM INTRANSHDR h WHERE h.SiteID = d.SiteID AND h.Sys = d.Sys)"),
              0);
}

TEST_F(CustomerShipmentForm, AStoredShipmentOfOrdersKeepsItsCustomersButNotWhereItGoes)
{
    struct Case {
        const char* type;
        const char* order;
        bool orderShown;
    };
    // The type decides whether the order field is shown: SHP is stored with its order, SHM with
    // none. The locks checked below are the same for both.
    for (const Case each : {Case{"SHP", "SO00004", true}, Case{"SHM", "", false}}) {
        SCOPED_TRACE(each.type);
        change(stored(each.type, each.order), [&](Screen form) {
            EXPECT_EQ(form.isVisible("Order No:#2"), each.orderShown);
            for (const auto* locked : {"Bill To Customer:", "Sell To:", "Sales Rep.:"})
                EXPECT_TRUE(form.isReadOnly(locked)) << locked;
            for (const auto* locked : {"TOP ID:", "Currency:", "Tax Calculation:"})
                EXPECT_FALSE(form.isEnabled(locked)) << locked;
            for (const auto* open : {"Ship To:", "Tax To:"}) {
                EXPECT_FALSE(form.isReadOnly(open)) << open;
                EXPECT_TRUE(form.isEnabled(open)) << open;
            }
        });
    }
}

TEST_F(CustomerShipmentForm, ANewTaxCalculationUnderLinesIsWrittenAtOkBeforeTheApprovalRows)
{
    // Clears the approval rows, so that finding some at the end proves that OK wrote them.
    execute("DELETE FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment);
    change(enteredShipment, [&](Screen form) {
        // A new currency serves the lines at once.
        form.chooseEntry("Currency:", "USD");
        EXPECT_TRUE(form.isEnabled("OK"));
        // Back to the stored currency, so that the tax calculation is the one change left when OK
        // is pressed.
        form.chooseEntry("Currency:", "IDR");

        form.chooseEntry("Tax Calculation:", "Include");
        form.expectMessage("", "Changes will be refreshed after window is reopened");
        // Approval has to wait until the new calculation is stored, whereas OK must stay available
        // to store it.
        EXPECT_FALSE(form.isEnabled("Approve"));
        EXPECT_TRUE(form.isEnabled("OK")) << "OK is what writes the new calculation";
        form.press("OK");
    });
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    // "I" is the stored code for the choice "Include".
    EXPECT_EQ(headerColumn("TaxCalc", enteredShipment), "I");
    EXPECT_GT(query<int>("SELECT count(*) FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1",
                         enteredShipment),
              0);
}

TEST_F(CustomerShipmentForm, TheBillToOfAShipmentWithLinesChangesUnlessItsPricesComeFromAList)
{
    // Bumi Karya's chair is on terms that Straits Office does not have.
    execute("UPDATE INTRANSHDR SET TOP_ID = 'N60' WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment);
    // The lines do not stop the change here. Sell-to, ship-to and currency keep their values; the
    // terms move from N60 to N30, because the new customer does not have N60.
    change(enteredShipment, [&](Screen form) {
        form.type("Bill To Customer:", "C004");
        EXPECT_EQ(form.value("Bill To Customer:"), "C004");
        EXPECT_EQ(form.value("Sell To:"), "C002");
        EXPECT_EQ(form.value("Ship To:"), "C002");
        EXPECT_EQ(form.value("Currency:"), "IDR");
        EXPECT_EQ(form.value("TOP ID:"), "N30") << "the new customer's first terms";
        EXPECT_EQ(form.value("Sales Rep.:"), "RINA");
        // A blocked representative sells in this form too.
        form.type("Sales Rep.:", "TONO");
        EXPECT_EQ(form.value("Sales Rep.:"), "TONO");
    });
    // From here on the type takes its prices from a list. The same change is then refused and the
    // field returns to C002, after a warning at opening that the shipment has no Price ID.
    execute("UPDATE QJTRTYPE SET UsePriceList = 1 WHERE TrType = 'SHD'");
    change(enteredShipment, [&](Screen form) {
        form.expectMessage("Warning", "This transaction has no Price ID");
        form.type("Bill To Customer:", "C004");
        form.expectMessage("Warning",
                           "Cannot change \"customer bill to\" whether shipment details is exists");
        EXPECT_EQ(form.value("Bill To Customer:"), "C002");
    });
}

TEST_F(CustomerShipmentForm, TheLineListRefusesForTheDocumentAndStampsNoLines)
{
    shipments::shipmentLineForm = lineFormThatAnswersCompleted;
    // Puts a name on the lines that differs from the clerk who is working. If deleting or
    // inserting stamped the lines, CLERK would turn up in the final query.
    execute("UPDATE INTRANSDTL SET Changed_by = 'ANN' WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment);
    change(enteredShipment, [&](Screen form) {
        form.press("&Delete");
        EXPECT_EQ(lastLineFormCall.request, WindowRequest::Delete);
        EXPECT_EQ(lastLineFormCall.workOrder, 0);

        // Set while the form is open and without telling it. The refusal shows that the list looks
        // at the stored state at the moment of the press, not at what it loaded.
        execute("UPDATE INTRANSHDR SET Approved = 1 WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment);
        form.press("&Insert");
        form.expectMessage("", "Cannot insert approved transaction");
        form.press("&Delete");
        form.expectMessage("", "Cannot delete approved transaction");
        // Approved is reset in the same statement, so that the message about a voided transaction
        // is due to Void_ alone.
        execute("UPDATE INTRANSHDR SET Approved = 0, Void_ = 1 WHERE SiteID = 'JKT' AND Sys = $1",
                enteredShipment);
        form.press("&Insert");
        form.expectMessage("", "Cannot insert voided transaction");
        execute("UPDATE INTRANSHDR SET Void_ = 0 WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment);
    });
    // Joins the distinct names of all lines, so the result is exactly "ANN" only if no line got
    // another name.
    EXPECT_EQ(query<std::string>("SELECT string_agg(DISTINCT Changed_by, ',') FROM INTRANSDTL"
                                 " WHERE SiteID = 'JKT' AND Sys = $1",
                                 enteredShipment),
              "ANN");
}

TEST_F(CustomerShipmentForm, AnApprovedShipmentKeepsItsExtraFieldsAndRemarksOpenAndItsRepresentativeLocked)
{
    execute("UPDATE QJSETUP SET lookup1 = 1 WHERE ID = 1");
    // The shipment is stored as posted; taking that back gives the state between approval and
    // posting, in which remarks are still allowed.
    execute("UPDATE INTRANSHDR SET Posted = 0 WHERE SiteID = 'JKT' AND Sys = $1", postedShipment);
    change(postedShipment, [&](Screen form) {
        for (const auto* locked : {"Date:", "Bill To Customer:", "Sell To:", "Sales Rep.:", "Header Note:"})
            EXPECT_FALSE(form.isEnabled(locked)) << locked;
        EXPECT_TRUE(form.isEnabled("Department"));
        EXPECT_TRUE(form.isEnabled("&Insert#2")) << "remarks until it is posted";
        // Coming back to the window leaves sell-to and tax-to locked too.
        form.window().windowEvent(WindowEvent::FocusRegained);
        EXPECT_FALSE(form.isEnabled("Sell To:"));
        EXPECT_FALSE(form.isEnabled("Tax To:"));
    });
    // Posting closes the last opening: with everything else unchanged, the button for adding a
    // remark is now disabled.
    execute("UPDATE INTRANSHDR SET Posted = 1 WHERE SiteID = 'JKT' AND Sys = $1", postedShipment);
    change(postedShipment, [&](Screen form) { EXPECT_FALSE(form.isEnabled("&Insert#2")); });
}

TEST_F(CustomerShipmentForm, ApprovalIsHeldByAnyLoadSheetLineButNotByRequiredFieldsOrPurchaseRequests)
{
    execute("UPDATE QJSETUP SET lookup2 = 1");
    // Approving and unapproving act on the approver's own row in the list, so the story has to run
    // as ANN.
    as("ANN");
    change(enteredShipment, [&](Screen form) {
        form.choose("ANN").press("Approve");
        EXPECT_EQ(headerColumn("Approved", enteredShipment), "1");
        EXPECT_TRUE(form.isEnabled("Department"));
    });
    // Purchase requests and load sheets refer to the shipment by its number, not by its Sys.
    const auto number = headerColumn("TrNo", enteredShipment);
    execute(
        "INSERT INTO PRTRANSHDR (SiteID, Sys, TrNo, PeriodID, Void_) VALUES ('JKT', 900, 'PR0042', 2, 0)");
    // A purchase request that names the shipment must not matter: it is still there when the
    // second Unapprove succeeds.
    execute("INSERT INTO PRTRANSDTL (SiteID, Sys, LineNo, ShipmentTRNo) VALUES ('JKT', 900, 1, $1)", number);
    // A voided sheet still holds its lines.
    execute("INSERT INTO INLOADSHEET (SiteID, Sys, PeriodID, SheetNo, Confirmed, Void_)"
            " VALUES ('JKT', 900, 2, 'LS9', 0, 1)");
    execute(
        "INSERT INTO INLOADSHEETDTL (SiteID, Sys, LineNo, ShipmentNo, Status) VALUES ('JKT', 900, 1, $1, 1)",
        number);
    change(enteredShipment, [&](Screen form) {
        form.choose("ANN").press("Unapprove");
        form.expectMessage("Warning", "Cannot unapprove this shipment, because it's already on load sheet");
        // A cancelled line does not hold it.
        execute("UPDATE INLOADSHEETDTL SET Status = 3 WHERE SiteID = 'JKT' AND Sys = 900");
        // Goes through without the form being reopened, so the load sheet lines are read again at
        // each press. The 0 in ANN's approval row below confirms it.
        form.press("Unapprove");
    });
    EXPECT_EQ(query<int>("SELECT Approved FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1"
                         " AND ApproverID = 'ANN'",
                         enteredShipment),
              0);
}

TEST_F(CustomerShipmentForm, PriceAndDateRightsWithdrawnOnceStayWithdrawn)
{
    // Both rights are withheld before the form opens, so it starts with prices hidden and the time
    // locked.
    withholdRight("CLERK", "fShipmentCust", "AllPrice");
    withholdRight("CLERK", "fShipmentCust", "Change TrDate");
    as("CLERK");
    change(enteredShipment, [&](Screen form) {
        auto& shipment = formOf(form);
        // A hidden column has a negative width.
        const auto widthOf = [&](std::string_view title) -> std::optional<int> {
            for (const auto& each : shipment.lines.columns())
                if (each.title == title) return each.width;
            // A column that is not listed gives no value, which keeps it apart from one that is
            // listed but hidden with width -1.
            return {};
        };
        constexpr int hidden = -1;
        EXPECT_EQ(widthOf("Unit Price"), hidden);
        EXPECT_EQ(widthOf("Location"), std::nullopt) << "the customer form lists no location";
        EXPECT_FALSE(form.isVisible("Gross:"));
        EXPECT_TRUE(form.isReadOnly("Time:"));

        // Gives both rights back while the form is open. After the focus event the gross total
        // reappears, so the rights have been read again, yet the price columns stay hidden and the
        // time stays locked until the form is closed.
        execute("DELETE FROM QJLOGINRIGHT WHERE LoginID = 'CLERK'");
        form.window().windowEvent(WindowEvent::FocusRegained);
        EXPECT_TRUE(form.isVisible("Gross:"));
        EXPECT_EQ(widthOf("Unit Price"), hidden);
        EXPECT_EQ(widthOf("Gross Amount"), hidden);
        EXPECT_TRUE(form.isReadOnly("Time:"));
    });
}

TEST_F(CustomerShipmentForm, ViewOnlyWritesNothing)
{
    // Read before opening and compared at the end: looking at a shipment must not record the
    // viewer as the one who changed it.
    const auto changedBy = headerColumn("ChangedBy", enteredShipment);
    change(
        enteredShipment,
        [&](Screen form) {
            EXPECT_FALSE(form.isEnabled("OK"));
            EXPECT_FALSE(form.isEnabled("Department"));
            // The buffer is checked as well as the stored row, since a value left in the buffer
            // could be written by a later save.
            EXPECT_EQ(buffer<INTRANSHDR>().Void_, 0);
            form.press("Cancel");
        },
        1);
    EXPECT_EQ(headerColumn("Void_", enteredShipment), "0");
    EXPECT_EQ(headerColumn("ChangedBy", enteredShipment), changedBy);
}

TEST_F(CustomerShipmentForm, RemarksCannotBeSavedWhileOnlyViewedOrInAClosedPeriod)
{
    // Counts the stored remarks for this shipment. One count taken at the start serves both halves
    // of the test, as neither may add or remove any.
    const auto remarkCount = [&] {
        return query<int>("SELECT count(*) FROM QJADDITIONALREMARKS WHERE SiteID = 'JKT' AND Sys = $1"
                          " AND App = 'IN'",
                          enteredShipment);
    };
    const auto before = remarkCount();
    // With viewFlag 1 the form itself disables both remark buttons, so the remark form cannot even
    // be reached.
    change(
        enteredShipment,
        [&](Screen form) {
            EXPECT_FALSE(form.isEnabled("&Insert#2"));
            EXPECT_FALSE(form.isEnabled("&Delete#2"));
            form.press("Cancel");
        },
        1);
    // A closed period leaves the buttons to the remark form, which may show but not save.
    execute("UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = $1", GLO.CURRENTPERIOD);
    change(enteredShipment, [&](Screen form) {
        ASSERT_TRUE(form.isEnabled("&Insert#2"));
        // The inner story runs in the remark form opened by the press. There OK is disabled, and
        // Cancel leads back to the shipment.
        form.press("&Insert#2", [&](Screen remark) {
            EXPECT_FALSE(remark.isEnabled("OK"));
            remark.press("Cancel");
        });
        form.press("Cancel");
    });
    EXPECT_EQ(remarkCount(), before);
}

TEST_F(CustomerShipmentForm, ANewShipmentWithoutANumberToDrawIsNotSaved)
{
    // With 15 digits after the three letters of SHD a number would need 18 characters, more than
    // the 15 the message speaks of, so drawing one fails.
    execute("UPDATE QJTRTYPE SET Digits = 15 WHERE TrType = 'SHD'");
    // Fixes the counter at 5 whether or not the type already has a numbering row.
    execute("INSERT INTO QJNUMBERING (TrType, PeriodKey, Counter) VALUES ('SHD', '', 5)"
            " ON CONFLICT (TrType, PeriodKey) DO UPDATE SET Counter = 5");
    int sys = 0;
    enter("SHD", [&](Screen form) {
        // Taken while the form is open, when the shared buffer belongs to the new shipment; the
        // last query needs it after the form is gone.
        sys = header.Sys;
        form.type("Bill To Customer:", "C002");
        form.press("OK");
        form.expectMessage("", "Sequence update failure|Type SHD has run out of numbers of 15 characters.");
        form.expectMessage("Warning", "No number could be drawn for this shipment.|It is kept under its "
                                      "temporary number and not saved.");
        // A leading colon marks the temporary number. It is still in the field, so the failed draw
        // has not replaced it.
        EXPECT_THAT(form.value("Transaction No:"), StartsWith(":"));
        // The form is still open after the refused OK, so the shipment has to be dropped
        // explicitly. The query that follows shows that no header remains under its Sys.
        dropNew(form);
    });
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys), 0);
}

} // namespace
} // namespace kestramole
