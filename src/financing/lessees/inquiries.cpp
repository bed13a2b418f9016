/*
 * Shows a lessee's installments or fines in a list window, and from either list opens a second
 * window with the payments made against the highlighted line. One window class, `Inquiry`, does
 * the work for four constant `InquiryKind` descriptions, which supply the record buffer, columns,
 * joins, filter, sort field and totals. Windows hand over to each other through shared record
 * buffers: the caller leaves the lessee in `buffer<LS_LESSEE>()`, and a payments window builds its
 * filter from the line left in the outstanding buffer. On opening, the filter is set first, then
 * the rows are opened, then the totals are queried once.
 */
#include "platform/data/sql.h"
#include "platform/ui/browse.h"
#include "platform/ui/message.h"
#include "records/CATRDTL.h"
#include "records/CATRHDR.h"
#include "records/LS_FINEALLOCATION.h"
#include "records/LS_LESSEE.h"
#include "records/LS_RECEIPT.h"
#include "records/RPPMTALLOCATION.h"
#include "records/VLS_FINEOUTSTANDING.h"
#include "records/VLS_OUTSTANDING.h"
#include "src/financing/lessees/lessees.h"

#include <deque>

// What a lessee owes: the installments and the fines, each line with what is scheduled, paid and open,
// and for one line the payments that went to it. The four windows are one list, each kind stating its
// rows, its totals and the window it opens for the highlighted line.

