#pragma once

#include "platform/suite/open_windows.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "records/ARCUSTOMER.h"
#include "records/INTRANSHDR.h"
#include "src/shared/approval_checks.h"
#include "src/shared/report_print.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

// The list of one kind of sales document of the working period (shipments, sales returns), from which its
// documents are entered, approved, posted, invoiced, voided, renumbered and printed. Each kind states only
// how it differs: its reports, settings, messages and approval chain, and its own extra rules.

namespace kestramole {

/// One of the print buttons beside the main one: its report, printout form and batch report.
struct OtherPrint {
    std::string reportID;
    short printKind;
    std::string title;
    std::string batchReportID;
};

/// The service windows that the list's actions open, which belong to the module's frame.
struct DocumentServices {
    void (*post)(const char* siteID, long sys);
    void (*createInvoice)(const char* siteID, long sys);
    void (*changeNumber)();
    BatchPrintWindow batchPrint;
};

/// What one kind of document list is: its names, reports, settings and the texts that differ.
struct DocumentListKind {
    std::string procedureName; ///< also the access name
    std::string title;
    short transCode;
    std::string mainReportID;
    short mainPrintKind;
    std::string previewTitle;
    std::string printTitle;
    std::string mainBatchReportID;
    std::array<OtherPrint, 4> otherPrints;
    std::string printTip;
    std::string quantityFormatKey;
    std::string otherRefKey;
    int printRight;
    int reprintRight;
    std::string unpostCaption;
    std::string invoicePostedText;
    std::span<const ApprovalCheck> approvalChain;
    DocumentServices services;
};

class DocumentList : public ListWindow {
protected:
    /// `updateForm` is what Insert, Change and Delete open.
    DocumentList(const DocumentListKind& kind, std::function<void()> updateForm);

    const DocumentListKind& kind;
    INTRANSHDR& header = buffer<INTRANSHDR>();
    ARCUSTOMER& billTo = buffer<ARCUSTOMER>();

    short includePOS = 0;
    bool printFlag = false;
    bool reprintFlag = false;
    MainPrintCaptions captions;
    InvoicingOfType invoicing;
    short approverNo = 0;
    short approverGroup = 0;
    std::optional<CountedWindow> counted;
    BoundNames names;

    TabSheet tabs;
    TabPage general{"General"};
    PushButton previewButton{"Pre&view", [this] { return preview(); }};
    PushButton approveButton{"&Approve", [this] { return approve(); }};
    Panel printGroup{""};
    PushButton printButton{"Print", [this] { return print(); }};
    PushButton postButton{"&Post", [this] { return postOrUnpost(); }};
    PushButton createInvoiceButton{"Create &Invoice", [this] { return createInvoice(); }};
    Panel otherPrintsGroup{""};
    PushButton print2{"Print2", [this] { return printOther(0); }};
    PushButton print3{"Print3", [this] { return printOther(1); }};
    PushButton print4{"Print4", [this] { return printOther(2); }};
    PushButton print5{"Print5", [this] { return printOther(3); }};
    PushButton voidButton{"Void", [this] { return voidDocument(); }};
    PushButton changeNoButton{"Change No"};

    Browse documents;

    Answer init() override;
    Answer prepare() override;
    void opened() override { afterListSorted(); }
    Answer takeWindowEvent(WindowEvent event) override;
    Answer afterAccepted(Control& control) override;
    void afterEvent() override { showButtonStates(); }
    Answer takeAccepted(Control& control) override;
    void kill() override;

    /// Whether the header form that Insert, Change and Delete open is there; without it they stay disabled.
    virtual bool hasUpdateForm() const { return true; }
    /// The kind's own reasons to keep Approve from the document highlighted, which has just been read.
    virtual bool approvalHeldBack() { return false; }
    /// The kind's own checks before an approved document is posted; false when it refused.
    virtual bool readyToPost() { return true; }
    /// The kind's own refusal to invoice a document of its type; false when it refused.
    virtual bool mayBeInvoiced(const InvoicingOfType&) { return true; }

    /// The rights that every document list has, in the same positions, followed by the kind's own. The
    /// suite names the second print's right as `secondPrintRight`.
    std::vector<Right> documentRights(std::string secondPrintRight, std::initializer_list<Right> own);
    /// The locator and sort over the documents, with the buttons that every document list has below
    /// them; the kind's own rows of buttons follow.
    Layout documentLayout(std::initializer_list<Layout> ownRows);

    /// The highlighted row is read again, and the buttons follow it.
    void refreshRow();
    void readPrintRights();

private:
    Rights& listRights() const { return *Window::rights(); }
    void setColumnsFromSettings();
    void setUpList();
    void bindNames();
    Answer updateDocument(WindowRequest request);
    void showButtonStates();
    void decideButtons(bool closed);
    void showPrintCaption();
    PrintedDocument document() const { return printedDocument(header); }
    std::optional<FormLookup> mainFormLookup(bool announces) const;
    Answer preview();
    Answer print();
    Answer printOther(std::size_t which);
    Answer batchPrintFrom(const std::string& batchReportID, short printKind);
    Answer approve();
    Answer postOrUnpost();
    void unpost();
    void post();
    Answer createInvoice();
    Answer voidDocument();
};

} // namespace kestramole
