#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INITEM.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "src/frame/frame.h"
#include "src/lines/line_form.h"
#include "src/lines/lines.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

constexpr short changing = 2;

class ShipmentLine : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        // The location of the line saved last lives as long as the module: each test starts without one.
        lastShipmentLineLocation() = {};
        // Budi Karya's chair of today, 2,000,000 with 30 % luxury tax, waiting for approval.
        header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) && is(header.Void_, 0) &&
                          is(header.TransCode, 3) && is(header.TrType, "SHD"));
        ASSERT_TRUE(header.isStored());
        ASSERT_TRUE(line.fetch(header.SiteID.str(), header.Sys, 1));
    }

    static void lineForm() { FSHIPMENTDTL(changing, 0, 0, 0, 0, 0, 0, 0, "C", 0, 0); }

    int lineCount()
    {
        return query<int>("SELECT count(*) FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2", header.SiteID,
                          header.Sys);
    }

    std::vector<std::string> taxRows()
    {
        return queryRows(
            "SELECT TypeID, TaxAmt FROM INTRANSTAXDTL WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1"
            " ORDER BY TypeID",
            header.SiteID, header.Sys);
    }

    INTRANSHDR& header = buffer<INTRANSHDR>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

TEST_F(ShipmentLine, OpensAStoredLineForChangeAndAViewWritesNothing)
{
    open(lineForm, [&](Screen form) {
        EXPECT_EQ(form.title(), "Record Will Be Changed");
        EXPECT_EQ(form.value("Item ID:"), "CHAIR");
        EXPECT_TRUE(form.isReadOnly("Item ID:"));
        EXPECT_TRUE(form.isEnabled("Quantity:"));
        EXPECT_TRUE(form.isEnabled("OK"));
        EXPECT_EQ(form.value("Net Amt:"), "2,600,000.00");
        // What the location holds, as when the location was typed.
        EXPECT_EQ(form.value("Stock On Hand:"),
                  query<std::string>("SELECT to_char(EndQty, 'FM999,990.00') FROM VINITEMBALANCE"
                                     " WHERE ItemID = 'CHAIR' AND LocationID = 'MAIN' AND PeriodID = $1",
                                     line.PeriodID));
        form.press("Cancel");
    });
    open(
        lineForm,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "View Record");
            form.type("Remarks:", "seen only");
            form.press("Cancel");
        },
        WindowRequest::View);
    EXPECT_EQ(reload(line).Remarks, "");
}

TEST_F(ShipmentLine, ALockedLineStaysLockedWhenTheWindowRegainsItsRights)
{
    header.Approved = 1; // as the header form holds an approved document
    open(lineForm, [&](Screen form) {
        for (const auto* caption : {"OK", "Quantity:", "Unit Price:", "Location ID:", "Remarks:"})
            EXPECT_FALSE(form.isEnabled(caption) && !form.isReadOnly(caption)) << caption;
        EXPECT_FALSE(form.isVisible("Change &Price"));
        // Coming back to the window reads, lifts and applies the rights again: the lock holds.
        form.window().windowEvent(WindowEvent::FocusRegained);
        EXPECT_FALSE(form.isEnabled("OK"));
        EXPECT_FALSE(form.isEnabled("Quantity:"));
        form.press("Cancel");
    });
}

TEST_F(ShipmentLine, RightsHideOrDisableWhatTheyGovern)
{
    for (const auto* right : {"AllPrice", "UnitID", "Location ID", "Additional Remarks"})
        execute("INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted)"
                " VALUES ('CLERK', 'fShipmentDtl', $1, 0)",
                std::string{right});
    as("CLERK");
    open(lineForm, [&](Screen form) {
        EXPECT_FALSE(form.isVisible("Unit Price:"));
        EXPECT_FALSE(form.isVisible("Net Amt:"));
        // The line's tax amounts are prices too.
        EXPECT_FALSE(form.isVisible("Tax &Details"));
        EXPECT_FALSE(form.isEnabled("Unit ID:"));
        EXPECT_FALSE(form.isEnabled("Location ID:"));
        EXPECT_FALSE(form.isVisible("Additional Remarks"));
        EXPECT_TRUE(form.isEnabled("Quantity:"));
        form.press("Cancel");
    });
}

