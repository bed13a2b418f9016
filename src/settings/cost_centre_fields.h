#pragma once

#include "platform/ui/window.h"

#include <array>
#include <deque>

// The page on which the company ties the header's extra fields 1 to 4 to cost-centre groups: tying a field
// to a group makes its code list hold exactly the cost centres of that group. What is chosen here is
// stored at once, not on the window's OK.

namespace kestramole::settings {

class CostCentreFields {
public:
    /// Made while its window is being built, whose controls these become.
    CostCentreFields();

    Layout layout();
    /// Names the rows after the company's extra fields and shows what is stored. Opened to look, the page
    /// changes nothing, as its choices would be stored at once.
    void open(bool onlyLooking);

private:
    Answer switchUse();
    Answer chooseGroup(std::size_t field);
    void readGroups();

    short used = 0;
    std::array<int, 4> groups{};
    CheckBox use;
    Panel rows{""};
    std::deque<DropList> lists;
};

} // namespace kestramole::settings
