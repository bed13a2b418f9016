#include "platform/report/report.h"
#include "platform/ui/form.h"
#include "platform/ui/native.h"
#include "tests/screens/shown_windows.h"
#include "tests/support/screen.h"

#include <QLineEdit>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <span>
#include <thread>

// Opens every window of the module and types into each of its entries what a careless or hostile user
// may type: quotes, backslashes, wildcards, SQL, non-Latin letters and emoji, over-long texts, leading
// blanks, huge and negative numbers and impossible dates. An entry either refuses the value, putting back the
// one it had, or takes it as typed; a window then saved with OK must read it back from the database as it was
// typed, and must have stored nothing of a value that OK refused. A window that cannot save without valid
// codes or lines is first given them from the demo company. No value may end in a database error, and none
// may bring the program down.

namespace kestramole {
namespace {

/// One kind of awkward input, as it is typed into a text, a number, a date and a time.
struct Awkward {
    std::string_view name;
    std::string_view text;
    std::string_view number;
    std::string_view date;
    std::string_view time;
};

const std::string overLong = [] {
    std::string text;
    while (text.size() < 320) text += "Over-long text ";
    return text;
}();

/// Letters beyond the basic plane, which take two units of a text each, past the length of most entries:
/// an entry that cuts the text must not cut one of them in half.
const std::string beyondTheBasicPlane = [] {
    std::string text;
    while (text.size() < 640) text += "\U0001F4E6 Kiste \U0001F44D\U0001F3FD ";
    return text;
}();

const Awkward awkwardInputs[] = {
    {"quotes", R"(O'Neil "Q" `x`)", "1'000", "31'12'2026", "12'30"},
    {"backslashes", R"(C:\new\table\)", R"(5\0)", R"(31\12\2026)", R"(12\30)"},
    {"wildcards", "100% _a_ [b]*?", "50%", "%", "%"},
    {"SQL", "x'); DROP TABLE INTRANSHDR; --", "1; DELETE FROM INTRANSHDR", "2026-01-01'::date --", "1;--"},
    {"non-Latin", "Ärger Straße 東京 Ωμέγα مرحبا", "١٢٣", "٣١-١٢-٢٠٢٦", "١٢:٣٠"},
    {"over-long", overLong, "123456789012345678901234567890123456789", "31-12-202600", "12:30:00:00"},
    {"huge", "99999999999999999999", "99999999999999999", "31-12-9999", "23:59:59"},
    {"negative", "-1", "-5", "-31-12-2026", "-12:30"},
    {"impossible", "31-02-2026", "0.005", "31-02-2026", "25:61"},
    {"zero", "00-00-0000", "-0", "00-00-0000", "99:99"},
    {"blanks", "  Two blanks first,  two  between", " 1 000", " 31-12-2026", " 12:30"},
    {"beyond the basic plane", beyondTheBasicPlane, "\U0001D7CF\U0001D7D0",
     "\U0001D7D1\U0001D7CF-\U0001D7CF\U0001D7D0-2026", "\U0001D7CF\U0001D7D0:30"},
};

std::string_view typedInto(const Control& entry, const Awkward& input)
{
    switch (entry.field().type().kind) {
    case FieldKind::Text:
    case FieldKind::Code: return input.text;
    case FieldKind::Date: return input.date;
    case FieldKind::Time: return input.time;
    default: return input.number;
    }
}

/// Whether a field's text means the value expected, as its type compares: numbers by their value.
bool sameValue(const FieldType& type, std::string_view held, std::string_view expected)
{
    if (type.isNumber()) return Decimal::parseOrZero(held) == Decimal::parseOrZero(expected);
    return clip(held) == clip(expected);
}

/// What the entry shows once the text is typed: an entry of limited length takes no more, and no half of
/// a letter that takes two units of its length.
std::string shownAfterTyping(const Control& entry, std::string_view typed)
{
    auto text = QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size()));
    if (auto* edit = qobject_cast<QLineEdit*>(entry.native()->widget)) {
        text.truncate(edit->maxLength());
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
    }
    return text.toStdString();
}

/// Whether the user can type into the entry now, having turned to its page.
bool typeable(const Control& control)
{
    const auto kind = control.kind();
    if ((kind != Control::Kind::Entry && kind != Control::Kind::TextBox) || !control.field() ||
        !control.native() || control.hidden() || control.disabled() || control.readOnly())
        return false;
    auto& widget = *control.native()->widget;
    control.window().native()->showPageOf(widget);
    return widget.isVisible() && widget.isEnabled();
}

