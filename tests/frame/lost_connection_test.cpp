#include "platform/suite/globals.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/code_lists/code_lists.h"
#include "src/returns/returns.h"
#include "src/shipments/shipments.h"
#include "tests/support/screen.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The server goes away while a clerk has a document open: the network drops the program's connection, or
// the server restarts. The clerk sees why the save failed, keeps what was typed, and saves once the server
// answers again; the failed save leaves nothing half written behind. A save that the server stored just as
// the link broke counts as saved, once, under the number it was given.

namespace kestramole {
namespace {

using testing::StartsWith;

constexpr std::string_view lost = "The connection to the database was lost.";
constexpr std::string_view unreachable = "The database cannot be reached.";
constexpr std::string_view unknown = "The changes may or may not have been stored";
constexpr std::string_view storedDespiteLoss =
    "The connection to the database broke just as the changes were stored, and the server had stored them.";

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

    /// The server stores the nth transaction from now, but its answer never reaches the program: the link
    /// breaks once the answer has come as far as the program's socket. Then the server may go down too.
    void loseAnswerOfCommit(int nth, bool thenServerDown = false)
    {
        commitsToGo_ = nth;
        onCommitSent([this, thenServerDown](int socket) {
            if (--commitsToGo_ != 0) return;
            pollfd answer{socket, POLLIN, 0};
            ASSERT_EQ(poll(&answer, 1, 5000), 1) << "the server should answer COMMIT";
            int broken[2];
            ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, broken), 0);
            close(broken[1]);
            dup2(broken[0], socket);
            close(broken[0]);
            if (thenServerDown) serverDown(true);
        });
    }

    /// The action said once that the server is away, and why; the window stays open.
    void expectLossShown(Screen& form, std::string_view why)
    {
        ASSERT_EQ(messages().size(), 1u) << "one loss is told once";
        EXPECT_EQ(messages().front().caption, "File Error");
        EXPECT_THAT(messages().front().text, StartsWith(why));
        messages().clear();
        EXPECT_TRUE(form.window().isOpen());
    }

    void expectStoredDespiteLoss() { expectMessages({storedDespiteLoss}); }

    void expectMessages(std::initializer_list<std::string_view> texts)
    {
        std::vector<std::string> seen;
        for (const auto& message : messages()) seen.push_back(message.text);
        EXPECT_THAT(seen, testing::ElementsAreArray(texts));
        messages().clear();
    }

    int documentCounter() { return query<int>("SELECT coalesce(sum(Counter), 0) FROM QJNUMBERING"); }

    void TearDown() override
    {
        onCommitSent(nullptr);
        serverDown(false);
        ScreenTest::TearDown();
    }

    std::string database_;
    int commitsToGo_ = 0;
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

    /// The document in the header buffer, to be changed.
    WindowResponse openChange(const Screen::Story& story)
    {
        auto* form = GetParam().form;
        return open([form] { form(0); }, story, WindowRequest::Change);
    }

    /// A new document for C002, saved, and its Sys.
    int savedDocument()
    {
        int sys = 0;
        openNew([&](Screen form) {
            sys = buffer<INTRANSHDR>().Sys;
            form.type("Bill To Customer:", "C002").press("OK");
        });
        buffer<INTRANSHDR>().fetch("JKT", sys);
        return sys;
    }
};

TEST_P(LostConnectionInForm, ANewDocumentIsSavedOnceTheServerIsBack)
{
    int sys = 0;
    const auto numbersBefore = documentCounter();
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
    EXPECT_EQ(documentCounter(), numbersBefore + 1);
}

// OK stores a new document in two steps: its number with the header, then the rest of the header.
TEST_P(LostConnectionInForm, ANewDocumentStoredAsTheLinkBrokeIsSavedOnceUnderItsNumber)
{
    for (const int step : {1, 2}) {
        SCOPED_TRACE(step == 1 ? "the answer to drawing the number is lost"
                               : "the answer to the save is lost");
        const auto numbersBefore = documentCounter();
        int sys = 0;
        openNew([&](Screen form) {
            sys = buffer<INTRANSHDR>().Sys;
            form.type("Bill To Customer:", "C002").type("Manual Ref.:", "STORED");
            loseAnswerOfCommit(step);
            form.press("OK");
            expectStoredDespiteLoss();
        });
        EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
        const auto number = headerColumn("TrNo", sys);
        EXPECT_THAT(number, StartsWith(GetParam().type));
        EXPECT_EQ(headerColumn("TrManualRef", sys), "STORED");
        EXPECT_EQ(documentCounter(), numbersBefore + 1) << "no number is skipped";
        EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE TrNo = $1", number), 1);
    }
}

