/*
 * Checks how settings travel between their stores and the program: company configuration in the
 * database, values kept with a login or in the workstation's file, and the GLO fields a sign-in
 * fills from them. Most tests write through one route and read through another, so that a name,
 * scope or place treated differently by the two shows up. Inside a ReadingOnce the answers are
 * kept, and round trips are counted to prove it. The order of writing, signing in and reading
 * therefore matters throughout. The last test follows the record of an open window instead.
 */
#include "platform/access/access.h"
#include "platform/access/user.h"
#include "platform/data/reading_once.h"
#include "platform/suite/globals.h"
#include "platform/suite/open_windows.h"
#include "platform/suite/settings.h"
#include "tests/support/database.h"

#include <filesystem>
#include <fstream>

namespace kestramole {
namespace {

using testing::ElementsAre;

using Settings = DatabaseTest;
using SettingsOfOtherPrograms = CommittingTest;

// Uses the login's own default place, so a test that changes the login's site has to do so before
// calling this. An unknown login ends in a ValueError.
void signInAs(std::string_view login)
{
    loadLoginValues(login, defaultLoginPlace(login));
}

TEST_F(Settings, ConfigurationIsKeptPerScopeAndReadLeniently)
{
    // Nothing is stored yet, so the fallback is what gets converted to a number.
    EXPECT_EQ(config("Colour", "2").number(), 2);
    SETCONFIG("Colour", "S", "JKT", "1");
    setConfig("Colour", "1");
    // The same name in other capitals replaces the "1" just written. The apostrophe has to survive
    // the way into the database and back.
    setConfig("COLOUR", "it's blue");
    EXPECT_EQ(GETCONFIG("Colour", "S", "JKT", "0"), "1");
    // This scope has no value of its own. Neither the "1" of JKT nor the text stored without a
    // scope stands in for it, so the fallback answers.
    EXPECT_EQ(GETCONFIG("Colour", "S", "SBY", "0"), "0");
    EXPECT_EQ(config("Colour", "2").text(), "it's blue");
    // The fallback 2 is for a missing value. One that is there but is no number reads as 0.
    EXPECT_EQ(config("Colour", "2").number(), 0);
    EXPECT_TRUE(Setting{"1.0"}.isOn());
    EXPECT_FALSE(Setting{"2"}.isOn());
}

TEST_F(SettingsOfOtherPrograms, AnOpeningWindowAsksOnceForSettingsRightsAndLevelAndSeesItsOwnWrites)
{
    signInAs("ANN");
    setConfig("Colour", "red");
    // Plays the other program. A direct setConfig would count as this program's own write and be
    // seen at once, which is the opposite of what is checked with it.
    const auto elsewhere = [](const std::string& colour) {
        EXPECT_THAT(concurrently(1, [&](int) { setConfig("Colour", colour); }), testing::IsEmpty());
    };
    {
        // The statements are prepared at their first use on a connection, which is a statement too.
        const ReadingOnce earlierOpening;
        // One setting and one right are asked here, the two kinds of reading counted below. The
        // scope then ends, so their answers are not carried into the next opening.
        config("Colour");
        ds_Allowed("TShipment", "Access");
    }
    {
        const ReadingOnce opening;
        // Trips are measured as a difference, since the connection has already made others.
        const auto before = connection().roundTrips();
        EXPECT_EQ(config("Colour", "2").text(), "red");
        EXPECT_EQ(config("COLOUR  ").text(), "red");
        EXPECT_EQ(config("Shade", "dark").text(), "dark");
        // The rights bring the level along.
        EXPECT_EQ(ds_Allowed("TShipment", "Access"), 1u);
        EXPECT_FALSE(isSupervisor());
        EXPECT_FALSE(isSupervisor());
        // Three settings, one right and two questions about the level cost two trips: one for the
        // settings and one for the rights. The absent "Shade" costs none of its own, and neither
        // does "COLOUR  " with its capitals and trailing blanks.
        EXPECT_EQ(connection().roundTrips() - before, 2);

        // What another program changes meanwhile waits for the next opening ...
        elsewhere("green");
        EXPECT_EQ(config("Colour").text(), "red");
        // ... but what this one writes is seen at once.
        setConfig("Colour", "blue");
        EXPECT_EQ(config("Colour").text(), "blue");
        // The level was answered as false above and kept. A statement run directly, past any
        // setter, must make it be read again.
        execute("UPDATE QJLOGIN SET UserLevel = $1 WHERE LoginID = 'ANN'", supervisorLevel);
        EXPECT_TRUE(isSupervisor());
        elsewhere("grey");
        // After a transaction, even one that does nothing, the next reading gives the present
        // value: grey, not the blue read before it.
        inTransaction([] {});
        EXPECT_EQ(config("Colour").text(), "grey");

        // While it waits for the user nothing is kept, and afterwards it reads afresh.
        elsewhere("black");
        {
            const WaitingForUser waiting;
            EXPECT_EQ(config("Colour").text(), "black");
            elsewhere("pink");
            EXPECT_EQ(config("Colour").text(), "pink");
        }
        elsewhere("brown");
        EXPECT_EQ(config("Colour").text(), "brown");
        // The wait is over but the opening is not, so the brown just read is kept again and the
        // red goes unseen.
        elsewhere("red");
        EXPECT_EQ(config("Colour").text(), "brown");
    }
    elsewhere("white");
    EXPECT_EQ(config("Colour").text(), "white");
    // Takes the supervisor's level from ANN again, so that it does not outlast the test.
    execute("UPDATE QJLOGIN SET UserLevel = 1 WHERE LoginID = 'ANN'");
}

TEST_F(SettingsOfOtherPrograms, AnOpeningWindowReadsTheLoginsOwnValuesTogether)
{
    // With this setting at "1" the values are kept with the login, without it they would come from
    // the workstation's file and the count below would not hold.
    setConfig("KVL_UserLimited", "1");
    signInAs("ANN");
    SETPRESERVED("IN", "ANN", "IN:RangeLoc1", "north");
    SETPRESERVED("IN", "BOB", "IN:RangeLoc2", "Bob's");
    {
        const ReadingOnce earlierOpening;
        preserved("IN:RangeLoc1");
    }
    const ReadingOnce opening;
    const auto before = connection().roundTrips();
    EXPECT_EQ(preserved("in:rangeloc1 ").text(), "north");
    // Another login's value is not this one's, and a value never kept gives its fallback.
    EXPECT_EQ(preserved("IN:RangeLoc2", "none").text(), "none");
    EXPECT_EQ(GETPRESERVED("AR", "ANN", "IN:RangeLoc1", "other module"), "other module");
    EXPECT_EQ(GETPRESERVED("IN", "bob", "IN:RangeLoc2", "0"), "Bob's");
    // One statement for the company's settings, and one for each login and module asked about.
    EXPECT_EQ(connection().roundTrips() - before, 4);
    // The four trips were the company's settings, ANN in IN, ANN in AR and BOB in IN. ANN's
    // missing RangeLoc2 needed none, being known absent from what was read for RangeLoc1. Asking
    // again adds nothing either, so the count stays at four.
    EXPECT_EQ(preserved("IN:RangeLoc1").text(), "north");
    EXPECT_EQ(connection().roundTrips() - before, 4);
    // What this program writes is seen at once.
    setPreserved("IN:RangeLoc2", "south");
    EXPECT_EQ(preserved("IN:RangeLoc2").text(), "south");
}

TEST_F(Settings, PerUserValuesLiveOnTheWorkstationOrWithTheLogin)
{
    setConfig("KVL_UserLimited", "0");
    signInAs("ANN");
    setPreserved("IN:RangeLoc1", "local");
    EXPECT_EQ(localSettings().get("preserved", "in:rangeloc1"), "local");

    setConfig("KVL_UserLimited", "1");
    // Ann has nothing stored with her login yet. The workstation's "local" does not show through,
    // and without a fallback given the answer is "0".
    EXPECT_EQ(preserved("IN:RangeLoc1").text(), "0");
    setPreserved("IN:RangeLoc1", "Ann's");
    EXPECT_EQ(preserved("IN:RangeLoc1").text(), "Ann's");
    signInAs("BOB");
    EXPECT_EQ(preserved("IN:RangeLoc1").text(), "0");

    setConfig("KVL_UserLimited", "0");
    // BOB is signed in now, yet sees what ANN left: the workstation's value belongs to no login,
    // and "Ann's" was written elsewhere without touching it.
    EXPECT_EQ(preserved("IN:RangeLoc1").text(), "local");
}

TEST_F(Settings, ASignInLoadsTheLoginsValuesAndNothingOfTheLastOne)
{
    setConfig("KVL_UserLimited", "1");
    // Three values that fare differently: the first is cut to five characters, the second fits,
    // and the third does not fit its field and becomes 0.
    SETPRESERVED("IN", "ANN", "Glo:INTrType", "TOOLONG");
    SETPRESERVED("IN", "ANN", "Glo:PicturePrice", "4");
    SETPRESERVED("IN", "ANN", "Glo:ShipmentBC", "99999");
    execute("UPDATE QJLOGIN SET SiteID1 = 'SBY' WHERE LoginID = 'ANN'");

    signInAs("ann");
    EXPECT_EQ(fmt::format("{} {} {} {} {}", GLO.CURRENTLOGIN, GLO.CURRENTSITEID, GLO.CURRENTENTITYID,
                          GLO.CURRENTPERIOD, GLO.CCY1),
              "ANN SBY NSD 2 IDR");
    EXPECT_EQ(fmt::format("{} {} {}", GLO.INTRTYPE, GLO.PICTUREPRICE, GLO.SHIPMENTBC), "TOOLO 4 0");
    EXPECT_FALSE(isSupervisor());

    // A sign-in that fails leaves the previous login in force.
    EXPECT_THROW(signInAs("NOBODY"), ValueError);
    EXPECT_EQ(ds_CurrentName(), "Ann Wijaya");

    signInAs("ADMIN");
    // ADMIN has none of these values stored, so the fields go back to their defaults, empty and 2,
    // rather than keep the TOOLO and 4 of the login before.
    EXPECT_EQ(GLO.INTRTYPE, "");
    EXPECT_EQ(GLO.PICTUREPRICE, 2);
    EXPECT_TRUE(isSupervisor());
}

// Binary mode keeps line ends and zero bytes as given. The stream is a temporary, closed at the
// end of the statement, so the file is complete before anything reads it.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream{path, std::ios::binary} << text;
}

TEST_F(Settings, ADamagedSettingsFileAnswersWhatItStillHoldsAndOtherwiseTheFallback)
{
    std::string garbage;
    // As 7919 is odd, the bytes run through all 256 values once in every 256 steps, zero bytes and
    // line ends included, and come out the same on each run.
    for (int at = 0; at < 4096; ++at) garbage += static_cast<char>(at * 7919 % 256);
    // Zero bytes end a line just as a line break does, and a broken heading spoils nothing before
    // it. A key without a section or without "=" counts as absent. The last text holds a good
    // line, but with more than five megabytes the file is not taken for settings at all.
    const std::pair<std::string, const char*> cases[] = {
        {"[Preserved]\nGlo:INTrType=SHD\n[Pres", "SHD"},
        {"[Preserved]\nGlo:Range1=5\n" + std::string(64, '\0') + "\nGlo:INTrType=SHD\n", "SHD"},
        {"[Preserved]\nGlo:Range1=5" + std::string(3, '\0') + "Glo:INTrType=SHD\n", "SHD"},
        {garbage, "none"},
        {"Glo:INTrType=SHD\n", "none"},
        {"[Preserved]\nGlo:INTrType\n", "none"},
        {"[Preserved]\nGlo:INTrType=SHD\n[Junk]\n" + std::string(5 << 20, 'x'), "none"},
    };
    // One object serves all the texts, so get has to look at the file as it is now, not as it was
    // when the object was made.
    const IniFile file{"damaged.ini"};
    for (const auto& [text, value] : cases) {
        writeFile(file.path(), text);
        EXPECT_EQ(file.get("preserved", "glo:intrtype", "none"), value) << text.substr(0, 60);
    }

    // A file of which a part is lost keeps the rest when a setting is written.
    writeFile(file.path(), "[Preserved]\nGlo:Range1=5\n" + std::string(64, '\0') + "\n[Other]\nKey=kept\n");
    file.put("Preserved", "Glo:INTrType", "SHP");
    EXPECT_EQ(file.get("Preserved", "Glo:Range1"), "5");
    EXPECT_EQ(file.get("Other", "Key"), "kept");
    EXPECT_EQ(file.get("Preserved", "Glo:INTrType"), "SHP");
    // The length is given because a plain literal would end at the zero byte. Such a value is
    // refused on writing, as reading would take the byte for the end of the line.
    EXPECT_THROW(file.put("Preserved", "Glo:INTrType", std::string{"SH\0P", 4}), ValueError);

    // A file that cannot be read, or is too large to be settings, is never written over.
    const auto huge = "[Preserved]\n" + std::string(5 << 20, 'x');
    writeFile(file.path(), huge);
    EXPECT_THROW(file.put("Preserved", "Glo:INTrType", "SHP"), std::runtime_error);
    EXPECT_EQ(std::filesystem::file_size(file.path()), huge.size());
    // A folder of that name stands for a file that cannot be opened: reading falls back, while
    // writing has to fail loudly.
    std::filesystem::create_directory("folder.ini");
    const IniFile folder{"folder.ini"};
    EXPECT_EQ(folder.get("Preserved", "Glo:INTrType", "none"), "none");
    EXPECT_THROW(folder.put("Preserved", "Glo:INTrType", "SHP"), std::runtime_error);
}

TEST_F(Settings, ASignInTakesWhatTheWorkstationFileHoldsAndDefaultsWhatItCannotUse)
{
    setConfig("KVL_UserLimited", "0");
    // What is present but is no usable number becomes 0, not the default of a missing value:
    // "four" gives a picture price of 0, where ADMIN without one got 2. The long text is cut to
    // five, -5 is taken as it is, and DualSearch is not found because it stands under another
    // section.
    writeFile(localSettings().path(), "[Preserved]\n"
                                      "Glo:INTrType=" +
                                          std::string(1000, 'S') +
                                          "\n"
                                          "Glo:PicturePrice=four\n"
                                          "Glo:ShipmentBC=99999999999999999999999999999\n"
                                          "Glo:Range2=-5\n"
                                          "Glo:CalculateNetStock=1e999\n"
                                          "Glo:UseFormSet=\xff\xfe\n"
                                          "Glo:Unknown=1\n"
                                          "[Unknown]\nGlo:DualSearch=1\n");
    signInAs("ANN");
    EXPECT_EQ(fmt::format("{} {} {} {} {} {} {}", GLO.INTRTYPE, GLO.PICTUREPRICE, GLO.SHIPMENTBC, GLO.RANGE2,
                          GLO.CALCULATENETSTOCK, GLO.USEFORMSET, GLO.DUALSEARCH),
              "SSSSS 0 0 -5 0 0 0");
}

TEST_F(Settings, ADocumentListIsCountedAndNotedWhileItIsOpen)
{
    signInAs("ANN");
    // The last column is "t" as long as the row has no closing date.
    constexpr auto uses = "SELECT LoginID, ProcedureName, ClosedDate IS NULL FROM QJWINDOWUSE";
    {
        const CountedWindow list{"TShipment"};
        EXPECT_EQ(countedWindows(), 1);
        EXPECT_THAT(queryRows(uses), ElementsAre("ANN|TShipment|t"));
    }
    // The end of the scope closes the window: the count drops, while its row stays and receives a
    // closing date.
    EXPECT_EQ(countedWindows(), 0);
    EXPECT_THAT(queryRows(uses), ElementsAre("ANN|TShipment|f"));
}

} // namespace
} // namespace kestramole
