/*
 * Damages the database in one way at a time and checks that broken_orphans reports exactly that
 * damage in words. Each case runs in a transaction that is abandoned by a thrown exception, so the
 * cases stay independent of each other.
 */
#include "tests/support/database.h"

namespace kestramole {
namespace {

using testing::ElementsAre;

using Consistency = DatabaseTest;

TEST_F(Consistency, RowsThatNameWhatIsNotThereAreReported)
{
    const int order = query<int>("SELECT Sys FROM PSTRANSHDR WHERE TrNo = 'SO00001'");
    struct Case {
        std::string damage;
        std::string problem;
    };
    const Case cases[] = {
        {"INSERT INTO QJADDITIONALREMARKS (SiteID, Sys, App, Remarks) VALUES ('JKT', 99999, 'IN', 'Lost')",
         "remark 1 of IN JKT/99999 names no document"},
        {fmt::format("INSERT INTO QJADDITIONALREMARKSDETAIL (SiteID, Sys, LineNo, App, Remarks)"
                     " VALUES ('JKT', {}, 9, 'PS', 'Lost')",
                     order),
         fmt::format("remark 1 of PS JKT/{} line 9 names no line", order)},
        {"UPDATE INRETURNDTL SET ShipmentNo = 'SHX99999'",
         fmt::format("returned line JKT/{}/1 names shipment line SHX99999/1, which is not there",
                     query<int>("SELECT Sys FROM INRETURNDTL"))},
    };
    // The sample data must start with no problem, or the exact matches below would fail for a
    // reason unrelated to the damage.
    EXPECT_THAT(queryRows("SELECT problem FROM broken_orphans"), testing::IsEmpty());
    for (const auto& each : cases) {
        SCOPED_TRACE(each.damage);
        // A damage statement that itself failed would give another message than "undone", so this
        // also proves that the damage was accepted.
        EXPECT_EQ(failureOf([&] {
                      inTransaction([&] {
                          execute(each.damage);
                          EXPECT_THAT(queryRows("SELECT problem FROM broken_orphans"),
                                      ElementsAre(each.problem));
                          throw std::runtime_error("undone");
                      });
                  }),
                  "undone");
    }
}

} // namespace
} // namespace kestramole
