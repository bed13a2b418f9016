#include "tests/support/screen.h"

#include "platform/suite/globals.h"
#include "platform/ui/native.h"
#include "platform/ui/native_list.h"
#include "platform/ui/translator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace kestramole {
namespace {

std::string plain(const QString& text)
{
    return text.toStdString();
}

/// Whether a control answers to a caption as designed or as the window shows it now.
bool answersTo(const Control& control, std::string_view caption)
{
    // A button that shows only an icon is known by its tip.
    // A lookup beside an entry is known by its tip as well.
    const auto& name = control.caption().empty() ? control.tip : control.caption();
    return name == caption || (!control.tip.empty() && control.tip == caption) ||
           moduleTranslator().translate(name) == caption;
}

QWidget& widgetOf(const Control& control)
{
    if (!control.native())
        throw std::logic_error{"The control " + control.caption() + " is not on the screen."};
    return *control.native()->widget;
}

NativeList& listOf(const Window& window)
{
    if (window.lists().empty() || !window.lists().front()->native())
        throw std::logic_error{"The window " + window.title() + " shows no list."};
    return *window.lists().front()->native();
}

void settle()
{
    QApplication::processEvents();
}

/// Typing into a window is coming back to it, as a clerk does when a dialog over it has closed.
void activate(QWidget& widget)
{
    if (widget.window()->isActiveWindow()) return;
    widget.window()->activateWindow();
    settle();
}

/// Types a text key by key. Letters beyond ASCII, which no key of the test's keyboard carries, arrive as
/// an input method gives them: as a key event with their text.
void typeText(QWidget& widget, std::string_view text)
{
    const auto typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (qsizetype at = 0; at < typed.size(); ++at) {
        const auto character = typed[at];
        if (character.unicode() < 0x80) {
            QTest::keyClick(&widget, character.toLatin1());
            continue;
        }
        // A letter beyond the basic plane comes as one key, as the keyboard sends both its halves.
        const qsizetype length = character.isHighSurrogate() && at + 1 < typed.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, typed.mid(at, length), Qt::NoModifier);
        at += length - 1;
    }
}

} // namespace

std::string Screen::title() const
{
    return plain(window_->native()->windowTitle());
}

Control& Screen::control(std::string_view caption) const
{
    // "to:#2" is the second control of that caption, where a window repeats one.
    const std::string asked{caption};
    int wanted = 1;
    const auto mark = caption.rfind('#');
    if (mark != std::string_view::npos && mark + 1 < caption.size() &&
        caption.find_first_not_of("0123456789", mark + 1) == std::string_view::npos) {
        wanted = std::stoi(std::string{caption.substr(mark + 1)});
        caption = caption.substr(0, mark);
    }
    for (auto* control : window_->controls())
        if (answersTo(*control, caption) && --wanted == 0) return *control;
    throw std::logic_error{fmt::format("The window \"{}\" has no control \"{}\".", window_->title(), asked)};
}

Screen& Screen::type(std::string_view caption, std::string_view text)
{
    return type(control(caption), text);
}

Screen& Screen::type(Control& control, std::string_view text)
{
    auto& widget = widgetOf(control);
    activate(widget);
    widget.setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    if (auto* box = qobject_cast<QPlainTextEdit*>(&widget); box && !box->toPlainText().isEmpty()) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    typeText(widget, text);
    QTest::keyClick(&widget, Qt::Key_Tab);
    settle();
    return *this;
}

Screen& Screen::typeAndEnter(std::string_view caption, std::string_view text)
{
    auto& widget = widgetOf(control(caption));
    activate(widget);
    widget.setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) edit->clear();
    typeText(widget, text);
    QTest::keyClick(&widget, Qt::Key_Return);
    settle();
    return *this;
}

