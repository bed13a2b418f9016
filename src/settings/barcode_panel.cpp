/*
 * Builds one drop list per kind of document over the login's barcode modes, and a dual search box
 * that is enabled only while sales returns use barcodes of their own. Opening copies the values
 * and then applies that rule, each list gets the rule as its callback, and cancelling writes the
 * copy back. The table, the lists and the copy are matched by position.
 */
#include "src/settings/barcode_panel.h"

#include "platform/suite/globals.h"

namespace kestramole::settings {
namespace {

struct BarcodeKind {
    std::string_view caption;
    short Globals::*mode;
};

// The credit adjustment must stay at index 7, where creditAdjustments() takes it. The nine modes
// fill slots 0 to 8 of the copy and dual search the last, so another kind needs a longer copy.
constexpr BarcodeKind kinds[] = {
    {"Receiving:", &Globals::RECEIPTBC},
    {"Return to Supplier:", &Globals::RETURNTOSUPPBC},
    {"Shipment:", &Globals::SHIPMENTBC},
    {"Sales Return:", &Globals::SALESRETURNBC},
    {"Item Conversion:", &Globals::PRODUCTIONBC},
    {"Cost Simulation:", &Globals::PRODBUDGETBC},
    {"Debit Adjustment:", &Globals::DBADJBC},
    {"Credit Adjustment:", &Globals::CRADJBC},
    {"Location Transfer:", &Globals::TRANSFERLOCBC},
};

enum BarcodeMode : short { Deactivated = 0, ItemIDIsBarcode = 1, OwnBarcode = 2 };

const std::vector<Choice> barcodeModes{
    {"Deactivate Barcode", "0"}, {"ItemID = Barcode", "1"}, {"ItemID <> Barcode", "2"}};

} // namespace

BarcodePanel::BarcodePanel() : dualSearch{"Dual Search for Sales Return", GLO.DUALSEARCH}
{
    for (const auto& kind : kinds)
        modes.emplace_back(std::string{kind.caption}, GLO.*kind.mode, barcodeModes,
                           [this] { applyDualSearchRule(); });
}

Layout BarcodePanel::layout()
{
    std::vector<LayoutNode> rows(modes.begin(), modes.end());
    rows.emplace_back(dualSearch);
    return Column(std::move(rows));
}

void BarcodePanel::applyDualSearchRule()
{
    dualSearch.window().update();
    if (GLO.SALESRETURNBC == OwnBarcode) {
        dualSearch.enable();
        return;
    }
    GLO.DUALSEARCH = 0;
    dualSearch.disable();
}

void BarcodePanel::open()
{
    // The copy comes first because the rule may clear dual search: with sales return mode 1 and
    // dual search 1, the copy keeps 1, the login's value becomes 0, and Cancel restores 1.
    keepCopy();
    applyDualSearchRule();
}

Answer BarcodePanel::cancelWindow()
{
    for (std::size_t each = 0; each < std::size(kinds); ++each) GLO.*kinds[each].mode = copy[each];
    GLO.DUALSEARCH = copy.back();
    dualSearch.window().close(WindowResponse::Cancelled);
    return Answer::Handled;
}

void BarcodePanel::keepCopy()
{
    for (std::size_t each = 0; each < std::size(kinds); ++each) copy[each] = GLO.*kinds[each].mode;
    copy.back() = GLO.DUALSEARCH;
}

} // namespace kestramole::settings
