/*
 * Opens small windows made for one question of layout each and measures the Qt widgets that come
 * out of them. A window declares its controls and arranges them in layout(). A test opens it
 * through runWindow and inspects it in the second function given to open, while it is on screen.
 * Positions are compared with one another rather than with fixed numbers, so fonts and styles may
 * differ. The windows bind their entries to the shared ARSALESREP buffer, which a test fills or
 * clears beforehand where the contents matter.
 */
#include "platform/ui/browse.h"
#include "platform/ui/native.h"
#include "platform/ui/tab_row.h"
#include "records/ARSALESREP.h"
#include "tests/support/screen.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <deque>

namespace kestramole {
namespace {

// Looks the widget up through the control's window, so that window has to be open and the control
// part of its layout.
QWidget& widgetOf(const Control& control)
{
    return *control.window().native()->nativeOf(control)->widget;
}

/// A representative's name and supervisor, the name as narrow as an old report kept it, and a line of its
/// own beneath them.
class NarrowName : public Window {
public:
    NarrowName() : Window{"TestNarrowName", "Representative"} {}

private:
    // Stands ahead of the entries on purpose: members are initialised in the order of their
    // declaration, and the entries take their fields from this reference.
    ARSALESREP& rep = buffer<ARSALESREP>();

public:
    Entry id{"Sales Rep ID:", rep.SalesRepID, "@s10"};
    Entry name{"Name:", rep.Name_, "@s5"};
    // Shows the same field as the entry above, but without a prompt, to see where the layout puts
    // a field that has nothing on its left.
    Entry shownName{"", rep.Name_, "@s5", ReadOnly};
    Entry supervisor{"Supervisor ID:", rep.SpvID, "@s10"};

private:
    Layout layout() override { return Column{id, name, shownName, supervisor}; }
};

/// Many pages with long titles over little on each.
class ManyPages : public Window {
public:
    ManyPages() : Window{"TestManyPages", "Pages"} {}

private:
    ARSALESREP& rep = buffer<ARSALESREP>();

public:
    TabSheet sheet;
    TabPage first{"Representative and supervisor"};
    TabPage second{"Commission and targets"};
    TabPage third{"Territories and customers"};
    TabPage fourth{"Notes and remarks"};
    Entry id{"ID:", rep.SalesRepID, "@s10"};
    Entry supervisor{"Supervisor:", rep.SpvID, "@s10"};

private:
    // Two pages stay empty, since it is the titles that make the row of tabs wide.
    Layout layout() override
    {
        return Column{
            Tabs{sheet, {Tab{first, {id}}, Tab{second, {supervisor}}, Tab{third, {}}, Tab{fourth, {}}}}};
    }
};

/// Nearly a screen's width of pages, and one more that the window shows only on demand, as a setting does.
class CrowdedPages : public Window {
public:
    CrowdedPages() : Window{"TestCrowdedPages", "Pages"}
    {
        for (const auto* title :
             {"Default values", "Negative stock", "Taxes", "Project locations", "Cost centres",
              "Display precision", "Quick insert form", "User-defined description", "Default locations",
              "Secondary quantities", "Point of sale defaults", "Recalculation"})
            pages.emplace_back(title);
        // Hidden before the window opens, so the row is first measured without it. The test brings
        // it back later.
        pages.back().hide();
    }

private:
    ARSALESREP& rep = buffer<ARSALESREP>();

public:
    TabSheet sheet;
    // A deque leaves its elements where they are when another is added at the end, so references
    // to earlier pages stay good while the constructor fills it.
    std::deque<TabPage> pages;
    Entry id{"ID:", rep.SalesRepID, "@s10"};

private:
    Layout layout() override
    {
        // The first page is set apart because it carries the entry. Taking front() and starting
        // from the second relies on the constructor having added at least one page.
        std::vector<LayoutNode> shown{Tab{pages.front(), {id}}};
        for (auto page = std::next(pages.begin()); page != pages.end(); ++page)
            shown.push_back(Tab{*page, {}});
        return Column{Tabs{sheet, std::move(shown)}};
    }
};

/// Parts of a form written once for several forms, each a column of its own, one below the other.
class PartsOfAForm : public Window {
public:
    PartsOfAForm() : Window{"TestPartsOfAForm", "Parts"} {}

private:
    ARSALESREP& rep = buffer<ARSALESREP>();

public:
    Entry id{"ID:", rep.SalesRepID, "@s10"};
    Entry name{"Name:", rep.Name_, "@s20"};
    Entry supervisor{"Supervisor of the representative:", rep.SpvID, "@s10"};

private:
    // The longest prompt stands outside the two inner columns. If each column reckoned its prompts
    // alone, the fields of the first two would begin further left than the third.
    Layout layout() override { return Column{Column{id}, Column{Row{name}}, supervisor}; }
};

/// A page of which the window hides most rows once it has been laid out, as a setup without those fields
/// has it.
class HiddenRows : public Window {
public:
    HiddenRows() : Window{"TestHiddenRows", "Rows"} {}

private:
    ARSALESREP& rep = buffer<ARSALESREP>();
    TabSheet sheet;
    TabPage page{"General"};
    Entry id{"ID:", rep.SalesRepID, "@s10"};
    // All five share one field, as it is their rows that count and not what they show.
    Entry extras[5]{{"Extra 1:", rep.Name_},
                    {"Extra 2:", rep.Name_},
                    {"Extra 3:", rep.Name_},
                    {"Extra 4:", rep.Name_},
                    {"Extra 5:", rep.Name_}};

