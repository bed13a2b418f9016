/*
 * Tests reading a sorted, joined list page by page, where the next page is found from a row of the
 * last one rather than by counting rows. Two fixtures fill tables with many equal sort values,
 * since ties are where such paging could skip or repeat a row. The pages are joined up in both
 * directions and compared with one plain SQL statement that sorts the whole list at once. Filter
 * and order are set on the query before rows are read, and a row reaches the record buffers
 * through load().
 */
#include "platform/data/query.h"
#include "records/ARCUSTOMER.h"
#include "records/ARSALESREP.h"
#include "records/ARSALESREPDTL.h"
#include "records/INTRANSHDR.h"
#include "tests/support/database.h"

#include <fmt/format.h>

namespace kestramole {
namespace {

using testing::ElementsAreArray;

/// 130 representatives whose names repeat, half of them without a detail row: enough for several pages,
/// ties in every sort, and empty values from the join.
class Paging : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        execute(
            "INSERT INTO ARSALESREP (SalesRepID, Name_, SpvID) "
            "SELECT 'R' || lpad(n::text, 3, '0'), 'Name ' || (n % 7), 'HEN' FROM generate_series(1, 130) n");
        // Odd numbers alone get a detail row, with Blocked running through 1, 0, 2. R003 therefore
        // has a stored 0, while R002 has no detail row at all and must sort as if it had 0.
        execute("INSERT INTO ARSALESREPDTL SELECT 'R' || lpad(n::text, 3, '0'), n % 3 FROM "
                "generate_series(1, 130, 2) n");
    }

    std::vector<std::string> idsOf(const std::vector<Query::Row>& rows)
    {
        std::vector<std::string> ids;
        // The text comes from the row itself; rep only names the column, so its buffer need not be
        // loaded.
        for (const auto& row : rows) ids.push_back(query.text(row, rep.SalesRepID));
        return ids;
    }

    /// Every row, read forwards a page at a time.
    std::vector<std::string> forwards(int page)
    {
        auto rows = query.first(page);
        std::vector<std::string> all;
        // Only an empty page ends the loop, so after() is also asked for what follows the very
        // last row. With pages of 17, the 130 rows come as seven full pages, one of 11 and then an
        // empty one.
        while (!rows.empty()) {
            for (auto& id : idsOf(rows)) all.push_back(std::move(id));
            rows = query.after(rows.back(), page);
        }
        return all;
    }

    std::vector<std::string> backwards(int page)
    {
        auto rows = query.last(page);
        std::vector<std::string> all;
        while (!rows.empty()) {
            auto ids = idsOf(rows);
            // Each page arrives in list order, not reversed, so it goes whole in front of those
            // already read, and its first row is where the next step back starts.
            all.insert(all.begin(), ids.begin(), ids.end());
            rows = query.before(rows.front(), page);
        }
        return all;
    }

    std::vector<std::string> expected(const std::string& order)
    {
        // The yardstick: one statement without paging. The pattern keeps R001 to R130 and leaves
        // out representatives such as RINA.
        return queryRows("SELECT r.SalesRepID FROM ARSALESREP r LEFT JOIN ARSALESREPDTL d USING (SalesRepID) "
                         "WHERE r.SalesRepID ~ '^R[0-9]' ORDER BY " +
                         order);
    }

    ARSALESREP rep;
    ARSALESREPDTL detail;
    // Refers to rep and detail, so it must be declared after them: members are initialised in the
    // order of their declaration.
    Query query{rep, {{&detail, same(detail.SalesRepID, rep.SalesRepID)}}};
};

TEST_F(Paging, PagesByKeyMeetEveryRowOnceInEitherDirection)
{
    query.setFilter(composedSql("$1 ~ '^R[0-9]'", columnOf(rep.SalesRepID)));
    const struct {
        SortOrder order;
        // The key breaks ties and runs in the direction of the sort field, unless the order names
        // the key itself, as the last case does with a direction of its own.
        std::string sql;
    } orders[] = {
        {{SortKey{rep.Name_}}, "r.Name_, r.SalesRepID"},
        {{descending(rep.Name_)}, "r.Name_ DESC, r.SalesRepID DESC"},
        {{SortKey{detail.Blocked}}, "coalesce(d.Blocked, 0), r.SalesRepID"},
        {{SortKey{rep.Name_}, descending(rep.SalesRepID)}, "r.Name_, r.SalesRepID DESC"},
    };
    for (const auto& [order, sqlOrder] : orders) {
        query.setOrder(order);
        const auto all = expected(sqlOrder);
        ASSERT_EQ(all.size(), 130);
        // Neither 17 nor 23 divides 130, so page ends fall among equal values. "Name 0" has 18
        // rows, so the first page of 17 stops one short of its end and the next must begin with
        // that remaining row.
        EXPECT_THAT(forwards(17), ElementsAreArray(all)) << sqlOrder;
        EXPECT_THAT(backwards(23), ElementsAreArray(all)) << sqlOrder;
    }
}

