/*
 * Turns the platform's controls into Qt widgets and carries values both ways between them. The
 * factories at the end pair a control with a NativeControl; its show() brings states, caption and
 * field to the widget, while the widget's signals write the user's input to the field and then
 * report it through the window's accepted(). The editing flag, shared with NativeWindow, marks
 * typed text not yet in the field, and show() leaves such text alone. Input that the field refuses
 * raises a warning and is not accepted.
 */
#include "platform/ui/message.h"
#include "platform/ui/native_parts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestramole {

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

namespace {

int characterWidth(const QWidget& widget)
{
    return widget.fontMetrics().averageCharWidth();
}

/// An entry as wide as its picture says, within reason.
void sizeByPicture(QWidget& widget, const Picture& picture)
{
    // A picture without a width counts as 20 characters. With an average character of 7 pixels, a
    // width of 10 gives 7 * 12 + 12 = 96 pixels, fixed; from 48 characters on the width is only a
    // minimum, and the entry may grow with the window.
    const int characters = std::clamp(picture.width() == 0 ? 20 : picture.width(), 3, 48);
    const int width = characterWidth(widget) * (characters + 2) + 12;
    if (characters < 48)
        widget.setFixedWidth(width);
    else
        widget.setMinimumWidth(width);
}

// Typing sets editing, and commit() clears it. Enter and leaving the entry both end in
// finishEditing(); since Qt sends editingFinished after returnPressed as well, the flag keeps one
// Enter from being accepted twice.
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
        // Compared first because show() runs often and a new palette makes Qt repaint. Both groups
        // below are set so that an alarm stays red while another window is active.
        if (edit.palette().color(QPalette::Active, QPalette::Text) == colour) return;
        auto palette = edit.palette();
        palette.setColor(QPalette::Active, QPalette::Text, colour);
        palette.setColor(QPalette::Inactive, QPalette::Text, colour);
        edit.setPalette(palette);
    }

    // A refused value stops here, with nothing accepted. Enter on an untouched entry does go on to
    // accepted(), while leaving one does not. The focus moves on first, so that a rule run by
    // accepted() can still send it elsewhere.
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
            // Cleared before the warning: the box takes the focus, which makes Qt send
            // editingFinished, and a flag still set would commit and warn a second time. show()
            // also needs it cleared to put the field's value back over the rejected text.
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
            // Asked before setText(), which drops the selection.
            const bool allSelected = edit.hasSelectedText() && edit.selectedText() == edit.text();
            // setText() cuts to the maximum length, so the limit is raised first: a picture of 10
            // with a stored text of 14 gives 14, and a later text of 6 brings it back to 10. It
            // sends no textEdited, so editing stays false.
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
        // A stated number of lines replaces the minimum of four. With a line spacing of 15,
        // margins of 1 and a document margin of 4, three lines give 45 + 2 + 8 = 55 pixels.
        if (const auto lines = static_cast<TextBox&>(box).lines; lines > 0) {
            const auto margins = edit.contentsMargins();
            edit.setFixedHeight(edit.fontMetrics().lineSpacing() * lines + margins.top() + margins.bottom() +
                                2 * static_cast<int>(edit.document()->documentMargin()));
            // A box of so many lines takes no more room than that: a page's spare room stays below its
            // fields rather than around the box.
            edit.setSizePolicy(edit.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        }
        // textChanged also reports texts set by the program, so only a change while the box has
        // the focus counts as typing.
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
            // The flag stays set here, unlike in an entry: show() then leaves the refused text
            // standing for the user to correct, and it is tried again the next time the box is
            // left.
            warn(error.what());
            return false;
        }
    }

    void show() override
    {
        NativeControl::show();
        edit.setReadOnly(control.readOnly());
        // Setting the same text again would reset the cursor and the undo history.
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
        // In a dialog Qt lets a push button become the default as it gets the focus; with that
        // off, only isDefault decides. A tool button has no such property and is passed over.
        if (auto* push = qobject_cast<QPushButton*>(&button)) {
            push->setAutoDefault(false);
            push->setDefault(owner.isDefault);
        }
        // NativeWindow's Enter calls click(), which sends the same signal, so mouse, space bar and
        // Enter share this path.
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
        // clicked comes from the user's action; setChecked() in show() does not send it, so
        // showing a field does not write it back.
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
        // A QCheckBox has no read-only state: it is closed to mouse and focus instead, which keeps
        // it from looking disabled.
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
        // activated, too, is sent only for the user's choice. The choices are fetched anew, as
        // they may have changed since the box was filled, and the index is checked against them.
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
            // Measured in characters, from 8 to 40: longest texts of 5, 12 and 60 give 8, 12 and
            // 40.
            int widest = 8;
            for (const auto& choice : choices) {
                // The box is as wide as the choice shown, which a translation may make longer.
                const auto shown = translated(choice.text);
                box.addItem(shown);
                widest = std::max(widest, static_cast<int>(shown.size()));
            }
            box.setMinimumContentsLength(std::min(widest, 40));
        }
        // Stays -1, which shows no choice, when the field holds none of them; if several match,
        // the last one wins.
        int current = -1;
        for (std::size_t index = 0; index < choices.size(); ++index)
            if (control.field().holds(choices[index].value)) current = static_cast<int>(index);
        box.setCurrentIndex(current);
        // A combo box cannot be read-only, so it is disabled, overriding what the base show() has
        // just set.
        box.setEnabled(!control.disabled() && !control.readOnly());
    }
};

