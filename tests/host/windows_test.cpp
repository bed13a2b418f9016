/*
 * Drives the sign-in, main and logins windows without a display, over a test database. The fixture
 * builds the one application first, gives two logins a password and records every message box as
 * text, so that a test can compare whole lists of warnings. Tests find widgets by object name, act
 * on them and then read back the widgets, the rights or the messages. The signed-in login and the
 * translator are shared state, so a test signs in before it builds a window that depends on the
 * login.
 */
#include "host/logins_window.h"
#include "host/main_window.h"
#include "host/sign_in.h"
#include "platform/access/access.h"
#include "platform/access/password.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/native.h"
#include "platform/ui/translator.h"
#include "src/frame/frame.h"
#include "tests/support/database.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <set>

namespace kestramole::host {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QApplication& application()
{
    // QApplication keeps referring to the count and the argument array for as long as it lives, so
    // they are static too.
    static int count = 1;
    static char name[] = "windows_test";
    static char* arguments[] = {name, nullptr};
    // The platform is chosen while the application is constructed, so the variable has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end, as the program keeps its own: the keyboard that the key presses below are sent from
    // belongs to it and must not be torn down after it.
    static auto* instance = new QApplication{count, arguments};
    // As the program does once it has made its application.
    ensureApplication();
    return *instance;
}

class HostWindows : public DatabaseTest {
protected:
    void SetUp() override
    {
        // Qt cannot construct a widget before there is an application, so this comes ahead of
        // everything else.
        application();
        DatabaseTest::SetUp();
        // BOB gets no password here; the test that he cannot sign in relies on that.
        execute("UPDATE QJLOGIN SET PasswordHash = $1 WHERE LoginID IN ('ANN', 'ADMIN')",
                hashPassword("kopi"));
        observeMessages(
            [](const MessageSeen& box, void* context) {
                // The observer captures nothing and reaches the fixture through the context
                // pointer. Returning the default button answers the box, so no test waits for a
                // click.
                static_cast<HostWindows*>(context)->messages.push_back(
                    fmt::format("{}: {}", box.caption, box.text));
                return box.defaultButton;
            },
            this);
    }
    void TearDown() override
    {
        // The observer holds a pointer to this fixture and must be gone before the fixture is. The
        // translator outlives the test, and an entry left in it could change the captions the next
        // test sees.
        observeMessages(nullptr, nullptr);
        moduleTranslator().clear();
        DatabaseTest::TearDown();
    }

    // Signs in without the dialog, at the place the login would get by default.
    static void signInAs(std::string_view login) { loadLoginValues(login, defaultLoginPlace(login)); }

    template <class Widget>
    static Widget* child(QWidget& window, const char* name)
    {
        auto* found = window.findChild<Widget*>(name);
        // An EXPECT, because ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(found) << name;
        return found;
    }

    // Gives either the enabled or the disabled entries, never both, with the & of the hot key
    // still in the text.
    static QStringList actionsOf(QMainWindow& window, const char* menu, bool enabled = true)
    {
        QStringList texts;
        for (auto* action : child<QMenu>(window, menu)->actions())
            if (!action->isSeparator() && action->isEnabled() == enabled) texts << action->text();
        return texts;
    }

