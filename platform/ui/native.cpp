#include "platform/ui/native.h"

#include "platform/data/connection.h"
#include "platform/ui/environment.h"
#include "platform/ui/message.h"
#include "platform/ui/translator.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <charconv>
#include <optional>

namespace kestramole {
namespace {

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The platform's own icons, drawn rather than loaded, so that they are crisp at any scale.
QIcon drawnIcon(std::string_view name)
{
    QPixmap pixmap{32, 32};
    pixmap.fill(Qt::transparent);
    QPainter painter{&pixmap};
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen{QColor{0x33, 0x55, 0x88}, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    painter.setPen(pen);
    if (name == "clear") {
        painter.drawLine(9, 9, 23, 23);
        painter.drawLine(23, 9, 9, 23);
    } else if (name == "sort") {
        painter.drawLine(10, 6, 10, 26);
        painter.drawLine(5, 11, 10, 6);
        painter.drawLine(15, 11, 10, 6);
        painter.drawLine(22, 6, 22, 26);
        painter.drawLine(17, 21, 22, 26);
        painter.drawLine(27, 21, 22, 26);
    } else if (name == "yes") {
        painter.drawLine(7, 17, 13, 23);
        painter.drawLine(13, 23, 25, 9);
    } else if (name == "lookup") {
        painter.drawEllipse(QPointF{13, 13}, 7, 7);
        painter.drawLine(18, 18, 26, 26);
    } else if (name == "yes") {
        painter.setPen(QPen{QColor{0x2e, 0x8b, 0x3e}, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
        painter.drawPolyline(QPolygonF{{QPointF{7, 17}, QPointF{13, 23}, QPointF{25, 9}}});
    } else if (name == "void") {
        painter.setPen(QPen{QColor{0xc6, 0x28, 0x28}, 4, Qt::SolidLine, Qt::RoundCap});
        painter.drawLine(9, 9, 23, 23);
        painter.drawLine(23, 9, 9, 23);
    } else if (name == "print") {
        painter.setPen(QPen{QColor{0x44, 0x44, 0x44}, 2});
        painter.setBrush(QColor{0xf4, 0xf4, 0xf4});
        painter.drawRect(9, 5, 14, 8);
        painter.setBrush(QColor{0x90, 0xa4, 0xae});
        painter.drawRoundedRect(4, 12, 24, 10, 2, 2);
        painter.setBrush(Qt::white);
        painter.drawRect(9, 19, 14, 8);
    } else if (name == "blocked") {
        painter.setPen(QPen{QColor{0xc0, 0x28, 0x28}, 3.5, Qt::SolidLine, Qt::RoundCap});
        painter.drawEllipse(QPointF{16, 16}, 11, 11);
        painter.drawLine(QPointF{8.5, 8.5}, QPointF{23.5, 23.5});
    } else {
        painter.setBrush(pen.color());
        for (const int x : {8, 16, 24}) painter.drawEllipse(QPointF{double(x), 16}, 2, 2);
    }
    return QIcon{pixmap};
}

int characterWidth(const QWidget& widget)
{
    return widget.fontMetrics().averageCharWidth();
}

/// An entry as wide as its picture says, within reason.
void sizeByPicture(QWidget& widget, const Picture& picture)
{
    const int characters = std::clamp(picture.width() == 0 ? 20 : picture.width(), 3, 48);
    const int width = characterWidth(widget) * (characters + 2) + 12;
    if (characters < 48)
        widget.setFixedWidth(width);
    else
        widget.setMinimumWidth(width);
}

struct EntryNative : NativeControl {
    QLineEdit& edit;

    EntryNative(Control& entry, QLineEdit* widget) : NativeControl{entry, widget}, edit{*widget}
    {
        const auto& picture = control.picture();
        if (!picture.isNumber() && picture.width() > 0) edit.setMaxLength(picture.width());
        if (picture.isNumber()) edit.setAlignment(Qt::AlignRight);
        sizeByPicture(edit, picture);
        QObject::connect(&edit, &QLineEdit::textEdited, [this] { editing = true; });
        QObject::connect(&edit, &QLineEdit::returnPressed, [this] { finishEditing(true); });
        QObject::connect(&edit, &QLineEdit::editingFinished, [this] {
            if (editing) finishEditing(false);
        });
    }

    // A disabled entry stays grey, alarmed or not.
    void showAlarm()
    {
        const auto normal = QApplication::palette().color(QPalette::Active, QPalette::Text);
        const auto colour = control.alarmed() ? QColor{0xc6, 0x28, 0x28} : normal;
        if (edit.palette().color(QPalette::Active, QPalette::Text) == colour) return;
        auto palette = edit.palette();
        palette.setColor(QPalette::Active, QPalette::Text, colour);
        palette.setColor(QPalette::Inactive, QPalette::Text, colour);
        edit.setPalette(palette);
    }

    void finishEditing(bool byEnter)
    {
        if (!commit()) return;
        auto& window = control.window();
        if (byEnter && edit.hasFocus()) edit.nextInFocusChain()->setFocus(Qt::TabFocusReason);
        window.accepted(control, byEnter);
    }

    bool commit() override
    {
        if (!editing) return true;
        try {
            const auto typed = edit.text().toStdString();
            control.field().assign(control.picture().read(typed));
            editing = false;
            return true;
        } catch (const ValueError& error) {
            editing = false;
            warn(error.what());
            edit.setFocus();
            show();
            return false;
        }
    }

    void show() override
    {
        NativeControl::show();
        edit.setReadOnly(control.readOnly());
        showAlarm();
        // A text shown again as it stands keeps its selection, so that what is typed next replaces it.
        if (const auto shown = qt(control.shownText()); !editing && edit.text() != shown) {
            // The picture limits what is typed, but a value stored longer is shown whole: cut to the
            // limit, it would be saved cut once the user touched it.
            if (const auto& picture = control.picture(); !picture.isNumber() && picture.width() > 0)
                edit.setMaxLength(std::max(picture.width(), static_cast<int>(shown.size())));
            const bool allSelected = edit.hasSelectedText() && edit.selectedText() == edit.text();
            edit.setText(shown);
            if (allSelected) edit.selectAll();
        }
    }
};

struct TextBoxNative : NativeControl {
    QPlainTextEdit& edit;

    TextBoxNative(Control& box, QPlainTextEdit* widget) : NativeControl{box, widget}, edit{*widget}
    {
        edit.setTabChangesFocus(true);
        edit.setMinimumHeight(edit.fontMetrics().height() * 4);
        if (const auto lines = static_cast<TextBox&>(box).lines; lines > 0) {
            const auto margins = edit.contentsMargins();
            edit.setFixedHeight(edit.fontMetrics().lineSpacing() * lines + margins.top() + margins.bottom() +
                                2 * static_cast<int>(edit.document()->documentMargin()));
            // A box of so many lines takes no more room than that: a page's spare room stays below its
            // fields rather than around the box.
            edit.setSizePolicy(edit.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        }
        QObject::connect(&edit, &QPlainTextEdit::textChanged, [this] {
            if (edit.hasFocus()) editing = true;
        });
    }

    bool commit() override
    {
        if (!editing) return true;
        try {
            control.field().assign(edit.toPlainText().toStdString());
            editing = false;
            return true;
        } catch (const ValueError& error) {
            warn(error.what());
            return false;
        }
    }

    void show() override
    {
        NativeControl::show();
        edit.setReadOnly(control.readOnly());
        if (!editing && edit.toPlainText().toStdString() != control.field().text())
            edit.setPlainText(qt(control.field().text()));
    }
};

struct ButtonNative : NativeControl {
    QAbstractButton& button;

    ButtonNative(PushButton& owner, QAbstractButton* widget) : NativeControl{owner, widget}, button{*widget}
    {
        if (!owner.icon.empty()) {
            button.setIcon(drawnIcon(owner.icon));
            button.setIconSize({18, 18});
        }
        if (auto* push = qobject_cast<QPushButton*>(&button)) {
            push->setAutoDefault(false);
            push->setDefault(owner.isDefault);
        }
        QObject::connect(&button, &QAbstractButton::clicked, [this] { control.window().accepted(control); });
        button.setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(&button, &QWidget::customContextMenuRequested,
                         [this] { control.window().rightClicked(control); });
    }

    void show() override
    {
        NativeControl::show();
        if (auto* push = qobject_cast<QPushButton*>(&button))
            push->setDefault(static_cast<PushButton&>(control).isDefault);
        if (!control.caption().empty()) button.setText(translated(control.caption()).replace("&&", "&&"));
    }
};

struct CheckNative : NativeControl {
    QCheckBox& box;

    CheckNative(CheckBox& owner, QCheckBox* widget) : NativeControl{owner, widget}, box{*widget}
    {
        QObject::connect(&box, &QCheckBox::clicked, [this](bool on) {
            auto& check = static_cast<CheckBox&>(control);
            control.field().assign(on ? check.on : check.off);
            control.window().accepted(control);
        });
    }

    void show() override
    {
        NativeControl::show();
        box.setText(translated(control.caption()));
        box.setChecked(control.field().holds(static_cast<CheckBox&>(control).on));
        box.setAttribute(Qt::WA_TransparentForMouseEvents, control.readOnly());
        box.setFocusPolicy(control.readOnly() ? Qt::NoFocus : Qt::StrongFocus);
    }
};

struct DropNative : NativeControl {
    QComboBox& box;

    DropNative(DropList& owner, QComboBox* widget) : NativeControl{owner, widget}, box{*widget}
    {
        // As wide as its longest choice, measured again whenever its choices change: a box that measured
        // itself while it was still empty cuts the choice it shows.
        box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        QObject::connect(&box, qOverload<int>(&QComboBox::activated), [this](int index) {
            const auto& choices = static_cast<DropList&>(control).choices();
            if (index < 0 || index >= static_cast<int>(choices.size())) return;
            control.field().assign(choices[index].value);
            control.window().accepted(control);
        });
    }

    void show() override
    {
        NativeControl::show();
        const auto& choices = static_cast<DropList&>(control).choices();
        // Choices filled again may differ in their texts alone, as the types of another kind do.
        bool same = box.count() == static_cast<int>(choices.size());
        for (int index = 0; same && index < box.count(); ++index)
            same = box.itemText(index) == translated(choices[static_cast<std::size_t>(index)].text);
        if (!same) {
            box.clear();
            int widest = 8;
            for (const auto& choice : choices) {
                // The box is as wide as the choice shown, which a translation may make longer.
                const auto shown = translated(choice.text);
                box.addItem(shown);
                widest = std::max(widest, static_cast<int>(shown.size()));
            }
            box.setMinimumContentsLength(std::min(widest, 40));
        }
        int current = -1;
        for (std::size_t index = 0; index < choices.size(); ++index)
            if (control.field().holds(choices[index].value)) current = static_cast<int>(index);
        box.setCurrentIndex(current);
        box.setEnabled(!control.disabled() && !control.readOnly());
    }
};

struct OptionNative : NativeControl {
    QButtonGroup group;
    std::vector<QRadioButton*> radios;

    OptionNative(Option& owner, QGroupBox* widget) : NativeControl{owner, widget}
    {
        auto* layout = new QVBoxLayout{widget};
        for (const auto& choice : owner.choices()) {
            auto* radio = new QRadioButton{translated(choice.text)};
            if (!choice.help.empty()) radio->setToolTip(translated(choice.help));
            group.addButton(radio, static_cast<int>(radios.size()));
            radios.push_back(radio);
            layout->addWidget(radio);
        }
        QObject::connect(&group, &QButtonGroup::idClicked, [this](int index) {
            control.field().assign(static_cast<Option&>(control).choices().at(index).value);
            control.window().accepted(control);
        });
    }

    void show() override
    {
        NativeControl::show();
        static_cast<QGroupBox*>(widget)->setTitle(translated(control.caption()));
        const auto& choices = static_cast<Option&>(control).choices();
        for (std::size_t index = 0; index < choices.size(); ++index) {
            radios[index]->setChecked(control.field().holds(choices[index].value));
            radios[index]->setEnabled(!control.readOnly());
        }
    }
};

struct PromptNative : NativeControl {
    using NativeControl::NativeControl;

    void show() override
    {
        NativeControl::show();
        static_cast<QLabel*>(widget)->setText(translated(control.caption()));
    }
};

struct PanelNative : NativeControl {
    using NativeControl::NativeControl;

    void show() override
    {
        NativeControl::show();
        static_cast<QGroupBox*>(widget)->setTitle(translated(control.caption()));
    }
};

struct TabNative : NativeControl {
    QTabWidget& sheet;

    TabNative(Control& page, QWidget* widget, QTabWidget& tabs) : NativeControl{page, widget}, sheet{tabs} {}

    void show() override
    {
        const int index = sheet.indexOf(widget);
        // A tab bar lays itself out again whenever a title is set, even the one it has.
        if (auto title = translated(control.caption()); title != sheet.tabText(index))
            sheet.setTabText(index, title);
        sheet.setTabVisible(index, !control.hidden());
        sheet.setTabEnabled(index, !control.disabled());
    }
};

struct TabsNative : NativeControl {
    QTabWidget& sheet;

    TabsNative(TabSheet& owner, QTabWidget* widget) : NativeControl{owner, widget}, sheet{*widget}
    {
        QObject::connect(&sheet, &QTabWidget::currentChanged, [this](int page) {
            auto& tabs = static_cast<TabSheet&>(control);
            if (page == tabs.current()) return;
            tabs.takeChoice(page);
            if (control.field()) control.field().assign(std::to_string(page + 1));
            control.window().accepted(control);
        });
    }

    void show() override
    {
        NativeControl::show();
        const auto& tabs = static_cast<TabSheet&>(control);
        if (sheet.currentIndex() != tabs.current()) sheet.setCurrentIndex(tabs.current());
    }
};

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
        const bool hasPrompts = std::ranges::any_of(nodes, prompted);
        std::vector<QFormLayout*> stacked;
        const auto endStack = [&] {
            if (stacked.size() > 1) window_.stackedFrames.push_back(stacked);
            stacked.clear();
        };
        for (const auto& node : nodes) {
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
                line->addWidget(widget, node.kind == LayoutNode::Kind::List ? 1 : 0);
            } else {
                line->addLayout(layoutOf(node));
            }
        }
        return line;
    }

    QLayout* buttons(const std::vector<LayoutNode>& nodes)
    {
        auto* line = new QHBoxLayout;
        line->addStretch();
        for (const auto& node : nodes)
            if (auto* widget = widgetOf(node)) line->addWidget(widget);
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
            if (node.control) adopt(std::make_unique<PanelNative>(*node.control, box));
            box->setLayout(column(node.children));
            window_.frames.push_back({box, node.control});
            return box;
        }
        case LayoutNode::Kind::Tabs: {
            auto* tabs = new QTabWidget;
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
                adopt(std::make_unique<TabNative>(*page.control, widget, *tabs));
            }
            adopt(std::make_unique<TabsNative>(sheet, tabs));
            return tabs;
        }
        default: return nullptr;
        }
    }