// The radio buttons are made once, and a button's id is the index of its choice. show() walks the
// current choices with the same index, so there must never be more of them than at construction.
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

// Leaves out the base show(): a page's visibility belongs to the sheet, and showing the widget
// itself could bring up a page that is not in front. Its states therefore go through the tab.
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
        // Sent for changes made by the program too. show() turns the sheet to the page already
        // current in the control, so the comparison stops it there; a page turned by
        // NativeWindow's keys goes on like a click.
        QObject::connect(&sheet, &QTabWidget::currentChanged, [this](int page) {
            auto& tabs = static_cast<TabSheet&>(control);
            if (page == tabs.current()) return;
            tabs.takeChoice(page);
            // The field counts pages from 1: the first page, index 0, is stored as 1. A sheet need
            // not have a field.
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

} // namespace

// The widgets are made without a parent, and a NativeControl does not delete its widget: whoever
// lays it out has to give it an owner. The casts rely on kind() matching the control's class.
std::unique_ptr<NativeControl> nativeControl(Control& control)
{
    switch (control.kind()) {
    case Control::Kind::Entry: return std::make_unique<EntryNative>(control, new QLineEdit);
    case Control::Kind::TextBox: return std::make_unique<TextBoxNative>(control, new QPlainTextEdit);
    case Control::Kind::Button: {
        // Decided once, by the caption at this moment: a button that gets its caption later stays
        // a tool button.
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
        return std::make_unique<ButtonNative>(button, widget);
    }
    case Control::Kind::CheckBox:
        return std::make_unique<CheckNative>(static_cast<CheckBox&>(control), new QCheckBox);
    case Control::Kind::DropList:
        return std::make_unique<DropNative>(static_cast<DropList&>(control), new QComboBox);
    case Control::Kind::Option:
        return std::make_unique<OptionNative>(static_cast<Option&>(control), new QGroupBox);
    case Control::Kind::Prompt: return std::make_unique<PromptNative>(control, new QLabel);
    default: return std::make_unique<PanelNative>(control, new QGroupBox);
    }
}

std::unique_ptr<NativeControl> nativeFrame(Control& frame, QGroupBox* box)
{
    return std::make_unique<PanelNative>(frame, box);
}

std::unique_ptr<NativeControl> nativeTabPage(Control& page, QWidget* widget, QTabWidget& sheet)
{
    return std::make_unique<TabNative>(page, widget, sheet);
}

std::unique_ptr<NativeControl> nativeTabSheet(TabSheet& tabs, QTabWidget* widget)
{
    return std::make_unique<TabsNative>(tabs, widget);
}

// The overrides call this first and then refine it; TabNative alone does without.
void NativeControl::show()
{
    widget->setVisible(!control.hidden());
    widget->setEnabled(!control.disabled());
    // ClickFocus keeps Tab from stopping at a skipped control, while a click still gives it the
    // focus.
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

} // namespace kestramole
