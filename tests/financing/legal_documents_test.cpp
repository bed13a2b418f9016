/*
 * Drives the list of legal documents, the form behind it and the form of a paper's status lines,
 * and checks both the screens and the stored rows. A paper hangs on an invoice line: the customer
 * limits the invoices, the invoice limits the lines, and the line leads through its shipment to
 * the serial number. Each step resets what depends on it, so the fields must be typed in that
 * order. Logins, withheld rights and settings are changed before the window they govern is opened,
 * except where a test changes a setting under an open form. Procedures are called directly,
 * through GLOBALREQUEST and GLOBALRESPONSE, where access is refused and there is no window to
 * drive.
 */
#include "platform/report/report.h"
#include "platform/suite/settings.h"
#include "records/LS_LEGALDOCS.h"
#include "src/financing/financing.h"
#include "tests/support/screen.h"

#include <filesystem>

namespace kestramole {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;

/// The printer's invoice, numbered within the year of the sale.
std::string invoiceNo()
{
    // Looked up at run time because the number depends on the year; the demo has to hold a single
    // invoice line for PRINTER.
    return query<std::string>("SELECT h.TrNo FROM RPTRANSHDR h JOIN RPTRANSDTL d USING (SiteID, Sys)"
                              " WHERE d.ItemID = 'PRINTER'");
}

// The row begins with a bar because its first column is empty until the paper is printed; then
// "print" stands there.
std::string certificateRow()
{
    return "|LD-0001|Ownership certificate|Sari Wulandari|" + invoiceNo() + "|B 1234 KMJ|Sari Wulandari";
}

class LegalDocuments : public ScreenTest {
protected:
    // Gives the second part of the paper's key. Together with site JKT it fetches the record, and
    // it is queried anew at each call.
    int certificate() { return query<int>("SELECT Sys FROM LS_LEGALDOCS WHERE DocNo = 'LD-0001'"); }

    void cancelWhatWasTyped(Screen form)
    {
        // The answer must be waiting before Cancel is pressed, since the question is asked during
        // the press. This suits a form with typed data, where Cancel asks.
        answer(Button::Yes);
        form.press("Cancel");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
    }

    /// The printer's invoice, with its number as the clerk types it.
    void enterThePrintersSale(Screen form, const std::string& typed = invoiceNo())
    {
        form.type("Sale To CustID:", "LJ00001").type("Invoice No:", typed).type("Line No:", "2");
    }
};

TEST_F(LegalDocuments, TheListShowsEachPaperWithTheStatusOfItsHighestLine)
{
    // A line entered late about an earlier day still is the latest word on the paper.
    execute("INSERT INTO LS_LEGALDOCHIST (SiteID, Sys, LineNo, LineDate, StatusID)"
            " VALUES ('JKT', $1, 0, (SELECT min(LineDate) + 1 FROM LS_LEGALDOCHIST), 3)",
            certificate());
    // This paper has no status line, lessee or invoice, so its last columns and its status stay
    // empty. Its site SBY shows that the list is not kept to JKT.
    execute("INSERT INTO LS_LEGALDOCS (SiteID, Sys, DocNo, TypeID) VALUES ('SBY', 0, 'LD-0002', 'INS')");
    open(TLEGALDOCS, [&](Screen list) {
        EXPECT_EQ(list.title(), "Legal Documents");
        EXPECT_THAT(list.rows(), ElementsAre(certificateRow(), "|LD-0002|Insurance policy||||"));
        // The status shown beside the list belongs to the highlighted row, so each paper is chosen
        // before the value is read.
        list.choose("LD-0001");
        EXPECT_EQ(list.value("Status:"), "Lent to the customer");
        list.choose("LD-0002");
        EXPECT_EQ(list.value("Status:"), "");
        EXPECT_TRUE(list.isVisible("&Print"));
        EXPECT_TRUE(list.isVisible("Exit"));
    });
}

TEST_F(LegalDocuments, RightsTakeAwayTheUpdateButtonsAndHideEachPrintout)
{
    // The two kinds of right act differently: without Insert the button is there but disabled,
    // without Print4 the button is gone.
    withholdRight("CLERK", "BrowseLS_LegalDocs", "Insert");
    withholdRight("CLERK", "BrowseLS_LegalDocs", "Print4");
    as("CLERK").open(TLEGALDOCS, [&](Screen list) {
        EXPECT_FALSE(list.isEnabled("&Insert"));
        EXPECT_TRUE(list.isEnabled("&Change"));
        EXPECT_FALSE(list.isVisible("Print4"));
        for (const auto* button : {"&Print", "Print2", "Print3", "Print5"})
            EXPECT_TRUE(list.isVisible(button));
    });
    withholdRight("CLERK", "BrowseLS_LegalDocs", "Access");
    // The procedure is called without open(), so the request is set here instead of keeping a
    // value from an earlier window.
    GLOBALREQUEST = WindowRequest::None;
    TLEGALDOCS();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    // The refusal has been checked by hand and is taken off the list, so that no message is left
    // over from the test.
    messages().clear();
}

// Collects the title and page texts of each preview for as long as it lives, in the order of
// printing. The observer holds this object's address, so it must stay where it was created, and a
// second one alive at the same time would interfere with the first.
struct Printouts {
    std::vector<std::string> seen;

