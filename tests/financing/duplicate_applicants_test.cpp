/*
 * Types into the applicant form as a clerk would and then compares the AppStatus of all lessees in
 * LS_LESSEE. Data shared with a lessee of status 1 is refused while typing; data shared with
 * lessees of other statuses is accepted, and the save then sets those lessees to 1. Statuses are
 * therefore arranged with SQL before the form opens, and read back after it closes. The remaining
 * tests hold the cases in which no status may move: a refused or failed save, an empty address,
 * and a change that leaves the shared data alone.
 */
#include "records/LS_LESSEE.h"
#include "src/financing/lessees/lessees.h"
#include "tests/financing/lessee_screen.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;

// In the demo Sari (LJ00001, status 1) and Dedi (LJ00002, status 2) were both born in Bandung on
// 12-04-1988; Rudi (LJ00003) was cleared on his ID address (status 3).
class DuplicateApplicants : public LesseeScreenTest {
protected:
    // OK stops at "Marital Status:" while these lists are unanswered, so a test that needs the
    // save to run calls this first.
    static void answerTheLists(Screen form)
    {
        form.chooseEntry("Marital Status:", "Single")
            .chooseEntry("Education:", "SMU")
            .chooseEntry("Customer Area:", "Jakarta and West Java")
            .chooseEntry("Ownership:", "Family");
    }

    // Gives one "LesseeID|AppStatus" string per lessee, such as "LJ00001|1". The order by ID keeps
    // the comparison stable, and a row too many fails it as well.
    static std::vector<std::string> statuses()
    {
        return queryRows("SELECT LesseeID, AppStatus FROM LS_LESSEE ORDER BY LesseeID");
    }
};

TEST_F(DuplicateApplicants, BirthDataOfALesseeWithConsumerFinanceIsRefused)
{
    newApplicant([&](Screen form) {
        form.type("Birth Place:", "Bandung").type("Date Of Birth:", "12-04-1988");
        // The birth place alone raises nothing; the date completes the pair that is looked up. A
        // refusal empties both fields and returns to the first.
        form.expectMessage("Warning", "Exist", Icon::Question);
        EXPECT_EQ(form.value("Birth Place:"), "");
        EXPECT_EQ(form.value("Date Of Birth:"), "");
        EXPECT_TRUE(form.hasFocus("Birth Place:"));

        form.type("ID Address:", "Jl. Kebon Jeruk 3, Jakarta Barat")
            .expectMessage("Warning", "Exist", Icon::Question);
        EXPECT_EQ(form.value("ID Address:"), "");
        EXPECT_TRUE(form.hasFocus("ID Address:"));
        // No answer is queued for this Cancel, unlike in the tests that leave typed data behind:
        // both refusals emptied their fields.
        form.press("Cancel");
    });
}

TEST_F(DuplicateApplicants, ACheckThatCannotBeMadeIsShownAndKeepsTheClerkOnTheData)
{
    newApplicant([&](Screen form) {
        // Renamed with the form already open, so it is the lookup of AppStatus that fails.
        execute("ALTER TABLE LS_LESSEE RENAME COLUMN AppStatus TO Status");
        form.type("Birth Place:", "Bandung").type("Date Of Birth:", "12-04-1988");
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages().front().caption, "");
        EXPECT_THAT(messages().front().text, testing::StartsWith("Check BirthPlace and Date Birth : "));
        messages().clear();
        // A failed check differs from a refusal: the typed values stay, and the focus does not go
        // back to the birth place.
        EXPECT_TRUE(form.hasFocus("Date Of Birth:"));
        EXPECT_EQ(form.value("Birth Place:"), "Bandung");
        // The answer has to be queued before the press, because the question comes up while Cancel
        // is being handled.
        answer(Button::Yes);
        form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
    });
}

TEST_F(DuplicateApplicants, SavingAnApplicantGivesTheLesseesThatShareItsDataConsumerFinanceToo)
{
    // At status 1 Sari's birth data would be refused while typing, and the save would never be
    // reached.
    execute("UPDATE LS_LESSEE SET AppStatus = 3 WHERE LesseeID = 'LJ00001'");
    // LS00001 starts at 1, the value that marking writes. At 2 it shows whether it was left alone.
    execute("UPDATE LS_LESSEE SET AppStatus = 2 WHERE LesseeID = 'LS00001'");
    newApplicant([&](Screen form) {
        form.type("Customer Name:", "Dian Permata")
            .type("Birth Place:", "Bandung")
            .type("Date Of Birth:", "12-04-1988")
            .type("ID Address:", "Jl. Merdeka 21, Bogor");
        answerTheLists(form);
        form.press("OK");
    });
    // Sari goes from 3 to 1 and Dedi from 2 to 1 by birth data, Rudi from 3 to 1 by the ID
    // address; the applicant is the new LJ00004.
    EXPECT_THAT(statuses(), ElementsAre("LJ00001|1", "LJ00002|1", "LJ00003|1", "LJ00004|1", "LS00001|2"))
        << "the Surabaya lessee shares nothing with the applicant";
}

