/*
 * Plays customers arriving at and leaving the queue, through the log's list and the two windows it
 * opens, and checks what is left in INQUEUELOG and ARCUSTOMER and on the tickets. The fixture
 * watches the print previews, keeps their text and prints them into a file, so a test can press OK
 * and read afterwards which tickets that brought up. Arrival and departure are reached either from
 * the list, inside its callback, or directly. Some tests change the tables between the typing and
 * OK, playing another clerk, because both windows check again when saving.
 */
#include "platform/report/report.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/window.h"
#include "src/queue/queue.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

#include <QTest>

#include <filesystem>

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The demo company's queue this morning: C001 (3171-0001, QIN0002, ticket printed) waits for the open work
// order WO00002; C002 (3171-0002, QIN0003) has WO00003 closed and WO00004 done but listed as open; C003
// (3171-0003, QIN0004) has left; C005 (3578-0005, QIN0001) is registered ahead. C100 (3171-0100) is not in
// the queue and is a shop customer, of the entity NSR that CLERK does not work for.

class QueueWindows : public ScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, taken down last.
        ScreenTest::SetUp();
        // The observer takes a context pointer beside the preview, so the lambda captures nothing
        // and gets at the tickets through that pointer.
        observePreviews(
            [](PreviewSeen& preview, void* context) {
                std::string text;
                for (const auto& page : preview.pageTexts()) text += page + "\n";
                static_cast<std::vector<std::string>*>(context)->push_back(text);
                // The text is collected before the press, and the press is left out where the
                // preview does not allow printing.
                if (preview.isEnabled("Print")) preview.press("Print");
            },
            &tickets);
        // Printing goes into a PDF. The path is made absolute here, so it does not depend on a
        // later change of the working directory.
        printInto(std::filesystem::absolute("queue-printer.pdf").string());
    }

    void TearDown() override
    {
        // The observer holds the address of this fixture's tickets. It must be gone before the
        // fixture is, or a later preview would write into a vector that no longer exists.
        observePreviews(nullptr, nullptr);
        printInto({});
        ScreenTest::TearDown();
    }

    /// What each ticket shown and printed said.
    std::vector<std::string> tickets;

    static std::vector<std::string> openEntries()
    {
        // An entry may lack a number or a customer. coalesce turns the NULL into an empty column,
        // so the text expected keeps its four places.
        return queryRows("SELECT OurID, coalesce(QueueNo, ''), coalesce(CustID, ''), EntityID FROM INQUEUELOG"
                         " WHERE Closed = 0 ORDER BY OurID");
    }

    static void queueIn(Screen window, std::string_view ourID)
    {
        // The type has to be chosen before the Our ID, because typing the Our ID of a customer
        // registered ahead saves at once, under the type then chosen.
        window.chooseEntry("Queue Type:", "Customer queue").type("Our ID:", ourID);
    }
};

// The list

TEST_F(QueueWindows, TheLogListsTheWorkingPeriodsQueueWithWhoHasLeftAndWhoseTicketIsPrinted)
{
    as("CLERK").open(TQUEUELOG, [&](Screen list) {
        EXPECT_EQ(list.title(), "Queue Log");
        // Last month's entry is not shown; the list is in the order of the queue numbers.
        EXPECT_THAT(list.rows(), ElementsAre(HasSubstr("QIN0001|3578-0005"), HasSubstr("QIN0002|3171-0001"),
                                             HasSubstr("QIN0003|3171-0002"), HasSubstr("QIN0004|3171-0003")));
        // rows() gives text, so the icons are read from the list control itself. Rows and columns
        // count from 0: row 3 is QIN0004, who has left, row 2 is QIN0003, who has not, and row 1
        // is QIN0002, whose ticket is printed.
        auto& entries = *list.window().lists().front();
        EXPECT_EQ(entries.cellIcon(3, 0), checkedIcon("1"));
        EXPECT_EQ(entries.cellIcon(2, 0), "");
        EXPECT_EQ(entries.cellIcon(1, 1), printedIcon("1"));
        // The caption of the ticket button follows the highlighted row: Reprint once the ticket is
        // printed, Print Ticket before that.
        list.choose("QIN0002");
        EXPECT_TRUE(list.isVisible("Reprint"));
        list.choose("QIN0003");
        EXPECT_TRUE(list.isVisible("Print Ticket"));
        EXPECT_TRUE(list.isEnabled("Queue &In"));
    });
}