    Printouts()
    {
        // The callback captures nothing and reaches the object through the context pointer, which
        // is why `this` is passed along as the second argument.
        observePreviews(
            [](PreviewSeen& preview, void* context) {
                std::string text = preview.title() + "\n";
                for (const auto& page : preview.pageTexts()) text += page + "\n";
                static_cast<Printouts*>(context)->seen.push_back(text);
            },
            this);
    }
    // Without this, a later preview would write into a vector that no longer exists.
    ~Printouts() { observePreviews(nullptr, nullptr); }
};

TEST_F(LegalDocuments, TheFirstPrintoutMarksThePaperPrintedAndTheMainButtonThenOffersAReprint)
{
    Printouts printouts;
    // Reads the stored record each time it is called, so it sees what the printout wrote and not
    // what the list shows.
    const auto printed = [&] { return fetched<LS_LEGALDOCS>("JKT", certificate()).Printed; };
    open(TLEGALDOCS, [&](Screen list) {
        // A printout other than the main one comes first here, which shows that any first printing
        // can mark the paper.
        list.choose("LD-0001").press("Print3");
        EXPECT_EQ(printed(), 1);
        // The other printouts leave the list as it stood until the row is chosen again.
        EXPECT_TRUE(list.isVisible("&Print"));
        EXPECT_EQ(list.highlightedRow(), certificateRow());
        // Coming back from the form, whatever it answered, the button follows the paper.
        list.press("&Change", [](Screen form) { form.press("Cancel"); });
        EXPECT_TRUE(list.isVisible("&Reprint"));
        list.press("&Reprint");
        // After the reprint the row has been read again, and its empty first column now holds
        // "print".
        EXPECT_EQ(list.highlightedRow(), std::string{"print"} + certificateRow());
        list.press("Print2").press("Print4").press("Print5");
        EXPECT_EQ(printed(), 1);
    });
    // The count must hold before the loop below indexes five entries.
    ASSERT_EQ(printouts.seen.size(), 5);
    // In the order in which the buttons were pressed: Print3, &Reprint, Print2, Print4, Print5.
    // Changing the presses above means changing this list too.
    const char* headings[] = {"DOCUMENT LOAN FORM", "LEGAL DOCUMENT RECEIPT", "DOCUMENT HANDOVER",
                              "RENEWAL REMINDER", "DOCUMENT HISTORY"};
    for (std::size_t each = 0; each < 5; ++each) {
        EXPECT_THAT(printouts.seen[each], HasSubstr(headings[each]));
        EXPECT_THAT(printouts.seen[each], HasSubstr("LD-0001"));
        EXPECT_THAT(printouts.seen[each], HasSubstr("PRN-1005 / E-8005"));
        EXPECT_THAT(printouts.seen[each], Not(HasSubstr("Printed by")));
    }
    // Only the last printout, the history, is checked for the text of a status line.
    EXPECT_THAT(printouts.seen[4], HasSubstr("Kept in the safe"));
}

TEST_F(LegalDocuments, ThePrintoutsNameThePrinterOnlyWhenTheCompanyAsksForIt)
{
    Printouts printouts;
    const auto printOnce = [&] {
        open(TLEGALDOCS, [&](Screen list) { list.choose("LD-0001").press("Print4"); });
    };
    // RPT_ShowUser alone names nobody. Once RPT_ShowUserName is there as well, with 0, the login
    // is printed: ADMIN.
    setConfig("RPT_ShowUser", "1");
    printOnce(); // without saying whether by name or by login
    setConfig("RPT_ShowUserName", "0");
    printOnce();
    ASSERT_EQ(printouts.seen.size(), 2);
    EXPECT_THAT(printouts.seen[0], Not(HasSubstr("Printed by")));
    EXPECT_THAT(printouts.seen[1], HasSubstr("Printed by ADMIN"));
}

TEST_F(LegalDocuments, ANewPaperOfTheSaleTakesItsUnitAndItsPoliceNumberFromTheInvoice)
{
    // A paper of the invoice without a police number does not hide the one that the certificate has.
    execute("INSERT INTO LS_LEGALDOCS (SiteID, Sys, DocNo, TypeID, LesseeID, FLSiteID, FLSys, FLLineNo)"
            " SELECT 'JKT', 0, 'LD-0002', 'INS', 'LJ00001', FLSiteID, FLSys, 1 FROM LS_LEGALDOCS"
            " WHERE DocNo = 'LD-0001'");
    // LD-0001 and LD-0002 now stand on the same invoice, one with a police number and one without,
    // when the third paper is entered.
    open(TLEGALDOCS, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            EXPECT_EQ(form.title(), "Adding a Legal Document");
            form.type("Doc No:", "LD-0003").chooseEntry("Doc Type:", "Registration paper");
            // Typed as a clerk types it: the stored invoice is meant.
            enterThePrintersSale(form, "inv" + invoiceNo().substr(3));
            // The number was typed with a small "inv" in front; the field replaces it with the
            // stored spelling.
            EXPECT_EQ(form.value("Invoice No:"), invoiceNo());
            EXPECT_EQ(form.value("Police Registration No:"), "B 1234 KMJ");
            // The number comes from another paper of the invoice, so the clerk cannot type over
            // it.
            EXPECT_FALSE(form.isEnabled("Police Registration No:"));
            EXPECT_EQ(form.value("Item ID:"), "PRINTER");
            EXPECT_EQ(form.value("Lot/Serial ID:"), "PRN-1005");
            EXPECT_EQ(form.value("Engine No"), "E-8005");
            form.type("End User Name:", "Sari Wulandari").press("OK");
        });
        // Contains is used because the two other papers are listed too; what matters is that the
        // new row is there when the form closes.
        EXPECT_THAT(list.rows(),
                    Contains(HasSubstr("LD-0003|Registration paper|Sari Wulandari|" + invoiceNo())));
    });
    // The paper stores the invoice as site and Sys, not as the typed number. Joining back to the
    // header proves that these keys lead to the right invoice.
    EXPECT_THAT(
        queryRows("SELECT d.TypeID, d.LesseeID, d.FLLineNo, d.PolRegNo, d.UserName FROM LS_LEGALDOCS d"
                  " JOIN RPTRANSHDR h ON (h.SiteID, h.Sys) = (d.FLSiteID, d.FLSys)"
                  " WHERE d.DocNo = 'LD-0003' AND h.TrNo = $1",
                  invoiceNo()),
        ElementsAre("REG|LJ00001|2|B 1234 KMJ|Sari Wulandari"));
}

