/*
 * Lists the inventory documents that wait for the login's approval, shows the highlighted one in
 * detail and approves one or all. Highlighting drives the window: takeNewSelection compares the
 * document's key with shownDocument and, when it differs, buildPanes reads totals and rates and
 * shows the panes of that kind. The joined record buffers are the shared state from which entries,
 * helpers and viewers read. Approving first asks the database for a refusal and checks that the
 * approval set is still the one read with the panes; resetting shownDocument forces the panes to
 * be built anew.
 */
#include "platform/access/user.h"
#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/suite/settings.h"
#include "platform/ui/browse.h"
#include "platform/ui/rights.h"
#include "platform/ui/translator.h"
#include "records/APSUPPLIER.h"
#include "records/ARCUSTOMER.h"
#include "records/ARCUSTOMER2.h"
#include "records/ARCUSTOMER3.h"
#include "records/ARCUSTOMER4.h"
#include "records/ARSALESREP.h"
#include "records/GLCOA.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/INTRANSHDRAPPROVAL.h"
#include "records/QJADDITIONALREMARKS.h"
#include "records/QJHEADER1.h"
#include "records/QJHEADER2.h"
#include "records/QJHEADER3.h"
#include "records/QJHEADER4.h"
#include "records/QJPROJECTS.h"
#include "records/QJSETUP.h"
#include "records/QJTRTYPE.h"
#include "records/QJXRATE.h"
#include "records/QJXRPERIOD.h"
#include "records/QJXRPERIODTAX.h"
#include "records/VINTRANSDTLQTYCALC.h"
#include "records/VSUMINTRANSDTL.h"
#include "src/approvals/approvals.h"
#include "src/returns/returns.h"
#include "src/shared/server_calls.h"

#include <algorithm>
#include <optional>
#include <set>

namespace kestramole::approvals {
namespace {

// Asked when the panes are built and again before an approval; two different answers mean that the
// set changed in between.
const Sql approvalSetInForce{"SELECT GetPK_Approval($1, $2, 'IN')"};
// Answers one row: the number of the check that refuses, and the text to show with it.
const Sql refusalOfApproval{"SELECT Step, Message FROM pending_approval_refusal($1, $2, $3)"};
// EXISTS yields a row either way, so an account without cost centres is a plain false and not an
// empty answer.
const Sql costCentresOfAccount{"SELECT EXISTS (SELECT FROM GLCOACCDTL WHERE COA_ID = $1)"};
const Sql postCostSimulation{"SELECT IN_PostingCS($1, $2, $3, $4, $5, $6, $7)"};
// An answer of 1 means that rates are missing and the journal must not be posted.
const Sql ratesMissing{"SELECT IN_CheckXRRateGL($1, $2, $3, $4)"};
// The nine values go in the order that approveEverything passes them: two sites, two entities, the
// period, the login, the date, the search pattern and the column number.
const Sql approveAll{"SELECT IN_ApproveAll($1, $2, $3, $4, $5, $6, $7, $8, $9)"};
const Sql conversionSideTotal{"SELECT conversion_side_total($1, $2, $3, $4, $5)"};

// The line codes of a conversion's two sides.
constexpr short issuedComponent = 8;
// These two code lines, not documents. The same 7 in a header's TransCode stands for a whole
// conversion, so the record that a code is read from matters.
constexpr short receivedProduct = 7;

// Approvers of a set that takes no turns may always approve: only a sequential set asks whose turn it is.
const SqlCondition pendingForLogin{
    "(NOT EXISTS (SELECT FROM QJAPPROVALSETDTL s WHERE s.PK = $5 AND s.Sequential = 1)"
    " OR QJ_AllowedToApprove($1, $2, 'IN', $3, $4) = 1)"};
// Flags are never null. Compared as plainly as this, the server can tell from its statistics how few
// documents are open, and reads them by the indexes of open documents and approvals.
const SqlCondition isZero{"$1 = 0"};

/// How each check of an approval tells its refusal; the database names the check.
struct RefusalShown {
    int check;
    const char* caption;
    Icon icon;
};

// refuseApproval finds a row by its check number, so the order of the rows is free and 16 may
// stand before 11. A new check in the database needs a row here, from which its caption and icon
// are taken.
constexpr RefusalShown refusalCaptions[] = {
    {1, "Warning", Icon::Stop},        {2, "Warning", Icon::Stop},         {3, "Warning", Icon::Stop},
    {4, "Warning", Icon::Stop},        {5, "Warning", Icon::Stop},         {6, "Warning", Icon::Stop},
    {7, "Warning", Icon::Exclamation}, {8, "Warning", Icon::Exclamation},  {9, "Warning", Icon::Exclamation},
    {10, "Warning", Icon::Stop},       {16, "Warning", Icon::Exclamation}, {11, "Warning", Icon::Stop},
    {12, "Warning", Icon::Stop},       {13, "Error", Icon::Stop},          {14, "Warning", Icon::Stop},
    {15, "Warning", Icon::Stop},
};
// The check after which a changed approval set is told, before the extra fields that are cost centres.
constexpr int lastCheckBeforeSetChange = 14;

/// The name under which the list shows a kind of document.
struct KindName {
    // Kept in English; shownName translates it when it goes into the window.
    std::string shown;
};

/// How many characters the list's fields of a kind's or a method's name hold.
constexpr int nameWidth = 20;

/// A name that the list writes into one of those fields, in the user's language; a translation longer
/// than the field keeps the English name, which always fits.
std::string shownName(std::string_view english)
{
    // The length is counted in characters, as Text<nameWidth> counts it. Assigning a longer text
    // to transName or calculation would throw ValueError while the panes are being built.
    auto shown = moduleTranslator().translate(english);
    return characterCount(shown) <= nameWidth ? shown : std::string{english};
}

// Most codes name a kind by themselves, but 7 also needs the budget flag and 20 the ro value: 7
// with budget 1 is a cost simulation, 20 with ro 2 an inter-site receipt. Other combinations
// answer nothing, and showKind then leaves the window as it is.
std::optional<KindName> kindName(short transCode, short budget, short ro)
{
    switch (transCode) {
    case 1: return KindName{"Receipt"};
    case 2: return KindName{"Purchase Return"};
    case 3: return KindName{"Shipment"};
    case 4: return KindName{"Sales Return"};
    case 5: return KindName{"Debit Adjustment"};
    case 6: return KindName{"Credit Adjustment"};
    case 7: return KindName{budget == 1 ? "Cost Simulation" : "Item Conversion"};
    case 20:
        if (ro == 0) return KindName{"Location Transfer"};
        if (ro == 1) return KindName{"Inter Site Transfer"};
        if (ro == 2) return KindName{"Inter Site Receipt"};
        return {};
    default: return {};
    }
}

// The buffers and shown values stand first because the controls below take references to them, and
// members are built in the order of their declaration. The rights and the panes follow the
// controls that they name.
class PendingApprovalList : public ListWindow {
public:
    PendingApprovalList() : ListWindow{"TINApproval", "Pending Transaction Approval for User"} {}

private:
    // The list runs over approval rows, one approver's turn at a document, and not over documents;
    // the header and its master records are joined to each row.
    INTRANSHDRAPPROVAL& approval = buffer<INTRANSHDRAPPROVAL>();
    INTRANSHDR& header = buffer<INTRANSHDR>();
    ARSALESREP& rep = buffer<ARSALESREP>();
    QJPROJECTS& project = buffer<QJPROJECTS>();
    GLCOA& account = buffer<GLCOA>();
    APSUPPLIER& supplier = buffer<APSUPPLIER>();
    QJXRPERIODTAX& taxPeriod = buffer<QJXRPERIODTAX>();
    QJXRPERIOD& ratePeriod = buffer<QJXRPERIOD>();
    // A document can name four different customers, so each role has a buffer of its own; with one
    // shared buffer the last join would overwrite the others.
    ARCUSTOMER4& sellTo = buffer<ARCUSTOMER4>();
    ARCUSTOMER3& billTo = buffer<ARCUSTOMER3>();
    ARCUSTOMER2& taxTo = buffer<ARCUSTOMER2>();
    ARCUSTOMER& shipTo = buffer<ARCUSTOMER>();
    QJTRTYPE& type = buffer<QJTRTYPE>();
    INTRANSDTL& line = buffer<INTRANSDTL>();
    VINTRANSDTLQTYCALC& priced = buffer<VINTRANSDTLQTYCALC>();
    VSUMINTRANSDTL& totals = buffer<VSUMINTRANSDTL>();

