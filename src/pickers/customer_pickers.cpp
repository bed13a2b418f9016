/*
 * Lets the user pick the customer that a document bills, sells, ships or taxes to, with one window
 * class that five exported functions run. Each function pairs a role, a constant that fixes the
 * filter, the opening customer and the captions, with the record type whose buffer takes the
 * choice. Building the window builds the query from the role, the document header in INTRANSHDR
 * and the login's entities. Highlighting a row then refreshes the panel and loads the customer for
 * the inquiry buttons. The buffers are shared with the caller, so the header must be filled before
 * a picker runs.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/suite/suite_windows.h"
#include "records/ARAREAE.h"
#include "records/ARCOLLECTOR.h"
#include "records/ARCUSTOMER.h"
#include "records/ARCUSTOMER2.h"
#include "records/ARCUSTOMER3.h"
#include "records/ARCUSTOMER4.h"
#include "records/ARCUSTOMERGROUPA.h"
#include "records/ARCUSTOMERGROUPB.h"
#include "records/ARCUSTOMERGROUPC.h"
#include "records/ARCUSTOMERGROUPD.h"
#include "records/ARGLGROUP.h"
#include "records/ARSALESREP.h"
#include "records/ARTABLENAMES.h"
#include "records/INTRANSHDR.h"
#include "records/QJCOUNTRY.h"
#include "records/QJDELIVERYMTD.h"
#include "records/QJFORWARDER.h"
#include "src/pickers/partner_panel.h"
#include "src/pickers/pickers.h"
#include "src/shared/login_entities.h"

namespace kestramole::pickers {
namespace {

/// The flag that keeps a customer out of a role's list.
enum class CustomerBlock { Receivables, Sales, Shipping, None };

/// What sets one customer picker apart from the others.
struct CustomerRole {
    const char* procedureName;
    const char* title;
    CustomerBlock excluded;
    /// Under AR_UseParentCustomer, only the customers whose parent is the document's bill-to.
    bool parentRule;
    /// The document's customer at which the list opens.
    Code<10> INTRANSHDR::*opensOn;
    /// The bill-to picker also reads the customer's forwarder, delivery method, collector and area.
    bool readsDeliveryAndCollection;
    int idWidth;
    int nameWidth;
    const char* nameTitle;
    const char* outstandingCaption;
};

// The parent rule is off here because it is measured against the bill-to, which is the very
// customer this picker chooses.
constexpr CustomerRole billTo{"SelectBillToCustomer",
                              "Select Bill To Customer",
                              CustomerBlock::Receivables,
                              false,
                              &INTRANSHDR::CustBillTo,
                              true,
                              46,
                              88,
                              "Customer Name",
                              "&Outstanding"};
constexpr CustomerRole sellTo{"SelectSellToCustomer",
                              "Select Sell To Customer",
                              CustomerBlock::Sales,
                              true,
                              &INTRANSHDR::CustSellTo,
                              false,
                              49,
                              88,
                              "Name",
                              "Outstanding"};
constexpr CustomerRole shipTo{"SelectARCustomer2",
                              "Select Ship To Customer",
                              CustomerBlock::Shipping,
                              true,
                              &INTRANSHDR::CustShipTo,
                              false,
                              49,
                              81,
                              "Name",
                              "&Outstanding"};
constexpr CustomerRole taxTo{"SelectTaxToCustomer1",
                             "Select Tax To Customer",
                             CustomerBlock::None,
                             true,
                             &INTRANSHDR::CustTaxTo,
                             false,
                             50,
                             73,
                             "Name",
                             "&Outstanding"};
// Differs from sellTo only in its procedure name and in leaving out the parent rule, so it lists
// customers of any parent whatever AR_UseParentCustomer says.
constexpr CustomerRole sellToProcess{"SelectSellToCustomer_Process",
                                     "Select Sell To Customer",
                                     CustomerBlock::Sales,
                                     false,
                                     &INTRANSHDR::CustSellTo,
                                     false,
                                     49,
                                     88,
                                     "Name",
                                     "Outstanding"};

// Stands in the status field until a customer is highlighted, and is also the fallback handed to
// creditStatusText().
constexpr auto initialStatus = "Credit Status";

/// The customers that a document may name in one role, with a panel of the highlighted one and the
/// receivables and sales inquiries about it. `Customer` is the buffer of the role, which hands back the
/// choice; the inquiries read the customer from the ARCUSTOMER buffer.
template <class Customer>
class CustomerPicker : public ListWindow {
public:
    // Keeps a reference to the role, not a copy, so the role must outlive the window; the
    // constants above do.
    explicit CustomerPicker(const CustomerRole& role)
        : ListWindow{role.procedureName, role.title}, role_{role}
    {
    }

private:
    // True for the ship-to picker alone, whose rows land directly in ARCUSTOMER. The highlighted
    // row is then already the record that the inquiries read, and refreshPanel() need not fetch it
    // again.
    static constexpr bool listsInquiredBuffer = std::is_same_v<Customer, ARCUSTOMER>;

    // Members are initialised in the order of their declaration. The role, the buffers and the
    // joined records must stay above `customers`, whose initialiser calls describeList() and reads
    // them, and above the entries bound to their fields.
    const CustomerRole& role_;
    Customer& customer = buffer<Customer>();
    ARCUSTOMER& inquired = buffer<ARCUSTOMER>();
    ARTABLENAMES& levelNames = buffer<ARTABLENAMES>();
    INTRANSHDR& header = buffer<INTRANSHDR>();
    // What the panel shows beside the customer, read with each row.
    QJCOUNTRY country;
    ARSALESREP rep;
    ARGLGROUP glGroup;
    ARCUSTOMERGROUPA groupA;
    ARCUSTOMERGROUPB groupB;
    ARCUSTOMERGROUPC groupC;
    ARCUSTOMERGROUPD groupD;
    QJFORWARDER forwarder;
    QJDELIVERYMTD deliveryMethod;
    ARCOLLECTOR collector;
    ARAREAE area;
    // The customer the panel was last refreshed for. It starts empty, so the first customer
    // highlighted brings a refresh.
    Code<10> lastShown;
    Text<20> statusText = initialStatus;

    Browse customers{customer, describeList()};

    Entry currency{"Currency ", customer.CurrencyID, "@s3", Shown};
    Entry address{"Address", customer.Address, "@s200", Shown};
    Entry city{"City", customer.City, "@s25", Shown};
    Entry state{"Province/State", customer.State, "@s25", Shown};
    Entry countryName{"Country", country.Name_, "@s25", Shown};
    Entry phones{"Phones", customer.Phones, "@s25", Shown};
    Entry creditLimit{"Credit Limit", customer.CreditLimit, "@n-21.2", Shown};
    // The credit limit is labelled with GLO.CCY1, not with the customer's own CurrencyID, which
    // has its own entry.
    Entry homeCurrency{"", GLO.CCY1, "@s3", Shown};
    Prompt ignoreMarker{"(Ignore)"};
    Entry creditStatus{"Credit Status", statusText, "@s20", Shown};
    Entry levelA{"String 1", groupA.Description, "@s40", Shown};
    Entry levelB{"String 3", groupB.Description, "@s40", Shown};
    Entry levelC{"String 5", groupC.Description, "@s40", Shown};
    Entry levelD{"String 7", groupD.Description, "@s40", Shown};
    Entry glGroupName{"GL Group", glGroup.Description, "@s40", Shown};
    Entry priceList{"Price List", customer.PriceID, "@s10", Shown};
    Entry repName{"Sales Rep.", rep.Name_, "@s25", Shown};
    // Shows the ID from the customer row itself, so it is filled in every role although only the
    // bill-to picker joins the area record.
    Entry areaID{"Area", customer.AreaID, "@s10", Shown};

    PushButton statementButton{"&Customer Statement", [this] { inquire(TCUSTSTATEMENT); }};
    PushButton advanceButton{"&Advance", [this] { inquire(TARADVANCE); }};
    PushButton outstandingButton{role_.outstandingCaption, [this] { inquire(TAR_OUTSTANDING); }};
    PushButton historyButton{"Sales &History", [this] { inquire(TM_SOHISTORY); }};
    PushButton outstandingOrderButton{"O&utstanding Order", [this] { inquire(TM_SOOUTSTANDING); }};

    Browse::Description describeList()
    {
        std::vector<Query::Join> joins = {
            {&country, same(country.CountryID, customer.CountryID)},
            {&rep, same(rep.SalesRepID, customer.SalesRepID)},
            {&glGroup, same(glGroup.ID, customer.GL_GroupID)},
            {&groupD, same(groupD.GroupD_ID, customer.GroupD_ID)},
            {&groupC, same(groupC.GroupC_ID, customer.GroupC_ID)},
            {&groupB, same(groupB.GroupB_ID, customer.GroupB_ID)},
            {&groupA, same(groupA.GroupA_ID, customer.GroupA_ID)},
        };
        if (role_.readsDeliveryAndCollection) {
            joins.push_back({&forwarder, same(forwarder.ForwarderID, customer.ForwarderID)});
            joins.push_back({&deliveryMethod, same(deliveryMethod.DeliveryMtdID, customer.DeliveryMtdID)});
            joins.push_back({&collector, same(collector.CollectorID, customer.CollectorID)});
            joins.push_back({&area, same(area.AreaID, customer.AreaID)});
        }
        return {
            .joins = std::move(joins),
            .columns =
                {
                    {"Customer ID", customer.CustID, "@s10", role_.idWidth},
                    {role_.nameTitle, customer.CustName, "@s50", role_.nameWidth},
                    {"Address", customer.Address, "@s200", 100},
                    {"Description", groupA.Description, "@s40", 160},
                },
            .filter = filter(),
            .sortEntries = {"Customer ID", "Customer Name", "Address", "Group A"},
        };
    }

    // Runs once, while the list is being described, so AR_UseParentCustomer is read when the
    // window is built and not for each row.
    Condition filter()
    {
        auto listed = notBlocked() && between(customer.GroupA_ID, GLO.FROMCUSTGROUP, GLO.TOCUSTGROUP) &&
                      visibleToLoginEntities(LimitedMasterData::Customers, customer.GL_GroupID);
        return role_.parentRule ? listed && childOfTheBillTo() : listed;
    }

    // A role looks at its own flag only. A customer with BlockSale_ 1 is missing from both sell-to
    // lists, yet the same flag does not keep it out of the bill-to or ship-to list.
    Condition notBlocked()
    {
        switch (role_.excluded) {
        case CustomerBlock::Receivables: return isNot(customer.BlockAR_, 1);
        case CustomerBlock::Sales: return isNot(customer.BlockSale_, 1);
        case CustomerBlock::Shipping: return isNot(customer.BlockShip_, 1);
        case CustomerBlock::None: break;
        }
        // An empty condition adds no restriction, so the tax-to list also offers customers that
        // are blocked in the other roles.
        return {};
    }

    /// Where customers are billed through a parent, a document's other customers are the bill-to's own.
    Condition childOfTheBillTo()
    {
        // With bill-to C100, setting 0 lists customers of any parent and 1 lists those whose
        // ParentID is C100; C100 itself appears only if it is its own parent. Another value, such
        // as 2, matches no customer and leaves the list empty.
        switch (config("AR_UseParentCustomer", "0").number()) {
        case 0: return {};
        case 1: return is(customer.ParentID, header.CustBillTo);
        default: return never();
        }
    }

    Layout layout() override
    {
        return Column{
            Row{locator, clearLocator, Stretch{}, sortList, reverseSort},
            customers,
            Row{
                Group{"ID",
                      {currency, address, city, state, countryName, phones,
                       Row{creditLimit, homeCurrency, ignoreMarker, Stretch{}}, creditStatus}},
                Group{"Grouping", {levelA, levelB, levelC, levelD, glGroupName, priceList, repName, areaID}},
            },
            Buttons{selectButton, statementButton, advanceButton, outstandingButton, historyButton,
                    outstandingOrderButton, exitButton},
        };
    }

    Answer init() override
    {
        // Read into a local record first, so that a failed fetch cannot disturb the names in the
        // shared buffer.
        ARTABLENAMES found;
        if (found.fetch(1)) levelNames = found; // without a row the names stay as this thread last read them
        // Stays hidden until refreshPanel() meets a customer whose IgnoreCL_ is 1.
        ignoreMarker.hide();
        return Answer::GoOn;
    }

    /// The list opens on the document's customer through the locator, read once.
    void prepared() override
    {
        // The role holds a pointer to a header field, so this one line reads CustBillTo for one
        // picker and CustShipTo for another.
        const auto& opensOn = header.*role_.opensOn;
        if (opensOn.empty()) {
            ListWindow::prepared();
            return;
        }
        keepCallersRows();
        locatorText = opensOn.str();
        customers.positionAt(locatorText); // shown in the locator, but the list keeps every row
        select(locator);
    }

    void opened() override
    {
        // Columns count from zero: 3 is the fourth one, the group A description. Adding or moving
        // a column in describeList() means changing this number too.
        customers.setColumnTitle(3, levelNames.GroupAName.str());
        // A level the company has not named shows its description without a label.
        levelA.setCaption(levelNames.GroupAName.str());
        levelB.setCaption(levelNames.GroupBName.str());
        levelC.setCaption(levelNames.GroupCName.str());
        levelD.setCaption(levelNames.GroupDName.str());
    }

    Answer takeNewSelection(Browse&) override
    {
        if (!customers.highlighted()) {
            // With no customer highlighted there is nobody to inquire about.
            lastShown.clear();
            // Clearing lastShown above belongs with this loop. If the same customer is highlighted
            // again, its ID then differs from lastShown and refreshPanel() sets the buttons anew;
            // otherwise they would stay disabled.
            for (auto* button : inquiryButtons()) button->disable();
            return Answer::GoOn;
        }
        // A selection event can come for the customer already shown; comparing the IDs saves
        // fetching the record again.
        if (customer.CustID != lastShown) refreshPanel();
        return Answer::GoOn;
    }

    /// The panel's other values come with the row; these follow the customer, and the inquiries read the
    /// whole record from the ARCUSTOMER buffer, also for the row highlighted when the list opens.
    void refreshPanel()
    {
        lastShown = customer.CustID;
        ignoreMarker.hide(customer.IgnoreCL_ != 1);
        statusText = std::string{creditStatusText(customer.CreditStatus, initialStatus)};
        // Must come before the block flags are read below, or the buttons would follow the
        // customer fetched earlier.
        if constexpr (!listsInquiredBuffer) inquired.fetch(customer.CustID);
        const bool salesBlocked = inquired.BlockSale_ == 1;
        // The flags are tested here as well as in the filter because a role's filter checks one
        // flag at most. A bill-to customer with BlockSale_ 1 and BlockAR_ 0 is listed with both
        // sales inquiries off and the three receivables inquiries on.
        historyButton.disable(salesBlocked);
        outstandingOrderButton.disable(salesBlocked);
        const bool receivablesBlocked = inquired.BlockAR_ == 1;
        outstandingButton.disable(receivablesBlocked);
        advanceButton.disable(receivablesBlocked);
        statementButton.disable(receivablesBlocked);
    }

    // A new inquiry button must be added here too, or it stays enabled when no customer is
    // highlighted.
    std::array<PushButton*, 5> inquiryButtons()
    {
        return {&statementButton, &advanceButton, &outstandingButton, &historyButton,
                &outstandingOrderButton};
    }

    // The inquiry gets no argument and works on what the ARCUSTOMER buffer holds, so it relies on
    // refreshPanel() having run for the highlighted customer.
    void inquire(void (*inquiry)())
    {
        update();
        inquiry();
        display();
    }
};

} // namespace
} // namespace kestramole::pickers

using namespace kestramole;

// The choice comes back in ARCUSTOMER3; the document header is read here but not changed.
extern "C" void SELECTBILLTOCUSTOMER()
{
    runWindow<pickers::CustomerPicker<ARCUSTOMER3>>(pickers::billTo);
}

// Shares the ARCUSTOMER4 buffer with SELECTSELLTOCUSTOMER_PROCESS, so a later run of either one
// works on the same record.
extern "C" void SELECTSELLTOCUSTOMER()
{
    runWindow<pickers::CustomerPicker<ARCUSTOMER4>>(pickers::sellTo);
}

// Despite the number in its name, this one hands back its choice in ARCUSTOMER. That is also the
// inquiry buffer, which the other pickers overwrite as the highlight moves.
extern "C" void SELECTARCUSTOMER2()
{
    runWindow<pickers::CustomerPicker<ARCUSTOMER>>(pickers::shipTo);
}

// The choice comes back in ARCUSTOMER2, the buffer whose number the ship-to function carries in
// its name.
extern "C" void SELECTTAXTOCUSTOMER1()
{
    runWindow<pickers::CustomerPicker<ARCUSTOMER2>>(pickers::taxTo);
}

extern "C" void SELECTSELLTOCUSTOMER_PROCESS()
{
    runWindow<pickers::CustomerPicker<ARCUSTOMER4>>(pickers::sellToProcess);
}
