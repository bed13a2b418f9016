#include "platform/suite/globals.h"
#include "platform/suite/suite_windows.h"
#include "platform/ui/native.h"
#include "platform/ui/translator.h"
#include "records/APSUPPLIER.h"
#include "records/ARCUSTOMER.h"
#include "records/ARSALESREP.h"
#include "records/INTRANSDTL.h"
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

void dateTheDocumentToday()
{
    buffer<INTRANSHDR>().TrDate = Date::today();
}

void theCustomer()
{
    buffer<ARCUSTOMER>().fetch("C002");
}

void theSupplier()
{
    buffer<APSUPPLIER>().fetch("S001");
}

const ShownWindow windows[] = {
    {"TARSALESREP2", TARSALESREP2},
    {"TARSALESREP2-select", TARSALESREP2, WindowRequest::Select},
    {"FARSALESREP2", FARSALESREP2, WindowRequest::Change, [] { buffer<ARSALESREP>().fetch("DEWI"); }},
    {"SELECTQJXRPERIODCOM", SELECTQJXRPERIODCOM, WindowRequest::Select, dateTheDocumentToday},
    {"SELECT_XRPERIOD", SELECT_XRPERIOD, WindowRequest::Select, [] { GLO.DATE = Date::today(); }},
    {"SELECTQJXRPERIODTAX", SELECTQJXRPERIODTAX, WindowRequest::Select, dateTheDocumentToday},
    {"SELECTBILLTOCUSTOMER", SELECTBILLTOCUSTOMER, WindowRequest::Select},
    {"SELECTSELLTOCUSTOMER", SELECTSELLTOCUSTOMER, WindowRequest::Select},
    {"SELECTARCUSTOMER2", SELECTARCUSTOMER2, WindowRequest::Select},
    {"SELECTTAXTOCUSTOMER1", SELECTTAXTOCUSTOMER1, WindowRequest::Select},
    {"SELECTSELLTOCUSTOMER_PROCESS", SELECTSELLTOCUSTOMER_PROCESS, WindowRequest::Select},
    {"SELECTSUPPID_RESERVE", SELECTSUPPID_RESERVE, WindowRequest::Select},
    // The neighbouring modules' windows, for the customer or supplier that a picker highlights.
    {"TAR_OUTSTANDING", TAR_OUTSTANDING, WindowRequest::None, theCustomer},
    {"TARADVANCE", TARADVANCE, WindowRequest::None, theCustomer},
    {"TCUSTSTATEMENT", TCUSTSTATEMENT, WindowRequest::None, theCustomer},
    {"TM_SOHISTORY", TM_SOHISTORY, WindowRequest::None, theCustomer},
    {"TM_SOOUTSTANDING", TM_SOOUTSTANDING, WindowRequest::None, theCustomer},
    {"TAP_OUTSTANDING", TAP_OUTSTANDING, WindowRequest::None, theSupplier},
    {"TAPADVANCE", TAPADVANCE, WindowRequest::None, theSupplier},
    {"TSUPPSTATEMENT", TSUPPSTATEMENT, WindowRequest::None, theSupplier},
    {"TM_POHISTORY", TM_POHISTORY, WindowRequest::None, theSupplier},
    {"TM_POOUTSTANDING", TM_POOUTSTANDING, WindowRequest::None, theSupplier},
    {"SELECTVIEWXRRATE", [] { SELECTVIEWXRRATE(2); }, WindowRequest::Select},
    {"TQJDELIVERYMTD", TQJDELIVERYMTD, WindowRequest::Select},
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