TEST_F(QueueWindows, PrintingATicketMarksItPrintedAndTheButtonThenReprints)
{
    as("CLERK").open(TQUEUELOG, [&](Screen list) {
        list.choose("QIN0003").press("Print Ticket");
        // The same window changes its button as soon as the ticket is printed; it need not be
        // opened again.
        EXPECT_TRUE(list.isVisible("Reprint"));
    });
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_THAT(tickets[0], HasSubstr("QIN0003"));
    EXPECT_THAT(tickets[0], HasSubstr("PT Bumi Karya"));
    EXPECT_EQ(query<int>("SELECT Printed FROM INQUEUELOG WHERE QueueNo = 'QIN0003'"), 1);
}

TEST_F(QueueWindows, ATicketPrintedElsewhereIsOfferedAsAReprint)
{
    as("CLERK").open(TQUEUELOG, [&](Screen list) {
        list.choose("QIN0003");
        EXPECT_TRUE(list.isVisible("Print Ticket"));
        // Another clerk prints the ticket while this list still shows it unprinted.
        execute("UPDATE INQUEUELOG SET Printed = 1 WHERE QueueNo = 'QIN0003'");
        // Stepping to another row and back makes the list look at the entry anew. The update came
        // after the list was opened, so a caption taken from the rows first loaded would still
        // offer the first print.
        list.choose("QIN0002").choose("QIN0003");
        EXPECT_TRUE(list.isVisible("Reprint"));
    });
}

TEST_F(QueueWindows, PrintAndReprintFollowTheRightsWhichASupervisorDoesNotNeed)
{
    // Reprint and Print are separate rights: without the first the button is gone from printed
    // tickets and still there for unprinted ones.
    withholdRight("CLERK", "TQueueLog", "Reprint");
    as("CLERK").open(TQUEUELOG, [&](Screen list) {
        list.choose("QIN0002");
        EXPECT_FALSE(list.isVisible("Reprint"));
        list.choose("QIN0003");
        EXPECT_TRUE(list.isVisible("Print Ticket"));
    });
    // The Reprint right is still withheld from before, so now neither form of the button is left.
    // Preview depends on none of these rights.
    withholdRight("CLERK", "TQueueLog", "Print");
    withholdRight("CLERK", "TQueueLog", "QueueIN");
    as("CLERK").open(TQUEUELOG, [&](Screen list) {
        EXPECT_FALSE(list.isVisible("Queue Log"));
        EXPECT_FALSE(list.isVisible("Print Ticket"));
        EXPECT_FALSE(list.isVisible("Queue &In"));
        EXPECT_TRUE(list.isVisible("Preview"));
    });
    // The same rights are taken from ADMIN, who as a supervisor keeps the buttons all the same.
    for (const auto* right : {"Print", "Reprint"}) withholdRight("ADMIN", "TQueueLog", right);
    as("ADMIN").open(TQUEUELOG, [&](Screen list) {
        list.choose("QIN0002");
        EXPECT_TRUE(list.isVisible("Reprint"));
    });
}

TEST_F(QueueWindows, AClosedPeriodTakesNoArrivalsAndAnEmptyListNothingToPrint)
{
    // Period 2 is the working period. Closing it stops arrivals and departures, but tickets and
    // previews, which change no period's figures, stay available.
    execute("UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = 2");
    as("CLERK").open(TQUEUELOG, [&](Screen list) {
        EXPECT_FALSE(list.isEnabled("Queue &In"));
        EXPECT_FALSE(list.isEnabled("Queue &Out"));
        EXPECT_TRUE(list.isEnabled("Preview"));
        EXPECT_TRUE(list.isEnabled("Print Ticket"));
    });
    // The period is still closed here; what turns off the printing buttons is that there is no
    // entry left.
    execute("DELETE FROM INQUEUELOG");
    as("CLERK").open(TQUEUELOG, [&](Screen list) {
        EXPECT_FALSE(list.isEnabled("Preview"));
        EXPECT_FALSE(list.isEnabled("Print Ticket"));
    });
}

TEST_F(QueueWindows, TheListShowsOnlyTheQueueTypesOfTheLogin)
{
    // The entries themselves stay. The login just loses its link to the type QIN, and the list
    // goes by that link.
    execute("DELETE FROM QJTRTYPEUSERS WHERE LoginID = 'CLERK' AND TrType = 'QIN'");
    as("CLERK").open(TQUEUELOG, [&](Screen list) { EXPECT_THAT(list.rows(), IsEmpty()); });
}

