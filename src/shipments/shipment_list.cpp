#include "platform/access/user.h"
#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "platform/values/text.h"
#include "records/ARCUSTOMER.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "records/QJPERIOD.h"
#include "src/frame/frame.h"
#include "src/shared/approval_checks.h"
#include "src/shared/report_print.h"
#include "src/shared/server_calls.h"
#include "src/shared/trans_code.h"
#include "src/shipments/shipments.h"

#include <fmt/format.h>

namespace kestramole::shipments {
namespace {

constexpr auto typeAllowedToLogin = "EXISTS (SELECT FROM QJTRTYPEUSERS WHERE TrType = $1 AND LoginID = $2)";
constexpr auto posAtMost = "coalesce($1, 0) <= $2";
// The login's sites are tested on each row rather than taken by the index as a bound of the page: beside a
// page's starting row such a bound makes the server start at the first shipment of that row's sort value,
// which in a large period may be thousands of rows before it.
constexpr auto siteWithin = "($1 BETWEEN $2 AND $3) IS TRUE";

// What the highlighted shipment's buttons depend on besides its header.
const Sql shipmentState{"SELECT GETDETAILAPPROVED($1, $2, 'IN'),"
                        " EXISTS (SELECT FROM RPTRANSDTL d JOIN RPTRANSHDR i USING (SiteID, Sys)"
                        "         WHERE d.ShipmentTRNo = $3 AND i.Void_ = 0),"
                        " EXISTS (SELECT FROM INRETURNDTL r JOIN INTRANSHDR h USING (SiteID, Sys)"
                        "         WHERE r.ShipmentNo = $3 AND h.Void_ = 0)"};
const Sql detailsApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};
const Sql journalPosted{"SELECT Posted FROM GLTRHDR WHERE SourceNo = $1"};
const Sql invoicePosted{"SELECT Posted FROM RPTRANSHDR WHERE TrNo = $1"};
const Sql systemErrorAccountMissing{
    "SELECT EXISTS (SELECT FROM QJENTITY e WHERE e.EntityID = $1"
    " AND NOT EXISTS (SELECT FROM GLCOA c WHERE c.COAID = e.SystemErrorCOAID))"};
const Sql lineWithMinusQuantity{
    "SELECT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2 AND Minus_ = 1)"};
const Sql invoiceTypeIsValid{"SELECT RP_ValidityTRType($1, $2, $3, $4)"};
const Sql unpostDocument{"SELECT IN_UnPosting($1, $2, $3)"};
const Sql invoiceDocument{"SELECT IN_CreateRP($1, $2, $3, 0, $4)"};
const Sql voidDocument{"SELECT IN_Void($1, $2, $3)"};
const Sql logDeletion{"SELECT QJ_EditDeleteLog('IN', $1, $2, $3, $4)"};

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

/// One of the print buttons beside the main one: its report, printout form and batch report.
struct OtherPrint {
    std::string reportID;
    short printKind;
    std::string title;
    std::string batchReportID;
};

const OtherPrint otherPrints[] = {
    {"3500002", 22, "IN Shipment 2", "3510022"},
    {"3500003", 23, "IN Shipment 3", "3510023"},
    {"3500004", 24, "IN Shipment 4", "3510024"},
    {"3500005", 25, "IN Shipment 5", "3510025"},
};

constexpr short mainPrintKind = 21;

class ShipmentList : public ListWindow {
public:
    ShipmentList() : ListWindow{"TShipment", "Shipment"} {}

private:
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
    Panel reprintGroup{""};
    PushButton previewButton{"Pre&view", [this] { return preview(); }};
    PushButton approveButton{"&Approve", [this] { return approve(); }};
    Panel printGroup{""};
    PushButton printButton{"Print", [this] { return print(); }};
    PushButton postButton{"&Post", [this] { return postOrUnpost(); }};
    PushButton createInvoiceButton{"Create &Invoice", [this] { return createInvoice(); }};
    PushButton createShipmentButton{"Create &Shipment"};
    PushButton createDropShipButton{"Create &DropShp"};
    Panel invoiceScheduleGroup{""};
    PushButton createInvoiceScheduleButton{"Create I&nv Sch"};
    Panel otherPrintsGroup{""};
    PushButton print2{"Print2", [this] { return printOther(0); }};
    PushButton print3{"Print3", [this] { return printOther(1); }};
    PushButton print4{"Print4", [this] { return printOther(2); }};
    PushButton print5{"Print5", [this] { return printOther(3); }};
    PushButton voidButton{"Void", [this] { return voidShipment(); }};
    PushButton changeNoButton{"Change No"};
    PushButton voidDropShipButton{"Void DropShp"};

