#include "src/code_lists/code_lists.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/form.h"
#include "platform/ui/rights.h"
#include "records/INTRANSHDR.h"
#include "records/QJDETAIL1.h"
#include "records/QJDETAIL2.h"
#include "records/QJDETAIL3.h"
#include "records/QJDETAIL4.h"
#include "records/QJHEADER1.h"
#include "records/QJHEADER2.h"
#include "records/QJHEADER3.h"
#include "records/QJHEADER4.h"
#include "records/QJSETUP.h"
#include "src/code_lists/code_table.h"
#include "src/shared/report_print.h"
#include "src/shared/trans_code.h"

#include <fmt/format.h>

namespace kestramole::code_lists {
namespace {

/// How one code list differs from the others.
struct CodeListKind {
    std::string_view procedure;
    /// The four lines' lists share one set of rights.
    std::string_view accessName;
    CodeTable (*table)();
    /// The company's name for the extra field, which titles the list.
    Text<25> QJSETUP::*caption;
    void (*updateForm)();
    std::string_view reportID;
    std::string_view reportTitle;
    int idWidth;
    int descriptionWidth;
    std::string_view descriptionPicture;
    /// The header's extra field that the list serves, 1 to 4, which may be made to hold the cost centres of
    /// the group of the same number; 0 for the lines' lists, which never hold cost centres.
    int headerField;
    bool printBeforeSelect;
};

CodeTable header1()
{
    return codeTable<QJHEADER1>("QJH");
}
CodeTable header2()
{
    return codeTable<QJHEADER2>("QJH2");
}
CodeTable header3()
{
    return codeTable<QJHEADER3>("QJH3");
}
CodeTable header4()
{
    return codeTable<QJHEADER4>("QJH4");
}
CodeTable detail1()
{
    return codeTable<QJDETAIL1>("QJD1");
}
CodeTable detail2()
{
    return codeTable<QJDETAIL2>("QJD3");
}
CodeTable detail3()
{
    return codeTable<QJDETAIL3>("QJD4");
}
CodeTable detail4()
{
    return codeTable<QJDETAIL4>("QJD5");
}

constexpr auto detailReportTitle = "Master GL Header Detail Extra Field String";

// clang-format off
const CodeListKind headerList1{"TQJHeader1", "TQJHeader1", header1, &QJSETUP::Hdr1Name, FQJHEADER,
                               "3510016", "Master GL Header Extra Field 1", 70, 100, "@s255", 1, false};
const CodeListKind headerList2{"TQJHeader2", "TQJHeader2", header2, &QJSETUP::Hdr2Name, FQJHEADER2,
                               "3510017", "Master GL Header Extra Field 2", 70, 100, "@s255", 2, false};
const CodeListKind headerList3{"TQJHeader3", "TQJHeader3", header3, &QJSETUP::Hdr3Name, FQJHEADER3,
                               "3510018", "Master GL Header Extra Field 3", 70, 100, "@s255", 3, false};
const CodeListKind headerList4{"TQJHeader4", "TQJHeader4", header4, &QJSETUP::Hdr4Name, FQJHEADER4,
                               "3510019", "Master GL Header Extra Field 4", 70, 160, "@s40", 4, false};
const CodeListKind detailList1{"TQJDetail1", "TQJDetail1", detail1, &QJSETUP::Dtl1Name, FQJDETAIL1,
                               "3510020", detailReportTitle, 100, 100, "@s255", 0, true};
const CodeListKind detailList2{"TQJDetail2", "TQJDetail1", detail2, &QJSETUP::Dtl3Name, FQJDETAIL2,
                               "3510020", detailReportTitle, 100, 100, "@s255", 0, true};
const CodeListKind detailList3{"TQJDetail3", "TQJDetail1", detail3, &QJSETUP::Dtl4Name, FQJDETAIL3,
                               "3510020", detailReportTitle, 100, 100, "@s255", 0, true};
const CodeListKind detailList4{"TQJDetail4", "TQJDetail1", detail4, &QJSETUP::Dtl5Name, FQJDETAIL4,
                               "3510020", detailReportTitle, 100, 100, "@s255", 0, true};
// clang-format on

/// The cost-centre group whose open cost centres the header's extra field holds for a document of that
/// kind; 0 when the field holds codes of its own list. Sales documents follow the company's settings row,
/// purchase documents the suite's purchasing settings.
int costCentreGroup(int headerField, short transCode, const QJSETUP& setup)
{
    switch (transCode) {
    case TransCode::Shipment:
    case TransCode::SalesReturn: return setup.Column_5 == "2" ? headerField : 0;
    case TransCode::Receiving:
    case TransCode::PurchaseReturn:
        if (config("PR_ExtraFieldAsCC", "0").text() == "0") return 0;
        return config(fmt::format("PR_ExtraField{}", headerField), "0").number();
    default: return 0;
    }
}

const SqlCondition isOpenCostCentre{
    "EXISTS (SELECT FROM GLCOSTCENTER WHERE CC_No = $1 AND CC_ID = $2 AND Closed = 0)"};

class CodeList : public ListWindow {
public:
    explicit CodeList(const CodeListKind& kind)
        : ListWindow{std::string{kind.procedure}, "Browse Records..."}, kind_{kind}
    {
    }

private:
    const CodeListKind& kind_;
    CodeTable code = kind_.table();
    QJSETUP& setup = buffer<QJSETUP>();

