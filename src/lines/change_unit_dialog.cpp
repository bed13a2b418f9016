#include "platform/data/sql.h"
#include "platform/suite/settings.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"
#include "records/INITEM.h"
#include "records/INTRANSDTL.h"
#include "src/lines/lines.h"
#include "src/shared/conversion.h"

#include <fmt/format.h>

#include <optional>

namespace kestramole::lines {
namespace {

const Sql unitsOfSet{"SELECT UnitID FROM INUNITSETDTL WHERE UnitSetID = $1 ORDER BY UnitSetID, UnitID"};

/// What bounds a line's quantity, in the item's inventory unit.
struct QuantityLimits {
    /// 1 when the location may run short of stock, 0 when it may not; any other value bounds nothing.
    short allowNegative = 0;
    Decimal order;
    Decimal available;
};

using Refusal = std::optional<std::string>;

/// An outgoing line may take what the location holds; beyond that, a location that may run short lets
/// the order's outstanding quantity through, and one that may not refuses, naming the tighter bound.
Refusal outgoingRefusal(const QuantityLimits& limits, const Decimal& quantity, std::string_view unit)
{
    if (quantity <= limits.available) return std::nullopt;
    const auto beyondOrder = translatedWith("Maximum quantity order = {} {}", limits.order.text(), unit);
    switch (limits.allowNegative) {
    case 0:
        if (quantity > limits.order) return beyondOrder;
        return translatedWith(
            "Item's quantity in this location is not enough.|Maximum available quantity = {} {}",
            limits.available.text(), unit);
    case 1: return quantity > limits.order ? Refusal{beyondOrder} : std::nullopt;
    default: return std::nullopt;
    }
}

/// An incoming line may bring back what is still returnable.
Refusal incomingRefusal(const QuantityLimits& limits, const Decimal& quantity, std::string_view unit)
{
    if (quantity <= limits.order) return std::nullopt;
    return translatedWith("Receive quantity larger than order quantity ({} {})", limits.order.text(), unit);
}

/// How the dialog of an outgoing line differs from that of an incoming one.
struct ChangeUnitKind {
    std::string_view procedure;
    std::string_view quantityCaption;
    /// The setting that asks for four decimals of the quantity.
    std::string_view quantityFormat;
    Refusal (*refusal)(const QuantityLimits&, const Decimal& quantity, std::string_view unit);
};

const ChangeUnitKind outgoingLine{"ChangeUnitIDOut", "Qty:", "IN_QtyFormat3", outgoingRefusal};
const ChangeUnitKind incomingLine{"ChangeUnitIDIn", "Qty :", "IN_QtyFormat4", incomingRefusal};

/// The line's quantity typed in another unit of the item's set, which OK turns into the line's own unit
/// and the inventory unit. The line form saves the line; Cancel leaves it as it was.
class ChangeUnitDialog : public Form {
public:
    ChangeUnitDialog(const ChangeUnitKind& kind, QuantityLimits limits, const Code<5>& unitSet,
                     const Code<5>& inventoryUnit)
        : Form{std::string{kind.procedure}, "Change Unit", buffer<INTRANSDTL>()}, kind_{kind},
          limits_{limits}, unitSet_{unitSet}, inventoryUnit_{inventoryUnit}
    {
        captions = {"Change Unit", "Change Unit", "Change Unit"};
        okClosesView = true;
        historyFields = {line.ShippingQty, line.ShippingUnit};
    }

private:
    const ChangeUnitKind& kind_;
    QuantityLimits limits_;
    Code<5> unitSet_;
    Code<5> inventoryUnit_;
    INTRANSDTL& line = buffer<INTRANSDTL>();
    /// The unit in which the quantity shown was typed.
    Code<5> shownUnit_;
    /// The quantity last typed was beyond the limits: OK waits for one within them.
    bool quantityRefused_ = false;
    Record::Saved beforeDialog_;

    Entry quantity{std::string{kind_.quantityCaption}, line.ShippingQty, "@n25.2",
                   [this] { return checkQuantity(); }};
    DropList unit{"Unit ID:", line.ShippingUnit, {}, [this] { return convertToChosenUnit(); }};