    Layout layout() override
    {
        return Column{Tabs{sheet, {Tab{page, {id, extras[0], extras[1], extras[2], extras[3], extras[4]}}}}};
    }
    // Runs once the rows are laid out. One row of six remains, so a height reckoned before this
    // would leave room for five that are gone.
    void opened() override
    {
        for (auto& extra : extras) extra.hide(true);
    }
};

/// Fields each in a frame of its own, so that the window can hide them one by one, one below the other;
/// and a note of four lines on a page of its own, shorter than the page of fields.
class FramedFields : public Window {
public:
    // The number of lines is set in the constructor, so it is known before the layout is built.
    FramedFields() : Window{"TestFramedFields", "Fields"} { note.lines = 4; }

private:
    ARSALESREP& rep = buffer<ARSALESREP>();

public:
    Panel idFrame{""};
    Panel supervisorFrame{""};
    Entry id{"ID:", rep.SalesRepID, "@s10"};
    Entry supervisor{"Supervisor of the representative:", rep.SpvID, "@s10"};
    TabSheet sheet;
    TabPage fieldsPage{"Fields"};
    TabPage notePage{"Note"};
    TextBox note{"Note:", rep.Name_};
    Entry more[4]{
        {"Name:", rep.Name_}, {"Name 2:", rep.Name_}, {"Name 3:", rep.Name_}, {"Name 4:", rep.Name_}};

private:
    // The two frames hold prompts of very different length, which would set their fields apart if
    // each frame were aligned alone. The four further rows make this page the taller one, leaving
    // the note spare room on its own page.
    Layout layout() override
    {
        return Column{Tabs{sheet,
                           {Tab{fieldsPage,
                                {Group{idFrame, {id}}, Group{supervisorFrame, {supervisor}}, more[0], more[1],
                                 more[2], more[3]}},
                            Tab{notePage, {note}}}}};
    }
};

/// A prompted entry beside a frame of two lines, which makes its row tall.
class TallRow : public Window {
public:
    TallRow() : Window{"TestTallRow", "Tall row"} {}

private:
    ARSALESREP& rep = buffer<ARSALESREP>();

public:
    Entry id{"ID:", rep.SalesRepID, "@s10"};
    Panel frame{""};
    Entry name{"Name:", rep.Name_, "@s20"};
    Entry supervisor{"Supervisor:", rep.SpvID, "@s10"};

private:
    // The frame's two lines set the height of the row, so the single entry beside it has more
    // height than it needs.
    Layout layout() override { return Column{Row{id, Group{frame, {name, supervisor}}}}; }
};

/// A list of short columns under long headings.
class ShortColumns : public ListWindow {
public:
    ShortColumns() : ListWindow{"TestShortColumns", "Representatives"} {}

private:
    ARSALESREP& rep = buffer<ARSALESREP>();
    // The pictures allow four and three characters, far fewer than the headings, so columns sized
    // by their values alone would cut the headings off.
    Browse reps{rep,
                {.columns = {{"Representative ID", rep.SalesRepID, "@s4"},
                             {"Supervisor of the representative", rep.SpvID, "@s3"}}}};
};

/// A row of buttons, one of which stands in a frame of its own that the window can hide with it.
class FramedButton : public Window {
public:
    FramedButton() : Window{"TestFramedButton", "Buttons"} {}