TEST_F(LegalDocuments, AKindOfPaperOnceOnAnInvoiceAndANumberOnceAnywhere)
{
    open(
        FTLEGALDOCS,
        [&](Screen form) {
            // LD-0001 already is the ownership certificate of this invoice, so both the number and
            // the kind collide. The kind is checked as soon as the invoice is typed, the number
            // only when OK is pressed.
            form.type("Doc No:", "LD-0001").chooseEntry("Doc Type:", "Ownership certificate");
            form.type("Sale To CustID:", "LJ00001").type("Invoice No:", invoiceNo());
            form.expectMessage("Warning", "Consumer Financing cannot have same document type",
                               Icon::Exclamation);
            EXPECT_EQ(form.value("Invoice No:"), "");
            EXPECT_TRUE(form.hasFocus("Invoice No:"));
            // With another kind the same invoice is accepted, which lets the form get as far as
            // the check of the number.
            form.chooseEntry("Doc Type:", "Insurance policy");
            enterThePrintersSale(form);
            form.press("OK");
            form.expectMessage("Error", "Doc No have been exists", Icon::Stop);
            EXPECT_EQ(form.value("Doc No:"), "");
            EXPECT_TRUE(form.hasFocus("Doc No:"));
            cancelWhatWasTyped(form);
        },
        WindowRequest::Insert);
    // The one paper left is the demo's own: the refused and then cancelled one left no row.
    EXPECT_EQ(query<int>("SELECT count(*) FROM LS_LEGALDOCS"), 1);
}

