/*
 * Tests the code lists behind the extra fields of document headers and lines: as lists to
 * maintain, as pickers, through their forms and in print. Callers and windows share record
 * buffers. A picker starts from the code in its buffer and writes the choice back there, and the
 * document in the INTRANSHDR buffer decides whether a header list is narrowed to cost centres. The
 * fixture registers an observer that keeps the title and text of each print preview. Data, rights
 * and buffers have to be set before a window opens, since the tests read what it shows from then
 * on.
 */
#include "platform/report/report.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "records/QJDETAIL2.h"
#include "records/QJHEADER1.h"
#include "records/QJHEADER2.h"
#include "src/code_lists/code_lists.h"
#include "src/shared/trans_code.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class CodeLists : public ScreenTest {
protected:
    // The header buffer is shared and outlives a test, so a document kind left in it could narrow
    // the lists of the next one. The observer gets this object as a plain pointer, because a
    // lambda without captures cannot hold it.
    void SetUp() override
    {
        ScreenTest::SetUp();
        buffer<INTRANSHDR>().clear();
        observePreviews(
            [](PreviewSeen& preview, void* test) {
                // The cast back is exact because the pointer was handed over from within this same
                // class. Title and text are stored in the fixture, so a test can read them after
                // the preview has gone.
                static_cast<CodeLists*>(test)->previews.push_back({preview.title(), preview.pageTexts()});
            },
            this);
    }

    // The observer holds a pointer to this object, so it is taken away before the object is
    // destroyed.
    void TearDown() override
    {
        observePreviews(nullptr, nullptr);
        ScreenTest::TearDown();
    }

    // Takes one right from CLERK alone. Tests call it before they switch to that login with as,
    // and other logins keep the right.
    void withhold(std::string_view accessName, std::string_view right)
    {
        execute(
            "INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ('CLERK', $1, $2, 0)",
            std::string{accessName}, std::string{right});
    }

    /// The rows that a list shows as a maintenance list or as a picker, for the header in the buffer.
    std::vector<std::string> rowsOf(void (*list)(), WindowRequest request = WindowRequest::Change)
    {
        // The rows are copied out inside the callback, while the list is still open to be read.
        std::vector<std::string> rows;
        open(
            list, [&](Screen window) { rows = window.rows(); }, request);
        return rows;
    }

    struct Preview {
        std::string title;
        std::vector<std::string> pages;
    };
    // In the order of printing. Each test gets a new fixture object, so the list starts empty.
    std::vector<Preview> previews;
};

TEST_F(CodeLists, MaintenanceListShowsBlockedCodesWithTheirIconAndThePickerLeavesThemOut)
{
    open(TQJHEADER1, [&](Screen list) {
        EXPECT_EQ(list.title(), "Department");
        // The first column is the name of the icon, and it is empty for a code in use:
        // "blocked|EXPORT|Export desk" against "|SALES|Sales".
        EXPECT_THAT(list.rows(), ElementsAre("blocked|EXPORT|Export desk", "|SALES|Sales",
                                             "|SERVICE|After-sales service"));
        EXPECT_FALSE(list.isVisible("&Select"));
        EXPECT_TRUE(list.isVisible("&Print"));
    });
    open(TQJDETAIL3, [&](Screen list) {
        EXPECT_EQ(list.title(), "Grade");
        EXPECT_THAT(list.rows(), ElementsAre("|A|First grade", "|B|Second grade", "blocked|C|Rejects"));
    });
    EXPECT_THAT(rowsOf(TQJDETAIL3, WindowRequest::Select), ElementsAre("|A|First grade", "|B|Second grade"));
    EXPECT_THAT(rowsOf(TQJHEADER1, WindowRequest::Select),
                ElementsAre("|SALES|Sales", "|SERVICE|After-sales service"));
}

