/*
 * Drives the extra-fields editor through its screen and compares what it leaves behind with the
 * database. Before each test the fixture stores one shipment with a single INK line and loads that
 * line into the shared record buffer. The editor receives only the kind of document as its
 * argument, so the line to edit must already be in that buffer. A test passes a story that types
 * and presses while the window is open. Afterwards it checks the global response, the buffer or
 * the stored row.
 */
#include "platform/ui/native.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/code_lists/code_lists.h"
#include "src/shared/trans_code.h"
#include "tests/support/screen.h"

#include <QLineEdit>

namespace kestramole {
namespace {

/// The description shown beside a field's entry: the read-only entry that follows it on its row.
std::string descriptionBeside(Screen& editor, std::string_view caption)
{
    // Relies on the order of the controls: the one with the caption, then its entry, then the
    // description. Writing the bound as index + 2 < size() keeps it correct for short lists, where
    // size() - 2 would wrap around because the type is unsigned.
    const auto& controls = editor.window().controls();
    for (std::size_t index = 0; index + 2 < controls.size(); ++index)
        if (controls[index]->caption() == caption) {
            auto* shown = qobject_cast<QLineEdit*>(controls[index + 2]->native()->widget);
            // "(hidden)" tells a description that is not shown apart from one that is shown but
            // empty. A free field gives the first, while a listed field whose code is unknown
            // gives "".
            return shown->isVisible() ? shown->text().toStdString() : "(hidden)";
        }
    throw std::logic_error{"No field " + std::string{caption}};
}

class ExtraFieldsEditor : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        header.SiteID = "JKT";
        header.PeriodID = 2;
        header.TransCode = TransCode::Shipment;
        header.TrNo = "SJ-0001";
        header.TrDate = Date{2026, 2, 10};
        header.TrType = "SHP";
        header.EntityID = "NSD";
        header.CustBillTo = "C001";
        header.insert();
        // Sys is never assigned in this fixture, so it is read from the header only after
        // insert(). String2 and String4 are left out on purpose: they are the empty places in
        // "BLUE||A||2.5".
        execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, QT, UnitID, LocationID, String1, String3, "
                "Numeric1) VALUES ('JKT', $1, 'INK', 3, 'PCS', 'MAIN', 'BLUE', 'A', 2.5)",
                header.Sys);
        // The INSERT above bypasses the buffer, so the line has to be fetched before an editor can
        // open on it.
        line.fetch("JKT", header.Sys, 1);
    }

    /// Opens the editor on the line in the buffer for a kind of document.
    WindowResponse edit(std::string kind, const Screen::Story& story,
                        WindowRequest request = WindowRequest::Change)
    {
        // The copy of kind belongs to this call, so the pointer from c_str() stays valid while
        // open() runs the lambda.
        return open([&] { FIN_EDITEXTRAFIELDS(kind.c_str()); }, story, request);
    }

    // Each row comes back as one string with its columns joined by "|". There is no filter on
    // LineNo, so a test that expects exactly one element also checks that the document still has
    // one line.
    std::vector<std::string> stored()
    {
        return queryRows("SELECT String1, String2, String3, String4, Numeric1 FROM INTRANSDTL "
                         "WHERE SiteID = 'JKT' AND Sys = $1",
                         header.Sys);
    }

    INTRANSHDR header;
    // A reference to the buffer and not a copy, so a test sees what the editor does to the record,
    // and a fetch here changes what the editor opens on.
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(ExtraFieldsEditor, ShowsTheFieldsThatTheCompanyNamedAndUsesOnTheKindOfDocument)
{
    // Clearing Dtl4Name takes away the field captioned Grade, whose text is kept in String3. The
    // number in the setup column is therefore not the number of the String column.
    execute("UPDATE QJSETUP SET Dtl4Name = ''");
    execute("DELETE FROM QJDETAILTRANSACTION WHERE Transcode = 'Sales Return' AND ID IN ('DT3', 'NDT')");
    edit("Shipment", [&](Screen editor) {
        EXPECT_EQ(editor.title(), "Edit Detail Extra Fields");
        EXPECT_TRUE(editor.isVisible("Colour"));
        EXPECT_TRUE(editor.isVisible("Packing"));
        // A field without a name has no caption to find, so the lookup throws. A field that is
        // named but unused by the kind is found and reported as not visible, as Packing is under
        // Sales Return below.
        EXPECT_ANY_THROW(editor.isVisible("Grade")) << "a field without a name is off, whatever the kind";
        EXPECT_TRUE(editor.isVisible("Warranty"));
        EXPECT_TRUE(editor.isVisible("Packages"));
        EXPECT_EQ(editor.value("Packages"), "2.5000");
    });
    edit("Sales Return", [&](Screen editor) {
        EXPECT_TRUE(editor.isVisible("Colour"));
        EXPECT_FALSE(editor.isVisible("Packing"));
        EXPECT_TRUE(editor.isVisible("Warranty"));
        EXPECT_FALSE(editor.isVisible("Packages"));
    });
    // A kind with a quote in it is only a kind that has no fields.
    edit("Shipment' OR 'x' = 'x", [&](Screen editor) {
        // Were the kind pasted into a query's text, 'x' = 'x' would hold for every row and the
        // fields would appear. Their staying hidden shows that the whole string is compared as one
        // value.
        for (const auto* caption : {"Colour", "Packing", "Warranty", "Packages"})
            EXPECT_FALSE(editor.isVisible(caption)) << caption;
    });
}

