#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "records/INTRANSHDR.h"
#include "records/QJHEADER2.h"
#include "src/approvals/approvals.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The demo's shipments at Jakarta that wait for approval, by their Sys: a chair that either approver may
// pass, and an installation that Ann has approved and that waits for Bob.
constexpr int chair = 7;        // SHD00004
constexpr int installation = 8; // SHD00005

std::string approvals(int sys)
{
    return query<std::string>("SELECT string_agg(ApproverID || '=' || Approved || '/' || coalesce("
                              "(ApprovedDate = current_date)::text, '-'), ',' ORDER BY ApproverNo)"
                              " FROM INTRANSHDRAPPROVAL WHERE SiteID = 'JKT' AND Sys = $1",
                              sys);
}

std::vector<std::string> numbersIn(const Screen& list)
{
    std::vector<std::string> numbers;
    for (const auto& row : list.rows()) {
        const auto start = row.find('|') + 1;
        numbers.push_back(row.substr(start, row.find('|', start) - start));
    }
    return numbers;
}

/// The items of the highlighted document's lines as the approver sees them.
std::vector<std::string> itemsOfLines(const Screen& list)
{
    const auto& lines = *list.window().lists().at(1);
    std::vector<std::string> items;
    for (std::size_t row = 0; row < lines.rowCount(); ++row) items.push_back(lines.cellText(row, 1));
    return items;
}

bool showsShares(const Screen& list)
{
    return list.window().lists().at(1)->columns().at(14).width > 0;
}

std::vector<std::string> remarksIn(const Screen& list)
{
    const auto& remarks = *list.window().lists().at(2);
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < remarks.rowCount(); ++row)
        texts.push_back(remarks.cellText(row, 0) + "|" + remarks.cellText(row, 1));
    return texts;
}

class PendingApproval : public ScreenTest {};

TEST_F(PendingApproval, ListsWhatWaitsForTheLoginAndApprovesItsOwnRowOnly)
{
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        EXPECT_EQ(list.title(), "Inventory Pending Approval for User : ANN / Ann Wijaya");
        EXPECT_EQ(countedWindows(), 1);
        EXPECT_EQ(pendingApprovalWindows(), 1);
        EXPECT_THAT(numbersIn(list), Contains("SHD00004"));
        EXPECT_THAT(numbersIn(list), Not(Contains("SHD00005")));
        list.choose("SHD00004");
        EXPECT_EQ(list.value("Net Amount:"), "2,600,000.00");
        EXPECT_TRUE(list.isVisible("Bill To Customer:"));
        EXPECT_FALSE(list.isVisible("Supplier ID:"));
        list.press("Appro&ve");
        // Her approval completes the chair, which no longer waits for anybody.
        EXPECT_THAT(numbersIn(list), Not(Contains("SHD00004")));
    });
    EXPECT_EQ(approvals(chair), "ANN=1/true,BOB=0/-");
    EXPECT_EQ(query<int>("SELECT Approved FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", chair), 1);
    EXPECT_EQ(countedWindows(), 0);
    EXPECT_EQ(pendingApprovalWindows(), 0);
}

TEST_F(PendingApproval, LeavesOutWhatIsNotTheLoginsTurnOrNotForApproval)
{
    // Bob waits for Ann on the chair once its approvers take turns; a point-of-sale document is approved
    // at the till.
    execute("UPDATE QJAPPROVALSETDTL SET Sequential = 1");
    execute("UPDATE INTRANSHDR SET POS_ = 1 WHERE SiteID = 'JKT' AND Sys = $1", installation);
    as("BOB").open(TINAPPROVAL, [&](Screen list) {
        EXPECT_TRUE(list.rows().empty());
        EXPECT_FALSE(list.isEnabled("Appro&ve"));
        EXPECT_FALSE(list.isEnabled("Approve &All"));
    });
    execute("UPDATE INTRANSHDR SET POS_ = 0 WHERE SiteID = 'JKT' AND Sys = $1", installation);
    as("BOB").open(TINAPPROVAL, [&](Screen list) { EXPECT_THAT(numbersIn(list), ElementsAre("SHD00005")); });
}

