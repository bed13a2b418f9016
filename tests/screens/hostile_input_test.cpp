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
#include <thread>

// Opens every window of the module and types into each of its entries what a careless or hostile user
// may type: quotes, backslashes, wildcards, SQL, non-Latin letters, over-long texts, huge and negative
// numbers and impossible dates. An entry either refuses the value, putting back the one it had, or takes it
// as typed; a form then saved with OK must read it back from the database as it was typed. No value may
// end in a database error, and none may bring the program down.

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

/// What the entry shows once the text is typed: an entry of limited length takes no more.
std::string shownAfterTyping(const Control& entry, std::string_view typed)
{
    auto text = QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size()));
    if (auto* edit = qobject_cast<QLineEdit*>(entry.native()->widget)) text.truncate(edit->maxLength());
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

/// An entry that took its value, and the value it took.
struct Taken {
    Control* entry;
    std::string value;
};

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
                continue;
            }
            if (sameValue(type, now, expected)) {
                taken.push_back({entry, now});
                continue;
            }
            // A rule may refuse a value that the entry can hold, putting back the value before it or
            // emptying the entry for another try; it leaves no part of what was typed.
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

    /// Saves the form with OK; when it closes, each value that its entries took is read back from the
    /// database as it was typed.
    void saveAndReadBack(Screen& screen, const std::vector<Taken>& taken, const Awkward& input)
    {
        auto& window = screen.window();
        auto* ok = window.okButton();
        if (!window.isOpen() || !ok || ok->hidden() || ok->disabled()) return;
        std::vector<std::string> beforeOk;
        for (const auto& [entry, value] : taken) beforeOk.push_back(entry->field().text());
        window.accepted(*ok);
        expectNoFailureShown(fmt::format("OK ({})", input.name));
        auto* form = dynamic_cast<Form*>(&window);
        if (window.isOpen() || window.response() != WindowResponse::Completed || !form) return;
        ++formsSaved;
        // A form that leaves the writing to its caller, as a line's dialogs do, has no row to read back.
        auto& record = form->record();
        if (!record.isStored() || record.hasUnsavedChanges() || !record.reload()) return;
        for (std::size_t index = 0; index < taken.size(); ++index) {
            const auto& [entry, value] = taken[index];
            // A later rule may have put another value in; only what was typed must come back as typed. An
            // entry that Tab passes over shows what the form works out, and saving works it out afresh.
            if (!record.columnOf(entry->field()) || beforeOk[index] != value || entry->skipped()) continue;
            EXPECT_TRUE(sameValue(entry->field().type(), entry->field().text(), value))
                << entry->caption() << " (" << input.name << ") was saved as \"" << entry->field().text()
                << "\", typed \"" << value << "\"";
        }
    }

    int entriesTyped = 0;
    int formsSaved = 0;
};

TEST_P(HostileInput, EachValueIsRefusedOrStoredAsTyped)
{
    const auto& shown = GetParam();
    const Watchdog watchdog{shown.name};
    // Each input meets the window as the demo company has it: a key changed by one is not looked for by
    // the next.
    for (const auto& input : awkwardInputs)
        undoing([&] {
            shown.prepare();
            open(
                shown.open,
                [&](Screen screen) {
                    const auto taken = typeIntoEveryEntry(screen, input);
                    saveAndReadBack(screen, taken, input);
                },
                shown.request);
            expectNoFailureShown(fmt::format("{} ({})", shown.name, input.name));
        });
    RecordProperty("entries", entriesTyped);
    RecordProperty("saved", formsSaved);
}

INSTANTIATE_TEST_SUITE_P(Module, HostileInput, testing::ValuesIn(shownWindows()),
                         [](const auto& info) { return testNameOf(info.param); });

} // namespace
} // namespace kestramole
