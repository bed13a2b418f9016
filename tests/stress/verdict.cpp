/*
 * Compares what the clerks were told with what the database holds after the run. readJournals()
 * joins the lines for a step's beginning and end into one Step; Verdict then counts the outcomes
 * and runs its checks, some over the steps and some purely in SQL. A document's lines and state
 * are judged only when the steps that bear on them ended one after the other, because otherwise
 * more than one result could be right. Each check with problems adds one to the number that
 * giveVerdict() answers, however many problems it found.
 */
#include "tests/stress/verdict.h"

#include "tests/stress/clerk.h"

#include "platform/data/connection.h"
#include "platform/values/field.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace kestramole::stress {
namespace {

namespace fs = std::filesystem;

/// One step of one clerk: when it began and, unless the clerk was killed first, how it ended.
struct Step {
    std::string event;
    // The value on the end line replaces the one on the try line, so a step that ended carries the
    // document it ended with.
    int sys = 0;
    long long began = 0;
    // Stays 0 for a step without an end line, which makes inTurn() sort such a step to the front.
    long long ended = 0;
    std::string outcome; // empty: the clerk was killed while it was under way
    std::string details;
};

// The journals of all clerks put together. Steps lie clerk by clerk, not in order of time, so
// whoever needs their order has to sort them, as inTurn() does.
struct Journals {
    std::vector<Step> steps;
    long retries = 0;
    std::vector<std::string> conflicts;
};

Journals readJournals(const std::string& folder)
{
    Journals all;
    for (const auto& entry : fs::directory_iterator{folder}) {
        if (!entry.path().filename().string().starts_with("clerk-")) continue;
        // One map per file, because Journal counts its steps from 1: step 7 of one clerk must not
        // be joined with step 7 of another.
        std::map<long, Step> steps;
        // Journal writes the running total each time, so the last line counts: 2 and then 5 means
        // 5 retries, not 7. Only the totals of different files are added up.
        long retries = 0;
        std::ifstream file{entry.path()};
        for (std::string text; std::getline(file, text);) {
            std::istringstream line{text};
            long long at = 0;
            long seq = 0;
            std::string kind;
            // A line cut short by the kill is not a step the clerk was told of.
            if (!(line >> at >> seq >> kind) || text.empty()) continue;
            if (kind == "retries") {
                line >> retries;
            } else if (kind == "conflict") {
                std::string message;
                line >> message;
                all.conflicts.push_back(message);
            } else if (kind == "try") {
                // Creates the step with an empty outcome. If no end line follows, it stays that
                // way and counts as cut off by a kill.
                auto& step = steps[seq];
                line >> step.event >> step.sys;
                step.began = at;
            } else {
                // Finds the step that the try line made under the same number, so its beginning is
                // kept while the end is filled in.
                auto& step = steps[seq];
                std::string event;
                line >> event >> step.sys;
                // Takes the rest of the line, since the details of a done step hold blanks, as in
                // "SHD00012 3 PEN:2,TAPE:1". Reading a single word would keep only the number.
                std::getline(line >> std::ws, step.details);
                // Every kind not handled above is taken as an outcome: done, refused or lost.
                step.outcome = kind;
                step.ended = at;
            }
        }
        all.retries += retries;
        for (auto& [seq, step] : steps) all.steps.push_back(std::move(step));
    }
    return all;
}

// What must hold of the database after the run besides the consistency views: each query answers the
// problems it finds.
const std::pair<const char*, const char*> databaseChecks[] = {
    {"documents half posted", // a posted document has its journal, and an unposted one none
     "SELECT format('%s is posted = %s, and has %s journals', h.TrNo, h.Posted, count(j.JournalID))"
     " FROM INTRANSHDR h LEFT JOIN GLTRHDR j ON j.SourceNo = h.TrNo AND j.Source = 'IN'"
     " WHERE h.TrManualRef = 'stress' GROUP BY h.SiteID, h.Sys HAVING count(j.JournalID) <> h.Posted"},
    {"posted documents whose journal no longer agrees with their lines",
     "SELECT format('%s was posted for %s, but its lines now come to %s', h.TrNo, p.Journal, n.Now)"
     " FROM INTRANSHDR h JOIN GLTRHDR j ON j.SourceNo = h.TrNo AND j.Source = 'IN',"
     " LATERAL (SELECT sum(Debit) AS Journal FROM GLTRDTL WHERE JournalID = j.JournalID) p,"
     " LATERAL (SELECT sum(greatest(HomeAmt, 0)) AS Now FROM journal_lines(h.EntityID, sales_entries(h))) n"
     " WHERE h.TrManualRef = 'stress' AND h.Posted = 1 AND p.Journal <> n.Now"},
    {"stock below zero where that is forbidden",
     "SELECT format('%s at %s%s holds %s in period %s', s.ItemID, s.LocationID, nullif(' lot ' || s.LotID,"
     " ' lot '), s.EndQty, s.PeriodID)"
     " FROM INSTOCK s JOIN INLOCATION l USING (LocationID) WHERE l.AllowMinus = 0 AND s.EndQty < 0"},
    {"order lines shipped beyond their quantity, or taken back beyond what was shipped",
     "SELECT format('Line %s of %s ordered %s, shipped %s and had %s back', d.LineNo, h.TrNo, d.Qty,"
     " d.QtyShipped, d.QtyReturned) FROM PSTRANSHDR h JOIN PSTRANSDTL d USING (SiteID, Sys)"
     " WHERE h.TrNo LIKE 'SOSTRESS%' AND (d.QtyShipped > d.Qty OR d.QtyReturned > d.QtyShipped)"},
    {"shipment lines taken back beyond what they shipped",
     "SELECT format('Line %s of %s shipped %s, of which %s came back', s.LineNo, sh.TrNo, s.Qty, sum(r.Qty))"
     " FROM INRETURNDTL r JOIN INTRANSHDR rh USING (SiteID, Sys) JOIN INTRANSHDR sh ON sh.TrNo = r.ShipmentNo"
     " JOIN INTRANSDTL s ON (s.SiteID, s.Sys, s.LineNo) = (sh.SiteID, sh.Sys, r.ShipmentLineNo)"
     " WHERE rh.Void_ = 0 GROUP BY s.SiteID, s.Sys, s.LineNo, sh.TrNo, s.Qty HAVING sum(r.Qty) > s.Qty"},
};

// Cuts blanks off the end only. For a text that is empty or all blanks the search answers npos,
// and npos + 1 wraps to 0, which gives an empty string.
std::string trimmed(std::string_view text)
{
    return std::string{text.substr(0, text.find_last_not_of(' ') + 1)};
}

Result run(const std::string& statement, const Parameters& parameters = {})
{
    return connection().executeOnce(statement, parameters);
}

// The limit also caps the count that check() prints: with the default of 5, a query that finds 40
// problems is reported as 5. Callers that want a fuller count pass a higher limit.
std::vector<std::string> firstColumn(const Result& result, int most = 5)
{
    std::vector<std::string> texts;
    for (int row = 0; row < std::min(most, result.rowCount()); ++row) texts.emplace_back(result.text(row, 0));
    return texts;
}

// Meant for one call of give(): the counters of failures and undecided documents are never reset,
// so a second call would add to the first one's.
class Verdict {
public:
    explicit Verdict(Journals journals) : journals_{std::move(journals)} {}

