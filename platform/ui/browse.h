#pragma once

#include "platform/data/query.h"
#include "platform/ui/window.h"

// A list of rows on a window: its columns, the tables it reads, its filter and order. It reads a page at a
// time as the user moves, and the highlighted row fills the records of every table it reads, which is how
// a list hands its row to a form, and a picker its choice to the caller.

namespace kestramole {

struct NativeList;

struct ListColumn {
    std::string title;
    Field field;
    std::string picture; ///< as the field shows when empty
    int width = 0;       ///< in quarters of an average character; 0 fits the picture
    bool sortable = true;
    /// Columns side by side with the same group stand under one heading of that text.
    std::string group = {};
    /// A column of icons: the name of the platform's icon that a value shows, empty for none.
    std::function<std::string(std::string_view value)> icon = {};
    std::string tip = {};
};

/// An entry of the "Sort By:" list: it sorts by its field, which no column need show, or else by the
/// column of its title, or else by the sortable column in its place.
struct SortEntry {
    std::string text;
    Field field;

    SortEntry(const char* title) : text{title} {}
    SortEntry(std::string title, Field sorted = {}) : text{std::move(title)}, field{sorted} {}
};

/// The icon columns' usual rules: the icon when the flag is set, else none.
std::string checkedIcon(std::string_view flag);
std::string printedIcon(std::string_view flag);
std::string voidedIcon(std::string_view flag);
std::string blockedIcon(std::string_view flag);

class Browse {
public:
    struct Description {
        /// The list's name with the procedure's, under which its layout is kept: "SQL1".
        std::string name = "SQL1";
        std::vector<Query::Join> joins;
        std::vector<ListColumn> columns;
        Condition filter;
        /// The "Sort By:" list; empty: the titles of the columns.
        std::vector<SortEntry> sortEntries;
        /// The update form that Insert, Change and Delete open; none: the list has no update buttons. A
        /// form that takes arguments is given them here, as its caller knows them when it opens.
        std::function<void()> updateForm;
        /// Whether the user's column layout is kept between uses.
        bool savesLayout = false;
    };

    Browse(Record& from, Description description);
    Browse(const Browse&) = delete;
    ~Browse();

    Window& window() const { return *window_; }
    const Description& description() const { return description_; }
    const std::vector<ListColumn>& columns() const { return description_.columns; }
    Query& query() { return query_; }

    /// Replaces the filter; the list reads its rows again at the next reset.
    void setFilter(Condition filter);
    /// Reads the rows again, keeping the highlighted position.
    void reset();
    /// Reads the rows again from the first.
    void resetToTop();
    /// Shows the rows from the one that sorts at or after the value, without narrowing the list.
    void positionAt(std::string_view value);
    /// Narrows the list to rows whose sort column begins with the text; empty shows them all again.
    void narrowTo(std::string_view prefix);

    /// Gives a column another heading, as a window does whose headings follow the company's own names.
    void setColumnTitle(std::size_t column, std::string title);

    /// Sorts by a column, as a click on its heading: a second time in reverse.
    void sortByColumn(std::size_t column);
    /// Sorts by any field of the rows read, shown or not, as a click on a heading does.
    void sortBy(Field field);
    /// The order in which the list opens, set before it reads its first rows.
    void openSortedBy(Field field, bool reverse);
    /// The column sorted by; npos when the list is sorted by a field that it does not show.
    std::size_t sortColumn() const;
    Field sortField() const { return sortField_; }
    /// The field that an entry of "Sort By:" (counted from 1) sorts by; none for no such entry.
    Field fieldOfSortEntry(long entry) const;
    /// The entry of "Sort By:" that stands for the order of the list now, counted from 1; 0 for none.
    long currentSortEntry() const;
    bool sortedInReverse() const { return reverse_; }

    bool hasRows() const { return !rows_.empty(); }
    std::size_t rowCount() const { return rows_.size(); }
    /// The highlighted row in the rows read so far; none when the list is empty.
    std::optional<std::size_t> highlighted() const { return highlighted_; }
    /// Highlights a row and fills the records from it.
    void highlight(std::size_t row);
    const Query::Row& row(std::size_t index) const { return rows_.at(index); }
    /// What a cell shows; an icon column shows no text.
    std::string cellText(std::size_t row, std::size_t column) const;
    /// The icon a cell shows, by its name; empty for none.
    std::string cellIcon(std::size_t row, std::size_t column) const;
    /// Whether rows lie before the first read or after the last.
    bool mayHaveRowsBefore() const { return !atStart_; }
    bool mayHaveRowsAfter() const { return !atEnd_; }
    /// Reads the next rows past the last; false when there are none.
    bool readMore();
    bool readEarlier();
    void readFirstPage();
    void readLastPage();

