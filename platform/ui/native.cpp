#include "platform/data/connection.h"
#include "platform/ui/message.h"
#include "platform/ui/native_list.h"
#include "platform/ui/native_parts.h"
#include "platform/ui/tab_row.h"
#include "platform/ui/translator.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolTip>

#include <utility>

namespace kestramole {

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Key keyOf(const QKeyEvent& event)
{
    const auto modifiers =
        static_cast<int>(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    const int code = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    return {code, modifiers};
}

namespace {

/// Alt with a letter is a hot key: one that no control took does nothing, rather than type the letter where
/// the focus is (into a password, unseen).
bool isUnclaimedHotKey(const QKeyEvent& pressed)
{
    return (pressed.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && !pressed.text().isEmpty() &&
           pressed.text().front().isPrint();
}

/// The keyboard as a desktop keeps it, for every window of the program, also where there is no window
/// manager (a screen of its own, a till, a kiosk):
/// - When a window that holds the keyboard closes, the window it was opened over takes the keyboard back.
///   Otherwise no window would be active: the keys would still reach the window under the pointer, but none
///   of its hot keys would work, and Alt with a letter would type the letter into the entry that has the
///   focus. This holds for every window closed over another: the module's, its messages, its previews and
///   the sign-in's box.
/// - An Alt key that no control took types nothing in the program's own windows around the module's, such
///   as the sign-in. The module's windows see to it themselves, as they may take an Alt key for a rule of
///   their own first. A menu reads its own keys.
class KeyboardManners : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType()) return false;
        auto& widget = static_cast<QWidget&>(*watched);
        if (event->type() == QEvent::KeyPress) {
            if (dynamic_cast<NativeWindow*>(widget.window()) || qobject_cast<QMenu*>(&widget) ||
                qobject_cast<QMenuBar*>(&widget))
                return false;
            return isUnclaimedHotKey(*static_cast<QKeyEvent*>(event));
        }
        if (event->type() != QEvent::Hide || !widget.isWindow() || !widget.isModal()) return false;
        // Only the window that has the keyboard gives it away, or none has it any longer.
        if (const auto* active = QApplication::activeWindow(); active && active != &widget) return false;
        auto* below = widget.parentWidget() ? widget.parentWidget()->window() : nullptr;
        if (below && below->isVisible()) below->activateWindow();
        return false;
    }
};

void keepKeyboardManners()
{
    static constexpr auto name = "keyboardManners";
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* manners = new KeyboardManners{qApp};
    manners->setObjectName(name);
    qApp->installEventFilter(manners);
}

} // namespace

NativeWindow::NativeWindow(Window& owner) : QDialog{QApplication::activeWindow()}, window{owner}
{
    keepKeyboardManners();
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
}

void NativeWindow::build(const Layout& layout)
{
    setLayout(layOut(*this, layout));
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

void NativeWindow::alignButtonsBesideFrames()
{
    for (const auto& [holder, frame] : besideFrames) {
        int lower = 0;
        if (!frame->isHidden()) {
            const auto outer = frame->contentsMargins();
            const auto inner = frame->layout()->contentsMargins();
            lower = std::max(0, outer.top() + inner.top() - outer.bottom() - inner.bottom());
        }
        holder->setContentsMargins(0, lower, 0, 0);
    }
}

void NativeWindow::fit()
{
    // Prompts take their texts from the controls, which may have been captioned since the window was built.
    alignStackedPrompts();
    alignButtonsBesideFrames();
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
    for (const auto* shown : findChildren<QTabWidget*>())
        if (const auto* sheet = dynamic_cast<const PagedSheet*>(shown); sheet && sheet->isVisibleTo(this))
            hiddenTabs =
                std::max(hiddenTabs, sheet->row().fullWidth() + tabRowSlack - sheet->sizeHint().width());
    wanted.rwidth() += hiddenTabs;
    const QSize frame{4, 28};
    QSize largest{1362, 740};
    if (const auto* shownOn = screen())
        largest = largest.boundedTo(shownOn->availableGeometry().size() - frame);
    // Lists show twelve rows as a rule; a window that would reach past the screen's foot lets them show
    // fewer, so that its buttons stay on the screen.
    if (wanted.height() > largest.height()) {
        for (auto* list : findChildren<QTableView*>())
            list->setMinimumHeight(list->verticalHeader()->defaultSectionSize() * 8);
        if (auto* contents = layout()) contents->activate();
    }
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
        // A hot key that the window gives to no control, or to a button that is disabled for the row at
        // hand, does nothing.
        if (isUnclaimedHotKey(*static_cast<QKeyEvent*>(event))) return true;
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

QString translated(std::string_view text)
{
    return qt(moduleTranslator().translate(text)).replace('|', '\n');
}

namespace {

/// Tells the connection of each press of a key or a mouse button in the windows: what follows from it,
/// until the next one, is one action of the user. A press is told once, as it passes from a control to
/// those around it, and a click already as it moves the focus, before the press arrives; one that
/// answers a message box belongs to the action that showed the box.
class UserActions : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusAboutToChange:
        case QEvent::FocusOut:
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) pressed();
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: pressed(); break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease: pressed_ = false; break;
        default: break;
        }
        return false;
    }

private:
    void pressed()
    {
        if (pressed_ || qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return;
        pressed_ = true;
        userActed();
    }

    bool pressed_ = false;
};

} // namespace

void ensureApplication()
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "kestramole";
        static char* argv[] = {name, nullptr};
        new QApplication{argc, argv};
    }
    // The program may have made the application itself: the windows' ways are set up once, all the same.
    static bool watching = false;
    if (std::exchange(watching, true)) return;
    qApp->installEventFilter(new UserActions{qApp});
    keepKeyboardManners();
    onStoredDespiteLoss([] {
        inform("The connection to the database broke just as the changes were stored, and the server had "
               "stored them.");
    });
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
