/*
 * Types into the customer, terms and representative fields of a stored sales return and checks
 * whether each entry is kept, put back, emptied or refused with a message. PartiesForm is a
 * HeaderForm reduced to these fields, with the rules under test in its CustomerRoles member.
 * ReturnParties prepares the rows, then opens the form for change and plays a story of keystrokes
 * on it. The form reads the type and parties in init, so a case sets its rows and settings before
 * it calls change.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/returns/return_parties.h"
#include "src/shared/header_form.h"
#include "src/shared/price_version.h"
#include "src/shared/trans_code.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

constexpr int demoReturn = 3; // SRJ00001 at Jakarta: Budi Karya's (C002) return of a shipped order, one line

/// A return's header with only its parties: the customers' rules as a return form holds them.
class PartiesForm : public HeaderForm {
public:
    // CustomerRoles can be handed the form itself because the HeaderForm base is complete before
    // members are initialised. No currency field is shown here, so currencyChosen has nothing to
    // do.
    PartiesForm()
        : HeaderForm{{.accessName = "fSalesReturn", .transCode = TransCode::SalesReturn},
                     "Update the INTransHdr File",
                     0,
                     {}},
          customers{*this,
                    returns::returnPartyPickers(),
                    returns::returnCustomers,
                    {.price = price, .currencyChosen = [] {}}}
    {
    }

    CustomerRoles customers;

    // The overrides for lines and locking are neutral, so a refusal seen in a story does not come
    // from them.
    void checkLinesAllowed() override {}
    std::vector<Control*> lockedControls() override { return {}; }
    WindowResponse updateLine(WindowRequest) override { return WindowResponse::Cancelled; }
    void refreshShown() override
    {
        // The shown names are read again before display, so that the screen does not draw those of
        // the former customers.
        customers.readShown();
        display();
    }

private:
    Layout layout() override { return Column{customers.layout(), customers.shippingLayout(), OkCancel{}}; }
    Answer init() override
    {
        rememberOpening();
        // The order matters from here on: the type is looked up by the header's TrType, and
        // whether prices come from a list is then taken from the type. Only a usePriceList of 1
        // counts; other values give 0.
        header.reload();
        type = DocumentType::of(header.TrType.str());
        price.usesPriceID = type.usePriceList == 1 ? 1 : 0;
        customers.readShown();
        customers.fillTerms();
        return Answer::GoOn;
    }
};

class ReturnParties : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        // An unapproved return, as a clerk changes it.
        execute("UPDATE INTRANSHDRAPPROVAL SET Approved = 0, ApprovedDate = NULL WHERE SiteID = 'JKT' AND "
                "Sys = $1",
                demoReturn);
        ASSERT_TRUE(header.fetch("JKT", demoReturn));
    }

    /// The return priced from the retail list, of a type that draws on no order.
    void pricedWithoutOrder()
    {
        execute("UPDATE QJTRTYPE SET UsePriceList = 1, UseOrder = 0, UseProject = 0 WHERE TrType = 'SRD'");
        execute("UPDATE INTRANSHDR SET TrType = 'SRD', PriceID = 'RETAIL', OrderNo = '' WHERE SiteID = 'JKT'"
                " AND Sys = $1",
                demoReturn);
        // The update went straight to the table, so the buffer would otherwise still hold the
        // former type, price list and order.
        header.reload();
    }

    // Opens the form on the fetched return and returns how the window was closed. The cases here
    // check the fields and the stored row instead.
    WindowResponse change(const Screen::Story& story)
    {
        return open([] { runWindow<PartiesForm>(); }, story, WindowRequest::Change);
    }

    // A reference to the shared record buffer and not a copy, so what SetUp fetches is there
    // without being passed to the form.
    INTRANSHDR& header = buffer<INTRANSHDR>();
};

TEST_F(ReturnParties, OnceItHasLinesTheReturnKeepsItsBillToCustomer)
{
    change([&](Screen form) {
        form.type("Bill To Customer:", "C001");
        form.expectMessage("Warning",
                           "Cannot change \"customer bill to\" whether sales return details is exists");
        EXPECT_EQ(form.value("Bill To Customer:"), "C002");
        EXPECT_EQ(form.value("TOP ID:"), "N30");
    });
}

TEST_F(ReturnParties, WithLinesASellToCustomerIsTakenOnlyWhenHeBuysFromTheSameList)
{
    pricedWithoutOrder();
    change([&](Screen form) {
        // C004 is refused and C002 put back before C003 is tried, so the second entry starts from
        // the original customer.
        form.type("Sell To:", "C004");
        form.expectMessage("Warning",
                           "Cannot change \"customer sell to\" because it is using different PriceID");
        EXPECT_EQ(form.value("Sell To:"), "C002");
        form.type("Sell To:", "C003");
        EXPECT_EQ(form.value("Sell To:"), "C003") << "C003 buys from the retail list too";
        form.press("OK");
    });
    // Read back from the database, to show that OK stored the new customer and did not just
    // display it.
    EXPECT_EQ(reload(header).CustSellTo, "C003");
}

TEST_F(ReturnParties, WithLinesASellToWithoutAPriceListIsRefused)
{
    pricedWithoutOrder();
    // C003 is the customer accepted in the case before, so the missing list is the only reason for
    // the refusal.
    execute("UPDATE ARCUSTOMER SET PriceID = NULL WHERE CustID = 'C003'");
    change([&](Screen form) {
        form.type("Sell To:", "C003");
        form.expectMessage("Warning", "This transaction has no Price ID");
        EXPECT_EQ(form.value("Sell To:"), "C002");
    });
}

TEST_F(ReturnParties, UnderAnOrderWithLinesTheSellToStays)
{
    // The return keeps its type SRJ and its order here, as pricedWithoutOrder is not called.
    // Without an order C003 can be accepted, but under one the sell-to is put back.
    execute("UPDATE QJTRTYPE SET UsePriceList = 1 WHERE TrType = 'SRJ'");
    change([&](Screen form) {
        form.type("Sell To:", "C003");
        form.expectMessage("Warning", "Cannot change \"customer sell to\" in use order transaction");
        EXPECT_EQ(form.value("Sell To:"), "C002");
    });
}

TEST_F(ReturnParties, AnEmptiedShipToComesBackAndAStrangerIsRefused)
{
    setConfig("AR_UseParentCustomer", "1");
    change([&](Screen form) {
        // An emptied field and a wrong customer end differently: the first falls back to C002, the
        // second leaves the field blank with the focus on it.
        form.type("Ship To:", "");
        EXPECT_EQ(form.value("Ship To:"), "C002");
        form.type("Ship To:", "C003");
        EXPECT_EQ(form.value("Ship To:"), "C003") << "a child of the bill-to customer";
        form.type("Ship To:", "C001");
        EXPECT_EQ(form.value("Ship To:"), "") << "another customer's child";
        EXPECT_TRUE(form.hasFocus("Ship To:"));
        form.type("Tax To:", "C005");
        EXPECT_EQ(form.value("Tax To:"), "");
    });
}

TEST_F(ReturnParties, AShipToThatTakesNoGoodsIsEmptied)
{
    change([&](Screen form) {
        // The parent setting is left alone here. The same customer is tried in both fields, which
        // shows that the rule on taking goods belongs to the ship-to only.
        form.type("Ship To:", "C009");
        EXPECT_EQ(form.value("Ship To:"), "");
        form.type("Tax To:", "C009");
        EXPECT_EQ(form.value("Tax To:"), "C009") << "tax is reported under a customer that takes no goods";
    });
}

TEST_F(ReturnParties, WherePairedOnlyTheBillTosOwnRepresentativeMaySell)
{
    setConfig("AR_UseMultiSalesRepCust", "1");
    change([&](Screen form) {
        // AGUS is not paired with the bill-to customer C002, while RINA is. The refused name is
        // cleared and the focus stays, so that another can be typed at once.
        form.type("Sales Rep.:", "AGUS");
        EXPECT_EQ(form.value("Sales Rep.:"), "");
        EXPECT_TRUE(form.hasFocus("Sales Rep.:"));
        form.type("Sales Rep.:", "RINA");
        EXPECT_EQ(form.value("Sales Rep.:"), "RINA");
    });
}

TEST_F(ReturnParties, TermsWithABlockedRepresentativeGiveWayToTheFirstTermsAndTheirDays)
{
    setConfig("AR_UseSalesRepCustTOP", "1");
    execute("UPDATE ARSALESREPDTL SET Blocked = 1 WHERE SalesRepID = 'RINA'");
    pricedWithoutOrder();
    // Must come after pricedWithoutOrder, which sets UsePriceList to 1 for the same type.
    execute("UPDATE QJTRTYPE SET UsePriceList = 0 WHERE TrType = 'SRD'");
    // Without lines, the rules that protect a return already holding some do not come into play.
    execute("DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", demoReturn);
    change([&](Screen form) {
        // N60 leads to the blocked RINA, so the form warns and falls back to N30. The days and the
        // representative must follow the terms, giving 30 and DEWI rather than a mixture of both.
        form.chooseEntry("TOP ID:", "N60");
        form.expectMessage("Warning", "Sales Rep can not be chosen, because in blocked");
        EXPECT_EQ(form.value("TOP ID:"), "N30");
        EXPECT_EQ(form.value("TOP days:"), "30");
        EXPECT_EQ(form.value("Sales Rep.:"), "DEWI");
    });
}

} // namespace
} // namespace kestramole
