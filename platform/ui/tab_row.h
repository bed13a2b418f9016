#pragma once

// A sheet of pages whose row of tabs shows every page's title. A row that would not fit the sheet gives up
// some of the room around each title, as little as it must, before it hides tabs behind scroll arrows that
// only the mouse reaches. Only platform/ui includes this header.

#include <QTabBar>
#include <QTabWidget>

namespace kestramole {

class TabRow : public QTabBar {
public:
    TabRow();

    /// The row's width with the style's full room around every title.
    int fullWidth() const { return widthWith(fullPadding); }
    /// The room around each title, both sides together; fullPadding for the style's own.
    int padding() const { return padding_; }
    /// Takes as little room from around the titles as lets the row fit `room` pixels.
    void fitInto(int room);

    static constexpr int fullPadding = -1;

protected:
    void tabLayoutChange() override;

private:
    int widthWith(int padding) const;

    mutable int padding_ = fullPadding;
};

/// The sheet that a row of tabs stands on: it gives the row its width.
class PagedSheet : public QTabWidget {
public:
    PagedSheet();

    TabRow& row() const { return static_cast<TabRow&>(*tabBar()); }

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace kestramole