    // What the panes show of the highlighted document, and which document that is.
    std::optional<std::pair<std::string, int>> shownDocument;
    // The set as the approver saw it. approve goes on only while the server still answers the same
    // one.
    int approvalSetAtShow = 0;
    Text<nameWidth> transName;
    Text<20> taxDescription;
    Text<nameWidth> calculation;
    // The four rates are looked up by readRates for the commercial and the tax period; the header
    // holds only the periods and the currency.
    double stdRateCom = 0;
    double currRateCom = 0;
    double stdRateTax = 0;
    double currRateTax = 0;
    // Set to 1 whenever its check box is shown. It is never set back, because the box is hidden
    // for documents that copy nothing.
    short copiedFromSimulation = 0;
    short usesProject = 0;
    Amount conversionTotal;
    // Filled at the first Opened event and emptied in kill. Its presence tells whether
    // SETCOUNTPENDAPPROVAL(true) has run and still needs its counterpart.
    std::optional<CountedWindow> counted;

    // The joins bring the header and its master records with each row, so the panes need few
    // fetches of their own. The order of the columns is part of the call to approveAll, which gets
    // the sorted column as 1 for the date, 2 for the number and 3 for the manual reference.
    Browse pending{
        approval,
        {
            .name = "SQL1",
            .joins =
                {
                    {&header, same(header.SiteID, approval.SiteID) && same(header.Sys, approval.Sys)},
                    {&rep, same(rep.SalesRepID, header.SalesRepID)},
                    {&project, same(project.ProjectID, header.ProjectID)},
                    {&account, same(account.COAID, header.CounterCOAID)},
                    {&supplier, same(supplier.SuppID, header.SuppID)},
                    {&taxPeriod, same(taxPeriod.XRPeriod, header.XRPeriodTax)},
                    {&ratePeriod, same(ratePeriod.XRPeriod, header.XRPeriod)},
                    {&sellTo, same(sellTo.CustID, header.CustSellTo)},
                    {&billTo, same(billTo.CustID, header.CustBillTo)},
                    {&taxTo, same(taxTo.CustID, header.CustTaxTo)},
                    {&shipTo, same(shipTo.CustID, header.CustShipTo)},
                    {&type, same(type.TrType, header.TrType)},
                },
            .columns =
                {
                    {"Date", header.TrDate, "@d6-", 44},
                    {"Transaction No", header.TrNo, "@s15", 45},
                    {"ManualRef", header.TrManualRef, "@s25", 100},
                },
        }};

    // One list serves the lines of every kind of document. The widths given here are only the
    // start: showTotals and showConversionSide set them again for the kind or side in view, with 0
    // for a column that it does not use.
    Browse lines{line,
                 {
                     .name = "SQL2",
                     .joins = {{&priced, same(priced.SiteID, line.SiteID) && same(priced.Sys, line.Sys) &&
                                             same(priced.LineNo, line.LineNo)}},
                     .columns =
                         {
                             {"No", line.LineNo, "@n-14", 26},
                             {"Item ID", line.ItemID, "@s30", 63},
                             {"Description", line.Description, "@s255", 100},
                             {"Qty", priced.QtyCalc, "@n-25.4", 45},
                             {"Unit", priced.UnitCalc, "@s10", 20},
                             {"QT", line.QT, "@n25.4", 45},
                             {"Unit", line.UnitID, "@s5", 20},
                             {"Inv Qty", line.Qty, "@n25.4", 40},
                             {"Unit Price", line.UnitPrice, "@n-25.4", 60},
                             {"COGS", line.COGSUnit, "@n-25.4", 100},
                             {"COGS 2", line.COGSUnit2, "@n-25.4", 100},
                             {"Taxable", line.Taxable, "@n21.2", 60},
                             {"Gross Amt", line.GrossAmt, "@n-21.2", 75},
                             {"Disc Amt", line.DiscAmt, "@n-21.2", 60},
                             {"Pct %", line.DiscPct, "@n10.4", 46},
                         },
                     .filter = never(),
                 }};

    QJADDITIONALREMARKS& remark = buffer<QJADDITIONALREMARKS>();
    // Filled by buildPanes alone; until a document is highlighted the never() filter keeps it
    // empty.
    Browse remarks{
        remark,
        {
            .name = "SQL5",
            .columns = {{"No", remark.Number, "@n-14", 20}, {"Remarks", remark.Remarks, "@s255", 200}},
            .filter = never(),
        }};

    Entry kind{"", transName, "@s20", ReadOnly};
    TabSheet headerTabs;
    TabPage idPage{"&ID"};
    TabPage taxInvoicePage{"&Tax Invoice"};
    TabPage ratesPage{"&Exchange Rate"};
    TabPage customerPage{"&Customer"};
    TabPage shippingPage{"&Shipping Info"};
    TabPage headerNotePage{"&Header Note"};
    TabPage footerNotePage{"&Footer Note"};
    TabPage extraFieldsPage{"Extra Fields"};
    TabPage remarksPage{"Remarks"};
    // The company keeps a document's project on its ID page; this page is never shown.
    TabPage projectPage{"&Project", Hidden};

    // A conversion's lines are shown one side at a time: what went in, or what came out.
    TabSheet conversionSides;
    // The order of the two pages counts: showConversionSide takes page 1, counted from 0, for the
    // products.
    TabPage issuedPage{"Issued &Components"};
    TabPage receivedPage{"Products &Receipt"};