TEST_F(PendingApproval, ApprovalRefusesWhatIsNotReady)
{
    struct Case {
        const char* arrange;
        const char* undo;
        const char* caption;
        const char* text;
    } cases[] = {
        {"UPDATE INTRANSHDR SET TrNo = ':77' WHERE SiteID = 'JKT' AND Sys = 7",
         "UPDATE INTRANSHDR SET TrNo = 'SHD00004' WHERE SiteID = 'JKT' AND Sys = 7", "Warning",
         "Cannot approve document with malformed transaction number (:nnn...)."},
        {"UPDATE INTRANSDTL SET QT = 0 WHERE SiteID = 'JKT' AND Sys = 7",
         "UPDATE INTRANSDTL SET QT = 1 WHERE SiteID = 'JKT' AND Sys = 7", "Warning",
         "Access denied !|One or more item(s) has no quantity."},
        // The chair names no price list, which a tax invoice needs.
        {"INSERT INTO QJ_INTAXINVOICESET VALUES ('NSD', 'SHD')", "DELETE FROM QJ_INTAXINVOICESET", "Warning",
         "Access denied !|Tax information is not completed."},
        // The export desk is closed.
        {"WITH setup AS (UPDATE QJSETUP SET Column_5 = '2', Hdr2Name = 'Department')"
         " UPDATE INTRANSHDR SET String2 = 'EXPORT' WHERE SiteID = 'JKT' AND Sys = 7",
         "UPDATE QJSETUP SET Column_5 = ''", "Warning",
         "Extra Field : Department must be in Cost Center Details"},
        {"DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = 7", "", "Warning",
         "Access denied !|Transaction detail is empty."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        execute(each.arrange);
        as("ANN").open(TINAPPROVAL, [&](Screen list) {
            const auto number =
                query<std::string>("SELECT TrNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = $1", chair);
            list.choose(number).press("Appro&ve").expectMessage(each.caption, each.text);
            EXPECT_THAT(numbersIn(list), Contains(number));
        });
        EXPECT_EQ(approvals(chair), "ANN=0/-,BOB=0/-");
        if (*each.undo) execute(each.undo);
    }
}

TEST_F(PendingApproval, ApprovalChecksDrawTheirLinesWhereTheCompanyDoes)
{
    struct Case {
        const char* arrange;
        const char* number;
        const char* approver;
        const char* refusal;
    } cases[] = {
        // A conversion calculated by hand shares out its result in full.
        {"WITH manual AS (UPDATE INTRANSHDR SET ManualCalc_ = 1 WHERE TrNo = 'CNV00001')"
         " UPDATE INTRANSDTL SET DiscPct = 99.99 WHERE TransCode = 7 AND Sys = (SELECT Sys FROM INTRANSHDR"
         " WHERE TrNo = 'CNV00001')",
         "CNV00001", "ANN", "Total result value is not 100 % yet"},
        {"UPDATE INTRANSHDR SET ManualCalc_ = 1 WHERE TrNo = 'CNV00001'", "CNV00001", "ANN", ""},
        // What went in and what came out may differ by half a cent, no more; a service counts its taxable
        // amount.
        {"UPDATE INTRANSDTL SET Taxable = 100000.005 WHERE TransCode = 8 AND Sys = (SELECT Sys FROM "
         "INTRANSHDR"
         " WHERE TrNo = 'CNV00001')",
         "CNV00001", "ANN", ""},
        {"UPDATE INTRANSDTL SET Taxable = 100000.0051 WHERE TransCode = 8 AND Sys = (SELECT Sys FROM "
         "INTRANSHDR"
         " WHERE TrNo = 'CNV00001')",
         "CNV00001", "ANN",
         "Access denied !|Issued Component value is not same with Products Receipt value."},
        {"DELETE FROM INTRANSDTL WHERE TransCode = 7 AND Sys = (SELECT Sys FROM INTRANSHDR WHERE TrNo = "
         "'CNV00001')",
         "CNV00001", "ANN", "Access denied !|Product Receipt is empty."},
        // An adjustment calculated by hand may count lines without quantity; otherwise not.
        {"WITH manual AS (UPDATE INTRANSHDR SET ManualCalc_ = 1 WHERE TrNo = 'ADI00001')"
         " UPDATE INTRANSDTL SET QT = 0 WHERE Sys = (SELECT Sys FROM INTRANSHDR WHERE TrNo = 'ADI00001')",
         "ADI00001", "ANN", ""},
        {"UPDATE INTRANSDTL SET QT = 0 WHERE Sys = (SELECT Sys FROM INTRANSHDR WHERE TrNo = 'ADI00001')",
         "ADI00001", "ANN", "Access denied !|One or more item(s) has no quantity."},
        // A cost simulation may plan to take something back, never nothing.
        {"UPDATE INTRANSDTL SET QT = -2 WHERE TransCode = 8 AND Sys = (SELECT Sys FROM INTRANSHDR"
         " WHERE TrNo = 'SIM00001')",
         "SIM00001", "ANN", ""},
        {"UPDATE INTRANSDTL SET QT = 0 WHERE TransCode = 8 AND Sys = (SELECT Sys FROM INTRANSHDR"
         " WHERE TrNo = 'SIM00001')",
         "SIM00001", "ANN", "Access denied !|One or more item(s) has no quantity."},
        // The installation's approvers take turns: Bob waits while Ann's approval is withdrawn.
        {"UPDATE INTRANSHDRAPPROVAL SET Approved = 0 WHERE ApproverID = 'ANN' AND Sys = 8", "SHD00005", "BOB",
         "Access denied !|Another user must approve first."},
        {"", "SHD00005", "BOB", ""},
        // The receivings' type belongs to the other entity's books.
        {"UPDATE QJTRTYPE SET EntityID = 'NSR' WHERE TrType = 'RCV'", "RCV00002", "ANN",
         "Access denied !|Fixed Asset Type for Entity NSD is not valid."},
        // The write-off is split over the departments short of the whole.
        {"UPDATE INTRCCDTL SET Pct = 90 WHERE Sys = (SELECT Sys FROM INTRANSHDR WHERE TrNo = 'ADO00001')",
         "ADO00001", "ANN", "Cost Center total must be 100%"},
        {"", "ADO00001", "ANN", ""},
        // A return names what it returns, and how much of it.
        {"UPDATE INRETURNDTL SET Qty = 0 WHERE Sys = (SELECT Sys FROM INTRANSHDR WHERE TrNo = 'SRJ00001')",
         "SRJ00001", "BOB",
         "Access denied !|Return detail qty cannot be zero or Shipment No returned is unspecified"},
        {"", "SRJ00001", "BOB", ""},
        // A receiving's trailer allocated to normal lines needs them.
        {"UPDATE INTRANSDTL SET LineType = 'T', Minus_ = 1 WHERE Sys = (SELECT Sys FROM INTRANSHDR"
         " WHERE TrNo = 'RCV00002')",
         "RCV00002", "ANN", "Cannot approve! Trailer items allocated to non-existent normal items."},
        {"UPDATE INTRANSDTL SET LineType = 'T', Minus_ = 0 WHERE Sys = (SELECT Sys FROM INTRANSHDR"
         " WHERE TrNo = 'RCV00002')",
         "RCV00002", "ANN", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.arrange);
        undoing([&] {
            if (*each.arrange) execute(each.arrange);
            EXPECT_EQ(query<std::string>("SELECT coalesce((SELECT Message FROM pending_approval_refusal("
                                         "a.SiteID, a.Sys, a.ApproverNo)), '') FROM INTRANSHDRAPPROVAL a"
                                         " JOIN INTRANSHDR h USING (SiteID, Sys) WHERE h.TrNo = $1"
                                         " AND a.ApproverID = $2",
                                         std::string{each.number}, std::string{each.approver}),
                      each.refusal);
        });
    }
}

TEST_F(PendingApproval, ApproverLooksAgainWhenTheApproversChangedMeanwhile)
{
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        list.choose("SHD00004");
        // The company lowers the limit of the smaller bracket, and the chair is given the larger one's
        // approvers: Ann first, then Bob.
        execute("UPDATE QJAPPROVALSETDTL SET Amount = 1000000 WHERE AppSetID = 'SALES' AND Amount = 5000000");
        execute("SELECT INCreate_INTransHdr_Approval('JKT', $1, 'SHD', 2600000)", chair);
        list.press("Appro&ve").expectMessage("Information", "Approval list changed, Please approve again!");
        EXPECT_EQ(approvals(chair), "ANN=0/-,BOB=0/-");
        list.press("Appro&ve");
    });
    EXPECT_THAT(approvals(chair), HasSubstr("ANN=1/true"));
}

