#include "src/returns/return_list.h"
#include "src/frame/frame.h"
#include "src/returns/returns.h"
#include "src/shared/document_list.h"
#include "src/shared/trans_code.h"

namespace kestramole::returns {
namespace {

// A return is approved once it has a number, its extra fields are filled, every line has a quantity and
// says which shipment it brings back, and the approvers before have taken their turn.
constexpr ApprovalCheck listApproval[] = {
    checks::hasRealNumber,        checks::costCentresOpen,
    checks::extraFieldsSet,       checks::hasLines,
    checks::everyLineHasQuantity, checks::returnLinksComplete,
    checks::invoiceTypeValid,     checks::inApprovalOrderTellingUserAsError,
};

const DocumentListKind returnList{
    .procedureName = "TSalesReturn",
    .title = "Sales Return",
    .transCode = TransCode::SalesReturn,
    .mainReportID = "3500006",
    .mainPrintKind = 26,
    .previewTitle = "IN Sales Return",
    .printTitle = "IN Sales Return",
    .mainBatchReportID = "3510026",
    .otherPrints = {{
        {"3500007", 27, "IN Sales Return 2", "3510027"},
        {"3500008", 28, "IN Sales Return 3", "3510028"},
        {"3500009", 29, "IN Sales Return 4", "3510029"},
        {"3500010", 30, "IN Sales Return 5", "3510030"},
    }},
    .printTip = "Right click to batch print.",
    .quantityFormatKey = "IN_QtyFormat4",
    .otherRefKey = "OtherRef_IN_SalesReturn",
    .printRight = 4,
    .reprintRight = 17,
    .unpostCaption = "Unposting IN Sales Return",
    .invoicePostedText = "Error : Sales Return Invoice has been posted.",
    .approvalChain = listApproval,
    .services = {IN_POST, IN_CREATEINVOICE, CHANGETRNO, INBATCHPRINT},
};

void openHeaderForm()
{
    if (returnForm) returnForm(0);
}

class ReturnList : public DocumentList {
public:
    ReturnList() : DocumentList{returnList, openHeaderForm} { showColumnsAsReturns(); }

private:
    Rights rights{"TSalesReturn",
                  documentRights("Print2", {
                                               {16, "Preview", hides(previewButton)},
                                               {17, "Reprint"},
                                               {18, "Create Invoice", hides(createInvoiceButton)},
                                           })};

    Layout layout() override
    {
        return documentLayout({Buttons{Group{otherPrintsGroup, {Row{print2, print3, print4, print5}}},
                                       voidButton, changeNoButton, exitButton}});
    }

    bool hasUpdateForm() const override { return returnForm != nullptr; }

    /// The returns' list has widths and pictures of its own; the settings read when it opens still choose
    /// the decimals of the quantity and hide the columns that the company does not use.
    void showColumnsAsReturns()
    {
        struct Look {
            Field column;
            const char* picture;
            int width;
        };
        const Look looks[] = {
            {header.Void_, "@n-7", 10},           {header.Posted, "@n-7", 10},
            {header.Printed, "@n-7", 20},         {header.Approved, "@n-7", 10},
            {header.EntityID, "@s10", 35},        {header.SiteID, "@s10", 30},
            {header.TrDate, "@d6-", 45},          {header.TrNo, "@s15", 70},
            {header.TrManualRef, "@s25", 70},     {header.TrManualRef2, "@s25", 70},
            {billTo.CustName, "@s50", 80},        {header.CurrencyID, "@s3", 20},
            {header.NetAmt, "@n-21.2", 70},       {header.OrderNo, "@s15", 70},
            {header.ControlTotal, "@n-25.2", 60}, {header.InvoiceNo, "@s15", 70},
            {header.ProjectID, "@s10", 40},       {header.POS_, "@n-3", 20},
            {header.POS_StationID, "@s10", 45},   {header.POS_ShiftID, "@n-7", 30},
            {header.POS_CashierID, "@s10", 45},
        };
        for (const auto& look : looks) {
            documents.setColumnPicture(look.column, look.picture);
            documents.setColumnWidth(look.column, look.width);
        }
    }

    /// An invoiced return is settled with the customer, and keeps its approval.
    bool approvalHeldBack() override { return !header.InvoiceNo.empty(); }
};

} // namespace
} // namespace kestramole::returns

extern "C" void TSALESRETURN()
{
    kestramole::runWindow<kestramole::returns::ReturnList>();
}
