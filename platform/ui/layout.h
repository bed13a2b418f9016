#pragma once

#include "platform/ui/control.h"

#include <initializer_list>

// Where a window's controls stand, said as nested columns, rows, groups and tabs:
//
//     Layout layout() override { return Column{Group{"Old", current}, wanted, OkCancel{}}; }
//
// A control with a caption gets its prompt beside it; the prompts of a column line up.

namespace kestramole {

class Browse;

struct LayoutNode {
    enum class Kind { Control, List, Column, Row, Group, Tabs, Tab, Stretch, Buttons, OkCancel };

    Kind kind;
    Control* control = nullptr; ///< the control, or the panel or tab page whose states a box follows
    Browse* list = nullptr;
    std::string caption;
    std::vector<LayoutNode> children;

    LayoutNode(Control& placed) : kind{Kind::Control}, control{&placed} {}
    LayoutNode(Browse& placed) : kind{Kind::List}, list{&placed} {}

protected:
    LayoutNode(Kind boxKind, std::initializer_list<LayoutNode> nodes, std::string text = {},
               Control* owner = nullptr)
        : kind{boxKind}, control{owner}, caption{std::move(text)}, children{nodes}
    {
    }
    LayoutNode(Kind boxKind, std::vector<LayoutNode> nodes, std::string text = {}, Control* owner = nullptr)
        : kind{boxKind}, control{owner}, caption{std::move(text)}, children{std::move(nodes)}
    {
    }
};

using Layout = LayoutNode;

/// Controls one below the other, their prompts aligned.
struct Column : LayoutNode {
    Column(std::initializer_list<LayoutNode> nodes) : LayoutNode{Kind::Column, nodes} {}
    /// The controls of a table, one per row.
    explicit Column(std::vector<LayoutNode> nodes) : LayoutNode{Kind::Column, std::move(nodes)} {}
};

/// Controls side by side.
struct Row : LayoutNode {
    Row(std::initializer_list<LayoutNode> nodes) : LayoutNode{Kind::Row, nodes} {}
    explicit Row(std::vector<LayoutNode> nodes) : LayoutNode{Kind::Row, std::move(nodes)} {}
};

/// A framed column with a caption; given a panel, the box hides and disables with it.
struct Group : LayoutNode {
    Group(std::string caption, std::initializer_list<LayoutNode> nodes)
        : LayoutNode{Kind::Group, nodes, std::move(caption)}
    {
    }
    Group(Panel& panel, std::initializer_list<LayoutNode> nodes) : LayoutNode{Kind::Group, nodes, {}, &panel}
    {
    }
};

/// One page of a Tabs sheet.
struct Tab : LayoutNode {
    Tab(TabPage& page, std::initializer_list<LayoutNode> nodes) : LayoutNode{Kind::Tab, nodes, {}, &page} {}
};

struct Tabs : LayoutNode {
    Tabs(TabSheet& sheet, std::initializer_list<LayoutNode> pages) : LayoutNode{Kind::Tabs, pages, {}, &sheet}
    {
    }
    /// Pages that a table of the window makes.
    Tabs(TabSheet& sheet, std::vector<LayoutNode> pages)
        : LayoutNode{Kind::Tabs, std::move(pages), {}, &sheet}
    {
    }
};

/// Room that grows with the window.
struct Stretch : LayoutNode {
    Stretch() : LayoutNode{Kind::Stretch, {}} {}
};

/// Buttons in a row at the window's edge, after a stretch.
struct Buttons : LayoutNode {
    Buttons(std::initializer_list<LayoutNode> nodes) : LayoutNode{Kind::Buttons, nodes} {}
};

/// The window's OK and Cancel buttons.
struct OkCancel : LayoutNode {
    OkCancel() : LayoutNode{Kind::OkCancel, {}} {}
};

} // namespace kestramole