TEST_F(LegalDocuments, AnInvoiceOfAnotherCustomerOrALineWithoutAUnitIsNotTaken)
{
    open(
        FTLEGALDOCS,
        [&](Screen form) {
            // C004 is taken as a customer, but the invoice is not theirs. The field is emptied and
            // keeps the focus, and no message is expected.
            form.type("Sale To CustID:", "C004").type("Invoice No:", invoiceNo());
            EXPECT_EQ(form.value("Invoice No:"), "");
            EXPECT_TRUE(form.hasFocus("Invoice No:"));
            form.type("Sale To CustID:", "NOBODY");
            EXPECT_EQ(form.value("Sale To CustID:"), "");
            EXPECT_TRUE(form.hasFocus("Sale To CustID:"));
            // The installation's line delivered no serial number, so the paper cannot be saved on it.
            form.type("Sale To CustID:", "LJ00001").type("Invoice No:", invoiceNo()).type("Line No:", "1");
            EXPECT_EQ(form.value("Item ID:"), "INSTALL");
            EXPECT_EQ(form.value("Lot/Serial ID:"), "");
            // Everything but the serial number is filled in, so OK stops at that field.
            form.chooseEntry("Doc Type:", "Insurance policy").press("OK");
            EXPECT_TRUE(form.hasFocus("Lot/Serial ID:"));
            // Choosing the customer again starts the invoice over.
            form.type("Line No:", "2");
            EXPECT_EQ(form.value("Lot/Serial ID:"), "PRN-1005");
            // Typing even the same invoice again sets the line back to 0 and drops the unit found
            // through it.
            form.type("Invoice No:", invoiceNo());
            EXPECT_EQ(form.value("Line No:"), "0");
            EXPECT_EQ(form.value("Lot/Serial ID:"), "");
            cancelWhatWasTyped(form);
        },
        WindowRequest::Insert);
}

