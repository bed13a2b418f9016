#include "platform/ui/native_list.h"
#include "platform/ui/native_parts.h"
#include "platform/ui/tab_row.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

namespace kestramole {
namespace {

/// Lays out one node of a window's layout.
class Builder {
public:
    explicit Builder(NativeWindow& window) : window_{window} {}

    QLayout* layoutOf(const LayoutNode& node)
    {
        switch (node.kind) {
        case LayoutNode::Kind::Row: return row(node.children);
        case LayoutNode::Kind::Buttons: return buttons(node.children);
        case LayoutNode::Kind::OkCancel: return okCancel();
        default: return column(node.children);
        }
    }

private:
    QLayout* column(const std::vector<LayoutNode>& nodes)
    {
        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const auto prompted = [](const LayoutNode& node) {
            const auto* first =
                node.kind == LayoutNode::Kind::Row && !node.children.empty() ? &node.children.front() : &node;
            return first->kind == LayoutNode::Kind::Control && hasPrompt(*first->control);
        };
        // A column within a column, such as a part of a form written once for several forms, adds its rows
        // to the column that holds it: their fields line up with the fields above and below.
        std::vector<const LayoutNode*> inOrder;
        const auto addRows = [&](const auto& self, const std::vector<LayoutNode>& within) -> void {
            for (const auto& node : within) {
                if (node.kind == LayoutNode::Kind::Column)
                    self(self, node.children);
                else
                    inOrder.push_back(&node);
            }
        };
        addRows(addRows, nodes);
        const bool hasPrompts =
            std::ranges::any_of(inOrder, [&](const LayoutNode* node) { return prompted(*node); });
        std::vector<QFormLayout*> stacked;
        const auto endStack = [&] {
            if (stacked.size() > 1) window_.stackedFrames.push_back(stacked);
            stacked.clear();
        };
        for (const auto* each : inOrder) {
            const auto& node = *each;
            if (node.kind != LayoutNode::Kind::Group) endStack();
            if (node.kind == LayoutNode::Kind::Control && hasPrompt(*node.control)) {
                auto* placed = nativeOf(*node.control);
                placed->prompt = new QLabel;
                placed->prompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                placed->prompt->setBuddy(placed->widget);
                form->addRow(placed->prompt, placed->widget);
            } else if (node.kind == LayoutNode::Kind::Row && !node.children.empty() &&
                       node.children.front().kind == LayoutNode::Kind::Control &&
                       hasPrompt(*node.children.front().control)) {
                // A row that begins with a prompted entry keeps that prompt in line with the column's.
                auto* first = nativeOf(*node.children.front().control);
                first->prompt = new QLabel;
                first->prompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                first->prompt->setBuddy(first->widget);
                auto* line = row(node.children, true);
                if (!grows(node)) static_cast<QHBoxLayout*>(line)->addStretch();
                // The prompt stands at the top of a row that a frame beside its entry makes tall: the
                // entry and the buttons of one line stand there with it.
                for (int index = 0; index < line->count(); ++index)
                    if (auto* widget = line->itemAt(index)->widget(); qobject_cast<QLineEdit*>(widget) ||
                                                                      qobject_cast<QComboBox*>(widget) ||
                                                                      qobject_cast<QAbstractButton*>(widget))
                        line->setAlignment(widget, Qt::AlignTop);
                form->addRow(first->prompt, line);
            } else if (hasPrompts && node.kind == LayoutNode::Kind::Control && takesPrompt(*node.control)) {
                // A field without a prompt of its own, such as the name beside a looked-up code or the
                // second line of an address, stands under the fields above it rather than under their
                // prompts.
                form->addRow(static_cast<QWidget*>(nullptr), nativeOf(*node.control)->widget);
            } else if (hasPrompts && node.kind == LayoutNode::Kind::Row && !node.children.empty() &&
                       node.children.front().kind == LayoutNode::Kind::Control &&
                       takesPrompt(*node.children.front().control)) {
                // The same for a row of such fields, such as an amount in each currency.
                auto* line = row(node.children);
                if (!grows(node)) static_cast<QHBoxLayout*>(line)->addStretch();
                form->addRow(static_cast<QWidget*>(nullptr), line);
            } else if (auto* widget = widgetOf(node)) {
                form->addRow(widget);
                if (node.kind == LayoutNode::Kind::Group)
                    stacked.push_back(static_cast<QFormLayout*>(widget->layout()));
            } else if (node.kind == LayoutNode::Kind::Stretch) {
                auto* room = new QWidget;
                room->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
                form->addRow(room);
            } else {
                form->addRow(layoutOf(node));
            }
        }
        endStack();
        return form;
    }

    QLayout* row(const std::vector<LayoutNode>& nodes, bool firstPromptPlaced = false)
    {
        auto* line = new QHBoxLayout;
        for (const auto& node : nodes) {
            const bool promptPlaced = firstPromptPlaced && &node == &nodes.front();
            if (node.kind == LayoutNode::Kind::Stretch) {
                line->addStretch();
            } else if (node.kind == LayoutNode::Kind::Control && hasPrompt(*node.control) && !promptPlaced) {
                auto* placed = nativeOf(*node.control);
                placed->prompt = new QLabel;
                placed->prompt->setBuddy(placed->widget);
                line->addWidget(placed->prompt);
                line->addWidget(placed->widget);
            } else if (auto* widget = widgetOf(node)) {
                // A list takes the room that the row has to spare; lists side by side share it as their
                // columns need, where equal shares would leave one scrolling beside room to spare.
                line->addWidget(widget, node.kind == LayoutNode::Kind::List
                                            ? std::max(1, widget->sizeHint().width())
                                            : 0);
            } else {
                line->addLayout(layoutOf(node));
            }
        }
        return line;
    }

