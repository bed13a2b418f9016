/*
 * Drives the invoice discount window and the remarks window over one shipment header that sits in
 * a shared record buffer. Each test may first alter that buffer, then opens a window, types and
 * presses as a clerk would, and compares what the window showed with the buffer and the database
 * row. Buffer and row are separate states: the windows read what the buffer holds, even when it
 * was not saved, so a test can lock or reprice the shipment without touching its row.
 */
#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
#include "records/QJADDITIONALREMARKS.h"
#include "records/QJPERIOD.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;

// The first two are passed as the discount window's order argument: with salesOrders the amount is
// changed through the "Change Discount" button, which noOrders hides. The third is the mode in
// which a typed discount is written to the row.
constexpr short noOrders = 0;
constexpr short salesOrders = 1;
constexpr short changing = 2;

// Starts every test from the same stored, unapproved shipment with a base of 2,000,000, so the
// expected amounts can be worked out by hand.
class HeaderDialogs : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        // Budi Karya's chair of today, 2,000,000 without line discounts, waiting for approval.
        header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) && is(header.Void_, 0) &&
                          is(header.TransCode, 3) && is(header.TrType, "SHD"));
        // The fetch reports nothing here, so this check stops a test from running over an empty
        // header when the shipment is not found.
        ASSERT_TRUE(header.isStored());
    }

    // Wraps the call for open(), which takes a function without arguments. The values are captured
    // by copy because the parameters are gone by the time the window runs.
    std::function<void()> discountForm(short useOrder, short usePriceID = 0)
    {
        return [=] { FININVDISC(usePriceID, 0, useOrder, changing, 0); };
    }

    // A reference to the shared buffer, not a copy: what a test sets here is what the window sees,
    // and what the window leaves is seen here.
    INTRANSHDR& header = buffer<INTRANSHDR>();
};

TEST_F(HeaderDialogs, DiscountTypedAsPercentagesCascadesAndIsWrittenWithItsApprovalRows)
{
    // Copied before the window opens, because closing it refreshes the header and the old net
    // amount would be lost.
    const auto netBefore = header.NetAmt;
    open(discountForm(noOrders), [&](Screen form) {
        EXPECT_EQ(form.title(), "Invoice Discount");
        EXPECT_FALSE(form.isVisible("Change Discount"));
        // An amount is typed first so that the switch to percentages has something to clear.
        form.type("Discount Amt:", "5000");
        form.press("Use Percentage Discount");
        EXPECT_EQ(form.value("Discount Amt:"), "0.00");
        EXPECT_FALSE(form.isEnabled("Discount Amt:"));
        form.type("Percentage:", "10").type("Percentage 2", "5");
        // 200,000 of the base, then 5 % of the 1,800,000 left.
        EXPECT_EQ(form.value("Discount Amt:"), "290,000.00");
        // Just over the limit: the refused percentage falls to zero, which leaves the 200,000 of
        // the first step alone.
        form.type("Percentage 2", "100.01");
        form.expectMessage("Error", "Discount cannot higher than 100");
        EXPECT_EQ(form.value("Percentage 2"), "0.00");
        EXPECT_EQ(form.value("Discount Amt:"), "200,000.00");
        // Exactly 100 is still accepted: 200,000 plus the whole remaining 1,800,000 makes
        // 2,000,000.
        form.type("Percentage 2", "100");
        EXPECT_EQ(form.value("Discount Amt:"), "2,000,000.00");
        form.type("Percentage 2", "5");
        form.press("E&xit");
    });
    const auto stored = reload(header);
    EXPECT_EQ(stored.DiscPct_, 1);
    EXPECT_EQ(stored.DiscAmt, 290000_d);
    // The calling form gets the header back as the database left it, with the net amount the discount
    // brought.
    EXPECT_LT(stored.NetAmt, netBefore);
    EXPECT_EQ(header.NetAmt, stored.NetAmt);
    EXPECT_EQ(stored.DiscPct2, 5_d);
    EXPECT_GT(query<int>("SELECT count(*) FROM INTRANSHDRAPPROVAL WHERE SiteID = $1 AND Sys = $2",
                         header.SiteID, header.Sys),
              0);
}