    NativeControl* nativeOf(Control& control)
    {
        if (auto* made = window_.nativeOf(control)) return made;
        switch (control.kind()) {
        case Control::Kind::Entry: return adopt(std::make_unique<EntryNative>(control, new QLineEdit));
        case Control::Kind::TextBox:
            return adopt(std::make_unique<TextBoxNative>(control, new QPlainTextEdit));
        case Control::Kind::Button: {
            auto& button = static_cast<PushButton&>(control);
            QAbstractButton* widget = nullptr;
            // An icon or a lookup's "..." is a small tool button beside its entry.
            if (button.caption().empty() || button.caption() == "...") {
                auto* tool = new QToolButton;
                tool->setAutoRaise(false);
                widget = tool;
            } else {
                widget = new QPushButton;
            }
            return adopt(std::make_unique<ButtonNative>(button, widget));
        }
        case Control::Kind::CheckBox:
            return adopt(std::make_unique<CheckNative>(static_cast<CheckBox&>(control), new QCheckBox));
        case Control::Kind::DropList:
            return adopt(std::make_unique<DropNative>(static_cast<DropList&>(control), new QComboBox));
        case Control::Kind::Option:
            return adopt(std::make_unique<OptionNative>(static_cast<Option&>(control), new QGroupBox));
        case Control::Kind::Prompt: return adopt(std::make_unique<PromptNative>(control, new QLabel));
        default: return adopt(std::make_unique<PanelNative>(control, new QGroupBox));
        }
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

Key keyOf(const QKeyEvent& event)
{
    const auto modifiers =
        static_cast<int>(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    const int code = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    return {code, modifiers};
}

} // namespace

void NativeControl::show()
{
    widget->setVisible(!control.hidden());
    widget->setEnabled(!control.disabled());
    widget->setFocusPolicy(control.skipped() ? Qt::ClickFocus : widget->focusPolicy());
    // Qt tells a widget of every tip it is given, even the one it has: the window shows its controls
    // after every event, so only a changed tip is given.
    if (auto tip = control.tip.empty() ? QString{} : translated(control.tip); tip != widget->toolTip())
        widget->setToolTip(tip);
    if (prompt) {
        prompt->setText(translated(control.caption()));
        prompt->setVisible(!control.hidden());
        prompt->setEnabled(!control.disabled());
    }
}

namespace {

/// When a window that holds the keyboard closes, the window it was opened over takes the keyboard back, as
/// a desktop's window manager gives it back. Without one (a screen of its own, a till, a kiosk) no window
/// would be active: the keys would still reach the window under the pointer, but none of its hot keys
/// would work, and Alt with a letter would type the letter into the entry that has the focus. This holds
/// for every window that the module closes over another: its own, its messages and its previews.
class KeyboardGivenBack : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
        auto& closing = static_cast<QWidget&>(*watched);
        if (!closing.isWindow() || !closing.isModal()) return false;
        // Only the window that has the keyboard gives it away, or none has it any longer.
        if (const auto* active = QApplication::activeWindow(); active && active != &closing) return false;
        auto* below = closing.parentWidget() ? closing.parentWidget()->window() : nullptr;
        if (below && below->isVisible()) below->activateWindow();
        return false;
    }
};

void giveKeyboardBackOnClose()
{
    static constexpr auto name = "keyboardGivenBack";
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* giver = new KeyboardGivenBack{qApp};
    giver->setObjectName(name);
    qApp->installEventFilter(giver);
}

} // namespace