Screen& Screen::scan(std::string_view keys)
{
    // Each key is queued before the first is handled, as a fast keyboard queues them, and goes to the
    // control that has the focus when its turn comes.
    auto remaining = std::make_shared<std::size_t>(keys.size());
    for (const char typed : keys) {
        QMetaObject::invokeMethod(
            qApp,
            [typed, remaining] {
                --*remaining;
                auto* focused = QApplication::focusWidget();
                if (!focused) return;
                if (typed == '\n')
                    QTest::keyClick(focused, Qt::Key_Return);
                else if (typed == '\t')
                    QTest::keyClick(focused, Qt::Key_Tab);
                else
                    QTest::keyClick(focused, typed);
            },
            Qt::QueuedConnection);
    }
    while (*remaining > 0) settle();
    settle();
    return *this;
}

Screen& Screen::press(std::string_view caption)
{
    auto& widget = widgetOf(control(caption));
    // A check box stretches across its form, so it is clicked on its box rather than in its middle.
    if (auto* box = qobject_cast<QCheckBox*>(&widget))
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint{box->height() / 2, box->height() / 2});
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        throw std::logic_error{fmt::format("\"{}\" is no button.", caption)};
    settle();
    return *this;
}

Screen& Screen::turnTo(std::string_view page)
{
    auto& widget = widgetOf(control(page));
    auto* sheet = widget.parentWidget();
    while (sheet && !qobject_cast<QTabWidget*>(sheet)) sheet = sheet->parentWidget();
    if (!sheet) throw std::logic_error{fmt::format("\"{}\" is no page of tabs.", page)};
    auto& tabs = static_cast<QTabWidget&>(*sheet);
    if (!tabs.isTabVisible(tabs.indexOf(&widget)))
        throw std::logic_error{fmt::format("The page \"{}\" is hidden.", page)};
    tabs.setCurrentWidget(&widget);
    settle();
    return *this;
}

Screen& Screen::press(std::string_view caption, const Story& story)
{
    test_->expectWindow(story);
    return press(caption);
}

Screen& Screen::key(std::string_view keys)
{
    const QKeySequence sequence{QString::fromStdString(std::string{keys})};
    // The window's own focus, which it keeps while another window of the test is active.
    auto* focused = window_->native()->focusWidget();
    if (!focused) focused = window_->native();
    const auto combined = sequence[0];
    QTest::keyClick(focused, combined.key(), combined.keyboardModifiers());
    // A button's hot key shows the button pressed for a moment before it clicks it.
    for (auto* down : window_->native()->findChildren<QAbstractButton*>()) {
        if (!down->isDown()) continue;
        // The click may close the window, and the button with it.
        const QPointer<QAbstractButton> button{down};
        if (!QTest::qWaitFor([&button] { return !button || !button->isDown(); }))
            throw std::logic_error{fmt::format("\"{}\" stayed pressed.", plain(down->text()))};
        break;
    }
    settle();
    return *this;
}

Screen& Screen::key(std::string_view keys, const Story& story)
{
    test_->expectWindow(story);
    return key(keys);
}

Screen& Screen::focus(std::string_view caption)
{
    widgetOf(control(caption)).setFocus(Qt::TabFocusReason);
    settle();
    return *this;
}

Screen& Screen::clickHeading(std::string_view title)
{
    auto& list = listOf(*window_);
    const auto& columns = list.list.columns();
    for (std::size_t column = 0; column < columns.size(); ++column)
        if (columns[column].title == title) {
            auto* header = list.horizontalHeader();
            const int section = static_cast<int>(column);
            const QPoint middle{header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                header->height() / 2};
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
            settle();
            return *this;
        }
    throw std::logic_error{fmt::format("The list has no column \"{}\".", title)};
}

Screen& Screen::choose(std::string_view cellText)
{
    // The first list that shows the text: a form's other lists sit on its later pages.
    for (auto* shown : window_->lists()) {
        if (!shown->native()) continue;
        auto& list = *shown->native();
        for (std::size_t row = 0; row < list.list.rowCount(); ++row)
            for (std::size_t column = 0; column < list.list.columns().size(); ++column)
                if (list.list.cellText(row, column) == cellText) {
                    list.setFocus();
                    list.setCurrentIndex(list.model.index(static_cast<int>(row), static_cast<int>(column)));
                    settle();
                    return *this;
                }
    }
    throw std::logic_error{fmt::format("No row of \"{}\" shows \"{}\".", window_->title(), cellText)};
}

