#include "platform/suite/globals.h"
#include "platform/suite/suite_windows.h"
#include "records/APGLGROUP.h"
#include "records/APSUPPLIER.h"
#include "records/APSUPPLIERGROUPA.h"
#include "records/APSUPPLIERGROUPB.h"
#include "records/APTABLENAMES.h"
#include "records/INTRANSDTL.h"
#include "records/QJCOUNTRY.h"
#include "records/QJDELIVERYMTD.h"
#include "src/pickers/partner_panel.h"
#include "src/pickers/pickers.h"
#include "src/shared/login_entities.h"

namespace kestramole::pickers {
namespace {

constexpr auto initialStatus = "-";

/// The suppliers that may deliver a trailer line's goods, with a panel of the highlighted one and the
/// payables and purchase inquiries about it, which read the supplier from the APSUPPLIER buffer.
class SupplierPicker : public ListWindow {
public:
    SupplierPicker() : ListWindow{"SelectSuppID_Reserve", "Select Supplier"} {}

private:
    APSUPPLIER& supplier = buffer<APSUPPLIER>();
    APTABLENAMES& levelNames = buffer<APTABLENAMES>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
    // What the panel shows beside the supplier, read with each row.
    QJDELIVERYMTD deliveryMethod;
    QJCOUNTRY country;
    APSUPPLIERGROUPB groupB;
    APSUPPLIERGROUPA groupA;
    APGLGROUP glGroup;
    Code<10> lastShown;
    Text<20> statusText = initialStatus;

    Browse suppliers{
        supplier,
        {
            .joins =
                {
                    {&deliveryMethod, same(deliveryMethod.DeliveryMtdID, supplier.DeliveryMtdID)},
                    {&country, same(country.CountryID, supplier.CountryID)},
                    {&groupB, same(groupB.GroupB_ID, supplier.GroupB_ID)},
                    {&groupA, same(groupA.GroupA_ID, supplier.GroupA_ID)},
                    {&glGroup, same(glGroup.ID, supplier.GL_GroupID)},
                },
            .columns =
                {
                    {"Supplier ID", supplier.SuppID, "@s10", 45},
                    {"Supplier Name", supplier.SuppName, "@s50", 80},
                    {"Address", supplier.Address, "@s200", 80},
                    {"Description", groupA.Description, "@s40", 80},
                },
            .filter = isNot(supplier.BlockReceive_, 1) &&
                      visibleToLoginEntities(LimitedMasterData::Suppliers, supplier.GL_GroupID),
            .sortEntries = {"Supplier ID", "Supplier Name", "Address", "Group A"},
        }};

    Entry address{"Address", supplier.Address, "@s200", Shown};
    Entry currency{"Currency ID", supplier.CurrencyID, "@s3", Shown};
    Entry city{"City", supplier.City, "@s25", Shown};
    Entry state{"Province/State", supplier.State, "@s25", Shown};
    Entry countryName{"Country", country.Name_, "@s25", Shown};
    Entry phones{"Phones", supplier.Phones, "@s25", Shown};
    Entry homeCurrency{"Credit Limit", GLO.CCY1, "@s3", Shown};
    Entry creditLimit{"", supplier.CreditLimit, "@n-21.2", Shown};
    Prompt ignoreMarker{"(Ignore)"};
    Entry creditStatus{"Credit Status", statusText, "@s20", Shown};
    Entry levelA{"String 1", groupA.Description, "@s40", Shown};
    Entry levelB{"String 2", groupB.Description, "@s40", Shown};
    Entry glGroupName{"GL Grouping", glGroup.Description, "@s40", Shown};
    Entry priceGroup{"Price ID", supplier.PriceGroupID, "@s10", Shown};

    PushButton statementButton{"&Supplier Statement", [this] { inquire(TSUPPSTATEMENT); }};
    PushButton advanceButton{"&Advance", [this] { inquire(TAPADVANCE); }};
    PushButton outstandingButton{"&Outstanding", [this] { inquire(TAP_OUTSTANDING); }};
    PushButton historyButton{"Purchase &History", [this] { inquire(TM_POHISTORY); }};
    PushButton outstandingOrderButton{"O&utstanding Order", [this] { inquire(TM_POOUTSTANDING); }};

    Layout layout() override
    {
        return Column{
            Row{locator, clearLocator, Stretch{}, sortList, reverseSort},
            suppliers,
            Row{
                Group{" ID ",
                      {address, currency, city, state, countryName, phones,
                       Row{homeCurrency, creditLimit, ignoreMarker, Stretch{}}, creditStatus}},
                Group{" Grouping ", {levelA, levelB, glGroupName, priceGroup, Stretch{}}},
            },
            Buttons{selectButton, statementButton, advanceButton, outstandingButton, historyButton,
                    outstandingOrderButton, exitButton},
        };
    }

    Answer init() override
    {
        APTABLENAMES found;
        if (found.fetch(1)) levelNames = found; // without a row the names stay as this thread last read them
        ignoreMarker.hide();
        return Answer::GoOn;
    }

    /// The list opens on the line's supplier through the locator, read once.
    void prepared() override
    {
        if (line.ReserveID.empty()) {
            ListWindow::prepared();
            return;
        }
        keepCallersRows();
        locatorText = line.ReserveID.str();
        suppliers.positionAt(locatorText); // shown in the locator, but the list keeps every row
        select(locator);
    }

    void opened() override
    {
        suppliers.setColumnTitle(3, levelNames.GroupAName.str());
        // A level the company has not named shows its description without a label.
        levelA.setCaption(levelNames.GroupAName.str());
        levelB.setCaption(levelNames.GroupBName.str());
    }

    Answer takeNewSelection(Browse&) override
    {
        if (!suppliers.highlighted()) {
            // With no supplier highlighted there is nobody to inquire about.
            lastShown.clear();
            for (auto* button : {&statementButton, &advanceButton, &outstandingButton, &historyButton,
                                 &outstandingOrderButton})
                button->disable();
            return Answer::GoOn;
        }
        if (supplier.SuppID != lastShown) refreshPanel();
        return Answer::GoOn;
    }

    /// The list reads the whole supplier record, so the block flags and the inquiries need no other read.
    void refreshPanel()
    {
        lastShown = supplier.SuppID;
        ignoreMarker.hide(supplier.IgnoreCL_ != 1);
        statusText = std::string{creditStatusText(supplier.CreditStatus, initialStatus)};
        const bool purchaseBlocked = supplier.BlockPurchase_ == 1;
        historyButton.disable(purchaseBlocked);
        outstandingOrderButton.disable(purchaseBlocked);
        const bool payablesBlocked = supplier.BlockAP_ == 1;
        advanceButton.disable(payablesBlocked);
        outstandingButton.disable(payablesBlocked);
        statementButton.disable(payablesBlocked);
    }

    void inquire(void (*inquiry)())
    {
        update();
        inquiry();
        display();
    }
};

} // namespace
} // namespace kestramole::pickers

extern "C" void SELECTSUPPID_RESERVE()
{
    kestramole::runWindow<kestramole::pickers::SupplierPicker>();
}
