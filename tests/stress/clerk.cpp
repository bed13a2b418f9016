#include "tests/stress/clerk.h"

#include "platform/data/sql.h"
#include "records/INITEM.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "records/VSUMINTRANSDTL.h"
#include "src/shared/approval_checks.h"
#include "tests/stress/journal.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace kestramole::stress {

const char* const documentAsSaved =
    "SELECT h.TrNo || ' ' || h.TransCode || ' ' ||"
    " coalesce(string_agg(d.ItemID || ':' || trim_scale(d.Qty), ',' ORDER BY d.LineNo), '')"
    " FROM INTRANSHDR h LEFT JOIN INTRANSDTL d USING (SiteID, Sys) WHERE h.SiteID = 'JKT' AND h.Sys = $1"
    " GROUP BY h.SiteID, h.Sys";

namespace {

// The calls that the document lists, the posting window and the header form make.
const Sql drawNumber{"SELECT next_document_number($1, $2)"};
const Sql postDocument{"SELECT IN_Posting($1, $2, $3, $4)"};
const Sql unpostDocument{"SELECT IN_UnPosting($1, $2, $3)"};
const Sql voidOfDocument{"SELECT IN_Void($1, $2, $3)"};

// Which document a clerk picks next, as a highlighted row of the list: one of the newest few in that state,
// so that clerks often reach for the same one at once.
const Sql documentInState{
    "SELECT Sys FROM (SELECT Sys FROM INTRANSHDR WHERE SiteID = 'JKT' AND TrManualRef = $1 AND TrNo NOT LIKE"
    " ':%' AND Void_ = 0 AND Approved = $2 AND Posted = $3 ORDER BY Sys DESC LIMIT 4) newest"
    " ORDER BY random() LIMIT 1"};

const Sql documentNow{documentAsSaved};
// The line list's guards ask the database before the line form opens.
const Sql headerApproved{
    "SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Approved = 1)"};
const Sql headerVoid{"SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Void_ = 1)"};
const Sql firstLine{"SELECT min(LineNo) FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2"};
// An order picked as the order picker offers it: one of the first few with something left to ship, or to
// take back, so that clerks often reach for the same one at once.
const Sql orderWithOpenLines{
    "SELECT TrNo FROM (SELECT h.TrNo FROM PSTRANSHDR h WHERE h.TrNo LIKE 'SOSTRESS%' AND EXISTS (SELECT FROM"
    " PSTRANSDTL d WHERE (d.SiteID, d.Sys) = (h.SiteID, h.Sys) AND CASE WHEN $1 = 4 THEN d.QtyShipped >"
    " d.QtyReturned ELSE d.Qty > d.QtyShipped END) ORDER BY h.Sys LIMIT 3) first ORDER BY random() LIMIT 1"};

constexpr auto site = "JKT";
constexpr auto marker = "stress";
constexpr int workingPeriod = 2;
// A few items that every clerk takes from and brings back to the one location that forbids minus stock.
constexpr const char* sharedItems[] = {"PEN", "PAPER", "STAPLER", "TAPE"};

enum class Outcome { Refused, Lost };

/// What a failure means to the clerk: the server refused the step, or the link to it broke and nobody
/// knows whether the step got through.
Outcome outcomeOf(const DatabaseError& error)
{
    const auto& state = error.sqlState();
    if (state.empty() || state.starts_with("08") || state.starts_with("57")) return Outcome::Lost;
    return Outcome::Refused;
}

bool isConflict(const DatabaseError& error)
{
    return error.sqlState() == "40001" || error.sqlState() == "40P01";
}

class Clerk {
public:
    Clerk(int number, Journal& journal)
        : login_{number % 2 == 0 ? "ANN" : "BOB"}, journal_{journal}, random_{std::random_device{}()}
    {
    }

    void workUntil(std::chrono::system_clock::time_point end)
    {
        while (std::chrono::system_clock::now() < end) {
            try {
                oneStep();
            } catch (const DatabaseError& error) {
                if (isConflict(error)) journal_.write("conflict", 0, error.what());
                // The server is away: the clerk waits a moment and tries again.
                std::this_thread::sleep_for(std::chrono::milliseconds{100});
            }
            journal_.retries(connection().conflictsRetried());
        }
    }

private:
    std::string login_;
    Journal& journal_;
    std::minstd_rand random_;

    int draw(int below) { return static_cast<int>(random_() % below); }

    /// Notes how a step failed. A conflict should never reach the clerk: the connection runs the work again.
    Outcome failed(long seq, int sys, const DatabaseError& error)
    {
        if (isConflict(error)) journal_.write("conflict", seq, error.what());
        const auto outcome = outcomeOf(error);
        journal_.end(seq, outcome == Outcome::Lost ? "lost" : "refused", sys, error.what());
        return outcome;
    }

    void oneStep()
    {
        const int choice = draw(16);
        // Half the direct shipments are of a type that posting also invoices.
        if (choice < 2) return enter(3, draw(2) == 0 ? "SHD" : "SHA", "saved");
        if (choice < 4) return enter(4, "SRD", "returned");
        if (choice < 6) {
            const short transCode = choice < 5 ? 3 : 4;
            const auto order = orderWithOpenLines.value<std::string>(transCode);
            if (order.empty()) return;
            return enter(transCode, transCode == 3 ? "SHP" : "SRT", transCode == 3 ? "saved" : "returned",
                         order);
        }
        if (choice < 7) return act("changed", 0, 0, [this](int sys) { changeLines(sys); });
        if (choice < 9) return act("approved", 0, 0, [this](int sys) { approve(sys); });
        if (choice < 12)
            return act("posted", 1, 0, [this](int sys) { postDocument.run(site, sys, "SALES", login_); });
        if (choice < 14)
            return act("unposted", 1, 1, [this](int sys) { unpostDocument.run(site, sys, login_); });
        act("voided", 0, 0, [this](int sys) { voidOfDocument.run(site, sys, login_); });
    }