    std::vector<std::string> messages;
};

TEST_F(HostWindows, AWrongPasswordIsRefusedAndTheRightOneSignsInWithTheDefaults)
{
    SignInDialog signIn;
    // Before any login is typed the period is already today's, which the demo company has open.
    EXPECT_EQ(signIn.place().period, nearestPeriod());
    EXPECT_FALSE(child<QComboBox>(signIn, "period")->currentText().contains("closed"));
    // Typed in small letters on purpose: the login stays "ann" as typed, while the defaults
    // compared below are those of ANN.
    child<QLineEdit>(signIn, "login")->setText("ann");
    child<QLineEdit>(signIn, "password")->setText("teh");
    signIn.accept();
    EXPECT_THAT(messages, ElementsAre("Warning: The login or the password is wrong."));
    EXPECT_NE(signIn.result(), QDialog::Accepted);
    EXPECT_EQ(child<QLineEdit>(signIn, "password")->text(), "");

    // Emptied so that the next check sees only what the second attempt reports.
    messages.clear();
    child<QLineEdit>(signIn, "password")->setText("kopi");
    signIn.accept();
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(signIn.result(), QDialog::Accepted);
    const auto place = signIn.place();
    const auto expected = defaultLoginPlace("ANN");
    EXPECT_EQ(fmt::format("{} {} {} {}", signIn.login(), place.site, place.entity, place.period),
              fmt::format("ann {} {} {}", expected.site, expected.entity, expected.period));
    EXPECT_FALSE(signIn.indonesian());
}

TEST_F(HostWindows, AnAltKeyThatIsNoHotKeyOfTheSignInTypesNothing)
{
    SignInDialog signIn;
    signIn.show();
    signIn.activateWindow();
    // Key presses and focus only work as for a user once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&signIn));

    // A clerk who reaches for a hot key the sign-in has not, here in the password, would otherwise add an
    // unseen letter to it and be told that the password is wrong.
    auto* password = child<QLineEdit>(signIn, "password");
    password->setFocus();
    QTest::keyClicks(password, "kop");
    // Were the G typed, the password would read "kopgi" in the end.
    QTest::keyClick(password, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(password, Qt::Key_I);
    EXPECT_EQ(password->text(), "kopi");
    // The sign-in's own hot keys still work: Alt+L goes to the login.
    QTest::keyClick(&signIn, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(signIn, "login"));
}

TEST_F(HostWindows, ALoginWithoutAPasswordCannotSignIn)
{
    SignInDialog signIn;
    child<QLineEdit>(signIn, "login")->setText("BOB");
    signIn.accept();
    // The same words as for a wrong password, so the message does not tell the two cases apart.
    EXPECT_THAT(messages, ElementsAre("Warning: The login or the password is wrong."));
    EXPECT_NE(signIn.result(), QDialog::Accepted);
}

TEST_F(HostWindows, TheMenuOffersEveryProcedureAndTheLoginsOnlyToASupervisor)
{
    // Added before the windows are built. The source text carries no &, yet the entry is expected
    // to come out with its mark before the r.
    moduleTranslator().add("Sales Representative", "Wiraniaga");
    signInAs("CLERK");
    MainWindow clerks;
    QStringList offered, disabled;
    for (const auto& entry : menuEntries()) {
        const auto caption = QString::fromStdString(moduleTranslator().translate(entry.caption));
        // An entry without a procedure to open must still be in its menu, but disabled; the same
        // test on open picks the list it is looked for in.
        const auto menu = std::string{entry.menu};
        (entry.open ? offered : disabled) << caption;
        EXPECT_TRUE(actionsOf(clerks, menu.c_str(), entry.open != nullptr).contains(caption))
            << caption.toStdString();
    }
    // The translation keeps the entry's hot key on the same letter.
    EXPECT_TRUE(offered.contains("Wi&raniaga"));
    // Joining the texts makes the check exact: one more enabled entry in File would fail it.
    EXPECT_THAT(actionsOf(clerks, "&File").join(",").toStdString(), "E&xit");
    EXPECT_EQ(child<QLabel>(clerks, "login")->text(), "Login: CLERK");
    EXPECT_EQ(child<QLabel>(clerks, "site")->text(),
              QString::fromStdString("Site: " + GLO.CURRENTSITEID.str()));

    signInAs("ADMIN");
    MainWindow supervisors;
    EXPECT_THAT(actionsOf(supervisors, "&File").join(",").toStdString(), "Logins and &Rights...,E&xit");
}

TEST_F(HostWindows, EachMenuGivesAHotKeyToOneEntryOnly)
{
    // Gives the letter after the & in lower case, so "E&xit" gives x. A caption without a mark, or
    // with the mark at its end, gives '\0', which counts as no key. The cast to unsigned char is
    // needed because tolower is undefined for negative values.
    const auto hotKey = [](std::string_view caption) {
        const auto amp = caption.find('&');
        if (amp == std::string_view::npos || amp + 1 == caption.size()) return '\0';
        return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
    };
    std::map<std::string, std::set<char>> taken;
    // Alt and a letter opens one menu of the bar, File's included, and no other.
    std::set<std::string_view> menus{"&File"};
    for (const auto& entry : menuEntries()) {
        menus.insert(entry.menu);
        if (const auto key = hotKey(entry.caption)) {
            // The letters are kept per menu, so two menus may use the same one; insert reports
            // false for the second entry that takes a letter.
            EXPECT_TRUE(taken[std::string{entry.menu}].insert(key).second)
                << entry.menu << ": " << entry.caption;
        }
    }
    std::set<char> bar;
    for (const auto menu : menus) EXPECT_TRUE(bar.insert(hotKey(menu)).second) << menu;
}

TEST_F(HostWindows, InIndonesianTooEachMenuGivesAHotKeyToOneEntryOnly)
{
    // The translation of "&Queue Log" has no q and so took its first letter, the c of "New &Customer
    // Shipment": Alt+C then only moved between the two.
    KESMOTRANSLATOR();
    signInAs("ADMIN");
    MainWindow window;
    // Reads the texts the window really shows, not the captions of the entry table. The first
    // action to use a letter keeps it, and a later one is noted as "first / second", so a failure
    // names both.
    const auto hotKeysOf = [](const QList<QAction*>& actions, QStringList& clashes) {
        std::map<QChar, QString> taken;
        for (const auto* action : actions) {
            const auto text = action->text();
            const auto mark = text.indexOf('&');
            if (action->isSeparator() || mark < 0 || mark + 1 == text.size()) continue;
            if (const auto [at, added] = taken.emplace(text[mark + 1].toLower(), text); !added)
                clashes << at->second + " / " + text;
        }
    };
    QStringList clashes;
    hotKeysOf(window.menuBar()->actions(), clashes);
    for (const auto* menuEntry : window.menuBar()->actions())
        hotKeysOf(menuEntry->menu()->actions(), clashes);
    EXPECT_THAT(clashes.join("; ").toStdString(), IsEmpty());
    // Shows that the menus really were translated; in English the check for clashes would pass
    // without proving anything.
    EXPECT_TRUE(actionsOf(window, "&Transactions").contains("C&atatan Antrean"));
}

TEST_F(HostWindows, TheSupervisorAddsALoginAndGrantsItsRights)
{
    signInAs("ADMIN");
    // Makes the three rights known that the logins window lists further down.
    ds_SetAccess("TShipment", "Access|Insert|RestrictPrice");
    NewLoginDialog newLogin;
    child<QLineEdit>(newLogin, "id")->setText("DINA");
    child<QLineEdit>(newLogin, "password")->setText("susu");
    child<QLineEdit>(newLogin, "repeated")->setText("susu!");
    newLogin.accept();
    EXPECT_THAT(messages, ElementsAre("Warning: The two passwords differ.|Type the same password twice."));
    child<QLineEdit>(newLogin, "repeated")->setText("susu");
    newLogin.accept();
    EXPECT_EQ(newLogin.result(), QDialog::Accepted);
    EXPECT_TRUE(checkPassword("DINA", "susu"));

    LoginsWindow window;
    auto* logins = child<QListWidget>(window, "logins");
    // Matches the start only, so whatever the row shows after the ID does not matter.
    logins->setCurrentItem(logins->findItems("DINA", Qt::MatchStartsWith).value(0));
    auto* rights = child<QListWidget>(window, "rights");
    // Reads the boxes anew on each call, so it can be used before and after a click.
    const auto checked = [&] {
        QStringList names;
        for (int row = 0; row < rights->count(); ++row)
            if (rights->item(row)->checkState() == Qt::Checked) names << rights->item(row)->text();
        return names.join(",").toStdString();
    };
    EXPECT_EQ(rights->count(), 3);
    EXPECT_EQ(checked(), "") << "a new login holds nothing";

    rights->findItems("Insert", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    // Bits follow the order of the names: Access is bit 0, Insert bit 1 and RestrictPrice bit 2.
    // Insert alone is therefore 0b10, and it counts as soon as it is ticked.
    EXPECT_EQ(rightsOf("DINA", "TShipment", "Access|Insert|RestrictPrice"), 0b10u);
    // All rights leaves RestrictPrice unticked, which makes 0b11 and not 0b111.
    child<QCheckBox>(window, "allRights")->click();
    EXPECT_EQ(checked(), "Access,Insert");
    EXPECT_EQ(rightsOf("DINA", "TShipment", "Access|Insert|RestrictPrice"), 0b11u);
    // The messages were not cleared since the first attempt, so this also proves that nothing
    // after it gave a warning.
    EXPECT_THAT(messages, ElementsAre(testing::StartsWith("Warning: The two passwords")));

    signInAs("CLERK");
    // The window refuses in its constructor, so building it is enough to get the failure.
    EXPECT_THAT(failureOf([] { LoginsWindow{}; }), testing::HasSubstr("Only a supervisor"));
}

} // namespace
} // namespace kestramole::host