    /// Runs the update form with a request, as Insert, Change and Delete do, and answers its response.
    virtual WindowResponse callUpdate(WindowRequest request);

    /// A column whose right the user lacks is given no width, and cannot be dragged open.
    void narrowColumn(Field field, bool narrowed);
    bool isNarrowed(std::size_t column) const;
    /// Gives a column another width, in the units of ListColumn; 0 hides it.
    void setColumnWidth(Field field, int width);
    /// Shows a column's values with another picture, as a setting of decimals asks.
    void setColumnPicture(Field field, std::string_view picture);

    /// The buttons that the list's keys press when they can be pressed: Insert, Delete, and Enter or a
    /// double click for the change button, as in a list window; for the lists inside a form.
    void pressesButtons(PushButton& insert, PushButton& change, PushButton& remove);
    /// Presses the button of the key; false when the list has none for it or it is hidden.
    bool pressFor(Key key);
    /// The button that the key presses; none when the list has none for it.
    PushButton* buttonFor(Key key) const;

    /// A disabled list shows its rows but takes no click or key, as one whose rows are history.
    void enable(bool enabled = true);
    bool disabled() const { return disabled_; }

    NativeList* native() const { return native_; }
    void attach(NativeList* native);

private:
    void replaceRows(std::vector<Query::Row> rows, std::optional<std::size_t> highlight);
    Condition narrowing() const;
    void changed();

    Window* window_;
    Description description_;
    Query query_;
    std::vector<Query::Row> rows_;
    std::optional<std::size_t> highlighted_;
    Field sortField_;
    bool reverse_ = false;
    bool atStart_ = true;
    bool atEnd_ = true;
    std::string prefix_;
    std::vector<bool> narrowed_;
    NativeList* native_ = nullptr;
    bool disabled_ = false;
    PushButton* insertButton_ = nullptr;
    PushButton* changeButton_ = nullptr;
    PushButton* deleteButton_ = nullptr;
};

/// The usual window of a list or picker: the locator, the sort list, the list, the update buttons, Select
/// and Exit. Called with the select request it is a picker: Select or a double click hands back the row.
class ListWindow : public Window {
public:
    Browse& list() const { return *lists().front(); }
    Control* cancelButton() override { return &exitButton; }
    Browse* listLedBy(const Control& entry) override { return &entry == &locator ? &list() : nullptr; }
    /// A double click: Select in a picker, Change in a list.
    void pressDefault();
    /// Insert, Delete and Enter in the list press their buttons, when these can be pressed.
    bool pressFor(Key key);
    /// The button that Insert, Delete or Enter (and so a double click) presses in the list.
    PushButton* buttonFor(Key key);

protected:
    ListWindow(std::string procedureName, std::string title)
        : Window{std::move(procedureName), std::move(title)}
    {
    }

    Layout layout() override;

    Text<200> locatorText;
    Text<40> sortText;
    Entry locator{"&Search:", locatorText, "@s25"};
    PushButton clearLocator{"Clear Locator"};
    DropList sortList{"Sort By:", sortText, {}};
    PushButton reverseSort{""};
    PushButton insertButton{"&Insert"};
    PushButton changeButton{"&Change"};
    PushButton deleteButton{"&Delete"};
    PushButton selectButton{"&Select"};
    PushButton exitButton{"E&xit"};

    Answer prepare() override;
    void prepared() override;
    /// Notes what the caller's buffers hold, which a cancelled picker puts back; a picker that opens at a
    /// place of its own instead of the standard one does this before it moves the list.
    void keepCallersRows();
    Answer standardAccepted(Control& control) override;
    Answer standardKey(Key key) override;
    Answer standardWindowEvent(WindowEvent event) override;

private:
    void setUpButtons();
    /// What the records of the lists held when a picker opened, which a cancelled picker puts back.
    std::vector<std::pair<Record*, Record::Saved>> callersRows_;
    void showSortEntry();

public:
    void afterListSorted() { showSortEntry(); }
};

} // namespace kestramole
