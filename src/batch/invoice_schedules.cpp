#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "platform/ui/translator.h"
#include "records/QJTRTYPE.h"
#include "records/TEMP_PSINVOICESCH.h"
#include "src/batch/batch.h"
#include "src/batch/batch_session.h"
#include "src/shared/server_calls.h"

#include <optional>

// Shipments and receivings that bill the due instalments of orders' invoice schedules: a window of
// parameters offers the instalments in a session, and a list of them lets the clerk mark those to bill and
// move their due dates before the database makes one document of each.

namespace kestramole::batch {
namespace {

constexpr short receivingCode = 1;
constexpr int purchaseOrders = 51;
constexpr int salesOrders = 52;

// The placeholder is schedule 0 of no order: it is never listed, marked or counted.
const Sql highestSession{"SELECT coalesce(max(Session_), 0) FROM TEMP_PSINVOICESCH"};
const Sql storePlaceholder{
    "INSERT INTO TEMP_PSINVOICESCH (Session_, SiteID, Sys, No_) VALUES ($1, $2, 0, 0)"};
const Sql toggleInstalment{"UPDATE TEMP_PSINVOICESCH SET Process_ = CASE WHEN Process_ = 0 THEN 1 ELSE 0 END"
                           " WHERE Session_ = $1 AND TRNo = $2 AND No_ = $3 AND No_ <> 0"};
const Sql markInstalments{
    "UPDATE TEMP_PSINVOICESCH SET Process_ = 1 WHERE Session_ = $1 AND Process_ = 0 AND No_ <> 0"};
const Sql unmarkInstalments{
    "UPDATE TEMP_PSINVOICESCH SET Process_ = 0 WHERE Session_ = $1 AND Process_ = 1 AND No_ <> 0"};
const Sql countMarkedInstalments{
    "SELECT count(*) FROM TEMP_PSINVOICESCH WHERE Session_ = $1 AND Process_ = 1 AND No_ <> 0"};
const Sql deleteSession{"DELETE FROM TEMP_PSINVOICESCH WHERE Session_ = $1"};

const SessionTable instalmentSession{"Temp_PSInvoiceSch",    highestSession,  storePlaceholder,
                                     toggleInstalment,       markInstalments, unmarkInstalments,
                                     countMarkedInstalments, deleteSession};

// The types of the kind that bill one order each, are numbered by the database and are not invoiced at
// posting, which the login may use at its site; of its entity unless the company clears entities on types.
const Sql billingTypes{
    "SELECT t.TrType, t.Description FROM QJTRTYPE t JOIN QJTRTYPEUSERS u ON u.TrType = t.TrType"
    " WHERE u.LoginID = $1 AND t.TransCode = $2 AND t.UseProject = $3 AND t.AutoInvoice = 0"
    " AND t.Numbering <> '1' AND t.UseOrder = 1 AND t.MultipleOrder = 0"
    " AND ($4::integer = 1 OR ($4::integer = 0 AND t.EntityID = $5)) AND t.SiteID = $6"
    " AND t.UseDropShipment = 0 ORDER BY t.TrType"};
const Sql offerInstalments{"SELECT PS_InvSchToProcess($1, $2, $3, $4, $5, $6)"};
const Sql billInstalments{"SELECT PS_InvSchToIN($1, $2, $3, $4, $5)"};
const Sql moveDueDate{
    "UPDATE TEMP_PSINVOICESCH SET DueDate = $4 WHERE Session_ = $1 AND TRNo = $2 AND No_ = $3"};

/// The instalments of one session: the clerk marks those to bill, may move their due dates, and has the
/// database make the documents.
class InstalmentList : public ListWindow {
public:
    InstalmentList(int session, std::string type, short useProject, int code)
        : ListWindow{"TPSInvSch2Process", "Invoice Schedule To Process"}, session_{session},
          type_{std::move(type)}, useProject_{useProject}, code_{code}
    {
    }

private:
    TEMP_PSINVOICESCH& row = buffer<TEMP_PSINVOICESCH>();
    int session_;
    std::string type_;
    short useProject_;
    int code_;
    bool settled_ = false;

    Date dueDate;
    int totalOrder = 0;

    Entry orderShown{"Order No:", row.TRNo, "@s15", ReadOnly | Skip};
    Entry scheduleShown{"Sch. No:", row.No_, "@n-7", ReadOnly | Skip};
    Entry dueDateEntry{"Due Date:", dueDate, "@d6-", [this] {
                           if (acceptedByEnter()) return saveAndGoOn();
                           return Answer::GoOn;
                       }};
    PushButton saveButton{"Save and go to the next row", [this] { return saveAndGoOn(); }};
    Entry totalShown{"Total Order :", totalOrder, "@n-7", ReadOnly | Skip};
    PushButton selectAllButton{"&Select All", [this] { return markAll(true); }};
    PushButton deselectAllButton{"&Deselect All", [this] { return markAll(false); }};
    PushButton createButton{"Create Shipment", Disabled, [this] { return create(); }};
    Prompt note{"Double click to select or deselect each transaction."};