TEST_F(ExtraFieldsEditor, AFieldTiedToItsListTakesOnlyCodesThatAreNotBlocked)
{
    edit("Shipment", [&](Screen editor) {
        EXPECT_EQ(descriptionBeside(editor, "Colour"), "Blue");
        EXPECT_TRUE(editor.isVisible("..."));
        // A refused code empties the entry instead of bringing BLUE back, and the description goes
        // with it. The OK step further down depends on the field being left empty in this way.
        editor.type("Colour", "PURPLE");
        EXPECT_EQ(editor.value("Colour"), "");
        EXPECT_EQ(descriptionBeside(editor, "Colour"), "");
        editor.type("Colour", "green");
        EXPECT_EQ(editor.value("Colour"), "") << "GREEN is blocked";
        // An empty field that must come from the list keeps OK from completing.
        editor.press("OK");
        EXPECT_TRUE(editor.window().isOpen());
        EXPECT_TRUE(editor.hasFocus("Colour"));
        editor.type("Colour", "black");
        EXPECT_EQ(descriptionBeside(editor, "Colour"), "Black");
        editor.press("OK");
    });
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    // Codes match whatever their letter case, so the code stands as it was typed.
    EXPECT_THAT(stored(), testing::ElementsAre("black||A||2.5"));
}

TEST_F(ExtraFieldsEditor, FreeFieldsTakeAnyTextAndMayStayEmpty)
{
    edit("Shipment", [&](Screen editor) {
        EXPECT_EQ(descriptionBeside(editor, "Grade"), "(hidden)");
        editor.type("Grade", "Z-grade, not on any list").type("Warranty", "");
        // The value is rounded to four decimals as soon as it is entered: 12.34567 becomes 12.3457
        // on the screen, and the same figure is stored.
        editor.type("Packages", "12.34567");
        EXPECT_EQ(editor.value("Packages"), "12.3457");
        editor.press("OK");
    });
    EXPECT_THAT(stored(), testing::ElementsAre("BLUE||Z-grade, not on any list||12.3457"));
}

TEST_F(ExtraFieldsEditor, PickingACodeFillsTheFieldAndShowsItsDescription)
{
    edit("Shipment", [&](Screen editor) {
        // The inner story runs on the picker while the editor stays open beneath it. The list
        // opens with the field's present code, BLUE, highlighted.
        editor.press("...", [](Screen picker) {
            EXPECT_EQ(picker.highlightedRow(), "|BLUE|Blue");
            EXPECT_EQ(picker.rows().size(), 2) << "the blocked GREEN is not offered";
            picker.choose("BLACK").press("&Select");
        });
        EXPECT_EQ(editor.value("Colour"), "BLACK");
        EXPECT_EQ(descriptionBeside(editor, "Colour"), "Black");
        // Leaving the list keeps what the field held.
        editor.press("...", [](Screen picker) { picker.press("E&xit"); });
        EXPECT_EQ(editor.value("Colour"), "BLACK");
        editor.press("OK");
    });
    EXPECT_THAT(stored(), testing::ElementsAre("BLACK||A||2.5"));
}

