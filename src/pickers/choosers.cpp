#include "platform/suite/globals.h"
#include "platform/suite/item_list.h"
#include "platform/suite/settings.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJPROJECTS.h"
#include "records/QJTRTYPE.h"
#include "src/pickers/pickers.h"
#include "src/shared/trans_code.h"

// The choosers open one of several pickers for the document and line in hand. They answer nothing of
// their own: the picker's response and the row it leaves in its buffer are the caller's answer.

namespace kestramole::pickers {
namespace {

using namespace TransCode;

/// How the items of the document's kind are scanned: 0 without barcodes, 1 the item ID is the barcode,
/// 2 items have barcodes of their own.
short barcodeMode(const INTRANSHDR& header, short budgetedConversion)
{
    switch (header.TransCode) {
    case Receiving: return GLO.RECEIPTBC;
    case PurchaseReturn: return GLO.RETURNTOSUPPBC;
    case Shipment: return GLO.SHIPMENTBC;
    case SalesReturn: return GLO.SALESRETURNBC;
    case DebitAdjustment: return GLO.DBADJBC;
    case CreditAdjustment: return GLO.CRADJBC;
    case Conversion: return budgetedConversion == 1 ? GLO.PRODBUDGETBC : GLO.PRODUCTIONBC;
    case Transfer: return GLO.TRANSFERLOCBC;
    default: return 0;
    }
}

constexpr short ItemsHaveOwnBarcodes = 2;

bool isNormalLine(const INTRANSDTL& line)
{
    return line.LineType == "N";
}

/// Whether the project in the buffer, read by the header's, takes only the items of its budget.
bool projectTakesBudgetedItemsOnly(const INTRANSHDR& header)
{
    auto& project = buffer<QJPROJECTS>();
    return project.fetch(header.ProjectID) && project.Use_Budget == 1;
}

} // namespace
} // namespace kestramole::pickers

using namespace kestramole;
using namespace kestramole::pickers;

extern "C" void IN_CHOOSE_ITEM()
{
    const auto& header = buffer<INTRANSHDR>();
    const auto& line = buffer<INTRANSDTL>();
    const auto mode =
        barcodeMode(header, header.TransCode == Conversion ? fetched<QJTRTYPE>(header.TrType).Budget_ : 0);
    if (!isNormalLine(line))
        SELECTSERVICEITEM2(mode);
    else if (mode == ItemsHaveOwnBarcodes)
        SELECTITEM_BARCODE();
    else
        TINITEM();
}

extern "C" void IN_CHOOSE_ITEM2(int priceVersion)
{
    const auto& header = buffer<INTRANSHDR>();
    const auto& line = buffer<INTRANSDTL>();
    auto& type = buffer<QJTRTYPE>();
    // A type that is not on file uses neither price lists, orders nor projects.
    if (!type.fetch(header.TrType)) type.clear();
    const bool budgetedItemsOnly = type.UseProject == 1 && projectTakesBudgetedItemsOnly(header);
    const auto mode = barcodeMode(header, type.Budget_);

    const bool pricesFromList = config("IN_ItemUsePL", "0").isOn() || config("POS_UsePriceList", "0").isOn();
    // A line that follows an order takes the order's item; only a trailer line of its own may choose.
    const bool choosesFreely =
        type.UseOrder == 0 || (type.UseOrder == 1 && line.OrderLineNo == 0 && line.LineType == "T");
    const bool sells = header.TransCode == Shipment || header.TransCode == SalesReturn;
    if (pricesFromList && type.UsePriceList == 1 && choosesFreely && sells &&
        !(budgetedItemsOnly && isNormalLine(line))) {
        SELECTINITEMPL(header.PriceID.str().c_str(), header.TOP_ID.str().c_str(), line.LineType.str().c_str(),
                       mode, priceVersion);
    } else if (!isNormalLine(line)) {
        SELECTSERVICEITEM2(mode);
    } else if (budgetedItemsOnly) {
        SELECTQJPROJECTITEM_SHIP(header.ProjectID.str().c_str(), mode);
    } else if (mode == ItemsHaveOwnBarcodes) {
        SELECTITEM_BARCODE();
    } else {
        TINITEM();
    }
}

extern "C" void IN_CHOOSE_BARCODE()
{
    const auto& header = buffer<INTRANSHDR>();
    if (!isNormalLine(buffer<INTRANSDTL>()))
        SELECTSERVICEITEM2_BARCODE();
    else if (projectTakesBudgetedItemsOnly(header))
        SELECTQJPROJECTITEM_SHIP_BARCODE(header.ProjectID.str().c_str());
    else
        SELECTITEM_BARCODE();
}

extern "C" void CHOOSE_SALESREP_RETURN()
{
    if (config("AR_UseMultiSalesRepCust", "0").number() == 1)
        ARSALESREP_RETURN();
    else
        TARSALESREP2();
}