TEST_F(HeaderDialogs, SwitchingToAnAmountClearsThePercentagesAndANegativeAmountBecomesZero)
{
    // Set in the buffer alone, so the window opens with percentages on and the first press turns
    // them off.
    header.DiscPct_ = 1;
    header.DiscPct = 10_d;
    open(discountForm(noOrders), [&](Screen form) {
        form.press("Use Percentage Discount");
        EXPECT_EQ(form.value("Percentage:"), "0.00");
        form.type("Discount Amt:", "-5");
        EXPECT_EQ(form.value("Discount Amt:"), "0.00");
        EXPECT_TRUE(form.hasFocus("Discount Amt:"));
        form.type("Discount Amt:", "12500");
        form.press("E&xit");
    });
    const auto stored = reload(header);
    EXPECT_EQ(stored.DiscPct_, 0);
    EXPECT_EQ(stored.DiscPct, 0_d);
    EXPECT_EQ(stored.DiscAmt, 12500_d);
}

TEST_F(HeaderDialogs, ViewedDocumentsAndLockedOnesAreNeverWritten)
{
    // The header form only shows the document: what is typed stays in its buffer.
    open([] { FININVDISC(0, 0, noOrders, 6, 0); },
         [&](Screen form) {
             form.type("Discount Amt:", "777");
             form.press("E&xit");
         });
    EXPECT_EQ(reload(header).DiscAmt, 0_d);
    // Drops the 777 left in the buffer, so that the second half starts from the stored discount.
    header.reload();
    header.Approved = 1; // as the header form holds it
    open(discountForm(noOrders), [&](Screen form) {
        EXPECT_FALSE(form.isEnabled("Use Percentage Discount"));
        form.press("E&xit");
    });
    EXPECT_EQ(reload(header).DiscAmt, 0_d);
}

TEST_F(HeaderDialogs, OrderBasedDiscountChangesOnlyByHandAndIsMarkedAsChanged)
{
    open(discountForm(salesOrders), [&](Screen form) {
        EXPECT_TRUE(form.isVisible("Change Discount"));
        form.press("Change Discount", [&](Screen dialog) {
            EXPECT_EQ(dialog.title(), "Change Invoice Discount");
            dialog.press("Use Percentage#2");
            dialog.type("Percentage:#2", "10");
            // The "#2" fields take the new discount, 10 % of 2,000,000, while the plain field
            // beside them still shows the present one.
            EXPECT_EQ(dialog.value("Discount Amount:#2"), "200,000.00");
            EXPECT_EQ(dialog.value("Discount Amount:"), "0.00");
            dialog.press("E&xit");
        });
        form.expectMessage("Question", "Invoice Discount will be reallocated to each item.|All previous "
                                       "discount will be overwritten.|Do you want to continue?");
        EXPECT_EQ(form.value("Discount Amt:"), "200,000.00");
        form.press("E&xit");
    });
    const auto stored = reload(header);
    EXPECT_EQ(stored.INVDISCCHANGED, 1);
    EXPECT_EQ(stored.DiscAmt, 200000_d);
    // Opened again just for its title, which now tells that the discount was changed by hand.
    open(discountForm(salesOrders),
         [&](Screen form) { EXPECT_EQ(form.title(), "Invoice Discount has been modified !!!"); });
}

TEST_F(HeaderDialogs, DecliningTheChangeKeepsWhatTheHeaderFormHoldsUnsaved)
{
    header.HeaderNote = "Deliver before noon";
    // Queued before the window opens, since the question is asked while the button press is still
    // running.
    answer(Button::No);
    open(discountForm(salesOrders), [&](Screen form) {
        form.press("Change Discount");
        form.expectMessage("Question", "Invoice Discount will be reallocated to each item.|All previous "
                                       "discount will be overwritten.|Do you want to continue?");
        form.press("E&xit");
    });
    EXPECT_EQ(header.HeaderNote, "Deliver before noon");
    EXPECT_EQ(reload(header).INVDISCCHANGED, 0);
}

