/*
 * Runs the window for one legal document and ties its fields together by checks that run as each
 * field is accepted. Accepting a customer posts the invoice field, an accepted invoice starts the
 * line over, and an accepted line looks up its shipment and posts the lot field, so a change high
 * up reaches what depends on it. The document keeps the invoice's key and a line number; shipment
 * line and lot are worked out from these again when the form opens for a change. The record
 * buffers are shared with the pickers, the list window and the status line form, so a buffer
 * cleared here is cleared there too.
 */
#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/form.h"
#include "platform/ui/rights.h"
#include "records/ARCUSTOMER3.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSLOT.h"
#include "records/LS_DOCSTATUS.h"
#include "records/LS_LEGALDOCHIST.h"
#include "records/LS_LEGALDOCS.h"
#include "records/QJSETUP.h"
#include "records/RPTRANSDTL.h"
#include "records/RPTRANSHDR.h"
#include "src/financing/financing.h"
#include "src/pickers/pickers.h"
#include "src/shared/login_entities.h"

// One legal document of a financed sale. The clerk names the customer, one of his approved invoices and its
// line of a serial-numbered item; the form shows the unit that the line's shipment delivered, and keeps the
// rules that the papers of one sale share: one paper of a kind per invoice, one police registration number
// per invoice, a number that no other paper has, and a unit that belongs to the invoiced line.

namespace kestramole::financing {
namespace {

const Sql documentTypes{"SELECT TypeID, TypeDesc FROM LS_LEGALDOCTYPE ORDER BY TypeID"};
// Another paper of this kind on an invoice of this number; a document never stands in its own way.
const Sql typeTakenOnInvoice{"SELECT EXISTS (SELECT FROM LS_LEGALDOCS d"
                             " JOIN RPTRANSHDR h ON (h.SiteID, h.Sys) = (d.FLSiteID, d.FLSys)"
                             " WHERE h.TrNo = $1 AND d.TypeID = $2 AND (d.SiteID, d.Sys) <> ($3, $4))"};
// The police number that the other papers of the invoice carry: the first one given, not a blank.
const Sql policeNumberOfInvoice{"SELECT PolRegNo FROM LS_LEGALDOCS"
                                " WHERE FLSiteID = $1 AND FLSys = $2 AND SiteID = $3 AND Sys <> $4"
                                " AND PolRegNo <> '' ORDER BY Sys LIMIT 1"};
// The lowest lot ID is the one the form proposes: a line with the lots SN-07 and SN-03 gives
// SN-03, whatever order they were stored in.
const Sql firstLotOfLine{"SELECT LotID FROM INTRANSLOT WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3"
                         " ORDER BY LotID LIMIT 1"};
// The document's own row is not left out here, so the question makes sense only for a number that
// differs from the one the form opened with.
const Sql docNoTaken{"SELECT EXISTS (SELECT FROM LS_LEGALDOCS WHERE DocNo = $1)"};

// Letter case does not count, so "c-10" matches "C-10"; two empty codes match as well.
bool sameCode(std::string_view first, std::string_view second)
{
    return upper(clip(first)) == upper(clip(second));
}

/// The shipment line that an invoice line bills, whose lots are the units sold.
struct ShipmentLine {
    // An empty site with two zeros stands for "no shipment found"; checkLine() goes back to these
    // values before each search.
    Code<10> siteID;
    int sys = 0;
    int lineNo = 0;
};

class LegalDocumentForm : public Form {
public:
    LegalDocumentForm() : Form{"fTLegalDocs", "Update the LS_LegalDocs File", buffer<LS_LEGALDOCS>()}
    {
        storesOnPrime = true; // its status lines refer to it while it is being entered
        okClosesView = true;
        captions = {.view = "View Record",
                    .insert = "Adding a Legal Document",
                    .change = "Changing a Legal Document"};
        historyFields = {document.DocNo,    document.LesseeID,    document.PolRegNo,     document.FLLineNo,
                         document.UserName, document.UserAddress, document.DateReceived, document.DueDate,
                         document.Remarks,  document.LeadTime};
        userName.tip = "Name as shown in document";
        userAddress.tip = "Address as shown on document";
        dueDate.tip = "Due Date for renewal";
        leadTime.tip = "Leadtime for renewal";
        remarks.lines = 4;
        history.pressesButtons(addLine, editLine, deleteLine);
    }

private:
    // These references stand before the controls because members are initialised in the order of
    // their declaration, and the controls bind to fields of these buffers.
    LS_LEGALDOCS& document = buffer<LS_LEGALDOCS>();
    RPTRANSHDR& invoice = buffer<RPTRANSHDR>();
    RPTRANSDTL& invoiceLine = buffer<RPTRANSDTL>();
    INTRANSLOT& lot = buffer<INTRANSLOT>();
    LS_LEGALDOCHIST& line = buffer<LS_LEGALDOCHIST>();
    LS_DOCSTATUS& lineStatus = buffer<LS_DOCSTATUS>();

