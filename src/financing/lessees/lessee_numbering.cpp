#include "src/financing/lessees/lessee_numbering.h"

#include "platform/data/sql.h"
#include "platform/suite/settings.h"

#include <fmt/format.h>

namespace kestramole::lessees {
namespace {

// A customer of the receivables and a lessee of financing share one range of customer IDs.
const Sql customerIdTaken{"SELECT EXISTS (SELECT FROM ARCUSTOMER WHERE CustID = $1)"
                          " OR EXISTS (SELECT FROM LS_LESSEE WHERE LesseeID = $1)"};

constexpr std::size_t idWidth = 10;
constexpr std::size_t prefixWidth = 5;

std::string clippedPrefix(std::string_view prefix)
{
    auto kept = prefix.substr(0, std::min(prefix.size(), prefixWidth));
    while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
    return std::string{kept};
}

} // namespace

std::optional<std::string> lesseeIdOf(std::string_view prefix, long number, int digits)
{
    const auto shown = digits > 0 ? fmt::format("{:0{}}", number, digits) : fmt::format("{}", number);
    if (digits > 0 && shown.size() > static_cast<std::size_t>(digits)) return std::nullopt;
    auto id = clippedPrefix(prefix) + shown;
    if (id.size() > idWidth) return std::nullopt;
    return id;
}

DrawnLesseeID drawLesseeID(std::string_view site)
{
    const auto prefix = clippedPrefix(GETCONFIG("LS_CustIDPrefix", "S", site, ""));
    if (prefix.empty()) return {{}, "Missing CustomerID Prefix"};
    long next = Setting{GETCONFIG("LS_CustIDNextNo", "S", site, "0")}.number();
    const int digits = Setting{GETCONFIG("LS_CustIDCL", "S", site, "0")}.number();
    if (next <= 0) next = 1;
    // Every number tried is used up, so that the next clerk does not try it again.
    while (true) {
        const auto id = lesseeIdOf(prefix, next, digits);
        if (!id) {
            const auto room = digits > 0 ? fmt::format("{} digits", digits)
                                         : fmt::format("a customer ID of {} characters", idWidth);
            return {{},
                    fmt::format("No further customer ID can be given at site {}: number {} does not fit "
                                "in {} after the prefix {}.",
                                site, next, room, prefix)};
        }
        ++next;
        SETCONFIG("LS_CustIDNextNo", "S", site, std::to_string(next));
        if (!customerIdTaken.value<bool>(*id)) return {*id, {}};
    }
}

} // namespace kestramole::lessees