NativeWindow::NativeWindow(Window& owner) : QDialog{QApplication::activeWindow()}, window{owner}
{
    giveKeyboardBackOnClose();
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
}

void NativeWindow::build(const Layout& layout)
{
    Builder builder{*this};
    auto* root = builder.layoutOf(layout);
    setLayout(root);
    for (auto& control : controls) control->show();
    hideEmptyFrames();
    fit();
}

void NativeWindow::hideEmptyFrames()
{
    for (const auto& [box, control] : frames) {
        if ((control && control->hidden()) || !box->title().isEmpty()) continue;
        const auto contents = box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        box->setVisible(
            std::ranges::any_of(contents, [](const QWidget* shown) { return !shown->isHidden(); }));
    }
}

namespace {

/// Room beside a sheet's row of tabs, so that the last tab is not drawn against the sheet's edge.
constexpr int tabRowSlack = 8;

/// The prompts of a column, and of the columns that it holds as rows of their own.
void promptsOf(QFormLayout& form, std::vector<QWidget*>& prompts)
{
    for (int row = 0; row < form.rowCount(); ++row) {
        if (auto* item = form.itemAt(row, QFormLayout::LabelRole); item && item->widget())
            prompts.push_back(item->widget());
        else if (auto* spanning = form.itemAt(row, QFormLayout::SpanningRole))
            if (auto* nested = qobject_cast<QFormLayout*>(spanning->layout())) promptsOf(*nested, prompts);
    }
}

} // namespace

