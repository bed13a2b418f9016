#include "benchmarks/benchmark.h"
#include "platform/data/connection.h"
#include "platform/values/field.h"

#include <fmt/core.h>

#include <stdexcept>
#include <string>

// A clerk makes shipments in bulk from the large company's open five-line orders (LO...), each of a
// customer of its own: the window's session holds them all, the clerk marks so many orders, and Create
// Shipment checks the rates, counts the shipments to come, makes them and counts what is left marked.

namespace kestramole {
namespace {

Result run(const std::string& statement, const Parameters& parameters = {})
{
    return connection().executeOnce(statement, parameters);
}

int value(const std::string& statement, const Parameters& parameters = {})
{
    return fromText<int>(run(statement, parameters).text(0, 0));
}

/// A session offered every open line of the large company's orders.
int offeredSession()
{
    const int session = value("SELECT coalesce(max(SessionID), 0) + 1 FROM SOTOSHIP");
    run("INSERT INTO SOTOSHIP (SessionID, SONo, LineNo) VALUES ($1, '0', 0)", {Parameter{session}});
    run("SELECT SOToShip($1, 'JKT', 'NSD', 'K', 'Kz', current_date - 30, current_date, 'SO', 'SO', 0, '',"
        " 'CLERK')",
        {Parameter{session}});
    return session;
}

/// Marks the lines of so many orders that have not been shipped yet; answers how many orders it marked.
int markOrders(int session, int orders)
{
    run("UPDATE SOTOSHIP SET Selected = 1 WHERE SessionID = $1 AND SONo IN (SELECT DISTINCT SONo FROM "
        "SOTOSHIP"
        " WHERE SessionID = $1 AND LineNo <> 0 AND SONo LIKE 'LO%' ORDER BY SONo LIMIT $2)",
        {Parameter{session}, Parameter{orders}});
    return value("SELECT count(DISTINCT SONo) FROM SOTOSHIP WHERE SessionID = $1 AND Selected = 1",
                 {Parameter{session}});
}

double create(int session, int expected)
{
    const Parameters key{Parameter{session}};
    int made = 0;
    const auto milliseconds = millisecondsOf([&] {
        run("SELECT IN_CheckRateShp($1, 2)", key);
        run("SELECT count(*) FROM (SELECT DISTINCT CustSellTo, TOP_ID, TaxCalc, SalesRepID, CurrencyID"
            " FROM SOTOSHIP WHERE SessionID = $1 AND Selected = 1 AND LineNo <> 0) g",
            key);
        made = value(
            "SELECT IN_CreateShipment($1, 'JKT', 'NSD', 2, current_date, 'SHM', 'CLERK', 2, '0', '')", key);
        run("SELECT count(*) FROM SOTOSHIP WHERE SessionID = $1 AND Selected = 1 AND LineNo <> 0", key);
    });
    if (made != expected)
        throw std::runtime_error{fmt::format("{} shipments were made of {} orders.", made, expected)};
    return milliseconds;
}

void measure(int orders, int times)
{
    useDatabase("");
    const int session = offeredSession();
    std::vector<double> samples;
    std::string failure;
    try {
        for (int i = 0; i < times; ++i) {
            // Fewer orders would make a figure of a smaller batch under this one's name.
            const int marked = markOrders(session, orders);
            if (marked < orders)
                throw std::runtime_error{
                    fmt::format("only {} open orders were left of the {} a batch takes.", marked, orders)};
            samples.push_back(create(session, marked));
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    run("DELETE FROM SOTOSHIP WHERE SessionID = $1", {Parameter{session}});
    if (!failure.empty()) throw std::runtime_error{failure};
    reportMedian(fmt::format("bulk_{}_orders.create", orders), samples);
}

const Benchmark twoHundred{"bulk_200_orders", [] { measure(200, 5); }};
const Benchmark twoThousand{"bulk_2000_orders", [] { measure(2000, 1); }};

} // namespace
} // namespace kestramole