TEST_F(CodeLists, PickerOpensAtTheCallersCodeAndHandsBackTheChoice)
{
    // A reference to the shared record, used both ways: the ID set here is where the picker opens,
    // and after the choice the same record holds NORTH with its description.
    auto& code = buffer<QJHEADER2>();
    code.ID = "SOUTH";
    const auto response = open(
        TQJHEADER2,
        [&](Screen picker) {
            EXPECT_EQ(picker.highlightedRow(), "|SOUTH|Southern route");
            picker.choose("NORTH").press("&Select");
        },
        WindowRequest::Select);
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(code.ID, "NORTH");
    EXPECT_EQ(code.Description, "Northern route");

    // The ID is put back first, so that the second picker starts from SOUTH again before it is
    // left without a choice.
    code.ID = "SOUTH";
    EXPECT_EQ(open(
                  TQJHEADER2, [](Screen picker) { picker.press("E&xit"); }, WindowRequest::Select),
              WindowResponse::Cancelled);
}

TEST_F(CodeLists, HeaderFieldsThatHoldCostCentresOfferOnlyOpenCostCentresOfTheirGroup)
{
    execute("INSERT INTO QJHEADER2 VALUES ('EAST', 'Eastern route', 0)");
    // CC_No is the group of a cost centre. EAST is in the route group but closed, and SOUTH gets a
    // row under group 1, which must not make it appear twice.
    execute("INSERT INTO GLCOSTCENTER (CC_No, CC_ID, Closed) VALUES (2, 'EAST', 1), (1, 'SOUTH', 0)");
    execute("INSERT INTO GLCOSTCENTERNAMES VALUES (3, 'Campaign'), (5, 'Purchase campaign')");
    // SCHOOL is entered in group 5 and YEAREND in group 3, so the code that a list shows tells
    // which group it was narrowed by.
    execute("INSERT INTO GLCOSTCENTER (CC_No, CC_ID, Closed) VALUES (5, 'SCHOOL', 0), (3, 'YEAREND', 0)");
    auto& header = buffer<INTRANSHDR>();

    // The three strings go to QJSETUP.Column_5, PR_ExtraFieldAsCC and PR_ExtraField3, in that
    // order. They are set for every case, so nothing carries over from the case before.
    struct Case {
        short transCode;
        std::string column5, asCostCentres, group3;
        void (*list)();
        std::vector<std::string> rows;
    };
    // What an unnarrowed maintenance list shows, blocked codes included.
    const std::vector<std::string> allRoutes{"|EAST|Eastern route", "blocked|ISLANDS|Island route",
                                             "|NORTH|Northern route", "|SOUTH|Southern route"};
    const std::vector<std::string> allCampaigns{"blocked|OPENING|Branch opening", "|SCHOOL|Back to school",
                                                "|YEAREND|Year-end sale"};
    // A sales return with Column_5 at "2" is narrowed to group 3 and shows YEAREND; at "1" the
    // list is whole. A receiving with "1" and "5" is narrowed to group 5 and shows SCHOOL, while a
    // purchase return with "0" ignores the "5". A credit adjustment and a document of kind 0 see
    // whole lists, although the settings are on.
    const Case cases[] = {
        // Only NORTH and SOUTH are open route cost centres: EAST's is closed, ISLANDS has none.
        {TransCode::Shipment, "2", "0", "0", TQJHEADER2, {"|NORTH|Northern route", "|SOUTH|Southern route"}},
        {TransCode::SalesReturn, "2", "0", "0", TQJHEADER3, {"|YEAREND|Year-end sale"}},
        {TransCode::SalesReturn, "1", "0", "0", TQJHEADER2, allRoutes},
        // Purchase documents follow the purchasing settings, whatever the company's row says.
        {TransCode::Receiving, "2", "1", "5", TQJHEADER3, {"|SCHOOL|Back to school"}},
        {TransCode::PurchaseReturn, "", "0", "5", TQJHEADER3, allCampaigns},
        {TransCode::CreditAdjustment, "2", "1", "5", TQJHEADER3, allCampaigns},
        {0, "2", "1", "5", TQJHEADER2, allRoutes},
    };
    for (const auto& each : cases) {
        execute("UPDATE QJSETUP SET Column_5 = $1", each.column5);
        setConfig("PR_ExtraFieldAsCC", each.asCostCentres);
        setConfig("PR_ExtraField3", each.group3);
        // The kind must be in the buffer before rowsOf opens the list.
        header.TransCode = each.transCode;
        EXPECT_EQ(rowsOf(each.list), each.rows) << "a document of kind " << each.transCode;
    }

    // A picker of cost centres leaves the blocked codes out as well.
    execute("UPDATE QJSETUP SET Column_5 = '2'");
    execute("UPDATE QJHEADER2 SET Blocked = 1 WHERE ID = 'NORTH'");
    // The loop ends with kind 0, which narrows nothing, so the kind has to be set again. Of the
    // open route cost centres NORTH and SOUTH, the block on NORTH then leaves SOUTH.
    header.TransCode = TransCode::Shipment;
    EXPECT_THAT(rowsOf(TQJHEADER2, WindowRequest::Select), ElementsAre("|SOUTH|Southern route"));
}