    Entry date{"Date:", header.TrDate, "@d6-", ReadOnly};
    Entry time{"", header.TrTime, "@t4", ReadOnly};
    Entry typeName{"Type:", type.Description, "@s30", ReadOnly};
    Entry number{"No:", header.TrNo, "@s15", ReadOnly};
    Entry manualRef{"Manual Ref. 1:", header.TrManualRef, "@s25", ReadOnly};
    Entry otherRef{"Other Ref. :", header.TrManualRef2, "@s25", ReadOnly};
    Entry rateID{"Rate ID:", header.XRPeriod, "@n-14", ReadOnly};
    Entry supplierID{"Supplier ID:", header.SuppID, "@s10", ReadOnly};
    Entry supplierName{"", supplier.SuppName, "@s20", ReadOnly};
    Entry supplierAddress{"", supplier.Address, "@s25", ReadOnly};
    Entry supplierCity{"", supplier.City, "@s25", ReadOnly};
    Entry billToID{"Bill To Customer:", header.CustBillTo, "@s10", ReadOnly};
    Entry billToName{"", billTo.CustName, "@s20", ReadOnly};
    Entry salesRepID{"Sales Rep.:", header.SalesRepID, "@s10", ReadOnly};
    Entry salesRepName{"", rep.Name_, "@s20", ReadOnly};
    Entry currency{"Currency:", header.CurrencyID, "@s3", ReadOnly};
    Entry termsID{"TOP ID:", header.TOP_ID, "@s10", ReadOnly};
    Entry termsDays{"TOP days:", header.TOP_days, "@n-7", ReadOnly};
    Entry taxCalculation{"Tax Calculation:", taxDescription, "@s20", ReadOnly};
    Entry contraAccountID{"Contra Account ID:", header.CounterCOAID, "@n-9", ReadOnly};
    Entry contraAccountCode{"", account.Code, "@s12", ReadOnly};
    Entry contraAccountName{"", account.LongDesc, "@s25", ReadOnly};
    CheckBox manualCalculation{"Manual Calculation", header.ManualCalc_, ReadOnly};
    Entry fromLocation{"From Location:", header.LocationID, "@s10", ReadOnly};
    Entry toLocation{"To Location:", header.LocationID2, "@s10", ReadOnly};
    Entry calculationMethod{"Calculation:", calculation, "@s20", ReadOnly};
    Prompt orderPrompt{"Order No:"};
    Entry orderNo{"", header.OrderNo, "@s15", ReadOnly};
    Prompt projectPrompt{"Project ID:"};
    Entry projectID{"", header.ProjectID, "@s10", ReadOnly};
    Entry projectName{"", project.Description, "@s25", ReadOnly};

    // How a cost simulation prices its components and its products.
    Panel costSimulation{""};
    // An empty heading over the check boxes, which keeps them level with the price lists and terms
    // in the two columns beside them.
    Prompt pricedBy{""};
    Prompt simulationPriceID{"Price ID:"};
    Prompt simulationTerms{"TOP ID:"};
    CheckBox componentsFromPriceList{"Use Price List for Component", header.UsePLComp, ReadOnly};
    Entry componentPriceID{"", header.PriceID, "@s10", ReadOnly};
    Entry componentTerms{"", header.TOP_ID, "@s10", ReadOnly};
    CheckBox productsFromPriceList{"Use Price List for Product Receipt", header.UsePLReceipt, ReadOnly};
    Entry productPriceID{"", header.PriceIDReceipt, "@s10", ReadOnly};
    Entry productTerms{"", header.TOP_ID2, "@s10", ReadOnly};

    // A transfer that moves what a cost simulation planned, to the simulation's project.
    CheckBox copyFromSimulation{"Copy from Cos Simulation", copiedFromSimulation, ReadOnly};
    Panel simulationCopy{""};
    // A transfer keeps the number of its cost simulation in the header's invoice number;
    // showSimulationCopy reads an empty one as no simulation.
    Entry simulationNo{"CS No:", header.InvoiceNo, "@s15", ReadOnly};
    // The same header field as in projectID and projectOnPage, shown here beside the simulation's
    // number.
    Entry simulationProject{"Project ID:", header.ProjectID, "@s10", ReadOnly};
    Entry simulationProjectName{"", project.Description, "@s25", ReadOnly};
    // For a transfer this header field is shown as a check box. As an account it appears only for
    // adjustments, codes 5 and 6, so the two uses never meet in one document.
    CheckBox noAutoDownload{"Do not auto-download", header.CounterCOAID, ReadOnly};

    CheckBox useProject{"Use Project?", usesProject, ReadOnly};
    Entry projectOnPage{"Project ID:", header.ProjectID, "@s10", ReadOnly};
    Entry projectOnPageName{"", project.Description, "@s25", ReadOnly};

    Entry taxToOnInvoice{"Customer Tax To:", header.CustTaxTo, "@s10", ReadOnly};
    Entry priceID{"Price ID:", header.PriceID, "@s10", ReadOnly};
    Entry termsOnInvoice{"TOP ID:", header.TOP_ID, "@s10", ReadOnly};
    Entry taxInvoiceNo{"Tax Invoice No:", header.TaxInvoiceNo, "@s25", ReadOnly};
    Entry taxInvoiceDate{"Tax Invoice Date:", header.TaxInvoiceDate, "@d6-", ReadOnly};
    Entry taxSubmitDate{"Tax Submit Date:", header.TaxSubmitDate, "@d6-", ReadOnly};

    Entry commercialPeriod{"Exchange Rate ID:", header.XRPeriod, "@n-14", ReadOnly};
    Entry commercialFrom{"Dates/Type:", ratePeriod.Date1, "@d6-", ReadOnly};
    Entry commercialTo{"to", ratePeriod.Date2, "@d6-", ReadOnly};
    Entry commercialType{"", ratePeriod.XRType, "@s5", ReadOnly};
    Entry commercialStandard{"Standard Exchange Rate:", stdRateCom, "@n-21.4", ReadOnly};
    Entry commercialCurrency{"Currency Rate:", currRateCom, "@n-21.4", ReadOnly};
    Panel taxRates{"Tax"};
    Entry taxRatePeriod{"Exchange Rate ID:", header.XRPeriodTax, "@n-14", ReadOnly};
    Entry taxFrom{"Dates/Type:", taxPeriod.Date1, "@d6-", ReadOnly};
    // The underscore keeps this entry apart from taxTo, the buffer of the customer who is taxed.
    Entry taxTo_{"to", taxPeriod.Date2, "@d6-", ReadOnly};
    Entry taxType{"", taxPeriod.XRType, "@s5", ReadOnly};
    Entry taxStandard{"Standard Exchange Rate:", stdRateTax, "@n-21.4", ReadOnly};
    Entry taxCurrency{"Currency Rate:", currRateTax, "@n-21.4", ReadOnly};