Screen& Screen::doubleClick(std::string_view cellText, const Story& story)
{
    test_->expectWindow(story);
    return doubleClick(cellText);
}

Screen& Screen::doubleClick(std::string_view cellText)
{
    choose(cellText);
    auto& list = listOf(*window_);
    bool doubleClicked = false;
    const auto watch =
        QObject::connect(&list, &QAbstractItemView::doubleClicked, [&] { doubleClicked = true; });
    const struct Unwatch {
        QMetaObject::Connection connection;
        ~Unwatch() { QObject::disconnect(connection); }
    } unwatch{watch};
    const auto rect = list.visualRect(list.currentIndex());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    // The offscreen platform may not make a double click of the two clicks, as a screen does.
    if (!doubleClicked) emit list.doubleClicked(list.currentIndex());
    settle();
    return *this;
}

Screen& Screen::chooseEntry(std::string_view caption, std::string_view entry)
{
    auto& widget = widgetOf(control(caption));
    // An option group's entries are its radio buttons.
    if (qobject_cast<QGroupBox*>(&widget)) {
        for (auto* radio : widget.findChildren<QRadioButton*>())
            if (plain(radio->text()) == entry) {
                // A radio button stretches across its group, so it is clicked on its round box.
                QTest::mouseClick(radio, Qt::LeftButton, {},
                                  QPoint{radio->height() / 2, radio->height() / 2});
                settle();
                return *this;
            }
        throw std::logic_error{fmt::format("\"{}\" offers no \"{}\".", caption, entry)};
    }
    auto* box = qobject_cast<QComboBox*>(&widget);
    if (!box) throw std::logic_error{fmt::format("\"{}\" is no drop list.", caption)};
    const int index = box->findText(QString::fromStdString(std::string{entry}));
    if (index < 0) throw std::logic_error{fmt::format("\"{}\" offers no \"{}\".", caption, entry)};
    box->setFocus(Qt::MouseFocusReason);
    box->setCurrentIndex(index);
    emit box->activated(index);
    settle();
    return *this;
}

Screen& Screen::expectMessage(std::string_view caption, std::string_view text)
{
    auto& seen = test_->messages();
    if (seen.empty()) {
        ADD_FAILURE() << "No message \"" << caption << ": " << text << "\" was shown.";
        return *this;
    }
    EXPECT_EQ(seen.front().caption, caption);
    EXPECT_EQ(seen.front().text, text);
    seen.pop_front();
    return *this;
}

Screen& Screen::expectMessage(std::string_view caption, std::string_view text, Icon icon)
{
    auto& seen = test_->messages();
    if (!seen.empty()) {
        EXPECT_EQ(seen.front().icon, icon) << seen.front().text;
    }
    return expectMessage(caption, text);
}

std::string Screen::value(std::string_view caption) const
{
    auto& widget = widgetOf(control(caption));
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return plain(edit->text());
    if (auto* box = qobject_cast<QComboBox*>(&widget)) return plain(box->currentText());
    return control(caption).shownText();
}

bool Screen::isEnabled(std::string_view caption) const
{
    return widgetOf(control(caption)).isEnabled();
}

bool Screen::isReadOnly(std::string_view caption) const
{
    return control(caption).readOnly();
}

bool Screen::isInRed(std::string_view caption) const
{
    const auto text = widgetOf(control(caption)).palette().color(QPalette::Active, QPalette::Text);
    return text.red() > 0x99 && text.green() < 0x66 && text.blue() < 0x66;
}

bool Screen::isVisible(std::string_view caption) const
{
    return widgetOf(control(caption)).isVisible();
}

bool Screen::hasFocus(std::string_view caption) const
{
    // The widget that takes the keys when its window is active, as the window it belongs to may not be yet.
    auto& widget = widgetOf(control(caption));
    return widget.window()->focusWidget() == &widget;
}