TEST_F(LegalDocuments, ARefusedInvoiceLeavesNoLineToTake)
{
    // Neither another customer's invoice nor one that already has this kind of paper can be reached
    // through its lines.
    const auto noLinesOffered = [](Screen form) {
        // "...#3" picks one of several buttons that carry the same text; this one offers the lines
        // of the invoice.
        form.press("...#3", [](Screen picker) {
            EXPECT_THAT(picker.rows(), IsEmpty());
            picker.press("Exit");
        });
        EXPECT_EQ(form.value("Line No:"), "0");
        EXPECT_EQ(form.value("Item ID:"), "");
    };
    open(
        FTLEGALDOCS,
        [&](Screen form) {
            // Another customer takes the sale over: the printer's invoice is no longer the paper's.
            enterThePrintersSale(form);
            // Another customer empties the invoice at once. The line number typed next then has no
            // invoice to look in, so it names no item and the focus stays on it.
            form.type("Sale To CustID:", "C004");
            EXPECT_EQ(form.value("Invoice No:"), "");
            form.type("Line No:", "2");
            EXPECT_EQ(form.value("Item ID:"), "");
            EXPECT_EQ(form.value("Lot/Serial ID:"), "");
            EXPECT_TRUE(form.hasFocus("Line No:"));
            form.type("Invoice No:", invoiceNo());
            EXPECT_EQ(form.value("Invoice No:"), "");
            noLinesOffered(form);
            form.chooseEntry("Doc Type:", "Ownership certificate");
            // Now the customer is the right one again, and it is the kind of paper that gets the
            // invoice refused. The lines have to be out of reach in this case as well.
            form.type("Sale To CustID:", "LJ00001").type("Invoice No:", invoiceNo());
            form.expectMessage("Warning", "Consumer Financing cannot have same document type",
                               Icon::Exclamation);
            noLinesOffered(form);
            cancelWhatWasTyped(form);
        },
        WindowRequest::Insert);
    EXPECT_EQ(query<int>("SELECT count(*) FROM LS_LEGALDOCS"), 1);
}

TEST_F(LegalDocuments, WhereCustomersAreLimitedToTheLoginsEntitiesOnlyThoseCanBuyOnCredit)
{
    // The walk-in customer's G/L group deals with NSR, and the clerk works for NSD alone.
    setConfig("KVL_Customer_UserLimited", "1");
    // The login matters here: the limit compares the customer's entity with those of the clerk.
    as("CLERK").open(
        FTLEGALDOCS,
        [&](Screen form) {
            form.type("Sale To CustID:", "C100");
            EXPECT_EQ(form.value("Sale To CustID:"), "");
            form.type("Sale To CustID:", "LJ00001");
            // The customer taken, the invoice is asked for again.
            EXPECT_TRUE(form.hasFocus("Invoice No:"));
            // Any other setting limits nobody on the paper, although the customer picker then offers none.
            setConfig("KVL_Customer_UserLimited", "2");
            // C100 was refused a moment ago in this same form, so the setting is read at each
            // check and not once at opening.
            form.type("Sale To CustID:", "C100");
            EXPECT_EQ(form.value("Sale To CustID:"), "C100");
            cancelWhatWasTyped(form);
        },
        WindowRequest::Insert);
    setConfig("KVL_Customer_UserLimited", "0");
}

TEST_F(LegalDocuments, WithoutAccessANewPaperLeavesNothingBehind)
{
    withholdRight("CLERK", "fTLegalDocs", "Access");
    as("CLERK");
    // The procedure is called directly with the request to insert, because without access it opens
    // no form that a script could drive.
    GLOBALREQUEST = WindowRequest::Insert;
    FTLEGALDOCS();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
    // The refusal has to come before any row for the new paper is written.
    EXPECT_EQ(query<int>("SELECT count(*) FROM LS_LEGALDOCS"), 1);
}

TEST_F(LegalDocuments, ALineWhoseShipmentIsGoneNamesNoUnit)
{
    // Breaks the way from the invoice line to its lot: the shipment number now matches no
    // document.
    execute("UPDATE RPTRANSDTL SET ShipmentTRNo = 'GONE' WHERE ItemID = 'PRINTER'");
    open(
        FTLEGALDOCS,
        [&](Screen form) {
            enterThePrintersSale(form);
            EXPECT_EQ(form.value("Lot/Serial ID:"), "");
            // Typing the right serial number by hand does not help either, since it is accepted
            // only if the shipment delivered it.
            form.type("Lot/Serial ID:", "PRN-1005");
            EXPECT_EQ(form.value("Lot/Serial ID:"), "");
            EXPECT_TRUE(form.hasFocus("Lot/Serial ID:"));
            cancelWhatWasTyped(form);
        },
        WindowRequest::Insert);
    // The invoice line still points at a shipment that does not exist, and the check of the data
    // is skipped for it.
    skipConsistencyCheck();
}

