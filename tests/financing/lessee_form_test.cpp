/*
 * Drives the lessee form as a user would, then reads the database to see what was stored.
 * newApplicant and changeLessee open the form for an insert or a change and run the test's lambda
 * against it, and answerTheLists fills the lists without which OK does not save. Expectations
 * placed after the lambda look at the LS_LESSEE row and, through counterOf, at the site's number
 * counter. Expected IDs such as LJ00004 follow from the demo data and its counters, so a change to
 * either shifts them. One test leaves the form aside and calls lesseeIdOf directly.
 */
#include "records/LS_LESSEE.h"
#include "src/financing/lessees/lessee_numbering.h"
#include "src/financing/lessees/lessees.h"
#include "tests/financing/lessee_screen.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

class LesseeForm : public LesseeScreenTest {
protected:
    /// The four lists that every application must answer.
    static void answerTheLists(Screen form)
    {
        // Each call hands the form back, so the choices chain. The parameter is a handle taken by
        // value: the entries are chosen in the caller's window, which then presses OK.
        form.chooseEntry("Marital Status:", "Married")
            .chooseEntry("Education:", "S1")
            .chooseEntry("Customer Area:", "Jakarta and West Java")
            .chooseEntry("Ownership:", "Rent");
    }

    // Returns the number to be tried next at a site, as the text it is stored as, so callers
    // compare it with "7" and not with 7.
    static std::string counterOf(const char* site)
    {
        return query<std::string>(
            "SELECT Value_ FROM QJCONFIG WHERE Key_ = 'LS_CustIDNextNo' AND Scope = 'S' AND Qualifier = $1",
            site);
    }
};

TEST_F(LesseeForm, ANewApplicantIsNumberedPastTheIDsThatCustomersAndLesseesHold)
{
    // The counter of JKT stands at 4. LJ00004 goes to a lessee here and LJ00005 to a customer
    // below, so the first free ID is LJ00006.
    execute("INSERT INTO LS_LESSEE (LesseeID, LesseeName, SiteID) VALUES ('LJ00004', 'Taken', 'JKT')");
    // The row is copied from C001 so that its groups and currency are ones that exist; only the ID
    // and the name are new.
    execute(
        "INSERT INTO ARCUSTOMER (CustID, CustName, GroupA_ID, GL_GroupID, CurrencyID) "
        "SELECT 'LJ00005', 'Taken', GroupA_ID, GL_GroupID, CurrencyID FROM ARCUSTOMER WHERE CustID = 'C001'");
    newApplicant([&](Screen form) {
        EXPECT_EQ(form.title(), "Adding a Customer");
        EXPECT_TRUE(form.hasFocus("Personal ID:"));
        EXPECT_EQ(form.value("Site ID"), "JKT");
        EXPECT_FALSE(form.isEnabled("Application Status"));
        form.type("Personal ID:", "3171.0452.0488")
            .type("Customer Name:", "Maya Sari")
            .type("Birth Place:", "Depok")
            .type("Date Of Birth:", "01-02-1990");
        // The dots are dropped as soon as the field is left: 3171.0452.0488 becomes 317104520488,
        // which is also what is stored.
        EXPECT_EQ(form.value("Personal ID:"), "317104520488");
        answerTheLists(form);
        form.press("OK");
    });
    const auto saved = fetched<LS_LESSEE>("LJ00006");
    ASSERT_TRUE(saved.isStored());
    EXPECT_EQ(saved.LesseeName, "Maya Sari");
    EXPECT_EQ(saved.AppStatus, 1);
    EXPECT_EQ(saved.CREDITSTATUS, 1);
    EXPECT_EQ(saved.PERSONALID, "317104520488");
    // Numbers 4 and 5 were tried and found taken and 6 was used, so the counter moves from 4 to 7.
    EXPECT_EQ(counterOf("JKT"), "7") << "every number tried is used up";
}

TEST_F(LesseeForm, ASiteWithoutACounterStartsAtOne)
{
    // With the counter's row gone, numbering starts at 1. That ID is held by Wati Suryani, so the
    // applicant gets 2 and the row is written anew with 3.
    execute("DELETE FROM QJCONFIG WHERE Key_ = 'LS_CustIDNextNo' AND Qualifier = 'SBY'");
    newApplicant([&](Screen form) {
        // The site is changed from the login's own, so the ID takes the prefix LS of SBY and not
        // the LJ of JKT.
        form.chooseEntry("Site ID", "SBY").type("Customer Name:", "Budi Santoso");
        answerTheLists(form);
        form.press("OK");
    });
    EXPECT_EQ(fetched<LS_LESSEE>("LS00001").LesseeName, "Wati Suryani");
    EXPECT_EQ(fetched<LS_LESSEE>("LS00002").LesseeName, "Budi Santoso") << "LS00001 is taken";
    EXPECT_EQ(counterOf("SBY"), "3");
}