    Browse shipments{header,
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
                         .updateForm = [] { FSHIPMENT(0); },
                     }};

    Rights rights{"TShipment",
                  {
                      {1, "Insert", disables(insertButton)},
                      {2, "Change", disables(changeButton)},
                      {3, "Delete", disables(deleteButton)},
                      // Print and Reprint decide the print group and the Print button with the document.
                      {4, "Print"},
                      {6, "Post/Unpost", hides(postButton)},
                      {7, "Void", hides(voidButton)},
                      {8, "RestrictChangeNo", hides(changeNoButton), true},
                      {9, "Price", narrows(shipments, header.NetAmt)},
                      {9, "Price", hides(sortList, reverseSort)},
                      {11, "Print2_", hides(print2)},
                      {12, "Print3", hides(print3)},
                      {13, "Print4", hides(print4)},
                      {14, "Print5", hides(print5)},
                      {15, "Approve", hides(approveButton)},
                      {16, "Create Dropship", hides(createDropShipButton)},
                      {17, "Void Dropship", hides(voidDropShipButton)},
                      {18, "Preview", hides(previewButton)},
                      {19, "Create Shipment", hides(createShipmentButton)},
                      {20, "Create InvSch", hides(createInvoiceScheduleButton)},
                      {21, "Reprint"},
                      {22, "Create Invoice", hides(createInvoiceButton)},
                  }};

    Layout layout() override
    {
        return Column{
            Row{locator, clearLocator, Group{reprintGroup, {}}, Stretch{}, sortList, reverseSort},
            Tabs{tabs, {Tab{general, {shipments}}}},
            Buttons{insertButton, changeButton, deleteButton, selectButton, previewButton, approveButton,
                    Group{printGroup, {printButton}}, postButton, createInvoiceButton},
            Buttons{createShipmentButton, createDropShipButton,
                    Group{invoiceScheduleGroup, {createInvoiceScheduleButton}}, exitButton},
            Buttons{Group{otherPrintsGroup, {Row{print2, print3, print4, print5}}}, voidButton,
                    changeNoButton, voidDropShipButton},
        };
    }

    Answer init() override
    {
        setColumnsFromSettings();
        GLO.USEFORMSET = static_cast<short>(
            preserved("Glo:UseFormSet", preservedPerLogin() ? std::to_string(GLO.USEFORMSET) : "0").number());
        GLO.PICTUREPRICE = static_cast<short>(config("Glo:PicturePrice", "2").number());
        GLO.LOCATIONID_IS_PROJECTID = static_cast<short>(config("IN_LocationID_Is_ProjectID", "0").number());
        invoiceScheduleGroup.hide(config("UsePF_and_InvSch", "0").text() != "1");
        captions = mainPrintCaptions("3500001");
        printButton.setCaption(captions.print);
        PushButton* others[] = {&print2, &print3, &print4, &print5};
        for (std::size_t each = 0; each < std::size(otherPrints); ++each)
            others[each]->setCaption(printCaption(otherPrints[each].reportID));
        bindNames();
        setUpList();
        return Answer::GoOn;
    }