TEST_F(LegalDocuments, ChangingAPaperFindsItsUnitAgainAndKeepsItsOwnNumberAndKind)
{
    open(TLEGALDOCS, [&](Screen list) {
        // LD-0001 has its own number and its own kind on this invoice. If the checks for
        // duplicates did not leave out the paper itself, this save would be refused.
        list.choose("LD-0001").press("&Change", [&](Screen form) {
            EXPECT_EQ(form.title(), "Changing a Legal Document");
            EXPECT_EQ(form.value("Invoice No:"), invoiceNo());
            // The paper is opened without typing customer, invoice or line, so the form itself has
            // to look the unit up again.
            EXPECT_EQ(form.value("Lot/Serial ID:"), "PRN-1005");
            EXPECT_THAT(form.rows(), ElementsAre(HasSubstr("1|"), HasSubstr("2|")));
            form.type("End User Name:", "Sari W.").press("OK");
        });
    });
    EXPECT_EQ(fetched<LS_LEGALDOCS>("JKT", certificate()).UserName, "Sari W.");
}

TEST_F(LegalDocuments, StatusLinesLieAtTheDocumentsSiteInTheClerksEntityAndGoWithACancelledPaper)
{
    open(
        FTLEGALDOCS,
        [&](Screen form) {
            // The status lines are added while the paper itself is still unsaved, so they are
            // already stored under a paper that may yet be given up.
            form.press("ADD", [&](Screen line) {
                EXPECT_EQ(line.title(), "Adding a Legal Document History");
                line.type("Line Date:", "01/12/2026").chooseEntry("Status", "Received from dealer");
                // These codes are refused alike, by an empty field that keeps the focus; the text
                // after << says which one failed.
                for (const auto* elsewhere : {"SBY", "SHOP", "NOWHERE"}) {
                    line.type("Location ID:", elsewhere);
                    EXPECT_EQ(line.value("Location ID:"), "") << elsewhere;
                    EXPECT_TRUE(line.hasFocus("Location ID:"));
                }
                line.type("Location ID:", "YARD");
                EXPECT_EQ(line.value("Location description"), "Loading yard");
                line.press("OK");
            });
            form.press("ADD",
                       [&](Screen line) { line.chooseEntry("Status", "Kept in the safe").press("OK"); });
            // No line number was typed: the lines were numbered 1 and 2 as they were added. The
            // second was saved without a date or location.
            EXPECT_THAT(form.rows(),
                        ElementsAre("1|01-12-2026|Received from dealer||YARD", "2||Kept in the safe||"));
            // No question is expected, since nothing was typed on the paper itself, only on its
            // status lines.
            form.press("Cancel");
        },
        WindowRequest::Insert);
    EXPECT_EQ(query<int>("SELECT count(*) FROM LS_LEGALDOCS"), 1);
    // The two lines left are those of the demo's certificate; both lines added above are gone with
    // the cancelled paper.
    EXPECT_EQ(query<int>("SELECT count(*) FROM LS_LEGALDOCHIST"), 2);
}