TEST_F(CodeLists, CodesAreAddedChangedAndDeletedThroughTheirForm)
{
    open(TQJHEADER4, [&](Screen list) {
        EXPECT_EQ(list.title(), "Priority");
        list.press("&Insert", [&](Screen form) {
            EXPECT_EQ(form.title(), "QJHeader4");
            form.type("ID:", "LATER").type("Description:", "Whenever convenient").press("OK");
        });
        // After OK the list stands on the saved code, wherever it sorts.
        EXPECT_EQ(list.highlightedRow(), "|LATER|Whenever convenient");

        list.choose("URGENT").press("&Change", [&](Screen form) {
            EXPECT_EQ(form.title(), "QJHeader4");
            EXPECT_EQ(form.value("ID:"), "URGENT");
            form.type("Description:", "Within the hour").press("Blocked").press("OK");
        });
        EXPECT_EQ(list.highlightedRow(), "blocked|URGENT|Within the hour");

        // A code to be deleted is shown first, and only OK removes it.
        list.choose("LATER").press("&Delete", [](Screen form) {
            EXPECT_EQ(form.value("ID:"), "LATER");
            EXPECT_TRUE(form.isReadOnly("Description:"));
            form.press("OK");
        });
        EXPECT_THAT(list.rows(), ElementsAre("blocked|NIGHT|Overnight", "|NORMAL|Within three days",
                                             "blocked|URGENT|Within the hour"));

        // The key is the code: a second entry of it is refused and the form stays open.
        list.press("&Insert", [&](Screen form) {
            // Typed in small letters, it still meets the existing NORMAL, so case does not make a
            // new key.
            form.type("ID:", "normal").press("OK");
            form.expectMessage("Warning", "A record with the same key exists already.");
            EXPECT_TRUE(form.window().isOpen());
        });
    });
    // The table itself shows that the refused entry left nothing and that the block on URGENT was
    // saved as 1.
    EXPECT_THAT(queryRows("SELECT ID, Description, Blocked FROM QJHEADER4 ORDER BY ID"),
                ElementsAre("NIGHT|Overnight|1", "NORMAL|Within three days|0", "URGENT|Within the hour|1"));
}

TEST_F(CodeLists, HistoryKeyRepeatsTheCodeSavedLast)
{
    open(TQJDETAIL2, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            EXPECT_EQ(form.title(), "QJDetail2");
            form.type("ID:", "BOX").type("Description:", "In a gift box").press("OK");
        });
        list.press("&Insert", [&](Screen form) {
            form.type("ID:", "BOX2");
            // The key is pressed in a new form, so the description has to come from the record
            // saved before and not from this one.
            form.focus("Description:").key("Ctrl+'");
            EXPECT_EQ(form.value("Description:"), "In a gift box");
            form.press("OK");
        });
    });
    EXPECT_EQ(fetched<QJDETAIL2>("BOX2").Description, "In a gift box");
}