TEST_P(LostConnectionInForm, ANewDocumentWhoseSaveMayHaveBeenStoredTakesTheNumberItWasGiven)
{
    const auto numbersBefore = documentCounter();
    int sys = 0;
    openNew([&](Screen form) {
        sys = buffer<INTRANSHDR>().Sys;
        form.type("Bill To Customer:", "C002");
        // The number was stored with the header, but the server went down before it could be asked.
        loseAnswerOfCommit(1, true);
        form.press("OK");
        expectLossShown(form, unknown);
        EXPECT_THAT(buffer<INTRANSHDR>().TrNo.str(), StartsWith(":")) << "the form knows no number yet";

        serverDown(false);
        form.press("OK");
        expectStoredDespiteLoss();
    });
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_THAT(headerColumn("TrNo", sys), StartsWith(GetParam().type));
    EXPECT_EQ(documentCounter(), numbersBefore + 1) << "the number stored first stays the document's";
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDR WHERE TrNo = $1", headerColumn("TrNo", sys)), 1);
}

TEST_P(LostConnectionInForm, AChangeStoredAsTheLinkBrokeCountsAsSaved)
{
    const auto sys = savedDocument();
    openChange([&](Screen form) {
        form.type("Manual Ref.:", "STORED");
        loseAnswerOfCommit(1);
        form.press("OK");
        expectStoredDespiteLoss();
    });
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_EQ(headerColumn("TrManualRef", sys), "STORED");
}

TEST_P(LostConnectionInForm, AChangeThatTheServerDroppedAsTheLinkBrokeIsSavedOnTheNextTry)
{
    const auto sys = savedDocument();
    // The server goes away while it stores the save, and so never stores it: the save fails as lost. Only
    // the save's COMMIT dies, not a statement that writes the header on its own before it.
    execute(R"(
        CREATE FUNCTION dies_at_commit() RETURNS trigger LANGUAGE plpgsql AS $$
        BEGIN
            IF current_query() = 'COMMIT' THEN
                PERFORM pg_terminate_backend(pg_backend_pid());
                PERFORM pg_sleep(5);
            END IF;
            RETURN NULL;
        END $$)");
    execute("CREATE CONSTRAINT TRIGGER dies_at_commit AFTER UPDATE ON INTRANSHDR DEFERRABLE INITIALLY "
            "DEFERRED FOR EACH ROW WHEN (NEW.TrManualRef = 'DROPPED') EXECUTE FUNCTION dies_at_commit()");
    openChange([&](Screen form) {
        form.type("Manual Ref.:", "DROPPED");
        form.press("OK");
        expectLossShown(form, lost);
        execute("DROP TRIGGER dies_at_commit ON INTRANSHDR");
        form.press("OK");
    });
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Completed);
    EXPECT_EQ(headerColumn("TrManualRef", sys), "DROPPED");
}

TEST_P(LostConnectionInForm, AChangeTypedBeforeTheLossIsSavedOnTheNextTry)
{
    const auto sys = savedDocument();
    openChange([&](Screen form) {
        form.type("Manual Ref.:", "AFTER LOSS");
        cutConnection();
        form.type("Header Note:", "typed while the server was away");
        form.press("OK");
        expectLossShown(form, lost);
        EXPECT_EQ(form.value("Manual Ref.:"), "AFTER LOSS");
        EXPECT_EQ(form.value("Header Note:"), "typed while the server was away");
        EXPECT_EQ(headerColumn("TrManualRef", sys), "");
        form.press("OK");
    });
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

TEST_F(LostConnection, ARowThatMayHaveBeenStoredIsNotInsertedTwice)
{
    open(
        FQJHEADER4,
        [&](Screen form) {
            form.type("ID:", "OVERNIGHT").type("Description:", "Deliver by the next morning");
            loseAnswerOfCommit(1, true);
            form.press("OK");
            expectLossShown(form, unknown);
            serverDown(false);
            form.press("OK");
            expectStoredDespiteLoss();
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
