/*
 * Runs the list windows from which point-of-sale posting takes a station, a closed shift and its
 * default types. Stations and shifts have a class each, while the eight defaults share
 * DefaultPicker, steered by a constant DefaultPickerKind whose table decides the record listed,
 * the columns and the filter. The windows bind their columns to shared record buffers, and the
 * caller reads the picked row from there once the window has closed. Shift and default filters are
 * set in init().
 */
#include "platform/suite/globals.h"
#include "platform/ui/browse.h"
#include "records/CACRCONTRAACCLIST.h"
#include "records/CATRTYPE.h"
#include "records/GLCOA.h"
#include "records/POS_CASHIER.h"
#include "records/POS_STATION.h"
#include "records/POS_STATIONBAL.h"
#include "records/RPTRTYPE.h"
#include "src/pos/pos.h"

namespace kestramole::pos {
namespace {

/// The stations, for the posting windows.
class StationPicker : public ListWindow {
public:
    StationPicker() : ListWindow{"POS_Station", "POS Station"} {}

private:
    // POS_STATION is the record type here. pos.h declares a global function of the same name,
    // which the posting window calls as ::POS_STATION.
    POS_STATION& station = buffer<POS_STATION>();

    // No filter is given, so every station is offered. The member has to follow station, whose
    // fields its columns refer to.
    Browse stations{station,
                    {.columns = {
                         {"Station ID", station.StationID, "@s10", 50},
                         {"Description", station.Description, "@s50", 200},
                     }}};

    Layout layout() override
    {
        return Column{Row{locator, clearLocator, Stretch{}}, stations, Buttons{selectButton, exitButton}};
    }
};

/// The closed shifts of one station: the shifts that the back office may post.
class ShiftPicker : public ListWindow {
public:
    // Keeps its own copy, so the caller's string may go once the window is built. substr from 0
    // returns a shorter ID whole and cuts a longer one to ten characters.
    explicit ShiftPicker(std::string_view stationID)
        : ListWindow{"POS_StationShift", "POS Station Shift"}, stationID_{stationID.substr(0, 10)}
    {
    }

private:
    std::string stationID_;
    POS_STATIONBAL& shift = buffer<POS_STATIONBAL>();
    POS_CASHIER& cashier = buffer<POS_CASHIER>();

    // A cashier whom the till knows and the office does not still closed the shift: it is listed, nameless.
    Browse shifts{shift,
                  {
                      .joins = {{&cashier, same(cashier.CashierID, shift.CashierID)}},
                      .columns =
                          {
                              {"Shift ID", shift.ShiftID, "@n-14", 53},
                              {"Cashier Name", cashier.CashierName, "@s50", 200},
                          },
                  }};

    Layout layout() override
    {
        return Column{Row{locator, clearLocator, Stretch{}}, shifts, Buttons{selectButton, exitButton}};
    }