/// Ends the run when a window has not taken all its inputs within a few minutes: a rule that goes round
/// in circles fails the test, naming the window, rather than stalling it.
class Watchdog {
public:
    explicit Watchdog(std::string_view window)
        : thread_{[this, name = std::string{window}] {
              std::unique_lock lock{mutex_};
              if (done_.wait_for(lock, patience, [this] { return finished_; })) return;
              std::fprintf(stderr, "The window %s did not finish within %d minutes.\n", name.c_str(),
                           static_cast<int>(patience.count()));
              std::_Exit(EXIT_FAILURE);
          }}
    {
    }
    Watchdog(const Watchdog&) = delete;
    ~Watchdog()
    {
        {
            const std::lock_guard lock{mutex_};
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    static constexpr std::chrono::minutes patience{3};
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

/// An entry that took its value, the value it took, and the one it had before.
struct Taken {
    Control* entry;
    std::string value;
    std::string before;
};

/// A value that a window needs before OK can save it: typed into an entry, or chosen from a drop list.
struct FillIn {
    std::string_view caption;
    std::string_view value;
    bool chosen = false;
    /// The value, where the demo company gives it only when it is asked.
    std::string (*valueOf)() = nullptr;
};

/// Where a window that is no form of one row stores an entry's value: a query that answers it.
struct Stored {
    std::string_view caption;
    std::string_view query;
};

/// What a window needs from the demo company before it can save, and where what it saved is seen.
struct Readiness {
    std::string_view window;
    std::vector<FillIn> fillIns;
    /// The window keeps its values elsewhere than in a form's row; opening it again shows what it kept.
    bool seenOnReopening = false;
    /// For a window that acts rather than saves a form's row: a query whose answer changes when OK has
    /// acted.
    std::string_view actedWhen = {};
    /// Where the window stored the values of entries that are no column of its row.
    std::vector<Stored> stored = {};
};

/// The number of the invoice that sold the printer on credit.
std::string thePrintersInvoice()
{
    return query<std::string>("SELECT h.TrNo FROM RPTRANSHDR h JOIN RPTRANSDTL d USING (SiteID, Sys)"
                              " WHERE d.ItemID = 'PRINTER'");
}

constexpr std::string_view theEnteredShipmentsNumber{
    "SELECT TrNo FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = 7"};

const FillIn returnLine[] = {{"Item ID:", "PEN"},
                             {"Location ID:", "MAIN"},
                             {"Qty:", "4"},
                             {"Reason of Return :", "Wrong item delivered", true},
                             {"Colour", "BLUE"}};
const FillIn thePrintersSale[] = {
    {"Sale To CustID:", "LJ00001"}, {"Invoice No:", {}, false, thePrintersInvoice}, {"Line No:", "2"}};
const FillIn lesseeLists[] = {{"Marital Status:", "Married", true},
                              {"Education:", "S1", true},
                              {"Customer Area:", "Jakarta and West Java", true},
                              {"Ownership:", "Rent", true}};

/// The fill-ins of a family, and those that one of its windows needs besides.
std::vector<FillIn> with(std::span<const FillIn> first, std::initializer_list<FillIn> then = {})
{
    std::vector<FillIn> all{first.begin(), first.end()};
    all.insert(all.end(), then);
    return all;
}

const Readiness readiness[] = {
    {"FSHIPMENT_insert", {{"Bill To Customer:", "C002"}}},
    {"FSALESRETURN_insert", {{"Bill To Customer:", "C002"}}},
    {"FSHIPMENTDTL", {{"Colour", "BLUE"}}},
    {"FSHIPMENTDTL_insert",
     {{"Item ID:", "PEN"}, {"Location ID:", "YARD"}, {"Quantity:", "2"}, {"Colour", "BLUE"}}},
    {"FSALESRETURNDTL", with(returnLine)},
    {"FSALESRETURNDTL_ORDER",
     {{"Order Line No", "1"},
      {"Qty:", "5"},
      {"Reason of Return :", "Damaged in transit", true},
      {"Colour", "BLUE"}}},
    {"FSALESRETURNDTL_LOTS", {{"Colour", "BLUE"}}},
    {"FINTRANSLOT", {{"Lot ID:", "INK-2401"}}},
    {"FINTRANSLOT_IO", {{"Lot ID:", "INK-2403"}, {"Quantity:", "1"}}},
    {"FINTRANSLOT2", {{"Lot ID:", "INK-R1"}, {"Quantity:", "1"}}},
    // The reference of the location that an outgoing lot goes to is kept as the lot's own.
    {.window = "FINTRANSLOT_OUT",
     .stored = {{"Manual Ref. of To Location:",
                 "SELECT ManualRef FROM INTRANSLOT WHERE SiteID = 'JKT' AND LineNo = 1"
                 " AND Sys = (SELECT max(Sys) FROM INTRANSHDR WHERE SiteID = 'JKT')"}}},
    {"FTLEGALDOCS", with(thePrintersSale)},
    {"FTLEGALDOCS-insert",
     with(thePrintersSale, {{"Doc No:", "LD-0003"}, {"Doc Type:", "Registration paper", true}})},
    {"FTLESSEE-insert", with(lesseeLists)},
    {"FINLOADSHEET_insert", {{"Type:", "Load sheet", true}, {"Dispatch ID:", "SOUTH"}}},
    {"SETINDEFAULT_OLD", {{"Cost Center Group:", "Route", true}, {"Default Entity Tax:", "NSD", true}}, true},
    {"SETINDEFAULT", {}, true},
    {.window = "CHANGETRNO",
     .actedWhen = theEnteredShipmentsNumber,
     .stored = {{"Change with TRNo", theEnteredShipmentsNumber}}},
    // A customer whom the Our ID does not name is queued in under the name typed, as a new customer.
    {.window = "IN_QUEUEIN",
     .actedWhen = "SELECT count(*) FROM INQUEUELOG",
     .stored = {{"Our ID:", "SELECT OurID FROM INQUEUELOG WHERE SiteID = 'JKT' ORDER BY Sys DESC LIMIT 1"},
                {"Customer Name:", "SELECT c.CustName FROM INQUEUELOG q JOIN ARCUSTOMER c USING (CustID)"
                                   " WHERE q.SiteID = 'JKT' ORDER BY q.Sys DESC LIMIT 1"},
                {"Note:", "SELECT Note FROM INQUEUELOG WHERE SiteID = 'JKT' ORDER BY Sys DESC LIMIT 1"}}},
};

const Readiness* readinessOf(std::string_view window)
{
    for (const auto& ready : readiness)
        if (ready.window == window) return &ready;
    return nullptr;
}

/// Whether the control holds the keyboard's focus, as one that a rule kept the user in does.
bool focused(const Control& control)
{
    if (!control.native()) return false;
    auto* widget = control.native()->widget;
    return widget->window()->focusWidget() == widget;
}

class HostileInput : public ScreenTest, public testing::WithParamInterface<ShownWindow> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        cancelOtherWindows();
        // A document printed with such values is laid out, and goes into a file rather than to a printer.
        observePreviews([](PreviewSeen& preview, void*) { preview.pageTexts(); }, nullptr);
        printInto(std::filesystem::absolute("printer.pdf").string());
    }

    void TearDown() override
    {
        observePreviews(nullptr, nullptr);
        printInto({});
        ScreenTest::TearDown();
    }

    /// Fails for each message that a value typed should never cause; answers the others.
    std::vector<Seen> expectNoFailureShown(std::string_view where)
    {
        std::vector<Seen> others;
        for (const auto& seen : messages())
            if (seen.caption == "File Error" || seen.caption == "Error" || seen.caption == "Stop")
                ADD_FAILURE() << where << " showed " << seen.caption << ": " << seen.text;
            else
                others.push_back(seen);
        messages().clear();
        return others;
    }

    /// Types the input into every entry that takes typing; answers the entries that took it as typed.
    std::vector<Taken> typeIntoEveryEntry(Screen& screen, const Awkward& input)
    {
        std::vector<Taken> taken;
        refusedWhenTyped.clear();
        auto& window = screen.window();
        for (auto* entry : window.controls()) {
            if (!window.isOpen()) break;
            if (!typeable(*entry)) continue;
            const auto before = entry->field().text();
            const auto typed = typedInto(*entry, input);
            const auto shown = shownAfterTyping(*entry, typed);
            ++entriesTyped;
            screen.type(*entry, typed);
            const auto where = fmt::format("{} ({}: \"{}\")", entry->caption(), input.name, shown);
            const auto told = expectNoFailureShown(where);
            if (!window.isOpen()) break;
            const auto now = entry->field().text();
            const auto& type = entry->field().type();
            std::string expected;
            try {
                // A text comes as it was typed, not as the picture may make it.
                expected = entry->picture().read(shown);
                if (type.isText()) expected = clip(shown);
            } catch (const ValueError&) {
                // The entry cannot take it, and must have kept what it had.
                EXPECT_TRUE(sameValue(type, now, before)) << where << " holds \"" << now << "\"";
                refusedWhenTyped.push_back({entry, now, before});
                continue;
            }
            if (sameValue(type, now, expected)) {
                taken.push_back({entry, now, before});
                continue;
            }
            // A rule may refuse a value that the entry can hold, putting back the value before it or
            // emptying the entry for another try; it leaves no part of what was typed.
            refusedWhenTyped.push_back({entry, now, before});
            if (sameValue(type, now, before)) continue;
            if (now.empty() || now == type.emptyText()) {
                // The value it had goes back in, so that OK may save what the other entries took.
                screen.type(*entry, entry->picture().show(before));
                expectNoFailureShown(fmt::format("{} typed again", entry->caption()));
                continue;
            }
            std::string said;
            for (const auto& seen : told) said += " / " + seen.text;
            ADD_FAILURE() << where << " turned into \"" << now << "\"" << said;
        }
        return taken;
    }

    /// Types or chooses what the window needs before OK can save it. Once the input was typed, it is
    /// given again to the entries that refused the input, for a value put back may have cleared another.
    void fillIn(Screen& screen, const Readiness* ready, const std::vector<Taken>* taken = nullptr)
    {
        if (!ready) return;
        for (const auto& [caption, value, chosen, valueOf] : ready->fillIns) {
            if (taken &&
                std::ranges::any_of(*taken, [&](const auto& t) { return t.entry->caption() == caption; }))
                continue;
            const auto text = valueOf ? valueOf() : std::string{value};
            chosen ? screen.chooseEntry(caption, text) : screen.type(caption, text);
        }
        expectNoFailureShown("the values that the window needs");
    }

    /// Presses OK until the window closes. When OK keeps the user in an entry whose typed value it
    /// refuses, with a warning or without, the value it had goes back in and OK is pressed again; such an
    /// entry leaves the values taken, and must save nothing of what was typed.
    bool pressOk(Screen& screen, Control& ok, std::vector<Taken>& taken, std::vector<Taken>& refused,
                 const Awkward& input, const Readiness* ready)
    {
        auto& window = screen.window();
        const bool acts = ready && !ready->actedWhen.empty();
        const auto beforeActing = acts ? query<std::string>(std::string{ready->actedWhen}) : std::string{};
        const auto saved = [&] {
            if (acts) return query<std::string>(std::string{ready->actedWhen}) != beforeActing;
            return !window.isOpen() && window.response() == WindowResponse::Completed;
        };
        bool filledAgain = false;
        while (window.isOpen()) {
            window.accepted(ok);
            expectNoFailureShown(fmt::format("OK ({})", input.name));
            // A window that acts may stay open for the next, as the queue does.
            if (!window.isOpen() || saved()) return saved();
            const auto isFocused = [](const auto& t) { return focused(*t.entry); };
            if (const auto kept = std::ranges::find_if(taken, isFocused); kept != taken.end()) {
                refused.push_back(*kept);
                taken.erase(kept);
            } else if (const auto again = std::ranges::find_if(refusedWhenTyped, isFocused);
                       again != refusedWhenTyped.end()) {
                // Refused as it was typed, the entry still shows what was typed; each is put back once.
                refused.push_back(*again);
                refusedWhenTyped.erase(again);
            } else if (ready && !filledAgain) {
                // A value taken, such as a line number that the picture rounds to none, may have cleared
                // what the window needs: it is given all of it once more, and those entries are not read
                // back.
                filledAgain = true;
                std::erase_if(taken, [&](const auto& t) {
                    return std::ranges::any_of(
                        ready->fillIns, [&](const auto& f) { return f.caption == t.entry->caption(); });
                });
                fillIn(screen, ready, &taken);
                continue;
            } else {
                return false;
            }
            auto& entry = *refused.back().entry;
            screen.type(entry, entry.picture().show(refused.back().before));
            expectNoFailureShown(fmt::format("{} typed again", entry.caption()));
        }
        return saved();
    }

    /// Saves the window with OK; when it closes, each value that its entries took is read back from the
    /// database as it was typed, and each that OK refused as the value it had.
    void saveAndReadBack(Screen& screen, std::vector<Taken> taken, const Awkward& input,
                         const Readiness* ready)
    {
        auto& window = screen.window();
        auto* ok = window.okButton();
        if (!window.isOpen() || !ok || ok->hidden() || ok->disabled()) return;
        // A later rule may have put another value in; only what was typed must come back as typed. An
        // entry that Tab passes over shows what the form works out, and saving works it out afresh.
        std::vector<const Control*> replaced;
        for (const auto& t : taken)
            if (t.entry->field().text() != t.value || t.entry->skipped()) replaced.push_back(t.entry);
        std::vector<Taken> refused;
        if (!pressOk(screen, *ok, taken, refused, input, ready)) return;
        ++windowsSaved;
        std::erase_if(taken,
                      [&](const auto& t) { return std::ranges::find(replaced, t.entry) != replaced.end(); });
        if (ready) {
            for (const auto& [caption, where] : ready->stored) {
                const auto typed =
                    std::ranges::find_if(taken, [&](const auto& t) { return t.entry->caption() == caption; });
                if (typed == taken.end()) continue;
                const auto stored = query<std::string>(std::string{where});
                EXPECT_TRUE(sameValue(typed->entry->field().type(), stored, typed->value))
                    << caption << " (" << input.name << ") was stored as \"" << stored << "\", typed \""
                    << typed->value << "\"";
            }
            if (!ready->actedWhen.empty()) {
                ++rowsReadBack;
                return;
            }
        }
        if (ready && ready->seenOnReopening) {
            for (const auto& t : taken) keptOnReopening.push_back({indexOf(window, *t.entry), t.value});
            for (const auto& t : refused) keptOnReopening.push_back({indexOf(window, *t.entry), t.before});
            return;
        }
        auto* form = dynamic_cast<Form*>(&window);
        // A form that leaves the writing to its caller, as a line's dialogs do, has no row to read back.
        if (!form) return;
        auto& record = form->record();
        if (!record.isStored() || record.hasUnsavedChanges() || !record.reload()) return;
        ++rowsReadBack;
        for (const auto& [entry, value, before] : taken) {
            if (!record.columnOf(entry->field())) continue;
            EXPECT_TRUE(sameValue(entry->field().type(), entry->field().text(), value))
                << entry->caption() << " (" << input.name << ") was saved as \"" << entry->field().text()
                << "\", typed \"" << value << "\"";
        }
        for (const auto& [entry, value, before] : refused) {
            if (!record.columnOf(entry->field())) continue;
            EXPECT_TRUE(sameValue(entry->field().type(), entry->field().text(), before))
                << entry->caption() << " (" << input.name << ") was refused, yet saved as \""
                << entry->field().text() << "\"";
        }
    }

    static std::size_t indexOf(const Window& window, const Control& control)
    {
        const auto& controls = window.controls();
        return static_cast<std::size_t>(std::find(controls.begin(), controls.end(), &control) -
                                        controls.begin());
    }

    /// Opened again, the window shows in each entry what the one before saved.
    void expectKeptOnReopening(Screen& screen, const Awkward& input)
    {
        const auto& controls = screen.window().controls();
        for (const auto& [index, value] : keptOnReopening) {
            auto& entry = *controls.at(index);
            EXPECT_TRUE(sameValue(entry.field().type(), entry.field().text(), value))
                << entry.caption() << " (" << input.name << ") was kept as \"" << entry.field().text()
                << "\", saved \"" << value << "\"";
        }
        keptOnReopening.clear();
        ++reopenedCount;
        screen.window().close(WindowResponse::Cancelled);
    }

    int entriesTyped = 0;
    int windowsSaved = 0;
    int rowsReadBack = 0;
    int reopenedCount = 0;
    std::vector<std::pair<std::size_t, std::string>> keptOnReopening;
    std::vector<Taken> refusedWhenTyped;
};

TEST_P(HostileInput, EachValueIsRefusedOrStoredAsTyped)
{
    const auto& shown = GetParam();
    const auto* ready = readinessOf(shown.name);
    const Watchdog watchdog{shown.name};
    // Each input meets the window as the demo company has it: a key changed by one is not looked for by
    // the next.
    for (const auto& input : awkwardInputs)
        undoing([&] {
            shown.prepare();
            open(
                shown.open,
                [&](Screen screen) {
                    fillIn(screen, ready);
                    auto taken = typeIntoEveryEntry(screen, input);
                    fillIn(screen, ready, &taken);
                    saveAndReadBack(screen, std::move(taken), input, ready);
                },
                shown.request);
            expectNoFailureShown(fmt::format("{} ({})", shown.name, input.name));
            if (keptOnReopening.empty()) return;
            open(
                shown.open, [&](Screen screen) { expectKeptOnReopening(screen, input); }, shown.request);
        });
    // What the window needs is given to it so that it saves, whatever the input.
    if (ready) {
        EXPECT_EQ(windowsSaved, std::ssize(awkwardInputs)) << shown.name << " did not always save";
    }
    RecordProperty("entries", entriesTyped);
    RecordProperty("saved", windowsSaved);
    RecordProperty("read back", rowsReadBack);
    RecordProperty("reopened", reopenedCount);
}

INSTANTIATE_TEST_SUITE_P(Module, HostileInput, testing::ValuesIn(shownWindows()),
                         [](const auto& info) { return testNameOf(info.param); });

} // namespace
} // namespace kestramole