    Entry sellToID{"Sell To:", header.CustSellTo, "@s10", ReadOnly};
    Entry sellToName{"", sellTo.CustName, "@s25", ReadOnly};
    Entry shipToID{"Ship To:", header.CustShipTo, "@s10", ReadOnly};
    Entry shipToName{"", shipTo.CustName, "@s25", ReadOnly};
    Entry shipToAddress{"", shipTo.Address, "@s25", ReadOnly};
    Entry shipToCity{"", shipTo.City, "@s25", ReadOnly};
    Entry taxToID{"Tax To:", header.CustTaxTo, "@s10", ReadOnly};
    Entry taxToName{"", taxTo.CustName, "@s25", ReadOnly};

    Entry deliveryMethod{"Delivery Method:", header.DlvMtdID, "@s10", ReadOnly};
    Entry expectedDelivery{"Expected Delivery:", header.Expected_Dlv, "@d6-", ReadOnly};
    Entry expectedArrival{"Expected Arrival:", header.Expected_Arv, "@d6-", ReadOnly};
    TextBox shipToNote{"Ship To Note:", header.ShipToNote, ReadOnly};
    TextBox headerNote{"Header Note:", header.HeaderNote, ReadOnly};
    TextBox footerNote{"Footer Note:", header.FooterNote, ReadOnly};

    // The company's header extra fields, under the names it gave them, with their code lists' descriptions.
    QJSETUP setup;
    // These code lists are not among the list's joins; describeExtraFields fetches them for the
    // document whose panes are being built.
    QJHEADER1& code1 = buffer<QJHEADER1>();
    QJHEADER2& code2 = buffer<QJHEADER2>();
    QJHEADER3& code3 = buffer<QJHEADER3>();
    QJHEADER4& code4 = buffer<QJHEADER4>();
    Entry extra1{"", header.String1, "@s20", ReadOnly};
    Entry extra1Description{"", code1.Description, "@s30", ReadOnly};
    Entry extra2{"", header.String2, "@s20", ReadOnly};
    Entry extra2Description{"", code2.Description, "@s30", ReadOnly};
    Entry extra3{"", header.String3, "@s20", ReadOnly};
    Entry extra3Description{"", code3.Description, "@s30", ReadOnly};
    Entry extra4{"", header.String4, "@s20", ReadOnly};
    Entry extra4Description{"", code4.Description, "@s30", ReadOnly};
    Entry extraNumber{"", header.Numeric1, "@n-21.2", ReadOnly};
    Entry extraDate{"", header.Date1, "@d6-", ReadOnly};

    Panel totalsPanel{""};
    Entry gross{"Gross:", totals.GrossAmt, "@n-18.2", ReadOnly};
    Entry discountAndRounding{"Discount && Rounding", totals.DiscRnd, "@n-18.2", ReadOnly};
    Entry taxAmount{"Tax Amount:", totals.TaxAmt, "@n-18.2", ReadOnly};
    Entry netAmount{"Net Amount:", totals.NetAmt, "@n-18.2", ReadOnly};
    // Both captions are placeholders until init writes the two currencies into them.
    Entry cogs1{"COGS ( )", totals.COGS1, "@n-18.2", ReadOnly};
    Entry cogs2{"COGS ( )", totals.COGS2, "@n-18.2", ReadOnly};
    Entry totalAmount{"Total Amount:", conversionTotal, "@n-18.2", ReadOnly};

    Panel viewerButtons{""};
    PushButton costCentreButton{"&Cost Center", [this] { return viewCostCentres(); }};
    PushButton invoiceDiscountButton{"Invoice Discount", [this] { return viewInvoiceDiscount(); }};
    PushButton fromReceiptButton{"From Receipt:", [this] { return viewLinks(SELECTRECEIPTRETDTL_READONLY); }};
    PushButton fromShipmentButton{"From Shipment:", [this] { return viewLinks(SELECTSALESRETDTL_READONLY); }};
    PushButton approveButton{"Appro&ve", [this] { return approve(); }};
    PushButton approveAllButton{"Approve &All", [this] { return approveEverything(); }};

    // A right's number may stand in several entries: 1 covers the totals, the viewer buttons and
    // six columns of the lines. Because columns are narrowed through their widths, code that sets
    // such a width has to call rights.apply() afterwards.
    Rights rights{"TINApproval",
                  {
                      {1, "Price", hides(totalsPanel, viewerButtons)},
                      {1, "Price", narrows(lines, line.UnitPrice)},
                      {1, "Price", narrows(lines, line.COGSUnit)},
                      {1, "Price", narrows(lines, line.COGSUnit2)},
                      {1, "Price", narrows(lines, line.Taxable)},
                      {1, "Price", narrows(lines, line.GrossAmt)},
                      {1, "Price", narrows(lines, line.DiscAmt)},
                      {2, "ExtField1", hides(extra1, extra1Description)},
                      {3, "ExtField2", hides(extra2, extra2Description)},
                      {4, "ExtField3", hides(extra3, extra3Description)},
                      {5, "ExtField4", hides(extra4, extra4Description)},
                      {6, "ExtField5", hides(extraNumber)},
                      {7, "Approve", hides(approveButton)},
                      {8, "ApproveAll", hides(approveAllButton)},
                  }};

    /// The panes that a kind of document shows, by transaction code; the others hide them.
    struct Pane {
        std::vector<Control*> controls;
        // Transaction codes as in the header; a control is hidden for each code that is not in the
        // set.
        std::set<int> shownFor;
    };

    // Each control stands in one pane only, since showKind goes through the panes in order and a
    // second entry would undo the first. A shipment, code 3, thus shows the bill-to customer,
    // currency, terms, customer and shipping pages, tax rates and the discount button.
    const std::vector<Pane> panes{
        {{&supplierID, &supplierName, &supplierAddress, &supplierCity}, {1, 2}},
        {{&billToID, &billToName, &salesRepID, &salesRepName}, {3, 4}},
        {{&currency}, {1, 2, 3, 4}},
        {{&termsID, &termsDays, &taxCalculation}, {1, 2, 3, 4}},
        {{&contraAccountID, &contraAccountCode, &contraAccountName, &manualCalculation}, {5, 6}},
        {{&fromLocation, &toLocation}, {20}},
        {{&calculationMethod}, {7}},
        {{&customerPage}, {3, 4}},
        {{&shippingPage, &taxRates}, {1, 2, 3, 4}},
        {{&taxInvoicePage}, {20}},
        {{&invoiceDiscountButton}, {1, 2, 3, 4}},
        {{&costCentreButton}, {5, 6}},
        {{&fromReceiptButton}, {2}},
        {{&fromShipmentButton}, {4}},
        {{&conversionSides}, {7}},
    };

