#include "platform/data/sql.h"

namespace kestramole {
namespace {

std::vector<std::string>& statements()
{
    static std::vector<std::string> defined;
    return defined;
}

const Sql currentDate{"SELECT current_date"};
const Sql currentTime{"SELECT clock_timestamp()::time"};

} // namespace

Sql::Sql(const char* text) : text_{text}
{
    statements().push_back(text_);
}

// A condition stands in a query of its own: its columns and values become parameters of their own.
SqlCondition::SqlCondition(const char* text) : text_{text}
{
    statements().push_back(std::string{"SELECT WHERE "} + text);
}

const std::vector<std::string>& Sql::all()
{
    return statements();
}

Date serverDate()
{
    return currentDate.value<Date>();
}

Time serverTime()
{
    return currentTime.value<Time>();
}

} // namespace kestramole
