#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/suite/settings.h"
#include "platform/ui/rights.h"
#include "platform/ui/window.h"
#include "records/POS_SHIFT.h"
#include "records/POS_STATION.h"
#include "records/POS_STATIONBAL.h"
#include "records/QJTRTYPE.h"
#include "src/pos/pos.h"
#include "src/shared/approval_checks.h"
#include "src/shared/server_calls.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace kestramole::pos {
namespace {

const Sql batchesOfLogin{"SELECT b.BatchID, b.Description FROM GLBATCH b"
                         " JOIN GLBATCHUSERS u ON u.BatchID = b.BatchID"
                         " WHERE u.LoginID = $1 ORDER BY b.BatchID"};
// The rate at which the period before the one of the date was closed; 0 when there is none.
const Sql closingRateBefore{"SELECT coalesce((SELECT a.ClosingRateID FROM QJPERIOD a"
                            " JOIN QJPERIOD b ON a.PeriodID = b.PeriodID - 1"
                            " WHERE $1::date BETWEEN b.Date1 AND b.Date2), 0)"};
const Sql shiftOpenedAnywhere{"SELECT 1 FROM POS_STATIONBAL WHERE ShiftID = $1 LIMIT 1"};
// Documents of a type that is not on file are never counted, as the posting never finds them either.
const Sql shiftDocuments{"SELECT count(*) FROM INTRANSHDR a JOIN QJTRTYPE b ON b.TrType = a.TrType"
                         " WHERE a.POS_ = 1 AND a.POS_StationID = $1 AND a.POS_ShiftID = $2"
                         " AND of_pos_kind(a.TransCode, $3) AND a.Approved = $4 AND a.Posted = $5"
                         " AND a.Void_ = 0"};
const Sql postShift{"SELECT POS_BatchPosting($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14)"};
const Sql unpostShift{"SELECT POS_BatchUnPosting($1, $2, $3, $4)"};
const Sql invoiceTypeExists{"SELECT 1 FROM RPTRTYPE WHERE TrType = $1"};
const Sql cashTypeExists{"SELECT 1 FROM CATRTYPE WHERE TrType = $1"};
const Sql contraListExists{"SELECT 1 FROM CACRCONTRAACCLIST WHERE ListID = $1"};

/// A default of the posting: its key, its width, the table that must hold it, and its place among the
/// defaults that the posting routine takes, which follow its seventh argument.
struct PostingDefault {
    std::string_view key;
    std::size_t width;
    const Sql& exists;
    std::size_t argument;
};

// In the order they are read.
const PostingDefault postingDefaults[] = {
    {"POS_SalesInvoiceType", 5, invoiceTypeExists, 7}, {"POS_CreditAdjType", 5, invoiceTypeExists, 9},
    {"POS_DebitAdjType", 5, invoiceTypeExists, 10},    {"POS_CAReceiptType", 5, cashTypeExists, 11},
    {"POS_CAChecksType", 5, cashTypeExists, 12},       {"POS_ReturnInvoiceType", 5, invoiceTypeExists, 8},
    {"POS_CADisbursType", 5, cashTypeExists, 13},      {"POS_ReturnContraAcc", 10, contraListExists, 14},
};
constexpr std::size_t firstDefaultArgument = 7;

/// How posting a shift and taking it back differ.
struct ShiftPostingKind {
    std::string_view procedure;
    std::string_view title;
    std::string_view accessName;
    bool posts;
    std::string_view stationPicture;
    std::string_view waitText;
    /// The station, then the shift.
    std::string_view notOpened;
    std::string_view notClosed;
    /// What was done, then what was not.
    std::string_view result;
    std::string_view resultCaption;
};

const ShiftPostingKind posting{
    "POS_BatchPost",
    "POS Post to GL",
    "Batch Posting",
    true,
    "@s50",
    "Backend Processing ....... Please wait !",
    "POS Station ID {} Shift No {} not yet opened.|Please open it first.",
    "POS Station ID {} Shift No {} not yet closed.|Please close it first.",
    "{} Transaction(s) posted successfully.|{} Transaction(s) failed to be posted.",
    "Posting POS Transactions"};
const ShiftPostingKind unposting{"POS_BatchUnpost",
                                 "POS Unpost from GL",
                                 "Batch Unpost",
                                 false,
                                 "@s10",
                                 "Backend processing ...... Please wait !",
                                 "POS Station ID {} and Shift No {} not yet opened.|Please open it first.",
                                 "POS Station ID {} and Shift No {} not yet closed.|Please close it first.",
                                 "{} Transaction(s) unposted successfully.|{} Transaction(s) failed to be "
                                 "unposted.",
                                 "Unposting POS Transactions"};

/// The suite's routines take the login at its full width.
std::string paddedLogin()
{
    return fmt::format("{:<12}", GLO.CURRENTLOGIN.str());
}

/// Posts the documents of one closed point-of-sale station shift to the general ledger, or takes that
/// posting back. The database does the work; the window checks what the shift needs and tells the outcome.
class ShiftPostingWindow : public Window {
public:
    explicit ShiftPostingWindow(const ShiftPostingKind& kind)
        : Window{std::string{kind.procedure}, std::string{kind.title}}, kind_{kind}
    {
        station.setPicture(kind.stationPicture);
    }

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    const ShiftPostingKind& kind_;
    POS_STATION& stationRow = buffer<POS_STATION>();
    POS_STATIONBAL& shiftRow = buffer<POS_STATIONBAL>();