    int give(const Counts& counts)
    {
        std::map<std::string, int> done;
        int refused = 0;
        int unknown = 0;
        for (const auto& step : journals_.steps) {
            if (step.outcome == "done") ++done[step.event];
            if (step.outcome == "refused") ++refused;
            // A lost step has an end line but no known result, so it is counted with those that
            // never ended.
            if (step.outcome.empty() || step.outcome == "lost") ++unknown;
        }
        fmt::print("documents saved\t{}\n", done["saved"]);
        fmt::print("returns saved\t{}\n", done["returned"]);
        for (const char* event : {"changed", "approved", "posted", "unposted", "voided"})
            fmt::print("{}\t{}\n", event, done[event]);
        fmt::print("refused by the server\t{}\n", refused);
        for (const auto& [reason, times] : refusalReasons()) fmt::print("    {} x {}\n", times, reason);
        fmt::print("cut off by a kill\t{}\n", unknown);
        fmt::print("retries after a conflict\t{}\n", journals_.retries);
        fmt::print("client kills\t{}\n", counts.clientKills);
        fmt::print("server kills\t{}\n", counts.serverKills);

        check("saved documents lost or changed", savedDocumentsLost());
        check("documents not in the state their last step left", statesAfterSteps());
        check("numbers given to two saved documents", numbersGivenTwice());
        check("steps refused because a number was already taken", numbersAlreadyTaken());
        // Up to 1000 problems are fetched so that the printed count means something; check() still
        // lists no more than five of them.
        for (const auto& [what, query] : databaseChecks) check(what, firstColumn(run(query), 1000));
        check("conflicts shown to a clerk", journals_.conflicts);
        // The views are looked up by name, so a new view whose name starts with broken_ is checked
        // without a change here. It must have a column called problem.
        for (const auto& view : firstColumn(run("SELECT viewname FROM pg_views WHERE viewname ~ '^broken_'"
                                                " ORDER BY 1"),
                                            1000))
            check(view, firstColumn(run("SELECT problem FROM " + view)));
        // Has to come after statesAfterSteps(), which does the counting.
        fmt::print("documents whose state no check could decide\t{}\n", undecided_);
        // Entries cut off before OK stay under their temporary number, listed for the clerk to finish.
        fmt::print("entries left under a temporary number\t{}\n",
                   run("SELECT count(*) FROM INTRANSHDR WHERE TrManualRef = 'stress' AND TrNo LIKE ':%'")
                       .text(0, 0));
        return failures_;
    }

private:
    Journals journals_;
    int failures_ = 0;
    int undecided_ = 0;

