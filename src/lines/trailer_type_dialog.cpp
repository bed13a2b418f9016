#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/APSUPPLIER.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJPERIOD.h"
#include "src/lines/lines.h"
#include "src/pickers/pickers.h"
#include "src/shared/trans_code.h"

namespace kestramole::lines {
namespace {

/// How a trailer line is accounted, as its `TrailerType` holds it.
enum TrailerType : short { Normal = 0, InventoryAccount = 1, OtherSupplierAccount = 2 };

std::vector<Choice> trailerTypesOf(short transCode)
{
    // A shipment's trailer never goes to the inventory account: only receivings bring goods in.
    if (transCode == TransCode::Shipment)
        return {{"Normal", "0"}, {"Use AP Temporary Account from Other Supplier", "2"}};
    return {{"Normal", "0"},
            {"Use Inventory Account", "1"},
            {"Use AP Temporary Account from Other Supplier", "2"}};
}

/// The trailer type of the line in the buffer, and the other supplier whose account it may use.
class TrailerTypeDialog : public Window {
public:
    TrailerTypeDialog() : Window{"fINTrailerType", "Update Trailer Type"}
    {
        supplierName.tip = "Supplier Name";
    }

private:
    INTRANSDTL& line = buffer<INTRANSDTL>();
    const INTRANSHDR& header = buffer<INTRANSHDR>();
    const QJPERIOD& period = buffer<QJPERIOD>();
    short usesOtherSupplier_ = 0;
    Text<200> supplierName_;

    DropList trailerType{"Trailer Type:", line.TrailerType, {}, [this] { return chooseType(); }};
    CheckBox otherSupplier{" Use Other Supplier", usesOtherSupplier_, [this] { return switchSupplier(); }};
    Panel supplierGroup{""};
    Entry supplierID{"Supplier ID:", line.ReserveID, "@s10", [this] { return checkSupplier(); }};
    PushButton lookUpSupplier{
        "...", [this] { lookUp(supplierID, buffer<APSUPPLIER>().SuppID, SELECTSUPPID_RESERVE); }};
    Entry supplierName{"", supplierName_, "@s50", ReadOnly | Skip};
    PushButton exit{"E&xit", [this] { return leave(); }};

    Layout layout() override
    {
        return Column{trailerType, otherSupplier,
                      Group{supplierGroup, {Row{supplierID, lookUpSupplier}, supplierName}}, Buttons{exit}};
    }

    bool needsSupplier() const
    {
        return line.TrailerType == InventoryAccount || line.TrailerType == OtherSupplierAccount;
    }

    Answer init() override
    {
        trailerType.setChoices(trailerTypesOf(header.TransCode));
        if (const auto label = config("QJ_ReserveIDLabel", "").text(); !label.empty())
            supplierID.setCaption(label);

        if (line.TrailerType == Normal) {
            usesOtherSupplier_ = 0;
            otherSupplier.hide();
        } else if (request() == WindowRequest::Insert) {
            // A new line that uses the inventory account asks for its supplier at once.
            usesOtherSupplier_ = line.TrailerType == InventoryAccount ? 1 : 0;
        } else if (needsSupplier()) {
            usesOtherSupplier_ = line.ReserveID.empty() ? 0 : 1;
            // The line keeps the supplier it names, even one no longer on file, whose name is then blank.
            APSUPPLIER supplier;
            if (supplier.fetch(line.ReserveID)) supplierName_ = supplier.SuppName;
        }
        showSupplierGroup();

        const bool locked =
            header.Approved == 1 || header.Void_ == 1 || period.Closed == 1 || period.Closed == 2;
        for (Control* control : std::initializer_list<Control*>{&trailerType, &supplierID, &lookUpSupplier})
            control->disable(locked);
        return Answer::GoOn;
    }

    /// A line that uses no other supplier names none.
    void kill() override
    {
        if (usesOtherSupplier_ == 0) line.ReserveID.clear();
    }

    void showSupplier(const Code<10>& id)
    {
        APSUPPLIER supplier;
        if (supplier.fetch(id)) {
            line.ReserveID = supplier.SuppID;
            supplierName_ = supplier.SuppName;
        } else {
            line.ReserveID.clear();
            supplierName_.clear();
        }
    }

    void showSupplierGroup()
    {
        supplierGroup.hide(usesOtherSupplier_ != 1);
        if (usesOtherSupplier_ == 1) return;
        line.ReserveID.clear();
        supplierName_.clear();
    }

    Answer chooseType()
    {
        if (acceptingAll()) return Answer::GoOn;
        switch (line.TrailerType) {
        case Normal:
            otherSupplier.hide();
            usesOtherSupplier_ = 0;
            showSupplierGroup();
            break;
        case InventoryAccount:
            otherSupplier.unhide();
            usesOtherSupplier_ = 1;
            supplierGroup.unhide();
            break;
        case OtherSupplierAccount:
            // The supplier that was chosen stays at hand until the switch is ticked again.
            otherSupplier.unhide();
            usesOtherSupplier_ = 0;
            supplierGroup.hide();
            break;
        default: break;
        }
        display();
        return Answer::GoOn;
    }

    Answer switchSupplier()
    {
        if (acceptingAll()) return Answer::GoOn;
        showSupplierGroup();
        display();
        return Answer::GoOn;
    }

    /// An unknown supplier is dropped without a word; the picker is at hand beside the entry.
    Answer checkSupplier()
    {
        if (acceptingAll()) return Answer::GoOn;
        showSupplier(line.ReserveID);
        display();
        return Answer::GoOn;
    }

    Answer leave()
    {
        if (needsSupplier() && usesOtherSupplier_ == 1 && line.ReserveID.empty()) {
            select(supplierID);
            return Answer::Handled;
        }
        close(request() == WindowRequest::Select ? WindowResponse::Cancelled : WindowResponse::Completed);
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::lines

extern "C" void FINTRAILERTYPE()
{
    kestramole::runWindow<kestramole::lines::TrailerTypeDialog>();
}
