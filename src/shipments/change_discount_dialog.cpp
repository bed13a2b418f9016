/*
 * Shows the invoice discount of the shipment header in the shared buffer twice, as it was and as
 * it is being changed. The exported function at the end turns the caller's old values into
 * decimals and runs the window with them. The old side displays that private copy read-only, while
 * the new side edits the header itself. What the user agrees to on opening is kept in a flag and
 * reaches the header only when the form primes its update.
 */
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "records/INTRANSHDR.h"
#include "src/shipments/header_discount.h"
#include "src/shipments/shipments.h"

namespace kestramole::shipments {
namespace {

/// The discount as it stood when the user asked to change it.
struct OldDiscount {
    short usesPercentages = 0;
    Amount amount;
    Percent percentage1;
    Percent percentage2;
    Percent percentage3;
    Percent percentage4;
    Percent percentage5;
};

class ChangeDiscountDialog : public Form {
public:
    ChangeDiscountDialog(short useOrder, short orderKind, OldDiscount old)
        : Form{"ChangeHdrPrice2", "Change Invoice Discount", buffer<INTRANSHDR>()},
          orderBased_{isOrderBased(useOrder, orderKind)}, old_{old}
    {
        captions = {"Change Invoice Discount", "Change Invoice Discount", "Change Invoice Discount"};
        ok.setCaption("E&xit");
        cancel.hide();
    }

private:
    bool orderBased_;
    bool changesByHand_ = false;
    // Declared ahead of the entries below because their initializers take its members, and C++
    // initializes members in the order of declaration.
    OldDiscount old_;
    INTRANSHDR& header = buffer<INTRANSHDR>();

    CheckBox oldUsesPercentages{"Use Percentage", old_.usesPercentages, Disabled};
    Panel oldGroup{""};
    Entry oldPercentage1{"Percentage:", old_.percentage1, "@n10.2", ReadOnly, Skip};
    Entry oldPercentage2{"", old_.percentage2, "@n10.2", ReadOnly, Skip};
    Entry oldPercentage3{"", old_.percentage3, "@n10.2", ReadOnly, Skip};
    Entry oldPercentage4{"", old_.percentage4, "@n10.2", ReadOnly, Skip};
    Entry oldPercentage5{"", old_.percentage5, "@n10.2", ReadOnly, Skip};
    Entry oldAmount{"Discount Amount:", old_.amount, "@n-21.2", ReadOnly, Skip};
    HeaderDiscount discount{*this, header, {"Use Percentage", "", "Discount Amount:"}};

    Layout layout() override
    {
        return Column{Row{Group{"  Old Value  ",
                                {oldUsesPercentages,
                                 Group{oldGroup,
                                       {Row{oldPercentage1, oldPercentage2, oldPercentage3, oldPercentage4,
                                            oldPercentage5}}},
                                 oldAmount}},
                          Group{"  New Value  ", {discount.layout()}}},
                      OkCancel{}};
    }

    Answer init() override
    {
        // Only an order-based header that is neither approved nor void raises the question, and
        // any answer but Yes refuses to open the window. For the others the flag stays false, so
        // saving leaves INVDISCCHANGED as it was.
        if (orderBased_ && header.Approved != 1 && header.Void_ != 1) {
            if (message("Invoice Discount will be reallocated to each item.|All previous discount will be "
                        "overwritten.|Do you want to continue?",
                        "Question", Icon::Question, Button::Yes | Button::No) != Button::Yes)
                return Answer::Refused;
            changesByHand_ = true;
        }
        // Where no base can be had for the header, the new discount works from a base of zero.
        discount.base = discountBase(header).value_or(Amount{});
        discount.enableByFlag();
        return Answer::GoOn;
    }

    // Marked only once the form has noted the header as it came, so that leaving the dialog without
    // saving gives the calling form back exactly what it held.
    Answer primeUpdate() override
    {
        // The lines take their share of the new discount from the header from now on.
        if (changesByHand_) header.INVDISCCHANGED = 1;
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::shipments

using namespace kestramole;

// C linkage keeps the exported name unmangled. The first and last parameters together decide
// whether the document is order-based; the rest are the old discount, handed over by value so that
// edits to the header cannot alter what the old side shows.
extern "C" void CHANGEHDRPRICE2(short useOrder, short oldUsesPercentages, double oldAmount,
                                double oldPercentage1, double oldPercentage2, double oldPercentage3,
                                double oldPercentage4, double oldPercentage5, short orderKind)
{
    // The values arrive as binary reals, while OldDiscount holds decimal amounts and percentages.
    const auto exact = [](double real) { return Decimal::fromReal(real); };
    runWindow<shipments::ChangeDiscountDialog>(
        useOrder, orderKind,
        shipments::OldDiscount{oldUsesPercentages, exact(oldAmount), exact(oldPercentage1),
                               exact(oldPercentage2), exact(oldPercentage3), exact(oldPercentage4),
                               exact(oldPercentage5)});
}