TEST_F(Paging, NarrowingAndPositioningFollowTheFirstSortField)
{
    query.setOrder({SortKey{rep.SalesRepID}});
    // The user's "%" matches anything, an underscore is itself, and letter case does not matter.
    EXPECT_THAT(
        idsOf(query.first(50, query.beginsWith("r12"))),
        ElementsAreArray({"R120", "R121", "R122", "R123", "R124", "R125", "R126", "R127", "R128", "R129"}));
    EXPECT_THAT(idsOf(query.first(50, query.beginsWith("%30"))), ElementsAreArray({"R030", "R130"}));
    // As a wildcard the underscore would have found R010 to R019 and R110 to R119.
    EXPECT_TRUE(query.first(50, query.beginsWith("R_1")).empty());
    EXPECT_THAT(idsOf(query.first(50, query.beginsWith("R1%9"))), ElementsAreArray({"R109", "R119", "R129"}));
    EXPECT_THAT(idsOf(query.first(50, query.beginsWith("Ri"))), ElementsAreArray({"RINA"}));
    // Unlike beginsWith(), from() does not narrow: it starts at the first value not below the text
    // and reads on past R130 to RINA and TONO.
    EXPECT_THAT(idsOf(query.from("r128", 5)), ElementsAreArray({"R128", "R129", "R130", "RINA", "TONO"}));
}

TEST_F(Paging, NamesSortAndNarrowWhateverTheirLetterCase)
{
    execute(
        "INSERT INTO ARSALESREP (SalesRepID, Name_, SpvID) VALUES "
        "('X1', 'banana', 'HEN'), ('X2', 'Apple', 'HEN'), ('X3', 'cherry', 'HEN'), ('X4', 'BANANA', 'HEN')");
    query.setFilter(composedSql("$1 LIKE 'X%'", columnOf(rep.SalesRepID)));
    query.setOrder({SortKey{rep.Name_}});
    // X1 and X4 count as the same name and fall back to the key. Sorting by character codes would
    // put "BANANA" before "banana", so X4 before X1.
    EXPECT_THAT(idsOf(query.first(10)), ElementsAreArray({"X2", "X1", "X4", "X3"}));
    // The second row is X1, "banana". The next page must still bring X4, so the position has to
    // compare names without letter case and then the key.
    EXPECT_THAT(idsOf(query.after(query.first(2).back(), 10)), ElementsAreArray({"X4", "X3"}));
    EXPECT_THAT(idsOf(query.first(10, query.beginsWith("BaN"))), ElementsAreArray({"X1", "X4"}));
    EXPECT_THAT(idsOf(query.from("b", 10)), ElementsAreArray({"X1", "X4", "X3"}));
}

TEST_F(Paging, AChosenRowFillsEveryRecordOfItsJoin)
{
    query.setOrder({SortKey{rep.SalesRepID}});
    const auto rows = query.from("R002", 2);
    // The row with a detail is loaded first on purpose: it leaves R003 in the detail buffer, which
    // loading R002 then has to clear.
    query.load(rows.at(1));
    EXPECT_EQ(rep.SalesRepID, "R003");
    EXPECT_EQ(detail.Blocked, 0);
    EXPECT_EQ(detail.SalesRepID, "R003");
    query.load(rows.at(0));
    EXPECT_EQ(detail.SalesRepID, ""); // the join found no detail row
}

