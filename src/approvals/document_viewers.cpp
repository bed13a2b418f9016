/*
 * Gives an approver two windows that only show: the invoice discount of a document named by its
 * key, and the cost-centre split of the document already in the header buffer. Their entries bind
 * directly to record buffers that the caller uses too, so a fetch in init is what fills the
 * window, and the caller finds the fetched row afterwards. In the split window the highlighted
 * cost-centre number drives the rest: it filters the second list and decides which sums stand
 * below it.
 */
#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "records/GLCOA.h"
#include "records/GLCOSTCENTER.h"
#include "records/INTRANSHDR.h"
#include "records/INTRCCDTL.h"
#include "records/VCCDTL.h"
#include "records/VSUMINTRANSDTL.h"
#include "records/VSUMINTRCCDTL.h"
#include "src/approvals/approvals.h"

// What an approver may look at of a document before approving it, without changing anything.

namespace kestramole::approvals {
namespace {

/// A window that only shows: Exit, or Esc, closes it.
class Viewer : public Window {
public:
    Control* cancelButton() override { return &exitButton; }

protected:
    using Window::Window;

    PushButton exitButton{"E&xit", [this] {
                              close(WindowResponse::Completed);
                              return Answer::Handled;
                          }};
};

class InvoiceDiscountViewer : public Viewer {
public:
    // The site ID is copied into a member, so the view need not outlive the constructor; one
    // longer than 10 characters throws ValueError.
    InvoiceDiscountViewer(std::string_view siteID, int sys)
        : Viewer{"vINInvDisc", "Invoice Discount"}, siteID_{siteID}, sys_{sys}
    {
    }

private:
    INTRANSHDR& header = buffer<INTRANSHDR>();
    Code<10> siteID_;
    int sys_;

    CheckBox percentages{"Use Percentage Discount", header.DiscPct_, ReadOnly};
    Panel percentageGroup{"Percentage Discount"};
    Entry first{"Percentage:", header.DiscPct, "@n-9.2", ReadOnly};
    Entry second{"", header.DiscPct2, "@n-9.2", ReadOnly};
    Entry third{"", header.DiscPct3, "@n-9.2", ReadOnly};
    Entry fourth{"", header.DiscPct4, "@n-9.2", ReadOnly};
    Entry fifth{"", header.DiscPct5, "@n-9.2", ReadOnly};
    Entry amount{"Discount Amt:", header.DiscAmt, "@n-25.2", ReadOnly};

    Rights rights{"vINInvDisc", {}};

    Layout layout() override
    {
        return Column{percentages, Group{percentageGroup, {Row{first, second, third, fourth, fifth}}}, amount,
                      Buttons{exitButton}};
    }

    Answer init() override
    {
        // The caller's buffer takes the document as it stands now.
        header.SiteID = siteID_;
        header.Sys = sys_;
        // A document no longer on file shows as an empty record, so that nothing of the one held
        // before stays in view.
        if (!header.fetch(siteID_, sys_)) header.clear();
        showDiscountKind();
        return Answer::GoOn;
    }

    // Which half is enabled follows from the buffer, not from a control, so it is settled again
    // after events.
    void afterEvent() override { showDiscountKind(); }

    /// Either the five percentages or the amount make the discount; the other is shown but does not count.
    void showDiscountKind()
    {
        // A flag of 0 enables the amount and greys the percentages; any other value does the
        // opposite.
        const bool byPercentage = header.DiscPct_ != 0;
        percentageGroup.enable(byPercentage);
        amount.enable(!byPercentage);
    }
};

// The first list holds the cost-centre numbers of the contra account, the second the document's
// split under the highlighted number. takeNewSelection filters the second list and afterEvent
// fetches the sums, so both follow the highlight.
class CostCentreViewer : public Viewer {
public:
    CostCentreViewer() : Viewer{"vINTrCC", "Cost Center for Adjustment"} {}

private:
    INTRANSHDR& header = buffer<INTRANSHDR>();
    // Not fetched in this window: the account shown is the one that the caller left in the buffer.
    GLCOA& account = buffer<GLCOA>();
    VSUMINTRANSDTL& totals = buffer<VSUMINTRANSDTL>();
    VCCDTL& number = buffer<VCCDTL>();
    INTRCCDTL& split = buffer<INTRCCDTL>();
    GLCOSTCENTER& centre = buffer<GLCOSTCENTER>();
    VSUMINTRCCDTL& splitTotals = buffer<VSUMINTRCCDTL>();
    // The two totals are the window's own values, not record fields, so that they can show 0 when
    // no row of sums exists.
    Numeric<7, 4> totalPct;
    Amount totalAmount;
    // Declared before the entries, which take references to them: members are built in the order
    // of their declaration.
    Code<3> home = GLO.CCY1;
    Code<3> second = GLO.CCY2;

