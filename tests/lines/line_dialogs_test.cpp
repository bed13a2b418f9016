/*
 * Opens each dialog that belongs to a document line and works it through a script, then checks
 * what it left behind. The dialogs and the fixture share the same record buffers: a test sets
 * fields of the header, period or line, open runs the dialog with the script, and the results are
 * read from the same buffers. Most dialogs only change the line in memory and leave saving to the
 * line form, while the remarks form writes to the database itself. Arguments, settings and globals
 * supply the limits, labels and number formats that the scripts expect.
 */
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/window.h"
#include "records/INITEM.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/QJADDITIONALREMARKSDETAIL.h"
#include "records/QJPERIOD.h"
#include "src/lines/lines.h"
#include "tests/support/screen.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The dialogs open over the chair of Budi Karya's shipment that waits for approval: one piece at
/// 2,000,000, taxed 10 % and 20 % on luxury goods, as its line form holds it.
class LineDialogs : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        as("CLERK");
        header.fetchWhere(is(header.CustBillTo, "C002") && is(header.Approved, 0) && is(header.Void_, 0) &&
                          is(header.TransCode, 3) && is(header.TrType, "SHD"));
        // Without a stored header the two fetches below would look for the keys of an empty
        // record.
        ASSERT_TRUE(header.isStored());
        period.fetch(header.PeriodID);
        ASSERT_TRUE(line.fetch(header.SiteID, header.Sys, 1));
    }

    // Writes a refusal for CLERK. The test that uses it signs in again afterwards, before it opens
    // a dialog.
    void withhold(std::string_view accessName, std::string_view right)
    {
        execute(
            "INSERT INTO QJLOGINRIGHT (LoginID, AccessName, RightName, Granted) VALUES ('CLERK', $1, $2, 0)",
            std::string{accessName}, std::string{right});
    }

    /// Pens, which come in boxes of twelve, as the line holds them in its own unit.
    void penLine(const char* unit, const Decimal& quantity)
    {
        line.UnitID = unit;
        line.QT = quantity;
        // Emptied so that a unit chosen in an earlier case cannot pass for the result of the next
        // one.
        line.ShippingUnit.clear();
        line.ShippingQty = 0_d;
        // Only the item buffer moves to the pen; the line is not written, so a reload still gives
        // the stored one.
        buffer<INITEM>().fetch("PEN");
    }

    // References to the shared buffers, not copies: what a test assigns here is what the dialog
    // finds, and what the dialog changes shows up here.
    INTRANSHDR& header = buffer<INTRANSHDR>();
    QJPERIOD& period = buffer<QJPERIOD>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
};

// Wraps the call for open. The price of 2,000,000 and the discounts of 10 and 5 are the defaults
// the dialog shows beside the line's own values.
auto changePriceOfShipment()
{
    return [] { CHANGEPRICESHIP(2000000, 1, 10, 5, 0, 0, 0, 0, 1, 1, 0); };
}

TEST_F(LineDialogs, ChangePriceEditsTheLineBesideTheDefaultAndRefusesMoreThanTheWhole)
{
    // Gives the line a discount by amount, so that the change to percentages has something to
    // clear.
    line.DiscAmt = 5000_d;
    const auto response = open(changePriceOfShipment(), [&](Screen dialog) {
        EXPECT_EQ(dialog.title(), "Change Price");
        EXPECT_EQ(dialog.value("Unit Price:"), "2,000,000.00");
        EXPECT_EQ(dialog.value("Discount:"), "10.00");
        EXPECT_EQ(dialog.value("Percentage 2"), "5.00");
        // A label can occur twice in the dialog: the plain one is the default and "#2" the line's
        // own field. The percentage is closed for as long as the line's discount is an amount.
        EXPECT_FALSE(dialog.isEnabled("Discount#2"));
        dialog.type("Unit Price#2", "1950000");
        dialog.press("Use Percentage#2");
        EXPECT_EQ(dialog.value("Discount Amount#2"), "0.00");
        EXPECT_FALSE(dialog.isEnabled("Discount Amount#2"));
        // Just above the limit: 100.01 is refused, the field falls back to zero and keeps the
        // focus, while 100 itself is taken below.
        dialog.type("Discount#2", "100.01");
        dialog.expectMessage("Error", "Discount cannot higher than 100");
        EXPECT_EQ(dialog.value("Discount#2"), "0.00");
        EXPECT_TRUE(dialog.hasFocus("Discount#2"));
        dialog.type("Discount#2", "100").type("Percentage 2#2", "7.5");
        dialog.press("E&xit");
    });
    EXPECT_EQ(response, WindowResponse::Completed);
    EXPECT_EQ(line.UnitPrice, 1950000_d);
    EXPECT_EQ(line.DiscPct_, 1);
    EXPECT_EQ(line.DiscPct, 100_d);
    EXPECT_EQ(line.DiscPct2, 7.5_d);
    EXPECT_EQ(line.DiscAmt, 0_d);
    // Nothing is written: the line form saves the line.
    EXPECT_EQ(reload(line).UnitPrice, 2000000_d);
}