TEST_F(CodeLists, HeaderListsHaveRightsOfTheirOwnAndLineListsShareOne)
{
    // The two rights work differently on the list: without Print the button is hidden, without
    // Insert it is visible but disabled.
    withhold("TQJHeader1", "Print");
    withhold("TQJHeader1", "Insert");
    withhold("TQJDetail1", "Select");
    withhold("TQJDetail1", "Delete");
    as("CLERK");
    open(TQJHEADER1, [&](Screen list) {
        EXPECT_FALSE(list.isVisible("&Print"));
        EXPECT_FALSE(list.isEnabled("&Insert"));
        EXPECT_TRUE(list.isEnabled("&Change"));
    });
    open(TQJHEADER2, [&](Screen list) {
        EXPECT_TRUE(list.isVisible("&Print"));
        EXPECT_TRUE(list.isEnabled("&Insert"));
    });
    // The rights were withheld under the name of the first line list, and the other three must
    // follow it.
    for (auto* detailList : {TQJDETAIL1, TQJDETAIL2, TQJDETAIL3, TQJDETAIL4})
        open(
            detailList,
            [&](Screen picker) {
                EXPECT_FALSE(picker.isEnabled("&Select")) << picker.title();
                EXPECT_FALSE(picker.isEnabled("&Delete")) << picker.title();
                EXPECT_TRUE(picker.isEnabled("&Insert")) << picker.title();
                // Neither the key nor a double click selects what the user may not select.
                picker.key("Enter");
                EXPECT_TRUE(picker.window().isOpen());
            },
            WindowRequest::Select);
}

TEST_F(CodeLists, CtrlF8RegistersEveryLineListUnderTheFirstOnesName)
{
    // The key is pressed in the third list and then in the fourth form, yet the names registered
    // are those of the first list and the first form.
    open(TQJDETAIL3, [&](Screen list) { list.key("Ctrl+F8"); });
    open(
        FQJDETAIL4, [&](Screen form) { form.key("Ctrl+F8"); }, WindowRequest::Insert);
    // ILIKE ignores case and the leading % takes the names of both lists and forms. Sorting by
    // RightNo within a name gives the order of the rights, with Access as 0.
    EXPECT_THAT(queryRows("SELECT AccessName, RightName, RightNo FROM QJACCESSRIGHT "
                          "WHERE AccessName ILIKE '%QJDetail%' ORDER BY 1, 3"),
                ElementsAre("fQJDetail1|Access|0", "fQJDetail1|Blocked|1", "TQJDetail1|Access|0",
                            "TQJDetail1|Insert|1", "TQJDetail1|Change|2", "TQJDetail1|Delete|3",
                            "TQJDetail1|Select|4", "TQJDetail1|Print|5"));
}

TEST_F(CodeLists, WithoutTheBlockedRightCodesAreKeptUpButNotBlocked)
{
    // Withheld under the first line form's name, it also holds for the form of the fourth list,
    // but not for the header forms.
    withhold("fQJDetail1", "Blocked");
    as("CLERK");
    open(TQJDETAIL4, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            EXPECT_FALSE(form.isEnabled("Blocked"));
            form.type("ID:", "2Y").type("Description:", "Two years").press("OK");
        });
    });
    open(TQJHEADER3, [&](Screen list) {
        list.choose("SCHOOL").press("&Change", [&](Screen form) { EXPECT_TRUE(form.isEnabled("Blocked")); });
    });
    // The new code must be stored as not blocked, since the clerk could not tick the box.
    EXPECT_EQ(query<int>("SELECT Blocked FROM QJDETAIL4 WHERE ID = '2Y'"), 0);
}

TEST_F(CodeLists, WithoutAccessNoFormOpensEvenToInsert)
{
    withhold("fQJHeader2", "Access");
    as("CLERK");
    // The form is called directly, without open to pass the request on, so the global is set by
    // hand.
    GLOBALREQUEST = WindowRequest::Insert;
    FQJHEADER2();
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
    // The three routes that were there before, so the refused insert added nothing.
    EXPECT_EQ(query<int>("SELECT count(*) FROM QJHEADER2"), 3);
}

