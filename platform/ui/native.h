#pragma once

// The screen side of windows and controls, in Qt. Only platform/ui, the test driver and the host include
// this header.

#include "platform/suite/module_objects.h"
#include "platform/ui/browse.h"
#include "platform/ui/window.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QTimer>

namespace kestramole {

/// A control's widget and its prompt.
struct NativeControl {
    Control& control;
    QWidget* widget;
    QLabel* prompt = nullptr;
    bool editing = false; ///< the user has typed since the field was last shown

    NativeControl(Control& owner, QWidget* shown) : control{owner}, widget{shown} {}
    virtual ~NativeControl() = default;
    /// Brings the widget in line with the control's states, caption and field.
    virtual void show();
    /// Takes what was typed into the field; false, with the field unchanged, when it cannot hold it.
    virtual bool commit() { return true; }
};

/// The dialog of a running window.
struct NativeWindow : QDialog {
    Window& window;
    std::vector<std::unique_ptr<NativeControl>> controls;

    explicit NativeWindow(Window& owner);

    void build(const Layout& layout);
    /// Sizes the window to its contents as their states now stand.
    void fit();
    /// Puts the focus on the first field that takes it, unless the window's own rules have chosen one:
    /// the user types at once, whether or not the desktop gives new windows the focus.
    void focusFirstField();
    void reject() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Sends a locator's keys of moving through rows to the list it leads; false for other keys.
    bool forwardToLedList(QObject* watched, QKeyEvent* event);
    /// Ctrl+Tab and Ctrl+Page Down turn to the next page shown, with Shift or Page Up to the one before,
    /// and the focus goes to its first field; false for other keys.
    bool turnPage(Key key);
    /// Turns every tab sheet that the widget lies in to the widget's page, so that the user sees the field
    /// that a rule sends the focus to.
    void showPageOf(QWidget& widget);
    /// Ctrl+Enter presses OK; false for other keys or a window without OK.
    bool pressOk(Key key);
    void closeEvent(QCloseEvent* event) override;
    NativeControl* nativeOf(const Control& control) const;
    /// Tells the user, at the entry itself, that it must be filled in before OK can save.
    void askToFill(const Control& control);
    void setTimer(int milliseconds);
    /// A frame without a caption whose contents are all hidden is hidden too: an empty box on the screen
    /// looks like a button that does nothing.
    void hideEmptyFrames();

    struct Frame {
        QGroupBox* box;
        const Control* control;
    };
    /// Inner frames come before the frames that hold them.
    std::vector<Frame> frames;
    /// Frames that stand one below the other in a column: their prompts line up as one column's do.
    std::vector<std::vector<QFormLayout*>> stackedFrames;
    void alignStackedPrompts();

    QTimer* timer = nullptr;
    bool activatedBefore = false;
};

class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(Browse& list) : list_{list} {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void reload() { beginResetModel(), endResetModel(); }
    void beginInsert(std::size_t at, std::size_t count)
    {
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + count) - 1);
    }
    void endInsert() { endInsertRows(); }

private:
    Browse& list_;
};

/// A list's view on the screen.
struct NativeList : QTableView {
    Browse& list;
    ListModel model;
    bool moving = false;

    explicit NativeList(Browse& owner);
    ~NativeList() override;

    void showRows();
    void showHighlight();
    void showColumnWidths();
    /// The width that a column is given before the user widens or narrows it.
    int designedWidth(int section) const;
    /// Wide enough for every column, within a screen of 1366 by 768, and twelve rows high.
    QSize sizeHint() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void verticalScrollbarValueChanged(int value) override;
    /// The settings file that keeps the user's column layout, when the list keeps one.
    const IniClass* layoutFile() const;
    /// Puts the column widths and order that savedLayout() gave back, when they fit the list.
    void restoreLayout(std::string_view saved);
    std::string savedLayout() const;
};

/// The window now being built, whose members enter themselves into it.
Window& constructingWindow();

/// The text of a window, prompt or column as the module's translator gives it, "|" as a line break.
QString translated(std::string_view text);

/// Told of every window once it is on the screen, inside its event loop: how tests drive windows.
std::function<void(Window&)>& windowOpenedObserver();

/// Makes the application for windows when there is none: the host has one, tests and tools get one.
void ensureApplication();

} // namespace kestramole
