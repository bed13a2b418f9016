#include "platform/ui/native.h"
#include "platform/ui/native_list.h"
#include "platform/ui/rights.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

// A clerk whose rights were all taken away opens every window of the module. Without the right to open a
// window he is told so and it stays shut; with only that right, every button that another right governs is
// shown out of reach, and neither a click, nor its hot key, nor the list's keys or a double click, nor
// Ctrl+Enter for OK, changes anything in the database.

namespace kestramole {
namespace {

constexpr auto clerk = "CLERK";

/// Rows written, changed or removed so far in the test's transaction, whatever the table.
long writes()
{
    return query<long>("SELECT coalesce(sum(n_tup_ins + n_tup_upd + n_tup_del), 0)::bigint"
                       " FROM pg_stat_xact_user_tables");
}

/// The letter of the caption's hot key ("&Insert": I), or 0.
char hotKeyOf(std::string_view caption)
{
    const auto mark = caption.find('&');
    if (mark == std::string_view::npos || mark + 1 >= caption.size() || caption[mark + 1] == '&') return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[mark + 1])));
}

bool inReach(const Control& control)
{
    const auto* shown = control.native();
    return shown && shown->widget->isVisibleTo(shown->widget->window()) && shown->widget->isEnabled();
}

/// Whether another control that the user can reach answers to the same hot key, which would then be
/// pressed in its stead.
bool hotKeyShared(const Window& window, const Control& button, char key)
{
    return std::ranges::any_of(window.controls(), [&](const Control* other) {
        return other != &button && hotKeyOf(other->caption()) == key && inReach(*other);
    });
}

/// The keys of the window's lists that would press the button.
std::vector<std::pair<Browse*, Key>> listKeysOf(Window& window, const Control& button)
{
    std::vector<std::pair<Browse*, Key>> keys;
    auto* listWindow = dynamic_cast<ListWindow*>(&window);
    for (auto* list : window.lists())
        for (const auto& key : {Keys::Insert, Keys::Delete, Keys::Enter}) {
            const auto* pressed =
                listWindow && list == &listWindow->list() ? listWindow->buttonFor(key) : list->buttonFor(key);
            if (pressed == &button) keys.emplace_back(list, key);
        }
    return keys;
}

void settle()
{
    QApplication::processEvents();
}

/// Tries the button every way a user could: a click, its hot key, the list's key and a double click, and
/// Ctrl+Enter where it is OK.
void tryEveryWay(Window& window, Control& button)
{
    auto& widget = *button.native()->widget;
    if (widget.isVisibleTo(widget.window())) QTest::mouseClick(&widget, Qt::LeftButton);
    settle();
    if (!window.isOpen()) return;
    if (const auto key = hotKeyOf(button.caption()); key && !hotKeyShared(window, button, key)) {
        QTest::keyClick(window.native(), key, Qt::AltModifier);
        settle();
    }
    for (const auto& [list, key] : listKeysOf(window, button)) {
        if (!window.isOpen() || !list->native()) return;
        auto& rows = *list->native();
        rows.setFocus();
        QTest::keyClick(&rows, static_cast<Qt::Key>(key.code));
        settle();
        if (key == Keys::Enter && window.isOpen() && rows.QTableView::model()->rowCount() > 0) {
            emit rows.doubleClicked(rows.QTableView::model()->index(0, 0));
            settle();
        }
    }
    if (window.isOpen() && &button == window.okButton()) {
        QTest::keyClick(window.native(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
}

class WithoutRights : public ScreenTest, public testing::WithParamInterface<ShownWindow> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        execute("UPDATE QJLOGIN SET AllRights = 0 WHERE LoginID = $1", std::string{clerk});
        execute("DELETE FROM QJLOGINRIGHT WHERE LoginID = $1", std::string{clerk});
    }

    /// The access name of the window, as the supervisor opens it; empty for a window without rights.
    std::string accessNameOf(const ShownWindow& shown)
    {
        std::string accessName;
        shown.prepare();
        open(
            shown.open,
            [&](Screen screen) {
                if (const auto* rights = screen.window().rights()) accessName = rights->accessName();
            },
            shown.request);
        messages().clear();
        return accessName;
    }

    /// Readies the window's row as the clerk.
    void prepareAsClerk(const ShownWindow& shown)
    {
        shown.prepare();
        as(clerk);
    }
};

TEST_P(WithoutRights, NothingThatARightGovernsCanBeDone)
{
    const auto& shown = GetParam();
    // Each step starts from the demo company as it was: a window's preparation may not run twice.
    std::string accessName;
    undoing([&] { accessName = accessNameOf(shown); });
    if (accessName.empty()) GTEST_SKIP() << shown.name << " has no rights";

    undoing([&] {
        prepareAsClerk(shown);
        const auto before = writes();
        // Without a story: the window must not open.
        GLOBALREQUEST = shown.request;
        shown.open();
        ASSERT_FALSE(messages().empty()) << shown.name << " opened without a word";
        EXPECT_EQ(messages().front().caption, "Access Denied") << shown.name;
        messages().clear();
        // A form that the list's own Insert right governs primes its row and takes it back, unseen.
        if (shown.request != WindowRequest::Insert) {
            EXPECT_EQ(writes(), before) << shown.name;
        }
    });

    int tried = 0;
    undoing([&] {
        execute(
            "INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ($1, $2, 'Access', 1)",
            std::string{clerk}, accessName);
        prepareAsClerk(shown);
        open(
            shown.open,
            [&](Screen screen) {
                auto& window = screen.window();
                const auto opened = writes();
                for (const auto& right : window.rights()->entries()) {
                    if (!window.rights()->restricts(right)) continue;
                    for (auto* control : right.effect.controls) {
                        if (!control->native()) continue;
                        const auto& why = right.name;
                        const auto kind = right.effect.kind;
                        auto& widget = *control->native()->widget;
                        // The refusal shows: the control is out of sight, grey, or cannot be typed into.
                        const bool refused = kind == RightEffect::Kind::Hide
                                                 ? !widget.isVisibleTo(widget.window())
                                             : kind == RightEffect::Kind::Disable ? !widget.isEnabled()
                                                                                  : control->readOnly();
                        EXPECT_TRUE(refused) << control->caption() << " is within reach, " << why;
                        if (control->kind() != Control::Kind::Button || !window.isOpen()) continue;
                        tryEveryWay(window, *control);
                        ++tried;
                        EXPECT_TRUE(window.isOpen()) << control->caption() << " closed the window, " << why;
                    }
                }
                EXPECT_EQ(writes(), opened) << shown.name << " wrote after a refused button";
            },
            shown.request);
    });
    for (const auto& seen : messages())
        ADD_FAILURE() << shown.name << " showed " << seen.caption << ": " << seen.text;
    messages().clear();
    RecordProperty("buttons tried", tried);
}

INSTANTIATE_TEST_SUITE_P(Module, WithoutRights, testing::ValuesIn(shownWindows()),
                         [](const auto& info) { return testNameOf(info.param); });

} // namespace
} // namespace kestramole
