#include "platform/ui/native.h"
#include "platform/ui/translator.h"
#include "src/frame/frame.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/screen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <cstdlib>
#include <filesystem>

// Opens every window of the module on the demo company, in English and in Indonesian. A window must open
// without an error, fit a screen of 1366 by 768 and show its texts whole on every page. With
// KESTRAMOLE_SCREENS set to a folder, a picture of each window and of each of its tabs is written there.

namespace kestramole {
namespace {

class EveryWindow : public ScreenTest, public testing::WithParamInterface<std::tuple<ShownWindow, bool>> {
protected:
    void TearDown() override
    {
        moduleTranslator().clear();
        ScreenTest::TearDown();
    }
};

void picture(Screen& screen, const std::string& name)
{
    const auto* folder = std::getenv("KESTRAMOLE_SCREENS");
    if (!folder) return;
    screen.grab((std::filesystem::path{folder} / (name + ".png")).string());
}

/// No prompt, button or heading of what the window shows is narrower than its text, and the row of tabs
/// shows every tab unless the window already takes the whole screen.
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
    for (const auto* sheet : window.findChildren<QTabWidget*>()) {
        if (!sheet->isVisible() || window.width() >= 1362) continue;
        EXPECT_LE(sheet->tabBar()->sizeHint().width(), sheet->width()) << where << ": its tabs";
    }
}

TEST_P(EveryWindow, OpensWithoutErrorAndFitsTheScreen)
{
    const auto& [shown, indonesian] = GetParam();
    if (indonesian) KESMOTRANSLATOR();
    shown.prepare();
    open(
        shown.open,
        [&](Screen screen) {
            const auto size = screen.window().native()->frameGeometry().size();
            EXPECT_LE(size.width(), 1366) << shown.name;
            EXPECT_LE(size.height(), 768) << shown.name;
            const auto name = std::string{shown.name} + (indonesian ? "-id" : "");
            const auto& window = *screen.window().native();
            expectTextsWhole(window, name);
            picture(screen, name);
            int page = 0;
            for (auto* tabs : window.findChildren<QTabWidget*>()) {
                // A sheet that the window hides would only repeat the picture of the page in front.
                if (!tabs->isVisible()) continue;
                for (int tab = 1; tab < tabs->count(); ++tab) {
                    // A page that the window hides is not drawn: the sheet would show its first page.
                    if (!tabs->isTabVisible(tab)) continue;
                    tabs->setCurrentIndex(tab);
                    QCoreApplication::processEvents();
                    expectTextsWhole(window, name + " " + tabs->tabText(tab).toStdString());
                    picture(screen, name + "-tab" + std::to_string(++page));
                }
            }
        },
        shown.request);
    for (const auto& seen : messages())
        ADD_FAILURE() << shown.name << " showed " << seen.caption << ": " << seen.text;
    messages().clear();
}

INSTANTIATE_TEST_SUITE_P(Module, EveryWindow,
                         testing::Combine(testing::ValuesIn(shownWindows()), testing::Bool()),
                         [](const auto& info) {
                             auto name = std::string{std::get<0>(info.param).name};
                             std::erase(name, '-');
                             return name + (std::get<1>(info.param) ? "Indonesian" : "English");
                         });

} // namespace
} // namespace kestramole