    Layout layout() override
    {
        // The controls of all kinds are placed together and hidden later, so some that never
        // appear together share a place, such as the buttons for receipts, code 2, and shipments,
        // code 4.
        return Column{
            Row{locator, clearLocator, Stretch{},
                Group{viewerButtons, {Row{costCentreButton, invoiceDiscountButton}}}, kind},
            Row{pending,
                Column{
                    Tabs{headerTabs,
                         {
                             Tab{idPage,
                                 {Row{Column{
                                          Row{date, time}, typeName, number, rateID,
                                          Row{supplierID, supplierName}, supplierAddress, supplierCity,
                                          Row{billToID, billToName}, Row{salesRepID, salesRepName},
                                          Group{costSimulation,
                                                {Row{Column{pricedBy, componentsFromPriceList,
                                                            productsFromPriceList},
                                                     Column{simulationPriceID, componentPriceID,
                                                            productPriceID},
                                                     Column{simulationTerms, componentTerms, productTerms}}}},
                                          copyFromSimulation,
                                          Group{simulationCopy,
                                                {simulationNo, Row{simulationProject, simulationProjectName},
                                                 noAutoDownload}}},
                                      Column{manualRef, otherRef, currency, Row{termsID, termsDays},
                                             taxCalculation, Row{contraAccountID, contraAccountCode},
                                             contraAccountName, manualCalculation,
                                             Row{fromLocation, toLocation}, calculationMethod,
                                             Row{orderPrompt, orderNo}, Row{projectPrompt, projectID},
                                             projectName, shipToAddress, shipToCity,
                                             Row{fromReceiptButton, fromShipmentButton}}}}},
                             Tab{taxInvoicePage,
                                 {taxToOnInvoice, priceID, termsOnInvoice, taxInvoiceNo, taxInvoiceDate,
                                  taxSubmitDate}},
                             Tab{ratesPage,
                                 {Group{"Commercial",
                                        {Row{commercialPeriod, commercialFrom, commercialTo, commercialType},
                                         Row{commercialStandard, commercialCurrency}}},
                                  Group{taxRates,
                                        {Row{taxRatePeriod, taxFrom, taxTo_, taxType},
                                         Row{taxStandard, taxCurrency}}}}},
                             Tab{customerPage,
                                 {Row{sellToID, sellToName}, Row{shipToID, shipToName},
                                  Row{taxToID, taxToName}}},
                             Tab{shippingPage,
                                 {deliveryMethod, expectedDelivery, expectedArrival, shipToNote}},
                             Tab{headerNotePage, {headerNote}},
                             Tab{footerNotePage, {footerNote}},
                             Tab{extraFieldsPage,
                                 {Row{extra1, extra1Description}, Row{extra2, extra2Description},
                                  Row{extra3, extra3Description}, Row{extra4, extra4Description}, extraNumber,
                                  extraDate}},
                             Tab{remarksPage, {remarks}},
                             Tab{projectPage, {useProject, Row{projectOnPage, projectOnPageName}}},
                         }},
                }},
            lines,
            // The side of a conversion stands beside what it is worth.
            Row{Tabs{conversionSides, {Tab{issuedPage, {}}, Tab{receivedPage, {}}}},
                Group{totalsPanel,
                      {Row{gross, discountAndRounding, taxAmount, netAmount, cogs1, cogs2, totalAmount}}},
                Stretch{}, approveButton, approveAllButton, insertButton, changeButton, deleteButton,
                selectButton, exitButton},
        };
    }

    // Does once what is the same for all documents: captions, number formats, the filter and the
    // names of the extra fields. What depends on a document waits for buildPanes.
    Answer init() override
    {
        for (auto* note : {&shipToNote, &headerNote, &footerNote}) note->lines = 4;
        componentPriceID.tip = "Price list of the components";
        componentTerms.tip = "Terms of the components";
        productPriceID.tip = "Price list of the products";
        productTerms.tip = "Terms of the products";
        setTitle("Inventory Pending Approval for User :",
                 " " + GLO.CURRENTLOGIN.str() + " / " + ds_CurrentName());
        const auto home = translatedWith("COGS ( {} )", GLO.CCY1.str());
        const auto second = translatedWith("COGS ( {} )", GLO.CCY2.str());
        cogs1.setCaption(home);
        cogs2.setCaption(second);
        // Columns count from 0 in the order of their declaration, so 9 and 10 are the two cost
        // columns. A column added before them shifts these numbers.
        lines.setColumnTitle(9, home);
        lines.setColumnTitle(10, second);
        lines.setColumnPicture(line.UnitPrice, GLO.PICTUREPRICE == 4 ? "@n-25.4" : "@n-21.2");
        // The fallback "4" makes four decimals the rule where nothing is set; a value other than
        // "4" gives two.
        const auto quantities = config("IN_QtyFormat", "4").text() == "4" ? "@n-25.4" : "@n-21.2";
        // The three quantities come from two records; as Field they can be gone through in one
        // loop, whatever their types.
        for (const Field column : {Field{priced.QtyCalc}, Field{line.QT}, Field{line.Qty}})
            lines.setColumnPicture(column, quantities);
        // What only some kinds of document show waits for the first of them, so that the window takes the
        // room that the documents at hand need.
        for (const auto& pane : panes)
            for (auto* control : pane.controls) control->hide();
        // These are in no pane, because more than the transaction code decides about them.
        // showKind and its helpers settle each one when a document is shown.
        for (Control* control : std::initializer_list<Control*>{
                 &viewerButtons, &costSimulation, &copyFromSimulation, &simulationCopy, &gross,
                 &discountAndRounding, &taxAmount, &netAmount, &cogs1, &cogs2, &totalAmount})
            control->hide();
        // Every value of the filter is bound, the login's own included.
        pending.setFilter(
            between(approval.SiteID, GLO.SITEID1, GLO.SITEID2) &&
            between(header.EntityID, GLO.ENTITY1, GLO.ENTITY2) && is(header.PeriodID, GLO.CURRENTPERIOD) &&
            is(approval.ApproverID, GLO.CURRENTLOGIN) && sql(isZero, columnOf(header.Approved)) &&
            sql(isZero, columnOf(header.Void_)) && sql(isZero, columnOf(approval.Approved)) &&
            sql(isZero, columnOf(header.Mf)) && sql(isZero, columnOf(header.MfRet)) &&
            sql(isZero, columnOf(header.POS_)) &&
            sql(pendingForLogin, columnOf(header.SiteID), columnOf(header.Sys), columnOf(approval.ApproverNo),
                columnOf(approval.GroupNo), columnOf(approval.SetPK)));
        // The newest documents first.
        pending.openSortedBy(header.TrDate, true);
        // The names belong to the company and not to a document, so they are read once.
        nameExtraFields();
        return Answer::GoOn;
    }

    /// The window opens with the panes of the document it highlights.
    void opened() override
    {
        // Called directly so that the first document's panes are there at once. If the list
        // reports the same row again, takeNewSelection finds its key unchanged and does nothing.
        if (pending.hasRows()) takeNewSelection(pending);
    }

