/*
 * Keeps a run of a query's rows in memory, grows it at either end a page at a time, and loads the
 * highlighted row into the query's records. Sorting, narrowing and updates fetch rows anew and
 * pass them through replaceRows, which tells the native list, sets the highlight and notifies the
 * window. The window round the list prepares its buttons and sort entries first, reads the first
 * rows after that, and then turns presses and keys into calls on the list.
 */
#include "platform/ui/browse.h"

#include "platform/ui/native.h"
#include "platform/ui/native_list.h"
#include "platform/ui/translator.h"

#include <algorithm>

namespace kestramole {
namespace {

/// Rows read at a time: more than a tall window shows, few enough to come at once.
constexpr int pageRows = 60;

std::string iconWhenSet(std::string_view flag, std::string_view icon)
{
    // Just an empty text and exactly "0" count as not set; a text such as "0.00" would show the
    // icon.
    return flag.empty() || flag == "0" ? std::string{} : std::string{icon};
}

} // namespace

std::string checkedIcon(std::string_view flag)
{
    return iconWhenSet(flag, "yes");
}

std::string printedIcon(std::string_view flag)
{
    return iconWhenSet(flag, "print");
}

std::string voidedIcon(std::string_view flag)
{
    return iconWhenSet(flag, "void");
}

std::string blockedIcon(std::string_view flag)
{
    return iconWhenSet(flag, "blocked");
}

// Members are initialised in the order of their declaration, so description_ has taken over the
// argument before query_ reads the joins from it. No rows are read here, which leaves time for
// openSortedBy or setFilter before the first read.
Browse::Browse(Record& from, Description description)
    : window_{&constructingWindow()}, description_{std::move(description)}, query_{from, description_.joins}
{
    query_.setFilter(description_.filter);
    narrowed_.assign(description_.columns.size(), false);
    // The entries of "Sort By:" name the sortable columns in their order.
    if (description_.sortEntries.empty())
        for (const auto& column : description_.columns)
            if (column.sortable) description_.sortEntries.emplace_back(column.title);
    // The list opens sorted by its first column that sorts; an icon column usually does not.
    const auto& columns = description_.columns;
    const auto first = std::ranges::find_if(columns, &ListColumn::sortable);
    // Without a sortable column sortField_ stays empty and the query is given no order.
    if (first != columns.end()) {
        sortField_ = first->field;
        query_.setOrder({SortKey{sortField_}});
    }
    window_->enter(*this);
}

Browse::~Browse() = default;

void Browse::enable(bool enabled)
{
    disabled_ = !enabled;
    // The native list may not be there yet; the flag is kept, and attach() applies it later.
    if (native_) native_->setEnabled(enabled);
}

void Browse::attach(NativeList* native)
{
    native_ = native;
    if (native_) native_->setEnabled(!disabled_);
}

void Browse::setFilter(Condition filter)
{
    query_.setFilter(std::move(filter));
}

Condition Browse::narrowing() const
{
    // The prefix goes along with each read instead of into the filter, so setFilter and narrowTo
    // can change independently of each other.
    return query_.beginsWith(prefix_);
}

void Browse::replaceRows(std::vector<Query::Row> rows, std::optional<std::size_t> highlight)
{
    rows_ = std::move(rows);
    if (native_) native_->showRows();
    if (rows_.empty()) {
        // highlight() returns at once when there are no rows, so this branch does its part: the
        // records are cleared, lest a row no longer listed stay in them, and the window is still
        // told.
        highlighted_.reset();
        for (auto* record : query_.records()) record->clear();
        window_->newSelection(*this);
        return;
    }
    // The position is cut to the rows at hand: 7 with only 5 rows highlights index 4.
    this->highlight(std::min(highlight.value_or(0), rows_.size() - 1));
}

void Browse::readFirstPage()
{
    auto rows = query_.first(pageRows, narrowing());
    atStart_ = true;
    // A short page proves the end: 59 rows set atEnd_. Exactly 60 leave it open, and the next
    // readMore, finding nothing, sets it.
    atEnd_ = rows.size() < pageRows;
    replaceRows(std::move(rows), 0);
}

void Browse::readLastPage()
{
    auto rows = query_.last(pageRows, narrowing());
    atEnd_ = true;
    atStart_ = rows.size() < pageRows;
    // The index is taken before the rows are moved away, and an empty page is handled apart
    // because size() - 1 would wrap round.
    const auto lastRow = rows.empty() ? 0 : rows.size() - 1;
    replaceRows(std::move(rows), lastRow);
}

Field Browse::fieldOfSortEntry(long entry) const
{
    const auto& entries = description_.sortEntries;
    // Entries count from 1, and a sort text that is not a number arrives as 0, which gets no
    // field.
    if (entry < 1 || entry > static_cast<long>(entries.size())) return {};
    const auto& chosen = entries[entry - 1];
    if (chosen.field) return chosen.field;
    const auto& columns = description_.columns;
    for (const auto& column : columns)
        if (column.sortable && column.title == chosen.text) return column.field;
    // An entry whose text differs from every heading stands for the sortable column in its place.
    long sortable = 0;
    // Only sortable columns raise the count: with an unsortable icon column before Date and
    // Number, entry 2 stands for Number.
    for (const auto& column : columns)
        if (column.sortable && ++sortable == entry) return column.field;
    return {};
}

long Browse::currentSortEntry() const
{
    // Each entry is resolved the same way as when it is chosen, so the two directions agree; the
    // first of several entries with one field wins.
    for (long entry = 1; entry <= static_cast<long>(description_.sortEntries.size()); ++entry)
        if (fieldOfSortEntry(entry) == sortField_) return entry;
    return 0;
}

bool Browse::readMore()
{
    if (atEnd_ || rows_.empty()) return false;
    auto more = query_.after(rows_.back(), pageRows, narrowing());
    atEnd_ = more.size() < pageRows;
    if (more.empty()) return false;
    // The insertion is announced before rows_ grows and closed after it, so the native list's row
    // count and the rows change together. Highlight and records stay as they are, since the new
    // rows come last.
    if (native_) native_->model.beginInsert(rows_.size(), more.size());
    std::ranges::move(more, std::back_inserter(rows_));
    if (native_) native_->model.endInsert();
    return true;
}

bool Browse::readEarlier()
{
    if (atStart_ || rows_.empty()) return false;
    auto earlier = query_.before(rows_.front(), pageRows, narrowing());
    atStart_ = earlier.size() < pageRows;
    if (earlier.empty()) return false;
    if (native_) native_->model.beginInsert(0, earlier.size());
    rows_.insert(rows_.begin(), std::make_move_iterator(earlier.begin()),
                 std::make_move_iterator(earlier.end()));
    // The highlight is an index, so it moves with its row: index 3 becomes 63 after 60 rows are
    // put in front. The row is the same, so the records need no new load.
    if (highlighted_) *highlighted_ += earlier.size();
    if (native_) native_->model.endInsert();
    return true;
}

void Browse::reset()
{
    if (rows_.empty()) {
        readFirstPage();
        return;
    }
    const auto position = highlighted_;
    // At least a page is read, and otherwise as many rows as were held, so that the old position
    // still exists: 20 rows ask for 60, 180 ask for 180.
    const auto count = std::max<int>(static_cast<int>(rows_.size()), pageRows);
    auto rows = query_.startingAt(rows_.front(), count, narrowing());
    atEnd_ = static_cast<int>(rows.size()) < count;
    // Nothing sorts at or after the old first row any more, so the list falls back to its end.
    if (rows.empty()) {
        readLastPage();
        return;
    }
    replaceRows(std::move(rows), position);
}

void Browse::resetToTop()
{
    readFirstPage();
}

void Browse::positionAt(std::string_view value)
{
    if (value.empty()) {
        readFirstPage();
        return;
    }
    auto rows = query_.from(value, pageRows, narrowing());
    // Whether rows lie before the value is not known yet; readEarlier below runs only while this
    // is false, and sets it right from the size of its page.
    atStart_ = false;
    atEnd_ = rows.size() < pageRows;
    if (rows.empty()) {
        readLastPage();
        return;
    }
    replaceRows(std::move(rows), 0);
    // The rows before stand above it, as the user expects to see where the list was opened.
    readEarlier();
    if (native_) native_->showHighlight();
}

void Browse::narrowTo(std::string_view prefix)
{
    // The prefix stays in force for all later reads, not just this page, until narrowTo is called
    // again.
    prefix_ = prefix;
    readFirstPage();
}

void Browse::setColumnTitle(std::size_t column, std::string title)
{
    description_.columns.at(column).title = std::move(title);
    if (native_) {
        native_->model.headerDataChanged(Qt::Horizontal, static_cast<int>(column), static_cast<int>(column));
        native_->showColumnWidths();
    }
}

void Browse::sortByColumn(std::size_t column)
{
    if (column >= description_.columns.size() || !description_.columns[column].sortable) return;
    sortBy(description_.columns[column].field);
}

void Browse::openSortedBy(Field field, bool reverse)
{
    // Unlike sortBy, this takes the direction as given and reads no rows, so it has to come before
    // the first read.
    sortField_ = field;
    reverse_ = reverse;
    query_.setOrder({SortKey{field, reverse_}});
}

std::size_t Browse::sortColumn() const
{
    const auto& columns = description_.columns;
    const auto found =
        std::ranges::find_if(columns, [&](const ListColumn& column) { return column.field == sortField_; });
    return found == columns.end() ? std::string::npos : static_cast<std::size_t>(found - columns.begin());
}

void Browse::sortBy(Field field)
{
    // This must be worked out before sortField_ is overwritten. Sorting by Date three times
    // running gives forward, reverse, forward; a different field starts forward.
    reverse_ = field == sortField_ && !reverse_;
    sortField_ = field;
    query_.setOrder({SortKey{field, reverse_}});
    if (!highlighted_) {
        readFirstPage();
        return;
    }
    // The highlighted row stays highlighted, now in its place in the new order.
    const auto current = rows_[*highlighted_];
    // The page begins with the highlighted row itself, so index 0 is that row until readEarlier
    // puts up to 60 rows above it and moves the index along.
    auto rows = query_.startingAt(current, pageRows, narrowing());
    atStart_ = false;
    atEnd_ = rows.size() < pageRows;
    replaceRows(std::move(rows), 0);
    readEarlier();
    if (native_) native_->showHighlight();
}

void Browse::highlight(std::size_t row)
{
    if (row >= rows_.size()) return;
    highlighted_ = row;
    // The records are filled before the window hears of the selection, so what it does in
    // newSelection reads the new row.
    query_.load(rows_[row]);
    if (native_) native_->showHighlight();
    window_->newSelection(*this);
}

std::string Browse::cellIcon(std::size_t row, std::size_t column) const
{
    const auto& described = description_.columns.at(column);
    // The rule gets the field's plain text, before a picture is applied.
    return described.icon ? described.icon(query_.text(rows_.at(row), described.field)) : std::string{};
}

std::string Browse::cellText(std::size_t row, std::size_t column) const
{
    const auto& described = description_.columns.at(column);
    if (described.icon) return {};
    const auto text = query_.text(rows_.at(row), described.field);
    const auto picture =
        described.picture.empty() ? Picture::of(described.field.type()) : Picture{described.picture};
    return picture.show(text);
}

WindowResponse Browse::callUpdate(WindowRequest request)
{
    if (!description_.updateForm) return WindowResponse::Cancelled;
    const auto position = highlighted_;
    const auto response = call(description_.updateForm, request);
    if (response != WindowResponse::Completed) {
        // The form may have left a half-typed row in the buffers: the highlighted row goes back in.
        reset();
        return response;
    }
    switch (request) {
    case WindowRequest::Change: {
        // The same position of the page is highlighted again, whichever row now stands there.
        const auto count = static_cast<int>(rows_.size());
        // As many rows are read as were held, from the old first row: 120 bring 120 again. front()
        // needs a row, so an empty list skips the query and goes to the last page.
        auto rows =
            rows_.empty() ? std::vector<Query::Row>{} : query_.startingAt(rows_.front(), count, narrowing());
        // A row whose key the change moved before all the others still stands somewhere in the list.
        if (rows.empty()) {
            readLastPage();
            break;
        }
        replaceRows(std::move(rows), position);
        break;
    }
    case WindowRequest::Insert: {
        // The page starts at the query's current row, not at the highlighted one, and its first
        // row becomes the highlight, with earlier rows added above.
        auto rows = query_.startingAt(query_.current(), pageRows, narrowing());
        atStart_ = false;
        atEnd_ = rows.size() < pageRows;
        replaceRows(std::move(rows), 0);
        readEarlier();
        break;
    }
    // After a deletion the same index is highlighted, so the following row moves up into it. If
    // index 4 of 5 rows was deleted, the highlight is cut to index 3.
    default: reset(); break;
    }
    return response;
}

void Browse::narrowColumn(Field field, bool narrowed)
{
    for (std::size_t column = 0; column < description_.columns.size(); ++column)
        if (description_.columns[column].field == field && narrowed_[column] != narrowed) {
            narrowed_[column] = narrowed;
            if (native_) native_->showColumnWidths();
        }
}

bool Browse::isNarrowed(std::size_t column) const
{
    // The two causes are kept apart so that giving a column a width through setColumnWidth does
    // not open one that narrowColumn closed.
    return narrowed_.at(column) || description_.columns.at(column).width < 0;
}

void Browse::setColumnWidth(Field field, int width)
{
    // In a ListColumn 0 means a width that fits the picture, so a hidden column is stored as -1,
    // which isNarrowed recognises.
    for (auto& column : description_.columns)
        if (column.field == field) column.width = width == 0 ? -1 : width;
    if (native_) native_->showColumnWidths();
}

void Browse::setColumnPicture(Field field, std::string_view picture)
{
    for (auto& column : description_.columns)
        if (column.field == field) column.picture = picture;
    if (!native_) return;
    native_->showRows();
    native_->showHighlight();
}

Layout ListWindow::layout()
{
    return Column{
        Row{locator, clearLocator, Stretch{}, sortList, reverseSort},
        list(),
        Buttons{insertButton, changeButton, deleteButton, selectButton, exitButton},
    };
}

// A derived window that overrides this has to call it too, or the update buttons show without a
// form and "Sort By:" stays empty.
Answer ListWindow::prepare()
{
    locator.tip = "Enter search data and press tab...";
    clearLocator.icon = "clear";
    reverseSort.icon = "sort";
    reverseSort.tip = "Click again for reverse sorting,|without changing the sort by.";
    insertButton.tip = "Insert new record.";
    changeButton.tip = "Change current record.";
    deleteButton.tip = "Delete current record.";
    setUpButtons();
    return Answer::GoOn;
}

void ListWindow::setUpButtons()
{
    // Without an update form callUpdate could only answer Cancelled, so the three buttons are
    // hidden.
    const bool updates = static_cast<bool>(list().description().updateForm);
    for (auto* button : {&insertButton, &changeButton, &deleteButton}) button->hide(!updates);
    const bool picking = request() == WindowRequest::Select;
    selectButton.hide(!picking);
    selectButton.isDefault = picking;
    // Each choice carries its number as text, "1", "2", "3", which standardAccepted turns back
    // into an entry for fieldOfSortEntry.
    std::vector<Choice> entries;
    for (const auto& entry : list().description().sortEntries)
        entries.push_back({entry.text, std::to_string(entries.size() + 1)});
    if (!entries.empty()) sortText = "1";
    sortList.setChoices(std::move(entries));
}

void ListWindow::keepCallersRows()
{
    // A picker that is left without a choice leaves the caller's buffers as they were.
    if (request() != WindowRequest::Select || !callersRows_.empty()) return;
    // Every record of every list is noted, joined tables included. The check above lets the first
    // notes stand: a window that called this before moving its list does not have them overwritten
    // when prepared() calls again.
    for (auto* each : lists())
        for (auto* record : each->query().records()) callersRows_.emplace_back(record, record->saved());
}

void ListWindow::prepared()
{
    // This has to precede any read, because highlighting a row overwrites the records and an empty
    // list clears them.
    keepCallersRows();
    // A picker opens where the caller's key stands, when the list is sorted by it; else at its first row,
    // for a value of another column may be left from an earlier choice.
    auto& shown = list();
    const auto sorted = shown.sortField();
    // The sort field's column is compared by address with the columns that the table's key names
    // by index; being one part of a key of several columns is enough.
    const bool sortedByKey = std::ranges::any_of(shown.query().records(), [&](const Record* record) {
        const auto* column = sorted ? record->columnOf(sorted) : nullptr;
        return column && std::ranges::any_of(record->table().key, [&](std::size_t part) {
                   return &record->table().columns[part] == column;
               });
    });
    if (request() == WindowRequest::Select && sortedByKey && !sorted.empty())
        shown.positionAt(sorted.text());
    else
        shown.readFirstPage();
    select(locator);
}

Answer ListWindow::standardAccepted(Control& control)
{
    auto& shown = list();
    if (&control == &locator) {
        shown.narrowTo(locatorText);
    } else if (&control == &clearLocator) {
        locatorText.clear();
        shown.narrowTo("");
        select(locator);
    } else if (&control == &sortList || &control == &reverseSort) {
        // The reverse button turns the order of the chosen entry round; choosing an entry sorts by it.
        const auto field = shown.fieldOfSortEntry(Decimal::parseOrZero(sortText).toLong());
        // An entry that resolves to no field keeps the order and merely reads the rows again.
        if (!field) {
            shown.reset();
            return Answer::Handled;
        }
        // sortBy turns the order round when given the current field, so it is skipped when the
        // chosen entry is already sorted forward. With Date in reverse, choosing Date turns it
        // forward; the reverse button goes through in either case.
        if (&control == &reverseSort || !(field == shown.sortField()) || shown.sortedInReverse())
            shown.sortBy(field);
    } else if (&control == &insertButton) {
        shown.callUpdate(WindowRequest::Insert);
    } else if (&control == &changeButton || &control == &deleteButton) {
        // On an empty list the records are cleared, so there is no row for the form to change or
        // delete. Insert needs none.
        if (shown.hasRows())
            shown.callUpdate(&control == &changeButton ? WindowRequest::Change : WindowRequest::Delete);
    } else if (&control == &selectButton) {
        // Nothing is copied back: the records already hold the highlighted row, and that is the
        // caller's result.
        if (shown.hasRows()) close(WindowResponse::Completed);
    } else if (&control == &exitButton) {
        // Outside a picker nothing was noted, so the loop does nothing.
        for (auto& [record, saved] : callersRows_) record->restore(saved);
        close(WindowResponse::Cancelled);
    } else {
        return Answer::GoOn;
    }
    return Answer::Handled;
}

namespace {

// The press goes through the window's accepted(), so it is handled there like the button's own.
// The answer tells whether the button was shown, not whether the press had an effect.
bool pressIfShown(PushButton& button)
{
    if (button.hidden()) return false;
    button.window().accepted(button);
    return true;
}

} // namespace

void Browse::pressesButtons(PushButton& insert, PushButton& change, PushButton& remove)
{
    // Only the addresses are kept, so the buttons must live as long as the list may press them.
    insertButton_ = &insert;
    changeButton_ = &change;
    deleteButton_ = &remove;
}

PushButton* Browse::buttonFor(Key key) const
{
    // Until pressesButtons() has been called the three pointers are null too, so each key finds no
    // button.
    return key == Keys::Insert   ? insertButton_
           : key == Keys::Delete ? deleteButton_
           : key == Keys::Enter  ? changeButton_
                                 : nullptr;
}

bool Browse::pressFor(Key key)
{
    auto* button = buttonFor(key);
    return button && pressIfShown(*button);
}

PushButton* ListWindow::buttonFor(Key key)
{
    // Enter takes the row as a double click does: Select in a picker, Change in a list.
    return key == Keys::Insert   ? &insertButton
           : key == Keys::Delete ? &deleteButton
           : key == Keys::Enter  ? (request() == WindowRequest::Select ? &selectButton : &changeButton)
                                 : nullptr;
}

void ListWindow::pressDefault()
{
    // Enter yields a button in a picker and in a list alike, so the pointer is never null here.
    pressIfShown(*buttonFor(Keys::Enter));
}

bool ListWindow::pressFor(Key key)
{
    auto* button = buttonFor(key);
    // In a list without an update form Insert answers false, while Enter answers true although
    // nothing is pressed.
    if (!button) return false;
    // Enter belongs to the list even where its button is hidden.
    return pressIfShown(*button) || key == Keys::Enter;
}

Answer ListWindow::standardKey(Key)
{
    // The list window claims no keys here; a derived window can override this to take some.
    return Answer::GoOn;
}

Answer ListWindow::standardWindowEvent(WindowEvent)
{
    return Answer::GoOn;
}

// When no entry stands for the current order, currentSortEntry() gives 0 and the text keeps its
// last entry.
void ListWindow::showSortEntry()
{
    // A click on a heading shows its column in "Sort By:", so that the reverse button turns that order.
    if (const auto entry = list().currentSortEntry()) sortText = std::to_string(entry);
}

} // namespace kestramole
