#include "platform/ui/native.h"
#include "platform/ui/translator.h"
#include "src/frame/frame.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/screen.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <cstdlib>
#include <filesystem>

// Opens every window of the module on the demo company, in English and in Indonesian. A window must open
// without an error and fit a screen of 1366 by 768. With KESTRAMOLE_SCREENS set to a folder, a picture of
// each window and of each of its tabs is written there.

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
            picture(screen, name);
            int page = 0;
            for (auto* tabs : screen.window().native()->findChildren<QTabWidget*>())
                for (int tab = 1; tab < tabs->count(); ++tab) {
                    // A page that the window hides is not drawn: the sheet would show its first page.
                    if (!tabs->isTabVisible(tab)) continue;
                    tabs->setCurrentIndex(tab);
                    QCoreApplication::processEvents();
                    picture(screen, name + "-tab" + std::to_string(++page));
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
