/*
 * Drives the list of sales representatives, its form and the picker for returns as a user would,
 * then checks the screen, the stored records and the shared buffers. The list serves for upkeep
 * when opened plainly and as a picker when opened with the select request, where the
 * representative buffer carries the caller's value in and the choice out. The return picker also
 * depends on the customer buffer, which must hold the customer before it opens. Tests of rights
 * store a refusal for the login CLERK and then switch to that login.
 */
#include "records/ARCUSTOMER.h"
#include "records/ARSALESREP.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

#include <QApplication>
#include <QTest>
#include <QToolTip>

namespace kestramole {
namespace {

using testing::ElementsAre;

class SalesReps : public ScreenTest {
protected:
    // Stores a refusal of one right on the representatives' list for CLERK. It shows only once the
    // test has switched to that login with as().
    void withhold(std::string_view right)
    {
        execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ('CLERK', "
                "'TARSalesRep', "
                "$1, 0)",
                std::string{right});
    }
};

TEST_F(SalesReps, ListShowsOnlyRepresentativesWhoAreNotBlocked)
{
    open(TARSALESREP2, [&](Screen list) {
        EXPECT_EQ(list.title(), "Sales Representative");
        EXPECT_THAT(list.rows(),
                    ElementsAre("AGUS|Agus Pratama|HEN", "DEWI|Dewi Anggraini|HEN", "RINA|Rina Hartono|MAY"));
        // Without the select request there is no caller to hand a row to, so the button is hidden.
        EXPECT_FALSE(list.isVisible("&Select"));
    });
}

TEST_F(SalesReps, NewRepresentativeIsSavedAndStaysInTheList)
{
    open(TARSALESREP2, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            EXPECT_EQ(form.title(), "Record will be Added");
            form.type("Sales Rep ID:", "BAYU")
                .type("Sales Name :", "Bayu Saputra")
                .type("Supervisor ID:", "may");
            form.press("OK");
        });
        // Without a detail row a representative has never been blocked, so the new one is listed.
        EXPECT_EQ(list.highlightedRow(), "BAYU|Bayu Saputra|MAY");
    });
    // The supervisor was typed as "may" and is stored in capitals.
    EXPECT_EQ(fetched<ARSALESREP>("BAYU").SpvID, "MAY");
}

TEST_F(SalesReps, UnknownOrEmptySupervisorIsRefused)
{
    open(TARSALESREP2, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            form.type("Sales Rep ID:", "BAYU");
            // The supervisor picker is offered, and leaving it without a choice keeps the form on the entry.
            expectWindow([](Screen picker) { picker.press("E&xit"); });
            // The check runs as the entry is left, and the picker opens during this call. That is
            // why the window is expected before the typing.
            form.type("Supervisor ID:", "NOBODY");
            EXPECT_TRUE(form.hasFocus("Supervisor ID:"));
            // OK checks the entry again, so the picker opens a second time and needs an
            // expectation of its own.
            expectWindow([](Screen picker) { picker.press("E&xit"); });
            form.press("OK");
            EXPECT_TRUE(form.hasFocus("Supervisor ID:"));
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
        list.press("&Insert", [&](Screen form) {
            expectWindow([](Screen picker) { picker.press("E&xit"); });
            // The supervisor is left empty and nothing is typed there, so here it is OK that
            // brings up the picker. Leaving that without a choice keeps the form open on the
            // entry.
            form.type("Sales Rep ID:", "CICI").press("OK");
            EXPECT_TRUE(form.hasFocus("Supervisor ID:"));
        });
    });
    EXPECT_FALSE(fetched<ARSALESREP>("BAYU").isStored());
    EXPECT_FALSE(fetched<ARSALESREP>("CICI").isStored());
}

TEST_F(SalesReps, OkOnAnEmptyRequiredEntryTellsTheUserToFillItIn)
{
    open(TARSALESREP2, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            // The supervisor is empty too, but the ID is the entry that gets the focus and the
            // hint. No picker is expected at this point.
            form.type("Sales Name :", "Bayu Saputra").press("OK");
            EXPECT_TRUE(form.hasFocus("Sales Rep ID:"));
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), "This entry must be filled in.");
            // The refused OK leaves the form usable: the name typed earlier is still there and is
            // saved with the rest.
            form.type("Sales Rep ID:", "BAYU").type("Supervisor ID:", "may").press("OK");
        });
    });
    EXPECT_EQ(fetched<ARSALESREP>("BAYU").Name_, "Bayu Saputra");
}

