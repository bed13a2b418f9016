#include "platform/suite/globals.h"
#include "records/INTRANSHDR.h"
#include "src/lines/lines.h"
#include "src/returns/return_form.h"
#include "src/returns/returns.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::StartsWith;

[[maybe_unused]] int returnCount()
{
    return query<int>("SELECT count(*) FROM INTRANSHDR WHERE TransCode = 4");
}

[[maybe_unused]] std::string column(std::string_view name, int sys)
{
    return query<std::string>(std::string{"SELECT coalesce("} + std::string{name} +
                                  "::text, '') FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1",
                              sys);
}

[[maybe_unused]] void setConfig(std::string_view key, std::string_view value)
{
    execute("INSERT INTO QJCONFIG (Key_, Value_) VALUES ($1, $2)"
            " ON CONFLICT (Key_, Scope, Qualifier) DO UPDATE SET Value_ = $2",
            std::string{key}, std::string{value});
}

[[maybe_unused]] void withhold(std::string_view login, std::string_view right)
{
    execute(
        "INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ($1, 'fSalesReturn', $2,"
        " 0)",
        std::string{login}, std::string{right});
}

/// Bills a new direct return to the demo's customer C002, whose terms, currency and rates give the header
/// what its lines need.
void billToDemoCustomer(Screen form)
{
    form.type("Bill To Customer:", "C002");
    EXPECT_TRUE(form.isEnabled("OK")) << "the demo customer should complete the header";
}

[[maybe_unused]] WindowResponse newReturn(ScreenTest& test, const Screen::Story& story)
{
    return test.open([] { FSALESRETURN(0); }, story, WindowRequest::Insert);
}

/// Opens the form on a stored return as the list's Change button does.
[[maybe_unused]] WindowResponse openReturn(ScreenTest& test, int sys, const Screen::Story& story,
                                           short viewOnly = 0)
{
    buffer<INTRANSHDR>().fetch("JKT", sys);
    return test.open([viewOnly] { FSALESRETURN(viewOnly); }, story, WindowRequest::Change);
}

class ReturnForm : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        GLO.INTRTYPE = "SRD";
    }
    void TearDown() override
    {
        returns::returnLineForm = FSALESRETURNDTL;
        ScreenTest::TearDown();
    }
};

TEST_F(ReturnForm, ANewReturnIsStoredAtOnceAndTakesItsNumberAtSave)
{
    const auto before = returnCount();
    int sys = 0;
    const auto response = newReturn(*this, [&](Screen form) {
        sys = buffer<INTRANSHDR>().Sys;
        EXPECT_EQ(form.title(), "Sales Return - Record Will Be Added");
        EXPECT_THAT(form.value("No:"), StartsWith(":"));
        EXPECT_EQ(form.value("Type:"), "Direct sales return");
        EXPECT_EQ(form.value("Date/Time:"), Date::today().dayMonthYear());
        EXPECT_EQ(returnCount(), before + 1);
        EXPECT_EQ(column("EntryDone_", sys), "0");
        // Nothing can be saved before the header has what its lines need.
        EXPECT_FALSE(form.isEnabled("OK"));
        billToDemoCustomer(form);
        form.type("Manual Ref.:", "RMA-12").press("OK");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(returnCount(), before + 1);
    EXPECT_THAT(column("TrNo", sys), StartsWith("SRD"));
    EXPECT_EQ(column("TransCode", sys), "4");
    EXPECT_EQ(column("TrManualRef", sys), "RMA-12");
    EXPECT_EQ(column("EntryDone_", sys), "1");
}

} // namespace
} // namespace kestramole
