/*
 * Lists the inventory documents of one transaction code in the working period and carries out what
 * the user does with them, from inserting to printing, approving, posting, invoicing and voiding.
 * The DocumentListKind supplies the texts, reports, rights and services in which one list differs
 * from another. The shared state is header, the buffer of the highlighted row: the actions read
 * it, and refreshRow brings the list up to date after a change. A button press first passes
 * through takeAccepted, which works out the button states again; posting, approving and voiding
 * then test the document once more before they write.
 */
#include "src/shared/document_list.h"

#include "platform/access/user.h"
#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/translator.h"
#include "platform/values/text.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "records/QJPERIOD.h"
#include "src/shared/login_entities.h"
#include "src/shared/server_calls.h"

#include <fmt/format.h>

namespace kestramole {
namespace {

// A null counts as 0 here. With a limit of 0 a document whose POS_ is 1 is left out while one with
// a null stays; with a limit of 1 both are listed.
const SqlCondition posAtMost{"coalesce($1, 0) <= $2"};
// The login's sites are tested on each row rather than taken by the index as a bound of the page: beside a
// page's starting row such a bound makes the server start at the first document of that row's sort value,
// which in a large period may be thousands of rows before it.
const SqlCondition siteWithin{"($1 BETWEEN $2 AND $3) IS TRUE"};

const Sql detailsApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};
const Sql journalPosted{"SELECT Posted FROM GLTRHDR WHERE SourceNo = $1 AND Source = 'IN'"};
const Sql invoicePosted{"SELECT Posted FROM RPTRANSHDR WHERE TrNo = $1"};
// True when the entity is on file but its SystemErrorCOAID matches no account, which covers a null
// one too, as an equality with null never holds. An entity that is not on file gives false.
const Sql systemErrorAccountMissing{
    "SELECT EXISTS (SELECT FROM QJENTITY e WHERE e.EntityID = $1"
    " AND NOT EXISTS (SELECT FROM GLCOA c WHERE c.COAID = e.SystemErrorCOAID))"};
const Sql unpostDocument{"SELECT IN_UnPosting($1, $2, $3)"};
const Sql invoiceDocument{"SELECT IN_CreateRP($1, $2, $3, 0, $4)"};
const Sql voidOfDocument{"SELECT IN_Void($1, $2, $3)"};
const Sql logDeletion{"SELECT QJ_EditDeleteLog('IN', $1, $2, $3, $4)"};

/// Writes a row; a refusal of the database is shown and answers false.
bool saved(Record& record)
{
    // The record can be the list's own header, so a refused change is dropped by reloading the row
    // instead of staying in the buffer for a later update to write.
    try {
        record.update();
        return true;
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        record.reload();
        return false;
    }
}

// With a nonzero setting, post and unpost just flip header.Posted and save it; the checks on
// journal, invoice and error account and the posting routines are passed over. The default is 0,
// the full route.
bool postsWithoutJournal()
{
    return config("KVL_IN_PostWithoutJurnal", "0").number() != 0;
}

} // namespace