TEST_F(PendingApproval, ApproveAllTakesWhatTheSearchShowsAndPassesOverWhatIsNotReady)
{
    as("BOB").open(TINAPPROVAL, [&](Screen list) {
        list.clickHeading("Transaction No").type("&Search:", "shd00005");
        EXPECT_THAT(numbersIn(list), ElementsAre("SHD00005"));
        list.press("Approve &All");
    });
    EXPECT_EQ(approvals(installation), "ANN=1/true,BOB=1/true");
    EXPECT_EQ(approvals(chair), "ANN=0/-,BOB=0/-");

    execute("UPDATE INTRANSDTL SET QT = 0 WHERE SiteID = 'JKT' AND Sys = $1", chair);
    as("BOB").open(TINAPPROVAL, [&](Screen list) {
        list.press("Approve &All");
        EXPECT_THAT(numbersIn(list), ElementsAre("SHD00004"));
    });
    EXPECT_EQ(approvals(chair), "ANN=0/-,BOB=0/-");
}

TEST_F(PendingApproval, ApproveAllApprovesExactlyTheRowsTheSearchShows)
{
    struct Case {
        const char* heading;
        const char* search;
    } cases[] = {
        // A search that begins with a percent sign finds the text anywhere in the column.
        {"Transaction No", "%V0000"},
        {"Transaction No", "rcv"},
        // An underscore stands for itself, as the list reads it.
        {"Transaction No", "SHD_"},
        {"Date", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string{each.heading} + " " + each.search);
        undoing([&] {
            // What was approved before today stands apart from what Approve All approves.
            execute("UPDATE INTRANSHDRAPPROVAL SET ApprovedDate = current_date - 1 WHERE Approved = 1");
            std::vector<std::string> shown;
            as("ANN").open(TINAPPROVAL, [&](Screen list) {
                list.clickHeading(each.heading);
                if (*each.search) list.type("&Search:", each.search);
                shown = numbersIn(list);
                list.press("Approve &All");
            });
            std::ranges::sort(shown);
            std::string expected;
            for (const auto& number : shown) expected += (expected.empty() ? "" : ",") + number;
            EXPECT_EQ(query<std::string>("SELECT coalesce(string_agg(h.TrNo, ',' ORDER BY h.TrNo), '')"
                                         " FROM INTRANSHDRAPPROVAL a JOIN INTRANSHDR h USING (SiteID, Sys)"
                                         " WHERE a.ApproverID = 'ANN' AND a.ApprovedDate = current_date"),
                      expected);
        });
    }
}

