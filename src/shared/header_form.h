#pragma once

#include "platform/ui/browse.h"
#include "platform/ui/form.h"
#include "records/INTRANSDTL.h"
#include "records/INTRANSHDR.h"
#include "records/VINTRANSDTLQTYCALC.h"
#include "records/VSUMINTRANSDTL.h"
#include "src/shared/document_type.h"
#include "src/shared/price_version.h"
#include "src/shared/remarks_list.h"

#include <functional>
#include <optional>
#include <string_view>

// The family of document header forms: one header of INTRANSHDR with its lines, its approval rows and its
// remarks. Such a form is composed of parts by concern (customer roles, exchange rates, price version,
// approval panel, extra fields), each owning its controls, values and rules; a part asks the form it sits
// on, through this class, for what only the whole document knows. What every member has alike (the pages,
// the line list with its totals and guards, the notes and remarks, the lock of a stored document and the
// number drawn at save) is here; a member states how it differs in its Kind and in the Rules it gives each
// part.

namespace kestramole {

class ApprovalPanel;
class CustomerRoles;
class ExchangeRates;
class ExtraFieldsPanel;

class HeaderForm : public Form {
public:
    /// Whether a number drawn at OK is shown in the form before it closes.
    enum class DrawnNumber { ShownAtSave, ShownAtOnce };
    /// Whether the remark form is given the working period, by which it refuses to save in a closed one.
    enum class RemarksPeriod { Unpublished, Published };
    /// Whether a void document, or one of a closed period, keeps its remark buttons closed, or leaves them
    /// to the remark form, which may show a remark but not save it.
    enum class SettledRemarks { Locked, LeftToRemarkForm };
    /// Whether deleting a line marks the document's other lines as changed by the login.
    enum class LineDeletion { StampsLines, LeavesLines };
    /// The rights that the remark buttons need, where a member has rights of its own for remarks.
    struct RemarkRights {
        int insert = 0;
        int change = 0;
        int remove = 0;
    };

    /// What the family member is, and the few ways in which its lines, totals, remarks and number differ.
    struct Kind {
        std::string accessName;
        /// The TransCode of its documents.
        short transCode = 0;
        /// How its messages name one of its documents ("shipment").
        std::string documentName;
        /// The net amount shown is the header's, which the database keeps, rather than the lines' total.
        bool netAmountOfHeader = false;
        /// Whether the module has the form's line form; without one the line buttons stay disabled.
        std::function<bool()> hasLineForm;
        /// How the refusals to insert or delete lines of an approved or void document name what they
        /// refuse.
        std::string refusedLines = "transaction";
        LineDeletion lineDeletion = LineDeletion::StampsLines;
        /// Draws the type's next number for the period; empty, the refusal told, when none can be drawn.
        std::function<std::string(std::string_view trType, int periodID)> nextNumber;
        DrawnNumber drawnNumber = DrawnNumber::ShownAtSave;
        RemarksPeriod remarksPeriod = RemarksPeriod::Unpublished;
        /// The remarks form of the family.
        void (*remarksForm)() = nullptr;
        std::optional<RemarkRights> remarkRights;
        SettledRemarks settledRemarks = SettledRemarks::Locked;
        /// The icon of the form's warnings, where its rules call for a milder one than the stop icon.
        Icon warningIcon = Icon::Stop;
    };

    INTRANSHDR& header = buffer<INTRANSHDR>();
    /// What the header's transaction type decides, as last chosen.
    DocumentType type;
    PriceVersion price;

    /// The request that the form was opened with; the window's request may change later.
    WindowRequest openedWith() const { return openedWith_; }
    /// A form opened to change a document but only to look at it, which shows it as if it were void.
    bool viewOnly() const { return viewFlag_ == 1 && openedWith_ == WindowRequest::Change; }
    /// Only shown: a view, or a change opened to look at the document. It shows as a void one does.
    bool onlyShown() const { return viewOnly() || isView(); }

