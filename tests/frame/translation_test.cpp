/*
 * Checks the English to Indonesian tables and the translator that uses them. The table tests guard
 * the data: counts, order, uniqueness, and the marks and places a replacement must share with its
 * English text. The translator tests look texts up through pairs of their own or through the
 * module's shared translator, which they clear before and after use so that no pairs leak into
 * another test.
 */
#include "platform/ui/translator.h"
#include "src/frame/frame.h"
#include "src/frame/module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kestramole {
namespace {

// A view of the table without the pairs behind its counted part; nothing is copied.
std::span<const TranslationPair> counted()
{
    const auto& table = translationTable();
    return table.pairs.first(table.counted);
}

// Finds a counted pair by its exact text, accelerator mark included, and gives null when there is
// none, so callers assert before they read it. The pointer leads into the table itself and stays
// good after the local view is gone.
const TranslationPair* pairOf(std::string_view english)
{
    const auto pairs = counted();
    const auto found = std::ranges::find(pairs, english, &TranslationPair::english);
    return found == pairs.end() ? nullptr : &*found;
}

// Reads "&&" as one plain ampersand by stepping over both characters. In "Save && &Close" the pair
// at 5 and 6 is skipped and the "&" at 8 gives true; "Save && Close" gives false.
bool hasAccelerator(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '&') continue;
        if (at + 1 < text.size() && text[at + 1] == '&') {
            ++at;
            continue;
        }
        return true;
    }
    return false;
}

using Shown = std::pair<std::string_view, std::string_view>;

/// Each text, given to the translator, shows as expected.
void expectShown(const Translator& translator, std::initializer_list<Shown> cases)
{
    for (const auto& [text, expected] : cases) EXPECT_EQ(translator.translate(text), expected) << text;
}

void addAll(Translator& translator, std::initializer_list<Shown> pairs)
{
    for (const auto& [english, replacement] : pairs) translator.add(english, replacement);
}

TEST(TranslationTable, CountsItsPairsAndKeepsTwoMoreBehindThem)
{
    const auto& table = translationTable();
    EXPECT_EQ(table.counted, 548u);
    // Asserted, not just expected, because the rows at 548 and 549 are read below. With 548
    // counted pairs at places 0 to 547, those two are the ones behind them.
    ASSERT_EQ(table.pairs.size(), table.counted + 2);
    EXPECT_EQ(table.pairs[548].english, "s50");
    EXPECT_EQ(table.pairs[548].indonesian, "");
    EXPECT_EQ(table.pairs[549].english, "to");
    EXPECT_EQ(table.pairs[549].indonesian, "ke");
    EXPECT_EQ(moduleState().translations, &table);
}

TEST(TranslationTable, NoEnglishTextTwiceAndEachFitsItsLengthByte)
{
    std::set<std::string_view> seen;
    // Goes through the whole table, including the two pairs behind the counted ones. The set
    // compares the characters of the views, so two equal texts stored in different places are
    // still found.
    for (const auto& [english, indonesian] : translationTable().pairs) {
        EXPECT_TRUE(seen.insert(english).second) << '"' << english << "\" occurs twice";
        EXPECT_FALSE(english.empty());
        // One byte can state a length of 255 at most, which limits both sides of a pair.
        EXPECT_LE(english.size(), 255u) << english;
        EXPECT_LE(indonesian.size(), 255u) << english;
    }
}