// Queue in

TEST_F(QueueWindows, TheClockOfQueueInAndQueueOutTicksWhileTheWindowIsOpen)
{
    // The clerk reads the moment that the arrival or the departure will be stamped with.
    open(TQUEUELOG, [&](Screen list) {
        for (const auto* button : {"Queue &In", "Queue &Out"}) {
            list.press(button, [&](Screen window) {
                // The clock has no caption, so it is addressed by an empty one.
                const auto opened = window.value("");
                // qWait keeps the event loop running, which a plain sleep would not, so the
                // window's timer can fire. A little over two seconds is enough for a clock that
                // shows seconds to move on.
                QTest::qWait(2100);
                EXPECT_NE(window.value(""), opened) << button;
                window.press("&Cancel");
            });
        }
    });
}

TEST_F(QueueWindows, QueueInOpensWithTheFocusOnOurIDForTheFirstArrival)
{
    as("CLERK").open(TQUEUELOG, [&](Screen list) {
        list.key("Alt+I", [&](Screen window) {
            EXPECT_TRUE(window.hasFocus("Our ID:"));
            // Played as from a card reader: the ID and a tab, with nothing clicked before. The tab
            // leaves the field, and that fetches the customer.
            window.scan("3171-0100\t");
            EXPECT_EQ(window.value("Customer ID:"), "C100");
            window.press("&Cancel");
        });
    });
}

TEST_F(QueueWindows, AKnownCustomerIsQueuedInUnderTheNextNumberAndTakesTheTicket)
{
    as("ADMIN").open(TQUEUELOG, [&](Screen list) {
        list.press("Queue &In", [&](Screen window) {
            EXPECT_EQ(window.value("Site ID:"), "JKT");
            queueIn(window, "3171-0100");
            // NSD, although the customer is of NSR: the entry does not take over the customer's
            // entity.
            EXPECT_EQ(window.value("Entity ID:"), "NSD");
            EXPECT_EQ(window.value("Customer ID:"), "C100");
            // The name of a known customer comes from the file and cannot be changed here.
            EXPECT_TRUE(window.isReadOnly("Customer Name:"));
            window.type("Note:", "Brings the old printer").press("&OK");
            window.expectMessage("Queue IN", "Data is saved.");
            // Ready for the next arrival, of the same queue.
            EXPECT_EQ(window.value("Our ID:"), "");
            EXPECT_EQ(window.value("Entity ID:"), "NSD");
            EXPECT_TRUE(window.hasFocus("Our ID:"));
        });
        // The list shows the arrival as soon as the window has closed. QIN0004 was the last number
        // given, so this one is QIN0005.
        EXPECT_THAT(list.rows(), testing::Contains(HasSubstr("QIN0005|3171-0100")));
    });
    EXPECT_THAT(openEntries(), testing::Contains("3171-0100|QIN0005|C100|NSD"));
    EXPECT_EQ(query<std::string>("SELECT Note FROM INQUEUELOG WHERE QueueNo = 'QIN0005'"),
              "Brings the old printer");
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_THAT(tickets[0], HasSubstr("QIN0005"));
}

TEST_F(QueueWindows, ACustomerInTheQueueIsRefusedWhenTypedAndAgainOnOK)
{
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        queueIn(window, "3171-0001");
        window.expectMessage("Warning", "Our ID is already in the queue list.");
        // The refused ID is cleared and the focus stays, so the next one can be typed at once.
        EXPECT_EQ(window.value("Our ID:"), "");
        EXPECT_TRUE(window.hasFocus("Our ID:"));
    });
    // Queued in by someone else after it was typed.
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        queueIn(window, "3171-0100");
        // QIN0004 had left the queue. The two updates give its entry to 3171-0100 and open it
        // again, as if that customer had been queued in from another desk after the check on
        // typing. OK has to check once more.
        execute("UPDATE INQUEUELOG SET OurID = '3171-0100' WHERE QueueNo = 'QIN0004'");
        execute("UPDATE INQUEUELOG SET Closed = 0 WHERE QueueNo = 'QIN0004'");
        window.press("&OK");
        window.expectMessage("Warning", "Our ID is already in the queue list.");
        // The refusal empties the whole form, and the name can be typed again as for an unknown
        // customer.
        EXPECT_EQ(window.value("Customer ID:"), "");
        EXPECT_FALSE(window.isReadOnly("Customer Name:"));
    });
    EXPECT_THAT(tickets, IsEmpty());
}

