#pragma once

#include "platform/data/record.h"
#include "platform/data/sql.h"

#include <gmock/gmock.h>

namespace kestramole {

/// A test on the demo company, in an empty working folder. What it writes is rolled back, after the
/// consistency rules (the views named broken_...) have been checked.
class DatabaseTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// For a test that damages the data on purpose.
    void skipConsistencyCheck() { checksConsistency_ = false; }
    virtual void openDatabase();

private:
    bool checksConsistency_ = true;
};

/// A test on its own copy of the demo company, whose writes are committed: for several connections.
class CommittingTest : public DatabaseTest {
protected:
    void openDatabase() override;
};

/// Makes a new copy of the database "demo" or "schema", or an empty one from "template0", and answers
/// its connection string.
std::string copyOfDatabase(std::string_view original);

/// Runs `work(0)` ... `work(count - 1)` at the same moment, each on its own thread and connection, and
/// answers the messages of those that failed.
std::vector<std::string> concurrently(int count, const std::function<void(int)>& work);

/// The message with which the action fails; empty when it succeeds.
std::string failureOf(const std::function<void()>& action);

/// Runs one case of a table and takes back all that it wrote, so that the next starts from the demo company.
void undoing(const std::function<void()>& work);

// Plain SQL, for arranging and inspecting.
Result execute(const std::string& statement, const auto&... arguments)
{
    return connection().executeOnce(statement, {Parameter{arguments}...});
}

template <class T>
T query(const std::string& statement, const auto&... arguments)
{
    const auto result = execute(statement, arguments...);
    return result.rowCount() > 0 ? fromText<T>(result.text(0, 0)) : T{};
}

/// Each row as one text, its columns joined by "|" and its numbers without trailing zeros.
std::vector<std::string> rowTexts(const Result& result);

std::vector<std::string> queryRows(const std::string& statement, const auto&... arguments)
{
    return rowTexts(execute(statement, arguments...));
}

/// Withholds the right of the window of that access name from the login.
void withholdRight(std::string_view login, std::string_view accessName, std::string_view right);
/// Has the database build the approval rows of the document of that Sys at Jakarta for the net amount of
/// its lines, as the header form does at OK.
void buildApprovalRows(int sys);
/// A column of the header of that Sys at Jakarta as the database holds it, as text; empty for null.
std::string headerColumn(std::string_view name, int sys);

/// The row as the database holds it now.
template <std::derived_from<Record> R>
R reload(R record)
{
    EXPECT_TRUE(record.reload()) << "The row of " << record.table().name << " is gone.";
    return record;
}

} // namespace kestramole