    Answer init() override
    {
        // Not the only check on the shift: the posting window also takes a typed shift number that
        // any station has opened, and looks at Closed_ itself when OK is pressed.
        shifts.setFilter(is(shift.Closed_, 1) && is(shift.StationID, stationID_));
        return Answer::GoOn;
    }
};

/// The tables from which the defaults of point-of-sale posting are chosen.
enum class DefaultTable { InvoiceTypes, CashTypes, ContraLists };

/// How one default's picker differs from the others: what of its table qualifies for the default.
struct DefaultPickerKind {
    // The constants below fill these fields by position, so a field added or moved in the middle
    // would shift their values without necessarily failing to compile. New fields belong at the
    // end, with a default.
    std::string_view procedure;
    std::string_view caption;
    DefaultTable table;
    short transCode = 0;           ///< invoice types: the kind of document billed
    std::string_view side = {};    ///< invoice types: 'D' debits the customer, 'C' credits
    bool withoutOrders = false;    ///< invoice types: only those that bill no sales order
    std::string_view docType = {}; ///< cash types
    // Compared with IO: 1 for receipts and cheques, 0 for disbursements. The other tables never
    // read it, so their 0 means nothing.
    short moneyIn = 0;             ///< cash types
    bool cheques = false;          ///< cash types: only those that take cheques
};

// clang-format off
const DefaultPickerKind salesInvoiceTypes{"POS_SalesInvType", "Sales Invoice Trtype", DefaultTable::InvoiceTypes,
                                          3, "D", true};
// withoutOrders stays false, so types that bill an order are offered as well, unlike for sales
// invoices.
const DefaultPickerKind returnInvoiceTypes{"POS_ReturnInvType", "Sales Return Invoice Trtype",
                                           DefaultTable::InvoiceTypes, 4, "C"};
// The two adjustments differ in both code and side: 13 with 'D' here, 34 with 'C' below.
const DefaultPickerKind debitAdjustmentTypes{"POS_DBAdjType", "Debit Adjustment Trtype", DefaultTable::InvoiceTypes,
                                             13, "D"};
const DefaultPickerKind creditAdjustmentTypes{"POS_CRAdjType", "Credit Adjustment Trtype",
                                              DefaultTable::InvoiceTypes, 34, "C"};
// The 0, {} and false step over the three invoice-only fields to reach docType "1" and moneyIn 1.
const DefaultPickerKind receiptTypes{"POS_CAReceiptType", "Cash Receipt Trtype", DefaultTable::CashTypes,
                                     0, {}, false, "1", 1};
const DefaultPickerKind chequeTypes{"POS_CAChecksType", "Receive Check Trtype", DefaultTable::CashTypes,
                                    0, {}, false, "5", 1, true};
const DefaultPickerKind disbursementTypes{"POS_CADisbursType", "Cash Disbursement Trtype", DefaultTable::CashTypes,
                                          0, {}, false, "2", 0};
const DefaultPickerKind contraLists{"POS_ReturnContraAcc", "CA Contra Account List", DefaultTable::ContraLists};
// clang-format on

/// The picker of one default; the caller takes the row's key from the buffer of its table.
class DefaultPicker : public ListWindow {
public:
    explicit DefaultPicker(const DefaultPickerKind& kind)
        : ListWindow{std::string{kind.procedure}, std::string{kind.caption}}, kind_{kind}
    {
    }

private:
    // A reference, not a copy: the kind must outlive the window, as the namespace-level constants
    // do. A temporary passed to the constructor would leave it dangling.
    const DefaultPickerKind& kind_;
    RPTRTYPE& invoiceType = buffer<RPTRTYPE>();
    CATRTYPE& cashType = buffer<CATRTYPE>();
    CACRCONTRAACCLIST& contra = buffer<CACRCONTRAACCLIST>();
    GLCOA& account = buffer<GLCOA>();

    // Both calls run during construction, and members are built in the order of their declaration.
    // Moving rows above kind_ or the buffers would let listed() and described() use references
    // that are not yet bound.
    Browse rows{listed(), described()};

    Record& listed()
    {
        // Contra lists leave the switch and are handled after it, as in described() and
        // qualifying(). A new table needs a case in all three, or it falls through to the
        // contra-list code.
        switch (kind_.table) {
        case DefaultTable::InvoiceTypes: return invoiceType;
        case DefaultTable::CashTypes: return cashType;
        case DefaultTable::ContraLists: break;
        }
        return contra;
    }

    Browse::Description described()
    {
        switch (kind_.table) {
        case DefaultTable::InvoiceTypes:
            // The column is titled "XRType" but the sort entry "XR Type", so that entry names its
            // field itself.
            return {.columns = {{"TR Type", invoiceType.TrType, "@s5", 35},
                                {"Description", invoiceType.Description, "@s40", 135},
                                {"Trans Code", invoiceType.TransCode, "@n-7", 43},
                                {"XRType", invoiceType.XRType, "@s5", 20}},
                    .sortEntries = {"TR Type", "Description", "Trans Code", {"XR Type", invoiceType.XRType}}};
        case DefaultTable::CashTypes:
            return {.columns = {{"TR Type", cashType.TrType, "@s5", 35},
                                {"COAID", cashType.COAID, "@n-14", 56},
                                {"Doc Type", cashType.DocType, "@s1", 38},
                                {"Description", cashType.Description, "@s40", 160}}};
        case DefaultTable::ContraLists: break;
        }
        // The joined account supplies the Code column and also the entity that qualifying() tests.
        return {.joins = {{&account, same(account.COAID, contra.COAID)}},
                .columns = {{"ListID", contra.ListID, "@s10", 40},
                            {"Description", contra.Description, "@s50", 180},
                            {"Code", account.Code, "@s30", 50}},
                .sortEntries = {{"List ID", contra.ListID}, "Description", {"Code COA", account.Code}}};
    }

