#include "platform/ui/browse.h"
#include "platform/ui/native.h"
#include "platform/ui/native_list.h"
#include "platform/ui/translator.h"
#include "records/ARSALESREP.h"
#include "records/ARSALESREPDTL.h"
#include "tests/support/screen.h"

#include <QApplication>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QTest>

#include <cstdlib>

namespace kestramole {
namespace {

/// A list with what the document lists need beyond the plain pickers: an icon column and a heading over
/// a group of columns.
class RepresentativesWithStatus : public ListWindow {
public:
    RepresentativesWithStatus() : ListWindow{"TestRepresentatives", "Representatives"} {}

private:
    ARSALESREP& rep = buffer<ARSALESREP>();
    ARSALESREPDTL& detail = buffer<ARSALESREPDTL>();

    Browse reps{rep,
                {
                    .joins = {{&detail, same(detail.SalesRepID, rep.SalesRepID)}},
                    .columns =
                        {
                            {"B", detail.Blocked, "", 8, false, {}, voidedIcon, "Blocked"},
                            {"Sales Rep ID", rep.SalesRepID, "@s10"},
                            {"Name", rep.Name_, "@s25", 0, true, "Person"},
                            {"Supervisor ID", rep.SpvID, "@s10", 0, true, "Person"},
                        },
                }};
};

/// Two buttons in a frame without a caption, which only a third button brings out.
class FramedButtons : public Window {
public:
    FramedButtons() : Window{"TestFrames", "Frames"}
    {
        reprint.hide();
        copy.hide();
    }

private:
    PushButton reprint{"Reprint", [] { return Answer::Handled; }};
    PushButton copy{"Copy", [] { return Answer::Handled; }};
    PushButton more{"More", [this] {
                        copy.unhide();
                        return Answer::Handled;
                    }};
    Layout layout() override { return Column{Group{"", {Row{reprint, copy}}}, more}; }
};

/// A drop list of fixed choices on a page of a narrow window, as a process window asks for the kind of
/// document.
class KindOfDocument : public Window {
public:
    KindOfDocument() : Window{"TestKinds", "Kinds"} {}

private:
    Text<1> kind{"1"};
    DropList kinds{"Kind:", kind, {{"Receiving", "1"}, {"Shipment", "3"}}};
    TabSheet sheet;
    TabPage page{"Process"};
    Layout layout() override { return Column{Tabs{sheet, {Tab{page, {kinds}}}}, OkCancel{}}; }
};

using ListWindows = ScreenTest;

TEST_F(ListWindows, ADropListShowsItsLongestChoiceWholeInEitherLanguage)
{
    for (const bool indonesian : {false, true}) {
        if (indonesian) moduleTranslator().add("Receiving", "Penerimaan Barang dari Pemasok");
        open([] { runWindow<KindOfDocument>(); },
             [&](Screen window) {
                 auto* box = window.window().native()->findChild<QComboBox*>();
                 ASSERT_NE(box, nullptr);
                 QStyleOptionComboBox option;
                 option.initFrom(box);
                 const auto room = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                QStyle::SC_ComboBoxEditField, box);
                 EXPECT_GE(room.width(), box->fontMetrics().horizontalAdvance(box->currentText()))
                     << box->currentText().toStdString();
             });
    }
    moduleTranslator().clear();
}

TEST_F(ListWindows, AFrameWithoutACaptionIsDrawnOnlyWhileItHoldsSomethingShown)
{
    open([] { runWindow<FramedButtons>(); },
         [&](Screen window) {
             const auto& frames = window.window().native()->frames;
             ASSERT_EQ(frames.size(), 1U);
             EXPECT_TRUE(frames.front().box->isHidden());
             window.press("More");
             EXPECT_FALSE(frames.front().box->isHidden());
             EXPECT_TRUE(window.isVisible("Copy"));
             EXPECT_FALSE(window.isVisible("Reprint"));
         });
}

TEST_F(ListWindows, IconColumnsShowIconsAndGroupsShareAHeading)
{
    open([] { runWindow<RepresentativesWithStatus>(); },
         [&](Screen list) {
             EXPECT_THAT(list.rows(),
                         testing::ElementsAre("|AGUS|Agus Pratama|HEN", "|DEWI|Dewi Anggraini|HEN",
                                              "|RINA|Rina Hartono|MAY", "void|TONO|Tono Wibowo|MAY"));
             const auto& shown = *list.window().lists().front();
             EXPECT_EQ(shown.cellIcon(0, 0), "");
             EXPECT_EQ(shown.cellIcon(3, 0), "void");
             if (const auto* folder = std::getenv("KESTRAMOLE_SCREENS"))
                 list.grab(std::string{folder} + "/list-features.png");
         });
}

TEST_F(ListWindows, TheSearchEntryLeadsTheListDownItsRows)
{
    open([] { runWindow<RepresentativesWithStatus>(); },
         [&](Screen list) {
             ASSERT_TRUE(list.hasFocus("&Search:"));
             list.key("Down").key("Down");
             EXPECT_EQ(list.highlightedRow(), "|RINA|Rina Hartono|MAY");
             list.key("Up");
             EXPECT_EQ(list.highlightedRow(), "|DEWI|Dewi Anggraini|HEN");
             // What is typed narrows the list before the key moves on from its first row.
             QTest::keyClicks(QApplication::focusWidget(), "t");
             list.key("Down");
             EXPECT_THAT(list.rows(), testing::ElementsAre("void|TONO|Tono Wibowo|MAY"));
             EXPECT_TRUE(list.hasFocus("&Search:"));
             // Enter presses the button that has the focus.
             list.focus("Clear Locator").key("Return");
             EXPECT_EQ(list.rows().size(), 4U);
         });
}

TEST_F(ListWindows, SortingReadsThePagesAroundTheHighlightedRowAndScrollingDownReadsOn)
{
    execute("INSERT INTO ARSALESREP (SalesRepID, Name_, SpvID) "
            "SELECT 'R' || lpad(n::text, 3, '0'), 'Name ' || (n % 7), 'HEN' FROM generate_series(1, 130) n");
    open([] { runWindow<RepresentativesWithStatus>(); },
         [&](Screen list) {
             list.choose("R038");
             auto& shown = *list.window().lists().front();
             // In the order of names the row stands in the middle: the page from it and the page before it
             // are read, and nothing below, which the user has not scrolled to.
             list.clickHeading("Name");
             EXPECT_EQ(shown.rowCount(), 2 * 60);
             EXPECT_EQ(buffer<ARSALESREP>().SalesRepID, "R038");
             EXPECT_GT(shown.highlighted().value_or(0), 0u);
             const auto loaded = shown.rowCount();
             for (int page = 0; page < 10 && shown.rowCount() == loaded; ++page)
                 QTest::keyClick(shown.native(), Qt::Key_PageDown);
             EXPECT_GT(shown.rowCount(), loaded);
         });
}

} // namespace
} // namespace kestramole

#include <QTimer>

namespace kestramole {
namespace {

const Sql slowQuestion{"SELECT pg_sleep(0.5)"};
const Sql quickQuestion{"SELECT 1"};

TEST_F(ListWindows, AWindowKeepsPaintingDuringASlowStatementButSendsNoOtherStatement)
{
    // A timer that would query the database runs only once the slow statement has come back.
    std::vector<std::string> failures;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        try {
            quickQuestion.run();
        } catch (const std::exception& error) {
            failures.push_back(error.what());
        }
    });
    timer.start(20);
    slowQuestion.run();
    EXPECT_EQ(ticks, 0);
    timer.stop();
    EXPECT_THAT(failures, testing::IsEmpty());
}

} // namespace
} // namespace kestramole