TEST_F(QueueWindows, ACustomerRegisteredAheadHasTheEntryRenewedOnArrivalAndTheTicketPrinted)
{
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        // No OK is pressed: typing the ID finds the entry made ahead and saves by itself.
        queueIn(window, "3578-0005");
        window.expectMessage("Warning",
                             "Our ID is already in the queue list.|System will update queue time.");
        EXPECT_EQ(window.value("Our ID:"), "");
    });
    EXPECT_THAT(openEntries(), testing::Contains("3578-0005|QIN0001|C005|NSD"));
    // Four entries of this period and one of last month make 5, so the arrival renewed the entry
    // and added none.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INQUEUELOG"), 5);
    // The entry was registered for 07:00. Both conditions come back as one boolean, which reads as
    // "t".
    EXPECT_EQ(query<std::string>("SELECT EntryTime <> '07:00' AND EntryDate = current_date FROM INQUEUELOG"
                                 " WHERE QueueNo = 'QIN0001'"),
              "t");
    // The ticket comes now, at the arrival, under the number given when the customer was
    // registered.
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_THAT(tickets[0], HasSubstr("QIN0001"));
}

TEST_F(QueueWindows, AnArrivalAheadMustNotBeExpectedEarlierThanNowAndTakesNoTicketYet)
{
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        queueIn(window, "3171-0004");
        // Brings up the expected date and time, which have no captions and are addressed by
        // position as #2 and #3.
        window.press("Change Expected Arrival");
        EXPECT_EQ(window.value("#2"), Date::today().dayMonthYear());
        window.press("&OK");
        EXPECT_TRUE(window.hasFocus("#3")); // no time given
        // With today's date, one second past midnight lies before the entry time.
        window.type("#3", "00:00:01").press("&OK");
        window.expectMessage("Warning", "Expected Arrival Time must be greater or equal with Entry Time");
        // The date is checked as well: yesterday is refused with a message of its own.
        window.type("#2", (Date::today() - 1).dayMonthYear()).press("&OK");
        window.expectMessage("Warning", "Expected Arrival Date must be greater or equal with Entry Date");
        // The time is still 00:00:01 and now passes, because it is held against the clock just
        // when the expected date is today.
        window.type("#2", (Date::today() + 1).dayMonthYear()).press("&OK");
        window.expectMessage("Queue IN", "Data is saved.");
        EXPECT_FALSE(window.isVisible("#2"));
    });
    // Flag, days from today and time in one text: "1 1 00:00:01" is a changed expectation for
    // tomorrow.
    EXPECT_EQ(query<std::string>("SELECT ChangeExpected_ || ' ' || (ExpectedDate - current_date) || ' ' ||"
                                 " ExpectedTime FROM INQUEUELOG WHERE OurID = '3171-0004' AND Closed = 0"),
              "1 1 00:00:01");
    // The customer is not here yet, so no ticket is shown or printed.
    EXPECT_THAT(tickets, IsEmpty());
}

TEST_F(QueueWindows, ALoginThatIsRestrictedRegistersNoArrivalAheadUnlessASupervisor)
{
    // This right works the other way round from most: Granted 1 puts the restriction on. ADMIN
    // gets it too, to show that a supervisor is exempt.
    for (const auto* login : {"CLERK", "ADMIN"})
        execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
                " VALUES ($1, 'IN_QueueIn', 'Restrict_Expected', 1)",
                std::string{login});
    as("CLERK").open(IN_QUEUEIN,
                     [&](Screen window) { EXPECT_FALSE(window.isEnabled("Change Expected Arrival")); });
    as("ADMIN").open(IN_QUEUEIN,
                     [&](Screen window) { EXPECT_TRUE(window.isEnabled("Change Expected Arrival")); });
}

