#include "platform/ui/native.h"
#include "platform/ui/translator.h"
#include "records/ARSALESREP.h"
#include "records/INTRANSDTL.h"
#include "records/QJDETAIL1.h"
#include "records/QJDETAIL2.h"
#include "records/QJDETAIL3.h"
#include "records/QJDETAIL4.h"
#include "records/QJHEADER1.h"
#include "records/QJHEADER2.h"
#include "records/QJHEADER3.h"
#include "records/QJHEADER4.h"
#include "src/code_lists/code_lists.h"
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

    {"TQJHEADER1", TQJHEADER1},
    {"TQJHEADER1-select", TQJHEADER1, WindowRequest::Select},
    {"TQJHEADER2", TQJHEADER2},
    {"TQJHEADER3", TQJHEADER3},
    {"TQJHEADER4", TQJHEADER4},
    {"TQJDETAIL1", TQJDETAIL1},
    {"TQJDETAIL1-select", TQJDETAIL1, WindowRequest::Select},
    {"TQJDETAIL2", TQJDETAIL2},
    {"TQJDETAIL3", TQJDETAIL3},
    {"TQJDETAIL4", TQJDETAIL4},
    {"FQJHEADER", FQJHEADER, WindowRequest::Change, [] { buffer<QJHEADER1>().fetch("SALES"); }},
    {"FQJHEADER2", FQJHEADER2, WindowRequest::Change, [] { buffer<QJHEADER2>().fetch("NORTH"); }},
    {"FQJHEADER3", FQJHEADER3, WindowRequest::Change, [] { buffer<QJHEADER3>().fetch("OPENING"); }},
    {"FQJHEADER4", FQJHEADER4, WindowRequest::Insert},
    {"FQJDETAIL1", FQJDETAIL1, WindowRequest::Change, [] { buffer<QJDETAIL1>().fetch("BLUE"); }},
    {"FQJDETAIL2", FQJDETAIL2, WindowRequest::Change, [] { buffer<QJDETAIL2>().fetch("PALLET"); }},
    {"FQJDETAIL3", FQJDETAIL3, WindowRequest::View, [] { buffer<QJDETAIL3>().fetch("C"); }},
    {"FQJDETAIL4", FQJDETAIL4, WindowRequest::Insert},
    {"FIN_EDITEXTRAFIELDS", [] { FIN_EDITEXTRAFIELDS("Shipment"); }, WindowRequest::Change,
     [] {
         auto& line = buffer<INTRANSDTL>();
         line.clear();
         line.String1 = "BLUE";
         line.String2 = "PALLET";
         line.String3 = "A";
         line.Numeric1 = 12.5;
     }},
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