// Describes the columns and the sort orders; which rows are shown is decided later, in setUpList.
// The bill-to customer is joined for his name, which serves both as a column and as a sort order.
// The picture of the quantity total and the widths of the second reference and the point-of-sale
// columns are starting values that setColumnsFromSettings may replace.
DocumentList::DocumentList(const DocumentListKind& kind, std::function<void()> updateForm)
    : ListWindow{kind.procedureName, kind.title}, kind{kind},
      documents{header,
                {
                    .joins = {{&billTo, same(billTo.CustID, header.CustBillTo)}},
                    .columns =
                        {
                            {"V", header.Void_, "@n3", 12, false, {}, voidedIcon, "Void Status"},
                            {"P", header.Posted, "@n3", 12, false, {}, checkedIcon, "Post Status"},
                            {"Pr", header.Printed, "@n3", 12, false, {}, printedIcon, "Print Status"},
                            {"A", header.Approved, "@n3", 12, false, {}, checkedIcon, "Approve Status"},
                            {"Entity ID", header.EntityID, "@s10"},
                            {"Site ID", header.SiteID, "@s10"},
                            {"Date", header.TrDate, "@d6-"},
                            {"No", header.TrNo, "@s15"},
                            {"Manual Ref.", header.TrManualRef, "@s25"},
                            {"Other Ref.", header.TrManualRef2, "@s25", 70},
                            {"Bill to Customer", billTo.CustName, "@s50", 160},
                            {"Ccy", header.CurrencyID, "@s3"},
                            {"Net Amount", header.NetAmt, "@n-25.2", 80},
                            {"Order No", header.OrderNo, "@s15"},
                            {"Qty Control Total", header.ControlTotal, "@n-25.2", 80},
                            {"Invoice No", header.InvoiceNo, "@s15"},
                            {"Project ID", header.ProjectID, "@s10"},
                            {"POS", header.POS_, "@n3", 20},
                            {"Station ID", header.POS_StationID, "@s10"},
                            {"Shift ID", header.POS_ShiftID, "@n10", 40},
                            {"Cashier ID", header.POS_CashierID, "@s10"},
                        },
                    .sortEntries =
                        {
                            {"Entity ID", header.EntityID},
                            {"Site ID", header.SiteID},
                            {"Date", header.TrDate},
                            {"No", header.TrNo},
                            {"Manual Ref", header.TrManualRef},
                            {"Bill to Customer", billTo.CustName},
                            {"Ccy", header.CurrencyID},
                            {"Net Amount", header.NetAmt},
                            {"Order No", header.OrderNo},
                            {"Qty Control Total", header.ControlTotal},
                            {"Invoice No", header.InvoiceNo},
                            {"Project ID", header.ProjectID},
                        },
                    .updateForm = std::move(updateForm),
                }}
{
}

// Ties the numbered rights to the controls they govern and appends the calling list's own. Number
// 9 stands twice because Price concerns the Net Amount column and the sort controls alike: Net
// Amount is one of the sort orders, and sorting by it would tell which documents are larger even
// with the column out of sight.
std::vector<Right> DocumentList::documentRights(std::string secondPrintRight,
                                                std::initializer_list<Right> own)
{
    std::vector<Right> rights{
        {1, "Insert", disables(insertButton)},
        {2, "Change", disables(changeButton)},
        {3, "Delete", disables(deleteButton)},
        // Print and Reprint decide the print group and the Print button with the document.
        {4, "Print"},
        {6, "Post/Unpost", hides(postButton)},
        {7, "Void", hides(voidButton)},
        {8, "RestrictChangeNo", hides(changeNoButton), true},
        {9, "Price", narrows(documents, header.NetAmt)},
        {9, "Price", hides(sortList, reverseSort)},
        {11, std::move(secondPrintRight), hides(print2)},
        {12, "Print3", hides(print3)},
        {13, "Print4", hides(print4)},
        {14, "Print5", hides(print5)},
        {15, "Approve", hides(approveButton)},
    };
    rights.insert(rights.end(), own);
    return rights;
}

// Places the controls shared by the lists and puts ownRows below the buttons. The second to fifth
// print buttons, Void and the renumbering button are not placed here and are left to ownRows.
Layout DocumentList::documentLayout(std::initializer_list<Layout> ownRows)
{
    Layout layout = Column{
        Row{locator, clearLocator, Stretch{}, sortList, reverseSort},
        Tabs{tabs, {Tab{general, {documents}}}},
        Buttons{insertButton, changeButton, deleteButton, selectButton, previewButton, approveButton,
                Group{printGroup, {printButton}}, postButton, createInvoiceButton},
    };
    layout.children.insert(layout.children.end(), ownRows);
    return layout;
}

Answer DocumentList::init()
{
    // Must come before setUpList, whose filter uses the includePOS that is read here.
    setColumnsFromSettings();
    // The fallback for the form set is the value already in GLO where settings are preserved per
    // login, and 0 otherwise.
    GLO.USEFORMSET = static_cast<short>(
        preserved("Glo:UseFormSet", preservedPerLogin() ? std::to_string(GLO.USEFORMSET) : "0").number());
    GLO.PICTUREPRICE = static_cast<short>(config("Glo:PicturePrice", "2").number());
    GLO.LOCATIONID_IS_PROJECTID = static_cast<short>(config("IN_LocationID_Is_ProjectID", "0").number());
    captions = mainPrintCaptions(kind.mainReportID);
    printButton.setCaption(captions.print);
    PushButton* others[] = {&print2, &print3, &print4, &print5};
    // Buttons and otherPrints are paired by position, so a kind may have at most four other
    // prints. With two, print2 and print3 get captions and the remaining two keep theirs.
    for (std::size_t each = 0; each < std::size(kind.otherPrints); ++each)
        others[each]->setCaption(printCaption(kind.otherPrints[each].reportID));
    bindNames();
    setUpList();
    return Answer::GoOn;
}