void NativeWindow::alignStackedPrompts()
{
    for (const auto& stack : stackedFrames) {
        std::vector<QWidget*> prompts;
        int widest = 0;
        for (auto* form : stack) {
            const auto first = prompts.size();
            promptsOf(*form, prompts);
            // A frame on a page not in front counts; one that the window hides does not.
            auto* box = form->parentWidget();
            for (auto index = first; index < prompts.size(); ++index) {
                auto* prompt = prompts[index];
                prompt->setMinimumWidth(0);
                if (!box->isHidden() && prompt->isVisibleTo(box))
                    widest = std::max(widest, prompt->sizeHint().width());
            }
        }
        for (auto* prompt : prompts) prompt->setMinimumWidth(widest);
    }
}

void NativeWindow::fit()
{
    // Prompts take their texts from the controls, which may have been captioned since the window was built.
    alignStackedPrompts();
    // A group or page measures its contents once and keeps the figure until it is shown, and the window
    // hides and shows controls after that: measure again, as the window is about to be seen.
    for (auto* nested : findChildren<QLayout*>()) nested->invalidate();
    // A layout keeps the size that it last measured a group or a sheet at, rows since hidden included,
    // until the widget says that its size changed: the hidden rows would stand as a gap.
    for (auto* widget : findChildren<QWidget*>()) widget->updateGeometry();
    adjustSize();
    // As large as its contents ask, lists with all their columns, up to a screen of 1366 by 768 with the
    // window's frame and title bar, and never beyond the screen it opens on: what lies off the screen
    // cannot be read or clicked.
    auto wanted = sizeHint().expandedTo(minimumSizeHint());
    // A sheet asks for the width of a few of its tabs and hides the others behind arrows: the window widens
    // so that the clerk sees the whole row of pages.
    int hiddenTabs = 0;
    for (const auto* sheet : findChildren<QTabWidget*>())
        if (sheet->isVisibleTo(this))
            hiddenTabs = std::max(hiddenTabs, sheet->tabBar()->sizeHint().width() + tabRowSlack -
                                                  sheet->sizeHint().width());
    wanted.rwidth() += hiddenTabs;
    const QSize frame{4, 28};
    QSize largest{1362, 740};
    if (const auto* shownOn = screen())
        largest = largest.boundedTo(shownOn->availableGeometry().size() - frame);
    resize(wanted.boundedTo(largest));
}