TEST_F(PendingApproval, ApproveAllPassesOverWhatTheDatabaseWouldRefuse)
{
    // The company lowers the limit of the smaller bracket: the chair now needs the larger one's approvers,
    // which it has not been given yet. Approving it alone is refused when it is written.
    execute("UPDATE QJAPPROVALSETDTL SET Amount = 1000000 WHERE AppSetID = 'SALES' AND Amount = 5000000");
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        list.choose("SHD00004")
            .press("Appro&ve")
            .expectMessage("File Error",
                           "The document now needs other approvers. Open it and save it again.");
        list.press("Approve &All");
        EXPECT_THAT(numbersIn(list), ElementsAre("SHD00004"));
    });
    EXPECT_EQ(approvals(chair), "ANN=0/-,BOB=0/-");
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSHDRAPPROVAL WHERE ApproverID = 'ANN' AND Approved = 0"),
              1);
}

TEST_F(PendingApproval, CostSimulationIsPostedOnceItsApprovalsAreComplete)
{
    // The school's simulations need both approvers, and are posted as soon as they are approved.
    execute("INSERT INTO QJAPPROVALSET (AppSetID, Description, Valid_) VALUES ('BUDGET', 'Budgets', 1)");
    execute("INSERT INTO QJAPPROVALSETDTL (AppSetID, Amount, Sequential, Partial_, Minimum)"
            " VALUES ('BUDGET', 999999999999999, 0, 0, 0)");
    execute(
        "INSERT INTO QJAPPROVER (SetPK, ApproverNo, ApproverID) SELECT PK, n, login"
        " FROM QJAPPROVALSETDTL, (VALUES (1, 'ANN'), (2, 'BOB')) AS a (n, login) WHERE AppSetID = 'BUDGET'");
    execute("UPDATE QJTRTYPE SET ApprovalSetID = 'BUDGET' WHERE TrType = 'SIM'");
    const auto simulation = "(SiteID, Sys) = (SELECT SiteID, Sys FROM INTRANSHDR WHERE TrNo = 'SIM00001')";
    execute(
        std::string{"SELECT INCreate_INTransHdr_Approval(SiteID, Sys, TrType, 0) FROM INTRANSHDR WHERE "} +
        simulation);
    // The installation is planned with ink instead of the delivery.
    execute(std::string{"UPDATE INTRANSDTL SET ItemID = 'INK' WHERE TransCode = 8 AND "} + simulation);
    const auto cost = query<std::string>(
        std::string{
            "SELECT (Qty * COGSUnit)::numeric(20, 0)::text FROM INTRANSDTL WHERE TransCode = 8 AND "} +
        simulation);
    ASSERT_NE(cost, "0");
    setConfig("IN_PostCSAutomaticallyApp", "1");
    setConfig("IN_JournalType", "BUD");
    setConfig("IN_BatchID", "STOCK");
    const auto state = [] {
        return query<std::string>("SELECT Approved || '/' || Posted FROM INTRANSHDR WHERE TrNo = 'SIM00001'");
    };
    // Approved one by one or all at once, alike.
    for (const char* button : {"Appro&ve", "Approve &All"}) {
        SCOPED_TRACE(button);
        undoing([&] {
            as("ANN").open(TINAPPROVAL, [&](Screen list) { list.choose("SIM00001").press(button); });
            EXPECT_EQ(state(), "0/0");
            as("BOB").open(TINAPPROVAL, [&](Screen list) {
                list.choose("SIM00001").press(button);
                EXPECT_THAT(numbersIn(list), Not(Contains("SIM00001")));
            });
            EXPECT_EQ(state(), "1/1");
            // The budget's journal plans the ink's cost, taken from stock into the cost of the goods sold.
            EXPECT_EQ(query<std::string>(
                          "SELECT h.JournalType || ' ' || h.CreatedBy || ' ' || string_agg(d.COAID || ':'"
                          " || d.Debit::numeric(20, 0) || '-' || d.Credit::numeric(20, 0), ' '"
                          " ORDER BY d.LineNo) FROM GLTRHDR h JOIN GLTRDTL d USING (JournalID)"
                          " WHERE h.SourceNo = 'SIM00001' GROUP BY h.JournalID"),
                      "BUD BOB 5100:" + cost + "-0 1300:0-" + cost);
        });
    }
}