bool Screen::isListEnabled(std::string_view columnTitle) const
{
    for (const auto* list : window_->lists())
        for (const auto& column : list->columns())
            if (column.title == columnTitle && list->native()) return list->native()->isEnabled();
    throw std::logic_error{"The window " + window_->title() + " has no list with a column " +
                           std::string{columnTitle} + "."};
}

std::vector<std::string> Screen::rows() const
{
    auto& list = listOf(*window_);
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < list.list.rowCount(); ++row) {
        std::string text;
        for (std::size_t column = 0; column < list.list.columns().size(); ++column)
            text += (column > 0 ? "|" : "") + (list.list.columns()[column].icon
                                                   ? list.list.cellIcon(row, column)
                                                   : list.list.cellText(row, column));
        rows.push_back(text);
    }
    return rows;
}

std::optional<std::string> Screen::highlightedRow() const
{
    const auto row = listOf(*window_).list.highlighted();
    if (!row) return std::nullopt;
    return rows().at(*row);
}

void Screen::grab(const std::string& path) const
{
    window_->native()->grab().save(QString::fromStdString(path));
}

void ScreenTest::SetUp()
{
    // Windows open on the smallest screen that they are laid out for, which bounds their size. The
    // screen's file is named by its size, so that a file left by another size is never taken for it, and
    // it is written aside and then put in place whole, so that a test starting beside it never reads half.
    const auto screen =
        std::filesystem::temp_directory_path() /
        fmt::format("kestramole-test-screen-{}x{}.json", testScreen.width(), testScreen.height());
    if (!std::filesystem::exists(screen)) {
        const auto written =
            std::filesystem::path{screen}.concat(fmt::format(".{}", static_cast<long>(getpid())));
        std::ofstream{written} << R"({"screens": [{"name": "office", "x": 0, "y": 0, "width": )"
                               << testScreen.width() << R"(, "height": )" << testScreen.height()
                               << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        std::filesystem::rename(written, screen);
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str(), 0);
    ensureApplication();
    DatabaseTest::SetUp();
    observeMessages(&ScreenTest::observe, this);
    windowOpenedObserver() = [this](Window& window) { play(window); };
    as("ADMIN");
}

void ScreenTest::TearDown()
{
    windowOpenedObserver() = nullptr;
    observeMessages(nullptr, nullptr);
    for (const auto& seen : messages_)
        ADD_FAILURE() << "Unexpected message " << seen.caption << ": " << seen.text;
    EXPECT_TRUE(stories_.empty()) << "A window that the test expected did not open.";
    DatabaseTest::TearDown();
}

ScreenTest& ScreenTest::as(std::string_view login)
{
    loadLoginValues(login, defaultLoginPlace(login));
    return *this;
}

WindowResponse ScreenTest::open(const std::function<void()>& procedure, const Screen::Story& story,
                                WindowRequest request)
{
    expectWindow(story);
    GLOBALREQUEST = request;
    procedure();
    return GLOBALRESPONSE;
}

Button ScreenTest::observe(const MessageSeen& seen, void* context)
{
    auto& test = *static_cast<ScreenTest*>(context);
    test.messages_.push_back({std::string{seen.caption}, std::string{seen.text}, seen.icon});
    if (test.answers_.empty()) return seen.defaultButton;
    const auto answer = test.answers_.front();
    test.answers_.pop_front();
    return answer;
}

void ScreenTest::play(Window& window)
{
    if (stories_.empty()) {
        if (!cancelsOtherWindows_)
            ADD_FAILURE() << "The window \"" << window.title() << "\" opened unexpectedly.";
        window.close(WindowResponse::Cancelled);
        return;
    }
    const auto story = stories_.front();
    stories_.pop_front();
    window.native()->activateWindow();
    settle();
    try {
        story(Screen{window, *this});
    } catch (const std::exception& error) {
        ADD_FAILURE() << "In \"" << window.title() << "\": " << error.what();
    }
    if (window.isOpen()) window.close(window.response());
}

} // namespace kestramole