    /// Whether the document has lines in the database.
    bool hasLines() const;
    /// Whether the lines of the document are approved, which locks the header as its approval does.
    bool linesApproved() const;
    /// The header may no longer change: approved, void, its lines approved, in a closed period, or only
    /// shown.
    bool locked() const;
    /// Writes the header as the form holds it, so that the windows it opens and the database's own work
    /// see it. A form that only shows its document writes nothing.
    void writeHeader();

    /// A lookup of the form: a form that only shows its document opens no picker and answers cancelled;
    /// after every picker the rights are read again, as the picker may have changed them.
    WindowResponse runPicker(const std::function<void()>& picker,
                             WindowRequest request = WindowRequest::Select) override;
    Icon warningIcon() const override { return headerKind.warningIcon; }

    /// The header's controls that a lock of the document disables: one list for every lock of the form.
    virtual std::vector<Control*> lockedControls() = 0;
    /// Opens again what a lock closed, but for the controls that other rules keep as they are.
    void unlock(const std::vector<Control*>& kept);

    /// Decides whether lines may be entered and OK pressed now, and downloads the lines of the order that
    /// the header names while it has none.
    virtual void checkLinesAllowed() = 0;
    /// The line list, its buttons and OK.
    void enableLines(bool enabled);
    /// Keeps the lines from changing until the form is opened again, leaving OK as it is.
    void holdLines();
    void reloadLines();
    /// The line buttons that may be pressed now; none while the module has no line form.
    void enableLineButtons(bool insert, bool change, bool remove);
    /// The window's refresh: reads again the rows whose names the form shows beside its entries, the
    /// document's totals with its tax, and its lists, so that nothing shown lags behind what was written.
    virtual void refreshShown() = 0;
    /// Reads the document's totals and works out its tax; a document without lines shows zeros.
    void readTotals();
    /// The delivery dates and the notes, which a lock of the document closes.
    std::vector<Control*> noteFields();
    /// One list of the fields that the groups name, in their order.
    static std::vector<Control*> fieldsOf(std::initializer_list<std::vector<Control*>> groups);

    const Kind headerKind;

    // The lines with their totals, and the pages of notes, which every header form has.
    INTRANSDTL& line = buffer<INTRANSDTL>();
    VINTRANSDTLQTYCALC& lineQuantity = buffer<VINTRANSDTLQTYCALC>();
    VSUMINTRANSDTL& totals = buffer<VSUMINTRANSDTL>();
    Amount taxTotal;

    TabSheet tabs;
    TabPage idPage{"&ID"};
    TabPage ratesPage{"&Exchange Rate"};
    TabPage customerPage{"&Customer"};
    TabPage shippingPage{"&Shipping Info"};
    TabPage headerNotePage{"&Header Note"};
    TabPage footerNotePage{"&Footer Note"};
    TabPage extraPage{"Extra Fields"};
    TabPage remarksPage{"Remarks"};
    TabPage approvalPage{"&Approval"};

    CheckBox changeInvoiceDiscount{"Change Invoice Discount", header.INVDISCCHANGED, Hidden};

    Panel linesPanel{"", Disabled};
    Browse lines;
    PushButton insertLine{"&Insert", Disabled};
    PushButton changeLine{"&Change", Disabled};
    PushButton deleteLine{"&Delete", Disabled};
    Panel totalsPanel{""};
    Entry gross{"Gross:", totals.GrossAmt, "@n-21.2", ReadOnly | Skip};
    Entry discountAndRounding{"Discount && Rounding:", totals.DiscRnd, "@n-21.2", ReadOnly | Skip};
    Entry taxAmount{"Tax Amount:", taxTotal, "@n-21.2", ReadOnly | Skip};
    Entry netAmount;
    Entry controlTotal{"Qty Control Total:", totals.ControlTotal, "@n-25.2", ReadOnly | Skip};

    Entry expectedDelivery{"Expected Delivery:", header.Expected_Dlv, "@d6-"};
    Entry expectedArrival{"Expected Arrival:", header.Expected_Arv, "@d6-"};
    TextBox shipToNote{"Ship To Note:", header.ShipToNote, "@s500"};
    TextBox headerNote{"Header Note:", header.HeaderNote, "@s500"};
    TextBox footerNote{"Footer Note:", header.FooterNote, "@s500"};

