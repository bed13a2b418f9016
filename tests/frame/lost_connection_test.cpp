#include "platform/suite/globals.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/code_lists/code_lists.h"
#include "src/returns/returns.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

// The server goes away while a clerk has a document open: the network drops the program's connection, or
// the server restarts. The clerk sees why the save failed, keeps what was typed, and saves once the server
// answers again; the failed save leaves nothing half written behind.

namespace kestramole {
namespace {

using testing::StartsWith;

constexpr std::string_view lost = "The connection to the database was lost.";
constexpr std::string_view unreachable = "The database cannot be reached.";

class LostConnection : public ScreenTest {
protected:
    void openDatabase() override
    {
        database_ = copyOfDatabase("demo");
        useDatabase(database_);
    }

    /// The server drops the program's connection, as a broken network or a restart does.
    void cutConnection()
    {
        const auto backend = query<int>("SELECT pg_backend_pid()");
        Connection{"dbname=postgres"}.execute("SELECT pg_terminate_backend($1, 5000)", {backend});
    }

    /// The server refuses new connections to the company until it is back.
    void serverDown(bool down)
    {
        Connection{"dbname=postgres"}.executeScript(
            fmt::format("ALTER DATABASE {} ALLOW_CONNECTIONS {}", database_.substr(7), !down));
    }

    /// The messages shown since say that the server is away, the first of them why; the window stays
    /// open. While the server is down every event that needs it says so.
    void expectLossShown(Screen& form, std::string_view why)
    {
        ASSERT_FALSE(messages().empty()) << "the failed action should say why";
        EXPECT_THAT(messages().front().text, StartsWith(why));
        for (const auto& seen : messages()) {
            EXPECT_EQ(seen.caption, "File Error");
            EXPECT_THAT(seen.text, testing::AnyOf(StartsWith(lost), StartsWith(unreachable)));
        }
        messages().clear();
        EXPECT_TRUE(form.window().isOpen());
    }

    void TearDown() override
    {
        serverDown(false);
        ScreenTest::TearDown();
    }

    std::string database_;
};

struct Document {
    const char* name;
    void (*form)(short);
    const char* type;
};

class LostConnectionInForm : public LostConnection, public testing::WithParamInterface<Document> {
protected:
    void SetUp() override
    {
        LostConnection::SetUp();
        GLO.INTRTYPE = GetParam().type;
    }