TEST_F(PendingApproval, CostSimulationApprovedWithoutItsJournal)
{
    setConfig("IN_PostCSAutomaticallyApp", "1");
    setConfig("IN_BatchID", "STOCK");
    const auto state = [] {
        return query<std::string>("SELECT Approved || '/' || Posted FROM INTRANSHDR WHERE TrNo = 'SIM00001'");
    };
    // Without a journal type the simulation is only approved.
    undoing([&] {
        setConfig("IN_JournalType", "");
        as("ANN").open(TINAPPROVAL, [&](Screen list) { list.choose("SIM00001").press("Appro&ve"); });
        EXPECT_EQ(state(), "1/0");
    });
    // A period without the rate of the second currency keeps the journal from being made; the approval
    // stands.
    setConfig("IN_JournalType", "BUD");
    execute("DELETE FROM QJXRATE WHERE Ccy2 = 'USD'");
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        list.choose("SIM00001")
            .press("Appro&ve")
            .expectMessage(
                "Warning",
                "Can not create journal budget because one or more periods don't have exchange rate",
                Icon::Information);
        EXPECT_THAT(numbersIn(list), Contains("SIM00001"));
    });
    EXPECT_EQ(state(), "1/0");
}

TEST_F(PendingApproval, PanesShowTheHighlightedDocumentOnly)
{
    // The chair loses its lines: it has no totals, and shows zeros rather than the installation's.
    execute("DELETE FROM INTRANSDTL WHERE SiteID = 'JKT' AND Sys = $1", chair);
    // Ann may not see prices.
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('ANN', 'TINApproval', 'Price', 0)");
    // Its commercial rate period has no rates either: it shows none, not the installation's.
    execute("INSERT INTO QJXRPERIOD (XRPeriod, Date1, Date2, XRType)"
            " SELECT 90, Date1, Date2, XRType FROM QJXRPERIOD WHERE XRPeriod = 2");
    execute("UPDATE INTRANSHDR SET XRPeriod = 90 WHERE SiteID = 'JKT' AND Sys = $1", chair);
    as("BOB").open(TINAPPROVAL, [&](Screen list) {
        list.choose("SHD00005");
        EXPECT_EQ(list.value("Net Amount:"), "6,875,000.00");
        EXPECT_EQ(list.value("No:"), "SHD00005");
        EXPECT_NE(list.value("Standard Exchange Rate:"), "0.0000");
        EXPECT_NE(list.value("Currency Rate:"), "0.0000");
        list.choose("SHD00004");
        EXPECT_EQ(list.value("Net Amount:"), "0.00");
        EXPECT_EQ(list.value("No:"), "SHD00004");
        EXPECT_EQ(list.value("Standard Exchange Rate:"), "0.0000");
        EXPECT_EQ(list.value("Currency Rate:"), "0.0000");
        // The tax period still has its rates.
        EXPECT_NE(list.value("Standard Exchange Rate:#2"), "0.0000");
    });
    // Nor the department that a document is for; the chair goes by the northern route.
    execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
            " VALUES ('ANN', 'TINApproval', 'ExtField1', 0)");
    execute("UPDATE INTRANSHDR SET String1 = 'SALES', String2 = 'NORTH' WHERE SiteID = 'JKT' AND Sys = $1",
            chair);
    execute("UPDATE QJSETUP SET lookup2 = 1");
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        list.choose("SHD00004");
        EXPECT_FALSE(list.isVisible("Net Amount:"));
        EXPECT_FALSE(list.isVisible("Invoice Discount"));
        EXPECT_FALSE(list.isVisible("Department"));
        EXPECT_EQ(list.value("Route"), "NORTH");
        EXPECT_EQ(buffer<QJHEADER2>().Description.str(), "Northern route");
        // Nor prices and costs in the lines, whichever kind of document is shown.
        for (const char* number : {"SHD00004", "TRF00001", "CNV00001"}) {
            SCOPED_TRACE(number);
            list.choose(number);
            const auto& lines = *list.window().lists().at(1);
            for (std::size_t column = 8; column <= 13; ++column)
                EXPECT_TRUE(lines.isNarrowed(column)) << column;
        }
    });
}