    Layout layout() override { return Column{quantity, unit, OkCancel{}}; }

    Answer init() override
    {
        beforeDialog_ = line.saved();
        // A line whose quantity was never typed in another unit shows its own.
        if (line.ShippingUnit.empty()) line.ShippingUnit = line.UnitID;
        if (line.ShippingQty.isZero()) line.ShippingQty = line.QT;
        shownUnit_ = line.ShippingUnit;
        quantity.setPicture(config(kind_.quantityFormat, "2").text() == "4" ? "@n25.4" : "@n25.2");
        unit.setChoices(choicesFrom(unitsOfSet.run(unitSet_)));
        return Answer::GoOn;
    }

    Answer checkQuantity()
    {
        if (acceptingAll()) return Answer::GoOn;
        const auto inInventoryUnit =
            convertUnit(unitSet_, line.ShippingUnit, inventoryUnit_, line.ShippingQty);
        // The messages name the unit of the item that the line form holds.
        const auto refusal = kind_.refusal(limits_, inInventoryUnit, buffer<INITEM>().Inventory_Unit.str());
        quantityRefused_ = refusal.has_value();
        if (!refusal) return Answer::GoOn;
        message(*refusal, "Warning", Icon::Information);
        line.ShippingQty = 0_d;
        return stayOn(quantity);
    }

    /// The quantity shown keeps its size in the unit chosen, and is checked again in it.
    Answer convertToChosenUnit()
    {
        if (acceptingAll()) return Answer::GoOn;
        line.ShippingQty = convertUnit(unitSet_, shownUnit_, line.ShippingUnit, line.ShippingQty);
        shownUnit_ = line.ShippingUnit;
        display();
        post(quantity);
        return Answer::GoOn;
    }

    Answer takeCompleted() override
    {
        // OK pressed on a quantity just refused does not take the nothing that the refusal left.
        if (quantityRefused_) return stayOn(quantity);
        line.QT = convertUnit(unitSet_, line.ShippingUnit, line.UnitID, line.ShippingQty);
        // Straight from what was typed, so that the stock and lot checks of the line form do not count a
        // quantity rounded twice.
        line.Qty = convertUnit(unitSet_, line.ShippingUnit, inventoryUnit_, line.ShippingQty);
        return Answer::GoOn;
    }

    /// The line form writes the line, with all else the clerk changes on it; a new line is not stored yet.
    void save() override {}

    void cancelled() override { line.restore(beforeDialog_); }
};

/// The dialog changes the line that the form holds, whatever request the form passes, unless the form
/// only shows it.
void runAsChange(const std::function<void()>& dialog)
{
    if (GLOBALREQUEST != WindowRequest::View) GLOBALREQUEST = WindowRequest::Change;
    dialog();
}

Code<5> codeOf(const char* text)
{
    return Code<5>{std::string_view{text ? text : ""}};
}

} // namespace
} // namespace kestramole::lines

using namespace kestramole;

extern "C" void CHANGEUNITIDOUT(short allowNegative, double maxOrderQty, double availableQty,
                                const char* unitSetID, const char* invUnitID)
{
    const lines::QuantityLimits limits{allowNegative, Decimal::fromReal(maxOrderQty),
                                       Decimal::fromReal(availableQty)};
    lines::runAsChange([&] {
        runWindow<lines::ChangeUnitDialog>(lines::outgoingLine, limits, lines::codeOf(unitSetID),
                                           lines::codeOf(invUnitID));
    });
}

extern "C" void CHANGEUNITIDIN(double maxQty, const char* unitSetID, const char* invUnitID)
{
    const lines::QuantityLimits limits{0, Decimal::fromReal(maxQty), {}};
    lines::runAsChange([&] {
        runWindow<lines::ChangeUnitDialog>(lines::incomingLine, limits, lines::codeOf(unitSetID),
                                           lines::codeOf(invUnitID));
    });
}