    Browse instalments{
        row,
        {
            .columns =
                {
                    {"S", row.Process_, "@n1", 12, false, {}, checkedIcon},
                    {"Order No", row.TRNo, "@s15", 60},
                    {"Sch. No", row.No_, "@n-7", 30},
                    {"Date", row.TRDate, "@d6-", 44},
                    {"Item ID", row.ItemID, "@s30", 80},
                    {"Amount", row.Amount, "@n-21.4", 80},
                    {"Due Date", row.DueDate, "@d6-", 44},
                    {"Project ID", row.ProjectID, "@s10", 44},
                },
            .filter = is(row.Session_, 0),
            .sortEntries = {"Order No", "Sch. No", "Date", "Item ID", "Amount", "Due Date", "Project ID"},
        }};

    Layout layout() override
    {
        return Column{
            Row{locator, clearLocator, Stretch{}, sortList, reverseSort},
            instalments,
            Group{"Quick Update", {Row{orderShown, scheduleShown, dueDateEntry, saveButton, Stretch{}}}},
            Row{note, Stretch{}, totalShown},
            Buttons{selectAllButton, deselectAllButton, createButton, exitButton},
        };
    }

    Answer init() override
    {
        if (code_ == purchaseOrders) createButton.setCaption("Create Receiving");
        saveButton.tip = "Ctrl+S";
        instalments.setFilter(is(row.Session_, session_) && isNot(row.No_, 0));
        alert(Keys::CtrlS);
        countMarked();
        return Answer::GoOn;
    }

    Answer prepare() override
    {
        const auto answer = ListWindow::prepare();
        // A double click presses the list's change button, which here marks the row; it stands nowhere.
        changeButton.unhide();
        return answer;
    }

    void settled() override { settled_ = true; }

    Answer takeAccepted(Control& control) override
    {
        if (&control == &changeButton) return toggle();
        return Answer::GoOn;
    }

    Answer takeKey(Key key) override
    {
        if (key == Keys::CtrlS) return saveAndGoOn();
        return Answer::GoOn;
    }

    /// The due date of the row that the clerk steps to stands ready to be moved.
    Answer takeNewSelection(Browse&) override
    {
        if (settled_ && instalments.highlighted()) dueDate = row.DueDate;
        return Answer::GoOn;
    }

    /// How many instalments are marked; Create needs one.
    void countMarked()
    {
        totalOrder = askServer<int>(countMarkedInstalments, session_);
        createButton.enable(totalOrder != 0);
    }

    Answer toggle()
    {
        if (!instalments.highlighted()) return Answer::Handled;
        // Read and counted whether the mark was written or not, the list shows what the database holds.
        callRoutine(toggleInstalment, session_, row.TRNo, row.No_);
        instalments.reset();
        countMarked();
        return Answer::Handled;
    }

    Answer markAll(bool marked)
    {
        callRoutine(marked ? markInstalments : unmarkInstalments, session_);
        instalments.reset();
        countMarked();
        return Answer::Handled;
    }

    Answer saveAndGoOn()
    {
        const auto current = instalments.highlighted();
        if (!current) return Answer::Handled;
        if (dueDate.empty() || dueDate < row.TRDate) {
            message("Due Date must after Transaction Date!", "Warning", Icon::Information);
            dueDate = row.DueDate;
            select(dueDateEntry);
            return Answer::Handled;
        }
        try {
            moveDueDate.run(session_, row.TRNo, row.No_, dueDate.text());
        } catch (const DatabaseError& error) {
            message(error.what());
        }
        instalments.reset();
        // On to the next row, whose due date then stands in the entry.
        const auto next = *current + 1;
        if (next >= instalments.rowCount()) instalments.readMore();
        instalments.highlight(next < instalments.rowCount() ? next : *current);
        dueDate = row.DueDate;
        select(dueDateEntry);
        return Answer::Handled;
    }

    Answer create()
    {
        const auto created = askServer<int>(billInstalments, session_, type_, std::to_string(useProject_),
                                            GLO.CURRENTLOGIN, code_);
        const auto failed = std::to_string(totalOrder - created);
        if (code_ == purchaseOrders)
            message(
                translatedWith("{} receiving(s) created successfully.|{} receiving(s) failed to be created",
                               created, failed),
                "Create Receiving", Icon::Information);
        else
            message(translatedWith("{} shipment(s) created successfully.|{} shipment(s) failed to be created",
                                   created, failed),
                    "Create Shipment", Icon::Information);
        close(WindowResponse::Completed);
        return Answer::Handled;
    }
};

/// The parameters of a run: the kind of document, its type, project or not, and how many days ahead the
/// instalments fall due. OK offers the instalments and opens their list; the session's rows go when it
/// returns.
class InstalmentParameters : public Window {
public:
    Control* cancelButton() override { return &cancel; }

protected:
    InstalmentParameters(std::string procedureName, std::optional<short> fixedCode)
        : Window{std::move(procedureName), "Create Shipment/Receiving from Invoice Schedule"}, fixedCode_{
                                                                                                   fixedCode}
    {
    }

private:
    std::optional<short> fixedCode_;
    BatchSession session{instalmentSession};
    short clearEntity = 0;