TEST(TranslationTable, FirstTextsKeepTheirOrderAndTheRestAscend)
{
    const std::vector<std::string_view> first{"Process",
                                              "Shipment Type:",
                                              "Standard Rate:",
                                              "From Customer Sell To:",
                                              "From SO Date:",
                                              "From SO Type:",
                                              "From TOP ID:",
                                              " Approval Characteristics",
                                              "Approval Characteristics",
                                              " For Quantity :"};
    const auto pairs = counted();
    for (std::size_t at = 0; at < first.size(); ++at) EXPECT_EQ(pairs[at].english, first[at]);

    // Two texts keep the places they were given, outside the byte order.
    const auto placeOf = [&](std::string_view english) {
        return static_cast<std::size_t>(std::ranges::find(pairs, english, &TranslationPair::english) -
                                        pairs.begin());
    };
    const auto placeholder = placeOf(readingRecordsText);
    const auto detail = placeOf("QJDetail1");
    // A text that is not found gets the place pairs.size(). Requiring a place below the last one
    // therefore catches a missing text and also keeps the read of the following neighbour inside
    // the table.
    ASSERT_LT(placeholder, pairs.size() - 1);
    ASSERT_LT(detail, pairs.size() - 1);
    EXPECT_EQ(pairs[placeholder - 1].english, "CC Description");
    EXPECT_EQ(pairs[placeholder + 1].english, "COGS ( IDR )");
    // Order here is by byte, so the capital "R" of "PR" comes before the small "a" of "Partial".
    EXPECT_EQ(pairs[detail - 1].english, "PR Transaction Type:");
    EXPECT_EQ(pairs[detail + 1].english, "Partial");

    std::vector<std::string_view> ascending;
    // Starts at 9, the last of the ten fixed texts, so " For Quantity :" is checked both as the
    // end of the fixed part and as the start of the ascending one.
    for (std::size_t at = 9; at < pairs.size(); ++at)
        if (at != placeholder && at != detail) ascending.push_back(pairs[at].english);
    EXPECT_EQ(ascending.front(), " For Quantity :");
    EXPECT_EQ(ascending.back(), "s5");
    // Looks for a neighbour pair whose left text is greater than or equal to the right one, so a
    // repeated text fails as well as a misplaced one. A hit has a successor by definition, which
    // makes unordered[1] readable.
    if (const auto unordered = std::ranges::adjacent_find(ascending, std::greater_equal{});
        unordered != ascending.end())
        ADD_FAILURE() << '"' << *unordered << "\" is not before \"" << unordered[1] << '"';
}

TEST(TranslationTable, SixtyNineTextsStayAsTheyAre)
{
    // An empty replacement means that the text is kept as it stands. The total covers the counted
    // pairs; the list below names some of them.
    const auto empty =
        std::ranges::count_if(counted(), [](const auto& pair) { return pair.indonesian.empty(); });
    EXPECT_EQ(empty, 69);
    for (const std::string_view english :
         {"OK",  "&File", "&Window", "&Post", "&Unpost", "&Void",    "IDR",  "TRNo",
          "s10", "s100",  "s15",     "s20",   "s200",    "s25",      "s255", "s3",
          "s40", "s45",   "s5",      "n-14",  "d6-",     "QJDetail1"}) {
        const auto* pair = pairOf(english);
        ASSERT_NE(pair, nullptr) << english;
        EXPECT_EQ(pair->indonesian, "") << english;
    }
}

TEST(TranslationTable, TellingRows)
{
    const std::pair<std::string_view, std::string_view> rows[] = {
        {"Process", "Proses"},
        {"Shipment Type:", "Jenis Pengiriman:"},
        {"&Approval", "&Pengesahan"},
        {"Approve &All", "Sahkan &Semua"},
        {"Cancel", "Batal"},
        {"Create &Invoice", "Buat &Faktur"},
        {"Post Transaction", "Post Transaksi"},
        {"Sales Return", "Retur Penjualan"},
        {"Shipment - Record Will Be Added", "Pengiriman - Record akan ditambah"},
        {"Transaction No", "No Transaksi"},
        {"Unit Price:", "Harga Satuan:"},
        {"Sort By:", "Urutkan:"},
        {"&Search:", "&Cari:"},
        {"Clear Locator", "Kosongkan Locator"},
        {readingRecordsText, "Membaca record..."},
        {"Set period status to \"closed\"", "Ubah status periode menjadi \"ditutup\""},
    };
    for (const auto& [english, indonesian] : rows) {
        const auto* pair = pairOf(english);
        ASSERT_NE(pair, nullptr) << english;
        EXPECT_EQ(pair->indonesian, indonesian);
    }
}

TEST(TranslationTable, LaterPairsAscendAndRepeatNoTextOfTheFirstTable)
{
    const auto later = laterTranslations();
    // An empty table would pass the checks below without testing anything.
    ASSERT_FALSE(later.empty());
    if (const auto unordered =
            std::ranges::adjacent_find(later, std::greater_equal{}, &TranslationPair::english);
        unordered != later.end())
        ADD_FAILURE() << '"' << unordered->english << "\" is not before \"" << unordered[1].english << '"';
    for (const auto& [english, indonesian] : later) {
        // Searches the whole first table, so a later pair may not repeat the two texts behind the
        // counted part either.
        EXPECT_EQ(std::ranges::find(translationTable().pairs, english, &TranslationPair::english),
                  translationTable().pairs.end())
            << '"' << english << "\" is in the first table";
        EXPECT_NE(english, indonesian) << "an empty replacement keeps a text as it is";
    }
}