Answer DocumentList::prepare()
{
    const auto answer = ListWindow::prepare();
    // "Create &Invoice" takes the hot key that Insert would share with it.
    insertButton.setCaption("Insert");
    for (auto* button : {&printButton, &print2, &print3, &print4, &print5}) button->tip = kind.printTip;
    // A right click prints a batch instead of the highlighted document alone.
    printButton.rightClicked = [this] { return batchPrintFrom(kind.mainBatchReportID, kind.mainPrintKind); };
    PushButton* others[] = {&print2, &print3, &print4, &print5};
    for (std::size_t each = 0; each < std::size(kind.otherPrints); ++each) {
        const auto& other = kind.otherPrints[each];
        // The callback refers to the element inside kind.otherPrints and does not copy it, so that
        // array must outlive the buttons and keep its elements in place.
        others[each]->rightClicked = [this, &other] {
            return batchPrintFrom(other.batchReportID, other.printKind);
        };
    }
    readPrintRights();
    return answer;
}

void DocumentList::setColumnsFromSettings()
{
    // The setting is compared as text: exactly 4 gives four decimals, and any other value, such as
    // 3, gives two.
    const auto quantityDecimals = config(kind.quantityFormatKey, "2").text() == "4" ? "@n-25.4" : "@n-25.2";
    documents.setColumnPicture(header.ControlTotal, quantityDecimals);
    // A width of 0 hides the column without taking it out of the list's description, so the same
    // columns serve both settings.
    documents.setColumnWidth(header.TrManualRef2, config(kind.otherRefKey, "0").number() != 0 ? 70 : 0);
    // Brought down to 0 or 1 because posAtMost uses it as the upper limit for POS_. A setting of 2
    // counts as 0 and hides the point-of-sale documents together with their columns.
    includePOS = config("IN_IncludePOS", "0").number() == 1 ? 1 : 0;
    if (includePOS == 0)
        for (const Field column : {Field{header.POS_}, Field{header.POS_StationID}, Field{header.POS_ShiftID},
                                   Field{header.POS_CashierID}})
            documents.setColumnWidth(column, 0);
}

/// The documents of the working period in the login's sites and entities, of the types it may use.
void DocumentList::setUpList()
{
    documents.setFilter(sql(siteWithin, columnOf(header.SiteID), GLO.SITEID1, GLO.SITEID2) &&
                        between(header.EntityID, GLO.ENTITY1, GLO.ENTITY2) &&
                        is(header.PeriodID, GLO.CURRENTPERIOD) && is(header.TransCode, kind.transCode) &&
                        ofTypesOfLogin(header.TrType) && sql(posAtMost, columnOf(header.POS_), includePOS));
    // The list starts out sorted by date; the call is skipped when it already is.
    if (!(documents.sortField() == Field{header.TrDate})) documents.sortBy(header.TrDate);
}

// The names under which preview and the prints pass the document's fields to ReportIDPrint. They
// are plain strings, so the compiler does not notice when a spelling here no longer matches the
// one a report uses.
void DocumentList::bindNames()
{
    names.bind("INT4:SiteID", header.SiteID);
    names.bind("INT4:Sys", header.Sys);
    names.bind("INT4:EntityID", header.EntityID);
    names.bind("INT4:InvoiceNo", header.InvoiceNo);
    names.bind("INT4:ProjectID", header.ProjectID);
    names.bind("INT4:TrType", header.TrType);
    names.bind("INT4:CustBillTo", header.CustBillTo);
    names.bind("INT4:String1", header.String1);
    names.bind("INT4:String2", header.String2);
    names.bind("INT4:String3", header.String3);
    names.bind("INT4:String4", header.String4);
    names.bind("INT4:POS_", header.POS_);
    names.bind("Loc:IncludePOS", includePOS);
}