    /// The server's messages, with their numbers left out, most frequent first.
    std::vector<std::pair<std::string, int>> refusalReasons() const
    {
        // Replacing the numbers lets refusals that differ only in quantities or document numbers
        // fall together: "PEN_holds_12.50" and "PEN_holds_3" both become "PEN_holds_#".
        static const std::regex numbers{"[0-9][0-9.]*"};
        std::map<std::string, int> times;
        for (const auto& step : journals_.steps)
            if (step.outcome == "refused")
                ++times[step.event + ": " + std::regex_replace(step.details, numbers, "#")];
        std::vector<std::pair<std::string, int>> sorted{times.begin(), times.end()};
        std::ranges::sort(sorted, std::greater{}, &std::pair<std::string, int>::second);
        return sorted;
    }

    // The return value of the program rests on this count of failed checks, so the plain figures
    // that give() prints itself do not affect it.
    void check(const std::string& what, const std::vector<std::string>& problems)
    {
        fmt::print("{}\t{}\n", what, problems.size());
        for (std::size_t each = 0; each < std::min<std::size_t>(problems.size(), 5); ++each)
            fmt::print("    {}\n", problems[each]);
        if (!problems.empty()) ++failures_;
    }

    // The steps that brought a document into being and were confirmed to the clerk. The pointers
    // lead into journals_.steps, which must not grow or be moved while they are in use.
    std::vector<const Step*> saved() const
    {
        std::vector<const Step*> all;
        for (const auto& step : journals_.steps)
            if (step.outcome == "done" && (step.event == "saved" || step.event == "returned"))
                all.push_back(&step);
        return all;
    }

    /// Each document that a clerk was told was saved is there, under its number, with its lines as saved
    /// or as the last change of its lines left them, where that can be told.
    std::vector<std::string> savedDocumentsLost()
    {
        std::map<int, std::vector<const Step*>> changes;
        // Refused changes are left out as having altered nothing. Lost and cut off ones stay in,
        // so that inTurn() finds them and the document is passed over.
        for (const auto& step : journals_.steps)
            if (step.event == "changed" && step.outcome != "refused") changes[step.sys].push_back(&step);
        std::vector<std::string> problems;
        for (const auto* step : saved()) {
            // Must be a reference to the list that inTurn() sorts, because back() below relies on
            // that order to be the latest change. Without changes the list is empty, inTurn()
            // answers true and the details of the save itself are expected.
            auto& changed = changes[step->sys];
            if (!inTurn(changed)) continue;
            // A document whose lines were all deleted ends in a blank, which the journal's line loses.
            const auto expected = trimmed(changed.empty() ? step->details : changed.back()->details);
            const auto stored = run(documentAsSaved, {Parameter{step->sys}});
            // A missing document becomes "nothing", so it is reported like one with wrong lines.
            const auto found = stored.rowCount() == 0 ? std::string{"nothing"} : trimmed(stored.text(0, 0));
            if (found != expected)
                problems.push_back(
                    fmt::format("Sys {} should hold {}, but holds {}", step->sys, expected, found));
        }
        return problems;
    }