TEST_F(LineDialogs, ChangePriceShowsPricesByThePriceDecimalsAndLetsOnlyTrailersGoBelowZero)
{
    struct Case {
        const char* lineType;
        short priceDecimals;
        const char* price;
        // What the discount amount shows after -2500 was typed.
        const char* amount;
    };
    const Case cases[] = {
        {"N", 2, "2,000,000.00", "0.00"},
        {"N", 4, "2,000,000.0000", "0.00"},
        {"T", 4, "2,000,000.0000", "-2,500.00"},
    };
    for (const auto& [lineType, priceDecimals, price, amount] : cases) {
        // The dialog changes the buffer, so each case starts again from the stored line.
        line.reload();
        line.LineType = lineType;
        line.DiscPct_ = 1;
        line.DiscPct = 10_d;
        line.DiscPct3 = 2_d;
        // Sets the decimals of prices only; the discount amount keeps two in all three cases.
        GLO.PICTUREPRICE = priceDecimals;
        open([] { CHANGEPRICESRET2(2000000, 0, 0, 0, 0, 0, 0, 0, 0, 0); },
             [&](Screen dialog) {
                 EXPECT_EQ(dialog.value("Unit Price#2"), price) << lineType;
                 // The line starts with percentages, so this press turns them off. That must clear
                 // the 10 and the 2, or they would stay on the line unseen.
                 dialog.press("Use Percentage#2");
                 EXPECT_EQ(dialog.value("Discount#2"), "0.00");
                 EXPECT_EQ(dialog.value("Percentage 3#2"), "0.00");
                 dialog.type("Discount Amount#2", "-2500");
                 // Compared as a string_view, since == on two char pointers would compare
                 // addresses. Only the line of type N is refused; the one of type T keeps its
                 // -2,500.00.
                 if (lineType == std::string_view{"N"})
                     dialog.expectMessage("Warning", "The number cannot be negative.");
                 EXPECT_EQ(dialog.value("Discount Amount#2"), amount) << lineType;
                 dialog.press("E&xit");
             });
        EXPECT_EQ(line.DiscPct_, 0);
        EXPECT_EQ(line.DiscPct, 0_d);
        EXPECT_EQ(line.DiscPct3, 0_d);
    }
}

TEST_F(LineDialogs, ChangePriceRightsAreTheDialogsOwnForEachKindOfLine)
{
    // Each dialog looks up rights under its own access name: the first loses one right and still
    // opens, the second loses Access and does not open at all.
    withhold("ChangePrice", "FlagDisc");
    withhold("ChangePriceSRet", "Access");
    as("CLERK");
    // With percentages already chosen the discount field is open, although the box that switches
    // the kind is locked.
    line.DiscPct_ = 1;
    open(changePriceOfShipment(), [&](Screen dialog) {
        // The kind of discount stays, but what it enables may still change.
        EXPECT_FALSE(dialog.isEnabled("Use Percentage#2"));
        dialog.type("Discount#2", "12.5");
        dialog.press("E&xit");
    });
    EXPECT_EQ(line.DiscPct, 12.5_d);

    // Called directly and not through open, because no dialog appears that a script could work.
    // The request therefore has to be set by hand.
    GLOBALREQUEST = WindowRequest::Change;
    CHANGEPRICESRET2(2000000, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(GLOBALRESPONSE, WindowResponse::Cancelled);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().caption, "Access Denied");
    messages().clear();
    // Still the value from the first dialog, so the refused one touched nothing.
    EXPECT_EQ(line.DiscPct, 12.5_d);
}