TEST_F(CodeLists, ViewShowsTheCodeAndSavesNothing)
{
    // The form shows the record in the buffer, so the code is fetched into it first.
    buffer<QJHEADER1>().fetch("SALES");
    const auto response = open(
        FQJHEADER,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "QJHeader1");
            EXPECT_EQ(form.value("Description:"), "Sales");
            EXPECT_FALSE(form.isVisible("OK"));
            form.press("Cancel");
        },
        WindowRequest::View);
    EXPECT_EQ(response, WindowResponse::Cancelled);
}

TEST_F(CodeLists, AnUnnamedExtraFieldGivesItsListNoTitle)
{
    // The title of the third header list comes from Hdr3Name and that of the fourth line list from
    // Dtl5Name, whose number is one higher than the list's. An empty name gives an empty title,
    // with no text in its place.
    execute("UPDATE QJSETUP SET Hdr3Name = '', Dtl5Name = ''");
    open(TQJHEADER3, [&](Screen list) { EXPECT_EQ(list.title(), ""); });
    open(TQJDETAIL4, [&](Screen list) { EXPECT_EQ(list.title(), ""); });
}

TEST_F(CodeLists, HeaderListPrintsItsOwnCodes)
{
    open(TQJHEADER2, [&](Screen list) { list.press("&Print"); });
    // Stops the test here if nothing was printed, because the next lines index into the list.
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].title, "Master GL Header Extra Field 2");
    ASSERT_EQ(previews[0].pages.size(), 1);
    const auto& page = previews[0].pages[0];
    // Page texts follow one another on lines of their own, and a code in use has no third one:
    // ISLANDS is followed by "Blocked", NORTH goes straight on to SOUTH.
    for (const auto* shown :
         {"PT Nusa Sarana Distribusi", "Codes of Route", "Code\nDescription\nBlocked\n",
          "ISLANDS\nIsland route\nBlocked\nNORTH\nNorthern route\nSOUTH\nSouthern route\n", "3 code(s)",
          "Printed by ADMIN on "})
        EXPECT_THAT(page, HasSubstr(shown));
    // SALES is a code of the first header list, so finding it would mean that the report had mixed
    // the lists.
    EXPECT_THAT(page, testing::Not(HasSubstr("SALES")));
}

TEST_F(CodeLists, EveryLineListPrintsAllFourLists)
{
    open(TQJDETAIL1, [&](Screen list) { list.press("&Print"); });
    open(TQJDETAIL4, [&](Screen list) { list.press("&Print"); });
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews[0].title, "Master GL Header Detail Extra Field String");
    // Whole pages are compared, so the report must not depend on which line list it was started
    // from.
    EXPECT_EQ(previews[0].pages, previews[1].pages);
    const auto& page = previews[0].pages.at(0);
    // Each list prints its name above its codes: "Packing" follows the last colour directly,
    // GREEN, which is blocked.
    for (const auto* shown : {"Codes of the line extra fields\nColour\n",
                              "BLACK\nBlack\nBLUE\nBlue\nGREEN\nGreen\nBlocked\nPacking\n", "Grade\n",
                              "A\nFirst grade\n", "Warranty\n", "5Y\nFive years\nBlocked\n"})
        EXPECT_THAT(page, HasSubstr(shown));
}

TEST_F(CodeLists, AListWhoseReportCannotBeFoundPrintsNothingAndSaysNothing)
{
    // Points the report at a file that does not exist. Print must then end without a preview, and
    // no message is expected.
    execute("UPDATE QJREPORT SET ReportFile = 'missing.rpt' WHERE ReportID = '3510017'");
    open(TQJHEADER2, [&](Screen list) { list.press("&Print"); });
    EXPECT_TRUE(previews.empty());
}

} // namespace
} // namespace kestramole
