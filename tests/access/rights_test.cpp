/*
 * Tests how access rights are registered, granted and read back as a bit mask, who may add logins,
 * and how passwords are kept. The fixture signs in as ADMIN, adds the login DINA and registers the
 * rights of TShipment, so a test begins with a login that holds nothing. Tests then grant as ADMIN
 * and read DINA's mask from outside, or sign in as her and ask as the program would. The password
 * and message tests at the end need no fixture.
 */
#include "platform/access/access.h"
#include "platform/access/logins.h"
#include "platform/access/password.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "tests/support/database.h"
#include "tests/support/messages.h"

namespace kestramole {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A name's position decides its bit: Access is 1, Insert 2, Change 4, Delete 8 and RestrictPrice
// 16. Moving a name would change every mask expected below.
constexpr std::string_view shipmentRights =
    "Access|Insert|Change|Delete|RestrictPrice||||||||||||||||||||||||||";

// Takes no password; it loads the login's values as a sign-in would, and may be called again
// within a test to change the login.
void signInAs(std::string_view login)
{
    loadLoginValues(login, defaultLoginPlace(login));
}

class Rights : public DatabaseTest {
protected:
    // ADMIN has to be signed in before DINA is added, as only a supervisor may add logins.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        signInAs("ADMIN");
        addLogin({.loginID = "DINA", .name = "Dina Putri", .level = 1, .password = "secret"});
        ds_SetAccess("TShipment", shipmentRights);
    }

    // Names DINA outright, so it gives her mask whoever is signed in.
    AccessRightsMask dinasRights(std::string_view list = shipmentRights)
    {
        return rightsOf("DINA", "TShipment", list);
    }
};

TEST_F(Rights, ANewLoginHoldsNothingUntilGranted)
{
    EXPECT_EQ(dinasRights(), 0u);
    signInAs("DINA");
    EXPECT_EQ(ds_Allowed("TShipment", shipmentRights), 0u);
}

TEST_F(Rights, TheMaskFollowsTheGrantsByPosition)
{
    grantRight("DINA", "TShipment", "Access", true);
    // The names are in lower case on purpose: the grant still finds TShipment and Change. Access
    // (1) and Change (4) together make 0b101.
    grantRight("DINA", "tshipment", "change", true);
    EXPECT_EQ(dinasRights(), 0b101u);
    grantRight("DINA", "TShipment", "Change", false);
    EXPECT_EQ(dinasRights(), 0b1u);

    signInAs("DINA");
    EXPECT_EQ(ds_Allowed("TShipment", shipmentRights), 0b1u);
    EXPECT_EQ(ds_Allowed("fShipment", "Access"), 0u) << "grants belong to their access name";
}

TEST_F(Rights, EverythingLeavesTheRestrictionsFreeUnlessGrantedOneByOne)
{
    grantAllRights("DINA", true);
    EXPECT_EQ(dinasRights(), 0b1111u);
    // Granting everything gave the first four bits and left RestrictPrice out. Adding it (16) and
    // taking Delete (8) away leaves 1 + 2 + 4 + 16, which is 0b10111. Taking everything back then
    // clears the ordinary rights, but not the restriction that was granted by itself.
    grantRight("DINA", "TShipment", "RestrictPrice", true);
    grantRight("DINA", "TShipment", "Delete", false);
    EXPECT_EQ(dinasRights(), 0b10111u);
    grantAllRights("DINA", false);
    EXPECT_EQ(dinasRights(), 0b10000u);
}

