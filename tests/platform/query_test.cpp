#include "platform/data/query.h"
#include "records/ARSALESREP.h"
#include "records/ARSALESREPDTL.h"
#include "tests/support/database.h"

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
        execute("INSERT INTO ARSALESREPDTL SELECT 'R' || lpad(n::text, 3, '0'), n % 3 FROM "
                "generate_series(1, 130, 2) n");
    }

    std::vector<std::string> idsOf(const std::vector<Query::Row>& rows)
    {
        std::vector<std::string> ids;
        for (const auto& row : rows) ids.push_back(query.text(row, rep.SalesRepID));
        return ids;
    }

    /// Every row, read forwards a page at a time.
    std::vector<std::string> forwards(int page)
    {
        auto rows = query.first(page);
        std::vector<std::string> all;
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
            all.insert(all.begin(), ids.begin(), ids.end());
            rows = query.before(rows.front(), page);
        }
        return all;
    }

    std::vector<std::string> expected(const std::string& order)
    {
        return queryRows("SELECT r.SalesRepID FROM ARSALESREP r LEFT JOIN ARSALESREPDTL d USING (SalesRepID) "
                         "WHERE r.SalesRepID ~ '^R[0-9]' ORDER BY " +
                         order);
    }

    ARSALESREP rep;
    ARSALESREPDTL detail;
    Query query{rep, {{&detail, same(detail.SalesRepID, rep.SalesRepID)}}};
};

TEST_F(Paging, PagesByKeyMeetEveryRowOnceInEitherDirection)
{
    query.setFilter(sql("$1 ~ '^R[0-9]'", columnOf(rep.SalesRepID)));
    const struct {
        SortOrder order;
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
    EXPECT_TRUE(query.first(50, query.beginsWith("R_1")).empty());
    EXPECT_THAT(idsOf(query.first(50, query.beginsWith("R1%9"))), ElementsAreArray({"R109", "R119", "R129"}));
    EXPECT_THAT(idsOf(query.first(50, query.beginsWith("Ri"))), ElementsAreArray({"RINA"}));
    EXPECT_THAT(idsOf(query.from("r128", 5)), ElementsAreArray({"R128", "R129", "R130", "RINA", "TONO"}));
}

TEST_F(Paging, NamesSortAndNarrowWhateverTheirLetterCase)
{
    execute(
        "INSERT INTO ARSALESREP (SalesRepID, Name_, SpvID) VALUES "
        "('X1', 'banana', 'HEN'), ('X2', 'Apple', 'HEN'), ('X3', 'cherry', 'HEN'), ('X4', 'BANANA', 'HEN')");
    query.setFilter(sql("$1 LIKE 'X%'", columnOf(rep.SalesRepID)));
    query.setOrder({SortKey{rep.Name_}});
    EXPECT_THAT(idsOf(query.first(10)), ElementsAreArray({"X2", "X1", "X4", "X3"}));
    EXPECT_THAT(idsOf(query.after(query.first(2).back(), 10)), ElementsAreArray({"X4", "X3"}));
    EXPECT_THAT(idsOf(query.first(10, query.beginsWith("BaN"))), ElementsAreArray({"X1", "X4"}));
    EXPECT_THAT(idsOf(query.from("b", 10)), ElementsAreArray({"X1", "X4", "X3"}));
}

TEST_F(Paging, AChosenRowFillsEveryRecordOfItsJoin)
{
    query.setOrder({SortKey{rep.SalesRepID}});
    const auto rows = query.from("R002", 2);
    query.load(rows.at(1));
    EXPECT_EQ(rep.SalesRepID, "R003");
    EXPECT_EQ(detail.Blocked, 0);
    EXPECT_EQ(detail.SalesRepID, "R003");
    query.load(rows.at(0));
    EXPECT_EQ(detail.SalesRepID, ""); // the join found no detail row
}

} // namespace
} // namespace kestramole