    short transaction = 1;
    Code<10> stationID;
    int shiftID = 0;
    Code<10> batchID;
    short createGL = 1;
    std::array<std::string, std::size(postingDefaults)> defaults;

    Option kindOfTransactions{
        "POS Transaction:", transaction, {{"Sales", "1"}, {"Sales Return", "2"}, {"All", "6"}}};
    Entry station{"POS Station ID:", stationID, [this] { return checkStation(); }};
    PushButton stationLookup{"...", [this] { pickStation(); }};
    Entry shift{"POS Shift ID:", shiftID, "@n-14", [this] { return checkShift(); }};
    PushButton shiftLookup{"...", [this] { pickShift(); }};
    DropList batch{"New Batch ID:", batchID, {}};
    CheckBox journals{"Create Journal for AR and CA transactions", createGL};
    Prompt wait{std::string{kind_.waitText}};
    PushButton ok{"OK", [this] { return kind_.posts ? post() : unpost(); }};
    PushButton cancel{"Cancel", [this] {
                          close();
                          return Answer::Handled;
                      }};

    Rights rights{std::string{kind_.accessName}, {{1, "OK", hides(ok)}}};

    Layout layout() override
    {
        if (!kind_.posts)
            return Column{kindOfTransactions, Row{station, stationLookup}, Row{shift, shiftLookup}, wait,
                          OkCancel{}};
        return Column{
            kindOfTransactions, Row{station, stationLookup}, Row{shift, shiftLookup}, batch, journals, wait,
            OkCancel{}};
    }

    Answer init() override
    {
        wait.hide();
        // Looking at the window posts nothing.
        if (request() == WindowRequest::View) ok.disable();
        if (kind_.posts) batch.setChoices(choicesFrom(batchesOfLogin.run(GLO.CURRENTLOGIN)));
        return Answer::GoOn;
    }

    void opened() override
    {
        if (!kind_.posts || readDefaults()) return;
        warn("Some default transaction type for AR and CA not valid! Please rewrite POS Default",
             Icon::Exclamation);
        // The defaults are read again only when the window is opened anew.
        ok.disable();
    }

    /// Reads the defaults; one that its table does not hold is emptied. False when one is empty.
    bool readDefaults()
    {
        bool allValid = true;
        for (const auto& wanted : postingDefaults) {
            auto& value = defaults[wanted.argument - firstDefaultArgument];
            value = config(wanted.key, "").text().substr(0, wanted.width);
            try {
                if (!value.empty() && !wanted.exists.exists(value)) value.clear();
            } catch (const DatabaseError& error) {
                // A default that could not be looked up is not taken for a valid one.
                showFileError(error.what());
                value.clear();
            }
            if (value.empty()) allValid = false;
        }
        return allValid;
    }

    Answer checkStation()
    {
        if (stationID.empty() || stationRow.fetch(stationID.str())) return Answer::GoOn;
        stationRow.StationID = stationID;
        if (runPicker(::POS_STATION) != WindowResponse::Completed) return stayOn(station);
        stationID = stationRow.StationID;
        return Answer::GoOn;
    }

    void pickStation()
    {
        update();
        stationRow.StationID = stationID;
        if (runPicker(::POS_STATION) == WindowResponse::Completed) stationID = stationRow.StationID;
    }

    /// A shift that any station has opened is taken here; whether it is this station's is asked at OK.
    Answer checkShift()
    {
        if (shiftID == 0 || shiftOpenedAnywhere.exists(shiftID)) return Answer::GoOn;
        shiftRow.ShiftID = shiftID;
        if (runShiftPicker() != WindowResponse::Completed) return stayOn(shift);
        shiftID = shiftRow.ShiftID;
        return Answer::GoOn;
    }

    void pickShift()
    {
        update();
        shiftRow.ShiftID = shiftID;
        if (runShiftPicker() == WindowResponse::Completed) shiftID = shiftRow.ShiftID;
    }

    WindowResponse runShiftPicker()
    {
        const auto forStation = stationID.str();
        return runPicker([&] { ::POS_STATIONSHIFT(forStation.c_str()); });
    }