    // The number exists on the form alone; the document stores the invoice as FLSiteID and FLSys.
    // Code that changes one side must change the other, as checkInvoice() and refuseInvoice() do.
    Text<15> invoiceNumber;
    Text<25> typeDesc;
    // The chosen lot is not written to the document. A paper opened again for a change therefore
    // shows the first lot of its line, even if another was picked last time.
    Text<30> lotID;
    // The document number as it was when the form opened, empty for a new paper; takeAccepted()
    // compares with it and falls back to it.
    Text<50> openingDocNo;
    ShipmentLine shipmentLine;

    TabSheet tabs;
    TabPage generalPage{"General"};
    TabPage remarksPage{"Remarks"};
    Entry docNo{"Doc No:", document.DocNo, "@s50"};
    DropList type{"Doc Type:", document.TypeID, {}, [this] { return checkType(); }};
    Entry lessee{"Sale To CustID:", document.LesseeID, "@s30", [this] { return checkCustomer(); }};
    PushButton lesseeLookup{"...", [this] { lookUpCustomer(); }};
    Entry policeNo{"Police Registration No:", document.PolRegNo, "@s15", [this] { return checkPoliceNo(); }};
    Entry invoiceNo{"Invoice No:", invoiceNumber, "@s15", [this] { return checkInvoice(); }};
    PushButton invoiceLookup{"...", [this] { lookUp(invoiceNo, invoice.TrNo, SELECTLS_TRANS); }};
    Entry lineNo{"Line No:", document.FLLineNo, "@n14", [this] { return checkLine(); }};
    PushButton lineLookup{"...", [this] { lookUpLine(); }};
    Entry itemID{"Item ID:", invoiceLine.ItemID, "@s30", ReadOnly | Skip};
    Entry lotEntry{"Lot/Serial ID:", lotID, "@s30", [this] { return checkLot(); }};
    PushButton lotLookup{"...", [this] { lookUpLot(); }};
    Entry unique1{"ID 1:", lot.UniqueID1, "@s30", ReadOnly | Skip};
    Entry unique2{"ID 2:", lot.UniqueID2, "@s30", ReadOnly | Skip};
    Entry userName{"End User Name:", document.UserName, "@s40"};
    Entry userAddress{"End User Address:", document.UserAddress, "@s120"};
    Entry dateReceived{"Date Received:", document.DateReceived, "@d6"};
    Prompt dateReceivedHint{"DD/MM/YYYY"};
    Entry dueDate{"Due Date:", document.DueDate, "@d6"};
    Prompt dueDateHint{"DD/MM/YYYY"};
    TextBox remarks{"Remarks:", document.Remarks, "@s500"};
    Entry leadTime{"Lead Time:", document.LeadTime, "@n14"};

    // The filter lets no row through until showHistory() puts in the document's key, so lines of
    // other papers do not appear while the window is being built.
    Browse history{line,
                   {
                       .name = "SQL2",
                       .joins = {{&lineStatus, same(lineStatus.StatusID, line.StatusID)}},
                       .columns =
                           {
                               {"No", line.LineNo, "@n3", 16},
                               {"Date", line.LineDate, "@d6"},
                               {"Status", lineStatus.StatusDesc, "@s25"},
                               {"Remarks", line.Remarks, "@s100", 200},
                               {"Location ID", line.LocationID, "@s10"},
                           },
                       .filter = never(),
                       .updateForm = UPDATELS_LEGALDOCHIST,
                   }};
    PushButton addLine{"ADD", [this] { return updateLine(WindowRequest::Insert); }};
    PushButton editLine{"Edit", [this] { return updateLine(WindowRequest::Change); }};
    PushButton deleteLine{"Delete", [this] { return updateLine(WindowRequest::Delete); }};

