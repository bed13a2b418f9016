/*
 * Shows the legal documents in a list and lets the highlighted row decide everything else: the
 * status under the list, the caption of the first print button, and the paper that the form opens
 * or a printout shows. Invoice, customer and type are joined into the thread's buffers, while the
 * status comes from a query of its own for the highlighted row. Editing is handed to the document
 * form through those buffers, and showHighlighted() runs afterwards to match the screen to the
 * row. A print button loads its report, logs on, passes the paper's key, shows the preview and
 * then marks the paper.
 */
#include "platform/access/user.h"
#include "platform/data/sql.h"
#include "platform/report/report.h"
#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "records/ARCUSTOMER.h"
#include "records/LS_LEGALDOCS.h"
#include "records/LS_LEGALDOCTYPE.h"
#include "records/QJCONFIG.h"
#include "records/RPTRANSHDR.h"
#include "src/financing/financing.h"

#include <array>

// Every legal document of every site, with the status it last reached, and the five printouts a paper
// may need. The first printout of a paper marks it printed, so that the office sees which are out.

namespace kestramole::financing {
namespace {

const Sql latestStatus{
    "SELECT s.StatusDesc FROM LS_LEGALDOCHIST h JOIN LS_DOCSTATUS s ON s.StatusID = h.StatusID"
    " WHERE h.SiteID = $1 AND h.Sys = $2 ORDER BY h.LineNo DESC LIMIT 1"};

constexpr auto reportTitle = "LEGAL DOCUMENTS REPORT ";

/// A suite-wide row of QJCONFIG, as the printouts read it: absent, or whether it holds 1.
std::optional<bool> configRowIsOne(std::string_view key)
{
    QJCONFIG row;
    // An absent row is kept apart from one that holds something else, because print() treats the
    // two differently.
    if (!row.fetch(key, "G", "G")) return std::nullopt;
    // Compared as a number, and text that is no number counts as 0, so it gives false instead of
    // an error.
    return Decimal::parseOrZero(clip(row.Value_.str())) == 1;
}

class LegalDocumentList : public ListWindow {
public:
    LegalDocumentList() : ListWindow{"TLegalDocs", "Legal Documents"} { exitButton.setCaption("Exit"); }

private:
    // The highlighted row's document stands in this buffer, and print(), showHighlighted() and the
    // form opened by callUpdate() take the paper from it.
    LS_LEGALDOCS& document = buffer<LS_LEGALDOCS>();
    RPTRANSHDR& invoice = buffer<RPTRANSHDR>();
    ARCUSTOMER& customer = buffer<ARCUSTOMER>();
    LS_LEGALDOCTYPE& type = buffer<LS_LEGALDOCTYPE>();

    Browse documents{document,
                     {
                         .joins = {{&invoice, same(invoice.SiteID, document.FLSiteID) &&
                                                  same(invoice.Sys, document.FLSys)},
                                   {&customer, same(customer.CustID, document.LesseeID)},
                                   {&type, same(type.TypeID, document.TypeID)}},
                         .columns =
                             {
                                 {"P", document.Printed, "", 12, false, {}, printedIcon},
                                 {"Doc No", document.DocNo, "@s50", 100},
                                 {"Doc Type", type.TypeDesc, "@s25"},
                                 {"Customer Name", customer.CustName, "@s50"},
                                 {"Invoice No", invoice.TrNo, "@s15"},
                                 {"Police Registration No", document.PolRegNo, "@s15"},
                                 {"End User Name", document.UserName, "@s40"},
                             },
                         .updateForm = FTLEGALDOCS,
                     }};

    Text<25> status;
    Entry statusEntry{"Status:", status, "@s25", ReadOnly | Skip};
    // The buttons pass positions counted from 0: print1 passes 0 for LegalDocs1.rpt and print5
    // passes 4 for LegalDocs5.rpt.
    PushButton print1{"&Print", [this] { return print(0); }};
    PushButton print2{"Print2", [this] { return print(1); }};
    PushButton print3{"Print3", [this] { return print(2); }};
    PushButton print4{"Print4", [this] { return print(3); }};
    PushButton print5{"Print5", [this] { return print(4); }};

    // A missing right for a change greys the button out, whereas a missing right for a printout
    // hides it. takeAccepted() relies on the former when it tests disabled().
    Rights rights{"BrowseLS_LegalDocs",
                  {
                      {1, "Insert", disables(insertButton)},
                      {2, "Change", disables(changeButton)},
                      {3, "Delete", disables(deleteButton)},
                      {4, "Print", hides(print1)},
                      {5, "Print2", hides(print2)},
                      {6, "Print3", hides(print3)},
                      {7, "Print4", hides(print4)},
                      {8, "Print5", hides(print5)},
                  }};