TEST_F(LineDialogs, ChangeUnitOfAnOutgoingLineHoldsItWithinStockAndOrderByTheMinusStockRule)
{
    // 24 pieces on hand and 36 ordered; a box holds 12 pieces.
    struct Case {
        short allowNegative;
        const char* boxes;
        const char* refusal;
    };
    // With rule 0 the stock counts: 2 boxes are 24 pieces and fit, 2.5 boxes are 30 and do not.
    constexpr auto notInStock =
        "Item's quantity in this location is not enough.|Maximum available quantity = 24 PCS";
    // Rules 0 and 1 both hold to the order: 3 boxes are exactly 36 pieces and pass, 3.01 are 36.12
    // and fail. At 4 boxes, or 48 pieces, stock and order are both exceeded and the order is what
    // gets reported. Under rule 7 even 40 boxes, or 480 pieces, go through.
    constexpr auto beyondOrder = "Maximum quantity order = 36 PCS";
    const Case cases[] = {
        {0, "2", nullptr}, {0, "2.5", notInStock},   {0, "4", beyondOrder}, {1, "2.5", nullptr},
        {1, "3", nullptr}, {1, "3.01", beyondOrder}, {7, "40", nullptr},
    };
    for (const auto& [allowNegative, boxes, refusal] : cases) {
        penLine("PCS", 6_d);
        // The 36 is the quantity ordered and the 24 the stock, both in pieces, whatever unit is
        // chosen in the dialog.
        open([&] { CHANGEUNITIDOUT(allowNegative, 36, 24, "BOX12", "PCS"); },
             [&](Screen dialog) {
                 EXPECT_EQ(dialog.value("Qty:"), "6.00");
                 EXPECT_EQ(dialog.value("Unit ID:"), "PCS");
                 dialog.chooseEntry("Unit ID:", "BOX");
                 // Choosing another unit converts the quantity: 6 pieces are half a box.
                 EXPECT_EQ(dialog.value("Qty:"), "0.50");
                 dialog.type("Qty:", boxes);
                 if (refusal) {
                     dialog.expectMessage("Warning", refusal);
                     EXPECT_EQ(dialog.value("Qty:"), "0.00") << boxes;
                     EXPECT_TRUE(dialog.hasFocus("Qty:"));
                     // The answer is set before the press, since the question comes up while
                     // Cancel is being handled.
                     answer(Button::Yes);
                     dialog.press("Cancel");
                     dialog.expectMessage("Cancel", "Are you sure you want to cancel?");
                 } else {
                     dialog.press("OK");
                 }
             });
        if (refusal) {
            // Cancel leaves the line as the form held it.
            EXPECT_EQ(line.ShippingUnit, "");
            EXPECT_EQ(line.ShippingQty, 0_d);
        } else {
            EXPECT_EQ(line.ShippingUnit, "BOX");
            // The line's own unit is the piece here, so both quantities agree: 2.5 boxes make 30
            // in each.
            EXPECT_EQ(line.QT, Decimal::parse(boxes) * 12_d) << boxes;
            EXPECT_EQ(line.Qty, Decimal::parse(boxes) * 12_d) << boxes;
        }
    }
}