TEST_F(SalesReps, SupervisorIsPickedWhenNotOnFile)
{
    open(TARSALESREP2, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            form.type("Sales Rep ID:", "BAYU");
            expectWindow([&](Screen picker) { picker.choose("MAY").press("&Select"); });
            form.type("Supervisor ID:", "X");
            // The picked ID replaces the "X" that was typed.
            EXPECT_EQ(form.value("Supervisor ID:"), "MAY");
            form.press("OK");
        });
    });
    EXPECT_EQ(fetched<ARSALESREP>("BAYU").SpvID, "MAY");
}

TEST_F(SalesReps, ChangedRowKeepsItsPositionAndDeletedRowGoes)
{
    // SARI is added for this test so that there is a representative whom no document names and who
    // can therefore be deleted.
    execute("INSERT INTO ARSALESREP (SalesRepID, Name_, SpvID) VALUES ('SARI', 'Sari Dewi', 'HEN')");
    open(TARSALESREP2, [&](Screen list) {
        list.choose("DEWI").press("&Change", [&](Screen form) {
            EXPECT_EQ(form.value("Sales Rep ID:"), "DEWI");
            form.type("Sales Name :", "Dewi Lestari").press("OK");
        });
        // The list must show the new name at once, with the highlight still on the changed row.
        EXPECT_EQ(list.highlightedRow(), "DEWI|Dewi Lestari|HEN");

        // The answer is set before the press because the question comes up during it. The text of
        // the question is checked afterwards.
        answer(Button::Yes);
        list.choose("SARI").press("&Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        EXPECT_THAT(list.rows(),
                    ElementsAre("AGUS|Agus Pratama|HEN", "DEWI|Dewi Lestari|HEN", "RINA|Rina Hartono|MAY"));

        // A representative whom documents name stays, and the user is told why.
        answer(Button::Yes);
        list.choose("RINA").press("&Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        list.expectMessage(
            "Warning", "This record refers to a record that does not exist, or is referred to by others.");
        // SARI is gone and RINA is still listed beside AGUS and DEWI.
        EXPECT_EQ(list.rows().size(), 3);
    });
    EXPECT_FALSE(fetched<ARSALESREP>("SARI").isStored());
}