TEST_F(ShipmentLine, ANewLineTakesItsLocationByTheCompanysRule)
{
    struct Case {
        const char* rule;
        const char* expected;
    };
    lastShipmentLineLocation() = "QA";
    execute("UPDATE INTRANSDTL SET LocationID = 'YARD' WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1",
            header.SiteID, header.Sys);
    // 1 the item's own (none yet on a new line, whatever item another window left in the buffer), 2 the
    // line saved last, 3 the line before, else none.
    for (const auto& [rule, expected] : {Case{"1", ""}, Case{"2", "QA"}, Case{"3", "YARD"}, Case{"0", ""}}) {
        setConfig("IN_Default_LocID_3", rule);
        ASSERT_TRUE(buffer<INITEM>().fetch("CHAIR"));
        open(
            lineForm,
            [&](Screen form) {
                EXPECT_EQ(form.title(), "Record Will Be Added");
                EXPECT_EQ(form.value("Location ID:"), expected) << rule;
                EXPECT_TRUE(form.hasFocus("Item ID:"));
                form.press("Cancel");
            },
            WindowRequest::Insert);
    }
}

TEST_F(ShipmentLine, ACancelledNewLineLeavesNothingBehind)
{
    const int before = lineCount();
    open(
        lineForm,
        [&](Screen form) {
            // The new line is stored at once, so that its lots, taxes and remarks can name it.
            EXPECT_EQ(lineCount(), before + 1);
            execute("INSERT INTO INTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt) SELECT SiteID, Sys, $3,"
                    " TypeID, 5 FROM INTRANSTAXDTL WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1",
                    line.SiteID, line.Sys, line.LineNo);
            form.type("Remarks:", "not wanted");
            form.press("Cancel");
            form.expectMessage("Cancel", "Are you sure you want to cancel?");
        },
        WindowRequest::Insert);
    EXPECT_EQ(lineCount(), before);
    EXPECT_EQ(query<int>("SELECT count(*) FROM INTRANSTAXDTL WHERE SiteID = $1 AND Sys = $2 AND LineNo > 1",
                         header.SiteID, header.Sys),
              0);
}

TEST_F(ShipmentLine, QuickFormSavesALineAndStartsTheNextWithItsLocationAndTheFocusOnTheItem)
{
    struct Case {
        const char* rule;
        const char* expected;
    };
    setConfig("IN_QuickForm3", "1");
    // The demo's colour must come from its list; this clerk's lines need none.
    execute("UPDATE QJSETUP SET DtlLookup1 = 0");
    // 2 the line just saved; 1 the default location of its item, the pens' MAIN.
    for (const auto& [rule, expected] : {Case{"2", "YARD"}, Case{"1", "MAIN"}}) {
        SCOPED_TRACE(rule);
        setConfig("IN_Default_LocID_3", rule);
        const int before = lineCount();
        const auto response = open(
            lineForm,
            [&](Screen form) {
                // A location serves a line of an item that it holds.
                form.type("Item ID:", "PEN").type("Location ID:", "YARD").type("Quantity:", "2");
                form.type("Remarks:", "first of two");
                line.UnitID = "PCS"; // as the item's own unit
                form.press("OK");
                // The window stays for the next line, which starts where the company's rule says.
                EXPECT_EQ(form.title(), "Record Will Be Added");
                EXPECT_EQ(form.value("Location ID:"), expected);
                EXPECT_EQ(form.value("Remarks:"), "");
                EXPECT_TRUE(form.hasFocus("Item ID:"));
                // The history key repeats what the line before had.
                form.focus("Remarks:").key("Ctrl+'");
                EXPECT_EQ(form.value("Remarks:"), "first of two");
                form.press("Cancel");
                form.expectMessage("Cancel", "Are you sure you want to cancel?");
            },
            WindowRequest::Insert);
        EXPECT_EQ(response, WindowResponse::Completed);
        EXPECT_EQ(lineCount(), before + 1);
        EXPECT_EQ(query<std::string>(
                      "SELECT Remarks FROM INTRANSDTL WHERE SiteID = $1 AND Sys = $2 AND LineNo = $3",
                      header.SiteID, header.Sys, before + 1),
                  "first of two");
    }
}

