#include "platform/suite/item_list.h"
#include "platform/ui/native.h"
#include "platform/ui/translator.h"
#include "records/ARCUSTOMER.h"
#include "records/ARSALESREP.h"
#include "records/INTRANSHDR.h"
#include "src/frame/frame.h"
#include "src/pickers/pickers.h"
#include "tests/support/screen.h"

#include <QTabWidget>

#include <cstdlib>
#include <filesystem>

// Opens every window of the module on the demo company, in English and in Indonesian. A window must open
// without an error and fit a screen of 1366 by 768. With KESTRAMOLE_SCREENS set to a folder, a picture of
// each window and of each of its tabs is written there.

namespace kestramole {
namespace {

struct ShownWindow {
    std::string_view name;
    void (*open)();
    WindowRequest request = WindowRequest::Change;
    /// Puts the row that a form shows into its buffer.
    void (*prepare)() = [] {};
};

const ShownWindow windows[] = {
    {"TARSALESREP2", TARSALESREP2},
    {"TARSALESREP2-select", TARSALESREP2, WindowRequest::Select},
    {"FARSALESREP2", FARSALESREP2, WindowRequest::Change, [] { buffer<ARSALESREP>().fetch("DEWI"); }},
    {"ARSALESREP_RETURN", ARSALESREP_RETURN, WindowRequest::Select,
     [] { buffer<ARCUSTOMER>().fetch("C001"); }},
    {"SELECTQJPROJECTS_SHIP", [] { SELECTQJPROJECTS_SHIP(); }, WindowRequest::Select},
    {"SELECTSERVICEITEM2", [] { SELECTSERVICEITEM2(2); }, WindowRequest::Select},
    {"SELECTSERVICEITEM2_BARCODE", SELECTSERVICEITEM2_BARCODE, WindowRequest::Select},
    {"SELECTITEM_BARCODE", SELECTITEM_BARCODE, WindowRequest::Select,
     [] { buffer<INTRANSHDR>().TransCode = 3; }},
    {"SELECTINITEMPL", [] { SELECTINITEMPL("RETAIL", "N30", "N", 2, 1); }, WindowRequest::Select},
    {"SELECTQJPROJECTITEM_SHIP", [] { SELECTQJPROJECTITEM_SHIP("P-TOWER", 2); }, WindowRequest::Select},
    {"SELECTQJPROJECTITEM_SHIP_BARCODE", [] { SELECTQJPROJECTITEM_SHIP_BARCODE("P-TOWER"); },
     WindowRequest::Select},
    {"TINITEM", TINITEM, WindowRequest::Select},
};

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
                    tabs->setCurrentIndex(tab);
                    picture(screen, name + "-tab" + std::to_string(++page));
                }
        },
        shown.request);
    for (const auto& seen : messages())
        ADD_FAILURE() << shown.name << " showed " << seen.caption << ": " << seen.text;
    messages().clear();
}

INSTANTIATE_TEST_SUITE_P(Module, EveryWindow, testing::Combine(testing::ValuesIn(windows), testing::Bool()),
                         [](const auto& info) {
                             auto name = std::string{std::get<0>(info.param).name};
                             std::erase(name, '-');
                             return name + (std::get<1>(info.param) ? "Indonesian" : "English");
                         });

} // namespace
} // namespace kestramole