TEST_F(SalesReps, ACancelledInsertLeavesTheHighlightedRowToActOn)
{
    execute("INSERT INTO ARSALESREP (SalesRepID, Name_, SpvID) VALUES ('SARI', 'Sari Dewi', 'HEN')");
    open(TARSALESREP2, [&](Screen list) {
        list.choose("SARI");
        list.press("&Insert", [&](Screen form) {
            form.type("Sales Rep ID:", "ZZZ");
            answer(Button::Yes);
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        });
        // The highlight must be back on SARI and not on the abandoned ZZZ, because the delete
        // below acts on the highlighted row.
        EXPECT_EQ(list.highlightedRow(), "SARI|Sari Dewi|HEN");
        answer(Button::Yes);
        list.press("&Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    });
    EXPECT_FALSE(fetched<ARSALESREP>("SARI").isStored());
    // The four are AGUS, DEWI, RINA and TONO, who is blocked and so missing from the list. The
    // count would show a stored ZZZ or a wrong row deleted.
    EXPECT_EQ(query<int>("SELECT count(*) FROM ARSALESREP"), 4);
}

TEST_F(SalesReps, PickerOpensAtTheCallersValueAndHandsBackTheChoice)
{
    // A reference to the shared buffer, so the checks after the window closes see what the picker
    // wrote there.
    auto& rep = buffer<ARSALESREP>();
    rep.SalesRepID = "RINA";
    const auto response = open(
        TARSALESREP2,
        [&](Screen picker) {
            EXPECT_EQ(picker.highlightedRow(), "RINA|Rina Hartono|MAY");
            picker.choose("DEWI").press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(rep.SalesRepID, "DEWI");
    EXPECT_EQ(rep.Name_, "Dewi Anggraini");
}

TEST_F(SalesReps, EnterInTheSearchEntrySelectsTheRowThatWasTypedFor)
{
    auto& rep = buffer<ARSALESREP>();
    rep.SalesRepID = "RINA";
    const auto response = open(
        TARSALESREP2,
        [&](Screen picker) {
            // The keys below go to whichever widget has the focus, so the test stops if that is
            // not the search entry.
            ASSERT_TRUE(picker.hasFocus("&Search:"));
            QTest::keyClicks(QApplication::focusWidget(), "DE");
            // Enter comes straight after the typing, so the search for "DE" must be applied before
            // the row is taken. Otherwise RINA, where the picker opened, would be handed back.
            picker.key("Enter");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(rep.SalesRepID, "DEWI");
}

TEST_F(SalesReps, LocatorNarrowsByThePrefixOfTheSortColumn)
{
    open(TARSALESREP2, [&](Screen list) {
        // The case of the letters does not matter: "d" finds DEWI.
        list.type("&Search:", "d");
        EXPECT_THAT(list.rows(), ElementsAre("DEWI|Dewi Anggraini|HEN"));
        // The percent sign stands for any run of characters, so this finds an N anywhere in the
        // ID. DEWI is left out although her name has an N, because only the sort column is
        // searched.
        list.type("&Search:", "%N");
        EXPECT_THAT(list.rows(), ElementsAre("RINA|Rina Hartono|MAY"));
        list.press("Clear Locator");
        EXPECT_EQ(list.rows().size(), 3);
    });
}

TEST_F(SalesReps, HeaderClickSortsAndReverses)
{
    open(TARSALESREP2, [&](Screen list) {
        list.choose("RINA").clickHeading("Supervisor ID");
        // Sorting by another column moves the rows, but the highlight stays with the
        // representative.
        EXPECT_EQ(list.highlightedRow(), "RINA|Rina Hartono|MAY");
        list.clickHeading("Name");
        // The first click sorts by name from A to Z and the second turns the order round, which
        // puts Rina first and Agus last.
        list.clickHeading("Name");
        EXPECT_THAT(list.rows(),
                    ElementsAre("RINA|Rina Hartono|MAY", "DEWI|Dewi Anggraini|HEN", "AGUS|Agus Pratama|HEN"));
    });
}

TEST_F(SalesReps, MissingRightsDisableButtonsAlsoInThePicker)
{
    withhold("Insert");
    as("CLERK");
    open(
        TARSALESREP2,
        [&](Screen picker) {
            EXPECT_FALSE(picker.isEnabled("&Insert"));
            // Only Insert was withheld, so the other rights stay as they were.
            EXPECT_TRUE(picker.isEnabled("&Change"));
            // The key of a disabled button does nothing.
            picker.key("Ins");
        },
        WindowRequest::Select);
}

TEST_F(SalesReps, WithoutAccessNoWindowOpens)
{
    withhold("Access");
    as("CLERK");
    GLOBALREQUEST = WindowRequest::Change;
    // Called directly and not through open(), since no window is to appear. The refusal shows in
    // the global response and in one message.
    TARSALESREP2();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
}

TEST_F(SalesReps, CtrlF8RegistersTheRights)
{
    open(TARSALESREP2, [&](Screen list) { list.key("Ctrl+F8"); });
    // Column 2 is the right's number, so the order of the rows also fixes the numbering.
    EXPECT_THAT(
        queryRows("SELECT RightName, RightNo FROM QJACCESSRIGHT WHERE AccessName = 'TARSalesRep' ORDER BY 2"),
        ElementsAre("Access|0", "Insert|1", "Change|2", "Delete|3"));
}

TEST_F(SalesReps, ViewShowsTheRecordAndSavesNothing)
{
    auto& rep = buffer<ARSALESREP>();
    // The form shows the record that is in the buffer, so it is fetched before the form opens.
    rep.fetch("AGUS");
    const auto response = open(
        FARSALESREP2,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "View Record");
            EXPECT_EQ(form.value("Sales Name :"), "Agus Pratama");
            EXPECT_FALSE(form.isVisible("OK"));
            // Nothing can be looked up either.
            EXPECT_FALSE(form.isEnabled("..."));
            form.press("Cancel");
        },
        WindowRequest::View);
    // OK is hidden in a view, so the form is left by Cancel and answers as cancelled.
    EXPECT_EQ(response, WindowResponse::Cancelled);
}

TEST_F(SalesReps, HistoryKeyRepeatsTheRepresentativeSavedLast)
{
    open(TARSALESREP2, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            form.type("Sales Rep ID:", "BAYU")
                .type("Sales Name :", "Bayu Saputra")
                .type("Supervisor ID:", "HEN");
            form.press("OK");
        });
        list.press("&Insert", [&](Screen form) {
            form.type("Sales Rep ID:", "BUDI");
            // The name is still empty when the key is pressed, so the value can only come from
            // BAYU's record, saved just before.
            form.focus("Sales Name :").key("Ctrl+'");
            EXPECT_EQ(form.value("Sales Name :"), "Bayu Saputra");
            form.type("Supervisor ID:", "HEN").press("OK");
        });
    });
    EXPECT_EQ(fetched<ARSALESREP>("BUDI").Name_, "Bayu Saputra");
}

/// A return picks its representative among those who serve its ship-to customer.
class CustomersSalesReps : public SalesReps {
protected:
    void SetUp() override
    {
        SalesReps::SetUp();
        // The return picker takes its customer from this buffer. DEWI and RINA already serve C002
        // in the stored data.
        buffer<ARCUSTOMER>().fetch("C002");
        // With no ID in the buffer, a test that wants the picker to open at a certain row has to
        // set it.
        buffer<ARSALESREP>().clear();
    }
};

TEST_F(CustomersSalesReps, OnlyTheCustomersRepresentativesAreOfferedBlockedOnesToo)
{
    // TONO is blocked and missing from the general list. Once he is assigned to C002, this picker
    // must offer him all the same.
    execute("INSERT INTO ARCUSTSALESREP (CustID, SalesRepID) VALUES ('C002', 'TONO')");
    buffer<ARSALESREP>().SalesRepID = "RINA";
    const auto response = open(
        ARSALESREP_RETURN,
        [&](Screen picker) {
            EXPECT_EQ(picker.title(), "Sales Representative");
            EXPECT_THAT(picker.rows(), ElementsAre("DEWI|Dewi Anggraini|HEN", "RINA|Rina Hartono|MAY",
                                                   "TONO|Tono Wibowo|MAY"));
            EXPECT_EQ(picker.highlightedRow(), "RINA|Rina Hartono|MAY");
            picker.choose("TONO").press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<ARSALESREP>().SalesRepID, "TONO");
    EXPECT_EQ(buffer<ARSALESREP>().Name_, "Tono Wibowo");

    // No representative serves an empty customer, whoever has no customer at all.
    buffer<ARCUSTOMER>().clear();
    // SARI has no customer. She would turn up here if a missing assignment counted as a match for
    // the empty customer ID.
    execute("INSERT INTO ARSALESREP (SalesRepID, Name_) VALUES ('SARI', 'Sari Dewi')");
    open(
        ARSALESREP_RETURN, [&](Screen picker) { EXPECT_THAT(picker.rows(), testing::IsEmpty()); },
        WindowRequest::Select);
}

TEST_F(CustomersSalesReps, UpdateButtonsAndTheirKeysDoNothing)
{
    open(
        ARSALESREP_RETURN,
        [&](Screen picker) {
            for (const auto* button : {"&Insert", "&Change", "&Delete"}) {
                // The buttons stay visible but disabled, unlike Select in the plain list, which is
                // hidden.
                EXPECT_TRUE(picker.isVisible(button)) << button;
                EXPECT_FALSE(picker.isEnabled(button)) << button;
            }
            // No form opens, and no picker opens again: an unexpected window would fail the test.
            picker.choose("DEWI").key("Ins").key("Del");
            // The row is still there and highlighted after Del, so nothing was deleted.
            EXPECT_EQ(picker.highlightedRow(), "DEWI|Dewi Anggraini|HEN");
        },
        WindowRequest::Select);
}

TEST_F(CustomersSalesReps, SortByTheRepresentativesIDAndReverse)
{
    open(
        ARSALESREP_RETURN,
        [&](Screen picker) {
            // The reverse-sort button, which shows an icon and no caption, with "Sales Rep ID" chosen.
            picker.press("Click again for reverse sorting,|without changing the sort by.");
            // The picker starts in ascending order of the ID, so one press puts RINA before DEWI.
            EXPECT_THAT(picker.rows(), ElementsAre("RINA|Rina Hartono|MAY", "DEWI|Dewi Anggraini|HEN"));
        },
        WindowRequest::Select);
}

TEST_F(CustomersSalesReps, TheAccessRightIsTheListsOwnAndCtrlF8RegistersItAlone)
{
    open(
        ARSALESREP_RETURN, [&](Screen picker) { picker.key("Ctrl+F8"); }, WindowRequest::Select);
    // The picker shares the list's access name but registers only Access, where the list itself
    // registers four rights.
    EXPECT_THAT(queryRows("SELECT RightName FROM QJACCESSRIGHT WHERE AccessName = 'TARSalesRep'"),
                ElementsAre("Access"));

    // Because the name is shared, withholding Access to the list closes this picker as well.
    withhold("Access");
    as("CLERK");
    GLOBALREQUEST = WindowRequest::Select;
    ARSALESREP_RETURN();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
}

} // namespace
} // namespace kestramole
