#include "platform/ui/native.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <fmt/format.h>

// Walks every window of the module with the Tab key from its first field, on each of its pages. A clerk
// who tabs through a window must meet its fields in the order they are read, down each column and along
// each row as the window lays them out, and must reach every field that is open to him.

namespace kestramole {
namespace {

bool takesTab(const QWidget& widget)
{
    if (!(widget.focusPolicy() & Qt::TabFocus) || !widget.isVisible() || !widget.isEnabled()) return false;
    // Within a set of options the arrow keys move: Tab stops on the chosen one, or on the first while none
    // is.
    if (const auto* option = qobject_cast<const QRadioButton*>(&widget); option && option->group()) {
        if (const auto* chosen = option->group()->checkedButton()) return chosen == option;
        return option->group()->buttons().front() == option;
    }
    return true;
}

void fieldsOf(QLayout& layout, std::vector<QWidget*>& fields);

void fieldsOf(QWidget& widget, std::vector<QWidget*>& fields)
{
    if (!widget.isVisible()) return;
    if (takesTab(widget) && !widget.focusProxy()) {
        fields.push_back(&widget);
        return;
    }
    if (auto* sheet = qobject_cast<QTabWidget*>(&widget)) {
        if (auto* page = sheet->currentWidget()) fieldsOf(*page, fields);
        return;
    }
    if (auto* own = widget.layout()) fieldsOf(*own, fields);
}

void fieldsOf(QLayoutItem& item, std::vector<QWidget*>& fields)
{
    if (auto* widget = item.widget())
        fieldsOf(*widget, fields);
    else if (auto* nested = item.layout())
        fieldsOf(*nested, fields);
}

/// The fields that the Tab key may reach, in the order that the layout places them.
void fieldsOf(QLayout& layout, std::vector<QWidget*>& fields)
{
    if (auto* form = qobject_cast<QFormLayout*>(&layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // A row that spans the form answers for every role.
            QLayoutItem* before = nullptr;
            for (auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                if (auto* item = form->itemAt(row, role); item && item != before) {
                    fieldsOf(*item, fields);
                    before = item;
                }
        }
        return;
    }
    for (int index = 0; index < layout.count(); ++index) fieldsOf(*layout.itemAt(index), fields);
}

/// A field as the clerk knows it: by its prompt, its text or, failing those, its kind.
std::string nameOf(const QWidget& field, const QWidget& window)
{
    for (const auto* prompt : window.findChildren<QLabel*>())
        if (prompt->buddy() == &field && !prompt->text().isEmpty()) return prompt->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&field);
        button && !button->text().isEmpty())
        return button->text().toStdString();
    if (const auto* box = field.parentWidget(); box && !box->windowTitle().isEmpty())
        return box->windowTitle().toStdString();
    return fmt::format("{} at {},{}", field.metaObject()->className(), field.mapTo(&window, QPoint{}).x(),
                       field.mapTo(&window, QPoint{}).y());
}

std::string namesOf(const std::vector<QWidget*>& fields, const QWidget& window)
{
    std::string names;
    for (const auto* field : fields) names += fmt::format("\n    {}", nameOf(*field, window));
    return names;
}

/// Presses Tab from the first field until the focus comes back to it, and answers the fields it met.
std::vector<QWidget*> tabThrough(QWidget& first, std::size_t fieldCount)
{
    first.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    std::vector<QWidget*> met{QApplication::focusWidget()};
    // A chain that loops short of the first field still ends.
    for (std::size_t press = 0; press < fieldCount + 2; ++press) {
        auto* focused = QApplication::focusWidget();
        if (!focused) break;
        QTest::keyClick(focused, Qt::Key_Tab);
        QCoreApplication::processEvents();
        auto* next = QApplication::focusWidget();
        if (next == &first) break;
        met.push_back(next);
    }
    return met;
}

void expectReadingOrder(QWidget& window, std::string_view where)
{
    std::vector<QWidget*> fields;
    fieldsOf(*window.layout(), fields);
    if (fields.size() < 2) return;
    const auto met = tabThrough(*fields.front(), fields.size());
    // A combo box or a list hands the focus to a part of itself; the field is the widget that the layout
    // placed.
    std::vector<QWidget*> placed;
    for (auto* widget : met) {
        auto* field = widget;
        while (field && std::ranges::find(fields, field) == fields.end()) field = field->parentWidget();
        placed.push_back(field ? field : widget);
    }
    EXPECT_EQ(placed, fields) << where << ": the Tab key went" << namesOf(placed, window)
                              << "\n  where the fields are read" << namesOf(fields, window);
}

class TabOrder : public ScreenTest, public testing::WithParamInterface<ShownWindow> {};

TEST_P(TabOrder, FollowsTheReadingOrderOfEveryPage)
{
    const auto& shown = GetParam();
    shown.prepare();
    open(
        shown.open,
        [&](Screen screen) {
            auto& window = *screen.window().native();
            expectReadingOrder(window, shown.name);
            for (auto* tabs : window.findChildren<QTabWidget*>()) {
                if (!tabs->isVisible()) continue;
                for (int tab = 1; tab < tabs->count(); ++tab) {
                    if (!tabs->isTabVisible(tab) || !tabs->isTabEnabled(tab)) continue;
                    tabs->setCurrentIndex(tab);
                    QCoreApplication::processEvents();
                    expectReadingOrder(
                        window, fmt::format("{} page {}", shown.name, tabs->tabText(tab).toStdString()));
                }
            }
        },
        shown.request);
    for (const auto& seen : messages())
        ADD_FAILURE() << shown.name << " showed " << seen.caption << ": " << seen.text;
    messages().clear();
}

INSTANTIATE_TEST_SUITE_P(Module, TabOrder, testing::ValuesIn(shownWindows()), [](const auto& info) {
    auto name = std::string{info.param.name};
    std::erase(name, '-');
    return name;
});

} // namespace
} // namespace kestramole