/// Shipments listed by the name of their bill-to customer, which a join looks up: customers whose names
/// differ only in letter case or not at all, one without a name, and shipments without a customer, at
/// two sites whose numbers interleave.
class ByJoinedName : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        execute("INSERT INTO ARCUSTOMER (CustID, CustName, GroupA_ID, GL_GroupID, CurrencyID)"
                " SELECT id, name, 1, 'TRADE', 'IDR' FROM (VALUES ('X1', 'Same Name'), ('X2', 'same name'),"
                " ('X3', 'Same Name'), ('X4', 'Alpha'), ('X5', 'Zulu'), ('X6', '')) customers (id, name)");
        // The remainder of n by 10 picks the customer, so the 60 shipments fall into 18 with an
        // empty name or no customer, 6 for Alpha, 30 for the spellings of "Same Name" and 6 for
        // Zulu. Multiples of 3 go to SBY.
        execute("INSERT INTO INTRANSHDR (SiteID, Sys, PeriodID, TransCode, TrType, TrNo, CustBillTo)"
                " SELECT CASE WHEN n % 3 = 0 THEN 'SBY' ELSE 'JKT' END, 9000 + n, 2, 3, 'SHD', 'T' || n,"
                " (ARRAY['X1', 'X2', 'X3', 'X4', 'X5', 'X6', NULL, 'X1', 'X2', NULL])[1 + n % 10]"
                " FROM generate_series(1, 60) n");
        query.setFilter(composedSql("$1 ~ '^T[0-9]'", columnOf(header.TrNo)));
    }

    std::vector<std::string> numbersOf(const std::vector<Query::Row>& rows)
    {
        std::vector<std::string> numbers;
        for (const auto& row : rows) numbers.push_back(query.text(row, header.TrNo));
        return numbers;
    }

    std::vector<std::string> expected(std::string_view direction, std::string_view condition = "TRUE")
    {
        // The direction is applied to the name and to both key fields, so a descending list is the
        // exact reverse of the ascending one. A missing customer becomes an empty name through
        // coalesce.
        return queryRows(fmt::format("SELECT h.TrNo FROM INTRANSHDR h LEFT JOIN ARCUSTOMER c ON c.CustID = "
                                     "h.CustBillTo WHERE h.TrNo ~ '^T[0-9]' AND {0} ORDER BY lower(coalesce("
                                     "c.CustName, '')) COLLATE \"C\" {1}, h.SiteID {1}, h.Sys {1}",
                                     condition, direction));
    }

    INTRANSHDR header;
    ARCUSTOMER customer;
    Query query{header, {{&customer, same(customer.CustID, header.CustBillTo)}}};
};

TEST_F(ByJoinedName, EqualNamesOrderByTheListedKeyAndShipmentsWithoutCustomerSortAsAnEmptyName)
{
    for (const auto& [order, direction] :
         {std::pair{SortKey{customer.CustName}, "ASC"}, std::pair{descending(customer.CustName), "DESC"}}) {
        query.setOrder({order});
        const auto all = expected(direction);
        ASSERT_EQ(all.size(), 60);
        // Size 1 makes each row a page boundary, 7 leaves a short last page, and 60 takes the
        // whole list at once and then has to find nothing more.
        for (const int size : {1, 7, 60}) {
            std::vector<std::string> forwards;
            for (auto rows = query.first(size); !rows.empty(); rows = query.after(rows.back(), size))
                for (auto& number : numbersOf(rows)) forwards.push_back(std::move(number));
            EXPECT_THAT(forwards, ElementsAreArray(all)) << direction << " by " << size;
            std::vector<std::string> backwards;
            for (auto rows = query.last(size); !rows.empty(); rows = query.before(rows.front(), size)) {
                auto numbers = numbersOf(rows);
                backwards.insert(backwards.begin(), numbers.begin(), numbers.end());
            }
            EXPECT_THAT(backwards, ElementsAreArray(all)) << direction << " by " << size;
        }
        // A page found again at a row among equal names, as after a change, begins at that very row.
        const auto middle = query.first(33);
        // Row 33 lies within the 30 equal names in both directions: they fill rows 25 to 54
        // ascending and 7 to 36 descending. A search by name alone would begin at the first of
        // them.
        EXPECT_THAT(numbersOf(query.startingAt(middle.back(), 5)),
                    ElementsAreArray(std::vector(all.begin() + 32, all.begin() + 37)))
            << direction;
    }
    // Shipments without a customer stand with the customer whose name is empty, by site and number.
    query.setOrder({SortKey{customer.CustName}});
    // T5 belongs to X6, the customer with the empty name, while T16 and T19 have no customer. T6,
    // T9 and T15 have empty names too, but stand at SBY, after those of JKT.
    EXPECT_THAT(numbersOf(query.first(4)), ElementsAreArray({"T5", "T16", "T19", "T25"}));
}

TEST_F(ByJoinedName, TheLocatorNarrowsAndPositionsByTheJoinedName)
{
    query.setOrder({SortKey{customer.CustName}});
    EXPECT_THAT(numbersOf(query.first(60, query.beginsWith("SAME"))),
                ElementsAreArray(expected("ASC", "c.CustName ILIKE 'same%'")));
    // Finds an "a" anywhere in the name, so Alpha and the spellings of "Same Name" remain and Zulu
    // drops out.
    EXPECT_THAT(numbersOf(query.first(60, query.beginsWith("%a"))),
                ElementsAreArray(expected("ASC", "c.CustName ILIKE '%a%'")));
    const auto fromS = expected("ASC", "lower(c.CustName) >= 's'");
    // Asks for more rows than there are: from "s" on, 36 remain, the 30 equal names and the 6 of
    // Zulu.
    EXPECT_THAT(numbersOf(query.from("s", 60)), ElementsAreArray(fromS));
}

} // namespace
} // namespace kestramole
