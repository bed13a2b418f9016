#include "platform/data/record.h"
#include "platform/suite/globals.h"
#include "platform/ui/request.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/approvals/approvals.h"
#include "src/batch/batch.h"
#include "src/code_lists/code_lists.h"
#include "src/financing/financing.h"
#include "src/financing/lessees/lessees.h"
#include "src/frame/frame.h"
#include "src/load_sheets/load_sheets.h"
#include "src/pickers/pickers.h"
#include "src/pos/pos.h"
#include "src/queue/queue.h"
#include "src/returns/returns.h"
#include "src/settings/settings.h"
#include "src/shared/trans_code.h"
#include "src/shipments/shipments.h"

namespace kestramole {
namespace {

void newShipment()
{
    GLOBALREQUEST = WindowRequest::Insert;
    CHOOSE_FSHIPMENT();
}

void newCustomerShipment()
{
    GLOBALREQUEST = WindowRequest::Insert;
    FSHIPMENTCUST(0);
}

/// The item choosers pick their list from the line and document in the buffers: from the menu they list
/// the goods of a shipment line, as a clerk looks them up before entering one.
void aboutAShipmentLine()
{
    auto& header = buffer<INTRANSHDR>();
    auto& line = buffer<INTRANSDTL>();
    header.clear();
    line.clear();
    header.TransCode = TransCode::Shipment;
    line.LineType = "N";
}

void items()
{
    aboutAShipmentLine();
    IN_CHOOSE_ITEM();
}

void itemsByBarcode()
{
    aboutAShipmentLine();
    IN_CHOOSE_BARCODE();
}

/// The rate periods in force today, of the commercial rates and of the suite's date.
void ratePeriodsOfToday()
{
    auto& header = buffer<INTRANSHDR>();
    header.clear();
    header.TrDate = Date::today();
    SELECTQJXRPERIODCOM();
}

void ratePeriodsOfTheSuitesDate()
{
    if (GLO.DATE.empty()) GLO.DATE = Date::today();
    SELECT_XRPERIOD();
}

// The host's menu grows with every list, process and settings window that stands on its own.
constexpr MenuEntry entries[] = {
    {"&Master", "Sales &Representative", TARSALESREP2},
    {"&Master", "&Items", items},
    {"&Master", "Items by &Barcode", itemsByBarcode},
    {"&Master", "Exchange Rate Periods of &Today", ratePeriodsOfToday},
    {"&Master", "Exchange Rate Periods of the &Working Date", ratePeriodsOfTheSuitesDate},
    {"&Setup", "Set &Default", SETINDEFAULT_OLD},
    {"&Setup", "&IN Set Default", SETINDEFAULT},
    {"&Setup", "&Barcode Usage", BARCODEUSAGE},
    {"&Setup", "Header Extra Field 1", TQJHEADER1},
    {"&Setup", "Header Extra Field 2", TQJHEADER2},
    {"&Setup", "Header Extra Field 3", TQJHEADER3},
    {"&Setup", "Header Extra Field 4", TQJHEADER4},
    {"&Setup", "Detail Extra Field 1", TQJDETAIL1},
    {"&Setup", "Detail Extra Field 2", TQJDETAIL2},
    {"&Setup", "Detail Extra Field 3", TQJDETAIL3},
    {"&Setup", "Detail Extra Field 4", TQJDETAIL4},
    {"&Transactions", "&Shipment", TSHIPMENT},
    // The header forms that the suite opens on their own, each for a new shipment.
    {"&Transactions", "&New Shipment", newShipment},
    {"&Transactions", "New &Customer Shipment", newCustomerShipment},
    {"&Transactions", "Sales &Return", TSALESRETURN},
    {"&Transactions", "&Pending Approval", TINAPPROVAL},
    {"&Transactions", "&Bulk Shipments by Ranges", PROCESSSHIPMENT_OLD},
    {"&Transactions", "Shipment/Receiving from &Invoice Schedule", PROCESSCREATEINFROMINVSCH},
    {"&Transactions", "&Load Sheet", INLOADSHEET},
    {"&Transactions", "&Queue Log", TQUEUELOG},
    {"Fi&nancing", "&Legal Documents", TLEGALDOCS},
    {"Fi&nancing", "L&essees", TLESSEE},
    {"&Point of Sale", "&Post to GL", POS_BATCHPOST},
    {"&Point of Sale", "&Unpost from GL", POS_BATCHUNPOST},
};

} // namespace

std::span<const MenuEntry> menuEntries()
{
    return entries;
}

} // namespace kestramole