    /// The fields the company has named show under their names; the tab shows when any has one.
    void nameExtraFields()
    {
        // The setup is read into a record of this window's own, so no buffer that another window
        // may be using changes.
        setup.fetch(1);
        // Each row ties a value and its description to the name and the lookup flag that govern
        // them. A lookup of 1 means that the value comes from a code list.
        const std::tuple<Entry*, Entry*, const Text<25>*, short> fields[] = {
            {&extra1, &extra1Description, &setup.Hdr1Name, setup.lookup1},
            {&extra2, &extra2Description, &setup.Hdr2Name, setup.lookup2},
            {&extra3, &extra3Description, &setup.Hdr3Name, setup.lookup3},
            {&extra4, &extra4Description, &setup.Hdr4Name, setup.lookup4},
        };
        bool anyNamed = false;
        for (const auto& [value, description, name, lookup] : fields) {
            value->setCaption(name->str());
            value->hide(name->empty());
            // The description needs both a named field and a lookup of 1; a named field without a
            // code list shows its value alone.
            description->hide(name->empty() || lookup != 1);
            anyNamed = anyNamed || !name->empty();
        }
        extraNumber.setCaption(setup.Hdr5Name.str());
        extraNumber.hide(setup.Hdr5Name.empty());
        extraDate.setCaption(setup.HdrDate1.str());
        extraDate.hide(setup.HdrDate1.empty());
        extraFieldsPage.hide(!anyNamed && setup.Hdr5Name.empty());
    }

    /// A value that its code list does not hold shows no description.
    void describeExtraFields()
    {
        if (!code1.fetch(header.String1)) code1.clear();
        if (!code2.fetch(header.String2)) code2.clear();
        if (!code3.fetch(header.String3)) code3.clear();
        if (!code4.fetch(header.String4)) code4.clear();
    }

    Answer takeWindowEvent(WindowEvent event) override
    {
        // The test on counted lets only the first Opened event count, so that one call in kill
        // balances it.
        if (event == WindowEvent::Opened && !counted) {
            counted.emplace();
            SETCOUNTPENDAPPROVAL(true);
        }
        return Answer::GoOn;
    }

    void kill() override
    {
        // A window that never opened has counted nothing, and a second call finds counted empty
        // already; neither may lower the count.
        if (!counted) return;
        counted.reset();
        SETCOUNTPENDAPPROVAL(false);
    }

    Answer takeNewSelection(Browse& list) override
    {
        // The lines and the remarks are lists as well, and a move in them says nothing about which
        // document is highlighted.
        if (&list != &pending) return Answer::GoOn;
        const bool empty = !pending.hasRows();
        // Both buttons act on what the list holds, so they are of use only while it has rows.
        approveButton.enable(!empty);
        approveAllButton.enable(!empty);
        if (empty) {
            // Forgetting the key makes the next document build its panes, even if it is the one
            // that was shown before the list ran empty.
            shownDocument.reset();
            lines.setFilter(never());
            lines.resetToTop();
            return Answer::GoOn;
        }
        // Documents of two sites may share a number: what the panes show is told apart by its key.
        const std::pair<std::string, int> key{header.SiteID.str(), header.Sys};
        // Highlighting the same document again keeps its panes and saves the server calls behind
        // them. Code that needs them built anew resets shownDocument first, as approveEverything
        // does.
        if (shownDocument == key) return Answer::GoOn;
        // Noted before the build, so a further selection event for this row would already find the
        // key and return above.
        shownDocument = key;
        buildPanes();
        return Answer::GoOn;
    }

    // Order matters here. showKind sets the column widths for the kind, with 0 for the percentage
    // column, and showConversionSide may then widen that column for the products. Called the other
    // way round, the products would lose their shares.
    void buildPanes()
    {
        if (header.TaxCalc == "I") taxDescription = "Include";
        if (header.TaxCalc == "E") taxDescription = "Exclude";
        if (header.TaxCalc == "N") taxDescription = "No Tax Calculation";
        // A document without lines has no totals: it shows zeros, never another document's.
        if (!totals.fetch(header.SiteID, header.Sys)) totals.clear();
        // Read together with the rest of the panes, so that it dates from what the approver is
        // looking at and not from the moment of approving.
        approvalSetAtShow = askServerOrEmpty<int>(approvalSetInForce, header.SiteID, header.Sys);
        showKind();
        showOrderAndProject();
        readRates();
        describeExtraFields();
        // The remarks are told apart by App as well as by document, so remarks under another App
        // value with the same site and number stay out.
        remarks.setFilter(is(remark.SiteID, header.SiteID) && is(remark.Sys, header.Sys) &&
                          is(remark.App, "IN"));
        remarks.resetToTop();
        // A conversion shows the lines of the side its sheet is turned to.
        if (header.TransCode == 7) return showConversionSide();
        // A transfer, code 20, shows only its lines of code 21. For other kinds the empty
        // condition adds nothing, and the lines of the document all show.
        lines.setFilter(is(line.SiteID, header.SiteID) && is(line.Sys, header.Sys) &&
                        (header.TransCode == 20 ? is(line.TransCode, 21) : Condition{}));
        lines.resetToTop();
    }

    Answer takeAccepted(Control& control) override
    {
        // Turning the sheet raises no new selection, as the document stays the same, so the lines
        // of the other side are filtered in from here.
        if (&control == &conversionSides && header.TransCode == 7) showConversionSide();
        return Answer::GoOn;
    }

    /// The lines of the side of the conversion that the sheet is turned to, and what that side is worth;
    /// only the products show their shares of the result.
    void showConversionSide()
    {
        // Page 0 holds the components and leads to line code 8, page 1 the products and leads to
        // line code 7.
        const bool products = conversionSides.current() == 1;
        const short side = products ? receivedProduct : issuedComponent;
        conversionTotal = askServerOrEmpty<Decimal>(conversionSideTotal, header.SiteID, header.Sys, side,
                                                    type.Budget_, header.TrType);
        lines.setFilter(is(line.SiteID, header.SiteID) && is(line.Sys, header.Sys) &&
                        is(line.TransCode, side));
        // The percentage column is 46 wide for the products and 0 for the components.
        lines.setColumnWidth(line.DiscPct, products ? 46 : 0);
        rights.apply();
        lines.resetToTop();
    }