    Answer prepare() override
    {
        const auto answer = ListWindow::prepare();
        // The list's own buttons take the hot keys: "Create &Invoice", "Create &Shipment" and
        // "Create &DropShp" would otherwise share theirs with Insert, Search and Delete.
        locator.setCaption("Search:");
        insertButton.setCaption("Insert");
        changeButton.setCaption("Change");
        deleteButton.setCaption("Delete");
        selectButton.setCaption("Select");
        // The batch processes open windows that the module does not have yet: their buttons are shown, but
        // cannot be pressed.
        for (auto* button : {&createShipmentButton, &createDropShipButton, &createInvoiceScheduleButton,
                             &voidDropShipButton})
            button->disable();
        createShipmentButton.tip = "Process Create Shipment";
        createDropShipButton.tip = "Create Dropshipment";
        createInvoiceScheduleButton.tip = "Create Shipment From Invoice Schedule";
        voidDropShipButton.tip = "Void Dropshipment";
        for (auto* button : {&printButton, &print2, &print3, &print4, &print5})
            button->tip = "Left click to print.|Right click to batch print.";
        printButton.rightClicked = [this] { return batchPrintFrom("3510021", mainPrintKind); };
        print2.rightClicked = [this] { return batchPrintFrom(otherPrints[0].batchReportID, 22); };
        print3.rightClicked = [this] { return batchPrintFrom(otherPrints[1].batchReportID, 23); };
        print4.rightClicked = [this] { return batchPrintFrom(otherPrints[2].batchReportID, 24); };
        print5.rightClicked = [this] { return batchPrintFrom(otherPrints[3].batchReportID, 25); };
        readPrintRights();
        return answer;
    }

    void setColumnsFromSettings()
    {
        const auto quantityDecimals = config("IN_QtyFormat3", "2").text() == "4" ? "@n-25.4" : "@n-25.2";
        shipments.setColumnPicture(header.ControlTotal, quantityDecimals);
        shipments.setColumnWidth(header.TrManualRef2,
                                 config("OtherRef_IN_Shipment", "0").number() != 0 ? 70 : 0);
        includePOS = config("IN_IncludePOS", "0").number() == 1 ? 1 : 0;
        if (includePOS == 0)
            for (const Field column : {Field{header.POS_}, Field{header.POS_StationID},
                                       Field{header.POS_ShiftID}, Field{header.POS_CashierID}})
                shipments.setColumnWidth(column, 0);
    }

    /// The shipments of the working period in the login's sites and entities, of the types it may use.
    void setUpList()
    {
        shipments.setFilter(sql(siteWithin, columnOf(header.SiteID), GLO.SITEID1, GLO.SITEID2) &&
                            between(header.EntityID, GLO.ENTITY1, GLO.ENTITY2) &&
                            is(header.PeriodID, GLO.CURRENTPERIOD) &&
                            is(header.TransCode, TransCode::Shipment) &&
                            sql(typeAllowedToLogin, columnOf(header.TrType), GLO.CURRENTLOGIN) &&
                            sql(posAtMost, columnOf(header.POS_), includePOS));
        if (!(shipments.sortField() == Field{header.TrDate})) shipments.sortBy(header.TrDate);
    }

    void bindNames()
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

    void readPrintRights()
    {
        printFlag = rights.holds(4) || isSupervisor();
        reprintFlag = rights.holds(21) || isSupervisor();
        printGroup.hide(!printFlag && !reprintFlag);
        reprintGroup.hide(!reprintFlag);
        // Renumbering is for supervisors and the users whose group is given it.
        changeNoButton.hide(!isSupervisor() && upper(GLO.CURRENTUSERGROUP.str()) != "CHANGENO");
    }

    // The list opens by date, and "Sort By:" says so.
    void opened() override { afterListSorted(); }

    Answer takeWindowEvent(WindowEvent event) override
    {
        GLO.TRANSCODE = TransCode::Shipment;
        if (event == WindowEvent::Opened) counted.emplace(procedureName());
        if (event == WindowEvent::FocusRegained) readPrintRights();
        return Answer::GoOn;
    }

    Answer afterAccepted(Control& control) override
    {
        if (&control == &changeNoButton) {
            update();
            CHANGETRNO();
            refreshRow();
        }
        return Answer::GoOn;
    }

    void afterEvent() override { showButtonStates(); }