TEST_F(HeaderDialogs, LeavingTheChangeWithEscapeGivesTheHeaderFormBackWhatItHeld)
{
    header.HeaderNote = "Deliver before noon";
    // A full copy, because the dialog works on the same buffer and the fields must be compared
    // afterwards.
    const auto held = header;
    open(discountForm(salesOrders), [&](Screen form) {
        form.press("Change Discount", [&](Screen dialog) {
            dialog.press("Use Percentage#2");
            dialog.type("Percentage:#2", "10");
            // Queued inside the dialog, after the reallocation question has passed; queued
            // earlier, it could be taken by that question instead of the cancel one.
            answer(Button::Yes);
            dialog.key("Escape");
        });
        form.expectMessage("Question", "Invoice Discount will be reallocated to each item.|All previous "
                                       "discount will be overwritten.|Do you want to continue?");
        form.expectMessage("Cancel", "Are you sure you want to cancel?");
        EXPECT_EQ(form.value("Discount Amt:"), "0.00");
        form.press("E&xit");
    });
    EXPECT_EQ(header.INVDISCCHANGED, held.INVDISCCHANGED);
    EXPECT_EQ(header.DiscPct_, held.DiscPct_);
    EXPECT_EQ(header.DiscPct, held.DiscPct);
    EXPECT_EQ(header.DiscAmt, held.DiscAmt);
    EXPECT_EQ(header.HeaderNote, "Deliver before noon");
    EXPECT_EQ(reload(header).INVDISCCHANGED, 0);
}

TEST_F(HeaderDialogs, PriceListDiscountOpensOnlyOverABracket)
{
    header.PriceID = "RETAIL";
    header.TOP_ID = "N30";
    open(discountForm(noOrders, 1), [&](Screen form) {
        EXPECT_FALSE(form.isVisible("Change Discount"));
        EXPECT_FALSE(form.isEnabled("Use Percentage Discount"));
        form.press("E&xit");
    });
    // The same price list with other terms has no discount to offer, so the terms decide along
    // with the list.
    header.TOP_ID = "COD";
    // No window opens this time, so the procedure is called directly and the request is set by
    // hand.
    GLOBALREQUEST = WindowRequest::Change;
    FININVDISC(1, 0, noOrders, changing, 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().caption, "Warning");
    EXPECT_EQ(messages().front().text, "Invoice Discount is not available");
    messages().clear();
}

TEST_F(HeaderDialogs, RemarksOfAnOpenShipmentAreNumberedAndThoseOfAPostedOneCannotBeSaved)
{
    // The remarks window takes no arguments: site, number and application tell it which document
    // the remarks belong to, and the queries below look them up by the same three.
    GLO.SITEID = header.SiteID;
    GLO.SYS = header.Sys;
    GLO.APP = "IN";
    buffer<QJPERIOD>().fetch(header.PeriodID);
    header.Approved = 1; // approval does not lock the remarks
    for (const auto* text : {"Call before delivery", "Gate 3"})
        open(
            FINADDREMARKS,
            [&](Screen form) {
                EXPECT_EQ(form.title(), "Record Will Be Added");
                form.type("Remarks:", text).press("OK");
            },
            WindowRequest::Insert);
    EXPECT_THAT(queryRows("SELECT Number || ' ' || Remarks FROM QJADDITIONALREMARKS WHERE SiteID = $1 "
                          "AND Sys = $2 AND App = 'IN' ORDER BY Number",
                          header.SiteID, header.Sys),
                ElementsAre("1 Call before delivery", "2 Gate 3"));
    // Posted in the buffer alone, which is enough to lock the remarks. The first remark is then
    // loaded as the record to change or delete.
    header.Posted = 1;
    buffer<QJADDITIONALREMARKS>().fetch(header.SiteID, header.Sys, "IN", 1);
    open(FINADDREMARKS, [&](Screen form) {
        EXPECT_EQ(form.title(), "Record Will Be Changed");
        EXPECT_FALSE(form.isEnabled("OK"));
    });
    open(
        FINADDREMARKS,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "");
            EXPECT_FALSE(form.isEnabled("OK"));
            form.press("Cancel");
        },
        WindowRequest::Delete);
    // Both remarks are still there after the delete request, as it could just be cancelled.
    EXPECT_EQ(
        query<int>("SELECT count(*) FROM QJADDITIONALREMARKS WHERE SiteID = $1 AND Sys = $2 AND App = 'IN'",
                   header.SiteID, header.Sys),
        2);
}

} // namespace
} // namespace kestramole