TEST_F(QueueWindows, ACustomerWhoComesForTheFirstTimeIsFiledUnderANewIDWithTheNameTyped)
{
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        queueIn(window, "3171-0999");
        // An Our ID that no customer has leaves the name open for typing and moves the focus
        // there.
        EXPECT_FALSE(window.isReadOnly("Customer Name:"));
        EXPECT_TRUE(window.hasFocus("Customer Name:"));
        window.press("&OK");
        EXPECT_TRUE(window.hasFocus("Customer Name:")); // no name, no message
        window.type("Customer Name:", "Sari Dewi").press("&OK");
        window.expectMessage("Queue IN", "Data is saved.");
    });
    // Just the card and the name were typed. The ID comes from the automatic numbering, and the
    // group TRADE is filled in by the window.
    EXPECT_THAT(queryRows("SELECT CustID, CustName, GL_GroupID FROM ARCUSTOMER WHERE OurID = '3171-0999'"),
                ElementsAre("Q00001|Sari Dewi|TRADE"));
    EXPECT_THAT(openEntries(), testing::Contains("3171-0999|QIN0005|Q00001|NSD"));
}

TEST_F(QueueWindows, ANewCustomerIsRefusedWithoutATemplateOrAUsableID)
{
    struct Case {
        const char* arrange;
        const char* caption;
        const char* text;
    };
    // An empty text marks the case that must succeed. The limit is ten characters: QUEUE with 6
    // digits makes 11 and is refused, QUEU with 6 digits makes exactly 10.
    const Case cases[] = {
        {"DELETE FROM QJPRESERVED WHERE Module = 'AR'", "Warning",
         "Cannot insert queue for new customer.|Complete required Customer Template first."},
        {"DELETE FROM QJMASTERNUMBERING", "File Error",
         "No automatic Customer ID could be formed, please check setting automatic numbering format"},
        {"UPDATE QJMASTERNUMBERING SET Prefix = 'QUEUE', Digits = 6", "File Error",
         "Length of Automatic Customer ID [QUEUE000001] cannot more than 10 digit, please check setting "
         "automatic "
         "numbering format"},
        {"UPDATE QJMASTERNUMBERING SET Prefix = 'QUEU', Digits = 6", "", ""}, // ten characters will do
    };
    for (const auto& each : cases)
        undoing([&] {
            execute(each.arrange);
            as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
                queueIn(window, "3171-0999");
                window.type("Customer Name:", "Sari Dewi").press("&OK");
                if (*each.text) {
                    window.expectMessage(each.caption, each.text);
                    // A setting has to be put right elsewhere first, so the focus goes to Cancel.
                    // The name typed is kept.
                    EXPECT_TRUE(window.hasFocus("&Cancel"));
                    EXPECT_EQ(window.value("Customer Name:"), "Sari Dewi");
                } else {
                    window.expectMessage("Queue IN", "Data is saved.");
                }
            });
            // A refusal must not leave a half-made arrival behind, so the entry is counted in
            // either case.
            EXPECT_EQ(query<int>("SELECT count(*) FROM INQUEUELOG WHERE OurID = '3171-0999'"),
                      *each.text ? 0 : 1)
                << each.arrange;
        });
}

TEST_F(QueueWindows, ANewIDThatACustomerHasIsRefusedAndAskedForAgainOnTheNextOK)
{
    // The automatic IDs were set up anew, and their first one is a customer's.
    execute("ALTER FUNCTION QJGetNewMasterID RENAME TO real_new_master_id");
    // The answer depends on a marker row: C001, which is taken, until 'asked' is there, and C010
    // from then on. VARIADIC lets it accept the text arguments in whatever number the caller
    // passes.
    execute("CREATE FUNCTION QJGetNewMasterID(VARIADIC p text[]) RETURNS text LANGUAGE sql"
            " RETURN CASE WHEN EXISTS (SELECT FROM QJPRESERVED WHERE Preserved = 'asked') THEN 'C010'"
            " ELSE 'C001' END");
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        queueIn(window, "3171-0999");
        window.type("Customer Name:", "Sari Dewi").press("&OK");
        window.expectMessage(
            "File Error", "New Customer ID already exists, please check setting automatic numbering format");
        // The refused ID is cleared. Were it kept, the next OK would try C001 again instead of
        // asking for another.
        EXPECT_EQ(window.value("Customer ID:"), "");
        // Turns the answer to C010 while the window is still open.
        execute("INSERT INTO QJPRESERVED VALUES ('CLERK', 'AR', 'asked', '')");
        window.press("&OK");
        window.expectMessage("Queue IN", "Data is saved.");
    });
    EXPECT_THAT(openEntries(), testing::Contains("3171-0999|QIN0005|C010|NSD"));
}

