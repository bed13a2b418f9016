#include "platform/ui/native.h"
#include "platform/ui/translator.h"
#include "src/frame/frame.h"
#include "src/frame/module.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/screen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <utility>

// Opens every window of the module on the demo company, in English and in Indonesian. A window must open
// without an error, fit a screen of 1366 by 768, show its texts whole on every page and, in Indonesian,
// no text left in English. With
// KESTRAMOLE_SCREENS set to a folder, a picture of each window and of each of its tabs is written there.

namespace kestramole {
namespace {

// Texts that a clerk reads alike in both languages, and so need no Indonesian pair.
const std::set<std::string, std::less<>> sameInBothLanguages{
    // Kept in English by the first table, which holds its pair outside the pairs it counts.
    "to",
};

/// The texts written in the module's code and its platform, each line of a text of several lines apart.
/// A window text that is not among them comes from the company's data (a type's description, a unit, a
/// label of the company's own), which the company writes in its own language.
const std::set<std::string, std::less<>>& textsOfTheCode()
{
    static const auto texts = [] {
        std::set<std::string, std::less<>> found;
        const auto keep = [&](std::string text) {
            for (std::size_t start = 0;;) {
                const auto end = text.find('|', start);
                found.insert(text.substr(start, end - start));
                if (end == std::string::npos) break;
                start = end + 1;
            }
            found.insert(std::move(text));
        };
        const std::regex literal{R"re("((?:[^"\\\n]|\\.)*)")re"};
        const std::regex escaped{R"(\\(.))"};
        for (const auto* folder : {"src", "platform"})
            for (const auto& file : std::filesystem::recursive_directory_iterator{
                     std::filesystem::path{KESTRAMOLE_SOURCE_DIR} / folder}) {
                if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
                std::ifstream in{file.path()};
                // A quote as a character is no text's beginning.
                const auto code = std::regex_replace(std::string{std::istreambuf_iterator<char>{in}, {}},
                                                     std::regex{R"('\\?"')"}, "");
                // Literals side by side are one text, written over several lines.
                std::string text;
                std::size_t after = std::string::npos;
                for (auto match = std::sregex_iterator{code.begin(), code.end(), literal};
                     match != std::sregex_iterator{}; ++match) {
                    const auto at = static_cast<std::size_t>(match->position());
                    const bool continues = after != std::string::npos &&
                                           std::all_of(code.begin() + static_cast<std::ptrdiff_t>(after),
                                                       code.begin() + static_cast<std::ptrdiff_t>(at),
                                                       [](unsigned char c) { return std::isspace(c); });
                    if (!continues && after != std::string::npos) keep(std::exchange(text, {}));
                    text += std::regex_replace((*match)[1].str(), escaped, "$1");
                    after = at + static_cast<std::size_t>(match->length());
                }
                if (after != std::string::npos) keep(std::move(text));
            }
        return found;
    }();
    return texts;
}

class EveryWindow : public ScreenTest, public testing::WithParamInterface<std::tuple<ShownWindow, bool>> {
protected:
    void TearDown() override
    {
        moduleTranslator().noteUntranslated(false);
        moduleTranslator().clear();
        ScreenTest::TearDown();
    }
};

/// The letter that a caption's "&" marks, lowercase; none when it marks none ("&&" is a plain "&").
std::optional<char> hotKeyOf(std::string_view caption)
{
    for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != '&') continue;
        if (caption[at + 1] == '&') {
            ++at;
            continue;
        }
        const auto letter = static_cast<unsigned char>(caption[at + 1]);
        if (!std::isalnum(letter)) return std::nullopt;
        return static_cast<char>(std::tolower(letter));
    }
    return std::nullopt;
}

bool inSight(const Control& control)
{
    auto* widget = control.native()->widget;
    if (control.kind() != Control::Kind::Tab) return widget->isVisible();
    // A page's hot key works while its sheet is in sight, whichever page is turned up.
    while (widget && !qobject_cast<QTabWidget*>(widget)) widget = widget->parentWidget();
    return widget && widget->isVisible();
}

/// The Indonesian texts of both tables: a text that a window translated before it showed it, such as a
/// message with values, is asked for again as it is shown.
bool isIndonesian(std::string_view text)
{
    static const auto replacements = [] {
        std::set<std::string, std::less<>> texts;
        const auto& first = translationTable();
        for (const auto& pair : first.pairs.first(first.counted)) texts.emplace(pair.indonesian);
        for (const auto& pair : laterTranslations()) texts.emplace(pair.indonesian);
        return texts;
    }();
    return replacements.contains(text);
}

/// Whether the later table translates the caption; the first table's hot keys stand as they were given.
bool translatedByLaterTable(const std::string& caption)
{
    static const auto later = [] {
        auto translator = std::make_unique<Translator>();
        for (const auto& [english, indonesian] : laterTranslations()) translator->add(english, indonesian);
        return translator;
    }();
    return later->translate(caption) != caption;
}

/// The controls in sight that the later table gives one hot key although their English captions have
/// two, as "s: &Simpan &Sisa"; a key that the English captions already share is the design's own.
std::vector<std::string> hotKeysMadeTwice(const Window& window)
{
    struct Shown {
        std::optional<char> english;
        std::string text;
        bool later;
    };
    std::map<char, std::vector<Shown>> byShownKey;
    for (const auto* control : window.controls()) {
        if (!control->native() || control->caption().empty() || control->hidden() || !inSight(*control))
            continue;
        auto shown = moduleTranslator().translate(control->caption());
        if (const auto key = hotKeyOf(shown))
            byShownKey[*key].push_back(
                {hotKeyOf(control->caption()), std::move(shown), translatedByLaterTable(control->caption())});
    }
    std::vector<std::string> twice;
    for (const auto& [key, controls] : byShownKey) {
        const auto& first = controls.front().english;
        if (std::ranges::all_of(controls, [&](const auto& control) { return control.english == first; }) ||
            std::ranges::none_of(controls, &Shown::later))
            continue;
        auto listed = std::string{key} + ":";
        for (const auto& control : controls) listed += " " + control.text;
        twice.push_back(std::move(listed));
    }
    return twice;
}

/// Notes the widgets that the toolkit gives a hot key to, and keeps it from them: a hot key is seen to
/// reach its button without pressing it.
struct HotKeysCaught : QObject {
    std::vector<QObject*> receivers;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut) return false;
        receivers.push_back(watched);
        return true;
    }
};

/// The hot key that a widget shows on the screen, if it shows one.
std::optional<char> shownHotKeyOf(const QObject& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return hotKeyOf(button->text().toStdString());
    if (const auto* prompt = qobject_cast<const QLabel*>(&widget))
        return hotKeyOf(prompt->text().toStdString());
    return std::nullopt;
}

/// Whether the widget that took a hot key shows it: a row of tabs shows one for each of its pages.
bool showsHotKey(const QObject& widget, char key)
{
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (hotKeyOf(tabs->tabText(tab).toStdString()) == key) return true;
        return false;
    }
    return shownHotKeyOf(widget) == key;
}

/// Alt with the hot key of each button in sight, pressed where the window has put the focus (in a list,
/// its search entry), reaches a control that shows that key instead of being typed there; a key that two
/// controls show goes to either, as the toolkit takes turns between them.
void expectHotKeysReachTheirButtons(const QWidget& window, std::string_view where)
{
    auto* focused = window.focusWidget();
    if (!focused) return;
    EXPECT_TRUE(window.isActiveWindow()) << where << " does not have the keyboard";
    HotKeysCaught caught;
    qApp->installEventFilter(&caught);
    const auto* entry = qobject_cast<const QLineEdit*>(focused);
    for (const auto* button : window.findChildren<QAbstractButton*>()) {
        const auto key = shownHotKeyOf(*button);
        if (!key || !button->isVisible() || !button->isEnabled()) continue;
        const auto typed = entry ? entry->text() : QString{};
        caught.receivers.clear();
        const auto code = std::isdigit(static_cast<unsigned char>(*key)) ? Qt::Key_0 + (*key - '0')
                                                                         : Qt::Key_A + (*key - 'a');
        QTest::keyClick(focused, static_cast<Qt::Key>(code), Qt::AltModifier);
        const auto name = button->text().toStdString();
        EXPECT_FALSE(caught.receivers.empty()) << where << ": Alt+" << *key << " does not reach " << name;
        for (const auto* receiver : caught.receivers)
            EXPECT_TRUE(showsHotKey(*receiver, *key)) << where << ": Alt+" << *key << " for " << name;
        if (entry) {
            EXPECT_EQ(entry->text(), typed) << where << ": Alt+" << *key << " typed into the entry";
        }
    }
    qApp->removeEventFilter(&caught);
}

void picture(Screen& screen, const std::string& name)
{
    const auto* folder = std::getenv("KESTRAMOLE_SCREENS");
    if (!folder) return;
    screen.grab((std::filesystem::path{folder} / (name + ".png")).string());
}

/// No prompt, button, heading or tab of what the window shows is narrower than its text, and every row of
/// tabs shows all its tabs.
void expectTextsWhole(const QWidget& window, std::string_view where)
{
    for (const auto* prompt : window.findChildren<QLabel*>()) {
        if (!prompt->isVisible()) continue;
        EXPECT_GE(prompt->width(), prompt->sizeHint().width())
            << where << ": " << prompt->text().toStdString();
    }
    for (const auto* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || qobject_cast<const QTabBar*>(button->parentWidget())) continue;
        EXPECT_GE(button->width(), button->sizeHint().width())
            << where << ": " << button->text().toStdString();
    }
    for (const auto* list : window.findChildren<QTableView*>()) {
        if (!list->isVisible()) continue;
        // The last column takes whatever room is left.
        const auto& header = *list->horizontalHeader();
        for (int column = 0; column + 1 < header.count(); ++column) {
            if (header.isSectionHidden(column)) continue;
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column))
                << where << ": "
                << list->model()->headerData(column, Qt::Horizontal).toString().toStdString();
        }
    }
    // Titles hidden behind a row's scroll arrows are reached only by the mouse or by turning page by page.
    for (const auto* sheet : window.findChildren<QTabWidget*>()) {
        if (!sheet->isVisible()) continue;
        const auto& row = *sheet->tabBar();
        EXPECT_LE(row.sizeHint().width(), sheet->width()) << where << ": its tabs";
        for (const auto* arrow : row.findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible()) << where << ": its tabs scroll";
        for (int tab = 0; tab < row.count(); ++tab) {
            if (!row.isTabVisible(tab)) continue;
            EXPECT_GE(row.tabRect(tab).width(),
                      row.fontMetrics().horizontalAdvance(QString{row.tabText(tab)}.remove('&')))
                << where << ": " << row.tabText(tab).toStdString();
        }
    }
}