NativeControl* NativeWindow::nativeOf(const Control& control) const
{
    for (const auto& made : controls)
        if (&made->control == &control) return made.get();
    return nullptr;
}

void NativeWindow::askToFill(const Control& control)
{
    // Said beside the entry itself, so it need not name it.
    static constexpr std::string_view mustBeFilled = "This entry must be filled in.";
    auto* shown = nativeOf(control);
    if (!shown) return;
    auto& widget = *shown->widget;
    QToolTip::showText(widget.mapToGlobal(QPoint{0, widget.height()}), translated(mustBeFilled), &widget);
}

void NativeWindow::setTimer(int milliseconds)
{
    if (!timer) {
        timer = new QTimer{this};
        connect(timer, &QTimer::timeout, [this] { window.windowEvent(WindowEvent::Timer); });
    }
    milliseconds > 0 ? timer->start(milliseconds) : timer->stop();
}

namespace {

/// Puts the focus on the first field within `area` that the Tab key reaches, preferring one that the user
/// may type into to a read-only one.
void focusFirstFieldOf(QWidget& area)
{
    QWidget* readOnly = nullptr;
    for (auto* widget = area.nextInFocusChain(); widget && widget != &area;
         widget = widget->nextInFocusChain()) {
        if (!area.isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (const auto* entry = qobject_cast<QLineEdit*>(widget); !entry || !entry->isReadOnly()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
        if (!readOnly) readOnly = widget;
    }
    if (readOnly) readOnly->setFocus(Qt::TabFocusReason);
}

} // namespace

void NativeWindow::focusFirstField()
{
    if (!focusWidget()) focusFirstFieldOf(*this);
}

void NativeWindow::reject()
{
    if (auto* cancel = window.cancelButton(); cancel && !cancel->disabled())
        window.accepted(*cancel);
    else if (!window.cancelButton())
        window.close(WindowResponse::Cancelled);
}

void NativeWindow::closeEvent(QCloseEvent* event)
{
    if (window.isOpen()) {
        event->ignore();
        reject();
    }
}

bool NativeWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (activatedBefore) window.windowEvent(WindowEvent::FocusRegained);
        activatedBefore = true;
    }
    return QDialog::event(event);
}

void NativeWindow::keyPressEvent(QKeyEvent* event)
{
    const auto key = keyOf(*event);
    if (window.isAlerted(key)) {
        window.keyPressed(key);
        return;
    }
    if (key == Keys::Enter || pressOk(key) || turnPage(key)) return;
    QDialog::keyPressEvent(event);
}

bool NativeWindow::forwardToLedList(QObject* watched, QKeyEvent* event)
{
    static const std::array moves{
        Key{Qt::Key_Up, 0},     Key{Qt::Key_Down, 0}, Key{Qt::Key_PageUp, 0}, Key{Qt::Key_PageDown, 0},
        Key{Qt::Key_Insert, 0}, Keys::CtrlHome,       Keys::CtrlEnd,          Keys::Enter};
    if (std::ranges::find(moves, keyOf(*event)) == moves.end()) return false;
    for (const auto& made : controls) {
        if (made->widget != watched) continue;
        auto* led = window.listLedBy(made->control);
        if (!led || !led->native()) return false;
        // What was typed narrows the list first, as leaving the entry would.
        if (made->editing) {
            if (!made->commit()) return true;
            window.accepted(made->control);
        }
        QCoreApplication::sendEvent(led->native(), event);
        return true;
    }
    return false;
}