    // Fits the window to the kind of document. The table of panes is applied first and the finer
    // rules after it, because they override it: the table hides the currency for code 7, and a
    // cost simulation then brings it back.
    void showKind()
    {
        const short code = header.TransCode;
        const auto name = kindName(code, type.Budget_, header.RO_);
        // A kind the list does not know keeps the panes of the document shown before.
        if (!name) return;
        transName = shownName(name->shown);
        // Each control is set either way, shown or hidden, so nothing of the previous document's
        // kind is left over.
        for (const auto& pane : panes)
            for (auto* control : pane.controls) control->hide(!pane.shownFor.contains(code));
        // A method the list does not know keeps the name shown before.
        if (code == 7 && header.ManualCalc_ >= 0 && header.ManualCalc_ <= 2)
            calculation = shownName(header.ManualCalc_ == 2   ? "BOM"
                                    : header.ManualCalc_ == 1 ? "Manual"
                                                              : "Auto");
        if (code == 7) currency.hide(type.Budget_ != 1);
        // A conversion whose type has the budget flag is a cost simulation, by the same test that
        // gives it its name in kindName.
        showSimulationPricing(code == 7 && type.Budget_ == 1);
        showSimulationCopy(code);
        // Only adjustments show this button, so only for them is the server asked whether the
        // contra account has cost centres at all.
        if (code == 5 || code == 6)
            costCentreButton.enable(askServerOrEmpty<bool>(costCentresOfAccount, header.CounterCOAID));
        // Only documents with amounts or a split have a viewer to open.
        viewerButtons.hide(code < 1 || code > 6);
        // Comes last because it ends in rights.apply(). The viewer buttons and totals shown above
        // are also subject to a right, which must have the final word.
        showTotals(code);
    }

    /// A cost simulation tells which price lists and terms price its two sides.
    void showSimulationPricing(bool simulation)
    {
        // Hiding the group is enough for other kinds; the entries inside it are settled only when
        // it shows.
        costSimulation.hide(!simulation);
        if (!simulation) return;
        // A price list and terms mean something only for a side that is priced from a list, so
        // each pair follows the flag of its own side.
        for (auto* component : {&componentPriceID, &componentTerms}) component->hide(header.UsePLComp != 1);
        for (auto* product : {&productPriceID, &productTerms}) product->hide(header.UsePLReceipt != 1);
    }

    /// A location transfer tells whether it moves what a cost simulation planned, and which one.
    void showSimulationCopy(short code)
    {
        // Two things make a location transfer show the box: a company whose locations are its
        // projects, or a simulation number in the document.
        const bool copy =
            code == 20 && header.RO_ == 0 && (GLO.LOCATIONID_IS_PROJECTID == 1 || !header.InvoiceNo.empty());
        copyFromSimulation.hide(!copy);
        // The panel needs the number itself, so where only the company's setting applies, the box
        // shows without the panel.
        simulationCopy.hide(!copy || header.InvoiceNo.empty());
        if (copy) copiedFromSimulation = 1;
    }

    /// The totals and line columns that matter for the kind: costs for a transfer, amounts for the others.
    void showTotals(short code)
    {
        const bool transfer = code == 20;
        // Amounts belong to codes 1 to 6. Conversions, 7, show their side's total instead, and
        // transfers, 20, their costs.
        for (auto* amount : {&gross, &discountAndRounding, &taxAmount, &netAmount}) amount->hide(code > 6);
        cogs1.hide(!transfer);
        cogs2.hide(!transfer || GLO.CCY1 == GLO.CCY2);
        totalAmount.hide(code != 7);
        // Three widths for one column, of which the loop below picks the one for the document's
        // kind.
        struct Width {
            Field column;
            int transfer, conversion, other;
        };
        // Quantities come from one of two sources. A transfer shows the calculated quantity, 45
        // wide, and gives the line's own a width of 0; a shipment does the reverse, with QT at 45
        // and QtyCalc at 0.
        const Width widths[] = {
            {priced.QtyCalc, 45, 0, 0}, {priced.UnitCalc, 20, 0, 0}, {line.QT, 0, 45, 45},
            {line.UnitID, 0, 60, 60},   {line.UnitPrice, 0, 75, 75}, {line.COGSUnit, 40, 0, 0},
            {line.COGSUnit2, 60, 0, 0}, {line.Taxable, 60, 0, 0},    {line.GrossAmt, 0, 0, 60},
            {line.DiscPct, 0, 0, 0},
        };
        for (const auto& each : widths)
            lines.setColumnWidth(each.column, transfer    ? each.transfer
                                              : code == 7 ? each.conversion
                                                          : each.other);
        if (code != 7) lines.setColumnWidth(line.DiscAmt, 0);
        // With one currency in both places the second cost would repeat the first, so the 60 from
        // the table is taken back.
        if (transfer && GLO.CCY1 == GLO.CCY2) lines.setColumnWidth(line.COGSUnit2, 0);
        // The widths just set ignore the rights, so a user without the price right would see the
        // unit price again. Applying the rights afterwards narrows those columns once more.
        rights.apply();
    }

    // What shows here depends on the settings of the transaction type, not on its code, so it is
    // kept apart from the table of panes.
    void showOrderAndProject()
    {
        // A type no longer on file leaves the order and project as they were shown.
        if (type.TrType.empty()) return;
        const bool projects = type.UseProject == 1;
        for (auto* control : std::initializer_list<Control*>{&projectPrompt, &projectID, &projectName})
            control->hide(!projects);
        // The ID can name a project that the join did not find; the name is then hidden and the ID
        // alone stays.
        if (projects) projectName.hide(!project.isStored());
        // A type with one order per document shows its number. With UseOrder and MultipleOrder
        // both 1 the header's single number is left out, unless the type uses work orders, which
        // show it in any case.
        const bool order = (type.UseOrder == 1 && type.MultipleOrder == 0) || type.UseWorkOrder_ == 1;
        orderPrompt.hide(!order);
        orderNo.hide(!order);
        // Orders and work orders share one field in the header, so only the caption tells which of
        // them the number is.
        orderPrompt.setCaption(type.UseWorkOrder_ == 1 ? "Work Order:" : "Order No:");
    }

    /// The rates of the document's currency in its two periods; a rate not on file is 0.
    void readRates()
    {
        // Looks up the rate from CCY1 to the given currency in one period. The record is local, so
        // no shared buffer changes while the panes are being built.
        const auto rate = [](int period, std::string_view to) {
            QJXRATE found;
            return found.fetch(period, GLO.CCY1.str(), to) ? found.Rate : 0.0;
        };
        // The standard rate leads from CCY1 to CCY2, the currency rate from CCY1 to the document's
        // own currency. Both are read for the commercial period and then for the tax period.
        stdRateCom = rate(header.XRPeriod, GLO.CCY2.str());
        currRateCom = rate(header.XRPeriod, header.CurrencyID.str());
        stdRateTax = rate(header.XRPeriodTax, GLO.CCY2.str());
        currRateTax = rate(header.XRPeriodTax, header.CurrencyID.str());
    }

    Answer viewCostCentres()
    {
        update();
        // The viewer takes no arguments: it finds the document's key in the header buffer and the
        // contra account in the account buffer, where the highlighted row has put both.
        VINTRCC();
        // The viewer has fetched the document anew into the buffer that these entries show, so the
        // window is drawn again.
        display();
        return Answer::Handled;
    }

    Answer viewInvoiceDiscount()
    {
        update();
        // The pointer leads into the header buffer, which the viewer refills. That is sound
        // because the viewer copies the site ID when it is built, before it fetches.
        VININVDISC(header.SiteID.str().c_str(), header.Sys);
        display();
        return Answer::Handled;
    }