// Keeps the two rights apart because showPrintCaption needs the one that fits the document:
// printFlag for a document not yet printed, reprintFlag for one that has been. A supervisor has
// both. The whole group goes only when neither is held.
void DocumentList::readPrintRights()
{
    printFlag = listRights().holds(kind.printRight) || isSupervisor();
    reprintFlag = listRights().holds(kind.reprintRight) || isSupervisor();
    printGroup.hide(!printFlag && !reprintFlag);
    // Renumbering is for supervisors and the users whose group is given it.
    changeNoButton.hide(!isSupervisor() && upper(GLO.CURRENTUSERGROUP.str()) != "CHANGENO");
}

Answer DocumentList::takeWindowEvent(WindowEvent event)
{
    // Set at each event and not just at opening, since the value is global: whatever another
    // window left there, it names this list's kind again before the event is acted on.
    GLO.TRANSCODE = kind.transCode;
    // The count begun here lasts until kill resets it, so the two must stay paired.
    if (event == WindowEvent::Opened) counted.emplace(procedureName());
    if (event == WindowEvent::FocusRegained) readPrintRights();
    return Answer::GoOn;
}

Answer DocumentList::afterAccepted(Control& control)
{
    if (&control == &changeNoButton) {
        // As with posting and invoicing, update runs before the service is handed control, and the
        // row is refreshed afterwards so that the new number shows.
        update();
        kind.services.changeNumber();
        refreshRow();
    }
    return Answer::GoOn;
}

/// A period closed by someone else since the last event locks the buttons before a press is taken.
Answer DocumentList::takeAccepted(Control& control)
{
    if (control.kind() != Control::Kind::Button) return Answer::GoOn;
    showButtonStates();
    // The user pressed the button as it was last drawn. If the fresh states have disabled it
    // since, the press ends here and its action does not run.
    if (control.disabled()) return Answer::Handled;
    if (&control == &insertButton) return updateDocument(WindowRequest::Insert);
    if (&control == &changeButton) return updateDocument(WindowRequest::Change);
    if (&control == &deleteButton) return updateDocument(WindowRequest::Delete);
    return Answer::GoOn;
}

/// Inserts, changes or deletes a document in its form; a deletion is logged.
Answer DocumentList::updateDocument(WindowRequest request)
{
    // Insert is the one request that needs no highlighted document.
    if (request != WindowRequest::Insert && !documents.hasRows()) return Answer::Handled;
    struct {
        short transCode;
        std::string trType;
        std::string trNo;
    } deleted{};
    if (request == WindowRequest::Delete) {
        // Who last touched the document stays on it, even when the deletion does not go through.
        header.ChangedBy = GLO.CURRENTLOGIN;
        if (!saved(header)) return Answer::Handled;
        // Copied before the form runs, because the log entry is written after the row is gone,
        // when header can no longer be relied on to hold it.
        deleted = {header.TransCode, header.TrType.str(), header.TrNo.str()};
    }
    const auto response = documents.callUpdate(request);
    if (request == WindowRequest::Delete && response == WindowResponse::Completed) {
        // The log is written just for a deletion the form reports as completed. A failure to log
        // is shown, but it does not bring the document back.
        try {
            logDeletion.run(deleted.transCode, deleted.trType, deleted.trNo, GLO.CURRENTLOGIN);
        } catch (const DatabaseError& error) {
            message(std::string{"QJ_EditDeleteLog : "} + error.what());
        }
    }
    refreshRow();
    // The order matters: the old restrictions are lifted before those just read are applied.
    // Lifting last would undo the new ones as well.
    listRights().read();
    listRights().liftAll();
    listRights().apply();
    return Answer::Handled;
}

void DocumentList::kill()
{
    counted.reset();
    SUITEREPORT.reset();
}

// The buttons follow the highlighted document as the database holds it now.
void DocumentList::showButtonStates()
{
    // Each document starts from what the rights allow: a point-of-sale document takes Delete away from
    // itself only, not from the documents highlighted after it.
    for (auto* button : {&insertButton, &changeButton, &deleteButton}) button->enable(hasUpdateForm());
    QJPERIOD period;
    const bool periodFound = period.fetch(GLO.CURRENTPERIOD);
    // For decideButtons, a nonzero Closed and a period that is not on file both count as closed,
    // while the lock further down takes just 1 and 2. With Closed at 3, for example, Void and Post
    // are disabled but Insert and Delete stay as they were.
    const bool closed = !periodFound || period.Closed != 0;
    decideButtons(closed);
    // A closed period takes no new documents, postings or invoices, whatever the document.
    const bool locked = periodFound && (period.Closed == 1 || period.Closed == 2);
    if (locked)
        for (auto* button : {&insertButton, &deleteButton, &postButton, &createInvoiceButton})
            button->disable();
}