TEST_F(QueueWindows, AFailedInsertSaysSoAndTheNextOKKeepsTheNumberAndTheNewCustomer)
{
    // Raises until a row 'retried' exists. Then it returns NEW, which lets the insert through
    // unchanged, so the same trigger serves the failure and the retry.
    execute("CREATE FUNCTION pg_temp.refuse_first() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
            " IF NOT EXISTS (SELECT FROM QJPRESERVED WHERE Preserved = 'retried') THEN"
            " RAISE 'The queue is being tidied.'; END IF; RETURN NEW; END $$");
    execute("CREATE TRIGGER refuse_first BEFORE INSERT ON INQUEUELOG FOR EACH ROW"
            " EXECUTE FUNCTION pg_temp.refuse_first()");
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        queueIn(window, "3171-0999");
        window.type("Customer Name:", "Sari Dewi").press("&OK");
        // The database's own text is shown, in a message without a caption.
        window.expectMessage("", "The queue is being tidied.");
        // The customer ID and queue number already obtained stay in the form, and the next OK uses
        // them again.
        EXPECT_EQ(window.value("Customer ID:"), "Q00001");
        EXPECT_EQ(window.value("Queue No:"), "QIN0005");
        execute("INSERT INTO QJPRESERVED VALUES ('CLERK', 'AR', 'retried', '')");
        window.press("&OK");
        window.expectMessage("Queue IN", "Data is saved.");
    });
    EXPECT_THAT(openEntries(), testing::Contains("3171-0999|QIN0005|Q00001|NSD"));
    // The new customer's ID was asked for once.
    EXPECT_EQ(query<int>("SELECT NextNo FROM QJMASTERNUMBERING"), 2);
    // OK was pressed twice, but the failed attempt brought up no ticket.
    ASSERT_EQ(tickets.size(), 1u);
}

TEST_F(QueueWindows, ACustomerOutsideTheLoginsEntitiesIsNeitherTakenWhenTypedNorOnOK)
{
    // With this setting a login may queue in just the customers of its own entities; C100 is of
    // NSR, where CLERK does not work.
    setConfig("KVL_Customer_UserLimited", "1");
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        queueIn(window, "3171-0100");
        EXPECT_EQ(window.value("Customer ID:"), "");
        EXPECT_EQ(window.value("Customer Name:"), "");
        // The refusal comes without a message: the customer's fields stay empty and the focus goes
        // back to the ID.
        EXPECT_TRUE(window.hasFocus("Our ID:"));
        // The Our ID stays, but OK does not queue that customer, nor file a new one for the same card.
        window.press("&OK");
        EXPECT_TRUE(window.hasFocus("Our ID:"));
    });
    EXPECT_EQ(query<int>("SELECT count(*) FROM INQUEUELOG WHERE OurID = '3171-0100'"), 0);
    // The one customer counted is C100. A second would mean that OK had taken the card for an
    // unknown one.
    EXPECT_EQ(query<int>("SELECT count(*) FROM ARCUSTOMER WHERE OurID = '3171-0100'"), 1);
}

TEST_F(QueueWindows, ACustomerOutsideTheLoginsEntitiesWhoWasRegisteredAheadIsNotRenewed)
{
    // The group SHOP puts C005 outside CLERK's entities. Typing this ID would otherwise renew the
    // entry without any OK.
    execute("UPDATE ARCUSTOMER SET GL_GroupID = 'SHOP' WHERE CustID = 'C005'");
    setConfig("KVL_Customer_UserLimited", "1");
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        // Typing the Our ID asks for the save by itself; that save refuses the customer as typing did.
        queueIn(window, "3578-0005");
        EXPECT_EQ(window.value("Customer ID:"), "");
        EXPECT_TRUE(window.hasFocus("Our ID:"));
        window.press("&OK");
        EXPECT_TRUE(window.hasFocus("Our ID:"));
    });
    // Still the time of registration, so neither the typing nor OK renewed the entry.
    EXPECT_EQ(query<std::string>("SELECT EntryTime FROM INQUEUELOG WHERE QueueNo = 'QIN0001'"), "07:00:00");
    EXPECT_THAT(tickets, IsEmpty());
}