    // Serves the buttons for receipts and for shipments alike, since both viewers take nothing and
    // return nothing.
    Answer viewLinks(void (*viewer)())
    {
        update();
        viewer();
        display();
        return Answer::Handled;
    }

    // Approves the highlighted document in a fixed order: the refusals up to check 14, then a
    // changed approval set, then the remaining refusals, and only then the write. Nothing is
    // stored before these have passed.
    Answer approve()
    {
        update();
        if (!pending.hasRows()) return Answer::Handled;
        const auto [check, text] = refusalOf(header.SiteID.str(), header.Sys, approval.ApproverNo);
        // Check 9, for example, is told at once. Check 16 waits, and if the set has changed the
        // approver hears of that first.
        if (check != 0 && check <= lastCheckBeforeSetChange) return refuseApproval(check, text);
        // The approvers may have changed since the panes were built: the approver looks again first.
        if (askServer<int>(approvalSetInForce, header.SiteID, header.Sys) != approvalSetAtShow) {
            message("Approval list changed, Please approve again!", "Information", Icon::Information);
            // Without this the same key would keep the old panes and the old set number, and each
            // further try would end in the same message.
            shownDocument.reset();
            reloadPending();
            return Answer::Handled;
        }
        if (check != 0) return refuseApproval(check, text);
        // The row is fetched again into a record of its own, so the update starts from what is
        // stored now and leaves the list's buffer alone.
        INTRANSHDRAPPROVAL own;
        if (own.fetch(header.SiteID, header.Sys, approval.ApproverNo)) {
            own.Approved = 1;
            own.ApprovedDate = Date::today();
            try {
                own.update();
            } catch (const DatabaseError& error) {
                // After a failed write the list may no longer match the database, so it is read
                // again before the user goes on.
                showFileError(error.what());
                reloadPending();
                return Answer::Handled;
            }
        }
        // A simulation whose journal cannot be made stays in view beside its warning, though approved.
        if (header.TransCode == 7 && type.TransCode == 7 && type.Budget_ == 1 && !postCostSimulationIfAsked())
            return Answer::Handled;
        reloadPending();
        return Answer::Handled;
    }

    /// The first check that refuses the approval, 0 when all pass. A check that cannot be answered stops
    /// the action, never counts as passed.
    static std::tuple<int, std::string> refusalOf(const std::string& site, int sys, int approverNo)
    {
        try {
            return refusalOfApproval.row<int, std::string>(site, sys, approverNo);
        } catch (const DatabaseError& error) {
            // stop() ends the action here, which is why no answer follows it.
            stop(error.what());
        }
    }

    Answer refuseApproval(int check, const std::string& text)
    {
        // Searches by check number through the projection, not by position in the table.
        const auto* shown = std::ranges::find(refusalCaptions, check, &RefusalShown::check);
        message(text, shown->caption, shown->icon);
        return Answer::Handled;
    }

    /// A cost simulation with budget is posted as soon as it is approved, where the company asks for it.
    /// False when a period lacks the rates that its journal needs.
    bool postCostSimulationIfAsked()
    {
        // Nothing is posted unless the setting is 1. True here means only that nothing stands in
        // the way, so approve goes on to reload the list.
        if (config("IN_PostCSAutomaticallyApp", "0").number() != 1) return true;
        const auto journalType = config("IN_JournalType", "0").text();
        const auto batch = config("IN_BatchID", "0").text();
        // A blank journal type or batch skips the posting without a message; the fallback "0" is
        // not blank.
        if (journalType.empty() || batch.empty()) return true;
        // The current period fills both period arguments, here and in the posting below, so the
        // rates are checked for the same span that is posted.
        if (askServer<int>(ratesMissing, header.TrDate.text(), journalType, GLO.CURRENTPERIOD,
                           GLO.CURRENTPERIOD) == 1) {
            message("Can not create journal budget because one or more periods don't have exchange rate",
                    "Warning", Icon::Information);
            // The document is approved by now. False only tells approve to leave the list as it
            // is, with the document still in view.
            return false;
        }
        callRoutine(postCostSimulation, header.SiteID, header.Sys, journalType, batch, GLO.CURRENTLOGIN,
                    GLO.CURRENTPERIOD, GLO.CURRENTPERIOD);
        return true;
    }

    // Leaves the whole work to one server routine, which gets the list's own bounds for site,
    // entity, period and login together with its search. It must be told the search because the
    // approver means only what the list shows.
    Answer approveEverything()
    {
        update();
        const auto sorted = pending.sortColumn();
        // The list answers the largest size when no column is sorted, which becomes 0. Otherwise
        // columns count from 1 for the server: the date, index 0 in the list, goes out as 1.
        const int column = sorted == std::size_t(-1) ? 0 : static_cast<int>(sorted) + 1;
        const auto [pattern, date] = searchOfList(column);
        callRoutine(approveAll, GLO.SITEID1, GLO.SITEID2, GLO.ENTITY1, GLO.ENTITY2, GLO.CURRENTPERIOD,
                    GLO.CURRENTLOGIN, date.text(), pattern, column);
        // The same document may be highlighted again after the reload, and its key alone would not
        // show that its approvals have changed.
        shownDocument.reset();
        reloadPending();
        return Answer::Handled;
    }

    /// The search as the list narrows by it: the typed text at the start of the sorted column, where a
    /// "%" stands for anything and every other character for itself.
    std::pair<std::string, Date> searchOfList(int column) const
    {
        const std::string typed = locatorText.str();
        // With nothing typed the pattern stays empty instead of becoming a lone "%"; the date goes
        // along only because the routine takes one.
        if (typed.empty()) return {"", Date::today()};
        std::string pattern;
        for (const char c : typed) {
            // The backslash makes the next character stand for itself. "A_1%" becomes "A\_1%%":
            // the underscore is escaped, the typed "%" is not, and the last "%" is the one added
            // below.
            if (c == '\\' || c == '_') pattern += '\\';
            pattern += c;
        }
        pattern += '%';
        auto date = Date::today();
        // Columns count from 1 here, so this is the date column. In the other columns the date
        // stays today's.
        if (column == 1) {
            try {
                date = Date::parse(typed);
            } catch (const ValueError&) {
                // A date not yet typed in full searches by the text alone.
            }
        }
        return {pattern, date};
    }

    // Called after approvals and after errors. As the filter asks for rows whose Approved is 0, a
    // document that the login has just approved drops out of the list.
    void reloadPending()
    {
        pending.reset();
        refresh();
    }
};

} // namespace
} // namespace kestramole::approvals

// Takes no arguments: which documents appear follows from the global site and entity ranges, the
// current period and the login, which must be set before the call.
extern "C" void TINAPPROVAL()
{
    kestramole::runWindow<kestramole::approvals::PendingApprovalList>();
}