    RemarksList remarks;

protected:
    HeaderForm(Kind kind, std::string title, short viewFlag, std::vector<ListColumn> lineColumns);

    /// Marks the request the form opened with; the family's init() does it first.
    void rememberOpening() { openedWith_ = request(); }
    /// Whether a lookup reads the rights again; a member that keeps them as they were read says so.
    bool rereadsRightsAfterLookup = true;

    /// The line list shows the quantity in the shipping unit or in the line's own unit, never both, with
    /// the decimals that the company uses for the member's quantities and the user for prices.
    struct LineColumns {
        std::string_view quantityFormatKey;
        int quantityWidth = 75;
        std::string_view fourPlacePrice = "@n-21.4";
    };
    void showLineColumns(const LineColumns& columns);
    /// The parts of a member that have pages of their own.
    struct Parts {
        ExchangeRates& rates;
        CustomerRoles& customers;
        ExtraFieldsPanel& extra;
        ApprovalPanel& approval;
    };
    /// The pages of every header form: the ID page with the member's own `identity` over the lines and the
    /// totals, beside which stand its `totalsButtons`, then the parts' pages and the notes.
    Layout documentLayout(Layout identity, Layout totalsButtons, const Parts& parts);
    /// Lists the lines of the header now in the buffer.
    void listLines();
    /// The windows that the form opens, the remarks form among them, find the document by these.
    void publishDocument();

    /// Fills the fields that every new header starts with, the server's date and time among them, and
    /// answers the server's date.
    Date primeHeader();
    /// The type that a new header takes from the login: none where the login may not use it, or where it
    /// is no type of this member's documents.
    DocumentType defaultType() const;
    /// Whether a new header takes the entity of its type, or the user chooses it.
    enum class EntityOfType { Taken, LeftToUser };
    /// A new header takes the login's default type, where it may, with what the type decides.
    void primeType(EntityOfType entity);
    /// A stored document's price version, warned about where its price list cannot serve.
    void readPriceVersionOfStored();

    /// Refuses, with its message, to insert or delete lines of a document that someone has approved or
    /// voided since the form opened: the database, not the buffer, is asked.
    bool refusesLineChange(std::string_view verb);
    /// Opens the line form and follows what it changed; answers its response.
    virtual WindowResponse updateLine(WindowRequest request) = 0;
    /// Whether the login holds the form's right of that position.
    bool holdsRight(int right) const;
    /// A new document takes its type's next number, and keeps it in the database before anything else
    /// happens. One for which no number can be drawn stays under its temporary number, unsaved: false.
    bool drawNumber();
    /// Opens the remarks form for the highlighted remark, where the right allows; a document that is only
    /// shown shows its remarks and changes none.
    Answer updateRemark(WindowRequest request);
    /// A stored document that may no longer change shows its fields closed and its lines only to look at;
    /// one whose price version is held takes no new lines and loses none.
    void lockStored();
    /// Follows the approval as it now stands. A document approved, or with approved lines, closes its
    /// fields and neither takes nor loses lines; otherwise its fields open again but for `kept`, and its
    /// lines as `openLines` opens them, unless its price version is held. The remarks follow suit.
    void followApprovalState(const std::function<void()>& openLines, const std::vector<Control*>& kept);

private:
    void save() override;
    /// A stored document that is posted, or only shown, takes no remarks and loses none; nor, unless the
    /// member leaves that to the remark form, does a void one or one of a closed period.
    void lockStoredRemarks();
    /// After the approval changed: the remark buttons follow what the document has become.
    void followRemarkLocks();
    Answer changeLineChecked();
    Answer deleteLineChecked();

    WindowRequest openedWith_ = WindowRequest::None;
    short viewFlag_;
    /// The number is the document's, as stored in its header.
    bool takeNumber(const std::string& number);

    /// The number that this form drew for the new document, which a later OK keeps.
    Code<15> drawnNumber_;
    /// The transaction that drew a number and may or may not have been stored.
    std::string unsettledDraw_;
};

} // namespace kestramole