TEST_F(PendingApproval, PanesOfADocumentWithoutANumberOrRatesAreItsOwn)
{
    // Two documents that have not been given numbers yet, told apart by their references; the purchase
    // return takes its tax rates from a period that has none.
    execute("UPDATE INTRANSHDR SET TrNo = NULL, TrManualRef = 'delivery charge' WHERE TrNo = 'RCV00002'");
    execute("UPDATE INTRANSHDR SET TrNo = NULL, TrManualRef = 'charge taken back', XRPeriodTax = 103"
            " WHERE TrNo = 'PRT00001'");
    execute("DELETE FROM QJXRATE WHERE XRPeriod = 103");
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        list.choose("delivery charge");
        EXPECT_EQ(list.value(""), "Receipt");
        EXPECT_EQ(list.value("Standard Exchange Rate:#2"), "15,500.0000");
        list.choose("charge taken back");
        EXPECT_EQ(list.value(""), "Purchase Return");
        EXPECT_TRUE(list.isVisible("From Receipt:"));
        EXPECT_EQ(list.value("Standard Exchange Rate:"), "15,000.0000");
        EXPECT_EQ(list.value("Standard Exchange Rate:#2"), "0.0000");
    });
}

TEST_F(PendingApproval, PanesFollowTheKindOfTheHighlightedDocument)
{
    struct Case {
        const char* number;
        const char* kind;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } cases[] = {
        {"RCV00002",
         "Receipt",
         {"Supplier ID:", "Currency:", "Invoice Discount"},
         {"Bill To Customer:", "&Cost Center"}},
        {"PRT00001", "Purchase Return", {"Supplier ID:", "From Receipt:"}, {"From Shipment:"}},
        {"ADI00001",
         "Debit Adjustment",
         {"Contra Account ID:", "&Cost Center"},
         {"Currency:", "Invoice Discount"}},
        {"CNV00001", "Item Conversion", {"Calculation:"}, {"Currency:", "Net Amount:", "Supplier ID:"}},
        {"SIM00001", "Cost Simulation", {"Calculation:", "Currency:"}, {"Net Amount:"}},
        {"TRF00001",
         "Location Transfer",
         {"From Location:", "COGS ( IDR )", "COGS ( USD )"},
         {"Net Amount:"}},
    };
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        for (const auto& each : cases) {
            SCOPED_TRACE(each.number);
            list.choose(each.number);
            EXPECT_EQ(list.value(""), each.kind);
            for (const auto* caption : each.shown) EXPECT_TRUE(list.isVisible(caption)) << caption;
            for (const auto* caption : each.hidden) EXPECT_FALSE(list.isVisible(caption)) << caption;
        }
        // The adjustment's contra account is split over departments; the cost-centre button opens it.
        list.choose("ADI00001").press("&Cost Center", [&](Screen viewer) {
            EXPECT_EQ(viewer.value("TOTAL :"), "100.00");
        });
    });
}