    QLayout* buttons(const std::vector<LayoutNode>& nodes)
    {
        const auto framed = std::ranges::find(nodes, LayoutNode::Kind::Group, &LayoutNode::kind);
        auto* line = new QHBoxLayout;
        line->addStretch();
        QGroupBox* frame = nullptr;
        for (const auto& node : nodes) {
            auto* widget = widgetOf(node);
            if (!widget) continue;
            if (framed != nodes.end() && &node == &*framed) frame = static_cast<QGroupBox*>(widget);
            if (framed == nodes.end() || node.kind == LayoutNode::Kind::Group) {
                line->addWidget(widget);
                continue;
            }
            // A frame keeps room above its buttons for a caption, so that they stand a little below the
            // middle of the row: the buttons beside it stand as low, as the window lines them up.
            auto* holder = new QVBoxLayout;
            holder->setContentsMargins(0, 0, 0, 0);
            holder->addWidget(widget, 0, Qt::AlignVCenter);
            line->addLayout(holder);
            window_.besideFrames.push_back({holder, nullptr});
        }
        for (auto index = window_.besideFrames.size(); index-- > 0 && !window_.besideFrames[index].frame;)
            window_.besideFrames[index].frame = frame;
        return line;
    }

    QLayout* okCancel()
    {
        std::vector<LayoutNode> nodes;
        if (auto* ok = window_.window.okButton()) nodes.emplace_back(*ok);
        if (auto* cancel = window_.window.cancelButton()) nodes.emplace_back(*cancel);
        return buttons(nodes);
    }

    /// Whether a row takes the room that its column has to spare.
    static bool grows(const LayoutNode& row)
    {
        return std::ranges::any_of(row.children, [](const LayoutNode& child) {
            return child.kind == LayoutNode::Kind::Stretch || child.kind == LayoutNode::Kind::List;
        });
    }

    /// Whether the control is a field that a caption would put a prompt beside.
    static bool takesPrompt(const Control& control)
    {
        const auto kind = control.kind();
        return kind == Control::Kind::Entry || kind == Control::Kind::TextBox ||
               kind == Control::Kind::DropList;
    }

    static bool hasPrompt(const Control& control)
    {
        return !control.caption().empty() && takesPrompt(control);
    }

    /// The widget of a node that is one: a control, a list, a group or a sheet of tabs.
    QWidget* widgetOf(const LayoutNode& node)
    {
        switch (node.kind) {
        case LayoutNode::Kind::Control: return nativeOf(*node.control)->widget;
        case LayoutNode::Kind::List: {
            auto* list = new NativeList{*node.list};
            node.list->attach(list);
            return list;
        }
        case LayoutNode::Kind::Group: {
            auto* box = new QGroupBox{translated(node.caption)};
            if (node.control) adopt(nativeFrame(*node.control, box));
            box->setLayout(column(node.children));
            window_.frames.push_back({box, node.control});
            return box;
        }
        case LayoutNode::Kind::Tabs: {
            auto* tabs = new PagedSheet;
            // Pages are turned by their hot keys or a click: the Tab key goes from field to field, and a
            // window opens with its first field ready for typing rather than its row of tabs.
            tabs->setFocusPolicy(Qt::NoFocus);
            tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
            // The arrows that scroll a long row of tabs are for the mouse as well.
            for (auto* arrow : tabs->tabBar()->findChildren<QToolButton*>())
                arrow->setFocusPolicy(Qt::NoFocus);
            auto& sheet = static_cast<TabSheet&>(*node.control);
            // A row of tabs whose pages hold nothing chooses what the window shows elsewhere: it draws no
            // empty frame beneath.
            tabs->setDocumentMode(std::ranges::all_of(
                node.children, [](const LayoutNode& page) { return page.children.empty(); }));
            for (const auto& page : node.children) {
                auto* widget = new QWidget;
                widget->setLayout(column(page.children));
                tabs->addTab(widget, translated(page.control->caption()));
                adopt(nativeTabPage(*page.control, widget, *tabs));
            }
            adopt(nativeTabSheet(sheet, tabs));
            return tabs;
        }
        default: return nullptr;
        }
    }

    NativeControl* nativeOf(Control& control)
    {
        if (auto* made = window_.nativeOf(control)) return made;
        return adopt(nativeControl(control));
    }

    NativeControl* adopt(std::unique_ptr<NativeControl> made)
    {
        auto* placed = made.get();
        placed->widget->installEventFilter(&window_);
        placed->control.attach(placed);
        window_.controls.push_back(std::move(made));
        return placed;
    }

    NativeWindow& window_;
};

} // namespace

QLayout* layOut(NativeWindow& window, const Layout& layout)
{
    return Builder{window}.layoutOf(layout);
}

} // namespace kestramole
