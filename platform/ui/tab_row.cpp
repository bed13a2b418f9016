#include "platform/ui/tab_row.h"

#include <QApplication>
#include <QProxyStyle>

#include <utility>

namespace kestramole {
namespace {

/// Titles closer than this would run into each other.
constexpr int leastPadding = 8;

/// The application's style, except for the room that a narrowed row leaves around its titles. The same
/// metric places the title within its tab, so a title stays whole and centred.
class TabRowStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            if (const auto* row = dynamic_cast<const TabRow*>(widget);
                row && row->padding() != TabRow::fullPadding)
                return row->padding();
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle& tabRowStyle()
{
    static auto* style = [] {
        auto* made = new TabRowStyle;
        made->setParent(QApplication::instance());
        return made;
    }();
    return *style;
}

} // namespace

TabRow::TabRow()
{
    setStyle(&tabRowStyle());
}

int TabRow::widthWith(int padding) const
{
    const auto kept = std::exchange(padding_, padding);
    int width = 0;
    for (int tab = 0; tab < count(); ++tab)
        if (isTabVisible(tab)) width += tabSizeHint(tab).width();
    padding_ = kept;
    return width;
}

void TabRow::fitInto(int room)
{
    int wanted = fullPadding;
    if (fullWidth() > room) {
        const auto kept = std::exchange(padding_, fullPadding);
        wanted = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
        padding_ = kept;
        while (wanted > leastPadding && widthWith(wanted) > room) --wanted;
    }
    if (wanted == padding_) return;
    padding_ = wanted;
    // The row's style now measures its tabs otherwise: the row lays them out again.
    QEvent changed{QEvent::StyleChange};
    QCoreApplication::sendEvent(this, &changed);
}

void TabRow::tabLayoutChange()
{
    // A page shown or hidden, or a title changed, makes the row wider or narrower.
    if (const auto* sheet = parentWidget()) fitInto(sheet->width());
}

PagedSheet::PagedSheet()
{
    setTabBar(new TabRow);
}

void PagedSheet::resizeEvent(QResizeEvent* event)
{
    row().fitInto(width());
    QTabWidget::resizeEvent(event);
}

} // namespace kestramole