// A replacement that drops the accelerator, the trailing colon or the ellipsis, or a leading blank, breaks
// the keyboard use or the layout of the window it stands in; one that drops a "{}" loses a value of the
// message, and one that breaks it stops the message from showing.
TEST(TranslationTable, ReplacementsKeepTheShapeOfTheirText)
{
    std::vector<TranslationPair> all{counted().begin(), counted().end()};
    // The begin and the end come from separate calls, so laterTranslations() has to give a view of
    // the same table each time.
    all.insert(all.end(), laterTranslations().begin(), laterTranslations().end());
    for (const auto& [english, indonesian] : all) {
        if (indonesian.empty()) continue;
        // Equality works in both directions: a replacement may not gain an accelerator, colon,
        // ellipsis or leading blank that the English text lacks.
        EXPECT_EQ(hasAccelerator(english), hasAccelerator(indonesian)) << english << " / " << indonesian;
        EXPECT_EQ(english.ends_with(':'), indonesian.ends_with(':')) << english << " / " << indonesian;
        EXPECT_EQ(english.ends_with("..."), indonesian.ends_with("...")) << english << " / " << indonesian;
        EXPECT_EQ(english.starts_with(' '), indonesian.starts_with(' ')) << english << " / " << indonesian;
        if (english.find('{') == english.npos) continue;
        // A pattern of a message with values: its translation takes the same values.
        EXPECT_EQ(std::ranges::count(english, '{'), std::ranges::count(indonesian, '{')) << english;
        // The pattern is formatted at run time, where a malformed place throws instead of failing
        // to compile. Surplus arguments are ignored, so patterns with one, two or three places all
        // work with these three; a fourth place would throw.
        EXPECT_NO_THROW((void)fmt::format(fmt::runtime(indonesian), "1", "2", "3")) << indonesian;
        // Replacements of message patterns are held to printable ASCII, from the blank up to 0x7e.
        EXPECT_TRUE(std::ranges::all_of(indonesian, [](unsigned char c) { return c >= ' ' && c < 0x7f; }))
            << indonesian;
    }
}

TEST(ModuleTranslator, TranslatesOnlyOnceTheHostAsks)
{
    auto& translator = moduleTranslator();
    translator.clear();
    EXPECT_EQ(translator.translate("Cancel"), "Cancel");

    // Fills the module's translator; before this call "Cancel" came back unchanged.
    KESMOTRANSLATOR();
    expectShown(translator,
                {
                    {"Cancel", "Batal"},
                    {"&Search:", "&Cari:"},
                    {readingRecordsText, "Membaca record..."},
                    {"&Post", "&Post"}, // an empty replacement
                    {"OK", "OK"},       //
                    {"s10", "s10"},     // a picture
                    {"to", "to"},       // behind the counted pairs
                    {"s50", "s50"},     //
                    {"Not in the table", "Not in the table"},
                    {"C&ancel", "B&atal"}, // not in the table with this mark: the same letter takes it
                    {"&Close", "&Tutup"},  // no "c" in the translation: the first letter takes it
                    {"Legal Documents", "Dokumen Legal"}, // a pair of the later table
                    {"&Select All", "Pilih &Semua"},      //
                });
    translator.clear();
}