    Rights rights{"fTLegalDocs",
                  {
                      {1, "Insert", disables(addLine)},
                      {2, "Change", disables(editLine)},
                      {3, "Delete", disables(deleteLine)},
                  },
                  Rights::WithoutAccess::PrimeInsertUnseen};

    Layout layout() override
    {
        return Column{
            Tabs{tabs,
                 {Tab{generalPage,
                      {Row{Column{docNo, type, Row{lessee, lesseeLookup}, policeNo,
                                  Row{invoiceNo, invoiceLookup}, Row{lineNo, lineLookup}, itemID},
                           Column{Row{lotEntry, lotLookup}, unique1, unique2, userName, userAddress,
                                  Row{dateReceived, dateReceivedHint, Stretch{}},
                                  Row{dueDate, dueDateHint, Stretch{}}}}}},
                  Tab{remarksPage, {Column{remarks, leadTime}}}}},
            history,
            Buttons{addLine, editLine, deleteLine},
            OkCancel{},
        };
    }

    void primeFields() override
    {
        // SiteID and Sys are the key of the paper itself. The invoice has a key of its own in
        // FLSiteID and FLSys, and the two sites may differ.
        document.SiteID = GLO.CURRENTSITEID;
        document.Sys = 0;
    }

    Answer init() override
    {
        // The list window joins invoices into the same RPTRANSHDR buffer, and an earlier form may
        // have left a line and a lot in the other two. Without the clearing, a new paper would
        // show the item and IDs of another sale.
        invoice.clear();
        invoiceLine.clear();
        lot.clear();
        return Answer::GoOn;
    }

    void opened() override
    {
        QJSETUP setup;
        if (setup.fetch(1)) {
            unique1.setCaption(setup.Unique1Name.str());
            unique2.setCaption(setup.Unique2Name.str());
        }
        // The choices must be loaded before showTypeDesc(), which finds the description by
        // searching them.
        type.setChoices(choicesFrom(documentTypes.run()));
        showTypeDesc();
        if (isInsert()) {
            openingDocNo.clear();
            document.FLLineNo = 0;
        } else if (isChange()) {
            // Kept before the clerk can type, so that an unchanged number can be told from a new
            // one when OK is pressed.
            openingDocNo = document.DocNo.str();
            if (invoice.fetch(document.FLSiteID, document.FLSys)) invoiceNumber = invoice.TrNo.str();
            if (!invoiceLine.fetch(document.FLSiteID, document.FLSys, document.FLLineNo)) invoiceLine.clear();
            // Posting the line field runs checkLine() as if the line had been typed. That finds
            // the shipment line and its first lot, and posts the lot field in turn, which fills ID
            // 1 and ID 2.
            post(lineNo);
        }
        showHistory();
    }

    void showHistory()
    {
        history.setFilter(is(line.SiteID, document.SiteID.str()) && is(line.Sys, document.Sys));
        history.resetToTop();
    }

    Answer takeWindowEvent(WindowEvent event) override
    {
        if (event == WindowEvent::Refresh) history.reset();
        return Answer::GoOn;
    }

    void showTypeDesc()
    {
        // Cleared first, so a type that is not among the choices leaves the description empty
        // instead of keeping the previous one.
        typeDesc.clear();
        for (const auto& choice : type.choices())
            if (sameCode(choice.value, document.TypeID.str())) typeDesc = choice.text;
    }

    bool typeTaken(std::string_view number)
    {
        // The document's own key goes along as the exception. With the paper (S1, 7) open, a row
        // (S1, 7) of this type on the invoice is ignored, while (S1, 9) or (S2, 7) makes the
        // answer true.
        return typeTakenOnInvoice.value<bool>(std::string{number}, document.TypeID, document.SiteID,
                                              document.Sys);
    }

    void warnTypeTaken()
    {
        message("Consumer Financing cannot have same document type", "Warning", Icon::Exclamation);
    }

    // Has no way out for acceptingAll(), so an empty type or a second paper of the kind also stops
    // the clerk while all fields are accepted together.
    Answer checkType()
    {
        if (document.TypeID.empty()) return stayOn(type);
        showTypeDesc();
        // Without an invoice there is nothing to compare with yet. A type chosen first is tested
        // later, when checkInvoice() accepts the number, so either order of entry is covered.
        if (invoiceNumber.empty() || typeDesc.empty()) return Answer::GoOn;
        if (!typeTaken(invoiceNumber.str())) return Answer::GoOn;
        warnTypeTaken();
        document.TypeID.clear();
        typeDesc.clear();
        return stayOn(type);
    }

