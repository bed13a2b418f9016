/*
 * Ties the four extra fields to cost centre groups in SETINDEFAULT_OLD and checks what that does
 * to the code lists in QJHEADER1 to QJHEADER4 and to the settings PR_ExtraField1 to
 * PR_ExtraField4. The fixture turns PR_ExtraFieldAsCC on before the test body runs. A test notes
 * the codes, works the window inside the function given to open, and then compares the stored
 * codes and ties with what it noted.
 */
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "src/settings/settings.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> codesOf(int field)
{
    // The number becomes part of the table name, so it must be that of an existing field. The
    // fixed order lets two readings be compared as whole lists.
    return queryRows(fmt::format("SELECT ID FROM QJHEADER{} ORDER BY ID", field));
}

class CostCentreFields : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        setConfig("PR_ExtraFieldAsCC", "1");
    }
};

TEST_F(CostCentreFields, TyingAFieldToAGroupReplacesItsCodeListAtOnce)
{
    // Field 2 is not touched here; its codes must be the same afterwards.
    const auto routes = codesOf(2);
    open(SETINDEFAULT_OLD, [&](Screen window) {
        // The question comes up inside chooseEntry, so its answer has to be waiting before the
        // choice is made.
        answer(Button::Ok);
        window.chooseEntry("Department", "Department");
        window.expectMessage("Information",
                             "It will replace master Extra Field Header1 with master Cost Center "
                             "Department");
        // The same group again changes nothing.
        window.chooseEntry("Department", "Department");
        // Cancel does not take the choice back: the tie and the new codes are stored as soon as
        // the entry is chosen.
        window.press("Cancel");
    });
    EXPECT_THAT(config("PR_ExtraField1").text(), "1");
    EXPECT_THAT(codesOf(1), ElementsAre("EXPORT", "SALES", "SERVICE"));
    EXPECT_EQ(codesOf(2), routes);
}

TEST_F(CostCentreFields, AGroupTiedToAnotherFieldIsRefused)
{
    // Group 2 is the cost centre Route, and field 4 is the one captioned Priority. Field 2, itself
    // captioned Route, then asks for a group that is already taken.
    setConfig("PR_ExtraField4", "2");
    const auto before = codesOf(2);
    open(SETINDEFAULT_OLD, [&](Screen window) {
        EXPECT_EQ(window.value("Priority"), "Route");
        window.chooseEntry("Route", "Route");
        window.expectMessage("WARNING", "Cost center value has been used...!!!");
        EXPECT_EQ(window.value("Route"), "");
        EXPECT_TRUE(window.hasFocus("Route"));
        // Two fields may both be tied to none.
        window.chooseEntry("Campaign", "").chooseEntry("Route", "");
    });
    EXPECT_EQ(config("PR_ExtraField2").text(), "0");
    EXPECT_EQ(codesOf(2), before);
}

TEST_F(CostCentreFields, SwitchingThemOffUntiesEveryFieldAndKeepsTheCodes)
{
    setConfig("PR_ExtraField1", "1");
    setConfig("PR_ExtraField3", "2");
    const auto before = codesOf(1);
    open(SETINDEFAULT_OLD, [&](Screen window) {
        EXPECT_EQ(window.value("Campaign"), "Route");
        // The first Space turns the switch off and unties the fields; the second turns it on again
        // but brings no tie back. That is why the setting ends as 1 while the four fields end as
        // 0.
        window.focus("Use Extra Fields in Purchase as Reference Cost Center").key("Space");
        window.focus("Use Extra Fields in Purchase as Reference Cost Center").key("Space");
        EXPECT_EQ(window.value("Campaign"), "");
        window.press("Cancel");
    });
    EXPECT_EQ(config("PR_ExtraFieldAsCC").text(), "1");
    for (int field = 1; field <= 4; ++field)
        EXPECT_EQ(config(fmt::format("PR_ExtraField{}", field)).text(), "0");
    EXPECT_EQ(codesOf(1), before);
}

TEST_F(CostCentreFields, AListThatCannotBeFilledKeepsItsCodesAndItsGroup)
{
    execute("CREATE FUNCTION pg_temp.refuse() RETURNS trigger LANGUAGE plpgsql AS"
            " $$BEGIN RAISE EXCEPTION 'The code list is closed.'; END$$");
    // The trigger stops inserts but not deletes, so old codes removed ahead of the new ones would
    // be lost unless the failure undoes the removal as well.
    execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON QJHEADER1 FOR EACH ROW EXECUTE FUNCTION pg_temp.refuse()");
    const auto before = codesOf(1);
    // With an empty list the comparison at the end would hold even if the codes had been lost.
    ASSERT_FALSE(before.empty());
    open(SETINDEFAULT_OLD, [&](Screen window) {
        window.chooseEntry("Department", "Route");
        window.expectMessage("Information",
                             "It will replace master Extra Field Header1 with master Cost Center "
                             "Route");
        window.expectMessage("File Error", "The code list is closed.");
        EXPECT_EQ(window.value("Department"), "");
    });
    EXPECT_EQ(codesOf(1), before);
    EXPECT_EQ(config("PR_ExtraField1").text(), "0");
}

TEST_F(CostCentreFields, AFieldWithoutANameHasNoRow)
{
    execute("UPDATE QJSETUP SET Hdr3Name = '' WHERE ID = 1");
    setConfig("PR_ExtraField3", "2");
    open(SETINDEFAULT_OLD, [&](Screen window) {
        std::vector<std::string> rows;
        // The rows of the fields are told from the window's other lists by their captions, which
        // have neither a blank nor a colon.
        for (const auto* control : window.window().controls())
            if (control->kind() == Control::Kind::DropList && control->field() && !control->hidden() &&
                control->caption().find(' ') == std::string::npos &&
                control->caption().find(':') == std::string::npos)
                rows.push_back(control->caption());
        EXPECT_THAT(rows, ElementsAre("Department", "Route", "Priority"));
        window.chooseEntry("Route", "Department");
        window.expectMessage("Information",
                             "It will replace master Extra Field Header2 with master Cost Center "
                             "Department");
    });
    // The tie of the nameless field outlives a choice made for another field.
    EXPECT_EQ(config("PR_ExtraField3").text(), "2");
}

} // namespace
} // namespace kestramole