TEST(Translator, MovesTheAcceleratorOntoTheTranslation)
{
    // A translator of its own, so the pairs below are the whole table. They include plain texts,
    // marked texts, and both forms of "Change" and "Post", to show which pair wins.
    Translator translator;
    addAll(translator, {{"Save", "Simpan"},
                        {"Save && Close", "Simpan && Tutup"},
                        {"Approve All", "Sahkan Semua"},
                        {"Post", "Kirim"},
                        {"&Post", ""},
                        {"Void", ""},
                        {"Go", "->"},
                        {"&Insert", "&Tambah"},
                        {"Pre&view", "&Pratinjau"},
                        {"&Change", "&Ubah"},
                        {"Change", "Ganti"}});
    // A marked text without a pair of its own is looked up without its mark, and the mark is then
    // set on the result. "Approve &All" finds "Sahkan Semua", whose first "a" is the second
    // letter, hence "S&ahkan Semua". A text that has a pair with its mark uses that pair first,
    // even an empty one.
    expectShown(translator,
                {
                    {"&Save", "&Simpan"},
                    {"Sa&ve", "&Simpan"},                   // no "v": the first letter
                    {"Approve &All", "S&ahkan Semua"},      // the first matching letter, either case
                    {"&Save && Close", "&Simpan && Tutup"}, // "&&" is a plain ampersand, not the mark
                    {"Save && &Close", "&Simpan && Tutup"}, //
                    {"Save && Close", "Simpan && Tutup"},   //
                    {"Save &&", "Save &&"},                 // no mark and no pair
                    {"&Post", "&Post"},                     // kept as it is, not translated through "Post"
                    {"&Void", "&Void"},                     //
                    {"&Go", "->"},                          // nothing to mark: no stray "&" at the end
                    {"Save&", "Save&"},                     // a trailing "&" marks nothing
                    {"Insert", "Tambah"},                   // a caption shown without its hot key
                    {"Preview", "Pratinjau"},               //
                    {"Change", "Ganti"}, // a pair of the plain text wins over the marked one
                    {"Post", "Kirim"},   //
                });
}

TEST(Translator, TranslatesATextOfSeveralLinesWholeOrLineByLineAndNotesWhatItLacks)
{
    Translator translator;
    addAll(translator, {{"Left click to print.", "Klik kiri untuk mencetak."},
                        {"Right click to batch print.", "Klik kanan untuk cetak massal."},
                        {"Record not found!Try again.", "Record tidak ada!Coba lagi."},
                        {"IDR", ""}});
    translator.noteUntranslated(true);
    // The whole text is tried first, with its "|" breaks taken out, and after that line by line. A
    // line without a pair stays English between translated ones, so a text can come out partly
    // translated.
    expectShown(
        translator,
        {
            {"Left click to print.|Right click to batch print.",
             "Klik kiri untuk mencetak.|Klik kanan untuk cetak massal."},
            {"Record not found!|Try again.", "Record tidak ada!Coba lagi."}, // the table holds it as one line
            {"Left click to print.|Ask the supervisor.", "Klik kiri untuk mencetak.|Ask the supervisor."},
            {"IDR", "IDR"},             // kept as it is on purpose: not noted
            {"12.500,00", "12.500,00"}, // no letters: nothing to translate
            {"Ask the supervisor.", "Ask the supervisor."},
        });
    // The missing sentence is met twice, once as a line and once alone, but noted once. Taking the
    // notes also empties them, as the next check shows.
    EXPECT_EQ(translator.takeUntranslated(), std::vector<std::string>{"Ask the supervisor."});
    EXPECT_TRUE(translator.takeUntranslated().empty());

    translator.noteUntranslated(false);
    EXPECT_EQ(translator.translate("Not noted"), "Not noted");
    EXPECT_TRUE(translator.takeUntranslated().empty());
}

TEST(ModuleTranslator, PutsTheValuesOfAMessageWhereTheTranslationWantsThem)
{
    auto& translator = moduleTranslator();
    translator.clear();
    // Called before and after the pair is added, so the same call shows both the English pattern
    // and its translation.
    const auto occupied = [] {
        return translatedWith("Vehicle {} already occupied by Sheet No {}", "B9001", "LS02");
    };
    EXPECT_EQ(occupied(), "Vehicle B9001 already occupied by Sheet No LS02");

    // Numbered places let the translation turn the order round: {0} is the vehicle B9001 and {1}
    // the sheet LS02, though the sheet now comes first.
    translator.add("Vehicle {} already occupied by Sheet No {}", "No Lembar {1} sudah memakai kendaraan {0}");
    EXPECT_EQ(occupied(), "No Lembar LS02 sudah memakai kendaraan B9001");
    // A value is put in as it is, even one that looks like a place.
    EXPECT_EQ(translatedWith("{} and {}", "{}", 7), "{} and 7");
    translator.clear();
}

} // namespace
} // namespace kestramole