    Answer checkCustomer()
    {
        // Going on would post the invoice field again in the middle of accepting the whole form,
        // and that restarts the line and lot.
        if (acceptingAll()) return Answer::GoOn;
        ARCUSTOMER3 customer;
        // Only a company that limits its customers to the login's entities keeps the others from credit.
        const auto limited = config("KVL_Customer_UserLimited").isOn()
                                 ? visibleToLoginEntities(LimitedMasterData::Customers, customer.GL_GroupID)
                                 : Condition{};
        // The restriction is part of the search itself, so a customer hidden from this login is
        // treated just like one that does not exist: the field is emptied and keeps the focus.
        const bool allowed = customer.fetchWhere(is(customer.CustID, document.LesseeID.str()) && limited);
        if (!allowed) {
            document.LesseeID.clear();
            return stayOn(lessee);
        }
        // Another customer's invoice cannot stay on the document.
        post(invoiceNo);
        return Answer::GoOn;
    }

    void lookUpCustomer() { lookUp(lessee, buffer<ARCUSTOMER3>().CustID, SELECTBILLTOCUSTOMER); }

    /// Every invoice accepted starts the line over; so does one that is refused.
    void clearLine()
    {
        // Line, shipment line and lot are reset together, since each is found through the one
        // before it; a leftover shipment line would let checkLot() accept a unit of the previous
        // invoice.
        document.FLLineNo = 0;
        invoiceLine.clear();
        shipmentLine = {};
        clearLot();
    }

    void clearLot()
    {
        lotID.clear();
        lot.clear();
    }

    // Accepts an invoice that exists, belongs to the document's customer and has no other paper of
    // the chosen type. For customer C-10, the number of an invoice of C-20 is found but still
    // refused. An empty number is refused as well, so posting this field after a change of
    // customer leads the clerk here.
    Answer checkInvoice()
    {
        // While all fields are accepted together, going on would reach clearLine() and wipe the
        // line and lot already chosen.
        if (acceptingAll()) return Answer::GoOn;
        const bool found =
            !invoiceNumber.empty() && invoice.fetchWhere(is(invoice.TrNo, invoiceNumber.str()));
        clearLine();
        if (!found || !sameCode(invoice.CustID.str(), document.LesseeID.str())) return refuseInvoice();
        // A number typed in another letter case is the stored invoice.
        invoiceNumber = invoice.TrNo.str();
        if (!document.TypeID.empty() && typeTaken(invoiceNumber.str())) {
            warnTypeTaken();
            return refuseInvoice();
        }
        // The key has to be on the document before sharedPoliceNumber() is called, because that
        // query takes it from there.
        document.FLSiteID = invoice.SiteID;
        document.FLSys = invoice.Sys;
        const auto shared = sharedPoliceNumber();
        // The police number goes with the invoice, so it is replaced even by an empty one. The
        // field is locked when another paper has set the number and opened again when none has.
        document.PolRegNo = shared;
        policeNo.disable(!shared.empty());
        return Answer::GoOn;
    }

    /// A refused invoice is no longer the paper's, nor the one whose lines the line picker then offers: its
    /// lines would put the paper on another customer's sale, or make it a second paper of its kind on one
    /// invoice.
    Answer refuseInvoice()
    {
        invoiceNumber.clear();
        invoice.clear();
        document.FLSiteID.clear();
        document.FLSys = 0;
        return stayOn(invoiceNo);
    }

    std::string sharedPoliceNumber()
    {
        // Both callers read an empty result as "no other paper has a number yet". The search
        // covers papers of the document's own site.
        return policeNumberOfInvoice.value<std::string>(document.FLSiteID, document.FLSys, document.SiteID,
                                                        document.Sys);
    }

    Answer checkPoliceNo()
    {
        if (acceptingAll()) return Answer::GoOn;
        // Asked again at each entry, since another paper may have received its number after the
        // invoice was accepted. In that case the shared number replaces the typed one and the
        // field is locked.
        if (const auto shared = sharedPoliceNumber(); !shared.empty()) {
            document.PolRegNo = shared;
            policeNo.disable();
        }
        return Answer::GoOn;
    }