TEST_P(EveryWindow, OpensWithoutErrorAndFitsTheScreen)
{
    const auto& [shown, indonesian] = GetParam();
    if (indonesian) {
        KESMOTRANSLATOR();
        moduleTranslator().noteUntranslated(true);
    }
    shown.prepare();
    open(
        shown.open,
        [&](Screen screen) {
            // A desktop adds at least a border and a title bar, which the test's screen leaves out.
            const auto& shownWindow = *screen.window().native();
            const auto size =
                shownWindow.frameGeometry().size().expandedTo(shownWindow.size() + QSize{4, 28});
            EXPECT_LE(size.width(), 1366) << shown.name;
            EXPECT_LE(size.height(), 768) << shown.name;
            const auto name = std::string{shown.name} + (indonesian ? "-id" : "");
            const auto& window = *screen.window().native();
            expectTextsWhole(window, name);
            picture(screen, name);
            const auto checkHotKeys = [&] {
                for (const auto& twice : hotKeysMadeTwice(screen.window()))
                    ADD_FAILURE() << shown.name << " gives one hot key to " << twice;
            };
            checkHotKeys();
            expectHotKeysReachTheirButtons(window, name);
            int page = 0;
            for (auto* tabs : window.findChildren<QTabWidget*>()) {
                // A sheet that the window hides would only repeat the picture of the page in front.
                if (!tabs->isVisible()) continue;
                const auto standsAt = [&] {
                    const auto corner = tabs->mapTo(&window, QPoint{});
                    return std::array{corner.x(), corner.y(), tabs->width(), tabs->height()};
                };
                const auto place = standsAt();
                for (int tab = 1; tab < tabs->count(); ++tab) {
                    // A page that the window hides is not drawn: the sheet would show its first page.
                    if (!tabs->isTabVisible(tab)) continue;
                    tabs->setCurrentIndex(tab);
                    QCoreApplication::processEvents();
                    // What stands beside the sheet would jump aside as the clerk turns its pages.
                    EXPECT_EQ(standsAt(), place) << name << " " << tabs->tabText(tab).toStdString();
                    expectTextsWhole(window, name + " " + tabs->tabText(tab).toStdString());
                    picture(screen, name + "-tab" + std::to_string(++page));
                    checkHotKeys();
                }
            }
            // The tips of the columns are asked for only when the mouse rests on a heading.
            for (auto* table : screen.window().native()->findChildren<QTableView*>())
                for (int column = 0; column < table->model()->columnCount(); ++column)
                    table->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole);
            for (const auto& text : moduleTranslator().takeUntranslated())
                if (!sameInBothLanguages.contains(text) && textsOfTheCode().contains(text) &&
                    !isIndonesian(text))
                    ADD_FAILURE() << shown.name << " shows \"" << text << "\" in English";
        },
        shown.request);
    for (const auto& seen : messages())
        ADD_FAILURE() << shown.name << " showed " << seen.caption << ": " << seen.text;
    messages().clear();
}

INSTANTIATE_TEST_SUITE_P(Module, EveryWindow,
                         testing::Combine(testing::ValuesIn(shownWindows()), testing::Bool()),
                         [](const auto& info) {
                             return testNameOf(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Indonesian" : "English");
                         });

} // namespace
} // namespace kestramole