    Layout layout() override
    {
        return Column{
            Row{locator, clearLocator, Stretch{}, sortList, reverseSort},
            documents,
            Row{statusEntry, Stretch{}},
            Buttons{insertButton, changeButton, deleteButton, selectButton, print1, print2, print3, print4,
                    print5, exitButton},
        };
    }

    void opened() override
    {
        MYACCESSECURITY(WindowUse::Opened, rights.accessName());
        showHighlighted();
    }

    // Reports the closing under the same access name as opened() reported the opening, so the two
    // must stay paired. The report object is shared by the suite and is released here.
    void kill() override
    {
        MYACCESSECURITY(WindowUse::Closed, rights.accessName());
        SUITEREPORT.reset();
    }

    Answer takeNewSelection(Browse&) override
    {
        showHighlighted();
        return Answer::GoOn;
    }

    /// Whatever the form answered, the status and the print caption follow the row now highlighted.
    Answer takeAccepted(Control& control) override
    {
        // Any control other than the three update buttons gives None and goes on to its usual
        // handling, the print buttons among them.
        const auto request = &control == &insertButton   ? WindowRequest::Insert
                             : &control == &changeButton ? WindowRequest::Change
                             : &control == &deleteButton ? WindowRequest::Delete
                                                         : WindowRequest::None;
        if (request == WindowRequest::None) return Answer::GoOn;
        if (control.disabled()) return Answer::Handled;
        // Insert works on an empty list; Change and Delete need a row.
        if (request == WindowRequest::Insert || documents.hasRows()) documents.callUpdate(request);
        showHighlighted();
        return Answer::Handled;
    }

    void showHighlighted()
    {
        const bool any = documents.hasRows() && documents.highlighted();
        print1.setCaption(any && document.Printed == 1 ? "&Reprint" : "&Print");
        // Emptied before the query, so a paper without status lines, or a list without rows, does
        // not keep showing the previous row's status.
        status.clear();
        if (!any) return;
        try {
            status = latestStatus.value<std::string>(document.SiteID, document.Sys);
        } catch (const DatabaseError& error) {
            stop(error.what());
        }
    }

    Answer print(std::size_t button)
    {
        static constexpr std::array files{"LegalDocs1.rpt", "LegalDocs2.rpt", "LegalDocs3.rpt",
                                          "LegalDocs4.rpt", "LegalDocs5.rpt"};
        if (!documents.hasRows() || !documents.highlighted()) return Answer::Handled;
        // The previous printout's report and its parameters are dropped before the next one is
        // loaded.
        SUITEREPORT.reset();
        if (!SUITEREPORT.load(files.at(button))) {
            SUITEREPORT.showDamage();
            return Answer::Handled;
        }
        if (!SUITEREPORT.logOn()) {
            showFileError(SUITEREPORT.failure());
            return Answer::Handled;
        }
        // The reports find the paper by its key, with Sys passed as text like the site.
        SUITEREPORT.setString("SiteID", document.SiteID.str());
        SUITEREPORT.setString("Sys", std::to_string(document.Sys));
        // User_ is set only if RPT_ShowUser holds 1 and a row RPT_ShowUserName exists. With 1 in
        // the second row the report gets the user's name, with 0 the login, and without that row
        // nothing is passed.
        if (configRowIsOne("RPT_ShowUser").value_or(false))
            if (const auto byName = configRowIsOne("RPT_ShowUserName"))
                SUITEREPORT.setString("User_", *byName ? ds_CurrentName() : GLO.CURRENTLOGIN.str());
        SUITEREPORT.QJ_CRPREVIEWPRINT(PrintMode::Preview, reportTitle, "None", "0", 0,
                                      PrintPermission::Allowed);
        // Comes after the preview, so a report that failed to load or log on leaves the paper
        // unmarked.
        markPrinted();
        if (button == 0) {
            // The mark was written to the table and not to the list's buffer, so the rows are read
            // again before the caption can turn to "&Reprint". The row is then highlighted anew
            // for showHighlighted().
            documents.reset();
            if (const auto row = documents.highlighted()) documents.highlight(*row);
            showHighlighted();
        }
        return Answer::Handled;
    }

    /// A paper counts as out once its printout has been shown, whether or not it went to a printer.
    void markPrinted()
    {
        // A record of its own is read, so the stored row is updated with its current values and
        // the list's buffer stays as it is. A paper that is gone or already marked is left alone,
        // so a reprint writes nothing.
        LS_LEGALDOCS stored;
        if (!stored.fetch(document.SiteID, document.Sys) || stored.Printed != 0) return;
        stored.Printed = 1;
        stored.update();
    }
};

} // namespace
} // namespace kestramole::financing

using namespace kestramole;

extern "C" void TLEGALDOCS()
{
    runWindow<financing::LegalDocumentList>();
}