// Goes through the cases from the most restrictive on: no row, closed period, row gone,
// point-of-sale document, and then the approvals. The early cases return, and a button that a case
// does not touch keeps its state from the document highlighted before, so a new case has to set
// each button it cares about.
void DocumentList::decideButtons(bool closed)
{
    PushButton* others[] = {&print2, &print3, &print4, &print5};
    const auto enableOthers = [&](bool enabled) {
        for (auto* button : others) button->enable(enabled);
    };
    // Cleared first, so that a document without an approval row for this login does not inherit
    // the approver number of the one before; approve uses both values.
    approverNo = 0;
    approverGroup = 0;
    if (!documents.hasRows()) {
        for (auto* button : {&previewButton, &approveButton, &printButton, &postButton, &voidButton,
                             &changeNoButton, &createInvoiceButton})
            button->disable();
        enableOthers(false);
        return;
    }
    // Decided before the row is read again, so a document of a closed period is judged by the
    // values the list already holds. It can be printed but not renumbered, voided, posted or
    // approved.
    if (closed) {
        for (auto* button : {&changeNoButton, &voidButton, &postButton, &approveButton}) button->disable();
        printButton.enable();
        showPrintCaption();
        enableOthers(GLO.USEFORMSET == 1 && header.Void_ == 0);
        return;
    }
    // Reads the document anew, so the tests below see what other users have changed. If someone
    // has deleted it, the fetch fails and its buttons are disabled.
    if (!header.isStored() || !header.fetch(header.SiteID, header.Sys)) {
        for (auto* button : {&changeNoButton, &voidButton, &printButton, &previewButton, &postButton,
                             &createInvoiceButton, &approveButton})
            button->disable();
        enableOthers(false);
        return;
    }
    previewButton.enable();
    printButton.enable();
    // Kept in the member because approve passes it on in its request.
    invoicing = invoicingOf(header.TrType.str());
    if (header.POS_ == 1) {
        // A point-of-sale document is settled at the till: it can only be shown and printed.
        showPrintCaption();
        for (auto* button :
             {&changeNoButton, &voidButton, &postButton, &createInvoiceButton, &approveButton, &deleteButton})
            button->disable();
        return;
    }
    enableOthers(GLO.USEFORMSET == 1 && header.Void_ == 0);
    showPrintCaption();
    const bool linesApproved = askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1;
    // Approval of either the header or the lines is enough to stop renumbering and voiding.
    if (header.Approved == 1 || linesApproved) {
        changeNoButton.disable();
        voidButton.disable();
        // Lines approved under a header that is not leave nothing to post or invoice yet.
        const bool approved = header.Approved == 1;
        // With Approved at 1, a Posted of 0 offers Post and a Posted of 1 offers Unpost. With just
        // the lines approved the button is disabled and its caption is left alone.
        postButton.enable(approved);
        if (approved) postButton.setCaption(header.Posted == 0 ? "&Post" : "&Unpost");
        // A filled InvoiceNo means the document has its invoice, so a second one is not offered.
        createInvoiceButton.enable(approved && header.InvoiceNo.empty());
    } else {
        postButton.disable();
        createInvoiceButton.disable();
        // An unapproved document can be renumbered or voided as long as it is not void already; a
        // void one cannot be printed either.
        changeNoButton.enable(header.Void_ == 0);
        voidButton.enable(header.Void_ == 0);
        if (header.Void_ != 0) printButton.disable();
    }
    INTRANSHDRAPPROVAL slot;
    // Looks for the login's own approval row on this document. Without one the login is not among
    // its approvers, and Approve stays disabled.
    if (!slot.fetchWhere(is(slot.SiteID, header.SiteID) && is(slot.Sys, header.Sys) &&
                         is(slot.ApproverID, GLO.CURRENTLOGIN))) {
        approveButton.disable();
        return;
    }
    approverNo = slot.ApproverNo;
    approverGroup = slot.GroupNo;
    // Approve is offered while the login's row is still open and the document is neither posted
    // nor void; approvalHeldBack can still withhold it. The names are compared in upper case, so a
    // login typed in another case still matches.
    approveButton.enable(upper(slot.ApproverID.str()) == upper(GLO.CURRENTLOGIN.str()) &&
                         header.Posted == 0 && header.Void_ == 0 && slot.Approved == 0 &&
                         !approvalHeldBack());
}