TEST_F(ExtraFieldsEditor, ACodeAlreadyOnTheLineStandsEvenWhenItWasBlockedSince)
{
    execute("UPDATE QJDETAIL1 SET Blocked = 1 WHERE ID = 'BLUE'");
    execute("UPDATE INTRANSDTL SET String2 = 'GONE' WHERE SiteID = 'JKT' AND Sys = $1", header.Sys);
    execute("UPDATE QJSETUP SET DtlLookup2 = 1");
    // The UPDATE above changed the row behind the buffer's back. Without the reload the editor
    // would open on the old, empty String2 instead of GONE.
    line.reload();
    edit("Shipment", [&](Screen editor) {
        EXPECT_EQ(descriptionBeside(editor, "Colour"), "Blue");
        EXPECT_EQ(descriptionBeside(editor, "Packing"), "") << "GONE is on no list";
        // Only Grade is typed into, so the blocked BLUE and the unlisted GONE are not refused and
        // OK completes. Typing a blocked code afresh does empty the field, as the test with
        // "green" shows.
        editor.type("Grade", "B").press("OK");
    });
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_THAT(stored(), testing::ElementsAre("BLUE|GONE|B||2.5"));
}

TEST_F(ExtraFieldsEditor, CancelWritesNothingAndGivesTheLineBackAsItWas)
{
    // The reply is set up before the window opens because the question appears while Cancel is
    // being pressed.
    answer(Button::Yes);
    edit("Shipment", [&](Screen editor) {
        editor.type("Grade", "C").press("Cancel");
        editor.expectMessage("Cancel", "Are you sure you want to cancel?");
    });
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    // Checks the buffer as well as the table, since the typed "C" must not linger in the record
    // that the caller goes on using.
    EXPECT_EQ(line.String3, "A");
    EXPECT_THAT(stored(), testing::ElementsAre("BLUE||A||2.5"));
}

TEST_F(ExtraFieldsEditor, ViewOpensNoListAndAnswersCancelled)
{
    const auto response = edit(
        "Shipment",
        [&](Screen editor) {
            EXPECT_EQ(editor.value("Colour"), "BLUE");
            EXPECT_FALSE(editor.isVisible("OK"));
            // No story is given for a picker here, because in View the button is expected to open
            // none.
            editor.press("...");
            editor.press("Cancel");
        },
        WindowRequest::View);
    EXPECT_EQ(response, WindowResponse::Cancelled);
}

TEST_F(ExtraFieldsEditor, TheEditorNeitherAddsNorRemovesLines)
{
    // Calls the editor directly instead of through edit(), as no window is expected and so there
    // is no story to run. That is why the request has to be set by hand.
    for (const auto request : {WindowRequest::Insert, WindowRequest::Delete}) {
        GLOBALREQUEST = request;
        FIN_EDITEXTRAFIELDS("Shipment");
        EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    }
    EXPECT_THAT(stored(), testing::ElementsAre("BLUE||A||2.5"));
}

TEST_F(ExtraFieldsEditor, HistoryKeyRepeatsAFieldOfTheLineSavedLast)
{
    edit("Shipment", [&](Screen editor) { editor.type("Warranty", "Until 2030").press("OK"); });
    execute("INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, QT, UnitID, LocationID, String1) VALUES "
            "('JKT', $1, 'PEN', 1, 'PCS', 'MAIN', 'BLACK')",
            header.Sys);
    // Moves the buffer to the second line, whose String4 was never given, so the text found there
    // later can only come from the history key.
    line.fetch("JKT", header.Sys, 2);
    edit("Shipment", [&](Screen editor) {
        editor.focus("Warranty").key("Ctrl+H");
        EXPECT_EQ(editor.value("Warranty"), "Until 2030");
        editor.press("OK");
    });
    EXPECT_EQ(query<std::string>("SELECT String4 FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1 AND "
                                 "LineNo = 2",
                                 header.Sys),
              "Until 2030");
}

} // namespace
} // namespace kestramole