TEST_F(LineDialogs, ChangeUnitSetsTheLinesOwnQuantityAndItsInventoryQuantity)
{
    // One box on the line; 18 pieces typed make a box and a half.
    penLine("BOX", 1_d);
    open([] { CHANGEUNITIDOUT(0, 36, 24, "BOX12", "PCS"); },
         [&](Screen dialog) {
             EXPECT_EQ(dialog.title(), "Change Unit");
             dialog.chooseEntry("Unit ID:", "PCS");
             // The one box on the line, shown as pieces.
             EXPECT_EQ(dialog.value("Qty:"), "12.00");
             dialog.type("Qty:", "18").press("OK");
         });
    EXPECT_EQ(line.ShippingUnit, "PCS");
    EXPECT_EQ(line.ShippingQty, 18_d);
    // QT stays in the line's unit, 18 / 12 = 1.5 boxes, while Qty is in pieces.
    EXPECT_EQ(line.QT, 1.5_d);
    EXPECT_EQ(line.Qty, 18_d);
    // The stored line still has its old quantity: this dialog, too, leaves saving to the form.
    EXPECT_EQ(reload(line).QT, 1_d);
    // A line that is only shown: OK closes the dialog and changes nothing.
    penLine("BOX", 1_d);
    // penLine does not set Qty, so its value is noted here to compare with later.
    const Amount inventoryQuantity = line.Qty;
    const auto viewed = open([] { CHANGEUNITIDOUT(0, 36, 24, "BOX12", "PCS"); },
                             [&](Screen dialog) {
                                 EXPECT_TRUE(dialog.isReadOnly("Qty:"));
                                 dialog.press("OK");
                             },
                             WindowRequest::View);
    // OK on a line that is only shown counts as cancelled, so the caller can tell that nothing was
    // changed.
    EXPECT_EQ(viewed, WindowResponse::Cancelled);
    EXPECT_EQ(line.QT, 1_d);
    EXPECT_EQ(line.Qty, inventoryQuantity);
}

TEST_F(LineDialogs, ChangeUnitOfAnIncomingLineTakesBackNoMoreThanIsReturnable)
{
    // Gives the quantity in this dialog four decimals. Its label is "Qty :" with a space, unlike
    // that of the outgoing dialog.
    setConfig("IN_QtyFormat4", "4");
    penLine("BOX", 1_d);
    open([] { CHANGEUNITIDIN(12, "BOX12", "PCS"); },
         [&](Screen dialog) {
             EXPECT_EQ(dialog.value("Qty :"), "1.0000");
             // 1.25 boxes are 15 pieces, more than the 12 that may come back; one box is exactly
             // 12 and passes.
             dialog.type("Qty :", "1.25");
             dialog.expectMessage("Warning", "Receive quantity larger than order quantity (12 PCS)");
             EXPECT_EQ(dialog.value("Qty :"), "0.0000");
             dialog.type("Qty :", "1").press("OK");
         });
    EXPECT_EQ(line.QT, 1_d);
    EXPECT_EQ(line.Qty, 12_d);

    // Two boxes typed and OK pressed at once, by its key or by the mouse: the warning keeps the dialog
    // open, and the line its box.
    for (const bool byKey : {true, false}) {
        open([] { CHANGEUNITIDIN(12, "BOX12", "PCS"); },
             [&](Screen dialog) {
                 // Sent as single keys, so that the quantity is still being edited when OK is
                 // pressed. Two boxes are 24 pieces, so OK has to check the field first and must
                 // not close on the old value.
                 dialog.focus("Qty :").key("Ctrl+A").key("2");
                 if (byKey)
                     dialog.key("Ctrl+Return");
                 else
                     dialog.press("OK");
                 dialog.expectMessage("Warning", "Receive quantity larger than order quantity (12 PCS)");
                 EXPECT_TRUE(dialog.window().isOpen()) << byKey;
                 EXPECT_TRUE(dialog.hasFocus("Qty :"));
                 // Leaves by Cancel, so the box and the 12 pieces from the first dialog must still
                 // be on the line.
                 dialog.press("Cancel").expectMessage("Cancel", "Are you sure you want to cancel?");
             });
        EXPECT_EQ(line.QT, 1_d);
        EXPECT_EQ(line.Qty, 12_d);
    }
}

