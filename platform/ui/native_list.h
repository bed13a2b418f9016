#pragma once

// A list's view on the screen, in Qt, and the model through which it reads the list's rows. Only
// platform/ui, the test driver and the host include this header.

#include "platform/suite/module_objects.h"
#include "platform/ui/browse.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <string>
#include <string_view>

namespace kestramole {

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
    /// Wide enough for every column, within a screen of 1366 by 768.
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

} // namespace kestramole
