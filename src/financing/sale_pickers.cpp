#include "platform/ui/browse.h"
#include "platform/values/text.h"
#include "records/ARCUSTOMER.h"
#include "records/INITEM.h"
#include "records/INTRANSLOT.h"
#include "records/LS_LEGALDOCS.h"
#include "records/RPTRANSDTL.h"
#include "records/RPTRANSHDR.h"

#include "src/financing/financing.h"
#include <utility>

// The pickers through which a legal document finds its sale, step by step: the customer's invoice, its
// line of a serial-numbered item, and the unit that the line's shipment delivered.

namespace kestramole::financing {
namespace {

/// What the three have alike: their update buttons stand as on every list, but no form maintains sales
/// from here, so they stay off.
class SalePicker : public ListWindow {
protected:
    SalePicker(std::string procedureName, std::string title)
        : ListWindow{std::move(procedureName), std::move(title)}
    {
        exitButton.setCaption("Exit");
    }

    Answer prepare() override
    {
        const auto answer = ListWindow::prepare();
        for (auto* button : {&insertButton, &changeButton, &deleteButton}) {
            button->unhide();
            button->disable();
        }
        return answer;
    }
};

class InvoicePicker : public SalePicker {
public:
    InvoicePicker() : SalePicker{"SelectLS_Trans", "Select Appication No"} {}

private:
    RPTRANSHDR& invoice = buffer<RPTRANSHDR>();
    ARCUSTOMER& customer = buffer<ARCUSTOMER>();
    const LS_LEGALDOCS& document = buffer<LS_LEGALDOCS>();

    Browse invoices{invoice,
                    {
                        .joins = {{&customer, same(customer.CustID, invoice.CustID)}},
                        .columns =
                            {
                                {"Invoice No", invoice.TrNo, "@s15"},
                                {"Manual Ref", invoice.TrManualRef, "@s25"},
                                {"Currency ID", invoice.CurrencyID, "@s3"},
                                {"Customer ID", invoice.CustID, "@s10"},
                                {"Customer Name", customer.CustName, "@s50"},
                            },
                        // Only the sales of the document's own customer can carry its papers.
                        .filter = is(invoice.Approved, 1) && is(invoice.TransCode, 3) &&
                                  is(invoice.CustID, document.LesseeID.str()),
                    }};
};

class InvoiceLinePicker : public SalePicker {
public:
    InvoiceLinePicker() : SalePicker{"SelectLS_TransDtl", "Select Line Detail"} {}

private:
    RPTRANSDTL& line = buffer<RPTRANSDTL>();
    INITEM& item = buffer<INITEM>();
    const RPTRANSHDR& invoice = buffer<RPTRANSHDR>();
    // The invoice the form read last; the document itself changes only with the line picked.
    const Code<10> siteID = invoice.SiteID;
    const int sys = invoice.Sys;

    Browse lines{line,
                 {
                     .joins = {{&item, same(item.ItemID, line.ItemID)}},
                     .columns =
                         {
                             {"LineNo", line.LineNo, "@n14"},
                             {"ItemID", line.ItemID, "@s30"},
                             {"Description", line.Description, "@s255", 200},
                             {"Remarks", line.Remarks, "@s25"},
                         },
                     // Papers go with units that carry serial numbers.
                     .filter = is(line.SiteID, siteID.str()) && is(line.Sys, sys) && is(item.Lot_, 2),
                 }};

    Answer init() override
    {
        RPTRANSHDR read;
        if (read.fetch(siteID, sys)) setTitle("Select Line Detail from", " " + read.TrNo.str());
        return Answer::GoOn;
    }
};

class LotPicker : public SalePicker {
public:
    LotPicker(std::string siteID, int sys, int lineNo)
        : SalePicker{"SelectLS_Lot", "Select Lot ID"}, siteID_{std::move(siteID)}, sys_{sys}, lineNo_{lineNo}
    {
    }

private:
    std::string siteID_;
    int sys_;
    int lineNo_;
    INTRANSLOT& lot = buffer<INTRANSLOT>();

    Browse lots{lot,
                {
                    .columns =
                        {
                            {"Lot ID", lot.LotID, "@s30"},
                            {"Item ID", lot.ItemID, "@s30"},
                            {"Manual Ref", lot.ManualRef, "@s25"},
                            {"Unique ID 1", lot.UniqueID1, "@s30"},
                            {"Unique ID 2", lot.UniqueID2, "@s30"},
                        },
                    .filter = is(lot.SiteID, siteID_) && is(lot.Sys, sys_) && is(lot.LineNo, lineNo_),
                }};
};

} // namespace
} // namespace kestramole::financing

using namespace kestramole;

extern "C" void SELECTLS_TRANS()
{
    runWindow<financing::InvoicePicker>();
}

extern "C" void SELECTLS_TRANSDTL()
{
    runWindow<financing::InvoiceLinePicker>();
}

extern "C" void SELECTLS_LOT(const char* siteID, int sys, int lineNo)
{
    runWindow<financing::LotPicker>(std::string{clip(siteID ? siteID : "")}, sys, lineNo);
}