TEST_F(LineDialogs, TrailerOfAShipmentUsesAnotherSuppliersAccountOnlyWhenTicked)
{
    open(FINTRAILERTYPE, [&](Screen dialog) {
        EXPECT_EQ(dialog.title(), "Update Trailer Type");
        EXPECT_FALSE(dialog.isVisible(" Use Other Supplier"));
        EXPECT_FALSE(dialog.isVisible("Supplier ID:"));
        // For this kind of document the inventory account is not among the choices, and choosing a
        // missing entry throws.
        EXPECT_THROW(dialog.chooseEntry("Trailer Type:", "Use Inventory Account"), std::logic_error);
        dialog.chooseEntry("Trailer Type:", "Use AP Temporary Account from Other Supplier");
        // The fields open in two steps: the trailer type brings the tick box, and only the tick
        // brings the supplier.
        EXPECT_TRUE(dialog.isVisible(" Use Other Supplier"));
        EXPECT_FALSE(dialog.isVisible("Supplier ID:"));
        dialog.press(" Use Other Supplier");
        EXPECT_TRUE(dialog.isVisible("Supplier ID:"));
        // A supplier that is not on file is dropped without a word.
        dialog.type("Supplier ID:", "S999");
        EXPECT_EQ(dialog.value("Supplier ID:"), "");
        // Small letters are accepted, and the line gets the ID as S002.
        dialog.type("Supplier ID:", "s002");
        EXPECT_EQ(dialog.value("Supplier Name"), "PT Lintas Selat Kargo");
        dialog.press("E&xit");
    });
    // The types are stored as numbers: 0 is Normal, 1 the inventory account and 2 the temporary
    // account.
    EXPECT_EQ(line.TrailerType, 2);
    EXPECT_EQ(line.ReserveID, "S002");
}

TEST_F(LineDialogs, TrailerOnTheInventoryAccountNeedsItsSupplierAndNormalDropsIt)
{
    // Changed in the buffer only; with this code the dialog does offer the inventory account.
    header.TransCode = 1;
    // Renames the supplier field, so the script has to look for it under the new label.
    setConfig("QJ_ReserveIDLabel", "Carrier ID:");
    open(FINTRAILERTYPE, [&](Screen dialog) {
        dialog.chooseEntry("Trailer Type:", "Use Inventory Account");
        EXPECT_TRUE(dialog.isVisible("Carrier ID:"));
        // Without a supplier the inventory account is incomplete, so the exit is refused and the
        // focus goes to the missing field.
        dialog.press("E&xit");
        EXPECT_TRUE(dialog.window().isOpen());
        EXPECT_TRUE(dialog.hasFocus("Carrier ID:"));
        // The button opens a second window on top of this one, and the inner script works it
        // before the outer one goes on.
        dialog.press("...", [&](Screen picker) { picker.choose("S001").press("&Select"); });
        EXPECT_EQ(dialog.value("Carrier ID:"), "S001");
        EXPECT_EQ(dialog.value("Supplier Name"), "PT Kertas Lestari Indah");
        dialog.press("E&xit");
    });
    EXPECT_EQ(line.TrailerType, 1);
    EXPECT_EQ(line.ReserveID, "S001");

    // Switched to the temporary account, the supplier shows no longer and is not kept behind the clerk.
    open(FINTRAILERTYPE, [&](Screen dialog) {
        EXPECT_TRUE(dialog.isVisible("Carrier ID:"));
        dialog.chooseEntry("Trailer Type:", "Use AP Temporary Account from Other Supplier");
        dialog.press("E&xit");
    });
    EXPECT_EQ(line.TrailerType, 2);
    // The box for another supplier was not ticked, so S001 from the dialog before must not stay on
    // the line unseen.
    EXPECT_EQ(line.ReserveID, "");

    // Put back by hand, because the last dialog emptied it and Normal needs something to drop.
    line.ReserveID = "S001";
    open(FINTRAILERTYPE, [&](Screen dialog) {
        dialog.chooseEntry("Trailer Type:", "Normal");
        EXPECT_FALSE(dialog.isVisible(" Use Other Supplier"));
        dialog.press("E&xit");
    });
    EXPECT_EQ(line.TrailerType, 0);
    EXPECT_EQ(line.ReserveID, "");
}

