/*
 * Times a shipment from the insert of its header to its invoice, against orders made for the
 * purpose. A sample starts with newOrder or newSerialOrder, which commits an approved order and
 * returns its number; shipmentLife then ships that order and answers the milliseconds. The number
 * is the only link between the two halves. The samples of one benchmark run one after another in
 * the database chosen at its start, and their median is reported.
 */
#include "benchmarks/benchmark.h"
#include "platform/data/connection.h"
#include "platform/values/field.h"

#include <fmt/core.h>

namespace kestramole {
namespace {

// Hands the result back for the one caller that reads it, the INSERT with RETURNING in
// shipmentLife; the others drop it. The parameters fill $1, $2 and so on in the order of the list.
Result run(const std::string& statement, const Parameters& parameters = {})
{
    return connection().executeOnce(statement, parameters);
}

/// An approved sales order for C001 of so many lines of the generated items, ten of each, from MAIN.
std::string newOrder(int lines, int first)
{
    // Counts on through all benchmarks of a run, from BENCH000001. The number has to be unique
    // because the lines find their header by TrNo alone.
    static int count = 0;
    const auto number = fmt::format("BENCH{:06}", ++count);
    inTransaction([&] {
        // The aggregate yields exactly one row, so one header is inserted. On an empty PSTRANSHDR
        // max(Sys) + 1 would be null, so an order must already be there.
        run("INSERT INTO PSTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, TrDate, EntityID, CustBillTo,"
            " CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID, Approved)"
            " SELECT 'JKT', max(Sys) + 1, $1, 52, 'SO', current_date, 'NSD', 'C001', 'C001', 'C001', 'C001',"
            " 'N30', 30, 'E', 'IDR', 1 FROM PSTRANSHDR",
            {Parameter{number}});
        // The remainder plus 1 keeps the item number between 1 and the count of items, wrapping at
        // the end. With 5000 items, `first` 79190 and n = 1: 79191 % 5000 = 4191, plus 1 gives
        // I0004192. The amounts are fixed to match: 10 at 10000 is 100000, with 10000 tax 110000.
        run("INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, LocationID, QT, UnitID, Qty,"
            " UnitPrice, GrossAmt, TaxAmt, NetAmt)"
            " SELECT 'JKT', h.Sys, n, 52, 'I' || lpad((($3 + n) % (SELECT count(*) FROM INITEM"
            " WHERE ItemID LIKE 'I%') + 1)::text, 7, '0'), 'MAIN', 10, 'PCS', 10, 10000, 100000, 10000, "
            "110000"
            " FROM PSTRANSHDR h, generate_series(1, $2::integer) n WHERE h.TrNo = $1",
            {Parameter{number}, Parameter{lines}, Parameter{first}});
    });
    return number;
}

/// An approved sales order for C001 of 20 of the generated serial items, each line naming the 30 serial
/// numbers of its item that are in stock at MAIN.
std::string newSerialOrder(int batch)
{
    // With 0 lines generate_series(1, 0) gives no row, so this commits a header alone, to be
    // filled below.
    const auto number = newOrder(0, 0);
    inTransaction([&] {
        // Batch 0 takes SER00001 to SER00020, batch 1 SER00021 to SER00040, so no two batches
        // share an item or its serial numbers.
        run("INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, LocationID, QT, UnitID, Qty,"
            " UnitPrice, GrossAmt, TaxAmt, NetAmt)"
            " SELECT 'JKT', h.Sys, n, 52, 'SER' || lpad(($2 * 20 + n)::text, 5, '0'), 'MAIN', 30, 'PCS', 30,"
            " 500000, 15000000, 1500000, 16500000"
            " FROM PSTRANSHDR h, generate_series(1, 20) n WHERE h.TrNo = $1",
            {Parameter{number}, Parameter{batch}});
        // Reads the lines just inserted, so it must come second. It takes every lot of the item at
        // MAIN; the line's quantity of 30 agrees with it only while exactly 30 are there.
        run("INSERT INTO PSTRANSLOT (SiteID, Sys, LineNo, LotID, Qty)"
            " SELECT d.SiteID, d.Sys, d.LineNo, l.LotID, 1"
            " FROM PSTRANSHDR h JOIN PSTRANSDTL d USING (SiteID, Sys)"
            " JOIN INLOTINFO l ON l.ItemID = d.ItemID AND l.LocationID = 'MAIN' WHERE h.TrNo = $1",
            {Parameter{number}});
    });
    return number;
}

/// One shipment's life, each step its own commit: the header with its order's lines, its number, its
/// approvals, its posting and its invoice.
double shipmentLife(const std::string& order)
{
    // Set inside the first transaction and needed by all later steps, hence declared outside the
    // lambdas.
    int sys = 0;
    return millisecondsOf([&] {
        inTransaction([&] {
            sys = fromText<int>(
                run("INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, "
                    "XRPeriodTax,"
                    " EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc,"
                    " CurrencyID, OrderNo, CreatedBy) VALUES ('JKT', 2, 3, 'SHP', current_date, 2, 102, "
                    "'NSD',"
                    " 'C001', 'C001', 'C001', 'C001', 'N30', 30, 'E', 'IDR', $1, 'CLERK') RETURNING Sys",
                    {Parameter{order}})
                    .text(0, 0));
        });
        // Built only now: before the first transaction has run, `sys` is still 0.
        const Parameters key{Parameter{sys}};
        inTransaction([&] {
            run("UPDATE INTRANSHDR SET TrNo = next_document_number(TrType, PeriodID) WHERE SiteID = 'JKT'"
                " AND Sys = $1",
                key);
        });
        inTransaction([&] {
            // The inner join means that a shipment without a row in VSUMINTRANSDTL would get no
            // call of the function at all, and no error either.
            run("SELECT INCreate_INTransHdr_Approval('JKT', $1, TrType, NetAmt1) FROM INTRANSHDR"
                " JOIN VSUMINTRANSDTL USING (SiteID, Sys) WHERE SiteID = 'JKT' AND Sys = $1",
                key);
            // An UPDATE that matches no row passes silently, so an approver missing from
            // INTRANSHDRAPPROVAL would not show here.
            for (const char* approver : {"ANN", "BOB"})
                run("UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date"
                    " WHERE SiteID = 'JKT' AND Sys = $1 AND ApproverID = $2",
                    {Parameter{sys}, Parameter{std::string{approver}}});
        });
        inTransaction([&] { run("SELECT IN_Posting('JKT', $1, 'SALES', 'CLERK')", key); });
        inTransaction([&] { run("SELECT IN_CreateRP('JKT', $1, 'INV', 0, 'CLERK')", key); });
    });
}

void measure(int lines, int times)
{
    useDatabase("");
    std::vector<double> samples;
    // The order is made while the argument is evaluated, before shipmentLife starts its clock, so
    // its cost is not in the sample. The step of 7919 * i * lines moves each order to another
    // stretch of items; the largest, 7919 * 4 * 1000 = 31676000, fits an int.
    for (int i = 0; i < times; ++i) samples.push_back(shipmentLife(newOrder(lines, 7919 * i * lines)));
    reportMedian(fmt::format("shipment_{}_lines.total", lines), samples);
}

// The larger the shipment, the fewer the runs; the odd counts leave one middle sample for the
// median.
const Benchmark tenLines{"shipment_10_lines", [] { measure(10, 15); }};
const Benchmark hundredLines{"shipment_100_lines", [] { measure(100, 9); }};
const Benchmark thousandLines{"shipment_1000_lines", [] { measure(1000, 5); }};

// The small company has serial numbers for five such orders.
const Benchmark serials{"shipment_600_serials", [] {
                            useDatabase("");
                            std::vector<double> samples;
                            // Batches 0 to 4 use the items up to SER00100. Each order has 20 lines
                            // of 30, which makes the 600 serial numbers of the name.
                            for (int i = 0; i < 5; ++i) samples.push_back(shipmentLife(newSerialOrder(i)));
                            reportMedian("shipment_600_serials.total", samples);
                        }};

} // namespace
} // namespace kestramole