    WindowResponse openNew(const Screen::Story& story)
    {
        auto* form = GetParam().form;
        return open([form] { form(0); }, story, WindowRequest::Insert);
    }
};

TEST_P(LostConnectionInForm, ANewDocumentIsSavedOnceTheServerIsBack)
{
    int sys = 0;
    const auto numbersBefore = query<int>("SELECT coalesce(sum(Counter), 0) FROM QJNUMBERING");
    openNew([&](Screen form) {
        sys = buffer<INTRANSHDR>().Sys;
        form.type("Manual Ref.:", "KEPT 1");
        cutConnection();
        serverDown(true);
        // The customer's rule cannot look the customer up: what was typed stays, to be checked later.
        form.type("Bill To Customer:", "C002");
        expectLossShown(form, lost);
        EXPECT_EQ(form.value("Bill To Customer:"), "C002");
        EXPECT_FALSE(form.isEnabled("OK")) << "the header lacks its customer yet";

        // Still down: leaving the entry again fails as plainly, and changes nothing.
        form.focus("Bill To Customer:").key("Tab");
        expectLossShown(form, unreachable);
        EXPECT_EQ(form.value("Bill To Customer:"), "C002");

        serverDown(false);
        form.focus("Bill To Customer:").key("Tab");
        EXPECT_TRUE(form.isEnabled("OK"));

        // The loss meets the save itself: nothing is drawn or stored, and OK goes through next time.
        cutConnection();
        form.press("OK");
        expectLossShown(form, lost);
        EXPECT_EQ(form.value("Manual Ref.:"), "KEPT 1");
        EXPECT_THAT(buffer<INTRANSHDR>().TrNo.str(), StartsWith(":"));
        form.press("OK");
    });
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_THAT(headerColumn("TrNo", sys), StartsWith(GetParam().type));
    EXPECT_EQ(headerColumn("TrManualRef", sys), "KEPT 1");
    // The customer's rule ran once the server was back, and filled in the customer's terms.
    EXPECT_EQ(headerColumn("CustBillTo", sys) + "/" + headerColumn("TOP_ID", sys), "C002/N30");
    // One number was drawn, for the one save that went through.
    EXPECT_EQ(query<int>("SELECT coalesce(sum(Counter), 0) FROM QJNUMBERING"), numbersBefore + 1);
}

TEST_P(LostConnectionInForm, AChangeTypedBeforeTheLossIsSavedOnTheNextTry)
{
    int sys = 0;
    openNew([&](Screen form) {
        sys = buffer<INTRANSHDR>().Sys;
        form.type("Bill To Customer:", "C002").press("OK");
    });
    buffer<INTRANSHDR>().fetch("JKT", sys);
    auto* procedure = GetParam().form;
    open([procedure] { procedure(0); },
         [&](Screen form) {
             form.type("Manual Ref.:", "AFTER LOSS");
             cutConnection();
             form.type("Header Note:", "typed while the server was away");
             form.press("OK");
             expectLossShown(form, lost);
             EXPECT_EQ(form.value("Manual Ref.:"), "AFTER LOSS");
             EXPECT_EQ(form.value("Header Note:"), "typed while the server was away");
             EXPECT_EQ(headerColumn("TrManualRef", sys), "");
             form.press("OK");
         },
         WindowRequest::Change);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_EQ(headerColumn("TrManualRef", sys), "AFTER LOSS");
}

TEST_P(LostConnectionInForm, ANewDocumentCancelledAfterTheLossLeavesNothingBehind)
{
    const auto before = query<int>("SELECT count(*) FROM INTRANSHDR");
    openNew([&](Screen form) {
        cutConnection();
        form.press("Cancel");
    });
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR"), before);
}

TEST_F(LostConnection, AFormThatWritesOnlyAtOkKeepsItsRowUntilTheServerIsBack)
{
    open(
        FQJHEADER4,
        [&](Screen form) {
            form.type("ID:", "OVERNIGHT").type("Description:", "Deliver by the next morning");
            cutConnection();
            form.press("OK");
            expectLossShown(form, lost);
            serverDown(true);
            form.press("OK");
            expectLossShown(form, unreachable);
            EXPECT_EQ(form.value("ID:"), "OVERNIGHT");
            EXPECT_EQ(form.value("Description:"), "Deliver by the next morning");
            serverDown(false);
            form.press("OK");
        },
        WindowRequest::Insert);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_THAT(queryRows("SELECT Description FROM QJHEADER4 WHERE ID = 'OVERNIGHT'"),
                testing::ElementsAre("Deliver by the next morning"));
}

TEST_F(LostConnection, TheShipmentListOpensTheChosenShipmentOnceTheServerIsBack)
{
    GLO.INTRTYPE = "SHD";
    open(TSHIPMENT, [&](Screen list) {
        list.choose("SHD00004");
        const auto rows = list.rows();
        cutConnection();
        serverDown(true);
        list.press("Change");
        expectLossShown(list, lost);
        EXPECT_EQ(list.rows(), rows) << "the list still shows what it showed";
        serverDown(false);
        list.choose("SHD00004").press("Change", [&](Screen form) {
            EXPECT_EQ(form.value("Transaction No:"), "SHD00004");
            form.type("Manual Ref.:", "SEEN AGAIN").press("OK");
        });
    });
    EXPECT_EQ(query<std::string>("SELECT TrManualRef FROM INTRANSHDR WHERE TrNo = 'SHD00004'"), "SEEN AGAIN");
}

INSTANTIATE_TEST_SUITE_P(Documents, LostConnectionInForm,
                         testing::Values(Document{"Shipment", FSHIPMENT, "SHD"},
                                         Document{"Return", FSALESRETURN, "SRD"}),
                         [](const auto& info) { return std::string{info.param.name}; });

} // namespace
} // namespace kestramole