    /// Whether the steps all ended and each began after the one before had ended, so that what the last of
    /// them left must stand; sorts them by their end.
    static bool inTurn(std::vector<const Step*>& steps)
    {
        // Sorting by end is enough to find overlaps between neighbours: if each step began no
        // earlier than its predecessor ended, none can overlap an earlier one either.
        std::ranges::sort(steps, {}, &Step::ended);
        for (std::size_t each = 0; each < steps.size(); ++each) {
            const bool cutOff = steps[each]->outcome != "done";
            // With one step from 100 to 200 and another from 150 to 250, 150 < 200 means that
            // either may have taken effect last. A step that begins exactly at 200 still counts as
            // following.
            const bool overlaps = each > 0 && steps[each]->began < steps[each - 1]->ended;
            if (cutOff || overlaps) return false;
        }
        return true;
    }

    /// A document whose steps all ended, one after the other, is approved, posted and void as the last
    /// of them left it. Where a step was cut off by a kill, or two steps overlapped, nobody can tell.
    std::vector<std::string> statesAfterSteps()
    {
        std::map<int, std::vector<const Step*>> bySys;
        // Steps with Sys 0 name no document, and changes of lines are left to
        // savedDocumentsLost(), so only steps that move the state remain.
        for (const auto& step : journals_.steps)
            if (step.sys != 0 && step.event != "saved" && step.event != "returned" && step.event != "changed")
                bySys[step.sys].push_back(&step);
        std::vector<std::string> problems;
        for (const auto* document : saved()) {
            auto steps = bySys[document->sys];
            // A refused step is expected to leave the state alone, so it must go before inTurn(),
            // which would take it for a cut off one and leave the document undecided.
            std::erase_if(steps, [](const Step* step) { return step->outcome == "refused"; });
            if (!inTurn(steps)) {
                ++undecided_;
                continue;
            }
            // A document starts out with all three at 0. Approved, posted and then unposted gives
            // "1 0 0": unposting takes back the posting but not the approval. Voiding leaves the
            // other two as they were.
            int approved = 0, posted = 0, voided = 0;
            for (const auto* step : steps) {
                if (step->event == "approved") approved = 1;
                if (step->event == "posted") posted = 1;
                if (step->event == "unposted") posted = 0;
                if (step->event == "voided") voided = 1;
            }
            const auto stored = run("SELECT Approved, Posted, Void_ FROM INTRANSHDR WHERE SiteID = 'JKT'"
                                    " AND Sys = $1",
                                    {Parameter{document->sys}});
            if (stored.rowCount() == 0) continue; // told as lost above
            const auto expected = fmt::format("{} {} {}", approved, posted, voided);
            const auto found =
                fmt::format("{} {} {}", stored.text(0, 0), stored.text(0, 1), stored.text(0, 2));
            if (expected != found)
                problems.push_back(fmt::format("{}: approved, posted, void should be {}, but are {}",
                                               document->details.substr(0, document->details.find(' ')),
                                               expected, found));
        }
        return problems;
    }

    std::vector<std::string> numbersGivenTwice()
    {
        std::map<std::string, std::set<int>> holders;
        // The number is the first word of the details, "SHD00012" in "SHD00012 3 PEN:2". The set
        // holds each Sys once, so two steps for the same document do not look like a number given
        // twice.
        for (const auto* step : saved())
            holders[step->details.substr(0, step->details.find(' '))].insert(step->sys);
        std::vector<std::string> problems;
        for (const auto& [number, documents] : holders)
            if (documents.size() > 1)
                problems.push_back(fmt::format("{} was given to {} documents", number, documents.size()));
        return problems;
    }

    /// A document or invoice that drew a number someone else holds is refused by the unique key.
    std::vector<std::string> numbersAlreadyTaken() const
    {
        std::vector<std::string> problems;
        for (const auto& step : journals_.steps)
            if (step.outcome == "refused" && step.details.find("duplicate_key") != std::string::npos)
                problems.push_back(step.event + ": " + step.details);
        return problems;
    }
};

} // namespace

int giveVerdict(const std::string& journalFolder, const Counts& counts)
{
    useDatabase("");
    return Verdict{readJournals(journalFolder)}.give(counts);
}

} // namespace kestramole::stress
