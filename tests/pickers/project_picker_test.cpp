/*
 * Checks the picker of open projects through the rows it offers and the records it leaves in the
 * shared buffers. The fixture adds two projects with a budget, one C001's and one without customer
 * or group, to those already stored. The tests then open the picker with the select request, with
 * and without a customer argument, and copy its rows while the window is open.
 */
#include "records/QJPROJECTS.h"
#include "records/QJPROJECTSGROUP.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;

class ProjectPicker : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // P-TOWER is C002's and keeps a budget, P-SCHOOL is C001's without one; P-DONE is closed.
        execute(
            "INSERT INTO QJPROJECTS (ProjectID, Description, GroupID, CustID, Use_Budget) VALUES"
            " ('P-PORT', 'Harbour office', 'SUPPLY', 'C001', 1), ('P-MALL', 'Mall kiosks', NULL, NULL, 1)");
        buffer<QJPROJECTS>().clear();
    }

    std::vector<std::string> projectsOffered(const std::function<void()>& picker)
    {
        std::vector<std::string> rows;
        open(
            picker, [&](Screen window) { rows = window.rows(); }, WindowRequest::Select);
        return rows;
    }
};

TEST_F(ProjectPicker, EveryOpenProjectWithoutACustomerGiven)
{
    EXPECT_THAT(projectsOffered([] { SELECTQJPROJECTS_SHIP(); }),
                ElementsAre("P-MALL|Mall kiosks|", "P-PORT|Harbour office|Supply contracts",
                            "P-SCHOOL|School supplies tender|Supply contracts",
                            "P-TOWER|Bumi Karya tower, floors 5 to 8|Office fit-outs"));
}

TEST_F(ProjectPicker, AGivenCustomerSeesItsOwnProjectsAndThoseWithoutBudget)
{
    // For C002 the list holds P-TOWER as its own and P-SCHOOL, which is C001's but keeps no
    // budget. P-PORT has a budget and another customer, so it stays out.
    const struct {
        const char* customer;
        std::vector<std::string> projects;
    } cases[] = {
        {"C001", {"P-PORT", "P-SCHOOL"}},
        {"C002", {"P-SCHOOL", "P-TOWER"}},
        {"C999", {"P-SCHOOL"}},
        {"", {"P-MALL", "P-SCHOOL"}},      // an empty ID is the projects' without customer, not omitted
        {"C001 ", {"P-PORT", "P-SCHOOL"}}, // trailing blanks never matter to a code
        {"C'01", {"P-SCHOOL"}},
    };
    for (const auto& [customer, projects] : cases) {
        std::vector<std::string> ids;
        // The text before the first bar is the project's ID: "P-PORT|Harbour office|Supply
        // contracts" gives "P-PORT".
        for (const auto& row : projectsOffered([&] { SELECTQJPROJECTS_SHIP(customer); }))
            ids.push_back(row.substr(0, row.find('|')));
        EXPECT_EQ(ids, projects) << '"' << customer << '"';
    }
}

TEST_F(ProjectPicker, TheChosenProjectAndItsGroupAreHandedBack)
{
    // The ID left in the buffer decides which row is highlighted at opening.
    buffer<QJPROJECTS>().ProjectID = "P-TOWER";
    const auto response = open([] { SELECTQJPROJECTS_SHIP(); },
                               [&](Screen picker) {
                                   EXPECT_EQ(picker.title(), "Select Project");
                                   EXPECT_EQ(picker.highlightedRow(),
                                             "P-TOWER|Bumi Karya tower, floors 5 to 8|Office fit-outs");
                                   EXPECT_FALSE(picker.isVisible("&Insert"));
                                   picker.choose("P-SCHOOL").press("&Select");
                               },
                               WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(buffer<QJPROJECTS>().ProjectID, "P-SCHOOL");
    // P-TOWER's group is "Office fit-outs", so this text shows that the group buffer follows the
    // chosen row and not the one highlighted first.
    EXPECT_EQ(buffer<QJPROJECTSGROUP>().Description, "Supply contracts");
}

} // namespace
} // namespace kestramole
