/*
 * Carries the behaviour that a family of document header windows shares, with a Kind object
 * stating where a member differs. A new document is filled by primeHeader() and then primeType(),
 * which reads the type that the first one set. lockStored() and followApprovalState() decide from
 * approval, void, period and price state which controls are open. The line and remark buttons run
 * through handlers that test rights before an update form opens, and drawNumber() gives the
 * document its number. The header buffer, the GLO globals and the price state are shared by these
 * steps, and a window that only shows its document writes no header.
 */
#include "src/shared/header_form.h"

#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/rights.h"
#include "platform/ui/translator.h"
#include "records/QJPERIOD.h"
#include "records/QJTRTYPE.h"
#include "src/shared/approval_checks.h"
#include "src/shared/approval_panel.h"
#include "src/shared/conversion.h"
#include "src/shared/customer_roles.h"
#include "src/shared/exchange_rates.h"
#include "src/shared/extra_fields_panel.h"
#include "src/shared/server_calls.h"

#include <algorithm>

namespace kestramole {
namespace {

const Sql detailsApproved{"SELECT GETDETAILAPPROVED($1, $2, 'IN')"};
// Date and time come from one query, so they cannot fall on different sides of midnight.
const Sql serverClock{"SELECT current_date, localtime(0)"};
const Sql typeAllowedToLogin{"SELECT EXISTS (SELECT FROM QJTRTYPEUSERS WHERE TrType = $1 AND LoginID = $2)"};
// The guards of the line list ask the database, not the buffer: another user may have approved or voided
// the document since the form opened.
const Sql headerApproved{
    "SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Approved = 1)"};
const Sql headerVoid{"SELECT EXISTS (SELECT FROM INTRANSHDR WHERE SiteID = $1 AND Sys = $2 AND Void_ = 1)"};
const Sql stampLines{"UPDATE INTRANSDTL SET Changed_by = $3 WHERE SiteID = $1 AND Sys = $2"};

} // namespace

// headerKind must stay declared before netAmount and remarks, which read it while they are
// initialised. The list joins a line to its quantities by site, document and line number.
// Depending on the kind, the net amount shown is the header's own or the one in the totals row.
HeaderForm::HeaderForm(Kind kind, std::string title, short viewFlag, std::vector<ListColumn> lineColumns)
    : Form{kind.accessName, std::move(title), buffer<INTRANSHDR>()}, headerKind{std::move(kind)},
      lines{line,
            {
                .name = "SQL6",
                .joins = {{&lineQuantity, same(lineQuantity.SiteID, line.SiteID) &&
                                              same(lineQuantity.Sys, line.Sys) &&
                                              same(lineQuantity.LineNo, line.LineNo)}},
                .columns = std::move(lineColumns),
            }},
      netAmount{"Net Amount:", headerKind.netAmountOfHeader ? Field{header.NetAmt} : Field{totals.NetAmt},
                "@n-21.2", ReadOnly | Skip},
      remarks{headerKind.remarksForm}, viewFlag_{viewFlag}
{
    lines.pressesButtons(insertLine, changeLine, deleteLine);
    // Change and delete get handlers of their own, so the rights and row tests run before the
    // update form is called.
    changeLine.accepted = [this] { return changeLineChecked(); };
    deleteLine.accepted = [this] { return deleteLineChecked(); };
    remarks.insert.accepted = [this] { return updateRemark(WindowRequest::Insert); };
    remarks.change.accepted = [this] { return updateRemark(WindowRequest::Change); };
    remarks.remove.accepted = [this] { return updateRemark(WindowRequest::Delete); };
}

bool HeaderForm::hasLines() const
{
    return INDETAILSEXIST(header.SiteID, header.Sys) == 1;
}

// This asks the server on each call, so the answer can change while the form is open. Callers put
// it last in a condition where a buffer test may settle the matter first.
bool HeaderForm::linesApproved() const
{
    return askServer<int>(detailsApproved, header.SiteID, header.Sys) == 1;
}

// Any one reason is enough. The server call for the lines comes last and is skipped when the
// header buffer or the period already locks the document.
bool HeaderForm::locked() const
{
    if (onlyShown()) return true;
    return header.Approved == 1 || workingPeriodClosed() || header.Void_ == 1 || linesApproved();
}

// update() has to run before header.update(), which writes the record. A window that only shows
// the document does neither.
void HeaderForm::writeHeader()
{
    if (onlyShown()) return;
    update();
    header.update();
}

// Controls in kept are skipped, not disabled: they stay in whatever state they had.
void HeaderForm::unlock(const std::vector<Control*>& kept)
{
    for (auto* control : lockedControls())
        if (std::find(kept.begin(), kept.end(), control) == kept.end()) control->enable();
}

WindowResponse HeaderForm::runPicker(const std::function<void()>& picker, WindowRequest request)
{
    // A window that only shows its document reports a cancelled picker without opening it, so
    // callers that test for Completed change nothing.
    const auto response = onlyShown() ? WindowResponse::Cancelled : Window::runPicker(picker, request);
    if (rereadsRightsAfterLookup && rights()) {
        // The old restrictions are lifted before the newly read ones are applied; otherwise a
        // control closed under the earlier rights would stay closed.
        rights()->read();
        rights()->liftAll();
        rights()->apply();
    }
    display();
    return response;
}

// The OK button follows the lines here, but stays closed in a window that only shows its document.
// holdLines() closes the lines and leaves OK alone.
void HeaderForm::enableLines(bool enabled)
{
    linesPanel.enable(enabled);
    enableLineButtons(enabled, enabled, enabled);
    ok.enable(enabled && !onlyShown());
}

void HeaderForm::holdLines()
{
    linesPanel.disable();
    enableLineButtons(false, false, false);
}

void HeaderForm::reloadLines()
{
    lines.reset();
}

void HeaderForm::enableLineButtons(bool insert, bool change, bool remove)
{
    // A kind that supplies no hasLineForm test counts as having a line form. Where the test
    // answers false, all three buttons stay closed whatever the caller asked for.
    const bool lineFormExists = !headerKind.hasLineForm || headerKind.hasLineForm();
    insertLine.enable(insert && lineFormExists);
    changeLine.enable(change && lineFormExists);
    deleteLine.enable(remove && lineFormExists);
}

// The tax is what remains of the header's net amount: 110.50 less 100.00 taxable and 0.50 rounding
// gives 10.00. The totals row must therefore be fetched first, and the header must hold its
// current net amount.
void HeaderForm::readTotals()
{
    totals.fetch(header.SiteID, header.Sys);
    taxTotal = header.NetAmt - totals.Taxable - totals.Rounding;
}

std::vector<Control*> HeaderForm::noteFields()
{
    return {&expectedDelivery, &expectedArrival, &shipToNote, &headerNote, &footerNote};
}

std::vector<Control*> HeaderForm::fieldsOf(std::initializer_list<std::vector<Control*>> groups)
{
    std::vector<Control*> fields;
    for (const auto& group : groups) fields.insert(fields.end(), group.begin(), group.end());
    return fields;
}

// Two pairs of columns share the place, and a width of 0 hides the pair not in use. With
// USESHIPPINGUNIT at 1 the shipping columns get 40 and 20 and the calculated ones 0.
void HeaderForm::showLineColumns(const LineColumns& columns)
{
    const bool shippingUnit = GLO.USESHIPPINGUNIT == 1;
    lines.setColumnWidth(lineQuantity.QtyCalc, shippingUnit ? 0 : columns.quantityWidth);
    lines.setColumnWidth(lineQuantity.UnitCalc, shippingUnit ? 0 : 20);
    lines.setColumnWidth(line.ShippingQty, shippingUnit ? 40 : 0);
    lines.setColumnWidth(line.ShippingUnit, shippingUnit ? 20 : 0);
    // Only the setting "4" gives four decimals; anything else, the default "2" included, gives
    // two. The control total takes the same picture, so it reads like the quantities it is
    // compared with.
    const auto quantity =
        config(std::string{columns.quantityFormatKey}, "2").text() == "4" ? "@n-25.4" : "@n-25.2";
    lines.setColumnPicture(lineQuantity.QtyCalc, quantity);
    lines.setColumnPicture(line.ShippingQty, quantity);
    controlTotal.setPicture(quantity);
    lines.setColumnPicture(line.UnitPrice,
                           GLO.PICTUREPRICE == 4 ? std::string{columns.fourPlacePrice} : "@n-21.2");
}

// The caller supplies the identity fields and the buttons beside the totals; the rates, customer,
// extra field and approval pages come from the parts.
Layout HeaderForm::documentLayout(Layout identity, Layout totalsButtons, const Parts& parts)
{
    return Column{
        Tabs{tabs,
             {
                 Tab{idPage,
                     {std::move(identity),
                      Group{linesPanel, {lines, Buttons{insertLine, changeLine, deleteLine}}},
                      Row{Group{totalsPanel,
                                {Row{Column{gross, discountAndRounding}, Column{taxAmount, netAmount}}}},
                          Column{controlTotal, std::move(totalsButtons)}}}},
                 Tab{ratesPage, {parts.rates.layout()}},
                 Tab{customerPage, {parts.customers.layout()}},
                 Tab{shippingPage,
                     {parts.customers.shippingLayout(), expectedDelivery, expectedArrival, shipToNote}},
                 Tab{headerNotePage, {headerNote}},
                 Tab{footerNotePage, {footerNote}},
                 Tab{extraPage, {parts.extra.layout()}},
                 Tab{remarksPage, {remarks.layout()}},
                 Tab{approvalPage, {parts.approval.layout()}},
             }},
        OkCancel{},
    };
}

// The filter ties the list to the header's site and document number, so the header must hold its
// keys before this is called.
void HeaderForm::listLines()
{
    lines.setFilter(is(line.SiteID, header.SiteID) && is(line.Sys, header.Sys));
    lines.resetToTop();
}

void HeaderForm::publishDocument()
{
    GLO.SITEID = header.SiteID;
    GLO.SYS = header.Sys;
    GLO.APP = "IN";
}

// The type's own defaults come later: the "N" set here for the tax calculation stands only when
// primeType() finds no usable type. The date returned is the server's, not that of the
// workstation.
Date HeaderForm::primeHeader()
{
    header.SiteID = GLO.CURRENTSITEID;
    header.PeriodID = GLO.CURRENTPERIOD;
    header.EntityID = GLO.CURRENTENTITYID;
    header.TrType = GLO.INTRTYPE;
    header.TaxCalc = "N";
    header.TransCode = headerKind.transCode;
    header.CreatedBy = GLO.CURRENTLOGIN;
    header.INVDISCCHANGED = 0;
    const auto [today, now] = serverClock.row<Date, Time>();
    header.TrDate = today;
    header.TrTime = now;
    header.Expected_Dlv = today;
    header.Expected_Arv = today;
    return today;
}

// A type that exists is still dropped when the login may not use it or when it belongs to another
// transaction code. The caller then gets an empty DocumentType, whose found flag it has to test.
DocumentType HeaderForm::defaultType() const
{
    auto chosen = DocumentType::of(header.TrType);
    if (chosen.found && (!askServer<bool>(typeAllowedToLogin, header.TrType, GLO.CURRENTLOGIN) ||
                         fetched<QJTRTYPE>(header.TrType).TransCode != headerKind.transCode))
        return {};
    return chosen;
}

void HeaderForm::primeType(EntityOfType entity)
{
    type = defaultType();
    // The price state is cleared before the early return, so a document without a usable type does
    // not keep the price settings of the one before.
    price = {};
    if (!type.found) return;
    if (entity == EntityOfType::Taken)
        header.EntityID = type.entityID.empty() ? GLO.CURRENTENTITYID : type.entityID;
    header.TaxCalc = type.taxCalc;
    price.usesPriceID = type.usePriceList == 1 ? 1 : 0;
}

// The type must be loaded before this runs, since usePriceList decides whether there is a version
// to look up at all. Each early return leaves the price state without a version.
void HeaderForm::readPriceVersionOfStored()
{
    price = {};
    price.usesPriceID = type.usePriceList == 1 ? 1 : 0;
    if (price.usesPriceID == 0) return;
    const auto found = PriceVersion::lookUp(header.PriceID.str(), header.TrDate);
    // No answer means there is nothing to tell the user here, so this return gives no warning.
    if (found.outcome == PriceVersion::Outcome::Unanswered) return;
    if (found.outcome == PriceVersion::Outcome::NoPriceList ||
        found.outcome == PriceVersion::Outcome::NoVersion) {
        showWarning(PriceVersion::warning(found, header.PriceID.str(), header.TrDate));
        return;
    }
    // A held version is warned about but still taken, unlike a missing one.
    if (found.outcome == PriceVersion::Outcome::Held)
        showWarning(PriceVersion::warning(found, header.PriceID.str(), header.TrDate));
    price.take(found);
}

// Approval is tested before voiding, so a document that is both is reported as approved. A true
// answer means the user has already been told and the caller only has to stop.
bool HeaderForm::refusesLineChange(std::string_view verb)
{
    const auto refusal = [&](std::string_view state) {
        message("Cannot " + std::string{verb} + " " + std::string{state} + " " + headerKind.refusedLines);
        return true;
    };
    if (askServer<bool>(headerApproved, header.SiteID, header.Sys) || linesApproved())
        return refusal("approved");
    if (askServer<bool>(headerVoid, header.SiteID, header.Sys)) return refusal("voided");
    return false;
}

// A form without a rights object holds no right, so the line handlers refuse instead of letting
// the change through.
bool HeaderForm::holdsRight(int right) const
{
    return rights() && rights()->holds(right);
}

Answer HeaderForm::changeLineChecked()
{
    if (!holdsRight(2) || !lines.hasRows()) return Answer::Handled;
    // The header is written before the line form opens, so the stored header holds the entries
    // made so far.
    writeHeader();
    updateLine(WindowRequest::Change);
    return Answer::Handled;
}

Answer HeaderForm::deleteLineChecked()
{
    if (!holdsRight(3) || !lines.hasRows()) return Answer::Handled;
    // The document is asked about again at the moment of deletion, since the state of the buttons
    // may be older than another user's approval.
    if (refusesLineChange("delete")) return Answer::Handled;
    // Every line shows who last changed the document's lines.
    if (headerKind.lineDeletion == LineDeletion::StampsLines)
        callRoutine(stampLines, header.SiteID, header.Sys, GLO.CURRENTLOGIN);
    writeHeader();
    updateLine(WindowRequest::Delete);
    return Answer::Handled;
}

// True means that the document may go on with the number it has, drawn or not; false means that
// none could be drawn and the user was told. Database errors are passed on to the caller.
bool HeaderForm::drawNumber()
{
    const auto numbered = fetched<QJTRTYPE>(header.TrType);
    // A number drawn by an earlier OK that did not get through stays the document's.
    if (!numbered.isStored() || numbered.Numbering == "1" ||
        (!drawnNumber_.empty() && header.TrNo == drawnNumber_))
        return true;
    if (!unsettledDraw_.empty()) {
        // The number of an earlier try may have been stored with the header: then it is the document's.
        const bool stored = connection().wasStored(unsettledDraw_);
        unsettledDraw_.clear();
        if (stored) return takeNumber(fetched<INTRANSHDR>(header.SiteID, header.Sys).TrNo.str());
    }
    // The number is drawn and written into the header at once, so that a try that fails gives it back.
    struct NoNumber {};
    std::string number;
    try {
        // Throwing is what leaves the atomic block without keeping the draw, hence the local
        // NoNumber type for an empty number. It is thrown before TrNo is assigned, so the
        // temporary number stays in the header.
        header.atomically([&] {
            number = headerKind.nextNumber(header.TrType.str(), header.PeriodID);
            if (number.empty()) throw NoNumber{};
            header.TrNo = number;
            writeHeader();
        });
    } catch (const NoNumber&) {
        showWarning("No number could be drawn for this " + headerKind.documentName +
                    ".|It is kept under its temporary number and not saved.");
        return false;
    } catch (const DatabaseError& error) {
        // When it is unknown whether the transaction was stored, its identity is kept so that the
        // next call can find out before it draws a second number.
        if (error.isOutcomeUnknown()) unsettledDraw_ = error.unsettledTransaction();
        throw;
    }
    return takeNumber(number);
}

bool HeaderForm::takeNumber(const std::string& number)
{
    header.TrNo = number;
    // The number is read back from the header field, so the later comparison in drawNumber() sees
    // it in the form the field holds.
    drawnNumber_ = header.TrNo;
    if (headerKind.drawnNumber == DrawnNumber::ShownAtOnce) display();
    return true;
}

Answer HeaderForm::updateRemark(WindowRequest request)
{
    // Where the kind names no remark rights, none are checked; where it does, a form without a
    // rights object is refused.
    if (const auto& needed = headerKind.remarkRights) {
        const int right = request == WindowRequest::Insert   ? needed->insert
                          : request == WindowRequest::Change ? needed->change
                                                             : needed->remove;
        if (!rights() || !rights()->holds(right)) return Answer::Handled;
    }
    // Change and delete need a row to work on; an insert also works on an empty list.
    if (request != WindowRequest::Insert && !remarks.remarks.hasRows()) return Answer::Handled;
    publishDocument();
    if (headerKind.remarksPeriod == RemarksPeriod::Published) buffer<QJPERIOD>().fetch(GLO.CURRENTPERIOD);
    // In a window that only shows its document, a change request is turned into a view, so the
    // remark can still be read.
    remarks.remarks.callUpdate(onlyShown() && request == WindowRequest::Change ? WindowRequest::View
                                                                               : request);
    return Answer::Handled;
}

// The change button stays open on a locked document and on one whose price is held, while insert
// and delete are closed. The lock is tested first, so a locked document gives no price warning.
void HeaderForm::lockStored()
{
    if (locked()) {
        for (auto* control : lockedControls()) control->disable();
        linesPanel.enable();
        enableLineButtons(false, true, false);
        if (header.Approved == 1) approvalPage.setCaption("Approved");
    } else if (price.blocksLines()) {
        showWarning(
            PriceVersion::warning({PriceVersion::Outcome::Held}, header.PriceID.str(), header.TrDate));
        linesPanel.enable();
        enableLineButtons(false, true, false);
    } else {
        linesPanel.enable();
        enableLineButtons(true, true, true);
    }
    lockStoredRemarks();
}

void HeaderForm::followApprovalState(const std::function<void()>& openLines,
                                     const std::vector<Control*>& kept)
{
    // The header's own flag is tested first, so the server is asked about the lines only when the
    // header is not approved.
    if (header.Approved == 1 || linesApproved()) {
        // The approvers approved the document as it stands, and the lines that make its amount.
        for (auto* control : lockedControls()) control->disable();
        insertLine.disable();
        deleteLine.disable();
        if (header.Approved == 1) approvalPage.setCaption("Approved");
    } else {
        // A held price keeps openLines from being called, but the header fields are still unlocked
        // below.
        if (price.blocksLines()) {
            showWarning(translatedWith("Price ID {} for transaction date {} has been held",
                                       header.PriceID.str(), header.TrDate.dayMonthYear()));
        } else {
            openLines();
        }
        approvalPage.setCaption("Approval");
        unlock(kept);
        // The rights are applied after unlock(), which would otherwise open controls that the user
        // has no right to.
        if (rights()) rights()->apply();
    }
    followRemarkLocks();
}

// Posting or a view-only window locks the remarks of any kind; voiding or a closed period does so
// only where the kind asks for it. The buttons are set either way, so an earlier lock is lifted
// when its reason is gone.
void HeaderForm::lockStoredRemarks()
{
    const bool settledLocks = headerKind.settledRemarks == SettledRemarks::Locked;
    const bool locked =
        header.Posted == 1 || onlyShown() || (settledLocks && (header.Void_ == 1 || workingPeriodClosed()));
    remarks.insert.enable(!locked);
    remarks.remove.enable(!locked);
}

// For kinds that leave settled documents to the remark form, the buttons follow Posted in both
// directions. For the others this only closes them and does not open them again.
void HeaderForm::followRemarkLocks()
{
    if (headerKind.settledRemarks == SettledRemarks::LeftToRemarkForm)
        for (auto* button : {&remarks.insert, &remarks.remove}) button->enable(header.Posted != 1);
    else if (header.Posted == 1 || header.Void_ == 1 || workingPeriodClosed())
        for (auto* button : {&remarks.insert, &remarks.remove}) button->disable();
}

void HeaderForm::save()
{
    // Returning here keeps Form::save() from running in a window that only shows its document.
    if (onlyShown()) return;
    Form::save();
}

} // namespace kestramole
