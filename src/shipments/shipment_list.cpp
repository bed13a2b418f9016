/*
 * Runs the list window from which shipments are approved, posted, invoiced and printed, and new
 * ones made in bulk. The shared DocumentList does the common work. A constant description gives it
 * the report numbers, captions and approval checks of shipments, and ShipmentList overrides the
 * hooks where shipments need an answer of their own. Those hooks read the highlighted row from the
 * header buffer and ask the server about its lines, invoices and returns. Rights and the
 * invoice-schedule setting hide the buttons that the window adds, while the state of the working
 * period enables or greys them.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "records/QJPERIOD.h"
#include "src/batch/batch.h"
#include "src/frame/frame.h"
#include "src/shared/document_list.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"
#include "src/shipments/shipments.h"

namespace kestramole::shipments {
namespace {

// Whether the highlighted shipment has been billed or taken back, either of which keeps its approval.
const Sql invoicedOrReturned{"SELECT EXISTS (SELECT FROM RPTRANSDTL d JOIN RPTRANSHDR i USING (SiteID, Sys)"
                             "         WHERE d.ShipmentTRNo = $1 AND i.Void_ = 0),"
                             " EXISTS (SELECT FROM INRETURNDTL r JOIN INTRANSHDR h USING (SiteID, Sys)"
                             "         WHERE r.ShipmentNo = $1 AND h.Void_ = 0)"};
// Sys is matched together with SiteID, as the two name a document only as a pair. EXISTS gives one
// row in every case, so a shipment without lines answers false rather than nothing.
const Sql lineWithMinusQuantity{
    "SELECT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2 AND Minus_ = 1)"};

// The list's own approval: the temporary number before the cost centres, the extra fields that the
// company requires, and a waiting approver told of the earlier one as an error.
constexpr ApprovalCheck listApproval[] = {
    checks::hasRealNumber,
    checks::costCentresOpen,
    checks::extraFieldsSet,
    checks::hasLines,
    checks::everyLineHasQuantity,
    checks::invoiceTypeValid,
    checks::inApprovalOrderTellingUserAsError,
};

// Each row of otherPrints keeps its report, print kind, title and batch report together: the
// second print is report 3500002, kind 22 and batch report 3510022. A new print needs all four
// values of its own.
const DocumentListKind shipmentList{
    .procedureName = "TShipment",
    .title = "Shipment",
    .transCode = TransCode::Shipment,
    .mainReportID = "3500001",
    .mainPrintKind = 21,
    .previewTitle = "Shipment",
    .printTitle = "IN Shipment",
    .mainBatchReportID = "3510021",
    .otherPrints = {{
        {"3500002", 22, "IN Shipment 2", "3510022"},
        {"3500003", 23, "IN Shipment 3", "3510023"},
        {"3500004", 24, "IN Shipment 4", "3510024"},
        {"3500005", 25, "IN Shipment 5", "3510025"},
    }},
    .printTip = "Left click to print.|Right click to batch print.",
    .quantityFormatKey = "IN_QtyFormat3",
    .otherRefKey = "OtherRef_IN_Shipment",
    .printRight = 4,
    .reprintRight = 21,
    .unpostCaption = "Unposting IN Shipment",
    .invoicePostedText = "Error : Shipment Invoice has been posted.",
    .approvalChain = listApproval,
    .services = {IN_POST, IN_CREATEINVOICE, CHANGETRNO, INBATCHPRINT},
};

class ShipmentList : public DocumentList {
public:
    // The form opens with view flag 0, so a change request from this list edits the shipment
    // instead of only showing it.
    ShipmentList() : DocumentList{shipmentList, [] { FSHIPMENT(0); }} {}

private:
    PushButton createShipmentButton{"Create &Shipment", [this] { return createShipments(); }};
    PushButton createDropShipButton{"Create &DropShp", [this] { return createDropShipment(); }};
    Panel invoiceScheduleGroup{""};
    PushButton createInvoiceScheduleButton{"Create I&nv Sch", [this] { return billInstalments(); }};
    PushButton voidDropShipButton{"Void DropShp", [this] { return voidDropShipment(); }};

    // Members are built in the order of their declaration, so the buttons named here have to stay
    // above this one. Number 21, Reprint, is the number that shipmentList gives as reprintRight,
    // and the two must change together. It hides no button, unlike its neighbours.
    Rights rights{"TShipment",
                  documentRights("Print2_", {
                                                {16, "Create Dropship", hides(createDropShipButton)},
                                                {17, "Void Dropship", hides(voidDropShipButton)},
                                                {18, "Preview", hides(previewButton)},
                                                {19, "Create Shipment", hides(createShipmentButton)},
                                                {20, "Create InvSch", hides(createInvoiceScheduleButton)},
                                                {21, "Reprint"},
                                                {22, "Create Invoice", hides(createInvoiceButton)},
                                            })};

    Layout layout() override
    {
        return documentLayout({
            Buttons{createShipmentButton, createDropShipButton,
                    Group{invoiceScheduleGroup, {createInvoiceScheduleButton}}, exitButton},
            Buttons{Group{otherPrintsGroup, {Row{print2, print3, print4, print5}}}, voidButton,
                    changeNoButton, voidDropShipButton},
        });
    }

    Answer init() override
    {
        // A setting that is absent reads as "0", so the schedule button shows only where the
        // setting is exactly "1". The whole group is hidden here, whereas the right "Create
        // InvSch" hides the button alone.
        invoiceScheduleGroup.hide(config("UsePF_and_InvSch", "0").text() != "1");
        return DocumentList::init();
    }

    Answer prepare() override
    {
        // The base goes first so that the captions set below have the last word. Its answer is
        // kept and handed back unchanged.
        const auto answer = DocumentList::prepare();
        // The list's own buttons take the hot keys: "Create &Shipment" and "Create &DropShp" would
        // otherwise share theirs with Search and Delete.
        locator.setCaption("Search:");
        changeButton.setCaption("Change");
        deleteButton.setCaption("Delete");
        selectButton.setCaption("Select");
        createShipmentButton.tip = "Process Create Shipment";
        createDropShipButton.tip = "Create Dropshipment";
        createInvoiceScheduleButton.tip = "Create Shipment From Invoice Schedule";
        voidDropShipButton.tip = "Void Dropshipment";
        return answer;
    }

    /// Shipments are made in bulk, and drop shipments made and voided, only in a working period that is open.
    void afterEvent() override
    {
        DocumentList::afterEvent();
        QJPERIOD period;
        // A working period that cannot be fetched counts as closed, which greys all four buttons.
        // Enabling does not bring back a button that a missing right has hidden.
        const bool open = period.fetch(GLO.CURRENTPERIOD) && period.Closed == 0;
        for (auto* button : {&createShipmentButton, &createDropShipButton, &createInvoiceScheduleButton,
                             &voidDropShipButton})
            button->enable(open);
    }

    // Called after the windows that make shipments have closed. The old restrictions are lifted
    // before the fresh rights are applied; otherwise a button hidden earlier would stay hidden
    // although its right is now held.
    void readRightsAgain()
    {
        rights.read();
        rights.liftAll();
        rights.apply();
    }

    // The other ways of making shipments follow this same pattern: store the entries, run the
    // other window, show the values again, then the rights, and last the rows, so that the new
    // shipments appear in the list.
    Answer createShipments()
    {
        update();
        PROCESSSHIPMENT();
        display();
        readRightsAgain();
        refresh();
        return Answer::Handled;
    }

    Answer billInstalments()
    {
        update();
        // The transaction code tells the procedure which kind of document to make from the invoice
        // schedule, here shipments.
        PROCESSCREATEINFROMINVSCH2(TransCode::Shipment);
        display();
        readRightsAgain();
        refresh();
        return Answer::Handled;
    }

    Answer createDropShipment()
    {
        update();
        IN_CREATEDROPSHIP();
        display();
        readRightsAgain();
        refresh();
        return Answer::Handled;
    }

    Answer voidDropShipment()
    {
        update();
        IN_VOIDDROPSHIP();
        display();
        refresh();
        return Answer::Handled;
    }

    /// A shipment billed or taken back keeps its approval, as those documents rest on it.
    bool approvalHeldBack() override
    {
        // Void documents do not count: a shipment whose only invoice is void, and which has no
        // return, gives false twice, and its approval is not held back. Both answers come in a
        // single row even when the number is found nowhere.
        const auto [invoiced, returned] = invoicedOrReturned.row<bool, bool>(header.TrNo);
        return invoiced || returned;
    }

    bool readyToPost() override
    {
        // One line marked Minus_ is enough to refuse: marks of 0, 0 and 1 stop the posting, with a
        // warning that tells the clerk what to do first.
        if (!askServer<bool>(lineWithMinusQuantity, header.SiteID, header.Sys)) return true;
        warn("There are some details that have minus quantity.|It must be recalculate first.");
        return false;
    }

    bool mayBeInvoiced(const InvoicingOfType& type) override
    {
        // Only the value 1 marks a type that works with work orders; with any other value the
        // shipment may be invoiced as far as this check goes.
        if (type.useWorkOrder != 1) return true;
        message("Access denied !|Cannot create invoice for Shipment use Work Order.", "Warning",
                Icon::Exclamation);
        return false;
    }
};

} // namespace
} // namespace kestramole::shipments

// The list class is in an unnamed namespace, so other modules can open the window only through
// this function. Its name and C linkage must match the declaration in shipments.h.
extern "C" void TSHIPMENT()
{
    kestramole::runWindow<kestramole::shipments::ShipmentList>();
}