TEST_F(LesseeForm, ATypedCustomerIDIsKeptAndTheCounterLeftAlone)
{
    newApplicant([&](Screen form) {
        // A typed ID is stored as it is, without the site's prefix or digits, so no number is
        // drawn and the counter keeps its 4.
        form.type("Customer ID:", "VIP01").type("Customer Name:", "Maya Sari");
        answerTheLists(form);
        form.press("OK");
    });
    EXPECT_TRUE(fetched<LS_LESSEE>("VIP01").isStored());
    EXPECT_EQ(counterOf("JKT"), "4");
}

TEST_F(LesseeForm, NoLesseeIsSavedWithoutAFullCustomerID)
{
    // Settings of site JKT as Key=Value pairs joined by semicolons, with the refusal they lead to.
    // In the second case 10 needs two digits where one is allowed. In the third, 0 digits sets no
    // limit of its own, but LJ and nine digits make 11 characters, one more than an ID holds.
    const struct {
        const char* settings;
        const char* message;
    } cases[] = {
        {"LS_CustIDPrefix=", "Missing CustomerID Prefix"},
        {"LS_CustIDCL=1;LS_CustIDNextNo=10", "No further customer ID can be given at site JKT: number 10 "
                                             "does not fit in 1 digits after the prefix LJ."},
        {"LS_CustIDCL=0;LS_CustIDNextNo=123456789", "No further customer ID can be given at site JKT: number "
                                                    "123456789 does not fit in a customer ID of 10 "
                                                    "characters after the prefix LJ."},
    };
    for (const auto& refused : cases) {
        // The settings have to be back in place before the next case. Otherwise the blank prefix
        // of the first would still be in force in the second, whose message names the prefix LJ.
        undoing([&] {
            // unnest makes one row of each pair and split_part cuts it at the equals sign, so one
            // statement sets one key or two. Nothing after the sign, as in the first case, blanks
            // the value. An UPDATE changes existing rows only, so a key that JKT has no row for
            // would stay unset.
            execute("UPDATE QJCONFIG c SET Value_ = split_part(s, '=', 2) "
                    "FROM unnest(string_to_array($1, ';')) AS s "
                    "WHERE c.Key_ = split_part(s, '=', 1) AND c.Qualifier = 'JKT'",
                    std::string{refused.settings});
            newApplicant([&](Screen form) {
                form.type("Customer Name:", "Maya Sari");
                answerTheLists(form);
                form.press("OK").expectMessage("Warning", refused.message, Icon::Question);
                EXPECT_EQ(form.value("Customer ID:"), "");
                // The answer is laid ready before Cancel is pressed, because the question comes up
                // during the press. The refused form is still open at this point and has to be
                // left this way.
                answer(Button::Yes);
                form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
            });
            // The demo data holds four lessees; a fifth would be the refused applicant.
            EXPECT_EQ(query<int>("SELECT count(*) FROM LS_LESSEE"), 4) << refused.settings;
        });
    }
}

TEST_F(LesseeForm, AnAddressTooLongForItsFieldWaitsToBeShortened)
{
    // One character more than the 200 the field takes.
    const std::string tooLong(201, 'x');
    newApplicant([&](Screen form) {
        form.type("Customer Name:", "Maya Sari").type("Customer Address:", tooLong);
        form.expectMessage("Warning", "The text is longer than 200 characters.");
        answerTheLists(form);
        // OK stays on the address for it to be shortened, rather than refusing it again and again.
        form.press("OK").expectMessage("Warning", "The text is longer than 200 characters.");
        EXPECT_TRUE(form.hasFocus("Customer Address:"));
        form.type("Customer Address:", "Jl. Sudirman 1").press("OK");
    });
    // The applicant still gets number 4, so the OK that was held back by the address used up no
    // number.
    EXPECT_EQ(fetched<LS_LESSEE>("LJ00004").CUSTADDRESS, "Jl. Sudirman 1");
}

TEST_F(LesseeForm, ACustomerIDIsThePrefixAndTheNumberInItsDigits)
{
    using lessees::lesseeIdOf;
    // The last argument is the number of digits, filled with leading zeros; 0 means no filling.
    // Trailing blanks of the prefix are dropped and it is cut to five characters, but a number is
    // not cut: the result is nullopt instead.
    EXPECT_EQ(lesseeIdOf("AB", 7, 5), "AB00007");
    EXPECT_EQ(lesseeIdOf("ABCDEFG", 7, 3), "ABCDE007") << "five characters of the prefix";
    EXPECT_EQ(lesseeIdOf("AB  ", 12, 0), "AB12") << "no digits given: as many as the number needs";
    EXPECT_EQ(lesseeIdOf("AB", 100, 2), std::nullopt) << "outgrown its digits";
    // Five letters and six digits make 11 characters, one over the limit of ten. The next line
    // fills the ten exactly and is accepted.
    EXPECT_EQ(lesseeIdOf("ABCDE", 7, 6), std::nullopt) << "longer than a customer ID";
    EXPECT_EQ(lesseeIdOf("ABCDE", 12345, 0), "ABCDE12345");
}

