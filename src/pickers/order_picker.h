#pragma once

#include "platform/ui/browse.h"
#include "platform/ui/rights.h"

#include <optional>

// The pickers of sales orders and their lines, outstanding or shipped, with and without project. They are
// one window; each member is a description of what it lists and how it differs.

namespace kestramole::pickers {

/// What tells one order picker from another.
struct OrderPickerKind {
    /// Names the window to the error object, and its list's layout.
    std::string procedureName;
    std::string title;
    Record& listed;
    std::vector<Query::Join> joins;
    std::vector<ListColumn> columns;
    std::vector<SortEntry> sortEntries;
    /// The rows offered, made from the caller's header and line as the window opens.
    std::function<Condition()> filter;
    /// A picker with rights: its access name, and the amount column that the "Price" right shows.
    std::string accessName = {};
    Field priceColumn = {};
    /// The "Sort By:" list stands before the locator.
    bool sortFirst = false;
};

class OrderPicker : public ListWindow {
public:
    explicit OrderPicker(OrderPickerKind kind);

protected:
    Answer init() override;
    Layout layout() override;

    Browse orders;

private:
    std::function<Condition()> filter_;
    bool sortFirst_;
    std::optional<Rights> priceRights_;
};

/// Which orders a picker offers by their project.
enum class Project {
    Header, ///< exactly the project of the caller's header
    Any,    ///< any project, but not none
    None,   ///< none
};

Condition projectCondition(Field orderProject, Project project);
/// In barcode entry, a line of that kind of document that has its item already takes only order lines of
/// that item.
Condition barcodeItem(Field orderItem, short documentCode, short barcodeMode);
/// A login limited to its site sees the orders of that site alone.
Condition ofLoginSite(Field orderSite);

/// The quantity picture of a kind of document's lists: "IN_QtyFormat3" for shipments, and so on.
std::string quantityPicture(std::string_view configurationKey);

} // namespace kestramole::pickers