TEST_F(LegalDocuments, AViewedPaperOpensNoPickerAndADeletedOneTakesItsStatusLines)
{
    // The form opened for viewing shows the record in the buffer, so the paper is fetched first.
    buffer<LS_LEGALDOCS>().fetch("JKT", certificate());
    open(
        FTLEGALDOCS,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "View Record");
            EXPECT_FALSE(form.isEnabled("..."));
            EXPECT_FALSE(form.isEnabled("ADD"));
            form.press("OK");
        },
        WindowRequest::View);
    open(TLEGALDOCS, [&](Screen list) {
        // Queued before the delete, which asks for confirmation while the button is being pressed.
        answer(Button::Yes);
        list.choose("LD-0001").press("&Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        EXPECT_THAT(list.rows(), IsEmpty());
        // With the last row gone, the status of the deleted paper must not stay on the screen.
        EXPECT_EQ(list.value("Status:"), "");
    });
    // The certificate had two status lines, and no separate step deleted them.
    EXPECT_EQ(query<int>("SELECT count(*) FROM LS_LEGALDOCHIST"), 0);
}

TEST_F(LegalDocuments, AStatusLineOpenedForChangeShowsWhereThePaperLies)
{
    open(TLEGALDOCS, [&](Screen list) {
        list.choose("LD-0001").press("&Change", [&](Screen form) {
            // The line is found by its remark. The location's description is filled in on opening,
            // without the code being typed again.
            form.choose("Filed under the customer's name").press("Edit", [&](Screen line) {
                EXPECT_EQ(line.title(), "Changing a Legal Document History");
                EXPECT_EQ(line.value("Location description"), "Main store");
                line.type("Location ID:", "").type("Remarks:", "Moved out of the store").press("OK");
            });
            // Also fails when no row is highlighted: the changed line has to keep the highlight
            // after its form closes.
            EXPECT_THAT(form.highlightedRow(),
                        Optional(HasSubstr("|Kept in the safe|Moved out of the store|")));
            // Cancelling an existing paper does not take back its status lines; the change was
            // stored by the OK of the line's own form.
            form.press("Cancel");
        });
    });
    // The emptied location is stored as NULL. An empty string would come back as "" and not as
    // "-".
    EXPECT_THAT(queryRows("SELECT coalesce(LocationID, '-') FROM LS_LEGALDOCHIST ORDER BY LineNo"),
                ElementsAre("MAIN", "-"));
}

TEST_F(LegalDocuments, WithoutTheCompanysSetupTheUnitsIDsKeepTheirPlainPrompts)
{
    // The headings of the two IDs come from this table: with it, E-8005 stands under "Engine No",
    // and without it under "ID 1:".
    execute("DELETE FROM QJSETUP");
    open(TLEGALDOCS, [&](Screen list) {
        list.choose("LD-0001").press("&Change", [&](Screen form) {
            EXPECT_EQ(form.value("ID 1:"), "E-8005");
            EXPECT_EQ(form.value("ID 2:"), "F-10005");
            form.press("Cancel");
        });
    });
}

TEST_F(LegalDocuments, TheFormsRightsGovernItsStatusLinesAndADeletedLineIsGone)
{
    // The right is withheld on the form of the paper, and it is the Delete button of the status
    // lines that goes dead; adding and editing stay possible.
    withholdRight("CLERK", "fTLegalDocs", "Delete");
    as("CLERK").open(TLEGALDOCS, [&](Screen list) {
        list.choose("LD-0001").press("&Change", [&](Screen form) {
            EXPECT_TRUE(form.isEnabled("ADD"));
            EXPECT_TRUE(form.isEnabled("Edit"));
            EXPECT_FALSE(form.isEnabled("Delete"));
            form.press("Cancel");
        });
    });
    // The same steps under a login that has the right. The line is deleted for good although the
    // paper's form is cancelled afterwards.
    as("ADMIN").open(TLEGALDOCS, [&](Screen list) {
        list.choose("LD-0001").press("&Change", [&](Screen form) {
            answer(Button::Yes);
            form.choose("From the dealer by courier").press("Delete");
            form.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
            EXPECT_THAT(form.rows(), ElementsAre(HasSubstr("|Kept in the safe|")));
            form.press("Cancel");
        });
    });
    // The remaining line keeps its number 2; deleting the first does not renumber the others.
    EXPECT_THAT(queryRows("SELECT LineNo FROM LS_LEGALDOCHIST"), ElementsAre("2"));
}

} // namespace
} // namespace kestramole