    /// A batch is chosen by its description: one without a description cannot be told from no choice.
    bool batchChosen() const
    {
        return std::ranges::any_of(batch.choices(), [&](const Choice& choice) {
            return choice.value == batchID.str() && !choice.text.empty();
        });
    }

    /// Refuses the shift for good: the window has to be opened anew.
    Answer refuseShift(std::string_view text, Icon icon)
    {
        warn(text, icon);
        ok.disable();
        return Answer::Handled;
    }

    /// The shift was opened at the station and has been closed.
    bool shiftIsClosed()
    {
        const auto found = shiftRow.fetch(stationID.str(), shiftID);
        if (!found || shiftRow.Closed_ == 0) {
            refuseShift(fmt::format(fmt::runtime(found ? kind_.notClosed : kind_.notOpened), stationID.str(),
                                    shiftID),
                        Icon::Exclamation);
            return false;
        }
        return true;
    }

    /// The period before the shift's date has been closed at a rate, unless the shift has no date on file.
    bool closingRateIsSet()
    {
        POS_SHIFT dated;
        if (!dated.fetch(shiftID)) return true;
        if (askServer<int>(closingRateBefore, dated.ShiftDate) != 0) return true;
        refuseShift("There is no closing rate in previous period.", Icon::Stop);
        return false;
    }

    /// A station type that serves as its own invoice type must be one that can bill its kind.
    bool stationTypesAreValid()
    {
        if (!stationRow.fetch(stationID.str())) return true;
        const struct {
            Code<5> type;
            short transCode;
            std::string_view refusal;
        } types[] = {{stationRow.SalesInvType, 3, "Access denied !|Sales Invoice Type is not valid."},
                     {stationRow.ReturnInvType, 4, "Access denied !|Return Invoice Type is not valid."}};
        for (const auto& [type, transCode, refusal] : types) {
            QJTRTYPE trType;
            if (!trType.fetch(type.str()) || trType.InvoiceAsTrType != 1) continue;
            if (invoiceTypeBills(type, type, transCode, trType.UseProject)) continue;
            refuseShift(refusal, Icon::Stop);
            return false;
        }
        return true;
    }

    /// The shift's documents of the chosen kind in that state; empty when the count failed, which is told.
    std::optional<long> count(short approved, short posted)
    {
        try {
            return shiftDocuments.value<long>(stationID, shiftID, transaction, approved, posted);
        } catch (const DatabaseError& error) {
            showFileError(error.what());
            return std::nullopt;
        }
    }

    /// Runs the routine while the window says so. A routine that fails is the runtime's stop.
    void runInBackend(const std::function<void()>& call)
    {
        wait.unhide();
        redisplay();
        try {
            call();
        } catch (const DatabaseError& error) {
            wait.hide();
            stop(error.what());
        }
    }

    /// Tells what became of the documents; after a run the window always closes.
    void report(long done, long notDone)
    {
        message(fmt::format(fmt::runtime(kind_.result), done, notDone), kind_.resultCaption,
                Icon::Information);
        close();
    }

    Answer post()
    {
        if (stationID.empty()) return stayOn(station);
        if (shiftID == 0) return stayOn(shift);
        if (!closingRateIsSet()) return Answer::Handled;
        if (!batchChosen()) return stayOn(batch);
        if (!stationTypesAreValid() || !shiftIsClosed()) return Answer::Handled;
        // Figures worked out from a count that failed would be wrong, so nothing starts without both.
        const auto approved = count(1, 0);
        if (!approved) return Answer::Handled;
        const auto unapproved = count(0, 0);
        if (!unapproved) return Answer::Handled;
        runInBackend([&] {
            postShift.run(stationID, shiftID, paddedLogin(), batchID, transaction, createGL, defaults[0],
                          defaults[1], defaults[2], defaults[3], defaults[4], defaults[5], defaults[6],
                          defaults[7]);
        });
        const auto remaining = count(1, 0);
        if (!remaining) {
            close();
            return Answer::Handled;
        }
        report(*approved - *remaining, *unapproved + *remaining);
        return Answer::Handled;
    }

    Answer unpost()
    {
        if (stationID.empty()) return stayOn(station);
        if (shiftID == 0) return stayOn(shift);
        if (!shiftIsClosed()) return Answer::Handled;
        const auto posted = count(1, 1);
        if (!posted) return Answer::Handled;
        runInBackend([&] { unpostShift.run(stationID, shiftID, transaction, paddedLogin()); });
        const auto stillPosted = count(1, 1);
        if (!stillPosted) {
            close();
            return Answer::Handled;
        }
        report(*posted - *stillPosted, *stillPosted);
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::pos

using namespace kestramole;

extern "C" void POS_BATCHPOST()
{
    runWindow<pos::ShiftPostingWindow>(pos::posting);
}

extern "C" void POS_BATCHUNPOST()
{
    runWindow<pos::ShiftPostingWindow>(pos::unposting);
}