TEST_F(QueueWindows, AQueueNumberedByHandKeepsTheNumberEmptyAndPrintsTheCustomersOwnTicket)
{
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        window.chooseEntry("Queue Type:", "Queue numbered by hand").type("Our ID:", "3171-0100").press("&OK");
        window.expectMessage("Queue IN", "Data is saved.");
        // The queue type is not chosen again, since the window keeps it for the next arrival.
        window.type("Our ID:", "3171-0004").press("&OK");
        window.expectMessage("Queue IN", "Data is saved.");
    });
    // Both entries are without a number, so the number cannot tell which ticket to print. The
    // checks after this make sure that the second arrival does not get the first one's ticket.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INQUEUELOG WHERE TrType = 'QHD' AND QueueNo IS NULL"), 2);
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_THAT(tickets[0], HasSubstr("Walk-in"));
    EXPECT_THAT(tickets[1], HasSubstr("3171-0004"));
}

TEST_F(QueueWindows, TheEntityIsTheLoginsOwnForATypeWithoutOneOrWhenTheSuiteSaysSo)
{
    execute("UPDATE QJTRTYPE SET EntityID = NULL WHERE TrType = 'QHD'");
    // Collects the texts offered by the drop list, which it finds among the window's controls by
    // its type and caption.
    const auto offered = [](Screen window) {
        std::vector<std::string> types;
        for (auto* control : window.window().controls())
            if (auto* list = dynamic_cast<DropList*>(control); list && list->caption() == "Queue Type:")
                for (const auto& choice : list->choices()) types.push_back(choice.text);
        return types;
    };
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        // Without the setting, a type that has no entity is not offered at all.
        EXPECT_THAT(offered(window), ElementsAre("Customer queue"));
        EXPECT_EQ(window.value("Entity ID:"), "NSD");
    });
    setConfig("UseClearEntityOnTRType_", "1");
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        // The order goes by the type, QHD before QIN; by their texts the two would stand the other
        // way round.
        EXPECT_THAT(offered(window), ElementsAre("Queue numbered by hand", "Customer queue"));
        window.chooseEntry("Queue Type:", "Queue numbered by hand");
        // The type has no entity of its own now, so the login's is filled in.
        EXPECT_EQ(window.value("Entity ID:"), "NSD");
    });
}

TEST_F(QueueWindows, AQueueWithoutAPeriodForTodayTakesNobody)
{
    // The period now ends yesterday, so none covers today and the arrival cannot be dated.
    execute("UPDATE QJPERIOD SET Date2 = current_date - 1 WHERE PeriodID = 2");
    as("CLERK").open(IN_QUEUEIN, [&](Screen window) {
        queueIn(window, "3171-0100");
        window.press("&OK");
        window.expectMessage("Warning", "Period ID for this current date has not been set.");
        EXPECT_TRUE(window.hasFocus("&Cancel"));
    });
    // The same five entries as at the start.
    EXPECT_EQ(query<int>("SELECT count(*) FROM INQUEUELOG"), 5);
}

// Queue out

TEST_F(QueueWindows, ACustomerWhoseWorkOrdersAreDoneIsQueuedOut)
{
    as("CLERK").open(TQUEUELOG, [&](Screen list) {
        list.press("Queue &Out", [&](Screen window) {
            EXPECT_EQ(window.title(), "Queue Out");
            window.type("Our ID:", "3171-0002");
            EXPECT_EQ(window.value("Customer ID:"), "C002");
            // WO00004 is shown as open, but its work is done. What holds a customer back is
            // unfinished work and not the word in the list.
            EXPECT_THAT(window.rows(), ElementsAre("WO00003|Close", "WO00004|Open"));
            window.press("&OK");
            window.expectMessage("Queue Out", "Data is saved.");
            EXPECT_EQ(window.value("Our ID:"), "");
            EXPECT_THAT(window.rows(), IsEmpty());
        });
    });
    // C002 is gone, and the two others still waiting are untouched.
    EXPECT_THAT(openEntries(), ElementsAre("3171-0001|QIN0002|C001|NSD", "3578-0005|QIN0001|C005|NSD"));
    // The departure is stamped with the day and with the login that queued the customer out.
    EXPECT_EQ(query<std::string>("SELECT EndDate = current_date AND EndLoginID = 'CLERK' FROM INQUEUELOG"
                                 " WHERE QueueNo = 'QIN0003'"),
              "t");
}