TEST_F(LesseeForm, EveryApplicationAnswersItsListsAndGivesValidFigures)
{
    newApplicant([&](Screen form) {
        form.type("Customer Name:", "Maya Sari").press("OK");
        // The first unanswered list takes the focus and the form stays open, so the same applicant
        // can be completed below.
        EXPECT_TRUE(form.hasFocus("Marital Status:"));
        answerTheLists(form);
        form.type("Length of Stay:", "two");
        EXPECT_TRUE(form.hasFocus("Length of Stay:"));
        form.type("Length of Stay:", "2")
            .turnTo("Financial Info and Extra Fields")
            .type("Monthly Income:", "-5");
        // The negative figure holds the focus when the field is left and again at OK; the form
        // closes only once a valid one is typed.
        EXPECT_TRUE(form.hasFocus("Monthly Income:"));
        form.press("OK");
        EXPECT_TRUE(form.hasFocus("Monthly Income:"));
        form.type("Monthly Income:", "8500000").press("OK");
    });
    EXPECT_EQ(fetched<LS_LESSEE>("LJ00004").MONTHLYINCOME, 8500000);
}

TEST_F(LesseeForm, TheSpouseAndTheEmployerFollowWhatTheApplicantIs)
{
    changeLessee("LJ00001", [&](Screen form) {
        EXPECT_EQ(form.title(), "Changing a Customer");
        EXPECT_TRUE(form.isEnabled("Company Position:"));
        EXPECT_FALSE(form.isEnabled("Company Line Of Business:"));
        // Divorced empties and disables the spouse's fields. Choosing Married again enables them
        // but does not bring the old values back, so the row is saved with no spouse name and an
        // income of 0 although the status is Married.
        form.chooseEntry("Marital Status:", "Divorced");
        EXPECT_EQ(form.value("Spouse Name:"), "");
        EXPECT_FALSE(form.isEnabled("Spouse Name:"));
        EXPECT_FALSE(form.isEnabled("Spouse Income:"));
        form.chooseEntry("Marital Status:", "Married");
        EXPECT_TRUE(form.isEnabled("Spouse Name:"));
        EXPECT_EQ(form.value("Spouse Name:"), "") << "not given back";

        // The fields of an employee give way to those of a business. The choice is stored as
        // WORKTYPE 2.
        form.chooseEntry("Work Type:", "Business-Owner");
        EXPECT_FALSE(form.isEnabled("Company Position:"));
        EXPECT_FALSE(form.isEnabled("Company Length of Service:"));
        for (const auto* caption : {"Company Line Of Business:", "Company Reg No:", "Company Tax Reg No:",
                                    "No of Employee:", "Office Ownership Status:"})
            EXPECT_TRUE(form.isEnabled(caption)) << caption;
        form.press("OK");
    });
    const auto saved = fetched<LS_LESSEE>("LJ00001");
    EXPECT_EQ(saved.SPOUSENAME, "");
    EXPECT_EQ(saved.SPOUSEINCOME, 0);
    EXPECT_EQ(saved.WORKTYPE, 2);
}

TEST_F(LesseeForm, TheCompanyNamesTheFreeFieldsAndHidesThoseItLeavesUnnamed)
{
    changeLessee("LJ00001", [&](Screen form) {
        form.turnTo("Financial Info and Extra Fields");
        // LS_SETUP holds the company's own captions. Referred By is the field that is otherwise
        // called String 1, as the same value Dealer shows further down, and String 3 is hidden
        // because it has been given no name.
        EXPECT_EQ(form.value("Referred By"), "Dealer");
        EXPECT_TRUE(form.isVisible("Collector"));
        EXPECT_FALSE(form.isVisible("String 3:"));
        form.press("Cancel");
    });
    // Without the setup there are no names to go by, so String 1 and String 3 both appear under
    // their built-in captions.
    execute("DELETE FROM LS_SETUP");
    changeLessee("LJ00001", [&](Screen form) {
        form.turnTo("Financial Info and Extra Fields");
        EXPECT_EQ(form.value("String 1:"), "Dealer");
        EXPECT_TRUE(form.isVisible("String 3:"));
        form.press("Cancel");
    });
}

TEST_F(LesseeForm, TheStatusesAreForThoseWithTheRightsToThem)
{
    // Rights work field by field and with different effect: without AppStatus the status is
    // hidden, without Site ID the field is disabled. Credit Status stays visible because its right
    // was not withheld.
    withholdRight("CLERK", "fTLessee", "AppStatus");
    withholdRight("CLERK", "fTLessee", "Site ID");
    as("CLERK");
    changeLessee("LJ00002", [&](Screen form) {
        EXPECT_FALSE(form.isVisible("Application Status"));
        EXPECT_TRUE(form.isVisible("Credit Status"));
        EXPECT_FALSE(form.isEnabled("Site ID"));
        form.press("Cancel");
    });
    withholdRight("CLERK", "fTLessee", "Access");
    as("CLERK");
    // No window is to appear, so FTLESSEE is called directly and not through open. The request
    // must then be set by hand, and the outcome is read from GLOBALRESPONSE.
    GLOBALREQUEST = WindowRequest::Insert;
    FTLESSEE();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_EQ(messages().front().text,
              "You have no right to open this window.|Ask your supervisor to grant it.");
    messages().pop_front();
}

} // namespace
} // namespace kestramole