    /// A period closed by someone else since the last event locks the buttons before a press is taken.
    Answer takeAccepted(Control& control) override
    {
        if (control.kind() != Control::Kind::Button) return Answer::GoOn;
        showButtonStates();
        if (control.disabled()) return Answer::Handled;
        if (&control == &insertButton) return updateShipment(WindowRequest::Insert);
        if (&control == &changeButton) return updateShipment(WindowRequest::Change);
        if (&control == &deleteButton) return updateShipment(WindowRequest::Delete);
        return Answer::GoOn;
    }

    /// Inserts, changes or deletes a shipment in its form; a deletion is logged.
    Answer updateShipment(WindowRequest request)
    {
        if (request != WindowRequest::Insert && !shipments.hasRows()) return Answer::Handled;
        struct {
            short transCode;
            std::string trType;
            std::string trNo;
        } deleted{};
        if (request == WindowRequest::Delete) {
            // Who last touched the shipment stays on it, even when the deletion does not go through.
            header.ChangedBy = GLO.CURRENTLOGIN;
            header.update();
            deleted = {header.TransCode, header.TrType.str(), header.TrNo.str()};
        }
        const auto response = shipments.callUpdate(request);
        if (request == WindowRequest::Delete && response == WindowResponse::Completed) {
            try {
                logDeletion.run(deleted.transCode, deleted.trType, deleted.trNo, GLO.CURRENTLOGIN);
            } catch (const DatabaseError& error) {
                message(std::string{"QJ_EditDeleteLog : "} + error.what());
            }
        }
        refreshRow();
        rights.read();
        rights.liftAll();
        rights.apply();
        return Answer::Handled;
    }

    void kill() override
    {
        counted.reset();
        SUITEREPORT.reset();
    }

    // The buttons follow the highlighted shipment as the database holds it now.
    void showButtonStates()
    {
        // Each shipment starts from what the rights allow: a point-of-sale shipment takes Delete away from
        // itself only, not from the shipments highlighted after it.
        for (auto* button : {&insertButton, &changeButton, &deleteButton}) button->enable();
        QJPERIOD period;
        const bool periodFound = period.fetch(GLO.CURRENTPERIOD);
        const bool closed = !periodFound || period.Closed != 0;
        decideButtons(closed);
        // A closed period takes no new shipments, postings or invoices, whatever the shipment.
        const bool locked = periodFound && (period.Closed == 1 || period.Closed == 2);
        if (locked)
            for (auto* button : {&insertButton, &deleteButton, &postButton, &createInvoiceButton})
                button->disable();
    }

    void decideButtons(bool closed)
    {
        PushButton* others[] = {&print2, &print3, &print4, &print5};
        const auto enableOthers = [&](bool enabled) {
            for (auto* button : others) button->enable(enabled);
        };
        approverNo = 0;
        approverGroup = 0;
        if (!shipments.hasRows()) {
            for (auto* button : {&previewButton, &approveButton, &printButton, &postButton, &voidButton,
                                 &changeNoButton, &createInvoiceButton})
                button->disable();
            enableOthers(false);
            return;
        }
        if (closed) {
            for (auto* button : {&changeNoButton, &voidButton, &postButton, &approveButton})
                button->disable();
            printButton.enable();
            showPrintCaption();
            enableOthers(GLO.USEFORMSET == 1 && header.Void_ == 0);
            return;
        }
        if (!header.isStored() || !header.fetch(header.SiteID, header.Sys)) {
            for (auto* button : {&changeNoButton, &voidButton, &printButton, &previewButton, &postButton,
                                 &createInvoiceButton, &approveButton})
                button->disable();
            enableOthers(false);
            return;
        }
        previewButton.enable();
        printButton.enable();
        invoicing = invoicingOf(header.TrType.str());
        if (header.POS_ == 1) {
            // A point-of-sale shipment is settled at the till: it can only be shown and printed.
            showPrintCaption();
            for (auto* button : {&changeNoButton, &voidButton, &postButton, &createInvoiceButton,
                                 &approveButton, &deleteButton})
                button->disable();
            return;
        }
        enableOthers(GLO.USEFORMSET == 1 && header.Void_ == 0);
        showPrintCaption();
        const auto [linesApproved, invoiced, returned] =
            shipmentState.row<int, bool, bool>(header.SiteID, header.Sys, header.TrNo);
        if (header.Approved == 1 || linesApproved == 1) {
            changeNoButton.disable();
            voidButton.disable();
            const bool approved = header.Approved == 1;
            postButton.enable(approved);
            if (approved) postButton.setCaption(header.Posted == 0 ? "&Post" : "&Unpost");
            createInvoiceButton.enable(approved && header.InvoiceNo.empty());
        } else {
            postButton.disable();
            createInvoiceButton.disable();
            changeNoButton.enable(header.Void_ == 0);
            voidButton.enable(header.Void_ == 0);
            if (header.Void_ != 0) printButton.disable();
        }
        INTRANSHDRAPPROVAL slot;
        if (!slot.fetchWhere(is(slot.SiteID, header.SiteID) && is(slot.Sys, header.Sys) &&
                             is(slot.ApproverID, GLO.CURRENTLOGIN))) {
            approveButton.disable();
            return;
        }
        approverNo = slot.ApproverNo;
        approverGroup = slot.GroupNo;
        approveButton.enable(upper(slot.ApproverID.str()) == upper(GLO.CURRENTLOGIN.str()) && !invoiced &&
                             !returned && header.Posted == 0 && header.Void_ == 0 && slot.Approved == 0);
    }