void NativeWindow::showPageOf(QWidget& widget)
{
    for (auto* page = &widget; page && page != this; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        auto* sheet = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!sheet) continue;
        const int index = sheet->indexOf(page);
        if (index >= 0 && index != sheet->currentIndex() && sheet->isTabVisible(index))
            sheet->setCurrentIndex(index);
    }
}

bool NativeWindow::pressOk(Key key)
{
    // Ctrl+Enter is OK from anywhere in a form, before the entry or list that has the focus takes the Enter
    // for itself; a plain Enter belongs to the control that has the focus.
    if (key != Key{Qt::Key_Return, Qt::ControlModifier}) return false;
    auto* ok = window.okButton();
    if (!ok || ok->hidden()) return false;
    window.accepted(*ok);
    return true;
}

bool NativeWindow::turnPage(Key key)
{
    const bool forward =
        key == Key{Qt::Key_Tab, Qt::ControlModifier} || key == Key{Qt::Key_PageDown, Qt::ControlModifier};
    const bool back = key == Key{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier} ||
                      key == Key{Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier} ||
                      key == Key{Qt::Key_PageUp, Qt::ControlModifier};
    if (!forward && !back) return false;
    // The sheet the focus is on, else the window's first.
    QTabWidget* sheet = nullptr;
    for (auto* widget = focusWidget(); widget && widget != this && !sheet; widget = widget->parentWidget())
        sheet = qobject_cast<QTabWidget*>(widget);
    if (!sheet) sheet = findChild<QTabWidget*>();
    if (!sheet || sheet->count() < 2) return false;
    const int count = sheet->count();
    int next = sheet->currentIndex();
    do next = (next + (forward ? 1 : count - 1)) % count;
    while (next != sheet->currentIndex() && !(sheet->isTabVisible(next) && sheet->isTabEnabled(next)));
    sheet->setCurrentIndex(next);
    // The keys go on into the page's first field.
    focusFirstFieldOf(*sheet->widget(next));
    return true;
}

bool NativeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto key = keyOf(*static_cast<QKeyEvent*>(event));
        if (window.isAlerted(key)) {
            window.keyPressed(key);
            return true;
        }
        // Alt with a letter is a hot key. One that the window gives to no control, or to a button that is
        // disabled for the row at hand, does nothing rather than type the letter where the focus is.
        if (const auto& pressed = *static_cast<QKeyEvent*>(event);
            (pressed.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && !pressed.text().isEmpty() &&
            pressed.text().front().isPrint())
            return true;
        if (forwardToLedList(watched, static_cast<QKeyEvent*>(event))) return true;
        if (pressOk(keyOf(*static_cast<QKeyEvent*>(event))) ||
            turnPage(keyOf(*static_cast<QKeyEvent*>(event))))
            return true;
        // Enter presses the button that has the focus, as the space bar does.
        if (auto* button = qobject_cast<QPushButton*>(watched);
            button && keyOf(*static_cast<QKeyEvent*>(event)) == Keys::Enter) {
            button->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        for (const auto& made : controls)
            if (made->widget == watched) window.selected(made->control);
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // A text of several lines has no Enter to end it: leaving it after a change accepts it, as leaving
        // an entry does. So does leaving an entry whose value is still waiting to be accepted, though not
        // typed again, as one is after its rule could not reach the server; a popup over it leaves it be,
        // as it does an entry being typed. Another window taking the focus for a while leaves it being
        // typed.
        const bool popup = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
        for (const auto& made : controls) {
            const auto kind = made->control.kind();
            const bool leaves = kind == Control::Kind::TextBox || (kind == Control::Kind::Entry && !popup);
            if (made->widget == watched && leaves && made->editing && made->commit())
                window.accepted(made->control);
        }
    }
    return QDialog::eventFilter(watched, event);
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(list_.rowCount());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(list_.columns().size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const auto& column = list_.columns().at(index.column());
    if (role == Qt::DisplayRole) return qt(list_.cellText(index.row(), index.column()));
    if (role == Qt::DecorationRole && column.icon) {
        const auto icon = list_.cellIcon(index.row(), index.column());
        return icon.empty() ? QVariant{} : QVariant{drawnIcon(icon)};
    }
    if (role == Qt::ToolTipRole && !column.tip.empty()) return translated(column.tip);
    if (role == Qt::TextAlignmentRole)
        return column.field.type().isNumber() ? int(Qt::AlignRight | Qt::AlignVCenter)
                                              : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    const auto& column = list_.columns().at(section);
    if (role == Qt::DisplayRole) return translated(column.title);
    if (role == Qt::ToolTipRole && !column.tip.empty()) return translated(column.tip);
    // A text column's heading stands over its text; a number's is centred over its figures.
    if (role == Qt::TextAlignmentRole)
        return column.field.type().isNumber() || column.icon ? int(Qt::AlignCenter)
                                                             : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

/// A heading that stands over several columns under their own headings, when the list has groups.
class GroupedHeader : public QHeaderView {
public:
    explicit GroupedHeader(Browse& list) : QHeaderView{Qt::Horizontal}, list_{list}
    {
        setSectionsClickable(true);
    }

    /// The width that a column's heading needs whole, with the room for the sort arrow beside it.
    int headingWidth(int section) const { return sectionSizeFromContents(section).width(); }

    bool grouped() const
    {
        return std::ranges::any_of(list_.columns(),
                                   [](const ListColumn& column) { return !column.group.empty(); });
    }

    QSize sizeHint() const override
    {
        auto size = QHeaderView::sizeHint();
        if (grouped()) size.setHeight(size.height() * 2);
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const auto& columns = list_.columns();
        const auto& group = columns.at(section).group;
        if (group.empty() || !grouped()) {
            QHeaderView::paintSection(painter, rect, section);
            return;
        }
        // The group's heading is painted in every column of the group, each showing its part of it.
        int left = sectionViewportPosition(section);
        int right = left + sectionSize(section);
        for (int other = 0; other < count(); ++other)
            if (columns.at(other).group == group && !isSectionHidden(other)) {
                left = std::min(left, sectionViewportPosition(other));
                right = std::max(right, sectionViewportPosition(other) + sectionSize(other));
            }
        const QRect top{left, rect.top(), right - left, rect.height() / 2};
        const QRect bottom{rect.left(), rect.top() + rect.height() / 2, rect.width(),
                           rect.height() - rect.height() / 2};
        painter->save();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = top;
        option.text = translated(group);
        option.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
        QHeaderView::paintSection(painter, bottom, section);
    }

private:
    Browse& list_;
};

bool ListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && list_.mayHaveRowsAfter();
}

void ListModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid()) list_.readMore();
}