/// A printed document's button reprints, and is there only for who may reprint.
void DocumentList::showPrintCaption()
{
    // When readPrintRights has hidden the whole group there is nothing left to decide for the
    // button inside it.
    if (printGroup.hidden()) return;
    const bool printed = header.Printed != 0;
    // A user with the right to print but not to reprint sees the button on a document whose
    // Printed is 0 and loses it on one whose Printed is 1.
    printButton.hide((printed && !reprintFlag) || (!printed && !printFlag));
    printButton.setCaption(printed ? captions.reprint : captions.print);
}

void DocumentList::refreshRow()
{
    documents.reset();
    // Reloading the rows is not enough by itself: the selection is announced again so that
    // whatever depends on the highlighted document follows the new values.
    newSelection(documents);
}

// Without form sets there is no lookup, and ReportIDPrint is left with the report number alone.
// Preview asks for an announcing lookup, print for a silent one.
std::optional<FormLookup> DocumentList::mainFormLookup(bool announces) const
{
    if (GLO.USEFORMSET != 1) return {};
    return FormLookup{kind.mainPrintKind, announces};
}

Answer DocumentList::preview()
{
    // ReportIDPrint receives the address of this copy, so it is held in a local that lasts until
    // the call returns.
    const auto shown = document();
    ReportIDPrint({.reportID = kind.mainReportID,
                   .formLookup = mainFormLookup(true),
                   .title = kind.previewTitle,
                   .moduleCode = "IN"},
                  names, &shown);
    return Answer::GoOn;
}

Answer DocumentList::print()
{
    const auto printed = document();
    ReportIDPrint({.reportID = kind.mainReportID,
                   .formLookup = mainFormLookup(false),
                   .permissionNumber = 2,
                   .title = kind.printTitle,
                   .moduleCode = "IN"},
                  names, &printed);
    // The button's caption and visibility depend on Printed, so the row is read again once the
    // document has been printed.
    refreshRow();
    return Answer::GoOn;
}

Answer DocumentList::printOther(std::size_t which)
{
    // A position the kind does not have throws std::out_of_range here instead of reading past the
    // end.
    const auto& other = kind.otherPrints.at(which);
    const auto printed = document();
    // The form lookup is passed without testing USEFORMSET, because decideButtons enables these
    // buttons only while it is 1.
    ReportIDPrint({.reportID = other.reportID,
                   .formLookup = FormLookup{other.printKind, false},
                   .permissionNumber = 3,
                   .title = other.title},
                  names, &printed);
    return Answer::GoOn;
}

Answer DocumentList::batchPrintFrom(const std::string& batchReportID, short printKind)
{
    batchPrint(kind.services.batchPrint, kind.transCode, printKind, batchReportID, document());
    return Answer::Handled;
}

Answer DocumentList::approve()
{
    // A document that no approval set covers takes its approvals in any order.
    const ApprovalRequest request{header, approverNo, approverGroup,
                                  applicableScheme(header).value_or(ApprovalScheme{}), invoicing};
    // The whole chain is consulted before anything is written, so a refusal leaves the approvals
    // as they were. The first one found is the one the user sees.
    if (const auto refusal = firstRefusal(kind.approvalChain, request)) {
        message(refusal->text, refusal->caption, Icon::Stop);
        return Answer::Handled;
    }
    // Only the login's own row changes; the database then decides whether the document is approved.
    INTRANSHDRAPPROVAL slot;
    // The row is fetched again by the approver number noted in decideButtons, and its owner
    // compared once more, since the slot may have passed to someone else meanwhile. If it has,
    // nothing is written and the list is just refreshed.
    if (slot.fetch(header.SiteID, header.Sys, approverNo) &&
        upper(slot.ApproverID.str()) == upper(GLO.CURRENTLOGIN.str())) {
        slot.Approved = 1;
        slot.ApprovedDate = Date::today();
        // The reason has already been shown by saved, so all that remains is to refresh the row
        // and end the action.
        if (!saved(slot)) {
            refreshRow();
            return Answer::Handled;
        }
    }
    refreshRow();
    return Answer::GoOn;
}