TEST_F(ShipmentLine, ALineOfAnApprovedDocumentIsNotDeletedAndADeleteIsStamped)
{
    // A delete shows no window: the form guards, asks and deletes as it opens.
    const auto deleteLine = [&](Button answered) {
        answer(answered);
        GLOBALREQUEST = WindowRequest::Delete;
        lineForm();
        std::vector<std::string> seen;
        for (const auto& message : messages()) seen.push_back(message.caption + ": " + message.text);
        messages().clear();
        return seen;
    };
    header.Approved = 1;
    EXPECT_THAT(deleteLine(Button::Ok), testing::ElementsAre("Warning: It cannot be deleted."));
    EXPECT_EQ(reload(line).Changed_by, "");
    header.Approved = 0;
    EXPECT_THAT(
        deleteLine(Button::No),
        testing::ElementsAre("Confirm Delete: Are you sure you want to delete the highlighted record?"));
    // Not confirmed: the line stays, with who meant to delete it.
    EXPECT_EQ(reload(line).Changed_by, "CLERK");
    // A void document that nobody approved may lose its lines.
    header.Void_ = 1;
    deleteLine(Button::Yes);
    EXPECT_EQ(lineCount(), 0);
}

TEST_F(ShipmentLine, ACancelledChangeGivesTheStoredLineItsTaxRowsBack)
{
    const auto stored = taxRows();
    ASSERT_FALSE(stored.empty());
    open(lineForm, [&](Screen form) {
        // What editing wrote, as the tax rows stand while the price is being changed.
        execute("UPDATE INTRANSTAXDTL SET TaxAmt = 1 WHERE SiteID = $1 AND Sys = $2 AND LineNo = 1",
                header.SiteID, header.Sys);
        form.press("Cancel");
    });
    EXPECT_EQ(taxRows(), stored);
}

} // namespace
} // namespace kestramole

namespace kestramole {
namespace {

TEST_F(ShipmentLine, OkByItsShortcutTakesTheQuantityStillBeingTypedWithAllThatFollowsFromIt)
{
    // The chair at 2,000,000 with 30 % tax: half of one is 1,000,000 and 300,000 tax.
    execute("UPDATE QJSETUP SET DtlLookup1 = 0");
    open(lineForm, [&](Screen form) {
        form.focus("Quantity:").key("Ctrl+A").key("0").key(".").key("5");
        // A shortcut to OK, unlike a click, leaves the entry where the clerk typed.
        auto& window = form.window();
        window.accepted(*window.okButton());
    });
    const auto stored = fetched<INTRANSDTL>(header.SiteID, header.Sys, 1);
    EXPECT_EQ(stored.QT, 0.5_d);
    EXPECT_EQ(stored.Qty, 0.5_d);
    EXPECT_EQ(stored.GrossAmt, 1000000_d);
    EXPECT_EQ(stored.NetAmt, 1300000_d);
}

} // namespace
} // namespace kestramole

namespace kestramole {
namespace {

TEST_F(ShipmentLine, ANewLineOffersTheCompanysExtraFields)
{
    // The demo names its line fields on a page of their own, the colour taken from its list.
    open(
        lineForm,
        [&](Screen form) {
            const auto& shipmentLine = dynamic_cast<lines::LineForm&>(form.window());
            EXPECT_FALSE(shipmentLine.extraPage.hidden());
            form.press("Cancel");
        },
        WindowRequest::Insert);
}

} // namespace
} // namespace kestramole