TEST_F(Rights, TwoListsUnderOneNameKeepEachOthersRights)
{
    ds_SetAccess("fShipment", "Access|Insert|Change");
    ds_SetAccess("fShipment", "Access|Approve|Unapprove");
    // Registering the first list again must neither double its names nor drop Approve and
    // Unapprove, which came with the second.
    ds_SetAccess("fShipment", "Access|Insert|Change");
    std::vector<std::string> names;
    for (const auto& right : registeredRights("fShipment")) names.push_back(right.name);
    EXPECT_THAT(names, ElementsAre("Access", "Approve", "Insert", "Change", "Unapprove"));
    EXPECT_THAT(accessNames(), ElementsAre("fShipment", "TShipment"));

    grantRight("DINA", "fShipment", "Access", true);
    grantRight("DINA", "fShipment", "Approve", true);
    // The second bit means Insert in one list and Approve in the other. Grants are kept by name,
    // so Approve shows as 0b11 in its own list and does not pass for Insert here.
    EXPECT_EQ(rightsOf("DINA", "fShipment", "Access|Insert|Change"), 0b1u);
    EXPECT_EQ(rightsOf("DINA", "fShipment", "Access|Approve|Unapprove"), 0b11u);
    EXPECT_TRUE(holdsRight("DINA", "fShipment", "approve"));
}

TEST_F(Rights, OnlyASupervisorGrantsOrAddsLogins)
{
    signInAs("CLERK");
    EXPECT_THAT(failureOf([] { grantRight("CLERK", "TShipment", "Access", true); }),
                HasSubstr("Only a supervisor"));
    EXPECT_THAT(failureOf([] { grantAllRights("CLERK", true); }), HasSubstr("Only a supervisor"));
    EXPECT_THAT(failureOf([] { addLogin({.loginID = "EVE", .password = "x"}); }),
                HasSubstr("Only a supervisor"));
    // The refusal must also leave nothing behind, so the table itself is asked.
    EXPECT_FALSE(query<bool>("SELECT EXISTS (SELECT FROM QJLOGIN WHERE LoginID = 'EVE')"));
}

TEST_F(Rights, ANewLoginNeedsAnUnusedIDAndAPassword)
{
    // ADMIN is still signed in from the set-up, so these calls fail for their values and not for
    // want of a supervisor. The ID "dina" clashes with DINA because case is ignored, and an ID of
    // blanks counts as none.
    EXPECT_THAT(failureOf([] { addLogin({.loginID = "dina", .password = "x"}); }),
                HasSubstr("exists already"));
    EXPECT_THAT(failureOf([] { addLogin({.loginID = "EVE", .password = ""}); }), HasSubstr("password"));
    EXPECT_THAT(failureOf([] { addLogin({.loginID = "  ", .password = "x"}); }), HasSubstr("ID"));
    // The login ID ignores case but the password does not. An unknown login gives false rather
    // than an error.
    EXPECT_TRUE(checkPassword("dina", "secret"));
    EXPECT_FALSE(checkPassword("DINA", "Secret"));
    EXPECT_FALSE(checkPassword("NOBODY", "secret"));
}

TEST(Passwords, OnlyASaltedHashIsKept)
{
    const auto first = hashPassword("open sesame");
    const auto second = hashPassword("open sesame");
    // Each hash has its own random salt, so equal passwords give different texts. Hashes can
    // therefore only be checked with passwordMatches, never compared with each other.
    EXPECT_NE(first, second);
    EXPECT_THAT(first, HasSubstr("$argon2id$"));
    EXPECT_THAT(first, testing::Not(HasSubstr("open sesame")));
    EXPECT_TRUE(passwordMatches(second, "open sesame"));
    EXPECT_FALSE(passwordMatches(first, "open sesame "));
    // An empty or malformed hash matches no password, not even an empty one, and raises no error.
    EXPECT_FALSE(passwordMatches("", ""));
    EXPECT_FALSE(passwordMatches("not a hash", "open sesame"));
}

TEST(AccessMessages, TheRefusalIsShownInABox)
{
    std::vector<std::string> seen;
    collectMessages(seen);
    ds_AccessMessage("AccessRestricted");
    // The observer is taken away before the test ends, as it writes into the local vector.
    observeMessages(nullptr, nullptr);
    EXPECT_THAT(seen,
                ElementsAre("Access Denied: You have no right to open this window.|Ask your supervisor to "
                            "grant it."));
}

} // namespace
} // namespace kestramole