    /// A printed shipment's button reprints, and is there only for who may reprint.
    void showPrintCaption()
    {
        if (printGroup.hidden()) return;
        const bool printed = header.Printed != 0;
        printButton.hide((printed && !reprintFlag) || (!printed && !printFlag));
        printButton.setCaption(printed ? captions.reprint : captions.print);
    }

    /// The highlighted row is read again, and the buttons follow it.
    void refreshRow()
    {
        shipments.reset();
        newSelection(shipments);
    }

    PrintedDocument document() const { return printedDocument(header); }

    std::optional<FormLookup> mainFormLookup(bool announces) const
    {
        if (GLO.USEFORMSET != 1) return {};
        return FormLookup{mainPrintKind, announces};
    }

    Answer preview()
    {
        const auto shown = document();
        ReportIDPrint({.reportID = "3500001",
                       .formLookup = mainFormLookup(true),
                       .title = "Shipment",
                       .moduleCode = "IN"},
                      names, &shown);
        return Answer::GoOn;
    }

    Answer print()
    {
        const auto printed = document();
        ReportIDPrint({.reportID = "3500001",
                       .formLookup = mainFormLookup(false),
                       .permissionNumber = 2,
                       .title = "IN Shipment",
                       .moduleCode = "IN"},
                      names, &printed);
        refreshRow();
        return Answer::GoOn;
    }

    Answer printOther(std::size_t which)
    {
        const auto& other = otherPrints[which];
        const auto printed = document();
        ReportIDPrint({.reportID = other.reportID,
                       .formLookup = FormLookup{other.printKind, false},
                       .permissionNumber = 3,
                       .title = other.title},
                      names, &printed);
        return Answer::GoOn;
    }

    Answer batchPrintFrom(const std::string& batchReportID, short printKind)
    {
        batchPrint(INBATCHPRINT, TransCode::Shipment, printKind, batchReportID, document());
        return Answer::Handled;
    }

    static void refuseWith(const Refusal& refusal) { message(refusal.text, refusal.caption, Icon::Stop); }

    Answer approve()
    {
        // A document that no approval set covers takes its approvals in any order.
        const ApprovalRequest request{header, approverNo, approverGroup,
                                      applicableScheme(header).value_or(ApprovalScheme{}), invoicing};
        if (const auto refusal = firstRefusal(listApproval, request)) {
            refuseWith(*refusal);
            return Answer::Handled;
        }
        // Only the login's own row changes; the database then decides whether the shipment is approved.
        INTRANSHDRAPPROVAL slot;
        if (slot.fetch(header.SiteID, header.Sys, approverNo) &&
            upper(slot.ApproverID.str()) == upper(GLO.CURRENTLOGIN.str())) {
            slot.Approved = 1;
            slot.ApprovedDate = Date::today();
            if (!saved(slot)) {
                refreshRow();
                return Answer::Handled;
            }
        }
        refreshRow();
        return Answer::GoOn;
    }