TEST_F(PendingApproval, ConversionShowsTheSideItsSheetIsTurnedTo)
{
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        // Delivery work went in, installation work came out, each worth what it was charged.
        list.choose("CNV00001");
        EXPECT_THAT(itemsOfLines(list), ElementsAre("FREIGHT"));
        EXPECT_EQ(list.value("Total Amount:"), "100,000.00");
        EXPECT_FALSE(showsShares(list));
        list.turnTo("Products &Receipt");
        EXPECT_THAT(itemsOfLines(list), ElementsAre("INSTALL"));
        EXPECT_TRUE(showsShares(list));
        EXPECT_FALSE(list.isVisible("Use Price List for Component"));

        // The simulation opens on the side the sheet was left at, and counts what its products come to.
        list.choose("SIM00001");
        EXPECT_THAT(itemsOfLines(list), ElementsAre("INSTALL"));
        EXPECT_EQ(list.value("Total Amount:"), "250,000.00");
        EXPECT_EQ(list.value("Price list of the components"), "RETAIL");
        EXPECT_EQ(list.value("Terms of the products"), "N60");
        list.turnTo("Issued &Components");
        EXPECT_THAT(itemsOfLines(list), ElementsAre("FREIGHT"));
        EXPECT_EQ(list.value("Total Amount:"), "200,000.00");

        // Other documents show all their lines, and no sides.
        list.choose("RCV00002");
        EXPECT_FALSE(list.isVisible("Total Amount:"));
        EXPECT_FALSE(list.isVisible("Issued &Components"));
        EXPECT_THAT(itemsOfLines(list), ElementsAre("FREIGHT"));
        EXPECT_FALSE(list.isVisible("Price list of the components"));
    });
    // A simulation that prices its components by hand shows no price list for them.
    execute("UPDATE INTRANSHDR SET UsePLComp = 0 WHERE TrNo = 'SIM00001'");
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        list.choose("SIM00001");
        EXPECT_TRUE(list.isVisible("Use Price List for Component"));
        EXPECT_FALSE(list.isVisible("Price list of the components"));
        EXPECT_TRUE(list.isVisible("Price list of the products"));
    });
}

