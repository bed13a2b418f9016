#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "records/INGLGROUP.h"
#include "records/INITEM.h"
#include "records/INPRICELIST.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/PSTRANSDTL.h"
#include "records/VPROJECTITEMS.h"
#include "src/pickers/pickers.h"
#include "src/shared/login_entities.h"
#include "src/shared/trans_code.h"

#include <algorithm>

// The pickers from which a document line takes its item: from the whole item master, from the services
// alone, from the document's price list, or from the items that the document's project has budgeted. They
// are one picker; each states below how it differs.

namespace kestramole::pickers {
namespace {

const SqlCondition equals{"$1 = $2"};

/// What a picker shows of an item and of the row it stands on.
enum class Shown {
    Barcode,
    ItemID,
    Description,
    SupplierItemID,
    SupplierDesc,
    CustomerItemID,
    CustomerDesc,
    PriceQty,
    PriceUnit,
    PriceCurrency,
    UnitPrice,
    BudgetQty,
    BudgetUnit,
    OrderedQty,
    IncomingOrderedQty,
};

struct ShownColumn {
    Shown column;
    int width;
};

/// The rows that an item stands on besides itself.
enum class Listing {
    Items,        ///< each item once
    PriceList,    ///< each row of one price list, with its item
    ProjectItems, ///< each item that one project has budgeted
};

/// The kinds of document, and of the order line in hand, for which the partner's own item IDs are shown:
/// the supplier's first, then the customer's, which win where both apply. With neither, both pairs show.
struct PartnerColumns {
    std::vector<short> supplierDocuments;
    std::vector<short> supplierOrders;
    std::vector<short> customerDocuments;
    std::vector<short> customerOrders;
};

struct ItemPickerKind {
    const char* procedureName;
    const char* title;
    Listing listing;
    bool servicesOnly;
    /// The barcode column shows only where the document kind's items have barcodes of their own.
    bool barcodeByMode;
    /// Opens at the item of the order line in hand when the document line has none yet.
    bool startsAtOrderLineItem;
    /// Empty: the partner's item IDs are never offered.
    std::optional<PartnerColumns> partners;
    /// The setting of the quantities' decimals ("4" four, else two), and its default.
    const char* quantityFormat;
    const char* quantityFormatDefault;
    std::vector<ShownColumn> columns;
    std::vector<SortEntry> sortEntries;
};

using namespace TransCode;

/// The suite's other order of a customer's, which the pickers treat as a sales order.
constexpr short CustomerOrder = 53;

std::vector<ShownColumn> itemColumns(int descriptionWidth)
{
    return {{Shown::Barcode, 80},        {Shown::ItemID, 80},        {Shown::Description, descriptionWidth},
            {Shown::SupplierItemID, 80}, {Shown::SupplierDesc, 100}, {Shown::CustomerItemID, 80},
            {Shown::CustomerDesc, 100}};
}

std::vector<ShownColumn> withColumns(std::vector<ShownColumn> first, std::vector<ShownColumn> more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const ItemPickerKind serviceItems{
    .procedureName = "SelectServiceItem2",
    .title = "Select Service/Cost Item",
    .listing = Listing::Items,
    .servicesOnly = true,
    .barcodeByMode = true,
    .startsAtOrderLineItem = true,
    .partners = PartnerColumns{{Receiving, PurchaseReturn, DebitAdjustment, CreditAdjustment},
                               {PurchaseOrder},
                               {Shipment, SalesReturn},
                               {SalesOrder, CustomerOrder}},
    .columns = itemColumns(100),
    .sortEntries = {"Item ID", "Description"},
};

const ItemPickerKind serviceItemsByBarcode{
    .procedureName = "SelectServiceItem2_Barcode",
    .title = "Select Service/Cost Item",
    .listing = Listing::Items,
    .servicesOnly = true,
    .columns = {{Shown::Barcode, 80}, {Shown::ItemID, 80}, {Shown::Description, 120}},
    .sortEntries = {"Item ID", "Description"},
};

const ItemPickerKind itemsByBarcode{
    .procedureName = "SelectItem_Barcode",
    .title = "Select Item",
    .listing = Listing::Items,
    .partners =
        PartnerColumns{
            {DebitAdjustment, CreditAdjustment, Transfer}, {Conversion}, {Shipment, SalesReturn}, {}},
    .columns = itemColumns(200),
    .sortEntries = {"Item ID", "Description"},
};

const ItemPickerKind priceListItems{
    .procedureName = "SelectINItemPL",
    .title = "Select Item from Price List",
    .listing = Listing::PriceList,
    .barcodeByMode = true,
    .startsAtOrderLineItem = true,
    .partners = PartnerColumns{{Receiving, PurchaseReturn},
                               {PurchaseOrder},
                               {Shipment, SalesReturn},
                               {SalesOrder, CustomerOrder}},
    .quantityFormat = "IN_QtyFormat",
    .quantityFormatDefault = "4",
    .columns = withColumns(
        itemColumns(80),
        {{Shown::PriceQty, 40}, {Shown::PriceUnit, 30}, {Shown::PriceCurrency, 20}, {Shown::UnitPrice, 40}}),
    .sortEntries = {"Item ID", "Description", "Qty", "Unit ID", "Ccy", "Unit Price"},
};

const ItemPickerKind projectItems{
    .procedureName = "SelectQJProjectItem_Ship",
    .title = "Select Item for Project = ",
    .listing = Listing::ProjectItems,
    .barcodeByMode = true,
    .startsAtOrderLineItem = true,
    .partners = PartnerColumns{{Receiving, PurchaseReturn, DebitAdjustment, CreditAdjustment, Conversion},
                               {PurchaseOrder},
                               {Shipment, SalesReturn},
                               {SalesOrder, CustomerOrder}},
    .quantityFormat = "IN_QtyFormat3",
    .quantityFormatDefault = "2",
    .columns = withColumns(itemColumns(100), {{Shown::BudgetQty, 55},
                                              {Shown::BudgetUnit, 45},
                                              {Shown::OrderedQty, 55},
                                              {Shown::IncomingOrderedQty, 75}}),
    .sortEntries = {"Item ID", "Description", "Budget Qty", "Unit ID", "SO Qty", "Incoming SO Qty"},
};

const ItemPickerKind projectItemsByBarcode{
    .procedureName = "SelectQJProjectItem_Ship_Barcode",
    .title = "Select Item for Project = ",
    .listing = Listing::ProjectItems,
    .quantityFormat = "IN_QtyFormat",
    .quantityFormatDefault = "2",
    .columns = {{Shown::Barcode, 75},
                {Shown::ItemID, 75},
                {Shown::Description, 120},
                {Shown::BudgetQty, 41},
                {Shown::BudgetUnit, 40}},
    .sortEntries = {"Item ID", "Description", "Budget Qty", "Unit ID"},
};

/// What the picker is given beyond the buffers of the document in hand.
struct ItemPickerArguments {
    short barcodeMode = 0;
    Code<10> priceID;
    Code<10> termsOfPayment;
    Code<1> lineType;
    int priceVersion = 0;
    Code<10> projectID;
};

/// The first characters of an argument, as many as its field keeps.
std::string_view cut(const char* text, int width)
{
    return left(text ? text : "", width);
}

bool holds(const std::vector<short>& codes, short code)
{
    return std::ranges::find(codes, code) != codes.end();
}

std::string quantityPicture(bool fourDecimals)
{
    return fourDecimals ? "@n-25.4" : "@n-21.2";
}

class ItemPicker : public ListWindow {
public:
    ItemPicker(const ItemPickerKind& kind, ItemPickerArguments arguments)
        : ListWindow{kind.procedureName, kind.title}, kind_{kind}, arguments_{std::move(arguments)}
    {
        if (kind_.listing == Listing::ProjectItems) setTitle(kind_.title, arguments_.projectID.str());
        priceShown = arguments_.priceID;
        versionShown = arguments_.priceVersion;
        termsShown = arguments_.termsOfPayment;
    }

private:
    const ItemPickerKind& kind_;
    ItemPickerArguments arguments_;

    INITEM& item = buffer<INITEM>();
    INGLGROUP& glGroup = buffer<INGLGROUP>();
    INPRICELIST& price = buffer<INPRICELIST>();
    VPROJECTITEMS& budget = buffer<VPROJECTITEMS>();
    const INTRANSHDR& header = buffer<INTRANSHDR>();
    const INTRANSDTL& line = buffer<INTRANSDTL>();
    const PSTRANSDTL& orderLine = buffer<PSTRANSDTL>();

    Code<10> priceShown;
    int versionShown = 0;
    Code<10> termsShown;
    Entry priceIDEntry{"Price ID:", priceShown, "@s10", ReadOnly | Skip};
    Entry versionEntry{"Version No:", versionShown, "@n-14", ReadOnly | Skip};
    Entry termsEntry{"TOP ID:", termsShown, "@s10", ReadOnly | Skip};

    Browse items{kind_.listing == Listing::PriceList ? static_cast<Record&>(price) : item, describe()};

    Layout layout() override
    {
        if (kind_.listing != Listing::PriceList) return ListWindow::layout();
        return Column{Row{priceIDEntry, versionEntry, termsEntry, Stretch{}}, ListWindow::layout()};
    }

    Browse::Description describe()
    {
        std::vector<ListColumn> columns;
        for (const auto& [column, width] : kind_.columns) columns.push_back(listColumn(column, width));
        return {
            .joins = joins(),
            .columns = std::move(columns),
            .filter = filter(),
            .sortEntries = kind_.sortEntries,
        };
    }

    ListColumn listColumn(Shown column, int width)
    {
        const bool budgeted = kind_.listing == Listing::ProjectItems;
        const bool priced = kind_.listing == Listing::PriceList;
        const auto quantities = quantityPicture(
            kind_.quantityFormat && config(kind_.quantityFormat, kind_.quantityFormatDefault).text() == "4");
        switch (column) {
        case Shown::Barcode: return {"Barcode", item.Barcode, "@s30", width};
        // A price-list row and a budget carry the item's ID and description themselves.
        case Shown::ItemID:
            return {"Item ID",
                    budgeted ? Field{budget.ItemID}
                    : priced ? Field{price.ItemID}
                             : item.ItemID,
                    "@s30", width};
        case Shown::Description:
            return {"Description", budgeted ? Field{budget.Description} : item.Description, "@s250", width};
        case Shown::SupplierItemID: return {"Supplier Item ID", item.Supp_ItemID, "@s30", width};
        case Shown::SupplierDesc: return {"Supplier Desc", item.Supp_Desc, "@s50", width};
        case Shown::CustomerItemID: return {"Customer Item ID", item.Cust_ItemID, "@s30", width};
        case Shown::CustomerDesc: return {"Customer Desc", item.Cust_Desc, "@s50", width};
        case Shown::PriceQty: return {"Qty", price.Qty, quantities, width};
        case Shown::PriceUnit: return {"Unit ID", price.UnitID, "@s5", width};
        case Shown::PriceCurrency: return {"Ccy", price.CurrencyID, "@s3", width};
        case Shown::UnitPrice:
            return {"Unit Price", price.UnitPrice, quantityPicture(GLO.PICTUREPRICE == 4), width};
        case Shown::BudgetQty: return {"Budget Qty", budget.Qty, quantities, width};
        case Shown::BudgetUnit: return {"Unit ID", budget.Inventory_Unit, "@s10", width};
        case Shown::OrderedQty: return {"SO Qty", budget.SOQty, quantities, width};
        case Shown::IncomingOrderedQty: return {"Incoming SO Qty", budget.IncomingSOQty, quantities, width};
        }
        throw std::logic_error{"An item picker shows a column that it does not know."};
    }

    std::vector<Query::Join> joins()
    {
        const Query::Join ofGroup{&glGroup, same(glGroup.ID, item.GL_GroupID)};
        switch (kind_.listing) {
        case Listing::Items: return {ofGroup};
        case Listing::PriceList: return {{&item, same(item.ItemID, price.ItemID)}, ofGroup};
        case Listing::ProjectItems:
            return {ofGroup, {&budget, same(budget.ItemID, item.ItemID) && ofTheProject()}};
        }
        return {};
    }

    /// Strictly the project's rows, so that an empty project ID does not meet items that have none.
    Condition ofTheProject() const { return sql(equals, columnOf(budget.ProjectID), arguments_.projectID); }

    Condition filter() const
    {
        auto rows = between(item.ItemGroupID, GLO.RANGE1, GLO.RANGE2) && is(item.Blocked, 0) &&
                    visibleToLoginEntities(LimitedMasterData::Items, glGroup.ID);
        if (kind_.servicesOnly) rows = is(item.ItemType, 3) && rows;
        if (kind_.listing == Listing::ProjectItems) rows = rows && ofTheProject();
        if (kind_.listing == Listing::PriceList)
            rows = is(price.PriceID, arguments_.priceID) && is(price.VersionNo, arguments_.priceVersion) &&
                   is(price.TOP_ID, arguments_.termsOfPayment) && itemsOfTheLineType() && rows;
        return rows;
    }

    /// A normal line sells any item of the price list, a trailer line only its services.
    Condition itemsOfTheLineType() const
    {
        if (arguments_.lineType == "N") return {};
        if (arguments_.lineType == "T") return is(item.ItemType, 3);
        return never();
    }

    Answer init() override
    {
        // Where the document kind's items have no barcodes of their own, the barcode is the item ID.
        if (kind_.barcodeByMode && arguments_.barcodeMode != 2) items.setColumnWidth(item.Barcode, 0);
        showPartnerColumns();
        return Answer::GoOn;
    }

    void showPartnerColumns()
    {
        const std::array supplier{Field{item.Supp_ItemID}, Field{item.Supp_Desc}};
        const std::array customer{Field{item.Cust_ItemID}, Field{item.Cust_Desc}};
        const auto show = [&](const std::array<Field, 2>& pair, bool shown) {
            items.setColumnWidth(pair[0], shown ? 80 : 0);
            items.setColumnWidth(pair[1], shown ? 100 : 0);
        };
        if (!kind_.partners) return;
        if (config("IN_ShowCustSuppItemID", "0").text() != "1") {
            show(supplier, false);
            show(customer, false);
            return;
        }
        const auto& partners = *kind_.partners;
        if (holds(partners.supplierDocuments, header.TransCode) ||
            holds(partners.supplierOrders, orderLine.TransCode)) {
            show(supplier, true);
            show(customer, false);
        }
        if (holds(partners.customerDocuments, header.TransCode) ||
            holds(partners.customerOrders, orderLine.TransCode)) {
            show(supplier, false);
            show(customer, true);
        }
    }

    void prepared() override
    {
        // The list opens sorted by item, at the line's item, else at the item of the order line in hand.
        std::string start = line.ItemID.str();
        if (start.empty() && kind_.startsAtOrderLineItem) start = orderLine.ItemID.str();
        // The line's rules go on reading the item buffer when the clerk cancels.
        keepCallersRows();
        items.sortByColumn(1);
        if (!start.empty()) {
            locatorText = start;
            items.positionAt(start); // shown in the locator, but the list keeps every row
        }
        select(locator);
    }
};

void runItemPicker(const ItemPickerKind& kind, ItemPickerArguments arguments = {})
{
    runWindow<ItemPicker>(kind, std::move(arguments));
}

} // namespace
} // namespace kestramole::pickers

using namespace kestramole;
using namespace kestramole::pickers;

extern "C" void SELECTSERVICEITEM2(short barcodeMode)
{
    runItemPicker(serviceItems, {.barcodeMode = barcodeMode});
}

extern "C" void SELECTSERVICEITEM2_BARCODE()
{
    runItemPicker(serviceItemsByBarcode);
}

extern "C" void SELECTITEM_BARCODE()
{
    runItemPicker(itemsByBarcode);
}

extern "C" void SELECTINITEMPL(const char* priceID, const char* termsOfPayment, const char* lineType,
                               short barcodeMode, int priceVersion)
{
    runItemPicker(priceListItems, {
                                      .barcodeMode = barcodeMode,
                                      .priceID = cut(priceID, 10),
                                      .termsOfPayment = cut(termsOfPayment, 10),
                                      .lineType = cut(lineType, 1),
                                      .priceVersion = priceVersion,
                                  });
}

extern "C" void SELECTQJPROJECTITEM_SHIP(const char* projectID, short barcodeMode)
{
    runItemPicker(projectItems, {.barcodeMode = barcodeMode, .projectID = cut(projectID, 10)});
}

extern "C" void SELECTQJPROJECTITEM_SHIP_BARCODE(const char* projectID)
{
    runItemPicker(projectItemsByBarcode, {.projectID = cut(projectID, 10)});
}
