/*
 * Turns the description of one order picker into a window and supplies the conditions and quantity
 * picture that such descriptions share. The constructor moves the description's parts into the
 * list but holds the filter back until the window opens, so that it sees the caller's rows as they
 * are then. The free functions read shared buffers and globals.
 */
#include "src/pickers/order_picker.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"

namespace kestramole::pickers {

OrderPicker::OrderPicker(OrderPickerKind kind)
    : ListWindow{std::move(kind.procedureName), std::move(kind.title)},
      orders{kind.listed,
             {
                 .joins = std::move(kind.joins),
                 .columns = std::move(kind.columns),
                 .sortEntries = std::move(kind.sortEntries),
             }},
      filter_{std::move(kind.filter)}, sortFirst_{kind.sortFirst}
{
    // The initialisers have moved most of the description away; accessName and priceColumn are
    // left in place and can still be read here. An empty access name leaves the picker without a
    // price right.
    if (!kind.accessName.empty())
        priceRights_.emplace(kind.accessName,
                             std::vector<Right>{{1, "Price", narrows(orders, kind.priceColumn)}});
}

Answer OrderPicker::init()
{
    // The caller's header and line are read once, as they stand when the picker opens.
    orders.setFilter(filter_());
    return Answer::GoOn;
}

Layout OrderPicker::layout()
{
    if (!sortFirst_) return ListWindow::layout();
    return Column{
        Row{sortList, reverseSort, Stretch{}, locator, clearLocator},
        orders,
        Buttons{insertButton, changeButton, deleteButton, selectButton, exitButton},
    };
}

std::string quantityPicture(std::string_view configurationKey)
{
    return config(configurationKey, "2").text() == "4" ? "@n-25.4" : "@n-21.2";
}

Condition projectCondition(Field orderProject, Project project)
{
    switch (project) {
    case Project::Header: return is(orderProject, buffer<INTRANSHDR>().ProjectID);
    case Project::Any: return !isEmpty(orderProject);
    case Project::None: break;
    }
    return isEmpty(orderProject);
}

Condition barcodeItem(Field orderItem, short documentCode, short barcodeMode)
{
    const auto& header = buffer<INTRANSHDR>();
    const auto& line = buffer<INTRANSDTL>();
    // An empty condition narrows nothing, so callers can join the result with && whether or not
    // barcode entry applies.
    if (header.TransCode != documentCode || barcodeMode == 0 || line.ItemID.empty()) return {};
    return is(orderItem, line.ItemID);
}

Condition ofLoginSite(Field orderSite)
{
    return GLO.SITEIDLIMITED != 0 ? is(orderSite, GLO.CURRENTSITEID) : Condition{};
}

} // namespace kestramole::pickers
