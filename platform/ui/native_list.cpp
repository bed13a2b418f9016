/*
 * Puts a Browse on screen as a Qt table and carries the user's keys, clicks and scrolling back to
 * it. ListModel keeps no rows of its own: it answers the view from the list, and a scroll to the
 * end leads through canFetchMore and fetchMore to the list's next read. NativeList sets the
 * designed column widths first and then lays a saved layout over them, which its destructor writes
 * back. The flag moving marks selection changes and scrolling that come from this code, so that
 * the handlers do not take them for the user's and call the list again.
 */
#include "platform/ui/native_list.h"

#include "platform/data/connection.h"
#include "platform/ui/environment.h"
#include "platform/ui/message.h"
#include "platform/ui/native_parts.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <charconv>
#include <optional>

namespace kestramole {
namespace {

/// A heading that stands over several columns under their own headings, when the list has groups.
class GroupedHeader : public QHeaderView {
public:
    explicit GroupedHeader(Browse& list) : QHeaderView{Qt::Horizontal}, list_{list}
    {
        // A header made by hand is not clickable until told so, and without this sectionClicked
        // would not reach the sorting code in NativeList.
        setSectionsClickable(true);
    }

    /// The width that a column's heading needs whole, with the room for the sort arrow beside it.
    int headingWidth(int section) const { return sectionSizeFromContents(section).width(); }

