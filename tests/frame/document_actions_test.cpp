/*
 * Drives the windows that renumber a shipment, post it into a journal batch and turn it into an
 * invoice, and checks what they leave in the database. A test typically prepares rows with SQL or
 * setConfig, opens a window through open() with a story that types, chooses and presses, and then
 * compares the answer and the stored columns. CHANGETRNO gets no arguments and works on the
 * document held in the INTRANSHDR buffer, so holdShipment has to run before it. IN_POST and
 * IN_CREATEINVOICE are told the site and Sys instead. Rights are withheld from CLERK alone, so
 * they matter only after as("CLERK").
 */
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/frame/frame.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The demo company's shipments at Jakarta, by their Sys.
constexpr int postedAndInvoicedProjectShipment = 2; // SHJ00001, on order SO00023 for the tower
constexpr int postedShipment = 4;                   // SHD00001, not invoiced, without an order
constexpr int enteredShipment = 7;                  // SHD00004, waiting for approval

// Loads the shipment into the shared record buffer, which is how CHANGETRNO learns which document
// to renumber. The returned reference is that same buffer, so a later fetch changes what it shows.
INTRANSHDR& holdShipment(int sys)
{
    auto& header = buffer<INTRANSHDR>();
    header.fetch("JKT", sys);
    return header;
}

void approve(int sys)
{
    // The approval rows have to exist first: the UPDATE below only marks ANN's row, and without a
    // row it would match nothing and leave the shipment unapproved.
    buildApprovalRows(sys);
    execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date"
            " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = 'ANN'",
            sys);
}

// Stores an explicit refusal (Granted = 0) of one right for CLERK. Other logins are unaffected, so
// a test must also switch with as("CLERK") to see it work.
void withhold(std::string_view accessName, std::string_view right)
{
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ('CLERK', $1, $2, 0)",
            std::string{accessName}, std::string{right});
}

using ChangeNumber = ScreenTest;

