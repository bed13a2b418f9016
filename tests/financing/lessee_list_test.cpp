/*
 * Opens the lessee list on the demo data of four lessees and checks what it shows, how it sorts
 * and searches, what its buttons do and that it keeps the user's column layout from one opening to
 * the next. A row is compared as its column texts joined by bars: ID, name, address, birth place,
 * date of birth. A form or inquiry opened by a button runs in a nested lambda, which closes that
 * window before the list goes on. Changes are confirmed by fetching LS_LESSEE again once the list
 * is done. layoutOf turns the header into text so that layouts of different openings can be
 * compared.
 */
#include "platform/ui/native_list.h"
#include "records/LS_LESSEE.h"
#include "src/financing/lessees/lessees.h"
#include "src/frame/module.h"
#include "tests/support/screen.h"
#include <QHeaderView>

namespace kestramole {
namespace {

using testing::ElementsAre;

class LesseeList : public ScreenTest {};

TEST_F(LesseeList, ShowsTheLesseesOfTheSitesTheLoginServes)
{
    as("CLERK").open(TLESSEE, [&](Screen list) {
        EXPECT_EQ(list.title(), "Customer");
        EXPECT_EQ(list.rows().size(), 4U);
        EXPECT_EQ(list.rows().front(),
                  "LJ00001|Sari Wulandari|Jl. Cempaka Putih Raya 14, Jakarta Pusat|Bandung|12-04-1988");
    });
    // Limiting the login to JKT takes away Wati Suryani, whose ID LS00001 carries the prefix of
    // SBY, and leaves three rows of four.
    execute("UPDATE LOGINENTITIES SET SiteID = 'JKT' WHERE LoginID = 'CLERK'");
    as("CLERK").open(TLESSEE, [&](Screen list) {
        EXPECT_THAT(list.rows().size(), 3U);
        for (const auto& row : list.rows()) EXPECT_EQ(row.find("Wati"), std::string::npos) << row;
    });
}

TEST_F(LesseeList, SortsByTheEntryChosenAndTheSecondPressReversesIt)
{
    open(TLESSEE, [&](Screen list) {
        list.chooseEntry("Sort By:", "Birth Place");
        // Takes the last two columns of each row. The inner rfind finds the last bar, the outer
        // one searches backwards from just before it, and the text after that second bar is kept,
        // such as "Bogor|30-11-1979".
        const auto birthPlaces = [&] {
            std::vector<std::string> places;
            for (const auto& row : list.rows())
                places.push_back(row.substr(row.rfind('|', row.rfind('|') - 1) + 1));
            return places;
        };
        // Both lessees from Bandung share a birth date, so their two entries are equal and the
        // expectation holds whichever of them comes first.
        EXPECT_THAT(birthPlaces(), ElementsAre("Bandung|12-04-1988", "Bandung|12-04-1988", "Bogor|30-11-1979",
                                               "Malang|03-07-1992"));
        // Choosing the entry has already sorted the list upwards, so a single press is enough to
        // turn it round.
        list.press("Click again for reverse sorting,|without changing the sort by.");
        EXPECT_THAT(birthPlaces(), ElementsAre("Malang|03-07-1992", "Bogor|30-11-1979", "Bandung|12-04-1988",
                                               "Bandung|12-04-1988"));
    });
}

TEST_F(LesseeList, TheSearchReadsADateOfBirthAsYearMonthDay)
{
    open(TLESSEE, [&](Screen list) {
        // The search text is written year first although the rows show the day first. The
        // beginning of a date is enough: 1979-11 finds 30-11-1979.
        list.chooseEntry("Sort By:", "Date Of Birth").type("&Search:", "1979-11");
        EXPECT_THAT(list.rows(), ElementsAre("LJ00003|Rudi Hartanto|Jl. Merdeka 21, Bogor|Bogor|30-11-1979"));
        // The search narrows the list to the rows that match and does not just move the highlight,
        // so the full date leaves two rows.
        list.type("&Search:", "1988-04-12");
        EXPECT_EQ(list.rows().size(), 2U) << "Sari and Dedi were born on one day";
    });
}

TEST_F(LesseeList, ALesseeIsAddedAndChangedThroughItsForm)
{
    open(TLESSEE, [&](Screen list) {
        list.press("&Insert", [&](Screen form) {
            EXPECT_EQ(form.title(), "Adding a Customer");
            form.type("Customer Name:", "Maya Sari")
                .chooseEntry("Marital Status:", "Single")
                .chooseEntry("Education:", "SMU")
                .chooseEntry("Customer Area:", "East Java")
                .chooseEntry("Ownership:", "Family")
                .press("OK");
        });
        // Change works on the highlighted row, so the lessee has to be chosen first.
        list.choose("LJ00002").press("&Change", [&](Screen form) {
            EXPECT_EQ(form.value("Customer Name:"), "Dedi Kurniawan");
            form.type("Customer Name:", "Dedi Kurnia").press("OK");
        });
        // Back from the form, the highlight is still on the changed lessee and the row already
        // shows the new name.
        EXPECT_EQ(list.highlightedRow(),
                  "LJ00002|Dedi Kurnia|Jl. Kebon Jeruk 3, Jakarta Barat|Bandung|12-04-1988");
    });
    EXPECT_EQ(fetched<LS_LESSEE>("LJ00004").LesseeName, "Maya Sari");
}

TEST_F(LesseeList, ALesseeWithoutSchedulesIsDeletedAndOneThatIsPayingStays)
{
    open(TLESSEE, [&](Screen list) {
        // Each answer is given before the press that asks for it, one for each confirmation.
        answer(Button::Yes);
        list.choose("LJ00003").press("&Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        answer(Button::Yes);
        // This lessee has installment schedules, so the delete is refused after the user has
        // confirmed it. That is why two messages follow but only the first has an answer prepared.
        list.choose("LJ00001").press("&Delete");
        list.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        list.expectMessage(
            "Warning", "This record refers to a record that does not exist, or is referred to by others.");
    });
    EXPECT_FALSE(fetched<LS_LESSEE>("LJ00003").isStored());
    EXPECT_TRUE(fetched<LS_LESSEE>("LJ00001").isStored());
}

TEST_F(LesseeList, AViewedLesseeIsShownAndNothingWritten)
{
    // The form shows the record that the shared buffer holds, so it is read before the window
    // opens.
    buffer<LS_LESSEE>().fetch("LJ00002");
    open(
        FTLESSEE,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "View Record");
            // The typing and the OK are attempted on purpose: the name read back afterwards must
            // still be the old one.
            form.type("Customer Name:", "Someone Else").press("OK");
        },
        WindowRequest::View);
    EXPECT_EQ(fetched<LS_LESSEE>("LJ00002").LesseeName, "Dedi Kurniawan");
}

TEST_F(LesseeList, TheInquiriesShowTheLesseeHighlightedWhenTheirButtonIsPressed)
{
    open(TLESSEE, [&](Screen list) {
        list.choose("LJ00001");
        list.press("&Outstanding", [&](Screen inquiry) {
            EXPECT_EQ(inquiry.title(), "Outstanding Installment");
            EXPECT_EQ(inquiry.rows().size(), 6U);
            inquiry.press("E&xit");
        });
        // The list is now sorted by name and rows are chosen by name. An inquiry that went by the
        // place of a row and not by its record would show the wrong lessee here.
        list.clickHeading("Customer Name");
        list.choose("Dedi Kurniawan");
        list.press("&Outstanding", [&](Screen inquiry) {
            // Dedi has nothing outstanding. An empty list and a total of 0.00 show that the six
            // rows of the earlier inquiry were not carried over.
            EXPECT_THAT(inquiry.rows(), ElementsAre());
            EXPECT_EQ(inquiry.value("Total Scheduled Amount:"), "0.00");
            inquiry.press("E&xit");
        });
        list.choose("Sari Wulandari");
        list.press("&Fine Schedule", [&](Screen inquiry) {
            EXPECT_EQ(inquiry.title(), "FineAmt/Sch");
            EXPECT_EQ(inquiry.rows().size(), 1U);
            inquiry.press("E&xit");
        });
    });
}

/// The columns in the order they are shown, each with its width but the last, which fills the list.
std::string layoutOf(Screen list)
{
    const auto* header = list.window().lists().front()->native()->horizontalHeader();
    std::string widths, order;
    for (int at = 0; at < header->count(); ++at) {
        // The loop runs over places on the screen and logicalIndex gives the column standing
        // there. Widths and order are therefore both listed from left to right, whatever has been
        // moved.
        const auto column = header->logicalIndex(at);
        if (at + 1 < header->count()) widths += std::to_string(header->sectionSize(column)) + " ";
        order += std::to_string(column) + " ";
    }
    return widths + "/ " + order;
}

TEST_F(LesseeList, KeepsTheUsersColumnLayoutAndIgnoresOneThatDoesNotFit)
{
    std::string designed, arranged;
    open(TLESSEE, [&](Screen list) {
        // Must be taken before the header is touched, as it is the layout that the damaged values
        // below have to fall back to.
        designed = layoutOf(list);
        auto* header = list.window().lists().front()->native()->horizontalHeader();
        // resizeSection takes the column's own number, whereas moveSection takes places on the
        // screen. The two agree here only because nothing has been moved yet.
        header->resizeSection(1, 333);
        header->moveSection(4, 0);
        arranged = layoutOf(list);
    });
    // With column 4 in front, column 1 stands third and so does its 333. Column 3 is now last and
    // its width is left out.
    EXPECT_THAT(arranged, testing::MatchesRegex("[0-9]+ [0-9]+ 333 [0-9]+ / 4 0 1 2 3 ")) << designed;
    open(TLESSEE, [&](Screen list) { EXPECT_EQ(layoutOf(list), arranged); });

    // A valid value holds the widths, a bar and the order of the five columns 0 to 4. It is taken
    // as a whole or not at all: a wrong count, a repeated column, a column 5, a width that is
    // negative or too large for an int, a trailing bar or other separators each lead back to the
    // designed layout.
    const std::string damaged[] = {
        // As an earlier version kept it, and the same with one bit changed, which the toolkit cannot read.
        "AAAA/wAAAAAAAAABAAAAAAAAAAABAAAAAAAAAAAAAAAAAAAAAAAABCsAAAAFAQEAAQAAAAAAAAAAAAAAAGT/////"
        "AAAAhAAAAAAAAAAFAAAAXw"
        "AAAAEAAAAAAAABGAAAAAEAAAAAAAABkAAAAAEAAAAAAAAAtAAAAAEAAAAAAAAAcAAAAAEAAAAAAAAD6AAAAABiAAAAAA==",
        "AAAA/wAAAAAAAAABAAAAAAAAAAABAAAAAAAAAACAAAAAAAAAAAAABCsAAAAFAQEAAQAAAAAAAAAAAAAAAGT/////"
        "AAAAhAAAAAAAAAAFAAAAXw"
        "AAAAEAAAAAAAABGAAAAAEAAAAAAAABkAAAAAEAAAAAAAAAtAAAAAEAAAAAAAAAcAAAAAEAAAAAAAAD6AAAAABiAAAAAA==",
        "95,280|1,0",                        // saved before the list had its other columns
        "95,280,400,180,112,60|5,4,3,2,1,0", // or with one it no longer has
        "95,280,400,180,112|0,0,1,2,3",      // a column twice
        "95,280,400,180,112|4,3,2,1,5",
        "95,-280,400,180,112|4,3,2,1,0",
        "95,99999999999,400,180,112|4,3,2,1,0",
        "95,280,400,180,112|4,3,2,1,0|",
        "95;280;400;180;112|4 3 2 1 0",
        "\x01\xff|\x02",
        "|",
    };
    for (const auto& value : damaged) {
        // Put in the place where the list keeps its layout, over whatever the opening before has
        // left there.
        moduleSettings().file().put("TLessee", "SQL1", value);
        open(TLESSEE, [&](Screen list) {
            EXPECT_EQ(layoutOf(list), designed) << value;
            EXPECT_EQ(list.rows().size(), 4U);
        });
    }
}

} // namespace
} // namespace kestramole
