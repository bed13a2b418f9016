/*
 * Converts quantities through unit factors and amounts through a period's rates into the home
 * currency and out again, using table rows read into shared buffers. The extern "C" functions wrap
 * the exact versions for callers that work in reals.
 */
#include "src/shared/conversion.h"

#include "platform/suite/globals.h"
#include "records/INTRANSDTL.h"
#include "records/INUNITSETDTL.h"
#include "records/QJXRATE.h"

namespace kestramole {
namespace {

// Returns a copy, since the next call reads into the same buffer.
Decimal factorOf(std::string_view unitSet, std::string_view unit)
{
    auto& row = buffer<INUNITSETDTL>();
    row.fetch(unitSet, unit);
    return row.Factor;
}

Decimal rateOf(int ratePeriod, std::string_view currency)
{
    auto& row = buffer<QJXRATE>();
    row.fetch(ratePeriod, GLO.CCY1, currency);
    return Decimal::fromReal(row.Rate);
}

} // namespace

Amount convertUnit(std::string_view unitSet, std::string_view from, std::string_view to,
                   const Decimal& quantity)
{
    if (Code<5>{from} == Code<5>{to}) return quantity;
    const auto fromFactor = factorOf(unitSet, from);
    const auto toFactor = factorOf(unitSet, to);
    // Equal factors, two zeros included, return the quantity unchanged.
    if (fromFactor == toFactor) return quantity;
    if (fromFactor.isZero()) return 0;
    // With factors 1 and 12, a quantity of 2 becomes 2 * 12 / 1 = 24.
    return quantity * toFactor / fromFactor;
}

Amount convertCurrency(int ratePeriod, std::string_view from, std::string_view to, const Decimal& amount)
{
    if (Code<3>{from} == Code<3>{to}) return amount;
    const Amount home = amount * rateOf(ratePeriod, from);
    const auto toRate = rateOf(ratePeriod, to);
    // Guards the division; a zero source rate already makes the home amount 0.
    if (toRate.isZero()) return 0;
    return home / toRate;
}

double INGETCONVUNIT(std::string_view unitSet, std::string_view from, std::string_view to, double quantity)
{
    return convertUnit(unitSet, from, to, Decimal::fromReal(quantity)).toReal();
}

double INGETCONVCURR(int ratePeriod, std::string_view from, std::string_view to, double amount)
{
    return convertCurrency(ratePeriod, from, to, Decimal::fromReal(amount)).toReal();
}

short INDETAILSEXIST(std::string_view site, int sys)
{
    // Overwrites the shared line buffer, so callers must not rely on a line held there.
    auto& line = buffer<INTRANSDTL>();
    return line.fetchWhere(is(line.SiteID, Code<10>{site}) && is(line.Sys, sys));
}

} // namespace kestramole