    // Goes from the invoice line to its shipment by the shipment's number, and from there to the
    // units delivered. The line must belong to the accepted invoice, as the invoice's key is part
    // of the fetch.
    Answer checkLine()
    {
        // Going on would put the first lot back over the one the clerk picked.
        if (acceptingAll()) return Answer::GoOn;
        if (!invoiceLine.fetch(document.FLSiteID, document.FLSys, document.FLLineNo)) {
            invoiceLine.clear();
            clearLot();
            return stayOn(lineNo);
        }
        if (document.FLLineNo == 0) return Answer::GoOn;
        // A line whose shipment is gone delivered no unit that could be named.
        INTRANSHDR shipment;
        // Reset before the search, so a missing shipment does not leave the previous line's
        // shipment in place.
        shipmentLine = {};
        if (shipment.fetchWhere(is(shipment.TrNo, invoiceLine.ShipmentTRNo.str())))
            shipmentLine = {shipment.SiteID, shipment.Sys, invoiceLine.ShipmentLineNo};
        lotID = firstLotOfLine.value<std::string>(shipmentLine.siteID, shipmentLine.sys, shipmentLine.lineNo);
        // Only the lot's ID is known at this point; checkLot() reads the lot's row, from which ID
        // 1 and ID 2 are shown.
        post(lotEntry);
        return Answer::GoOn;
    }

    // A line is known by three fields, while lookUp() brings back one, so the key is carried to
    // the picker's buffer and back by hand. Leaving the picker without a choice keeps the
    // document's fields as they were.
    void lookUpLine()
    {
        update();
        invoiceLine.SiteID = document.FLSiteID;
        invoiceLine.Sys = document.FLSys;
        invoiceLine.LineNo = document.FLLineNo;
        if (runPicker(SELECTLS_TRANSDTL) != WindowResponse::Completed) return;
        document.FLSiteID = invoiceLine.SiteID;
        document.FLSys = invoiceLine.Sys;
        document.FLLineNo = invoiceLine.LineNo;
        display();
        // A picked line goes through the same check as a typed one, which also finds its lot.
        post(lineNo);
    }

    // The shipment line is part of the key, so a serial number that exists but went out on another
    // line is refused. This check also runs when all fields are accepted together.
    Answer checkLot()
    {
        if (!lotID.empty() &&
            lot.fetch(shipmentLine.siteID, shipmentLine.sys, shipmentLine.lineNo, lotID.str()))
            return Answer::GoOn;
        clearLot();
        return stayOn(lotEntry);
    }

    void lookUpLot()
    {
        // The lot picker takes its shipment line as arguments instead of from a buffer, hence the
        // wrapper around the call.
        const auto& shipment = shipmentLine;
        lookUp(lotEntry, lot.LotID,
               [&shipment] { SELECTLS_LOT(shipment.siteID.str().c_str(), shipment.sys, shipment.lineNo); });
    }

    Answer updateLine(WindowRequest request)
    {
        // Edit and Delete need a row to work on; ADD also works on an empty history.
        if (request != WindowRequest::Insert && !history.hasRows()) return Answer::Handled;
        update();
        history.callUpdate(request);
        return Answer::Handled;
    }

    /// The number is checked before the fields are, so that a taken one goes back to what it was.
    Answer takeAccepted(Control& control) override
    {
        if (&control != &ok || isView() || isDelete()) return Answer::GoOn;
        update();
        // An unchanged number would be found on the document's own row and reported as taken.
        // Opened with LD-5 and left so, nothing is asked; changed to LD-6, which another paper
        // has, the field returns to LD-5.
        if (document.DocNo.str() == openingDocNo.str()) return Answer::GoOn;
        bool taken = false;
        try {
            taken = docNoTaken.value<bool>(document.DocNo);
        } catch (const DatabaseError& error) {
            stop(error.what());
        }
        if (!taken) return Answer::GoOn;
        message("Doc No have been exists", "Error", Icon::Stop);
        // For a new paper the opening number is empty, so a taken number leaves the field blank.
        document.DocNo = openingDocNo.str();
        return stayOn(docNo);
    }
};

} // namespace
} // namespace kestramole::financing

using namespace kestramole;

extern "C" void FTLEGALDOCS()
{
    runWindow<financing::LegalDocumentForm>();
}
