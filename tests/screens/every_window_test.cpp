#include "platform/ui/native.h"
#include "platform/ui/translator.h"
#include "records/ARSALESREP.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJTRTYPE.h"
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

/// A document of C001's, entered today, for the order pickers to fit; its type stays in the type buffer.
void document(const char* trType, short transCode, const char* orderNo = "", const char* project = "")
{
    auto& header = buffer<INTRANSHDR>();
    header.clear();
    buffer<INTRANSDTL>().clear();
    header.TrType = trType;
    header.TransCode = transCode;
    header.TrDate = Date::today();
    header.EntityID = "NSD";
    header.CustBillTo = header.CustSellTo = header.CustTaxTo = project[0] ? "C002" : "C001";
    header.CurrencyID = "IDR";
    header.TaxCalc = "E";
    header.SalesRepID = project[0] ? "DEWI" : "AGUS";
    header.TOP_ID = "N30";
    header.OrderNo = orderNo;
    header.ProjectID = project;
    buffer<QJTRTYPE>().fetch(trType);
}

const ShownWindow windows[] = {
    {"TARSALESREP2", TARSALESREP2},
    {"TARSALESREP2-select", TARSALESREP2, WindowRequest::Select},
    {"FARSALESREP2", FARSALESREP2, WindowRequest::Change, [] { buffer<ARSALESREP>().fetch("DEWI"); }},
    {"SELECTNO_OUTSTANDSO_PROJECT", SELECTNO_OUTSTANDSO_PROJECT, WindowRequest::Select,
     [] { document("SHJ", 3, "", "P-TOWER"); }},
    {"SELECTNO_OUTSTANDSO_NOPROJECT", SELECTNO_OUTSTANDSO_NOPROJECT, WindowRequest::Select,
     [] { document("SHP", 3); }},
    {"SELECTLINE_OUTSTANDSO_PROJECT", [] { SELECTLINE_OUTSTANDSO_PROJECT(52); }, WindowRequest::Select,
     [] { document("SHJ", 3, "SO00005", "P-TOWER"); }},
    {"SELECTLINE_OUTSTANDSO_NOPROJECT", [] { SELECTLINE_OUTSTANDSO_NOPROJECT(52); }, WindowRequest::Select,
     [] { document("SHP", 3, "SO00002"); }},
    {"SELECT_SOBATCHOUT_PROJECT", [] { SELECT_SOBATCHOUT_PROJECT(52); }, WindowRequest::Select,
     [] { document("SHJ", 3); }},
    {"SELECT_SOBATCHOUT_NOPROJECT", [] { SELECT_SOBATCHOUT_NOPROJECT(52); }, WindowRequest::Select,
     [] { document("SHP", 3); }},
    {"SELECT_SODETAIL", [] { SELECT_SODETAIL(52); }, WindowRequest::Select, [] { document("SHP", 3); }},
    {"SELECT_SOBATCHSHIPPED_PROJECT", SELECT_SOBATCHSHIPPED_PROJECT, WindowRequest::Select,
     [] { document("SRJ", 4, "", "P-SCHOOL"); }},
    {"SELECT_SOBATCHSHIPPED_NOPROJECT", SELECT_SOBATCHSHIPPED_NOPROJECT, WindowRequest::Select,
     [] { document("SRT", 4); }},
    {"SELECTNO_SOSHIPPED_PROJECT", SELECTNO_SOSHIPPED_PROJECT, WindowRequest::Select,
     [] { document("SRJ", 4, "", "P-SCHOOL"); }},
    {"SELECTNO_SOSHIPPED_NOPROJECT", SELECTNO_SOSHIPPED_NOPROJECT, WindowRequest::Select,
     [] { document("SRT", 4); }},
    {"SELECTLINE_SOSHIPPED_PROJECT", SELECTLINE_SOSHIPPED_PROJECT, WindowRequest::Select,
     [] { document("SRJ", 4, "SO00033", "P-SCHOOL"); }},
    {"SELECTLINE_SOSHIPPED_NOPROJECT", SELECTLINE_SOSHIPPED_NOPROJECT, WindowRequest::Select,
     [] { document("SRT", 4, "SO00031"); }},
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