    PushButton printButton{"&Print", [this] { print(); }};

    Browse codes{code.record,
                 {
                     .columns =
                         {
                             {"B", code.blocked, "@n-7", 12, false, {}, blockedIcon},
                             {"ID", code.id, "@s80", kind_.idWidth},
                             {"Description", code.description, std::string{kind_.descriptionPicture},
                              kind_.descriptionWidth},
                         },
                     .updateForm = kind_.updateForm,
                 }};

    Rights rights{std::string{kind_.accessName},
                  {
                      {1, "Insert", disables(insertButton)},
                      {2, "Change", disables(changeButton)},
                      {3, "Delete", disables(deleteButton)},
                      {4, "Select", disables(selectButton)},
                      {5, "Print", hides(printButton)},
                  }};

    Layout layout() override
    {
        const auto buttons =
            kind_.printBeforeSelect
                ? Buttons{insertButton, changeButton, deleteButton, printButton, selectButton, exitButton}
                : Buttons{insertButton, changeButton, deleteButton, selectButton, printButton, exitButton};
        return Column{Row{locator, clearLocator, Stretch{}, sortList, reverseSort}, codes, buttons};
    }

    Answer init() override
    {
        // A company without its settings row has named no extra field, and made none of them cost centres.
        setup.fetch(1);
        setTitle(std::string{(setup.*kind_.caption).str()});
        Condition shown;
        if (kind_.headerField != 0) {
            const auto group = costCentreGroup(kind_.headerField, buffer<INTRANSHDR>().TransCode, setup);
            if (group != 0) shown = sql(isOpenCostCentre, group, columnOf(code.id));
        }
        // A blocked code may no longer be chosen, but stays on file for the documents that hold it.
        if (request() == WindowRequest::Select) shown = shown && is(code.blocked, 0);
        codes.setFilter(shown);
        return Answer::GoOn;
    }