NativeList::NativeList(Browse& owner) : list{owner}, model{owner}
{
    setHorizontalHeader(new GroupedHeader{owner});
    setModel(&model);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSortIndicatorShown(true);
    setToolTip(translated("Browsing Records"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(verticalHeader()->defaultSectionSize() * 12);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, [this](int column) {
        try {
            list.sortByColumn(static_cast<std::size_t>(column));
            if (auto* window = dynamic_cast<ListWindow*>(&list.window())) window->afterListSorted();
            list.window().display();
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
        showRows();
    });
    connect(this, &QTableView::doubleClicked, [this](const QModelIndex&) {
        auto& window = list.window();
        if (auto* listWindow = dynamic_cast<ListWindow*>(&window))
            listWindow->pressDefault();
        else
            list.pressFor(Keys::Enter);
    });
    showColumnWidths();
    if (const auto* settings = layoutFile())
        restoreLayout(settings->file().get(list.window().procedureName(), list.description().name));
}

NativeList::~NativeList()
{
    try {
        if (const auto* settings = layoutFile())
            settings->file().put(list.window().procedureName(), list.description().name, savedLayout());
    } catch (const std::exception&) {
        // A layout that cannot be kept is only a convenience lost; the window closes as ever.
    }
}

namespace {

/// Wider than any screen: a saved width beyond it is damage, not the user's choice.
constexpr int widestColumn = 8000;

/// The whole numbers of "95,280,400", or none when the text is anything else.
std::optional<std::vector<int>> numbersOf(std::string_view text)
{
    std::vector<int> numbers;
    for (std::size_t at = 0; at <= text.size();) {
        const auto end = std::min(text.find(',', at), text.size());
        int number = 0;
        const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, number);
        if (error != std::errc{} || stop != text.data() + end) return std::nullopt;
        numbers.push_back(number);
        at = end + 1;
    }
    return numbers;
}

} // namespace

// A layout is kept as the width of each column and then the column shown at each place, left to right:
// "95,280,400|0,2,1". It is read only when it fits the list as it is now, so that a file that was
// damaged, or saved by a list that has since gained a column, leaves the list as it was designed.
void NativeList::restoreLayout(std::string_view saved)
{
    const auto bar = saved.find('|');
    if (bar == saved.npos) return;
    const auto widths = numbersOf(saved.substr(0, bar));
    const auto order = numbersOf(saved.substr(bar + 1));
    const auto count = list.columns().size();
    if (!widths || !order || widths->size() != count || order->size() != count) return;
    if (std::any_of(widths->begin(), widths->end(),
                    [](int width) { return width < 0 || width > widestColumn; }))
        return;
    auto sorted = *order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t at = 0; at < count; ++at)
        if (sorted[at] != static_cast<int>(at)) return;

    for (std::size_t column = 0; column < count; ++column)
        if (!list.isNarrowed(column) && (*widths)[column] > 0)
            setColumnWidth(static_cast<int>(column),
                           std::max((*widths)[column], horizontalHeader()->minimumSectionSize()));
    for (int place = 0; place < static_cast<int>(count); ++place)
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex((*order)[place]), place);
}

