#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "records/INTRANSHDR.h"
#include "records/QJPERIOD.h"
#include "records/QJTRTYPE.h"
#include "records/VSUMINTRANSDTL.h"
#include "src/shared/approval_checks.h"
#include "src/shared/server_calls.h"
#include "src/shipments/header_discount.h"
#include "src/shipments/shipments.h"

namespace kestramole::shipments {
namespace {

const Sql largestBracket{"SELECT max(Amount) FROM ININVOICEDISCOUNT WHERE PriceID = $1 AND TOP_ID = $2 "
                         "AND Amount <= $3"};
const Sql detailsApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};

bool periodClosed(const QJPERIOD& period)
{
    return period.Closed == 1 || period.Closed == 2;
}

/// The arguments that the header forms pass: how the document's type prices and orders, and how the
/// header form itself was opened.
struct DocumentKind {
    short usePriceID;
    short priceVersionHeld;
    short useOrder;
    WindowRequest headerRequest;
    short orderKind;

    bool orderBased() const { return isOrderBased(useOrder, orderKind); }
    bool pricedFromList(const INTRANSHDR& header) const
    {
        return usePriceID == 1 && !orderBased() && header.INVDISCCHANGED == 0;
    }
};

class InvoiceDiscountForm : public Form {
public:
    explicit InvoiceDiscountForm(DocumentKind kind)
        : Form{"FINInvDisc", "Invoice Discount", buffer<INTRANSHDR>()}, kind_{kind}
    {
        const auto caption = kind_.orderBased() && header.INVDISCCHANGED == 1
                                 ? "Invoice Discount has been modified !!!"
                                 : "Invoice Discount";
        captions = {caption, caption, caption};
        ok.setCaption("E&xit");
        cancel.hide();
    }

private:
    DocumentKind kind_;
    INTRANSHDR& header = buffer<INTRANSHDR>();
    QJPERIOD period;

    Panel fields{""};
    HeaderDiscount discount{
        *this, header, {"Use Percentage Discount", "Percentage Discount", "Discount Amt:"}};
    PushButton changeDiscount{"Change Discount", [this] { changeByHand(); }};

    Layout layout() override
    {
        return Column{Group{fields, {discount.layout()}}, Buttons{changeDiscount, ok, cancel}};
    }

    bool unapprovedAndValid() const { return header.Approved != 1 && header.Void_ != 1; }

    Answer init() override
    {
        period.fetch(GLO.CURRENTPERIOD);
        const bool locked = !unapprovedAndValid() || periodClosed(period) || kind_.pricedFromList(header) ||
                            kind_.orderBased() ||
                            askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1;
        if (locked) discount.lock();

        const auto base = discountBase(header);
        if (kind_.pricedFromList(header)) {
            changeDiscount.hide();
            discount.usesPercentages.disable();
            discount.base = base.value_or(Amount{});
            if (bracket() == 0_d) return notAvailable();
        } else {
            if (!base) return notAvailable();
            discount.base = *base;
            changeDiscount.hide(!(kind_.orderBased() && unapprovedAndValid() && !periodClosed(period)));
        }

        QJTRTYPE type;
        type.fetch(header.TrType);
        fields.disable(config("MixItemBonus", "0").isOn() && (type.UseOrder == 1 || type.UseOrder == 2));
        discount.enableByFlag();
        return Answer::GoOn;
    }

    /// The largest invoice-discount bracket of the header's price list and terms that the base reaches;
    /// 0 when there is none or the question failed.
    Decimal bracket()
    {
        try {
            return largestBracket.value<Decimal>(header.PriceID, header.TOP_ID, discount.base);
        } catch (const DatabaseError& error) {
            showFileError(error.what());
            return 0_d;
        }
    }

    Answer notAvailable()
    {
        warn("Invoice Discount is not available");
        return Answer::Refused;
    }

    void changeByHand()
    {
        update();
        call(
            [this] {
                CHANGEHDRPRICE2(kind_.useOrder, header.DiscPct_, header.DiscAmt.toReal(),
                                header.DiscPct.toReal(), header.DiscPct2.toReal(), header.DiscPct3.toReal(),
                                header.DiscPct4.toReal(), header.DiscPct5.toReal(), kind_.orderKind);
            },
            WindowRequest::Change);
        if (!kind_.orderBased() || !unapprovedAndValid()) return;
        // What the header form holds unsaved is dropped only when the dialog has written the header.
        if (GLOBALRESPONSE == WindowResponse::Completed) header.reload();
        discount.enableByFlag();
        display();
    }

    /// Only a discount typed here is written; the types that set it by order or price list, and a
    /// document that may no longer change, leave the header to the form that holds it.
    void save() override
    {
        period.fetch(GLO.CURRENTPERIOD);
        const bool typedHere = (kind_.usePriceID == 0 || kind_.priceVersionHeld == 0) &&
                               kind_.useOrder == 0 && kind_.orderKind == 0;
        if (!typedHere || kind_.headerRequest == WindowRequest::View || !unapprovedAndValid() ||
            period.Closed != 0 || askServer<int>(detailsApproved, header.SiteID, header.Sys) != 0)
            return;
        header.update();
        // The database shares the discount among the lines and totals the header anew: the calling form
        // goes on with the header as stored.
        header.reload();
        if (kind_.headerRequest != WindowRequest::Change) return;
        VSUMINTRANSDTL totals;
        try {
            rebuildApprovalRows(header, totals);
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
    }
};

} // namespace
} // namespace kestramole::shipments

using namespace kestramole;

extern "C" void FININVDISC(short usePriceID, short priceVersionHeld, short useOrder, short headerRequest,
                           short orderKind)
{
    runWindow<shipments::InvoiceDiscountForm>(shipments::DocumentKind{
        usePriceID, priceVersionHeld, useOrder, static_cast<WindowRequest>(headerRequest), orderKind});
}
