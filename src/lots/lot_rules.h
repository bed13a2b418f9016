#pragma once

#include "platform/suite/settings.h"
#include "src/shared/trans_code.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

// What the lot forms and pickers share: the decimals that quantities show, and the kinds of line.

namespace kestramole::lots {

/// 4 when the setting asks for four decimals, else 2.
inline int quantityDecimals(std::string_view key, std::string_view fallback = "2")
{
    return config(key, fallback).text() == "4" ? 4 : 2;
}

/// Documents of the kinds that have a setting of their own; two decimals for the others.
inline bool hasQuantitySetting(short transCode)
{
    return (transCode >= TransCode::Receiving && transCode <= TransCode::Conversion) ||
           transCode == TransCode::Transfer;
}

/// The decimals of a form's quantities on a document of that kind.
inline int quantityDecimalsOfForm(short transCode)
{
    return hasQuantitySetting(transCode) ? quantityDecimals(fmt::format("IN_QtyFormat{}", transCode)) : 2;
}

/// The decimals of a picker's quantities: the kind's own setting, else the module's.
inline int quantityDecimalsOfPicker(short transCode)
{
    return hasQuantitySetting(transCode) ? quantityDecimals(fmt::format("IN_QtyFormat{}", transCode))
                                         : quantityDecimals("IN_QtyFormat", "4");
}

inline const char* quantityPicture(int decimals)
{
    return decimals == 4 ? "@n-25.4" : "@n-25.2";
}

/// Lines that take stock out, and so take no more of a lot than it holds.
inline bool takesStockOut(short lineCode)
{
    using namespace TransCode;
    return lineCode == PurchaseReturn || lineCode == Shipment || lineCode == CreditAdjustment ||
           lineCode == ConversionOut || lineCode == TransferOut;
}

inline bool bringsStockIn(short lineCode)
{
    using namespace TransCode;
    return lineCode == Receiving || lineCode == SalesReturn || lineCode == DebitAdjustment ||
           lineCode == Conversion || lineCode == TransferIn;
}

/// A document number as a caller passes it, which may be padded with blanks.
inline std::string withoutTrailingBlanks(const char* text)
{
    std::string_view value{text ? text : ""};
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return std::string{value};
}

} // namespace kestramole::lots