    short trCode = receivingCode;
    Code<5> typeCode;
    Text<40> typeText;
    short useProject = 0;
    short daysAhead = 0;

    TabSheet tabs;
    TabPage processPage{"Process"};
    DropList codeList{"Transaction Code:", trCode, {{"Receiving", "1"}, {"Shipment", "3"}}, [this] {
                          typeCode = Code<5>{};
                          typeText = Text<40>{};
                          fillTypes();
                          return Answer::GoOn;
                      }};
    DropList typeList{"Transaction Type:", typeCode, {}, [this] { return takeType(); }};
    CheckBox useProjectBox{"Use Project", useProject, [this] { return switchProject(); }};
    Entry daysEntry{"Due Date Within:", daysAhead, "@n-5"};
    Prompt days{"day(s)"};
    PushButton ok{"&OK", [this] { return process(); }};
    PushButton cancel{"&Cancel", [this] {
                          close(WindowResponse::Cancelled);
                          return Answer::Handled;
                      }};

protected:
    Answer init() override
    {
        try {
            session.open(GLO.CURRENTSITEID);
        } catch (const DatabaseError& error) {
            stop(error.what());
        }
        clearEntity = static_cast<short>(config("UseClearEntityOnTRType_", "0").number());
        if (fixedCode_) {
            trCode = *fixedCode_;
            codeList.disable();
        }
        fillTypes();
        return Answer::GoOn;
    }

private:
    Layout layout() override
    {
        return Column{
            Tabs{tabs,
                 {Tab{processPage, {codeList, typeList, useProjectBox, Row{daysEntry, days, Stretch{}}}}}},
            Buttons{ok, cancel},
        };
    }

    void fillTypes()
    {
        typeList.setChoices(choicesFrom(billingTypes.run(GLO.CURRENTLOGIN, trCode, useProject, clearEntity,
                                                         GLO.CURRENTENTITYID, GLO.CURRENTSITEID)));
    }

    Answer takeType()
    {
        typeText = Text<40>{};
        for (const auto& choice : typeList.choices())
            if (choice.value == typeCode.str()) typeText = choice.text;
        return Answer::GoOn;
    }

    /// Every type offered has the old project use: a chosen one of the other kind goes.
    Answer switchProject()
    {
        QJTRTYPE type;
        if (!typeCode.empty() && type.fetch(typeCode) && type.UseProject != useProject) {
            typeCode = Code<5>{};
            typeText = Text<40>{};
        }
        fillTypes();
        return Answer::GoOn;
    }

    Answer process()
    {
        if (typeCode.empty()) {
            select(typeList);
            return Answer::Handled;
        }
        const int code = trCode == receivingCode ? purchaseOrders : salesOrders;
        try {
            offerInstalments.run(session.number(), std::to_string(daysAhead), useProject, GLO.CURRENTSITEID,
                                 GLO.CURRENTENTITYID, code);
        } catch (const DatabaseError& error) {
            stop(error.what());
        }
        TPSINVSCH2PROCESS(session.number(), typeCode.str().c_str(), useProject, code);
        try {
            session.end();
        } catch (const DatabaseError& error) {
            message(error.what());
        }
        close(WindowResponse::Completed);
        return Answer::Handled;
    }
};

/// Opened by the host: the clerk chooses the kind of document, under a right of its own.
class HostInstalmentParameters : public InstalmentParameters {
public:
    HostInstalmentParameters() : InstalmentParameters{"ProcessCreateINFromInvSch", std::nullopt} {}

private:
    Rights rights{"ProcessCreateINFromInvSch", {}};
    std::optional<CountedWindow> counted;

    Answer init() override
    {
        counted.emplace();
        return InstalmentParameters::init();
    }

    void kill() override { counted.reset(); }
};

/// Opened from a document list, which fixes the kind.
class ListInstalmentParameters : public InstalmentParameters {
public:
    explicit ListInstalmentParameters(short code) : InstalmentParameters{"ProcessCreateINFromInvSch2", code}
    {
    }
};

} // namespace
} // namespace kestramole::batch

using namespace kestramole;

extern "C" void PROCESSCREATEINFROMINVSCH()
{
    runWindow<batch::HostInstalmentParameters>();
}

extern "C" void PROCESSCREATEINFROMINVSCH2(short transCode)
{
    runWindow<batch::ListInstalmentParameters>(transCode);
}

extern "C" void TPSINVSCH2PROCESS(int session, const char* trType, short useProject, int code)
{
    runWindow<batch::InstalmentList>(session, std::string{trType ? trType : ""}, useProject, code);
}