namespace kestramole::lessees {
namespace {

constexpr auto money = "@n-21.2";
/// Wide enough for hundreds of millions, so that a schedule's nine amounts stand side by side.
constexpr int moneyWidth = 46;
constexpr auto day = "@d6-";

// Only installments whose application is booked count towards the totals; the list shows them all.
const Sql installmentTotals{
    "SELECT coalesce(sum(Amount), 0), coalesce(sum(AmountPaid), 0), coalesce(sum(AmtDiscrepancy), 0),"
    " coalesce(sum(PrincipalAmt), 0), coalesce(sum(PrincipalPaid), 0), coalesce(sum(PrincDiscrepancy), 0),"
    " coalesce(sum(InterestAmt), 0), coalesce(sum(InterestPaid), 0), coalesce(sum(IntDiscrepancy), 0)"
    " FROM VLS_OUTSTANDING WHERE TrManualRef2 <> '' AND CustID <> '' AND CustID = $1"};
// Without a GROUP BY the query returns one row even when nothing matches, and coalesce turns its
// null sums into 0, so a lessee without fines gets four zeros. The column order must stay that of
// the prompts in `fines`, because `addUp` pairs them by position.
const Sql fineTotals{
    "SELECT coalesce(sum(FineAmt), 0), coalesce(sum(FineDisc), 0), coalesce(sum(FineReceipt), 0),"
    " coalesce(sum(FinePaid), 0) FROM VLS_FINEOUTSTANDING WHERE CustID = $1"};

// Within one kind the captions must be all given or all empty, because tabs are made for captioned
// pages only but looked up by page number.
struct TotalsPage {
    std::string caption; ///< empty: the totals stand without tabs
    std::vector<std::string> prompts;
};

/// How one inquiry differs from the others.
struct InquiryKind {
    std::string procedure;
    std::string title;
    // Functions rather than references, so that the record buffers are asked for when a window is
    // built and not while the constants are initialised.
    Record& (*rows)();
    Browse::Description (*description)();
    /// The rows of the caller's line or lessee, taken when the window opens.
    Condition (*shown)();
    /// The rows start in the order of their key, which the list walks by this leading field.
    Field (*keyOrder)();
    bool hasLocator;
    bool hasSelect;
    /// The totals of the lessee, by one query whose columns follow the prompts in order.
    const Sql* totals = nullptr;
    std::vector<TotalsPage> totalsPages = {};
    int totalPlaces = 4;
    /// A failed total ends the program, or only shows the driver's message and stays 0.
    bool totalFailureStops = false;
    /// The window that lists what paid the highlighted line.
    std::string paidWithCaption = {};
    // Null marks a window from which nothing further opens; it then has no totals block either,
    // since `layout` places the totals and the button together.
    void (*paidWith)() = nullptr;
    /// Whether the highlighted line has anything to show there; none: always.
    bool (*paidWithShown)() = nullptr;
};

// Read from the shared buffer at each call, so whoever opens the installment or fine window must
// have the lessee loaded there first. Rows and totals then belong to the same lessee, as the
// filter and `$1` both come from here.
const Code<10>& lesseeID()
{
    return buffer<LS_LESSEE>().LesseeID;
}

// The nine columns of `installmentTotals` fill three tabs, three each. A line with `AmountPaid` 0
// has its payments button disabled, as there is nothing to list.
const InquiryKind installments{
    .procedure = "TOutstanding",
    .title = "Outstanding Installment",
    .rows = []() -> Record& { return buffer<VLS_OUTSTANDING>(); },
    .description =
        [] {
            auto& o = buffer<VLS_OUTSTANDING>();
            return Browse::Description{
                .columns = {
                    {"Application No", o.TrManualRef2, "@s25", 52, false},
                    {"CF No", o.TrManualRef, "@s25", 52, false},
                    {"Invoice No", o.TrNo, "@s15", 60},
                    {"No", o.No_, "@n3", 0, false},
                    {"Due Date", o.DueDate, day, 0, false},
                    {"Scheduled", o.Amount, money, moneyWidth, false, "Amount"},
                    {"Paid", o.AmountPaid, money, moneyWidth, false, "Amount"},
                    {"Discrepancy", o.AmtDiscrepancy, money, moneyWidth, false, "Amount"},
                    {"Scheduled", o.PrincipalAmt, money, moneyWidth, false, "Principal"},
                    {"Paid", o.PrincipalPaid, money, moneyWidth, false, "Principal"},
                    {"Discrepancy", o.PrincDiscrepancy, money, moneyWidth, false, "Principal"},
                    {"Amount", o.InterestAmt, money, moneyWidth, false, "Interest"},
                    {"Paid", o.InterestPaid, money, moneyWidth, false, "Interest"},
                    {"Discrepancy", o.IntDiscrepancy, money, moneyWidth, false, "Interest"},
                }};
        },
    .shown =
        [] {
            auto& o = buffer<VLS_OUTSTANDING>();
            // The second test matters when no lessee is loaded: an empty ID could otherwise match
            // rows without a customer, and with it the list stays empty.
            return is(o.CustID, lesseeID()) && !isEmpty(o.CustID);
        },
    // A lessee who bought at two sites sees each site's schedules together.
    .keyOrder = [] { return Field{buffer<VLS_OUTSTANDING>().SiteID}; },
    .hasLocator = false,
    .hasSelect = true,
    .totals = &installmentTotals,
    .totalsPages = {{"Amount",
                     {"Total Scheduled Amount:", "Total Paid Amount:", "Total Discrepancy Amount:"}},
                    {"Principal",
                     {"Total Scheduled Principal:", "Total Paid Principal:", "Total Discrepancy Principal:"}},
                    {"Interest",
                     {"Total Scheduled Interest:", "Total Paid Interest:", "Total Discrepancy Interest:"}}},
    .totalFailureStops = true,
    .paidWithCaption = "Paid with...",
    .paidWith = TPAIDWITH,
    .paidWithShown = [] { return buffer<VLS_OUTSTANDING>().AmountPaid != 0; },
};

const InquiryKind installmentPayments{
    .procedure = "TPaidwith",
    .title = "Paid with...",
    .rows = []() -> Record& { return buffer<RPPMTALLOCATION>(); },
    .description =
        [] {
            auto& a = buffer<RPPMTALLOCATION>();
            auto& line = buffer<CATRDTL>();
            auto& cash = buffer<CATRHDR>();
            // The joins are a chain: the allocation finds its cash line by `SiteID`, `CATRSys` and
            // `CA_DetSys`, and the line finds its header by `SiteID` and `CATRSys`. The filter in
            // `shown` reads `Void_` from the header, so both joins are needed even if the columns
            // they feed are dropped.
            return Browse::Description{
                .joins = {{&line, same(line.SiteID, a.SiteID) && same(line.CATRSys, a.CATRSys) &&
                                      same(line.CA_DetSys, a.CA_DetSys)},
                          {&cash, same(cash.SiteID, line.SiteID) && same(cash.CATRSys, line.CATRSys)}},
                .columns = {
                    {"Payment No", a.TrNo, "@s15"},
                    {"Cash/Bank No", cash.TrNo, "@s15"},
                    {"Manual Ref", cash.ManualRef, "@s25"},
                    {"TrDate", a.TrDate, day, 0, false},
                    {"Amount", a.Amount, money, moneyWidth, false},
                    {"Date Allocated", a.DateAllocated, day, 0, false},
                    {"Principal Amount", a.PrincipalAmt, money, moneyWidth, false},
                    {"Interest Amount", a.InterestAmt, money, moneyWidth, false},
                }};
        },
    .shown =
        [] {
            // The line highlighted in the calling window, taken from the shared buffer once, when
            // this window opens. Site, `Sys` and `No_` together pick the installment.
            const auto& o = buffer<VLS_OUTSTANDING>();
            auto& a = buffer<RPPMTALLOCATION>();
            // A voided cash document paid nothing.
            return is(a.SCHSITEID, o.SiteID) && is(a.SCHSYS, o.Sys) && is(a.SCHNO_, o.No_) &&
                   is(buffer<CATRHDR>().Void_, 0);
        },
    .keyOrder = [] { return Field{buffer<RPPMTALLOCATION>().CATRSys}; },
    .hasLocator = true,
    .hasSelect = true,
};

// One page with an empty caption, so the four totals stand as a plain column. With no
// `paidWithShown`, `afterEvent` leaves the button alone, whatever line is highlighted.
const InquiryKind fines{
    .procedure = "TFineAmtSch",
    .title = "FineAmt/Sch",
    .rows = []() -> Record& { return buffer<VLS_FINEOUTSTANDING>(); },
    .description =
        [] {
            auto& f = buffer<VLS_FINEOUTSTANDING>();
            return Browse::Description{.columns = {
                                           {"SchNo", f.SchNo, "@n-14", 0, false},
                                           {"CF No", f.CFNo, "@s16"},
                                           {"Due Date", f.DueDate, day, 0, false},
                                           {"Fine Amt", f.FineAmt, money, moneyWidth, false},
                                           {"Fine Discount", f.FineDisc, money, moneyWidth, false},
                                           {"Fine Receipt", f.FineReceipt, money, moneyWidth, false},
                                           {"Fine Paid", f.FinePaid, money, moneyWidth, false},
                                           {"Fine Discrepancy", f.FineDiscrepancy, money, moneyWidth, false},
                                       }};
        },
    .shown =
        [] {
            auto& f = buffer<VLS_FINEOUTSTANDING>();
            return is(f.CustID, lesseeID()) && !isEmpty(f.CustID);
        },
    .keyOrder = [] { return Field{buffer<VLS_FINEOUTSTANDING>().SchSys}; },
    .hasLocator = true,
    .hasSelect = false,
    .totals = &fineTotals,
    .totalsPages = {{"",
                     {"Total Fine Amount:", "Total Fine Discount:", "Total Fine Receipt",
                      "Total Fine Paid"}}},
    .totalPlaces = 2,
    .paidWithCaption = "&Paid With",
    .paidWith = TFINEPAIDWITH,
};

const InquiryKind finePayments{
    .procedure = "TFinePaidWith",
    .title = "Paid with...",
    .rows = []() -> Record& { return buffer<LS_FINEALLOCATION>(); },
    .description =
        [] {
            auto& a = buffer<LS_FINEALLOCATION>();
            auto& receipt = buffer<LS_RECEIPT>();
            return Browse::Description{
                .joins = {{&receipt, same(receipt.SiteID, a.SiteID) && same(receipt.Sys, a.Sys)}},
                .columns = {
                    {"CA TrNo", receipt.CashNo, "@s15"},
                    {"Confirm Date", receipt.ConfirmDate, day},
                    {"Fine Amount", a.Amount, money},
                    {"Fine Discount", a.Disc, money},
                }};
        },
    .shown =
        [] {
            const auto& f = buffer<VLS_FINEOUTSTANDING>();
            auto& a = buffer<LS_FINEALLOCATION>();
            return is(a.SCHSITEID, f.SchSiteID) && is(a.SCHSYS, f.SchSys) && is(a.SCHNO, f.SchNo);
        },
    .keyOrder = [] { return Field{buffer<LS_FINEALLOCATION>().Sys}; },
    .hasLocator = true,
    .hasSelect = true,
};

// One window for all the kinds; what a kind leaves null is hidden or skipped. The order of the
// members counts, as they are initialised in that order: the entries bind to elements of `totals`,
// and the initialisers read `kind_`.
class Inquiry : public ListWindow {
public:
    explicit Inquiry(const InquiryKind& kind) : ListWindow{kind.procedure, kind.title}, kind_{kind} {}

private:
    // A reference, so a kind must outlive its window; the four constants live as long as the
    // program.
    const InquiryKind& kind_;
    Browse lines{kind_.rows(), kind_.description()};