    bool grouped() const
    {
        // One column with a group is enough to double the height of the whole header; paintSection
        // then splits that height in two.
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
        // A column outside the groups is painted over the full height, even when its neighbours
        // have two lines.
        if (group.empty() || !grouped()) {
            QHeaderView::paintSection(painter, rect, section);
            return;
        }
        // The group's heading is painted in every column of the group, each showing its part of it.
        int left = sectionViewportPosition(section);
        // The heading spans from the leftmost to the rightmost shown column of the group. With
        // sections of 80 and 120 pixels at 0 and 80, both columns get left 0 and right 200, so the
        // centred text falls at the same place whichever of them is painted.
        int right = left + sectionSize(section);
        for (int other = 0; other < count(); ++other)
            if (columns.at(other).group == group && !isSectionHidden(other)) {
                left = std::min(left, sectionViewportPosition(other));
                right = std::max(right, sectionViewportPosition(other) + sectionSize(other));
            }
        const QRect top{left, rect.top(), right - left, rect.height() / 2};
        // The lower half takes what the division leaves over, so an odd height has no unpainted
        // line: 45 pixels become 22 above and 23 below.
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

} // namespace

int ListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: Qt asks with a valid parent for the children of a cell, and there are
    // none.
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
    // Only columns marked for icons get here, and an empty icon name yields an empty value, so
    // that the cell draws no picture.
    if (role == Qt::DecorationRole && column.icon) {
        const auto icon = list_.cellIcon(index.row(), index.column());
        return icon.empty() ? QVariant{} : QVariant{drawnIcon(icon)};
    }
    if (role == Qt::ToolTipRole && !column.tip.empty()) return translated(column.tip);
    // Numbers stand at the right so that their digits line up from row to row.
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

bool ListModel::canFetchMore(const QModelIndex& parent) const
{
    // The view asks this before it calls fetchMore; once the list has no rows after those it
    // holds, scrolling to the end reads nothing.
    return !parent.isValid() && list_.mayHaveRowsAfter();
}

void ListModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid()) list_.readMore();
}

NativeList::NativeList(Browse& owner) : list{owner}, model{owner}
{
    // The header must be in place before the connection to sectionClicked below and before
    // showColumnWidths, which casts it to GroupedHeader. The model follows, as the header has no
    // sections to size until a model gives it columns.
    setHorizontalHeader(new GroupedHeader{owner});
    setModel(&model);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // Tab leaves the list for the next field instead of going from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSortIndicatorShown(true);
    setToolTip(translated("Browsing Records"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Room for twelve rows: a font 16 pixels high gives rows of 22 and a minimum of 264.
    setMinimumHeight(verticalHeader()->defaultSectionSize() * 12);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, [this](int column) {
        try {
            list.sortByColumn(static_cast<std::size_t>(column));
            if (auto* window = dynamic_cast<ListWindow*>(&list.window())) window->afterListSorted();
            list.window().display();
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
        // This also runs after a failed sort: Qt has already turned the arrow on the click, and
        // showRows sets it back to the order that the list really has.
        showRows();
    });
    connect(this, &QTableView::doubleClicked, [this](const QModelIndex&) {
        auto& window = list.window();
        if (auto* listWindow = dynamic_cast<ListWindow*>(&window))
            listWindow->pressDefault();
        else
            list.pressFor(Keys::Enter);
    });
    // Designed widths come first because restoreLayout leaves some columns alone: those narrowed
    // away and those saved with width 0 keep what is set here.
    showColumnWidths();
    if (const auto* settings = layoutFile())
        restoreLayout(settings->file().get(list.window().procedureName(), list.description().name));
}

NativeList::~NativeList()
{
    // An exception that left a destructor would end the program, so both the lookup and the write
    // stand inside the try. The header can still be read here, since the base class is destroyed
    // only after this body.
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
    // The comparison includes the end of the text, so that an empty text or a trailing comma
    // yields an empty last piece, which from_chars refuses. For "95,280" the pieces start at 0 and
    // 3, and the next start, 7, ends the loop.
    for (std::size_t at = 0; at <= text.size();) {
        const auto end = std::min(text.find(',', at), text.size());
        int number = 0;
        const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, number);
        // The second test refuses a piece with anything after its digits, such as "95x"; a number
        // too large for an int arrives as an error. A negative number passes, and restoreLayout
        // has to refuse it.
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
    // Zero is allowed, since savedLayout writes it for a narrowed column.
    if (std::any_of(widths->begin(), widths->end(),
                    [](int width) { return width < 0 || width > widestColumn; }))
        return;
    // The order must name each column exactly once: "0,2,1" sorts to 0,1,2 and passes, "0,2,2"
    // fails at place 1. All checks come before the first change, so a refused layout leaves
    // nothing half applied.
    auto sorted = *order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t at = 0; at < count; ++at)
        if (sorted[at] != static_cast<int>(at)) return;

    for (std::size_t column = 0; column < count; ++column)
        if (!list.isNarrowed(column) && (*widths)[column] > 0)
            setColumnWidth(static_cast<int>(column),
                           std::max((*widths)[column], horizontalHeader()->minimumSectionSize()));
    // Places are filled from the left, and each move takes a column from its place or further
    // right, so places already filled stay put. For "0,2,1" column 0 stays, column 2 moves from
    // place 2 to 1 and pushes column 1 to place 2, where the last step finds it.
    for (int place = 0; place < static_cast<int>(count); ++place)
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex((*order)[place]), place);
}

std::string NativeList::savedLayout() const
{
    const auto* header = horizontalHeader();
    std::string widths, order;
    // The same counter has two meanings: for the widths it is a column's number in the list, for
    // the order it is a place on screen, as restoreLayout expects.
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
    // Null means that no layout is kept, either because the list does not ask for it or because
    // there are no settings; callers must test for it.
    return list.description().savesLayout ? windowEnvironment().settings : nullptr;
}

void NativeList::showRows()
{
    // The earlier value is put back rather than false, so that a call made while moving is already
    // set, as during currentChanged, does not lift the guard too soon.
    const bool wasMoving = moving;
    moving = true;
    model.reload();
    const auto sorted = list.sortColumn();
    // Section -1 shows no arrow, for a list that is not sorted by a column.
    horizontalHeader()->setSortIndicator(sorted == std::string::npos ? -1 : static_cast<int>(sorted),
                                         list.sortedInReverse() ? Qt::DescendingOrder : Qt::AscendingOrder);
    moving = wasMoving;
}

void NativeList::showHighlight()
{
    const auto row = list.highlighted();
    if (!row) return;
    const bool wasMoving = moving;
    // setCurrentIndex calls currentChanged and scrollTo moves the contents; with moving set,
    // neither leads back into the list.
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
            // Fixed as well as hidden, so that the user cannot drag a narrowed column open. The
            // lines after the branch undo both when the column is shown again.
            horizontalHeader()->setSectionResizeMode(section, QHeaderView::Fixed);
            setColumnHidden(section, true);
            continue;
        }
        setColumnHidden(section, false);
        horizontalHeader()->setSectionResizeMode(section, QHeaderView::Interactive);
        const auto& described = columns[column];
        const auto picture =
            described.picture.empty() ? Picture::of(described.field.type()) : Picture{described.picture};
        // The picture counts as at least 4 and at most 40 characters, plus one to spare: at 8
        // pixels a character, a picture of 60 gives 41 * 8 = 328.
        const int byPicture = (std::clamp(picture.width(), 4, 40) + 1) * fontMetrics().averageCharWidth();
        const int byTitle = std::max(fontMetrics().horizontalAdvance(translated(described.title)) + 24,
                                     static_cast<GroupedHeader*>(horizontalHeader())->headingWidth(section));
        // A unit of the described width is about half an average character: at 8 pixels a
        // character quarter is 2, and a width of 20 gives 80 pixels.
        const int designed = described.width > 0 ? described.width * quarter * 2 : byPicture;
        // The heading and half the picture's width are lower bounds on the design: with 80
        // designed, 96 for the heading and 328 by picture, the column gets 164.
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
        // At the top row, the rows above are read before the key is handled, so that it has
        // somewhere to go. No highlight counts as the top row. There is no return here: the key
        // itself is still handled below.
        if ((key.code == Qt::Key_Up || key.code == Qt::Key_PageUp || key.code == Qt::Key_Home) &&
            list.highlighted().value_or(0) == 0 && list.mayHaveRowsBefore()) {
            list.readEarlier();
        }
        // A ListWindow gets the key before its list does; the table's own handling comes last, for
        // keys that nobody took.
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
    // A move to another cell of the same row changes the current index but not the highlighted
    // row.
    if (list.highlighted() == row) return;
    try {
        // While the list takes the new row, it may have this view redrawn or moved; the flag keeps
        // such a change from coming back here as another choice by the user.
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
    // The base class fetches more rows when the bar reaches its maximum.
    QTableView::verticalScrollbarValueChanged(value);
}

void NativeList::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Only the user's scrolling reads the rows above; the list's own repositioning reads what it needs.
    if (moving) return;
    // A positive dy means that the contents move down, as when the user scrolls up.
    if (dy > 0 && verticalScrollBar()->value() == 0 && list.mayHaveRowsBefore()) {
        try {
            const auto before = list.rowCount();
            // The rows read go in above, so the bar moves by their number to keep the same rows in
            // sight: from 30 rows to 50 it goes to 20. That scroll comes back here with the bar no
            // longer at 0, and so reads nothing more.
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
    // Never narrower than Qt's own hint and never wider than 1300 pixels. Builder::row uses this
    // width as the list's share of a row's spare room, so lists side by side grow in proportion to
    // their columns.
    hint.setWidth(std::clamp(columns + chrome, hint.width(), 1300));
    return hint;
}

} // namespace kestramole