TEST_F(LineDialogs, TrailerOfAnApprovedDocumentIsShownButNotChanged)
{
    line.TrailerType = 2;
    line.ReserveID = "S002";
    // Approval in the header buffer is enough to lock the fields; nothing has to be stored for it.
    header.Approved = 1;
    open(FINTRAILERTYPE, [&](Screen dialog) {
        EXPECT_FALSE(dialog.isEnabled("Trailer Type:"));
        EXPECT_FALSE(dialog.isEnabled("Supplier ID:"));
        EXPECT_FALSE(dialog.isEnabled("..."));
        // The tick box stays open even on an approved document; the type, the supplier and its
        // picker do not.
        EXPECT_TRUE(dialog.isEnabled(" Use Other Supplier"));
        EXPECT_EQ(dialog.value("Supplier Name"), "PT Lintas Selat Kargo");
        dialog.press("E&xit");
    });
    EXPECT_EQ(line.ReserveID, "S002");

    // A supplier since removed from file stays on the line, without a name.
    header.Approved = 0;
    // A supplier typed in is dropped when it is not on file, as S999 is above. One that the line
    // already had is left alone by opening and closing the dialog.
    line.ReserveID = "S998";
    open(FINTRAILERTYPE, [&](Screen dialog) {
        EXPECT_EQ(dialog.value("Supplier ID:"), "S998");
        EXPECT_EQ(dialog.value("Supplier Name"), "");
        dialog.press("E&xit");
    });
    EXPECT_EQ(line.ReserveID, "S998");
}

TEST_F(LineDialogs, TaxDetailsListTheTaxesOfTheLineAlone)
{
    // 10 % and 20 % of 2,000,000.
    open(TINTRANSTAXDTL, [&](Screen list) {
        EXPECT_EQ(list.title(), "Inventory Tax Details");
        EXPECT_THAT(list.rows(), ElementsAre("PPN|200,000.0000", "PPNBM|400,000.0000"));
    });
    // No taxes are kept for a second line, so an empty list shows that the line number is part of
    // the filter.
    line.LineNo = 2;
    open(TINTRANSTAXDTL, [&](Screen list) { EXPECT_THAT(list.rows(), IsEmpty()); });
}

TEST_F(LineDialogs, CalculatorDividesTheHomeAmountByTheChosenRate)
{
    // A dollar is worth 15,000 rupiah in the document's rate period.
    open([] { UNITCOST_CALC("", 0); },
         [&](Screen calculator) {
             EXPECT_EQ(calculator.value("Rate ID:"), "2");
             EXPECT_THAT(calculator.rows(), ElementsAre("IDR|1.00", "USD|15,000.00"));
             // There is no amount yet, so there is nothing to convert.
             EXPECT_FALSE(calculator.isEnabled("Convert"));
             // A currency chosen before the amount leaves the button off until it is chosen again.
             calculator.chooseEntry("convert into", "USD");
             calculator.type("Amount in IDR:", "1000000");
             EXPECT_FALSE(calculator.isEnabled("Convert"));
             calculator.chooseEntry("convert into", "USD");
             // Once a currency is chosen the list shows only its rate.
             EXPECT_THAT(calculator.rows(), ElementsAre("USD|15,000.00"));
             calculator.press("Convert");
             EXPECT_EQ(calculator.value("Converted Into"), "USD");
             // 1,000,000 / 15,000 is 66.666..., shown with two decimals here but put on the line
             // with four, as 66.6667.
             EXPECT_EQ(calculator.value("Unit Price"), "66.67");
             calculator.press("E&xit");
         });
    EXPECT_EQ(line.UnitPrice, 66.6667_d);

    open([] { UNITCOST_CALC("", 0); },
         [&](Screen calculator) {
             // Clear acts on the line at once, and Cancel afterwards does not bring the old price
             // back.
             calculator.press("Clear");
             EXPECT_EQ(calculator.value("Unit Price"), "0.00");
             EXPECT_EQ(calculator.value("Amount in IDR:"), "0.00");
             calculator.press("Cancel");
         });
    EXPECT_EQ(line.UnitPrice, 0_d);
}