    /// Writes a row; a refusal of the database is shown and answers false.
    static bool saved(Record& record)
    {
        try {
            record.update();
            return true;
        } catch (const DatabaseError& error) {
            showFileError(error.what());
            record.reload();
            return false;
        }
    }

    Answer postOrUnpost()
    {
        if (!header.fetch(header.SiteID, header.Sys)) {
            refreshRow();
            return Answer::Handled;
        }
        if (header.Approved == 1 && header.Posted == 1)
            unpost();
        else
            post();
        refreshRow();
        return Answer::Handled;
    }

    static bool postsWithoutJournal() { return config("KVL_IN_PostWithoutJurnal", "0").number() != 0; }

    void unpost()
    {
        if (postsWithoutJournal()) {
            header.Posted = 0;
            saved(header);
            return;
        }
        if (askServer<int>(journalPosted, header.TrNo) == 1) {
            message("Error : Cannot unpost because computer generated journal in G/L has been posted.",
                    "Unposting IN Shipment", Icon::Stop);
            return;
        }
        if (!header.InvoiceNo.empty() && askServer<int>(invoicePosted, header.InvoiceNo) == 1) {
            message("Error : Shipment Invoice has been posted.", "Unposting Inventory Transaction",
                    Icon::Stop);
            return;
        }
        callRoutine(unpostDocument, header.SiteID, header.Sys, GLO.CURRENTLOGIN);
    }

    void post()
    {
        // Someone may have withdrawn an approval since the row was highlighted.
        if (header.Approved != 1) {
            warn(fmt::format("{} has not been approved.", header.TrNo.str()));
            return;
        }
        if (postsWithoutJournal()) {
            header.Posted = 1;
            saved(header);
            return;
        }
        if (askServer<bool>(systemErrorAccountMissing, header.EntityID)) {
            message("Error : Field System Error Account in Entities has not been set",
                    "Post Inventory Transaction", Icon::Stop);
            return;
        }
        if (askServer<bool>(lineWithMinusQuantity, header.SiteID, header.Sys)) {
            warn("There are some details that have minus quantity.|It must be recalculate first.");
            return;
        }
        update();
        IN_POST(header.SiteID.str().c_str(), header.Sys);
    }

    Answer createInvoice()
    {
        rights.read();
        rights.liftAll();
        rights.apply();
        const auto type = invoicingOf(header.TrType.str());
        if (type.useWorkOrder == 1) {
            message("Access denied !|Cannot create invoice for Shipment use Work Order.", "Warning",
                    Icon::Exclamation);
            return Answer::Handled;
        }
        if (type.ownCodeInvoice == 0) {
            update();
            IN_CREATEINVOICE(header.SiteID.str().c_str(), header.Sys);
        } else if (askServer<int>(invoiceTypeIsValid, header.TrType, type.invoiceType, header.TransCode,
                                  type.useProject) == 1) {
            callRoutine(invoiceDocument, header.SiteID, header.Sys, header.TrType, GLO.CURRENTLOGIN);
        } else {
            message("Access denied !|Invoice Type is not valid.", "Warning", Icon::Exclamation);
        }
        header.fetch(header.SiteID, header.Sys);
        refreshRow();
        return Answer::Handled;
    }

    Answer voidShipment()
    {
        if (header.Approved == 1 || header.Posted == 1 ||
            askServer<int>(detailsApproved, header.SiteID, header.Sys) != 0)
            return Answer::Handled;
        if (!confirm("Are you sure you want to void this record ?|Voided records can not be restored.",
                     "Void", Button::No))
            return Answer::Handled;
        callRoutine(voidDocument, header.SiteID, header.Sys, GLO.CURRENTLOGIN);
        refreshRow();
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::shipments

extern "C" void TSHIPMENT()
{
    kestramole::runWindow<kestramole::shipments::ShipmentList>();
}