TEST_F(ChangeNumber, RenumbersTheDocumentInTheDatabaseAndInTheBuffer)
{
    holdShipment(enteredShipment);
    open(CHANGETRNO, [&](Screen window) {
        EXPECT_EQ(window.title(), "Change No");
        EXPECT_EQ(window.value("TRNo"), "SHD00004");
        window.type("Change with TRNo", "SHD-BUDI-01").press("OK");
    });
    EXPECT_EQ(buffer<INTRANSHDR>().TrNo, "SHD-BUDI-01");
    // ChangedBy is read along with the number because renumbering also has to record the login
    // that did it.
    EXPECT_THAT(queryRows("SELECT TrNo, ChangedBy FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                          enteredShipment),
                ElementsAre("SHD-BUDI-01|ADMIN"));
}

TEST_F(ChangeNumber, ANumberThatAnyDocumentBearsIsRefused)
{
    // The document's own number, another kind's, another site's, and one that differs only in case.
    for (const auto* taken : {"SHD00004", "RCV00001", "SHS202600001", "shd00001"}) {
        // Fetched afresh in each round, so that every refused number is tried against the stored
        // header and not against what the previous round left in the buffer.
        holdShipment(enteredShipment);
        open(CHANGETRNO, [&](Screen window) {
            window.type("Change with TRNo", taken).press("OK");
            window.expectMessage("Change No", "Duplicate number exists");
            // A refusal keeps the window open, so another number can be typed. The streamed number
            // tells which of the four rounds failed.
            EXPECT_TRUE(window.window().isOpen()) << taken;
        });
    }
    // One look after the loop is enough for all four rounds, since a renumbering in any of them
    // would have replaced SHD00004.
    EXPECT_EQ(
        query<std::string>("SELECT TrNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment),
        "SHD00004");
}

TEST_F(ChangeNumber, TheNewNumberIsTakenAsTypedLeadingBlanksIncluded)
{
    // The document itself bears SHD00004, a number that is refused when typed exactly. With one
    // blank in front it counts as a different number and is stored with the blank, so neither the
    // comparison nor the save may trim.
    holdShipment(enteredShipment);
    open(CHANGETRNO, [&](Screen window) { window.type("Change with TRNo", " SHD00004").press("OK"); });
    EXPECT_EQ(
        query<std::string>("SELECT TrNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment),
        " SHD00004");
}

TEST_F(ChangeNumber, WithoutANewNumberOrWithAVanishedDocumentNothingHappens)
{
    holdShipment(enteredShipment);
    open(CHANGETRNO, [&](Screen window) {
        // OK with an empty entry only sends the focus back to it; the window stays open for the
        // next steps of the story.
        window.press("OK");
        EXPECT_TRUE(window.hasFocus("Change with TRNo"));
        // Renumbered meanwhile by someone else: the number held is nobody's any more.
        execute("UPDATE INTRANSHDR SET TrNo = 'SHD-ELSE' WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment);
        // SHD-MINE is free, so it is not refused as a duplicate. The save still changes nothing,
        // because the row now bears SHD-ELSE while the window holds SHD00004.
        window.type("Change with TRNo", "SHD-MINE").press("OK");
        EXPECT_TRUE(window.window().isOpen());
        EXPECT_EQ(window.value("TRNo"), "SHD00004");
    });
    EXPECT_EQ(
        query<std::string>("SELECT TrNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment),
        "SHD-ELSE");
}

TEST_F(ChangeNumber, WhenTheReferencesCannotFollowTheHeaderKeepsItsNumber)
{
    // An approved shipment is refused by the database, which re-points its journal and invoice lines.
    holdShipment(postedShipment);
    open(CHANGETRNO, [&](Screen window) {
        window.type("Change with TRNo", "SHD-LATE").press("OK");
        window.expectMessage("File Error", "SHD00001 has been approved.");
    });
    // The new number must be taken back out of the buffer after the database refuses it. If
    // SHD-LATE stayed there, or the record still counted as changed, a later save of the header
    // could write it.
    EXPECT_EQ(buffer<INTRANSHDR>().TrNo, "SHD00001");
    EXPECT_FALSE(buffer<INTRANSHDR>().hasUnsavedChanges());
    EXPECT_EQ(
        query<std::string>("SELECT TrNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", postedShipment),
        "SHD00001");
}

using PostTransaction = ScreenTest;

TEST_F(PostTransaction, PostsIntoTheChosenBatch)
{
    // Posting needs an approved document; the next test leaves this call out and gets the refusal.
    approve(enteredShipment);
    const auto answer = open([] { IN_POST("JKT", enteredShipment); },
                             [&](Screen window) {
                                 EXPECT_EQ(window.title(), "Post Transaction");
                                 window.chooseEntry("Batch ID:", "Stock journals").press("OK");
                             });
    EXPECT_EQ(answer, WindowResponse::Completed);
    // The journal is found through SourceNo, which carries the shipment's number. A single row
    // shows both that the shipment is marked posted and that exactly one journal was made, in the
    // batch whose entry reads Stock journals.
    EXPECT_THAT(queryRows("SELECT h.Posted, j.BatchID FROM INTRANSHDR h JOIN GLTRHDR j ON j.SourceNo = h.TrNo"
                          " WHERE h.SiteID = 'JKT' AND h.Sys = $1",
                          enteredShipment),
                ElementsAre("1|STOCK"));
    // The test never fetched the shipment itself, so it is IN_POST that leaves it in the buffer.
    EXPECT_EQ(buffer<INTRANSHDR>().TrNo, "SHD00004");
}

TEST_F(PostTransaction, ARefusedPostingIsShownAndTheWindowCloses)
{
    const auto answer = open([] { IN_POST("JKT", enteredShipment); },
                             [&](Screen window) {
                                 window.chooseEntry("Batch ID:", "Sales journals").press("OK");
                                 window.expectMessage("File Error", "SHD00004 has not been approved.");
                             });
    // The window closes after a refused posting as it does after a successful one, so callers can
    // tell the two apart only by the answer.
    EXPECT_EQ(answer, WindowResponse::Cancelled);
    EXPECT_EQ(query<int>("SELECT Posted FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment),
              0);
}

TEST_F(PostTransaction, OnlyTheLoginsBatchesAreOfferedAndOneMustBeChosen)
{
    // Runs in two stages: CLERK first loses only STOCK, so that entry cannot be chosen, and
    // further down loses every batch, so that Sales journals is gone too and OK has nothing to
    // post into.
    execute("DELETE FROM GLBATCHUSERS WHERE LoginID = 'CLERK' AND BatchID = 'STOCK'");
    approve(enteredShipment);
    as("CLERK");
    open([] { IN_POST("JKT", enteredShipment); },
         [&](Screen window) {
             window.press("OK");
             EXPECT_TRUE(window.hasFocus("Batch ID:"));
             EXPECT_THROW(window.chooseEntry("Batch ID:", "Stock journals"), std::logic_error);
             window.press("Cancel");
         });
    execute("DELETE FROM GLBATCHUSERS WHERE LoginID = 'CLERK'");
    open([] { IN_POST("JKT", enteredShipment); },
         [&](Screen window) {
             EXPECT_THROW(window.chooseEntry("Batch ID:", "Sales journals"), std::logic_error);
             window.press("OK");
             EXPECT_TRUE(window.window().isOpen());
         });
    EXPECT_EQ(query<int>("SELECT Posted FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", enteredShipment),
              0);
}

class CreateInvoice : public ScreenTest {
protected:
    /// An approved shipment of the stapler order, on which Budi Karya has paid an advance.
    int approvedShipmentOnAnOrder()
    {
        // The row goes in without a number, because next_document_number is fed from the TrType
        // and PeriodID of the stored row. RETURNING hands back the Sys by which the numbering and
        // the approval then find it.
        const int sys = query<int>(
            "INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax,"
            " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc,"
            " CurrencyID, OrderNo, CreatedBy)"
            " VALUES ('JKT', 2, 3, 'SHP', current_date, 2, 102, 'NSD', 'C002', 'C002', 'C002', 'C002', 'N30',"
            " 30, 'E', 'IDR', 'SO00022', 'CLERK') RETURNING Sys");
        execute("UPDATE INTRANSHDR SET TrNo = next_document_number(TrType, PeriodID)"
                " WHERE SiteID = 'JKT' AND Sys = $1",
                sys);
        approve(sys);
        return sys;
    }

    // Gives an empty string while the document has no invoice, which is what the test of the
    // unapproved document relies on.
    static std::string invoiceOf(int sys)
    {
        return query<std::string>("SELECT InvoiceNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", sys);
    }
};

TEST_F(CreateInvoice, InvoicesAShipmentWithoutOrderWithoutAdvances)
{
    holdShipment(postedShipment);
    const auto answer =
        open([] { IN_CREATEINVOICE("JKT", postedShipment); },
             [&](Screen window) {
                 EXPECT_EQ(window.title(), "Create Invoice");
                 EXPECT_TRUE(window.isVisible("Include Advance Allocation"));
                 EXPECT_FALSE(window.isEnabled("Include Advance Allocation"));
                 EXPECT_EQ(window.value("Include Advance Allocation"), "0");
                 EXPECT_FALSE(window.isVisible("For Project ID:"));
                 // Project invoices are for documents with a project.
                 EXPECT_THROW(window.chooseEntry("Invoice Type:", "Project invoice"), std::logic_error);
                 // No invoice type is preselected: OK without one moves the focus to the list and
                 // creates nothing.
                 window.press("OK");
                 EXPECT_TRUE(window.hasFocus("Invoice Type:"));
                 window.chooseEntry("Invoice Type:", "Sales invoice").press("OK");
             });
    EXPECT_EQ(answer, WindowResponse::Completed);
    EXPECT_EQ(query<std::string>("SELECT TrType FROM RPTRANSHDR WHERE TrNo = $1", invoiceOf(postedShipment)),
              "INV");
}

TEST_F(CreateInvoice, TheAdvanceDefaultOfReceivablesChecksTheBoxAndTheAdvanceIsSetOff)
{
    setConfig("AR_AutoInvoiceIncludeAdv", "1");
    const int sys = approvedShipmentOnAnOrder();
    open([sys] { IN_CREATEINVOICE("JKT", sys); },
         [&](Screen window) {
             EXPECT_TRUE(window.isEnabled("Include Advance Allocation"));
             EXPECT_EQ(window.value("Include Advance Allocation"), "1");
             window.chooseEntry("Invoice Type:", "Sales invoice").press("OK");
         });
    // Allocations hang on the invoice's SiteID and Sys, not on its number, hence the join through
    // RPTRANSHDR to get from the number to ADV00001.
    EXPECT_THAT(queryRows("SELECT a.AdvanceNo FROM RPADVANCEALLOC a JOIN RPTRANSHDR i ON i.SiteID = a.SiteID"
                          " AND i.Sys = a.Sys WHERE i.TrNo = $1",
                          invoiceOf(sys)),
                ElementsAre("ADV00001"));
}

// Lacking IncludeAdvance takes away the choice, not the default: the box stays at 1, pressing it
// has no effect, and the invoice still gets its one allocation.
TEST_F(CreateInvoice, WithoutTheRightTheDefaultStillGoesToTheInvoice)
{
    setConfig("AR_AutoInvoiceIncludeAdv", "1");
    withhold("IN_CreateInvoice", "IncludeAdvance");
    const int sys = approvedShipmentOnAnOrder();
    as("CLERK");
    open([sys] { IN_CREATEINVOICE("JKT", sys); },
         [&](Screen window) {
             EXPECT_FALSE(window.isEnabled("Include Advance Allocation"));
             EXPECT_EQ(window.value("Include Advance Allocation"), "1");
             window.press("Include Advance Allocation");
             EXPECT_EQ(window.value("Include Advance Allocation"), "1");
             window.chooseEntry("Invoice Type:", "Sales invoice").press("OK");
         });
    EXPECT_EQ(query<int>("SELECT count(*) FROM RPADVANCEALLOC a JOIN RPTRANSHDR i ON i.SiteID = a.SiteID"
                         " AND i.Sys = a.Sys WHERE i.TrNo = $1",
                         invoiceOf(sys)),
              1);
}

TEST_F(CreateInvoice, ATypeThatTakesNoAdvancesKeepsTheBoxOff)
{
    setConfig("AR_AutoInvoiceIncludeAdv", "1");
    // SHP is the type approvedShipmentOnAnOrder gives its row. The flag on the type wins over the
    // setting, so the box is 0 and disabled although the default says 1.
    execute("UPDATE QJTRTYPE SET NoAdvanceAlloc = 1 WHERE TrType = 'SHP'");
    const int sys = approvedShipmentOnAnOrder();
    open([sys] { IN_CREATEINVOICE("JKT", sys); },
         [&](Screen window) {
             EXPECT_FALSE(window.isEnabled("Include Advance Allocation"));
             EXPECT_EQ(window.value("Include Advance Allocation"), "0");
         });
}

TEST_F(CreateInvoice, AProjectShipmentShowsItsProjectWhileAdvancesAreIncluded)
{
    open([] { IN_CREATEINVOICE("JKT", postedAndInvoicedProjectShipment); },
         [&](Screen window) {
             // The project already shows on opening, while the box is still 0. Pressing goes 0 to
             // 1, where it stays visible, then 1 to 0, where it disappears.
             EXPECT_EQ(window.value("Include Advance Allocation"), "0");
             EXPECT_TRUE(window.isVisible("For Project ID:"));
             // Ten characters cover the project's ID and the separator, so the description behind
             // them is left unchecked.
             EXPECT_EQ(window.value("For Project ID:").substr(0, 10), "P-TOWER - ");
             window.press("Include Advance Allocation");
             EXPECT_EQ(window.value("Include Advance Allocation"), "1");
             EXPECT_TRUE(window.isVisible("For Project ID:"));
             window.press("Include Advance Allocation");
             EXPECT_FALSE(window.isVisible("For Project ID:"));
             // Only project invoices fit a project shipment.
             window.chooseEntry("Invoice Type:", "Project invoice");
             EXPECT_THROW(window.chooseEntry("Invoice Type:", "Sales invoice"), std::logic_error);
         });
}

TEST_F(CreateInvoice, AReturnNeverShowsTheBoxAndEntitiesMayBeShared)
{
    constexpr int approvedReturn = 3;
    // Clearing the entity makes CRJ a type that belongs to no single entity. It is not offered
    // while the setting is off, and becomes selectable once UseClearEntityOnTRType_ is 1.
    execute("UPDATE RPTRTYPE SET EntityID = NULL WHERE TrType = 'CRJ'");
    open([] { IN_CREATEINVOICE("JKT", approvedReturn); },
         [&](Screen window) {
             EXPECT_FALSE(window.isVisible("Include Advance Allocation"));
             EXPECT_THROW(window.chooseEntry("Invoice Type:", "Project credit note"), std::logic_error);
         });
    setConfig("UseClearEntityOnTRType_", "1");
    open([] { IN_CREATEINVOICE("JKT", approvedReturn); },
         [&](Screen window) { window.chooseEntry("Invoice Type:", "Project credit note").press("OK"); });
    EXPECT_EQ(query<std::string>("SELECT TrType FROM RPTRANSHDR WHERE TrNo = $1", invoiceOf(approvedReturn)),
              "CRJ");
}

TEST_F(CreateInvoice, ADocumentUnapprovedMeanwhileIsNotInvoiced)
{
    approve(enteredShipment);
    open([] { IN_CREATEINVOICE("JKT", enteredShipment); },
         [&](Screen window) {
             window.chooseEntry("Invoice Type:", "Sales invoice");
             // Withdrawn after the window has opened and the type is chosen, so only a fresh look
             // at the approval when OK is pressed can notice it.
             execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 0 WHERE SiteID = 'JKT' AND Sys = $1",
                     enteredShipment);
             window.press("OK");
             window.expectMessage("Warning", "This transaction was unapproved by another user !");
             EXPECT_TRUE(window.window().isOpen());
         });
    EXPECT_THAT(invoiceOf(enteredShipment), IsEmpty());
}

TEST_F(CreateInvoice, ARefusedInvoiceIsShownAndTheWindowCloses)
{
    // The dollar chair has its invoice already.
    const auto answer = open([] { IN_CREATEINVOICE("JKT", 5); },
                             [&](Screen window) {
                                 window.chooseEntry("Invoice Type:", "Sales invoice").press("OK");
                                 EXPECT_EQ(messages().front().caption, "File Error");
                                 messages().clear();
                             });
    EXPECT_EQ(answer, WindowResponse::Cancelled);
    // Still the earlier number: the refused attempt neither replaced nor cleared it.
    EXPECT_EQ(invoiceOf(5), "INV202600001");
}

TEST_F(CreateInvoice, WithoutAccessNoWindowOpens)
{
    withhold("IN_CreateInvoice", "Access");
    as("CLERK");
    // Called directly instead of through open(), since no window appears for a story to act on;
    // the answer is therefore read from GLOBALRESPONSE.
    IN_CREATEINVOICE("JKT", postedShipment);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    // ASSERT rather than EXPECT, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
}

} // namespace
} // namespace kestramole