    PushButton before{"Insert", [] {}};
    Panel frame{""};
    PushButton framed{"Print", [] {}};
    PushButton after{"Post", [] {}};

private:
    // The middle button is one level deeper than its neighbours. Any margin the frame added would
    // push it out of line or change its height.
    Layout layout() override { return Column{Buttons{before, Group{frame, {framed}}, after}}; }
};

using WindowLayout = ScreenTest;

TEST_F(WindowLayout, AValueLongerThanItsPictureIsShownWholeAndAFieldWithoutPromptStandsUnderTheFields)
{
    // Fetched before the window opens, so that the entries find the record in the buffer they
    // share with it.
    buffer<ARSALESREP>().fetch("AGUS");
    open([] { runWindow<NarrowName>(); },
         [&](Screen window) {
             auto& form = static_cast<NarrowName&>(window.window());
             // Cut to the picture, the name would be saved cut once the clerk touched it.
             EXPECT_EQ(static_cast<QLineEdit&>(widgetOf(form.name)).text(), "Agus Pratama");
             EXPECT_EQ(static_cast<QLineEdit&>(widgetOf(form.shownName)).text(), "Agus Pratama");
             // Converted to the window's coordinates, because x() alone is relative to a parent
             // that need not be the same for both controls.
             const auto left = [&](const Control& control) {
                 return widgetOf(control).mapTo(window.window().native(), QPoint{}).x();
             };
             // Without a prompt the field could slide to the left edge, where the prompts stand.
             // It has to keep to the column of the fields.
             EXPECT_EQ(left(form.shownName), left(form.name));
             EXPECT_EQ(left(form.supervisor), left(form.name));
         });
}

TEST_F(WindowLayout, AFullEntryTakesNoHalfOfALetterBeyondTheBasicPlane)
{
    struct Case {
        const char* typed;
        const char* taken;
    };
    // The name takes five units; each parcel takes two.
    const Case cases[] = {{"abc\U0001F4E6\U0001F4E6", "abc\U0001F4E6"},
                          {"abcd\U0001F4E6", "abcd"},
                          {"\U0001F4E6\U0001F4E6\U0001F4E6", "\U0001F4E6\U0001F4E6"}};
    // Starts from an empty record, so nothing fetched earlier mixes with what is typed.
    buffer<ARSALESREP>().clear();
    open([] { runWindow<NarrowName>(); },
         [&](Screen window) {
             auto& form = static_cast<NarrowName&>(window.window());
             for (const auto& [typed, taken] : cases) {
                 window.type("Name:", typed);
                 EXPECT_EQ(static_cast<QLineEdit&>(widgetOf(form.name)).text().toStdString(), taken) << typed;
                 // The record is checked besides the widget, since a cut made on screen alone
                 // would still store the longer text.
                 EXPECT_EQ(buffer<ARSALESREP>().Name_.str(), taken) << typed;
             }
         });
}

TEST_F(WindowLayout, TheWindowShowsTheWholeRowOfTabsAndTheirArrowsTakeNoTab)
{
    open([] { runWindow<ManyPages>(); },
         [&](Screen window) {
             auto& tabs = *window.window().native()->findChild<QTabWidget*>();
             // The size hint is the width the tabs ask for. If the sheet were narrower, the row
             // would have to scroll.
             EXPECT_LE(tabs.tabBar()->sizeHint().width(), tabs.width());
             // The arrows are tool buttons inside the tab bar. Able to take the focus, they would
             // be extra stops for the Tab key.
             for (const auto* arrow : tabs.tabBar()->findChildren<QToolButton*>())
                 EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus);
         });
}

TEST_F(WindowLayout, ARowOfTabsTooWideForTheScreenNarrowsItsTabsRatherThanScroll)
{
    open(
        [] { runWindow<CrowdedPages>(); },
        [&](Screen window) {
            auto& form = static_cast<CrowdedPages&>(window.window());
            auto& sheet = *window.window().native()->findChild<QTabWidget*>();
            const auto& row = static_cast<const TabRow&>(*sheet.tabBar());
            // Used for both states of the window. The row has to fit the sheet without visible
            // arrows, and each visible tab has to be at least as wide as its title, so narrowing
            // may take from the padding but not from the text.
            const auto expectWhole = [&](std::string_view when) {
                EXPECT_LE(row.sizeHint().width(), sheet.width()) << when;
                for (const auto* arrow : row.findChildren<QToolButton*>())
                    EXPECT_FALSE(arrow->isVisible()) << when;
                for (int tab = 0; tab < row.count(); ++tab) {
                    // A hidden tab takes up no room, so measuring it against its title would fail
                    // for no reason.
                    if (!row.isTabVisible(tab)) continue;
                    EXPECT_GE(row.tabRect(tab).width(), row.fontMetrics().horizontalAdvance(row.tabText(tab)))
                        << when << ": " << row.tabText(tab).toStdString();
                }
            };
            // A row that fits keeps the look of every other window.
            EXPECT_EQ(row.padding(), TabRow::fullPadding);
            expectWhole("on opening");
            // The page is shown again while the window is open, and the row has to adapt at
            // display() without a new opening.
            form.pages.back().unhide();
            form.display();
            // Guards the test itself: if the pages fitted at full padding, as on a wider screen,
            // the checks after it would prove nothing about narrowing.
            ASSERT_GT(row.fullWidth(), sheet.width()) << "the last page should not fit beside the others";
            EXPECT_NE(row.padding(), TabRow::fullPadding);
            expectWhole("with the last page shown");
        });
}

TEST_F(WindowLayout, ColumnsOneBelowTheOtherLineTheirFieldsUp)
{
    open([] { runWindow<PartsOfAForm>(); },
         [&](Screen window) {
             auto& form = static_cast<PartsOfAForm&>(window.window());
             const auto left = [&](const Control& control) {
                 return widgetOf(control).mapTo(window.window().native(), QPoint{}).x();
             };
             // The supervisor's prompt is the longest, so its field marks where the other two have
             // to begin.
             EXPECT_EQ(left(form.id), left(form.supervisor));
             EXPECT_EQ(left(form.name), left(form.supervisor));
         });
}

TEST_F(WindowLayout, RowsHiddenBeforeTheWindowIsSeenLeaveNoGap)
{
    open([] { runWindow<HiddenRows>(); },
         [&](Screen window) {
             const auto& shown = *window.window().native();
             // The size hint follows the rows still shown. A window that kept the height of the
             // hidden ones would be taller than it.
             EXPECT_EQ(shown.height(), shown.sizeHint().height());
         });
}

TEST_F(WindowLayout, FramesOneBelowTheOtherLineTheirFieldsUpAndANoteOfSomeLinesStandsAtTheTop)
{
    open([] { runWindow<FramedFields>(); },
         [&](Screen window) {
             auto& form = static_cast<FramedFields&>(window.window());
             const auto* shown = window.window().native();
             EXPECT_EQ(widgetOf(form.id).mapTo(shown, QPoint{}).x(),
                       widgetOf(form.supervisor).mapTo(shown, QPoint{}).x());
             // The page has to be turned to first, because Qt does not settle the geometry of
             // widgets on a page that has not been shown.
             window.turnTo("Note");
             const auto& note = widgetOf(form.note);
             // The height left under the note, in the coordinates of its parent, as note.y() is. A
             // centred note would have as much above as below, so less above means that it stands
             // towards the top.
             const int below = note.parentWidget()->height() - note.y() - note.height();
             EXPECT_LT(note.y(), below) << "the note stands in the middle of its page";
         });
}

TEST_F(WindowLayout, AnEntryStandsInLineWithItsPromptInARowThatAFrameMakesTall)
{
    open([] { runWindow<TallRow>(); },
         [&](Screen window) {
             auto& form = static_cast<TallRow&>(window.window());
             const auto* shown = window.window().native();
             const auto& entry = widgetOf(form.id);
             const auto* prompt = shown->nativeOf(form.id)->prompt;
             // The middle of the entry has to fall within the height of its prompt. Comparing the
             // upper edges would be too strict, as the two widgets may differ in height.
             const int middle = entry.mapTo(shown, QPoint{0, entry.height() / 2}).y();
             const int top = prompt->mapTo(shown, QPoint{}).y();
             EXPECT_GE(middle, top);
             EXPECT_LE(middle, top + prompt->height());
         });
}

TEST_F(WindowLayout, AButtonInAFrameOfItsOwnStandsInLineWithTheButtonsBesideIt)
{
    open([] { runWindow<FramedButton>(); },
         [&](Screen window) {
             auto& form = static_cast<FramedButton&>(window.window());
             const auto* shown = window.window().native();
             const auto top = [&](const Control& button) {
                 return widgetOf(button).mapTo(shown, QPoint{}).y();
             };
             EXPECT_EQ(top(form.framed), top(form.before));
             EXPECT_EQ(top(form.after), top(form.before));
             // Equal upper edges would still allow a button squeezed or stretched by its frame, so
             // the height is compared too.
             EXPECT_EQ(widgetOf(form.framed).height(), widgetOf(form.before).height());
         });
}

TEST_F(WindowLayout, EveryHeadingOfAListIsShownWholeWithItsSortArrow)
{
    open([] { runWindow<ShortColumns>(); },
         [&](Screen window) {
             auto& list = *window.window().native()->findChild<QTableView*>();
             auto& header = *list.horizontalHeader();
             // The hint is what the header itself asks for a section, with room for the arrow when
             // it shows one. A narrower column would cut the heading short.
             for (int column = 0; column < header.count(); ++column)
                 EXPECT_GE(list.columnWidth(column), header.sectionSizeHint(column)) << column;
         });
}

} // namespace
} // namespace kestramole
