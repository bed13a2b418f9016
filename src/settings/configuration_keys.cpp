/*
 * Lists configuration keys in one table, each with the value that stands while it was never set,
 * the form of that value, and the control and caption that go with it. The table is built on the
 * first call of configurationKeys() and only read afterwards; family() picks from it the keys
 * whose names contain a given text. Small helpers fill in entries of the same shape, and settings
 * that repeat per kind of document are added from short lists of key and caption.
 */
#include "src/settings/configuration_keys.h"

namespace kestramole::settings {
namespace {

using enum KeyForm;
using enum KeyControl;

// The second text of a choice is the key's value, so the fallback "2" of the quantity formats
// means two decimals, not a position in this list.
const std::vector<Choice> quantityDecimals{{"2 decimal", "2"}, {"4 decimal", "4"}};
// The keys that use this list fall back to "0", which is the choice Blank.
const std::vector<Choice> defaultLocations{
    {"Blank", "0"}, {"Get from Item Master", "1"}, {"Use Previous Line", "2"}};

// A yes-or-no key, held as a whole number behind a check box. The caption comes before the
// fallback in the parameters but after it in the entry; both are texts, so swapping them would
// still compile.
ConfigurationKey flag(std::string_view key, std::string_view caption, std::string_view fallback = "0")
{
    return {key, fallback, Whole, Check, caption};
}

// A text key whose value comes from a table list. The empty braces hold the place of the choices,
// without which the width would not reach its own field.
ConfigurationKey code(std::string_view key, int width, std::string_view caption,
                      std::string_view fallback = "")
{
    return {key, fallback, Text, TableList, caption, {}, width};
}

// Unlike code(), this gives a plain entry field and has no fallback but the empty text. Seven of
// its callers keep the width of 5; the contra account asks for 10.
ConfigurationKey pointOfSaleType(std::string_view key, std::string_view caption, int width = 5)
{
    return {key, "", Text, Entry, caption, {}, width};
}

// The order of the entries is the order in which configurationKeys() and family() hand them out,
// so a new key belongs beside its relatives.
std::vector<ConfigurationKey> catalogue()
{
    std::vector<ConfigurationKey> keys{
        flag("IN_ItemUsePL", "Limit Sales Item Lookup from Price List "),
        flag("IN_BlockedItem", "Hide Blocked Item in Master"),
        // Never set, it stays 2 until the box is changed, which the readers take as unchecked.
        flag("SO_MaxDiscPL", "SO max discount = Discount in price master", "2"),
    };
    // The ending of a key stands for the kind of document, not for the decimals: IN_QtyFormat4 is
    // the sales return's, and the shipment picker passes that key to quantityPicture together with
    // a four-decimal and a two-decimal picture.
    constexpr std::pair<std::string_view, std::string_view> quantityFormats[] = {
        {"IN_QtyFormatPR", "Purchase Request:"},
        {"IN_QtyFormat51", "Purchase Order/RO:"},
        {"IN_QtyFormat52", "Sales Order:"},
        {"IN_QtyFormat1", "Receiving:"},
        {"IN_QtyFormat2", "Purchase Return:"},
        {"IN_QtyFormat3", "Shipment:"},
        {"IN_QtyFormat4", "Sales Return:"},
        {"IN_QtyFormat5", "Debit Adjustment:"},
        {"IN_QtyFormat6", "Credit Adjustment:"},
        {"IN_QtyFormat7", "Cost Simulation/Item Conversion:"},
        {"IN_QtyFormat20", "Location Transfer/ROT/ROR:"},
    };
    // The local table ends with this function, but its views point at string literals, which last
    // as long as the program, so an entry may keep the view itself.
    for (const auto& [key, caption] : quantityFormats)
        keys.push_back({key, "2", Whole, List, caption, quantityDecimals});
    keys.push_back(flag("IN_ShipmentByDispatch", "Shipment By Dispatch"));
    constexpr std::pair<std::string_view, std::string_view> quickForms[] = {
        {"IN_QuickFormPR", "Purchase Request"},
        {"IN_QuickForm51", "Purchase Order/RO"},
        {"IN_QuickForm52", "Sales Order"},
        {"IN_QuickForm1", "Receiving"},
        {"IN_QuickForm2", "Purchase Return"},
        {"IN_QuickForm3", "Shipment"},
        {"IN_QuickForm4", "Sales Return"},
        {"IN_QuickForm5", "Debit Adjustment"},
        {"IN_QuickForm6", "Credit Adjustment"},
        {"IN_QuickForm7", "Cost Simulation/Item Conversion"},
        {"IN_QuickForm20", "Location Transfer/ROT/ROR"},
        {"IN_QuickFormLot", "LOT"},
    };
    for (const auto& [key, caption] : quickForms) keys.push_back(flag(key, caption));
    // Two of these depart from their helper's usual fallback: the volume unit set starts at "0"
    // instead of empty, and updating the item ID is allowed until someone turns it off.
    keys.insert(keys.end(),
                {
                    code("IN_VolumeUnitSet", 5, "Volume Unit Set:", "0"),
                    flag("IN_UpdateItemID", "Allow update to Item ID when transactions already exist", "1"),
                    flag("IN_Filter_Contra_to_Hdr_Entity",
                         "Filter Contra Account List to header Entity in Inventory"),
                    code("IN_KitGroupID", 10, "Kit Group:"),
                });
    // Captions repeat between groups, so only the key identifies a setting: "Sales Return:"
    // belongs to IN_Default_LocID_4 here and to IN_QtyFormat4 above. Location transfer has a
    // quantity format but no entry in this list.
    constexpr std::pair<std::string_view, std::string_view> defaultLocationKeys[] = {
        {"IN_Default_LocID_PR", "Purchase Request:"},
        {"IN_Default_LocID_51", "Purchase Order/RO:"},
        {"IN_Default_LocID_52", "Sales Order:"},
        {"IN_Default_LocID_1", "Receiving:"},
        {"IN_Default_LocID_2", "Purchase Return:"},
        {"IN_Default_LocID_3", "Shipment:"},
        {"IN_Default_LocID_4", "Sales Return:"},
        {"IN_Default_LocID_5", "Debit Adjustment:"},
        {"IN_Default_LocID_6", "Credit Adjustment:"},
        {"IN_Default_LocID_7", "Cost Simulation/Item Conversion:"},
    };
    for (const auto& [key, caption] : defaultLocationKeys)
        keys.push_back({key, "0", Whole, List, caption, defaultLocations});
    // The form has to suit the choices: RoundTax is Decimal because its steps run from 0.0001 to
    // 1000, and a whole number could not hold 0.01, while RoundTaxMethod is Text of width 1 for
    // its single letters. A list's fallback is written as one of its values, such as "N" for
    // Nearest.
    keys.insert(
        keys.end(),
        {
            flag("IN_SKIP_OVER_DESCRIPTION", "&Skip Over Description"),
            flag("IN_ENFORCE_SERVER_DATE",
                 "Always get transaction date from server date for restricted users"),
            flag("IN_CalcUseQtyBOM", "Calculate material using Qty BOM"),
            flag("IN_AllocateTrailer", "Allocate Trailer Automatically"),
            {"IN_AllocateTrailerMtd",
             "1",
             Whole,
             List,
             "Based on method:",
             {{"Qty", "1"},
              {"Value", "2"},
              {"Weight x Qty", "3"},
              {"Volume x Qty", "4"},
              {"Specific Line", "5"}}},
            {"IN_UserDefinedLabel", "", Text, Entry, "Label name:", {}, 50},
            {"IN_UserDefinedDesc", "", Text, Entry, "Item field(s) to display:", {}, 500},
            {"RoundTaxMethod",
             "N",
             Text,
             List,
             "Rounding Method:",
             {{"Upper", "U"}, {"Nearest", "N"}, {"Lower", "D"}},
             1},
            {"RoundTax",
             "1",
             Decimal,
             List,
             "Round by:",
             {{"0.0001", "0.0001"},
              {"0.001", "0.001"},
              {"0.01", "0.01"},
              {"0.1", "0.1"},
              {"1", "1"},
              {"10", "10"},
              {"100", "100"},
              {"1000", "1000"}}},
            flag("IN_MultiEntityTax", "Multiple Entity in Tax Invoices"),
            code("IN_DefaultEntityTax", 10, "Default Entity Tax:"),
            flag("IN_IncludePOS", "Include Shipment/Sales Return from POS"),
            pointOfSaleType("POS_SalesInvoiceType", "AR Sales Invoice Type:"),
            pointOfSaleType("POS_CreditAdjType", "AR Credit Adjustment Type:"),
            pointOfSaleType("POS_DebitAdjType", "AR Debit Adjustment Type:"),
            pointOfSaleType("POS_CAReceiptType", "Cash Receipt Type:"),
            pointOfSaleType("POS_CAChecksType", "Receive Checks Type:"),
            pointOfSaleType("POS_ReturnInvoiceType", "AR Sales Return Type:"),
            pointOfSaleType("POS_CADisbursType", "Cash Disbursement Type:"),
            pointOfSaleType("POS_ReturnContraAcc", "Contra Account for Sales Return:", 10),
            {"CheckNegativeStock_",
             "0",
             Whole,
             List,
             "Check negative impact:",
             {{"Uncheck", "0"}, {"Check details and lots", "1"}, {"Check details only", "2"}}},
            {"SourceNegativeStock_",
             "0",
             Whole,
             List,
             "Based on:",
             {{"Item Balance", "0"}, {"Transactions (order by recalculation method)", "1"}}},
            flag("CheckDateNegativeStock_", "Check negative impact before update transaction date/time"),
        });
    // Orders carry the prefix PS_ and the other documents IN_, so family("DisplaySecQty") finds
    // all eleven, but family("IN_DisplaySecQty") only eight.
    constexpr std::pair<std::string_view, std::string_view> secondaryQuantities[] = {
        {"PS_DisplaySecQty51", "Purchase Order"},
        {"PS_DisplaySecQty52", "Sales Order"},
        {"IN_DisplaySecQty1", "Receiving"},
        {"IN_DisplaySecQty2", "Purchase Return"},
        {"IN_DisplaySecQty3", "Shipment"},
        {"IN_DisplaySecQty4", "Sales Return"},
        {"IN_DisplaySecQty5", "Debit Adjustment"},
        {"IN_DisplaySecQty6", "Credit Adjustment"},
        {"IN_DisplaySecQty7", "Cost Simulation/Item Conversion"},
        {"IN_DisplaySecQty20", "Location Transfer/ROT/ROR"},
        {"PS_DisplaySecQty50", "Replenishment Order"},
    };
    for (const auto& [key, caption] : secondaryQuantities) keys.push_back(flag(key, caption));
    // Some choices of INRecalculate_Option carry a third text, a longer explanation beside the
    // caption and the value. Nettable is the one check box of the IN_Prj keys that starts checked.
    keys.insert(
        keys.end(),
        {
            {"INRecalculate_Option",
             "0",
             Whole,
             Options,
             "Sort by:",
             {{"Sequence", "0", "Sort by transaction date, transaction time"},
              {"Transaction Time", "1", "Sort by transaction date, date of entry time, transaction time"},
              {"Timestamp", "2", "Sort by entry time"}}},
            {"INRecalculate_Method",
             "1",
             Whole,
             Options,
             "  Recalculation method  ",
             {{"Use method on item master", "1"},
              {"Moving weighted average", "2"},
              {"FIFO ( First In First Out )", "3"},
              {"LIFO ( Last In First Out )", "4"}}},
            code("IN_PrjWarehouseID", 10, "Warehouse:"),
            {"IN_PrjLocationType",
             "0",
             Whole,
             Options,
             "Location Type",
             {{"Normal", "1"}, {"Transit", "2"}, {"WIP", "3"}}},
            flag("IN_PrjQA", "QA "),
            flag("IN_PrjNettable", "Nettable", "1"),
            flag("IN_PrjAllowMinus", "Allow Minus"),
            flag("IN_PrjUnlimitedCap", "Unlimited Cap"),
            flag("IN_PrjBlocked", "Blocked"),
            flag("IN_PrjUseLot", "Use Lot "),
            flag("IN_PrjIgnoreCL", "Ignore Credit Limit"),
            {"IN_PrjCCNo", "0", Whole, TableList, "Cost Center Group:"},
        });
    return keys;
}

} // namespace

std::span<const ConfigurationKey> configurationKeys()
{
    // Being static, the table is filled once and stays in place until the program ends, which
    // keeps the returned span and the pointers of family() valid. A table local to each call would
    // leave both dangling.
    static const auto keys = catalogue();
    return keys;
}

// The keys whose names contain the part anywhere, in catalogue order and with case respected; none
// gives an empty vector, and an empty part matches every key. A short part can catch more than one
// kind: "IN_QtyFormat5" also finds IN_QtyFormat51 and IN_QtyFormat52.
std::vector<const ConfigurationKey*> family(std::string_view part)
{
    std::vector<const ConfigurationKey*> members;
    // The reference matters, since the address taken must be that of the entry in the static table
    // and not of a loop copy.
    for (const auto& key : configurationKeys())
        if (key.key.find(part) != std::string_view::npos) members.push_back(&key);
    return members;
}

} // namespace kestramole::settings