    void print()
    {
        BoundNames names;
        names.bind(fmt::format("{}:ID", code.prefix), code.id);
        names.bind(fmt::format("{}:Description", code.prefix), code.description);
        names.bind(fmt::format("{}:Blocked", code.prefix), code.blocked);
        ReportIDPrint({.reportID = std::string{kind_.reportID}, .title = std::string{kind_.reportTitle}},
                      names);
    }
};

/// How the form of one code differs from the others.
struct CodeFormKind {
    std::string_view procedure;
    /// The four lines' forms share one set of rights.
    std::string_view accessName;
    std::string_view title;
    CodeTable (*table)();
};

const CodeFormKind headerForm1{"fQJHeader", "fQJHeader", "QJHeader1", header1};
const CodeFormKind headerForm2{"fQJHeader2", "fQJHeader2", "QJHeader2", header2};
const CodeFormKind headerForm3{"fQJHeader3", "fQJHeader3", "QJHeader3", header3};
const CodeFormKind headerForm4{"fQJHeader4", "fQJHeader4", "QJHeader4", header4};
const CodeFormKind detailForm1{"fQJDetail1", "fQJDetail1", "QJDetail1", detail1};
const CodeFormKind detailForm2{"fQJDetail2", "fQJDetail1", "QJDetail2", detail2};
const CodeFormKind detailForm3{"fQJDetail3", "fQJDetail1", "QJDetail3", detail3};
const CodeFormKind detailForm4{"fQJDetail4", "fQJDetail1", "QJDetail4", detail4};

class CodeForm : public Form {
public:
    explicit CodeForm(const CodeFormKind& kind)
        : Form{std::string{kind.procedure}, std::string{kind.title}, kind.table().record}, kind_{kind}
    {
        const std::string title{kind.title};
        captions = {title, title, title};
        historyFields = {code.id, code.description, code.blocked};
        // A code to be deleted is shown first, and goes only when OK is pressed.
        deletesInWindow = true;
    }

private:
    const CodeFormKind& kind_;
    CodeTable code = kind_.table();

    Entry id{"ID:", code.id, "@s80"};
    Entry description{"Description:", code.description, "@s255"};
    CheckBox blocked{"Blocked", code.blocked};

    // A clerk may keep the codes up to date while only some may withdraw one from use.
    Rights rights{std::string{kind_.accessName}, {{1, "Blocked", disables(blocked)}}};

    Layout layout() override { return Column{id, description, blocked, OkCancel{}}; }
};

} // namespace
} // namespace kestramole::code_lists

using namespace kestramole;
using code_lists::CodeForm;
using code_lists::CodeList;

extern "C" void TQJHEADER1()
{
    runWindow<CodeList>(code_lists::headerList1);
}

extern "C" void TQJHEADER2()
{
    runWindow<CodeList>(code_lists::headerList2);
}

extern "C" void TQJHEADER3()
{
    runWindow<CodeList>(code_lists::headerList3);
}

extern "C" void TQJHEADER4()
{
    runWindow<CodeList>(code_lists::headerList4);
}

extern "C" void TQJDETAIL1()
{
    runWindow<CodeList>(code_lists::detailList1);
}

extern "C" void TQJDETAIL2()
{
    runWindow<CodeList>(code_lists::detailList2);
}

extern "C" void TQJDETAIL3()
{
    runWindow<CodeList>(code_lists::detailList3);
}

extern "C" void TQJDETAIL4()
{
    runWindow<CodeList>(code_lists::detailList4);
}

extern "C" void FQJHEADER()
{
    runWindow<CodeForm>(code_lists::headerForm1);
}

extern "C" void FQJHEADER2()
{
    runWindow<CodeForm>(code_lists::headerForm2);
}

extern "C" void FQJHEADER3()
{
    runWindow<CodeForm>(code_lists::headerForm3);
}

extern "C" void FQJHEADER4()
{
    runWindow<CodeForm>(code_lists::headerForm4);
}

extern "C" void FQJDETAIL1()
{
    runWindow<CodeForm>(code_lists::detailForm1);
}

extern "C" void FQJDETAIL2()
{
    runWindow<CodeForm>(code_lists::detailForm2);
}

extern "C" void FQJDETAIL3()
{
    runWindow<CodeForm>(code_lists::detailForm3);
}

extern "C" void FQJDETAIL4()
{
    runWindow<CodeForm>(code_lists::detailForm4);
}