std::string NativeList::savedLayout() const
{
    const auto* header = horizontalHeader();
    std::string widths, order;
    for (int at = 0; at < header->count(); ++at) {
        const auto separator = at > 0 ? "," : "";
        widths += separator +
                  std::to_string(list.isNarrowed(static_cast<std::size_t>(at)) ? 0 : header->sectionSize(at));
        order += separator + std::to_string(header->logicalIndex(at));
    }
    return widths + "|" + order;
}

const IniClass* NativeList::layoutFile() const
{
    return list.description().savesLayout ? windowEnvironment().settings : nullptr;
}

void NativeList::showRows()
{
    const bool wasMoving = moving;
    moving = true;
    model.reload();
    const auto sorted = list.sortColumn();
    horizontalHeader()->setSortIndicator(sorted == std::string::npos ? -1 : static_cast<int>(sorted),
                                         list.sortedInReverse() ? Qt::DescendingOrder : Qt::AscendingOrder);
    moving = wasMoving;
}

void NativeList::showHighlight()
{
    const auto row = list.highlighted();
    if (!row) return;
    const bool wasMoving = moving;
    moving = true;
    const auto index = model.index(static_cast<int>(*row), 0);
    setCurrentIndex(index);
    scrollTo(index);
    moving = wasMoving;
}

void NativeList::showColumnWidths()
{
    const int quarter = std::max(1, fontMetrics().averageCharWidth() / 4);
    const auto& columns = list.columns();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const auto section = static_cast<int>(column);
        if (list.isNarrowed(column)) {
            horizontalHeader()->setSectionResizeMode(section, QHeaderView::Fixed);
            setColumnHidden(section, true);
            continue;
        }
        setColumnHidden(section, false);
        horizontalHeader()->setSectionResizeMode(section, QHeaderView::Interactive);
        const auto& described = columns[column];
        const auto picture =
            described.picture.empty() ? Picture::of(described.field.type()) : Picture{described.picture};
        const int byPicture = (std::clamp(picture.width(), 4, 40) + 1) * fontMetrics().averageCharWidth();
        const int byTitle = std::max(fontMetrics().horizontalAdvance(translated(described.title)) + 24,
                                     static_cast<GroupedHeader*>(horizontalHeader())->headingWidth(section));
        const int designed = described.width > 0 ? described.width * quarter * 2 : byPicture;
        setColumnWidth(section, std::max({designed, byTitle, byPicture / 2}));
    }
}

void NativeList::keyPressEvent(QKeyEvent* event)
{
    const auto key = keyOf(*event);
    auto* window = dynamic_cast<ListWindow*>(&list.window());
    try {
        if (key == Keys::CtrlHome) {
            list.readFirstPage();
            return;
        }
        if (key == Keys::CtrlEnd) {
            list.readLastPage();
            return;
        }
        if ((key.code == Qt::Key_Up || key.code == Qt::Key_PageUp || key.code == Qt::Key_Home) &&
            list.highlighted().value_or(0) == 0 && list.mayHaveRowsBefore()) {
            list.readEarlier();
        }
        if (window ? window->pressFor(key) : list.pressFor(key)) return;
    } catch (const DatabaseError& error) {
        showFileError(error.what());
        return;
    }
    QTableView::keyPressEvent(event);
}

void NativeList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (moving || !current.isValid()) return;
    const auto row = static_cast<std::size_t>(current.row());
    if (list.highlighted() == row) return;
    try {
        moving = true;
        list.highlight(row);
        moving = false;
    } catch (const DatabaseError& error) {
        moving = false;
        showFileError(error.what());
    }
}

void NativeList::verticalScrollbarValueChanged(int value)
{
    // The list's own repositioning reads no rows below either: while rows are being put in, the scroll bar
    // may stand at the end of a range that has not yet grown, and the rows below would be read in vain.
    // Once the rows are laid out, the view still reads more when its last row is in sight.
    if (moving) return;
    QTableView::verticalScrollbarValueChanged(value);
}

void NativeList::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Only the user's scrolling reads the rows above; the list's own repositioning reads what it needs.
    if (moving) return;
    if (dy > 0 && verticalScrollBar()->value() == 0 && list.mayHaveRowsBefore()) {
        try {
            const auto before = list.rowCount();
            if (list.readEarlier()) verticalScrollBar()->setValue(static_cast<int>(list.rowCount() - before));
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
    }
}

QSize NativeList::sizeHint() const
{
    auto hint = QTableView::sizeHint();
    int columns = 0;
    for (int section = 0; section < horizontalHeader()->count(); ++section)
        if (!isColumnHidden(section)) columns += columnWidth(section);
    const int chrome = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    hint.setWidth(std::clamp(columns + chrome, hint.width(), 1300));
    return hint;
}

QString translated(std::string_view text)
{
    return qt(moduleTranslator().translate(text)).replace('|', '\n');
}

void ensureApplication()
{
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "kestramole";
    static char* argv[] = {name, nullptr};
    new QApplication{argc, argv};
    // A statement that takes longer than a moment shows the busy cursor, and the windows keep painting.
    onSlowStatement([](bool waiting) {
        if (waiting) {
            if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::BusyCursor);
            // Only painting: a timer or a posted event run now would send a statement of its own on the
            // connection that is still waiting for this one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        } else if (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    });
}

} // namespace kestramole