    Entry code{"Account Code:", account.Code, "@s20", ReadOnly};
    Entry description{"Description:", account.LongDesc, "@s50", ReadOnly};
    Entry currency{"Amount:", header.CurrencyID, "@s3", ReadOnly};
    Entry net{"", totals.NetAmt, "@n-21.2", ReadOnly};
    Entry homeCurrency{"", home, "@s3", ReadOnly};
    Entry net1{"", totals.NetAmt1, "@n-21.2", ReadOnly};
    Entry secondCurrency{"", second, "@s3", ReadOnly};
    Entry net2{"", totals.NetAmt2, "@n-21.2", ReadOnly};
    Entry pctTotal{"TOTAL :", totalPct, "@n-10.2", ReadOnly};
    Entry amountTotal{"", totalAmount, "@n-21.2", ReadOnly};

    Browse numbers{
        number,
        {
            .name = "SQL1",
            .columns = {{"CC No", number.CC_No, "@n-14"}, {"Description", number.Description, "@s25"}},
            // Until the document is read, no account's cost centres are its own.
            .filter = never(),
        }};
    // A cost centre is found by its number and its ID together, so the join needs both to bring
    // the right description.
    Browse splits{
        split,
        {
            .name = "SQL2",
            .joins = {{&centre, same(centre.CC_No, split.CC_No) && same(centre.CC_ID, split.CC_ID)}},
            .columns =
                {
                    {"CC ID", split.CC_ID, "@s10"},
                    {"CC Description", centre.Description, "@s40"},
                    {"Percentage", split.Pct, "@n-10.2"},
                    {"Amount", split.Amount, "@n-21.2"},
                },
            .filter = never(),
        }};

    Rights rights{"vINTrCC", {}};

    Layout layout() override
    {
        return Column{code,
                      description,
                      Row{currency, net},
                      Row{homeCurrency, net1},
                      Row{secondCurrency, net2},
                      Row{numbers, splits},
                      Row{Stretch{}, pctTotal, amountTotal},
                      Buttons{exitButton}};
    }

    Answer init() override
    {
        // The key comes from the header buffer itself. When the document is gone, both lists keep
        // their never() filter and stay empty.
        if (!header.fetch(header.SiteID, header.Sys)) return Answer::GoOn;
        // A document without lines has no totals to show, and shows zeros rather than another's.
        if (!totals.fetch(header.SiteID, header.Sys)) totals.clear();
        numbers.setFilter(is(number.COAID, header.CounterCOAID));
        // Columns count from 0, so 3 is the amount, which gets the document's currency as its
        // title.
        splits.setColumnTitle(3, header.CurrencyID.str());
        return Answer::GoOn;
    }

    void opened() override { numbers.resetToTop(); }

    Answer takeNewSelection(Browse& list) override
    {
        // A move within the split list must not filter and reset that same list, so only the
        // numbers count here.
        if (&list != &numbers) return Answer::GoOn;
        // Without a cost-centre number highlighted, nothing of the split belongs to it.
        splits.setFilter(numbers.hasRows() ? is(split.SiteID, header.SiteID) && is(split.Sys, header.Sys) &&
                                                 is(split.CC_No, number.CC_No)
                                           : never());
        splits.resetToTop();
        return Answer::GoOn;
    }

    void afterEvent() override
    {
        // Without rows the number buffer belongs to no highlighted line, so hasRows() is tested
        // before its value serves as a key.
        const bool found = numbers.hasRows() && splitTotals.fetch(header.SiteID, header.Sys, number.CC_No);
        totalPct = found ? Decimal{splitTotals.TotalPct} : Decimal{0};
        totalAmount = found ? Decimal{splitTotals.TotalAmount} : Decimal{0};
    }
};

} // namespace
} // namespace kestramole::approvals

// The site ID must be a zero-terminated text, since its length is taken from it.
extern "C" void VININVDISC(const char* siteID, long sys)
{
    kestramole::runWindow<kestramole::approvals::InvoiceDiscountViewer>(std::string_view{siteID},
                                                                        static_cast<int>(sys));
}

extern "C" void VINTRCC()
{
    kestramole::runWindow<kestramole::approvals::CostCentreViewer>();
}