    // Sized once and then left at that size: the entries are bound to its elements, so it must not
    // be resized or replaced.
    std::deque<Amount> totals = std::deque<Amount>(totalCount());
    std::deque<Entry> totalEntries = makeTotalEntries();
    TabSheet totalsSheet;
    std::deque<TabPage> totalsTabs = makeTotalsTabs();
    PushButton paidWithButton{kind_.paidWithCaption, [this] { showPaidWith(); }};

    std::size_t totalCount() const
    {
        std::size_t count = 0;
        for (const auto& page : kind_.totalsPages) count += page.prompts.size();
        return count;
    }

    std::deque<Entry> makeTotalEntries()
    {
        std::deque<Entry> made;
        std::size_t index = 0;
        // `index` runs on across the pages: for installments Amount takes totals 0 to 2, Principal
        // 3 to 5 and Interest 6 to 8, the order of the query's columns.
        for (const auto& page : kind_.totalsPages)
            for (const auto& prompt : page.prompts)
                made.emplace_back(prompt, totals[index++], money, ReadOnly);
        return made;
    }

    std::deque<TabPage> makeTotalsTabs()
    {
        std::deque<TabPage> made;
        for (const auto& page : kind_.totalsPages)
            if (!page.caption.empty()) made.emplace_back(page.caption);
        return made;
    }

