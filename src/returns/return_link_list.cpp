#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "records/INRETURNDTL.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJPERIOD.h"
#include "src/returns/return_links.h"
#include "src/returns/returns.h"

// The links of one return line to the documents that its goods came from. The return form maintains them;
// an approver only looks at them, for a sales return or for a purchase return, whose links name receivings.

namespace kestramole::returns {
namespace {

struct LinkListKind {
    const char* procedureName;
    const char* title;
    const char* numberTitle;
    int numberWidth;
    /// The setting of the decimals of the document kind's quantities.
    const char* quantitySetting;
    /// Whether the user adds, changes and removes links here; else the list only shows them.
    bool maintains;
    /// Whether the list can be sorted and searched.
    bool searchable;
};

const LinkListKind shipmentLinks{
    "Browse_SalesRetDtl", "From Shipment:", "Shipment No", 71, "IN_QtyFormat4", true, false};
const LinkListKind shipmentLinksShown{
    "SelectSalesRetDtl_ReadOnly", "From Shipment:", "Shipment No", 78, "IN_QtyFormat4", false, false};
const LinkListKind receiptLinksShown{
    "SelectReceiptRetDtl_ReadOnly", "From Receipt:", "Receipt No", 120, "IN_QtyFormat2", false, true};

class ReturnLinkList : public ListWindow {
public:
    explicit ReturnLinkList(const LinkListKind& kind)
        : ListWindow{kind.procedureName, kind.title}, kind_{kind}
    {
    }

private:
    const LinkListKind& kind_;
    INRETURNDTL& link = buffer<INRETURNDTL>();
    const INTRANSDTL& line = buffer<INTRANSDTL>();
    const INTRANSHDR& header = buffer<INTRANSHDR>();

    Browse links{link,
                 {
                     .columns =
                         {
                             {kind_.numberTitle, link.ShipmentNo, "@s15", kind_.numberWidth},
                             {"Qty", link.Qty, "@n-25.2", 103},
                         },
                     .filter = never(),
                     .updateForm = kind_.maintains ? std::function<void()>{FSALESRETDTL} : nullptr,
                 }};

    Rights rights{kind_.procedureName, kind_.maintains ? std::vector<Right>{
                                                             {1, "Insert", disables(insertButton)},
                                                             {2, "Change", disables(changeButton)},
                                                             {3, "Delete", disables(deleteButton)},
                                                         }
                                                       : std::vector<Right>{}};

    Layout layout() override
    {
        if (kind_.maintains)
            return Column{links, Buttons{insertButton, changeButton, deleteButton, exitButton}};
        if (kind_.searchable)
            return Column{Row{sortList, reverseSort, Stretch{}, locator, clearLocator}, links,
                          Buttons{changeButton, selectButton, exitButton}};
        return Column{links, Buttons{changeButton, exitButton}};
    }

    Answer init() override
    {
        links.setFilter(is(link.SiteID, line.SiteID) && is(link.Sys, line.Sys) &&
                        is(link.LineNo, line.LineNo));
        links.setColumnPicture(link.Qty, quantityPicture(kind_.quantitySetting, "@n-25.4", "@n-25.2"));
        return Answer::GoOn;
    }

    Answer prepare() override
    {
        const auto answer = ListWindow::prepare();
        if (!kind_.maintains) {
            // Shown as on the return form's list, but nothing can be changed from here.
            changeButton.unhide();
            changeButton.disable();
            return answer;
        }
        // Links of a return that can no longer change cannot be added or removed; they can still be
        // opened, and the form refuses to save them. This outlasts the rights read again later.
        QJPERIOD period;
        period.fetch(GLO.CURRENTPERIOD);
        const bool locked =
            header.Approved == 1 || period.Closed == 1 || (period.Closed == 2 && detailsApproved(header));
        insertButton.disable(locked);
        deleteButton.disable(locked);
        return answer;
    }

    Answer takeAccepted(Control& control) override
    {
        if (!kind_.maintains) return Answer::GoOn;
        if (&control == &insertButton && detailsApproved(header)) {
            message("Cannot insert detail to approved transaction.", "Warning", Icon::Exclamation);
            return Answer::Handled;
        }
        if (&control == &deleteButton && links.hasRows() && detailsApproved(header)) {
            message("Cannot delete detail from approved transaction.", "Warning", Icon::Exclamation);
            return Answer::Handled;
        }
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::returns

using namespace kestramole;

extern "C" void BROWSE_SALESRETDTL()
{
    runWindow<returns::ReturnLinkList>(returns::shipmentLinks);
}

extern "C" void SELECTSALESRETDTL_READONLY()
{
    runWindow<returns::ReturnLinkList>(returns::shipmentLinksShown);
}

extern "C" void SELECTRECEIPTRETDTL_READONLY()
{
    runWindow<returns::ReturnLinkList>(returns::receiptLinksShown);
}