TEST_F(QueueWindows, AnOpenWorkOrderOrNoOpenEntryKeepsTheCustomerInTheQueue)
{
    as("CLERK").open(IN_QUEUEOUT, [&](Screen window) {
        window.type("Our ID:", "3171-0001");
        EXPECT_THAT(window.rows(), ElementsAre("WO00002|Open"));
        window.press("&OK");
        window.expectMessage("Warning", "Cannot Queue Out because there is Work Order have not been close");
        // The refusal clears the form, so the next customer can be typed without cancelling.
        EXPECT_EQ(window.value("Our ID:"), "");
        EXPECT_THAT(window.rows(), IsEmpty());
        // QIN0004 is already closed, so this ID is refused on leaving the field.
        window.type("Our ID:", "3171-0003");
        window.expectMessage("Warning", "Our ID is not exist in the queue list or is already closed.");
        EXPECT_TRUE(window.hasFocus("Our ID:"));
        window.type("Our ID:", "3171-0002");
        // Closed from elsewhere between the typing and OK, so the check has to be made again when
        // saving. The text from OK has no full stop at the end, unlike the one on typing; the two
        // are compared exactly.
        execute("UPDATE INQUEUELOG SET Closed = 1 WHERE QueueNo = 'QIN0003'");
        window.press("&OK");
        window.expectMessage("Warning", "Our ID is not exist in the queue list or is already closed");
    });
    EXPECT_EQ(query<int>("SELECT Closed FROM INQUEUELOG WHERE QueueNo = 'QIN0002'"), 0);
}

TEST_F(QueueWindows, AnEntryWithoutANumberHasNoWorkOrdersAndAnUnknownCustomerStillLeaves)
{
    // Leaves an open entry with neither a number nor a known customer, to be found by its Our ID
    // alone.
    execute(
        "UPDATE INQUEUELOG SET QueueNo = NULL, CustID = NULL, OurID = '9999-0001' WHERE QueueNo = 'QIN0002'");
    // WO00002 now names no queue entry. It must not be matched to this one just because both lack
    // a number.
    execute("UPDATE PSTRANSHDR SET OrderNo = '' WHERE TrNo = 'WO00002'");
    as("CLERK").open(IN_QUEUEOUT, [&](Screen window) {
        window.type("Our ID:", "9999-0001");
        // No customer is found for the ID, and the departure goes on without one.
        EXPECT_EQ(window.value("Customer ID:"), "");
        // WO00001 carries no queue number and is open: it is nobody's.
        EXPECT_THAT(window.rows(), IsEmpty());
        window.press("&OK");
        window.expectMessage("Queue Out", "Data is saved.");
    });
    EXPECT_EQ(query<int>("SELECT Closed FROM INQUEUELOG WHERE OurID = '9999-0001'"), 1);
}

TEST_F(QueueWindows, AFailedQueueOutSaysSoAndTellsNoSuccess)
{
    // Raises on every update, so closing the entry fails while reading it still works.
    execute("CREATE FUNCTION pg_temp.refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
            " RAISE 'The queue is being tidied.'; END $$");
    execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON INQUEUELOG FOR EACH ROW EXECUTE FUNCTION pg_temp.refuse()");
    as("CLERK").open(IN_QUEUEOUT, [&](Screen window) {
        window.type("Our ID:", "3171-0002").press("&OK");
        window.expectMessage("", "The queue is being tidied.");
        // Unlike a failed arrival, which keeps its form for a retry, a failed departure clears it.
        EXPECT_EQ(window.value("Our ID:"), "");
    });
    EXPECT_EQ(query<int>("SELECT Closed FROM INQUEUELOG WHERE QueueNo = 'QIN0003'"), 0);
}

TEST_F(QueueWindows, QueueOutRefusesOnOKTheCustomerRefusedWhenTyped)
{
    // C002 could otherwise leave, as the work orders are done. The group SHOP puts the customer
    // outside CLERK's entities, so this is the one thing that can hold the entry open.
    execute("UPDATE ARCUSTOMER SET GL_GroupID = 'SHOP' WHERE CustID = 'C002'");
    setConfig("KVL_Customer_UserLimited", "1");
    as("CLERK").open(IN_QUEUEOUT, [&](Screen window) {
        window.type("Our ID:", "3171-0002");
        EXPECT_EQ(window.value("Customer ID:"), "");
        EXPECT_TRUE(window.hasFocus("Our ID:"));
        // Pressed with the refused ID still typed. OK has to refuse it by itself, again without a
        // message.
        window.press("&OK");
        EXPECT_TRUE(window.hasFocus("Our ID:"));
    });
    EXPECT_EQ(query<int>("SELECT Closed FROM INQUEUELOG WHERE QueueNo = 'QIN0003'"), 0);
}

} // namespace
} // namespace kestramole