Answer DocumentList::postOrUnpost()
{
    // Whether to post or unpost is decided from the stored document, not from the caption the user
    // pressed. A document that no longer exists just refreshes the list.
    if (!header.fetch(header.SiteID, header.Sys)) {
        refreshRow();
        return Answer::Handled;
    }
    // Anything that is not both approved and posted goes to post, which turns away an unapproved
    // document itself.
    if (header.Approved == 1 && header.Posted == 1)
        unpost();
    else
        post();
    refreshRow();
    return Answer::Handled;
}

void DocumentList::unpost()
{
    if (postsWithoutJournal()) {
        header.Posted = 0;
        saved(header);
        return;
    }
    // On the full route, a journal already posted in the general ledger stops the unposting, and
    // so does a posted invoice below. Both are tested before the database routine is called, so a
    // refusal changes nothing.
    if (askServer<int>(journalPosted, header.TrNo) == 1) {
        message("Error : Cannot unpost because computer generated journal in G/L has been posted.",
                kind.unpostCaption, Icon::Stop);
        return;
    }
    // The invoice number is tested first, so a document without an invoice causes no query.
    if (!header.InvoiceNo.empty() && askServer<int>(invoicePosted, header.InvoiceNo) == 1) {
        message(kind.invoicePostedText, "Unposting Inventory Transaction", Icon::Stop);
        return;
    }
    callRoutine(unpostDocument, header.SiteID, header.Sys, GLO.CURRENTLOGIN);
}

void DocumentList::post()
{
    // Someone may have withdrawn an approval since the row was highlighted.
    if (header.Approved != 1) {
        warn(translatedWith("{} has not been approved.", header.TrNo.str()));
        return;
    }
    if (postsWithoutJournal()) {
        header.Posted = 1;
        saved(header);
        return;
    }
    // Tested before the posting service is called, so an entity whose error account is not on file
    // stops the posting with nothing changed.
    if (askServer<bool>(systemErrorAccountMissing, header.EntityID)) {
        message("Error : Field System Error Account in Entities has not been set",
                "Post Inventory Transaction", Icon::Stop);
        return;
    }
    if (!readyToPost()) return;
    update();
    // The site is passed as a bare character pointer, so the service must copy it if it needs it
    // after the call.
    kind.services.post(header.SiteID.str().c_str(), header.Sys);
}

Answer DocumentList::createInvoice()
{
    listRights().read();
    listRights().liftAll();
    listRights().apply();
    // Worked out again from the document's type instead of taken from the member that
    // decideButtons filled.
    const auto type = invoicingOf(header.TrType.str());
    if (!mayBeInvoiced(type)) return Answer::Handled;
    // There are two ways to an invoice. With ownCodeInvoice at 0 the kind's service makes it; with
    // any other value the database routine does, provided that invoiceTypeBills accepts the
    // invoice type for this document.
    if (type.ownCodeInvoice == 0) {
        update();
        kind.services.createInvoice(header.SiteID.str().c_str(), header.Sys);
    } else if (invoiceTypeBills(header.TrType, type.invoiceType, header.TransCode, type.useProject)) {
        callRoutine(invoiceDocument, header.SiteID, header.Sys, header.TrType, GLO.CURRENTLOGIN);
    } else {
        message("Access denied !|Invoice Type is not valid.", "Warning", Icon::Exclamation);
    }
    // Both routes work on the stored document and not on this buffer, so header is read again
    // before the list is refreshed.
    header.fetch(header.SiteID, header.Sys);
    refreshRow();
    return Answer::Handled;
}

Answer DocumentList::voidDocument()
{
    // Tests the approvals again, with the lines asked of the server at this moment. An approved or
    // posted document ends the action before the user is asked to confirm.
    if (header.Approved == 1 || header.Posted == 1 ||
        askServer<int>(detailsApproved, header.SiteID, header.Sys) != 0)
        return Answer::Handled;
    if (!confirm("Are you sure you want to void this record ?|Voided records can not be restored.", "Void",
                 Button::No))
        return Answer::Handled;
    callRoutine(voidOfDocument, header.SiteID, header.Sys, GLO.CURRENTLOGIN);
    refreshRow();
    return Answer::Handled;
}

} // namespace kestramole