    /// A clerk enters a document of a few lines of the shared items: the header is stored at once, each
    /// line as it is entered, and at OK the document draws its number and its approvers. A header that
    /// names an order is filled from it by the database: what the order has left to ship, or to take back.
    void enter(short transCode, const char* type, const char* event, const std::string& order = {})
    {
        INTRANSHDR header;
        header.SiteID = site;
        header.PeriodID = workingPeriod;
        header.TransCode = transCode;
        header.TrType = type;
        header.TrDate = serverDate();
        header.XRPeriod = 2;
        header.XRPeriodTax = 102;
        header.EntityID = "NSD";
        for (auto* customer : {&header.CustBillTo, &header.CustSellTo, &header.CustShipTo, &header.CustTaxTo})
            *customer = "C001";
        header.TOP_ID = "N30";
        header.TOP_days = 30;
        header.SalesRepID = "AGUS";
        header.TaxCalc = "N";
        header.CurrencyID = "IDR";
        header.CounterCOAID = transCode == 4 ? 1 : 0;
        header.TrManualRef = marker;
        header.OrderNo = order;
        header.CreatedBy = login_;
        const auto seq = journal_.begin(event, 0);
        try {
            header.insert();
            const int count = order.empty() ? 1 + draw(3) : 0;
            for (int each = 0; each < count; ++each) addLine(header.Sys);
            // Nothing left on the order: OK refuses a document without lines.
            if (firstLine.value<int>(header.SiteID, header.Sys) == 0)
                throw DatabaseError{"The document has no lines.", "P0001"};
            header.TrNo = drawNumber.value<std::string>(header.TrType, header.PeriodID);
            header.update();
            VSUMINTRANSDTL total;
            rebuildApprovalRows(header, total);
        } catch (const DatabaseError& error) {
            // A document that could not be completed is cancelled, as the form removes its primed row.
            if (failed(seq, header.Sys, error) == Outcome::Refused && header.isStored()) header.remove();
            return;
        }
        journal_.end(seq, "done", header.Sys, documentNow.value<std::string>(header.Sys));
    }

    /// The line form stores a line of the shared items as it is entered.
    void addLine(int sys)
    {
        const auto item = fetched<INITEM>(sharedItems[draw(std::size(sharedItems))]);
        INTRANSDTL line;
        line.SiteID = site;
        line.Sys = sys;
        line.ItemID = item.ItemID;
        line.LocationID = "MAIN";
        line.QT = 1 + draw(4);
        line.Qty = line.QT;
        line.UnitID = item.Inventory_Unit;
        line.ShippingUnit = item.Inventory_Unit;
        line.ShippingQty = line.QT;
        line.UnitPrice = 10000;
        line.GrossAmt = line.UnitPrice * line.QT;
        line.Taxable = line.GrossAmt;
        line.NetAmt = line.GrossAmt;
        line.Description = item.Description.str();
        line.insert();
    }

    /// A clerk with a document's form open adds a line or deletes one. The line list's guards ask the
    /// database first; while the clerk types, others may approve or post the document.
    void changeLines(int sys)
    {
        if (headerApproved.value<bool>(site, sys) || headerVoid.value<bool>(site, sys))
            throw DatabaseError{"Cannot change the lines of an approved or voided document.", "P0001"};
        std::this_thread::sleep_for(std::chrono::milliseconds{20 + draw(60)});
        INTRANSDTL line;
        if (draw(2) == 0)
            addLine(sys);
        else if (line.fetch(site, sys, firstLine.value<int>(site, sys)))
            line.remove();
    }

    /// The approver's own row is approved; the database decides whether the document is.
    void approve(int sys)
    {
        INTRANSHDRAPPROVAL slot;
        // The list offers no Approve where the login has no row, as on a document voided before its
        // approvers were drawn.
        if (!slot.fetchWhere(is(slot.SiteID, site) && is(slot.Sys, sys) && is(slot.ApproverID, login_)))
            throw DatabaseError{"Approve is not offered: the document has no approval row for " + login_,
                                "P0001"};
        slot.Approved = 1;
        slot.ApprovedDate = serverDate();
        slot.update();
    }

    /// A step on a document that the list shows in that state, with what came of it.
    void act(const char* event, int approved, int posted, const std::function<void(int)>& step)
    {
        const int sys = documentInState.value<int>(marker, approved, posted);
        if (sys == 0) return;
        const auto seq = journal_.begin(event, sys);
        try {
            step(sys);
        } catch (const DatabaseError& error) {
            failed(seq, sys, error);
            return;
        }
        journal_.end(seq, "done", sys, documentNow.value<std::string>(sys));
    }
};

} // namespace

void runClerk(int number, const std::string& journalFolder, std::chrono::system_clock::time_point end)
{
    Journal journal{fmt::format("{}/clerk-{}-{}.log", journalFolder, number, getpid())};
    useDatabase("");
    Clerk{number, journal}.workUntil(end);
}

} // namespace kestramole::stress