TEST_F(DuplicateApplicants, NobodyIsMarkedForAnApplicantWhoseSaveIsRefused)
{
    execute("UPDATE LS_LESSEE SET AppStatus = 3 WHERE LesseeID = 'LJ00001'");
    newApplicant([&](Screen form) {
        form.type("Birth Place:", "Bandung").type("Date Of Birth:", "12-04-1988");
        // The lists are unanswered, so OK stops in the form although the birth data already
        // matches Sari and Dedi.
        form.press("OK");
        EXPECT_TRUE(form.hasFocus("Marital Status:"));
        answer(Button::Yes);
        form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    EXPECT_THAT(statuses(), ElementsAre("LJ00001|3", "LJ00002|2", "LJ00003|3", "LS00001|1"));
}

TEST_F(DuplicateApplicants, AnApplicantWhoseTiesCannotBeWrittenIsNotSaved)
{
    execute("UPDATE LS_LESSEE SET AppStatus = 3 WHERE LesseeID = 'LJ00001'");
    execute("CREATE FUNCTION pg_temp.held() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'Dedi is under review'; END $$");
    // Only the update of Dedi's row fails. Sari shares the same birth data, so her row shows
    // whether a partly done marking is undone.
    execute("CREATE TRIGGER held BEFORE UPDATE ON LS_LESSEE FOR EACH ROW WHEN (OLD.LesseeID = 'LJ00002') "
            "EXECUTE FUNCTION pg_temp.held()");
    newApplicant([&](Screen form) {
        form.type("Customer Name:", "Dian Permata")
            .type("Birth Place:", "Bandung")
            .type("Date Of Birth:", "12-04-1988");
        answerTheLists(form);
        form.press("OK");
        // ASSERT guards the front() calls below, but it leaves only this lambda, not the whole
        // test.
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages().front().caption, "File Error");
        EXPECT_THAT(messages().front().text, testing::HasSubstr("Check BirthPlace and Date Birth : "));
        EXPECT_THAT(messages().front().text, testing::HasSubstr("Dedi is under review"));
        messages().clear();
        answer(Button::Yes);
        form.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    // There is no LJ00004 and Sari is still at 3: the applicant and the marks are written together
    // or not at all.
    EXPECT_THAT(statuses(), ElementsAre("LJ00001|3", "LJ00002|2", "LJ00003|3", "LS00001|1"));
}

TEST_F(DuplicateApplicants, AnEmptiedIDAddressTiesNobodyTogether)
{
    // Statuses 3 and 2 would both visibly turn into 1 if a missing address counted as a shared
    // one.
    execute("INSERT INTO LS_LESSEE (LesseeID, LesseeName, SiteID, AppStatus) VALUES "
            "('LJ00010', 'No Address', 'JKT', 3), ('LJ00011', 'No Address Either', 'JKT', 2)");
    changeLessee("LJ00003", [&](Screen form) {
        form.type("ID Address:", "");
        form.press("OK");
    });
    EXPECT_EQ(fetched<LS_LESSEE>("LJ00003").ID_Address, "");
    EXPECT_THAT(statuses(),
                ElementsAre("LJ00001|1", "LJ00002|2", "LJ00003|3", "LJ00010|3", "LJ00011|2", "LS00001|1"));
}

TEST_F(DuplicateApplicants, AChangeThatKeepsTheBirthDataAndAddressChecksAndMarksNothing)
{
    // The twin's 1988-04-12 is Dedi's 12-04-1988, day first. Its status 2 would become 1 if this
    // save marked anybody.
    execute("INSERT INTO LS_LESSEE (LesseeID, LesseeName, SiteID, Birthplace, DOB, AppStatus) VALUES "
            "('LJ00010', 'Dedi Twin', 'JKT', 'Bandung', '1988-04-12', 2)");
    changeLessee("LJ00002", [&](Screen form) {
        // Typed again in other letters, the birth place is the same one: Sari's consumer finance does not
        // refuse it, and the twin is not marked.
        form.type("Birth Place:", "BANDUNG").type("Customer Name:", "Dedi K.");
        form.press("OK");
    });
    EXPECT_EQ(fetched<LS_LESSEE>("LJ00002").LesseeName, "Dedi K.");
    EXPECT_THAT(statuses(), ElementsAre("LJ00001|1", "LJ00002|2", "LJ00003|3", "LJ00010|2", "LS00001|1"));
}

} // namespace
} // namespace kestramole