    /// The login's site and entity as they stand when the window opens.
    Condition qualifying() const
    {
        switch (kind_.table) {
        case DefaultTable::InvoiceTypes: {
            // For a return invoice type this asks for TransCode 4, DC 'C', RP_ 1 and System_ 0 at
            // the login's site and entity, with a Numbering other than "1".
            auto shown = is(invoiceType.TransCode, kind_.transCode) && isNot(invoiceType.Numbering, "1") &&
                         is(invoiceType.SiteID, GLO.CURRENTSITEID) && is(invoiceType.RP_, 1) &&
                         is(invoiceType.EntityID, GLO.CURRENTENTITYID) && is(invoiceType.System_, 0) &&
                         is(invoiceType.DC, kind_.side);
            // Of the kinds above, salesInvoiceTypes alone sets withoutOrders and so gets the extra
            // condition.
            return kind_.withoutOrders ? shown && is(invoiceType.UseOrder, 0) : shown;
        }
        case DefaultTable::CashTypes: {
            // Neither site nor entity is compared, so the choice of cash types does not depend on
            // where the login works. A cheque type, for instance, needs DocType "5", IO 1 and
            // Checks_ 1.
            auto shown = is(cashType.DocType, kind_.docType) && isNot(cashType.Numbering, "1") &&
                         is(cashType.IO, kind_.moneyIn) && is(cashType.System_, 0);
            return kind_.cheques ? shown && is(cashType.Checks_, 1) : shown;
        }
        // What follows uses no field of kind_: the conditions for contra lists are fixed, and the
        // entity compared is that of the joined account.
        case DefaultTable::ContraLists: break;
        }
        // A list whose account is missing belongs to no entity, whichever the login works in.
        return is(contra.PostAR_, 1) && is(contra.PostAP_, 0) && is(contra.PmtAlloc_, 0) &&
               is(contra.FixedCOAID, 1) && is(contra.ConnType, 2) && is(contra.AR_TransCode, 13) &&
               is(contra.Blocked_, 0) && !isEmpty(account.COAID) && is(account.EntityID, GLO.CURRENTENTITYID);
    }

    Answer init() override
    {
        // described() gives no filter, so without this call the picker would offer the whole
        // table.
        rows.setFilter(qualifying());
        return Answer::GoOn;
    }
};

} // namespace
} // namespace kestramole::pos

using namespace kestramole;
using pos::DefaultPicker;

extern "C" void POS_STATION()
{
    runWindow<pos::StationPicker>();
}

extern "C" void POS_STATIONSHIFT(const char* stationID)
{
    // A string_view must not be built from a null pointer, so null turns into an empty ID.
    runWindow<pos::ShiftPicker>(std::string_view{stationID ? stationID : ""});
}

extern "C" void POS_SALESINVTYPE()
{
    // The four invoice pickers share the RPTRTYPE buffer, so a caller has to take TrType from it
    // before opening the next one.
    runWindow<DefaultPicker>(pos::salesInvoiceTypes);
}

extern "C" void POS_RETURNINVTYPE()
{
    runWindow<DefaultPicker>(pos::returnInvoiceTypes);
}

extern "C" void POS_DBADJTYPE()
{
    runWindow<DefaultPicker>(pos::debitAdjustmentTypes);
}

extern "C" void POS_CRADJTYPE()
{
    runWindow<DefaultPicker>(pos::creditAdjustmentTypes);
}

extern "C" void POS_CARECEIPTTYPE()
{
    runWindow<DefaultPicker>(pos::receiptTypes);
}

extern "C" void POS_CACHECKSTYPE()
{
    // The three cash pickers share CATRTYPE in the same way: choosing a cheque type replaces a
    // receipt type picked before it.
    runWindow<DefaultPicker>(pos::chequeTypes);
}

extern "C" void POS_CADISBURSTYPE()
{
    runWindow<DefaultPicker>(pos::disbursementTypes);
}

extern "C" void POS_RETURNCONTRAACC()
{
    // The key to take here is ListID, from the CACRCONTRAACCLIST buffer; GLCOA is joined just for
    // display and filtering.
    runWindow<DefaultPicker>(pos::contraLists);
}