TEST_F(LineDialogs, CalculatorLeavesThePriceAloneWithoutARateToDivideBy)
{
    // Two ways to have no usable rate: EUR gets a rate of zero and SGD gets no rate at all. Both
    // must end in the same warning and not in a division.
    execute("INSERT INTO QJCURRENCY VALUES ('EUR', 'Euro'), ('SGD', 'Singapore dollar')");
    execute("INSERT INTO QJXRATE (XRPeriod, Ccy1, Ccy2, Rate) VALUES (2, 'IDR', 'EUR', 0)");
    // Makes the calculator show the unit price with four decimals.
    setConfig("IN_QtyFormat1", "4");
    for (const auto* currency : {"EUR", "SGD"})
        open([] { UNITCOST_CALC("", 0); },
             [&](Screen calculator) {
                 calculator.type("Amount in IDR:", "1000000").chooseEntry("convert into", currency);
                 calculator.press("Convert");
                 calculator.expectMessage("Warning",
                                          std::string{currency} + " has no rate in period 2 to convert by.");
                 EXPECT_EQ(calculator.value("Unit Price"), "2,000,000.0000");
                 EXPECT_EQ(calculator.value("Converted Into"), "");
             });
    EXPECT_EQ(line.UnitPrice, 2000000_d);

    // A line whose document is not stored finds no period, and so no rates.
    line.Sys = 0;
    open([] { UNITCOST_CALC("", 0); },
         [&](Screen calculator) {
             EXPECT_EQ(calculator.value("Rate ID:"), "0");
             EXPECT_THAT(calculator.rows(), IsEmpty());
         });
}

TEST_F(LineDialogs, LineRemarksAreNumberedPerLineAndLockedWithThePostedDocument)
{
    // A new remark takes its key from these globals, so they must name the line before the form is
    // opened.
    GLO.SITEID = header.SiteID;
    GLO.SYS = header.Sys;
    GLO.LINENO = line.LineNo;
    GLO.APP = "IN";
    header.Approved = 1; // approval does not lock the remarks
    for (const auto* text : {"Wrap the armrests", "Deliver to the 5th floor"})
        open(
            FINADDREMARKSDTL,
            [&](Screen form) {
                EXPECT_EQ(form.title(), "Record Will Be Added");
                form.type("Remarks:", text).press("OK");
            },
            WindowRequest::Insert);
    // Asks the database and not the buffer, because the form saves by itself. Each row reads as
    // line, number and text, as in "1 2 Deliver to the 5th floor"; the numbers 1 and 2 were given
    // by the form.
    const auto remarksOfLine = [&] {
        return queryRows("SELECT LineNo || ' ' || Number || ' ' || Remarks FROM QJADDITIONALREMARKSDETAIL "
                         "WHERE SiteID = $1 AND Sys = $2 AND App = 'IN' ORDER BY Number",
                         header.SiteID, header.Sys);
    };
    EXPECT_THAT(remarksOfLine(), ElementsAre("1 1 Wrap the armrests", "1 2 Deliver to the 5th floor"));

    auto& remark = buffer<QJADDITIONALREMARKSDETAIL>();
    // Deleting, viewing and changing work on the record in the buffer, so the wanted remark is
    // fetched first.
    remark.fetch(header.SiteID, header.Sys, 1, "IN", 2);
    open(
        FINADDREMARKSDTL,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "");
            form.press("OK");
        },
        WindowRequest::Delete);
    EXPECT_THAT(remarksOfLine(), ElementsAre("1 1 Wrap the armrests"));

    // A remark that is only shown is left by OK as well, unchanged.
    remark.fetch(header.SiteID, header.Sys, 1, "IN", 1);
    open(
        FINADDREMARKSDTL,
        [&](Screen form) {
            EXPECT_EQ(form.title(), "View Record");
            EXPECT_TRUE(form.isReadOnly("Remarks:"));
            form.press("OK");
        },
        WindowRequest::View);
    EXPECT_THAT(remarksOfLine(), ElementsAre("1 1 Wrap the armrests"));

    remark.fetch(header.SiteID, header.Sys, 1, "IN", 1);
    for (const auto lock : {"posted", "void", "closed period"}) {
        // Both records are read again so that the lock of the round before is gone and each one is
        // tested alone.
        header.reload();
        period.reload();
        if (lock == std::string_view{"posted"}) header.Posted = 1;
        if (lock == std::string_view{"void"}) header.Void_ = 1;
        if (lock == std::string_view{"closed period"}) period.Closed = 2;
        // No request is given here, and the title shows that the form then opens for a change.
        open(FINADDREMARKSDTL, [&](Screen form) {
            EXPECT_EQ(form.title(), "Record Will Be Changed");
            EXPECT_FALSE(form.isEnabled("OK")) << lock;
        });
    }
}

} // namespace
} // namespace kestramole