TEST_F(PendingApproval, TransferTellsTheCostSimulationItCarriesOut)
{
    struct Case {
        const char* arrange;
        bool projectLocations;
        bool copyShown;
        bool simulationShown;
    } cases[] = {
        {"", false, true, true},
        {"UPDATE INTRANSHDR SET InvoiceNo = '' WHERE TrNo = 'TRF00001'", false, false, false},
        // Where locations stand for projects every transfer may carry out a simulation.
        {"", true, true, false},
        {"UPDATE INTRANSHDR SET InvoiceNo = 'SIM00001', RO_ = 1 WHERE TrNo = 'TRF00001'", true, false, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.arrange);
        if (*each.arrange) execute(each.arrange);
        as("ANN");
        GLO.LOCATIONID_IS_PROJECTID = each.projectLocations ? 1 : 0;
        open(TINAPPROVAL, [&](Screen list) {
            list.choose("TRF00001");
            EXPECT_EQ(list.isVisible("Copy from Cos Simulation"), each.copyShown);
            if (each.copyShown) {
                EXPECT_EQ(list.value("Copy from Cos Simulation"), "1");
            }
            EXPECT_EQ(list.isVisible("CS No:"), each.simulationShown);
            if (each.simulationShown) {
                EXPECT_EQ(list.value("CS No:"), "SIM00001");
            }
        });
    }
    GLO.LOCATIONID_IS_PROJECTID = 0;
}

TEST_F(PendingApproval, RemarksAreTheHighlightedDocumentsOwn)
{
    const auto receipt = query<int>("SELECT Sys FROM INTRANSHDR WHERE TrNo = 'RCV00002'");
    // A remark that the receivables module keeps on the same document is not the stock side's.
    execute("INSERT INTO QJADDITIONALREMARKS VALUES ('JKT', $1, 'AR', 1, 'Billed with INV00001')", receipt);
    as("ANN").open(TINAPPROVAL, [&](Screen list) {
        list.choose("RCV00002").turnTo("Remarks");
        EXPECT_THAT(remarksIn(list), ElementsAre("1|Charged for the paper of PO00001.",
                                                 "2|The driver waited two hours at the gate."));
        list.choose("SHD00004");
        EXPECT_TRUE(remarksIn(list).empty());
        // The project a document is for shows on its ID page, never on a page of its own.
        EXPECT_THROW(list.turnTo("&Project"), std::logic_error);
    });
}

TEST_F(PendingApproval, CostCentresOfAnAdjustmentShowTheSplitOfTheHighlightedNumber)
{
    // The demo's pens found at the stock count, split three to one over sales and service.
    const auto sys = query<int>("SELECT Sys FROM INTRANSHDR WHERE TrNo = 'ADI00001'");
    execute("INSERT INTO GLCOACCDTL VALUES (6100, 2)");
    auto& header = buffer<INTRANSHDR>();
    header.fetch("JKT", sys);
    open(VINTRCC, [&](Screen viewer) {
        EXPECT_THAT(viewer.rows(), ElementsAre("1|Department", "2|Route"));
        EXPECT_EQ(viewer.value("TOTAL :"), "100.00");
        viewer.choose("Route");
        EXPECT_EQ(viewer.value("TOTAL :"), "0.00");
    });
    // The route is not split yet; once it is, in full, the adjustment may be approved.
    EXPECT_EQ(query<int>("SELECT INTransHdr_CheckCC('JKT', $1)", sys), 1);
    execute("INSERT INTO INTRCCDTL VALUES ('JKT', $1, 2, 'NORTH', 100, 60000)", sys);
    EXPECT_EQ(query<int>("SELECT INTransHdr_CheckCC('JKT', $1)", sys), 0);
}

TEST_F(PendingApproval, InvoiceDiscountShowsTheKindThatCounts)
{
    execute(
        "UPDATE INTRANSHDR SET DiscPct_ = 1, DiscPct = 5, DiscPct2 = 2.5 WHERE SiteID = 'JKT' AND Sys = $1",
        chair);
    open([] { VININVDISC("JKT", chair); },
         [&](Screen viewer) {
             EXPECT_EQ(viewer.value("Percentage:"), "5.00");
             EXPECT_TRUE(viewer.isEnabled("Percentage:"));
             EXPECT_FALSE(viewer.isEnabled("Discount Amt:"));
         });
}

} // namespace
} // namespace kestramole