    Layout totalsLayout()
    {
        std::vector<LayoutNode> pages;
        std::size_t index = 0;
        for (std::size_t page = 0; page < kind_.totalsPages.size(); ++page) {
            std::vector<LayoutNode> entries;
            for (std::size_t i = 0; i < kind_.totalsPages[page].prompts.size(); ++i)
                entries.emplace_back(totalEntries[index++]);
            // No tabs means a page without caption: its column is the whole block, so the function
            // returns after the first page.
            if (totalsTabs.empty()) return Column{std::move(entries)};
            pages.push_back(Tab{totalsTabs[page], {Column{std::move(entries)}}});
        }
        return Tabs{totalsSheet, std::move(pages)};
    }

    Layout layout() override
    {
        std::vector<LayoutNode> parts;
        if (kind_.hasLocator) parts.push_back(Row{locator, clearLocator, Stretch{}});
        parts.emplace_back(lines);
        if (kind_.paidWith)
            parts.push_back(Row{totalsLayout(), Stretch{}, Column{paidWithButton, Stretch{}}});
        if (kind_.hasSelect)
            parts.push_back(Buttons{selectButton, exitButton});
        else
            parts.push_back(Buttons{exitButton});
        return Column{std::move(parts)};
    }

    Answer init() override
    {
        if (!kind_.hasSelect) selectButton.hide();
        if (!kind_.paidWith) paidWithButton.hide();
        // The filter goes on before the rows are opened, so the list starts with the caller's rows
        // and not the whole table.
        lines.setFilter(kind_.shown());
        lines.openSortedBy(kind_.keyOrder(), false);
        if (kind_.totals) addUp();
        return Answer::GoOn;
    }

    /// The totals of the lessee as the window opens; they stand while it is open.
    void addUp()
    {
        try {
            const auto result = kind_.totals->run(lesseeID());
            for (std::size_t i = 0; i < totals.size(); ++i)
                totals[i] =
                    Decimal::parseOrZero(result.text(0, static_cast<int>(i))).rounded(kind_.totalPlaces);
        } catch (const DatabaseError& error) {
            if (kind_.totalFailureStops) stop(error.what());
            message(error.what());
        }
    }

    void afterEvent() override
    {
        // The button follows the highlight: an empty list disables it, and so does a line for
        // which `paidWithShown` is false. The highlight is tested first, as without one there is
        // no line to judge.
        if (kind_.paidWithShown) paidWithButton.enable(lines.highlighted() && kind_.paidWithShown());
    }

    void showPaidWith()
    {
        update();
        // The window about to open reads its line from the record buffer, so the highlighted row
        // is made current again after `update` and before the call.
        if (const auto row = lines.highlighted()) lines.highlight(*row);
        kind_.paidWith();
    }
};

} // namespace
} // namespace kestramole::lessees

using namespace kestramole;

extern "C" void TOUTSTANDING()
{
    runWindow<lessees::Inquiry>(lessees::installments);
}

// Expects the installment in `buffer<VLS_OUTSTANDING>()`, where the window of `installments`
// leaves its highlighted line.
extern "C" void TPAIDWITH()
{
    runWindow<lessees::Inquiry>(lessees::installmentPayments);
}

extern "C" void TFINEAMTSCH()
{
    runWindow<lessees::Inquiry>(lessees::fines);
}

// Expects the fine in `buffer<VLS_FINEOUTSTANDING>()`, where the window of `fines` leaves its
// highlighted line.
extern "C" void TFINEPAIDWITH()
{
    runWindow<lessees::Inquiry>(lessees::finePayments);
}
