#pragma once

#include "platform/ui/window.h"

#include <array>
#include <deque>

// The user's barcode mode for each kind of document and the dual search of sales returns, as both the
// barcode window and the user's defaults show them. The lists work on the login's values at once, so a
// change is in force before OK; the panel keeps a copy to put back on Cancel.

namespace kestramole::settings {

class BarcodePanel {
public:
    /// Made while its window is being built, whose controls these become.
    BarcodePanel();

    Layout layout();
    /// The list of the credit adjustments, whose caption the windows write differently.
    DropList& creditAdjustments() { return modes[7]; }

    /// Keeps a copy of the modes as the window opens, and judges dual search.
    void open();
    /// Puts the modes back as they were when the window opened, and closes it cancelled.
    Answer cancelWindow();
    /// Dual search only serves items whose barcodes differ from their IDs.
    void applyDualSearchRule();

private:
    void keepCopy();

    std::deque<DropList> modes;
    CheckBox dualSearch;
    std::array<short, 10> copy{};
};

} // namespace kestramole::settings
