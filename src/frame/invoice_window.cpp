#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "records/QJPROJECTS.h"
#include "records/QJTRTYPE.h"
#include "src/frame/frame.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"

namespace kestramole::frame {
namespace {

// The invoice types that the login may use for the document: of its kind, numbered by the program, with
// or without a project as the document, and of its entity unless types are shared by every entity.
const Sql invoiceTypesFor{"SELECT t.TrType, t.Description FROM RPTRTYPE t"
                          " JOIN RPTRTYPEUSERS u ON u.TrType = t.TrType"
                          " WHERE u.LoginID = $1 AND t.TransCode = $2 AND t.Numbering <> '1'"
                          " AND t.UseProject = $3 AND ($4 = 1 OR ($4 = 0 AND t.EntityID = $5))"
                          " ORDER BY t.TrType"};
const Sql approvedNow{"SELECT Approved FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2"};
const Sql createInvoice{"SELECT IN_CreateRP($1, $2, $3, $4, $5)"};

/// Makes the receivables invoice of one document, of a type that the user chooses, with or without the
/// advances paid on its order.
class InvoiceWindow : public Window {
public:
    InvoiceWindow(std::string_view siteID, int sys)
        : Window{"IN_CreateInvoice", "Create Invoice"}, siteID_{siteID}, sys_{sys}
    {
    }

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    INTRANSHDR& header = buffer<INTRANSHDR>();
    QJTRTYPE& type = buffer<QJTRTYPE>();
    QJPROJECTS& project = buffer<QJPROJECTS>();
    Code<10> siteID_;
    int sys_;
    Code<5> invoiceType;
    short includeAdvance = 0;
    Text<66> projectLine;

    DropList invoiceTypes{"Invoice Type:", invoiceType, {}};
    Panel advanceGroup{""};
    CheckBox advance{"Include Advance Allocation", includeAdvance,
                     [this] { showProject(includeAdvance != 0); }};
    Panel projectGroup{"", Hidden};
    Entry projectShown{"For Project ID:", projectLine, "@s65", ReadOnly};
    PushButton ok{"OK", [this] { return create(); }};
    PushButton cancel{"Cancel", [this] {
                          close();
                          return Answer::Handled;
                      }};

    Rights rights{"IN_CreateInvoice", {{1, "IncludeAdvance", disables(advanceGroup)}}};

    Layout layout() override
    {
        return Column{invoiceTypes, Group{advanceGroup, {advance}}, Group{projectGroup, {projectShown}},
                      OkCancel{}};
    }

    Answer init() override
    {
        const int clearEntity = config("UseClearEntityOnTRType_", "0").number();
        header.fetch(siteID_, sys_);
        short advanceByDefault = 0;
        if (header.TransCode == TransCode::Receiving)
            advanceByDefault = config("AP_AutoInvoiceIncludeAdv", "0").number() != 0;
        else if (header.TransCode == TransCode::Shipment)
            advanceByDefault = config("AR_AutoInvoiceIncludeAdv", "0").number() != 0;
        type.fetch(header.TrType);

        const bool paysAdvances =
            header.TransCode == TransCode::Receiving || header.TransCode == TransCode::Shipment;
        if (!paysAdvances) {
            advanceGroup.hide();
        } else if (type.NoAdvanceAlloc == 1 || header.OrderNo.empty()) {
            // Without an order there are no advances to set off.
            advance.disable();
        } else {
            includeAdvance = advanceByDefault;
            showProject(!header.ProjectID.empty());
        }

        const short useProject = header.ProjectID.empty() ? 0 : 1;
        invoiceTypes.setChoices(choicesFrom(invoiceTypesFor.run(GLO.CURRENTLOGIN, header.TransCode,
                                                                useProject, clearEntity, header.EntityID)));
        return Answer::GoOn;
    }

    /// The project whose advances the invoice may take, shown when it has one.
    void showProject(bool shown)
    {
        if (shown && !header.ProjectID.empty()) {
            project.fetch(header.ProjectID);
            projectLine =
                std::string{clip(header.ProjectID)} + " - " + std::string{clip(project.Description)};
            projectGroup.unhide();
        } else {
            projectLine = "";
            projectGroup.hide();
        }
        display();
    }

    Answer create()
    {
        if (invoiceType.empty()) return stayOn(invoiceTypes);
        // Another user may have unapproved the document since the list showed it.
        if (askServer<int>(approvedNow, siteID_, sys_) == 0) {
            warn("This transaction was unapproved by another user !");
            return Answer::Handled;
        }
        const bool created =
            callRoutine(createInvoice, siteID_, sys_, invoiceType, includeAdvance, GLO.CURRENTLOGIN);
        close(created ? WindowResponse::Completed : WindowResponse::Cancelled);
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::frame

extern "C" void IN_CREATEINVOICE(const char* siteID, long sys)
{
    kestramole::runWindow<kestramole::frame::InvoiceWindow>(std::string_view{siteID}, static_cast<int>(sys));
}
